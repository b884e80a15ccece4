#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

// The launches of the last seven days, per package, which the "often" and "recent" orders read.
// Stored as one JSON object {"package": [milliseconds, ...]} in the order packages were first
// launched, so that ties keep a stable order.
class HomeLaunchLog {
public:
    using Entries = QList<QPair<QString, QList<qint64>>>;

    static constexpr qint64 kWindowMs = 604800000; // 7 days

    // Drops every launch older than the window before `now` and adds one of the package at now.
    static Entries recorded(const Entries &entries, const QString &package, qint64 now);

    static nlohmann::ordered_json toJson(const Entries &entries);
    // Times are truncated to whole milliseconds. Throws std::runtime_error for a package whose
    // launches are not a list of numbers.
    static Entries fromJson(const nlohmann::ordered_json &object);
};

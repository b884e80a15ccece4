#pragma once

// The records and enumerations that every part of the home screen shares. Records are values:
// a change builds a new record (QuickBar::copyWith) and replaces the old one in its list.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// One launchable app of the catalogue. Shared immutable: the screen detects catalogue changes by
// pointer identity, and the catalogue merge keeps the old object when nothing changed. The view
// reads the icon file by path, so no decoded image is kept here.
struct App {
    QString label;
    QString package;
    std::optional<QString> icon;

    // file: URL of the icon, empty when the app has no icon file.
    QUrl iconUrl() const;
};
using AppPtr = std::shared_ptr<const App>;

// One suite widget offered by the host; its preview is decoded once, when the record is made.
struct Widget {
    QString id;
    QString name;
    std::optional<QString> png; // base64 text of a PNG preview
    QImage image; // null when png is none (or holds no decodable image)

    bool same(const QString &id, const QString &name, const std::optional<QString> &png) const;

    // Throws std::runtime_error when png is not valid base64.
    static std::shared_ptr<const Widget> make(const QString &id, const QString &name,
                                              const std::optional<QString> &png);
};
using WidgetPtr = std::shared_ptr<const Widget>;

// One entry of the apps plugin's list.
struct WindowsApp {
    QString label;
    QString id;
    std::optional<QString> icon;
};

struct UsageRecord {
    qint64 count = 0;
    qint64 last = 0; // 0 when never used; local launch records are milliseconds since the epoch
};

enum class BarKind { Custom, Often, Recent };
enum class AppSort { Az, Za, Recent, Often };
enum class HomeSection { Clock, Widgets, Apps };
enum class HomeTool {
    Torch,
    Wifi,
    Bluetooth,
    Airplane,
    WifiSettings,
    BluetoothSettings,
    AndroidSettings
};
enum class TopButton { Torch, Refresh, AndroidSettings, HomeSettings };

// Stored names (exactly as kept in the preferences and in bar objects) and display labels.
QString nameOf(BarKind value);
QString nameOf(AppSort value);
QString nameOf(HomeSection value);
QString nameOf(HomeTool value);
QString nameOf(TopButton value);
QString labelOf(BarKind value);
QString labelOf(AppSort value);
QString labelOf(HomeSection value);
QString labelOf(HomeTool value);
QString labelOf(TopButton value);

// Every value of an enumeration, in its declared order (the order matters for HomeSection:
// a section can be pinned only with all sections before it).
template<typename E> const QList<E> &allValues();
template<> const QList<BarKind> &allValues<BarKind>();
template<> const QList<AppSort> &allValues<AppSort>();
template<> const QList<HomeSection> &allValues<HomeSection>();
template<> const QList<HomeTool> &allValues<HomeTool>();
template<> const QList<TopButton> &allValues<TopButton>();

// The value whose stored name equals the text (case included), or none.
template<typename E> std::optional<E> parseName(const QString &name)
{
    for (E value : allValues<E>()) {
        if (nameOf(value) == name)
            return value;
    }
    return std::nullopt;
}

// A top button placed in a bar is listed under its id, "top:" followed by its name.
QString topButtonId(TopButton button);
std::optional<TopButton> topButtonOf(const QString &id);

struct QuickBarChanges {
    std::optional<BarKind> kind;
    std::optional<QStringList> packages;
    std::optional<QStringList> right;
    std::optional<int> cap;
    std::optional<QString> pinLeft; // empty text clears the pin
    std::optional<QString> pinRight; // empty text clears the pin
    std::optional<QStringList> skip;
};

// One Quick Launch Bar.
struct QuickBar {
    QString id;
    bool top = false;
    BarKind kind = BarKind::Custom;
    QStringList packages;
    QStringList right;
    int cap = 0;
    std::optional<QString> pinLeft;
    std::optional<QString> pinRight;
    QStringList skip;

    // Members in a fixed order; "right", "pinLeft", "pinRight" and "skip" only when set.
    nlohmann::ordered_json toJson() const;

    // None for a value that is not an object or whose "kind" is no BarKind name. Throws
    // std::runtime_error for a member of the wrong type, so that no half-built bar escapes.
    static std::optional<QuickBar> fromJson(const nlohmann::ordered_json &value);

    // id and top are always kept; an absent change keeps the old value.
    QuickBar copyWith(const QuickBarChanges &changes = {}) const;

    bool operator==(const QuickBar &other) const = default;
};

// The text form of a JSON value: a string is itself, anything else is its JSON text
// (numbers as JSON prints them, true/false, null as "null").
QString jsonTextForm(const nlohmann::ordered_json &value);

// UTF-8 conversions between Qt text and JSON strings.
inline std::string toJsonString(const QString &text)
{
    return text.toStdString();
}
inline QString fromJsonString(const std::string &text)
{
    return QString::fromStdString(text);
}
nlohmann::ordered_json toJsonArray(const QStringList &list);

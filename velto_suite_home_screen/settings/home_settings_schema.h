#pragma once

#include "common/records.h"
#include "settings/home_launch_log.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>

class PreferencesStore;

// Every user setting as one row of a table: its name, the member that holds it, its default and
// its limits. Loading, saving, snapshots and restoring all walk the same rows, so a new setting
// is one member of Values and one row.
//
// Each row is stored under "home." followed by its name, and is a member of that name in a
// snapshot. The rows' order is the order of the keys in a new file and of the snapshot's members.
class HomeSettingsSchema {
public:
    using Heights = QList<QPair<HomeSection, double>>;

    struct Values {
        bool showClock {};
        bool showBadges {};
        bool showTorch {};
        bool showEdit {};
        bool showAndroidSettings {};
        bool showRefresh {};
        QStringList webSearches;
        bool dateBesideTime {};
        bool showWidgets {};
        QStringList hidden; // a set, in insertion order
        double timeSize {};
        double dateSize {};
        double appScale {};
        bool showHiddenApps {};
        AppSort sort {};
        bool clockPinned {};
        bool appsPinned {};
        bool widgetsPinned {};
        Heights heights; // only sections that have a height, in the order they got one
        QList<HomeTool> tools;
        QList<QuickBar> bars;
        bool needsDefaultBars = false; // no bars are stored yet
        HomeLaunchLog::Entries launches; // not part of snapshots
        QString webSearchEngine; // not part of snapshots
    };

    // A row; load and restore set the member, save and snapshot read it.
    struct Row {
        const char *name;
        std::function<void(Values &)> reset;
        // Reads the stored key; a key of the wrong type is logged and reads as missing.
        std::function<void(PreferencesStore &, Values &)> load;
        std::function<void(PreferencesStore &, const Values &)> save;
        // Both empty for a setting that snapshots leave out. restore gets a member that is
        // present and not null, and throws std::runtime_error for one of the wrong type.
        std::function<void(const Values &, nlohmann::ordered_json &)> snapshot;
        std::function<void(const nlohmann::ordered_json &, Values &)> restore;
        // The stored text of a guarded row is parsed and may throw: the first failure is logged
        // and leaves it and every later guarded row as they were.
        bool guarded = false;
    };

    static const QList<Row> &rows();

    // The settings of a new user.
    static Values defaults();
    static void load(PreferencesStore &store, Values &values);
    // Hands every key to the store; the caller waits for the store's write.
    static void save(PreferencesStore &store, const Values &values);
    // Hands the one row of that name to the store.
    static void saveRow(PreferencesStore &store, const Values &values, const char *name);
    static QString snapshot(const Values &values);
    // The values with the snapshot's members applied; a member missing or null keeps the
    // current value. Throws std::runtime_error, without any change, for a bad snapshot.
    static Values restored(const QString &snapshot, const Values &current);

    // Pinning a section pins every section before it.
    static void keepPinOrder(Values &values);
};

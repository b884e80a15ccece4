#pragma once

// Every user setting of the home screen, loaded from and written to the preferences store.
//
// C++ callers use the operations below; each returns a QCoro::Task<> that completes when the
// operation has finished (for an operation that saves: when the file holds every key).
//
// QML callers read the properties (all NOTIFY changed()) and call the Q_INVOKABLE forms, named
// after the operation with "FromView" appended (setClockFromView, putBarFromView, ...). They
// take QML-friendly types (enumeration values as Home.AppSort.Za and the like, bars as the
// objects of QuickBar::toJson, "not given" as undefined), start the operation and return at once;
// a failure is logged as "home: " followed by the error. restoreDefaultBarsFromView reports its
// outcome through defaultBarsRestored(), since the settings page tells the user about it.
//
// Which settings exist, their stored keys, defaults and limits: HomeSettingsSchema.

#include "common/records.h"
#include "settings/home_launch_log.h"
#include "settings/home_settings_schema.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

class PreferencesStore;
class QQmlEngine;
class QJSEngine;

class HomeSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool showClock READ showClock NOTIFY changed)
    Q_PROPERTY(bool showBadges READ showBadges NOTIFY changed)
    Q_PROPERTY(bool showTorch READ showTorch NOTIFY changed)
    Q_PROPERTY(bool showEdit READ showEdit NOTIFY changed)
    Q_PROPERTY(bool showAndroidSettings READ showAndroidSettings NOTIFY changed)
    Q_PROPERTY(bool showRefresh READ showRefresh NOTIFY changed)
    Q_PROPERTY(QStringList webSearches READ webSearches NOTIFY changed)
    Q_PROPERTY(bool dateBesideTime READ dateBesideTime NOTIFY changed)
    Q_PROPERTY(bool showWidgets READ showWidgets NOTIFY changed)
    Q_PROPERTY(QStringList hidden READ hidden NOTIFY changed)
    Q_PROPERTY(double timeSize READ timeSize NOTIFY changed)
    Q_PROPERTY(double dateSize READ dateSize NOTIFY changed)
    Q_PROPERTY(double appScale READ appScale NOTIFY changed)
    Q_PROPERTY(bool showHiddenApps READ showHiddenApps NOTIFY changed)
    Q_PROPERTY(QString sort READ sortName NOTIFY changed)
    Q_PROPERTY(QVariantList bars READ barsForView NOTIFY changed)
    Q_PROPERTY(bool needsDefaultBars READ needsDefaultBars NOTIFY changed)
    Q_PROPERTY(bool clockPinned READ clockPinned NOTIFY changed)
    Q_PROPERTY(bool widgetsPinned READ widgetsPinned NOTIFY changed)
    Q_PROPERTY(bool appsPinned READ appsPinned NOTIFY changed)
    // section name -> height, only for sections that have one
    Q_PROPERTY(QVariantMap heights READ heightsForView NOTIFY changed)
    Q_PROPERTY(QStringList tools READ toolNames NOTIFY changed)
    // The address template of web searches ("%s" stands for the query); not part of snapshots.
    Q_PROPERTY(QString webSearchEngine READ webSearchEngine NOTIFY changed)

public:
    using Heights = HomeSettingsSchema::Heights;
    using Launches = HomeLaunchLog::Entries;

    // The settings of the running program, on the store of the running program.
    static HomeSettings &instance();
    // QML's access to instance(); C++ keeps the ownership.
    static HomeSettings *create(QQmlEngine *, QJSEngine *);

    // For tests and tools: settings on a given store (not owned; must outlive this object).
    explicit HomeSettings(PreferencesStore *store, QObject *parent = nullptr);
    ~HomeSettings() override;

    PreferencesStore *store() const { return m_store; }

    // Fields.
    bool showClock() const { return m_values.showClock; }
    bool showBadges() const { return m_values.showBadges; }
    bool showTorch() const { return m_values.showTorch; }
    bool showEdit() const { return m_values.showEdit; }
    bool showAndroidSettings() const { return m_values.showAndroidSettings; }
    bool showRefresh() const { return m_values.showRefresh; }
    QStringList webSearches() const { return m_values.webSearches; }
    bool dateBesideTime() const { return m_values.dateBesideTime; }
    bool showWidgets() const { return m_values.showWidgets; }
    QStringList hidden() const { return m_values.hidden; } // a set, in insertion order
    Q_INVOKABLE bool isHidden(const QString &package) const;
    double timeSize() const { return m_values.timeSize; }
    double dateSize() const { return m_values.dateSize; }
    double appScale() const { return m_values.appScale; }
    bool showHiddenApps() const { return m_values.showHiddenApps; }
    AppSort sort() const { return m_values.sort; }
    QString sortName() const { return nameOf(m_values.sort); }
    QList<QuickBar> bars() const { return m_values.bars; }
    bool needsDefaultBars() const { return m_values.needsDefaultBars; }
    bool clockPinned() const { return m_values.clockPinned; }
    bool widgetsPinned() const { return m_values.widgetsPinned; }
    bool appsPinned() const { return m_values.appsPinned; }
    bool pinned(HomeSection section) const;
    Heights heights() const { return m_values.heights; }
    std::optional<double> heightOf(HomeSection section) const;
    QList<HomeTool> tools() const { return m_values.tools; }
    QStringList toolNames() const;
    Launches launches() const { return m_values.launches; }
    QString webSearchEngine() const { return m_values.webSearchEngine; }

    QVariantList barsForView() const;
    QVariantMap heightsForView() const;

    // Operations. Every one but load, launched and a blank addWebSearch ends with save().
    QCoro::Task<> load();
    QCoro::Task<> save();
    QCoro::Task<> restore(QString snapshot);
    QCoro::Task<> setClock(bool value);
    QCoro::Task<> setBadges(bool value);
    QCoro::Task<> setWidgets(bool value);
    QCoro::Task<> setDateBesideTime(bool value);
    QCoro::Task<> setShowHiddenApps(bool value);
    QCoro::Task<> setTopButtons(std::optional<bool> torch, std::optional<bool> refresh,
                                std::optional<bool> edit, std::optional<bool> androidSettings);
    QCoro::Task<> setSort(AppSort sort);
    QCoro::Task<> setPinned(HomeSection section, bool pinned);
    QCoro::Task<> setHidden(QString package, bool hidden);
    QCoro::Task<> showAll();
    QCoro::Task<> addTool(HomeTool tool);
    QCoro::Task<> removeTool(HomeTool tool);
    QCoro::Task<> addWebSearch(QString query);
    QCoro::Task<> removeWebSearch(QString query);
    QCoro::Task<> addBar(QuickBar bar);
    QCoro::Task<> removeBar(QuickBar bar);
    QCoro::Task<> putBar(QuickBar bar);
    // browser: a desktop host's default browser, put first in the top bar.
    QCoro::Task<> setDefaultBars(QSet<QString> installed, std::optional<QString> phone,
                                 std::optional<QString> sms, std::optional<QString> camera,
                                 std::optional<QString> browser = std::nullopt);
    // Asks the host for "defaultApps"; a failure of that call propagates to the caller.
    QCoro::Task<> restoreDefaultBars(QSet<QString> installed);
    // Records a launch; writes "home.launches" only and does not notify.
    QCoro::Task<> launched(QString package);
    // An invalid template (see SearchRowRules::validEngineTemplate) changes nothing.
    QCoro::Task<> setWebSearchEngine(QString urlTemplate);

    // Synchronous: live gestures notify without writing; the gesture's end calls save().
    Q_INVOKABLE QString snapshot() const;
    void sizes(std::optional<double> time, std::optional<double> date, std::optional<double> scale);
    void setHeight(HomeSection section, std::optional<double> height);

    // QML forms (see the top of this file).
    Q_INVOKABLE void saveFromView();
    Q_INVOKABLE void restoreFromView(const QString &snapshot);
    Q_INVOKABLE void setClockFromView(bool value);
    Q_INVOKABLE void setBadgesFromView(bool value);
    Q_INVOKABLE void setWidgetsFromView(bool value);
    Q_INVOKABLE void setDateBesideTimeFromView(bool value);
    Q_INVOKABLE void setShowHiddenAppsFromView(bool value);
    Q_INVOKABLE void setTopButtonsFromView(const QVariant &torch, const QVariant &refresh,
                                           const QVariant &edit, const QVariant &androidSettings);
    Q_INVOKABLE void setSortFromView(Home::AppSort sort);
    Q_INVOKABLE void setPinnedFromView(Home::HomeSection section, bool pinned);
    Q_INVOKABLE void setHiddenFromView(const QString &package, bool hidden);
    Q_INVOKABLE void showAllFromView();
    Q_INVOKABLE void addToolFromView(Home::HomeTool tool);
    Q_INVOKABLE void removeToolFromView(Home::HomeTool tool);
    Q_INVOKABLE void addWebSearchFromView(const QString &query);
    Q_INVOKABLE void removeWebSearchFromView(const QString &query);
    Q_INVOKABLE void addBarFromView(const QVariantMap &bar);
    Q_INVOKABLE void removeBarFromView(const QVariantMap &bar);
    Q_INVOKABLE void putBarFromView(const QVariantMap &bar);
    Q_INVOKABLE void restoreDefaultBarsFromView(const QStringList &installed);
    // False, and nothing stored, for an invalid template.
    Q_INVOKABLE bool setWebSearchEngineFromView(const QString &urlTemplate);
    Q_INVOKABLE void sizesFromView(const QVariant &time, const QVariant &date,
                                   const QVariant &scale);
    Q_INVOKABLE void setHeightFromView(Home::HomeSection section, const QVariant &height);

    // A bar in the form QML holds (QuickBar::toJson as a map) and back; none when invalid.
    static QVariantMap barToVariant(const QuickBar &bar);
    static std::optional<QuickBar> barFromVariant(const QVariantMap &bar);

Q_SIGNALS:
    // The notification: every listener rebuilds from the fields.
    void changed();
    // Outcome of restoreDefaultBarsFromView; error is empty on success.
    void defaultBarsRestored(bool succeeded, const QString &error);

private:
    void startFromView(QCoro::Task<> task);
    QCoro::Task<> writeLaunches();

    PreferencesStore *m_store;
    HomeSettingsSchema::Values m_values = HomeSettingsSchema::defaults();
};

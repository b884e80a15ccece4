#pragma once

#include "common/home_list_models.h"
#include "common/home_time.h"
#include "common/records.h"
#include "common/shared_completion.h"
#include "settings/home_settings.h"

#include <velto/engine/binary_messenger.h>
#include <velto/engine/encodable_value.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class NotificationCountsStream;
class QTimer;

// The state of the home page: the catalogue, its refresh and cache, launches, sorting and
// search, the clock and the lifecycle. Views read it and call its operations; a change that must
// show on screen ends in rebuilt() (or, for the listed apps and widgets, in the row signals of
// their models).
//
// In QML it is created once by the app frame; componentComplete() runs initState(). C++ users
// (tests) construct it and call initState() themselves.
//
// Lifecycle on the desktop: the window's application becoming active is "resumed"; the window
// minimised or hidden, or the application hidden, is "hidden"; the application suspended is
// "paused". Losing the focus ("inactive") changes nothing: the window is still on screen, so its
// clock keeps running.
//
// Operations that QML starts without waiting (launch, refresh) have a QML form with the same
// name taking a QVariant; it logs a failure the way an unawaited call does. C++ uses the
// coroutines.
class HomeScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QDateTime now READ now NOTIFY rebuilt)
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY editingChanged)
    Q_PROPERTY(QVariant editSnapshot READ editSnapshotForView WRITE setEditSnapshotFromView NOTIFY
                       editingChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(AppListModel *apps READ appsModel CONSTANT)
    Q_PROPERTY(AppListModel *listedApps READ listedAppsModel CONSTANT)
    Q_PROPERTY(bool suite READ suite NOTIFY rebuilt)
    Q_PROPERTY(WidgetListModel *widgets READ widgetsModel CONSTANT)
    Q_PROPERTY(QString active READ active NOTIFY rebuilt)
    Q_PROPERTY(bool usageKnown READ usageKnown NOTIFY rebuilt)
    Q_PROPERTY(QVariantMap counts READ countsForView NOTIFY rebuilt)
    Q_PROPERTY(bool notificationAccess READ notificationAccess NOTIFY rebuilt)
    Q_PROPERTY(QVariantMap states READ statesForView NOTIFY rebuilt)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(bool dragging READ dragging WRITE setDragging NOTIFY dragChanged)
    // {"bar": bar id, "entry": entry id} or null
    Q_PROPERTY(QVariant barDrag READ barDragForView WRITE setBarDragFromView NOTIFY dragChanged)
    // a bar id or null
    Q_PROPERTY(QVariant hoverBar READ hoverBarForView WRITE setHoverBarFromView NOTIFY dragChanged)
    Q_PROPERTY(bool hoverRight READ hoverRight WRITE setHoverRight NOTIFY dragChanged)
    Q_PROPERTY(HomeSettings *settings READ settings CONSTANT)
    // The window whose visibility feeds the lifecycle; set by the frame.
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)

public:
    enum class Lifecycle { Resumed, Inactive, Hidden, Paused, Detached };
    Q_ENUM(Lifecycle)

    struct BarDrag {
        QString bar;
        QString entry;
        bool operator==(const BarDrag &) const = default;
    };

    // On HomeSettings::instance().
    explicit HomeScreenState(QObject *parent = nullptr);
    // On given settings (not owned; must outlive this object).
    explicit HomeScreenState(HomeSettings *settings, QObject *parent = nullptr);
    ~HomeScreenState() override;

    void classBegin() override { }
    void componentComplete() override { initState(); }

    // Start-up, in order: lifecycle, notification counts and access, the settings listener, the
    // settings load, the host's "home" handler, the clock, the cache load and then a forced
    // refresh.
    void initState();
    // Releases what initState started; later results of pending steps are dropped.
    void dispose();
    bool mounted() const { return m_mounted; }

    // Where calls from the host arrive ("home" asks for the top of the page, "appsChanged"
    // for a refresh of the catalogue). The desktop host's calls are handed on to it.
    static velto::engine::BinaryMessenger &hostCalls();

    void didChangeAppLifecycleState(Lifecycle state);
    // Sets now from HomeTime::now(), clears launchedSinceRefresh and clockStale, rebuilds.
    Q_INVOKABLE void rebuildNow();
    void startClock();
    // One tick of the 15-second clock: rebuilds when the minute of the hour moved.
    void clockTick();
    bool clockRunning() const { return m_clockTimer != nullptr; }
    QCoro::Task<> readNotificationAccess();

    // Catalogue (home_catalogue.cpp).
    QCoro::Task<> refresh(bool force);
    Q_INVOKABLE void refresh(const QVariant &force = QVariant());
    QCoro::Task<> refreshNow();
    QCoro::Task<> readStates();
    QCoro::Task<> loadCache();
    void saveCache();
    QCoro::Task<> defaultBars();
    // The data folder (created when missing), or a null text when the environment names none.
    static QString windowsDir();
    static QCoro::Task<QString> filesDir();
    static QString iconDir(const QString &dataDir);
    // The plugin's list as the catalogue answer, or none without a data folder. A plugin that
    // has not answered within appsCallBudget() fails the call (logged as "home: ").
    static QCoro::Task<std::optional<QList<WindowsApp>>> windowsApps();
    static std::chrono::milliseconds appsCallBudget();
    // Tests shorten it to see a plugin that never answers.
    static void setAppsCallBudget(std::chrono::milliseconds budget);

    // Launches, sorting and search (home_launches.cpp).
    QCoro::Task<bool> launch(QString package);
    Q_INVOKABLE void launch(const QVariant &package);
    UsageRecord useOf(const QString &package) const;
    Q_INVOKABLE QVariantMap useOf(const QVariant &package) const;
    QList<AppPtr> sorted(const QList<AppPtr> &apps, AppSort sort) const;
    bool matches(const App &app) const;
    // None for a null text or a package that no app of the catalogue has.
    AppPtr appNamed(const QString &package) const;
    Q_INVOKABLE QVariant appNamed(const QVariant &package) const;
    // The apps All Apps shows: matching, hidden ones only in edit mode or on request, sorted.
    QList<AppPtr> listed() const { return m_listedModel->apps(); }

    // Fields.
    HomeSettings *settings() const { return m_settings; }
    const QList<AppPtr> &apps() const { return m_apps; }
    bool suite() const { return m_suite; }
    const QList<WidgetPtr> &widgets() const { return m_widgets; }
    QString active() const { return m_active; }
    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    std::optional<QString> editSnapshot() const { return m_editSnapshot; }
    void setEditSnapshot(std::optional<QString> snapshot);
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    bool usageKnown() const { return m_usageKnown; }
    const QHash<QString, UsageRecord> &usage() const { return m_usage; }
    QDateTime now() const { return m_now; }
    bool refreshing() const { return m_refreshing; }
    qint64 lastRefresh() const { return m_lastRefresh; }
    bool launchedSinceRefresh() const { return m_launchedSinceRefresh; }
    bool clockStale() const { return m_clockStale; }
    const QMap<QString, int> &counts() const { return m_counts; }
    bool notificationAccess() const { return m_notificationAccess; }
    const QMap<QString, bool> &states() const { return m_states; }
    bool dragging() const { return m_dragging; }
    void setDragging(bool dragging);
    std::optional<BarDrag> barDrag() const { return m_barDrag; }
    void setBarDrag(std::optional<BarDrag> drag);
    std::optional<QString> hoverBar() const { return m_hoverBar; }
    void setHoverBar(std::optional<QString> bar);
    bool hoverRight() const { return m_hoverRight; }
    void setHoverRight(bool right);
    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);

    AppListModel *appsModel() const { return m_appsModel; }
    AppListModel *listedAppsModel() const { return m_listedModel; }
    WidgetListModel *widgetsModel() const { return m_widgetsModel; }

Q_SIGNALS:
    // The page rebuilds from the state.
    void rebuilt();
    void editingChanged();
    void searchChanged();
    void dragChanged();
    void refreshingChanged();
    void windowChanged();
    // The host asked to go to the top of the page (clear the search, scroll up).
    void goTopRequested();
    // A refresh started from QML ended (or was skipped).
    void refreshEnded();

private:
    friend class HomeScreenStateTest;

    // Applies the state to the models and notifies; the one road of every rebuild.
    void rebuild();
    void changed();
    void assignApps(QList<AppPtr> apps);
    void relist();
    void relistKeepingOrder();
    void installHostHandler();
    void connectLifecycle();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onWindowVisibilityChanged();
    void subscribeCounts();
    void takeCounts(const QMap<QString, int> &counts);
    QString lowerLabel(const App &app) const;

    QVariantMap countsForView() const;
    QVariantMap statesForView() const;
    QVariant editSnapshotForView() const;
    void setEditSnapshotFromView(const QVariant &snapshot);
    QVariant barDragForView() const;
    void setBarDragFromView(const QVariant &drag);
    QVariant hoverBarForView() const;
    void setHoverBarFromView(const QVariant &bar);

    QString m_search;
    HomeSettings *m_settings;
    SharedCompletion m_loaded;
    QList<AppPtr> m_apps;
    bool m_suite = false;
    QList<WidgetPtr> m_widgets;
    QString m_active;
    bool m_editing = false;
    std::optional<QString> m_editSnapshot;
    bool m_usageKnown = false;
    QHash<QString, UsageRecord> m_usage;
    QDateTime m_now;
    QTimer *m_clockTimer = nullptr;
    bool m_refreshing = false;
    qint64 m_lastRefresh = 0; // system time in ms since the epoch
    bool m_launchedSinceRefresh = false;
    bool m_clockStale = false;
    QMap<QString, int> m_counts;
    bool m_notificationAccess = false;
    std::unique_ptr<NotificationCountsStream> m_countsSubscription;
    QMap<QString, bool> m_states;
    std::optional<BarDrag> m_barDrag;
    bool m_dragging = false;
    std::optional<QString> m_hoverBar;
    bool m_hoverRight = false;

    bool m_mounted = false;
    bool m_observing = false;
    Lifecycle m_lifecycle = Lifecycle::Resumed;
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_appStateConnection;
    QMetaObject::Connection m_visibilityConnection;
    QMetaObject::Connection m_settingsConnection;

    // Lower-case labels of the catalogue's apps, made once per app object.
    QHash<const App *, QString> m_lower;
    // The catalogue in the stored sort with the lower-case labels at the same positions; a
    // keystroke only filters it.
    QList<AppPtr> m_sortedApps;
    QStringList m_sortedLower;
    QStringList m_searchPieces;
    QSet<QString> m_hiddenSet;

    AppListModel *m_appsModel;
    AppListModel *m_listedModel;
    WidgetListModel *m_widgetsModel;
};

// Starts a task that nobody waits for; its failure goes to the log of unhandled failures.
void startUnawaited(QCoro::Task<> task, const char *what);

/*
 * Runs the home page's state from start-up to disposal and turns outside events into rebuilds of
 * the page. Notification counts, access, settings changes, clock ticks and edit mode each store
 * their value first and then go through rebuild(), which refreshes the models and emits rebuilt().
 * Window and application events are reduced to one lifecycle value, which stops the clock while
 * the page is out of sight and asks for a refresh on return. initState() must run before any of
 * this takes effect, because m_mounted gates the handlers; dispose() clears it, so results
 * arriving later are dropped.
 */
#include "app/home_screen_state.h"

#include "app/first_screen.h"
#include "catalogue/catalogue_follower.h"
#include "common/home_log.h"
#include "common/host_channel.h"

#include <velto_notification_access/velto_notification_access.h>

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFutureInterface>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcUnhandled)

using namespace velto::engine;

namespace {

// Shorter than a minute, so clockTick() meets every new minute and the shown time lags by about 15
// seconds at most.
constexpr int kClockIntervalMs = 15000;
// How long the first refresh waits for the first frame: a window that is not shown draws none,
// and the catalogue must not wait for it.
constexpr int kFirstFrameWaitMs = 2000;

// Finishes once window has put its first screen on screen (the complete one, when the app holds
// it until its icons are drawn; else its next frame), or after kFirstFrameWaitMs; at once when
// there is no Qt Quick window to wait for. Called before the first frame is due.
QFuture<void> nextFrameOf(QWindow *window, QObject *context)
{
    auto done = std::make_shared<QFutureInterface<void>>();
    done->reportStarted();
    auto *quick = qobject_cast<QQuickWindow *>(window);
    if (!quick) {
        done->reportFinished();
        return done->future();
    }
    // The time limit and the window's signal can both fire, in either order; the first one
    // finishes the future and the later one finds it finished. The shared pointer keeps the
    // future's state alive until then.
    auto finish = [done] {
        if (!done->isFinished())
            done->reportFinished();
    };
    QTimer::singleShot(kFirstFrameWaitMs, context, finish);
    if (FirstScreen *screen = FirstScreen::instance(); screen->waiting()) {
        QObject::connect(screen, &FirstScreen::waitingChanged, context, finish,
                         Qt::SingleShotConnection);
    } else {
        // Sent from the render thread: queued to this one.
        QObject::connect(quick, &QQuickWindow::frameSwapped, context, finish,
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    return done->future();
}

// The task is awaited inside this coroutine so that an exception has somewhere to land. The text
// behind what is read only after the await, so it must outlive the task; a string literal does.
QCoro::Task<> runUnawaited(QCoro::Task<> task, const char *what)
{
    try {
        co_await task;
    } catch (const std::exception &error) {
        qCWarning(lcUnhandled).noquote().nospace()
                << "Unhandled failure in " << what << ": " << error.what();
    }
}

} // namespace

void startUnawaited(QCoro::Task<> task, const char *what)
{
    runUnawaited(std::move(task), what);
}

HomeScreenState::HomeScreenState(QObject *parent)
    : HomeScreenState(&HomeSettings::instance(), parent)
{
}

HomeScreenState::HomeScreenState(HomeSettings *settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_now(HomeTime::now())
    , m_appsModel(new AppListModel(this))
    , m_listedModel(new AppListModel(this))
    , m_widgetsModel(new WidgetListModel(this))
{
}

HomeScreenState::~HomeScreenState()
{
    if (m_mounted)
        dispose();
}

// Runs once per object: dispose() leaves m_loaded alone, so a disposed state does not start again.
void HomeScreenState::initState()
{
    if (m_mounted || m_loaded.isSet())
        return;
    // Set before the steps below, since their handlers discard whatever arrives while it is false.
    m_mounted = true;
    connectLifecycle();
    subscribeCounts();
    startUnawaited(readNotificationAccess(), "readNotificationAccess");
    // Connected ahead of load(), so that a change announced during the load is not missed.
    m_settingsConnection
            = connect(m_settings, &HomeSettings::changed, this, &HomeScreenState::changed);
    m_loaded = SharedCompletion::of(m_settings->load());
    installHostHandler();
    startClock();
    // The pointer and the future are parameters, not captures: a coroutine copies its parameters
    // into its frame, while captures would die with this temporary lambda at the first suspension.
    // nextFrameOf() is evaluated before the body starts, so a frame drawn during the cache load
    // counts and the two seconds run from here. The state may be destroyed during either await,
    // hence the check after each.
    startUnawaited(
            [](QPointer<HomeScreenState> self, QFuture<void> firstFrame) -> QCoro::Task<> {
                co_await self->loadCache();
                // Whatever the cache gave, the catalogue is asked for now; the scan of every
                // installed app waits until the cached page is on screen, so that it does not
                // compete with the first frame for the processor.
                if (self)
                    co_await firstFrame;
                if (self)
                    co_await self->refresh(true);
            }(this, nextFrameOf(m_window, this)),
            "refresh");
}

void HomeScreenState::dispose()
{
    m_mounted = false;
    m_observing = false;
    disconnect(m_appStateConnection);
    disconnect(m_visibilityConnection);
    disconnect(m_settingsConnection);
    m_countsSubscription.reset();
    // Nulling the pointer makes clockRunning() false and keeps a later startClock() from deleting
    // the same timer twice.
    delete std::exchange(m_clockTimer, nullptr);
}

BinaryMessenger &HomeScreenState::hostCalls()
{
    return HostChannel::incoming();
}

void HomeScreenState::installHostHandler()
{
    // The engine's messenger carries calls toward native code only: a handler for "velto_home"
    // there would answer the app's own calls to the host. Calls from the host arrive on a
    // messenger of their own.
    static MethodChannel channel(&hostCalls(), HostChannel::kName);
    // Stays installed after dispose: the host may still call, and every call gets its answer.
    channel.setMethodCallHandler(
            [self = QPointer<HomeScreenState>(this)](const MethodCall &call,
                                                     std::unique_ptr<MethodResult> result) {
                // The guarded pointer turns null once the state is destroyed; the call is then
                // answered without any effect, as is a call with an unknown method name.
                if (call.method == "home" && self)
                    Q_EMIT self->goTopRequested();
                // Apps were installed, changed or removed: the catalogue follows, throttled.
                if (call.method == "appsChanged" && self)
                    CatalogueFollower::of(self)->appsChanged();
                result->success();
            });
}

void HomeScreenState::connectLifecycle()
{
    m_observing = true;
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        m_appStateConnection = connect(gui, &QGuiApplication::applicationStateChanged, this,
                                       &HomeScreenState::onApplicationStateChanged);
    // A window set before initState() was only stored, because m_observing was still false;
    // passing it again makes the connection without emitting windowChanged().
    setWindow(m_window);
}

void HomeScreenState::setWindow(QWindow *window)
{
    const bool same = window == m_window;
    // Dropped even when the window is unchanged, so repeated calls never leave two connections.
    disconnect(m_visibilityConnection);
    m_window = window;
    if (window && m_observing)
        m_visibilityConnection = connect(window, &QWindow::visibilityChanged, this,
                                         &HomeScreenState::onWindowVisibilityChanged);
    if (!same)
        Q_EMIT windowChanged();
}

void HomeScreenState::onApplicationStateChanged(Qt::ApplicationState state)
{
    Lifecycle next = Lifecycle::Inactive;
    switch (state) {
    case Qt::ApplicationActive:
        next = Lifecycle::Resumed;
        break;
    case Qt::ApplicationInactive:
        next = Lifecycle::Inactive;
        break;
    case Qt::ApplicationHidden:
        next = Lifecycle::Hidden;
        break;
    case Qt::ApplicationSuspended:
        next = Lifecycle::Paused;
        break;
    }
    // A repeated state is dropped here, so a second "active" in a row starts no further refresh.
    if (next != m_lifecycle)
        didChangeAppLifecycleState(next);
}

// Acts only on crossing between shown and hidden: going from maximised to full screen while
// resumed matches neither branch. On return, the application's own state decides between resumed
// and inactive, as a window can reappear without focus.
void HomeScreenState::onWindowVisibilityChanged()
{
    if (!m_window)
        return;
    const QWindow::Visibility visibility = m_window->visibility();
    if (visibility == QWindow::Minimized || visibility == QWindow::Hidden) {
        if (m_lifecycle != Lifecycle::Hidden)
            didChangeAppLifecycleState(Lifecycle::Hidden);
    } else if (m_lifecycle == Lifecycle::Hidden) {
        const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        didChangeAppLifecycleState(active ? Lifecycle::Resumed : Lifecycle::Inactive);
    }
}

void HomeScreenState::didChangeAppLifecycleState(Lifecycle state)
{
    m_lifecycle = state;
    switch (state) {
    case Lifecycle::Resumed:
        // The timer is missing only after hidden or paused; returning from a mere loss of focus
        // finds it running and leaves m_clockStale as it was. Example: with m_now at 10:04 and a
        // return at 10:07, 7 differs from 4 and the clock is marked stale, while m_now keeps 10:04
        // until a tick or rebuildNow() moves it.
        if (!m_clockTimer) {
            startClock();
            m_clockStale = HomeTime::now().time().minute() != m_now.time().minute();
        }
        startUnawaited(refresh(false), "refresh");
        // Asked again on each resume, so that access granted or withdrawn in the meantime shows
        // without a restart.
        startUnawaited(readNotificationAccess(), "readNotificationAccess");
        break;
    case Lifecycle::Paused:
    case Lifecycle::Hidden:
        delete std::exchange(m_clockTimer, nullptr);
        break;
    case Lifecycle::Inactive:
    case Lifecycle::Detached:
        break;
    }
}

void HomeScreenState::subscribeCounts()
{
    m_countsSubscription = VeltoNotificationAccess::countsStream();
    connect(m_countsSubscription.get(), &NotificationCountsStream::counts, this,
            &HomeScreenState::takeCounts);
}

void HomeScreenState::takeCounts(const QMap<QString, int> &counts)
{
    // An equal map is ignored, which spares a full rebuild when the stream repeats itself.
    if (!m_mounted || counts == m_counts)
        return;
    m_counts = counts;
    rebuild();
}

QCoro::Task<> HomeScreenState::readNotificationAccess()
{
    QPointer self(this);
    const bool access = co_await VeltoNotificationAccess::hasAccess();
    // The object may be gone after the await, so the guarded pointer is tested before any member
    // is read.
    if (!self || !m_mounted || access == m_notificationAccess)
        co_return;
    m_notificationAccess = access;
    rebuild();
}

void HomeScreenState::changed()
{
    if (m_mounted)
        rebuild();
}

void HomeScreenState::rebuildNow()
{
    if (!m_mounted)
        return;
    m_now = HomeTime::now();
    m_launchedSinceRefresh = false;
    m_clockStale = false;
    rebuild();
}

void HomeScreenState::startClock()
{
    // Deleting the old timer first means a second call restarts the interval and leaves a single
    // timer.
    delete m_clockTimer;
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(kClockIntervalMs);
    connect(m_clockTimer, &QTimer::timeout, this, &HomeScreenState::clockTick);
    m_clockTimer->start();
}

void HomeScreenState::clockTick()
{
    // m_now moves only when the minute differs. Example: with m_now at 10:04:50, a tick at
    // 10:04:58 does nothing, and the next at 10:05:13 stores that time and rebuilds.
    const QDateTime reading = HomeTime::now();
    if (reading.time().minute() == m_now.time().minute() || !m_mounted)
        return;
    m_now = reading;
    rebuild();
}

void HomeScreenState::rebuild()
{
    relist();
    QList<AppListModel::Entry> all;
    all.reserve(m_apps.size());
    // Hidden apps stay in this model with their flag set; leaving them out is up to the listed
    // model.
    for (const AppPtr &app : m_apps)
        all.append({app, m_hiddenSet.contains(app->package)});
    m_appsModel->setEntries(std::move(all));
    m_widgetsModel->setWidgets(m_widgets);
    // Emitted last, so that handlers find the models already matching the state.
    Q_EMIT rebuilt();
}

void HomeScreenState::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    Q_EMIT editingChanged();
    // Needed besides the signal because edit mode decides whether hidden apps are listed.
    rebuild();
}

void HomeScreenState::setEditSnapshot(std::optional<QString> snapshot)
{
    if (snapshot == m_editSnapshot)
        return;
    m_editSnapshot = std::move(snapshot);
    Q_EMIT editingChanged();
}

QVariant HomeScreenState::editSnapshotForView() const
{
    return m_editSnapshot ? QVariant(*m_editSnapshot) : QVariant();
}

void HomeScreenState::setEditSnapshotFromView(const QVariant &snapshot)
{
    // Undefined and null from QML both mean no snapshot, while an empty text is kept as a snapshot
    // of its own.
    setEditSnapshot(snapshot.isValid() && !snapshot.isNull() ? std::optional(snapshot.toString())
                                                             : std::nullopt);
}

void HomeScreenState::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    Q_EMIT dragChanged();
}

void HomeScreenState::setBarDrag(std::optional<BarDrag> drag)
{
    if (drag == m_barDrag)
        return;
    m_barDrag = std::move(drag);
    Q_EMIT dragChanged();
}

QVariant HomeScreenState::barDragForView() const
{
    if (!m_barDrag)
        return {};
    return QVariantMap {{QStringLiteral("bar"), m_barDrag->bar},
                        {QStringLiteral("entry"), m_barDrag->entry}};
}

void HomeScreenState::setBarDragFromView(const QVariant &drag)
{
    const QVariantMap map = drag.toMap();
    // Null converts to an empty map and so ends the drag. A map lacking one key still counts as a
    // drag, with an empty text for that part: {"bar": "a"} gives bar "a" and entry "".
    if (map.isEmpty())
        setBarDrag(std::nullopt);
    else
        setBarDrag(BarDrag {map.value(QStringLiteral("bar")).toString(),
                            map.value(QStringLiteral("entry")).toString()});
}

void HomeScreenState::setHoverBar(std::optional<QString> bar)
{
    if (bar == m_hoverBar)
        return;
    m_hoverBar = std::move(bar);
    // Shared by all the drag and hover properties, so one change makes bindings on each of them
    // read again.
    Q_EMIT dragChanged();
}

QVariant HomeScreenState::hoverBarForView() const
{
    return m_hoverBar ? QVariant(*m_hoverBar) : QVariant();
}

void HomeScreenState::setHoverBarFromView(const QVariant &bar)
{
    setHoverBar(bar.isValid() && !bar.isNull() ? std::optional(bar.toString()) : std::nullopt);
}

void HomeScreenState::setHoverRight(bool right)
{
    if (right == m_hoverRight)
        return;
    m_hoverRight = right;
    Q_EMIT dragChanged();
}

QVariantMap HomeScreenState::countsForView() const
{
    QVariantMap map;
    for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

QVariantMap HomeScreenState::statesForView() const
{
    QVariantMap map;
    for (auto it = m_states.begin(); it != m_states.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

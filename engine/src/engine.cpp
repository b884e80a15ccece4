/*
 * Hosts an app library inside a Qt Quick window. An EngineProject names the data folder and may
 * load the library and a QML engine ahead of time; Engine takes these over or makes its own, and
 * run() calls the library's entry with the window, the messenger and the launch settings. Window
 * events and posted messages pass through a filter to the plugins' delegates, while frame
 * callbacks tell the host when something has been drawn. ViewController joins these steps and
 * keeps the engine only if the app started.
 */
#include "velto/engine/engine.h"

#include "posted_message_event.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

Q_LOGGING_CATEGORY(lcEngine, "velto.engine")

namespace velto::engine {

EngineProject::EngineProject(QString dataFolder) : m_dataFolder(std::move(dataFolder))
{
}

QString EngineProject::assetsPath() const
{
    return m_dataFolder + QStringLiteral("/assets");
}

QString EngineProject::appLibraryPath() const
{
#if defined(_WIN32)
    return m_dataFolder + QStringLiteral("/app.dll");
#else
    return m_dataFolder + QStringLiteral("/libapp.so");
#endif
}

// Call this before preload() as well as before run(), because each copies the arguments into its
// own launch data.
void EngineProject::setEntrypointArguments(std::vector<std::string> arguments)
{
    m_arguments = std::move(arguments);
}

// What preload() prepares and one Engine takes over.
struct PreloadedApp {
    std::unique_ptr<QQmlEngine> qml;
    // Null when the library could not be loaded: run() tries again and says why.
    std::unique_ptr<QLibrary> library;
};

namespace {

std::unique_ptr<QQmlEngine> makeQmlEngine()
{
    auto qml = std::make_unique<QQmlEngine>();
    qml->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return qml;
}

} // namespace

// Does the slow part of a start before a window exists. Failures are not reported here: the
// library stays null and run() meets the same problem with an error text.
void EngineProject::preload()
{
    auto preloaded = std::make_shared<PreloadedApp>();
    preloaded->qml = makeQmlEngine();
    if (QFileInfo::exists(m_dataFolder)) {
        auto library = std::make_unique<QLibrary>(appLibraryPath());
        if (library->load())
            preloaded->library = std::move(library);
    }
    if (preloaded->library) {
        // The preload entry is optional; a library without it is still kept for run().
        if (auto entry
            = reinterpret_cast<AppPreloadFunction>(preloaded->library->resolve(kAppPreloadName))) {
            // No window or messenger is set here, so the preload entry has to work without them.
            AppLaunch launch;
            launch.qmlEngine = preloaded->qml.get();
            launch.arguments = m_arguments;
            launch.assetsPath = assetsPath();
            entry(&launch);
        }
    }
    // The outer pointer is shared by copies of the project, so they all see one slot and the
    // preloaded parts go to a single engine.
    m_preloaded = std::make_shared<std::shared_ptr<PreloadedApp>>(std::move(preloaded));
}

// Empties the shared slot, so the first caller gets the parts and later ones get null, as does a
// project that was never preloaded.
std::shared_ptr<PreloadedApp> EngineProject::takePreloaded() const
{
    if (!m_preloaded)
        return nullptr;
    return std::exchange(*m_preloaded, nullptr);
}

namespace {

// Offers every event of the top-level window to the engine before the window sees it.
class WindowEventFilter : public QObject {
public:
    WindowEventFilter(Engine *engine, WindowHandle handle) : m_engine(engine), m_handle(handle) { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        WindowMessage message;
        message.window = m_handle;
        PostedMessageEvent *posted = nullptr;
        // A posted message carries its own id and parameters; any other event is passed as its Qt
        // type number with a pointer to the event, which is valid only during the call.
        if (event->type() == PostedMessageEvent::eventType()) {
            posted = static_cast<PostedMessageEvent *>(event);
            message.message = posted->message;
            message.wparam = posted->wparam;
            message.lparam = posted->lparam;
        } else {
            message.message = static_cast<std::uint32_t>(event->type());
            message.event = event;
        }
        // Tests whether a result exists, not its value, so a delegate that returns 0 has handled
        // the message too.
        if (m_engine->handleTopLevelWindowMessage(message)) {
            // Tells the posting side that a delegate took the message, and its payload with it.
            if (posted)
                posted->handled = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Engine *m_engine;
    WindowHandle m_handle;
};

} // namespace

struct Engine::Private {
    QQuickWindow *window = nullptr;
    WindowHandle handle = 0;
    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<BinaryMessenger> messenger;
    WindowDelegates delegates;
    std::unique_ptr<EngineView> view;
    std::unique_ptr<WindowEventFilter> filter;
    // Registrars own the plugins; they go before the messenger and the view.
    std::map<std::string, std::unique_ptr<PluginRegistrar>> registrars;
    std::unique_ptr<QLibrary> appLibrary;
    QString error;
    QMetaObject::Connection frameConnection;
    // While the app holds its first screen: the callback waiting for it. Shared with the
    // function the app was given, which may outlive the engine.
    struct FirstScreen {
        bool held = false;
        bool ready = false;
        std::function<void()> callback;
    };
    std::shared_ptr<FirstScreen> firstScreen = std::make_shared<FirstScreen>();
};

Engine::Engine(QQuickWindow *window) : Engine(window, EngineProject(QString()))
{
}

// Without a window there is no handle, view or filter, and only the QML engine and the messenger
// are made.
Engine::Engine(QQuickWindow *window, const EngineProject &project) : d(std::make_unique<Private>())
{
    d->window = window;
    d->messenger = std::make_unique<BinaryMessenger>();
    // The preloaded library may be null even when the QML engine is present; run() then creates
    // it.
    if (auto preloaded = project.takePreloaded()) {
        d->qml = std::move(preloaded->qml);
        d->appLibrary = std::move(preloaded->library);
    } else {
        d->qml = makeQmlEngine();
    }
    if (window) {
        d->handle = WindowMessages::registerWindow(window);
        d->view = std::make_unique<EngineView>(window, d->handle);
        d->filter = std::make_unique<WindowEventFilter>(this, d->handle);
        window->installEventFilter(d->filter.get());
    }
}

// Tears down in order of dependence: first the sources of events, then the app's objects, the
// plugins, the QML engine and last the messenger. The window has to outlive the engine, since it
// is used here.
Engine::~Engine()
{
    if (d->window) {
        d->window->removeEventFilter(d->filter.get());
        WindowMessages::unregisterWindow(d->handle);
        QObject::disconnect(d->frameConnection);
        // Everything the app made lives under the window's content item and must go before its
        // engine. Popups (dialogs, sheets, banners) are plain objects owned by the content item
        // that draw inside the controls' overlay item: they go first, while the overlay they
        // leave still exists. The app's items follow; the overlay belongs to the window and goes
        // with it, after the popups that used it.
        QQuickItem *content = d->window->contentItem();
        // Guarded: a popup's destruction may take another object with it.
        QList<QPointer<QObject>> popups;
        for (QObject *child : content->children()) {
            // Picks non-visual children that belong to this QML engine and leaves objects others
            // put under the content item.
            if (!qobject_cast<QQuickItem *>(child) && ::qmlEngine(child) == d->qml.get())
                popups.append(child);
        }
        for (const QPointer<QObject> &popup : popups)
            delete popup.data();
        QList<QPointer<QQuickItem>> items;
        for (QQuickItem *item : content->childItems()) {
            if (!item->inherits("QQuickOverlay"))
                items.append(item);
        }
        for (const QPointer<QQuickItem> &item : items)
            delete item.data();
    }
    // Plugins go while the QML engine and the messenger they may use still exist.
    d->registrars.clear();
    d->qml.reset();
    d->messenger.reset();
    // The library stays loaded: code of it may still be referenced by Qt's type registry.
}

QQmlEngine *Engine::qmlEngine() const
{
    return d->qml.get();
}

BinaryMessenger *Engine::messenger() const
{
    return d->messenger.get();
}

EngineView *Engine::view() const
{
    return d->view.get();
}

const QString &Engine::errorString() const
{
    return d->error;
}

// Starts the app, and on failure returns false with the reason in errorString(). It checks the
// folder, loads the library unless preload() did, finds the entry and calls it; a nonzero code
// from the entry counts as failure.
bool Engine::run(const EngineProject &project)
{
    const QString path = project.appLibraryPath();
    if (!QFileInfo::exists(project.dataFolder())) {
        d->error = QStringLiteral("the data folder %1 is missing").arg(project.dataFolder());
        return false;
    }
    if (!d->appLibrary)
        d->appLibrary = std::make_unique<QLibrary>(path);
    if (!d->appLibrary->isLoaded() && !d->appLibrary->load()) {
        d->error = QStringLiteral("cannot load the app library: %1")
                           .arg(d->appLibrary->errorString());
        return false;
    }
    auto entry = reinterpret_cast<AppEntryFunction>(d->appLibrary->resolve(kAppEntryName));
    if (!entry) {
        d->error = QStringLiteral("the app library %1 has no entry %2")
                           .arg(path, QLatin1String(kAppEntryName));
        return false;
    }
    // Lives only for this call. The entry reads its input here and writes back error and
    // holdsFirstScreen; the two functions may be copied and called later.
    AppLaunch launch;
    launch.qmlEngine = d->qml.get();
    launch.window = d->window;
    launch.messenger = d->messenger.get();
    launch.arguments = project.entrypointArguments();
    launch.assetsPath = project.assetsPath();
    // The weak pointer stands for the engine's lifetime: once the engine is gone lock() gives null
    // and this is not used.
    const auto releaseFirstScreen = [this, weak = std::weak_ptr(d->firstScreen)](bool shown) {
        const auto screen = weak.lock();
        // Only the first report counts, whether it says ready or shown.
        if (!screen || screen->ready)
            return;
        screen->ready = true;
        // Not held happens when the app reports from inside its entry, before held is set below.
        // The ready flag then keeps held false.
        if (!std::exchange(screen->held, false))
            return;
        auto callback = std::exchange(screen->callback, {});
        // With no callback set yet nothing is lost: held is now false, so setFirstScreenCallback()
        // will wait for the next frame.
        if (!callback)
            return;
        // A screen already shown needs no further frame. One that is merely ready has yet to be
        // drawn, so a redraw is requested and the callback waits for its swap.
        if (shown) {
            callback();
        } else {
            setNextFrameCallback(std::move(callback));
            forceRedraw();
        }
    };
    launch.firstScreenReady = [releaseFirstScreen] { releaseFirstScreen(false); };
    launch.firstScreenShown = [releaseFirstScreen] { releaseFirstScreen(true); };
    const int code = entry(&launch);
    if (code != 0) {
        d->error = QStringLiteral("the app failed to start (%1): %2")
                           .arg(code)
                           .arg(QString::fromStdString(launch.error));
        return false;
    }
    // Unless the app already said its screen is complete.
    d->firstScreen->held = launch.holdsFirstScreen && !d->firstScreen->ready;
    return true;
}

// The same name gives the same registrar, made at the first request and owned by the engine.
PluginRegistrar *Engine::registrarForPlugin(const std::string &pluginName)
{
    auto &slot = d->registrars[pluginName];
    if (!slot)
        slot = std::make_unique<PluginRegistrar>(d->messenger.get(), d->view.get(), &d->delegates);
    return slot.get();
}

std::optional<std::int64_t> Engine::handleTopLevelWindowMessage(const WindowMessage &message)
{
    return d->delegates.offer(message);
}

// Holds one callback at a time: a new one replaces one still waiting. Without a window the
// callback is dropped.
void Engine::setNextFrameCallback(std::function<void()> callback)
{
    if (!d->window)
        return;
    QObject::disconnect(d->frameConnection);
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    // Queued because Qt may emit frameSwapped on its render thread; the callback then runs on the
    // window's thread.
    d->frameConnection = QObject::connect(
            d->window, &QQuickWindow::frameSwapped, d->window,
            [this, shared] {
                // Makes the callback run for one frame instead of each one.
                QObject::disconnect(d->frameConnection);
                (*shared)();
            },
            Qt::QueuedConnection);
}

// Call it after run(), which decides whether the app holds its first screen. If so the callback
// waits for the app's report, otherwise for the next frame.
void Engine::setFirstScreenCallback(std::function<void()> callback)
{
    if (d->firstScreen->held)
        d->firstScreen->callback = std::move(callback);
    else
        setNextFrameCallback(std::move(callback));
}

void Engine::forceRedraw()
{
    if (d->window)
        d->window->update();
}

void Engine::reloadSystemFonts()
{
    // Qt watches the font configuration itself; a relayout picks up the new fonts.
    if (d->window && d->window->contentItem())
        d->window->contentItem()->polish();
}

ViewController::ViewController(int width, int height, const EngineProject &project,
                               QQuickWindow *window)
{
    // Resized before the app starts, so its first layout already sees this size.
    if (window)
        window->resize(width, height);
    auto engine = std::make_unique<Engine>(window, project);
    // On failure the local engine is destroyed on return. Only its error text is kept, and
    // engine() and view() give null.
    if (!engine->run(project)) {
        m_error = engine->errorString();
        return;
    }
    m_engine = std::move(engine);
}

ViewController::~ViewController() = default;

Engine *ViewController::engine() const
{
    return m_engine.get();
}

EngineView *ViewController::view() const
{
    return m_engine ? m_engine->view() : nullptr;
}

QString ViewController::errorString() const
{
    return m_error;
}

} // namespace velto::engine

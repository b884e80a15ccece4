#pragma once

#include "velto/engine/binary_messenger.h"
#include "velto/engine/export.h"
#include "velto/engine/plugin_registrar.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace velto::engine {

// What the engine hands to the app library's entry point.
struct AppLaunch {
    QQmlEngine *qmlEngine = nullptr;
    QQuickWindow *window = nullptr;
    BinaryMessenger *messenger = nullptr;
    std::vector<std::string> arguments;
    QString assetsPath;
    // Set by the entry when it fails: one line that the runner prints.
    std::string error;
    // An app whose first screen fills in after its first frame (images loading beside it) sets
    // `holdsFirstScreen` in its entry and calls `firstScreenReady` (given by the engine, on the
    // UI thread, at most once) when the screen is complete: the window's first frame, for the
    // runner, is then the first one presented after that call.
    bool holdsFirstScreen = false;
    std::function<void()> firstScreenReady;
    // Or, when the frame the window has just presented already shows the complete screen, it
    // calls `firstScreenShown` instead: that frame is then the runner's first.
    std::function<void()> firstScreenShown;
};

// The app library exports this C function; it returns 0 when the app is running.
using AppEntryFunction = int (*)(AppLaunch *launch);
inline constexpr const char *kAppEntryName = "VeltoAppMain";
// It may also export this one, run by EngineProject::preload before the window exists, with
// no window in the launch: the app starts the work that needs no window (compiling its views on
// the QML loader thread, reading its caches) so that it runs beside the window's graphics set-up.
// Its return value is ignored; the entry above still runs and does the rest.
using AppPreloadFunction = void (*)(AppLaunch *launch);
inline constexpr const char *kAppPreloadName = "VeltoAppPreload";

struct PreloadedApp;

// The layout of the folder "data" beside the executable: the app library and its assets.
class VELTO_ENGINE_EXPORT EngineProject {
public:
    explicit EngineProject(QString dataFolder);

    const QString &dataFolder() const { return m_dataFolder; }
    QString assetsPath() const;
    QString appLibraryPath() const;

    void setEntrypointArguments(std::vector<std::string> arguments);
    const std::vector<std::string> &entrypointArguments() const { return m_arguments; }

    // Loads the app library and runs its preload entry, if it has one, on a QML engine made
    // now; the engine created later from this project (or a copy of it) takes both over. Call
    // it before the window is made: the window's graphics set-up then overlaps the app's own
    // start. Without it the engine loads everything itself; a failure here is reported by run.
    void preload();
    // The preloaded app, taken by the first engine that asks (null when there is none).
    std::shared_ptr<PreloadedApp> takePreloaded() const;

private:
    QString m_dataFolder;
    std::vector<std::string> m_arguments;
    // Shared by copies of the project: whichever starts the engine takes it.
    std::shared_ptr<std::shared_ptr<PreloadedApp>> m_preloaded;
};

// The engine: a QML engine, the messenger, the plugin registrars and the delegates of the
// top-level window. It offers every event of the window to the delegates before the window
// handles it.
class VELTO_ENGINE_EXPORT Engine {
public:
    explicit Engine(QQuickWindow *window);
    // As above, taking over the QML engine and app library that project.preload() made.
    Engine(QQuickWindow *window, const EngineProject &project);
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    QQmlEngine *qmlEngine() const;
    BinaryMessenger *messenger() const;
    EngineView *view() const;

    // Loads the app library of the project and runs its entry. False with errorString set
    // when the library is missing, broken or the entry fails.
    bool run(const EngineProject &project);
    const QString &errorString() const;

    PluginRegistrar *registrarForPlugin(const std::string &pluginName);

    // The window's events are offered here first; returns the result of the delegate that
    // handled it.
    std::optional<std::int64_t> handleTopLevelWindowMessage(const WindowMessage &message);

    // One-shot callback after the next frame has been presented.
    void setNextFrameCallback(std::function<void()> callback);
    // One-shot callback after the first frame of the app's complete first screen has been
    // presented: the next frame, unless the app holds its first screen (see AppLaunch).
    void setFirstScreenCallback(std::function<void()> callback);
    void forceRedraw();
    void reloadSystemFonts();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Creates the engine on a window and starts the app of a project in it.
class VELTO_ENGINE_EXPORT ViewController {
public:
    ViewController(int width, int height, const EngineProject &project, QQuickWindow *window);
    ~ViewController();

    // Null when the engine could not start the app (see errorString).
    Engine *engine() const;
    EngineView *view() const;
    QString errorString() const;

private:
    std::unique_ptr<Engine> m_engine;
    QString m_error;
};

} // namespace velto::engine

#include "engine_window.h"
#include "memory_policy.h"

#include <velto/engine/engine.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickStyle>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include "windows/windows_steps.h"

#include <QAbstractNativeEventFilter>
#endif

// Off unless asked for ("velto.runner.debug=true"): the runner's steps of a start, for a message
// pattern with "%{time boot}" (bench/startup/start_phases.py reads them).
Q_LOGGING_CATEGORY(lcRunner, "velto.runner", QtInfoMsg)

namespace {

#ifdef Q_OS_WIN
// The title bar follows the user's light or dark choice while the program runs, too.
class TitleBarThemeFilter : public QAbstractNativeEventFilter {
public:
    explicit TitleBarThemeFilter(HWND window) : m_window(window) { }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG &msg = *static_cast<const MSG *>(message);
        if (msg.hwnd == m_window && velto::runner::windows::isColorizationChange(msg))
            velto::runner::windows::applyTitleBarTheme(m_window);
        return false;
    }

private:
    HWND m_window;
};

// The command line as the system keeps it, converted to UTF-8, rather than argv in the
// process's code page.
std::vector<std::string> collectEngineArguments(int, char **)
{
    return velto::runner::windows::collectEngineArguments();
}
#else
// The arguments after the program path, in order. On this platform they already are UTF-8.
std::vector<std::string> collectEngineArguments(int argc, char **argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}
#endif

bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char **argv)
{
#ifdef Q_OS_WIN
    velto::runner::windows::attachConsole();
    const velto::runner::windows::ComApartment apartment;
#endif
    // Without a display Qt would abort before any of our code runs: say so plainly instead.
    if (!hasDisplay()) {
        std::fprintf(stderr,
                     "velto_suite_home_screen: no display found (DISPLAY and WAYLAND_DISPLAY are "
                     "unset). Start it inside a desktop session, or under a virtual display: "
                     "xvfb-run -s '-screen 0 1280x720x24' %s\n",
                     argc > 0 ? argv[0] : "velto_suite_home_screen");
        return 1;
    }
    qCDebug(lcRunner, "runner: main");
    const auto arguments = collectEngineArguments(argc, argv);

    QCoreApplication::setOrganizationName(QStringLiteral("Velto Suite"));
    QCoreApplication::setApplicationName(QStringLiteral("Velto Suite Home Screen"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0+1"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velto_suite_home_screen"));
    velto::runner::applyAllocatorPolicy();
    QGuiApplication app(argc, argv);
    qCDebug(lcRunner, "runner: application made");
    velto::runner::limitTextureAtlas(app.devicePixelRatio());
    QQuickStyle::setStyle(QStringLiteral("Material"));

    velto::engine::EngineProject project(QCoreApplication::applicationDirPath()
                                         + QStringLiteral("/data"));
    project.setEntrypointArguments(arguments);
    // Before the window: making it sets up the graphics driver, which the app's views, already
    // compiling on the QML loader thread by then, do not have to wait for.
    project.preload();
    qCDebug(lcRunner, "runner: app preloaded");

    auto window = std::make_unique<EngineWindow>(project);
    qCDebug(lcRunner, "runner: window made");
    if (!window->open(QStringLiteral("Velto Suite Home Screen"), QPoint(10, 10),
                      QSize(1280, 720))) {
        std::fprintf(stderr, "velto_suite_home_screen: %s\n", qPrintable(window->errorString()));
        window.reset();
        return 1;
    }
    window->quitWhenClosed(true);
#ifdef Q_OS_WIN
    const auto nativeWindow = reinterpret_cast<HWND>(window->winId());
    velto::runner::windows::applyTitleBarTheme(nativeWindow);
    TitleBarThemeFilter titleBarTheme(nativeWindow);
    app.installNativeEventFilter(&titleBarTheme);
#endif
    const int code = app.exec();
    window.reset();
    return code;
}

#include <velto/engine/engine.h>
#include <velto_windows_apps/windows_apps.h>

#include "app/first_screen.h"
#include "app/home_screen_state.h"
#include "catalogue/home_cache.h"
#include "common/host_channel.h"

#include <velto_ui_style.h>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

// Off unless asked for ("velto.app.debug=true"): what the app was started with, and when its
// views were compiled and created (with a message pattern that has "%{time boot}", the phases
// of a start).
Q_LOGGING_CATEGORY(lcApp, "velto.app", QtInfoMsg)

namespace {

const QUrl &rootUrl()
{
    static const QUrl url(QStringLiteral("qrc:/qt/qml/VeltoHome/HomeScreenApp.qml"));
    return url;
}

const QString &preloadName()
{
    static const QString name = QStringLiteral("veltoPreloadedRoot");
    return name;
}

// The work that needs no window, started once per engine, by whichever entry runs first.
void startWindowlessWork(QQmlEngine *engine)
{
    if (engine->findChild<QQmlComponent *>(preloadName(), Qt::FindDirectChildrenOnly))
        return;
    // The catalogue cache is read on a worker thread while the views are compiled and built;
    // the home state applies it before the first frame.
    HomeCache::prefetch(HomeScreenState::windowsDir());
    // The controls read their style when the first of them loads.
    veltoUiInstallStyle();
    // The toolkit modules the views import are loaded now, before the window: loading a
    // module's plugin takes the dynamic loader's lock, which the window's graphics set-up (next
    // on this thread) holds for a tenth of a second while it loads the graphics driver. Loaded
    // while the views compiled, they made the compilation wait for the driver and then the
    // window for the compilation; loaded first, the compilation runs beside the driver.
    QQmlComponent imports(engine);
    imports.setData(QByteArrayLiteral("import QtQuick\n"
                                      "import QtQuick.Controls\n"
                                      "import QtQuick.Controls.Material\n"
                                      "import QtQuick.Controls.Material.impl\n"
                                      "import QtQuick.Layouts\n"
                                      "import QtQuick.Templates\n"
                                      "import QtQml.Models\n"
                                      "import Qt.labs.qmlmodels\n"
                                      "QtObject {}\n"),
                    QUrl());
    // The views compile on the QML loader thread from here on; the entry's component below
    // picks up the same compilation and waits for what is left of it. The component is the
    // engine's child, which keeps the compilation alive until the entry takes it.
    auto *preloaded = new QQmlComponent(engine, rootUrl(), QQmlComponent::Asynchronous, engine);
    preloaded->setObjectName(preloadName());
}

} // namespace

// Run by the engine before the window exists (see the engine's preload): compiling the views
// overlaps the window's graphics set-up.
extern "C" __attribute__((visibility("default"))) void
VeltoAppPreload(velto::engine::AppLaunch *launch)
{
    startWindowlessWork(launch->qmlEngine);
}

// The app's entry, run by the engine once the library is loaded.
extern "C" __attribute__((visibility("default"))) int VeltoAppMain(velto::engine::AppLaunch *launch)
{
    if (lcApp().isDebugEnabled()) {
        QJsonArray arguments;
        for (const std::string &argument : launch->arguments)
            arguments.append(QString::fromStdString(argument));
        qCDebug(lcApp).noquote() << "app: entry-point arguments"
                                 << QString::fromUtf8(QJsonDocument(arguments).toJson(
                                            QJsonDocument::Compact));
    }

    startWindowlessWork(launch->qmlEngine);

    // The app's channels: the host's (nothing answers it here) and the apps plugin's.
    HostChannel::setMessenger(launch->messenger);
    WindowsApps::setMessenger(launch->messenger);

    // The window's first frame is the complete first screen: the icons that its views start
    // loading are waited for, for a short while at most.
    constexpr std::chrono::milliseconds kFirstScreenCap {800};
    launch->holdsFirstScreen = true;
    auto *screen = FirstScreen::instance();
    screen->hold(
            [ready = launch->firstScreenReady, shown = launch->firstScreenShown](bool onScreen) {
                if (onScreen && shown)
                    shown();
                else if (ready)
                    ready();
            },
            kFirstScreenCap);
    // Each presented frame is told with the number of frames synchronized when it was drawn;
    // the render thread synchronizes the next one only after presenting this one.
    QObject::connect(
            launch->window, &QQuickWindow::afterSynchronizing, screen,
            [screen] { screen->frameSynchronized(); }, Qt::DirectConnection);
    QObject::connect(
            launch->window, &QQuickWindow::frameSwapped, screen,
            [screen] {
                const int frame = screen->framesSynchronized();
                QMetaObject::invokeMethod(
                        screen, [screen, frame] { screen->framePresented(frame); },
                        Qt::QueuedConnection);
            },
            Qt::DirectConnection);

    QQmlComponent component(launch->qmlEngine, rootUrl());
    // A local file's compilation started asynchronously is finished synchronously on request;
    // should the engine ever leave it running, it is waited for here.
    while (component.isLoading()) {
        QEventLoop loop;
        QObject::connect(&component, &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The compilation is the component's now.
    delete launch->qmlEngine->findChild<QQmlComponent *>(preloadName(), Qt::FindDirectChildrenOnly);
    qCDebug(lcApp) << "app: views compiled";
    if (component.isError()) {
        launch->error = component.errorString().toStdString();
        return 2;
    }
    QObject *root = component.beginCreate(launch->qmlEngine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item) {
        delete root;
        launch->error = "the root of the app is not an item";
        return 3;
    }
    item->setParentItem(launch->window->contentItem());
    item->setParent(launch->window->contentItem());
    component.completeCreate();
    qCDebug(lcApp) << "app: views created";
    if (component.isError()) {
        launch->error = component.errorString().toStdString();
        return 4;
    }
    return 0;
}

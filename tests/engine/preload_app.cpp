// A stand-in app library for the engine's preload: the preload entry marks the QML engine it is
// given, and the main entry fails unless it runs on that same engine with a window.
#include <velto/engine/engine.h>

#include <QQmlEngine>
#include <QVariant>

extern "C" __attribute__((visibility("default"))) void
VeltoAppPreload(velto::engine::AppLaunch *launch)
{
    launch->qmlEngine->setProperty("preloadedWithoutWindow", launch->window == nullptr);
}

extern "C" __attribute__((visibility("default"))) int VeltoAppMain(velto::engine::AppLaunch *launch)
{
    if (!launch->window) {
        launch->error = "no window";
        return 1;
    }
    if (!launch->qmlEngine->property("preloadedWithoutWindow").toBool()) {
        launch->error = "not the preloaded engine";
        return 2;
    }
    return 0;
}

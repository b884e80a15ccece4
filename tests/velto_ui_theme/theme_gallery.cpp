// A window with the app's styled controls side by side, to look at the theme on a display.
//     theme_gallery            (needs a display; DISPLAY=:77 under Xvfb)

#include "velto_ui_style.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    veltoUiInstallStyle();
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
            [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/theme_gallery/ThemeGallery.qml")));
    return app.exec();
}

// Shows the UI kit's pieces in one window: a dialog, a sheet, the value slider inside its thumb
// loupe and a banner. Pass "dialog", "sheet", "menu" or "banner" to open that one at start.
#include "velto_ui_style.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    veltoUiInstallStyle();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine,
                            QUrl(QStringLiteral("qrc:/qt/qml/KitGallery/gallery/Gallery.qml")));
    QObject *root = component.create();
    if (!root) {
        qWarning().noquote() << component.errorString();
        return 1;
    }
    const QStringList args = app.arguments();
    root->setProperty("startWith", args.size() > 1 ? args.at(1) : QString());
    const int rc = app.exec();
    delete root;
    return rc;
}

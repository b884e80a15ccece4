/*
 * Runs the QML tests with the kit's style installed before any engine is created and its qrc
 * modules importable.
 */
#include "velto_ui_style.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { veltoUiInstallStyle(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(velto_ui_kit, Setup)

#include "tst_kit_quick.moc"

// Qt Quick tests of the theme: the QML singletons and the styled controls, on the real module.

#include "velto_ui_style.h"

#include <QQmlEngine>
#include <QtQuickTest>

class ThemeQuickSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { veltoUiInstallStyle(); }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(velto_ui_theme, ThemeQuickSetup)
#include "tst_theme_quick.moc"

// The bar views on a real home state whose catalogue comes from a stand-in apps plugin.

#include "../core_state/state_fixture.h"

#include "velto_ui_style.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Qt Quick Test calls these slots by name. The state is built in applicationAvailable, ahead of
// any engine, because qmlEngineAvailable already hands out its pointer.
class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        veltoUiInstallStyle();
        m_fixture = std::make_unique<StateFixture>();
        m_fixture->reply
                = appsReply({{QStringLiteral("Alpha"), QStringLiteral("app.a"), std::nullopt},
                             {QStringLiteral("Beta"), QStringLiteral("app.b"), std::nullopt},
                             {QStringLiteral("Gamma"), QStringLiteral("app.c"), std::nullopt},
                             {QStringLiteral("Delta"), QStringLiteral("app.d"), std::nullopt},
                             {QStringLiteral("Echo"), QStringLiteral("app.e"), std::nullopt}});
        m_fixture->make(false).initState();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The engine gets a bare pointer and the fixture keeps ownership, so the fixture must not
        // be rebuilt or dropped while QML still uses barsState.
        engine->rootContext()->setContextProperty(QStringLiteral("barsState"),
                                                  m_fixture->state.get());
    }
    // Released here while the application object still exists; the Setup object itself is only
    // destroyed after the application has gone.
    void cleanupTestCase() { m_fixture.reset(); }

private:
    std::unique_ptr<StateFixture> m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(bars_quick, Setup)

#include "tst_bars_quick.moc"

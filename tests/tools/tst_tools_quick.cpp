#include "app/home_screen_state.h"
#include "fake_host.h"
#include "settings/preferences_store.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQuickTest>

// Linked for their QML types; nothing else of them is called from here.
void qml_register_types_VeltoHome();

class Setup : public QObject {
    Q_OBJECT

public:
    Setup()
    {
        // Preferences and data of their own, and a fixed clock: Sunday, May 3, 9:05.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
        volatile auto keep = &qml_register_types_VeltoHome;
        (void)keep;
    }

    // The day stays Sunday, May 3; the clock tests move the hour and minute.
    Q_INVOKABLE void setTime(int hour, int minute)
    {
        m_clock = QDateTime(QDate(2026, 5, 3), QTime(hour, minute));
    }
    // Whole-file writes of the preferences so far: live drags must not add to it.
    Q_INVOKABLE int preferencesWrites() const
    {
        return int(PreferencesStore::instance().fileWrites());
    }

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_host = new FakeHost(this);
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->rootContext()->setContextProperty(QStringLiteral("fakeHost"), m_host);
        engine->rootContext()->setContextProperty(QStringLiteral("testClock"), this);
    }

private:
    QTemporaryDir m_dir;
    HomeTime::Fake m_clock {QDateTime(QDate(2026, 5, 3), QTime(9, 5))};
    FakeHost *m_host = nullptr;
};

QUICK_TEST_MAIN_WITH_SETUP(tools_quick, Setup)

#include "tst_tools_quick.moc"

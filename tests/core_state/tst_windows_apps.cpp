// The client of the apps channel against a fake plugin on a real messenger.

#include <velto/engine/async_call.h>
#include <velto/engine/method_channel.h>
#include <velto_notification_access/velto_notification_access.h>
#include <velto_windows_apps/windows_apps.h>

#include "task_wait.h"

#include <QSignalSpy>
#include <QTest>

using namespace velto::engine;

// Runs the client's calls over an in-process messenger to a handler that plays the plugin. A test
// puts the answer in m_reply, starts the call, waits for its task, then checks the converted
// result or the exception, and for successful calls the arguments the handler recorded. The
// handler is installed again before each test, so a test may replace or remove it. The last test
// covers notification access, which needs no prepared reply. The metatype declaration lets reply
// values travel through the data tables.
Q_DECLARE_METATYPE(velto::engine::EncodableValue)

namespace {

// Builds a map with string keys the way a plugin would send it. A repeated name would keep its
// last value.
EncodableValue entry(std::initializer_list<std::pair<const char *, EncodableValue>> members)
{
    EncodableMap map;
    for (const auto &[key, value] : members)
        map[EncodableValue(key)] = value;
    return map;
}

using Entries = std::vector<WindowsApps::Entry>;

} // namespace

class WindowsAppsTest : public QObject {
    Q_OBJECT

    BinaryMessenger m_messenger;
    // Declared after the messenger it points to, so it is built later and destroyed earlier. It
    // uses the client's own channel constant, so the two ends cannot drift apart.
    MethodChannel m_plugin {&m_messenger, WindowsApps::kChannel};
    EncodableValue m_reply;
    EncodableValue m_lastArguments;

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. That restores the handler
    // after pluginErrorReachesTheCaller() has removed it.
    void init()
    {
        WindowsApps::setMessenger(&m_messenger);
        m_plugin.setMethodCallHandler(
                [this](const MethodCall &call, std::unique_ptr<MethodResult> result) {
                    m_lastArguments = call.arguments;
                    // Only these two method names get the prepared reply, so a client that called
                    // another name could not pass by accident.
                    if (call.method == "apps" || call.method == "launch")
                        result->success(m_reply);
                    else
                        result->notImplemented();
                });
    }

    void list_data()
    {
        QTest::addColumn<EncodableValue>("reply");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("expected"); // "label|id|icon", icon "-" for none

        QTest::newRow("nothing is an empty list") << EncodableValue() << false << QStringList {};
        QTest::newRow("empty list") << EncodableValue(EncodableList {}) << false << QStringList {};
        QTest::newRow("entries in order, non-maps skipped")
                << EncodableValue(
                           EncodableList {entry({{"label", "Files"},
                                                 {"id", "files.desktop"},
                                                 {"icon", "/i/1.png"}}),
                                          EncodableValue("stray"), EncodableValue(7),
                                          entry({{"label", "Atlas"}, {"id", "atlas.desktop"}})})
                << false << QStringList {"Files|files.desktop|/i/1.png", "Atlas|atlas.desktop|-"};
        // The number 3 becomes "3", the absent id becomes the text "null", and a null icon counts
        // as no icon, giving "3|null|-".
        QTest::newRow("other types in their text form, missing as null")
                << EncodableValue(EncodableList {entry({{"label", 3}, {"icon", EncodableValue()}})})
                << false << QStringList {"3|null|-"};
        // The first entry is valid, yet it is not returned either: one bad icon makes the task
        // throw.
        QTest::newRow("an icon of another type fails the whole list")
                << EncodableValue(EncodableList {entry({{"label", "A"}, {"id", "a"}}),
                                                 entry({{"label", "B"}, {"id", "b"}, {"icon", 5}})})
                << true << QStringList {};
        // A null reply is accepted as an empty list, but an empty map is not.
        QTest::newRow("a reply that is no list fails")
                << EncodableValue(EncodableMap {}) << true << QStringList {};
    }

    void list()
    {
        QFETCH(EncodableValue, reply);
        QFETCH(bool, fails);
        QFETCH(QStringList, expected);
        m_reply = reply;
        auto task = WindowsApps::list(QStringLiteral("/data/app_icons"));
        if (fails) {
            // The failure surfaces when the task is waited on. The rows that fail leave here, so
            // their expected column is not used.
            QVERIFY_THROWS_EXCEPTION(std::exception, waitTask(std::move(task)));
            return;
        }
        const Entries apps = waitTask(std::move(task));
        QStringList got;
        for (const auto &app : apps)
            got << app.label + u'|' + app.id + u'|' + app.icon.value_or(QStringLiteral("-"));
        QCOMPARE(got, expected);
        // The whole map is compared, so an extra or renamed argument would fail as well as a wrong
        // path.
        QCOMPARE(m_lastArguments,
                 EncodableValue(EncodableMap {
                         {EncodableValue("iconDir"), EncodableValue("/data/app_icons")}}));
    }

    void pluginErrorReachesTheCaller()
    {
        // Replaces the handler from init() with one that answers every call with an error, which
        // must arrive as a PlatformException.
        m_plugin.setMethodCallHandler([](const MethodCall &, std::unique_ptr<MethodResult> result) {
            result->error("no_dir", "iconDir is needed");
        });
        auto task = WindowsApps::list(QString());
        QVERIFY_THROWS_EXCEPTION(PlatformException, waitTask(std::move(task)));
        // An empty handler leaves the channel with nobody to answer, a case the caller must be
        // able to tell from a plugin error. The first task has already finished by then.
        m_plugin.setMethodCallHandler({});
        auto missing = WindowsApps::launch(QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(MissingPluginException, waitTask(std::move(missing)));
    }

    void launch_data()
    {
        QTest::addColumn<EncodableValue>("reply");
        QTest::addColumn<bool>("expected");
        QTest::newRow("accepted") << EncodableValue(true) << true;
        QTest::newRow("refused: no such app") << EncodableValue(false) << false;
        // A null reply must become false rather than an exception.
        QTest::newRow("nothing counts as false") << EncodableValue() << false;
    }

    void launch()
    {
        QFETCH(EncodableValue, reply);
        QFETCH(bool, expected);
        m_reply = reply;
        QCOMPARE(waitTask(WindowsApps::launch(QStringLiteral("org.example.App.desktop"))),
                 expected);
        QCOMPARE(m_lastArguments,
                 EncodableValue(EncodableMap {
                         {EncodableValue("id"), EncodableValue("org.example.App.desktop")}}));
    }

    void notificationAccessIsNeverGranted()
    {
        QCOMPARE(waitTask(VeltoNotificationAccess::hasAccess()), false);
        auto stream = VeltoNotificationAccess::countsStream();
        QSignalSpy counts(stream.get(), &NotificationCountsStream::counts);
        QSignalSpy ended(stream.get(), &NotificationCountsStream::ended);
        // wait() sees only signals emitted while it runs, so the stream must end from the event
        // loop and not while it is being created. Once it has ended, a zero count shows that no
        // counts arrived since the spy was attached.
        QVERIFY(ended.wait());
        QCOMPARE(counts.count(), 0);
    }
};

QTEST_GUILESS_MAIN(WindowsAppsTest)
#include "tst_windows_apps.moc"

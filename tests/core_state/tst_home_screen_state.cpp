// The home screen state: start-up, clock, lifecycle, catalogue refresh and cache, launches,
// sorting and search, on a real messenger with a fake apps plugin and temporary folders.

#include "state_fixture.h"

#include "catalogue/home_cache.h"

#include <velto/engine/async_call.h>

#include "task_wait.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using namespace velto::engine;

namespace {

// Messages of the home categories since the last clear; tests search it for failures that are
// logged and not thrown.
QStringList g_log;

// Replaces the message handler for the whole run. Categories that don't start with velto.home are
// dropped without output.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category).startsWith("velto.home"))
        g_log << message;
    if (type == QtFatalMsg)
        abort();
}

QStringList labels(const QList<AppPtr> &apps)
{
    QStringList list;
    for (const AppPtr &app : apps)
        list << app->label;
    return list;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The data folder may not exist yet when a test plants a file before the state is made.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file gives an empty object, so the caller's check fails on the content
// it expects.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 15), QTime(hour, minute, second));
}

// The order is neither alphabetical nor reversed, one label is lower case and the middle app has
// no icon. Plugin order, sorting without case and a missing icon can thus be told apart.
const std::vector<FakeApp> kThree = {
        {QStringLiteral("Files"), QStringLiteral("files.desktop"), QStringLiteral("/i/files.png")},
        {QStringLiteral("atlas"), QStringLiteral("atlas.desktop"), std::nullopt},
        {QStringLiteral("Calc"), QStringLiteral("calc.desktop"), QStringLiteral("/i/calc.png")}};

} // namespace

// Each test gets a new fixture and the clock set to 10:00. Time stands still until a test moves
// it, so throttling and the minute change are exact, while waits for background work use real
// time.
class HomeScreenStateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<StateFixture> f;
    // Every reading of the time: the screen's clock, launch records and the refresh throttle.
    HomeTime::Fake m_clock {at(10, 0)};

    // Starts the state and waits until the first refresh has ended.
    HomeScreenState &started()
    {
        HomeScreenState &state = f->make();
        state.initState();
        // QTRY_VERIFY returns without a value on failure, which a function with a result can't do;
        // the lambda gives it a void function to leave. lastRefresh is 0 until a refresh has
        // ended.
        [&] { QTRY_VERIFY(state.lastRefresh() != 0); }();
        return state;
    }

    void waitForCacheWrites()
    {
        // The writer is shared by the whole process, so this waits for writes of any state,
        // including one already destroyed.
        QTRY_VERIFY(!CacheWriter::instance().busy());
        QTest::qWait(20); // the last outcome is posted to this thread
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Turns on the debug level as well, so that collect sees what is logged below a warning.
        QLoggingCategory::setFilterRules(QStringLiteral("velto.*=true"));
        qInstallMessageHandler(collect);
    }

    void init()
    {
        g_log.clear();
        f = std::make_unique<StateFixture>();
        m_clock = at(10, 0);
    }

    void cleanup()
    {
        // Launch records are written in the background; let the last write finish so that the
        // coroutines waiting for it end before the store goes.
        if (f && f->store) {
            waitTask(f->store->flushed());
            // The flush may end before its waiters have been resumed; this lets them run while the
            // store still exists.
            QCoreApplication::processEvents();
        }
        // The state goes first so that it can request no more writes, then the shared writer is
        // drained and the next test starts with it idle.
        f.reset();
        waitForCacheWrites();
    }

    void startupRefreshFollowsTheCacheLoad_data()
    {
        QTest::addColumn<QByteArray>("cache");
        QTest::addColumn<QString>("logged");
        // A null array means that no file is written, and an empty logged text means that there is
        // no message to look for.
        QTest::newRow("no cache file") << QByteArray() << QString();
        QTest::newRow("not JSON") << QByteArray("{\"apps\": [") << QStringLiteral("home cache: ");
        // This is valid JSON of the wrong kind, and the row expects no message for it, unlike the
        // broken text above.
        QTest::newRow("not an object") << QByteArray("[1, 2]") << QString();
        QTest::newRow("apps of the wrong type")
                << QByteArray("{\"apps\": 5}") << QStringLiteral("home cache: ");
        // One bad field is enough for the cache to be reported; the start must still reach the
        // plugin's answer.
        QTest::newRow("an icon of the wrong type")
                << QByteArray("{\"apps\": [{\"l\": \"A\", \"p\": \"a\", \"f\": 3}]}")
                << QStringLiteral("home cache: ");
        QTest::newRow("a preview that is not base64") << QByteArray(
                R"({"apps": [], "suite": true, "widgets": [{"id": "w", "n": "W", "i": "@@"}]})")
                                                      << QStringLiteral("home cache: ");
    }

    void startupRefreshFollowsTheCacheLoad()
    {
        QFETCH(QByteArray, cache);
        QFETCH(QString, logged);
        // isNull and not isEmpty, because an empty file would be a different case from no file.
        if (!cache.isNull())
            writeFile(f->dataDir() + QStringLiteral("/home_index.json"), cache);
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        // Whatever the cache held, the start asks the plugin exactly once.
        QCOMPARE(f->appsCalls, 1);
        QCOMPARE(f->lastIconDir, f->dataDir() + QStringLiteral("/app_icons"));
        // apps keeps the plugin's order, while listed is sorted without regard to case, which puts
        // "atlas" before "Calc".
        QCOMPARE(labels(state.apps()), (QStringList {"Files", "atlas", "Calc"}));
        QCOMPARE(labels(state.listed()), (QStringList {"atlas", "Calc", "Files"}));
        if (!logged.isEmpty())
            QVERIFY(std::any_of(g_log.begin(), g_log.end(),
                                [&](const QString &line) { return line.startsWith(logged); }));
        // The host does not answer: the three refresh calls, the states read and the default
        // bars of the first run are logged.
        for (const char *method : {"suiteInstalled", "widgets", "usage", "states", "defaultApps"})
            QTRY_COMPARE(
                    g_log.filter(QStringLiteral("home: MissingPluginException(No implementation "
                                                "found for method %1 on channel velto_home)")
                                         .arg(QLatin1String(method)))
                            .size(),
                    1);
        waitForCacheWrites();
        // The host's failures don't hold back the catalogue: the file now has the three apps, also
        // in the rows that began with a broken one.
        const QJsonObject written = readJson(f->dataDir() + QStringLiteral("/home_index.json"));
        QCOMPARE(written.value("apps").toArray().size(), 3);
    }

    void cacheFillsTheScreenBeforeTheFirstRefresh()
    {
        // A file of another name in the same folder, planted to check below that the start removes
        // it.
        writeFile(f->dataDir() + QStringLiteral("/home_cache.json"), "{}");
        // The three entries test the reader's tolerance: 7 isn't an object and is skipped, the
        // number 2 as a label becomes "2", and a null icon means none. Two apps remain.
        writeFile(
                f->dataDir() + QStringLiteral("/home_index.json"),
                R"({"apps":[{"l":"Mail","p":"mail","f":"/i/m.png"},7,{"l":2,"p":"two","f":null}],"suite":true,"widgets":[],"active":"w1"})");
        // With the plugin's answer held back, the cache is the one source that can fill the
        // screen.
        f->holdApps = true;
        HomeScreenState &state = f->make();
        QSignalSpy rebuilt(&state, &HomeScreenState::rebuilt);
        state.initState();
        QTRY_COMPARE(state.apps().size(), 2);
        QCOMPARE(labels(state.apps()), (QStringList {"Mail", "2"}));
        QCOMPARE(state.apps()[0]->icon, std::optional<QString>(QStringLiteral("/i/m.png")));
        QCOMPARE(state.apps()[1]->icon, std::nullopt);
        QVERIFY(state.suite());
        QCOMPARE(state.active(), QStringLiteral("w1"));
        QVERIFY(!QFile::exists(f->dataDir() + QStringLiteral("/home_cache.json")));
        // The refresh then replaces the catalogue, keeping the record whose content is the same.
        const AppPtr mail = state.apps()[0];
        // Mail is the same in label, id and icon, New is added, and the cached "two" is missing
        // and must disappear.
        f->reply = appsReply(
                {{QStringLiteral("Mail"), QStringLiteral("mail"), QStringLiteral("/i/m.png")},
                 {QStringLiteral("New"), QStringLiteral("new"), std::nullopt}});
        QTRY_COMPARE(f->held.size(), size_t(1));
        f->releaseHeld();
        QTRY_VERIFY(state.lastRefresh() != 0);
        QCOMPARE(labels(state.apps()), (QStringList {"Mail", "New"}));
        // Compares the pointers: the cached record itself is kept, not an equal copy of it.
        QCOMPARE(state.apps()[0], mail);
        // Suite not reported: it keeps the cached value.
        QVERIFY(state.suite());
    }

    void aCacheReadAheadFillsTheScreenWithinTheStart_data()
    {
        QTest::addColumn<QString>("readAhead");
        QTest::addColumn<bool>("filledAtOnce");
        // The text is appended to the data folder's path, so an empty one means that folder
        // itself.
        QTest::newRow("of the data folder") << QString() << true;
        // Another folder's read is not the state's: it reads its own and leaves that one.
        QTest::newRow("of another folder") << QStringLiteral("/elsewhere") << false;
    }

    void aCacheReadAheadFillsTheScreenWithinTheStart()
    {
        QFETCH(QString, readAhead);
        QFETCH(bool, filledAtOnce);
        writeFile(f->dataDir() + QStringLiteral("/home_index.json"),
                  R"({"apps":[{"l":"Mail","p":"mail","f":"/i/m.png"}]})");
        HomeCache::prefetch(f->dataDir() + readAhead);
        // The read ahead is over before the state starts, so the first row doesn't depend on
        // thread timing.
        QThreadPool::globalInstance()->waitForDone();
        f->holdApps = true;
        HomeScreenState &state = f->make();
        state.initState();
        // No event has run yet: this is what the page's first frame shows. The state's own read
        // of another folder runs on the pool and may already be over, so only the read ahead's
        // row can say what is there at once.
        if (filledAtOnce)
            QCOMPARE(state.apps().size(), 1);
        // Both rows end with the cached app; they differ in whether it was there before the event
        // loop ran.
        QTRY_COMPARE(labels(state.apps()), (QStringList {"Mail"}));
        // A read ahead is taken once at most.
        QCOMPARE(bool(HomeCache::takePrefetched(f->dataDir() + readAhead,
                                                std::chrono::milliseconds(0))),
                 !filledAtOnce);
        QTRY_COMPARE(f->held.size(), size_t(1));
        // reply is still the default empty list; answering lets the refresh end before teardown.
        f->releaseHeld();
        QTRY_VERIFY(state.lastRefresh() != 0);
    }

    void cacheIsIgnoredOnceARefreshFilledTheApps()
    {
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        // The file now disagrees with the screen, so a load that applied it would show "Old".
        writeFile(f->dataDir() + QStringLiteral("/home_index.json"),
                  R"({"apps":[{"l":"Old","p":"old","f":null}]})");
        // The load is awaited to its end, so the unchanged labels can't be due to checking too
        // early.
        waitTask(state.loadCache());
        QCOMPARE(labels(state.apps()), (QStringList {"Files", "atlas", "Calc"}));
    }

    void unchangedCatalogueCostsNothing()
    {
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        // The write requested by the start must be over before the counter is read below.
        waitForCacheWrites();
        const QList<AppPtr> before = state.apps();
        const quint64 writes = CacheWriter::instance().requests();
        QSignalSpy rebuilt(&state, &HomeScreenState::rebuilt);
        QSignalSpy rowsInserted(state.listedAppsModel(), &QAbstractItemModel::rowsInserted);
        // true skips the throttle. The clock hasn't moved since the start, so an unforced refresh
        // would ask nothing.
        waitTask(state.refresh(true));
        QCOMPARE(f->appsCalls, 2);
        // The plugin was asked again, but an equal answer must cause no rebuild, no row change in
        // the list and no write of the cache.
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(rowsInserted.count(), 0);
        QCOMPARE(CacheWriter::instance().requests(), writes);
        QCOMPARE(state.apps(), before); // the very same objects
    }

    void changedCatalogue_data()
    {
        QTest::addColumn<int>("changedIndex"); // -1: the same apps in another order
        QTest::newRow("another order") << -1;
        QTest::newRow("one icon changed") << 1;
    }

    void changedCatalogue()
    {
        QFETCH(int, changedIndex);
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        waitForCacheWrites();
        const QList<AppPtr> before = state.apps();
        std::vector<FakeApp> next = kThree;
        // -1 reverses the three apps; otherwise the app at that index gets a new icon and the
        // order stays.
        if (changedIndex < 0)
            std::reverse(next.begin(), next.end());
        else
            next[changedIndex].icon = QStringLiteral("/i/new.png");
        f->reply = appsReply(next);
        const quint64 writes = CacheWriter::instance().requests();
        QSignalSpy rebuilt(&state, &HomeScreenState::rebuilt);
        waitTask(state.refresh(true));
        QCOMPARE(rebuilt.count(), 1);
        // One changed answer asks for one write, however many apps differ.
        QCOMPARE(CacheWriter::instance().requests(), writes + 1);
        for (qsizetype i = 0; i < 3; ++i) {
            // After the reversal, place i holds what was at 2 - i, so new place 0 is compared with
            // old place 2.
            const qsizetype old = changedIndex < 0 ? 2 - i : i;
            // With index 1 changed, places 0 and 2 must keep their objects and place 1 must have a
            // new one. With -1 the right side is true throughout: a move alone replaces no record.
            QCOMPARE(state.apps()[i] == before[old], i != changedIndex);
        }
        waitForCacheWrites();
        const QJsonArray cached = readJson(f->dataDir() + QStringLiteral("/home_index.json"))
                                          .value("apps")
                                          .toArray();
        QCOMPARE(cached.size(), 3);
        QCOMPARE(cached[0].toObject().value("l").toString(), next[0].label);
        // A missing icon reads back as an empty text, which is what value_or gives for the
        // expected side.
        QCOMPARE(cached[1].toObject().value("f").toString(), next[1].icon.value_or(QString()));
        // Member order of the file.
        QFile file(f->dataDir() + QStringLiteral("/home_index.json"));
        // The order is checked on the raw bytes because QJsonObject sorts its keys and would hide
        // it.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("{\"apps\":[{\"l\":"));
        QVERIFY(text.indexOf("\"suite\":false") < text.indexOf("\"widgets\":[]"));
        QVERIFY(text.endsWith("\"active\":\"\"}"));
    }

    void overlappingRefreshReturnsAtOnce()
    {
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        f->holdApps = true;
        // The task is kept and not awaited: it has run as far as the plugin call, which is held,
        // so the refresh counts as running.
        auto first = state.refresh(true);
        QVERIFY(state.refreshing());
        auto second = state.refresh(true);
        // The second call ends without waiting for the first, even though it is forced.
        QVERIFY(second.isReady());
        QTRY_COMPARE(f->held.size(), size_t(1));
        // One call from the start and one from first; second added none.
        QCOMPARE(f->appsCalls, 2);
        f->releaseHeld();
        // Awaited after the release, because the refresh can't go on before its answer comes.
        waitTask(std::move(first));
        QVERIFY(!state.refreshing());
    }

    void unforcedRefreshIsThrottled()
    {
        // One second before the minute changes, so a small step of the clock can test the throttle
        // and the moved minute together.
        m_clock = at(10, 0, 59);
        HomeScreenState &state = started();
        QSignalSpy rebuilt(&state, &HomeScreenState::rebuilt);
        // No time has passed, no app was launched and the minute is the same: the refresh is
        // skipped and nothing is rebuilt.
        waitTask(state.refresh(false));
        QCOMPARE(f->appsCalls, 1);
        QCOMPARE(rebuilt.count(), 0);
        // A launch since the last rebuild: the skipped refresh still rebuilds.
        waitTask(state.launch(QStringLiteral("calc.desktop")));
        QVERIFY(state.launchedSinceRefresh());
        m_clock = at(10, 1); // one second after the last refresh ended
        waitTask(state.refresh(false));
        QCOMPARE(f->appsCalls, 1);
        // The throttle spares the plugin call, not the rebuild: the screen takes the new time and
        // the launch flag is cleared.
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(state.now(), at(10, 1));
        QVERIFY(!state.launchedSinceRefresh());
        m_clock.advance(999); // 1.999 s: still under 2 s
        waitTask(state.refresh(false));
        QCOMPARE(f->appsCalls, 1);
        // Now exactly 2 s have passed, and that is enough: the limit itself counts as over.
        m_clock.advance(1);
        waitTask(state.refresh(false));
        QCOMPARE(f->appsCalls, 2);
        // A clock set back does not hold refreshes off.
        m_clock = at(9, 0);
        // The last refresh ended at 10:01:01, so the gap is now negative. It must not be taken for
        // less than 2 s, or refreshes would stop for an hour.
        waitTask(state.refresh(false));
        QCOMPARE(f->appsCalls, 3);
    }

    void clockRebuildsOncePerMinute()
    {
        HomeScreenState &state = started();
        QVERIFY(state.clockRunning());
        QSignalSpy rebuilt(&state, &HomeScreenState::rebuilt);
        // The comma sets the time and then ticks, both once per pass. These ticks are still in the
        // minute of the start.
        for (int second : {15, 30, 45})
            m_clock = at(10, 0, second), state.clockTick();
        QCOMPARE(rebuilt.count(), 0);
        for (int second : {0, 15, 30})
            m_clock = at(10, 1, second), state.clockTick();
        // Of the three ticks in 10:01 the first rebuilds; the shown time therefore stays at second
        // 0.
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(state.now(), at(10, 1, 0));
        // Only the minute of the hour counts.
        m_clock = at(11, 1), state.clockTick();
        // 11:01 has the same minute number as the shown 10:01, so even an hour's difference causes
        // no rebuild.
        QCOMPARE(rebuilt.count(), 1);
    }

    void lifecycle()
    {
        HomeScreenState &state = started();
        // Inactive leaves the clock running; Hidden stops it.
        state.didChangeAppLifecycleState(HomeScreenState::Lifecycle::Inactive);
        QVERIFY(state.clockRunning());
        state.didChangeAppLifecycleState(HomeScreenState::Lifecycle::Hidden);
        QVERIFY(!state.clockRunning());
        // Far past the 2 s gap and in another minute, so the return both refreshes and shows a new
        // time.
        m_clock = at(10, 5, 59);
        state.didChangeAppLifecycleState(HomeScreenState::Lifecycle::Resumed);
        QVERIFY(state.clockRunning());
        QTRY_COMPARE(f->appsCalls, 2);
        // The call count rises when the plugin is asked; the checks below need the refresh to have
        // ended.
        QTRY_VERIFY(!state.refreshing());
        // The refresh rebuilt (the minute had moved) and cleared the flag.
        QVERIFY(!state.clockStale());
        QCOMPARE(state.now(), at(10, 5, 59));
        // Resumed while the clock runs, a second later in the next minute: the flag is left
        // alone and no refresh within 2 s.
        m_clock = at(10, 6);
        state.didChangeAppLifecycleState(HomeScreenState::Lifecycle::Resumed);
        QVERIFY(!state.clockStale());
        // Gives a refresh started by mistake the time to reach the plugin before the calls are
        // counted.
        QTest::qWait(50);
        QCOMPARE(f->appsCalls, 2);
        // Paused, resumed within 2 s: only a rebuild for the moved minute.
        state.didChangeAppLifecycleState(HomeScreenState::Lifecycle::Paused);
        QSignalSpy rebuilt(&state, &HomeScreenState::rebuilt);
        state.didChangeAppLifecycleState(HomeScreenState::Lifecycle::Resumed);
        // The last refresh ended at 10:05:59 and it is now 10:06:00. One second is within the gap,
        // so the plugin isn't asked, but the shown minute is out of date and one rebuild follows.
        QTRY_COMPARE(rebuilt.count(), 1);
        QCOMPARE(state.now(), at(10, 6));
        QCOMPARE(f->appsCalls, 2);
    }

    void disposingDuringARefreshLeavesNoRebuild()
    {
        f->reply = appsReply(kThree);
        f->holdApps = true;
        HomeScreenState &state = f->make();
        state.initState();
        QTRY_COMPARE(f->held.size(), size_t(1));
        // The state is disposed of while its plugin call is still open.
        state.dispose();
        QSignalSpy rebuilt(&state, &HomeScreenState::rebuilt);
        QVERIFY(!state.clockRunning());
        f->releaseHeld();
        // The refresh still runs to its end after disposal and clears its flag, but it must
        // neither apply the answer nor announce a rebuild.
        QTRY_VERIFY(!state.refreshing());
        QCOMPARE(rebuilt.count(), 0);
        QVERIFY(state.apps().isEmpty());
        // Destroyed while a refresh waits: the late answer is dropped.
        f->make().initState();
        // releaseHeld emptied the list before, so this one entry belongs to the new state. make()
        // has destroyed the old one, and the reference to it is no longer valid.
        QTRY_COMPARE(f->held.size(), size_t(1));
        f->state.reset();
        f->releaseHeld();
        // Lets what the late answer posted run, so that a use of the destroyed state would show in
        // this test.
        QTest::qWait(50);
    }

    void hostAnswersAreMerged()
    {
        // A fake host on the fixture's messenger, installed before the state starts so that the
        // first refresh already meets it.
        MethodChannel host(&f->messenger, HostChannel::kName);
        const QByteArray png
                = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42"
                                         "mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
        host.setMethodCallHandler([&](const MethodCall &call,
                                      std::unique_ptr<MethodResult> result) {
            if (call.method == "suiteInstalled")
                result->success(true);
            else if (call.method == "widgets")
                result->success(EncodableMap {
                        {EncodableValue("active"), EncodableValue("w2")},
                        {EncodableValue("json"),
                         EncodableValue("[{\"id\":\"w1\",\"name\":\"One\",\"png\":\""
                                        + png.toBase64().toStdString()
                                        + "\"},{\"id\":\"w2\",\"name\":\"Two\"},3]")}});
            else if (call.method == "usage")
                result->success(EncodableMap {
                        {EncodableValue("calc.desktop"),
                         EncodableList {EncodableValue(std::int64_t(5000)), EncodableValue(3)}},
                        {EncodableValue("files.desktop"),
                         EncodableList {EncodableValue(1), EncodableValue(2), EncodableValue(3)}}});
            else if (call.method == "states")
                result->success(EncodableMap {{EncodableValue("torch"), EncodableValue(true)},
                                              {EncodableValue("wifi"), EncodableValue("yes")}});
            else
                result->notImplemented();
        });
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        QVERIFY(state.suite());
        QCOMPARE(state.active(), QStringLiteral("w2"));
        // The widget list comes as JSON text within the answer. It has three elements, and the
        // number 3 isn't an object, so two widgets remain.
        QCOMPARE(state.widgets().size(), 2);
        // The first widget's png text has been decoded to a picture by the time the refresh has
        // ended.
        QVERIFY(!state.widgets()[0]->image.isNull());
        QCOMPARE(state.widgetsModel()->count(), 2);
        QVERIFY(state.usageKnown());
        // A usage entry is a pair of last launch time and count, in that order: calc.desktop has
        // 5000 and 3.
        QCOMPARE(state.useOf(QStringLiteral("calc.desktop")).count, 3);
        QCOMPARE(state.useOf(QStringLiteral("calc.desktop")).last, 5000);
        // Three elements: skipped.
        QCOMPARE(state.useOf(QStringLiteral("files.desktop")).count, 0);
        // The skipped entry isn't stored with zeros either: the map has one key.
        QCOMPARE(state.usage().size(), 1);
        // Waited for, since the states may arrive after the refresh has ended.
        QTRY_COMPARE(state.states().value(QStringLiteral("torch")), true);
        // "yes" isn't a boolean and is stored as false. The default is true here, so a missing
        // entry would fail the check.
        QCOMPARE(state.states().value(QStringLiteral("wifi"), true), false);
        // The same answers again keep the widget records.
        const QList<WidgetPtr> widgets = state.widgets();
        waitTask(state.refresh(true));
        // Equal answers must not replace the records, so the pointers are the same as before.
        QCOMPARE(state.widgets(), widgets);
    }

    void theHostCanAskForTheTop()
    {
        HomeScreenState &state = started();
        QSignalSpy top(&state, &HomeScreenState::goTopRequested);
        // This channel is on the state's own messenger for host calls, so the call doesn't pass
        // through the engine's.
        MethodChannel host(&HomeScreenState::hostCalls(), HostChannel::kName);
        for (const char *method : {"home", "other"}) {
            const EncodableValue answer = waitTask(invoke(host, method));
            // The unknown method is answered with null like the known one; the difference shows in
            // the signal count.
            QVERIFY(answer.isNull());
        }
        QCOMPARE(top.count(), 1);
    }

    void appsChangedRefreshesThrottledAndKeepsTheLastChange()
    {
        HomeScreenState &state = started();
        const int before = f->appsCalls;
        // The host's word arrives on the engine's messenger and is handed on to the state.
        MethodChannel host(&f->messenger, HostChannel::kFromHostName);
        // Set before the change is announced, so the refresh that follows brings three apps where
        // there were none.
        f->reply = appsReply(kThree);
        // The start-up refresh ended 1.5 s ago on the home clock: the follower waits out the
        // rest of the 2 s gap (in real time) before it refreshes, once.
        m_clock.advance(1500);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(waitTask(invoke(host, "appsChanged")).isNull());
        QTRY_COMPARE_WITH_TIMEOUT(f->appsCalls, before + 1, 5000);
        // 500 ms of the gap were left. Asking for 400 proves that the follower waited and leaves
        // room for timer precision.
        QVERIFY(waited.elapsed() >= 400);
        QTRY_COMPARE(state.apps().size(), qsizetype(3));

        // A burst of changes while throttled gives one trailing refresh, which reads the last.
        f->reply = appsReply({kThree[0]});
        for (int i = 0; i < 3; ++i)
            QVERIFY(waitTask(invoke(host, "appsChanged")).isNull());
        // The fake clock hasn't moved since the last refresh, so the full 2 s are waited out in
        // real time; the 5 s limit leaves room for that.
        QTRY_COMPARE_WITH_TIMEOUT(state.apps().size(), qsizetype(1), 5000);
        // Longer than the 2 s gap, so a second refresh from the same burst would have happened by
        // now.
        QTest::qWait(2500);
        // One refresh for the first change and one for the three that followed.
        QCOMPARE(f->appsCalls, before + 2);
    }

    void launchesAreRecorded()
    {
        HomeScreenState &state = started();
        // A time in milliseconds makes the stored last launch easy to compare below.
        m_clock.setMillis(1'000'000);
        QVERIFY(waitTask(state.launch(QStringLiteral("calc.desktop"))));
        m_clock.setMillis(2'000'000);
        QVERIFY(waitTask(state.launch(QStringLiteral("calc.desktop"))));
        QCOMPARE(f->launched, (QStringList {"calc.desktop", "calc.desktop"}));
        QTRY_COMPARE(state.useOf(QStringLiteral("calc.desktop")).count, 2);
        // The later launch replaces the time while the count adds up.
        QCOMPARE(state.useOf(QStringLiteral("calc.desktop")).last, 2'000'000);
        // An id that was never launched gives a zero count, not an error.
        QCOMPARE(state.useOf(QStringLiteral("nothing")).count, 0);
        // A launch the plugin cannot serve reaches the caller.
        f->plugin.setMethodCallHandler({});
        // With the handler removed the plugin call has no receiver. The task carries the
        // exception, and waitTask throws it again for the check.
        auto failing = state.launch(QStringLiteral("calc.desktop"));
        QVERIFY_THROWS_EXCEPTION(MissingPluginException, waitTask(std::move(failing)));
    }

    void sorting_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("launches"); // launched in this order, one ms apart
        QTest::addColumn<QStringList>("expected");
        // Mixed case shows whether sorting ignores it, and Über shows where letters outside ASCII
        // go.
        const QStringList names {"Calc", "b", "Atlas", "atlas pro", "Über", "zed"};
        // Comparison is by code unit and not by language: ü has a higher value than z, so Über
        // comes last.
        QTest::newRow("az ignores case, code-unit order")
                << names << "az" << QStringList {}
                << QStringList {"Atlas", "atlas pro", "b", "Calc", "zed", "Über"};
        QTest::newRow("za") << names << "za" << QStringList {}
                            << QStringList {"Über", "zed", "Calc", "b", "atlas pro", "Atlas"};
        // The last launch times are zed 3 and Calc 2. The other four have none and follow by name.
        QTest::newRow("recent: never launched last, by name")
                << names << "recent" << QStringList {"zed", "Calc", "zed"}
                << QStringList {"zed", "Calc", "Atlas", "atlas pro", "b", "Über"};
        // zed has two launches, b and Calc have one each. The tie is settled by name without case,
        // so b precedes Calc.
        QTest::newRow("often: count, then name")
                << names << "often" << QStringList {"b", "zed", "zed", "Calc"}
                << QStringList {"zed", "b", "Calc", "Atlas", "atlas pro", "Über"};
    }

    void sorting()
    {
        QFETCH(QStringList, labels);
        QFETCH(QString, sort);
        QFETCH(QStringList, launches);
        QFETCH(QStringList, expected);
        std::vector<FakeApp> apps;
        // The ids are derived from the labels, so the launches column can name apps by label.
        for (const QString &label : labels)
            apps.push_back({label, label.toLower() + QStringLiteral(".desktop"), std::nullopt});
        f->reply = appsReply(apps);
        HomeScreenState &state = started();
        for (const QString &label : launches) {
            // Moved before each launch, because launches in the same millisecond would have no
            // order by time.
            m_clock.advance(1);
            waitTask(state.launch(label.toLower() + QStringLiteral(".desktop")));
        }
        const QList<AppPtr> input = state.apps();
        // The leading :: is needed: the fetched column named labels hides the helper function.
        QCOMPARE(::labels(state.sorted(input, *parseName<AppSort>(sort))), expected);
        QCOMPARE(state.apps(), input); // the input is not changed
        waitTask(f->settings->setSort(*parseName<AppSort>(sort)));
        // sorted takes its order as an argument, listed from the settings; once stored, both must
        // agree.
        QCOMPARE(::labels(state.listed()), expected);
    }

    void searchAndHiddenFilter()
    {
        f->reply
                = appsReply({{QStringLiteral("Text Editor"), QStringLiteral("te"), std::nullopt},
                             {QStringLiteral("Editor of Text"), QStringLiteral("et"), std::nullopt},
                             {QStringLiteral("Texture Lab"), QStringLiteral("tl"), std::nullopt},
                             {QStringLiteral("Calc"), QStringLiteral("calc"), std::nullopt}});
        HomeScreenState &state = started();
        QSignalSpy searched(&state, &HomeScreenState::searchChanged);
        // The text is split at white space, and each word must occur in the label, in any order
        // and case. "Texture Lab" contains "text" but not "edit" and drops out.
        state.setSearch(QStringLiteral("  edit \t TEXT  "));
        QCOMPARE(searched.count(), 1);
        QCOMPARE(labels(state.listed()), (QStringList {"Editor of Text", "Text Editor"}));
        QVERIFY(state.matches(*state.appNamed(QStringLiteral("te"))));
        QVERIFY(!state.matches(*state.appNamed(QStringLiteral("calc"))));
        // A word may match in the middle of a label: "xtu" is inside "Texture".
        state.setSearch(QStringLiteral("xtu"));
        QCOMPARE(labels(state.listed()), (QStringList {"Texture Lab"}));
        // White space alone contains no words, so it filters nothing.
        state.setSearch(QStringLiteral("   "));
        QCOMPARE(state.listed().size(), 4);

        waitTask(f->settings->setHidden(QStringLiteral("calc"), true));
        QCOMPARE(labels(state.listed()),
                 (QStringList {"Editor of Text", "Text Editor", "Texture Lab"}));
        // The model of all apps keeps a hidden app in its place and marks it; Calc is the fourth
        // of the plugin's answer, so row 3.
        QCOMPARE(state.appsModel()->data(state.appsModel()->index(3), AppListModel::HiddenRole),
                 QVariant(true));
        // Editing brings hidden apps back into the list so that they can be shown again.
        state.setEditing(true);
        QCOMPARE(state.listed().size(), 4);
        // Calc sorts first by name, and its row still says that it is hidden.
        QCOMPARE(state.listedAppsModel()->get(0).value("label"), QVariant("Calc"));
        QCOMPARE(state.listedAppsModel()->get(0).value("hidden"), QVariant(true));
        state.setEditing(false);
        QCOMPARE(state.listed().size(), 3);
        // The setting has the same effect as editing, but it stays on outside it.
        waitTask(f->settings->setShowHiddenApps(true));
        QCOMPARE(state.listed().size(), 4);

        QCOMPARE(state.appNamed(QStringLiteral("missing")), nullptr);
        QCOMPARE(state.appNamed(QString()), nullptr);
        // The QVariant overload gives a null variant for no app and a map of its members for a
        // found one.
        QVERIFY(state.appNamed(QVariant()).isNull());
        QCOMPARE(state.appNamed(QVariant(QStringLiteral("te"))).toMap().value("label"),
                 QVariant("Text Editor"));
    }

    void noDataFolderAsksNothing()
    {
        // Both have to go: without XDG_DATA_HOME the folder is derived from HOME.
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("HOME");
        QVERIFY(HomeScreenState::windowsDir().isNull());
        // The refresh must still end without a data folder, or started() would run into its
        // timeout.
        HomeScreenState &state = started();
        QCOMPARE(f->appsCalls, 0);
        QVERIFY(state.apps().isEmpty());
        qputenv("HOME", (f->root.path() + QStringLiteral("/home")).toLocal8Bit());
        // The environment is read again on each call, so the folder appears as soon as HOME is
        // back, at the default place below it.
        QCOMPARE(HomeScreenState::windowsDir(),
                 f->root.path() + QStringLiteral("/home/.local/share/VeltoSuite/HomeScreen"));
        // The folder exists after windowsDir() has named it, though the test never created it.
        QVERIFY(QDir(HomeScreenState::windowsDir()).exists());
    }

    void aPluginThatNeverAnswersEndsTheRefreshAtItsBudget()
    {
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        const QList<AppPtr> before = state.apps();
        // The budget is shared by all states, so the old value is kept and put back at the end for
        // the tests that follow.
        const auto budget = HomeScreenState::appsCallBudget();
        HomeScreenState::setAppsCallBudget(std::chrono::milliseconds(100));
        f->holdApps = true;
        // The start has logged its own failures; without them the count below covers this refresh
        // alone.
        g_log.clear();
        // The answer stays held, so the budget of 100 ms is what ends this wait.
        waitTask(state.refresh(true));
        // The fallback: the catalogue stays, the call is logged, and the refresh is over.
        QVERIFY(!state.refreshing());
        QCOMPARE(state.apps(), before);
        QCOMPARE(g_log.filter(QStringLiteral("home: PlatformException(timeout")).size(), 1);
        // The answer that comes late is dropped; the next refresh asks afresh and applies its own.
        f->reply = appsReply({});
        // The late answer is an empty list. Had it been applied, the catalogue would be empty in
        // the check below.
        f->releaseHeld();
        QCoreApplication::processEvents();
        QCOMPARE(state.apps(), before);
        f->holdApps = false;
        waitTask(state.refresh(true));
        QVERIFY(state.apps().isEmpty());
        // The calls are the one of the start, the one that timed out and the one asked afresh.
        QCOMPARE(f->appsCalls, 3);
        HomeScreenState::setAppsCallBudget(budget);
    }

    void pluginFailureKeepsTheApps()
    {
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        const QList<AppPtr> before = state.apps();
        // A well-formed answer with one unreadable entry: the icon is a number.
        f->reply = EncodableValue(
                EncodableList {EncodableMap {{EncodableValue("label"), EncodableValue("X")},
                                             {EncodableValue("icon"), EncodableValue(1)}}});
        g_log.clear();
        waitTask(state.refresh(true));
        // The answer is rejected as a whole and the former catalogue stays, objects included.
        QCOMPARE(state.apps(), before);
        QCOMPARE(g_log.filter(QStringLiteral("home: the icon of \"X\" is not text")).size(), 1);
        // An empty answer is applied as an empty catalogue.
        f->reply = appsReply({});
        // An empty list is a valid answer and must not be mistaken for a failure that keeps the
        // old apps.
        waitTask(state.refresh(true));
        QVERIFY(state.apps().isEmpty());
    }

    void cacheWritesAreWholeAndLatestWins()
    {
        f->reply = appsReply(kThree);
        HomeScreenState &state = started();
        // Round n answers with n + 1 apps, so each refresh changes the catalogue and asks for a
        // write without waiting for the one before.
        for (int round = 0; round < 20; ++round) {
            std::vector<FakeApp> apps;
            for (int i = 0; i <= round; ++i)
                apps.push_back({QStringLiteral("App %1").arg(i), QStringLiteral("app%1").arg(i),
                                std::nullopt});
            f->reply = appsReply(apps);
            waitTask(state.refresh(true));
        }
        waitForCacheWrites();
        // 20 is the size of the last round, so no older write may land after the newest.
        QCOMPARE(readJson(f->dataDir() + QStringLiteral("/home_index.json"))
                         .value("apps")
                         .toArray()
                         .size(),
                 20);
        // The new content goes through this temporary name, which must be gone once the writes are
        // over.
        QVERIFY(!QFile::exists(f->dataDir() + QStringLiteral("/home_index.json.part")));
    }

    // A start after a killed write: the temporary files of our own names are gone before the
    // first refresh, the whole cache is still applied, and nothing else is touched.
    void strayTemporariesAreRemovedAtStart()
    {
        const QString data = f->dataDir();
        const QString icons = data + QStringLiteral("/app_icons/");
        writeFile(data + QStringLiteral("/home_index.json"),
                  "{\"apps\": [{\"l\": \"Cached\", \"p\": \"cached.desktop\", \"f\": null}]}");
        // Cut off in the middle of a name, as a write that was stopped would leave it.
        writeFile(data + QStringLiteral("/home_index.json.part"), "{\"apps\": [{\"l\": \"Ha");
        writeFile(icons + QStringLiteral("0123456789abcdef.png.part"), "half an icon");
        writeFile(icons + QStringLiteral("0123456789abcdef.png"), "an icon");
        // It ends in .part too, but its name isn't that of an icon file, so the clean-up must
        // leave it alone.
        writeFile(icons + QStringLiteral("notes.part"), "not ours");
        f->holdApps = true;
        HomeScreenState &state = f->make();
        state.initState();
        // The plugin call is the sign that the clean-up and the cache load are over, since both
        // come before the first refresh. Holding the answer keeps the cached apps on the screen
        // for the check.
        QTRY_COMPARE(f->held.size(), size_t(1));
        QCOMPARE(labels(state.apps()), QStringList {QStringLiteral("Cached")});
        QVERIFY(!QFile::exists(data + QStringLiteral("/home_index.json.part")));
        QVERIFY(!QFile::exists(icons + QStringLiteral("0123456789abcdef.png.part")));
        QVERIFY(QFile::exists(icons + QStringLiteral("0123456789abcdef.png")));
        QVERIFY(QFile::exists(icons + QStringLiteral("notes.part")));
        // Answered so that the refresh has ended before the fixture is taken down.
        f->releaseHeld();
        QTRY_VERIFY(!state.refreshing());
    }
};

QTEST_MAIN(HomeScreenStateTest)
#include "tst_home_screen_state.moc"

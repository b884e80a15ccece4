/*
 * Tests HomeSettings together with PreferencesStore on real files: defaults, clamping, pin rules,
 * bars, launches, snapshots, failing files and the forms used by views. Each test gets its own
 * folder, store and settings from init; most write a file first, open a fresh store through loaded
 * or reopen, change a setting and then compare memory with the file's content. Asynchronous calls
 * go through run, which waits for the task and rethrows its failure. Log messages are collected in
 * one list, so tests can also check what was reported.
 */
#include "settings_fixture.h"

#include "common/home_time.h"
#include "common/host_channel.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <velto/engine/method_channel.h>

#include <memory>

#include <unistd.h>

using json = nlohmann::ordered_json;
using namespace velto::engine;

namespace {

// A Qt message handler is a plain function and cannot carry an object, so the messages are kept
// here. init empties the list before each test.
QStringList g_log;

// Messages are only collected and not passed on, so nothing logged through Qt is printed while
// this handler is installed.
void collectLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log.append(message);
}

// Always a custom bar; pins, skip list, right group and cap stay at their defaults unless a test
// sets them.
QuickBar bar(const QString &id, bool top, QStringList packages = {})
{
    QuickBar made;
    made.id = id;
    made.top = top;
    made.kind = BarKind::Custom;
    made.packages = std::move(packages);
    return made;
}

QStringList barIds(const QList<QuickBar> &bars)
{
    QStringList ids;
    for (const QuickBar &each : bars)
        ids.append(each.id);
    return ids;
}

// The bars are stored as one JSON text inside the JSON file, not as a nested array. This builds
// that text, so it can be compared with the stored string character by character.
QString barsText(const QList<QuickBar> &bars)
{
    json array = json::array();
    for (const QuickBar &each : bars)
        array.push_back(each.toJson());
    return QString::fromStdString(array.dump());
}

// One day in milliseconds, the unit of launch times: 24 * 60 * 60 * 1000.
constexpr qint64 kDay = 86400000;

// JSON values compare as their texts, which also shows both sides when they differ.
#define QCOMPARE_JSON(actual, expected)                                                            \
    QCOMPARE(QString::fromStdString(json(actual).dump()),                                          \
             QString::fromStdString(json(expected).dump()))

} // namespace

// Every test runs on a folder, a store and settings of its own, made in init and removed in
// cleanup. References returned by reopen and loaded point into m_settings and end with the next
// reopen.
class HomeSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PreferencesFolder> m_folder;
    // Declared before the settings, which hold a plain pointer to it, so that it is also destroyed
    // after them.
    std::unique_ptr<PreferencesStore> m_store;
    std::unique_ptr<HomeSettings> m_settings;
    QtMessageHandler m_previousHandler = nullptr;

    // A fresh store, as the program has at start: it reads the file at its first use.
    HomeSettings &reopen()
    {
        // The old settings go first, because the next line destroys the store they point to.
        m_settings.reset();
        m_store = std::make_unique<PreferencesStore>(m_folder->folder());
        m_settings = std::make_unique<HomeSettings>(m_store.get());
        return *m_settings;
    }

    // Writes the file before the store is opened, as the store reads it only once at first use.
    // Keys are given as "home.…"; the folder adds the prefix in front.
    HomeSettings &loaded(const json &stored)
    {
        m_folder->write(stored);
        run(reopen().load());
        return *m_settings;
    }

    // Keeps only the program's own lines, recognised by their "home: " start, so a message from Qt
    // does not upset the counts.
    QStringList homeLines() const
    {
        QStringList lines;
        for (const QString &line : g_log) {
            if (line.startsWith(u"home: "))
                lines.append(line);
        }
        return lines;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Debug messages of this category are switched on so that every line the settings log
        // reaches the list, whatever its level.
        QLoggingCategory::setFilterRules(QStringLiteral("velto.home.debug=true"));
        m_previousHandler = qInstallMessageHandler(collectLog);
    }

    void cleanupTestCase() { qInstallMessageHandler(m_previousHandler); }

    void init()
    {
        // Emptied before the new store exists, so lines from the previous test are not counted
        // here.
        g_log.clear();
        m_folder = std::make_unique<PreferencesFolder>();
        reopen();
    }

    void cleanup()
    {
        // Settings, store and folder go in this order: each uses the one after it, and the folder
        // finally puts the environment back.
        m_settings.reset();
        m_store.reset();
        m_folder.reset();
        // Some tests register a messenger that lives on their own stack. The registration is
        // static and would otherwise be carried into the next test.
        HostChannel::setMessenger(nullptr);
    }

    void folderFollowsTheConfigHome()
    {
        QVERIFY(m_store->filePath().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QVERIFY(m_store->filePath().endsWith(
                u"/Velto Suite/Velto Suite Home Screen/preferences.json"));

        // Both variables are kept, since the fallback to .config below HOME can only be seen with
        // XDG_CONFIG_HOME unset.
        const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
        const QByteArray home = qgetenv("HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", "/home/someone");
        const QString fallback = PreferencesStore::defaultFolder();
        // Put back before the comparison: a failing QCOMPARE leaves the function at once and would
        // leave the changed HOME to all later tests.
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", configHome);
        QCOMPARE(fallback,
                 QStringLiteral("/home/someone/.config/Velto Suite/Velto Suite Home Screen"));
    }

    void firstStartHasTheDefaults()
    {
        HomeSettings &settings = *m_settings;
        QSignalSpy changed(&settings, &HomeSettings::changed);
        run(settings.load());
        // The whole load is announced once, not once for each value.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!settings.showClock());
        QVERIFY(settings.showBadges());
        QVERIFY(settings.showTorch());
        QVERIFY(!settings.showEdit());
        QVERIFY(settings.showAndroidSettings());
        QVERIFY(!settings.showRefresh());
        QVERIFY(settings.webSearches().isEmpty());
        QVERIFY(settings.dateBesideTime());
        QVERIFY(settings.showWidgets());
        QVERIFY(settings.hidden().isEmpty());
        QCOMPARE(settings.timeSize(), 32.0);
        QCOMPARE(settings.dateSize(), 12.0);
        QCOMPARE(settings.appScale(), 0.6);
        QVERIFY(!settings.showHiddenApps());
        QCOMPARE(settings.sort(), AppSort::Az);
        QVERIFY(settings.bars().isEmpty());
        // With no stored bars the program is told to create its default bars; the list stays empty
        // until that is done.
        QVERIFY(settings.needsDefaultBars());
        // Pins default to on, so a missing pin key means pinned.
        QVERIFY(settings.clockPinned() && settings.widgetsPinned() && settings.appsPinned());
        QVERIFY(settings.heights().isEmpty());
        QVERIFY(settings.tools().isEmpty());
        QVERIFY(settings.launches().isEmpty());

        // Loading writes nothing; the first recorded launch creates the file with that key only.
        QCoreApplication::processEvents();
        // The event loop has run by now, so a write that load had merely queued would have
        // produced the file.
        QVERIFY(!m_folder->exists());
        run(settings.launched(QStringLiteral("a")));
        QCOMPARE(m_folder->read().size(), std::size_t(1));
        QVERIFY(m_folder->read().contains("home.launches"));
        QCOMPARE(changed.count(), 1); // launched does not notify
        QVERIFY(homeLines().isEmpty());
    }

    // Each row stores a single number, so the value checked depends on that key alone. The rows
    // show the limits: 32 to 120 for the time size, at most 40 for the date size, 0.6 to 1.6 for
    // the app scale and at least 48 for a height.
    void loadClampsStoredNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("loaded");
        QTest::newRow("time size above") << "home.timeSize" << 200.0 << 120.0;
        QTest::newRow("time size below") << "home.timeSize" << 10.0 << 32.0;
        QTest::newRow("date size above") << "home.dateSize" << 41.5 << 40.0;
        QTest::newRow("date size within") << "home.dateSize" << 20.0 << 20.0;
        QTest::newRow("app scale below") << "home.appScale" << 0.2 << 0.6;
        QTest::newRow("app scale above") << "home.appScale" << 3.0 << 1.6;
        QTest::newRow("height below") << "home.height.widgets" << 20.0 << 48.0;
        QTest::newRow("height kept") << "home.height.apps" << 300.0 << 300.0;
    }

    void loadClampsStoredNumbers()
    {
        QFETCH(QString, key);
        QFETCH(double, stored);
        QFETCH(double, loaded);
        // The column variable named loaded hides the method of that name, hence the explicit this.
        HomeSettings &settings = this->loaded(json {{key.toStdString(), stored}});
        // Collects every value the rows may ask for, so one comparison serves them all. A missing
        // height reads as -1, which no clamped height can be.
        const QVariantMap values {{QStringLiteral("home.timeSize"), settings.timeSize()},
                                  {QStringLiteral("home.dateSize"), settings.dateSize()},
                                  {QStringLiteral("home.appScale"), settings.appScale()},
                                  {QStringLiteral("home.height.widgets"),
                                   settings.heightOf(HomeSection::Widgets).value_or(-1)},
                                  {QStringLiteral("home.height.apps"),
                                   settings.heightOf(HomeSection::Apps).value_or(-1)}};
        QCOMPARE(values.value(key).toDouble(), loaded);
    }

    // The rule is that a section can be pinned only if those above it are, in the order clock,
    // widgets, apps. The columns are variants because an invalid one stands for a missing key,
    // which differs from false.
    void loadRestoresThePinInvariant_data()
    {
        QTest::addColumn<QVariant>("clock");
        QTest::addColumn<QVariant>("widgets");
        QTest::addColumn<QVariant>("apps");
        QTest::addColumn<QString>("expected"); // clock, widgets, apps as 0/1
        const QVariant missing;
        // The lowest pinned section decides, so apps alone give 111. Loading adds pins above it
        // and does not drop the one that was stored.
        QTest::newRow("apps pinned alone")
                << QVariant(false) << QVariant(false) << QVariant(true) << "111";
        QTest::newRow("none pinned")
                << QVariant(false) << QVariant(false) << QVariant(false) << "000";
        QTest::newRow("widgets pinned alone")
                << QVariant(false) << QVariant(true) << QVariant(false) << "110";
        QTest::newRow("clock pinned alone")
                << QVariant(true) << QVariant(false) << QVariant(false) << "100";
        QTest::newRow("all missing") << missing << missing << missing << "111";
        // The missing apps pin counts as pinned, and that in turn pins clock and widgets although
        // both are stored as false.
        QTest::newRow("apps missing") << QVariant(false) << QVariant(false) << missing << "111";
    }

    void loadRestoresThePinInvariant()
    {
        QFETCH(QVariant, clock);
        QFETCH(QVariant, widgets);
        QFETCH(QVariant, apps);
        QFETCH(QString, expected);
        json stored = json::object();
        // Only valid variants are written; an invalid one must leave its key out of the file.
        if (clock.isValid())
            stored["home.clockPinned"] = clock.toBool();
        if (widgets.isValid())
            stored["home.widgetsPinned"] = widgets.toBool();
        if (apps.isValid())
            stored["home.appsPinned"] = apps.toBool();
        const HomeSettings &settings = loaded(stored);
        const QString pins = QString::number(int(settings.clockPinned()))
                + QString::number(int(settings.widgetsPinned()))
                + QString::number(int(settings.appsPinned()));
        QCOMPARE(pins, expected);
    }

    // Pinning a section pins those above it and unpinning releases those below: unpinning widgets
    // from 111 gives 100, and unpinning the clock gives 000.
    void setPinnedKeepsTheInvariant_data()
    {
        QTest::addColumn<bool>("startPinned");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pin widgets") << false << "widgets" << true << "110";
        QTest::newRow("unpin widgets") << true << "widgets" << false << "100";
        QTest::newRow("pin apps") << false << "apps" << true << "111";
        QTest::newRow("unpin clock") << true << "clock" << false << "000";
        QTest::newRow("pin clock") << false << "clock" << true << "100";
    }

    void setPinnedKeepsTheInvariant()
    {
        QFETCH(bool, startPinned);
        QFETCH(QString, section);
        QFETCH(bool, pinned);
        QFETCH(QString, expected);
        // All three pins start alike, so each case begins from 000 or 111, which the load leaves
        // unchanged.
        HomeSettings &settings = loaded(json {{"home.clockPinned", startPinned},
                                              {"home.widgetsPinned", startPinned},
                                              {"home.appsPinned", startPinned}});
        // The optional is used without a check, so the section texts in the rows must be names
        // that parseName knows.
        run(settings.setPinned(*parseName<HomeSection>(section), pinned));
        // The file is read first, because the neighbouring sections must be saved along with the
        // one that was set.
        const json file = m_folder->read();
        const QString stored = QString::number(int(file["home.clockPinned"].get<bool>()))
                + QString::number(int(file["home.widgetsPinned"].get<bool>()))
                + QString::number(int(file["home.appsPinned"].get<bool>()));
        QCOMPARE(stored, expected);
        QCOMPARE(int(settings.clockPinned()), int(expected[0] == u'1'));
    }

    void addWebSearchMovesAndTrims()
    {
        // "Beta" is stored in other letter case and in the middle, so adding "beta" tests the
        // match, the move and the new spelling together.
        HomeSettings &settings = loaded(json {{"home.webSearches", {"alpha", "Beta", "gamma"}}});
        run(settings.addWebSearch(QStringLiteral("  beta \t")));
        // The added text is trimmed and matched without regard to case. The old "Beta" disappears,
        // and the new spelling stands first.
        const QStringList expected {QStringLiteral("beta"), QStringLiteral("alpha"),
                                    QStringLiteral("gamma")};
        QCOMPARE(settings.webSearches(), expected);
        QCOMPARE_JSON(m_folder->read()["home.webSearches"], json({"beta", "alpha", "gamma"}));

        // Adds 40 searches to the three already there. The list stops at 30 with the newest first,
        // which leaves "query 39" down to "query 10".
        for (int i = 0; i < 40; ++i)
            run(settings.addWebSearch(QStringLiteral("query %1").arg(i)));
        QCOMPARE(settings.webSearches().size(), 30);
        QCOMPARE(settings.webSearches().first(), QStringLiteral("query 39"));

        // Removal matches the exact text, case included.
        run(settings.removeWebSearch(QStringLiteral("QUERY 39")));
        QCOMPARE(settings.webSearches().size(), 30);
        run(settings.removeWebSearch(QStringLiteral("query 39")));
        QCOMPARE(settings.webSearches().first(), QStringLiteral("query 38"));
    }

    void blankWebSearchWritesNothing()
    {
        HomeSettings &settings = loaded(json {{"home.webSearches", {"alpha"}}});
        QSignalSpy changed(&settings, &HomeSettings::changed);
        // Taken after the load, so only writes caused by the blank search would be counted.
        const quint64 writes = m_store->fileWrites();
        run(settings.addWebSearch(QStringLiteral(" \t ")));
        // Gives a write that was only queued the chance to happen before the counter is compared.
        QCoreApplication::processEvents();
        QCOMPARE(m_store->fileWrites(), writes);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(settings.webSearches(), QStringList {QStringLiteral("alpha")});
    }

    void barListOperations()
    {
        HomeSettings &settings = loaded(json::object());
        run(settings.addBar(bar(QStringLiteral("t1"), true)));
        run(settings.addBar(bar(QStringLiteral("b1"), false)));
        run(settings.addBar(bar(QStringLiteral("t2"), true)));
        // The result is not the order of adding: b1 was added after t1 but stands before it, while
        // t1 and t2 keep their own order.
        QCOMPARE(barIds(settings.bars()),
                 QStringList({QStringLiteral("b1"), QStringLiteral("t1"), QStringLiteral("t2")}));

        // The bar with the same id is replaced in its place, so t1 stays at index 1.
        run(settings.putBar(bar(QStringLiteral("t1"), true, {QStringLiteral("app")})));
        QCOMPARE(settings.bars().at(1).packages, QStringList {QStringLiteral("app")});

        // A bar that is not there changes nothing, but the save still happens.
        const QString before = m_folder->read()["home.bars"].get<std::string>().c_str();
        const quint64 writes = m_store->fileWrites();
        run(settings.putBar(bar(QStringLiteral("gone"), true)));
        // Exactly one more write, although the id is unknown and the stored list stays the same.
        QCOMPARE(m_store->fileWrites(), writes + 1);
        QCOMPARE(QString::fromStdString(m_folder->read()["home.bars"].get<std::string>()), before);

        // The bar passed in has another side than the stored t1 and is removed all the same: the
        // id decides, not the other fields.
        run(settings.removeBar(bar(QStringLiteral("t1"), false)));
        QCOMPARE(barIds(settings.bars()),
                 QStringList({QStringLiteral("b1"), QStringLiteral("t2")}));
        QCOMPARE(QString::fromStdString(m_folder->read()["home.bars"].get<std::string>()),
                 barsText(settings.bars()));
        QVERIFY(settings.needsDefaultBars()); // only the default bars clear it
    }

    void snapshotRestoreRoundTrip()
    {
        HomeSettings &settings = loaded(json::object());
        // From here on each setting is moved away from its default, so a value that the snapshot
        // forgot would show after the restore.
        run(settings.setTopButtons(false, true, true, std::nullopt));
        run(settings.setClock(true));
        run(settings.addWebSearch(QStringLiteral("news")));
        run(settings.setHidden(QStringLiteral("z.app"), true));
        run(settings.setHidden(QStringLiteral("a.app"), true));
        // Sizes and heights change memory only and return no task to wait for; the snapshot is
        // taken from memory and has them all the same.
        settings.sizes(100, 30, 1.2);
        // In section order: a load enters heights in that order.
        settings.setHeight(HomeSection::Clock, 90);
        settings.setHeight(HomeSection::Apps, 250);
        run(settings.setSort(AppSort::Often));
        run(settings.setPinned(HomeSection::Widgets, false));
        run(settings.addTool(HomeTool::Wifi));
        run(settings.addTool(HomeTool::Torch));
        run(settings.addBar(bar(QStringLiteral("t1"), true, {QStringLiteral("a.app")})));
        const QString snapshot = settings.snapshot();

        // Changes, removes and clears values after the snapshot, so the restore has to put back
        // missing entries as well as overwrite changed ones.
        run(settings.setClock(false));
        run(settings.showAll());
        settings.setHeight(HomeSection::Apps, std::nullopt);
        run(settings.removeTool(HomeTool::Wifi));
        run(settings.setSort(AppSort::Za));
        run(settings.restore(snapshot));
        QCOMPARE(settings.snapshot(), snapshot);
        // z.app was hidden first, yet a.app comes first: the hidden apps are returned sorted.
        QCOMPARE(settings.hidden(),
                 QStringList({QStringLiteral("a.app"), QStringLiteral("z.app")}));

        // A fresh program given the snapshot writes every key, and reads back the same settings.
        m_settings.reset();
        m_store.reset();
        // The old folder must be gone before the new one is made. In a plain assignment the new
        // object would set XDG_CONFIG_HOME first, and the old one's destructor would then put the
        // former value over it.
        m_folder.reset();
        m_folder = std::make_unique<PreferencesFolder>();
        HomeSettings &fresh = reopen();
        // Restores without a load before it, so the keys in the file can only come from the
        // restore.
        run(fresh.restore(snapshot));
        QStringList keys;
        const json file = m_folder->read();
        for (const auto &[key, value] : file.items())
            keys.append(QString::fromStdString(key));
        keys.sort();
        // Index 0 is divisible by both 2 and 3, so this list includes both heights, the two
        // sections given a height above.
        QStringList expected = streamKeys(0); // every key, with the clock and apps heights
        QCOMPARE(keys, expected);
        // A new store and new settings share no memory with the old ones, so the snapshot compared
        // next comes from the file.
        run(reopen().load());
        QCOMPARE(m_settings->snapshot(), snapshot);
    }

    void webSearchEngine_data()
    {
        // A template is accepted only as a web address with the mark %s for the query. In the rows
        // any other one gives the same fallback as a missing key.
        QTest::addColumn<QString>("stored"); // "" for a missing key
        QTest::addColumn<QString>("loaded");
        const QString fallback = QStringLiteral("https://duckduckgo.com/?q=%s");
        QTest::newRow("missing") << "" << fallback;
        QTest::newRow("custom") << "https://search.example.org/?s=%s"
                                << "https://search.example.org/?s=%s";
        QTest::newRow("no query mark") << "https://search.example.org/" << fallback;
        QTest::newRow("not the web") << "file:///tmp/%s" << fallback;
    }

    void webSearchEngine()
    {
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        // The empty column value leaves the key out altogether; it does not store an empty text.
        HomeSettings &settings = this->loaded(
                stored.isEmpty() ? json::object()
                                 : json {{"home.webSearchEngine", stored.toStdString()}});
        QCOMPARE(settings.webSearchEngine(), loaded);
        // An invalid template is refused and nothing is written; a valid one is stored.
        QVERIFY(!settings.setWebSearchEngineFromView(QStringLiteral("javascript:%s")));
        // Plain http is accepted as well as https, and so is a query mark in the path instead of
        // after a question mark.
        run(settings.setWebSearchEngine(QStringLiteral("http://intranet.example/find/%s")));
        QCOMPARE(
                QString::fromStdString(m_folder->read()["home.webSearchEngine"].get<std::string>()),
                QStringLiteral("http://intranet.example/find/%s"));
        // Not part of edit mode's snapshot.
        QVERIFY(!settings.snapshot().contains(QStringLiteral("intranet")));
    }

    void snapshotOrders()
    {
        HomeSettings &settings = loaded(json::object());
        run(settings.setHidden(QStringLiteral("b"), true));
        run(settings.setHidden(QStringLiteral("a"), true));
        // Apps is entered before clock on purpose, against the section order, so the order of
        // entry can be seen in the snapshot.
        settings.setHeight(HomeSection::Apps, 100);
        settings.setHeight(HomeSection::Clock, 60);
        const QString first = settings.snapshot();

        run(settings.showAll());
        run(settings.setHidden(QStringLiteral("a"), true));
        run(settings.setHidden(QStringLiteral("b"), true));
        QCOMPARE(settings.snapshot(), first); // hidden is a set: its member is sorted

        // Removing and entering the apps height again moves it behind the clock. The values are
        // the same as before and only their order differs, yet the snapshot text changes.
        settings.setHeight(HomeSection::Apps, std::nullopt);
        settings.setHeight(HomeSection::Apps, 100);
        QVERIFY(settings.snapshot() != first); // heights keep the order they were entered in
    }

    void guardedBlock_data()
    {
        // Each row gives the stored texts for bars and launches and what must be in memory after
        // the load. The launches are written as "package:time,time", so "x:1,2 y:" means two times
        // for x and none for y.
        QTest::addColumn<QString>("bars"); // "number" stores a number instead of a text
        QTest::addColumn<QString>("launches");
        QTest::addColumn<QStringList>("loadedBars");
        QTest::addColumn<QString>("loadedLaunches");
        // The fraction in 1.9 is cut off to 1, and a package with an empty list of times is kept.
        const QString launches = QStringLiteral(R"({"x":[1.9,2],"y":[]})");
        const QStringList before {QStringLiteral("before")};
        // The second bar has a text where a list belongs. That error ends the block before the
        // good first bar is taken over and before the launches are read, so both keep their old
        // values.
        QTest::newRow("one bad bar stops bars and launches") << QStringLiteral(
                R"([{"kind":"custom","id":"ok"},{"kind":"custom","id":"bad","packages":"a"}])")
                                                             << launches << before << "before:5";
        QTest::newRow("bars not JSON") << QStringLiteral("[{") << launches << before << "before:5";
        QTest::newRow("bars stored as a number")
                << QStringLiteral("number") << launches << before << "before:5";
        // Valid JSON of another kind is no error here: it counts as an empty bar list, and the
        // launches are still read.
        QTest::newRow("bars not a list") << QStringLiteral(R"({"kind":"custom"})") << launches
                                         << QStringList() << "x:1,2 y:";
        QTest::newRow("bars without kind dropped")
                << QStringLiteral(R"([{"id":"none"},{"kind":"often","id":"ok"}])") << launches
                << QStringList {QStringLiteral("ok")} << "x:1,2 y:";
        // Launches that are no object give an empty map, whereas in the next row a text in place
        // of a time is an error and the earlier launches stay.
        QTest::newRow("launches not an object")
                << QStringLiteral("[]") << QStringLiteral("[1]") << QStringList() << "";
        QTest::newRow("launch time not a number")
                << QStringLiteral("[]") << QStringLiteral(R"({"y":["1"]})") << QStringList()
                << "before:5";
    }

    // Bars and launches are read in a block that an error ends: what it set stays, what it did
    // not reach keeps its value from before the load.
    void guardedBlock()
    {
        QFETCH(QString, bars);
        QFETCH(QString, launches);
        QFETCH(QStringList, loadedBars);
        QFETCH(QString, loadedLaunches);
        // The first load fills in recognisable values. Both loads have to use the same settings
        // object, since a new one would start from the defaults and a kept value could not be told
        // from a fresh one.
        HomeSettings &settings = loaded(json {{"home.bars", R"([{"kind":"custom","id":"before"}])"},
                                              {"home.launches", R"({"before":[5]})"}});
        QCOMPARE(barIds(settings.bars()), QStringList {QStringLiteral("before")});

        // The new values go in through the store, which read the file at the first load and would
        // not notice a change to the file itself.
        if (bars == u"number")
            m_store->setDouble(QStringLiteral("home.bars"), 1);
        else
            m_store->setString(QStringLiteral("home.bars"), bars);
        m_store->setString(QStringLiteral("home.launches"), launches);
        run(settings.load());

        QCOMPARE(barIds(settings.bars()), loadedBars);
        QStringList records;
        // Turns the launches into the text form of the rows, keeping the order of the map, which
        // is part of what is compared.
        for (const auto &[package, times] : settings.launches()) {
            QStringList texts;
            for (qint64 time : times)
                texts.append(QString::number(time));
            records.append(package + u':' + texts.join(u','));
        }
        QCOMPARE(records.join(u' '), loadedLaunches);
        // Bars that cannot be read are not mistaken for a first start, which would call for the
        // default bars.
        QVERIFY(!settings.needsDefaultBars());
    }

    void launchedPrunesAndKeepsMapOrder()
    {
        const qint64 now = 1000 * kDay;
        // The launches are dumped to text because the file keeps them as a JSON string. Two of the
        // four times are 8 days old, outside the window of 7 days.
        HomeSettings &settings = loaded(json {{"home.launches",
                                               json {{"old", {now - 8 * kDay}},
                                                     {"a", {now - 8 * kDay, now - kDay}},
                                                     {"b", {now - 2 * kDay}}}
                                                       .dump()}});
        HomeTime::Fake clock(QDateTime::fromMSecsSinceEpoch(now));
        QCOMPARE(settings.launches().size(), 3); // nothing is pruned until a launch

        // This launch prunes every package: "old" has no time left and disappears, while a loses
        // the time of 8 days ago and gains the present one.
        run(settings.launched(QStringLiteral("a")));
        run(settings.launched(QStringLiteral("new")));
        // Packages keep their places and a new one goes to the end. Launching a again does not
        // move it behind b.
        const HomeSettings::Launches expected {{QStringLiteral("a"), {now - kDay, now}},
                                               {QStringLiteral("b"), {now - 2 * kDay}},
                                               {QStringLiteral("new"), {now}}};
        QCOMPARE(settings.launches(), expected);
        const json stored = json::parse(m_folder->read()["home.launches"].get<std::string>());
        QCOMPARE_JSON(stored,
                      (json {{"a", {now - kDay, now}}, {"b", {now - 2 * kDay}}, {"new", {now}}}));

        // A launch exactly 7 days old is outside the window.
        clock.setMillis(now + 7 * kDay - 2 * kDay);
        // The clock stands at now + 5 days, so b's only launch, at now - 2 days, is exactly 7 days
        // old and is dropped. The one of a at now - 1 day is 6 days old and stays, which leaves a,
        // new and c.
        run(settings.launched(QStringLiteral("c")));
        QCOMPARE(settings.launches().size(), 3);
        QCOMPARE(settings.launches().first().first, QStringLiteral("a"));
        QCOMPARE(settings.launches().at(1).first, QStringLiteral("new"));
    }

    void restoreDefaultBarsFromTheHost()
    {
        HomeSettings &settings = loaded(json::object());
        QVERIFY(settings.needsDefaultBars());
        HomeTime::Fake clock;
        // The ids of default bars come from the time in microseconds, so a fixed clock makes them
        // predictable: the number followed by t for the top bar and b for the bottom one.
        clock.setMicros(1700000000123456);

        // Stands in for the host side of the channel. The handler is registered under the same
        // channel name before the messenger is handed to the settings, so their call ends up here.
        BinaryMessenger messenger;
        MethodChannel host(&messenger, HostChannel::kName);
        host.setMethodCallHandler([](const MethodCall &call, std::unique_ptr<MethodResult> result) {
            if (call.method != "defaultApps") {
                result->notImplemented();
                return;
            }
            // The answers are chosen for their edge cases: phone and sms name the same package,
            // and the camera is a number instead of a text.
            result->success(
                    EncodableMap {{EncodableValue("phone"), EncodableValue("com.android.dialer")},
                                  {EncodableValue("sms"), EncodableValue("com.android.dialer")},
                                  {EncodableValue("camera"), EncodableValue(7)}});
        });
        HostChannel::setMessenger(&messenger);

        // A set has no order, so the order on the two bars compared below is given by the settings
        // and not by this list.
        const QSet<QString> installed {
                QStringLiteral("com.android.chrome"), QStringLiteral("com.google.android.youtube"),
                QStringLiteral("com.whatsapp"), QStringLiteral("com.android.dialer"),
                QStringLiteral("com.google.android.gm")};
        run(settings.restoreDefaultBars(installed));

        QCOMPARE(settings.bars().size(), 2);
        const QuickBar top = settings.bars().at(0);
        const QuickBar bottom = settings.bars().at(1);
        QCOMPARE(top.id, QStringLiteral("1700000000123456t"));
        QVERIFY(top.top);
        QCOMPARE(top.packages,
                 QStringList({QStringLiteral("com.android.chrome"),
                              QStringLiteral("com.google.android.youtube")}));
        QCOMPARE(bottom.id, QStringLiteral("1700000000123456b"));
        QVERIFY(!bottom.top);
        // The camera answer is no text, so it counts as none; the repeated package stays once.
        QCOMPARE(bottom.packages,
                 QStringList({QStringLiteral("com.whatsapp"),
                              QStringLiteral("com.google.android.gm"),
                              QStringLiteral("com.android.dialer")}));
        QCOMPARE(bottom.kind, BarKind::Custom);
        QVERIFY(bottom.right.isEmpty() && bottom.skip.isEmpty() && !bottom.pinLeft
                && bottom.cap == 0);
        // Unlike addBar, restoring the default bars clears the mark.
        QVERIFY(!settings.needsDefaultBars());
        QCOMPARE(QString::fromStdString(m_folder->read()["home.bars"].get<std::string>()),
                 barsText(settings.bars()));
    }

    void restoreDefaultBarsWithoutAHost()
    {
        HomeSettings &settings = loaded(json::object());
        // A bar of the user's own, to show that a failed restore does not clear the list before it
        // has its answers.
        run(settings.addBar(bar(QStringLiteral("mine"), true)));
        BinaryMessenger messenger; // nothing answers the host channel
        HostChannel::setMessenger(&messenger);
        bool failed = false;
        // The missing answer comes out of the task as an exception, which run passes on after the
        // task has ended.
        try {
            run(settings.restoreDefaultBars({QStringLiteral("com.whatsapp")}));
        } catch (const std::exception &) {
            failed = true;
        }
        QVERIFY(failed);
        // The failure leaves the bar and the mark as they were, so the default bars can still be
        // asked for later.
        QCOMPARE(barIds(settings.bars()), QStringList {QStringLiteral("mine")});
        QVERIFY(settings.needsDefaultBars());

        // The view's form reports the failure instead of throwing.
        QSignalSpy restored(&settings, &HomeSettings::defaultBarsRestored);
        settings.restoreDefaultBarsFromView({QStringLiteral("com.whatsapp")});
        // QSignalSpy::wait only counts signals that arrive after it was called, so this relies on
        // the report coming through the event loop and not during the call before.
        QVERIFY(restored.wait());
        // The signal carries the success flag and then a message, which must not be empty on
        // failure.
        QCOMPARE(restored.first().at(0).toBool(), false);
        QVERIFY(!restored.first().at(1).toString().isEmpty());
    }

    // A value of the wrong type reads as missing and is named in the log; the rest loads.
    void wronglyTypedKeysReadAsMissing()
    {
        // Five keys have a wrong type: a text for a switch, a text for a number, a list with a
        // number among texts, a number for a name and a switch for a height. The others are right
        // and have to load in spite of them.
        HomeSettings &settings = loaded(json {{"home.showClock", "yes"},
                                              {"home.showBadges", false},
                                              {"home.timeSize", "big"},
                                              {"home.hidden", {"a", 1}},
                                              {"home.sort", 5},
                                              {"home.height.clock", true},
                                              {"home.tools", {"wifi", "laser", "torch"}},
                                              {"home.bars", R"([{"kind":"often","id":"1"}])"}});
        QVERIFY(!settings.showClock());
        QVERIFY(!settings.showBadges());
        QCOMPARE(settings.timeSize(), 32.0);
        // One member that is no text makes the whole list count as missing; a is not kept on its
        // own.
        QVERIFY(settings.hidden().isEmpty());
        QCOMPARE(settings.sort(), AppSort::Az);
        QVERIFY(!settings.heightOf(HomeSection::Clock));
        // An unknown tool name is only skipped and causes no log line, unlike a value of the wrong
        // type.
        QCOMPARE(settings.tools(), QList<HomeTool>({HomeTool::Wifi, HomeTool::Torch}));
        QCOMPARE(barIds(settings.bars()), QStringList {QStringLiteral("1")});
        const QStringList lines = homeLines();
        // One line for each wrong key, and none for the unknown tool.
        QCOMPARE(lines.size(), 5);
        for (const char *key :
             {"home.showClock", "home.timeSize", "home.hidden", "home.sort", "home.height.clock"})
            QCOMPARE(lines.filter(QLatin1String(key)).size(), 1);
    }

    // Three ways to be unreadable: a text cut off in the middle, valid JSON that is a list, and a
    // file of no bytes. The empty file is kept aside too and is not treated as missing.
    void unreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"veltohs.home.showClock\": tru");
        QTest::newRow("not an object") << QByteArray("[\"veltohs.home.showClock\", true]");
        QTest::newRow("empty") << QByteArray();
    }

    void unreadableFileIsKeptAside()
    {
        QFETCH(QByteArray, content);
        // Written raw because write() could only produce a valid object. The new store afterwards
        // ensures that the file is read after this point.
        m_folder->writeRaw(content);
        HomeSettings &settings = reopen();
        run(settings.load());
        QVERIFY(!settings.showClock());
        QVERIFY(settings.needsDefaultBars());
        QCOMPARE(homeLines().size(), 1);

        // Moving the old file aside happens at the first write, which then creates a valid
        // preferences file under the usual name.
        run(settings.setClock(true));
        QCOMPARE_JSON(m_folder->read()["home.showClock"], json(true));
        const QStringList aside = m_folder->otherFiles();
        QCOMPARE(aside.size(), 1);
        QVERIFY(aside.first().startsWith(u"preferences.json.unreadable-"));
        QFile kept(m_folder->folder() + u'/' + aside.first());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The kept copy must match byte for byte, so that its content can still be recovered by
        // hand.
        QCOMPARE(kept.readAll(), content);

        run(settings.setClock(false)); // only the first write moves a file aside
        QCOMPARE(m_folder->otherFiles().size(), 1);
    }

    void onlyPrefixedKeysAreOursAndOthersSurvive()
    {
        // Holds the same key name with and without the prefix, and a foreign key with a list. Only
        // the torch value carries the prefix.
        m_folder->writeRaw(
                R"({"home.showClock":true,"someone.else":[1,2],"veltohs.home.showTorch":false})");
        HomeSettings &settings = reopen();
        run(settings.load());
        // The key without the prefix says true, but it belongs to someone else, so the default
        // false applies.
        QVERIFY(!settings.showClock());
        QVERIFY(!settings.showTorch());
        run(settings.save());
        QFile file(m_folder->file());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const json all = json::parse(file.readAll().toStdString());
        QCOMPARE_JSON(all["someone.else"], json({1, 2}));
        // After the save both forms stand side by side: the foreign one unchanged and the
        // settings' own with its own value.
        QCOMPARE_JSON(all["home.showClock"], json(true));
        QCOMPARE_JSON(all["veltohs.home.showClock"], json(false));
    }

    void savesShareFileWrites()
    {
        HomeSettings &settings = loaded(json::object());
        const quint64 writes = m_store->fileWrites();
        run(settings.save());
        QCOMPARE(m_store->fileWrites(), writes + 1); // every key, one file write

        // Saves started together: each completes with its values in the file, and the file ends
        // with the latest value of every key.
        auto first = settings.setClock(true);
        auto second = settings.setBadges(false);
        auto third = settings.addTool(HomeTool::Airplane);
        run(std::move(first));
        QCOMPARE_JSON(m_folder->read()["home.showClock"], json(true));
        run(std::move(second));
        run(std::move(third));
        // One write belongs to the save above, so the three changes together may cost one more at
        // most.
        QVERIFY(m_store->fileWrites() <= writes + 2);
        const json file = m_folder->read();
        QCOMPARE_JSON(file["home.showBadges"], json(false));
        QCOMPARE_JSON(file["home.tools"], json({"airplane"}));
    }

    // A preferences file that cannot be read is never written over; one that cannot be written
    // keeps its last whole state; a temporary file a killed write left is removed and the file
    // itself is read. In every case the program goes on with its values in memory.
    void troubleWithTheFileLosesNothing_data()
    {
        // loadsStored tells whether the old values can be read at all, and written whether a later
        // change may reach the file. An empty logged text means that no line of the settings may
        // appear.
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<bool>("loadsStored"); // the stored values are read
        QTest::addColumn<bool>("written"); // a later change reaches the file
        QTest::addColumn<QString>("logged");
        QTest::newRow("the file cannot be read (I/O error)")
                << "fileIsFolder" << false << false << "cannot read the preferences file";
        QTest::newRow("the file has no read permission")
                << "noReadPermission" << false << false << "cannot read the preferences file";
        QTest::newRow("the folder is read-only")
                << "readOnlyFolder" << true << false << "cannot write the preferences file";
        QTest::newRow("the temporary name is taken")
                << "temporaryIsFolder" << true << false << "cannot write the preferences file";
        QTest::newRow("a stray temporary file") << "strayTemporary" << true << true << "";
    }

    void troubleWithTheFileLosesNothing()
    {
        QFETCH(QString, trouble);
        QFETCH(bool, loadsStored);
        QFETCH(bool, written);
        QFETCH(QString, logged);
        // The permission cases would not fail for root, who may read and write regardless of the
        // mode, so they are skipped there.
        const bool root = ::geteuid() == 0;
        if (root && (trouble == u"noReadPermission" || trouble == u"readOnlyFolder"))
            QSKIP("permissions do not hold for root");
        const QByteArray stored = R"({"veltohs.home.showClock":true,"someone.else":1})";
        m_folder->writeRaw(stored);
        const QString file = m_folder->file();
        const QString part = file + QStringLiteral(".part");
        // In most cases these are the bytes of the file itself; when a folder takes its place, a
        // file inside that folder is watched instead.
        QString kept = file; // where the stored bytes must still be at the end
        // Opening a folder as a file fails for every user, root included, so this case does not
        // depend on permissions. The file inside would be lost if the store removed the folder to
        // make room.
        if (trouble == u"fileIsFolder") {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file));
            kept = file + QStringLiteral("/inside");
            QFile inside(kept);
            QVERIFY(inside.open(QIODevice::WriteOnly));
            inside.write(stored);
        } else if (trouble == u"noReadPermission") {
            QVERIFY(QFile::setPermissions(file, {}));
        } else if (trouble == u"readOnlyFolder") {
            // Without the right to write in the folder no new file can be created there or
            // renamed, while the existing one can still be read.
            QVERIFY(QFile::setPermissions(m_folder->folder(), QFile::ReadOwner | QFile::ExeOwner));
        } else if (trouble == u"temporaryIsFolder") {
            // A folder under the temporary name prevents the store from creating its temporary
            // file, so the write fails before the real file is touched.
            QVERIFY(QDir().mkdir(part));
        } else if (trouble == u"strayTemporary") {
            QFile stray(part);
            QVERIFY(stray.open(QIODevice::WriteOnly));
            // Cut off in the middle of a value, like a write that was interrupted. The file closes
            // at the end of this branch, before the store is opened.
            stray.write(R"({"veltohs.home.showClock":fal)");
        }

        HomeSettings &settings = reopen();
        run(settings.load());
        // The default is false and the stored value is true, so the clock shows whether the file
        // was really read.
        QCOMPARE(settings.showClock(), loadsStored);
        QCOMPARE(m_store->unreadable(), !loadsStored);
        if (trouble == u"strayTemporary")
            QVERIFY(!QFile::exists(part));
        run(settings.setBadges(false));
        QVERIFY(!settings.showBadges()); // the change holds in memory all the same
        // Forces any waiting write while the trouble still lasts. Left until the permissions are
        // back, it could succeed and spoil the comparison.
        m_store->flushNow();
        // Put back before the checks, since a failing check leaves the function and the temporary
        // folder could then not be emptied.
        QFile::setPermissions(m_folder->folder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (trouble == u"noReadPermission")
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);

        if (written) {
            const json now = m_folder->read();
            QCOMPARE_JSON(now["home.showClock"], json(true));
            QCOMPARE_JSON(now["home.showBadges"], json(false));
        } else {
            QFile left(kept);
            QVERIFY(left.open(QIODevice::ReadOnly));
            QCOMPARE(left.readAll(), stored);
        }
        // Asks for a file and not for mere existence, because in one case the name still belongs
        // to the folder made above.
        QVERIFY(!QFileInfo(part).isFile());
        QVERIFY(m_folder->otherFiles().filter(u".part").isEmpty());
        const QStringList lines = homeLines();
        // An expected trouble only needs one matching line, as a failing write may be reported
        // more than once; a case without trouble must stay silent.
        if (logged.isEmpty())
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
        else
            QVERIFY2(!lines.filter(logged).isEmpty(), qPrintable(lines.join(u'\n')));
    }

    void failedWriteIsLoggedAndRetried()
    {
        HomeSettings &settings = *m_settings;
        run(settings.load());
        // Created after the load, which therefore saw a missing file and not an unreadable one;
        // only the writes are affected.
        QVERIFY(QDir().mkpath(m_folder->file())); // a folder where the file should be: writes fail
        // The task ends normally although nothing could be written: the failure is logged and not
        // thrown.
        run(settings.setClock(true));
        QCOMPARE(homeLines().size(), 1);
        QVERIFY(homeLines().first().contains(u"preferences.json"));
        QVERIFY(settings.showClock());

        QVERIFY(QDir(m_folder->file()).removeRecursively());
        // Changes another key than the failed write did, so the file can only hold both if the
        // clock value was kept for the next write.
        run(settings.setBadges(false));
        const json file = m_folder->read();
        QCOMPARE_JSON(file["home.showClock"], json(true));
        QCOMPARE_JSON(file["home.showBadges"], json(false));
    }

    void liveGesturesNotifyWithoutWriting()
    {
        HomeSettings &settings = *m_settings;
        run(settings.load());
        QSignalSpy changed(&settings, &HomeSettings::changed);
        // The calls made while dragging: they change the value and notify, but start no save. A
        // size left out keeps its value, here the date size.
        settings.sizes(200, std::nullopt, 0.1);
        settings.setHeight(HomeSection::Widgets, 10);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 2);
        QVERIFY(!m_folder->exists());
        QCOMPARE(settings.timeSize(), 200.0); // no clamp while dragging
        QCOMPARE(settings.dateSize(), 12.0);
        QCOMPARE(settings.appScale(), 0.1);
        QCOMPARE(settings.heightOf(HomeSection::Widgets), std::optional(10.0));
        // Saving stores the values as they are, beyond the limits; it is the load that clamps,
        // which would turn the 200 into 120.
        run(settings.save());
        QCOMPARE_JSON(m_folder->read()["home.timeSize"], json(200.0));
        QCOMPARE_JSON(m_folder->read()["home.height.widgets"], json(10.0));
    }

    void everySettingKeepsItsStoredBytes()
    {
        // The file is the user's: the same settings must always be written as the same bytes,
        // in the same key order, and read back to the same bytes.
        const auto golden = [](const char *name) {
            // Looks the file up among the test data. A missing file gives an empty array, which
            // the check below reports before anything is compared with it.
            QFile file(QFINDTESTDATA(QString::fromLatin1(name)));
            if (!file.open(QIODevice::ReadOnly))
                return QByteArray();
            return file.readAll();
        };
        const QByteArray storedBytes = golden("data/every_setting.json");
        const QByteArray snapshotText = golden("data/every_setting.snapshot");
        QVERIFY(!storedBytes.isEmpty() && !snapshotText.isEmpty());

        HomeTime::Fake clock;
        // Bar ids and launch times depend on the clock, so without a fixed time the bytes would
        // differ at every run.
        clock.setMillis(1700000000123);
        HomeSettings &settings = *m_settings;
        run(settings.load());
        // One answer is missing and "cam" is not among the installed packages, so the recorded
        // bytes also cover how the bars are built from incomplete answers.
        run(settings.setDefaultBars({QStringLiteral("com.whatsapp"), QStringLiteral("dial"),
                                     QStringLiteral("org.browser")},
                                    QStringLiteral("dial"), std::nullopt, QStringLiteral("cam"),
                                    QStringLiteral("org.browser")));
        // The text has its edge cases on purpose: z.app twice among the hidden apps, a tool that
        // does not exist, a whole number for the date size and heights with apps before clock. It
        // has no member for the bars.
        run(settings.restore(QStringLiteral(
                R"({"showClock":true,"showBadges":false,"showTorch":false,"showEdit":true,)"
                R"("showAndroidSettings":false,"showRefresh":true,"webSearches":["b","a"],)"
                R"("dateBesideTime":false,"showWidgets":false,"hidden":["z.app","a.app","z.app"],)"
                R"("timeSize":40.5,"dateSize":13,"appScale":1.25,"showHiddenApps":true,)"
                R"("sort":"often","clockPinned":true,"appsPinned":false,"widgetsPinned":true,)"
                R"("heights":{"apps":120,"clock":60.25},"tools":["wifi","nope","torch"]})")));
        // Fills every field of a bar, including text beyond ASCII given as UTF-8 bytes, so that
        // each member appears in the stored bytes.
        QuickBar made
                = bar(QStringLiteral("x1"), false, {QStringLiteral("p"), QStringLiteral("q")});
        made.kind = BarKind::Often;
        made.right = QStringList {QStringLiteral("r")};
        made.cap = 4;
        made.pinLeft = QStringLiteral("p");
        made.pinRight = QString::fromUtf8("\xc3\xa9t\xc3\xa9");
        made.skip = QStringList {QStringLiteral("s")};
        run(settings.addBar(made));
        run(settings.setWebSearchEngine(QStringLiteral("https://example.org/find?q=%s")));
        // b.app is launched twice with a.app in between, which fixes how repeated launches and the
        // order of packages are written.
        run(settings.launched(QStringLiteral("b.app")));
        clock.advance(1000);
        run(settings.launched(QStringLiteral("a.app")));
        clock.advance(1000);
        run(settings.launched(QStringLiteral("b.app")));

        QFile file(m_folder->file());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares the raw bytes and not parsed values, so a change in key order, number format or
        // escaping is noticed as well.
        QCOMPARE(file.readAll(), storedBytes);
        // Only the recorded text is trimmed, so the data file may end with a line break.
        QCOMPARE(settings.snapshot().toUtf8(), snapshotText.trimmed());

        // The earlier reference ends here, because reopen destroys the settings it pointed to.
        HomeSettings &again = reopen();
        run(again.load());
        run(again.save());
        file.close();
        // Opened again by name, since a save may put a new file in the place of the old one and
        // the open handle would still show the former bytes.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), storedBytes);
    }

    void viewFormsTakeValues()
    {
        HomeSettings &settings = loaded(json::object());
        // These forms take plain values and give no task to wait for; flushed() below waits for
        // all the writes they have started.
        settings.setSortFromView(AppSort::Recent);
        settings.setPinnedFromView(HomeSection::Clock, false);
        settings.addToolFromView(HomeTool::Bluetooth);
        // An empty map names no stored bar, so the list must stay empty; the comparison with a
        // single bar further down would show an extra one.
        settings.putBarFromView(QVariantMap());
        settings.setHeightFromView(HomeSection::Apps, 120);
        // An invalid variant means leave as it is: only the date size changes here, and with the
        // top buttons below only the edit button.
        settings.sizesFromView(QVariant(), 50, QVariant());
        settings.setTopButtonsFromView(QVariant(), QVariant(), true, QVariant());
        run(settings.store()->flushed());
        QCOMPARE(settings.sortName(), QStringLiteral("recent"));
        // Unpinning the clock has released the apps section too, so the view's form keeps the same
        // pin rule.
        QVERIFY(!settings.appsPinned());
        QCOMPARE(settings.toolNames(), QStringList {QStringLiteral("bluetooth")});
        QCOMPARE(settings.heightsForView(), (QVariantMap {{QStringLiteral("apps"), 120.0}}));
        QCOMPARE(settings.dateSize(), 50.0);
        QVERIFY(settings.showEdit() && settings.showTorch());

        QuickBar made = bar(QStringLiteral("v"), false, {QStringLiteral("p")});
        made.pinLeft = QStringLiteral("p");
        // Sends a bar to the view's form and back into the list; the comparison below fails if a
        // field is lost on either way.
        settings.addBarFromView(HomeSettings::barToVariant(made));
        run(settings.store()->flushed());
        QCOMPARE(settings.bars(), QList<QuickBar> {made});
        QCOMPARE(settings.barsForView().first().toMap().value(QStringLiteral("pinLeft")).toString(),
                 QStringLiteral("p"));
    }
};

// A core application is enough, as the settings need an event loop but no display.
QTEST_GUILESS_MAIN(HomeSettingsTest)
#include "tst_home_settings.moc"

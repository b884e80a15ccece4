// The rules of the clock, tools, top buttons, suite widgets and settings page, and their
// operations on a real home state with a stand-in host.

#include "app/home_screen_state.h"
#include "clock/clock_texts.h"
#include "clock/home_clock.h"
#include "fake_host.h"
#include "settings/home_settings.h"
#include "settings/preferences_store.h"
#include "settings/settings_page_state.h"
#include "tools/home_tools.h"
#include "tools/home_widgets.h"
#include "tools/tools_rules.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

#include <memory>

namespace {
// Takes the task by value because waitFor() consumes it. waitFor() runs a nested event loop until
// the coroutine has finished, so a test can call an asynchronous operation as a plain statement.
// Any result of type T is dropped.
template<typename T> void run(QCoro::Task<T> task)
{
    QCoro::waitFor(std::move(task));
}
} // namespace

// Every test function, and each row of a data-driven one, starts from a fresh directory, store,
// settings object and fake host built by init(). The home state is not part of that: tests that
// need one call startState(), after setting up whatever the host should already say during
// start-up.
class ToolsRulesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The settings get this as a raw pointer, and the state in turn gets the settings as one, so
    // the members must be released in the reverse of the order they are created in.
    std::unique_ptr<PreferencesStore> m_store;
    std::unique_ptr<HomeSettings> m_settings;
    // Not passed to the state or the settings. Tests steer it with calls such as setPresent(),
    // answer() and refuse(), and read back what was asked through calls() and count().
    std::unique_ptr<FakeHost> m_host;
    // Null until startState() runs, which is why cleanup() checks it before disposing.
    std::unique_ptr<HomeScreenState> m_state;

    // Builds the state on the settings loaded by init() and returns a borrowed pointer; m_state
    // keeps ownership until cleanup(). Host settings that must hold during start-up, such as
    // setPresent(false) or reportSuite(), go before this call. Answers meant for the test itself
    // go after it.
    HomeScreenState *startState()
    {
        m_state = std::make_unique<HomeScreenState>(m_settings.get());
        m_state->initState();
        // The start-up refresh asks the host; let it settle so later calls stand alone.
        (void)QTest::qWaitFor(
                [this] { return m_state->lastRefresh() > 0 && !m_state->refreshing(); }, 5000);
        // The refresh flag can drop while events are still queued, so the loop runs a little
        // longer before the record of calls is emptied.
        QTest::qWait(50);
        // Later checks compare calls().first() and exact counts, so a call left over from start-up
        // would make them fail.
        m_host->clear();
        return m_state.get();
    }

private Q_SLOTS:
    void init()
    {
        // The directory comes first because the data path and the preferences path below both lie
        // inside it, and it is removed again when its owner is reset.
        m_dir = std::make_unique<QTemporaryDir>();
        // Set before the store and the host exist, so that on a Linux desktop anything looking up
        // the user's data location ends up in this test's directory and not in the real one.
        qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toUtf8());
        m_store = std::make_unique<PreferencesStore>(m_dir->filePath(QStringLiteral("prefs")));
        m_settings = std::make_unique<HomeSettings>(m_store.get());
        // Loading is asynchronous; waiting here means a test never sees settings that are still
        // half read.
        run(m_settings->load());
        m_host = std::make_unique<FakeHost>();
    }

    // Objects local to a test, such as clocks, pages and views, are gone by the time this runs, so
    // nothing on the test's side still points at the state when it is disposed.
    void cleanup()
    {
        if (m_state)
            m_state->dispose();
        // Users go before what they use: the state before the settings, the settings before the
        // store, and the directory last because the store's path lies in it.
        m_state.reset();
        m_host.reset();
        m_settings.reset();
        m_store.reset();
        m_dir.reset();
    }

    // The clock uses twelve hours without AM or PM, so hours 0 and 12 both read 12 and 13:07 reads
    // 1:07. The hour has no leading zero while minutes keep two digits: 9:05, not 09:05 or 9:5.
    void clockTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("noon") << QTime(12, 0) << "12:00";
        QTest::newRow("midnight") << QTime(0, 0) << "12:00";
        QTest::newRow("morning") << QTime(9, 5) << "9:05";
        QTest::newRow("after midnight") << QTime(0, 5) << "12:05";
        QTest::newRow("afternoon") << QTime(13, 7) << "1:07";
        QTest::newRow("last minute") << QTime(23, 59) << "11:59";
    }
    void clockTime()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        // The leading :: is needed because this slot has the same name as the free function and
        // would hide it.
        QCOMPARE(::clockTime(time), text);
    }

    void clockDate()
    {
        // Qt numbers weekdays from Monday as 1 to Sunday as 7, so this date exercises the top of
        // the range that weekdayName() accepts. The day of the month is written without a leading
        // zero.
        const QDate sunday(2026, 5, 3);
        QCOMPARE(::clockDate(sunday), QStringLiteral("Sunday, May 3"));
        QCOMPARE(clockMonthDay(sunday), QStringLiteral("May 3"));
        QCOMPARE(weekdayName(sunday.dayOfWeek()), QStringLiteral("Sunday"));
        QCOMPARE(::clockDate(QDate(2026, 3, 9)), QStringLiteral("Monday, March 9"));
        QCOMPARE(::clockDate(QDate(2026, 12, 31)), QStringLiteral("Thursday, December 31"));
        // Weekday 0 and month 13 lie just outside the valid ranges of 1 to 7 and 1 to 12. Both
        // give an empty string.
        QCOMPARE(weekdayName(0), QString());
        QCOMPARE(monthName(13), QString());
    }

    // A toggle's label and icon describe its present state, so they change with the flag. The two
    // shortcut rows carry a plain name without On or Off, one with the flag set and one with it
    // clear.
    void toolTexts_data()
    {
        QTest::addColumn<HomeTool>("tool");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::newRow("torch on") << HomeTool::Torch << true << "Flashlight On"
                                  << "flashlight_on";
        QTest::newRow("torch off") << HomeTool::Torch << false << "Flashlight Off"
                                   << "flashlight_off";
        QTest::newRow("wifi off") << HomeTool::Wifi << false << "Wi-Fi Off"
                                  << "wifi_off";
        QTest::newRow("bluetooth on") << HomeTool::Bluetooth << true << "Bluetooth On"
                                      << "bluetooth";
        QTest::newRow("airplane off") << HomeTool::Airplane << false << "Airplane Mode Off"
                                      << "airplanemode_inactive";
        QTest::newRow("wifi settings") << HomeTool::WifiSettings << true << "Wi-Fi Settings"
                                       << "settings_input_antenna";
        QTest::newRow("android settings")
                << HomeTool::AndroidSettings << false << "Android Settings"
                << "settings";
    }
    void toolTexts()
    {
        QFETCH(HomeTool, tool);
        QFETCH(bool, on);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QCOMPARE(toolLabel(tool, on), label);
        QCOMPARE(toolIcon(tool, on), icon);
    }

    void toolOnReadsOnlyToggles()
    {
        // wifiSettings is stored as true here, so the last check passes only if toolOn() looks at
        // the kind of tool as well as at the map.
        const QMap<QString, bool> states {{QStringLiteral("torch"), true},
                                          {QStringLiteral("wifi"), false},
                                          {QStringLiteral("wifiSettings"), true}};
        QVERIFY(toolOn(states, HomeTool::Torch));
        QVERIFY(!toolOn(states, HomeTool::Wifi));
        QVERIFY(!toolOn(states, HomeTool::Bluetooth)); // absent
        QVERIFY(!toolOn(states, HomeTool::WifiSettings)); // shortcuts are never on
    }

    // A top button's label names what a tap will do, the opposite of a tile's label: with the
    // torch off the button reads "Flashlight on", while the tile reads "Flashlight Off". The glyph
    // and its colour, however, show the present state.
    void topButtons()
    {
        QCOMPARE(topLabel(TopButton::Torch, false), QStringLiteral("Flashlight on"));
        QCOMPARE(topLabel(TopButton::Torch, true), QStringLiteral("Flashlight off"));
        QCOMPARE(topLabel(TopButton::HomeSettings, true), QStringLiteral("Home Screen Settings"));
        QCOMPARE(topGlyph(TopButton::Torch, true), QStringLiteral("flashlight_on"));
        QVERIFY(topGlyphColor(TopButton::Torch, true) != QColor(Qt::white));
        QCOMPARE(topGlyphColor(TopButton::Torch, false), QColor(Qt::white));
        // The result has three cases: true for the Android settings button, false for the home
        // settings button, and no value for a button that is not a settings button. Testing it as
        // a plain bool would mix up "has a value" with "is Android".
        QCOMPARE(settingsGlyphAndroid(TopButton::AndroidSettings), std::optional<bool>(true));
        QCOMPARE(settingsGlyphAndroid(TopButton::HomeSettings), std::optional<bool>(false));
        QCOMPARE(settingsGlyphAndroid(TopButton::Refresh), std::nullopt);
    }

    // An empty button column means the id does not belong to a top button. The prefix is required
    // and the name is case-sensitive, so both "refresh" and "top:Refresh" are rejected.
    void topIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("button");
        QTest::newRow("refresh") << "top:refresh"
                                 << "refresh";
        QTest::newRow("home settings") << "top:homeSettings"
                                       << "homeSettings";
        QTest::newRow("wrong case") << "top:Refresh"
                                    << "";
        QTest::newRow("bare name") << "refresh"
                                   << "";
        QTest::newRow("app id") << "org.gnome.Calculator.desktop"
                                << "";
    }
    void topIds()
    {
        QFETCH(QString, id);
        QFETCH(QString, button);
        QCOMPARE(HomeTools::topOf(id), button);
        // Rejected ids have no button to convert back from, so the round trip is checked for valid
        // rows only.
        if (!button.isEmpty())
            QCOMPARE(HomeTools::topId(button), id);
    }

    // The argument lists the tools already placed, and the result is the remainder in a fixed
    // order.
    void pickToolOffersWhatIsLeft()
    {
        const auto all = pickToolChoices({});
        QCOMPARE(all.size(), 7);
        QCOMPARE(all.first().text, QStringLiteral("Flashlight on/off"));
        QCOMPARE(all.first().color, QColor(0xF9, 0xA8, 0x25));
        QCOMPARE(all.last().text, QStringLiteral("Android Settings"));
        QCOMPARE(all.last().color, QColor(0x54, 0x6E, 0x7A));
        // With something left to choose, the subtitle stays empty; it speaks only for the count of
        // 0 tested further down.
        QCOMPARE(pickToolSubtitle(all.size()), QString());

        // Two of the seven are taken, given here in the reverse of their listed order, and the
        // five others must come back with their order unchanged.
        const auto left = pickToolChoices({HomeTool::AndroidSettings, HomeTool::Wifi});
        QList<HomeTool> tools;
        for (const auto &choice : left)
            tools << choice.tool;
        QCOMPARE(tools,
                 (QList<HomeTool> {HomeTool::Torch, HomeTool::Bluetooth, HomeTool::Airplane,
                                   HomeTool::WifiSettings, HomeTool::BluetoothSettings}));

        QVERIFY(pickToolChoices(allValues<HomeTool>()).isEmpty());
        QCOMPARE(pickToolSubtitle(0),
                 QStringLiteral("Every widget is on your home screen already"));
    }

    // A toggle and its settings shortcut can share one target: Wifi and WifiSettings both lead to
    // "wifi".
    void openSettingsTargets()
    {
        QCOMPARE(openSettingsWhich(HomeTool::Wifi), QStringLiteral("wifi"));
        QCOMPARE(openSettingsWhich(HomeTool::WifiSettings), QStringLiteral("wifi"));
        QCOMPARE(openSettingsWhich(HomeTool::BluetoothSettings), QStringLiteral("bluetooth"));
        QCOMPARE(openSettingsWhich(HomeTool::Airplane), QStringLiteral("airplane"));
        QCOMPARE(openSettingsWhich(HomeTool::AndroidSettings), QStringLiteral("android"));
    }

    // A negative entry stands for no stored height and gives the default of 108. Stored heights
    // pass through unchanged, even 5000. The row count does not keep pace: 230 gives 2 rows, and
    // the same ratio would give about 43 for 5000, but the result is 20.
    void pinnedWidgetsGrid_data()
    {
        QTest::addColumn<double>("entry");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("rows");
        QTest::newRow("no entry") << -1.0 << 108.0 << 1;
        QTest::newRow("230") << 230.0 << 230.0 << 2;
        QTest::newRow("100") << 100.0 << 100.0 << 1;
        QTest::newRow("huge") << 5000.0 << 5000.0 << 20;
    }
    void pinnedWidgetsGrid()
    {
        QFETCH(double, entry);
        QFETCH(double, height);
        QFETCH(int, rows);
        QCOMPARE(HomeWidgets::pinnedHeight(entry), height);
        QCOMPARE(HomeWidgets::pinnedRows(height), rows);
    }

    void settingsPageTexts()
    {
        SettingsPageState page;
        page.setSettings(m_settings.get());
        QCOMPARE(page.hiddenSubtitle(), QStringLiteral("No apps hidden"));
        QVERIFY(!page.showAllEnabled());
        // Each call is waited for, so all three ids are in the settings before the subtitle counts
        // them.
        for (const char *package : {"a.desktop", "b.desktop", "c.desktop"})
            run(m_settings->setHidden(QString::fromLatin1(package), true));
        QCOMPARE(page.hiddenSubtitle(),
                 QStringLiteral("3 hidden. Hide apps with Edit, top right."));
        QVERIFY(page.showAllEnabled());
        QSignalSpy written(m_store.get(), &PreferencesStore::writeFinished);
        // Returns before the list is emptied, so the following checks poll instead of comparing at
        // once.
        page.showAll();
        QTRY_VERIFY(m_settings->hidden().isEmpty());
        QVERIFY(!page.showAllEnabled());
        // The emptied list is visible in the settings on its own; this also waits for the store to
        // report a finished write.
        QTRY_VERIFY(!written.isEmpty());

        QCOMPARE(page.usageSubtitle(),
                 QStringLiteral("Not allowed: they count only apps opened from here"));
        page.setUsageKnown(true);
        QCOMPARE(page.usageSubtitle(),
                 QStringLiteral("Allowed: sorts and automatic bars use all app use"));

        // A static value, so the preview's space does not depend on the chosen scale. It is the 56
        // pixel icon at the largest scale, 56 × 1.6 = 89.6, which leaves room for the icon at any
        // slider position.
        QCOMPARE(SettingsPageState::previewSize(), 56 * 1.6);
        page.setScale(1.0);
        QCOMPARE(page.previewIconSize(), 56.0);
        // The corner radius follows the icon size: at scale 1.0 it is 56 / 4.5, about 12.4.
        QCOMPARE(page.previewRadius(), 56.0 / 4.5);
        page.setScale(3.0); // beyond the slider: held at its end
        QCOMPARE(m_settings->appScale(), 1.6);
    }

    // The three setters are called back to back without waiting, so the test also covers
    // overlapping changes: none may undo another. The page takes plain button names here, without
    // the "top:" prefix used for ids.
    void switchRowsStoreAtOnce()
    {
        SettingsPageState page;
        page.setSettings(m_settings.get());
        QVERIFY(!m_settings->showRefresh());
        QSignalSpy written(m_store.get(), &PreferencesStore::writeFinished);
        page.setTopButton(QStringLiteral("refresh"), true);
        page.setTopButton(QStringLiteral("torch"), false);
        page.setClock(true);
        QTRY_VERIFY(m_settings->showRefresh() && !m_settings->showTorch()
                    && m_settings->showClock());
        QVERIFY(m_settings->showAndroidSettings()); // untouched
        QTRY_VERIFY(!written.isEmpty());
    }

    // While a slider is dragged, values change in memory and on screen only. The end of the drag
    // stores them in a single write, including the app scale that was set through a different
    // object on the same settings.
    void liveSizesWriteOnceAtTheEnd()
    {
        HomeScreenState *state = startState();
        HomeClock clock;
        clock.setState(state);
        SettingsPageState page;
        page.setSettings(m_settings.get());
        QSignalSpy written(m_store.get(), &PreferencesStore::writeFinished);
        QSignalSpy changed(&clock, &HomeClock::changed);
        // The last value is past the limit, so the clock ends at 120. Each of the four steps must
        // still be announced, the last one as a move from 90 to 120.
        for (double size : {40.0, 60.0, 90.0, 200.0})
            clock.setTimeSize(size);
        for (double scale : {0.8, 1.2})
            page.setScale(scale);
        QCOMPARE(clock.timeSize(), HomeClock::kTimeMax);
        QVERIFY(changed.size() >= 4);
        // Gives a write started by mistake time to finish, otherwise the count of zero would prove
        // nothing.
        QTest::qWait(50);
        QCOMPARE(written.size(), 0);
        // Only the clock's drag is ended here, yet the scale set through the page must be stored
        // by the same write.
        clock.sizeEnd();
        QTRY_COMPARE(written.size(), 1);
        // Read from the store and not from the settings, to show that the values were really
        // handed over. The fallback of 0 makes a missing key fail the comparison.
        QCOMPARE(m_store->getDouble(QStringLiteral("home.timeSize")).valueOr(0), 120.0);
        QCOMPARE(m_store->getDouble(QStringLiteral("home.appScale")).valueOr(0), 1.2);
    }

    void dateMovesAndStaysStored()
    {
        HomeScreenState *state = startState();
        HomeClock clock;
        clock.setState(state);
        QVERIFY(clock.dateBesideTime());
        // The date is the one thing tested here that may be dropped on the clock; a top button's
        // id is turned away.
        QVERIFY(HomeClock::acceptsDrop(QStringLiteral("date")));
        QVERIFY(!HomeClock::acceptsDrop(QStringLiteral("top:refresh")));
        QSignalSpy written(m_store.get(), &PreferencesStore::writeFinished);
        clock.moveDate(false);
        QTRY_VERIFY(!clock.dateBesideTime());
        // The first write must be finished before the second move, so that the two can be counted
        // apart.
        QTRY_COMPARE(written.size(), 1);
        clock.moveDate(false); // where it already is: stored again
        QTRY_COMPARE(written.size(), 2);
        QVERIFY(!clock.dateBesideTime());
    }

    void clockTextsFollowNow()
    {
        // Held in an optional so that the faked time can be ended in the middle of the test, by
        // destroying it. 00:05 also covers the hour that reads as 12.
        std::optional<HomeTime::Fake> fixed(std::in_place,
                                            QDateTime(QDate(2026, 5, 3), QTime(0, 5)));
        // Built directly and without initState(), unlike startState(). It is declared before the
        // clock, so it outlives the clock that points at it.
        HomeScreenState state(m_settings.get());
        HomeClock clock;
        clock.setState(&state);
        // Real time is back before the texts are read. They must still show the faked moment,
        // which proves that they come from the time held by the state and not from a fresh look at
        // the system clock.
        fixed.reset();
        QCOMPARE(clock.time(), QStringLiteral("12:05"));
        QCOMPARE(clock.date(), QStringLiteral("Sunday, May 3"));
        QCOMPARE(clock.weekday(), QStringLiteral("Sunday"));
        QCOMPARE(clock.monthDay(), QStringLiteral("May 3"));
    }

    // With no host to answer, the flip made on screen is all there is, and it must last. Compare
    // torchRefusedByTheHostFlipsBack(), where a host that says no makes the value return.
    void torchWithoutHostStaysFlipped()
    {
        // Set before startState(), so the start-up refresh finds no host either.
        m_host->setPresent(false);
        HomeScreenState *state = startState();
        HomeTools tools;
        tools.setState(state);
        HomeTools other; // another view of the same state sees the same value
        other.setState(state);
        // The tile and the button as drawn: each notifies what its flip changed, nothing else.
        ToolView tile;
        tile.setState(state);
        tile.setTool(QStringLiteral("torch"));
        TopButtonView button;
        button.setState(state);
        button.setButton(QStringLiteral("torch"));
        TopButtonView settingsButton;
        settingsButton.setState(state);
        settingsButton.setButton(QStringLiteral("androidSettings"));
        QVERIFY(settingsButton.settingsGlyph());
        QVERIFY(settingsButton.android());
        QCOMPARE(button.entryId(), QStringLiteral("top:torch"));
        QCOMPARE(button.glyph(), topGlyph(TopButton::Torch, false));
        // The spies are attached after the views have their state and tool, so notifications from
        // that set-up are not counted.
        QSignalSpy tileOn(&tile, &ToolView::onChanged);
        QSignalSpy buttonLabel(&button, &TopButtonView::labelChanged);
        QSignalSpy buttonLook(&button, &TopButtonView::lookChanged);
        QSignalSpy settingsLook(&settingsButton, &TopButtonView::lookChanged);
        QVERIFY(!tools.torchOn());
        QCOMPARE(tools.topLabel(QStringLiteral("torch")), QStringLiteral("Flashlight on"));
        QCOMPARE(button.label(), QStringLiteral("Flashlight on"));
        tools.useTool(QStringLiteral("torch"));
        QVERIFY(tools.torchOn()); // at once, before the host is asked
        QVERIFY(other.torchOn());
        QVERIFY(tile.on());
        QCOMPARE(tile.label(), QStringLiteral("Flashlight On"));
        QCOMPARE(tile.icon(), toolIcon(HomeTool::Torch, true));
        QCOMPARE(button.label(), QStringLiteral("Flashlight off"));
        QCOMPARE(button.glyph(), topGlyph(TopButton::Torch, true));
        QCOMPARE(button.color(), topGlyphColor(TopButton::Torch, true));
        // One flip must give exactly one notification for each affected property. The Android
        // settings button shares the state but does not show the torch, so its count stays at
        // zero.
        QCOMPARE(tileOn.size(), 1);
        QCOMPARE(buttonLabel.size(), 1);
        QCOMPARE(buttonLook.size(), 1);
        QCOMPARE(settingsLook.size(), 0);
        QCOMPARE(tools.toolLabel(QStringLiteral("torch")), QStringLiteral("Flashlight On"));
        QCOMPARE(tools.topLabel(QStringLiteral("torch")), QStringLiteral("Flashlight off"));
        // The re-read 600 ms later fails as well; the shown value stays.
        QTest::qWait(kStatesRereadMs + 200);
        QVERIFY(tools.torchOn());
        tools.useTool(QStringLiteral("torch"));
        QVERIFY(!tools.torchOn());
    }

    void torchRefusedByTheHostFlipsBack()
    {
        HomeScreenState *state = startState();
        // Set after startState(), so that the refusal meets the torch call made by this test.
        m_host->refuse(QStringLiteral("torch"));
        HomeTools tools;
        tools.setState(state);
        tools.useTool(QStringLiteral("torch"));
        // The flip shows at once even though the host is about to refuse it; the checks below then
        // follow the call, the return to off and one re-read of the states.
        QVERIFY(tools.torchOn());
        QTRY_COMPARE(m_host->count(QStringLiteral("torch")), 1);
        QTRY_VERIFY(!tools.torchOn());
        // The host is told the wanted state, on=true, and not merely asked to toggle.
        QCOMPARE(m_host->calls().first(), QStringLiteral("torch on=true"));
        QTRY_COMPARE(m_host->count(QStringLiteral("states")), 1);
    }

    void torchAnsweredReadsNothing()
    {
        HomeScreenState *state = startState();
        // An empty value still counts as an answer, so the call has succeeded and the flipped
        // value stands.
        m_host->answer(QStringLiteral("torch"), QVariant());
        HomeTools tools;
        tools.setState(state);
        tools.useTool(QStringLiteral("torch"));
        QTRY_COMPARE(m_host->count(QStringLiteral("torch")), 1);
        // Waits past the delay after which a re-read would have come, so that a count of zero
        // means none was planned.
        QTest::qWait(kStatesRereadMs + 200);
        QCOMPARE(m_host->count(QStringLiteral("states")), 0);
        QVERIFY(tools.torchOn());
    }

    // The wifi and airplane rows are toggles, yet a tap on them opens the system's settings just
    // as the shortcut rows do. Among the tools tapped in these tests, the torch alone is switched
    // directly.
    void shortcutsOpenSettingsThenReread_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("call");
        QTest::newRow("wifi") << "wifi"
                              << "openSettings which=wifi";
        QTest::newRow("bluetooth settings") << "bluetoothSettings"
                                            << "openSettings which=bluetooth";
        QTest::newRow("airplane") << "airplane"
                                  << "openSettings which=airplane";
        QTest::newRow("android settings") << "androidSettings"
                                          << "openSettings which=android";
    }
    void shortcutsOpenSettingsThenReread()
    {
        QFETCH(QString, tool);
        QFETCH(QString, call);
        HomeScreenState *state = startState();
        m_host->answer(QStringLiteral("openSettings"), QVariant());
        // Every row checks the wifi value, whichever tool was tapped, because the re-read brings
        // in the whole map of states and not just the tapped tool's entry.
        m_host->answer(QStringLiteral("states"), QVariantMap {{QStringLiteral("wifi"), true}});
        HomeTools tools;
        tools.setState(state);
        tools.useTool(tool);
        QTRY_COMPARE(m_host->count(QStringLiteral("states")), 1);
        QCOMPARE(m_host->calls().first(), call);
        QTRY_VERIFY(tools.toolOn(QStringLiteral("wifi")));
    }

    void hostReportReplacesShownValue()
    {
        m_host->setPresent(false);
        HomeScreenState *state = startState();
        HomeTools tools;
        tools.setState(state);
        tools.useTool(QStringLiteral("torch"));
        QVERIFY(tools.torchOn());
        m_host->setPresent(true);
        // The report has no torch entry. A report replaces the map instead of being merged into
        // it, so the missing entry reads as off and the earlier flip disappears.
        m_host->answer(QStringLiteral("states"), QVariantMap {{QStringLiteral("wifi"), true}});
        run(state->readStates());
        QVERIFY(!tools.torchOn());
        QVERIFY(tools.toolOn(QStringLiteral("wifi")));
    }

    void refreshAndSayAnnouncesBothMessages()
    {
        HomeScreenState *state = startState();
        HomeTools tools;
        tools.setState(state);
        QStringList said;
        // Both signals feed one list, so the order of messages and hiding can be checked and not
        // just their number.
        connect(&tools, &HomeTools::snackBarShown, this, [&](const QString &m) { said << m; });
        connect(&tools, &HomeTools::snackBarHidden, this,
                [&] { said << QStringLiteral("<hide>"); });
        tools.useTop(QStringLiteral("refresh"));
        // The first message is out before useTop() returns; the other two entries follow once the
        // refresh has ended.
        QCOMPARE(said, QStringList {QStringLiteral("Refreshing the home screen\u2026")});
        QTRY_COMPARE(said.size(), 3);
        QCOMPARE(said.at(1), QStringLiteral("<hide>"));
        QCOMPARE(said.at(2), QStringLiteral("Home screen refreshed"));
        QVERIFY(m_host->count(QStringLiteral("suiteInstalled")) >= 1); // a real refresh ran
    }

    void settingsPageResults()
    {
        HomeScreenState *state = startState();
        HomeTools tools;
        tools.setState(state);
        QSignalSpy requested(&tools, &HomeTools::settingsPageRequested);
        tools.useTop(QStringLiteral("homeSettings"));
        QCOMPARE(requested.size(), 1);
        // The page is opened with the present usageKnown() value as its second argument.
        QCOMPARE(requested.first().at(1).toBool(), state->usageKnown());

        // The page's result decides what follows: true starts editing and "refresh" refreshes with
        // both messages, while an empty result or an unknown string changes nothing.
        tools.settingsClosed(QVariant()); // back navigation
        tools.settingsClosed(QVariant(QStringLiteral("other")));
        QVERIFY(!state->editing());
        tools.settingsClosed(QVariant(true));
        QVERIFY(state->editing());
        // Starting to edit keeps a snapshot of the settings as they are at that moment.
        QCOMPARE(state->editSnapshot(), std::optional<QString>(m_settings->snapshot()));

        QSignalSpy said(&tools, &HomeTools::snackBarShown);
        tools.settingsClosed(QVariant(QStringLiteral("refresh")));
        QTRY_COMPARE(said.size(), 2);
    }

    // No answer is prepared for openSettings, because the test ends at the call itself: the top
    // button must send the same request as the tile.
    void androidSettingsButtonIsSent()
    {
        HomeScreenState *state = startState();
        HomeTools tools;
        tools.setState(state);
        tools.useTop(QStringLiteral("androidSettings"));
        QTRY_COMPARE(m_host->count(QStringLiteral("openSettings")), 1);
        QCOMPARE(m_host->calls().first(), QStringLiteral("openSettings which=android"));
    }

    void restoreDefaultBars()
    {
        SettingsPageState page;
        page.setSettings(m_settings.get());
        page.setInstalledIds({QStringLiteral("com.whatsapp")});
        const QList<QuickBar> before = m_settings->bars();
        QSignalSpy restored(&page, &SettingsPageState::defaultBarsRestored);

        // Without a host the default apps cannot be learned, so restoring must leave the bars
        // alone and announce nothing. The wait gives a wrong change time to show.
        m_host->setPresent(false);
        page.startRestoreDefaultBars();
        QTest::qWait(100);
        QCOMPARE(restored.size(), 0);
        QCOMPARE(m_settings->bars(), before);

        m_host->setPresent(true);
        // An empty map is still an answer, unlike an absent host: no default apps are named, and
        // the restore goes ahead and leaves two bars.
        m_host->answer(QStringLiteral("defaultApps"), QVariantMap {});
        page.startRestoreDefaultBars();
        QTRY_COMPARE(restored.size(), 1);
        QCOMPARE(restored.first().at(0).toString(),
                 QStringLiteral("Default Quick Launch Bars restored"));
        QCOMPARE(m_settings->bars().size(), 2);
    }

    void widgetTilesAndTaps()
    {
        // Reported before startState(), because the start-up refresh is what brings the suite into
        // the state. The second argument is the active widget's id, which decides the tile that
        // gets the ring.
        m_host->reportSuite({QVariantMap {{QStringLiteral("id"), QStringLiteral("w1")},
                                          {QStringLiteral("name"), QStringLiteral("Notes")},
                                          {QStringLiteral("png"),
                                           QStringLiteral("bm90IGEgcG5n")}}}, // "not a png"
                            QStringLiteral("w1"));
        HomeScreenState *state = startState();
        QVERIFY(state->suite());
        HomeWidgets widgets;
        widgets.setState(state);
        const QVariantList tiles = widgets.tiles();
        // One reported widget plus the two fixed tiles, which come after it.
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles[0].toMap()[QStringLiteral("name")].toString(), QStringLiteral("Notes"));
        QCOMPARE(tiles[0].toMap()[QStringLiteral("imageUrl")].toString(),
                 QString()); // logo instead
        QVERIFY(tiles[0].toMap()[QStringLiteral("ringed")].toBool());
        QCOMPARE(tiles[1].toMap()[QStringLiteral("name")].toString(), QStringLiteral("All In One"));
        QVERIFY(!tiles[1].toMap()[QStringLiteral("ringed")].toBool());
        QCOMPARE(tiles[2].toMap()[QStringLiteral("name")].toString(),
                 QStringLiteral("Create Velto Suite Widget"));

        // The same tap means two things: outside editing it uses the widget, and while editing it
        // opens the widget for changes.
        widgets.tapWidget(QStringLiteral("w1"));
        state->setEditing(true);
        widgets.tapWidget(QStringLiteral("w1"));
        // Sent as useWidget with an empty id, which is how the All In One tile differs from a
        // reported widget.
        widgets.useAllInOne();
        widgets.createWidget();
        QTRY_COMPARE(m_host->calls().size(), 4);
        QCOMPARE(
                m_host->calls(),
                (QStringList {QStringLiteral("useWidget id=w1"), QStringLiteral("editWidget id=w1"),
                              QStringLiteral("useWidget id="), QStringLiteral("createWidget")}));

        QCOMPARE(widgets.sectionOpacity(), 1.0);
        // Turning the widgets off dims the section to 0.45 instead of removing it.
        widgets.setShowWidgets(false);
        QTRY_COMPARE(widgets.sectionOpacity(), 0.45);
    }

    void noWidgetsStillOffersTheTwoTiles()
    {
        // Used without a state, so there are no reported widgets and no active id. The first tile
        // is then All In One, whose own empty id matches.
        HomeWidgets widgets;
        const QVariantList tiles = widgets.tiles();
        QCOMPARE(tiles.size(), 2);
        QVERIFY(tiles[0].toMap()[QStringLiteral("ringed")].toBool()); // the active id is empty
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the generated .moc has to be
// included below or the program will not link.
QTEST_MAIN(ToolsRulesTest)
#include "tst_tools_rules.moc"

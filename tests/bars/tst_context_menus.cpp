// The context menus' rows on a real home state and real settings files: each choice is stored
// as the matching drop would store it (the bar's drop rule, the removal from the bar the entry
// came from, the removal with its banner), and each control is offered what its drag offers.

#include "../core_state/state_fixture.h"

#include "app/context_menu_model.h"
#include "bars/bar_controller.h"
#include "bars/bar_menu_rules.h"
#include "catalogue/home_cache.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

// Failures print the bars as stored.
char *toString(const QuickBar &bar)
{
    // QtTest frees the returned text with delete[], which is why it is copied with qstrdup. The
    // overload stands outside the anonymous namespace so that QtTest's templates can find it
    // through its argument type.
    return qstrdup(bar.toJson().dump().c_str());
}

namespace {

// Fields not given here, such as the pins, the skip list and the cap, keep the defaults of
// QuickBar, so an expected bar states its whole content.
QuickBar bar(const QString &id, bool top, BarKind kind, const QStringList &packages = {},
             const QStringList &right = {})
{
    QuickBar made;
    made.id = id;
    made.top = top;
    made.kind = kind;
    made.packages = packages;
    made.right = right;
    return made;
}

// Two top bars (a custom one holding a, b, c and an automatic one) and an empty custom bottom
// bar.
QList<QuickBar> startBars()
{
    // The rows name a bar by its side and its place on that side: t1 is "Top Quick Launch Bar", t2
    // is "Top Quick Launch Bar 2" and b1 is "Bottom Quick Launch Bar". App d is on none of them,
    // which lets the cases add it.
    return {bar("t1", true, BarKind::Custom, {"a", "b", "c"}), bar("t2", true, BarKind::Often),
            bar("b1", false, BarKind::Custom)};
}

// Bars in id order: where addBar files a bar is not what these tests are about.
QList<QuickBar> byId(QList<QuickBar> bars)
{
    // The list is taken by value, so neither the stored bars nor the expected ones are reordered
    // for the caller. Only the bars are sorted; the entries inside each bar keep their order,
    // which the cases do check.
    std::sort(bars.begin(), bars.end(),
              [](const QuickBar &a, const QuickBar &b) { return a.id < b.id; });
    return bars;
}

// Works on a copy, so one start bar can serve several cases. Fields the changes do not name keep
// their values: giving t1 only a right group leaves a, b, c in its packages.
QuickBar with(QuickBar made, const QuickBarChanges &changes)
{
    return made.copyWith(changes);
}

} // namespace

// Each object here points at the one before it: the controller at the state inside the fixture,
// the menu at the controller, the tester at the menu. init builds them in that order and cleanup
// takes them down in reverse, so no pointer outlives its target.
class ContextMenusTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StateFixture> f;
    std::unique_ptr<BarController> controller;
    std::unique_ptr<ContextMenuModel> menu;
    // Watches the menu's model signals and row counts during every test; a breach of the model
    // rules fails the running test even where the test compares only texts.
    std::unique_ptr<QAbstractItemModelTester> tester;

    // Replaces whatever bars are stored. Every change is waited for before the next begins, so the
    // settings hold exactly the given bars on return, though not necessarily in the given order.
    void put(const QList<QuickBar> &bars)
    {
        for (const QuickBar &old : f->settings->bars())
            QCoro::waitFor(f->settings->removeBar(old));
        for (const QuickBar &each : bars)
            QCoro::waitFor(f->settings->addBar(each));
    }
    // Reads the rows through the model interface from top to bottom, so comparisons cover their
    // order as well. A menu with nothing to offer gives an empty list.
    QStringList texts() const
    {
        QStringList all;
        for (int row = 0; row < menu->rowCount(); ++row)
            all.append(menu->index(row).data(ContextMenuModel::TextRole).toString());
        return all;
    }
    // Fills the menu for a control named as "app:PACKAGE", "top:NAME" or "entry:BAR:ENTRY".
    void open(const QString &control)
    {
        // An entry may contain a colon itself, so everything after the bar id is joined again:
        // "entry:t1:top:torch" splits into four parts and yields bar t1 and entry "top:torch". A
        // top button is passed whole, prefix included, since that is the form in which bars store
        // it.
        const QStringList parts = control.split(QLatin1Char(':'));
        if (parts[0] == QLatin1String("app"))
            menu->showApp(parts[1]);
        else if (parts[0] == QLatin1String("top"))
            menu->showTopButton(control);
        else
            menu->showBarEntry(parts[1], parts.mid(2).join(QLatin1Char(':')));
    }
    // Runs the row with this text; true when the menu asks to stay open.
    bool choose(const QString &text)
    {
        // A missing text gives row -1, which is still passed to run; the warning lists the rows
        // that were there, so a renamed row can be told from a wrong result.
        const int row = int(texts().indexOf(text));
        if (row < 0)
            qWarning() << "no row" << text << "in" << texts();
        return menu->run(row);
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StateFixture>();
        f->reply = appsReply({{QStringLiteral("Alpha"), QStringLiteral("a"), std::nullopt},
                              {QStringLiteral("Beta"), QStringLiteral("b"), std::nullopt},
                              {QStringLiteral("Gamma"), QStringLiteral("c"), std::nullopt},
                              {QStringLiteral("Delta"), QStringLiteral("d"), std::nullopt}});
        HomeScreenState &state = f->make();
        state.initState();
        // The catalogue arrives through the event loop after initState. The tests rely on its
        // apps, for instance to show "Beta" for package b, so nothing goes on until all four are
        // in.
        QTRY_COMPARE(state.apps().size(), 4);
        controller = std::make_unique<BarController>();
        controller->setState(&state);
        menu = std::make_unique<ContextMenuModel>();
        // Attached while the menu has no controller yet, so the tester also sees what setting the
        // controller and each later fill do to the rows.
        tester = std::make_unique<QAbstractItemModelTester>(
                menu.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        menu->setController(controller.get());
        // Comes last because it replaces every stored bar, whatever the state did with them while
        // starting.
        put(startBars());
    }
    void cleanup()
    {
        // The tester goes first because it listens to the menu, then the menu before its
        // controller, and the controller before the state in the fixture.
        tester.reset();
        menu.reset();
        controller.reset();
        // The cache writer is one instance shared by all tests, so its work for this state has to
        // end before the fixture goes; the store's pending writes are waited for next for the same
        // reason.
        QTRY_VERIFY(!CacheWriter::instance().busy());
        QCoro::waitFor(f->store->flushed());
        QTest::qWait(20); // the last outcomes are posted to this thread
        f.reset();
    }

    void choiceStoresWhatTheDropStores_data()
    {
        // The choices are the texts of the rows picked one after another. Every one but the last
        // must leave the menu open, and expected is the full set of bars afterwards, so changes to
        // other bars are caught too.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QList<QuickBar>>("expected");

        const QList<QuickBar> start = startBars();
        const QuickBar t1 = start[0], t2 = start[1], b1 = start[2];
        // Replaces only the left list of a bar; its right group and pins stay as they were.
        auto packages = [](const QuickBar &b, const QStringList &list) {
            return with(b, {.packages = list});
        };

        QTest::newRow("app added at the end")
                << "app:d" << QStringList {"Add to Top Quick Launch Bar"}
                << QList<QuickBar> {packages(t1, {"a", "b", "c", "d"}), t2, b1};
        // The first choice turns the menu into a list of positions. With a, b and c on the bar,
        // Position 1 lies before a and Position 4 after c.
        QTest::newRow("app added at the first position")
                << "app:d"
                << QStringList {"Add to Top Quick Launch Bar at a position…", "Position 1"}
                << QList<QuickBar> {packages(t1, {"d", "a", "b", "c"}), t2, b1};
        QTest::newRow("app added at the last position")
                << "app:d"
                << QStringList {"Add to Top Quick Launch Bar at a position…", "Position 4"}
                << QList<QuickBar> {packages(t1, {"a", "b", "c", "d"}), t2, b1};
        // The app is moved, not doubled: c leaves its old place and a, b, c becomes c, a, b.
        QTest::newRow("app already on the bar re-placed")
                << "app:c"
                << QStringList {"Add to Top Quick Launch Bar at a position…", "Position 1"}
                << QList<QuickBar> {packages(t1, {"c", "a", "b"}), t2, b1};
        // A custom bar keeps pinned entries in its right list, so the packages a, b, c are
        // untouched.
        QTest::newRow("app pinned right")
                << "app:d" << QStringList {"Pin right on Top Quick Launch Bar"}
                << QList<QuickBar> {with(t1, {.right = QStringList {"d"}}), t2, b1};
        // An automatic bar has no list of chosen apps to add to. It takes one fixed app for each
        // end, stored in pinRight or pinLeft.
        QTest::newRow("app fixed right on an automatic bar")
                << "app:d" << QStringList {"Fix it right on Top Quick Launch Bar 2"}
                << QList<QuickBar> {t1, with(t2, {.pinRight = QStringLiteral("d")}), b1};
        QTest::newRow("app fixed left on an automatic bar")
                << "app:d" << QStringList {"Fix it left on Top Quick Launch Bar 2"}
                << QList<QuickBar> {t1, with(t2, {.pinLeft = QStringLiteral("d")}), b1};
        QTest::newRow("entry moved left")
                << "entry:t1:b" << QStringList {"Move left"}
                << QList<QuickBar> {packages(t1, {"b", "a", "c"}), t2, b1};
        QTest::newRow("entry moved right")
                << "entry:t1:b" << QStringList {"Move right"}
                << QList<QuickBar> {packages(t1, {"a", "c", "b"}), t2, b1};
        // The row exists for the first entry too, but running it must leave every bar as it was,
        // so the expected bars are the start bars.
        QTest::newRow("first entry cannot move left")
                << "entry:t1:a" << QStringList {"Move left"} << start;
        // Source and target are the same bar here: the entry has to leave packages when it joins
        // right, or it would show twice.
        QTest::newRow("entry pinned right on its bar")
                << "entry:t1:a" << QStringList {"Pin right"}
                << QList<QuickBar> {
                           with(t1,
                                {.packages = QStringList {"b", "c"}, .right = QStringList {"a"}}),
                           t2, b1};
        // Two bars change for one choice: b1 receives the entry and t1 loses it. Checking only the
        // target would miss an entry left behind on its old bar.
        QTest::newRow("entry moved to another bar leaves its own")
                << "entry:t1:a" << QStringList {"Move to Bottom Quick Launch Bar"}
                << QList<QuickBar> {packages(t1, {"b", "c"}), t2, packages(b1, {"a"})};
        QTest::newRow("entry moved to another bar at a position")
                << "entry:t1:a"
                << QStringList {"Move to Bottom Quick Launch Bar at a position…", "Position 1"}
                << QList<QuickBar> {packages(t1, {"b", "c"}), t2, packages(b1, {"a"})};
        QTest::newRow("entry fixed on an automatic bar leaves its own")
                << "entry:t1:b" << QStringList {"Fix it left on Top Quick Launch Bar 2"}
                << QList<QuickBar> {packages(t1, {"a", "c"}),
                                    with(t2, {.pinLeft = QStringLiteral("b")}), b1};
        // The automatic bar has no stored package list from which d could be taken, so the removal
        // is recorded by adding d to the bar's skip list.
        QTest::newRow("entry of an automatic bar moved away joins its skip list")
                << "entry:t2:d" << QStringList {"Move to Bottom Quick Launch Bar"}
                << QList<QuickBar> {t1, with(t2, {.skip = QStringList {"d"}}), packages(b1, {"d"})};
        QTest::newRow("entry removed") << "entry:t1:b" << QStringList {"Remove from the bar"}
                                       << QList<QuickBar> {packages(t1, {"a", "c"}), t2, b1};
        // A top button is stored among the packages with its "top:" prefix, which tells it apart
        // from an app's package name.
        QTest::newRow("top button added to a custom bar")
                << "top:refresh" << QStringList {"Add to Bottom Quick Launch Bar"}
                << QList<QuickBar> {t1, t2, packages(b1, {"top:refresh"})};
    }
    void choiceStoresWhatTheDropStores()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, choices);
        QFETCH(QList<QuickBar>, expected);
        open(control);
        // With two choices the first must return true (1 < 2) and the second false (2 < 2); with
        // one choice the menu must close at once.
        for (qsizetype i = 0; i < choices.size(); ++i)
            QCOMPARE(choose(choices[i]), i + 1 < choices.size());
        // The stores finish through the event loop, so the comparison is repeated until it holds
        // or times out.
        QTRY_COMPARE(byId(f->settings->bars()), byId(expected));
        // Nothing more arrives later (a removal from the source after the drop).
        QTest::qWait(50);
        // For a case that expects no change the comparison above holds at once; only this second
        // look after the pause shows that nothing was stored.
        QCOMPARE(byId(f->settings->bars()), byId(expected));
    }

    void removalIsToldForTheBanner()
    {
        // The signal carries the bar's id and the app's name as shown, "Beta", not the package b.
        QSignalSpy removed(controller.get(), &BarController::entryRemoved);
        open(QStringLiteral("entry:t1:b"));
        choose(QStringLiteral("Remove from the bar"));
        QTRY_COMPARE(removed.count(), 1);
        QCOMPARE(removed[0][0].toString(), QStringLiteral("t1"));
        QCOMPARE(removed[0][1].toString(), QStringLiteral("Beta"));
    }

    void rightGroupEntryUnpinned()
    {
        // Replaces the start bars, since none of them has a right group.
        put({bar("t1", true, BarKind::Custom, {"a"}, {"b", "c"})});
        open(QStringLiteral("entry:t1:c"));
        // A pinned entry is offered the way back instead of a second pinning.
        QVERIFY(!texts().contains(QStringLiteral("Pin right")));
        choose(QStringLiteral("Unpin from the right"));
        // The entry goes to the end of the packages, after a, and b stays pinned. One bar is
        // stored, so no sorting by id is needed.
        QTRY_COMPARE(f->settings->bars(),
                     (QList<QuickBar> {bar("t1", true, BarKind::Custom, {"a", "c"}, {"b"})}));
    }

    // Each control is offered the places its drag could reach, and nothing in edit mode.
    void rowsOffered_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("rows");
        // The rows follow the bars: three for each custom bar, two for the automatic one, then the
        // two for apps. That makes 3 + 2 + 3 + 2 = 10.
        QTest::newRow("app") << "app:d"
                             << QStringList {"Add to Top Quick Launch Bar",
                                             "Add to Top Quick Launch Bar at a position…",
                                             "Pin right on Top Quick Launch Bar",
                                             "Fix it left on Top Quick Launch Bar 2",
                                             "Fix it right on Top Quick Launch Bar 2",
                                             "Add to Bottom Quick Launch Bar",
                                             "Add to Bottom Quick Launch Bar at a position…",
                                             "Pin right on Bottom Quick Launch Bar",
                                             "Hide Icon",
                                             "App Info"};
        // An automatic bar takes no top button; hiding and app information are for apps.
        QTest::newRow("top button") << "top:torch"
                                    << QStringList {"Add to Top Quick Launch Bar",
                                                    "Add to Top Quick Launch Bar at a position…",
                                                    "Pin right on Top Quick Launch Bar",
                                                    "Add to Bottom Quick Launch Bar",
                                                    "Add to Bottom Quick Launch Bar at a position…",
                                                    "Pin right on Bottom Quick Launch Bar"};
        // The bar the entry is on appears only through the moves within it, never as a target.
        // Both moves are offered although torch is the only entry.
        QTest::newRow("top button on a bar")
                << "entry:t1:top:torch"
                << QStringList {"Move left",
                                "Move right",
                                "Pin right",
                                "Move to Bottom Quick Launch Bar",
                                "Move to Bottom Quick Launch Bar at a position…",
                                "Pin right on Bottom Quick Launch Bar",
                                "Remove from the bar"};
    }
    void rowsOffered()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, rows);
        // No start bar holds a top button, so the bars are replaced for the case that opens one on
        // t1. The other controls are not on a bar and use the start bars.
        if (control.startsWith(QLatin1String("entry:")))
            put({bar("t1", true, BarKind::Custom, {"top:torch"}), bar("t2", true, BarKind::Often),
                 bar("b1", false, BarKind::Custom)});
        open(control);
        QCOMPARE(texts(), rows);
        // Edit mode drags nothing.
        f->state->setEditing(true);
        // The menu is filled anew after the switch, so this checks what opening in edit mode
        // offers, not what happens to a menu that was already open.
        open(control);
        QCOMPARE(texts(), QStringList {});
    }

    void barNames_data()
    {
        QTest::addColumn<QList<QuickBar>>("bars");
        QTest::addColumn<QString>("barId");
        QTest::addColumn<QString>("name");
        // Numbers count within a side, not over the whole list: z is third in the list but the
        // second bottom bar, hence "2", and the first bar of a side carries no number.
        const QList<QuickBar> mixed {bar("x", false, BarKind::Custom),
                                     bar("y", true, BarKind::Custom),
                                     bar("z", false, BarKind::Often)};
        QTest::newRow("first bottom") << mixed << "x"
                                      << "Bottom Quick Launch Bar";
        QTest::newRow("only top") << mixed << "y"
                                  << "Top Quick Launch Bar";
        QTest::newRow("second bottom") << mixed << "z"
                                       << "Bottom Quick Launch Bar 2";
        // An id that no bar has gives an empty name.
        QTest::newRow("unknown") << mixed << "w"
                                 << "";
    }
    void barNames()
    {
        QFETCH(QList<QuickBar>, bars);
        QFETCH(QString, barId);
        QFETCH(QString, name);
        QCOMPARE(BarMenuRules::barName(bars, barId), name);
    }
};

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(ContextMenusTest)
#include "tst_context_menus.moc"

// The rules of Quick Launch Bars on plain inputs: fits, automatic contents, drops, removals and
// the texts of rows and of the automatic bar dialog.

#include "bars/bar_rules.h"

#include <QHash>
#include <QTest>

#include <memory>

namespace {

// A top bar with the fixed id 1. It starts from BarRules::newBar, so the fields not given here
// hold what a newly made bar would have.
QuickBar customBar(const QStringList &packages, const QStringList &right = {})
{
    QuickBar bar = BarRules::newBar(QStringLiteral("1"), true, BarKind::Custom);
    bar.packages = packages;
    bar.right = right;
    return bar;
}

// A bottom bar with no pins, nothing skipped and a cap of 0, which means that the number of apps
// follows the fit.
QuickBar automaticBar(BarKind kind = BarKind::Often)
{
    return BarRules::newBar(QStringLiteral("2"), false, kind);
}

// The label is the package in capitals, so a result that used the label by mistake would not match
// the lower-case packages the tests expect.
AppPtr app(const QString &package)
{
    return std::make_shared<const App>(App {package.toUpper(), package, std::nullopt});
}

// Keeps the order of the apps, so the comparison covers sorting as well as filtering.
QStringList packagesOf(const QList<AppPtr> &apps)
{
    QStringList packages;
    for (const AppPtr &each : apps)
        packages.append(each->package);
    return packages;
}

} // namespace

// The rules are plain functions from a bar and some numbers to a new value, so these tests need no
// state, settings or files. Rules that change a bar return a changed copy and leave their input
// alone, which lets several checks start from the same bar.
class BarRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The fit is (width - 24) / 44 rounded down, less one for each pin, and kept within 1 to 50. A
    // width of 244 gives 220 / 44 = 5, or 3 with both pins; 111 gives 87 / 44, so 1; 3000 would
    // give 67 and is held at 50.
    void fitFor_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("pinLeft");
        QTest::addColumn<bool>("pinRight");
        QTest::addColumn<int>("fit");
        QTest::newRow("100 wide") << 100.0 << false << false << 1;
        QTest::newRow("never 0") << 30.0 << false << false << 1;
        QTest::newRow("negative room") << 0.0 << false << false << 1;
        QTest::newRow("at most 50") << 3000.0 << false << false << 50;
        QTest::newRow("244 wide") << 244.0 << false << false << 5;
        QTest::newRow("244 wide, both pins") << 244.0 << true << true << 3;
        QTest::newRow("244 wide, left pin") << 244.0 << true << false << 4;
        QTest::newRow("a 1000-pixel screen less 24") << 976.0 << false << false << 21;
        QTest::newRow("one pixel short of 2") << 111.0 << false << false << 1;
        QTest::newRow("exactly 2") << 112.0 << false << false << 2;
    }
    void fitFor()
    {
        QFETCH(double, width);
        QFETCH(bool, pinLeft);
        QFETCH(bool, pinRight);
        QFETCH(int, fit);
        // The pins are set only where the row asks for them, because an unset pin and a pin with
        // some value count differently in the fit.
        QuickBar bar = automaticBar();
        if (pinLeft)
            bar.pinLeft = QStringLiteral("a");
        if (pinRight)
            bar.pinRight = QStringLiteral("b");
        QCOMPARE(BarRules::fitFor(bar, width), fit);
    }

    // Edit mode leaves 850 of 1000 for the entries. The fit has to be taken from this smaller
    // width while the controls are showing.
    void rowWidthLeavesRoomForEditControls()
    {
        QCOMPARE(BarRules::rowWidth(1000, false), 1000.0);
        QCOMPARE(BarRules::rowWidth(1000, true), 850.0);
    }

    // The rule filters the sorted list and then cuts it off. Here hidden, left (pinned), skipped
    // and never (no use) drop out, which leaves a, b, c, d in their given order; a fit of 3 keeps
    // the first three.
    void barApps()
    {
        // Sorted as the bar's kind orders them; use counts and the hidden set filter.
        const QList<AppPtr> sorted {app("a"),       app("b"), app("hidden"), app("left"),
                                    app("skipped"), app("c"), app("d"),      app("never")};
        QHash<QString, UsageRecord> use;
        for (const char *package : {"a", "b", "hidden", "left", "skipped", "c", "d"})
            use.insert(QString::fromLatin1(package), UsageRecord {3, 100});
        // A package that isn't in the table yields a default record, which counts as never used.
        // That is what keeps never out of the row.
        const auto useOf = [&use](const QString &package) { return use.value(package); };
        const QSet<QString> hidden {QStringLiteral("hidden")};

        QuickBar bar = automaticBar();
        bar.pinLeft = QStringLiteral("left");
        bar.skip = {QStringLiteral("skipped")};
        // The filter runs before the cut. Cutting to three first would give a, b, hidden and so
        // only two apps.
        QCOMPARE(packagesOf(BarRules::barApps(bar, 3, sorted, hidden, useOf)),
                 (QStringList {"a", "b", "c"}));
        // A cap wins over the fit; fewer qualifying apps than the cap gives all of them.
        bar.cap = 10;
        QCOMPARE(packagesOf(BarRules::barApps(bar, 3, sorted, hidden, useOf)),
                 (QStringList {"a", "b", "c", "d"}));
        // A cap below the fit also wins: there is room for three, but one app is shown.
        bar.cap = 1;
        QCOMPARE(packagesOf(BarRules::barApps(bar, 3, sorted, hidden, useOf)), QStringList {"a"});
    }

    // The middle isn't padded with unused apps: u and v have empty records, so three apps come
    // back although the cap is 5 and the fit 20.
    void capFiveWithThreeUsedApps()
    {
        const QList<AppPtr> sorted {app("x"), app("y"), app("z"), app("u"), app("v")};
        const auto useOf = [](const QString &package) {
            return package == QLatin1String("u") || package == QLatin1String("v")
                    ? UsageRecord {}
                    : UsageRecord {1, 5};
        };
        QuickBar bar = automaticBar(BarKind::Recent);
        bar.cap = 5;
        QCOMPARE(packagesOf(BarRules::barApps(bar, 20, sorted, {}, useOf)),
                 (QStringList {"x", "y", "z"}));
        QCOMPARE(BarRules::sortOf(BarKind::Recent), AppSort::Recent);
        QCOMPARE(BarRules::sortOf(BarKind::Often), AppSort::Often);
    }

    // Each occurrence of the id goes, including the second a in the left group, and the rest of
    // the record, such as the id, stays as it was.
    void removedFromCustomLeavesBothGroups()
    {
        const auto changed = BarRules::removedFrom(customBar({"a", "b", "a"}, {"a", "c"}),
                                                   QStringLiteral("a"));
        QVERIFY(changed);
        QCOMPARE(changed->packages, QStringList {"b"});
        QCOMPARE(changed->right, QStringList {"c"});
        QCOMPARE(changed->id, QStringLiteral("1"));
    }

    // One call undoes one thing. An app pinned at both ends needs two removals to lose its pins
    // and a third to be skipped, so each call must be given the result of the one before.
    void removedFromAutomaticInOrder()
    {
        QuickBar bar = automaticBar();
        bar.pinLeft = QStringLiteral("a");
        bar.pinRight = QStringLiteral("a");
        // The left pin goes first, then the right pin, then the app is skipped once.
        auto changed = BarRules::removedFrom(bar, QStringLiteral("a"));
        QVERIFY(changed);
        QCOMPARE(changed->pinLeft, std::nullopt);
        QCOMPARE(changed->pinRight, std::optional<QString>(QStringLiteral("a")));
        QVERIFY(changed->skip.isEmpty());
        changed = BarRules::removedFrom(*changed, QStringLiteral("a"));
        QVERIFY(changed);
        QCOMPARE(changed->pinRight, std::nullopt);
        QVERIFY(changed->skip.isEmpty());
        changed = BarRules::removedFrom(*changed, QStringLiteral("a"));
        QVERIFY(changed);
        QCOMPARE(changed->skip, QStringList {"a"});
        // Twice: nothing to change, nothing to save.
        QCOMPARE(BarRules::removedFrom(*changed, QStringLiteral("a")), std::nullopt);
    }

    // The place is (x - 8) / 44 rounded, then kept between 0 and the length. For 30 that is 0.5,
    // which rounds to 1; for 700 it is about 15.7, so 3 with three entries; for -14 it is -0.5,
    // which rounds to -1 and becomes 0. The length itself is allowed, as it means after the last
    // entry.
    void dropIndex_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("index");
        QTest::newRow("x 8") << 8.0 << 5 << 0;
        QTest::newRow("x 30, half rounds up") << 30.0 << 5 << 1;
        QTest::newRow("x 52") << 52.0 << 5 << 1;
        QTest::newRow("x 700 with 3 entries") << 700.0 << 3 << 3;
        QTest::newRow("left of the row") << -100.0 << 3 << 0;
        QTest::newRow("x -14, half away from zero") << -14.0 << 3 << 0;
        QTest::newRow("empty list") << 400.0 << 0 << 0;
    }
    void dropIndex()
    {
        QFETCH(double, x);
        QFETCH(int, length);
        QFETCH(int, index);
        QCOMPARE(BarRules::dropIndex(x, length), index);
    }

    // The entry is first taken out of both groups and the place is then counted in what remains.
    // Moving c to 30 leaves a, b, gives place 1 and so a, c, b. On a width of 1200, 700 still
    // belongs to the left group and 850 to the right one, where a new entry goes to the end of the
    // list.
    void droppedOnCustom_data()
    {
        QTest::addColumn<QStringList>("packages");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<double>("x");
        QTest::addColumn<QStringList>("packagesAfter");
        QTest::addColumn<QStringList>("rightAfter");
        QTest::newRow("700 on 1200 goes last")
                << QStringList {"a", "b", "c"} << QStringList {} << "n" << 700.0
                << QStringList {"a", "b", "c", "n"} << QStringList {};
        QTest::newRow("850 on 1200 pins right")
                << QStringList {"a", "b", "c"} << QStringList {"r"} << "n" << 850.0
                << QStringList {"a", "b", "c"} << QStringList {"r", "n"};
        QTest::newRow("the dropped id leaves first")
                << QStringList {"a", "b", "c", "d"} << QStringList {} << "d" << 700.0
                << QStringList {"a", "b", "c", "d"} << QStringList {};
        QTest::newRow("from the right group to the left")
                << QStringList {"a"} << QStringList {"r", "s"} << "r" << 8.0
                << QStringList {"r", "a"} << QStringList {"s"};
        QTest::newRow("moved within the left group")
                << QStringList {"a", "b", "c"} << QStringList {} << "c" << 30.0
                << QStringList {"a", "c", "b"} << QStringList {};
    }
    void droppedOnCustom()
    {
        QFETCH(QStringList, packages);
        QFETCH(QStringList, right);
        QFETCH(QString, entry);
        QFETCH(double, x);
        QFETCH(QStringList, packagesAfter);
        QFETCH(QStringList, rightAfter);
        // The width of 1200 is the same for all rows, so x alone decides the side.
        const QuickBar after = BarRules::droppedOn(customBar(packages, right), entry, x, 1200);
        QCOMPARE(after.packages, packagesAfter);
        QCOMPARE(after.right, rightAfter);
    }

    // An automatic bar has no places to drop between: a drop sets the pin of the half it lands in,
    // and the app leaves skip, because an app can't be both pinned and skipped.
    void droppedOnAutomatic()
    {
        QuickBar bar = automaticBar();
        bar.skip = {QStringLiteral("a"), QStringLiteral("b")};
        bar.pinLeft = QStringLiteral("p");
        // The right half (from exactly half) pins right and the app leaves skip.
        QuickBar after = BarRules::droppedOn(bar, QStringLiteral("a"), 600, 1200);
        QCOMPARE(after.pinRight, std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(after.pinLeft, std::optional<QString>(QStringLiteral("p")));
        QCOMPARE(after.skip, QStringList {"b"});
        // The left pin dropped on the right half stands at both ends.
        after = BarRules::droppedOn(bar, QStringLiteral("p"), 900, 1200);
        QCOMPARE(after.pinLeft, std::optional<QString>(QStringLiteral("p")));
        QCOMPARE(after.pinRight, std::optional<QString>(QStringLiteral("p")));
        // One pixel short of half counts as left. The new app b replaces p there, since each end
        // holds a single pin.
        after = BarRules::droppedOn(bar, QStringLiteral("b"), 599, 1200);
        QCOMPARE(after.pinLeft, std::optional<QString>(QStringLiteral("b")));
        QCOMPARE(after.skip, QStringList {"a"});
    }

    // The result is the pointer less the grab offset, plus 22, which is half of a 44 wide entry:
    // 100 - 30 + 22 = 92. Drops are thus judged by the middle of an entry's width, wherever the
    // picture was grabbed.
    void dropXIsTheFeedbackCornerMovedRight()
    {
        QCOMPARE(BarRules::dropX(100, 30), 92.0);
        QCOMPARE(BarRules::dropX(10, 0), 32.0);
    }

    // Top buttons fit only on custom bars, as automatic bars are filled with apps. When the last
    // argument is true, an app is refused on both kinds.
    void accepts()
    {
        const QString top = topButtonId(TopButton::Refresh);
        QVERIFY(BarRules::accepts(customBar({}), top, false));
        QVERIFY(BarRules::accepts(customBar({}), QStringLiteral("app"), false));
        QVERIFY(!BarRules::accepts(automaticBar(), top, false));
        QVERIFY(BarRules::accepts(automaticBar(), QStringLiteral("app"), false));
        QVERIFY(!BarRules::accepts(customBar({}), QStringLiteral("app"), true));
        QVERIFY(!BarRules::accepts(automaticBar(), QStringLiteral("app"), true));
    }

    // A caption ends in the word fit while the cap is 0 and in the number otherwise. On a custom
    // bar the label for pinning right needs both flags to be true; with either one false it falls
    // back to the plain text for adding.
    void texts()
    {
        QCOMPARE(BarRules::hint(customBar({})),
                 QStringLiteral("No apps yet: tap \u270E to add some"));
        QCOMPARE(BarRules::hint(automaticBar()), QStringLiteral("Fills as you use apps"));
        QCOMPARE(BarRules::caption(customBar({})), QStringLiteral("Custom"));
        QuickBar often = automaticBar(BarKind::Often);
        QCOMPARE(BarRules::caption(often), QStringLiteral("Most used \u00B7 fit"));
        often.cap = 7;
        QCOMPARE(BarRules::caption(often), QStringLiteral("Most used \u00B7 7"));
        QCOMPARE(BarRules::caption(automaticBar(BarKind::Recent)),
                 QStringLiteral("Recent \u00B7 fit"));
        QCOMPARE(BarRules::dropLabel(customBar({}), true, true),
                 QStringLiteral("Drop to pin it right"));
        QCOMPARE(BarRules::dropLabel(customBar({}), false, true),
                 QStringLiteral("Drop to add it here"));
        QCOMPARE(BarRules::dropLabel(customBar({}), true, false),
                 QStringLiteral("Drop to add it here"));
        QCOMPARE(BarRules::dropLabel(often, false, false),
                 QStringLiteral("Left half: fix it left \u00B7 right half: fix it right"));
    }

    // The dialog's number is stored as a cap only when it differs from the fit. A stored 0 lets
    // the bar adapt to another screen width, while a stored 21 would hold it at 21.
    void automaticDialog()
    {
        // A 1000-pixel screen: 976 wide, 21 fit; the slider shows 20 but the number stays 21.
        const QuickBar bar = automaticBar();
        const double number = BarRules::autoStartNumber(bar, 976);
        QCOMPARE(number, 21.0);
        QCOMPARE(BarRules::numberText(number), QStringLiteral("Number of apps: 21"));
        QCOMPARE(BarRules::fitText(21), QStringLiteral("About 21 fit without scrolling"));
        QCOMPARE(BarRules::savedCap(number, 21), 0);
        QVERIFY(!BarRules::moreThanFit(21, number));
        // Fit 12, slider at 15: the warning shows and 15 is kept; back at 12 it is 0 again.
        QVERIFY(BarRules::moreThanFit(12, 15));
        QCOMPARE(BarRules::savedCap(15, 12), 15);
        QCOMPARE(BarRules::savedCap(12, 12), 0);
        // The slider's value is rounded before it is compared, so 12.4 counts as 12 and still
        // follows the fit.
        QCOMPARE(BarRules::savedCap(12.4, 12), 0);
        // A bar that followed the fit (28) and then had an end pinned (fit now 27) still follows
        // it when the number was left alone; a number moved, or a bar with a cap, is kept.
        QCOMPARE(BarRules::savedCap(28, 27, 0, 28), 0);
        QCOMPARE(BarRules::savedCap(25, 27, 0, 28), 25);
        // The same number is kept here because the bar already had a cap of 28, which was a choice
        // and not a fit.
        QCOMPARE(BarRules::savedCap(28, 27, 28, 28), 28);
        // A bar with a cap starts at its cap.
        QuickBar capped = bar;
        capped.cap = 4;
        QCOMPARE(BarRules::autoStartNumber(capped, 976), 4.0);
        // Halves round up, so 2.5 becomes 3 and not the nearest even number.
        QCOMPARE(BarRules::roundedNumber(2.5), 3);
    }

    // The number comes from the first of three sources that applies: the slider once it has moved,
    // then a cap other than 0, then the fit. An empty moved means untouched, which is not the same
    // as a slider moved onto the fit.
    void shownNumber_data()
    {
        QTest::addColumn<int>("startCap");
        QTest::addColumn<int>("fit");
        QTest::addColumn<std::optional<double>>("moved");
        QTest::addColumn<double>("shown");
        // Following the fit: a pin made in the dialog that lowers the fit lowers the number.
        QTest::newRow("follows the fit") << 0 << 21 << std::optional<double>() << 21.0;
        QTest::newRow("follows a lower fit") << 0 << 20 << std::optional<double>() << 20.0;
        QTest::newRow("a cap stays") << 4 << 20 << std::optional<double>() << 4.0;
        // Once the slider moved, its number holds whatever the fit does.
        QTest::newRow("moved") << 0 << 20 << std::optional<double>(7.4) << 7.4;
        QTest::newRow("moved from a cap") << 4 << 20 << std::optional<double>(12.0) << 12.0;
        QTest::newRow("moved onto the fit") << 0 << 20 << std::optional<double>(20.0) << 20.0;
    }

    void shownNumber()
    {
        QFETCH(int, startCap);
        QFETCH(int, fit);
        QFETCH(std::optional<double>, moved);
        QFETCH(double, shown);
        QCOMPARE(BarRules::shownNumber(startCap, fit, moved), shown);
    }

    // Compares the exact text, so the order of the keys matters too. The right group, the pins and
    // skip are left out of the record while they are empty, whereas packages and cap are written
    // even then.
    void newBarIsEmpty()
    {
        const QuickBar bar = BarRules::newBar(QStringLiteral("123"), false, BarKind::Recent);
        QCOMPARE(bar.toJson().dump(),
                 std::string(R"({"id":"123","top":false,"kind":"recent","packages":[],"cap":0})"));
    }
};

// These tests use no window or item, so they run without a GUI application.
QTEST_GUILESS_MAIN(BarRulesTest)
#include "tst_bar_rules.moc"

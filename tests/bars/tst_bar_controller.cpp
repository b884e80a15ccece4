// The bar operations on a real home state and real settings files: contents of custom and
// automatic bars against the catalogue, removals, drops (with the removal from the source bar
// after the drop is stored), and the end of a drag that nobody took.

#include "../core_state/state_fixture.h"

#include "bars/bar_controller.h"
#include "bars/bar_entries_model.h"
#include "bars/bar_rules.h"
#include "catalogue/home_cache.h"
#include "tools/home_tools.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a bar record directly, always as a top bar, and leaves fields such as skip, the pins and
// cap at their defaults, so a test that needs them sets them on the result before storing it.
QuickBar bar(const QString &id, BarKind kind, const QStringList &packages = {},
             const QStringList &right = {})
{
    QuickBar made;
    made.id = id;
    made.top = true;
    made.kind = kind;
    made.packages = packages;
    made.right = right;
    return made;
}

// Reduces entries to their ids in display order, so one comparison checks both which entries are
// there and how they are arranged.
QStringList idsOf(const QList<BarController::Entry> &entries)
{
    QStringList ids;
    for (const auto &entry : entries)
        ids.append(entry.id);
    return ids;
}

} // namespace

// Each test stores its bars with put, acts through the controller, a view or a model, then reads
// the record back with stored. QtTest runs init and cleanup around each test method and each data
// row, so no bar, use count or drag carries over. Changes made through a task are awaited with
// QCoro::waitFor. Calls that only start a change, such as putBar and addBar, are followed by QTRY
// checks, because the new record may arrive later through the event loop.
class BarControllerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<StateFixture> f;
    // Holds a plain pointer to the state inside the fixture, so it must be destroyed before the
    // fixture is.
    std::unique_ptr<BarController> controller;

    // Looks the bar up afresh on each call, so a check made after a change sees the new record and
    // not an old copy. The id must name a bar that exists, since value() unwraps the result with
    // no test before it.
    QuickBar stored(const QString &id) const { return controller->barById(id).value(); }
    // Replaces whatever bars are stored with the given ones. Each removal and addition is awaited
    // before the next begins, so the writes can't overlap and the order of the stored bars follows
    // from the order of the list.
    void put(const QList<QuickBar> &bars)
    {
        for (const QuickBar &old : f->settings->bars())
            QCoro::waitFor(f->settings->removeBar(old));
        for (const QuickBar &each : bars)
            QCoro::waitFor(f->settings->addBar(each));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StateFixture>();
        // The reply must be in place before initState, which starts the loading of the apps. The
        // labels differ from the packages, and Gamma is c while Delta is d, so a list ordered by
        // label can be told from one ordered by package.
        f->reply = appsReply({{QStringLiteral("Alpha"), QStringLiteral("a"), std::nullopt},
                              {QStringLiteral("Beta"), QStringLiteral("b"), std::nullopt},
                              {QStringLiteral("Gamma"), QStringLiteral("c"), std::nullopt},
                              {QStringLiteral("Delta"), QStringLiteral("d"), std::nullopt}});
        HomeScreenState &state = f->make();
        state.initState();
        // The apps arrive after initState has returned, so the test waits for all four. A
        // controller used earlier would find an empty catalogue and treat each package as not
        // installed.
        QTRY_COMPARE(state.apps().size(), 4);
        controller = std::make_unique<BarController>();
        controller->setState(&state);
    }
    void cleanup()
    {
        // The controller goes first because it still points at the state that f.reset() destroys
        // at the end.
        controller.reset();
        // Nothing of this run may still be writing when its state and files go away.
        QTRY_VERIFY(!CacheWriter::instance().busy());
        // Waits until the settings store has written what was queued, so that no write is left
        // over when the fixture and its files disappear.
        QCoro::waitFor(f->store->flushed());
        QTest::qWait(20); // the last outcomes are posted to this thread
        f.reset();
    }

    // An id that is neither an installed app nor a top button is left out of what is shown but
    // stays in the record, so the entry can return if the app does.
    void customContentsKeepUnknownIds()
    {
        // Appended in order: addBar puts a top bar last.
        put({bar("c", BarKind::Custom, {"b", "gone", "top:refresh", "a"}, {"c", "gone", "d"})});
        // A fit of 1 is passed on purpose: a custom bar shows its entries whatever fits, so three
        // still come back in the middle.
        const auto contents = controller->contents(stored("c"), 1);
        QVERIFY(contents.start.isEmpty());
        QCOMPARE(idsOf(contents.middle), (QStringList {"b", "top:refresh", "a"}));
        QCOMPARE(contents.middle[1].button, std::optional(TopButton::Refresh));
        // The right group's first element stands rightmost.
        QCOMPARE(idsOf(contents.end), (QStringList {"d", "c"}));
        // All four left ids are still stored, gone among them, although only three were shown.
        QCOMPARE(stored("c").packages.size(), 4);
    }

    // An automatic bar fills its middle with used apps, most used first, and takes its two ends
    // from the pins. Being hidden or unused keeps an app out of the middle but not out of a pinned
    // end.
    void automaticContents()
    {
        // b used three times, a once; c and d never.
        for (const char *package : {"b", "b", "b", "a"})
            QCoro::waitFor(f->state->launch(QString::fromLatin1(package)));
        QCoro::waitFor(f->settings->setHidden(QStringLiteral("d"), true));
        QuickBar often = bar("o", BarKind::Often);
        often.pinLeft = QStringLiteral("d"); // hidden and never used, still shown at its end
        often.pinRight = QStringLiteral("gone"); // not installed: nothing
        put({often});
        // Room for five doesn't pad the row: c was never used, and d is both hidden and pinned, so
        // two apps remain.
        auto contents = controller->contents(stored("o"), 5);
        QCOMPARE(idsOf(contents.start), QStringList {"d"});
        QCOMPARE(idsOf(contents.middle), (QStringList {"b", "a"}));
        QVERIFY(contents.end.isEmpty());

        BarEntriesModel model;
        QAbstractItemModelTester tester(&model);
        model.setController(controller.get());
        model.setBarId(QStringLiteral("o"));
        model.setFit(5);
        // The model's rows are the middle part alone. The pinned d stands at the start of the
        // contents and isn't counted here.
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(0), BarEntriesModel::LabelRole).toString(),
                 QStringLiteral("Beta"));
        // Skipping an app changes only its row.
        QCoro::waitFor(controller->removeFromBar(QStringLiteral("o"), QStringLiteral("a")));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(stored("o").skip, QStringList {"a"});
    }

    // What a removal changes depends on the kind: a custom bar loses the id from both groups,
    // while an automatic bar first gives up a pin and leaves skip alone.
    void removeFromBar()
    {
        QuickBar often = bar("o", BarKind::Often);
        often.pinLeft = QStringLiteral("a");
        put({bar("c", BarKind::Custom, {"a", "b"}, {"a"}), often});
        QCoro::waitFor(controller->removeFromBar(QStringLiteral("c"), QStringLiteral("a")));
        QCOMPARE(stored("c").packages, QStringList {"b"});
        QVERIFY(stored("c").right.isEmpty());
        QCoro::waitFor(controller->removeFromBar(QStringLiteral("o"), QStringLiteral("a")));
        QCOMPARE(stored("o").pinLeft, std::nullopt);
        // Only the pin went. The app isn't skipped as well, so it may still appear in the middle
        // once it has been used.
        QVERIFY(stored("o").skip.isEmpty());
        // A bar that is gone: nothing happens.
        const QString before = f->settings->snapshot();
        QCoro::waitFor(controller->removeFromBar(QStringLiteral("nope"), QStringLiteral("a")));
        QCOMPARE(f->settings->snapshot(), before);
    }

    // The argument of entryDragEnded says whether some target took the drop. Only false removes
    // the entry from its bar, and only then is entryRemoved sent.
    void releasedWhereNothingTakesIt()
    {
        put({bar("c", BarKind::Custom, {"a", "b"})});
        QSignalSpy removed(controller.get(), &BarController::entryRemoved);
        // A drop that something took leaves the bar alone.
        controller->entryDragStarted(QStringLiteral("c"), QStringLiteral("a"));
        QCoro::waitFor(controller->entryDragEnded(true));
        QCOMPARE(stored("c").packages, (QStringList {"a", "b"}));
        QCOMPARE(removed.count(), 0);
        // Let go where nothing takes it: the entry leaves, and the removal is told with the
        // entry's name and the bar as it was, which undoes it.
        controller->entryDragStarted(QStringLiteral("c"), QStringLiteral("a"));
        QCoro::waitFor(controller->entryDragEnded(false));
        QCOMPARE(stored("c").packages, QStringList {"b"});
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed[0][0].toString(), QStringLiteral("c"));
        QCOMPARE(removed[0][1].toString(), QStringLiteral("Alpha"));
        // The signal's third value is the complete bar from before the removal. Putting it back
        // restores a at its old place before b, which the id alone couldn't do. putBar isn't
        // awaited, hence the QTRY check.
        controller->putBar(removed[0][2].toMap());
        QTRY_COMPARE(stored("c").packages, (QStringList {"a", "b"}));
    }

    void dropFromOneBarOnAnother()
    {
        put({bar("c", BarKind::Custom, {"b", "c", "d"}), bar("o", BarKind::Often)});
        QQuickItem area;
        area.setWidth(1200);
        // Registers the item as the drop area of bar c. Its width of 1200 decides which side a
        // drop falls on, and o gets no area until the end of the test, which the last step relies
        // on.
        controller->setBarKey(QStringLiteral("c"), &area);
        // Tells the state which bar the entry comes from. acceptDrop needs this to know where to
        // take the entry away once it is stored in the target.
        f->state->setBarDrag(HomeScreenState::BarDrag {QStringLiteral("o"), QStringLiteral("a")});
        // The pointer at 700 with the picture grabbed at 22: x = 700.
        QCoro::waitFor(controller->acceptDrop(QStringLiteral("c"), QStringLiteral("a"),
                                              QPointF(700, 10), 22));
        // The x of 700 lies far beyond the three entries, so the place is limited to the end of
        // the left group and a is appended.
        QCOMPARE(stored("c").packages, (QStringList {"b", "c", "d", "a"}));
        // The source is automatic, so leaving it means being skipped there, even though a was
        // never used and wasn't showing.
        QCOMPARE(stored("o").skip, QStringList {"a"});
        // Within one bar the entry is only re-placed.
        f->state->setBarDrag(HomeScreenState::BarDrag {QStringLiteral("c"), QStringLiteral("a")});
        QCoro::waitFor(controller->acceptDrop(QStringLiteral("c"), QStringLiteral("a"),
                                              QPointF(850, 10), 22));
        // At 850 of 1200 the drop counts as right. The entry leaves the left group before it joins
        // the right one, so it never stands in both.
        QCOMPARE(stored("c").packages, (QStringList {"b", "c", "d"}));
        QCOMPARE(stored("c").right, QStringList {"a"});
        // A bar without a drop area on screen takes nothing.
        const QString before = f->settings->snapshot();
        QCoro::waitFor(controller->acceptDrop(QStringLiteral("o"), QStringLiteral("b"),
                                              QPointF(10, 10), 0));
        QCOMPARE(f->settings->snapshot(), before);
    }

    // Top buttons leave a custom bar the same way apps do, and the end of a drag clears the drag
    // state whatever happens to the entry.
    void dragEndedNowhereRemovesTheEntry()
    {
        put({bar("c", BarKind::Custom, {"a", "top:torch"})});
        controller->entryDragStarted(QStringLiteral("c"), QStringLiteral("top:torch"));
        QVERIFY(f->state->dragging());
        QCoro::waitFor(controller->entryDragEnded(false));
        QVERIFY(!f->state->dragging());
        // Both the dragging flag and the remembered source bar must be cleared; a source left
        // behind would be taken for the origin of the next drop.
        QCOMPARE(f->state->barDrag(), std::nullopt);
        QCOMPARE(stored("c").packages, QStringList {"a"});
        // Accepted somewhere: the entry stays.
        controller->entryDragStarted(QStringLiteral("c"), QStringLiteral("a"));
        QCoro::waitFor(controller->entryDragEnded(true));
        QCOMPARE(stored("c").packages, QStringList {"a"});
    }

    // Only a custom bar becomes the hovered bar. Calls for other bars must not disturb a hover
    // that belongs to it.
    void hoverTracksCustomBarsOnly()
    {
        put({bar("c", BarKind::Custom), bar("o", BarKind::Recent)});
        QQuickItem custom;
        custom.setWidth(900);
        QQuickItem automatic;
        automatic.setWidth(900);
        controller->setBarKey(QStringLiteral("c"), &custom);
        controller->setBarKey(QStringLiteral("o"), &automatic);
        // With a grab offset of 0 the drop point is 700 + 22 = 722 of 900, far enough along to
        // count as right.
        controller->hoverAt(QStringLiteral("c"), QPointF(700, 0), 0);
        QCOMPARE(f->state->hoverBar(), std::optional<QString>(QStringLiteral("c")));
        QVERIFY(f->state->hoverRight());
        QCOMPARE(controller->dropLabelFor(QStringLiteral("c")),
                 QStringLiteral("Drop to pin it right"));
        controller->hoverAt(QStringLiteral("o"), QPointF(100, 0), 0);
        QCOMPARE(f->state->hoverBar(), std::optional<QString>(QStringLiteral("c")));
        // Leaving a bar clears the hover only if that bar is the hovered one. A late leave from o
        // would otherwise wipe out the hover of c.
        controller->leaveBar(QStringLiteral("o"));
        QCOMPARE(f->state->hoverBar(), std::optional<QString>(QStringLiteral("c")));
        controller->leaveBar(QStringLiteral("c"));
        QCOMPARE(f->state->hoverBar(), std::nullopt);
    }

    // The editing helpers work on maps and store nothing; only addBar and putBar write. A dialog
    // can therefore chain several changes and save them once.
    void addAndChangeBars()
    {
        // Fixes the time, because a new bar's id is the current time in microseconds written as
        // text.
        HomeTime::Fake clock;
        clock.setMicros(1700000000123456);
        const QVariantMap made = controller->newBar(false, QStringLiteral("often"));
        QCOMPARE(made.value("id").toString(), QStringLiteral("1700000000123456"));
        put({bar("first", BarKind::Custom)});
        // The 976 wide row fits (976 - 24) / 44 = 21 whole entries. The chosen number is also 21,
        // so the bar goes on following the fit instead of being held at 21.
        controller->addBar(controller->autoSaved(made, 21, 976));
        QTRY_COMPARE(f->settings->bars().size(), 2);
        // A bottom bar goes first; the number equal to the fit stores cap 0.
        QCOMPARE(f->settings->bars().first().id, QStringLiteral("1700000000123456"));
        QCOMPARE(f->settings->bars().first().cap, 0);
        // Custom -> automatic -> custom keeps the lists in the record.
        put({bar("c", BarKind::Custom, {"a"}, {"b"})});
        // Each helper takes the map the one before it returned. Starting again from barMap would
        // lose the earlier change, as nothing has been stored yet.
        QVariantMap changed = controller->withKind(controller->barMap(QStringLiteral("c")),
                                                   QStringLiteral("recent"));
        changed = controller->withPin(changed, true, QStringLiteral("d"));
        // The width is 596, which holds 13 entries; the left pin set just before takes one,
        // leaving a fit of 12. The number 15 differs from that, so it is stored as the cap.
        controller->putBar(controller->autoSaved(changed, 15, 12 * 44 + 24 + 44));
        QTRY_COMPARE(stored("c").kind, BarKind::Recent);
        QCOMPARE(stored("c").cap, 15);
        QCOMPARE(stored("c").packages, QStringList {"a"});
        QCOMPARE(controller->pinLabel(QStringLiteral("d")), QStringLiteral("Delta"));
        QCOMPARE(controller->pinLabel(QVariant()), QStringLiteral("None"));
        // Giving a bar lists also makes it custom. The pin and the cap have no effect on a custom
        // bar but stay stored, ready for a change back to an automatic kind.
        controller->putBar(
                controller->withLists(controller->barMap(QStringLiteral("c")), {"c"}, {}));
        QTRY_COMPARE(stored("c").kind, BarKind::Custom);
        QCOMPARE(stored("c").pinLeft, std::optional<QString>(QStringLiteral("d")));
        QCOMPARE(stored("c").cap, 15);
    }

    // The current kind is marked by a trailing check, and a row that isn't current has no such key
    // at all.
    void kindMenuAndEditorRows()
    {
        const QVariantList items = controller->kindItems(QStringLiteral("often"));
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].toMap().value("label").toString(), QStringLiteral("Custom Quick Launch"));
        QVERIFY(!items[0].toMap().contains("trailing"));
        QCOMPARE(items[1].toMap().value("trailing").toString(), QStringLiteral("check"));
        QCOMPARE(items[2].toMap().value("value").toString(), QStringLiteral("recent"));

        // Ids in either list are left out. Top buttons come first, then apps by label, which puts
        // Delta (d) before Gamma (c).
        const QVariantList rows = controller->addRows({"top:refresh", "b"}, {"a"});
        QStringList ids;
        for (const QVariant &row : rows)
            ids.append(row.toMap().value("id").toString());
        QCOMPARE(ids,
                 (QStringList {"top:torch", "top:androidSettings", "top:homeSettings", "d", "c"}));
        QCOMPARE(controller->entryInfo(QStringLiteral("gone")).value("label").toString(),
                 QStringLiteral("gone"));
        // An editor row names the button, whatever its state: never "Flashlight on".
        QCOMPARE(rows[0].toMap().value("title").toString(), QStringLiteral("Flashlight"));
        QCOMPARE(controller->entryInfo(QStringLiteral("top:torch")).value("title").toString(),
                 QStringLiteral("Flashlight"));
        QCOMPARE(controller->entryInfo(QStringLiteral("gone")).value("kind").toString(),
                 QStringLiteral("unknown"));
    }

    // A bar's view tells its texts, its fit and its drop label apart: a hover re-runs only the
    // drop label's bindings, edit mode only the fit's.
    void barViewNotifiesWhatChanged()
    {
        put({bar("c", BarKind::Custom, {"a"})});
        QQuickItem area;
        area.setWidth(900);
        controller->setBarKey(QStringLiteral("c"), &area);
        BarView view;
        view.setController(controller.get());
        view.setBarId(QStringLiteral("c"));
        // Room for exactly 20 entries: 24 of fixed space and 44 for each entry.
        view.setAvailable(24 + 44 * 20);
        QVERIFY(view.custom());
        QCOMPARE(view.caption(), QStringLiteral("Custom"));
        QCOMPARE(view.fit(), 20);
        QCOMPARE(view.dropLabel(), QStringLiteral("Drop to add it here"));
        // The spies are made after the view is set up, so the signals of the setup aren't counted
        // and each later count belongs to one step.
        QSignalSpy texts(&view, &BarView::textsChanged);
        QSignalSpy fit(&view, &BarView::fitChanged);
        QSignalSpy label(&view, &BarView::dropLabelChanged);

        controller->hoverAt(QStringLiteral("c"), QPointF(700, 0), 0);
        QCOMPARE(view.dropLabel(), QStringLiteral("Drop to pin it right"));
        QCOMPARE(label.size(), 1);
        f->state->setEditing(true);
        // Edit mode narrows the row, so fewer than 20 fit. The view must agree with the
        // controller's own calculation for the same width.
        QCOMPARE(view.fit(), controller->rowFit(QStringLiteral("c"), 24 + 44 * 20));
        QVERIFY(view.fit() < 20);
        QCOMPARE(fit.size(), 1);
        // Neither the hover nor edit mode touched the texts. This has to be checked before the
        // kind changes below, which does send textsChanged.
        QCOMPARE(texts.size(), 0);

        controller->putBar(controller->withKind(controller->barMap(QStringLiteral("c")),
                                                QStringLiteral("recent")));
        QTRY_VERIFY(!view.custom());
        QCOMPARE(texts.size(), 1);
        QCOMPARE(view.hint(), BarRules::hint(stored("c")));
    }

    // The flashlight's entry says what a press does now, and changes in place when it flips.
    void flashlightEntryChangesInPlace()
    {
        put({bar("c", BarKind::Custom, {"top:torch", "a"})});
        BarEntriesModel model;
        QAbstractItemModelTester tester(&model);
        model.setController(controller.get());
        model.setBarId(QStringLiteral("c"));
        // The light is off, so the label offers to turn it on.
        QCOMPARE(model.data(model.index(0), BarEntriesModel::LabelRole).toString(),
                 QStringLiteral("Flashlight on"));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Sets the shown state directly on the tool states of this home state, without working a
        // real flashlight.
        ToolStates::of(f->state.get())->show(QStringLiteral("torch"), true);
        QCOMPARE(model.data(model.index(0), BarEntriesModel::LabelRole).toString(),
                 QStringLiteral("Flashlight off"));
        // One dataChanged from row 0 to row 0 and no removed rows: the delegate stays in place,
        // and the app next to it isn't refreshed.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 0);
        QCOMPARE(removed.size(), 0);
    }

    // The column to is the row where the entry ends up, counted after the move. Moving 0 to 3
    // therefore makes a the last of four, where Qt's beginMoveRows would want 4 as its
    // destination.
    void editorListMoves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("after");
        const QStringList same {"a", "b", "c", "d"};
        QTest::newRow("down to the end") << 0 << 3 << QStringList {"b", "c", "d", "a"};
        QTest::newRow("down one") << 1 << 2 << QStringList {"a", "c", "b", "d"};
        QTest::newRow("up to the start") << 3 << 0 << QStringList {"d", "a", "b", "c"};
        QTest::newRow("up one") << 2 << 1 << QStringList {"a", "c", "b", "d"};
        // Alt+Up on the first row and Alt+Down on the last change nothing.
        QTest::newRow("above the first") << 0 << -1 << same;
        QTest::newRow("below the last") << 3 << 4 << same;
        QTest::newRow("in place") << 2 << 2 << same;
    }

    void editorListMoves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, after);
        BarPicksModel model;
        QAbstractItemModelTester tester(&model);
        model.setController(controller.get());
        model.setIds({"a", "b", "c", "d"});
        // A persistent index follows its row only when the model announces a real move. After a
        // reset, or a removal and an insertion, it would become invalid.
        QPersistentModelIndex moved(model.index(from));
        QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy ids(&model, &BarPicksModel::idsChanged);
        // Must be worked out before the move, while the model still holds the old order. Rows
        // whose expected list equals it expect false and no signal.
        const bool changes = after != model.ids();
        QCOMPARE(model.move(from, to), changes);
        QCOMPARE(model.ids(), after);
        QCOMPARE(moves.size(), changes ? 1 : 0);
        QCOMPARE(ids.size(), moves.size());
        // The moved row is the same row, so its delegate (and its focus) stays.
        if (!moves.isEmpty())
            QCOMPARE(moved.row(), to);
    }

    // Rows are titled from the catalogue, and an id found nowhere keeps a row of kind unknown, so
    // the user can still see it and remove it.
    void editorListRows()
    {
        BarPicksModel model;
        QAbstractItemModelTester tester(&model);
        model.setController(controller.get());
        model.setIds({"top:torch", "a", "gone"});
        QCOMPARE(model.rowCount(), 3);
        // A top button by its name, an app by its label, an app that is gone by its id.
        const auto title = [&](int row) {
            return model.data(model.index(row), BarPicksModel::TitleRole).toString();
        };
        QCOMPARE(title(0), QStringLiteral("Flashlight"));
        QCOMPARE(model.data(model.index(0), BarPicksModel::TopNameRole).toString(),
                 QStringLiteral("torch"));
        QCOMPARE(title(1), QStringLiteral("Alpha"));
        QCOMPARE(model.data(model.index(2), BarPicksModel::KindRole).toString(),
                 QStringLiteral("unknown"));
        QCOMPARE(title(2), QStringLiteral("gone"));
        model.removeAt(0);
        model.append(QStringLiteral("c"));
        // Removing row 0 shifts the others up before c is appended, so c is row 2, where gone
        // stood before.
        QCOMPARE(model.ids(), (QStringList {"a", "gone", "c"}));
        QCOMPARE(title(2), QStringLiteral("Gamma"));
        // A new list keeps the rows it shares with the old one.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Only d is new. The model has to work out the difference and insert one row, since a
        // reset would make a view rebuild all its delegates.
        model.setIds({"a", "gone", "c", "d"});
        QCOMPARE(removed.size(), 0);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.ids(), (QStringList {"a", "gone", "c", "d"}));
    }

    // The row is y / 56 rounded and kept within 0 to 3: 27 / 56 is 0.48 and gives 0, 28 / 56 is
    // 0.5 and gives 1, and 500 / 56 is about 8.9 and gives 3. The largest result is the last row,
    // not the place after it.
    void dropIndexIsTheNearestRow_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("index");
        QTest::newRow("above the list") << -28.0 << 0;
        QTest::newRow("at the first") << 0.0 << 0;
        QTest::newRow("just short of half") << 27.0 << 0;
        QTest::newRow("half way") << 28.0 << 1;
        QTest::newRow("at the third") << 112.0 << 2;
        QTest::newRow("below the list") << 500.0 << 3;
    }

    void dropIndexIsTheNearestRow()
    {
        QFETCH(double, y);
        QFETCH(int, index);
        QCOMPARE(BarPicksModel::dropIndex(y, 56, 4), index);
    }

    void addRowsLeaveOutBothLists()
    {
        BarAddModel model;
        QAbstractItemModelTester tester(&model);
        model.setController(controller.get());
        // Reads the rows anew on each call, using the role numbers of BarPicksModel, which the add
        // model shares.
        const auto ids = [&] {
            QStringList list;
            for (int row = 0; row < model.rowCount(); ++row)
                list.append(model.data(model.index(row), BarPicksModel::EntryIdRole).toString());
            return list;
        };
        model.setLeft({"top:refresh", "b"});
        model.setRight({"a"});
        QCOMPARE(ids(),
                 (QStringList {"top:torch", "top:androidSettings", "top:homeSettings", "d", "c"}));
        // Adding one to a list takes only its row away.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Now d is in the left list. Removing its row without touching the others lets the view
        // keep its place while several entries are added in turn.
        model.setLeft({"top:refresh", "b", "d"});
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(ids(),
                 (QStringList {"top:torch", "top:androidSettings", "top:homeSettings", "c"}));
    }
};

// Starts the tests with an application object and event loop; the QTRY checks, the awaited tasks
// and the QQuickItem areas depend on them.
QTEST_MAIN(BarControllerTest)
#include "tst_bar_controller.moc"

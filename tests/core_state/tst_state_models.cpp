// The models the views read while the state changes under them: every step is checked by
// QAbstractItemModelTester in its fatal mode, so a change announced with the wrong rows (or not
// announced) ends the run at the signal that broke the contract, not at a later lookup.
#include "state_fixture.h"

#include "bars/bar_entries_model.h"
#include "common/home_list_models.h"
#include "tiles/tiles_model.h"

#include "task_wait.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks that two list models change row by row when their source changes, so that the views on
// them keep their delegates. Both tests share one pattern: fill the model, hold a persistent index
// and its key for each row, start counting resets, make one change, then compare. The contents
// must match the new source in order, and a held index that is still valid must still lead to its
// old key. The tile test takes its expected keys from the live state, while the bar test spells
// out ids one letter per bar.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

// Ignoring case, three of these names contain "text" and two contain "edit", so both search steps
// have something to leave out. "Calc" contains neither, and its id is the one the hiding steps
// use.
const std::vector<FakeApp> kFour
        = {{QStringLiteral("Text Editor"), QStringLiteral("te"), std::nullopt},
           {QStringLiteral("Editor of Text"), QStringLiteral("et"), std::nullopt},
           {QStringLiteral("Texture Lab"), QStringLiteral("tl"), std::nullopt},
           {QStringLiteral("Calc"), QStringLiteral("calc"), std::nullopt}};

QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), role).toString();
    return values;
}

// The keys the tiles must show for the state as it is: the tools, the "Add Widget" tile while
// editing, then the listed apps.
QStringList expectedKeys(const HomeScreenState &state)
{
    QStringList keys;
    for (const QString &tool : state.settings()->toolNames())
        keys << QStringLiteral("tool:") + tool;
    if (state.editing())
        keys << QStringLiteral("addTool");
    for (const AppPtr &app : state.listed())
        keys << QStringLiteral("app:") + app->package;
    return keys;
}

// Each character becomes one bar, so "abc" gives three maps and an empty string gives an empty
// list. The maps are new on every call, which lets a test pass equal ids in different objects.
QVariantList barsWithIds(const QString &ids)
{
    QVariantList bars;
    for (const QChar id : ids)
        bars.append(QVariantMap {{QStringLiteral("id"), QString(id)}});
    return bars;
}

} // namespace

class StateModelsTest : public QObject {
    Q_OBJECT

    enum class Step { Search, Widen, Hide, Edit, AddTool, NewCatalogue, EmptyCatalogue, Detach };

private Q_SLOTS:
    void tilesFollowTheState_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("keepsApps"); // the app rows that stay keep their indexes
        QTest::newRow("keystroke narrows") << Step::Search << true;
        QTest::newRow("backspace widens") << Step::Widen << true;
        QTest::newRow("app hidden") << Step::Hide << true;
        QTest::newRow("edit mode") << Step::Edit << true;
        QTest::newRow("tool added") << Step::AddTool << true;
        QTest::newRow("catalogue changed") << Step::NewCatalogue << true;
        QTest::newRow("catalogue emptied") << Step::EmptyCatalogue << true;
        // A false value also demands a reset: the test compares this flag with the reset spy being
        // empty.
        QTest::newRow("state taken away") << Step::Detach << false;
    }

    void tilesFollowTheState()
    {
        QFETCH(Step, step);
        QFETCH(bool, keepsApps);
        StateFixture f;
        // The reply has to be in place before initState(), and the wait for a nonzero
        // lastRefresh() keeps the steps from starting on a state that has not loaded yet.
        f.reply = appsReply(kFour);
        HomeScreenState &state = f.make();
        state.initState();
        QTRY_VERIFY(state.lastRefresh() != 0);
        // Two steps need a different starting point: clearing a search brings rows back only if
        // one was set, and edit mode only if an app was hidden. Both are done before the model is
        // attached, so they are not part of the observed change.
        if (step == Step::Widen)
            state.setSearch(QStringLiteral("text"));
        if (step == Step::Edit)
            waitTask(f.settings->setHidden(QStringLiteral("calc"), true));

        // Declared after the fixture, so the model is destroyed before it. The tester is attached
        // before setState(), which puts the first fill under its checks too.
        TilesModel tiles;
        QAbstractItemModelTester tester(&tiles, kFatal);
        tiles.setWithTools(true);
        tiles.setState(&state);
        QCOMPARE(column(tiles, TilesModel::KeyRole), expectedKeys(state));
        // The key is stored as text beside the index because the index will report whatever its
        // row holds after the change. Qt makes a persistent index invalid when its row is removed
        // or the model is reset.
        QList<std::pair<QPersistentModelIndex, QString>> held;
        for (int row = 0; row < tiles.rowCount(); ++row)
            held.append({QPersistentModelIndex(tiles.index(row)),
                         tiles.data(tiles.index(row), TilesModel::KeyRole).toString()});
        // Created only after the set-up, so a reset during the first fill does not count.
        QSignalSpy reset(&tiles, &QAbstractItemModel::modelReset);

        switch (step) {
        case Step::Search:
            state.setSearch(QStringLiteral("edit"));
            break;
        case Step::Widen:
            state.setSearch(QString());
            break;
        case Step::Hide:
            waitTask(f.settings->setHidden(QStringLiteral("calc"), true));
            break;
        case Step::Edit: // shows the hidden app again and the "Add Widget" tile
            state.setEditing(true);
            break;
        case Step::AddTool:
            waitTask(f.settings->addTool(HomeTool::Wifi));
            break;
        // Against kFour this reply drops te and tl, puts calc before et and adds atlas, so a
        // single refresh mixes removals with an insertion.
        case Step::NewCatalogue:
            f.reply = appsReply({kFour[3],
                                 kFour[1],
                                 {QStringLiteral("Atlas"), QStringLiteral("atlas"), std::nullopt}});
            waitTask(state.refresh(true));
            break;
        // Even losing every app at once must happen without a reset, as keepsApps is true for this
        // step.
        case Step::EmptyCatalogue:
            f.reply = appsReply({});
            waitTask(state.refresh(true));
            break;
        case Step::Detach:
            tiles.setState(nullptr);
            break;
        }

        // The state still exists and still lists its apps after the detach, so expectedKeys()
        // would be the wrong measure here; the model must simply be empty.
        if (step == Step::Detach) {
            QCOMPARE(tiles.rowCount(), 0);
        } else {
            QCOMPARE(column(tiles, TilesModel::KeyRole), expectedKeys(state));
            QCOMPARE(tiles.property("count").toInt(), tiles.rowCount());
        }
        QCOMPARE(reset.isEmpty(), keepsApps);
        if (!keepsApps)
            return;
        // A row the change kept still stands for what it stood for; an app row that is still
        // listed was kept, so its delegate lives on.
        const QStringList after = column(tiles, TilesModel::KeyRole);
        // After hiding calc, its index may be invalid because "app:calc" is no longer among the
        // keys. If the index of "app:te" were invalid while that key is still shown, the row was
        // removed and inserted again, and the test fails naming the key. Tool and "Add Widget"
        // rows are allowed to lose their index.
        for (const auto &[index, key] : std::as_const(held)) {
            if (index.isValid())
                QCOMPARE(index.data(TilesModel::KeyRole).toString(), key);
            else
                QVERIFY2(!key.startsWith(QStringLiteral("app:")) || !after.contains(key),
                         qPrintable(key));
        }
    }

    void barListFollowsIds_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Bars whose views must survive, sorted; "?" where a move may keep either side.
        QTest::addColumn<QString>("kept");
        QTest::newRow("bar added") << "ab"
                                   << "abc"
                                   << "ab";
        QTest::newRow("bar removed") << "abc"
                                     << "ac"
                                     << "ac";
        // Taking a out and inserting it at the end leaves "bc", while a true move leaves "abc";
        // both are accepted.
        QTest::newRow("bar moved") << "abc"
                                   << "bca"
                                   << "?";
        // All three indexes must survive although every map is new, so rows have to be matched by
        // id.
        QTest::newRow("same ids, new objects") << "abc"
                                               << "abc"
                                               << "abc";
        QTest::newRow("all gone") << "abc"
                                  << ""
                                  << "";
        QTest::newRow("from none") << ""
                                   << "ab"
                                   << "";
    }

    void barListFollowsIds()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, kept);
        BarListModel bars;
        QAbstractItemModelTester tester(&bars, kFatal);
        bars.setBars(barsWithIds(before));
        QList<std::pair<QPersistentModelIndex, QString>> held;
        // Relies on one row per character in the same order, since before.at(row) supplies the id
        // for each held index.
        for (int row = 0; row < bars.rowCount(); ++row)
            held.append({QPersistentModelIndex(bars.index(row)), before.at(row)});
        QSignalSpy reset(&bars, &QAbstractItemModel::modelReset);

        bars.setBars(barsWithIds(after));

        QCOMPARE(column(bars, BarListModel::BarIdRole).join(QString()), after);
        // Holds for every data row, including those that start or end with no bars.
        QCOMPARE(reset.count(), 0);
        QString survived;
        for (const auto &[index, id] : std::as_const(held)) {
            if (!index.isValid())
                continue;
            QCOMPARE(index.data(BarListModel::BarIdRole).toString(), id);
            survived += id;
        }
        std::sort(survived.begin(), survived.end());
        if (kept != QStringLiteral("?"))
            QCOMPARE(survived, kept);
    }
};

QTEST_GUILESS_MAIN(StateModelsTest)
#include "tst_state_models.moc"

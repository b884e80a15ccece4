// The list models the views draw from follow their source row by row: a change keeps the rows
// that stay (their persistent indexes stay valid and point at the same thing) and the model
// stays consistent at every step (QAbstractItemModelTester).
#include "common/home_list_models.h"
#include "tiles/app_page_model.h"
#include "tiles/page_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {
// Both source models in the page tests publish their letters under this role, and the page is read
// back through it too, so a letter compared there has passed through the page's own data().
constexpr int kKeyRole = Qt::UserRole + 7;

// The letter fills both strings of the App, so it is also the label that entriesOf() looks up. A
// test builds these records once and uses them for both lists, which lets the same letter before
// and after a change mean the same shared record.
QList<AppPtr> appsNamed(const QString &letters)
{
    QList<AppPtr> apps;
    for (const QChar c : letters)
        apps.append(std::make_shared<const App>(App {QString(c), QString(c), std::nullopt}));
    return apps;
}

// The entries of `letters`, each the record of that letter in `apps`; upper case is hidden.
QList<AppListModel::Entry> entriesOf(const QList<AppPtr> &apps, const QString &letters)
{
    QList<AppListModel::Entry> entries;
    for (const QChar c : letters) {
        for (const AppPtr &app : apps) {
            // The lower-cased letter is matched, so "B" finds the record of b and marks its entry
            // hidden. The records must therefore have lower-case labels, and a letter without a
            // record adds no entry.
            if (app->label == QString(c.toLower()))
                entries.append({app, c.isUpper()});
        }
    }
    return entries;
}

// Joins the text of all rows from top to bottom, so that one string comparison checks content,
// order and row count together. An empty model gives an empty string.
QString lettersOf(const QAbstractItemModel &model, int role)
{
    QString letters;
    for (int row = 0; row < model.rowCount(); ++row)
        letters += model.data(model.index(row, 0), role).toString();
    return letters;
}

// The model belongs to `parent` and each item to the model once it is appended, so callers delete
// neither.
QStandardItemModel *keyedModel(const QString &letters, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    model->setItemRoleNames({{kKeyRole, "key"}});
    for (const QChar c : letters) {
        auto *item = new QStandardItem;
        item->setData(QString(c), kKeyRole);
        model->appendRow(item);
    }
    return model;
}

// A source whose rows are letters keyed by themselves, changed as the state changes its lists.
class LetterModel : public HomeListModel {
public:
    using HomeListModel::HomeListModel;
    void setLetters(const QString &letters)
    {
        QList<QString> next;
        for (const QChar c : letters)
            next.append(QString(c));
        // The letter is the whole row, so two rows with the same key cannot differ in content and
        // the comparison answers true.
        replaceRowsByKey(
                m_letters, std::move(next), [](const QString &letter) { return letter; },
                [](const QString &, const QString &) { return true; });
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // Rows are reported for the root only; a valid parent has none, as in any flat list.
        return parent.isValid() ? 0 : int(m_letters.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return index.isValid() && role == kKeyRole ? QVariant(m_letters.at(index.row()))
                                                   : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override { return {{kKeyRole, "key"}}; }

private:
    QList<QString> m_letters;
};
} // namespace

// Each function ending in _data feeds the test of the same name, which runs once per row. The
// models are built anew in every run, so no row depends on the one before it.
class TestViewModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void appRows_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("kept"); // rows whose delegates must survive
        QTest::addColumn<int>("dataChanges");
        QTest::newRow("keystroke narrows") << "abcdefgh"
                                           << "bdeh"
                                           << "bdeh" << 0;
        QTest::newRow("backspace widens") << "bdeh"
                                          << "abcdefgh"
                                          << "bdeh" << 0;
        QTest::newRow("other matches") << "abcd"
                                       << "cdef"
                                       << "cd" << 0;
        // The upper-case B changes only the hidden flag of b: all four rows must stay and exactly
        // one dataChanged is expected.
        QTest::newRow("hidden in place") << "abcd"
                                         << "aBcd"
                                         << "abcd" << 1;
        QTest::newRow("nothing left") << "abc"
                                      << ""
                                      << "" << 0;
        QTest::newRow("from nothing") << ""
                                      << "abc"
                                      << "" << 0;
        // `kept` is empty here although both lists have rows in a different order; appRows() takes
        // that combination as a sign to leave the survivors unchecked.
        QTest::newRow("another order") << "abcd"
                                       << "dcba"
                                       << "" << 0;
    }

    void appRows()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, kept);
        QFETCH(int, dataChanges);
        const QList<AppPtr> apps = appsNamed(QStringLiteral("abcdefgh"));
        AppListModel model;
        // Attached while the model is still empty, so the first fill is checked as well as the
        // change.
        QAbstractItemModelTester tester(&model);
        model.setEntries(entriesOf(apps, before));
        QList<QPersistentModelIndex> held;
        for (int row = 0; row < model.rowCount(); ++row)
            held.append(QPersistentModelIndex(model.index(row)));
        // The spies start after the first fill, so they count only what the second setEntries()
        // announces.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        model.setEntries(entriesOf(apps, after));

        // Hidden entries remain rows of the model: "aBcd" must still read "abcd".
        QCOMPARE(lettersOf(model, AppListModel::LabelRole), after.toLower());
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), dataChanges);
        QString survived;
        for (const QPersistentModelIndex &index : held) {
            // An index whose row was removed is invalid by now, while one whose row stayed has
            // followed it to its new place. Reading the label through the index shows that it
            // still points at the same app.
            if (index.isValid())
                survived += index.data(AppListModel::LabelRole).toString();
        }
        // A new order may keep some rows by chance; the others keep exactly theirs.
        if (!kept.isEmpty() || before.toLower() == after.toLower() || after.isEmpty()
            || before.isEmpty())
            QCOMPARE(survived, kept.toLower());
    }

    void manyScatteredChangesEndRight()
    {
        // More runs than the model announces one by one: the rest goes in one run.
        QString all;
        // 400 consecutive code points give 400 distinct labels, far more than the alphabet offers.
        for (int i = 0; i < 400; ++i)
            all += QChar(0x100 + i);
        QList<AppPtr> apps;
        for (const QChar c : all)
            apps.append(std::make_shared<const App>(App {QString(c), QString(c), std::nullopt}));
        QList<AppListModel::Entry> every;
        QList<AppListModel::Entry> odd;
        for (qsizetype i = 0; i < apps.size(); ++i) {
            every.append({apps[i], false});
            // Keeping only odd positions removes 200 single rows, none next to another, so every
            // removal is a run of its own.
            if (i % 2)
                odd.append({apps[i], false});
        }
        AppListModel model;
        QAbstractItemModelTester tester(&model);
        model.setEntries(every);
        // This is the row of apps[1], the first that stays. Once apps[0] is gone it must have
        // moved up to row 0.
        const QPersistentModelIndex second(model.index(1));
        model.setEntries(odd);
        QCOMPARE(model.rowCount(), 200);
        QCOMPARE(model.apps().first(), apps[1]);
        QCOMPARE(model.apps().last(), apps[399]);
        QVERIFY(second.isValid()); // near the head, rows are kept one by one
        QCOMPARE(second.row(), 0);
        // Going back needs 200 separate insertions. The final comparison is by pointer, so the
        // very same records must be back in their order.
        model.setEntries(every);
        QCOMPARE(model.apps(), apps);
    }

    void pageSlice_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("kept");
        // The page goes from "abc" to "bdf". Only b is on both, so one row survives and the two
        // others are built.
        QTest::newRow("first page narrows") << "abcdefgh"
                                            << "bdfgh" << 0 << 3 << "bdf"
                                            << "b";
        // With `first` at 3 the page goes from "def" to "gh": it may hold fewer rows than its size
        // when the source ends early.
        QTest::newRow("second page narrows") << "abcdefgh"
                                             << "bdfgh" << 3 << 3 << "gh"
                                             << "";
        QTest::newRow("first page widens") << "bdfgh"
                                           << "abcdefgh" << 0 << 3 << "abc"
                                           << "b";
        QTest::newRow("page past the end") << "abcdefgh"
                                           << "ab" << 3 << 3 << ""
                                           << "";
        // The same three letters in a new order are expected to keep no row, so all three count as
        // built.
        QTest::newRow("reordered page") << "abc"
                                        << "cab" << 0 << 3 << "cab"
                                        << "";
        QTest::newRow("unchanged head") << "abcdef"
                                        << "abcxyz" << 0 << 3 << "abc"
                                        << "abc";
    }

    void pageSlice()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, first);
        QFETCH(int, size);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        LetterModel source;
        QAbstractItemModelTester sourceTester(&source);
        source.setLetters(before);
        AppPageModel page;
        QAbstractItemModelTester tester(&page);
        page.setSource(&source);
        page.setSize(size);
        page.setFirst(first);
        // Confirms the starting slice before anything is held: for `first` 3 and `size` 3,
        // "abcdefgh" must show "def".
        QCOMPARE(lettersOf(page, kKeyRole), before.mid(first, size));
        QList<QPersistentModelIndex> held;
        for (int row = 0; row < page.rowCount(); ++row)
            held.append(QPersistentModelIndex(page.index(row)));
        QSignalSpy reset(&page, &QAbstractItemModel::modelReset);
        int built = 0;
        // Both ends of an inserted range are inclusive, so rows 1 to 2 add two to `built`.
        connect(&page, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int from, int to) { built += to - from + 1; });

        source.setLetters(after);

        QCOMPARE(lettersOf(page, kKeyRole), shown);
        QCOMPARE(page.count(), int(shown.size()));
        QCOMPARE(reset.count(), 0);
        QString survived;
        for (const QPersistentModelIndex &index : held) {
            if (index.isValid())
                survived += index.data(kKeyRole).toString();
        }
        // Survivors are collected in the order of the old page. Sorting makes that order
        // irrelevant, so `kept` has to be written alphabetically in the table.
        std::sort(survived.begin(), survived.end());
        QCOMPARE(survived, kept);
        // The page refills once the whole change is in: no row is built that a later run of the
        // same change takes away again.
        QCOMPARE(built, int(shown.size() - kept.size()));
        // Page rows count from the start of the slice: with `first` 3, page row 1 must lead back
        // to source row 4.
        for (int row = 0; row < page.rowCount(); ++row)
            QCOMPARE(page.sourceRow(row), first + row);
    }

    void pageFollowsDataOfItsRows()
    {
        // Parented to the test object, so the source outlives the local page that reads from it.
        QStandardItemModel *source = keyedModel(QStringLiteral("abcdef"), this);
        AppPageModel page;
        QAbstractItemModelTester tester(&page);
        page.setSource(source);
        page.setFirst(2);
        page.setSize(2);
        QSignalSpy changed(&page, &QAbstractItemModel::dataChanged);
        // The page shows source rows 2 and 3, so a change in source row 3 must arrive as a change
        // of page row 1. Source row 5 lies outside the slice and must stay silent.
        source->item(3)->setData(QStringLiteral("more"), Qt::DisplayRole);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        source->item(5)->setData(QStringLiteral("elsewhere"), Qt::DisplayRole);
        QCOMPARE(changed.count(), 1);
    }

    // Growing from three pages to five and shrinking to one must add and remove rows at the end,
    // without a reset, so the index of the first page stays valid throughout.
    void pageList()
    {
        PageListModel pages;
        QAbstractItemModelTester tester(&pages);
        pages.setCount(3);
        const QPersistentModelIndex firstPage(pages.index(0));
        QSignalSpy reset(&pages, &QAbstractItemModel::modelReset);
        pages.setCount(5);
        pages.setCount(1);
        QCOMPARE(pages.rowCount(), 1);
        QCOMPARE(reset.count(), 0);
        QVERIFY(firstPage.isValid());
        // A negative count is taken as no pages.
        pages.setCount(-2);
        QCOMPARE(pages.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestViewModels)
#include "tst_view_models.moc"

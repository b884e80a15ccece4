/*
 * Checks the rules behind the home page against tables of inputs and expected results, from tile
 * sizes and key moves to search addresses, and then the decoding of app icons. Most checks are
 * pairs: the _data method fills a table, and Qt Test runs the method of the same name once per
 * row, which fetches the columns by name and type. Some rules are checked twice, through the plain
 * function and through the object the views call. The icon checks climb from reading a file,
 * through the image provider, to the threaded prefetch and the held first screen. Tests run in the
 * order of the slot declarations, which the first one depends on.
 */
#include "app/first_screen.h"
#include "app/layout_rules.h"
#include "search/search_row_rules.h"
#include "tiles/app_icon_source.h"
#include "tiles/app_icons.h"
#include "tiles/app_pages_geometry.h"
#include "tiles/grid_keys.h"
#include "tiles/icon_prefetch.h"
#include "tiles/tile_rules.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>
#include <cmath>
#include <limits>
#include <mutex>

// The numbers and texts the home page draws from: tiles, badges, pages, pins, heights, search.
class TestViewRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First: it shows nothing once another test has loaded the plugins.
    void appIconsNeedNoImagePlugins();
    void badge_data();
    void badge();
    void tileSizes_data();
    void tileSizes();
    void headerTexts();
    void dropZones_data();
    void dropZones();
    void dragPayload_data();
    void dragPayload();
    void pages_data();
    void pages();
    void pagesObject();
    void gridKeys_data();
    void gridKeys();
    void gridKeysForViews();
    void wheelSteps_data();
    void wheelSteps();
    void acrossBars_data();
    void acrossBars();
    void barEntryDescription();
    void pinQuestion_data();
    void pinQuestion();
    void heights_data();
    void heights();
    void cappedHeights_data();
    void cappedHeights();
    void historyRows_data();
    void historyRows();
    void webSearchUrl_data();
    void webSearchUrl();
    void engineTemplates_data();
    void engineTemplates();
    void appIcons_data();
    void appIcons();
    void prefetchedIcons();
    void iconPrefetchQueue();
    void firstScreenIconsPrefetched();
};

// Counts up to 99 are shown as they are and larger ones as 99+, so the text stays within three
// characters. Zero and negative counts give an empty text.
void TestViewRules::badge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("negative") << -3 << QString();
    QTest::newRow("one") << 1 << "1";
    QTest::newRow("99") << 99 << "99";
    // The first count past the limit, next to 99 above, so a limit that is off by one fails.
    QTest::newRow("100") << 100 << "99+";
    QTest::newRow("large") << 12345 << "99+";
}

void TestViewRules::badge()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(TileRules::badgeText(count), text);
}

// Tile and cell width follow the scale: 56 x 0.6 = 33.6 and 88 x 0.6 = 52.8.
void TestViewRules::tileSizes_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("tile");
    QTest::addColumn<double>("label");
    QTest::addColumn<double>("cellWidth");
    QTest::addColumn<double>("cellHeight");
    // The cell height does not shrink in step with the scale: 104 x 0.6 would be 62.4, while 83.2
    // is 104 x 0.8. At 1.6 it does follow, with 104 x 1.6 = 166.4.
    QTest::newRow("default 0.6") << 0.6 << 33.6 << 10.2 << 52.8 << 83.2;
    QTest::newRow("1.0") << 1.0 << 56.0 << 12.0 << 88.0 << 104.0;
    QTest::newRow("1.6") << 1.6 << 89.6 << 15.6 << 140.8 << 166.4;
}

void TestViewRules::tileSizes()
{
    QFETCH(double, scale);
    QFETCH(double, tile);
    // QCOMPARE compares doubles with a relative tolerance, so products such as 56 x 0.6 need not
    // be exact to the last bit.
    QCOMPARE(TileRules::appTileSize(scale), tile);
    QFETCH(double, label);
    // The label's size is worked out from the tile's size, not from the scale. The expected tile
    // is passed in, so a wrong tile size does not show up here as a wrong label too.
    QCOMPARE(TileRules::labelFontSize(tile), label);
    QFETCH(double, cellWidth);
    QCOMPARE(TileRules::cellWidth(scale), cellWidth);
    QFETCH(double, cellHeight);
    QCOMPARE(TileRules::cellHeight(scale), cellHeight);
}

void TestViewRules::headerTexts()
{
    // The second argument picks the count over the plain title, and a count of zero is still
    // spelled out rather than falling back to the title.
    QCOMPARE(TileRules::allAppsTitle(0, true), QStringLiteral("0 found"));
    QCOMPARE(TileRules::allAppsTitle(12, true), QStringLiteral("12 found"));
    QCOMPARE(TileRules::allAppsTitle(12, false), QStringLiteral("All Apps"));
    // The caption is the menu text without its leading "Sort "; the rest keeps its spaces and
    // capitals.
    QCOMPARE(TileRules::sortCaption(QStringLiteral("Sort A-Z")), QStringLiteral("A-Z"));
    QCOMPARE(TileRules::sortCaption(QStringLiteral("Sort Used Most Recently")),
             QStringLiteral("Used Most Recently"));
    // The sign is U+2212, the minus, so a hyphen typed into the rule's text would fail here.
    QCOMPARE(TileRules::editHint(), QStringLiteral("Tap \u2212 to hide an app, + to show it"));
}

// An app is accepted by each of the three zones, a top button just by the one that removes it from
// its bar.
void TestViewRules::dropZones_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("accepted");
    using Z = TileRules::DropZone;
    QTest::newRow("app on hide") << int(Z::HideIcon) << "org.example.App.desktop" << true;
    QTest::newRow("app on info") << int(Z::AppInfo) << "org.example.App.desktop" << true;
    QTest::newRow("app on remove") << int(Z::RemoveFromBar) << "org.example.App.desktop" << true;
    QTest::newRow("top button on hide") << int(Z::HideIcon) << "top:refresh" << false;
    QTest::newRow("top button on info") << int(Z::AppInfo) << "top:homeSettings" << false;
    QTest::newRow("top button on remove") << int(Z::RemoveFromBar) << "top:torch" << true;
    // Only the exact ids are top buttons; anything else is an app's package.
    QTest::newRow("wrong case is an app") << int(Z::HideIcon) << "top:Refresh" << true;
    QTest::newRow("bare name is an app") << int(Z::AppInfo) << "refresh" << true;
}

void TestViewRules::dropZones()
{
    QFETCH(int, zone);
    QFETCH(QString, payload);
    QFETCH(bool, accepted);
    // The zone travels through the table as an int and is cast back to the enum here.
    QCOMPARE(TileRules::accepts(TileRules::DropZone(zone), payload), accepted);
}

namespace {
// A drop target's drag event as the rule reads it: its source and its text.
class FakeDrag : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject *source MEMBER source CONSTANT)
    Q_PROPERTY(bool hasText MEMBER hasText CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    // Not owned: it points at an object of the test, which must outlive the call that reads it.
    // Null stands for a drag without a picture.
    QObject *source = nullptr;
    bool hasText = false;
    QString text;
    // Not a property, unlike the members above, so it can be reached by meta-object just through
    // getDataAsString.
    QString plain;
    // Invokable, so that it can be called by name through the meta-object. Formats other than
    // text/plain give an empty text.
    Q_INVOKABLE QString getDataAsString(const QString &format) const
    {
        return format == QStringLiteral("text/plain") ? plain : QString();
    }
};
} // namespace

// The order of choice is the picture's payload, then the drag's text, then the target's fallback.
void TestViewRules::dragPayload_data()
{
    // The picture's `payload` (none: no picture), the drag's text/plain (as its text when it
    // says it has text, else only as data), the target's fallback.
    QTest::addColumn<QVariant>("picturePayload");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("payload");
    const QString app = QStringLiteral("org.example.App.desktop");
    QTest::newRow("picture payload wins") << QVariant(app) << "date" << true << "top:torch" << app;
    // A valid but empty payload ends the search: the result is empty, although both a text and a
    // fallback are there to take.
    QTest::newRow("an empty picture payload is still the picture's")
            << QVariant(QString()) << "date" << true << "top:torch" << QString();
    QTest::newRow("text when no picture") << QVariant() << app << true << "top:torch" << app;
    QTest::newRow("text given only as data") << QVariant() << app << false << QString() << app;
    QTest::newRow("empty text: the fallback") << QVariant() << QString() << false << "top:torch"
                                              << "top:torch";
    // The number 7 could be converted to a text, so the rule has to look at the type and not at
    // whether a conversion works.
    QTest::newRow("non-text picture payload ignored") << QVariant(7) << app << true << "" << app;
    QTest::newRow("nothing at all") << QVariant() << QString() << false << QString() << QString();
}

void TestViewRules::dragPayload()
{
    QFETCH(QVariant, picturePayload);
    QFETCH(QString, text);
    QFETCH(bool, hasText);
    QFETCH(QString, fallback);
    QFETCH(QString, payload);
    // The plain function gets the three candidates already separated; the call at the end has to
    // find them in the event itself.
    QCOMPARE(TileRules::payloadOf(picturePayload, text, fallback), payload);
    // The views hand over the drag event: the picture is its source.
    QObject picture;
    FakeDrag drag;
    // For rows without a picture the source stays null, instead of pointing at an object that has
    // no payload.
    if (picturePayload.isValid()) {
        picture.setProperty("payload", picturePayload);
        drag.source = &picture;
    }
    drag.hasText = hasText;
    // The text is blanked when the drag says it has none, while text/plain below keeps it. The row
    // with text given only as data therefore passes just when the data is asked for as well.
    drag.text = hasText ? text : QString();
    drag.plain = text;
    QCOMPARE(Tiles().payloadOf(&drag, fallback), payload);
}

// The columns and rows that fit set the tiles per page, and the page count is rounded up: 45 tiles
// on 4 x 3 need 4 pages, with 45 - 36 = 9 on the last.
void TestViewRules::pages_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("onLastPage");
    // Where the sixth cell of a page sits: the columns share the page's width inside paddings
    // of 12.
    QTest::addColumn<QPointF>("sixthCell");
    // 4 x 88 + 24 wide, 3 x 104 + 20 high.
    QTest::newRow("45 tiles on 4x3")
            << 376.0 << 332.0 << 45 << 4 << 3 << 4 << 9 << QPointF(12 + 88, 104);
    QTest::newRow("exactly full") << 376.0 << 332.0 << 12 << 4 << 3 << 1 << 12
                                  << QPointF(12 + 88, 104);
    // An empty list still has one page, which holds zero tiles.
    QTest::newRow("no tiles") << 376.0 << 332.0 << 0 << 4 << 3 << 1 << 0 << QPointF(12 + 88, 104);
    // The spare width is shared among the columns: (400 - 24) / 4 = 94 instead of the 88 of a
    // cell. The row height stays at 104.
    QTest::newRow("wider than the cells")
            << 400.0 << 332.0 << 12 << 4 << 3 << 1 << 12 << QPointF(12 + 94, 104);
    // With one column the sixth cell is six rows down, at 5 x 104, even though the page shows a
    // single row. cellPosition does not stop at the page's end.
    QTest::newRow("too small still one cell")
            << 10.0 << 10.0 << 3 << 1 << 1 << 3 << 1 << QPointF(12, 5 * 104);
    // A single cell per page would make 45 pages out of a size that is not known yet, so a zero
    // size gives one page until the layout sets it.
    QTest::newRow("not laid out yet: one page")
            << 0.0 << 0.0 << 45 << 1 << 1 << 1 << 1 << QPointF(12, 5 * 104);
    // The known width already gives 4 columns; the height of zero is enough to hold the count at
    // one page, here with 4 tiles on it.
    QTest::newRow("width only: one page")
            << 376.0 << 0.0 << 45 << 4 << 1 << 1 << 4 << QPointF(12 + 88, 104);
    // The cap gives 20 x 20 = 400 tiles a page, so tile 401 opens a second one. The shared width
    // is a whole number: (100000 - 24) / 20 = 4998.8 becomes 4998. Six cells fit in the first row,
    // so y is 0.
    QTest::newRow("huge capped at 20")
            << 100000.0 << 100000.0 << 401 << 20 << 20 << 2 << 1 << QPointF(12 + 5 * 4998.0, 0);
}

void TestViewRules::pages()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, count);
    AppPagesGeometry geometry;
    // The cell size is what the expected numbers in the table are built on, so it is set here and
    // not left to the defaults.
    geometry.setCellWidth(88);
    geometry.setCellHeight(104);
    geometry.setWidth(width);
    geometry.setHeight(height);
    geometry.setCount(count);
    QFETCH(int, columns);
    QCOMPARE(geometry.columns(), columns);
    QFETCH(int, rows);
    QCOMPARE(geometry.rows(), rows);
    QFETCH(int, pages);
    QCOMPARE(geometry.pages(), pages);
    QFETCH(int, onLastPage);
    // Pages are counted from zero, so the last one is pages() - 1.
    QCOMPARE(geometry.countOnPage(geometry.pages() - 1), onLastPage);
    QFETCH(QPointF, sixthCell);
    // Cells are counted from zero too: 5 is the sixth.
    QCOMPARE(geometry.split().cellPosition(5), sixthCell);
}

// Covers what the table cannot: when the object signals a change, and where a view has to go after
// the list shrinks.
void TestViewRules::pagesObject()
{
    AppPagesGeometry geometry;
    QSignalSpy spy(&geometry, &AppPagesGeometry::inputsChanged);
    geometry.setWidth(376);
    geometry.setHeight(332);
    geometry.setCount(45);
    // One signal for each setter that changed something.
    QCOMPARE(spy.count(), 3);
    // The same value again must stay silent, or bindings on this signal would be worked out anew
    // for nothing.
    geometry.setCount(45);
    QCOMPARE(spy.count(), 3);
    // On page 3 of 4 nothing moves; when the list shrinks to one page the view goes to page 0.
    QCOMPARE(geometry.jumpBackFrom(3), -1);
    geometry.setCount(5);
    // The answer is the page to go to, with -1 for staying. Five tiles fit on one page, so page 3
    // is gone.
    QCOMPARE(geometry.jumpBackFrom(3), 0);
    // Page 0 still exists after the shrink, so there is nothing to jump back from.
    QCOMPARE(geometry.jumpBackFrom(0), -1);
}

// Each row gives a starting cell and a key, and expects the cell, its page and whether the move
// leaves the grid upwards. Cells are counted from zero across all pages.
void TestViewRules::gridKeys_data()
{
    using GridKeys::Key;
    QTest::addColumn<bool>("paged");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("leaveUp");
    // The defaults suit the scrolling rows, which expect page 0 throughout; paged rows name their
    // page when it is another one.
    const auto row = [](const char *name, bool paged, int count, Key key, int from, int to,
                        int page = 0, bool leaveUp = false) {
        QTest::newRow(name) << paged << count << int(key) << from << to << page << leaveUp;
    };
    // Scrolling: 10 cells, 4 columns, a screen of 2 rows (cells 8 and 9 form a short last row).
    row("scroll right", false, 10, Key::Right, 1, 2);
    // Cell 3 ends the first row of four; in a scrolling grid Right simply goes on to the next
    // index.
    row("scroll right to next row", false, 10, Key::Right, 3, 4);
    row("scroll right at end", false, 10, Key::Right, 9, 9);
    row("scroll left at start", false, 10, Key::Left, 0, 0);
    row("scroll left to row above", false, 10, Key::Left, 4, 3);
    row("scroll down", false, 10, Key::Down, 1, 5);
    // Below 7 would be 11, past the last cell 9. The row below does exist, so the move takes its
    // last cell instead of staying.
    row("scroll down past short row's end", false, 10, Key::Down, 7, 9);
    // Cell 8 is in the last row. Moving on to 9 would be a step sideways, so Down stays.
    row("scroll down on last row", false, 10, Key::Down, 8, 8);
    row("scroll up", false, 10, Key::Up, 6, 2);
    row("scroll up from first row leaves", false, 10, Key::Up, 2, 2, 0, true);
    // A screen is 2 rows of 4, so the step is 8 cells: 1 + 8 = 9.
    row("scroll page down a screen", false, 10, Key::PageDown, 1, 9);
    // 5 + 8 = 13 is past the end. The move goes to the last row and keeps column 1, which is cell
    // 9.
    row("scroll page down to last row", false, 10, Key::PageDown, 5, 9);
    row("scroll page down on last row", false, 10, Key::PageDown, 8, 8);
    row("scroll page up a screen", false, 10, Key::PageUp, 9, 1);
    // 6 - 8 is before the start, so the move goes to the first row and keeps column 2.
    row("scroll page up to first row", false, 10, Key::PageUp, 6, 2);
    row("scroll home", false, 10, Key::Home, 7, 0);
    row("scroll end", false, 10, Key::End, 2, 9);
    // An index past the end, as after the list has shrunk, is first brought back to the last cell
    // 9, where Right has nowhere to go.
    row("scroll out of range index", false, 10, Key::Right, 40, 9);
    // With no cells the index stays 0, and Up in the next row still leaves the grid, so the
    // keyboard is not caught in an empty list.
    row("scroll empty", false, 0, Key::Down, 0, 0);
    row("scroll empty up leaves", false, 0, Key::Up, 0, 0, 0, true);
    // Paged: 4 columns x 3 rows, 12 a page; 45 cells fill 3 pages and 9 of the fourth.
    row("page right", true, 45, Key::Right, 0, 1);
    // Cell 7 is the end of the second row on page 0. Right keeps the row and enters the next page
    // at its first column: 12 + 4 = 16.
    row("page right across to next page", true, 45, Key::Right, 7, 16, 1);
    row("page right onto short last page", true, 45, Key::Right, 31, 40, 3);
    row("page right onto empty row takes last", true, 45, Key::Right, 35, 44, 3);
    // Cell 39 ends the top row of the last page. Cell 40 exists, but it is a row lower, and Right
    // does not wrap inside a page.
    row("page right on last page's edge", true, 45, Key::Right, 39, 39, 3);
    row("page right at last cell", true, 45, Key::Right, 44, 44, 3);
    // The mirror of the move from 7 to 16: the row is kept and the page before is entered at its
    // last column.
    row("page left across to previous page", true, 45, Key::Left, 16, 7);
    row("page left at first cell", true, 45, Key::Left, 0, 0);
    row("page down", true, 45, Key::Down, 1, 5);
    // Down does not turn the page: cell 9 is in the bottom row of page 0, and pages lie side by
    // side.
    row("page down on bottom row stays", true, 45, Key::Down, 9, 9);
    // Page 3 begins at 36, so 41 is in its second row. Below it would be 45, which is missing; the
    // third row holds just 44, so that is taken.
    row("page down into short row", true, 45, Key::Down, 41, 44, 3);
    // With 42 cells the last page ends at 41, in its second row. The third row has no cell at all,
    // so the move stays.
    row("page down onto empty row stays", true, 42, Key::Down, 41, 41, 3);
    // Below 39 would be 43. The second row ends at 41, so the move stops there.
    row("page down past short row's end", true, 42, Key::Down, 39, 41, 3);
    row("page up", true, 45, Key::Up, 17, 13, 1);
    // Cell 13 is in the top row of page 1. Leaving upwards works from each page, and index and
    // page stay as they were for the way back.
    row("page up from top row leaves", true, 45, Key::Up, 13, 13, 1, true);
    row("page PgDn", true, 45, Key::PageDown, 5, 17, 1);
    // The same place on the next page would be 35 + 12 = 47, which is missing, so the last cell 44
    // is taken.
    row("page PgDn onto short page", true, 45, Key::PageDown, 35, 44, 3);
    // On the last page the key does nothing; it does not run on to the last cell.
    row("page PgDn on last page", true, 45, Key::PageDown, 40, 40, 3);
    row("page PgUp", true, 45, Key::PageUp, 17, 5);
    row("page PgUp on first page", true, 45, Key::PageUp, 5, 5);
    // Home and End work on the whole list, not on the page: from cell 30 on page 2 back to 0.
    row("page home", true, 45, Key::Home, 30, 0);
    row("page end", true, 45, Key::End, 3, 44, 3);
}

void TestViewRules::gridKeys()
{
    QFETCH(bool, paged);
    QFETCH(int, count);
    QFETCH(int, key);
    QFETCH(int, from);
    // The last two numbers are columns and rows. For a paged grid the rows are those of a page,
    // for a scrolling one those of a screen, which sets the step of the page keys.
    const GridKeys::Grid grid {paged ? GridKeys::Layout::Paged : GridKeys::Layout::Scrolling, count,
                               4, paged ? 3 : 2};
    const GridKeys::Move moved = GridKeys::move(grid, GridKeys::Key(key), from);
    QFETCH(int, to);
    QCOMPARE(moved.index, to);
    QFETCH(int, page);
    QCOMPARE(moved.page, page);
    QFETCH(bool, leaveUp);
    QCOMPARE(moved.leaveUp, leaveUp);
}

// The same moves through the object that the views use, which squeezes cell and leaving into one
// number.
void TestViewRules::gridKeysForViews()
{
    // The views pass Qt's key codes; leaving upwards is -1, other keys move nothing.
    GridKeysRules rules;
    QVERIFY(rules.isMoveKey(Qt::Key_PageDown));
    QVERIFY(!rules.isMoveKey(Qt::Key_Return));
    // The context menu's keys: Menu, and F10 only with Shift.
    QVERIFY(rules.isMenuKey(Qt::Key_Menu, Qt::NoModifier));
    QVERIFY(rules.isMenuKey(Qt::Key_F10, Qt::ShiftModifier));
    QVERIFY(!rules.isMenuKey(Qt::Key_F10, Qt::NoModifier));
    QVERIFY(!rules.isMenuKey(Qt::Key_Return, Qt::ShiftModifier));
    // The keys that tap: Space, Return and the keypad's Enter; not Tab nor a letter.
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QVERIFY(rules.isActivationKey(key));
    for (int key : {Qt::Key_Tab, Qt::Key_A, Qt::Key_Menu})
        QVERIFY(!rules.isActivationKey(key));
    // The arguments after the key are the cell, the count, columns, rows, and whether the grid is
    // paged. This is the table's move from 7 across to the next page.
    QCOMPARE(rules.next(Qt::Key_Right, 7, 45, 4, 3, true), 16);
    QCOMPARE(rules.next(Qt::Key_Right, 3, 10, 4, 2, false), 4);
    // Cell 2 is in the top row, so the answer is -1 and not a cell.
    QCOMPARE(rules.next(Qt::Key_Up, 2, 45, 4, 3, true), -1);
    // A key that is no move gives back the cell it was given, so a view can use the result without
    // checking first.
    QCOMPARE(rules.next(Qt::Key_A, 5, 45, 4, 3, true), 5);
    QCOMPARE(rules.pageOf(16, 4, 3), 1);
    // Zero columns and rows, as before the layout is known, count as one each: a page then holds
    // one cell, and cell 44 is on page 44. It also avoids a division by zero.
    QCOMPARE(rules.pageOf(44, 0, 0), 44);
}

// A step is due when the deltas add up to 120, one notch of a common wheel. The expected list has
// one entry for each delta.
void TestViewRules::wheelSteps_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<QList<int>>("steps");
    QTest::newRow("one notch on") << QList<int> {120} << QList<int> {1};
    QTest::newRow("one notch back") << QList<int> {-120} << QList<int> {-1};
    QTest::newRow("notch by notch") << QList<int> {-120, -120} << QList<int> {-1, -1};
    // The fourth 30 completes 120 and gives the step. The sum then starts again at zero, so the
    // fifth gives nothing.
    QTest::newRow("touchpad adds up")
            << QList<int> {30, 30, 30, 30, 30} << QList<int> {0, 0, 0, 1, 0};
    // 600 is five notches in one event but turns one page, and the 480 left over is dropped. Were
    // it kept, the 20 after it would turn another.
    QTest::newRow("a fling turns one page") << QList<int> {600, 20} << QList<int> {1, 0};
    // The first -60 throws away the 90 gathered the other way, so the second one reaches -120.
    // Without that the sum would be 90 - 60 - 60 = -30, and no step would come.
    QTest::newRow("turning back starts afresh")
            << QList<int> {90, -60, -60} << QList<int> {0, 0, -1};
    QTest::newRow("no delta") << QList<int> {0} << QList<int> {0};
}

void TestViewRules::wheelSteps()
{
    QFETCH(QList<int>, deltas);
    QFETCH(QList<int>, steps);
    // One object takes the whole row of deltas, because the sum is carried from call to call.
    GridKeys::WheelSteps wheel;
    QList<int> got;
    for (const int delta : deltas)
        got.append(wheel.add(delta));
    QCOMPARE(got, steps);
}

// Each bar is a list of the x centres of its entries. A move goes up or down to the next bar that
// has entries and picks the one nearest to x; -1 and -1 mean there is no such bar.
void TestViewRules::acrossBars_data()
{
    using Bars = QList<QList<double>>;
    // NaN marks an entry that exists but has no place on the screen.
    const double none = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<Bars>("centres");
    QTest::addColumn<int>("bar");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("toBar");
    QTest::addColumn<int>("toEntry");
    const Bars two {{30, 90, 150}, {40, 100}};
    // From 150 the centres 40 and 100 are 110 and 50 away, so entry 1 is chosen.
    QTest::newRow("down to the nearest entry") << two << 0 << 150.0 << true << 1 << 1;
    QTest::newRow("up to the nearest entry") << two << 1 << 100.0 << false << 0 << 1;
    // 70 is 30 away from both 40 and 100, and the tie goes to the lower index.
    QTest::newRow("equally near: the left one") << two << 0 << 70.0 << true << 1 << 0;
    QTest::newRow("up from the first bar") << two << 0 << 30.0 << false << -1 << -1;
    QTest::newRow("down from the last bar") << two << 1 << 40.0 << true << -1 << -1;
    // The empty bar 1 is skipped. In bar 2 the centre 60 is nearer to 50 than 10 is.
    QTest::newRow("an empty bar is passed over")
            << Bars {{50}, {}, {10, 60}} << 0 << 50.0 << true << 2 << 1;
    QTest::newRow("only empty bars below") << Bars {{50}, {}, {}} << 0 << 50.0 << true << -1 << -1;
    // Entry 0 still counts for the numbering, so the nearest drawn one, at 200, is entry 1.
    QTest::newRow("entries not drawn are not chosen")
            << Bars {{none, 200, 260}, {20}} << 1 << 20.0 << false << 0 << 1;
    // Unlike an empty bar, a bar with entries that are not drawn is not passed over: it is still a
    // target, and its first entry stands in for the nearest.
    QTest::newRow("none drawn: the first")
            << Bars {{none, none}, {20}} << 1 << 20.0 << false << 0 << 0;
    // The bar number comes from outside, so one past the end must give the empty answer instead of
    // being used as an index.
    QTest::newRow("a bar out of range") << two << 5 << 20.0 << false << -1 << -1;
    QTest::newRow("no bars") << Bars {} << 0 << 20.0 << true << -1 << -1;
}

void TestViewRules::acrossBars()
{
    QFETCH(QList<QList<double>>, centres);
    QFETCH(int, bar);
    QFETCH(double, x);
    QFETCH(bool, down);
    QFETCH(int, toBar);
    QFETCH(int, toEntry);
    const GridKeys::BarSpot got = GridKeys::acrossBars(centres, bar, x, down);
    QCOMPARE(got.bar, toBar);
    QCOMPARE(got.entry, toEntry);
    // The views' call takes lists of numbers, where a missing number is an entry not drawn.
    QVariantList fromView;
    for (const QList<double> &entries : centres) {
        QVariantList row;
        for (const double centre : entries)
            row.append(std::isnan(centre) ? QVariant() : QVariant(centre));
        // The inner list is wrapped in a QVariant on purpose. Appending the bare list would pick
        // the overload that adds its elements one by one, and the bars would run together into one
        // flat list.
        fromView.append(QVariant(row));
    }
    GridKeysRules rules;
    // The object answers with a plain list of two numbers, the bar and the entry, where the
    // function returns a struct.
    QCOMPARE(rules.acrossBars(fromView, bar, x, down), (QVariantList {toBar, toEntry}));
}

// The index is counted from zero and the spoken place from one: index 1 of 6 reads "2 of 6". The
// first argument chooses the top bar.
void TestViewRules::barEntryDescription()
{
    QCOMPARE(GridKeys::barEntryDescription(true, 1, 6),
             QStringLiteral("Top Quick Launch Bar, 2 of 6"));
    QCOMPARE(GridKeys::barEntryDescription(false, 0, 1),
             QStringLiteral("Bottom Quick Launch Bar, 1 of 1"));
}

void TestViewRules::pinQuestion_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("above");
    QTest::addColumn<QString>("message");
    // An empty message in the table stands for no question at all: with nothing above, pinning
    // goes ahead without asking.
    QTest::newRow("nothing above") << "All Apps" << QStringList() << QString();
    QTest::newRow("clock above") << "All Apps" << QStringList {"Time and Date"}
                                 << "The sections above it are not pinned. Pinning All Apps will "
                                    "also pin Time and Date.";
    // Two names are joined with "and", in the order in which the sections were given.
    QTest::newRow("both above") << "All Apps"
                                << QStringList {"Time and Date", "Velto Suite Widgets"}
                                << "The sections above it are not pinned. Pinning All Apps will "
                                   "also pin Time and Date and Velto Suite Widgets.";
}

void TestViewRules::pinQuestion()
{
    QFETCH(QString, label);
    QFETCH(QStringList, above);
    QFETCH(QString, message);
    const auto question = LayoutRules::pinQuestion(label, above);
    // An optional without a value means that there is nothing to ask, so it has to be checked
    // before title and message are read.
    QCOMPARE(question.has_value(), !message.isEmpty());
    if (question) {
        QCOMPARE(question->title, "Pin " + label + "?");
        QCOMPARE(question->message, message);
    }
    QCOMPARE(LayoutRules::pinTooltip(label, true), "Unpin " + label);
    QCOMPARE(LayoutRules::pinTooltip(label, false), "Pin " + label);
}

// The new height is the old one plus the movement, held between the minimum of 48 and the limit.
void TestViewRules::heights_data()
{
    QTest::addColumn<double>("entry"); // negative: no entry
    QTest::addColumn<double>("movement");
    QTest::addColumn<double>("height");
    // The limit is 70% of a 900-high window: 630.
    QTest::newRow("no entry starts at 48") << -1.0 << 10.0 << 58.0;
    // 60 - 100 would be negative, so the minimum holds.
    QTest::newRow("up past the minimum") << 60.0 << -100.0 << 48.0;
    // 600 + 100 = 700 is cut to 630.
    QTest::newRow("down past the limit") << 600.0 << 100.0 << 630.0;
    // Heights keep their fractions; nothing is rounded to whole pixels.
    QTest::newRow("inside") << 200.0 << 25.5 << 225.5;
}

void TestViewRules::heights()
{
    QFETCH(double, entry);
    const double limit = LayoutRules::heightLimit(900);
    QCOMPARE(limit, 630.0);
    // The negative number of the table becomes an empty optional, which is how the rule is told
    // that no height is stored.
    const auto from = entry < 0 ? std::nullopt : std::optional<double>(entry);
    QFETCH(double, movement);
    QFETCH(double, height);
    QCOMPARE(LayoutRules::draggedHeight(from, movement, limit), height);
    QCOMPARE(LayoutRules::heightHandleText(false), QStringLiteral("Drag to set the height"));
    QCOMPARE(LayoutRules::heightHandleText(true),
             QStringLiteral("Drag to set the height \u00B7 double tap for auto"));
}

// Earlier sections keep their height as far as they can and later ones give way, but not below the
// minimum of 48.
void TestViewRules::cappedHeights_data()
{
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QList<double>>("capped");
    // A 720-high window keeping 160 for the controls leaves 560 to the sections.
    QTest::newRow("room enough") << QList<double> {180, 300} << QList<double> {180, 300};
    // 180 + 459 = 639 is too much for 560. The first section keeps its 180, and the second gets
    // the rest, 560 - 180 = 380.
    QTest::newRow("a pinned clock and tall apps: the apps give way")
            << QList<double> {180, 459} << QList<double> {180, 380};
    // The first section may not take the whole 560, as 48 must be left for the one after it: 560 -
    // 48 = 512.
    QTest::newRow("the first alone too tall: the next keeps its minimum")
            << QList<double> {600, 200} << QList<double> {512, 48};
    QTest::newRow("one section") << QList<double> {700} << QList<double> {560};
}

void TestViewRules::cappedHeights()
{
    QFETCH(QList<double>, heights);
    QFETCH(QList<double>, capped);
    const QList<double> result = LayoutRules::cappedHeights(heights, 720, 160);
    QCOMPARE(result, capped);
    double total = 0;
    for (double h : result)
        total += h;
    // The sum is checked apart from the table, because the controls keep their 160 only if the
    // sections together stay within the rest.
    QVERIFY(total <= 720 - 160);
}

// An entry matches when it contains the query, and the rows keep the order of the history.
void TestViewRules::historyRows_data()
{
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("rows");
    // "weather" would repeat what is already typed, so it is dropped, while the longer "Weather
    // Today" stays as a suggestion.
    QTest::newRow("equal entry left out") << QStringList {"Weather Today", "weather", "news"}
                                          << "weather" << QStringList {"Weather Today"};
    // The second entry has the query at its end, so a match on the beginning alone would lose it.
    QTest::newRow("case ignored both ways") << QStringList {"NEWS today", "old news"} << "News"
                                            << QStringList {"NEWS today", "old news"};
    QTest::newRow("at most six") << QStringList {"a1", "a2", "a3", "a4", "a5", "a6", "a7"} << "a"
                                 << QStringList {"a1", "a2", "a3", "a4", "a5", "a6"};
    QTest::newRow("no match") << QStringList {"maps"} << "news" << QStringList();
}

void TestViewRules::historyRows()
{
    QFETCH(QStringList, history);
    QFETCH(QString, query);
    QFETCH(QStringList, rows);
    QCOMPARE(SearchRowRules::historyRows(history, query), rows);
    QCOMPARE(SearchRowRules::webSearchTitle(query), "Search the web for \"" + query + "\"");
}

// The query is percent-encoded before it takes the place of the %s mark, so what the user types
// stays one value and cannot change the address around it.
void TestViewRules::webSearchUrl_data()
{
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("url");
    const QString ddg = QStringLiteral("https://duckduckgo.com/?q=%s");
    QTest::newRow("plain word") << ddg << "weather"
                                << "https://duckduckgo.com/?q=weather";
    // A space becomes %20, not a plus sign. A plus that was typed is itself encoded as %2B, as the
    // row with the signs shows.
    QTest::newRow("space") << ddg << "weather today"
                           << "https://duckduckgo.com/?q=weather%20today";
    // Left as they are, the ampersand would start another parameter and the hash would cut the
    // rest off as a fragment.
    QTest::newRow("parameters cannot be added") << ddg << "a&b=c#d"
                                                << "https://duckduckgo.com/?q=a%26b%3Dc%23d";
    QTest::newRow("plus, slash, question mark, percent")
            << ddg << "1+1/2?%"
            << "https://duckduckgo.com/?q=1%2B1%2F2%3F%25";
    QTest::newRow("unreserved marks stay") << ddg << "a-b_c.d~e"
                                           << "https://duckduckgo.com/?q=a-b_c.d~e";
    // Letters outside ASCII are encoded byte by byte from UTF-8, so one letter gives two codes: Ü
    // is C3 9C.
    QTest::newRow("UTF-8") << ddg << QStringLiteral("Über café")
                           << "https://duckduckgo.com/?q=%C3%9Cber%20caf%C3%A9";
    // The percent sign of the query becomes %25, and the inserted text is not searched for marks
    // again.
    QTest::newRow("a query holding the mark is not expanded") << ddg << "%s"
                                                              << "https://duckduckgo.com/?q=%25s";
    // A template may hold the mark in its path as well as in its parameters; both places get the
    // same encoded text.
    QTest::newRow("every mark of the template") << "https://example.org/%s/search?q=%s"
                                                << "x y"
                                                << "https://example.org/x%20y/search?q=x%20y";
    // A template that fails the check does not leave the user without a search: the query goes to
    // the default engine.
    QTest::newRow("invalid template: the default engine") << "ftp://example.org/?q=%s"
                                                          << "news"
                                                          << "https://duckduckgo.com/?q=news";
}

void TestViewRules::webSearchUrl()
{
    QFETCH(QString, urlTemplate);
    QFETCH(QString, query);
    QFETCH(QString, url);
    QCOMPARE(SearchRowRules::webSearchUrl(urlTemplate, query), url);
}

// A template is valid when it is an http or https address with a host and a %s mark. The name is
// looked up separately, and whatever is not a known engine is called Custom, even if it is
// invalid.
void TestViewRules::engineTemplates_data()
{
    QTest::addColumn<QString>("urlTemplate");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::newRow("known") << "https://www.startpage.com/do/search?query=%s" << true << "Startpage";
    QTest::newRow("custom https") << "https://search.example.org/?s=%s" << true << "Custom";
    QTest::newRow("custom http") << "http://intranet.example/find/%s" << true << "Custom";
    QTest::newRow("no mark") << "https://example.org/?q=" << false << "Custom";
    // The mark alone is not enough: the scheme is checked too, so neither a local file nor a
    // script can be set as an engine.
    QTest::newRow("file") << "file:///tmp/%s" << false << "Custom";
    QTest::newRow("script") << "javascript:alert(%s)" << false << "Custom";
    // Scheme and mark are right here, so this row fails on the missing host alone.
    QTest::newRow("no host") << "https:///?q=%s" << false << "Custom";
    QTest::newRow("not an address") << "search %s" << false << "Custom";
    QTest::newRow("empty") << "" << false << "Custom";
}

void TestViewRules::engineTemplates()
{
    QFETCH(QString, urlTemplate);
    QFETCH(bool, valid);
    QFETCH(QString, name);
    QCOMPARE(SearchRowRules::validEngineTemplate(urlTemplate), valid);
    QCOMPARE(SearchRowRules::engineName(urlTemplate), name);
    // Every engine offered by name is one a user could also type; the default keeps no profile.
    for (const auto &engine : SearchRowRules::knownEngines())
        QVERIFY2(SearchRowRules::validEngineTemplate(engine.urlTemplate), qPrintable(engine.name));
    // The default template has to be one of the known engines, or the settings would name it
    // Custom.
    QCOMPARE(SearchRowRules::engineName(SearchRowRules::defaultEngineTemplate()),
             QStringLiteral("DuckDuckGo"));
}

namespace {
// The image-format plugins mapped into this process (Linux; none elsewhere).
QStringList imagePluginsLoaded()
{
    QStringList loaded;
    QFile maps(QStringLiteral("/proc/self/maps"));
    // Where this file does not exist the list is empty, so a test that expects no plugins passes
    // there without having shown anything.
    if (!maps.open(QIODevice::ReadOnly))
        return loaded;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // The path is the last field of a mapping line, so it begins after the last space.
        if (line.contains("/imageformats/"))
            loaded.append(QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1)));
    }
    // A library is mapped in several pieces, each with a line of its own, and would be listed once
    // for each.
    loaded.removeDuplicates();
    return loaded;
}
} // namespace

// A screenful of icons is read without loading a plugin: Qt reads PNG itself, and a reader left
// to detect the format loads every image-format plugin installed first, with their libraries.
void TestViewRules::appIconsNeedNoImagePlugins()
{
    // An 8 x 8 red PNG, written out here: Qt's image writer would load the plugins itself.
    const QByteArray png = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAYAAADED76LAAAA"
                                                  "EklEQVR42mP4z8DwHx9mGBkKAMLXf4HVAzL9AAAAAElFT"
                                                  "kSuQmCC");
    // The folder and its contents are removed when the test returns, whether it passes or fails.
    QTemporaryDir dir;
    QFile file(dir.path() + QStringLiteral("/red.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png);
    // Closing writes out what is still buffered, so that the reader below sees the whole picture.
    file.close();
    // The 8 x 8 picture is asked for at 56 x 56, so the size checked next also shows that small
    // pictures are scaled up.
    const QImage picture = AppIcons::read(file.fileName(), QSize(56, 56));
    QCOMPARE(picture.size(), QSize(56, 56));
    QCOMPARE(picture.pixelColor(28, 28), QColor(Qt::red));
    // This has to come after the read, since a plugin loaded by it stays mapped and shows up here.
    // The colour check before it makes sure that a picture was really decoded.
    QCOMPARE(imagePluginsLoaded(), QStringList());
}

namespace {
// The pictures of the icon tests, in `folder`: "square" and "wide" are 64 x 64 and 64 x 32
// pictures in red, "bitmap" is the square as a BMP under a PNG name, "broken" is text under a
// picture's name.
bool writeIconFiles(const QString &folder)
{
    // mkpath also succeeds when the folder is already there, so the helper works on a fresh
    // temporary folder and on one inside it.
    if (!QDir().mkpath(folder))
        return false;
    QImage square(64, 64, QImage::Format_ARGB32);
    square.fill(Qt::red);
    QFile broken(folder + QStringLiteral("/broken.png"));
    // The steps stop at the first failure, and callers get false. The format usually follows the
    // suffix; naming "BMP" overrides it and gives a bitmap with a .png name. The wide picture is
    // the top half of the square.
    return square.save(folder + QStringLiteral("/square.png"))
            && square.copy(0, 0, 64, 32).save(folder + QStringLiteral("/wide.png"))
            && square.save(folder + QStringLiteral("/bitmap.png"), "BMP")
            && broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0;
}

// What an image hands to its provider for the icon of `file`: its source without scheme and
// host.
QString providerId(const QString &file)
{
    // What is left of the address is a slash and the id, and mid(1) drops that slash.
    return AppIconSource::of(file).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
}
} // namespace

void TestViewRules::appIcons_data()
{
    // `file`: "square" and "wide" are 64 x 64 and 64 x 32 pictures in red, "bitmap" is the
    // square as a BMP under a PNG name, "broken" is text
    // under a picture's name, "missing" names no file, "" is no file at all. `size` is the
    // decoded size asked for; `drawn` the picture's size; `generic` whether it is the generic
    // glyph rather than the file.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("drawn");
    QTest::addColumn<bool>("generic");
    QTest::newRow("a file, at the drawn size")
            << "square" << QSize(56, 56) << QSize(56, 56) << false;
    // An empty QSize asks for no scaling, so the picture keeps the 64 x 64 of its file.
    QTest::newRow("a file, at its own size") << "square" << QSize() << QSize(64, 64) << false;
    // The 64 x 32 picture is fitted into 56 x 56 by one factor, 56 / 64, which gives 56 x 28 and
    // not a stretched square.
    QTest::newRow("a wide file keeps its shape")
            << "wide" << QSize(56, 56) << QSize(56, 28) << false;
    QTest::newRow("a file that is not PNG after all")
            << "bitmap" << QSize(56, 56) << QSize(56, 56) << false;
    QTest::newRow("a broken file") << "broken" << QSize(48, 48) << QSize(48, 48) << true;
    QTest::newRow("a missing file") << "missing" << QSize(48, 48) << QSize(48, 48) << true;
    QTest::newRow("no file") << "" << QSize(40, 40) << QSize(40, 40) << true;
    // With neither a file nor a size the glyph falls back to a size of its own, 64 x 64.
    QTest::newRow("no file, no size") << "" << QSize() << QSize(64, 64) << true;
}

// The pictures of apps come from their sources through the provider, as the images ask for
// them: the source carries any path (spaces, non-ASCII letters) to the provider unchanged.
void TestViewRules::appIcons()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QSize, drawn);
    QFETCH(bool, generic);
    QTemporaryDir dir;
    // The space and the accented letter are there to go through the encoding of the source and
    // back; a path damaged on the way would give the glyph instead of the red picture.
    const QString folder = dir.path() + QStringLiteral("/an icon é");
    QVERIFY(writeIconFiles(folder));

    // The row without a file must pass a truly empty path, not the folder with a bare suffix.
    const QString path = file.isEmpty() ? QString()
                                        : folder + QLatin1Char('/') + file + QStringLiteral(".png");
    QCOMPARE(AppIconSource::of(path).scheme(), QStringLiteral("image"));
    const QString id = providerId(path);
    AppIconProvider provider;
    QSize reported;
    // The provider reports the size of the picture through the pointer as well as in the image,
    // and both must agree with the size that was drawn.
    const QImage picture = provider.requestImage(id, &reported, size);
    QCOMPARE(picture.size(), drawn);
    QCOMPARE(reported, drawn);
    const QColor middle = picture.pixelColor(drawn.width() / 2, drawn.height() / 2);
    if (!generic) {
        QCOMPARE(middle, QColor(Qt::red));
        return;
    }
    // The glyph: white, drawn in the middle row somewhere, clear at the corner.
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    bool drawnInMiddle = false;
    for (int x = 0; x < drawn.width(); ++x) {
        const QColor at = picture.pixelColor(x, drawn.height() / 2);
        // Red and blue are equal in white and in greys but not in the red of the test files, so a
        // file's picture cannot pass for the glyph.
        drawnInMiddle = drawnInMiddle || (at.alpha() > 0 && at.red() == at.blue());
    }
    QVERIFY(drawnInMiddle);
}

// Icons decoded ahead are the very pictures the provider reads itself, at every size asked for; a
// file the prefetch cannot read still comes as the generic glyph.
void TestViewRules::prefetchedIcons()
{
    QTemporaryDir dir;
    QVERIFY(writeIconFiles(dir.path()));
    QStringList files;
    // The last two cannot be read as pictures. They are queued like the others, to check that a
    // failed read is kept and counted as well.
    for (const char *name : {"square", "wide", "bitmap", "broken", "missing"})
        files.append(dir.path() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    for (const QSize &size : {QSize(56, 56), QSize(64, 64), QSize(40, 20), QSize()}) {
        // A fresh provider for each size, so that each round begins with an empty prefetch.
        AppIconProvider provider;
        provider.prefetch().add(files);
        // Every file decoded (or found unreadable) before the first is asked for.
        QTRY_COMPARE(provider.prefetch().waiting(), int(files.size()));
        for (const QString &file : files) {
            QSize reported;
            const QImage picture = provider.requestImage(providerId(file), &reported, size);
            // The file was decoded before its size was known, yet the result must equal a direct
            // read at that size, pixel for pixel.
            QCOMPARE(picture, AppIcons::read(file, size));
            QCOMPARE(reported, picture.size());
        }
        // Each request took its entry out, the unreadable files included, so none is left to fill
        // a place in the prefetch.
        QCOMPARE(provider.prefetch().waiting(), 0);
    }
}

// The prefetch decodes in the order queued, and only a few pictures ahead of the views that take
// them. A file asked for before its turn is left to the asker; `stop` drops the rest.
void TestViewRules::iconPrefetchQueue()
{
    // It starts with no permits, so decoding "first" blocks until the test releases one. The
    // semaphore, the mutex and the list are declared before the prefetch and therefore destroyed
    // after it, as its decoder holds references to them.
    QSemaphore firstMayEnd;
    std::mutex lock;
    QStringList decoded;
    IconPrefetch prefetch([&](const QString &file) {
        if (file == QLatin1String("first"))
            firstMayEnd.acquire();
        // The decoder runs on another thread than the checks, so the list is guarded. The lock is
        // taken after the wait above; held during it, it would block decodedSoFar too.
        const std::lock_guard guard(lock);
        decoded.append(file);
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        return picture;
    });
    const auto decodedSoFar = [&] {
        const std::lock_guard guard(lock);
        return decoded;
    };
    QStringList files {QStringLiteral("first"), QStringLiteral("second")};
    for (int i = 3; i <= 30; ++i)
        files.append(QStringLiteral("file %1").arg(i));
    // Thirty files, more than the prefetch may decode ahead, so the limit is what stops it and not
    // the end of the list.
    prefetch.add(files);
    // "first" is in hand: "second" is still queued, and goes to whoever asks for it.
    QCOMPARE(prefetch.take(QStringLiteral("second")), std::nullopt);
    // Released after "second" has been asked for, so the worker cannot have reached that file
    // before.
    firstMayEnd.release();

    QTRY_COMPARE(prefetch.waiting(), IconPrefetch::kAhead);
    // A pause and a second look: the first check would also pass on a count that was merely on its
    // way past the limit.
    QTest::qWait(50);
    QCOMPARE(prefetch.waiting(), IconPrefetch::kAhead);
    // "second" is missing here because asking for it took it off the queue. With "first" in front,
    // the list runs from "file 3" on until it has kAhead entries.
    QStringList expected {QStringLiteral("first")};
    for (int i = 3; expected.size() < IconPrefetch::kAhead; ++i)
        expected.append(QStringLiteral("file %1").arg(i));
    QCOMPARE(decodedSoFar(), expected);

    const std::optional<QImage> first = prefetch.take(QStringLiteral("first"));
    QVERIFY(first);
    QCOMPARE(first->pixelColor(0, 0), QColor(Qt::green));
    // A picture is handed out once; the prefetch does not keep a copy for a second asker.
    QCOMPARE(prefetch.take(QStringLiteral("first")), std::nullopt);
    QCOMPARE(prefetch.take(QStringLiteral("never queued")), std::nullopt);
    // The place taken is filled by the next file.
    QTRY_COMPARE(decodedSoFar().size(), IconPrefetch::kAhead + 1);
    // Taking one picture lets one more be decoded, so the number held is back at the limit and not
    // above it.
    QCOMPARE(prefetch.waiting(), IconPrefetch::kAhead);

    prefetch.stop();
    QCOMPARE(prefetch.waiting(), 0);
    // "file 3" had been decoded and was waiting, so stopping drops finished pictures as well as
    // queued files.
    QCOMPARE(prefetch.take(QStringLiteral("file 3")), std::nullopt);
    // Stopping is final: a file added later is not decoded, and the count below stays the same.
    prefetch.add({QStringLiteral("late")});
    QTest::qWait(20);
    QCOMPARE(decodedSoFar().size(), IconPrefetch::kAhead + 1);
}

// While the first screen is held, the icons of a view's first rows are decoded ahead: at once
// when the model has rows, else when its first rows come; the hold's end drops what no view took.
void TestViewRules::firstScreenIconsPrefetched()
{
    QTemporaryDir dir;
    QVERIFY(writeIconFiles(dir.path()));
    // Builds a row as the models of the views have it: the icon's image source, not its path,
    // stored under the role that is named iconUrl below. The model takes ownership of the item
    // when it is appended.
    const auto rowOf = [&](const char *name) {
        auto *item = new QStandardItem;
        item->setData(AppIconSource::of(dir.path() + QLatin1Char('/') + QLatin1String(name)
                                        + QStringLiteral(".png")),
                      Qt::UserRole);
        return item;
    };
    QQmlEngine qml;
    // The engine is declared first, so it outlives this object. Creating the object also registers
    // the image provider that is looked up on the engine next.
    std::unique_ptr<AppIcons> icons(AppIcons::create(&qml, nullptr));
    auto *provider = dynamic_cast<AppIconProvider *>(qml.imageProvider(AppIconSource::provider()));
    QVERIFY(provider);
    QStandardItemModel later;
    later.setItemRoleNames({{Qt::UserRole, QByteArrayLiteral("iconUrl")}});

    // Not held: nothing is decoded ahead.
    icons->prefetch(&later, 10);
    later.appendRow(rowOf("square"));
    // The row came after the call, and the short wait gives a decode time to show up if the model
    // were being followed.
    QTest::qWait(20);
    QCOMPARE(provider->prefetch().waiting(), 0);

    bool released = false;
    // The long cap keeps the hold from ending by itself while the checks below run. The callback
    // sets a local variable, which must still exist when the hold ends.
    FirstScreen::instance()->hold([&](bool) { released = true; }, std::chrono::minutes(1));
    QStandardItemModel now;
    now.setItemRoleNames(later.roleNames());
    for (const char *name : {"wide", "bitmap", "square"})
        now.appendRow(rowOf(name));
    // Two of the three rows are asked for, so "square" must stay untouched, as the last of the
    // takes below confirms.
    icons->prefetch(&now, 2);
    QTRY_COMPARE(provider->prefetch().waiting(), 2);
    // The prefetch is keyed by file path, although the model holds image addresses, so the path
    // has been read back out of each source.
    QVERIFY(provider->prefetch().take(dir.path() + QStringLiteral("/wide.png")));
    QVERIFY(provider->prefetch().take(dir.path() + QStringLiteral("/bitmap.png")));
    QCOMPARE(provider->prefetch().take(dir.path() + QStringLiteral("/square.png")), std::nullopt);

    // A model with no rows yet is followed until its first rows come.
    later.clear();
    // The model was emptied before, so there is nothing to decode at the time of this call; the
    // row appended next is what sets it off.
    icons->prefetch(&later, 10);
    later.appendRow(rowOf("wide"));
    QTRY_COMPARE(provider->prefetch().waiting(), 1);

    // The hold ends (its cap): what waits is dropped.
    FirstScreen::instance()->hold([&](bool) { released = true; }, std::chrono::milliseconds(1));
    // The hold ends through a timer, so the test has to let events run until the callback has been
    // called.
    QTRY_VERIFY(released);
    // The picture of "wide" was decoded and not taken, and it goes with the end of the hold.
    QCOMPARE(provider->prefetch().waiting(), 0);
}

// Unlike a test of plain numbers, this one uses images and models with a QML engine, so it runs
// with the application object that QTEST_MAIN sets up.
QTEST_MAIN(TestViewRules)
#include "test_view_rules.moc"

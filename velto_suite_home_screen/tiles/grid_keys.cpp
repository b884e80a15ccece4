/*
 * Decides where keyboard and wheel input takes the selection in a tile grid and between the quick
 * launch bars. The functions in GridKeys work on plain numbers, and GridKeysRules wraps them for
 * QML, translating Qt key codes and variant lists on the way in and results on the way out. A key
 * press runs through keyOf(), then move(), which makes the input valid before handing it to
 * scrolling() or paged(). Those two divide by the grid's sizes without checks, so they must be
 * reached through move(). Apart from WheelSteps, which collects wheel deltas between calls, no
 * state is kept.
 */
#include "tiles/grid_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace GridKeys {
namespace {

// One continuous grid, where index is already within 0 to last. For 10 tiles in 4 columns the last
// row starts at 8, so Down from 6 lands on 9 and Down from 8 stays.
Move scrolling(const Grid &grid, Key key, int index)
{
    const int last = grid.count - 1;
    const int columns = grid.columns;
    const int screen = columns * grid.rows;
    const int lastRowStart = (last / columns) * columns;
    switch (key) {
    case Key::Left:
        return {std::max(0, index - 1)};
    case Key::Right:
        return {std::min(last, index + 1)};
    case Key::Up:
        if (index < columns)
            return {index, 0, true};
        return {index - columns};
    case Key::Down:
        // From the row above a short last row, a column past its end lands on its last cell.
        if (index < lastRowStart)
            return {std::min(last, index + columns)};
        return {index};
    case Key::PageDown:
        if (index + screen <= last)
            return {index + screen};
        // Less than a screen is left, so this goes to the last row in the same column, or to the
        // last tile if that row is shorter. With 10 tiles, 4 columns and 2 rows, 3 goes to 9.
        return {std::max(index, std::min(last, lastRowStart + index % columns))};
    case Key::PageUp:
        // Near the top the column is kept: with a screen of 8, 9 goes to 1 and 6 goes to 2.
        return {index - screen >= 0 ? index - screen : index % columns};
    case Key::Home:
        return {0};
    case Key::End:
        return {last};
    }
    return {index};
}

// Pages are filled one after the other, so an index gives page, row and column by division. With 4
// columns and 2 rows, 13 is on page 1, row 1, column 1.
Move paged(const Grid &grid, Key key, int index)
{
    const int last = grid.count - 1;
    const int columns = grid.columns;
    const int perPage = columns * grid.rows;
    const int pages = last / perPage + 1;
    const int page = index / perPage;
    const int row = index % perPage / columns;
    const int column = index % columns;
    // The page is derived from the target, so the two cannot disagree.
    const auto at = [&](int to) { return Move {to, to / perPage, false}; };
    switch (key) {
    case Key::Left:
        if (column > 0)
            return at(index - 1);
        // The previous page is full: the same row's last column is there.
        if (page > 0)
            return at((page - 1) * perPage + row * columns + columns - 1);
        return at(index);
    // With 18 tiles in pages of 4 by 2, Right from 7 goes to 12, the same row of the next page.
    // From 15 it would be 20, which is cut to 17.
    case Key::Right:
        if (column < columns - 1 && index < last)
            return at(index + 1);
        // Into the next page on the same row, or onto its last cell when that row is empty.
        if (column == columns - 1 && page + 1 < pages)
            return at(std::min(last, (page + 1) * perPage + row * columns));
        return at(index);
    case Key::Up:
        if (row == 0)
            return {index, page, true};
        return at(index - columns);
    case Key::Down: {
        // The first cell of the next row tells whether that row has tiles at all. With 22 tiles in
        // pages of 4 by 2, Down from 18 finds 20 filled and lands on 21, the last tile, as 22 is
        // not there.
        const int below = page * perPage + (row + 1) * columns;
        if (row + 1 < grid.rows && below <= last)
            return at(std::min(last, index + columns));
        return at(index);
    }
    case Key::PageDown:
        return at(page + 1 < pages ? std::min(last, index + perPage) : index);
    case Key::PageUp:
        return at(page > 0 ? index - perPage : index);
    case Key::Home:
        return at(0);
    case Key::End:
        return at(last);
    }
    return at(index);
}

// The one list of movement keys: isMoveKey() and next() both ask it, so they agree on which keys
// count.
std::optional<Key> keyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return Key::Left;
    case Qt::Key_Right:
        return Key::Right;
    case Qt::Key_Up:
        return Key::Up;
    case Qt::Key_Down:
        return Key::Down;
    case Qt::Key_PageUp:
        return Key::PageUp;
    case Qt::Key_PageDown:
        return Key::PageDown;
    case Qt::Key_Home:
        return Key::Home;
    case Qt::Key_End:
        return Key::End;
    default:
        return std::nullopt;
    }
}

} // namespace

Move move(const Grid &grid, Key key, int index)
{
    // Must come before the clamp below, whose upper bound would be -1. Up still leaves an empty
    // grid, so focus is not caught in it.
    if (grid.count <= 0)
        return {0, 0, key == Key::Up};
    Grid sane = grid;
    sane.columns = std::max(1, grid.columns);
    sane.rows = std::max(1, grid.rows);
    const int from = std::clamp(index, 0, grid.count - 1);
    return sane.layout == Layout::Paged ? paged(sane, key, from) : scrolling(sane, key, from);
}

BarSpot acrossBars(const QList<QList<double>> &centres, int bar, double x, bool down)
{
    // The search starts beside `bar`, so -1 with `down` begins at the first bar. Bars without
    // entries are passed over.
    const int step = down ? 1 : -1;
    for (int to = bar + step; to >= 0 && to < centres.size(); to += step) {
        const QList<double> &entries = centres.at(to);
        if (entries.isEmpty())
            continue;
        int nearest = 0;
        double distance = std::numeric_limits<double>::infinity();
        // The comparison is strict, so the earlier entry wins a tie. For x 100 and centres 40, 90
        // and 160 the distances are 60, 10 and 60, which picks entry 1.
        for (int i = 0; i < entries.size(); ++i) {
            const double d = std::abs(entries.at(i) - x);
            // NaN compares false: an entry not drawn is never the nearest.
            if (d < distance) {
                distance = d;
                nearest = i;
            }
        }
        return {to, nearest};
    }
    return {};
}

QString barEntryDescription(bool top, int position, int count)
{
    const QString bar = top ? QStringLiteral("Top Quick Launch Bar")
                            : QStringLiteral("Bottom Quick Launch Bar");
    return QStringLiteral("%1, %2 of %3").arg(bar).arg(position + 1).arg(count);
}

int WheelSteps::add(int delta)
{
    if (delta == 0)
        return 0;
    // Turning the wheel back drops what was collected the other way, so the new direction starts
    // from zero.
    if (pending != 0 && (pending > 0) != (delta > 0))
        pending = 0;
    pending += delta;
    if (std::abs(pending) < notch)
        return 0;
    const int step = pending > 0 ? 1 : -1;
    // The surplus is dropped too: one call gives at most one step, even for a delta of several
    // notches.
    pending = 0;
    return step;
}

} // namespace GridKeys

bool GridKeysRules::isMoveKey(int key) const
{
    return GridKeys::keyOf(key).has_value();
}

bool GridKeysRules::isMenuKey(int key, int modifiers) const
{
    return key == Qt::Key_Menu || (key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier));
}

bool GridKeysRules::isActivationKey(int key) const
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Starts at the parent, so a menu on the item itself is not considered; the nearest ancestor with
// one wins.
QVariant GridKeysRules::contextMenuAbove(QQuickItem *item) const
{
    // A variant, not a typed object: QML calls the menu's own functions on it.
    for (QQuickItem *above = item ? item->parentItem() : nullptr; above;
         above = above->parentItem()) {
        if (auto *menu = above->property("contextMenu").value<QObject *>())
            return QVariant::fromValue(menu);
    }
    return QVariant::fromValue<QObject *>(nullptr);
}

int GridKeysRules::next(int key, int index, int count, int columns, int rows, bool paged) const
{
    const auto which = GridKeys::keyOf(key);
    if (!which)
        return index;
    const GridKeys::Grid grid {paged ? GridKeys::Layout::Paged : GridKeys::Layout::Scrolling, count,
                               columns, rows};
    const GridKeys::Move moved = GridKeys::move(grid, *which, index);
    // QML gets a single number, with -1 meaning that the selection leaves the grid at the top.
    return moved.leaveUp ? -1 : moved.index;
}

QVariantList GridKeysRules::acrossBars(const QVariantList &centres, int bar, double x,
                                       bool down) const
{
    QList<QList<double>> bars;
    bars.reserve(centres.size());
    for (const QVariant &entries : centres) {
        QList<double> row;
        const QVariantList list = entries.toList();
        row.reserve(list.size());
        for (const QVariant &centre : list) {
            bool ok = false;
            const double value = centre.toDouble(&ok);
            // A value that is no number still takes its place in the row, so that the entry number
            // returned fits the caller's list.
            row.append(ok ? value : std::numeric_limits<double>::quiet_NaN());
        }
        bars.append(row);
    }
    const GridKeys::BarSpot spot = GridKeys::acrossBars(bars, bar, x, down);
    return {spot.bar, spot.entry};
}

int GridKeysRules::pageOf(int index, int columns, int rows) const
{
    // Has to use the same minimums as move(), or the page would differ from the one paged() works
    // with.
    const int perPage = std::max(1, columns) * std::max(1, rows);
    return std::max(0, index) / perPage;
}

// Searches depth first, an item before its children, and returns the first with a parameterless
// tapped() signal. A hidden or disabled item rules out everything below it.
QQuickItem *GridKeysRules::tapTargetIn(QQuickItem *cell) const
{
    if (!cell || !cell->isVisible() || !cell->isEnabled())
        return nullptr;
    if (cell->metaObject()->indexOfSignal("tapped()") >= 0)
        return cell;
    const auto children = cell->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = tapTargetIn(child))
            return found;
    }
    return nullptr;
}

#pragma once

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Where the keyboard focus goes in a grid of cells laid out row by row: the scrolling All Apps
// grid, All Apps pages (each page a block of `columns` x `rows` cells, the next page to its
// right) and a bar (one row). The views only ask; the rules live here, where they are tested.
namespace GridKeys {

enum class Key { Left, Right, Up, Down, PageUp, PageDown, Home, End };

enum class Layout {
    // One long grid that scrolls; a page key moves by a screenful of rows.
    Scrolling,
    // Pages side by side; Left and Right cross from a page's edge column into the next page.
    Paged,
};

struct Move {
    // The cell that gets the focus; the same cell when the key leads nowhere.
    int index = 0;
    // The page the cell is on (paged layout; 0 otherwise).
    int page = 0;
    // Up from the first row: the focus leaves the grid for what stands above it.
    bool leaveUp = false;
};

struct Grid {
    Layout layout = Layout::Scrolling;
    int count = 0;
    int columns = 1;
    // Rows on one page, or in one screenful of a scrolling grid.
    int rows = 1;
};

Move move(const Grid &grid, Key key, int index);

// Up or Down from an entry of a bar, among the bars of one group (top or bottom) in their order
// on screen. `centres` holds each bar's entries' horizontal centres, in the bar's order; an
// entry not drawn at the moment (scrolled out of a bar's middle) is NaN. The focus goes to the
// next bar that has entries, onto its drawn entry nearest to `x` (the left one of two equally
// near); to its first entry when none is drawn. From the first bar up or the last bar down
// there is nowhere to go (`bar` -1): the bars above and below a group are the apps and the
// field, which the focus chain (Tab) reaches, and a grid's own Up and Down stay inside it.
struct BarSpot {
    int bar = -1;
    int entry = -1;
    bool operator==(const BarSpot &) const = default;
};
BarSpot acrossBars(const QList<QList<double>> &centres, int bar, double x, bool down);

// How a bar entry is announced beside its name: "Top Quick Launch Bar, 2 of 6".
QString barEntryDescription(bool top, int position, int count);

// Mouse wheels turn pages one notch at a time; touchpads send a stream of small deltas. The
// deltas add up until they make a notch (120), which turns one page; what a single event
// brings beyond one notch is dropped, so a fast fling turns one page per event at most, and a
// change of direction starts the count afresh.
struct WheelSteps {
    static constexpr int notch = 120;
    int pending = 0;
    // The pages to turn for this delta: -1 (back), 0 or 1 (on).
    int add(int delta);
};

} // namespace GridKeys

// The rules for the views. Keys are Qt key codes.
class GridKeysRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(GridKeys)
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether the key moves the focus in a grid.
    Q_INVOKABLE bool isMoveKey(int key) const;
    // Whether the key asks for the focused control's context menu: Menu, or Shift+F10.
    Q_INVOKABLE bool isMenuKey(int key, int modifiers) const;
    // Whether the key taps the focused control: Space, Return or Enter.
    Q_INVOKABLE bool isActivationKey(int key) const;
    // The nearest item above `item` (itself excluded) that carries a context menu (a
    // "contextMenu" property that is set), or null: the page whose menu a control opens.
    Q_INVOKABLE QVariant contextMenuAbove(QQuickItem *item) const;
    // The cell to focus after `key` at `index`: the new index, or -1 when the focus leaves the
    // grid upwards. `rows` = 0 for a scrolling grid that is not paged is read as one row.
    Q_INVOKABLE int next(int key, int index, int count, int columns, int rows, bool paged) const;
    Q_INVOKABLE int pageOf(int index, int columns, int rows) const;
    // The tap target inside a view's cell that takes the keyboard focus: the first shown
    // descendant (or the cell itself) that can be tapped; null when there is none.
    Q_INVOKABLE QQuickItem *tapTargetIn(QQuickItem *cell) const;
    // [bar, entry] after Up or Down from bar `bar` (see GridKeys::acrossBars); [-1, -1] when
    // the key leads nowhere. `centres` is a list (one per bar) of lists of numbers.
    Q_INVOKABLE QVariantList acrossBars(const QVariantList &centres, int bar, double x,
                                        bool down) const;
    Q_INVOKABLE QString barEntryDescription(bool top, int position, int count) const
    {
        return GridKeys::barEntryDescription(top, position, count);
    }
};

// A wheel's (or touchpad's) running count of pages to turn, one per view.
class WheelPager : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;
    // -1, 0 or 1: the pages to turn for one wheel event's angle delta.
    Q_INVOKABLE int add(int delta) { return m_steps.add(delta); }
    Q_INVOKABLE void reset() { m_steps = {}; }

private:
    GridKeys::WheelSteps m_steps;
};

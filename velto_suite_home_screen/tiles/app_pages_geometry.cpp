/*
 * Divides the tiles into pages of columns and rows, and puts the cells of a page in their places.
 * A changed input of AppPagesGeometry rebuilds the whole split before inputsChanged is sent, so
 * listeners read values that agree with each other. PageCells moves all its cells on that signal,
 * and a single cell when it joins or its index changes.
 */
#include "tiles/app_pages_geometry.h"

#include <algorithm>
#include <cmath>

namespace {
// The side paddings (12 + 12) and the dots strip (20) are taken off before fitting cells.
constexpr double kSidePadding = 24;
constexpr double kDotsStrip = 20;
constexpr int kMaxCells = 20;

int fit(double room, double cell)
{
    // Written as a negation so that NaN is caught along with zero and negative sizes. The result
    // is at least 1, so callers can divide by it, and clamping comes before the cast because a
    // double beyond int's range must not be converted.
    if (!(cell > 0) || !std::isfinite(room))
        return 1;
    const double n = std::floor(room / cell);
    return static_cast<int>(std::clamp(n, 1.0, double(kMaxCells)));
}
} // namespace

AppPagesSplit AppPagesSplit::of(double width, double height, double cellWidth, double cellHeight,
                                int tileCount)
{
    AppPagesSplit split;
    split.columns = fit(width - kSidePadding, cellWidth);
    split.rows = fit(height - kDotsStrip, cellHeight);
    split.perPage = split.columns * split.rows;
    // Until the area is laid out it is one page: a cell a page would make a page (and a dot)
    // per tile, all built and dropped again when the size comes a moment later.
    const bool laidOut = width > 0 && height > 0;
    // Rounded up: 900 by 560 with cells of 88 by 104 gives 9 columns and 5 rows, 45 a page, so 100
    // tiles need (100 + 44) / 45 = 3 pages.
    split.pages = tileCount <= 0 || !laidOut ? 1 : (tileCount + split.perPage - 1) / split.perPage;
    // The columns share the spare width: at 900 wide, 876 / 9 is floored to 97, more than the 88
    // asked for.
    split.pageCellWidth = std::floor(std::max(0.0, width - kSidePadding) / split.columns);
    split.cellHeight = std::max(0.0, cellHeight);
    return split;
}

QPointF AppPagesSplit::cellPosition(int row) const
{
    if (row < 0)
        return {};
    const int line = row / columns;
    const int column = row % columns;
    return {kSidePadding / 2 + column * pageCellWidth, line * cellHeight};
}

void AppPagesGeometry::setCount(int value)
{
    if (m_count == value)
        return;
    m_count = value;
    recompute();
}

int AppPagesGeometry::countOnPage(int page) const
{
    if (page < 0)
        return 0;
    const int first = page * m_split.perPage;
    // The last page takes the remainder and pages past the end get 0: of 100 tiles at 45 a page,
    // page 2 shows 10.
    return std::clamp(m_count - first, 0, m_split.perPage);
}

void AppPagesGeometry::set(double &field, double value)
{
    if (field == value)
        return;
    field = value;
    recompute();
}

void AppPagesGeometry::recompute()
{
    m_split = AppPagesSplit::of(m_width, m_height, m_cellWidth, m_cellHeight, m_count);
    Q_EMIT inputsChanged();
}

void PageCells::setPlacement(AppPagesGeometry *geometry)
{
    if (m_geometry == geometry)
        return;
    QObject::disconnect(m_inputs);
    m_geometry = geometry;
    if (geometry)
        m_inputs
                = connect(geometry, &AppPagesGeometry::inputsChanged, this, [this] { placeAll(); });
    placeAll();
    Q_EMIT placementChanged();
}

void PageCells::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange && data.item) {
        // The delegate's `index` moves when rows before it come or go.
        const QMetaObject *meta = data.item->metaObject();
        const int index = meta->indexOfProperty("index");
        if (index >= 0) {
            const QMetaProperty property = meta->property(index);
            if (property.hasNotifySignal()) {
                // The child's type is known only through its meta-object, so signal and slot are
                // joined as meta-methods. UniqueConnection keeps a child that is added again from
                // being connected twice; it needs a real slot, as it does not work for lambdas.
                const int slot = staticMetaObject.indexOfSlot("placeSender()");
                connect(data.item, property.notifySignal(), this, staticMetaObject.method(slot),
                        Qt::UniqueConnection);
            }
        }
        place(data.item);
    }
    QQuickItem::itemChange(change, data);
}

void PageCells::placeSender()
{
    if (auto *cell = qobject_cast<QQuickItem *>(sender()))
        place(cell);
}

void PageCells::place(QQuickItem *cell) const
{
    if (!m_geometry || !cell)
        return;
    const QVariant index = cell->property("index");
    // A child without an index, such as a Repeater, stays where it is.
    if (!index.isValid())
        return;
    cell->setPosition(m_geometry->split().cellPosition(index.toInt()));
}

void PageCells::placeAll() const
{
    for (QQuickItem *cell : childItems())
        place(cell);
}

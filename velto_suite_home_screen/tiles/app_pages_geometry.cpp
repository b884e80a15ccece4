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
    split.pages = tileCount <= 0 ? 1 : (tileCount + split.perPage - 1) / split.perPage;
    return split;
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

/*
 * Trims the grid's reported range to real rows and widens it for detail requests.
 */
#include "models/market/MarketListRange.h"

namespace qv::marketlist {

RowRange clipVisibleRange(RowRange grid, qint64 rows)
{
    if (grid.location < 0 || rows <= 0 || grid.location >= rows)
        return {};
    const qint64 length = qMax<qint64>(0, grid.length);
    if (grid.location + length <= rows)
        return {grid.location, length};
    return {grid.location, rows - grid.location};
}

RowRange rowsAround(RowRange visible, qint64 rows, RefreshKind kind)
{
    if (visible.isNone())
        return {};
    const qint64 start = visible.location < 11 ? 0 : visible.location - 10;
    // With rows 30 to 44 of 60 visible, Manual counts 15 below and gives (20, 40), while Periodic
    // counts 25 from the widened start and gives (20, 35).
    const qint64 below = kind == RefreshKind::Manual ? rows - visible.end() : rows - start - visible.length;
    const qint64 count = below < 21 ? rows - start : visible.length + 20;
    return {start, qMax<qint64>(0, qMin(count, rows - start))};
}

} // namespace qv::marketlist

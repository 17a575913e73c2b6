#pragma once

// The rows a market list works on: the visible range the grid reports, clipped to the rows, and
// the rows around it whose quotes a detail request asks for (10 rows before, up to 20 rows in all
// around the visible ones, everything to the end when few rows follow).
#include <QtGlobal>

namespace qv::marketlist {

struct RowRange {
    qint64 location = -1; // -1: none
    qint64 length = 0;

    bool isNone() const { return location < 0; }
    qint64 end() const { return location + length; }
    bool operator==(const RowRange&) const = default;
};

// The grid's (location, length) clipped to n rows; none when the grid reports no location, there
// are no rows or the location is past the last row.
RowRange clipVisibleRange(RowRange grid, qint64 rows);

// Manual requests (after a list answer, a scroll, an appearance) and periodic ones (the 3-second
// tick) count the rows below the visible range differently.
enum class RefreshKind { Manual, Periodic };
// The rows of a detail request around a visible range of n rows; none for a none range.
RowRange rowsAround(RowRange visible, qint64 rows, RefreshKind kind);

} // namespace qv::marketlist

#pragma once

#include "core/common/QVZToolsSupport.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

// The geometry of a table grid as pure functions of its column widths, row heights, counts and
// the visible part of the content (the clip rectangle, in content coordinates: origin at the top
// left of the first row and column). The grid, its content view and its header view all answer
// their rectangles, hit tests and visible ranges through one TableGridGeometry, so they agree.
//
// Columns: each column object has an unscrolled frame (x summed from 0, y 0, the content height).
// Frozen columns (index below the frozen count) are moved right by the horizontal scroll offset,
// so they stay at the visible left edge while the others scroll beneath them. An index at or past
// the column objects gets a rectangle starting at the right edge of the last column object.
// Rows: uniform height, or per-row heights answered by the owner and kept as running sums.
namespace qv {

inline constexpr qint64 kGridNotFound = qint64(kNotFound);

// The visible part of a grid: frozen columns, scrolled columns and rows to draw. A range whose
// first index is kGridNotFound (or greater than its last) is empty.
struct GridDrawRange {
    qint64 firstFrezdCol = kGridNotFound;
    qint64 lastFrezdCol = 0;
    qint64 firstColumn = kGridNotFound;
    qint64 lastColumn = 0;
    qint64 firstRow = kGridNotFound;
    qint64 lastRow = 0;

    static bool isEmpty(qint64 first, qint64 last) { return first == kGridNotFound || last == kGridNotFound || first > last; }
    bool frozenEmpty() const { return isEmpty(firstFrezdCol, lastFrezdCol); }
    bool columnsEmpty() const { return isEmpty(firstColumn, lastColumn); }
    bool rowsEmpty() const { return isEmpty(firstRow, lastRow); }
    bool operator==(const GridDrawRange&) const = default;
};

// A run of rows (location kGridNotFound, length 0 when none).
struct GridRowRun {
    qint64 location = kGridNotFound;
    qint64 length = 0;
    bool operator==(const GridRowRun&) const = default;
};

// The platform's rectangle intersection: both rectangles non-empty and overlapping with area.
bool gridRectsIntersect(const QRectF& a, const QRectF& b);
// A point on a rectangle's left or top edge belongs to it, one on its right or bottom edge not.
bool gridRectContains(const QRectF& r, const QPointF& p);

class TableGridGeometry {
public:
    using WidthFn = std::function<double(qint64 column)>;
    using HeightFn = std::function<double(qint64 row)>;

    // objectWidths: the widths of the column objects in order. widthBeyond: the width of an index
    // past them (the owner's answer, else 60). columnCount: the columns reported by the owner.
    void setColumns(std::vector<double> objectWidths, qint64 columnCount, qint64 frozenCount, WidthFn widthBeyond = {});
    // Uniform rows of rowHeight, or per-row heights from heightOfRow (asked for any index, also
    // past the row count, as filler rows and hit tests below the data need).
    void setRows(qint64 rowCount, double rowHeight, HeightFn heightOfRow = {});
    // The visible part of the content in content coordinates; the content view's size.
    void setClip(const QRectF& clip) { m_clip = clip; layoutColumns(); }
    void setViewSize(const QSizeF& size) { m_viewSize = size; }

    qint64 columnCount() const { return m_columnCount; }
    qint64 frozenCount() const { return m_frozenCount; }
    qint64 rowCount() const { return m_rowCount; }
    qint64 columnObjectCount() const { return qint64(m_widths.size()); }
    const QRectF& clip() const { return m_clip; }
    const QSizeF& viewSize() const { return m_viewSize; }
    bool hasVariableRowHeights() const { return bool(m_heightOfRow); }

    double widthForColumn(qint64 column) const;
    double heightForRow(qint64 row) const;

    // The unscrolled frame of a column object (the zero rectangle past the objects).
    QRectF colFrame(qint64 column) const;
    QRectF rectOfColumn(qint64 column) const;
    QRectF rectOfRow(qint64 row) const;
    QRectF frameOfCell(qint64 column, qint64 row) const;
    double rowTop(qint64 row) const;
    QRectF freezedRect() const;

    // First column from 0 (frozen ones first) / first row whose rectangle holds the point.
    qint64 columnAtPoint(const QPointF& p) const;
    qint64 rowAtPoint(const QPointF& p) const;
    // The consecutive rows intersecting rect (content coordinates).
    GridRowRun rowsInRect(const QRectF& rect) const;

    GridDrawRange drawRange() const;

    // The size the content needs: at least the visible area, at least the frame of the last cell.
    QSizeF contentSizeFor(const QSizeF& visible) const;

private:
    void layoutColumns();
    double rowBottom(qint64 row) const { return rowTop(row) + heightForRow(row); }
    // The first row in [from, rowCount) whose bottom is above limit (strict) or at/above it.
    qint64 firstRowWithBottomAbove(double limit, qint64 from, bool orEqual) const;

    std::vector<double> m_widths;
    std::vector<double> m_colX; // unscrolled x of each column object
    qint64 m_columnCount = 0;
    qint64 m_frozenCount = 0;
    WidthFn m_widthBeyond;

    qint64 m_rowCount = 0;
    double m_rowHeight = 24.0;
    HeightFn m_heightOfRow;
    std::vector<double> m_rowTops; // running sums, rowCount + 1 entries, only for variable heights

    QRectF m_clip;
    QSizeF m_viewSize;
};

// ---- Scroll synchronisation between the content, the title strip and the row strip ----

// The horizontal offset of the title strip, the offsets of the content and the vertical offset
// of the row strip.
struct GridScrollOffsets {
    QPointF content;
    double headerX = 0;
    double rowHeaderY = 0;
    bool operator==(const GridScrollOffsets&) const = default;
};

enum class GridScrollSource { Content, ColumnHeader, RowHeader };

struct GridScrollSync {
    GridScrollOffsets offsets;
    bool contentMoved = false;     // the content was scrolled to follow a strip
    bool headerMoved = false;      // the title strip was scrolled to follow the content
    bool rowHeaderMoved = false;
    bool abnormal = false;         // an overscroll (negative offset) was seen
    bool redrawColumnHeader = true;
    bool redrawRowHeader = true;
};

// One pass of the exchange after `source` moved: the other parts copy its offset only where they
// differ, so the moves that the copies cause end the exchange instead of repeating it.
GridScrollSync syncGridScroll(const GridScrollOffsets& offsets, GridScrollSource source);

// The content offset that brings target (content coordinates) into view with the least movement.
QPointF gridScrollToVisible(const QRectF& visible, const QRectF& target);
// The content offset that centres target's middle vertically (or horizontally), clamped.
double gridCentreOffset(double visibleStart, double visibleLength, double targetStart, double targetLength);

// A new width for an interactive resize: current + distance, raised to min, lowered to max.
double gridResizedWidth(double current, double distance, double minWidth, double maxWidth);
// A column width as stored: narrowed to single precision, rounded half away from zero.
double gridStoredWidth(double width);

} // namespace qv

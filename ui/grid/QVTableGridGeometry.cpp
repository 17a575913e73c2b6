/*
 * Answers where the columns, rows and cells of a table lie, which one is under a point and which
 * ones to draw. The setters store the inputs and the const queries compute from them, helped by
 * two caches: column x positions, rebuilt by setColumns and setClip, and row tops, rebuilt only by
 * setRows. An owner whose row heights change therefore has to call setRows again. Rows are found
 * by bisection; columns are walked in order because frozen ones can overlap scrolled ones. The
 * free functions at the end keep no state and turn scroll offsets and widths into new ones.
 */
#include "ui/grid/QVTableGridGeometry.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Infinity counts as 0 too, so one bad answer cannot spoil the running sums built from it.
double sane(double v)
{
    // A negative or non-number height or width from an owner counts as 0.
    return (std::isfinite(v) && v > 0) ? v : 0.0;
}

} // namespace

bool gridRectsIntersect(const QRectF& a, const QRectF& b)
{
    if (a.width() <= 0 || a.height() <= 0 || b.width() <= 0 || b.height() <= 0)
        return false;
    // Strict comparisons: rectangles that merely share an edge, such as 0..10 and 10..20, do not
    // intersect.
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

bool gridRectContains(const QRectF& r, const QPointF& p)
{
    // With half-open edges a point on a shared border has one owner: x 60 between columns 0..60
    // and 60..120 belongs to the second.
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

void TableGridGeometry::setColumns(std::vector<double> objectWidths, qint64 columnCount, qint64 frozenCount, WidthFn widthBeyond)
{
    for (double& w : objectWidths)
        w = sane(w);
    m_widths = std::move(objectWidths);
    // Kept apart from the number of widths, as the two may differ: hit tests run up to this count,
    // while m_colX and m_widths may be indexed only below columnObjectCount().
    m_columnCount = std::max<qint64>(0, columnCount);
    m_frozenCount = std::max<qint64>(0, frozenCount);
    m_widthBeyond = std::move(widthBeyond);
    layoutColumns();
}

void TableGridGeometry::setRows(qint64 rowCount, double rowHeight, HeightFn heightOfRow)
{
    m_rowCount = std::max<qint64>(0, rowCount);
    m_rowHeight = sane(rowHeight);
    m_heightOfRow = std::move(heightOfRow);
    m_rowTops.clear();
    if (m_heightOfRow) {
        // The extra last entry holds the total height. Heights 20, 30 and 25 give 0, 20, 50, 75,
        // and rowTop continues from that 75 for rows past the count.
        m_rowTops.resize(size_t(m_rowCount) + 1);
        double y = 0;
        for (qint64 r = 0; r < m_rowCount; ++r) {
            m_rowTops[size_t(r)] = y;
            y += heightForRow(r);
        }
        m_rowTops[size_t(m_rowCount)] = y;
    }
}

void TableGridGeometry::layoutColumns()
{
    m_colX.resize(m_widths.size());
    // Pulled past the left edge, the first column starts where the visible area does.
    double x = m_clip.x() < 0 ? m_clip.x() : 0.0;
    // With widths 60 and 80 the columns start at 0 and 60; with the clip at x -15 they start at
    // -15 and 45. This is why setClip has to lay the columns out again.
    for (size_t i = 0; i < m_widths.size(); ++i) {
        m_colX[i] = x;
        x += m_widths[i];
    }
}

double TableGridGeometry::widthForColumn(qint64 column) const
{
    if (column >= 0 && column < columnObjectCount())
        return m_widths[size_t(column)];
    if (m_widthBeyond)
        return sane(double(float(m_widthBeyond(column))));
    return 60.0;
}

double TableGridGeometry::heightForRow(qint64 row) const
{
    return m_heightOfRow ? sane(m_heightOfRow(row)) : m_rowHeight;
}

QRectF TableGridGeometry::colFrame(qint64 column) const
{
    if (column < 0 || column >= columnObjectCount())
        return {};
    return QRectF(m_colX[size_t(column)], 0, m_widths[size_t(column)], m_viewSize.height());
}

QRectF TableGridGeometry::rectOfColumn(qint64 column) const
{
    if (column < 0 || column == kGridNotFound)
        return {};
    if (column < columnObjectCount()) {
        QRectF r = colFrame(column);
        // Frozen columns move only for a scroll to the right: at clip x 100 a column at 0..60 goes
        // to 100..160. A negative clip x is already part of m_colX, and adding it here would count
        // it twice.
        if (column < m_frozenCount && m_clip.x() >= 0)
            r.translate(m_clip.x(), 0);
        return r;
    }
    // Indexes past the objects share one x instead of lining up: after widths 60 and 80, columns 2
    // and 5 both start at 140.
    double x = m_widths.empty() ? (m_clip.x() < 0 ? m_clip.x() : 0.0) : m_colX.back() + m_widths.back();
    return QRectF(x, 0, widthForColumn(column), m_viewSize.height());
}

double TableGridGeometry::rowTop(qint64 row) const
{
    if (row <= 0)
        return 0;
    if (!m_heightOfRow)
        return double(row) * m_rowHeight;
    if (row <= m_rowCount)
        return m_rowTops[size_t(row)];
    // Rows past the count are summed one by one from the stored total, so the cost grows with the
    // distance below the last row.
    double y = m_rowTops[size_t(m_rowCount)];
    for (qint64 r = m_rowCount; r < row; ++r)
        y += heightForRow(r);
    return y;
}

QRectF TableGridGeometry::rectOfRow(qint64 row) const
{
    if (row < 0 || row == kGridNotFound)
        return {};
    return QRectF(0, rowTop(row), m_viewSize.width(), heightForRow(row));
}

QRectF TableGridGeometry::frameOfCell(qint64 column, qint64 row) const
{
    const QRectF c = rectOfColumn(column);
    const QRectF r = rectOfRow(row);
    // isNull needs both width and height to be 0, so a zero-width column in a view with height
    // still yields a cell with a position.
    if (c.isNull() || r.isNull())
        return {};
    return QRectF(c.x(), r.y(), c.width(), r.height());
}

QRectF TableGridGeometry::freezedRect() const
{
    if (m_frozenCount == 0)
        return {};
    double width = 0;
    for (qint64 c = 0; c < m_frozenCount; ++c)
        width += widthForColumn(c);
    // The block starts at the clip's x even when that is negative, which matches where
    // layoutColumns puts the first column then.
    return QRectF(m_clip.x(), 0, width, m_viewSize.height());
}

qint64 TableGridGeometry::columnAtPoint(const QPointF& p) const
{
    // Counting from 0 lets a frozen column win over one scrolled beneath it. With 60 wide columns,
    // one frozen and clip x 100, x 130 lies in column 0 (100..160) and in column 2 (120..180); the
    // answer is 0.
    for (qint64 c = 0; c < m_columnCount; ++c)
        if (gridRectContains(rectOfColumn(c), p))
            return c;
    return kGridNotFound;
}

qint64 TableGridGeometry::firstRowWithBottomAbove(double limit, qint64 from, bool orEqual) const
{
    // Bisection relies on bottoms that never decrease, which holds for stored heights because
    // sane() rules out negative ones. With rows 24 high and limit 24, the strict search gives row
    // 1 and orEqual gives row 0. When no row qualifies, the result is the row count, so callers
    // test for that before using it.
    qint64 lo = std::max<qint64>(0, from), hi = m_rowCount;
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        const double b = rowBottom(mid);
        if (orEqual ? b >= limit : b > limit)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

qint64 TableGridGeometry::rowAtPoint(const QPointF& p) const
{
    if (p.x() < 0 || p.x() >= m_viewSize.width())
        return kGridNotFound;
    qint64 r = firstRowWithBottomAbove(p.y(), 0, false);
    // Needed for points above the content: at y -5 the search returns row 0, whose top 0 lies
    // below the point.
    if (r < m_rowCount && rowTop(r) <= p.y())
        return r;
    return kGridNotFound;
}

GridRowRun TableGridGeometry::rowsInRect(const QRectF& rect) const
{
    GridRowRun run;
    if (m_rowCount == 0 || rect.width() <= 0 || rect.height() <= 0 || m_viewSize.width() <= 0)
        return run;
    if (!(rect.left() < m_viewSize.width() && 0 < rect.right()))
        return run;
    qint64 r = firstRowWithBottomAbove(rect.top(), 0, false);
    // Rows of no height intersect nothing.
    while (r < m_rowCount && heightForRow(r) <= 0 && rowTop(r) < rect.bottom())
        ++r;
    if (r >= m_rowCount || !(rowTop(r) < rect.bottom()))
        return run;
    run.location = r;
    // With rows 24 high, a rectangle from y 30 to 80 starts at row 1 (bottom 48) and takes in rows
    // 2 and 3 (top 72), giving location 1 and length 3.
    qint64 end = r;
    while (end < m_rowCount && rowTop(end) < rect.bottom() && heightForRow(end) > 0)
        ++end;
    run.length = end - r;
    return run;
}

GridDrawRange TableGridGeometry::drawRange() const
{
    const qint64 C = m_columnCount, F = m_frozenCount, R = m_rowCount;
    GridDrawRange range;
    // The last indexes start at the end of their ranges and stay there when the searches below
    // find no column or row at the far edge. Emptiness is told by the first index, which stays
    // kGridNotFound.
    range.lastFrezdCol = F > 0 ? F - 1 : 0;
    range.lastColumn = C > 0 ? C - 1 : 0;
    range.lastRow = R > 0 ? R - 1 : 0;

    QRectF fr = freezedRect();
    fr = gridRectsIntersect(fr, m_clip) ? fr.intersected(m_clip) : QRectF();

    // Frozen columns: the one holding the frozen block's left edge, then the one holding its right.
    for (qint64 c = 0; c < F; ++c) {
        const QRectF r = rectOfColumn(c);
        if (range.firstFrezdCol == kGridNotFound) {
            if (r.left() <= fr.left() && fr.left() <= r.right())
                range.firstFrezdCol = c;
            continue;
        }
        if (r.left() <= fr.right() && fr.right() <= r.right()) {
            range.lastFrezdCol = c;
            break;
        }
    }

    // Scrolled columns: between the frozen block's right edge and the visible right edge.
    const double gap = m_clip.right() - fr.right();
    if (gap > 0 && F < C) {
        const double start = std::min(fr.right(), m_clip.right());
        const double end = start + gap;
        // With 60 wide columns, one frozen and a clip from 100 to 400, the frozen block ends at
        // 160. Column 2 (120..180) holds that edge and becomes the first; column 6 (360..420)
        // holds 400 and becomes the last.
        for (qint64 c = F; c < C; ++c) {
            const QRectF r = rectOfColumn(c);
            if (range.firstColumn == kGridNotFound) {
                if (r.left() <= start && start <= r.right())
                    range.firstColumn = c;
                continue;
            }
            if (r.left() <= end && end <= r.right()) {
                range.lastColumn = c;
                break;
            }
        }
    }

    // Rows: the first one intersecting the visible area down to the one holding its bottom edge,
    // plus one more.
    if (R > 0 && m_clip.width() > 0 && m_clip.height() > 0 && m_viewSize.width() > 0
        && m_clip.left() < m_viewSize.width() && 0 < m_clip.right()) {
        qint64 first = firstRowWithBottomAbove(m_clip.top(), 0, false);
        while (first < R && heightForRow(first) <= 0 && rowTop(first) < m_clip.bottom())
            ++first;
        if (first < R && rowTop(first) < m_clip.bottom()) {
            range.firstRow = first;
            const double maxY = m_clip.bottom();
            if (rowBottom(first) > maxY) {
                // The bottom edge lies inside the first row: that row and the one below.
                range.lastRow = first + 1 < R ? first + 1 : first;
            } else {
                // Rows 24 high and a clip from 30 to 100: the first row is 1, row 4 (96..120)
                // holds the bottom edge, and lastRow becomes 5 if that row exists.
                const qint64 r = firstRowWithBottomAbove(maxY, first + 1, true);
                if (r < R && rowTop(r) <= maxY)
                    range.lastRow = r + 1 < R ? r + 1 : r;
            }
        }
    }
    return range;
}

QSizeF TableGridGeometry::contentSizeFor(const QSizeF& visible) const
{
    // The unscrolled frame of the last cell: the size must not follow the scroll offset.
    const qint64 lastColumn = m_columnCount > 0 ? m_columnCount - 1 : 0;
    const qint64 lastRow = m_rowCount > 0 ? m_rowCount - 1 : 0;
    double right;
    if (lastColumn < columnObjectCount())
        right = colFrame(lastColumn).right();
    else
        right = rectOfColumn(lastColumn).right();
    // With no rows this still counts the height of row 0, so a height callback is asked for index
    // 0 even in an empty table.
    const double bottom = rowTop(lastRow) + heightForRow(lastRow);
    return QSizeF(std::max(visible.width(), right), std::max(visible.height(), bottom));
}

GridScrollSync syncGridScroll(const GridScrollOffsets& offsets, GridScrollSource source)
{
    GridScrollSync s;
    s.offsets = offsets;
    auto& o = s.offsets;
    switch (source) {
    case GridScrollSource::Content:
        // A negative offset is only reported; it is still copied to the other part like any other.
        s.abnormal = o.content.x() < 0 || o.content.y() < 0;
        if (o.content.x() != o.headerX) {
            o.headerX = o.content.x();
            s.headerMoved = true;
        }
        if (o.content.y() != o.rowHeaderY) {
            o.rowHeaderY = o.content.y();
            s.rowHeaderMoved = true;
        }
        break;
    case GridScrollSource::ColumnHeader:
        s.abnormal = o.headerX < 0;
        if (o.headerX != o.content.x()) {
            o.content.setX(o.headerX);
            s.contentMoved = true;
        }
        break;
    case GridScrollSource::RowHeader:
        s.abnormal = o.rowHeaderY < 0;
        if (o.rowHeaderY != o.content.y()) {
            o.content.setY(o.rowHeaderY);
            s.contentMoved = true;
        }
        break;
    }
    // A vertical copy to the row strip clears the title strip's redraw, a horizontal copy clears
    // the row strip's. Content going from (0, 0) to (0, 48) leaves only redrawRowHeader true; a
    // pass that copies nothing leaves both true.
    const bool copiedX = s.headerMoved || (source == GridScrollSource::ColumnHeader && s.contentMoved);
    s.redrawColumnHeader = !s.rowHeaderMoved;
    s.redrawRowHeader = !copiedX;
    return s;
}

QPointF gridScrollToVisible(const QRectF& visible, const QRectF& target)
{
    auto axis = [](double vStart, double vLen, double tStart, double tLen) {
        if (tLen > vLen) {
            // Larger than the visible area: keep the position while any part of it shows.
            const bool overlaps = tStart < vStart + vLen && tStart + tLen > vStart;
            return overlaps ? vStart : tStart;
        }
        if (tStart < vStart)
            return tStart;
        // Past the far end, the target's end is lined up with the visible end: for 100..150
        // visible and a target at 140..160 the new offset is 110.
        if (tStart + tLen > vStart + vLen)
            return tStart + tLen - vLen;
        return vStart;
    };
    return QPointF(axis(visible.x(), visible.width(), target.x(), target.width()),
                   axis(visible.y(), visible.height(), target.y(), target.height()));
}

double gridCentreOffset(double visibleStart, double visibleLength, double targetStart, double targetLength)
{
    Q_UNUSED(visibleStart);
    // A target at 200 of length 24 in a visible length of 100 gives 212 - 50 = 162.
    return targetStart + targetLength / 2.0 - visibleLength / 2.0;
}

double gridResizedWidth(double current, double distance, double minWidth, double maxWidth)
{
    double w = current + distance;
    if (w < minWidth)
        w = minWidth;
    // Tested last, so the maximum wins if the two limits cross.
    if (w > maxWidth)
        w = maxWidth;
    return w;
}

double gridStoredWidth(double width)
{
    return double(std::round(float(width)));
}

} // namespace qv

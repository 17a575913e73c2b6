/*
 * Paints the visible part of a scrolled grid into a viewport-sized widget and turns mouse,
 * drag-and-drop and edit events into calls on the owning grid. Geometry, selection, values and the
 * draw range come from the grid, while this view holds pointer, drop, editor and refresh state.
 * Refresh requests just mark a pass and schedule an update; paintEvent then draws the scrolled
 * columns, the frozen columns, the hover and the drop marks in that order, and clears the pass.
 * Events arrive in viewport coordinates and go through toContent before they are matched to cells,
 * since the geometry works in content coordinates.
 */
#include "ui/grid/QVTableGridContentView.h"

#include "ui/grid/QVNumberFit.h"

#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridTheme.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

using qv::GridDrawRange;
using qv::gridRectsIntersect;

namespace {

// The line edit over an edited cell: Return ends the edit with its text, Escape without, and
// so does losing the focus (with its text).
class GridFieldEditor final : public QLineEdit {
public:
    explicit GridFieldEditor(QWidget* parent) : QLineEdit(parent) {}
    // True keeps the text, false drops it. One edit can call this twice, because ending it moves
    // the focus away and focusOutEvent calls again; the receiver has to ignore the second call.
    std::function<void(bool commit)> onEnd;

protected:
    // Escape and Return do not reach QLineEdit, so its own returnPressed handling does not run for
    // them.
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Escape:
            if (onEnd)
                onEnd(false);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (onEnd)
                onEnd(true);
            return;
        default:
            QLineEdit::keyPressEvent(event);
        }
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        // The base class finishes its own focus handling before the callback hides the editor.
        QLineEdit::focusOutEvent(event);
        if (onEnd)
            onEnd(true);
    }
};

} // namespace

// What one paintEvent works out once and shares with its drawing helpers. The rectangles and the
// region are in content coordinates, so they compare directly with the grid's geometry.
struct QVTableGridContentView::PaintState {
    QRectF clip;
    QRegion dirty;
    QRect dirtyBounds;
    // With a single dirty rectangle the bounds test is already exact, and needsToDrawRect can skip
    // the slower region test.
    bool dirtyIsRect = true;
    QColor defaultBg;
    QColor gridColor;
    QColor selectedColor;
    bool divided = false;
    int selectedSide = 0; // 0 none, 1 left half, 2 right half
    // Half the column count, kept with its fraction; halfInt is the same cut to a whole number.
    // With 5 columns they are 2.5 and 2: columns 0 and 1 are the left half, 3 and 4 the right, and
    // column 2 belongs to neither.
    double half = 0;
    qint64 halfInt = 0;
    // The row at which the empty cells below the data ended in the last column drawn; the filler
    // right of the columns takes its end from it.
    qint64 stop = 0;
};

// m_cell draws the fillers and also stands in for data cells when neither the grid nor the column
// supplies one.
QVTableGridContentView::QVTableGridContentView(QVTableGrid* grid)
    : QWidget(grid), m_grid(grid), m_cell(std::make_unique<QVTableGridCell>(QString()))
{
    // Without tracking, moves arrive only while a button is held, and the hover could not follow
    // the pointer.
    setMouseTracking(true);
    // Qt no longer clears the widget before painting, so paintEvent has to cover the dirty area
    // itself; that is why it fills the part no cell reaches.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // A click does not move the keyboard focus here; after an edit the focus is handed to the grid
    // explicitly.
    setFocusPolicy(Qt::NoFocus);
    setAcceptDrops(true);
    m_autoscrollTimer = new QTimer(this);
    // Ten ticks a second, which also sets the scrolling speed: autoscrollTick moves one step per
    // tick.
    m_autoscrollTimer->setInterval(100);
    connect(m_autoscrollTimer, &QTimer::timeout, this, &QVTableGridContentView::autoscrollTick);
}

QVTableGridContentView::~QVTableGridContentView() = default;

// Asks for a full redraw. m_qvIsDrawing alone means a full pass is pending or running, both flags
// together mean a limited one. A pending limited pass is raised to a full one here, while a second
// full request returns at once.
void QVTableGridContentView::qvDisplayView()
{
    if (m_qvIsDrawing && !m_qvRowPass)
        return;
    m_qvIsDrawing = true;
    m_qvRowPass = false;
    update();
}

// Refreshes whole rows across the view's width and returns the scheduled region in viewport
// coordinates. The result is empty if no row is in view, and also while a full redraw is pending,
// since that covers these rows anyway.
QRegion QVTableGridContentView::qvDisplayRows(const qv::IndexSet& rows)
{
    QRegion region;
    if (!m_grid || (m_qvIsDrawing && !m_qvRowPass))
        return region;
    const double offsetY = m_grid->contentOffset().y();
    for (qint64 row : rows) {
        // Indexes may come from before a reload, so those the grid no longer has are skipped.
        if (row < 0 || row >= m_grid->numberOfRows())
            continue;
        const QRectF r = m_grid->gridGeometry().rectOfRow(row);
        const QRect band(0, int(std::floor(r.top() - offsetY)), width(), int(std::ceil(r.height())));
        if (band.intersects(rect()))
            region += band.intersected(rect());
    }
    return beginRefreshPass(region);
}

QRegion QVTableGridContentView::qvDisplayColumns(const qv::IndexSet& columns)
{
    QRegion region;
    if (!m_grid || (m_qvIsDrawing && !m_qvRowPass))
        return region;
    const double offsetX = m_grid->contentOffset().x();
    for (qint64 column : columns) {
        if (column < 0 || column >= m_grid->numberOfColumns())
            continue;
        const QRectF r = m_grid->gridGeometry().rectOfColumn(column);
        const QRect band(int(std::floor(r.left() - offsetX)), 0, int(std::ceil(r.width())), height());
        if (band.intersects(rect()))
            region += band.intersected(rect());
    }
    return beginRefreshPass(region);
}

// The map goes from a column to the rows wanted in it. The cells are united into one region, so a
// single paint serves them all.
QRegion QVTableGridContentView::qvDisplayCells(const std::map<qint64, qv::IndexSet>& rowsOfColumns)
{
    QRegion region;
    if (!m_grid || (m_qvIsDrawing && !m_qvRowPass))
        return region;
    const QPointF offset(m_grid->contentOffset());
    for (const auto& [column, rows] : rowsOfColumns) {
        if (column < 0 || column >= m_grid->numberOfColumns())
            continue;
        const QRectF c = m_grid->gridGeometry().rectOfColumn(column);
        for (qint64 row : rows) {
            if (row < 0 || row >= m_grid->numberOfRows())
                continue;
            const QRectF r = m_grid->gridGeometry().rectOfRow(row);
            const QRect cell(int(std::floor(c.left() - offset.x())), int(std::floor(r.top() - offset.y())),
                             int(std::ceil(c.width())), int(std::ceil(r.height())));
            if (cell.intersects(rect()))
                region += cell.intersected(rect());
        }
    }
    return beginRefreshPass(region);
}

QRegion QVTableGridContentView::beginRefreshPass(const QRegion& region)
{
    // An empty region schedules no paint, and the paint is what clears the flags, so they must not
    // be set here.
    if (region.isEmpty())
        return region;
    m_qvIsDrawing = true;
    m_qvRowPass = true;
    update(region);
    return region;
}

// Without a grid these accessors give NotFound as the first index and 0 as the last, for frozen
// columns, columns and rows alike.
qint64 QVTableGridContentView::firstFrezdCol() const { return m_grid ? m_grid->drawRange().firstFrezdCol : NotFound; }
qint64 QVTableGridContentView::lastFrezdCol() const { return m_grid ? m_grid->drawRange().lastFrezdCol : 0; }
qint64 QVTableGridContentView::firstColumn() const { return m_grid ? m_grid->drawRange().firstColumn : NotFound; }
qint64 QVTableGridContentView::lastColumn() const { return m_grid ? m_grid->drawRange().lastColumn : 0; }
qint64 QVTableGridContentView::firstRow() const { return m_grid ? m_grid->drawRange().firstRow : NotFound; }
qint64 QVTableGridContentView::lastRow() const { return m_grid ? m_grid->drawRange().lastRow : 0; }

// These rectangles are in content coordinates; subtract the content offset before using them on
// the widget, as updateEditorGeometry does.
QRectF QVTableGridContentView::rectOfColumn(qint64 column) const { return m_grid ? m_grid->gridGeometry().rectOfColumn(column) : QRectF(); }
QRectF QVTableGridContentView::rectOfRow(qint64 row) const { return m_grid ? m_grid->gridGeometry().rectOfRow(row) : QRectF(); }
QRectF QVTableGridContentView::frameOfCellAtColumn(qint64 column, qint64 row) const
{
    return m_grid ? m_grid->gridGeometry().frameOfCell(column, row) : QRectF();
}
qint64 QVTableGridContentView::columnAtPoint(const QPointF& p) const { return m_grid ? m_grid->gridGeometry().columnAtPoint(p) : NotFound; }
qint64 QVTableGridContentView::rowAtPoint(const QPointF& p) const { return m_grid ? m_grid->gridGeometry().rowAtPoint(p) : NotFound; }
QRectF QVTableGridContentView::freezedRect() const { return m_grid ? m_grid->gridGeometry().freezedRect() : QRectF(); }

// Which mark appears depends on both drop fields. During a column or row drag, a column alone
// gives a vertical line and a row alone a horizontal one; outside such a drag both must be set,
// and a cell is framed.
void QVTableGridContentView::setDropColumn(qint64 column)
{
    m_dropColumn = column;
    if (m_grid)
        m_grid->reloadVisibleLimited(0.2);
}

void QVTableGridContentView::setDropRow(qint64 row)
{
    m_dropRow = row;
    if (m_grid)
        m_grid->reloadVisibleLimited(0.2);
}

// Adds the scroll offset: with the content scrolled by 300, a pointer at y 20 lies at y 320 of the
// content.
QPointF QVTableGridContentView::toContent(const QPointF& viewportPoint) const
{
    return m_grid ? viewportPoint + m_grid->contentOffset() : viewportPoint;
}

bool QVTableGridContentView::columnOutsideDirty(const PaintState& s, const QRectF& column)
{
    // Strictly beside the dirty bounds and of some width: no frame of the column, whatever its
    // rows, can meet them (toAlignedRect rounds each axis on its own).
    if (!(column.width() > 0))
        return false;
    // QRect::right() is the last pixel inside, while right here is one past the end, hence the
    // different comparisons. For dirty pixels 100 to 199, a column ending at 100 or starting at
    // 200 is outside, and one starting at 199.5 is not, as its left edge rounds down to 199.
    const int left = int(std::floor(column.left()));
    const int right = int(std::ceil(column.left() + column.width())); // exclusive
    return right <= s.dirtyBounds.left() || left > s.dirtyBounds.right();
}

bool QVTableGridContentView::needsToDrawRect(const PaintState& s, const QRectF& frame) const
{
    // Rounded outward to whole pixels, so a cell that covers only part of a dirty pixel is still
    // drawn. The cheap bounds test comes before the region test.
    const QRect r = frame.toAlignedRect();
    if (!r.intersects(s.dirtyBounds))
        return false;
    return s.dirtyIsRect || s.dirty.intersects(r);
}

// ---- Drawing ----

void QVTableGridContentView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QVTableGrid* grid = m_grid;
    if (!grid) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    ++m_stats.paints;
    // Lives until paintEvent returns and so spans all the drawing below.
    const qv::ElidedNumberPaintScope counting(grid);
    // An offset changed without a scroll pass (a clamp by the scroll view): range it now.
    if (grid->gridGeometry().clip() != QRectF(QPointF(grid->contentOffset()), QSizeF(size())))
        grid->calculateDrawRange();
    PaintState s;
    const QPointF offset = grid->contentOffset();
    const QPoint offsetPx = offset.toPoint();
    s.clip = grid->gridGeometry().clip();
    // The event's region is in viewport coordinates and is moved by the offset to match the
    // geometry.
    s.dirty = event->region().translated(offsetPx);
    s.dirtyBounds = s.dirty.boundingRect();
    s.dirtyIsRect = s.dirty.rectCount() <= 1;
    s.defaultBg = grid->effectiveBackgroundColor();
    s.gridColor = grid->effectiveGridColor();
    s.selectedColor = grid->effectiveSelectedColor();

    // Cells and fillers cover the visible area up to the right edge of the last column; only
    // what lies right of it (where the right-hand filler may leave a gap) is filled here.
    const qv::GridDrawRange& current = grid->drawRange();
    // Starts as the whole dirty rectangle and stays so when there are no rows or no columns to
    // draw. Otherwise its left edge moves to the end of the last column: if that is at 300 in a
    // view 500 wide, only 300 and beyond is filled. An edge past the right side leaves it empty.
    QRect uncovered = event->rect();
    if (!current.rowsEmpty() && (!current.columnsEmpty() || !current.frozenEmpty())) {
        const double lastRight = grid->gridGeometry().rectOfColumn(grid->numberOfColumns() - 1).right() - offset.x();
        uncovered.setLeft(std::max(uncovered.left(), int(std::floor(lastRight))));
    }
    if (!uncovered.isEmpty())
        painter.fillRect(uncovered, s.defaultBg);
    // Drawing from here on is in content coordinates. The fill above used viewport coordinates and
    // has to stay before this line.
    painter.translate(-offset);

    s.divided = !grid->selectedRowIndexes().empty() && grid->dividedRowSelection();
    if (s.divided) {
        const qint64 C = grid->numberOfColumns();
        s.half = double(C) * 0.5;
        s.halfInt = qint64(s.half);
        // In a divided grid the first selected column decides which half shows the row selection.
        // With 5 columns, column 1 picks the left half, 3 the right, and 2 leaves the side at 0,
        // so no cell gets the selection colour.
        if (!grid->selectedColumnIndexes().empty()) {
            const qint64 first = *grid->selectedColumnIndexes().begin();
            if (first < s.halfInt)
                s.selectedSide = 1;
            else if (double(first) > s.half)
                s.selectedSide = 2;
        }
    }

    // A copy, because drawing calls back into the grid for values and colours, and a range
    // recalculated meanwhile must not shift the passes under way.
    const GridDrawRange range = grid->drawRange();
    drawCells(painter, s, range.firstRow, range.lastRow, range.firstColumn, range.lastColumn);
    // Frozen columns come second so that they cover the scrolled columns where both occupy the
    // same place.
    drawCells(painter, s, range.firstRow, range.lastRow, range.firstFrezdCol, range.lastFrezdCol);
    drawHover(painter, s);
    drawDropMarks(painter);
    if (m_qvIsDrawing && m_qvRowPass)
        ++m_stats.rowPasses;
    // Cleared last, since drawCells reads the flags to recognise a full redraw. Until then,
    // refresh requests made by the grid's callbacks during a full pass return early instead of
    // scheduling another paint.
    m_qvIsDrawing = false;
    m_qvRowPass = false;
}

// Runs in stages for one range of columns: find the columns that meet the dirty area, choose each
// cell's plain background, fill backgrounds and lines in runs, draw the cells over them, then add
// empty cells below and to the right. The fills must precede the cells, or they would cover the
// text.
void QVTableGridContentView::drawCells(QPainter& painter, PaintState& s, qint64 beginRow, qint64 endRow, qint64 beginColumn, qint64 endColumn)
{
    QVTableGrid* grid = m_grid;
    const qv::TableGridGeometry& geo = grid->gridGeometry();
    const QVGridColumnArray& columns = *grid->gridColumns();
    const qint64 objects = qint64(columns.size());
    const bool rowsValid = !GridDrawRange::isEmpty(beginRow, endRow);
    const bool columnsValid = !GridDrawRange::isEmpty(beginColumn, endColumn);
    const auto& selectedRows = grid->selectedRowIndexes();

    // Row rectangles and selection of the rows of this pass, computed once.
    std::vector<QRectF> rowRects;
    std::vector<char> rowSelected;
    if (rowsValid && columnsValid) {
        rowRects.reserve(size_t(endRow - beginRow + 1));
        rowSelected.reserve(rowRects.capacity());
        for (qint64 r = beginRow; r <= endRow; ++r) {
            rowRects.push_back(geo.rectOfRow(r));
            rowSelected.push_back(selectedRows.count(r) ? 1 : 0);
        }
    }

    // Columns whose frames lie wholly left or right of the dirty area draw nothing in any row:
    // the pass works on the span of the others only (a grid without frozen columns has its
    // range start at column 0 however far it is scrolled, and a limited redraw repaints one or
    // two of them).
    qint64 spanBegin = 0, spanEnd = -1;
    if (rowsValid && columnsValid) {
        for (qint64 c = beginColumn; c <= endColumn; ++c) {
            if (columnOutsideDirty(s, geo.rectOfColumn(c)))
                continue;
            // True until the first column is found, because the span starts out as the empty 0 to
            // -1. A column inside the span may still miss the dirty area; the test per cell
            // decides that.
            if (spanEnd < spanBegin)
                spanBegin = c;
            spanEnd = c;
        }
    }
    auto inSpan = [&](qint64 c) { return c >= spanBegin && c <= spanEnd; };

    // Backgrounds and grid lines of the cells this pass draws, filled a row run and a column
    // run at a time (a cell then fills only where its own colours differ): one fill per cell
    // and line is most of the cost of a page of plain cells.
    const qint64 passRows = spanEnd >= spanBegin ? endRow - beginRow + 1 : 0;
    const qint64 passColumns = spanEnd >= spanBegin ? spanEnd - spanBegin + 1 : 0;
    // Filled ahead without the cells' highlights: asking a cell for its value may start or end
    // its highlight, so the highlight is read after the value and the cell fills it itself.
    std::vector<QColor> cellBg(size_t(passRows * passColumns));
    // Set to 1 for cells that meet the dirty area and are not being edited. The drawing loop
    // relies on this mark and does not test the frame again.
    std::vector<char> cellDrawn(cellBg.size(), 0);
    std::vector<QRectF> colRects;
    // Row by row index into both arrays. With beginRow 10, spanBegin 2 and 4 columns in the pass,
    // column 3 of row 12 is at 2 * 4 + 1 = 9.
    auto at = [&](qint64 c, qint64 r) { return size_t((r - beginRow) * passColumns + (c - spanBegin)); };
    // The span test must come first: a column outside it would index another cell or run past the
    // array. The row is not checked, so callers stay within beginRow to endRow.
    auto drawn = [&](qint64 c, qint64 r) -> bool { return inSpan(c) && cellDrawn[at(c, r)] != 0; };
    // Filled here: drawn cells with a colour (an invalid one keeps the cell's own, which the
    // cell fills itself).
    auto prefilled = [&](qint64 c, qint64 r) -> bool { return drawn(c, r) && cellBg[at(c, r)].isValid(); };
    // A cell's background without a highlight: the selection, the owner's colour or the grid's.
    auto plainBg = [&](qint64 c, qint64 r) -> QColor {
        const bool selected = rowSelected[size_t(r - beginRow)];
        bool showSelected = selected;
        // A selected row in a divided grid is coloured on the chosen side alone; the cells of its
        // other half fall through to their normal background.
        if (s.divided && selected)
            showSelected = (c < s.halfInt && s.selectedSide == 1) || (double(c) > s.half && s.selectedSide == 2);
        if (showSelected)
            return s.selectedColor;
        // The selection wins over the owner's colour, which is not even asked for then.
        const QColor own = grid->backgroundColorForColumn(c, r);
        return own.isValid() ? own : s.defaultBg;
    };
    if (passRows > 0 && passColumns > 0) {
        colRects.reserve(size_t(passColumns));
        for (qint64 c = spanBegin; c <= spanEnd; ++c)
            colRects.push_back(geo.rectOfColumn(c));
        for (qint64 r = beginRow; r <= endRow; ++r) {
            const QRectF& rowRect = rowRects[size_t(r - beginRow)];
            for (qint64 c = spanBegin; c <= spanEnd; ++c) {
                const QRectF& colRect = colRects[size_t(c - spanBegin)];
                const QRectF frame(colRect.x(), rowRect.y(), colRect.width(), rowRect.height());
                // The cell under the editor stays unmarked, so neither the run fills nor its data
                // cell are drawn there.
                if (!needsToDrawRect(s, frame) || (c == m_editedColumn && r == m_editedRow))
                    continue;
                cellBg[at(c, r)] = plainBg(c, r);
                cellDrawn[at(c, r)] = 1;
            }
        }
        // The same condition guards setPrefilled in the drawing loop. The two have to agree, or a
        // cell would skip a background that nobody filled.
        if (s.gridColor.isValid()) {
            // Calls fill(first, last) for each run of neighbours first..last in begin..end that
            // all pass filled and join (compared with the run's first).
            auto forEachRun = [](qint64 begin, qint64 end, auto&& filled, auto&& joins, auto&& fill) {
                // For four neighbours of which the third is not filled, and with joins always
                // true, this calls fill(0, 1) and then fill(3, 3).
                for (qint64 i = begin; i <= end;) {
                    if (!filled(i)) {
                        ++i;
                        continue;
                    }
                    qint64 last = i;
                    // The end is tested before filled looks at the next index, which keeps the
                    // array access in range. Joining compares with the run's first member, so one
                    // fill colour holds for the whole run.
                    while (last + 1 <= end && filled(last + 1) && joins(i, last + 1))
                        ++last;
                    fill(i, last);
                    i = last + 1;
                }
            };
            auto always = [](qint64, qint64) { return true; };
            for (qint64 r = beginRow; r <= endRow; ++r) {
                const QRectF& rowRect = rowRects[size_t(r - beginRow)];
                auto filled = [&](qint64 c) { return prefilled(c, r); };
                auto left = [&](qint64 c) { return colRects[size_t(c - spanBegin)].x(); };
                auto right = [&](qint64 c) { return colRects[size_t(c - spanBegin)].right(); };
                // Backgrounds per run of one colour, then the bottom line per run of filled cells.
                forEachRun(spanBegin, spanEnd, filled,
                           [&](qint64 first, qint64 c) { return cellBg[at(c, r)] == cellBg[at(first, r)]; },
                           [&](qint64 first, qint64 last) {
                               // One rectangle from the first column's left edge to the last one's
                               // right edge, which counts on neighbouring columns touching.
                               painter.fillRect(QRectF(left(first), rowRect.y(), right(last) - left(first), rowRect.height()),
                                                cellBg[at(first, r)]);
                           });
                forEachRun(spanBegin, spanEnd, filled, always, [&](qint64 first, qint64 last) {
                    // The line takes the last point inside the row: a row from 40 to 60 has it at
                    // 59. It is filled after the row's backgrounds, which would otherwise cover
                    // it.
                    painter.fillRect(QRectF(left(first), rowRect.bottom() - 1, right(last) - left(first), 1), s.gridColor);
                });
            }
            // Right lines per column run of filled cells.
            for (qint64 c = spanBegin; c <= spanEnd; ++c) {
                // Inside the column as well: one from 100 to 180 has its line at 179. These lines
                // wait until the backgrounds of all rows are filled.
                const double x = colRects[size_t(c - spanBegin)].right() - 1;
                forEachRun(beginRow, endRow, [&](qint64 r) { return prefilled(c, r); }, always, [&](qint64 first, qint64 last) {
                    const double top = rowRects[size_t(first - beginRow)].y();
                    painter.fillRect(QRectF(x, top, 1, rowRects[size_t(last - beginRow)].bottom() - top), s.gridColor);
                });
            }
        }
    }

    // paintEvent calls drawCells twice with the same state, so the value of the earlier pass must
    // not reach this one's right filler.
    s.stop = 0;
    if (columnsValid) {
        for (qint64 c = beginColumn; c <= endColumn; ++c) {
            const QRectF colRect = geo.rectOfColumn(c);
            // The grid may have more columns than column objects, and an entry may be null; both
            // end in the fallback below.
            QVTableGridCell* columnCell = (c < objects && columns[size_t(c)]) ? columns[size_t(c)]->dataCell() : nullptr;
            // Outside the span no cell is drawn: only a full redraw still asks for their values.
            const bool fullRedraw = m_qvIsDrawing && !m_qvRowPass;
            if (rowsValid && (fullRedraw || inSpan(c))) {
                for (qint64 r = beginRow; r <= endRow; ++r) {
                    const QRectF& rowRect = rowRects[size_t(r - beginRow)];
                    const QRectF frame(colRect.x(), rowRect.y(), colRect.width(), rowRect.height());
                    QVariant value;
                    bool haveValue = false;
                    if (fullRedraw) {
                        // A full redraw asks every cell of the range for its value.
                        value = grid->objectValueForColumn(c, r);
                        haveValue = true;
                        ++m_stats.valuesAsked;
                    }
                    if (!drawn(c, r))
                        continue; // outside what needs drawing, or the cell being edited
                    if (!haveValue) {
                        value = grid->objectValueForColumn(c, r);
                        ++m_stats.valuesAsked;
                    }
                    // The grid's choice for this very cell comes first, then the column's cell,
                    // then the shared plain one.
                    QVTableGridCell* cell = grid->dataCellForColumn(c, r);
                    if (!cell)
                        cell = columnCell ? columnCell : m_cell.get();

                    const QColor& filled = cellBg[at(c, r)];
                    // The highlight as the value just left it, over the selection and stripes
                    // (a cell fills its own background where it differs from the one filled).
                    const QColor blink = grid->blinkBgColorForColumn(c, r);
                    const QColor bg = blink.isValid() ? blink : filled;
                    // One cell object serves many rows, so its value is set anew right before each
                    // draw.
                    cell->setObjectValue(value);
                    // Announced only when both colours are valid, that is, when the run fills
                    // really painted this cell.
                    if (s.gridColor.isValid() && filled.isValid())
                        cell->setPrefilled(filled, s.gridColor);
                    cell->drawWithFrame(painter, frame, this, bg, s.gridColor);
                    // The same object may next draw a cell or filler where nothing was filled
                    // ahead; a mark left set could make it leave out its background.
                    cell->clearPrefilled();
                    ++m_stats.cellsDrawn;
                }
            }
            // Empty ruled cells below the data, down to the visible bottom.
            qint64 row;
            // Without data rows the ruling starts at the top, or at beginRow if the range names a
            // row even though it is empty.
            if (!rowsValid)
                row = (beginRow == NotFound || endRow == NotFound) ? 0 : beginRow;
            else
                row = endRow + 1;
            for (;; ++row) {
                const QRectF frame = geo.frameOfCell(c, row);
                // The first frame out of view ends the loop. In a column that is itself out of
                // view this happens at once.
                if (!gridRectsIntersect(frame, s.clip))
                    break;
                if (!needsToDrawRect(s, frame))
                    continue;
                m_cell->setObjectValue(QVariant());
                m_cell->drawWithFrame(painter, frame, this, s.defaultBg, s.gridColor);
                ++m_stats.fillerCellsDrawn;
            }
            // Overwritten by each column, so the last one counts. If data ends at row 9 and row 15
            // is the first out of view, rows 10 to 14 are ruled and stop is 15. The right filler
            // then ends at row 13, and beside row 14 the background filled by paintEvent shows.
            s.stop = row;
        }
    }

    // Right of the last column: empty cells to the visible right edge, for rows 0 .. stop - 2
    // (only those in view are drawn).
    QRectF rightFill = geo.rectOfColumn(grid->numberOfColumns());
    if (gridRectsIntersect(rightFill, s.clip) && s.stop >= 2) {
        // The geometry gives the place after the last column; the width is stretched to the
        // visible right edge.
        rightFill.setWidth(s.clip.right() - rightFill.x());
        const qv::GridRowRun run = geo.rowsInRect(s.clip);
        // Starts at the first data row in view, or just past the data if there is none, instead of
        // walking down from row 0.
        qint64 r = run.location != qv::kGridNotFound ? run.location : geo.rowCount();
        for (; r <= s.stop - 2; ++r) {
            const QRectF rowRect = geo.rectOfRow(r);
            if (rowRect.top() >= s.clip.bottom())
                break;
            const QRectF frame(rightFill.x(), rowRect.y(), rightFill.width(), rowRect.height());
            if (!gridRectsIntersect(frame, s.clip) || !needsToDrawRect(s, frame))
                continue;
            // An invalid value removes the text that m_cell may still hold from an earlier data
            // cell.
            m_cell->setObjectValue(QVariant());
            m_cell->drawWithFrame(painter, frame, this, s.defaultBg, s.gridColor);
            ++m_stats.fillerCellsDrawn;
        }
    }
}

void QVTableGridContentView::drawHover(QPainter& painter, const PaintState& s)
{
    QVTableGrid* grid = m_grid;
    // The hovered row is remembered between events, and the grid may have lost rows since.
    if (!grid->allowHoverState() || m_hoverRow == NotFound || m_hoverRow >= grid->numberOfRows())
        return;
    // Cut to the visible area, so a row wider than the view is not painted beyond it.
    const QRectF r = grid->gridGeometry().rectOfRow(m_hoverRow).intersected(s.clip);
    if (r.isEmpty())
        return;
    QColor color = grid->effectiveHoverColor();
    if (grid->hoverStateType() != 0) {
        painter.fillRect(QRectF(r.x(), r.bottom() - 1, r.width(), 1), color);
    } else {
        // A tenth of full opacity, because this is painted over finished cells and their text has
        // to stay readable.
        color.setAlphaF(0.1f);
        // Shrinks by half a point on each side and moves back up and left: a row at 0, 40 of 100
        // by 20 becomes 0, 40 of 99 by 19. This leaves out the last point on the right and bottom,
        // where the grid lines run.
        painter.fillRect(r.adjusted(0.5, 0.5, -0.5, -0.5).translated(-0.5, -0.5), color);
    }
}

void QVTableGridContentView::drawDropMarks(QPainter& painter)
{
    QVTableGrid* grid = m_grid;
    const qv::TableGridGeometry& geo = grid->gridGeometry();
    const qint64 C = grid->numberOfColumns(), R = grid->numberOfRows();
    const QColor mark = qv::gridThemeColor(qv::GridThemeRole::DropMark);
    if (m_isDraggingColumnOrRow) {
        if (m_dropColumn != NotFound && m_dropColumn <= C && m_dropRow == NotFound) {
            double edge;
            QRectF r;
            // A drop column equal to the column count means after the last column. With 5 columns,
            // 5 marks the right edge of column 4, while 2 marks the left edge of column 2. Rows
            // work the same way below.
            if (m_dropColumn >= C) {
                r = geo.rectOfColumn(m_dropColumn - 1);
                edge = r.right();
            } else {
                r = geo.rectOfColumn(m_dropColumn);
                edge = r.left();
            }
            // One point wide, on the edge's left (upper) side, over the neighbour's grid line.
            painter.fillRect(QRectF(edge - 1, r.y(), 1, r.height()), mark);
        } else if (m_dropRow != NotFound && m_dropRow <= R && m_dropColumn == NotFound) {
            double edge;
            QRectF r;
            if (m_dropRow >= R) {
                r = geo.rectOfRow(m_dropRow - 1);
                edge = r.bottom();
            } else {
                r = geo.rectOfRow(m_dropRow);
                edge = r.top();
            }
            // A row's drop line is in the platform's selection highlight.
            painter.fillRect(QRectF(r.x(), edge - 1, r.width(), 1), grid->palette().color(QPalette::Active, QPalette::Highlight));
        }
        return;
    }
    // Outside a column or row drag the target is a single cell, framed with a pen two points wide.
    if (m_dropRow != NotFound && m_dropColumn != NotFound && m_dropRow <= R && m_dropColumn <= C) {
        const QRectF f = geo.frameOfCell(m_dropColumn, m_dropRow);
        painter.save();
        painter.setPen(QPen(mark, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(f.x(), f.y(), f.width() - 1, f.height() - 1));
        painter.restore();
    }
}

// ---- Mouse ----

void QVTableGridContentView::press(QMouseEvent* event, int clickCount)
{
    QVTableGrid* grid = m_grid;
    if (!grid)
        return;
    if (event->button() == Qt::RightButton) {
        grid->contentRightMouseDown(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Started by every left press, also on fillers. The release, a hidden view, a row drag or the
    // tick itself stops it again.
    if (!m_autoscrollTimer->isActive())
        m_autoscrollTimer->start();
    const QPointF p = toContent(event->position());
    // Kept in content coordinates, so scrolling during the press counts as movement too.
    // m_lastPointer stays in viewport coordinates, since autoscrolling compares it with the view's
    // edges.
    m_mouseDownLocation = p;
    m_lastPointer = event->position();
    m_mouseDownColumn = columnAtPoint(p);
    m_mouseDownRow = rowAtPoint(p);
    if (m_mouseDownColumn == NotFound || m_mouseDownRow == NotFound) {
        // Fillers: the grid and its delegate hear of the click, the selection stays.
        grid->contentMouseDown(event, clickCount);
        return;
    }
    if (clickCount == 1) {
        // The cell and the delegate see the click before the selection changes.
        grid->contentMouseDown(event, clickCount);
        const Qt::KeyboardModifiers mods = event->modifiers();
        const bool shift = mods & Qt::ShiftModifier;
        // On macOS Qt reports the Command key as ControlModifier.
        const bool command = mods & Qt::ControlModifier;
        const qint64 row = m_mouseDownRow;
        if ((shift || command) && grid->allowsMultipleSelection()) {
            const qv::IndexSet& current = grid->selectedRowIndexes();
            qv::IndexSet rows;
            if (shift) {
                if (current.empty()) {
                    rows.insert(row);
                } else {
                    // Shift rebuilds the selection between the first selected row and the clicked
                    // one. With 3 as the first, a click on 7 selects 3 to 7 and a click on 1
                    // selects 1 to 3; other rows are dropped.
                    const qint64 first = *current.begin();
                    for (qint64 r = std::min(first, row); r <= std::max(first, row); ++r)
                        rows.insert(r);
                }
            } else {
                rows = current;
                if (rows.count(row)) {
                    // The last selected row cannot be taken out this way, so a Control click never
                    // empties the selection.
                    if (rows.size() > 1)
                        rows.erase(row);
                } else {
                    rows.insert(row);
                }
            }
            grid->setSelectedRowIndexes(rows);
        } else {
            // A plain click, or a modified one in a grid with single selection, replaces the rows
            // and also sets the column. The branch above leaves the selected columns alone.
            grid->setSelectedRowIndexes({row});
            grid->setSelectedColumnIndexes({m_mouseDownColumn});
        }
        qvDisplayView();
    } else if (clickCount == 2) {
        // Qt sends a normal press before the double click, so the selection is already made and
        // only the click is reported.
        grid->contentMouseDown(event, clickCount);
    }
}

void QVTableGridContentView::mousePressEvent(QMouseEvent* event)
{
    press(event, 1);
}

void QVTableGridContentView::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event, 2);
}

void QVTableGridContentView::mouseMoveEvent(QMouseEvent* event)
{
    QVTableGrid* grid = m_grid;
    if (!grid)
        return;
    const QPointF p = toContent(event->position());
    // Updated during a drag as well: Qt keeps sending moves to the pressed widget outside its
    // bounds, and autoscrollTick reads from here how far out the pointer is.
    m_lastPointer = event->position();
    if (event->buttons() & Qt::LeftButton) {
        // A drag of rows begins once the pointer is 5 or more away on either axis, which keeps a
        // slightly shaky click from starting one. While the left button is down the hover does not
        // follow.
        if (m_mouseDownRow != NotFound && m_mouseDownRow < grid->numberOfRows()
            && (std::abs(p.x() - m_mouseDownLocation.x()) >= 5 || std::abs(p.y() - m_mouseDownLocation.y()) >= 5)) {
            if (grid->dragRowsWithEvent(event)) {
                // The drag took the rest of the press, its release included.
                m_autoscrollTimer->stop();
                m_mouseDownRow = NotFound;
                m_mouseDownColumn = NotFound;
            }
        }
        return;
    }
    updateMouseMovedState(p);
    grid->gridMouseMoved(event, grid->contentToGrid(p));
}

void QVTableGridContentView::mouseReleaseEvent(QMouseEvent* event)
{
    // The press already did the selecting; the release just forgets where it began and ends
    // autoscrolling.
    Q_UNUSED(event);
    m_autoscrollTimer->stop();
    m_mouseDownColumn = NotFound;
    m_mouseDownRow = NotFound;
    m_mouseDownLocation = QPointF();
}

void QVTableGridContentView::hideEvent(QHideEvent* event)
{
    // A hidden view gets no release of a press made on it (a double click that opens another
    // page): the press ends here.
    QWidget::hideEvent(event);
    // While a drag is over the view the timer belongs to the drag, whose leave or drop will stop
    // it.
    if (!m_dragOver) {
        m_autoscrollTimer->stop();
        m_mouseDownColumn = NotFound;
        m_mouseDownRow = NotFound;
        m_mouseDownLocation = QPointF();
    }
}

void QVTableGridContentView::enterEvent(QEnterEvent* event)
{
    m_lastPointer = event->position();
    updateMouseMovedState(toContent(event->position()));
}

void QVTableGridContentView::leaveEvent(QEvent*)
{
    mouseLeft();
}

void QVTableGridContentView::updateMouseMovedState(const QPointF& p)
{
    QVTableGrid* grid = m_grid;
    if (!grid || !grid->allowHoverState())
        return;
    const GridDrawRange& range = grid->drawRange();
    if (range.rowsEmpty() || range.columnsEmpty())
        return;
    const QRectF firstRect = rectOfRow(range.firstRow);
    const QRectF lastRect = rectOfRow(range.lastRow);
    // Measured against the drawn data rows, so the empty cells below or beside them count as
    // outside and end the hover.
    const bool outside = p.y() < firstRect.top() || p.y() > lastRect.bottom() || p.x() < firstRect.left() || p.x() > lastRect.right();
    const qint64 prevRow = m_hoverRow, prevCol = m_hoverCol;
    const qint64 row = rowAtPoint(p);
    const qint64 col = columnAtPoint(p);
    if (row != prevRow || col != prevCol || outside) {
        // The old cell is left before the new one is entered. On the first move into the grid the
        // old indexes are NotFound, so the receiver has to accept that.
        grid->mouseHoverExitRow(prevRow, prevCol);
        if (!outside) {
            grid->mouseHoverEnterRow(row, col);
            m_hoverRow = row;
            m_hoverCol = col;
        } else {
            m_hoverRow = NotFound;
            m_hoverCol = NotFound;
        }
    }
    // The hover is drawn across the whole row, so moving between columns of one row needs no
    // repaint.
    if (m_hoverRow != prevRow)
        qvDisplayView();
}

void QVTableGridContentView::mouseLeft()
{
    if (m_hoverRow == NotFound)
        return;
    const qint64 row = m_hoverRow, col = m_hoverCol;
    // Cleared before the grid is told, so that a callback from it finds no hover any more.
    m_hoverRow = NotFound;
    m_hoverCol = NotFound;
    qvDisplayView();
    if (m_grid)
        m_grid->mouseHoverExitRow(row, col);
}

void QVTableGridContentView::contentDidScroll()
{
    // Keeps the hover if the resting pointer is still over the same row, as after a sideways
    // scroll. Otherwise the hover ends, and the next move sets a new one.
    if (m_hoverRow == NotFound || !m_grid)
        return;
    // The pointer rests where it last moved; the rows moved under it.
    if (rect().contains(m_lastPointer.toPoint()) && rowAtPoint(toContent(m_lastPointer)) == m_hoverRow)
        return;
    mouseLeft();
}

bool QVTableGridContentView::isAutoscrolling() const
{
    // True from the press or drag enter on, even while the pointer is well inside and nothing
    // scrolls.
    return m_autoscrollTimer->isActive();
}

// The timer serves two cases. A drag over the view scrolls by fixed steps near an edge inside it;
// a held left button scrolls once the pointer is outside it.
void QVTableGridContentView::autoscrollTick()
{
    QVTableGrid* grid = m_grid;
    if (!grid)
        return;
    if (m_dragOver) {
        // A drag over the view: near an edge, one step toward it per tick.
        const double margin = kAutoscrollMargin;
        QPointF delta;
        if (m_lastPointer.y() < margin)
            delta.setY(-grid->rowHeight());
        else if (m_lastPointer.y() > height() - margin)
            delta.setY(grid->rowHeight());
        if (m_lastPointer.x() < margin)
            delta.setX(-margin);
        else if (m_lastPointer.x() > width() - margin)
            delta.setX(margin);
        if (!delta.isNull())
            grid->setContentOffset(grid->contentOffset() + delta.toPoint());
        return;
    }
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        // The release went to another window (a modal window opened by the click): the press
        // is over, and so is its timer.
        m_autoscrollTimer->stop();
        return;
    }
    // Pressed and dragged past an edge: scroll toward the pointer.
    const QRectF area = rect();
    // The step equals the distance past the edge, so pulling further scrolls faster: a pointer 30
    // below the view moves the content 30 per tick, about 300 a second.
    QPointF delta;
    if (m_lastPointer.x() < area.left())
        delta.setX(m_lastPointer.x() - area.left());
    else if (m_lastPointer.x() > area.right())
        delta.setX(m_lastPointer.x() - area.right());
    if (m_lastPointer.y() < area.top())
        delta.setY(m_lastPointer.y() - area.top());
    else if (m_lastPointer.y() > area.bottom())
        delta.setY(m_lastPointer.y() - area.bottom());
    if (!delta.isNull())
        grid->setContentOffset(grid->contentOffset() + delta.toPoint());
}

// ---- Drops ----

void QVTableGridContentView::dragEnterEvent(QDragEnterEvent* event)
{
    QVTableGrid* grid = m_grid;
    if (!grid) {
        event->ignore();
        return;
    }
    // Set before the grid is asked and taken back below if the drag is refused.
    m_dragOver = true;
    m_lastPointer = event->position();
    if (!m_autoscrollTimer->isActive())
        m_autoscrollTimer->start();
    const Qt::DropAction action = grid->draggingEntered(event->mimeData(), toContent(event->position()), event->source());
    if (action != Qt::IgnoreAction) {
        // The grid's action may differ from the one the source proposed, so it is set explicitly
        // before the event is accepted.
        event->setDropAction(action);
        event->accept();
    } else if (grid->canTakeDragData(event->mimeData(), event->source())) {
        // Not here, but maybe over another cell: the moves decide.
        event->accept();
    } else {
        // After an ignored enter Qt sends this view no moves, leave or drop, so nothing later
        // would stop the timer.
        m_dragOver = false;
        m_autoscrollTimer->stop();
        event->ignore();
    }
}

void QVTableGridContentView::dragMoveEvent(QDragMoveEvent* event)
{
    QVTableGrid* grid = m_grid;
    if (!grid) {
        event->ignore();
        return;
    }
    m_dragOver = true;
    m_lastPointer = event->position();
    const Qt::DropAction action = grid->draggingUpdated(event->mimeData(), toContent(event->position()), event->source());
    if (action != Qt::IgnoreAction) {
        event->setDropAction(action);
        event->accept();
    } else {
        // Refuses this position only. The drag stays over the view, autoscrolling goes on, and a
        // later move may be accepted.
        event->ignore();
    }
}

void QVTableGridContentView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dragOver = false;
    m_autoscrollTimer->stop();
    if (QVTableGrid* grid = m_grid) {
        grid->draggingExited();
        grid->draggingEnded();
    }
    event->accept();
}

void QVTableGridContentView::dropEvent(QDropEvent* event)
{
    // A drop is not followed by a leave event, so the drag state ends here as well.
    m_dragOver = false;
    m_autoscrollTimer->stop();
    QVTableGrid* grid = m_grid;
    if (!grid) {
        event->ignore();
        return;
    }
    // If the preparation declines, the operation is not run. The two closing calls below follow in
    // either case, so the grid can drop its drag state after a failure too.
    const bool done = grid->prepareForDragOperation()
                      && grid->performDragOperation(event->mimeData(), toContent(event->position()), event->source());
    if (done)
        event->accept();
    else
        event->ignore();
    grid->concludeDragOperation();
    grid->draggingEnded();
}

// ---- Editing ----

bool QVTableGridContentView::isEditing() const
{
    // The editor object is kept, hidden, between edits, so the pointer alone does not tell whether
    // one is running.
    return m_editor && m_editedColumn != NotFound && m_editedRow != NotFound;
}

// Opens the editor over the first selected cell and returns whether an edit is running, which is
// also true if one already was. It returns false without a selected row and column, for a cell out
// of range, or when the grid refuses.
bool QVTableGridContentView::editSelectedCell()
{
    QVTableGrid* grid = m_grid;
    if (!grid)
        return false;
    if (isEditing())
        return true;
    // Copies, because the selection is reduced below while these sets are still being read.
    const qv::IndexSet rows = grid->selectedRowIndexes();
    const qv::IndexSet columns = grid->selectedColumnIndexes();
    m_editedColumn = NotFound;
    m_editedRow = NotFound;
    if (rows.empty() || columns.empty())
        return false;
    const qint64 column = *columns.begin(), row = *rows.begin();
    if (row >= grid->numberOfRows() || column >= grid->numberOfColumns() || !grid->canEditCellAtColumn(column, row))
        return false;
    // Set before the geometry update, which does nothing unless isEditing() is true.
    m_editedColumn = column;
    m_editedRow = row;
    if (rows.size() > 1)
        grid->setSelectedRowIndexes({row});
    if (columns.size() > 1)
        grid->setSelectedColumnIndexes({column});
    // Created on the first edit and reused afterwards; as a child widget it is destroyed with this
    // view.
    if (!m_editor) {
        auto* editor = new GridFieldEditor(this);
        editor->setFrame(false);
        editor->onEnd = [this](bool commit) { textDidEndEditing(commit); };
        m_editor = editor;
    }
    m_editor->setText(qv::gridValueText(grid->objectValueForColumn(column, row)));
    updateEditorGeometry();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    // Repaints with the edited cell left out of the cell drawing.
    update();
    return true;
}

void QVTableGridContentView::textDidEndEditing(bool commit)
{
    // Handing the focus to the grid makes the editor report its end a second time, with true.
    // Without m_endingEdit, that nested call would store the text after Escape.
    if (!isEditing() || m_endingEdit)
        return;
    m_endingEdit = true;
    const QString text = m_editor->text();
    const qint64 column = m_editedColumn, row = m_editedRow;
    QVTableGrid* grid = m_grid;
    // The focus moves before the editor is hidden; hiding a focused widget would let Qt choose the
    // next one.
    if (grid)
        grid->setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    // The grid may have lost rows or columns during the edit; the text is dropped then.
    if (commit && grid && row < grid->numberOfRows() && column < grid->numberOfColumns())
        grid->setObjectValueForColumn(text, column, row);
    // Reset after the value is stored, so isEditing() still holds while the grid handles the new
    // value.
    m_editedColumn = NotFound;
    m_editedRow = NotFound;
    m_endingEdit = false;
    update();
}

void QVTableGridContentView::updateEditorGeometry()
{
    if (!isEditing() || !m_grid)
        return;
    // The editor is a child of the viewport, so its place depends on the scroll offset and has to
    // be set again whenever that changes.
    const QRectF frame = frameOfCellAtColumn(m_editedColumn, m_editedRow).translated(-QPointF(m_grid->contentOffset()));
    // One pixel less on the right and bottom keeps the cell's grid lines uncovered: a cell at 100,
    // 40 of 80 by 20, scrolled down by 30, puts the editor at 100, 10 with 79 by 19.
    m_editor->setGeometry(frame.toAlignedRect().adjusted(0, 0, -1, -1));
}

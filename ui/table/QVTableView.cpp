/*
 * A table that keeps a look object per row and a flash object per cell, fills row backgrounds
 * under the cells, and passes clicks and Enter to a delegate. Row views are made on demand by a
 * factory, when a row is painted or hovered. Both kinds of object are found by row number, so
 * dropRowViews discards them whenever rows are added, removed or reordered. Pointer moves, leaving
 * and scrolling all end in setHoverRow, which tells the old row before the new one.
 */
#include "ui/table/QVTableView.h"

#include "ui/grid/QVNumberFit.h"

#include "ui/table/QVTableItemDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// The row fills the upper 32 bits and the column the lower: row 2, column 3 gives 2 * 4294967296 +
// 3 = 8589934595. The cast to quint32 keeps a negative column from spreading its sign over the
// row's bits.
quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}
} // namespace

QVTableView::QVTableView(QWidget* parent)
    : QTableView(parent)
{
    setDisableGlobalSelectionEffect(true);
    setItemDelegate(new QVTableItemDelegate(this));
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Rows and bands are painted from the skin, not the palette.
    QPalette pal = palette();
    // With an opaque base colour the style could cover the backgrounds that paintEvent has already
    // filled.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::AlternateBase, Qt::transparent);
    setPalette(pal);
    viewport()->setAutoFillBackground(false);
    qv::followTheme(viewport());
}

QVTableView::~QVTableView() = default;

void QVTableView::setModel(QAbstractItemModel* newModel)
{
    // Must come before the base call, while model() still returns the old model.
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QTableView::setModel(newModel);
    dropRowViews();
    if (!newModel)
        return;
    // Row and cell views follow row numbers: a change of rows starts them afresh.
    const auto drop = [this] { dropRowViews(); };
    // dataChanged is left out on purpose of keeping flashes: a new value must not discard the cell
    // view that shows it. Sorting reports layoutChanged and so does drop everything.
    connect(newModel, &QAbstractItemModel::modelReset, this, drop);
    connect(newModel, &QAbstractItemModel::rowsInserted, this, drop);
    connect(newModel, &QAbstractItemModel::rowsRemoved, this, drop);
    connect(newModel, &QAbstractItemModel::rowsMoved, this, drop);
    connect(newModel, &QAbstractItemModel::layoutChanged, this, drop);
}

QColor QVTableView::tableBackgroundColor() const
{
    return m_bgColor.colorOr(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

int QVTableView::yPositionPastLastRow() const
{
    if (!model())
        return 0;
    const int rows = model()->rowCount(rootIndex());
    if (rows <= 0)
        return 0;
    // The viewport position has the scroll offset taken off, so adding it back makes the result
    // independent of scrolling. Ten rows of 20 scrolled by 50: 130 + 50 + 20 = 200.
    return rowViewportPosition(rows - 1) + verticalOffset() + rowHeight(rows - 1);
}

void QVTableView::setRowViewFactory(RowViewFactory factory)
{
    m_rowViewFactory = std::move(factory);
    dropRowViews();
    viewport()->update();
}

void QVTableView::dropRowViews()
{
    m_rowViews.clear();
    m_cellViews.clear();
    // The hovered row is forgotten without a mouseExited call, as its view is gone; the next
    // pointer move enters a row afresh.
    m_hoverRow = -1;
}

// The table owns the view, and the pointer is good only until dropRowViews runs. A null result
// from the factory is not remembered, so the factory is asked again at the next call that may make
// one.
QVTableRowView* QVTableView::rowViewAtRow(int row, bool make)
{
    if (row < 0)
        return nullptr;
    auto it = m_rowViews.find(row);
    if (it != m_rowViews.end())
        return it->second.get();
    if (!make || !m_rowViewFactory)
        return nullptr;
    std::unique_ptr<QVTableRowView> view = m_rowViewFactory(row);
    if (!view)
        return nullptr;
    // Set after the factory has run, so it replaces a probe the factory may have given the row.
    view->setScrollingProbe([this] { return isListScrolling(); });
    QVTableRowView* raw = view.get();
    m_rowViews.emplace(row, std::move(view));
    return raw;
}

QVTableCellView* QVTableView::existingCellViewAt(int row, int column) const
{
    auto it = m_cellViews.constFind(cellKey(row, column));
    return it == m_cellViews.constEnd() ? nullptr : it->get();
}

QVTableCellView* QVTableView::cellViewAt(int row, int column)
{
    if (QVTableCellView* existing = existingCellViewAt(row, column))
        return existing;
    auto cell = std::make_shared<QVTableCellView>();
    if (m_cellTimerFactory)
        cell->setReturnTimer(m_cellTimerFactory());
    // Row and column are captured by value. That holds because the cell view is dropped when rows
    // shift, so it cannot repaint a cell that now shows another row.
    cell->setChangedCallback([this, row, column] {
        if (model())
            viewport()->update(visualRect(model()->index(row, column, rootIndex())));
    });
    m_cellViews.insert(cellKey(row, column), cell);
    return cell.get();
}

bool QVTableView::isListScrolling() const
{
    return m_scrollingProbe && m_scrollingProbe();
}

void QVTableView::paintBackground(QPainter& painter, const QRect& clip)
{
    painter.fillRect(clip, tableBackgroundColor());
}

int QVTableView::elidedNumbersInLastPaint() const
{
    return qv::elidedNumbersInLastPaint(this);
}

void QVTableView::paintEvent(QPaintEvent* event)
{
    // Declared outside the inner block so that it also spans the base paint at the end, where the
    // cells and their numbers are drawn.
    const qv::ElidedNumberPaintScope counting(this);
    {
        // The block ends this painter before the base class opens its own: Qt allows only one
        // active painter on a widget at a time.
        QPainter painter(viewport());
        paintBackground(painter, event->rect());
        // Row views colour their whole row, also right of the last column.
        const int first = std::max(0, rowAt(event->rect().top()));
        // The map is ordered by row, so the walk starts at the first row of the clip and stops at
        // the first one below it. No views are made here; a row without one is left to the
        // delegate.
        for (auto it = m_rowViews.lower_bound(first); it != m_rowViews.end(); ++it) {
            const auto& [row, view] = *it;
            if (rowViewportPosition(row) > event->rect().bottom())
                break;
            const QColor bg = view->background();
            if (!bg.isValid())
                continue;
            const QRect r(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
            if (r.intersects(event->rect()))
                painter.fillRect(r, bg);
        }
    }
    QTableView::paintEvent(event);
}

// Counts presses that belong together and reports the second and later ones as double clicks. With
// an interval of 400 ms, a press at 1000 counts 1, the double-click event at 1200 counts 2, and a
// press nearby at 1350 counts 3, which is reported as a double click again.
void QVTableView::handlePress(QMouseEvent* event, bool fromDoubleClick)
{
    const quint64 t = event->timestamp();
    if (t == m_lastHandledTime && fromDoubleClick)
        return; // the press of this click was already counted
    const QPoint pos = event->position().toPoint();
    const bool near = (pos - m_lastPressPos).manhattanLength() <= QApplication::startDragDistance();
    // A double-click event counts as at least 2 even if its first press was not seen. In the next
    // branch the times are unsigned, so a timestamp earlier than the last one wraps to a huge gap
    // and starts again at 1.
    if (fromDoubleClick)
        m_clickCount = std::max(m_clickCount + 1, 2);
    else if (m_clickCount > 0 && near && t - m_lastPressTime <= quint64(QApplication::doubleClickInterval()))
        ++m_clickCount;
    else
        m_clickCount = 1;
    m_lastPressTime = t;
    m_lastHandledTime = t;
    m_lastPressPos = pos;
    QVTableViewEventDelegate* d = m_eventDelegate.get();
    if (!d)
        return;
    if (m_clickCount >= 2)
        d->tableViewDidMouseDoubleClick(this, event);
    else
        d->tableViewDidMouseClick(this, event);
}

void QVTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The delegate hears of a right press before the base class handles it, so the selection
        // it finds is still the one from before the press. For a left press the order is reversed.
        if (auto* d = m_eventDelegate.get())
            d->tableViewDidRightMouseDown(this, event);
        QTableView::mousePressEvent(event);
        return;
    }
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        handlePress(event, false);
}

void QVTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        handlePress(event, true);
}

void QVTableView::keyPressEvent(QKeyEvent* event)
{
    // Enter on a current row goes out as a double click, so the delegate can receive a key event
    // there and must check the type. The base class does not see the key, even when no delegate is
    // set.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        if (auto* d = m_eventDelegate.get())
            d->tableViewDidMouseDoubleClick(this, event);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    // Runs after the base class has moved the current index, so the row selected is the one the
    // key led to.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const QModelIndex current = currentIndex();
        if (current.isValid())
            selectRow(current.row());
    }
}

void QVTableView::wheelEvent(QWheelEvent* event)
{
    if (m_scrollingDisabled) {
        // Accepting the event also keeps it from going on to a parent that could scroll.
        event->accept(); // dropped, also for a table longer than its view
        return;
    }
    QTableView::wheelEvent(event);
}

void QVTableView::setHoverRow(int row, QEvent* event, const QPointF& windowPos)
{
    if (row == m_hoverRow)
        return;
    const int old = m_hoverRow;
    // Stored before the row views are told, so a block that asks the table or triggers another
    // update meets the new row and not the old one.
    m_hoverRow = row;
    if (QVTableRowView* v = rowViewAtRow(old)) {
        v->mouseExited(event, windowPos);
        viewport()->update(QRect(0, rowViewportPosition(old), viewport()->width(), rowHeight(old)));
    }
    // The new row may have its view made here, while the old one is only looked up. The whole
    // viewport width is repainted because a row's colour also runs past the last column.
    if (QVTableRowView* v = rowViewAtRow(row, true)) {
        v->mouseEntered(event, windowPos);
        viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
    }
}

void QVTableView::updateHoverAt(const QPoint& pos, QEvent* event)
{
    if (!model())
        return;
    const int rows = model()->rowCount(rootIndex());
    // A point outside the viewport gives -1. This matters for scrolling, where the pointer may be
    // anywhere on the screen.
    const int row = viewport()->rect().contains(pos) ? rowAt(pos.y()) : -1;
    const QPointF windowPos = viewport()->mapTo(window(), QPointF(pos));
    setHoverRow(row < rows ? row : -1, event, windowPos);
    // Every visible row view gets the state that matches the pointer.
    const int first = rowAt(0);
    if (first < 0)
        return;
    int last = rowAt(viewport()->height() - 1);
    // With rows that do not fill the view, rowAt finds none at the bottom edge: five rows of 20 in
    // a view 300 high give -1, and the last row becomes 4.
    if (last < 0)
        last = rows - 1;
    // setHoverRow returns early when the row is the same, so this loop is what takes the hover
    // look off a row once scrolling begins. It changes only the look and calls no enter or leave
    // blocks.
    for (int r = first; r <= last && r < rows; ++r) {
        QVTableRowView* v = rowViewAtRow(r);
        if (!v)
            continue;
        if (r == m_hoverRow)
            v->setUpMouseInState();
        else
            v->cleanMousedInState();
    }
}

void QVTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    updateHoverAt(event->position().toPoint(), event);
}

void QVTableView::leaveEvent(QEvent* event)
{
    QTableView::leaveEvent(event);
    setHoverRow(-1, event, {});
}

void QVTableView::scrollContentsBy(int dx, int dy)
{
    // The base class moves the contents first, so that rowAt answers for the new positions. The
    // hover update has no event to pass on and hands null to the rows.
    QTableView::scrollContentsBy(dx, dy);
    // Rows that moved away from a resting pointer lose their hover.
    updateHoverAt(viewport()->mapFromGlobal(QCursor::pos()), nullptr);
}

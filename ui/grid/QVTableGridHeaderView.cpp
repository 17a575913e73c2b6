#include "ui/grid/QVTableGridHeaderView.h"

#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridTheme.h"
#include "ui/grid/QVTableGrideHeaderViewDelegate.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

using qv::GridDrawRange;
using qv::kGridNotFound;

QVTableGridHeaderView::QVTableGridHeaderView(QVTableGrid* grid, int orientation)
    : QWidget(grid), m_grid(grid), m_orientation(orientation), m_headerCell(std::make_unique<QVTableGridHeaderCell>())
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QVTableGridHeaderView::~QVTableGridHeaderView() = default;

QVTableGrideHeaderViewDelegate* QVTableGridHeaderView::delegate() const
{
    return m_delegate.get();
}

void QVTableGridHeaderView::setDelegate(QVTableGrideHeaderViewDelegate* delegate)
{
    m_delegate.set(delegate);
}

QPointF QVTableGridHeaderView::toContent(const QPointF& viewPoint) const
{
    return QPointF(viewPoint.x() + (m_grid ? m_grid->headerOffsetX() : 0.0), viewPoint.y());
}

QPointF QVTableGridHeaderView::toGrid(const QPointF& viewPoint) const
{
    return mapTo(m_grid, viewPoint);
}

QRectF QVTableGridHeaderView::headerRectOfColumn(qint64 column) const
{
    if (!m_grid)
        return {};
    QRectF r = m_grid->gridGeometry().rectOfColumn(column);
    r.setHeight(m_grid->titleRowHeight());
    return r;
}

QRectF QVTableGridHeaderView::headerRectOfRow(qint64 row) const
{
    if (!m_grid)
        return {};
    QRectF r = m_grid->gridGeometry().rectOfRow(row);
    r.setWidth(0);
    return r;
}

QRectF QVTableGridHeaderView::fillerRect() const
{
    if (!m_grid)
        return {};
    QRectF r = headerRectOfColumn(m_grid->numberOfColumns());
    const QRectF visible(m_grid->headerOffsetX(), 0, width(), height());
    if (!qv::gridRectsIntersect(r, visible))
        return {};
    r.setRight(visible.right());
    return r;
}

// ---- Drawing ----

void QVTableGridHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QColor bg = m_bgColor.isValid() ? m_bgColor : qv::gridThemeColor(qv::GridThemeRole::HeaderBackground);
    painter.fillRect(event->rect(), bg);
    if (!m_grid)
        return;
    const double offset = m_grid->headerOffsetX();
    painter.translate(-offset, 0);
    const QRegion dirty = event->region().translated(int(std::lround(offset)), 0);
    const GridDrawRange& range = m_grid->drawRange();
    if (m_orientation == 0) {
        m_headerCell->setOrientation(0);
        drawColumns(painter, dirty, range.firstColumn, range.lastColumn);
        drawColumns(painter, dirty, range.firstFrezdCol, range.lastFrezdCol);
        // The filler after the last title, up to the visible right edge.
        const QRectF filler = fillerRect();
        if (!filler.isNull()) {
            m_headerCell->setStringValue(QString());
            if (m_arrowColor.isValid())
                m_headerCell->setArrowColor(m_arrowColor);
            m_headerCell->drawWithFrame(painter, filler, this, bg, m_gridColor.isValid() ? m_gridColor : qv::gridThemeColor(qv::GridThemeRole::HeaderLine),
                                        m_textColor.isValid() ? m_textColor : qv::gridThemeColor(qv::GridThemeRole::HeaderText));
        }
    } else if (m_orientation == 1) {
        drawRows(painter, dirty, range.firstRow, range.lastRow);
    }
}

void QVTableGridHeaderView::drawColumns(QPainter& painter, const QRegion& dirty, qint64 first, qint64 last)
{
    if (GridDrawRange::isEmpty(first, last))
        return;
    const QColor bg = m_bgColor.isValid() ? m_bgColor : qv::gridThemeColor(qv::GridThemeRole::HeaderBackground);
    const QColor border = m_gridColor.isValid() ? m_gridColor : qv::gridThemeColor(qv::GridThemeRole::HeaderLine);
    const QColor text = m_textColor.isValid() ? m_textColor : qv::gridThemeColor(qv::GridThemeRole::HeaderText);
    const QVGridColumnArray& columns = *m_grid->gridColumns();
    const auto& selected = m_grid->selectedColumnIndexes();
    QVTableGridHeaderCell* previous = nullptr;
    for (qint64 c = first; c <= last; ++c) {
        const QRectF r = headerRectOfColumn(c);
        if (!dirty.intersects(r.toAlignedRect()))
            continue;
        QVTableGridHeaderCell* cell;
        if (c < qint64(columns.size()))
            cell = (columns[size_t(c)] && columns[size_t(c)]->headerCell()) ? columns[size_t(c)]->headerCell() : m_headerCell.get();
        else
            cell = previous ? previous : m_headerCell.get();
        previous = cell;
        cell->setOrientation(m_orientation);
        cell->setState(selected.count(c) ? 1 : 0);
        if (m_arrowColor.isValid())
            cell->setArrowColor(m_arrowColor);
        cell->setStringValue(m_grid->headerStringForColumn(c));
        cell->drawWithFrame(painter, r, this, bg, border, text);
    }
}

void QVTableGridHeaderView::drawRows(QPainter& painter, const QRegion& dirty, qint64 first, qint64 last)
{
    if (GridDrawRange::isEmpty(first, last))
        return;
    const QColor bg = m_bgColor.isValid() ? m_bgColor : qv::gridThemeColor(qv::GridThemeRole::HeaderBackground);
    const auto& selected = m_grid->selectedRowIndexes();
    for (qint64 r = first; r <= last; ++r) {
        const QRectF rect = headerRectOfRow(r);
        if (rect.width() <= 0 || !dirty.intersects(rect.toAlignedRect()))
            continue;
        m_headerCell->setOrientation(1);
        m_headerCell->setState(selected.count(r) ? 1 : 0);
        m_headerCell->setStringValue(m_grid->headerStringForRow(r));
        m_headerCell->drawWithFrame(painter, rect, this, bg, m_gridColor, m_textColor);
    }
}

// ---- Mouse ----

bool QVTableGridHeaderView::isInResizeZone(const QPointF& viewPoint) const
{
    if (!m_grid || m_orientation != 0)
        return false;
    const QPointF p = toContent(viewPoint);
    const qint64 column = m_grid->gridGeometry().columnAtPoint(QPointF(p.x(), 0));
    if (column == kGridNotFound)
        return false;
    const QRectF r = headerRectOfColumn(column);
    return p.x() >= r.right() - kResizeZone && p.x() <= r.right();
}

void QVTableGridHeaderView::enterResizeState()
{
    setCursor(Qt::SizeHorCursor);
    m_canResize = true;
}

void QVTableGridHeaderView::leaveResizeState()
{
    unsetCursor();
    m_canResize = false;
}

void QVTableGridHeaderView::press(QMouseEvent* event, int clickCount)
{
    if (!m_grid)
        return;
    const QPointF p = event->position();
    const QPointF gridPoint = toGrid(p);
    const qint64 column = m_grid->columnAtPoint(gridPoint);
    if (event->button() == Qt::RightButton) {
        if (auto* d = delegate())
            d->gridHeaderDidRightClicked(this, column);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_isMouseDown = true;
    m_isInDrag = false; // a drag that ended elsewhere took its release with it
    m_clickCount = clickCount;
    m_mouseDownLocation = p;
    if (isInResizeZone(p) || m_canResize) {
        // The column whose border is dragged: the one 6 points left of the pointer.
        m_draggingColumnIndex = m_grid->columnAtPoint(gridPoint - QPointF(kResizeZone, 0));
        m_lastMouseDraggingLocation = p;
        m_isResizing = true;
        enterResizeState();
        return;
    }
    if (auto* d = delegate())
        d->gridHeaderDidClicked(this, column);
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && m_grid->allowsMultipleSelection();
    if (clickCount == 1 && !extend) {
        m_shouldDragItems = true;
        if (m_orientation == 0 && column != kGridNotFound) {
            m_mouseDownItem = column;
            m_grid->setSelectedColumnIndexes({column});
        } else if (m_orientation == 1) {
            const qint64 row = m_grid->rowAtPoint(gridPoint);
            if (row != kGridNotFound) {
                m_mouseDownItem = row;
                m_grid->setSelectedRowIndexes({row});
            }
        }
    }
    m_grid->setFocus(Qt::MouseFocusReason);
}

void QVTableGridHeaderView::mousePressEvent(QMouseEvent* event)
{
    press(event, 1);
}

void QVTableGridHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    press(event, 2);
}

void QVTableGridHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_grid)
        return;
    const QPointF p = event->position();
    if (m_isMouseDown && (event->buttons() & Qt::LeftButton)) {
        if (m_canResize) {
            const double distance = double(float(p.x() - m_lastMouseDraggingLocation.x()));
            m_lastMouseDraggingLocation = p;
            m_grid->resizeColumnWithIndex(m_draggingColumnIndex, distance);
            setCursor(Qt::SizeHorCursor);
        } else if (m_shouldDragItems && m_mouseDownItem >= 0
                   && (std::abs(p.x() - m_mouseDownLocation.x()) >= kDragThreshold
                       || std::abs(p.y() - m_mouseDownLocation.y()) >= kDragThreshold)) {
            if (m_orientation == 0)
                m_grid->dragColumnsWithEvent(event);
            else
                m_grid->dragRowsWithEvent(event);
            m_shouldDragItems = false;
            m_isInDrag = true;
        }
        return;
    }
    if (isInResizeZone(p)) {
        enterResizeState();
    } else {
        m_grid->gridMouseMoved(event, toGrid(p));
        if (m_canResize)
            leaveResizeState();
    }
}

void QVTableGridHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_grid)
        return;
    m_isMouseDown = false;
    const QPointF p = event->position();
    if (m_isResizing || isInResizeZone(p)) {
        m_isResizing = false;
        return;
    }
    if (m_shouldDragItems && !m_isInDrag && m_mouseDownItem >= 0) {
        if (m_orientation == 0)
            m_grid->setSelectedColumnIndexes({m_mouseDownItem});
        else
            m_grid->setSelectedRowIndexes({m_mouseDownItem});
    }
    if (!m_isInDrag)
        m_grid->headerMouseUp(event, toGrid(p), m_clickCount);
    m_mouseDownItem = -1;
    m_shouldDragItems = false;
    m_isInDrag = false;
    m_mouseDownLocation = QPointF();
}

void QVTableGridHeaderView::enterEvent(QEnterEvent* event)
{
    m_isMouseDown = false;
    if (isInResizeZone(event->position()))
        enterResizeState();
    else if (m_canResize)
        leaveResizeState();
}

void QVTableGridHeaderView::leaveEvent(QEvent*)
{
    m_isMouseDown = false;
    if (m_canResize)
        leaveResizeState();
}

QMenu* QVTableGridHeaderView::menuForPosition(const QPointF& viewPoint)
{
    if (!m_rightClickMenu || !m_grid)
        return nullptr;
    const qint64 column = m_grid->columnAtPoint(toGrid(viewPoint));
    QVGridColumn* gridColumn = nullptr;
    if (column != kGridNotFound && column >= 0 && column < qint64(m_grid->gridColumns()->size()))
        gridColumn = m_grid->gridColumns()->at(size_t(column)).get();
    if (auto* d = delegate()) {
        if (!d->gridHeaderShouldDisplayRightMenu(this, column))
            return nullptr;
        d->validateMenuForGridColumn(m_rightClickMenu, gridColumn);
    }
    return m_rightClickMenu;
}

void QVTableGridHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = menuForPosition(event->pos()))
        menu->popup(event->globalPos());
}

void QVTableGridHeaderView::wheelEvent(QWheelEvent* event)
{
    if (!m_grid)
        return;
    // Sideways scrolling over the titles scrolls the cells with them.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 8 : event->pixelDelta();
    if (delta.x() != 0) {
        m_grid->setHeaderOffsetX(m_grid->headerOffsetX() - delta.x());
        event->accept();
        return;
    }
    event->ignore();
}

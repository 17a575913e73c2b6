/*
 * Stacks row cells by a parallel list of heights, maps points to rows and hands mouse presses and
 * moves to the frame view.
 */
#include "ui/menu/QVMenuTableView.h"

#include "ui/menus/RoundWindowFrameView.h"

#include <QMouseEvent>

QVMenuTableView::QVMenuTableView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

void QVMenuTableView::setCells(const QList<QWidget*>& cells, const QList<int>& heights)
{
    // Cells present in both lists are kept; the others are deleted at once, so don't call this
    // from an event handler of a cell being dropped.
    for (QWidget* old : m_cells)
        if (!cells.contains(old))
            delete old;
    m_cells = cells;
    m_heights = heights;
    for (QWidget* cell : m_cells) {
        cell->setParent(this);
        cell->setMouseTracking(true);
        // Giving a widget a new parent hides it, so show() must come after setParent().
        cell->show();
    }
    resize(width(), totalHeight());
    // resize() to an unchanged size sends no resize event, so the new cells are placed explicitly.
    layoutCells();
}

int QVMenuTableView::totalHeight() const
{
    int h = 0;
    for (int v : m_heights)
        h += v;
    return h;
}

QRect QVMenuTableView::rectOfRow(int row) const
{
    if (row < 0 || row >= m_heights.size())
        return {};
    int y = 0;
    for (int i = 0; i < row; ++i)
        y += m_heights.at(i);
    return QRect(0, y, width(), m_heights.at(row));
}

int QVMenuTableView::rowAtPoint(const QPoint& p) const
{
    if (p.x() < 0 || p.x() >= width())
        return -1;
    int y = 0;
    for (int i = 0; i < m_heights.size(); ++i) {
        // The lower edge belongs to the next row: with heights 20 and 11, y 19 is row 0, y 20 row
        // 1 and y 31 none.
        if (p.y() >= y && p.y() < y + m_heights.at(i))
            return i;
        y += m_heights.at(i);
    }
    return -1;
}

void QVMenuTableView::layoutCells()
{
    int y = 0;
    for (int i = 0; i < m_cells.size(); ++i) {
        // value() yields 0 for a missing height, which collapses that cell.
        m_cells.at(i)->setGeometry(0, y, width(), m_heights.value(i));
        y += m_heights.value(i);
    }
}

void QVMenuTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCells();
}

void QVMenuTableView::mousePressEvent(QMouseEvent* event)
{
    if (m_frame && event->button() == Qt::LeftButton)
        m_frame->mouseDownInTableViewWithEvent(event);
    event->accept();
}

void QVMenuTableView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_frame)
        m_frame->mouseMovedAt(mapTo(window(), event->position().toPoint()));
    event->accept();
}

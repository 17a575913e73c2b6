/*
 * Keeps themed cells in a map by logical index, so a cell stays with its section when columns are
 * moved, and passes pointer events on to callbacks. The press callback runs before the base class
 * handles the event, the move callback after it.
 */
#include "ui/table/QVTableHeaderView.h"

#include <QMouseEvent>
#include <QPainter>

QVTableHeaderView::QVTableHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setMouseTracking(true);
    setSectionsClickable(true);
}

QVTableHeaderView::~QVTableHeaderView() = default;

void QVTableHeaderView::setHeaderCell(int logicalIndex, std::unique_ptr<QVCustomHeaderCell> cell)
{
    if (cell)
        m_cells[logicalIndex] = std::move(cell);
    else
        m_cells.erase(logicalIndex);
    viewport()->update();
}

// The header keeps ownership: the pointer is good until setHeaderCell replaces or removes the
// cell, or the header is destroyed.
QVCustomHeaderCell* QVTableHeaderView::headerCell(int logicalIndex) const
{
    auto it = m_cells.find(logicalIndex);
    return it == m_cells.end() ? nullptr : it->second.get();
}

void QVTableHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (clickHeaderCallback)
        clickHeaderCallback(event);
    QHeaderView::mousePressEvent(event);
}

void QVTableHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    QHeaderView::mouseMoveEvent(event);
    if (mouseMovedInHeaderback)
        mouseMovedInHeaderback(event);
}

void QVTableHeaderView::enterEvent(QEnterEvent* event)
{
    QHeaderView::enterEvent(event);
    // Entering shares the move callback, so a handler must check the event's type before casting
    // it to a mouse event.
    if (mouseMovedInHeaderback)
        mouseMovedInHeaderback(event);
}

void QVTableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QVCustomHeaderCell* cell = headerCell(logicalIndex);
    if (!cell) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    cell->draw(*painter, QRectF(rect), font());
}

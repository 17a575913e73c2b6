/*
 * Draws a header cell with an icon whose frame is relative to the cell; painting and the hit test
 * shift it by the same origin, so clicks match the picture.
 */
#include "ui/marketlist/QVTGHeaderActionCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

void QVTGHeaderActionCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    QVTableGridHeaderCell::drawInteriorWithFrame(painter, frame, view);
    if (!m_imgIcon.isNull())
        m_imgIcon.paint(&painter, m_imgFrame.translated(frame.topLeft()).toRect());
}

bool QVTGHeaderActionCell::iconContains(const QPointF& point, const QRectF& cellFrame) const
{
    const QRectF icon = m_imgFrame.translated(cellFrame.topLeft());
    return !m_imgFrame.isEmpty() && icon.contains(point);
}

bool QVTGHeaderActionCell::trackMouse(QMouseEvent* event, qint64 column, const QRectF& cellFrame, QWidget* view)
{
    if (!event || !view)
        return false;
    const QPointF point = view->mapFromGlobal(event->globalPosition());
    if (!iconContains(point, cellFrame))
        return false;
    // A hit on the icon counts as handled even when no click block is set; elsewhere false is
    // returned.
    if (m_clickBlock)
        m_clickBlock(column);
    return true;
}

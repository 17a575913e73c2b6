#include "ui/pickers/QVColorSwatchCell.h"

#include <QPainter>

void QVColorSwatchCell::drawWithFrame(QPainter& painter, const QRectF& frame) const
{
    painter.save();
    painter.setClipRect(frame);
    painter.fillRect(frame, isClear(m_color) ? QColor(Qt::white) : m_color);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(217, 217, 217), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    if (isClear(m_color)) {
        painter.setPen(QPen(QColor(Qt::red), 1.5));
        painter.drawLine(frame.topRight(), frame.bottomLeft());
    }
    painter.restore();
}

/*
 * Paints an optional background and one line of text placed by textRect, which does the
 * positioning as pure arithmetic on the measured text size.
 */
#include "ui/controls/QVVerticalTxtCell.h"

#include <QFontMetricsF>
#include <QPainter>

QRectF QVVerticalTxtCell::textRect(const QRectF& frame, const QSizeF& textSize, Qt::Alignment alignment)
{
    const double w = textSize.width();
    const double h = textSize.height();
    // A 40 by 12 text in a 100 by 20 frame gets y 4, and x 1, 59 or 30 for left, right or centred.
    // Text larger than the frame is not clamped and can start outside it.
    const double y = (frame.height() - h) / 2;
    double x = (frame.width() - w) / 2;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignLeft)
        x = 1;
    else if (horizontal == Qt::AlignRight)
        x = frame.width() - 1 - w;
    // Offsets are measured inside the frame, so a frame away from the origin keeps them.
    return QRectF(frame.x() + x, frame.y() + y, w, h);
}

void QVVerticalTxtCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame) const
{
    // The background comes before the empty check, so a cell without text still shows it.
    if (m_backgroundColor.isSet())
        painter.fillRect(frame, m_backgroundColor.color());
    if (m_text.isEmpty())
        return;
    const QFontMetricsF metrics(m_font);
    const QSizeF size(metrics.horizontalAdvance(m_text), metrics.height());
    painter.save();
    painter.setFont(m_font);
    painter.setPen(m_textColor.colorOr(QColor(Qt::black)));
    painter.drawText(textRect(frame, size, m_alignment), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
    painter.restore();
}

/*
 * Draws a grid column title with a numbered sort badge in front, and leaves the drawing to the
 * base cell when there is no badge image.
 */
#include "trade/orders/QVCombSortHeaderCell.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QFontMetricsF>
#include <QPainter>

QIcon QVCombSortHeaderCell::badgeImage() const
{
    if (m_sequenceNumber <= 0)
        return {};
    return QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_OrderSort_%1").arg(m_sequenceNumber));
}

QRectF QVCombSortHeaderCell::badgeRectForFrame(const QRectF& f) const
{
    // Centres the 13-point badge vertically: a frame at y 0 with height 24 puts its top at 5.5.
    return QRectF(f.x() + 10, f.y() + f.height() / 2 - 6.5, 13, 13);
}

QRectF QVCombSortHeaderCell::badgeTitleRectForFrame(const QRectF& f, double textHeight) const
{
    // The title starts 3 points after the badge, which ends at 23. The 41 taken off the width is
    // this 26-point inset plus 15 points kept free on the right.
    return QRectF(f.x() + 26, f.y() + (f.height() - textHeight) / 2, f.width() - 41, textHeight + 5);
}

void QVCombSortHeaderCell::drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    const QIcon badge = badgeImage();
    if (badge.isNull()) {
        QVTableGridHeaderCell::drawInteriorWithFrame(painter, frame, view);
        return;
    }
    badge.paint(&painter, badgeRectForFrame(frame).toAlignedRect());
    const QFontMetricsF metrics(font());
    const QRectF rect = badgeTitleRectForFrame(frame, metrics.height());
    painter.save();
    painter.setFont(font());
    painter.setPen(textColor());
    painter.drawText(rect, int(alignment() | Qt::AlignTop), metrics.elidedText(stringValue(), Qt::ElideRight, rect.width()));
    painter.restore();
}

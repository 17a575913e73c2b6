/*
 * Paints a rounded badge with centred text: the text is measured in the font it is drawn with,
 * then placed by badgeTextRect(), and the caller's painter state is restored at the end.
 */
#include "ui/controls/QVBadgePainter.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

namespace qv {

QString badgeText(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QRectF badgeTextRect(const QRectF& bounds, const QSizeF& textSize)
{
    // Bounds of 40 x 16 at the origin and a text of 10 x 12 give x = 15, y = 2. A text larger than
    // the bounds sticks out equally on both sides.
    return QRectF(bounds.x() + (bounds.width() - textSize.width()) / 2,
                  bounds.y() + (bounds.height() - textSize.height()) / 2, textSize.width(), textSize.height());
}

void drawBadge(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& textColor,
               const QColor& backgroundColor)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor.isValid() ? backgroundColor : QColor(Qt::white));
    painter.drawRoundedRect(bounds, 2.0, 2.0);
    QFont font = QApplication::font();
    qv::setFontPixels(font, 12);
    const QFontMetricsF metrics(font);
    const QString shown = badgeText(text);
    const QSizeF size(metrics.horizontalAdvance(shown), metrics.height());
    painter.setFont(font);
    painter.setPen(textColor.isValid() ? textColor : QColor(Qt::black));
    painter.drawText(badgeTextRect(bounds, size), Qt::AlignCenter, shown);
    painter.restore();
}

} // namespace qv

#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace qv {

// A short text centred on a rounded background (corner radius 2) in the system font of size 12:
// the look of the SortView and TagView badges. An empty text shows "0"; unset colours give black
// text on white.
void drawBadge(QPainter& painter, const QRectF& bounds, const QString& text, const QColor& textColor,
               const QColor& backgroundColor);
// Where the badge text goes: its size centred in the bounds.
QRectF badgeTextRect(const QRectF& bounds, const QSizeF& textSize);
QString badgeText(const QString& text);

} // namespace qv

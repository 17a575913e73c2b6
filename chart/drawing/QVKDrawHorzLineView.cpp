/*
 * Strokes a level from the left to the right edge of the bounds at the anchor's y, so the anchor's
 * x only places the circle; while isDrawing() holds, only the tool icon is painted and no anchor
 * is read.
 */
#include "chart/drawing/QVKDrawHorzLineView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVKDrawHorzLineView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVKDrawHorzLineView::drawRect(QPainter& painter)
{
    if (isDrawing()) {
        drawToolIcon(painter, QStringLiteral("QVStock_draw_horzLine"));
        return;
    }
    _drawHLine(painter);
}

void QVKDrawHorzLineView::_drawHLine(QPainter& painter)
{
    const QPointF a = drawnPoint(0);
    QPainterPath path(QPointF(bounds().left(), a.y()));
    path.lineTo(QPointF(bounds().right(), a.y()));
    strokePath(painter, path);
    _drawLittleCircle(painter, a);
}

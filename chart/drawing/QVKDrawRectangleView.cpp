/*
 * Strokes the outline between two opposite corners and marks those two with circles. While
 * drawing, the mouse point takes the place of the second corner and shares strokeOutline with the
 * finished rectangle. Hit tests go to qv::drawBodyHit with the record instead of the stroked path.
 */
#include "chart/drawing/QVKDrawRectangleView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVKDrawRectangleView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVKDrawRectangleView::drawRect(QPainter& painter)
{
    const auto& c = drawItem()->spotsCoords;
    if (isDrawing()) {
        if (c.isEmpty()) {
            drawToolIcon(painter, QStringLiteral("QVStock_draw_rectangle"));
            return;
        }
        const QPointF a = drawnPoint(0), m = mousePoint();
        strokeOutline(painter, a, m);
        drawEndPoints(painter, {a, m});
        return;
    }
    _drawRectangleLine(painter);
}

void QVKDrawRectangleView::strokeOutline(QPainter& painter, const QPointF& a, const QPointF& b)
{
    // The corners may come in either order: a (10, 10) and b (40, 30) run through (40, 10), (40,
    // 30) and (10, 30). closeSubpath draws the last side and joins it at a, where a plain lineTo
    // would leave two loose line ends.
    QPainterPath path(a);
    path.lineTo(b.x(), a.y());
    path.lineTo(b);
    path.lineTo(a.x(), b.y());
    path.closeSubpath();
    strokePath(painter, path);
}

void QVKDrawRectangleView::_drawRectangleLine(QPainter& painter)
{
    strokeOutline(painter, drawnPoint(0), drawnPoint(1));
    _drawLittleCircle(painter, drawnPoint(0));
    _drawLittleCircle(painter, drawnPoint(1));
}

void QVKDrawRectangleView::drawEndPoints(QPainter& painter, const QList<QPointF>& points)
{
    for (const QPointF& p : points)
        _drawLittleCircle(painter, p);
}

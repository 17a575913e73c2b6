/*
 * Strokes a half-line from the first anchor to the edge of the bounds. While drawing, the mouse
 * point takes the place of the second anchor and goes through the same code as a finished ray. The
 * circles mark the two points that define the ray, not its far end.
 */
#include "chart/drawing/QVKDrawRadialView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVKDrawRadialView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVKDrawRadialView::drawRect(QPainter& painter)
{
    const auto& c = drawItem()->spotsCoords;
    if (isDrawing()) {
        if (c.isEmpty()) {
            drawToolIcon(painter, QStringLiteral("QVStock_draw_radial"));
            return;
        }
        _drawRadialLine(painter, drawnPoint(0), mousePoint());
        _drawLittleCircle(painter, drawnPoint(0));
        _drawLittleCircle(painter, mousePoint());
        return;
    }
    _drawRadialLine(painter, drawnPoint(0), drawnPoint(1));
    _drawLittleCircle(painter, drawnPoint(0));
    _drawLittleCircle(painter, drawnPoint(1));
}

QPointF QVKDrawRadialView::rayEnd(const QPointF& a, const QPointF& b, const QRectF& bounds)
{
    // The line y = k * x + c is followed to the side b lies on: a (10, 10) and b (20, 15) give k
    // 0.5 and c 5, so a right edge at 100 gives (100, 55). The y is not limited to the bounds.
    if (a.x() != b.x()) {
        const double k = (b.y() - a.y()) / (b.x() - a.x());
        const double c = a.y() - k * a.x();
        const double ex = b.x() > a.x() ? bounds.right() : bounds.left();
        return {ex, k * ex + c};
    }
    if (b.y() < a.y())
        return {a.x(), bounds.top()}; // y up: the rectangle's top() is its bottom edge
    if (b.y() > a.y())
        return {a.x(), bounds.bottom()};
    return a;
}

void QVKDrawRadialView::_drawRadialLine(QPainter& painter, const QPointF& a, const QPointF& b)
{
    QPainterPath path(a);
    path.lineTo(rayEnd(a, b, bounds()));
    strokePath(painter, path);
}

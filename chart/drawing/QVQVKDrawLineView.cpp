/*
 * Draws a line that runs past its two points to the chart's bounds, with a little circle on both
 * points, and tests hits on it.
 */
#include "chart/drawing/QVQVKDrawLineView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVQVKDrawLineView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVQVKDrawLineView::drawRect(QPainter& painter)
{
    const auto& c = drawItem()->spotsCoords;
    if (isDrawing()) {
        if (c.isEmpty()) {
            drawToolIcon(painter, QStringLiteral("QVStock_draw_line"));
            return;
        }
        // The mouse stands in for the second anchor until that is set.
        _drawLine(painter, drawnPoint(0), mousePoint());
        _drawLittleCircle(painter, drawnPoint(0));
        _drawLittleCircle(painter, mousePoint());
        return;
    }
    _drawLine(painter, drawnPoint(0), drawnPoint(1));
    _drawLittleCircle(painter, drawnPoint(0));
    _drawLittleCircle(painter, drawnPoint(1));
}

void QVQVKDrawLineView::_drawLine(QPainter& painter, const QPointF& a, const QPointF& b)
{
    // Only the stroke is extended; the circles in drawRect stay on the points themselves.
    const QLineF line = lineAcrossBounds(a, b);
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    strokePath(painter, path);
}

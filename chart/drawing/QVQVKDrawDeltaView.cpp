/*
 * Outlines a triangle, finished or in progress, with a little circle on its corners. drawRect
 * gathers the points, from the anchors alone or with the mouse as the last one, and strokeClosed
 * and drawEndPoints paint the list they get.
 */
#include "chart/drawing/QVQVKDrawDeltaView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVQVKDrawDeltaView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVQVKDrawDeltaView::drawRect(QPainter& painter)
{
    const auto& c = drawItem()->spotsCoords;
    if (isDrawing()) {
        if (c.isEmpty()) {
            drawToolIcon(painter, QStringLiteral("QVStock_draw_delta"));
            return;
        }
        // With one anchor the list has two points and the outline is a line there and back; with
        // two anchors the mouse completes the triangle.
        QList<QPointF> points;
        for (qsizetype i = 0; i < c.size(); ++i)
            points << drawnPoint(i);
        points << mousePoint();
        strokeClosed(painter, points);
        drawEndPoints(painter, points);
        return;
    }
    _drawDeltaLine(painter);
}

void QVQVKDrawDeltaView::_drawDeltaLine(QPainter& painter)
{
    const QList<QPointF> points{drawnPoint(0), drawnPoint(1), drawnPoint(2)};
    strokeClosed(painter, points);
    drawEndPoints(painter, points);
}

void QVQVKDrawDeltaView::strokeClosed(QPainter& painter, const QList<QPointF>& points)
{
    // The list must not be empty, because first() needs an element.
    QPainterPath path(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    strokePath(painter, path);
}

void QVQVKDrawDeltaView::drawEndPoints(QPainter& painter, const QList<QPointF>& points)
{
    for (const QPointF& p : points)
        _drawLittleCircle(painter, p);
}

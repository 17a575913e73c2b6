/*
 * Paints one of four stages, chosen by the number of anchors set so far. While drawing, the mouse
 * point stands in for the next anchor, so the second and then the third point can be seen before
 * they are placed. A finished drawing takes the same three-point path with its stored anchors. Hit
 * tests do not use these paths; they go to qv::drawBodyHit with the record.
 */
#include "chart/drawing/QVKDrawParallelView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVKDrawParallelView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVKDrawParallelView::drawRect(QPainter& painter)
{
    const auto& c = drawItem()->spotsCoords;
    if (isDrawing()) {
        if (c.isEmpty()) {
            drawToolIcon(painter, QStringLiteral("QVStock_draw_line"));
            return;
        }
        const QPointF m = mousePoint();
        if (c.size() == 1) {
            _drawLine(painter, drawnPoint(0), m);
            _drawLittleCircle(painter, drawnPoint(0));
            _drawLittleCircle(painter, m);
            return;
        }
        // A mouse point of exactly (0, 0) counts as no position here, so just the line through the
        // two anchors is shown, without a parallel.
        if (m == QPointF(0, 0)) {
            _drawLine(painter, drawnPoint(0), drawnPoint(1));
            _drawLittleCircle(painter, drawnPoint(0));
            _drawLittleCircle(painter, drawnPoint(1));
            return;
        }
        _drawLine(painter, drawnPoint(0), drawnPoint(1), m);
        for (const QPointF& p : {drawnPoint(0), drawnPoint(1), m})
            _drawLittleCircle(painter, p);
        return;
    }
    _drawParallelLine(painter);
}

void QVKDrawParallelView::_drawParallelLine(QPainter& painter)
{
    _drawLine(painter, drawnPoint(0), drawnPoint(1), drawnPoint(2));
    for (qsizetype i = 0; i < 3; ++i)
        _drawLittleCircle(painter, drawnPoint(i));
}

void QVKDrawParallelView::_drawLine(QPainter& painter, const QPointF& p1, const QPointF& p2, const QPointF& p3)
{
    // The parallel's second point is p3 moved by p2 - p1: p1 (0, 0), p2 (10, 5) and p3 (0, 20)
    // give (10, 25).
    const QLineF first = lineAcrossBounds(p1, p2);
    // The parallel: the same direction through p3.
    const QLineF second = lineAcrossBounds(p3, p3 + (p2 - p1));
    QPainterPath path(first.p1());
    path.lineTo(first.p2());
    // moveTo starts a new subpath, so no stroke joins the two lines.
    path.moveTo(second.p1());
    path.lineTo(second.p2());
    strokePath(painter, path);
}

void QVKDrawParallelView::_drawLine(QPainter& painter, const QPointF& p1, const QPointF& p2)
{
    const QLineF line = lineAcrossBounds(p1, p2);
    QPainterPath path(line.p1());
    path.lineTo(line.p2());
    strokePath(painter, path, true); // the two-point line is always solid
}

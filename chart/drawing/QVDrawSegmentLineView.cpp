/*
 * Draws and hit-tests one stroke between two anchors. drawRect chooses the look by how far placing
 * has come: the tool icon with no anchor, a line from the first anchor to the mouse after one, and
 * the finished stroke once isDrawing() is false.
 */
#include "chart/drawing/QVDrawSegmentLineView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVDrawSegmentLineView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVDrawSegmentLineView::drawRect(QPainter& painter)
{
    const auto& c = drawItem()->spotsCoords;
    if (isDrawing()) {
        if (c.isEmpty()) {
            drawToolIcon(painter, QStringLiteral("QVStock_draw_lineSegment"));
            return;
        }
        QPainterPath path(drawnPoint(0));
        path.lineTo(mousePoint());
        strokePath(painter, path);
        drawEndPoints(painter, {drawnPoint(0), mousePoint()});
        return;
    }
    // The finished stroke reads anchors 0 and 1 unchecked, so it depends on isDrawing() staying
    // true until both exist.
    _drawSegmentLine(painter);
}

void QVDrawSegmentLineView::_drawSegmentLine(QPainter& painter)
{
    QPainterPath path(drawnPoint(0));
    path.lineTo(drawnPoint(1));
    strokePath(painter, path);
    drawEndPoints(painter, {drawnPoint(0), drawnPoint(1)});
}

void QVDrawSegmentLineView::drawEndPoints(QPainter& painter, const QList<QPointF>& points)
{
    for (const QPointF& p : points)
        _drawLittleCircle(painter, p);
}

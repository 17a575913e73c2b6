/*
 * Paints an image mark that stands on a single anchor and tells whether a point hits it.
 */
#include "chart/drawing/QVKDrawUpView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVKDrawUpView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVKDrawUpView::drawRect(QPainter& painter)
{
    // This branch comes first because drawnPoint(0) needs an anchor, which a mark still being
    // placed lacks.
    if (isDrawing()) {
        drawToolIcon(painter, QStringLiteral("QVStock_zhang"));
        return;
    }
    _drawUpLine(painter);
}

void QVKDrawUpView::_drawUpLine(QPainter& painter)
{
    const QPointF a = drawnPoint(0);
    drawImage(painter, QStringLiteral("QVStock_zhang"), qv::markSquare(a));
    _drawLittleCircle(painter, a);
}

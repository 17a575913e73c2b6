/*
 * Paints the mark's image in the square that qv::markSquare gives for the anchor and then the
 * anchor's circle over it; while isDrawing() holds, only the tool icon is painted and no anchor is
 * read.
 */
#include "chart/drawing/QVKDrawDownView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVKDrawDownView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVKDrawDownView::drawRect(QPainter& painter)
{
    if (isDrawing()) {
        drawToolIcon(painter, QStringLiteral("QVStock_die"));
        return;
    }
    _drawUpLine(painter);
}

void QVKDrawDownView::_drawUpLine(QPainter& painter)
{
    const QPointF a = drawnPoint(0);
    drawImage(painter, QStringLiteral("QVStock_die"), qv::markSquare(a));
    _drawLittleCircle(painter, a);
}

/*
 * Draws and hit-tests an ellipse given by three anchors. The first two set the ends of a
 * horizontal axis at the first anchor's height, and the third sets the half-height. While placing,
 * the mouse stands in for the next anchor; the finished shape goes through the same strokeOval.
 */
#include "chart/drawing/QVKDrawCycleView.h"

#include "chart/model/QVDrawGeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

bool QVKDrawCycleView::isPointInLine(const QPointF& point) const
{
    return drawItem() && qv::drawBodyHit(*drawItem(), point, validRadius());
}

void QVKDrawCycleView::drawRect(QPainter& painter)
{
    const auto& c = drawItem()->spotsCoords;
    if (isDrawing()) {
        if (c.isEmpty()) {
            drawToolIcon(painter, QStringLiteral("QVStock_draw_cycle"));
            return;
        }
        const QPointF a = drawnPoint(0), m = mousePoint();
        if (c.size() == 1) {
            QPainterPath axis(a);
            axis.lineTo(m.x(), a.y());
            strokePath(painter, axis);
            _drawLittleCircle(painter, a);
            _drawLittleCircle(painter, QPointF(m.x(), a.y()));
            return;
        }
        const QPointF b(clampX(c[1].x), a.y());
        // Only the mouse's height counts: the third handle stays above or below the middle of the
        // axis.
        const QPointF p2((a.x() + b.x()) / 2, m.y());
        if (p2 == QPointF(0, 0)) {
            QPainterPath axis(a);
            axis.lineTo(b);
            strokePath(painter, axis);
        } else {
            strokeOval(painter, a, b, std::abs(p2.y() - a.y()));
            _drawLittleCircle(painter, p2);
        }
        _drawLittleCircle(painter, a);
        _drawLittleCircle(painter, b);
        return;
    }
    _drawCycleLine(painter);
}

// Needs three anchors, which drawRect leaves to isDrawing(). Anchors (10, 50), (90, 70) and (30,
// 80) give an ellipse centred on (50, 50) with half-height 30 and its third handle at (50, 80).
void QVKDrawCycleView::_drawCycleLine(QPainter& painter)
{
    const auto& c = drawItem()->spotsCoords;
    const QPointF a(clampX(c[0].x), c[0].y), b(clampX(c[1].x), c[0].y);
    strokeOval(painter, a, b, std::abs(c[2].y - c[0].y));
    _drawLittleCircle(painter, a);
    _drawLittleCircle(painter, b);
    _drawLittleCircle(painter, QPointF((a.x() + b.x()) / 2, c[2].y));
}

QPen QVKDrawCycleView::ovalPen() const
{
    // Starts from the solid pen so that the ellipse's own dash pattern applies instead of the one
    // for straight lines.
    QPen pen = linePen(true);
    const QList<double> dashes = qv::ellipseDashPattern(drawItem()->lineType, kLineWidth());
    if (!dashes.isEmpty()) {
        const double unit = pen.widthF() > 0 ? pen.widthF() : 1.0;
        QList<qreal> pattern;
        for (double d : dashes)
            pattern << d / unit;
        pen.setDashPattern(pattern);
    }
    return pen;
}

void QVKDrawCycleView::strokeOval(QPainter& painter, const QPointF& a, const QPointF& b, double h)
{
    QPainterPath path;
    // The minimum and the absolute width allow the second anchor to lie left of the first; h must
    // not be negative, which both callers ensure with std::abs.
    _drawOval(path, QRectF(std::min(a.x(), b.x()), a.y() - h, std::abs(b.x() - a.x()), 2 * h));
    painter.strokePath(path, ovalPen());
}

void QVKDrawCycleView::_drawOval(QPainterPath& path, const QRectF& rect)
{
    path.addEllipse(rect);
}

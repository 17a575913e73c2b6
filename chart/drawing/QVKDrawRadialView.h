#pragma once

// The ray tool (type 2): a half-line from its first anchor through the second to the edge.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_draw_radial"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVKDrawRadialView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;
    // The end of the ray from a through b at the edge of the bounds (a when they coincide).
    static QPointF rayEnd(const QPointF& a, const QPointF& b, const QRectF& bounds);

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawRadialLine(QPainter& painter, const QPointF& a, const QPointF& b);
};

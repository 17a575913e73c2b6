#pragma once

// The ellipse tool (type 7): the ellipse on a horizontal axis between two anchors, as high as the third
// anchor lies above or below it. Its dashes scale with the chart's bar width.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_draw_cycle"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVKDrawCycleView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;
    // The outline pen: dashes of 4k, 6k ... from the bar width k instead of the line width.
    QPen ovalPen() const;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawCycleLine(QPainter& painter);
    void strokeOval(QPainter& painter, const QPointF& a, const QPointF& b, double halfHeight);
    static void _drawOval(QPainterPath& path, const QRectF& rect);
};

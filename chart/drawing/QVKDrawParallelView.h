#pragma once

// The parallel-lines tool (type 5): the line through two anchors and its parallel through a third, across the chart.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_draw_line"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVKDrawParallelView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawParallelLine(QPainter& painter);
    void _drawLine(QPainter& painter, const QPointF& p1, const QPointF& p2, const QPointF& p3);
    void _drawLine(QPainter& painter, const QPointF& p1, const QPointF& p2);
};

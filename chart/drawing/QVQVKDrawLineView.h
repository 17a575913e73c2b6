#pragma once

// The straight-line tool (type 3): the line through two anchors across the whole chart.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_draw_line"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVQVKDrawLineView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawLine(QPainter& painter, const QPointF& a, const QPointF& b);
};

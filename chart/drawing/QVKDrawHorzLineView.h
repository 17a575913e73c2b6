#pragma once

// The horizontal-line tool (type 4): a level across the whole chart at its anchor.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_draw_horzLine"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVKDrawHorzLineView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawHLine(QPainter& painter);
};

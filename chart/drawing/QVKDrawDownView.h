#pragma once

// The down mark (type 10): the image "QVStock_die" 20 x 20 above its anchor. Colour, width and line type
// play no part.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_die"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVKDrawDownView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawUpLine(QPainter& painter);
};

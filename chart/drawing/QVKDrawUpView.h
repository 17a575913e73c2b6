#pragma once

// The up mark (type 9): the image "QVStock_zhang" 20 x 20 above its anchor. Colour, width and line type
// play no part.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_zhang"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVKDrawUpView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawUpLine(QPainter& painter);
};

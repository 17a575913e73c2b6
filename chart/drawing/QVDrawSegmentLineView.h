#pragma once

// The segment tool (type 1): a stroke between two anchors.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_draw_lineSegment"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVDrawSegmentLineView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawSegmentLine(QPainter& painter);
    void drawEndPoints(QPainter& painter, const QList<QPointF>& points);
};

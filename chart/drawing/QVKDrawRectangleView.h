#pragma once

// The rectangle tool (type 6): the outline of the axis-parallel rectangle with two opposite corners.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_draw_rectangle"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVKDrawRectangleView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawRectangleLine(QPainter& painter);
    void drawEndPoints(QPainter& painter, const QList<QPointF>& points);
    void strokeOutline(QPainter& painter, const QPointF& a, const QPointF& b);
};

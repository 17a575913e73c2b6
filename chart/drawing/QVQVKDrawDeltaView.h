#pragma once

// The triangle tool (type 8): the closed outline through three anchors.
// Created by QVDrawView::drawViewWithFrame; before its first anchor the icon "QVStock_draw_delta"
// follows the mouse.

#include "chart/drawing/QVDrawView.h"

class QVQVKDrawDeltaView : public QVDrawView {
public:
    bool isPointInLine(const QPointF& point) const override;

protected:
    void drawRect(QPainter& painter) override;

private:
    void _drawDeltaLine(QPainter& painter);
    void drawEndPoints(QPainter& painter, const QList<QPointF>& points);
    void strokeClosed(QPainter& painter, const QList<QPointF>& points);
};

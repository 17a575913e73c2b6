#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

#include <functional>

class QColor;
class QFont;
class QPainter;
class QPixmap;
class QVLabel;
class QWidget;

namespace qv {

// What the volatility charts (skew and term structure) paint alike.

// A 1-point dashed line (6 on, 6 off).
void drawVolatiDashedLine(QPainter& painter, const QPointF& a, const QPointF& b, const QColor& color);

// A hidden tip label on the crosshair's axis end, in the cross colours.
QVLabel* makeVolatiTipLabel(QWidget* parent, const QFont& font);

// The line through the finite points (given from the bottom-left corner) of a chart `height`
// high, in widget coordinates.
QPainterPath volatiLinePath(const QList<QPointF>& bottomUpPoints, double height);

// Paints the cached chart of `widget`, drawing it again first when it is not valid or the widget
// changed size; true when it was drawn again.
bool paintCachedChart(QWidget* widget, QPainter& painter, QPixmap& cache, bool& valid,
                      const std::function<void(QPainter&)>& draw);

} // namespace qv

#pragma once

// The crosshair of the time-sharing chart without widgets: which minute the pointer snaps to,
// the value and percent at the pointer's height, and where the tips panel goes. Chart
// coordinates (bottom-left origin).

#include "chart/model/TimeChartLayout.h"

#include <QRectF>

#include <optional>

namespace qv {

// The minute whose snap zone holds x (the last one from its snap position on); none left of
// the first zone or without minutes. left: the price frame's left edge.
std::optional<qsizetype> crosshairSnapIndex(const TimeChartPoints& points, double x, double left, double volBarWidth);
// The snap position of minute i.
double crosshairSnapX(const TimeChartPoints& points, qsizetype i, double left, double volBarWidth);

// The reading at height y: the value and, in the price area, its change in percent.
struct CrosshairValueInput {
    QRectF priceFrame, volumeFrame;
    double priceTopGap = 0;
    double maxValue = 0, minValue = 0;
    qint64 maxVolume = 0, minVolume = 0;
    double preClose = 0;
    bool isFullCoordinate = false;
};
struct CrosshairValue {
    double value = 0;
    double percent = 0;
    bool inPriceArea = false;
};
CrosshairValue crosshairValue(double y, const CrosshairValueInput& in);

// The tips panel's new left edge for a crosshair at x (W = price frame width; the panel is 140
// wide and jumps away when the crosshair comes within 165 points of it on wide charts).
double tipsPanelLeft(double x, double currentLeft, const QRectF& priceFrame);

} // namespace qv

/*
 * Turns a pointer position into a minute index, a price or volume reading, and a left edge for the
 * tips panel. Nothing is stored between calls: frames, points and the panel's current edge all
 * come in as arguments. Heights grow upwards, so the reading tests the price area before the
 * volume area beneath it.
 */
#include "chart/model/TimeChartCrosshair.h"

#include <cmath>

namespace qv {

double crosshairSnapX(const TimeChartPoints& points, qsizetype i, double left, double volBarWidth)
{
    return points[size_t(i)].price.x() + volBarWidth / 2 + left;
}

std::optional<qsizetype> crosshairSnapIndex(const TimeChartPoints& points, double x, double left, double volBarWidth)
{
    if (points.empty() || points.back().empty)
        return std::nullopt;
    const qsizetype last = qsizetype(points.size()) - 1;
    if (crosshairSnapX(points, last, left, volBarWidth) <= x)
        return last;
    // Where two zones share an edge, the earlier minute wins.
    for (qsizetype i = 0; i <= last; ++i)
        if (std::abs(x - crosshairSnapX(points, i, left, volBarWidth)) <= volBarWidth / 2)
            return i;
    return std::nullopt;
}

CrosshairValue crosshairValue(double y, const CrosshairValueInput& in)
{
    CrosshairValue out;
    const QRectF& pf = in.priceFrame;
    const QRectF& vf = in.volumeFrame;
    if (y > pf.y()) {
        out.inPriceArea = true;
        const double h = pf.height() - 2 * in.priceTopGap;
        const double m = pf.y() + pf.height() / 2;
        const double span = in.maxValue - in.minValue;
        if (span != 0 && h != 0) {
            const double centre = in.isFullCoordinate ? (in.maxValue + in.minValue) / 2 : in.preClose;
            // With centre 100, span 10 and h 200, a pointer 50 above the middle reads 102.5.
            out.value = centre + span * (y - m) / h;
        }
        // Dividing by the absolute value keeps the sign of the move: from -2 to -1 gives +50.
        if (in.preClose != 0)
            out.percent = (out.value - in.preClose) / std::abs(in.preClose) * 100;
        if (!std::isfinite(out.percent))
            out.percent = 0;
    } else if (y > vf.y()) {
        if (in.maxVolume != in.minVolume && vf.height() - 12 != 0)
            out.value = double(in.minVolume)
                + double(in.maxVolume - in.minVolume) * (y - vf.y()) / (vf.height() - 12);
    }
    return out;
}

double tipsPanelLeft(double x, double currentLeft, const QRectF& pf)
{
    constexpr double w = 140;
    const double l = pf.x(), r = pf.x() + pf.width();
    if (pf.width() > 380) {
        // On a frame from 0 to 400, a left-hand panel jumps to 260 once x is 165 or less, and
        // returns only when x reaches 235.
        if (currentLeft <= l + 1)
            return x > l + 165 ? l : r - w;
        return x < r - 165 ? currentLeft : l;
    }
    return x > l + pf.width() / 2 ? l : r - w;
}

} // namespace qv

/*
 * Builds the two cumulative curves of the depth chart, places them in a view and finds the point
 * under the mouse. The steps depend on each other: depthDistribution sets the ranges that
 * mapDepthDistribution scales by, and depthDisHit reads the positions which that mapping stores in
 * the points.
 */
#include "quote/model/DepthDistribution.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

#include <algorithm>

namespace qv {

DepthDisSeries depthDistribution(const QList<FiveLevModel>& bids, const QList<FiveLevModel>& asks)
{
    DepthDisSeries s;
    double priMin = std::numeric_limits<double>::max();
    for (int side = 0; side < 2; ++side) {
        const bool bid = side == 0;
        const QList<FiveLevModel>& list = bid ? bids : asks;
        if (list.isEmpty())
            continue;
        const double p0 = textDoubleValue(list.first().price);
        // With a best price of 10, bids at 0.5 or less and asks at 110 or more end the side. A
        // best price of 0 meets its own bound, so that side stays empty.
        const double bound = bid ? p0 + p0 * -0.95 : p0 + p0 * 10;
        qint64 total = 0;
        float last = 0;
        QList<DepthDisPoint> out;
        const qsizetype n = std::min<qsizetype>(list.size(), kDepthDisMaxLevels);
        for (qsizetype i = 0; i < n; ++i) {
            const double p = textDoubleValue(list[i].price);
            if (bid ? p <= bound : p >= bound)
                break;
            total += textLongLongValue(list[i].aggregateQuantity);
            const float q = float(p);
            // Neighbouring levels whose prices are equal as floats share one point with the
            // running total: 100 and then 200 at the same price give a single point of 300.
            if (q != last || out.isEmpty()) {
                out.append({list[i].price, total, {}});
                last = q;
            } else {
                out.last() = {list[i].price, total, {}};
            }
            s.priMaxValue = std::max(s.priMaxValue, double(q));
            priMin = std::min(priMin, double(q));
        }
        s.numMaxValue = std::max(s.numMaxValue, double(total));
        if (bid) {
            // The levels come best bid first; reversed, their prices rise from left to right and
            // lead on to the asks, the order depthDisHit walks through.
            std::reverse(out.begin(), out.end());
            s.bids = out;
        } else {
            s.asks = out;
        }
    }
    // Without points priMin still holds the largest double, which must not reach the chart as a
    // price.
    s.priMinValue = s.bids.isEmpty() && s.asks.isEmpty() ? 0 : priMin;
    return s;
}

void mapDepthDistribution(DepthDisSeries& s, double width, double height)
{
    const double span = s.priMaxValue - s.priMinValue;
    const double plot = height - kDepthDisBase - kDepthDisTop;
    for (auto* list : {&s.bids, &s.asks})
        for (DepthDisPoint& p : *list) {
            const double q = double(float(textDoubleValue(p.price)));
            const double x = span > 0 ? (q - s.priMinValue) / span * width : width / 2;
            // A height of 136 leaves a plot of 100, so half of the largest quantity lies at y = 50
            // + 20 = 70.
            const double y = s.numMaxValue > 0 ? plot * (double(qint64(float(p.total))) / s.numMaxValue) + kDepthDisBase
                                               : kDepthDisBase;
            p.at = QPointF(x, y);
        }
}

qsizetype depthDisHit(const DepthDisSeries& s, double mouseX)
{
    QList<double> xs;
    for (const auto* list : {&s.bids, &s.asks})
        for (const DepthDisPoint& p : *list)
            xs << p.at.x();
    for (qsizetype i = 0; i < xs.size(); ++i) {
        const double x = xs[i];
        // The last point has no neighbour and assumes a gap of 2, so it reaches 1 to either side.
        // Points at 10 and 20 give the first one the range from 5 up to, but not including, 15.
        const double nx = i + 1 < xs.size() ? xs[i + 1] : x + 2;
        const double half = (nx - x) / 2;
        if (x - half <= mouseX && mouseX < nx - half)
            return i;
    }
    return -1;
}

} // namespace qv

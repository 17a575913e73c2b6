/*
 * Turns a view size and a day's minute records into chart geometry, with no state kept between
 * calls. The frames come first, because their pads and heights are what the range input and the
 * point mapping are built from. The range is then read from the records, may be stretched in place
 * by the shared percentage scale, and fixes the heights of the mapped points. Placeholder records
 * are left out of the range but still take a slot in the points, so index and x stay in step. The
 * marker is placed from the last mapped point.
 */
#include "chart/model/TimeChartLayout.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/QVChartRecord.h"
#include "core/common/TextNumber.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace qv {

TimeChartFrames timeChartFrames(double width, double height, qsizetype paneCount, bool needVol, double leftMargin,
                                double rightMargin, double bottomGap)
{
    TimeChartFrames f;
    // A negative count is treated as no panes, which keeps `panes` from going below zero and
    // adding height to the price area.
    const qsizetype n = std::max<qsizetype>(paneCount, 0);
    switch (n) {
    case 1: f.techIdxHeight = height * 0.28; break;
    case 2: f.techIdxHeight = height / 5.0; break;
    case 3: f.techIdxHeight = height / 6.0; break;
    default: f.techIdxHeight = 0; break;
    }
    const double panes = double(n) * f.techIdxHeight;
    // With height 500, a gap of 20 and one pane, the pane takes 140 and 340 is left to draw on. A
    // view too small for its strip and panes gives 0, not a negative height.
    const double d = std::max(0.0, height - bottomGap - panes);
    f.drawHeight = int(d);
    // Fills the pads and counts, so it has to run before the volume height is taken from them.
    KLineCommon::timeDrawHeight(f.drawHeight, &f.pricePad, &f.pricePadCount, &f.volPad, &f.volPadCount, &f.residual,
                                needVol);
    const double volumeHeight = needVol ? f.volPadCount * f.volPad : 0.0;
    f.xWidth = width - leftMargin - rightMargin;
    f.yHeight = f.drawHeight - volumeHeight;
    f.bottomFrame = QRectF(leftMargin, 0, f.xWidth, bottomGap);
    f.techIdxFrame = QRectF(leftMargin, bottomGap, f.xWidth, panes);
    f.volumeFrame = QRectF(leftMargin, bottomGap + panes, f.xWidth, volumeHeight);
    // Zero height: it only marks the seam, so the price frame starts exactly where the volume
    // frame ends.
    f.middleGapFrame = QRectF(0, f.volumeFrame.y() + f.volumeFrame.height(), width, 0);
    f.priceFrame = QRectF(leftMargin, f.middleGapFrame.y() + f.middleGapFrame.height(), f.xWidth, f.yHeight);
    return f;
}

TimeChartRange timeChartRange(const QList<std::shared_ptr<QVChartRecord>>& records, const TimeChartRangeInput& in)
{
    TimeChartRange r;
    double highest = 0, lowest = 0;
    if (!records.isEmpty()) {
        // Start values that also serve as marks: a day of nothing but placeholders leaves both
        // untouched, and the tests after the loop turn them into 0.
        highest = DBL_MIN;
        lowest = double(FLT_MAX);
        for (const auto& record : records) {
            if (!record || record->emptyRecord)
                continue;
            const double p = record->priceNumber();
            highest = std::max(highest, p);
            lowest = std::min(lowest, p);
            r.maxVolume = std::max(r.maxVolume, textLongLongValue(record->volume));
        }
        if (lowest == double(FLT_MAX))
            lowest = 0;
        if (highest == DBL_MIN && lowest == 0)
            highest = 0; // nothing but placeholders: no data
    }
    r.minVolume = 0;
    r.yCloseValue = in.yCloseValue;
    const double yc = in.yCloseValue;
    // The larger of the two distances from the reference serves both sides, which keeps the
    // reference in the middle: for 10 with extremes 10.3 and 9.9, h is 0.3 and the range 9.7 to
    // 10.3.
    double h = std::max(std::fabs(highest - yc), std::fabs(lowest - yc));
    // No data: half a percent either side of the reference, so 10 gives 9.95 to 10.05 before any
    // widening.
    if (highest == 0)
        h = yc * 0.005;
    if (!in.isFullCoordinate) {
        const double u = in.usableHeight;
        // One grid row is worth 2h / u * pricePad. When that is under a tick, h is solved for a
        // row of exactly one tick: u 200, pad 50 and tick 0.01 give h 0.02. The first two tests
        // also keep both divisions off zero.
        if (u > 0 && in.pricePad > 0 && (2 * h / u) * in.pricePad < in.tick)
            h = (u * in.tick) / (2 * in.pricePad);
        r.maxValue = yc + h;
        r.minValue = yc - h;
    } else {
        r.maxValue = highest;
        r.minValue = lowest;
    }
    return r;
}

void sharePercentageScale(TimeChartRange& chart, QList<SeriesRange*>& series)
{
    const auto ratios = [](double max, double min, double ref) {
        if (ref == 0)
            return std::pair<double, double>(0, 0);
        return std::pair<double, double>((max - ref) / ref, (min - ref) / ref);
    };
    // The widest ratios must be known before anything is written back, hence two passes. A chart
    // at +2 % / -2 % around 10 and a series at +5 % / -1 % around 50 share +5 % / -2 %: 9.8 to
    // 10.5 and 49 to 52.5.
    auto [up, down] = ratios(chart.maxValue, chart.minValue, chart.yCloseValue);
    for (const SeriesRange* s : series) {
        if (!s)
            continue;
        const auto [u, d] = ratios(s->maxValue, s->minValue, s->yClose);
        up = std::max(up, u);
        down = std::min(down, d);
    }
    chart.maxValue = chart.yCloseValue * up + chart.yCloseValue;
    chart.minValue = chart.yCloseValue * down + chart.yCloseValue;
    for (SeriesRange* s : series) {
        if (!s)
            continue;
        s->maxValue = s->yClose * up + s->yClose;
        s->minValue = s->yClose * down + s->yClose;
    }
}

TimeChartPoints mapTimeChartPoints(const QList<std::shared_ptr<QVChartRecord>>& records, const TimeChartMapping& m)
{
    TimeChartPoints points;
    if (records.isEmpty())
        return points;
    points.reserve(size_t(records.size()));
    const TimeChartScale scale(m);
    const double w = m.volBarWidth;
    double x = 0;
    for (const auto& record : records) {
        TimeChartPoint point;
        if (record && !record->emptyRecord) {
            const double price = record->priceNumber();
            double avg = record->avgPriceNumber();
            // An average of 0 counts as not given; the price stands in, so the average line does
            // not drop away from the price line.
            if (avg == 0)
                avg = price;
            const double yP = scale.priceY(price);
            const double yA = scale.priceY(avg);
            const double yV = scale.volumeY(record->volumeNumber());
            point.empty = false;
            point.price = QPointF(x, yP);
            point.volume = QPointF(x, yV);
            point.average = QPointF(x, yA);
            point.date = record->date.isNull() ? QStringLiteral("") : record->date;
        }
        points.push_back(std::move(point));
        // Advances for placeholders too: the third record is at 2 * w whether or not the first two
        // hold data.
        x += w;
    }
    return points;
}

MarkerPlace timeChartMarkerPlace(const QRectF& priceFrame, qsizetype pointCount, qint64 maxCount, double volBarWidth,
                                 const QPointF& lastPricePoint)
{
    MarkerPlace place;
    if (pointCount <= 0)
        return place;
    const double left = priceFrame.x();
    const double right = priceFrame.x() + priceFrame.width();
    const double x = pointCount < maxCount ? left + lastPricePoint.x() : right;
    // Both bounds are strict. The first minute has x 0 and lands on `left`, so it fails; a
    // complete day was given `right` above and fails the other test.
    if (x > left && x < right - volBarWidth) {
        place.visible = true;
        place.center = QPointF(x, priceFrame.y() + lastPricePoint.y());
    }
    return place;
}

} // namespace qv

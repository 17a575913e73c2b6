/*
 * Computes the layout of a chart of option records: chartType 2 gives two stacked columns per
 * contract date, the other types give three lines over trade dates. compute cuts out the visible
 * records, then finds the pointer's record, the scales, the shapes and the pointer's text rows, in
 * an order where later steps read earlier results. The scales must be final before a shape is
 * placed, since both points and bars are measured against them. documentWidth and zoomOffset use
 * the same step and right margin, so the scroll width and the zoom position agree.
 */
#include "analysis/model/volatility/QVTransactionHoldChartGeometry.h"

#include "core/common/TextNumber.h"

#include <cmath>
#include <limits>

namespace qv::pcrchart {

namespace {

// A figure beyond single precision is no usable figure: it reads as 0, like a text without one.
float pcrValue(const QString& text)
{
    const float v = float(qv::textDoubleValue(text));
    return std::isfinite(v) ? v : 0.0f;
}

void widen(double& top, double& bottom, double value)
{
    top = std::max(top, value);
    bottom = std::min(bottom, value);
}

double pointY(double value, double bottom, double top, double height)
{
    // A flat scale has no span to divide by, so the value gets no position.
    if (top == bottom)
        return std::numeric_limits<double>::quiet_NaN();
    // The bottom value lies at kBottomMargin and the top value at the full height: on a scale of 0
    // to 4, a 1 lies a quarter of the way up.
    return kBottomMargin + (height - kBottomMargin) * (value - bottom) / (top - bottom);
}

} // namespace

double documentWidth(qsizetype count, const Params& p)
{
    // Bars are fitted into the view, so this type never needs scrolling.
    if (p.chartType == 2)
        return p.viewWidth;
    return std::max(p.step() * double(count) + kRightMargin, p.viewWidth);
}

BarWidths barChartWidths(qsizetype count, double viewWidth)
{
    static constexpr std::pair<double, double> kPairs[] = {{8, 4}, {7, 4}, {6, 3}, {5, 3}, {4, 2}, {3, 1}, {2, 0}};
    BarWidths b;
    if (count <= 0)
        return b;
    for (const auto& [bar, gap] : kPairs) {
        b.barWidth = bar;
        b.slotWidth = 2 * bar + gap;
        b.padding = (viewWidth - kRightMargin - double(count) * b.slotWidth) / double(count);
        // Pairs run from widest to narrowest, and the first whose leftover space per record
        // exceeds its inner gap wins. At 22 points per record, 8/4 leaves 2 and 7/4 leaves 4, both
        // too little, while 6/3 leaves 7 and is taken. If none passes, the last pair stands.
        if (b.padding > gap)
            break;
    }
    return b;
}

ZoomOffset zoomOffset(qint64 oldStart, qint64 oldLength, qsizetype count, const Params& p)
{
    ZoomOffset z{oldStart, oldLength, std::nullopt};
    const double step = p.step();
    if (step <= 0)
        return z;
    const qint64 n = qint64(std::trunc((p.viewWidth - kRightMargin) / step));
    if (count > n) {
        // Zooming keeps the right end of the window: records 40 to 59 with room for 30 become 30
        // to 59.
        z.start = oldStart + oldLength - n;
        z.length = n;
    }
    const qint64 e = std::min<qint64>(oldStart + oldLength, count);
    // The scroll position that puts the end of record e at the right margin. It stays unset when
    // everything up to e already fits.
    const double offset = step * double(e) - p.viewWidth + kRightMargin;
    if (offset > 0)
        z.offset = offset;
    return z;
}

double tipHeight(qsizetype rows)
{
    switch (rows) {
    case 1:
        return 45;
    case 2:
        return 60;
    case 3:
        return 85;
    // Covers the four rows of chartType 2, and also a count of 0.
    default:
        return 105;
    }
}

Frame compute(const QVPCRatioModelList& records, const Params& p)
{
    Frame f;
    const double w = p.slotWidth, step = p.step(), left = p.leftMargin();
    const double x0 = left + w / 2;
    const qint64 count = records.size();
    qint64 start = step > 0 ? qint64(std::trunc((p.offset + left + w / 2) / step + 1)) : 0;
    const qint64 n = step > 0 ? qint64(std::trunc((p.viewWidth - left - kRightMargin) / step)) : 0;
    // Pulls the window back so that it ends with the last record: of 50 records with room for 30,
    // a start of 35 becomes 20. With fewer records than room the start turns negative, and the
    // check below then keeps the whole list.
    if (count - start < n)
        start = count - n;
    f.start = start;
    f.length = n;
    f.visible = records;
    if (p.chartType != 2 && count > n && start >= 0 && start <= count)
        f.visible = records.mid(start, n);

    // The record under the pointer.
    qint64 m = 0;
    // Bars are found by whole slots, and an index past the last one means no record. Lines instead
    // clamp to the last record, and a pointer left of the first point picks record 0.
    if (p.chartType == 2)
        m = step > 0 ? qint64(std::trunc(p.mouse.x() / step)) : 0;
    else if (p.mouse.x() > x0 && step > 0)
        m = std::min<qint64>(qint64(std::trunc((p.mouse.x() - x0) / step)), std::max<qint64>(0, f.visible.size() - 1));
    f.mouseIndex = m;

    // Dates are shown with "/".
    for (const QVPCRatioModelPtr& r : f.visible) {
        // The list holds pointers, so this rewrites the caller's own records; code comparing their
        // dates later must accept both separators.
        if (p.chartType == 2)
            r->contractDate.replace(u'-', u'/');
        else
            r->tradeDate.replace(u'-', u'/');
    }

    const auto [s1, s2, s3] = p.switches;
    // Tops start at 0, so a scale's top never falls below 0. A bottom starts from kNoBottom only
    // when a series of its scale is switched on, leaving widen to lower it to the values.
    double rightMax = 0, rightMin = (s2 || s3) ? kNoBottom : 0;
    double leftMax = 0, leftMin = s1 ? kNoBottom : 0;
    for (const QVPCRatioModelPtr& r : f.visible) {
        if (p.chartType == 2) {
            const float vol = pcrValue(r->buyVolume) + pcrValue(r->sellVolume);
            const float oi = pcrValue(r->buyOpenInterest) + pcrValue(r->sellOpenInterest);
            const float top = std::max(vol, oi);
            // Two finite floats can still add up to infinity; such a record is kept out of the
            // scale.
            if (std::isfinite(top))
                rightMax = std::max(rightMax, double(top));
            continue;
        }
        if (s1)
            widen(leftMax, leftMin, pcrValue(r->closePrice));
        if (s2)
            widen(rightMax, rightMin, pcrValue(p.chartType == 0 ? r->volumeSellToBuyRatio : r->volume));
        if (s3)
            widen(rightMax, rightMin,
                  pcrValue(p.chartType == 0 ? r->openInterestSellToBuyRatio : r->openInterestVolume));
    }
    const bool hasRecord = m >= 0 && m < f.visible.size();
    if (hasRecord)
        f.currentDate = p.chartType == 2 ? f.visible[m]->contractDate : f.visible[m]->tradeDate;
    if (p.chartType != 2) {
        // Rounding outward to whole numbers turns 3.2 to 7.6 into 3 to 8. It also gives a constant
        // 4.5 the span 4 to 5, while a constant 5 stays flat and gets no points.
        leftMax = std::ceil(float(leftMax));
        // With no records nothing has replaced kNoBottom, so the bottom is set to 0.
        leftMin = f.visible.isEmpty() ? 0 : std::floor(float(leftMin));
    } else {
        rightMin = 0;
    }
    rightMax = std::ceil(float(rightMax));
    rightMin = f.visible.isEmpty() ? 0 : std::floor(float(rightMin));
    if (p.chartType == 2)
        rightMin = 0;
    f.leftMax = leftMax;
    f.leftMin = leftMin;
    f.rightMax = rightMax;
    f.rightMin = rightMin;

    const double h = p.viewHeight, b = kBottomMargin;
    auto barHeight = [&](double v) {
        // A zero value still shows as a bar one point high, and no bar is lower than that.
        if (v == 0)
            return 1.0;
        const double span = rightMax - rightMin;
        const double height = span != 0 ? (h - b) * (v - rightMin) / span : 1.0;
        return std::max(1.0, height);
    };
    if (p.chartType == 2) {
        double x = p.padding / 2;
        const double bw = p.barWidth;
        for (const QVPCRatioModelPtr& r : f.visible) {
            // x does not advance for a skipped record, so the next group closes up.
            if (r->contractDate.isEmpty())
                continue;
            BarGroup g;
            const double hv = barHeight(pcrValue(r->buyVolume));
            g.rects[0] = QRectF(x, b, bw, hv);
            g.rects[1] = QRectF(x, b + hv, bw, barHeight(pcrValue(r->sellVolume)));
            // The second column ends at the slot's right edge: a slot of 20 with bars of 8 puts it
            // at x + 12, leaving a gap of 4.
            const double x2 = x + bw + (w - 2 * bw);
            const double ho = barHeight(pcrValue(r->buyOpenInterest));
            g.rects[2] = QRectF(x2, b, bw, ho);
            g.rects[3] = QRectF(x2, b + ho, bw, barHeight(pcrValue(r->sellOpenInterest)));
            g.date = r->contractDate;
            f.groups << g;
            x = x2 + bw + p.padding;
        }
    } else {
        for (qsizetype i = 0; i < f.visible.size(); ++i) {
            const QVPCRatioModel& r = *f.visible[i];
            const double x = double(i) * step + w / 2 + left;
            // All three lines get points whatever the switches say. With the close price off, its
            // scale is 0 to 0 and its y values are NaN.
            f.lines[0] << QPointF(x, pointY(pcrValue(r.closePrice), leftMin, leftMax, h));
            const QString& v2 = p.chartType == 0 ? r.volumeSellToBuyRatio : r.volume;
            const QString& v3 = p.chartType == 0 ? r.openInterestSellToBuyRatio : r.openInterestVolume;
            f.lines[1] << QPointF(x, pointY(pcrValue(v2), rightMin, rightMax, h));
            f.lines[2] << QPointF(x, pointY(pcrValue(v3), rightMin, rightMax, h));
        }
        if (!f.visible.isEmpty())
            f.startDate = f.visible.first()->tradeDate;
        // A single record gets only the start date, so the same day is not given twice.
        if (f.visible.size() >= 2)
            f.endDate = f.visible.last()->tradeDate;
    }

    if (hasRecord) {
        const QVPCRatioModel& r = *f.visible[m];
        if (p.chartType == 2) {
            f.title = r.contractDate;
            f.rows = {{QStringLiteral("认购成交量"), r.buyVolume},
                      {QStringLiteral("认沽成交量"), r.sellVolume},
                      {QStringLiteral("认购未平仓量"), r.buyOpenInterest},
                      {QStringLiteral("认沽未平仓量"), r.sellOpenInterest}};
        } else {
            f.title = r.tradeDate;
            if (s1)
                f.rows << std::pair{QStringLiteral("收盘价1"), r.closePrice};
            if (s2)
                f.rows << (p.chartType == 0 ? std::pair{QStringLiteral("成交量沽购比"), r.volumeSellToBuyRatio}
                                            : std::pair{QStringLiteral("期权成交量"), r.volume});
            if (s3)
                f.rows << (p.chartType == 0 ? std::pair{QStringLiteral("未平仓量沽购比"), r.openInterestSellToBuyRatio}
                                            : std::pair{QStringLiteral("期权未平仓量"), r.openInterestVolume});
        }
    }
    return f;
}

} // namespace qv::pcrchart

/*
 * Computes the layout of a K-line chart as plain functions over values passed in. A zoom level
 * becomes a bar width and pitch, which decide the visible bars, the scroll offset after a reload
 * and the x of each point. The high and low of the visible bars, widened by overlays and settled
 * by the axis step, feed the price map that gives each point its y. The y axis grows upwards, with
 * the date band at 0, so higher prices have larger y. Labels, trade tags and arrow-key moves are
 * then placed from those points and frames.
 */
#include "models/chart/KLineChartGeometry.h"

#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Prices and volumes of the range scan are compared in 32-bit precision.
float recordFloat(const QString& text)
{
    return float(textDoubleValue(text));
}

// Gives null for a missing record and for one that is not a K-line bar, so callers test the result
// before reading the open.
const KLineChartRecordEntity* asBar(const QVChartRecord* record)
{
    return record ? record->asKLineBar() : nullptr;
}

} // namespace

double normaliseKLineLevel(double level)
{
    // Written as a negation so that NaN takes the default along with zero and negative levels.
    if (!(level > 0))
        return kKLineDefaultLevel;
    if (level > kKLineMaxLevel)
        return kKLineMaxLevel;
    if (level < kKLineMinLevel)
        return kKLineMinLevel;
    // Above 1 only whole levels exist, as they pick table rows: 3.7 becomes 3. Levels between the
    // minimum and 1 keep their fraction.
    if (level > 1)
        return std::floor(level);
    return level;
}

KLineBarGeometry kLineBarGeometry(double level)
{
    level = std::min(level, kKLineMaxLevel);
    struct Row {
        double width, padding, tag;
    };
    // One row per whole level from 1, so kKLineMaxLevel must not exceed the ten rows. Level 4
    // gives bars 5 wide with padding 1 and tag size 16.
    static constexpr Row table[] = {{1, 0, 9},  {1, 1, 9},  {3, 1, 9},  {5, 1, 16},  {5, 3, 16},
                                    {9, 3, 16}, {9, 5, 16}, {13, 5, 16}, {23, 5, 23}, {33, 5, 31}};
    if (level >= 1 && level == std::floor(level)) {
        const Row& r = table[int(level) - 1];
        return {r.width, r.padding, r.tag};
    }
    // Fractional levels are themselves the bar width, without padding: 0.5 draws half-unit bars
    // side by side.
    return {std::max(level, kKLineMinLevel), 0, 9};
}

std::optional<double> kLineZoomInLevel(double level, qsizetype recordCount)
{
    if (recordCount <= 0 || level >= kKLineMaxLevel)
        return std::nullopt;
    // Whole steps from 1 upwards, 11 percent steps below. The result is not normalised here: 0.95
    // gives 1.0545, which normaliseKLineLevel floors to 1.
    return level >= 1 ? level + 1 : level * 1.11;
}

std::optional<double> kLineZoomOutLevel(double level, qsizetype recordCount, double orgDocumentWidth,
                                        double viewWidth)
{
    if (recordCount <= 0)
        return std::nullopt;
    // Below level 1, shrinking stops once the document fills no more than 80 percent of the view.
    // At level 1 and above this limit does not apply.
    if (orgDocumentWidth <= 0.8 * viewWidth && level < 1)
        return std::nullopt;
    // Level 2 goes to 1, and 1 goes to 0.9, where the proportional steps begin. The lower bound is
    // left to normaliseKLineLevel.
    return level > 1 ? level - 1 : level * 0.9;
}

bool kLineCouldFullChart(qsizetype n, double viewWidth, const KLineBarGeometry& g, double leftMargin,
                         double rightMargin)
{
    // True while n bars, four spare pitches and both margins stay under 110 percent of the view.
    // With pitch 6, margins 10 and 54 and 50 bars the need is 388, so a view 400 wide (limit 440)
    // still has room.
    return viewWidth * 1.1 > double(n + 4) * g.pitch() + leftMargin + rightMargin;
}

bool kLineZoomOutWantsOlderData(double viewWidth, double documentWidth, const KLineBarGeometry& g,
                                double leftMargin, double rightMargin,
                                std::span<const qsizetype> superimposedRecordCounts)
{
    if (viewWidth * 1.1 > documentWidth)
        return true;
    // One overlaid security with too few bars is enough to ask for more; without overlays the
    // answer is false here.
    return std::any_of(superimposedRecordCounts.begin(), superimposedRecordCounts.end(), [&](qsizetype n) {
        return kLineCouldFullChart(n, viewWidth, g, leftMargin, rightMargin);
    });
}

double kLineRightMargin(qint64 scaleTagsType, bool usTreasuryBondFuture)
{
    // Scale type 2 takes precedence, so a treasury future shown in that scale gets 68, not 78.
    if (scaleTagsType == 2)
        return 68;
    return usTreasuryBondFuture ? 78 : 54;
}

double kLinePaneHeight(double chartHeight, bool isMarketKline, bool needVol, qsizetype paneCount)
{
    if (isMarketKline)
        return chartHeight * 0.35;
    if (!needVol || paneCount <= 0)
        return 0;
    // The height is per pane: two panes take half the chart together and three take 60 percent.
    // From four panes on, each has a fixed 100 whatever the chart height, which kLineAreaFrames
    // may then find too tall.
    switch (paneCount) {
    case 1:
        return chartHeight * 0.35;
    case 2:
        return chartHeight * 0.25;
    case 3:
        return chartHeight / 5;
    default:
        return 100;
    }
}

Range KLineDocument::visibleBars(const QRectF& rect, double height) const
{
    if (count <= 0)
        return {};
    const double pitch = bars.pitch();
    const double x0 = barX(0);
    // Insertion place of the rectangle's left edge among the frames' left edges (the first frame
    // starting at or right of it), from the index arithmetic and then settled exactly.
    qsizetype i = 0;
    // The cap at count comes before the conversion to an integer, so a rectangle far to the right
    // cannot overflow the index. The two loops below then correct any rounding in the division.
    if (pitch > 0 && rect.x() > x0)
        i = qsizetype(std::min(std::ceil((rect.x() - x0) / pitch), double(count)));
    while (i > 0 && barX(i - 1) >= rect.x())
        --i;
    while (i < count && barX(i) < rect.x())
        ++i;
    // Starts one bar before the insertion place, to include a bar cut by the left edge. With
    // frames starting at 0, 6, 12 and 18 and an edge at 13, the place is 3 and the location 2.
    const qsizetype location = std::max<qsizetype>(i, 1) - 1;
    // Held to the last bar so that the loop tests that bar too. The value is never below location,
    // which keeps the unsigned length from wrapping.
    qsizetype j = std::min(std::max<qsizetype>(i, 1), count - 1);
    // Frames meet the rectangle as two non-empty rectangles overlapping with area.
    const bool rowsMeet = height > 0 && rect.height() > 0 && rect.width() > 0 && bars.width > 0 &&
                          rect.y() < height && rect.bottom() > 0;
    while (j < count && rowsMeet && barX(j) < rect.right() && barX(j) + bars.width > rect.x())
        ++j;
    return {quint64(location), quint64(j - location)};
}

std::optional<KLineAreaFrames> kLineAreaFrames(double chartHeight, qsizetype paneCount, double paneHeight,
                                               const QRectF& visibleRect, double leftMargin, double rightMargin,
                                               double leftChartWidth)
{
    const double panes = double(std::max<qsizetype>(paneCount, 0)) * paneHeight;
    const double priceHeight = chartHeight - kKLineDateBandHeight - panes;
    // No frames when the date band and panes leave a negative price height, or when nothing is
    // visible; a price height of exactly 0 still passes.
    if (priceHeight < 0 || visibleRect.width() <= 0 || visibleRect.height() <= 0)
        return std::nullopt;
    // A negative scroll position counts as 0, so the frames do not follow the content past its
    // left end.
    const double x0 = std::max(0.0, visibleRect.x()) + leftMargin;
    const double w = leftChartWidth - leftMargin - rightMargin;
    KLineAreaFrames f;
    f.bottomFrame = QRectF(x0, 0, w, kKLineDateBandHeight);
    f.volumeFrame = QRectF(x0, kKLineDateBandHeight, w, panes);
    // The gap has no height and marks the line between panes and price area. It spans the whole
    // chart width, without the margins taken off.
    f.middleGapFrame = QRectF(x0, f.volumeFrame.y() + f.volumeFrame.height(), leftChartWidth, 0);
    f.priceFrame = QRectF(x0, f.middleGapFrame.y(), w, priceHeight);
    return f;
}

double kLineCrosshairKeepingOffset(const QRectF& priceArea, double crosshairX, const QRectF& newFrame,
                                   double barWidth)
{
    // Right of the centre, the offset brings the new frame's right edge under the crosshair;
    // otherwise its left edge. With a price area from 10 to 310 and a crosshair at 60, a frame
    // starting at 500 gives offset 450. With the crosshair at 260, a frame ending at 505 gives
    // 255.
    if (crosshairX > priceArea.center().x()) {
        double x = newFrame.right() + (priceArea.right() - crosshairX) - priceArea.width();
        if (x - barWidth / 2 > priceArea.right())
            x += barWidth / 2;
        return x;
    }
    return newFrame.x() - (crosshairX - priceArea.x());
}

KLineReloadPlacement kLineReloadPlacement(const KLineReloadInput& in)
{
    KLineReloadPlacement out;
    const KLineDocument& doc = in.document;
    const double pitch = doc.bars.pitch();
    // Never narrower than the chart, so the offset that shows the newest bar cannot be negative.
    out.documentWidth = std::max(doc.width(), in.leftChartWidth);
    out.lastVisibleIndex = in.lastVisibleIndex;

    // Bars that were never in view (loaded before the chart had a size) open on the newest too.
    const bool nothingShownYet = in.recordCount > 0 && in.lastVisibleIndex < 0;
    if (in.firstLoad || (in.setChanged && in.lastWasVisible) || nothingShownYet) {
        out.placement = KLineReloadPlacement::ShowNewest;
        out.offset = QPointF(out.documentWidth - in.leftChartWidth, 0);
        return out;
    }
    // Tested after the cases that open on the newest bar, so those win even when a crosshair
    // offset is given.
    if (in.crosshairOffsetX) {
        out.placement = KLineReloadPlacement::KeepCrosshair;
        out.offset = QPointF(*in.crosshairOffsetX, 0);
        return out;
    }
    // One or two extra bars count as new ones at the right end and fall through to the last case.
    // Any other change, including none, keeps the old offset plus the width gained.
    const qsizetype grown = doc.count - in.oldFrameCount;
    if (in.setChanged && grown != 1 && grown != 2) {
        // Older records came in at the left (or the records were replaced): the same bars stay.
        double added = 0;
        // The left margin is added only when the document widened. Growing from 600 to 1200 with a
        // left margin of 10 moves the offset by 610.
        if (out.documentWidth > in.oldDocumentWidth)
            added = std::max(0.0, out.documentWidth - in.oldDocumentWidth + doc.leftMargin);
        out.placement = KLineReloadPlacement::KeepBars;
        out.offset = QPointF(in.oldOffset.x() + added, 0);
        return out;
    }
    // The last visible bar stays at the right edge.
    out.placement = KLineReloadPlacement::KeepLastVisible;
    qsizetype last = in.lastVisibleIndex;
    // An index beyond the present records is replaced by the end of the visible range: location 40
    // and length 60 give 99.
    if (last >= in.recordCount && in.visibleRange.found())
        last = qsizetype(in.visibleRange.location + in.visibleRange.length) - 1;
    out.lastVisibleIndex = last;
    // After the very last bar a whole pitch is left free, after others just the padding. For bar
    // 99 of 100 at pitch 6 this is 606; with a view of 400, margins 10 and 54 and four spare
    // pitches the offset becomes 294.
    const double e = pitch * double(last + 1) + (last == in.recordCount - 1 ? pitch : doc.bars.padding);
    const double x = std::max(0.0, e - in.visibleWidth + doc.leftMargin + doc.rightMargin + 4 * pitch);
    out.offset = QPointF(x, in.oldOffset.y());
    return out;
}

KLineVisibleRange kLineVisibleRange(std::span<const std::shared_ptr<QVChartRecord>> visible,
                                    bool percentageScale)
{
    KLineVisibleRange r;
    if (visible.empty())
        return r;
    const QVChartRecord& newest = *visible.back();
    float maxHigh = float(newest.highNumber());
    float minLow = float(newest.lowNumber());
    float maxVol = float(newest.volumeNumber());
    float minVol = maxVol;
    if (percentageScale) {
        // The percentage base is the open of the oldest visible bar, or 0 when that record is not
        // a K-line bar.
        const auto* first = asBar(visible.front().get());
        r.yCloseValue = first ? double(float(first->openNumber())) : 0;
    }
    // Walks from newest to oldest. With the inclusive comparisons a tie goes to the older bar:
    // highs 10, 12, 12 give index 1. They also let the newest bar, whose values seed the scan,
    // claim its own index.
    for (qsizetype i = qsizetype(visible.size()) - 1; i >= 0; --i) {
        const QVChartRecord* rec = visible[size_t(i)].get();
        if (!rec)
            continue;
        const float high = float(rec->highNumber());
        const float low = float(rec->lowNumber());
        // A bar without a high or low is left out entirely, its volume included, so it cannot pull
        // the minimum to 0.
        if (high == 0 || low == 0)
            continue;
        const float volume = float(rec->volumeNumber());
        if (high >= maxHigh) {
            r.maxValueIndex = i;
            maxHigh = high;
        }
        if (low <= minLow) {
            r.minValueIndex = i;
            minLow = low;
        }
        maxVol = std::max(maxVol, volume);
        minVol = std::min(minVol, volume);
    }
    r.maxValue = maxHigh;
    r.minValue = minLow;
    r.maxVolume = maxVol;
    r.minVolume = minVol;
    return r;
}

void widenKLineRangeWithOverlay(KLineVisibleRange& range, double overlayMax, double overlayMin,
                                bool logCoordinates)
{
    // NaN marks a missing value here and gives way to the other side; std::max and std::min alone
    // would depend on argument order.
    auto larger = [](double a, double b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); };
    auto smaller = [](double a, double b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); };
    range.maxValue = larger(range.maxValue, overlayMax);
    // A logarithmic axis has no place for zero or less, so such an overlay minimum leaves the
    // range as it was.
    if (!(logCoordinates && overlayMin <= 0))
        range.minValue = smaller(range.minValue, overlayMin);
}

double kLineFirstVisibleYClose(std::span<const std::shared_ptr<QVChartRecord>> visible)
{
    if (visible.empty() || !visible.front())
        return 0;
    const QVChartRecord& first = *visible.front();
    // A zero previous close counts as absent, and the bar's open stands in for it.
    const double yClose = recordFloat(first.yClose);
    if (yClose != 0)
        return yClose;
    const auto* bar = asBar(&first);
    return bar ? double(float(bar->openNumber())) : 0;
}

void kLineAxisStep(const KLineAxisInput& in, KLineVisibleRange& range, KLineAxisStep& step)
{
    const double h = in.drawableHeight;
    if (in.coordsType == 1) {
        if (in.scaleTagsType != 0)
            return; // the previous step stays
        // The ends of the range go in by address, so the helper can adjust the values that the
        // price map uses later.
        KLineCommon::klineDrawForMarket(in.marketType, 0, in.spreadCode, h, &range.maxValue, &range.minValue,
                                        &step.padHeight, &step.padPrice, &step.pricePadCount);
        return;
    }
    if (in.scaleTagsType == 2) {
        // Works on ratios in local copies, so the range itself stays in prices. With base 50, a
        // range of 45 to 60 becomes -0.1 to 0.2, and a step of 0.05 is turned back into 2.5 by the
        // multiplication.
        const double base = in.percentageBase;
        double high = base != 0 ? (range.maxValue - base) / base : range.maxValue;
        double low = base != 0 ? (range.minValue - base) / base : range.minValue;
        KLineCommon::klineDrawForMarket(in.marketType, 2, in.spreadCode, h, &high, &low, &step.padHeight,
                                        &step.padPrice, &step.pricePadCount);
        step.padPrice *= base;
        return;
    }
    KLineCommon::klineDrawForMarket(in.marketType, in.scaleTagsType, in.spreadCode, h, &range.maxValue,
                                    &range.minValue, &step.padHeight, &step.padPrice, &step.pricePadCount);
}

bool kLineLogNegativeNoticeDue(qint64 coordsType, bool alreadyTold, double minValue,
                               std::span<const double> superimposedMinimumsWithRecords)
{
    if (coordsType != 1 || alreadyTold)
        return false;
    // Strictly negative values only: a minimum of 0 gives no notice, although the price map falls
    // back to linear for it as well.
    if (minValue < 0)
        return true;
    return std::any_of(superimposedMinimumsWithRecords.begin(), superimposedMinimumsWithRecords.end(),
                       [](double m) { return m < 0; });
}

double KLinePriceMap::y(double price) const
{
    const double b = bottomGap;
    const double h = drawableHeight;
    // A flat range sits at mid-height, which avoids dividing by zero.
    if (maxValue == minValue)
        return b + h / 2;
    // Logarithms need both ends above zero; otherwise the linear formula applies. For a range of
    // 100 to 400, gap 10 and height 200, price 200 lies at 110 here and at about 76.7 linearly.
    if (logarithmic && minValue > 0 && maxValue > 0) {
        if (!(price > 0))
            return b;
        return b + (std::log(price) - std::log(minValue)) / (std::log(maxValue) - std::log(minValue)) * h;
    }
    // Nothing is clamped, so a price outside the range gets a y outside the drawable band.
    return b + (price - minValue) / (maxValue - minValue) * h;
}

KLinePoints kLinePoints(std::span<const std::shared_ptr<QVChartRecord>> records, const KLineBarGeometry& g,
                        const KLinePriceMap& map, bool ownSecurity, bool supportTradeTag, const QRectF& priceFrame,
                        bool texts)
{
    return kLinePoints(records, g, map, ownSecurity, supportTradeTag, priceFrame, texts, 0, records.size());
}

void kLineReadPointNumbers(std::span<const std::shared_ptr<QVChartRecord>> records)
{
    for (const auto& r : records) {
        const QVChartRecord* rec = r.get();
        if (!rec || rec->emptyRecord)
            continue;
        // The results are dropped. These are the numbers kLinePoints reads for each record, so the
        // two must be kept in step.
        rec->highNumber();
        rec->lowNumber();
        rec->priceNumber();
        if (const auto* bar = asBar(rec))
            bar->openNumber();
    }
}

KLinePoints kLinePoints(std::span<const std::shared_ptr<QVChartRecord>> records, const KLineBarGeometry& g,
                        const KLinePriceMap& map, bool ownSecurity, bool supportTradeTag, const QRectF& priceFrame,
                        bool texts, size_t from, size_t to)
{
    KLinePoints out;
    to = std::min(to, records.size());
    // The test guards the unsigned subtraction when from lies beyond to.
    out.points.reserve(to > from ? to - from : 0);
    // x goes by the same additions as in a walk from the first record, so that a part's entries
    // are the whole walk's to the bit.
    double x = g.width / 2;
    for (size_t i = 0; i < from && i < to; ++i)
        x += g.pitch();
    bool firstDated = false;
    const QVChartRecord* lastDated = nullptr; // its date is the end date, taken once after the walk
    for (size_t i = from; i < to; ++i, x += g.pitch()) {
        const QVChartRecord* rec = records[i].get();
        KLinePointEntry e;
        e.index = qsizetype(i);
        // Missing records still get an entry, so positions in points keep matching the records;
        // kLineExtremeLabels indexes by them.
        if (!rec || rec->emptyRecord) {
            e.empty = true;
            e.close = e.open = e.low = e.high = QPointF(x, 0);
            out.points.push_back(std::move(e));
            continue;
        }
        const auto* bar = asBar(rec);
        const double yHigh = map.y(float(rec->highNumber()));
        const double yLow = map.y(float(rec->lowNumber()));
        e.high = QPointF(x, yHigh);
        e.low = QPointF(x, yLow);
        e.open = QPointF(x, map.y(bar ? float(bar->openNumber()) : 0.0f));
        e.close = QPointF(x, map.y(float(rec->priceNumber())));
        if (texts) {
            e.date = rec->date;
            e.price = rec->price.isEmpty() ? QStringLiteral("0") : rec->price;
        }
        if (ownSecurity) {
            e.sepType = bar ? bar->sepType : 0;
            // Start and end dates come from records that hold data, within the part walked, and
            // only for the chart's own security.
            if (!firstDated) {
                out.startDate = rec->date;
                firstDated = true;
            }
            lastDated = rec;
            if (supportTradeTag && bar && bar->tradeInfoArr) {
                for (const auto& trade : *bar->tradeInfoArr) {
                    if (!trade)
                        continue;
                    KLineTradeTagEntry tag;
                    tag.kind = trade->tradeFlag == u"B" ? 2 : trade->tradeFlag == u"S" ? 3 : 8;
                    // Points are relative to the price frame, tags to its parent, hence the added
                    // origin. Kind 2 hangs at the bar's low and the other kinds at its high.
                    tag.anchor = QPointF(priceFrame.x() + x, priceFrame.y() + (tag.kind == 2 ? yLow : yHigh));
                    tag.trade = trade;
                    tag.visiblePosition = qsizetype(i);
                    out.tradeTags.push_back(std::move(tag));
                }
            }
        }
        out.points.push_back(std::move(e));
    }
    if (lastDated)
        out.endDate = lastDated->date;
    return out;
}

KLineExtremeLabels kLineExtremeLabels(const std::vector<KLinePointEntry>& points, qsizetype maxValueIndex,
                                      qsizetype minValueIndex, double highTextWidth, double lowTextWidth,
                                      double boxWidth)
{
    const qsizetype n = qsizetype(points.size());
    // Negative or out-of-range indices mean there is no extreme to mark, and both labels stay
    // empty.
    if (n == 0 || maxValueIndex < 0 || minValueIndex < 0 || maxValueIndex >= n || minValueIndex >= n)
        return {};
    return kLineExtremeLabels(points[size_t(maxValueIndex)].high, points[size_t(minValueIndex)].low, highTextWidth,
                              lowTextWidth, boxWidth);
}

KLineExtremeLabels kLineExtremeLabels(const QPointF& highestHigh, const QPointF& lowestLow, double highTextWidth,
                                      double lowTextWidth, double boxWidth)
{
    KLineExtremeLabels out;
    struct Placed {
        double labelX, lineX, labelY, lineY, width;
    };
    auto place = [&](const QPointF& at, double textWidth) {
        Placed p{};
        p.width = textWidth + 10;
        const double x = std::trunc(at.x());
        // The 32-wide leader line and label go right of the point if they fit, else left. In a box
        // of 300 with text 40 wide (50 padded), a point at 100 has its label at 132; one at 250
        // has its line at 218 and label at 168.
        if (x + 32 + p.width < boxWidth) {
            p.lineX = x;
            p.labelX = x + 32;
        } else {
            p.lineX = std::trunc(at.x() - 32);
            p.labelX = p.lineX - p.width;
        }
        return p;
    };
    Placed hi = place(highestHigh, highTextWidth);
    hi.labelY = std::trunc(highestHigh.y() - 6) + 3;
    hi.lineY = std::trunc(highestHigh.y()) + 3;
    Placed lo = place(lowestLow, lowTextWidth);
    lo.labelY = std::max(0.0, std::trunc(lowestLow.y() - 6) - 3);
    lo.lineY = std::trunc(lowestLow.y()) - 3;
    // Labels are 12 high, so a smaller distance would overlap. A high at y 100 and a low at 95
    // give 97 and 86, which move apart to 101 and 82.
    if (hi.labelY < lo.labelY + 12) {
        hi.labelY += 4;
        lo.labelY -= 4;
    }
    auto frames = [](const Placed& p) {
        return KLineExtremeLabel{QRectF(p.labelX - 2, p.labelY, std::trunc(p.width), 12), QRectF(p.lineX, p.lineY, 32, 1)};
    };
    out.high = frames(hi);
    out.low = frames(lo);
    return out;
}

KLineArrowKeyResult kLineArrowKey(const KLineArrowKeyInput& in)
{
    KLineArrowKeyResult out;
    const qsizetype n = in.visibleCount;
    if (n <= 0)
        return out;
    const bool inside = in.tipsIndex >= 0 && in.tipsIndex < n;
    // With no valid selection, Left starts from the newest bar and lands on the one before it,
    // while Right lands on the newest. The clamp then holds the index at either end.
    const qsizetype wanted = in.left ? (inside ? in.tipsIndex : n - 1) - 1 : (inside ? in.tipsIndex + 1 : n);
    out.tipsIndex = std::clamp<qsizetype>(wanted, 0, n - 1);
    if (in.left) {
        const double x = in.crosshairX - in.pitch;
        // Past the left edge the content scrolls by one pitch along with the crosshair; the scroll
        // stops before a negative offset.
        if (x < in.priceMinX) {
            const double offset = in.contentOffsetX - in.pitch;
            if (offset < 0)
                return out; // the index moved, the crosshair could not
            out.contentOffsetX = offset;
        }
        out.crosshairX = x;
        return out;
    }
    const double x = in.crosshairX + in.pitch;
    if (x > in.priceMaxX)
        out.contentOffsetX = in.contentOffsetX + in.pitch;
    out.crosshairX = x;
    return out;
}

bool kLineScrollWantsOlderData(double contentOffsetX, const KLineBarGeometry& g)
{
    // The trigger distance is 200 bars but at most 200 units: at pitch 0.5 it is 100, at pitch 6
    // it is 200.
    return contentOffsetX <= std::min(200 * g.pitch(), 200.0);
}

} // namespace qv

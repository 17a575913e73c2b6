/*
 * Works out the grid rules, the scale labels and the shading of the chart as plain values for a
 * caller to paint. Price tags and horizontal rules are both laid out from the middle of the price
 * frame in steps of one pad, so they meet only if they are given the same frame and pads. The
 * gutter fitting builds the price tags itself but takes a volume scale that is already computed.
 * Price tags do not depend on the margins, so gutters can be fitted before the columns are placed
 * with them.
 */
#include "chart/model/TimeChartScales.h"

#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"

#include <algorithm>
#include <cmath>

namespace qv {

PriceTagColumns priceTagColumns(const PriceTagInput& in)
{
    PriceTagColumns c;
    // The 2 and 1 points taken off here are the gaps between the labels and the grid.
    const double leftWidth = in.leftMargin - 2.0;
    const double rightWidth = in.rightMargin - 1.0;
    if (in.index == 0) {
        c.left = QRectF(0, 0, leftWidth, 15);
        // For a view of 400 and a right margin of 50 the column runs from 351 to 400.
        c.right = QRectF(std::trunc(in.viewWidth - in.rightMargin + 1.0), 0, rightWidth, 15);
        c.leftAlignment = Qt::AlignRight;
        c.rightAlignment = Qt::AlignLeft;
    } else {
        // Any line but the chart's own has its tags inside the plot, 6 points in from the left.
        // With the view of 400 and margin of 50, the right column runs from 300 to 349, one point
        // short of the plot's edge.
        c.left = QRectF(std::trunc(in.priceFrame.x() + 6.0), 0, leftWidth, 15);
        // Right-aligned against the plot's right edge, whatever width either gutter was fitted
        // to: an offset by the left gutter ran into the chart's own percentages when the right
        // gutter was the wider one.
        c.right = QRectF(std::trunc(in.viewWidth - in.rightMargin - rightWidth - 1.0), 0, rightWidth, 15);
        c.leftAlignment = Qt::AlignLeft;
        c.rightAlignment = Qt::AlignRight;
    }
    return c;
}

ScaleGutters scaleGutters(double widestLeft, double widestRight, double baseLeft, double baseRight)
{
    ScaleGutters g;
    // A label 41.3 wide needs 45.3 with air, rounded up to 46, plus 2 for the gap: 48. Rounding up
    // before the gap is added keeps the gutter from cutting the text.
    g.left = std::max(baseLeft, std::ceil(widestLeft + kScaleLabelAir) + 2.0);
    g.right = std::max(baseRight, std::ceil(widestRight + kScaleLabelAir) + 2.0);
    return g;
}

ScaleGutters fittedScaleGutters(const PriceTagInput& in, const std::function<QString(double price)>& priceText,
                                const VolumeScale* volume, const QString& unitText,
                                const std::function<double(const QString&)>& measure, double baseLeft,
                                double baseRight)
{
    double left = 0, right = 0;
    // Tags marked invisible are measured as well, so a gutter can be wider than the labels on show
    // need.
    for (const PriceTag& t : priceTags(in)) {
        left = std::max(left, measure(priceText(t.price)));
        right = std::max(right, measure(percentTagText(t.percent)));
    }
    if (volume) {
        // Volume labels count towards both gutters, unlike prices and percentages, which each
        // widen one side.
        double widest = measure(unitText);
        for (const VolumeRow& row : volume->rows)
            widest = std::max(widest, measure(row.text));
        left = std::max(left, widest);
        right = std::max(right, widest);
    }
    return scaleGutters(left, right, baseLeft, baseRight);
}

QLinearGradient priceAreaGradient(const QColor& fill, double topY, double bottomY)
{
    const double a = 0.1;
    // Opacity of two layers of alpha `a` on each other, the upper one scaled by g: 1 - 0.9 * 0.9 =
    // 0.19 where the line colour is full, and 0.1 where it has faded out and the fill alone
    // remains.
    const auto combined = [&](double g) { return 1 - (1 - a) * (1 - a * g); };
    QLinearGradient gradient(QPointF(0, topY), QPointF(0, bottomY));
    QColor top = fill;
    top.setAlphaF(float(combined(1.0)));
    QColor low = fill;
    low.setAlphaF(float(combined(0.0)));
    gradient.setColorAt(0.0, top);
    // Even down to the middle, then fading until nine tenths: from 0 to 200 the fade runs between
    // 100 and 180.
    gradient.setColorAt(0.5, top);
    gradient.setColorAt(0.9, low);
    gradient.setColorAt(1.0, low);
    return gradient;
}

QLinearGradient priceAreaFade(const QColor& line, double topY, double bottomY)
{
    QLinearGradient gradient(QPointF(0, topY), QPointF(0, bottomY));
    QColor top = line;
    top.setAlphaF(0.1f);
    QColor low = line;
    low.setAlphaF(0);
    // The same stops as in priceAreaGradient, so this layer fades over the same stretch.
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(0.5, top);
    gradient.setColorAt(0.9, low);
    gradient.setColorAt(1.0, low);
    return gradient;
}

double changePercent(double price, double reference)
{
    if (reference == 0)
        return 0;
    // Dividing by the absolute reference keeps the sign a direction even below zero: from -10 to
    // -8 is +20 %, not -20 %.
    const double p = (price - reference) / std::fabs(reference) * 100;
    if (std::isnan(p))
        return 0;
    if (std::isinf(p))
        return 100;
    return p;
}

QString percentTagText(double percent)
{
    QString text = QString::asprintf("%.2f%%", percent);
    // The format writes a minus by itself; only the plus has to be added.
    if (percent > 0)
        text.prepend(QLatin1Char('+'));
    return text;
}

QString riseFallColorName(double value, double reference)
{
    return KLineCommon::colorNameWithPrice(value, reference);
}

std::vector<PriceTag> priceTags(const PriceTagInput& in)
{
    std::vector<PriceTag> tags;
    if (in.pricePadCount <= 1)
        return tags;
    const double h = in.priceFrame.height();
    const double bottom = in.priceFrame.y();
    const double mid = bottom + h / 2;
    // The highest label bottom at which 15 points of text still fit in the frame.
    const double top = bottom + h - 15.0;
    double center = in.yClose, range = 0;
    if (in.isFullCoordinate) {
        center = (in.maxValue + in.minValue) * 0.5;
        range = in.maxValue - in.minValue;
    } else {
        // Twice the larger distance keeps the rows even about the previous close: 10 with a range
        // of 9.9 to 10.3 gives 0.6.
        range = 2 * std::max(std::fabs(in.maxValue - in.yClose), std::fabs(in.minValue - in.yClose));
    }
    const double usable = h - 2 * in.priceTopGap;
    // The price one grid row is worth: a range of 0.6 over 200 usable points with a pad of 50 is
    // 0.15. A frame with no usable height gives 0, and every tag then carries the centre price.
    const double step = usable != 0 ? range / usable * in.pricePad : 0;
    // Moves each line's keys to a range of their own; within a line, upper rows count up from the
    // base and lower rows take the negative of the same number.
    const qint64 base = qint64(in.index) * kPriceTagKeyBase;
    // Reflects a height about the middle: with mid 100, 150 becomes 50. The price stays with its
    // tag, only its place moves.
    const auto place = [&](double y) { return in.mirrored ? 2 * mid - y : y; };
    // The rows are even about the previous close: for prices that do not go below zero (a cheap
    // option's), those under zero are not labelled.
    const double floor = in.signedPrices ? -INFINITY : -step * 1e-6;
    const auto make = [&](qint64 key, double price, double y, bool clampTop) {
        PriceTag t;
        t.key = key;
        t.price = price;
        t.percent = changePercent(price, in.yClose);
        // Half of the 15-point label goes below the row, which centres the text on it.
        t.y = std::trunc(y - 7.5);
        if (clampTop)
            t.y = std::min(t.y, top);
        // The floor lies a hair below zero, so a row that is zero but for rounding keeps its tag.
        // A label touching the frame's bottom is hidden, not moved up.
        t.visible = t.y > bottom && price >= floor;
        tags.push_back(t);
    };
    // Stops one row short of the edges: four pads give k 0 and 1, three tags in all.
    for (int k = 0; k < in.pricePadCount / 2; ++k) {
        const double upper = center + k * step;
        const double lower = center - k * step;
        const double yu = place(mid + k * in.pricePad);
        const double yl = place(mid - k * in.pricePad);
        // Upper and lower row coincide at the centre, so one tag is made, under the bare base key.
        if (k == 0) {
            make(base, upper, yu, false);
            continue;
        }
        make(base + k, upper, yu, true);
        make(-(base + k), lower, yl, true);
    }
    return tags;
}

std::vector<GridRule> horizontalGrid(const GridInput& in)
{
    std::vector<GridRule> rules;
    const QRectF& pf = in.priceFrame;
    const double x0 = pf.x(), x1 = pf.x() + pf.width();
    const double midY = pf.y() + pf.height() / 2;
    if (in.isFullCoordinate) {
        const double span = in.maxValue - in.minValue;
        // Where the close lies within the range: 10 in 9.8 to 10.6 is 0.25, which in a frame of
        // 220 with gaps of 10 is 60 above the bottom. A flat range puts it in the middle, as
        // TimeChartScale does with its prices.
        const double r = span == 0 ? 0.5 : (in.yClose - in.minValue) / span;
        const double y = pf.y() + in.priceTopGap + (pf.height() - 2 * in.priceTopGap) * r;
        if (y > pf.y()) {
            if (in.miniChart)
                rules.push_back({y, x0, x1, GridRule::Kind::PreviousCloseDashed, 1.0});
            else
                rules.push_back({y, x0, x1, GridRule::Kind::PreviousClose, 1.5});
        }
    }
    // A mini chart ends here, with the dashed close in full-coordinate mode and no rules at all
    // otherwise.
    if (in.miniChart)
        return rules;
    // Outside full-coordinate mode the range is centred on the previous close, so the middle rule
    // is the close itself.
    const GridRule middle = in.isFullCoordinate ? GridRule{midY, x0, x1, GridRule::Kind::Grid, 1.0}
                                                : GridRule{midY, x0, x1, GridRule::Kind::PreviousClose, 1.5};
    rules.push_back(middle);
    GridRule topEdge{pf.y() + pf.height(), x0, x1, GridRule::Kind::Grid, 1.0};
    if (in.pricePadCount < 4)
        topEdge.kind = middle.kind; // stroked with the middle rule when no row rule exists
    rules.push_back(topEdge);
    if (in.pricePadCount >= 2) {
        const int half = in.pricePadCount / 2;
        // k stays below `half` because the outermost row is the frame's edge: four pads give one
        // rule on each side of the middle.
        for (int k = 1; k < half; ++k) {
            rules.push_back({midY + k * in.pricePad, x0, x1, GridRule::Kind::Grid, 1.0});
            rules.push_back({midY - k * in.pricePad, x0, x1, GridRule::Kind::Grid, 1.0});
        }
    }
    // A pad of 0 would never reach `maxY` and the loop below would not end.
    if (in.needVol && in.volPad > 0) {
        const QRectF& vf = in.volumeFrame;
        const double maxY = vf.y() + vf.height();
        // Starts on the frame's bottom and stops short of its top, which gets the edge rule:
        // height 60 and pad 30 give rules at 0 and 30, then the edge at 60.
        for (int k = 0; vf.y() + k * in.volPad < maxY; ++k)
            rules.push_back({vf.y() + k * in.volPad, vf.x(), vf.x() + vf.width(), GridRule::Kind::Grid, 1.0});
        rules.push_back({maxY, vf.x(), vf.x() + vf.width(), GridRule::Kind::VolumeEdge, 1.0});
    }
    return rules;
}

VolumeScale volumeScale(qint64 maxVolume, const QRectF& volumeFrame, double volPad, bool paneBelow)
{
    VolumeScale s;
    // Guards the division by `volPad` and the row loop, which would not advance with a pad of 0.
    if (volPad <= 0)
        return s;
    const double height = volumeFrame.height();
    // The same 12 points that TimeChartScale leaves above the tallest bar; the two must change
    // together or the labels no longer match the bars.
    const double usable = height - 12;
    const double step = usable > 0 ? double(maxVolume) / usable * volPad : 0;
    // The unit is chosen for a value half a row above the frame's top. With 4800 as maximum,
    // height 60 and pad 30, a row is worth 3000 and the value passed is 7500.
    KLineCommon::changeValuePattern((height + volPad * 0.5) / volPad * step, &s.unit, &s.divisor);
    if (s.divisor <= 0)
        s.divisor = 1;
    const double maxY = volumeFrame.y() + height;
    // Without a unit the rows are counts of shares (or lots): whole numbers. Where a row is worth
    // less than one (a few contracts of an option), the labels stand at the whole counts
    // themselves, one each, rather than at the rows, whose counts would round to the same figures.
    const bool wholeCounts = maxVolume > 0 && s.divisor == 1 && step > 0 && step < 1;
    // Ends when a row passes the frame's top. For whole counts, a maximum of 2 in height 60 with
    // pad 12 makes a row worth 0.5, so counts 1 and 2 stand at 24 and 48, the heights of their
    // bars.
    for (int k = 1;; ++k) {
        VolumeRow row;
        row.key = kVolumeRowKeyBase + (k - 1);
        row.offset = wholeCounts ? k / step * volPad : k * volPad;
        // Written as a negation so that an offset that is not a number ends the loop too.
        if (!(volumeFrame.y() + row.offset <= maxY))
            break;
        row.y = std::trunc(volumeFrame.y() + row.offset - 7.5);
        // Nothing traded (a share before its first deal, a morning before the open) gives no
        // scale: blank rows.
        const long double value = static_cast<long double>(wholeCounts ? k : k * step / double(s.divisor));
        if (maxVolume > 0)
            row.text = s.divisor == 1 ? KLineCommon::volumeFourSignificantFigures(value)
                                      : KLineCommon::fourSignificantFigures(value);
        s.rows.push_back(row);
    }
    // The first row's label starts 7.5 below its rule; the 15-point unit label rises at most the 4
    // points it hangs below the area, and never into that row's label.
    const double rise = paneBelow ? std::clamp(volPad - 7.5 - 15 + 4, 0.0, 4.0) : 0.0;
    // With a pane below, a pad of 20 allows a rise of 1.5 and the label stands 2.5 under the area;
    // a pad of 30 allows the full 4.
    s.unitY = volumeFrame.y() - 4 + rise;
    return s;
}

// Contracts are tested before the market, so a future gets their word in any market. The default
// stock type of -1 skips that test and leaves the choice to market and page.
const char* volumeWordKey(qint64 marketType, bool isIndexPage, qint64 stockType)
{
    // A future's or a US option's volume is a count of contracts.
    if (stockType >= 0
        && (CommonTools::isFuturesType(int(stockType))
            || CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType))))
        return "张";
    if (marketType == 1)
        return "手";
    if (marketType == 0 && isIndexPage)
        return "元";
    return "股";
}

} // namespace qv

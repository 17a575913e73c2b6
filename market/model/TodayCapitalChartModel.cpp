/*
 * Computes the geometry of the minute capital-flow chart from plain values, without keeping state.
 * layout() comes first: it derives two symmetric scales from the records and gives each record a
 * slot, and tags(), hoverIndex() and dateTipX() then work from the Layout it returns. The frame is
 * in view coordinates while the points are relative to the plot, so code that combines them must
 * add the frame's left edge. timeAxis() depends on the market alone.
 */
#include "market/model/TodayCapitalChartModel.h"

#include "models/chart/KLineCommon.h"
#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>

namespace qv::TodayCapitalChartModel {

namespace {

double chartNumber(const QString& text)
{
    // Narrowing to float first gives every charted number single precision, so 0.1 is carried as
    // about 0.100000001.
    return double(float(qv::textDoubleValue(text)));
}

} // namespace

bool isKcbCyb(qint64 aBlockType)
{
    return aBlockType == 301 || aBlockType == 303;
}

int slotCount(qint64 marketType, qint64 stockType, qint64 aBlockType)
{
    // Hong Kong and A-shares: the time-sharing chart's session tables (both ends counted). The US
    // and other markets: the regular session's 390 minutes and its opening point.
    KLineCommon::SessionRules rules;
    rules.usTimeType = 1;
    rules.isAKCB = isKcbCyb(aBlockType);
    // The session table is consulted for markets 0 and 1 only, and a missing day or a count of 0
    // falls through to the fixed numbers below. The result is therefore above 0, which layout()
    // needs because it divides by it.
    if (marketType == 0 || marketType == 1)
        if (const auto day = KLineCommon::tradingDay(marketType, stockType, rules); day && day->minuteCount > 0)
            return int(day->minuteCount);
    // Each number is the trading minutes plus the opening point: 5.5 hours give 330 + 1, 4 hours
    // 240 + 1, 4.5 hours 270 + 1 and 6.5 hours 390 + 1.
    return marketType == 0 ? 331 : marketType == 1 ? (rules.isAKCB ? 271 : 241) : 391;
}

double valueToY(double v, double lo, double hi, double plotHeight)
{
    // Equal ends would divide by zero, so such a value goes to the middle. For v 10 on a scale of
    // 9 to 11 in a plot 136 high, the fraction is 0.5 and the height 18 + 0.5 * 100 = 68.
    const double fraction = hi == lo ? 0.5 : (v - lo) / (hi - lo);
    return 18 + fraction * std::max(0.0, plotHeight - 36);
}

Layout layout(const QList<Minute>& minutes, const QString& preClose, qint64 marketType, qint64 stockType,
              qint64 aBlockType, double viewWidth, double viewHeight, double margin)
{
    Layout l;
    const double xWidth = viewWidth - 2 * margin;
    l.priceFrame = QRectF(margin, kTimeBand, xWidth, viewHeight - kTimeBand);
    l.maxCount = slotCount(marketType, stockType, aBlockType);
    l.volBarWidth = l.priceFrame.width() / l.maxCount;
    double maxP = 0, minP = kFloatMax;
    l.maxCapital = 0;
    l.minCapital = kFloatMax;
    for (const Minute& m : minutes) {
        const double p = chartNumber(m.price);
        maxP = std::max(maxP, p);
        minP = std::min(minP, p);
        const double c = chartNumber(m.capital);
        l.maxCapital = std::max(l.maxCapital, c);
        l.minCapital = std::min(l.minCapital, c);
    }
    // Without records the minimum still holds its start value. At 0 the deviation becomes the
    // previous close itself, so a close of 10 gives a scale from 0 to 20.
    if (minP == kFloatMax)
        minP = 0;
    l.yPrice = chartNumber(preClose);
    const double h = l.priceFrame.height();
    // The larger deviation is used on both sides, which keeps the previous close at mid-height:
    // close 10, high 10.5 and low 9.8 give 0.5 and a scale from 9.5 to 10.5.
    double dev = std::max(std::abs(maxP - l.yPrice), std::abs(minP - l.yPrice));
    // 40 points always span at least 0.001 of price (with room for a scale at all).
    const double room = h - 36;
    // 2 * dev / room is the price per point. With 100 points of room the smallest dev is 0.00125:
    // the scale spans 0.0025, and 40 points of it 0.001. A flat price thus still gets a scale with
    // two different ends.
    if (room > 0 && 2 * dev / room * 40 < 0.001)
        dev = room * 0.001 / 80;
    l.maxPrice = l.yPrice + dev;
    l.minPrice = l.yPrice - dev;
    // The inflow scale is mirrored around zero in the same way: -3 to 5 becomes -5 to 5. Without
    // records the minimum is still kFloatMax, and both ends are set to 0.
    const double m = std::max(std::abs(l.minCapital), std::abs(l.maxCapital));
    if (m == kFloatMax) {
        l.maxCapital = l.minCapital = 0;
    } else {
        l.maxCapital = m;
        l.minCapital = -m;
    }
    double x = 0;
    for (const Minute& rec : minutes) {
        Point p;
        // x is the left edge of the slot and follows the record's position in the list; the date
        // text has no influence on it.
        p.price = QPointF(x, valueToY(chartNumber(rec.price), l.minPrice, l.maxPrice, h));
        p.capital = QPointF(x, rec.capital.isEmpty() ? kNoValue
                                                      : valueToY(chartNumber(rec.capital), l.minCapital, l.maxCapital, h));
        p.minute = rec.date;
        l.points << p;
        x += l.volBarWidth;
    }
    return l;
}

QList<Tag> tags(const Layout& l, double viewWidth, double margin, qint64 marketType, qint64 stockType,
                const QString& securityCode)
{
    QList<Tag> out;
    if (!l.tagged())
        return out;
    const double h = l.priceFrame.height();
    const double midY = l.priceFrame.center().y();
    const double top = l.priceFrame.bottom(); // y up: the upper edge
    // Half of the height between the 18-point margins, so one step from the middle lands on the
    // ends that valueToY() uses.
    const double step = (h - 36) / 2;
    const double dev = std::max(std::abs(l.maxPrice - l.yPrice), std::abs(l.minPrice - l.yPrice));
    const double m = std::max(std::abs(l.minCapital), std::abs(l.maxCapital));
    // The right column ends at the margin: a view 400 wide with margin 10 puts it at 324, and 324
    // + 66 = 390.
    const double leftX = std::trunc(margin), rightX = std::trunc(viewWidth - margin - 66);
    auto price = [&](double v) { return KLineCommon::floatPriceToString(v, marketType, stockType, securityCode); };
    auto money = [](double v) { return KLineCommon::changeValuePattern(v, 2); };
    Tag middle;
    middle.key = 0;
    const double y0 = std::trunc(midY);
    middle.left = QRectF(leftX, y0, 66, 15);
    middle.right = QRectF(rightX, y0, 66, 15);
    middle.leftText = QStringLiteral("0");
    middle.rightText = price(l.yPrice);
    middle.colorName = QStringLiteral("kTheme_main_stop");
    out << middle;
    // Above 72 points of plot exactly one row at each end of the scales.
    for (int k = 1; k * std::abs(step) <= h / 2 && k <= 1; ++k) {
        Tag up, down;
        up.key = k;
        down.key = -k;
        const double upY = std::trunc(std::min(top - 15, midY + k * step));
        // The tag's own height is taken off so that its upper edge meets the scale end. For a plot
        // 100 high from y 24, the middle is 74 and the step 32: the upper tag starts at 106, the
        // lower one at 27.
        const double downY = std::trunc(std::min(top - 15, midY - k * step - 15));
        up.left = QRectF(leftX, upY, 66, 15);
        up.right = QRectF(rightX, upY, 66, 15);
        down.left = QRectF(leftX, downY, 66, 15);
        down.right = QRectF(rightX, downY, 66, 15);
        up.leftText = money(k * m);
        up.rightText = price(l.yPrice + k * dev);
        down.leftText = money(-k * m);
        down.rightText = price(l.yPrice - k * dev);
        up.colorName = QStringLiteral("kTheme_main_rise");
        down.colorName = QStringLiteral("kTheme_main_fall");
        out << up << down;
    }
    return out;
}

TimeAxis timeAxis(qint64 marketType, bool kcbCyb)
{
    TimeAxis a;
    switch (marketType) {
    case 0:
        a.labels = {QStringLiteral("09:30"), QStringLiteral("12:00/13:00"), QStringLiteral("16:00")};
        // The morning is 2.5 of 5.5 trading hours, so the break falls at about 0.45 of the width.
        a.dividerFraction = a.middleFraction = 2.5 / 5.5;
        return a;
    case 2:
        a.labels = {QStringLiteral("09:30"), QStringLiteral("13:00"), QStringLiteral("16:00")};
        // 13:00 is 3.5 hours into a 6.5-hour session without a break; dividerFraction keeps its
        // -1, so there is no divider.
        a.middleFraction = 3.5 / 6.5;
        return a;
    default:
        a.labels = {QStringLiteral("09:30"), QStringLiteral("13:00"), kcbCyb ? QStringLiteral("15:30") : QStringLiteral("15:00")};
        a.middleFraction = kcbCyb ? 2 / 4.5 : 2.0 / 4;
        a.dividerFraction = marketType == 1 ? a.middleFraction : 0.5;
        return a;
    }
}

int hoverIndex(const Layout& l, double x)
{
    if (l.points.isEmpty())
        return -1;
    const double w = l.volBarWidth;
    const double minX = l.priceFrame.left();
    // From the centre of the last slot onwards the last record answers, so the empty part of an
    // unfinished day also reports the latest minute.
    if (minX + w / 2 + l.points.last().price.x() <= x)
        return int(l.points.size()) - 1;
    for (qsizetype i = 0; i < l.points.size(); ++i) {
        // With left edge 10 and slots 2 wide, the centres are 11, 13, 15; x 12.6 is 0.4 from 13
        // and gives entry 1. The whole-point comparison also matches when slots are narrower than
        // a point; the first of those sharing a point wins.
        const double c = std::trunc(minX + l.points[i].price.x() + w / 2);
        if (c == std::trunc(x) || std::abs(x - c) <= w / 2)
            return int(i);
    }
    return -1;
}

double dateTipX(const Layout& l, double cx)
{
    // Centres a tip 50 wide and keeps it inside the plot. The right limit is applied last, so in a
    // plot narrower than 50 the tip starts left of the frame.
    return std::min(std::max(cx - 25, l.priceFrame.left()), l.priceFrame.right() - 50);
}

} // namespace qv::TodayCapitalChartModel

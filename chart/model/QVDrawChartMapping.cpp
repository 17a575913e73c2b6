/*
 * Turns stored spots, a record's date text plus a price text, into view points and back, and
 * decides whether a drawing is worth a view. drawChangePointWith runs on layout and fills
 * spotsCoords; drawChangeSpots is its inverse after an edit and rewrites spotsArray in place. Both
 * pair the two lists by position, and drawGetsView reads the anchors the first one left.
 */
#include "chart/model/QVDrawChartMapping.h"

#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>

namespace qv {

double DrawPriceScale::y(double price) const
{
    const double h = usableHeight();
    // A flat range would divide by zero below, so its prices sit mid-area: with height 136 and the
    // default gaps, at 18 + 50 = 68.
    if (maxValue == minValue)
        return bottomGap + h / 2;
    if (logarithmic && maxValue > 0 && minValue > 0) {
        // A price of zero or less has no logarithm; it rests on the bottom gap.
        if (!(price > 0))
            return bottomGap;
        return bottomGap + (std::log(price) - std::log(minValue)) / (std::log(maxValue) - std::log(minValue)) * h;
    }
    return bottomGap + (price - minValue) / (maxValue - minValue) * h;
}

std::optional<double> DrawPriceScale::price(double y) const
{
    const double h = usableHeight();
    if (!(h > 0))
        return std::nullopt;
    // Inverse of y(): height 136 and a range of 10 to 1000 give 100 at y 68 on the log scale, 505
    // on the linear one. An overflowing result becomes 0.
    double v = 0;
    if (logarithmic && maxValue > 0 && minValue > 0 && maxValue != minValue)
        v = std::exp(std::log(minValue) + (y - bottomGap) / h * (std::log(maxValue) - std::log(minValue)));
    else
        v = minValue + (maxValue - minValue) * (y - bottomGap) / h;
    return std::isfinite(v) ? v : 0.0;
}

void drawChangePointWith(const DrawChartMapping& chart, QVKDrawItem& item)
{
    item.spotsCoords.clear();
    for (const Spot& spot : item.spotsArray) {
        const qint64 index = chart.indexWithDate(QString::fromStdString(spot.x()));
        const double x = index == QVDrawCoord::kNoIndex ? 0 : chart.offsetAtIndex(index);
        // Single precision, as the spot's text is read everywhere else.
        const float price = float(textDoubleValue(QString::fromStdString(spot.y())));
        item.spotsCoords << QVDrawCoord{x, chart.yForPrice(price), index};
    }
}

void drawChangeSpots(const DrawChartMapping& chart, QVKDrawItem& item)
{
    if (!chart.hasRecords() || item.spotsCoords.size() != item.spotsArray.size())
        return;
    // Probes for usable height before the loop, so a cramped price area leaves the spots untouched
    // instead of writing zero prices.
    if (!chart.priceForY(0))
        return;
    for (qsizetype k = 0; k < item.spotsCoords.size(); ++k) {
        const QVDrawCoord& c = item.spotsCoords[k];
        const std::optional<QString> x = chart.spotTextForIndex(c.index);
        if (!x)
            return;
        const double price = chart.priceForY(float(c.y)).value_or(0);
        item.spotsArray[k].set_x(x->toStdString());
        item.spotsArray[k].set_y(QString::asprintf("%.3f", price).toStdString());
    }
}

bool drawGetsView(const DrawChartMapping& chart, const QVKDrawItem& item)
{
    if (item.isUnlimited() || item.spotsCoords.isEmpty())
        return true;
    qint64 iMax = std::numeric_limits<qint64>::min();
    qint64 iMin = std::numeric_limits<qint64>::max();
    double yMax = -std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    for (const QVDrawCoord& c : item.spotsCoords) {
        iMax = std::max(iMax, c.index);
        iMin = std::min(iMin, c.index);
        yMax = std::max(yMax, double(float(c.y)));
        yMin = std::min(yMin, double(float(c.y)));
    }
    if (iMin == QVDrawCoord::kNoIndex)
        return false;
    // Only the outermost indexes are turned into x, so offsetAtIndex has to grow with the index
    // for the box to be right.
    const auto xOf = [&chart](qint64 i) {
        return i == QVDrawCoord::kNoIndex ? chart.offsetOfMissingIndex() : chart.offsetAtIndex(i);
    };
    const double xMax = xOf(iMax);
    const double xMin = xOf(iMin);
    const auto [left, right] = chart.visibleXRange();
    if (xMax < left || xMin > right)
        return false;
    if (yMax < 0 || yMin > chart.priceAreaHeight())
        return false;
    return true;
}

} // namespace qv

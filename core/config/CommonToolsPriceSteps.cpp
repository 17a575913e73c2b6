// Price steps of every market: the tick-size table for Hong Kong, fixed rules elsewhere.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// One band of a step table. The step stays text, so the caller gets "0.010" with its trailing zero
// instead of a reformatted number.
struct SpreadRow {
    double lower;
    double upper; // infinity for the last row
    const char* step;
};

// Scans the rows in order and returns the step of the first band that holds the price. A price on
// a boundary belongs to two bands, and the direction of the move picks one: at 10 in the old
// table, going up gives "0.020" and going down gives "0.010".
QString unitPriceFrom(const std::array<SpreadRow, 11>& rows, double price, bool isAdd)
{
    // NaN fails every comparison in the loop, so it is answered here with the same step as the
    // final fallback.
    if (std::isnan(price))
        return QStringLiteral("0.001");
    for (const SpreadRow& r : rows) {
        const bool inside = isAdd ? (r.lower <= price && price < r.upper) : (r.lower < price && price <= r.upper);
        if (inside)
            return QString::fromLatin1(r.step);
    }
    // Reached by negative prices, by 0 when going down (the first band excludes its lower bound)
    // and by infinity when going up.
    return QStringLiteral("0.001");
}

// As the upper bound of the last row it leaves that band open, so large finite prices still find a
// step.
constexpr double kOpen = std::numeric_limits<double>::infinity();

} // namespace

QString CommonTools::getOldUnitPriceIsAdd(double price, bool isAdd)
{
    static constexpr std::array<SpreadRow, 11> rows = {{{0, 0.25, "0.001"},
                                                        {0.25, 0.5, "0.005"},
                                                        {0.5, 10, "0.010"},
                                                        {10, 20, "0.020"},
                                                        {20, 100, "0.050"},
                                                        {100, 200, "0.100"},
                                                        {200, 500, "0.200"},
                                                        {500, 1000, "0.500"},
                                                        {1000, 2000, "1.000"},
                                                        {2000, 5000, "2.000"},
                                                        {5000, kOpen, "5.000"}}};
    return unitPriceFrom(rows, price, isAdd);
}

// Differs from the old table only from 10 to 50, where steps are finer: a price of 30 gives
// "0.020" here and "0.050" there.
QString CommonTools::getNewUnitPriceIsAdd(double price, bool isAdd)
{
    static constexpr std::array<SpreadRow, 11> rows = {{{0, 0.25, "0.001"},
                                                        {0.25, 0.5, "0.005"},
                                                        {0.5, 20, "0.010"},
                                                        {20, 50, "0.020"},
                                                        {50, 100, "0.050"},
                                                        {100, 200, "0.100"},
                                                        {200, 500, "0.200"},
                                                        {500, 1000, "0.500"},
                                                        {1000, 2000, "1.000"},
                                                        {2000, 5000, "2.000"},
                                                        {5000, kOpen, "5.000"}}};
    return unitPriceFrom(rows, price, isAdd);
}

// The step for moving down from the price. The option test comes first because it overrides the
// market's own rule.
QString CommonTools::minimumPriSpreadsCodeMarketTypeStockType(double price, const QString& code, int marketType,
                                                                int stockType)
{
    if (isUSOptionTypeStockType(marketType, stockType))
        return QStringLiteral("0.01");
    if (marketType == 0) {
        // The configured bands win; the built-in table answers only when they give nothing, for
        // example for a code without bands.
        if (const auto step = QVClientConfig::shareClientConfig().priceStallTable()->stepDown(code, price))
            return *step;
        return getOldUnitPriceIsAdd(price, false);
    }
    // Exactly 1.0 still takes the small step here, since the next lower price is already below 1;
    // the upward method gives "0.01" at 1.0.
    if (marketType == 2)
        return price > 1.0 ? QStringLiteral("0.01") : QStringLiteral("0.0001");
    return QStringLiteral("0.01");
}

// The counterpart for moving up: the same order of decisions, with a boundary price taking the
// step of the band above it.
QString CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(double price, const QString& code, int marketType,
                                                                   int stockType)
{
    if (isUSOptionTypeStockType(marketType, stockType))
        return QStringLiteral("0.01");
    if (marketType == 0) {
        if (const auto step = QVClientConfig::shareClientConfig().priceStallTable()->stepUp(code, price))
            return *step;
        return getOldUnitPriceIsAdd(price, true);
    }
    if (marketType == 1)
        return stockType == 4 ? QStringLiteral("0.001") : QStringLiteral("0.01");
    if (marketType == 2)
        return price >= 1.0 ? QStringLiteral("0.01") : QStringLiteral("0.0001");
    return QStringLiteral("0.01");
}

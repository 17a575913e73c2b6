// The live market's tick grid: the price steps of each market's bands, a price on the grid, its
// text with the decimals of its step, the lot size at a price, and a tick's time text. The walk,
// the told trades and the quote handlers read them (LiveMarket's tickStep, roundToTick, priceText).
#include "backend/market/LiveMarketParts.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/SimulatedMarket.h"

#include <cmath>

namespace backend {

namespace livemarket {

// "HH:mm:ss" of a local minute after midnight and milliseconds into it: every second's text
// made once and shared by the ticks (a day's replay hears millions of them).
QString tickTimeOf(int minute, qint64 msInMinute)
{
    const int second = int(msInMinute / 1000);
    if (minute >= 0 && minute < kMinutesPerDay && second >= 0 && second < 60)
        return liveSecondText(minute * 60 + second);
    const int hh = minute / 60, mm = minute % 60;
    const char16_t text[8] = {char16_t(u'0' + hh / 10), char16_t(u'0' + hh % 10), u':',
                              char16_t(u'0' + mm / 10), char16_t(u'0' + mm % 10), u':',
                              char16_t(u'0' + second / 10), char16_t(u'0' + second % 10)};
    return QString::fromUtf16(text, 8);
}

} // namespace livemarket

namespace {

// The Hong Kong spread table: the top of each band but the last (prices below it) and each
// band's step.
constexpr int kHkBands = 11;
constexpr double kHkBandTop[kHkBands - 1] = {0.25, 0.5, 10, 20, 100, 200, 500, 1000, 2000, 5000};
constexpr double kHkStep[kHkBands] = {0.001, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5};
// A step below one as the whole number of steps in one unit of price (0 for a step of a whole
// unit or more).
constexpr double kHkStepsPerUnit[kHkBands] = {1000, 200, 100, 50, 20, 10, 5, 2, 0, 0, 0};

// The band of a price: the number of band tops at or below it (the tops grow; what is not a
// number falls in the last band), counted without a branch (the walks' prices fall in bands at
// random).
inline int hkBandOf(double p)
{
    int band = 0;
    for (const double top : kHkBandTop)
        band += int(!(p < top));
    return band;
}

// The price of `ticks` steps (a whole number), written to four decimals and at least one step.
inline double pricedTicks(double ticks, double step)
{
    const double r = ticks * step;
    return std::max(step, roundHalfAway(r * 10000.0) / 10000.0);
}

// A price rounded to a grid of `step` (perUnit: the whole number of steps in a unit of price,
// 0 for a step of a unit or more), as pricedTicks(roundHalfAway(price / step), step) gives it.
// The short way is bit for bit the same:
// - Of a step below one unit, the price times perUnit is within a few parts in 10^16 of the
//   price over the step: where it lies more than a ten-millionth from a half (below 2^26 steps)
//   the two round to the same whole number of steps.
// - Those steps written to four decimals are a whole number of ten-thousandths, within a few
//   parts in 10^16 before that rounding (so exactly that number once rounded, below 10^15 of
//   them), and that number over 10,000 is the number of steps over perUnit (the same quotient:
//   one correctly rounded division either way). Of a step of whole units (below 2^36 steps),
//   they are the steps times the step, exactly.
inline double onGrid(double price, double step, double perUnit)
{
    if (perUnit > 0) {
        const double y = price * perUnit;
        const double ticks = roundHalfAway(y);
        if (std::abs(y) < 0x1p26 && std::abs(y - ticks) < 0.4999999)
            return std::max(step, ticks / perUnit);
    } else {
        const double ticks = roundHalfAway(price / step);
        if (std::abs(ticks) < 0x1p36)
            return std::max(step, ticks * step);
        return pricedTicks(ticks, step);
    }
    return pricedTicks(roundHalfAway(price / step), step);
}

} // namespace

double LiveMarket::tickStep(int market, double p)
{
    switch (market) {
    case 0: // Hong Kong spread table
        return kHkStep[hkBandOf(p)];
    case 1:
        return 0.01;
    case 2:
        return p < 1 ? 0.0001 : 0.01;
    default: // Singapore
        if (p < 0.2) return 0.001;
        if (p < 1) return 0.005;
        return 0.01;
    }
}

QString LiveMarket::priceText(double price, int market)
{
    const double step = tickStep(market, price);
    const int decimals = step < 0.001 ? 4 : step < 0.01 ? 3 : 2;
    return QString::number(price, 'f', market == 0 ? qMax(decimals, 3) : decimals);
}

namespace {

// The fewest decimals that write a step exactly (0.25 two, 0.00005 five).
int decimalsOfStep(double step)
{
    int decimals = 0;
    for (double scaled = step; decimals < 8 && std::fabs(scaled - std::round(scaled)) > 1e-9; scaled *= 10)
        ++decimals;
    return decimals;
}

// A fixed step (a futures contract's) writes the decimals the step has: a Hong Kong index future
// quotes whole points ("6135", not the share market's "6135.000"), gold tenths of a dollar.
QString priceWithStep(double price, int market, double step)
{
    if (step > 0)
        return QString::number(price, 'f', decimalsOfStep(step));
    return LiveMarket::priceText(price, market);
}

// A Hong Kong index's or board's level, which is no share price: two decimals, as every level.
bool isHongKongLevel(int market, const QString& dataType)
{
    return market == 0 && (dataType == u"10001" || dataType == u"10006" || dataType == u"10007");
}

} // namespace

QString LiveMarket::priceText(double price, const LiveQuote& quote)
{
    if (isHongKongLevel(quote.market, quote.dataType))
        return QString::number(price, 'f', 2);
    return priceWithStep(price, quote.market, quote.tick);
}

QString LiveMarket::priceText(double price, const SimSecurity& security)
{
    if (isHongKongLevel(security.market, security.dataType))
        return QString::number(price, 'f', 2);
    if (!futures::isFutures(security))
        return priceText(price, security.market);
    return priceWithStep(price, std::clamp(security.market, 0, 3), futures::tickOf(security));
}

QString LiveMarket::tickTimeText(const LiveTick& tick, int market)
{
    if (market != 2 && market != 3)
        return tick.time;
    return QDateTime::fromMSecsSinceEpoch(tick.msecs, zoneOf(market)).toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

QString LiveMarket::tickTimeText(const LiveTick& tick, const LiveQuote& quote)
{
    if (quote.market != 2 && quote.market != 3)
        return tick.time;
    return QDateTime::fromMSecsSinceEpoch(tick.msecs, zoneOf(quote.clock)).toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

qint64 LiveMarket::lotSizeFor(int market, double price)
{
    switch (market) {
    case 0: return price < 1 ? 2000 : price < 10 ? 1000 : price < 100 ? 500 : 100;
    case 2: return 1;
    default: return 100;
    }
}

double LiveMarket::roundToTick(const LiveQuote& q, double price)
{
    if (!(q.tick > 0))
        return roundToTick(q.market, price);
    const double r = roundHalfAway(price / q.tick) * q.tick;
    return std::max(q.tick, roundHalfAway(r * 1e8) / 1e8);
}

double LiveMarket::roundToTick(int market, double price)
{
    // The grid (its step and steps per unit) picked first, then one rounding to it.
    double step = 0.01, perUnit = 100;
    switch (market) {
    case 0: {
        const int band = hkBandOf(price);
        step = kHkStep[band];
        perUnit = kHkStepsPerUnit[band];
        break;
    }
    case 1:
        break;
    case 2:
        if (price < 1) {
            step = 0.0001;
            perUnit = 10000;
        }
        break;
    default:
        if (price < 0.2) {
            step = 0.001;
            perUnit = 1000;
        } else if (price < 1) {
            step = 0.005;
            perUnit = 200;
        }
        break;
    }
    return onGrid(price, step, perUnit);
}

} // namespace backend

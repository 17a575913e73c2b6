// The sizes of the live market's trades: a trade's lots at a draw (heavy-tailed, with a mean of
// its security's usual size), their mean, and the trades a day of a day's money. The walk and the
// replay draw them (LiveMarket.cpp); tradeSizes answers the sizes a security's day is drawn from.
#include "backend/market/LiveMarketParts.h"

#include <array>
#include <cstring>

namespace backend {

namespace {

// Trade sizes: lots = round(mean * X), X heavy-tailed with mean 1 (Pareto of this tail index,
// capped at this many times its least): most trades a lot or two, now and then one of dozens.
constexpr double kSizeTail = 1.7;
constexpr double kSizeCap = 400;
// Trades a day from the day's money: this many at this turnover, growing with its 0.6th power
// (a large cap some tens of thousands, a mid cap thousands, the tail tens).
constexpr double kTradesAtReference = 10000;
constexpr double kReferenceTurnover = 7e8;
constexpr double kTradesPower = 0.6;
constexpr double kFewestTradesPerDay = 4;

// The size factor X at a uniform draw u in (0, 1], before it is scaled to a mean of 1.
double paretoOf(double u) { return std::min(kSizeCap, std::pow(std::max(u, 1e-12), -1.0 / kSizeTail)); }

// Quantiles of X, scaled to a mean of 1, with their weights: fine where its tail is (u near 0).
struct SizeQuantiles {
    static constexpr int kPoints = 1024;
    std::array<double, kPoints> x{}, weight{};
    double mean = 0; // of X before the scaling
    bool falling = true; // x never grows with its place (the tail first)
    SizeQuantiles()
    {
        for (int i = 0; i < kPoints; ++i) {
            const double v = (i + 0.5) / kPoints;
            x[size_t(i)] = paretoOf(v * v * v); // dense near 0
            weight[size_t(i)] = 3 * v * v / kPoints;
            mean += weight[size_t(i)] * x[size_t(i)];
        }
        for (double& value : x)
            value /= mean;
        for (int i = 1; i < kPoints; ++i)
            falling = falling && !(x[size_t(i)] > x[size_t(i - 1)]);
    }
};

const SizeQuantiles& sizeQuantiles()
{
    static const SizeQuantiles q;
    return q;
}

} // namespace

namespace livemarket {

// The mean lots of a trade when sizes are lotsAt(mean, u), at least one lot.
double expectedLots(double mean)
{
    const SizeQuantiles& q = sizeQuantiles();
    // Below one and a half a size rounds to one lot (or none, made one): its weight alone. The
    // quantiles fall with their place, so the sizes of a lot and more come first, and from the
    // first below one and a half on every quantile counts its weight (summed in the same order).
    const int whole = q.falling ? int(std::partition_point(q.x.begin(), q.x.end(), [mean](double x) { return !(mean * x < 1.5); })
                                      - q.x.begin())
                                : SizeQuantiles::kPoints;
    double sum = 0;
    for (int i = 0; i < whole; ++i) {
        const double lots = mean * q.x[size_t(i)];
        sum += lots < 1.5 ? q.weight[size_t(i)] : q.weight[size_t(i)] * std::max(1.0, roundHalfAway(lots));
    }
    for (int i = whole; i < SizeQuantiles::kPoints; ++i)
        sum += q.weight[size_t(i)];
    return sum;
}

double tradesForTurnover(double turnover)
{
    return std::max(kFewestTradesPerDay,
                    kTradesAtReference * std::pow(std::max(0.0, turnover) / kReferenceTurnover, kTradesPower));
}

} // namespace livemarket

qint64 tradeLotsAtExactly(double mean, double u)
{
    return std::max<qint64>(1, roundToWhole(mean * paretoOf(u) / sizeQuantiles().mean));
}

namespace {

// The size factor's power x^(-1/kSizeTail) of a draw x in [1e-12, 1] to within a few parts in a
// hundred million: that of x's binary exponent from a table, times that of its mantissa m in
// [1, 2) from the curve's value, slope and bend at the one of 256 points below m (the curve's
// third derivative, at most 2.52, keeps the rest under 2.6e-8 where the curve is at least 0.66).
struct SizePower {
    static constexpr int kSteps = 256;
    static constexpr int kFractionBits = 52, kStepBits = 8;
    struct Point {
        double value = 0, slope = 0, halfBend = 0;
    };
    std::array<Point, kSteps> ofMantissa{};
    std::array<double, 64> ofExponent{}; // of 2^-k, k from 0 to 63
    // The scale to a mean of 1 as a factor (a part in 10^16 off the division's: far within
    // what the near power is off).
    double perMean = 1.0 / sizeQuantiles().mean;
    SizePower()
    {
        constexpr double c = 1.0 / kSizeTail;
        for (int i = 0; i < kSteps; ++i) {
            const double m = 1.0 + double(i) / kSteps;
            ofMantissa[size_t(i)] = {std::pow(m, -c), -c * std::pow(m, -c - 1) / kSteps,
                                     0.5 * c * (c + 1) * std::pow(m, -c - 2) / (kSteps * kSteps)};
        }
        for (int k = 0; k < 64; ++k)
            ofExponent[size_t(k)] = std::pow(2.0, double(k) * c);
    }
    // 0 where x is outside [1e-12, 1].
    double operator()(double x) const
    {
        if (!(x >= 1e-12 && x <= 1.0))
            return 0;
        quint64 bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        const int below = 1023 - int(bits >> kFractionBits); // x = m * 2^-below (no sign bit: x > 0)
        const quint64 fraction = bits & ((quint64(1) << kFractionBits) - 1);
        const auto step = size_t(fraction >> (kFractionBits - kStepBits));
        constexpr quint64 kRest = quint64(1) << (kFractionBits - kStepBits);
        const double t = double(fraction & (kRest - 1)) / double(kRest); // of a step, in [0, 1)
        const Point& p = ofMantissa[step];
        return ofExponent[size_t(below)] * (p.value + t * (p.slope + t * p.halfBend));
    }
};

const SizePower& sizePower()
{
    static const SizePower p;
    return p;
}

} // namespace

qint64 tradeLotsAt(double mean, double u)
{
    // Where every size within a millionth either side of the one the near power gives (a few
    // parts in a hundred million off the full one) rounds to the same lots, those are the lots;
    // near a half, the power is worked out in full. A size beyond 2^51 lots (or not a number)
    // goes the full way too.
    constexpr double kMargin = 1e-6;
    const SizePower& near = sizePower();
    const double power = near(std::max(u, 1e-12));
    if (power > 0) {
        const double size = mean * std::min(kSizeCap, power) * near.perMean;
        const double below = size * (1 - kMargin), above = size * (1 + kMargin);
        if (size > 0 && above < 2251799813685248.0) {
            // Of a size above 0 (above at least below): the lots of below, where above stays
            // under their next half (so rounds to them too).
            const double lots = roundHalfAway(below);
            if (above < lots + 0.5)
                return std::max<qint64>(1, qint64(lots));
        } else if (std::abs(below) < 2251799813685248.0 && std::abs(above) < 2251799813685248.0) {
            const double lots = roundHalfAway(below);
            if (lots == roundHalfAway(above))
                return std::max<qint64>(1, qint64(lots));
        }
    }
    return tradeLotsAtExactly(mean, u);
}

std::vector<std::pair<qint64, double>> LiveMarket::tradeSizes(const QString& code) const
{
    const int i = m_indexOf.value(code, -1);
    if (i < 0 || i >= int(m_tracks.size()))
        return {};
    const Track& t = m_tracks[size_t(i)];
    const SizeQuantiles& sq = sizeQuantiles();
    // The quantiles rise with their index: equal sizes are neighbours.
    std::vector<std::pair<qint64, double>> sizes;
    for (int k = 0; k < SizeQuantiles::kPoints; ++k) {
        const qint64 shares = t.quote->lotSize * std::max<qint64>(1, std::llround(t.meanLots * sq.x[size_t(k)]));
        if (!sizes.empty() && sizes.back().first == shares)
            sizes.back().second += sq.weight[size_t(k)];
        else
            sizes.emplace_back(shares, sq.weight[size_t(k)]);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

} // namespace backend

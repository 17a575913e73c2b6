#include "backend/options/VolatilitySeries.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace backend::options {

QList<std::optional<double>> historicalVolatility(const QList<double>& closes, int window)
{
    QList<std::optional<double>> out(closes.size());
    if (window < 2)
        return out;
    for (qsizetype i = window; i < closes.size(); ++i) {
        QList<double> returns;
        returns.reserve(window);
        for (qsizetype j = i - window + 1; j <= i; ++j) {
            if (!(closes[j] > 0) || !(closes[j - 1] > 0))
                break;
            returns << std::log(closes[j] / closes[j - 1]);
        }
        if (returns.size() != window)
            continue;
        double mean = 0;
        for (double r : returns)
            mean += r;
        mean /= window;
        double squares = 0;
        for (double r : returns)
            squares += (r - mean) * (r - mean);
        const double variance = squares / (window - 1);
        out[i] = std::sqrt(variance) * std::sqrt(252.0) * 100.0;
    }
    return out;
}

double atmVolatility(const ChainModel& m, double baseVol, double years)
{
    // At the forward the smile's log-moneyness terms vanish.
    return smileVolatility(m, baseVol, 1.0, 1.0, years);
}

double thirtyDayVolatility(const ChainModel& m, double baseVol, const QList<double>& expiryYears)
{
    constexpr double kMonth = 30.0 / 365.0;
    QList<double> years = expiryYears;
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    if (years.isEmpty())
        return atmVolatility(m, baseVol, kMonth);
    if (kMonth <= years.first())
        return atmVolatility(m, baseVol, years.first());
    if (kMonth >= years.last())
        return atmVolatility(m, baseVol, years.last());
    const auto after = std::lower_bound(years.begin(), years.end(), kMonth);
    const double t2 = *after;
    const double t1 = *std::prev(after);
    const double s1 = atmVolatility(m, baseVol, t1), s2 = atmVolatility(m, baseVol, t2);
    const double w1 = s1 * s1 * t1, w2 = s2 * s2 * t2;
    const double w = t2 > t1 ? w1 + (w2 - w1) * (kMonth - t1) / (t2 - t1) : w1;
    return std::sqrt(std::max(0.0, w) / kMonth);
}

double skewIndex(const ChainModel& m, double baseVol)
{
    constexpr double kMonth = 30.0 / 365.0;
    return (smileVolatility(m, baseVol, 1.0, 0.9, kMonth) - smileVolatility(m, baseVol, 1.0, 1.1, kMonth)) * 100.0;
}

QList<double> factorPath(quint32 seed, const QList<qint64>& julianDays, double halfLifeDays, double dailySd)
{
    QList<double> out(julianDays.size(), 0.0);
    if (julianDays.isEmpty())
        return out;
    const double phi = std::exp(-std::log(2.0) / std::max(0.5, halfLifeDays));
    double x = 0;
    for (qsizetype i = julianDays.size() - 1; i >= 0; --i) {
        out[i] = x;
        std::mt19937 rng(seed ^ quint32(julianDays[i] * 2654435761u));
        std::normal_distribution<double> z(0.0, 1.0);
        x = x * phi + dailySd * z(rng);
    }
    return out;
}

} // namespace backend::options

// The figures of the volatility analysis answers, as pure functions: historical volatility of
// day closes, the chains' 30-day at-the-money volatility and skew, and the seeded paths that
// carry today's implied figures back over past days.
#pragma once

#include "backend/options/OptionChains.h"

#include <QList>
#include <QString>

#include <optional>

namespace backend::options {

// Close-to-close volatility over `window` day returns, annualised by sqrt(252), in percent: the
// sample deviation of the log returns of the window closes before each day. A day with fewer
// than `window` returns behind it (or a close that is not positive among them) has none.
QList<std::optional<double>> historicalVolatility(const QList<double>& closes, int window);

// The at-the-money volatility of the smile at an expiry (a fraction).
double atmVolatility(const ChainModel& m, double baseVol, double years);
// 30 days' at-the-money volatility (a fraction): interpolated in total variance between the two
// expiries around 30 days; beyond either end of the list, that end's volatility.
double thirtyDayVolatility(const ChainModel& m, double baseVol, const QList<double>& expiryYears);
// The smile's slope at 30 days in volatility points (percent): the volatility 10 % below the
// forward less the one 10 % above it.
double skewIndex(const ChainModel& m, double baseVol);

// A mean-reverting path of log factors, one per day, oldest first, whose last value (today) is 0:
// the factor of day i before today is drawn from day i - 1's (seeded by `seed` and each day, so
// a day keeps its value whatever the length asked).
QList<double> factorPath(quint32 seed, const QList<qint64>& julianDays, double halfLifeDays, double dailySd);

} // namespace backend::options

#include "backend/market/UsOpeningCross.h"

#include "backend/market/SimulatedMarket.h"

#include <algorithm>
#include <cmath>

namespace backend::usopen {

namespace {

constexpr double kCrossShareLeast = 0.008;
constexpr double kCrossShareSpread = 0.02;
constexpr int kImbalanceSteps = 3;

} // namespace

bool takesOpeningCross(const SimSecurity& security)
{
    // 20000 a stock, 20002 a fund (ETF): what the exchanges list and trade in the extended hours.
    return security.market == 2 && security.exchangeType == u"P"
           && (security.dataType == u"20000" || security.dataType == u"20002");
}

Cross openingCross(double bookPrice, double stepUp, double stepDown, double dailyLots, qint64 lotSize, quint64 draw)
{
    Cross c;
    if (!(bookPrice > 0) || !(stepUp > 0) || !(stepDown > 0))
        return c;
    // 1 .. kImbalanceSteps steps, up or down (up where the steps down would leave no price).
    const int steps = 1 + int((draw & 0xFFFF) % quint64(kImbalanceSteps));
    bool up = ((draw >> 16) & 1) != 0;
    if (!up && bookPrice - stepDown * steps < stepDown / 2)
        up = true;
    c.price = up ? bookPrice + stepUp * steps : bookPrice - stepDown * steps;
    const double share = double((draw >> 24) & 0xFFFF) / 65536.0;
    const qint64 lots =
        std::max<qint64>(1, std::llround(std::max(0.0, dailyLots) * (kCrossShareLeast + kCrossShareSpread * share)));
    c.quantity = std::max<qint64>(1, lotSize) * lots;
    return c;
}

} // namespace backend::usopen

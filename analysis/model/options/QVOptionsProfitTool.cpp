/*
 * Values option legs and whole positions with the Black-Scholes-Merton formulas and derives
 * profits, break-even prices, greeks and expected profit from those values. The formulas in
 * qv::optionmath see only a plain Unit, which unitOf fills from a leg's texts, the parameters and
 * a price. Whole-position calls go through prepare, which reads the texts into a Position, and
 * then through profitAt or riskAt for each price. The distribution functions take horizon and
 * volatility from the parameters alone, and the expected profit joins both sides by weighting
 * profits with densities. Nothing is kept between calls.
 */
#include "analysis/model/options/QVOptionsProfitTool.h"

#include "models/chart/KLineCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::optionmath {

namespace {

constexpr double kInvSqrt2Pi = 0.3989422803558185;

double N(double x)
{
    return KLineCommon::normcdf(x);
}

double phi(double x)
{
    return std::exp(-x * x / 2) * kInvSqrt2Pi;
}

// ln(S/K) in single precision; both 0 reads as at the money.
double logMoneyness(double S, double K)
{
    if (S == 0 && K == 0)
        return 0;
    // Float rounding limits the result to about seven significant digits, so values built on it
    // differ slightly from an all-double calculation.
    return double(std::log(float(S / K)));
}

} // namespace

double d1(const Unit& u)
{
    // A negative tau would make the square root NaN; _caculateD1WithPrice reaches this without the
    // expiry check that the price and the greeks make first.
    const double rootTau = u.tau > 0 ? std::sqrt(u.tau) : 0.0;
    // The small addend keeps the divisor above zero when tau or sigma is 0. With S 105, K 100 and
    // tau 0 the result is about 0.0488 / 0.000001 = 48790, so N gives 1 and the price falls to the
    // intrinsic value.
    return (logMoneyness(u.S, u.K) + (u.r - u.q + u.sigma * u.sigma / 2) * u.tau) / (rootTau * u.sigma + 0.000001);
}

double price(const Unit& u)
{
    // A zero strike would divide by zero in d1, and a negative tau has no real square root, so
    // both take the intrinsic value. A tau of exactly 0 goes on to the formula, which the addend
    // in d1 keeps finite.
    if (u.K == 0 || u.tau < 0)
        return u.call ? std::max(0.0, u.S - u.K) : std::max(0.0, u.K - u.S);
    // With S and K 100, one year, sigma 0.2 and no rate or yield, a is 0.1 and b is -0.1, so the
    // call is worth 100 x (0.5398 - 0.4602), about 7.97.
    const double a = d1(u);
    const double b = a - std::sqrt(u.tau) * u.sigma;
    const double stock = u.S * std::exp(-u.q * u.tau);
    const double strike = u.K * std::exp(-u.r * u.tau);
    return u.call ? stock * N(a) - strike * N(b) : strike * N(-b) - stock * N(-a);
}

double delta(const Unit& u)
{
    if (u.tau < 0)
        return 0;
    const double carry = std::exp(-u.q * u.tau);
    // A put's delta is the call's less the carry factor: without dividends, N(d1) = 0.6 gives 0.6
    // for the call and -0.4 for the put.
    return u.call ? carry * N(d1(u)) : carry * (N(d1(u)) - 1);
}

double gamma(const Unit& u)
{
    if (u.tau < 0)
        return 0;
    // Calls and puts share this value, so u.call is not read. The addend keeps the divisor above
    // zero when S, sigma or tau is 0.
    return std::exp(-u.q * u.tau) * phi(d1(u)) / (std::sqrt(u.tau) * u.sigma * u.S + 0.000001);
}

double vega(const Unit& u)
{
    if (u.tau < 0)
        return 0;
    // The factor 0.01 turns the change per 1.00 of sigma into the change per percentage point. S
    // 100, one year and d1 0.1 give about 0.397 without dividends.
    return std::exp(-u.q * u.tau) * phi(d1(u)) * 0.01 * u.S * std::sqrt(u.tau);
}

double theta(const Unit& u)
{
    if (u.tau < 0)
        return 0;
    const double a = d1(u);
    const double b = a - std::sqrt(u.tau) * u.sigma;
    const double carry = std::exp(-u.q * u.tau);
    // The addend under the root keeps the time decay finite on the expiry day, when tau is 0.
    const double decay = carry * u.sigma * phi(a) * u.S / (2 * std::sqrt(u.tau + 0.000001));
    const double discounted = u.r * u.K * std::exp(-u.r * u.tau);
    const double yield = u.q * u.S * carry;
    // The terms are yearly, and 365 makes them daily. With S and K 100, one year, sigma 0.2 and no
    // rate or yield, only the decay of about 3.97 is left, so one day costs about 0.0109.
    return u.call ? (-discounted * N(b) - decay + yield * N(a)) / 365 : (discounted * N(-b) - decay - yield * N(-a)) / 365;
}

} // namespace qv::optionmath

namespace {

using qv::optionmath::Unit;

double lotOf(const QVOptionsModel& leg)
{
    // A leg without a contract model has lot size 0, so prepare gives it weight 0 and it adds
    // nothing to the position's profit or greeks.
    return leg.stockModel ? std::trunc(QVOptionsProfitTool::number(leg.stockModel->lotSize())) : 0.0;
}

double strikeOf(const QVOptionsModel& leg)
{
    return leg.stockModel ? QVOptionsProfitTool::number(leg.stockModel->strikePrice()) : 0.0;
}

bool isCall(const QVOptionsModel& leg)
{
    return leg.stockModel && leg.stockModel->isCall();
}

double sideOf(const QVOptionsModel& leg)
{
    return leg.isBuy ? 1.0 : -1.0;
}

double intrinsic(const QVOptionsModel& leg, double S)
{
    const double K = strikeOf(leg);
    return isCall(leg) ? std::max(0.0, S - K) : std::max(0.0, K - S);
}

double unitProfit(const QVOptionsModel& leg, double value)
{
    // A bought leg gains what the value exceeds the premium by, a sold leg the reverse: premium 5
    // and value 8 give 3 bought and -3 sold.
    const double c = QVOptionsProfitTool::number(leg.selectPrice);
    return leg.isBuy ? value - c : c - value;
}

// Profit of one unit valued by the model, daysShift days nearer its expiry (a leg that expires
// later, valued at the first leg's expiry).
double legValueProfit(double S, const QVOptionsProfitParam& param, const QVOptionsModel& leg, qint64 daysShift)
{
    return unitProfit(leg, qv::optionmath::price(QVOptionsProfitTool::unitOf(S, param, leg, daysShift)));
}

} // namespace

double QVOptionsProfitTool::number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

Unit QVOptionsProfitTool::unitOf(double S, const QVOptionsProfitParam& param, const QVOptionsModel& leg, qint64 daysShift)
{
    Unit u;
    u.S = S;
    u.K = strikeOf(leg);
    u.call = isCall(leg);
    // Days are counted before the division: 30 effective days, no shift and 10 days past leave 20
    // / 365, about 0.0548 years. The result may be negative, which the formulas take as expired.
    u.tau = double(float(double(leg.effectiveDays - daysShift - param.pastDay)) / 365.0f);
    // The implied volatility text and the change are both percentages: "25" with a change of 5
    // gives 0.30. A change that would push the sum below zero stops at 0.
    u.sigma = std::max(0.0, (number(leg.iv) + double(param.volChangeValue)) / 100.0);
    u.r = param.riskFreeRate;
    u.q = param.dividendRatio;
    return u;
}

QString QVOptionsProfitTool::figureText(double value)
{
    return KLineCommon::fixedDecimals(value, 3);
}

QList<double> QVOptionsProfitTool::generatePricePointsWithMinPrice(double min, double max, qint64 count)
{
    QList<double> out;
    if (count <= 0)
        return out;
    out.reserve(count);
    // Dividing by count, not count - 1, is what leaves max out: 90 to 110 in 200 points steps by
    // 0.1 and ends at 109.9.
    const double step = (max - min) / double(count);
    for (qint64 k = 0; k < count; ++k)
        out.append(min + double(k) * step);
    return out;
}

double QVOptionsProfitTool::_culculatePhi(double x)
{
    return KLineCommon::normcdf(x);
}

double QVOptionsProfitTool::culculateNormalDensity(double x)
{
    return std::exp(-x * x / 2) * 0.3989422803558185;
}

double QVOptionsProfitTool::_caculateD1WithPrice(double S, const QVOptionsProfitParam& param, const QVOptionsModel& leg)
{
    return qv::optionmath::d1(unitOf(S, param, leg));
}

double QVOptionsProfitTool::_calculateOptionTheoryPriceWithPrice(double S, const QVOptionsProfitParam& param,
                                                                 const QVOptionsModel& leg)
{
    return qv::optionmath::price(unitOf(S, param, leg));
}

double QVOptionsProfitTool::_calculateSameExpireProfitWithOption(const QVOptionsModel& leg, double S)
{
    return unitProfit(leg, intrinsic(leg, S));
}

double QVOptionsProfitTool::_calculateIntradayProfitWithPrice(double S, const QVOptionsProfitParam& param,
                                                              const QVOptionsModel& leg)
{
    return legValueProfit(S, param, leg, 0);
}

double QVOptionsProfitTool::_calculateStockProfitWithPrice(double S, const QVOptionsModel& stock)
{
    // The entry price is read from the leg's text: 100 held from 50 gain 300 at 53, and the same
    // leg sold loses 300.
    const double p = double(stock.holdCount) * (S - number(stock.selectPrice));
    return stock.isBuy ? p : -p;
}

namespace {

// A leg's numbers, read from its texts once per computation, not once per price.
struct LegNumbers {
    Unit unit;       // at the analysis date; unit.S set per price
    Unit toFirst;    // valued at the first leg's expiry (a leg expiring later)
    double weight = 0; // quantity x lot size
    double premium = 0;
    bool buy = true;
    // Decides in profitAt whether a leg is settled at its intrinsic value or still priced by the
    // model at the first leg's expiry.
    bool sameExpiryAsFirst = true;
};

// A position with its texts already turned into numbers, so that evaluating many prices parses
// nothing again. It holds no pointers to the models and stays valid after they change, but does
// not follow such changes.
struct Position {
    QList<LegNumbers> legs;
    bool hasStock = false;
    double stockCount = 0, stockEntry = 0;
    bool stockBuy = true;
    double stockLot = 0;
    bool hasLegs = false;
    bool sameExpireDate = true;
};

Position prepare(const QVOptionsProfitParam& param, const QVOptionsModel* stock, const QVOptionsProfitTool::Legs& options)
{
    Position p;
    p.sameExpireDate = param.isSameExpireDate;
    // The first list entry sets the reference expiry, so the order of the legs matters when
    // expiries differ. If that entry is null, hasLegs stays false even when later entries are
    // valid.
    const QVOptionsModel* first = options.isEmpty() ? nullptr : options.first().get();
    p.hasLegs = first != nullptr;
    const QString firstExpiry = first && first->stockModel ? first->stockModel->expireDate() : QString();
    // At the first leg's expiry a later leg has its own days less the first leg's left, wherever
    // the analysis date lies before that expiry.
    QVOptionsProfitParam atFirstExpiry = param;
    atFirstExpiry.pastDay = 0;
    for (const QVOptionsModelPtr& leg : options) {
        if (!leg)
            continue;
        LegNumbers n;
        n.unit = QVOptionsProfitTool::unitOf(0, param, *leg);
        // The expiry dates are compared as texts, so equal days written differently would count as
        // different expiries. A leg without a contract model compares as an empty text.
        n.sameExpiryAsFirst = (leg->stockModel ? leg->stockModel->expireDate() : QString()) == firstExpiry;
        // With 10 days left on the first leg and 40 on this one, the unit keeps 30 / 365 years,
        // whatever pastDay the caller's parameters hold.
        n.toFirst = first ? QVOptionsProfitTool::unitOf(0, atFirstExpiry, *leg, first->effectiveDays) : n.unit;
        n.weight = double(leg->holdCount) * lotOf(*leg);
        n.premium = QVOptionsProfitTool::number(leg->selectPrice);
        n.buy = leg->isBuy;
        p.legs.append(n);
    }
    if (stock) {
        p.hasStock = true;
        p.stockCount = double(stock->holdCount);
        p.stockEntry = QVOptionsProfitTool::number(stock->selectPrice);
        p.stockBuy = stock->isBuy;
        p.stockLot = lotOf(*stock);
    }
    return p;
}

// The position's greek at S (quantities and lot sizes in).
double riskAt(const Position& p, double S, quint64 type)
{
    double sum = 0;
    for (const LegNumbers& n : p.legs) {
        Unit u = n.unit;
        u.S = S;
        double v = 0;
        switch (type) {
        case QVOptionsProfitTool::Delta: v = qv::optionmath::delta(u); break;
        case QVOptionsProfitTool::Gamma: v = qv::optionmath::gamma(u); break;
        case QVOptionsProfitTool::Vega: v = qv::optionmath::vega(u); break;
        case QVOptionsProfitTool::Theta: v = qv::optionmath::theta(u); break;
        // An unknown type makes the whole result 0 and leaves out the stock leg too.
        default: return 0;
        }
        // The formulas give the greek of one long unit; side and weight scale it. Two sold
        // contracts of lot size 100 with delta 0.5 add -100.
        sum += v * (n.buy ? 1.0 : -1.0) * n.weight;
    }
    // The underlying moves one for one with itself, so the stock leg has a delta but no gamma,
    // vega or theta.
    if (p.hasStock && type == QVOptionsProfitTool::Delta)
        sum += (p.stockBuy ? 1.0 : -1.0) * p.stockCount * p.stockLot;
    return sum;
}

double stockProfit(const Position& p, double S)
{
    if (!p.hasStock)
        return 0;
    const double v = p.stockCount * (S - p.stockEntry);
    return p.stockBuy ? v : -v;
}

double profitOfUnit(const LegNumbers& n, double value)
{
    return n.buy ? value - n.premium : n.premium - value;
}

double intrinsicOf(const Unit& u, double S)
{
    return u.call ? std::max(0.0, S - u.K) : std::max(0.0, u.K - S);
}

// Takes the Unit by value, so setting the price here leaves the stored leg untouched for the next
// price.
double modelValue(Unit u, double S)
{
    u.S = S;
    return qv::optionmath::price(u);
}

// Profit at S: at the analysis date, or at expiry (the first leg's when expiries differ).
double profitAt(const Position& p, double S, bool isExpiry)
{
    double sum = 0;
    // Only this branch uses unit's tau and volatility; at expiry intrinsicOf reads just its strike
    // and call flag. A bought call with strike 100, premium 5 and weight 200 then makes (12 - 5) x
    // 200 = 1400 at 112.
    if (!isExpiry) {
        for (const LegNumbers& n : p.legs)
            sum += n.weight * profitOfUnit(n, modelValue(n.unit, S));
    } else if (p.sameExpireDate) {
        for (const LegNumbers& n : p.legs)
            sum += n.weight * profitOfUnit(n, intrinsicOf(n.unit, S));
    } else {
        // Without a first leg there is no expiry to value the position at, so the result is 0.
        if (!p.hasLegs)
            return 0;
        for (const LegNumbers& n : p.legs)
            sum += n.weight
                * profitOfUnit(n, n.sameExpiryAsFirst ? intrinsicOf(n.unit, S) : modelValue(n.toFirst, S));
    }
    return sum + stockProfit(p, S);
}

} // namespace

double QVOptionsProfitTool::_calculateSameExpireDateProfitWithPrice(double S, const QVOptionsModel* stock,
                                                                    const Legs& options)
{
    // Default parameters are enough, because the same-expiry branch of profitAt reads no rate,
    // volatility or day count.
    QVOptionsProfitParam same;
    same.isSameExpireDate = true;
    return profitAt(prepare(same, stock, options), S, true);
}

double QVOptionsProfitTool::_calculateDiffDuedateProfitWithPrice(double S, const QVOptionsModel* stock,
                                                                 const Legs& options, const QVOptionsProfitParam& param)
{
    // The copy forces the differing-expiries branch whatever the caller's flag says, and leaves
    // the caller's parameters unchanged.
    QVOptionsProfitParam differ = param;
    differ.isSameExpireDate = false;
    return profitAt(prepare(differ, stock, options), S, true);
}

double QVOptionsProfitTool::_calculateIntradayPositionProfitWithPrice(double S, const QVOptionsProfitParam& param,
                                                                      const QVOptionsModel* stock, const Legs& options)
{
    return profitAt(prepare(param, stock, options), S, false);
}

double QVOptionsProfitTool::calculateProfitWithPrice(double S, const QVOptionsProfitParam& param,
                                                     const QVOptionsModel* stock, const Legs& options, bool isExpiry)
{
    return profitAt(prepare(param, stock, options), S, isExpiry);
}

QList<double> QVOptionsProfitTool::calculateProfitsWithPrices(const QList<double>& prices,
                                                              const QVOptionsProfitParam& param,
                                                              const QVOptionsModel* stock, const Legs& options,
                                                              bool isExpiry)
{
    const Position p = prepare(param, stock, options);
    QList<double> out;
    out.reserve(prices.size());
    for (const double S : prices)
        out.append(profitAt(p, S, isExpiry));
    return out;
}

QList<double> QVOptionsProfitTool::calculateBEPWithPrices(const QList<double>& prices, const QVOptionsModel* stock,
                                                          const Legs& options, const QVOptionsProfitParam& param,
                                                          bool isExpire)
{
    const Position position = prepare(param, stock, options);
    // The price where the profit crosses zero between two samples of opposite signs, found by
    // halving the interval (the grid's spacing says nothing of where the zero lies), to a
    // millionth.
    const auto zeroBetween = [&](double lo, double fLo, double hi) {
        // The width limit is relative to the price, about 1e-7 at a price of 105, and the step cap
        // ends the loop even if rounding stops the interval from shrinking that far.
        for (int k = 0; k < 200 && hi - lo > 1e-9 * std::max(1.0, std::fabs(hi)); ++k) {
            const double mid = (lo + hi) / 2;
            const double f = profitAt(position, mid, isExpire);
            if (f == 0)
                return mid;
            // The end whose profit has the same sign as the middle is the one replaced, so lo and
            // hi keep opposite signs and the zero stays between them.
            if ((f < 0) == (fLo < 0)) {
                lo = mid;
                fLo = f;
            } else {
                hi = mid;
            }
        }
        return std::round((lo + hi) / 2 * 1e6) / 1e6;
    };
    QList<double> out;
    bool hasPrevious = false;
    double previousPrice = 0, previousProfit = 0;
    for (const double p : prices) {
        const double f = profitAt(position, p, isExpire);
        // Only the first price of a run of zeros is reported, since the next one has a zero before
        // it. A zero at the very first price is not reported, having nothing before it.
        if (f == 0 && hasPrevious && previousProfit != 0)
            out.append(p);
        else if (hasPrevious && ((previousProfit < 0 && f > 0) || (previousProfit > 0 && f < 0)))
            out.append(zeroBetween(previousPrice, previousProfit, p));
        hasPrevious = true;
        previousPrice = p;
        previousProfit = f;
    }
    return out;
}

double QVOptionsProfitTool::caculateSgWithParam(const QVOptionsProfitParam& param)
{
    // A parent price of 100, rate 0.05, yield 0.01 and 73 days past give 100 x exp(0.008), about
    // 100.80.
    return number(param.parentPrice) * std::exp((param.riskFreeRate - param.dividendRatio) * double(param.pastDay) / 365.0);
}

namespace {

struct Horizon {
    double t;     // years, single precision
    double sigma; // volatility of the distribution
};

Horizon horizonOf(bool isExpiry, const QVOptionsProfitParam& param)
{
    // The expiry horizon counts the days left, the other one the days from now to the analysis
    // date.
    const qint64 days = isExpiry ? param.leftDay : param.pastDay;
    // Here vix is a fraction while the change is in percentage points: 0.20 with a change of 5
    // gives 0.25.
    return {double(float(double(days)) / 365.0f),
            std::max(0.0, (param.vix * 100.0 + double(param.volChangeValue)) / 100.0)};
}

} // namespace

double QVOptionsProfitTool::calculateProbDensWithPrice(double S, bool isExpiry, const QVOptionsProfitParam& param)
{
    const Horizon h = horizonOf(isExpiry, param);
    // At expiry the distribution starts from the forward price at the analysis date and spreads
    // over the days left; otherwise it starts from the current parent price.
    const double base = isExpiry ? caculateSgWithParam(param) : number(param.parentPrice);
    const double r = param.riskFreeRate, q = param.dividendRatio;
    const double x = std::log(S / base) - (r - q - h.sigma * h.sigma / 2) * h.t;
    // The addends keep both divisors above zero when the horizon or the volatility is 0.
    const double dens = 1.0 / (std::sqrt(6.283185307179586 * h.t) * h.sigma * S + 0.000001)
        * std::exp(-x * x / (2 * h.t * h.sigma * h.sigma + 0.000001));
    // A base price of 0 or a negative horizon can produce NaN, which would spoil the whole sum of
    // an expected profit; such a price counts as density 0.
    return std::isfinite(dens) ? dens : 0.0;
}

double QVOptionsProfitTool::calculateProbWithStockPrice(double S, bool isExpiry, double Sg,
                                                        const QVOptionsProfitParam& param)
{
    // The base price is the caller's choice. To agree with calculateProbDensWithPrice, Sg must be
    // the caculateSgWithParam value at expiry and the parent price at the analysis date.
    const Horizon h = horizonOf(isExpiry, param);
    const double r = param.riskFreeRate, q = param.dividendRatio;
    const double x = std::log(S / Sg) - (r - q - h.sigma * h.sigma / 2) * h.t;
    const double rootT = double(std::sqrt(float(h.t)));
    const double p = KLineCommon::normcdf(x / (rootT * h.sigma + 0.000001));
    return std::isnan(p) ? 0.0 : p;
}

double QVOptionsProfitTool::caculateExpectedProfitWithPrices(const QList<double>& prices,
                                                             const QVOptionsProfitParam& param,
                                                             const QVOptionsModel* stock, const Legs& options,
                                                             bool isExpiry)
{
    if (prices.size() < 2)
        return 0;
    // Each price's profit as the curve of the same choice shows it: at expiry the legs that expire
    // later keep their time value at the first expiry.
    const Position position = prepare(param, stock, options);
    const auto g = [&](double p) {
        // The densities are not rescaled to total 1, so probability outside the given prices is
        // simply missing from the result; the prices should span the range that matters.
        return profitAt(position, p, isExpiry) * calculateProbDensWithPrice(p, isExpiry, param);
    };
    double sum = 0;
    double previous = g(prices.first());
    for (qsizetype i = 1; i < prices.size(); ++i) {
        const double current = g(prices[i]);
        // Trapezoid rule: weighted profits of 0.2 and 0.4 at prices 1 apart add 0.3. The absolute
        // spacing gives descending prices the same sign as ascending ones.
        sum += std::fabs(prices[i] - prices[i - 1]) * (current + previous) / 2;
        previous = current;
    }
    return sum;
}

double QVOptionsProfitTool::_calculateOptiontThetaWithPrice(double S, const QVOptionsProfitParam& param,
                                                            const QVOptionsModel& leg)
{
    return qv::optionmath::theta(unitOf(S, param, leg));
}

double QVOptionsProfitTool::calculateSingleRiskAnalysisWithPrice(double S, quint64 riskAnalysisType,
                                                                 const QVOptionsProfitParam& param,
                                                                 const QVOptionsModel& leg, bool isOptions)
{
    if (riskAnalysisType > Theta)
        return 0;
    const double side = sideOf(leg);
    // Stock needs no model: one unit has delta 1 or -1 by its side and no other greek.
    if (!isOptions)
        return riskAnalysisType == Delta ? side : 0.0;
    const Unit u = unitOf(S, param, leg);
    switch (riskAnalysisType) {
    case Delta: return qv::optionmath::delta(u) * side;
    case Gamma: return qv::optionmath::gamma(u) * side;
    case Vega: return qv::optionmath::vega(u) * side;
    // Only Theta can get here, as larger types have already returned.
    default: return qv::optionmath::theta(u) * side;
    }
}

double QVOptionsProfitTool::calculateRiskAnalysisWithPrice(double S, quint64 riskAnalysisType,
                                                           const QVOptionsProfitParam& param,
                                                           const QVOptionsModel* stock, const Legs& options)
{
    if (riskAnalysisType > Theta)
        return 0;
    return riskAt(prepare(param, stock, options), S, riskAnalysisType);
}

QList<double> QVOptionsProfitTool::calculateRiskAnalysisWithPrices(const QList<double>& prices, quint64 riskAnalysisType,
                                                                   const QVOptionsProfitParam& param,
                                                                   const QVOptionsModel* stock, const Legs& options)
{
    QList<double> out;
    out.reserve(prices.size());
    if (riskAnalysisType > Theta) {
        // An unknown type still yields one zero per price, so the result always lines up with the
        // prices.
        out.fill(0.0, prices.size());
        return out;
    }
    const Position p = prepare(param, stock, options);
    for (const double S : prices)
        out.append(riskAt(p, S, riskAnalysisType));
    return out;
}

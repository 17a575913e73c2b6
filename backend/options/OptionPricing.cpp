#include "backend/options/OptionPricing.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace backend::options {

namespace {

constexpr double kInvSqrt2Pi = 0.39894228040143267794;

double density(double x)
{
    return kInvSqrt2Pi * std::exp(-0.5 * x * x);
}

bool valid(const Contract& c)
{
    return std::isfinite(c.spot) && std::isfinite(c.strike) && std::isfinite(c.years) && std::isfinite(c.rate)
        && std::isfinite(c.yield) && std::isfinite(c.vol) && c.spot > 0 && c.strike > 0 && c.years >= 0 && c.vol >= 0;
}

double intrinsic(const Contract& c)
{
    return c.call ? std::max(0.0, c.spot - c.strike) : std::max(0.0, c.strike - c.spot);
}

// The European price alone (the search below calls it often).
double europeanPrice(const Contract& c)
{
    const double stock = c.spot * std::exp(-c.yield * c.years);
    const double strike = c.strike * std::exp(-c.rate * c.years);
    const double sd = c.vol * std::sqrt(c.years);
    if (sd <= 0)
        return c.call ? std::max(0.0, stock - strike) : std::max(0.0, strike - stock);
    const double d1 = (std::log(stock / strike) + 0.5 * sd * sd) / sd;
    const double d2 = d1 - sd;
    return c.call ? stock * normalCdf(d1) - strike * normalCdf(d2) : strike * normalCdf(-d2) - stock * normalCdf(-d1);
}

} // namespace

double normalCdf(double x)
{
    return 0.5 * std::erfc(-x * 0.70710678118654752440);
}

Valuation blackScholesMerton(const Contract& c)
{
    Valuation v;
    if (!valid(c))
        return v;
    const double qf = std::exp(-c.yield * c.years);
    const double rf = std::exp(-c.rate * c.years);
    const double sd = c.vol * std::sqrt(c.years);
    if (sd <= 0) {
        // At expiry or without volatility: the discounted payoff of the forward.
        v.price = europeanPrice(c);
        const bool inMoney = c.call ? c.spot * qf > c.strike * rf : c.strike * rf > c.spot * qf;
        v.delta = inMoney ? (c.call ? qf : -qf) : 0.0;
        v.rho = inMoney ? (c.call ? 1 : -1) * c.strike * c.years * rf : 0.0;
        v.theta = inMoney ? (c.call ? 1 : -1) * (c.yield * c.spot * qf - c.rate * c.strike * rf) : 0.0;
        return v;
    }
    const double d1 = (std::log(c.spot / c.strike) + (c.rate - c.yield) * c.years) / sd + 0.5 * sd;
    const double d2 = d1 - sd;
    const double pdf = density(d1);
    const double rootT = std::sqrt(c.years);
    v.gamma = qf * pdf / (c.spot * sd);
    v.vega = c.spot * qf * pdf * rootT;
    const double decay = -c.spot * qf * pdf * c.vol / (2 * rootT);
    if (c.call) {
        v.price = c.spot * qf * normalCdf(d1) - c.strike * rf * normalCdf(d2);
        v.delta = qf * normalCdf(d1);
        v.theta = decay - c.rate * c.strike * rf * normalCdf(d2) + c.yield * c.spot * qf * normalCdf(d1);
        v.rho = c.strike * c.years * rf * normalCdf(d2);
    } else {
        v.price = c.strike * rf * normalCdf(-d2) - c.spot * qf * normalCdf(-d1);
        v.delta = -qf * normalCdf(-d1);
        v.theta = decay + c.rate * c.strike * rf * normalCdf(-d2) - c.yield * c.spot * qf * normalCdf(-d1);
        v.rho = -c.strike * c.years * rf * normalCdf(-d2);
    }
    return v;
}

std::optional<double> impliedVolatility(double price, const Contract& contract)
{
    Contract c = contract;
    c.vol = 0;
    if (!valid(c) || !std::isfinite(price) || c.years <= 0)
        return std::nullopt;
    const double stock = c.spot * std::exp(-c.yield * c.years);
    const double strike = c.strike * std::exp(-c.rate * c.years);
    const double lower = c.call ? std::max(0.0, stock - strike) : std::max(0.0, strike - stock);
    const double upper = c.call ? stock : strike;
    if (!(price > lower) || !(price < upper))
        return std::nullopt;

    const auto at = [&](double vol) {
        c.vol = vol;
        return europeanPrice(c);
    };
    // A bracket [lo, hi] whose prices straddle the target; the price rises with volatility.
    double lo = 0, hi = 1;
    while (at(hi) < price) {
        lo = hi;
        hi *= 2;
        if (hi > 1e4)
            return std::nullopt;
    }
    // Start from the at-the-money approximation, kept inside the bracket.
    double vol = std::sqrt(2 * M_PI / c.years) * price / c.spot;
    if (!(vol > lo && vol < hi))
        vol = 0.5 * (lo + hi);
    for (int i = 0; i < 200; ++i) {
        const double diff = at(vol) - price;
        if (diff == 0)
            return vol;
        if (diff > 0)
            hi = vol;
        else
            lo = vol;
        const double sd = vol * std::sqrt(c.years);
        const double d1 = (std::log(stock / strike) + 0.5 * sd * sd) / sd;
        const double vega = stock * density(d1) * std::sqrt(c.years);
        double next = vega > 0 ? vol - diff / vega : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - vol) <= 1e-15 * std::max(1.0, vol) || hi - lo <= 1e-15 * std::max(1.0, hi))
            return next;
        vol = next;
    }
    return vol;
}

double baroneAdesiWhaley(const Contract& c)
{
    if (!valid(c))
        return 0;
    const double variance = c.vol * c.vol * c.years;
    const double rf = std::exp(-c.rate * c.years);
    const double qf = std::exp(-c.yield * c.years);
    Contract european = c;
    const double europeanValue = europeanPrice(european);
    if (variance <= 0)
        return std::max(europeanValue, intrinsic(c));
    if (qf >= 1.0 && c.call)
        return europeanValue;

    const double K = c.strike;
    const double sd = std::sqrt(variance);
    const double n = 2.0 * std::log(qf / rf) / variance;
    const double m = -2.0 * std::log(rf) / variance;
    const double bT = std::log(qf / rf);
    const double kk = std::fabs(rf - 1.0) > 1e-12 ? -2.0 * std::log(rf) / (variance * (1.0 - rf)) : 2.0 / variance;
    const double sign = c.call ? 1.0 : -1.0;
    const double Q = (-(n - 1.0) + sign * std::sqrt((n - 1.0) * (n - 1.0) + 4.0 * kk)) / 2.0;

    // Forward-measure Black price of the option at spot s, discounted.
    const auto black = [&](double s) {
        Contract at = c;
        at.spot = s;
        return europeanPrice(at);
    };
    const auto d1Of = [&](double s) { return (std::log(s * qf / rf / K) + 0.5 * variance) / sd; };

    // The critical price: a seed from the perpetual option, then Newton's method.
    const double qu = (-(n - 1.0) + sign * std::sqrt((n - 1.0) * (n - 1.0) + 4.0 * m)) / 2.0;
    const double su = K / (1.0 - 1.0 / qu);
    double si;
    if (c.call) {
        const double h = -(bT + 2.0 * sd) * K / (su - K);
        si = K + (su - K) * (1.0 - std::exp(h));
    } else {
        const double h = (bT - 2.0 * sd) * K / (K - su);
        si = su + (K - su) * std::exp(h);
    }
    double d1 = d1Of(si);
    double lhs, rhs, bi;
    const auto evaluate = [&] {
        d1 = d1Of(si);
        if (c.call) {
            lhs = si - K;
            rhs = black(si) + (1 - qf * normalCdf(d1)) * si / Q;
            bi = qf * normalCdf(d1) * (1 - 1 / Q) + (1 - qf * density(d1) / sd) / Q;
        } else {
            lhs = K - si;
            rhs = black(si) - (1 - qf * normalCdf(-d1)) * si / Q;
            bi = -qf * normalCdf(-d1) * (1 - 1 / Q) - (1 + qf * density(-d1) / sd) / Q;
        }
    };
    evaluate();
    for (int i = 0; i < 1000 && std::fabs(lhs - rhs) / K > 1e-6; ++i) {
        si = c.call ? (K + rhs - bi * si) / (1 - bi) : (K - rhs + bi * si) / (1 + bi);
        evaluate();
    }
    const double a = sign * (si / Q) * (1.0 - qf * normalCdf(sign * d1));
    if (c.call)
        return c.spot < si ? europeanValue + a * std::pow(c.spot / si, Q) : c.spot - K;
    return c.spot > si ? europeanValue + a * std::pow(c.spot / si, Q) : K - c.spot;
}

double binomialTree(const Contract& c, bool american, int steps)
{
    if (!valid(c) || steps < 1)
        return 0;
    if (c.years <= 0 || c.vol <= 0)
        return american ? std::max(europeanPrice(c), intrinsic(c)) : europeanPrice(c);
    const double dt = c.years / steps;
    const double dx = c.vol * std::sqrt(dt);
    const double drift = (c.rate - c.yield - 0.5 * c.vol * c.vol) * dt;
    const double pu = 0.5 + 0.5 * drift / dx;
    const double pd = 1.0 - pu;
    const double discount = std::exp(-c.rate * dt);
    const auto payoff = [&](double s) { return c.call ? std::max(0.0, s - c.strike) : std::max(0.0, c.strike - s); };
    const auto spotAt = [&](int i, int j) { return c.spot * std::exp(double(2 * j - i) * dx); };

    std::vector<double> values(size_t(steps) + 1);
    for (int j = 0; j <= steps; ++j)
        values[size_t(j)] = payoff(spotAt(steps, j));
    for (int i = steps - 1; i >= 0; --i) {
        for (int j = 0; j <= i; ++j) {
            double v = (pd * values[size_t(j)] + pu * values[size_t(j) + 1]) * discount;
            if (american)
                v = std::max(v, payoff(spotAt(i, j)));
            values[size_t(j)] = v;
        }
    }
    return values[0];
}

} // namespace backend::options

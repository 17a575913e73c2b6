#include "backend/options/OptionPricing.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

namespace {

// Without volatility the spot moves with the carry alone: an American option is worth the best of
// its discounted payoffs over the exercise times, that is now, at expiry or where the discounted
// payoff of the forward turns (d/dt of S e^-qt - K e^-rt vanishes once at most).
Valuation deterministicAmerican(const Contract& c)
{
    const double sign = c.call ? 1.0 : -1.0;
    const auto payoffAt = [&](double t) {
        return std::max(0.0, sign * (c.spot * std::exp(-c.yield * t) - c.strike * std::exp(-c.rate * t)));
    };
    double best = 0, bestAt = 0;
    auto consider = [&](double t) {
        if (!(t >= 0 && t <= c.years))
            return;
        const double v = payoffAt(t);
        if (v > best) {
            best = v;
            bestAt = t;
        }
    };
    consider(0);
    consider(c.years);
    if (c.rate != c.yield && c.rate * c.yield > 0)
        consider(std::log(c.rate * c.strike / (c.yield * c.spot)) / (c.rate - c.yield));
    Valuation v;
    v.price = best;
    v.delta = best > 0 ? sign * std::exp(-c.yield * bestAt) : 0.0;
    return v;
}

// The quadratic approximation's early exercise: beyond the critical price the option is exercised,
// short of it it is worth the European price and weight x (S / critical)^power.
struct EarlyExercise {
    double critical = 0;
    double weight = 0;
    double power = 0;
};

// The critical price solves "exercise value = European value + the premium term", found inside a
// bracket whose ends bound it (the strike on one side), by Newton steps that bisect where they
// would leave it. None where there is no such price: early exercise then never pays.
std::optional<EarlyExercise> earlyExercise(const Contract& c)
{
    const double variance = c.vol * c.vol * c.years;
    const double rf = std::exp(-c.rate * c.years);
    const double qf = std::exp(-c.yield * c.years);
    const double K = c.strike;
    const double sd = std::sqrt(variance);
    const double n = 2.0 * std::log(qf / rf) / variance;
    const double m = -2.0 * std::log(rf) / variance;
    const double kk = std::fabs(rf - 1.0) > 1e-12 ? m / (1.0 - rf) : 2.0 / variance;
    const double sign = c.call ? 1.0 : -1.0;
    const double Q = (-(n - 1.0) + sign * std::sqrt((n - 1.0) * (n - 1.0) + 4.0 * kk)) / 2.0;
    if (!std::isfinite(Q) || Q == 0)
        return std::nullopt;

    const auto d1Of = [&](double s) { return (std::log(s * qf / rf / K) + 0.5 * variance) / sd; };
    // g(s) = exercise value - European value - premium term (negative at the strike), and its slope.
    const auto g = [&](double s, double* slope) {
        Contract at = c;
        at.spot = s;
        const double black = europeanPrice(at);
        const double d1 = d1Of(s);
        if (c.call) {
            if (slope)
                *slope = 1 - (qf * normalCdf(d1) * (1 - 1 / Q) + (1 - qf * density(d1) / sd) / Q);
            return s - K - black - (1 - qf * normalCdf(d1)) * s / Q;
        }
        if (slope)
            *slope = -1 - (-qf * normalCdf(-d1) * (1 - 1 / Q) - (1 + qf * density(d1) / sd) / Q);
        return K - s - black + (1 - qf * normalCdf(-d1)) * s / Q;
    };

    // Seed from the perpetual option's critical price.
    const double qu = (-(n - 1.0) + sign * std::sqrt((n - 1.0) * (n - 1.0) + 4.0 * m)) / 2.0;
    const double su = K / (1.0 - 1.0 / qu);
    const double bT = std::log(qf / rf);
    double seed = c.call ? K + (su - K) * (1.0 - std::exp(-(bT + 2.0 * sd) * K / (su - K)))
                         : su + (K - su) * std::exp((bT - 2.0 * sd) * K / (K - su));

    // The bracket: `inside` where g < 0 (the strike), `beyond` where g > 0.
    double inside = K;
    double beyond = std::isfinite(seed) && (c.call ? seed > K : seed > 0 && seed < K) ? seed : (c.call ? 2 * K : K / 2);
    for (int i = 0; g(beyond, nullptr) <= 0; ++i) {
        if (i == 80)
            return std::nullopt;
        inside = beyond;
        beyond = c.call ? beyond * 2 : beyond / 2;
    }
    double s = 0.5 * (inside + beyond);
    for (int i = 0; i < 200; ++i) {
        double slope = 0;
        const double value = g(s, &slope);
        if (value == 0)
            break;
        (value < 0 ? inside : beyond) = s;
        double next = slope != 0 ? s - value / slope : 0.5 * (inside + beyond);
        const double lo = std::min(inside, beyond), hi = std::max(inside, beyond);
        if (!(next > lo && next < hi))
            next = 0.5 * (inside + beyond);
        const bool done = std::fabs(next - s) <= 1e-14 * s || hi - lo <= 1e-14 * hi;
        s = next;
        if (done)
            break;
    }
    const double d1 = d1Of(s);
    EarlyExercise e;
    e.critical = s;
    e.power = Q;
    e.weight = sign * (s / Q) * (1.0 - qf * normalCdf(sign * d1));
    if (!std::isfinite(e.weight) || e.weight < 0)
        return std::nullopt;
    return e;
}

// Price, delta and gamma by the quadratic approximation (the other greeks left at 0).
Valuation bawCore(const Contract& c)
{
    if (c.vol <= 0)
        return deterministicAmerican(c);
    Valuation v = blackScholesMerton(c);
    v.vega = v.theta = v.rho = 0;
    const bool neverEarly = c.call ? c.yield <= 0 : c.rate <= 0;
    if (!neverEarly) {
        if (const auto e = earlyExercise(c)) {
            const bool exercised = c.call ? c.spot >= e->critical : c.spot <= e->critical;
            if (exercised) {
                v = intrinsicValuation(c);
            } else {
                const double ratio = std::pow(c.spot / e->critical, e->power);
                v.price += e->weight * ratio;
                v.delta += e->weight * e->power * ratio / c.spot;
                v.gamma += e->weight * e->power * (e->power - 1) * ratio / (c.spot * c.spot);
            }
        }
    }
    // Never below the European price nor the value of exercising now.
    const Valuation now = intrinsicValuation(c);
    if (!std::isfinite(v.price) || v.price < now.price)
        v = now;
    const double european = europeanPrice(c);
    if (v.price < european) {
        v = blackScholesMerton(c);
        v.vega = v.theta = v.rho = 0;
    }
    return v;
}

// The slope of f at x: central where x - h stays at or above `lowest`, else one-sided upwards
// (second order).
template <typename F>
double slopeAt(F f, double x, double h, double lowest)
{
    if (x - h >= lowest)
        return (f(x + h) - f(x - h)) / (2 * h);
    return (-3 * f(x) + 4 * f(x + h) - f(x + 2 * h)) / (2 * h);
}

// Rho and (all) vega and theta of a price function by prices at nearby inputs.
template <typename Price>
void bumpedGreeks(const Contract& c, Price price, double volStep, double rateStep, bool all, Valuation& v)
{
    v.rho = slopeAt(
        [&](double x) {
            Contract k = c;
            k.rate = x;
            return price(k);
        },
        c.rate, rateStep, c.rate >= 0 ? 0.0 : -HUGE_VAL);
    if (!all)
        return;
    v.vega = slopeAt(
        [&](double x) {
            Contract k = c;
            k.vol = x;
            return price(k);
        },
        c.vol, volStep, 0.0);
    v.theta = -slopeAt(
        [&](double x) {
            Contract k = c;
            k.years = x;
            return price(k);
        },
        c.years, 1e-3 * c.years, 0.0);
}

// The tree's values at today's node and at the nodes of its first two steps.
struct TreeNodes {
    double v0 = 0;
    double v1[2] = {0, 0};
    double v2[3] = {0, 0, 0};
    double dx = 0, dt = 0;
};

TreeNodes treeNodes(const Contract& c, bool american, int steps)
{
    TreeNodes t;
    t.dt = c.years / steps;
    const double drift = (c.rate - c.yield - 0.5 * c.vol * c.vol) * t.dt;
    t.dx = c.vol * std::sqrt(t.dt);
    // A drift larger than a jump leaves no probability between 0 and 1: widen the jumps to hold it.
    if (std::fabs(drift) > t.dx)
        t.dx = std::sqrt(t.dx * t.dx + drift * drift);
    const double pu = 0.5 + 0.5 * drift / t.dx;
    const double pd = 1.0 - pu;
    const double discount = std::exp(-c.rate * t.dt);
    const auto payoff = [&](double s) { return c.call ? std::max(0.0, s - c.strike) : std::max(0.0, c.strike - s); };
    const auto spotAt = [&](int i, int j) { return c.spot * std::exp(double(2 * j - i) * t.dx); };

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
        if (i == 2)
            std::copy_n(values.begin(), 3, t.v2);
        if (i == 1)
            std::copy_n(values.begin(), 2, t.v1);
    }
    t.v0 = values[0];
    return t;
}

// Vega on a lattice that stays put: a tree of N steps at volatility v has nodes vol x sqrt(T / N)
// apart in the log price, so trees of N + m and N - m steps (m even, the last step's nodes on the
// same places) at v x sqrt((N +- m) / N) share every node with it and differ in volatility alone.
// Moving the nodes instead (another volatility at the same steps) shifts the strike among them,
// and that shift, not the volatility, would steer the difference. Where a low volatility widens
// the jumps the nodes no longer follow the volatility: there the volatility is stepped as it is.
double latticeVega(const Contract& c, bool american, int steps)
{
    // A step of at most a twentieth of the volatility: 5 % more and fewer steps at the most.
    const double h = std::min(0.01, 0.05 * c.vol);
    const double dt = c.years / steps;
    const double drift = (c.rate - c.yield - 0.5 * c.vol * c.vol) * dt;
    const auto priced = [&](double vol, int n) {
        Contract k = c;
        k.vol = vol;
        return binomialTree(k, american, n);
    };
    if (std::fabs(drift) > c.vol * std::sqrt(dt))
        return (priced(c.vol + h, steps) - priced(c.vol - h, steps)) / (2 * h);
    int m = 2 * std::max(1, int(std::lround(0.5 * steps * (2 * h / c.vol))));
    m = std::min(m, 2 * std::max(1, steps / 4));
    const double up = c.vol * std::sqrt(double(steps + m) / steps);
    const double down = c.vol * std::sqrt(double(steps - m) / steps);
    return (priced(up, steps + m) - priced(down, steps - m)) / (up - down);
}

} // namespace

Valuation intrinsicValuation(const Contract& c)
{
    Valuation v;
    if (!valid(c))
        return v;
    v.price = intrinsic(c);
    v.delta = v.price > 0 ? (c.call ? 1.0 : -1.0) : 0.0;
    return v;
}

double baroneAdesiWhaley(const Contract& c)
{
    if (!valid(c))
        return 0;
    if (c.years <= 0)
        return intrinsic(c);
    return bawCore(c).price;
}

Valuation baroneAdesiWhaleyValuation(const Contract& c)
{
    if (!valid(c))
        return {};
    if (c.years <= 0)
        return intrinsicValuation(c);
    Valuation v = bawCore(c);
    bumpedGreeks(c, [](const Contract& k) { return baroneAdesiWhaley(k); }, std::max(1e-3 * c.vol, 1e-6), 1e-4, true,
                 v);
    return v;
}

double binomialTree(const Contract& c, bool american, int steps)
{
    if (!valid(c) || steps < 1)
        return 0;
    if (c.years <= 0)
        return intrinsic(c);
    if (c.vol <= 0)
        return american ? deterministicAmerican(c).price : europeanPrice(c);
    return treeNodes(c, american, steps).v0;
}

Valuation binomialTreeValuation(const Contract& c, bool american, int steps)
{
    if (!valid(c) || steps < 1)
        return {};
    if (c.years <= 0)
        return intrinsicValuation(c);
    Valuation v;
    if (c.vol <= 0) {
        v = american ? deterministicAmerican(c) : blackScholesMerton(c);
    } else {
        steps = std::max(steps, 2);
        const TreeNodes t = treeNodes(c, american, steps);
        const double sd = c.spot * std::exp(-t.dx), su = c.spot * std::exp(t.dx);
        const double sdd = c.spot * std::exp(-2 * t.dx), suu = c.spot * std::exp(2 * t.dx);
        v.price = t.v0;
        v.delta = (t.v1[1] - t.v1[0]) / (su - sd);
        v.gamma = ((t.v2[2] - t.v2[1]) / (suu - c.spot) - (t.v2[1] - t.v2[0]) / (c.spot - sdd)) / (0.5 * (suu - sdd));
        v.theta = (t.v2[1] - t.v0) / (2 * t.dt);
    }
    // Rho from trees at a nearby rate (the rate moves the probabilities, not the nodes); without
    // volatility vega and theta too.
    bumpedGreeks(c, [&](const Contract& k) { return binomialTree(k, american, steps); }, 0.01, 1e-3, c.vol <= 0, v);
    // No option is worth less at a higher volatility: a negative vega is the lattice's own noise (at
    // a volatility so low that the drift outweighs a jump many times over).
    if (c.vol > 0)
        v.vega = std::max(0.0, latticeVega(c, american, steps));
    return v;
}

} // namespace backend::options

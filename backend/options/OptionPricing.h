// The back end's own option pricing, from which its option chains, volatility series, warrants
// and calculator answers are made: Black-Scholes-Merton with a continuous dividend yield (price
// and greeks), implied volatility, the Barone-Adesi-Whaley approximation of American options and a
// Cox-Ross-Rubinstein tree with early exercise.
#pragma once

#include <optional>

namespace backend::options {

struct Contract {
    double spot = 0;
    double strike = 0;
    double years = 0;  // to expiry
    double rate = 0;   // continuously compounded, a fraction per year
    double yield = 0;  // continuous dividend yield
    double vol = 0;    // a fraction per year
    bool call = true;
};

// Price and greeks; vega and rho per 1.0 of volatility and rate, theta per year.
struct Valuation {
    double price = 0, delta = 0, gamma = 0, vega = 0, theta = 0, rho = 0;
};

double normalCdf(double x);

Valuation blackScholesMerton(const Contract& c);

// The volatility whose European price is `price` (c.vol ignored): a Newton search on vega kept
// inside a shrinking bracket (bisection where Newton would leave it). None when the price lies
// outside the no-arbitrage bounds (at or below the discounted intrinsic value, at or above the
// discounted spot for a call or strike for a put), or the inputs are not a contract.
std::optional<double> impliedVolatility(double price, const Contract& c);

// The value of exercising now and its greeks: delta 1 (a call) or -1 (a put) in the money, 0 at
// and out of it; gamma, vega, theta and rho 0. What every model gives with no time left.
Valuation intrinsicValuation(const Contract& c);

// American price by the quadratic approximation, never below the European price nor the intrinsic
// value. Where early exercise never pays (a call without dividends, a put at a rate of 0 or below,
// where the approximation has no critical price) it is the European price; without volatility the
// best of exercising now, at expiry or at the moment the forward's discounted payoff peaks.
double baroneAdesiWhaley(const Contract& c);
// Its price and greeks: delta and gamma from the approximation's own closed form, vega, rho and
// theta (the change as the years to expiry fall) from prices at nearby inputs, a small step
// relative to each input; the rate is not stepped below 0 when it is not below 0 itself.
Valuation baroneAdesiWhaleyValuation(const Contract& c);

// Price on a recombining tree of `steps` steps with equal up and down jumps of vol x sqrt(dt)
// in the log price and the drift in the probabilities (jumps widened to keep the probabilities
// between 0 and 1 where a low volatility would leave them); american: early exercise at every node.
double binomialTree(const Contract& c, bool american, int steps = 500);
// Its price and greeks: delta and gamma from the nodes of the first two steps, theta from the node
// two steps on at today's spot, vega and rho from trees of the same steps at a volatility up to
// 0.01 away and a rate 0.001 away (not below 0 when the rate is not).
Valuation binomialTreeValuation(const Contract& c, bool american, int steps = 500);

} // namespace backend::options

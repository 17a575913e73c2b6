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

// American price by the quadratic approximation (early exercise never pays for a call without
// dividends: the European price).
double baroneAdesiWhaley(const Contract& c);

// Price on a recombining tree of `steps` steps with equal up and down jumps of vol x sqrt(dt)
// in the log price and the drift in the probabilities; american: early exercise at every node.
double binomialTree(const Contract& c, bool american, int steps = 500);

} // namespace backend::options

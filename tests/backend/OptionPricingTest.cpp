// The back end's option pricing against an independent library's figures (prices, greeks, the
// American approximation and the tree), the identities a price model must keep, the tree's
// convergence and early exercise, and the implied volatility search.
#include "backend/options/OptionPricing.h"
#include "tests/support/OptionReferences.h"

#include <gtest/gtest.h>

#include <cmath>

namespace optionpricingtest {

using backend::options::Contract;

Contract contractOf(const qvtest::OptionReference& r)
{
    return {r.spot, r.strike, r.days / 365.0, r.rate, r.yield, r.vol, r.call};
}

::testing::AssertionResult close(double got, double want, double relative, double absolute)
{
    const double err = std::fabs(got - want);
    if (err <= absolute || err <= relative * std::fabs(want))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got << ", want " << want << " (error " << err << ")";
}

} // namespace optionpricingtest

using namespace optionpricingtest;

TEST(OptionPricing, AgreesWithTheReferenceLibrary)
{
    const auto rows = qvtest::optionReferences();
    ASSERT_EQ(rows.size(), 432);
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.call ? "call" : "put") << " S " << r.spot << " K " << r.strike << " days "
                                        << r.days << " r " << r.rate << " q " << r.yield << " vol " << r.vol);
        const Contract c = contractOf(r);
        const auto v = backend::options::blackScholesMerton(c);
        EXPECT_TRUE(close(v.price, r.price, 1e-9, 1e-12));
        EXPECT_TRUE(close(v.delta, r.delta, 1e-9, 1e-12));
        EXPECT_TRUE(close(v.gamma, r.gamma, 1e-9, 1e-12));
        EXPECT_TRUE(close(v.vega, r.vega, 1e-9, 1e-12));
        EXPECT_TRUE(close(v.theta, r.theta, 1e-9, 1e-12));
        EXPECT_TRUE(close(v.rho, r.rho, 1e-9, 1e-12));
        // The library stops its search for the critical price once both sides of its equation agree
        // to 1e-6 of the strike; ours solves it to rounding, which moves the price by up to about
        // 2e-7 of the strike.
        EXPECT_TRUE(close(backend::options::baroneAdesiWhaley(c), r.baw, 1e-6, 2.5e-7 * r.strike));
        EXPECT_TRUE(close(backend::options::binomialTree(c, false, 500), r.crrEuropean, 1e-6, 1e-9));
        EXPECT_TRUE(close(backend::options::binomialTree(c, true, 500), r.crrAmerican, 1e-6, 1e-9));
    }
}

TEST(OptionPricing, ParityAndGreeksAsDerivativesOfThePrice)
{
    for (const double q : {0.0, 0.04}) {
        for (const double years : {0.05, 0.5, 2.0}) {
            for (const double strike : {80.0, 100.0, 125.0}) {
                SCOPED_TRACE(testing::Message() << "q " << q << " years " << years << " K " << strike);
                Contract call{100, strike, years, 0.03, q, 0.35, true};
                Contract put = call;
                put.call = false;
                const auto c = backend::options::blackScholesMerton(call);
                const auto p = backend::options::blackScholesMerton(put);
                EXPECT_NEAR(c.price - p.price, 100 * std::exp(-q * years) - strike * std::exp(-0.03 * years), 1e-10);
                for (const Contract& k : {call, put}) {
                    const auto v = backend::options::blackScholesMerton(k);
                    const auto priced = [&](auto change) {
                        Contract x = k;
                        change(x);
                        return backend::options::blackScholesMerton(x).price;
                    };
                    const double h = 1e-3;
                    const double up = priced([&](Contract& x) { x.spot += h; });
                    const double down = priced([&](Contract& x) { x.spot -= h; });
                    EXPECT_TRUE(close(v.delta, (up - down) / (2 * h), 1e-4, 1e-8));
                    EXPECT_TRUE(close(v.gamma, (up - 2 * v.price + down) / (h * h), 1e-3, 1e-6));
                    EXPECT_TRUE(close(v.vega, (priced([&](Contract& x) { x.vol += h; }) - priced([&](Contract& x) { x.vol -= h; })) / (2 * h), 1e-4, 1e-8));
                    EXPECT_TRUE(close(v.rho, (priced([&](Contract& x) { x.rate += h; }) - priced([&](Contract& x) { x.rate -= h; })) / (2 * h), 1e-4, 1e-8));
                    // Theta is the change as time passes: the years to expiry fall (a step in
                    // proportion to them: theta's own slope grows steeply near expiry).
                    const double ht = k.years * 1e-3;
                    const double theta = -(priced([&](Contract& x) { x.years += ht; }) - priced([&](Contract& x) { x.years -= ht; })) / (2 * ht);
                    EXPECT_TRUE(close(v.theta, theta, 1e-4, 1e-8));
                }
            }
        }
    }
}

TEST(OptionPricing, TreeConvergesAndExercisesEarly)
{
    const Contract european{100, 100, 1.0, 0.05, 0.0, 0.25, true};
    const double exact = backend::options::blackScholesMerton(european).price;
    const double err250 = std::fabs(backend::options::binomialTree(european, false, 250) - exact);
    const double err500 = std::fabs(backend::options::binomialTree(european, false, 500) - exact);
    EXPECT_LT(err500, 0.01);
    EXPECT_GT(err500 / err250, 0.35) << "the error about halves";
    EXPECT_LT(err500 / err250, 0.65) << "the error about halves";

    // Without dividends a call is never exercised early; a put is worth more than its European.
    EXPECT_NEAR(backend::options::binomialTree(european, true), backend::options::binomialTree(european, false), 1e-12);
    for (const double strike : {90.0, 100.0, 115.0}) {
        const Contract put{100, strike, 1.0, 0.05, 0.0, 0.25, false};
        const double american = backend::options::binomialTree(put, true);
        EXPECT_GT(american, backend::options::binomialTree(put, false)) << strike;
        EXPECT_TRUE(close(american, backend::options::baroneAdesiWhaley(put), 0.01, 0)) << strike;
    }
}

// An American option is worth at least its European counterpart and the value of exercising now,
// at every input: rates of 0, volatilities down to 0.01 %, a day or two left, deep in and out of the
// money. Each model's greeks are finite there, and more volatility is never worth less.
TEST(OptionPricing, AmericanFiguresKeepTheirFloorsAtEveryInput)
{
    int checked = 0;
    for (const double rate : {0.0, 0.004, 0.05}) {
        for (const double yield : {0.0, 0.006, 0.04}) {
            for (const double vol : {0.0001, 0.005, 0.1, 0.6, 5.0}) {
                for (const int days : {1, 2, 30, 392}) {
                    for (const double spot : {50.0, 77.2, 77.5, 78.13, 120.0}) {
                        for (const bool call : {true, false}) {
                            const Contract c{spot, 77.5, days / 365.0, rate, yield, vol, call};
                            SCOPED_TRACE(testing::Message() << (call ? "call" : "put") << " S " << spot << " days "
                                                            << days << " r " << rate << " q " << yield << " vol " << vol);
                            const double european = backend::options::blackScholesMerton(c).price;
                            const double payoff = std::max(0.0, call ? spot - 77.5 : 77.5 - spot);
                            const auto baw = backend::options::baroneAdesiWhaleyValuation(c);
                            const auto tree = backend::options::binomialTreeValuation(c, true, 500);
                            // Each against its own European price: the tree's is its European twin's.
                            const double twin = backend::options::binomialTree(c, false, 500);
                            EXPECT_GE(baw.price, european - 1e-12 * c.strike);
                            EXPECT_GE(tree.price, twin - 1e-12 * c.strike);
                            for (const auto& v : {baw, tree}) {
                                EXPECT_GE(v.price, payoff - 1e-12);
                                for (const double x : {v.price, v.delta, v.gamma, v.vega, v.theta, v.rho})
                                    EXPECT_TRUE(std::isfinite(x));
                                EXPECT_GE(v.vega, -1e-6 * c.spot) << "more volatility is never worth less";
                            }
                            EXPECT_EQ(baw.price, backend::options::baroneAdesiWhaley(c));
                            EXPECT_EQ(tree.price, backend::options::binomialTree(c, true, 500));
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(checked, 1800);
}

// The approximation's delta and gamma (its closed form) are the slopes of its own price, in the
// continuation region and across the critical price into exercise.
TEST(OptionPricing, TheApproximationsDeltaAndGammaAreItsPricesSlopes)
{
    for (const bool call : {true, false}) {
        for (const double spot : {60.0, 70.0, 77.2, 90.0, 110.0}) {
            const Contract c{spot, 77.5, 0.5, 0.05, call ? 0.08 : 0.01, 0.3, call};
            SCOPED_TRACE(testing::Message() << (call ? "call" : "put") << " S " << spot);
            const auto v = backend::options::baroneAdesiWhaleyValuation(c);
            const double h = 1e-3 * spot;
            auto at = [&](double s) {
                Contract k = c;
                k.spot = s;
                return backend::options::baroneAdesiWhaley(k);
            };
            EXPECT_TRUE(close(v.delta, (at(spot + h) - at(spot - h)) / (2 * h), 1e-4, 1e-6));
            EXPECT_TRUE(close(v.gamma, (at(spot + h) - 2 * v.price + at(spot - h)) / (h * h), 1e-3, 1e-6));
        }
    }
}

TEST(OptionPricing, ImpliedVolatilityRoundTripsAndRefusesImpossiblePrices)
{
    int checked = 0;
    for (const double moneyness : {0.5, 0.8, 1.0, 1.25, 2.0}) {
        for (const int days : {1, 7, 30, 182, 365, 730}) {
            for (const double vol : {0.05, 0.2, 0.6, 1.5}) {
                for (const bool call : {true, false}) {
                    const Contract c{100 * moneyness, 100, days / 365.0, 0.03, 0.01, vol, call};
                    const auto v = backend::options::blackScholesMerton(c);
                    // A price whose time value is lost in rounding names no volatility.
                    if (v.vega < 1e-4)
                        continue;
                    ++checked;
                    const auto iv = backend::options::impliedVolatility(v.price, c);
                    ASSERT_TRUE(iv.has_value()) << moneyness << " " << days << " " << vol;
                    EXPECT_NEAR(*iv, vol, 1e-8) << moneyness << " " << days << " " << (call ? "call" : "put");
                }
            }
        }
    }
    EXPECT_GT(checked, 150);

    const Contract itm{120, 100, 0.5, 0.03, 0.0, 0.3, true};
    const double floor = 120 - 100 * std::exp(-0.03 * 0.5);
    EXPECT_FALSE(backend::options::impliedVolatility(floor - 0.01, itm)) << "below the discounted intrinsic value";
    EXPECT_FALSE(backend::options::impliedVolatility(floor, itm));
    EXPECT_FALSE(backend::options::impliedVolatility(120, itm)) << "the spot itself";
    EXPECT_FALSE(backend::options::impliedVolatility(std::nan(""), itm));
    EXPECT_FALSE(backend::options::impliedVolatility(5, Contract{0, 100, 0.5, 0.03, 0, 0, true})) << "no spot";
    EXPECT_FALSE(backend::options::impliedVolatility(5, Contract{100, 100, 0, 0.03, 0, 0, true})) << "expired";
}

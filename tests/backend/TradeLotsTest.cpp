// A trade's lots decided from a near value of the size factor are the lots of the factor in full:
// at random draws, at the draws either side of each step from one lot count to the next (where
// the near value's error would show), at the cap and at the ends of the draw's range.
#include "backend/market/TradeLots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace backend;

namespace {

// The largest draw (the lots fall as the draw grows) with more lots than at `high`, from a
// draw `low` with more: the two adjacent doubles either side of a step.
double stepBelow(double mean, double low, double high)
{
    const qint64 least = tradeLotsAtExactly(mean, high);
    while (std::nextafter(low, high) < high) {
        const double mid = low + (high - low) / 2;
        if (mid <= low || mid >= high)
            break;
        (tradeLotsAtExactly(mean, mid) > least ? low : high) = mid;
    }
    return low;
}

const double kMeans[] = {0.0, 0.3, 1.0, 1.7, 2.5, 7.0, 40.0, 333.3, 5000.0, 1.25e6};

TEST(TradeLots, TheNearFactorDecidesAsTheFullOne)
{
    std::mt19937_64 rng(20261216);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (const double mean : kMeans) {
        SCOPED_TRACE(mean);
        for (int k = 0; k < 200000; ++k) {
            const double u = 1.0 - uniform(rng);
            ASSERT_EQ(tradeLotsAt(mean, u), tradeLotsAtExactly(mean, u)) << "u " << u;
        }
        // The tail, where the factor is large and capped: draws down to far below the cap's.
        for (int k = 0; k < 20000; ++k) {
            const double u = std::pow(10.0, -14.0 * uniform(rng));
            ASSERT_EQ(tradeLotsAt(mean, u), tradeLotsAtExactly(mean, u)) << "u " << u;
        }
    }
}

TEST(TradeLots, StepsBetweenLotCountsAndTheEndsOfTheDraw)
{
    for (const double mean : kMeans) {
        SCOPED_TRACE(mean);
        // Each step over the draws from the smallest to one, a few doubles either side of it.
        std::vector<double> draws = {0.0, 1e-300, 1e-13, 1e-12, std::nextafter(1e-12, 1.0), 0.5, 1.0};
        double high = 1.0;
        for (int steps = 0; steps < 400; ++steps) {
            const qint64 at = tradeLotsAtExactly(mean, high);
            double low = high;
            // A draw with more lots: halved until found (none below the cap's draw).
            while (low > 1e-12 && tradeLotsAtExactly(mean, low) == at)
                low /= 2;
            if (tradeLotsAtExactly(mean, low) == at)
                break;
            const double step = stepBelow(mean, low, high);
            double d = step;
            for (int n = 0; n < 4; ++n)
                d = std::nextafter(d, 0.0);
            for (int n = 0; n < 9; ++n, d = std::nextafter(d, 2.0))
                draws.push_back(d);
            high = step;
        }
        if (mean > 0) // a mean of nothing trades a lot at every draw: no step
            EXPECT_GT(draws.size(), 7u + 9u * 20u);
        for (const double u : draws)
            ASSERT_EQ(tradeLotsAt(mean, u), tradeLotsAtExactly(mean, u)) << "u " << u;
    }
}

TEST(TradeLots, SizesBeyondTheWholeRangeAndNotANumber)
{
    // Far beyond 2^51 lots, infinite or not a number: as the full factor has them.
    for (const double mean : {1e16, 1e300, -3.0, std::nan("")})
        for (const double u : {1e-12, 0.25, 1.0})
            EXPECT_EQ(tradeLotsAt(mean, u), tradeLotsAtExactly(mean, u)) << mean << " " << u;
}

} // namespace

// A track's random numbers are those of the market's engine and the standard distributions: the
// same words, uniform draws and normal draws (each pair's second value kept) from the same seed,
// whatever the order the walk mixes them in, across the engine's refills and after a reseed.
#include "backend/market/MarketRandom.h"
#include "backend/market/TrackRandom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace backend;

namespace {

quint64 bitsOf(double v)
{
    quint64 b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(TrackRandom, MakesTheNumbersOfTheEngineAndTheStandardDistributions)
{
    for (const quint32 seed : {0u, 1u, 20261216u, 0xffffffffu, 11u ^ 0x9E3779B9u}) {
        SCOPED_TRACE(seed);
        MarketRandom engine(seed);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        std::normal_distribution<double> normal(0.0, 1.0);
        TrackRandom mine;
        mine.seed(seed);
        UnitDraw unit;
        NormalDraw gauss;
        // A fixed mix of word, uniform and normal draws, long enough for many refills.
        quint64 mix = seed * 2654435761ull + 1;
        for (int i = 0; i < 200000; ++i) {
            mix = mix * 6364136223846793005ull + 1442695040888963407ull;
            switch (mix >> 62) {
            case 0:
                ASSERT_EQ(mine(), engine()) << "word " << i;
                break;
            case 1:
                ASSERT_EQ(bitsOf(unit(mine)), bitsOf(uniform(engine))) << "uniform " << i;
                break;
            default:
                ASSERT_EQ(bitsOf(gauss(mine)), bitsOf(normal(engine))) << "normal " << i;
                break;
            }
            if (i == 100000) { // a reseed drops the kept normal value, as reset() does
                engine.seed(seed + 7);
                normal.reset();
                mine.seed(seed + 7);
                gauss.reset();
            }
        }
    }
}

TEST(TrackRandom, DrawsFromTheSameEngineAsTheStandardIntegerDistribution)
{
    MarketRandom engine(42);
    TrackRandom mine;
    mine.seed(42);
    std::uniform_int_distribution<int> a(0, 996), b(0, 996);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(a(mine), b(engine)) << i;
}

} // namespace

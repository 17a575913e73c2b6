// A track's random numbers are those of the market's engine and the standard distributions: the
// same words, uniform draws and normal draws (each pair's second value kept) from the same seed,
// whatever the order the walk mixes them in, across the engine's refills and after a reseed.
#include "backend/market/MarketRandom.h"
#include "backend/market/TrackRandom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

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

// An engine that gives the words it was handed, over and over.
struct GivenWords {
    using result_type = unsigned long long;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffULL; }
    std::vector<quint32> words;
    size_t at = 0;
    result_type operator()() { return words[at++ % words.size()]; }
};

// A uniform draw is the nearest double of the two words' 64-bit number over 2^64, below 1, as
// the standard distribution makes it: at the roundings' ties (to even), just beside them, with
// the top bit set or clear, at 0 and at the top (which rounds to 1 and is kept below it).
TEST(TrackRandom, AUniformDrawRoundsTheWordsNumberAsTheStandardDistribution)
{
    const quint64 numbers[] = {
        0, 1, 0xffffffffull, 1ull << 32, (1ull << 53) + 1, (1ull << 54) + 2, (1ull << 54) + 6,
        (1ull << 63) - 1, 1ull << 63, (1ull << 63) + 1, (1ull << 63) + 0x400, (1ull << 63) + 0x401,
        (1ull << 63) + 0xc00, (1ull << 63) + 0x3ff, 0xfffffffffffffbffull, 0xfffffffffffffc00ull,
        0xfffffffffffffc01ull, 0xffffffffffffffffull, 0x123456789abcdef0ull, 0x8000000000000800ull,
        0x7ffffffffffffe00ull, 0x7ffffffffffffdffull, 0x0000000100000001ull};
    for (const quint64 n : numbers) {
        SCOPED_TRACE(n);
        GivenWords mine{{quint32(n), quint32(n >> 32)}}, theirs = mine;
        const double expected = std::min(double(n) * 0x1p-64, std::nextafter(1.0, 0.0));
        const double drawn = UnitDraw{}(mine);
        EXPECT_EQ(bitsOf(drawn), bitsOf(expected));
        EXPECT_EQ(bitsOf(drawn), bitsOf(std::uniform_real_distribution<double>(0.0, 1.0)(theirs)));
    }
    // And over many words at random, every bit pattern of the top word.
    GivenWords mine;
    quint64 mix = 7;
    for (int i = 0; i < 200000; ++i) {
        mix = mix * 6364136223846793005ull + 1442695040888963407ull;
        mine.words.push_back(quint32(mix >> 32));
    }
    GivenWords theirs = mine;
    for (int i = 0; i < 100000; ++i) {
        const quint64 n = quint64(mine.words[size_t(2 * i)]) | quint64(mine.words[size_t(2 * i + 1)]) << 32;
        const double expected = std::min(double(n) * 0x1p-64, std::nextafter(1.0, 0.0));
        const double drawn = UnitDraw{}(mine);
        ASSERT_EQ(bitsOf(drawn), bitsOf(expected)) << i;
        ASSERT_EQ(bitsOf(drawn), bitsOf(std::uniform_real_distribution<double>(0.0, 1.0)(theirs))) << i;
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

#pragma once

#include <random>

namespace backend {

// The market simulation's random engine: the 32-bit Mersenne twister, the same numbers as
// std::mt19937 from the same seed, as a type of its own. The simulation's sources are compiled
// with optimisation in debug builds too; the standard engine's and distributions' template
// functions that the optimiser does not inline are shared with every unoptimised source that
// uses std::mt19937, and the linker may keep an unoptimised copy for all of them. A type of
// its own keeps the simulation's copies to the optimised sources.
using MarketRandom = std::mersenne_twister_engine<unsigned long long, 32, 624, 397, 31, 0x9908b0dfULL, 11, 0xffffffffULL, 7,
                                                  0x9d2c5680ULL, 15, 0xefc60000ULL, 18, 1812433253ULL>;

} // namespace backend

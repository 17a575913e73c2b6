#pragma once

#include <QtGlobal>

namespace backend {

// splitmix64: a small seeded generator that gives the same numbers on every machine and library.
// The next number of the stream whose state is `state` (which moves on).
inline quint64 splitMix64(quint64& state)
{
    quint64 z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The mix alone, a well-spread function of x: the first number of the stream seeded with x.
inline quint64 splitMixBits(quint64 x) { return splitMix64(x); }

// A number in [0, 1) from the top 53 bits.
inline double unitOfBits(quint64 bits) { return double(bits >> 11) * 0x1.0p-53; }

} // namespace backend

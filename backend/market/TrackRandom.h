#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace backend {

// A track's random numbers: the Mersenne twister of MarketRandom (the same numbers from the same
// seed) with its state in 32-bit words, half the memory of the standard engine's (a market of
// real size has tens of thousands of tracks, each walked a few words at a time).
class TrackRandom {
public:
    using result_type = unsigned long long; // as MarketRandom's, for the distributions that read it
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffULL; }

    TrackRandom() { seed(5489u); }
    // An engine seeded later, before its first draw (its state is left as it comes meanwhile).
    struct SeededLater {};
    explicit TrackRandom(SeededLater) {}
    // A copy of an engine whose state is still to be filled takes its seed alone.
    TrackRandom(const TrackRandom& other) { *this = other; }
    TrackRandom& operator=(const TrackRandom& other)
    {
        if (!other.m_seedPending)
            std::copy(std::begin(other.m_x), std::end(other.m_x), std::begin(m_x));
        m_p = other.m_p;
        m_seed = other.m_seed;
        m_seedPending = other.m_seedPending;
        return *this;
    }
    // The state is filled from the seed at the first draw (a market of real size seeds tens of
    // thousands of engines, many of which never draw): the numbers are those of a state filled here.
    void seed(result_type value)
    {
        m_seed = quint32(value);
        m_seedPending = true;
        m_p = kN;
    }
    result_type operator()()
    {
        if (m_p >= kN)
            twist();
        quint32 z = m_x[m_p++];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        return z;
    }

    // Where the state read next lies: the position word (before the state's words), and the next
    // words of the state (for a walk that asks for them ahead of their use).
    const char* stateAt() const { return reinterpret_cast<const char*>(&m_p); }
    const quint32* nextWords() const { return m_x + (m_p < kN ? m_p : 0); }

private:
    static constexpr int kN = 624, kM = 397;
    static quint32 mixed(quint32 upper, quint32 lower, quint32 far)
    {
        const quint32 y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
        return far ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    }
    void fillFromSeed()
    {
        m_x[0] = m_seed;
        for (int i = 1; i < kN; ++i)
            m_x[i] = 1812433253u * (m_x[i - 1] ^ (m_x[i - 1] >> 30)) + quint32(i);
        m_seedPending = false;
    }
    void twist()
    {
        if (m_seedPending)
            fillFromSeed();
        int k = 0;
        for (; k < kN - kM; ++k)
            m_x[k] = mixed(m_x[k], m_x[k + 1], m_x[k + kM]);
        for (; k < kN - 1; ++k)
            m_x[k] = mixed(m_x[k], m_x[k + 1], m_x[k + kM - kN]);
        m_x[kN - 1] = mixed(m_x[kN - 1], m_x[0], m_x[kM - 1]);
        m_p = 0;
    }
    // The position first: a few draws read it and the words after it, rarely the whole state.
    int m_p = kN;
    quint32 m_seed = 0;
    bool m_seedPending = false;
    quint32 m_x[kN];
};

// A uniform draw on [0, 1), the number std::uniform_real_distribution<double>(0, 1) makes of an
// engine of 32-bit words (this one, or MarketRandom): two of its words, the first the lower, over
// 2^64 (below 1).
struct UnitDraw {
    template <class Engine>
    double operator()(Engine& g) const
    {
        static_assert(Engine::min() == 0 && Engine::max() == 0xffffffffULL);
        const quint64 lower = g(), upper = g();
        // The 64-bit number's nearest double, made as the sum of its halves (each exact as a
        // double): the sum's one rounding is the conversion's own, without the branch an
        // unsigned conversion takes on the top bit (half the draws, at random).
        const double whole = double(qint64(upper)) * 0x1p32 + double(qint64(lower));
        const double u = whole * 0x1p-64;
        return u < 1.0 ? u : std::nextafter(1.0, 0.0);
    }
};

// A normal draw, the numbers std::normal_distribution<double> makes of the same engine: the polar
// method, the second value of each pair kept for the next draw (whatever its mean and spread, as
// the library's distribution keeps it). One object per stream of draws.
struct NormalDraw {
    template <class Engine>
    double operator()(Engine& g)
    {
        return (*this)(g, 0.0, 1.0);
    }
    template <class Engine>
    double operator()(Engine& g, double mean, double sd)
    {
        Q_ASSERT(!m_passed);
        double value;
        if (m_saved) {
            m_saved = false;
            value = m_value;
        } else {
            double x, y, r2;
            pointInCircle(g, x, y, r2);
            const double mult = std::sqrt(-2 * std::log(r2) / r2);
            m_value = x * mult;
            m_saved = true;
            value = y * mult;
        }
        return value * sd + mean;
    }
    // Takes a draw's words from the engine without working the draw out, for a stream none of
    // whose draws is read (every draw of it passed): the engine then stands where the draw would
    // have left it. Each pair of draws takes its words with the first one.
    template <class Engine>
    void pass(Engine& g)
    {
        m_passed = true;
        if (m_saved) {
            m_saved = false;
            return;
        }
        double x, y, r2;
        pointInCircle(g, x, y, r2);
        m_saved = true;
    }
    void reset() { m_saved = false; }

private:
    // A pair's point, drawn until it falls inside the unit circle (and not at its centre).
    template <class Engine>
    static void pointInCircle(Engine& g, double& x, double& y, double& r2)
    {
        const UnitDraw unit;
        do {
            x = 2.0 * unit(g) - 1.0;
            y = 2.0 * unit(g) - 1.0;
            r2 = x * x + y * y;
        } while (r2 > 1.0 || r2 == 0.0);
    }
    bool m_saved = false;
    bool m_passed = false;
    double m_value = 0;
};

} // namespace backend

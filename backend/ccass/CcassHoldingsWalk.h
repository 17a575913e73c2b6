#pragma once

// How the CCASS holdings of a security move from day to day: its opening split over the
// participants and each trading day's transfers, drawn from a generator seeded by its code and
// the day. A day's transfers follow from the holdings the day before left and the day itself
// alone, so any day's records are worked out again from the holdings of a day before it.
// CcassDataset makes the records with it (every day once, keeping some days' holdings) and works
// the other days out again with it when they are read.

#include "backend/FixedHash.h"
#include "backend/ccass/CcassParticipants.h"
#include "backend/market/SplitMix64.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>

namespace backend::ccass::walk {

// A small seeded generator (splitmix64): the same numbers on every machine and library.
class SeededRandom {
public:
    explicit SeededRandom(quint64 seed) : m_state(seed) {}
    quint64 next() { return backend::splitMix64(m_state); }
    double unit() { return backend::unitOfBits(next()); } // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return int(next() % quint64(n)); }
    // Whether unit() would be below p, given chanceBelow(p): told from the number itself, no
    // conversion on the way to the branch.
    bool chance(quint64 threshold) { return next() < threshold; }

private:
    quint64 m_state;
};

// The number below which unit() is below p (0 <= p < 1): unit() is a number's top 53 bits over
// 2^53, exactly, so it is below p where those bits are below p * 2^53 (exact) rounded up.
constexpr quint64 chanceBelow(double p)
{
    const double scaled = p * 0x1p53;
    quint64 top = quint64(scaled);
    if (double(top) < scaled)
        ++top;
    return top << 11;
}
// The threshold is the least number whose unit() is not below p: the one before it is.
constexpr bool splitsAt(double p)
{
    const quint64 top = chanceBelow(p) >> 11;
    return double(top) * 0x1p-53 >= p && (top == 0 || double(top - 1) * 0x1p-53 < p);
}
static_assert(chanceBelow(0.5) == 0x8000000000000000ull && chanceBelow(0.0) == 0);
static_assert(splitsAt(0.04) && splitsAt(0.15) && splitsAt(0.3) && splitsAt(0.4) && splitsAt(0.8));

// The day's steps, each called a few times a transfer: left to itself the compiler calls some of
// them, each call then reading the day's state from memory again.
#if defined(__GNUC__)
#define QV_RECORDS_INLINE __attribute__((always_inline))
#else
#define QV_RECORDS_INLINE
#endif

constexpr int kParticipants = kParticipantCount;
static_assert(kParticipants < 256, "a guide's counts of participants fit a byte");
// A transfer's side outside CCASS (CcassDataset::kOutside).
constexpr int kOutside = -1;

// What the days after the first draw on: the security's seed and the opening split's weights, as
// the receivers of transfers are mostly picked by them, with a guide to the weights of 2^GuideBits
// slices (any number of slices picks the same receivers: more take fewer steps a pick, fewer are
// less memory, kept and read among many securities' walks).
template <int GuideBits>
class HoldingsWalk {
public:
    explicit HoldingsWalk(quint32 codeSeed = 0) : m_codeSeed(codeSeed) {}
    // The same walk with a guide of another size.
    template <int OtherBits>
    explicit HoldingsWalk(const HoldingsWalk<OtherBits>& other) : m_codeSeed(other.m_codeSeed), m_bounds(other.m_bounds)
    {
        makeGuide();
    }

    // The opening split of the security: its walk, and the first day's holdings of `total` shares
    // into today (kParticipants of them), their sum into held.
    static HoldingsWalk opening(const QString& code, qint64 total, qint64* today, qint64* held);

    // One trading day after the first: the transfers of `day` (and shares that the issued total
    // gained or lost, `total` now) over the holdings the day before left in today, which become
    // the day's; `held` their sum, kept. Each transfer is told to moved(from, to, shares) as it is
    // made, from or to kOutside where it leaves or enters CCASS.
    template <typename Moved>
    void day(const QDate& day, qint64 total, qint64* today, qint64& held, Moved&& moved) const;

private:
    template <int>
    friend class HoldingsWalk;
    static constexpr int n = kParticipants;
    // The first participant whose cumulative weight is above u (the last when none is), as
    // std::upper_bound finds it: the count of cumulative weights not above u (they rise). Many
    // calls a day: a guide of kGuides equal slices of [0, 1) holds, for each slice, the count of
    // weights not above its lower end, so the count for u is found a step or two past its slice's
    // (u * kGuides is exact, a power of two, so u lies within the slice it names); in a slice
    // with no weight inside (the count at its upper end the same), without a step. The pick for
    // u = unitOfBits(bits): its slice is the number's top bits (u is its top 53 bits over 2^53,
    // exactly), so u itself is made only in a slice with a weight inside.
    static constexpr int kGuideBits = GuideBits;
    static constexpr int kGuides = 1 << kGuideBits;
    void makeGuide()
    {
        for (int g = 0, below = 0; g <= kGuides; ++g) {
            const double lower = double(g) / kGuides;
            while (below < n && m_bounds[size_t(below)] <= lower)
                ++below;
            m_guide[size_t(g)] = quint8(below);
        }
    }
    QV_RECORDS_INLINE int pickByWeight(quint64 bits) const
    {
        const size_t slice = size_t(bits >> (64 - kGuideBits));
        int first = m_guide[slice];
        if (m_guide[slice + 1] != first) {
            const double u = backend::unitOfBits(bits);
            while (first < n && m_bounds[size_t(first)] <= u)
                ++first;
        }
        return first == n ? n - 1 : first;
    }

    quint32 m_codeSeed;
    std::array<double, n> m_bounds{}; // the cumulative weights, rising to 1
    std::array<quint8, kGuides + 1> m_guide{};
};

template <int GuideBits>
inline HoldingsWalk<GuideBits> HoldingsWalk<GuideBits>::opening(const QString& code, qint64 total, qint64* today,
                                                                qint64* held)
{
    HoldingsWalk w(fixedTextHash(code));
    SeededRandom setup(quint64(w.m_codeSeed) << 17 | 0x5EED);
    // The opening split: custodians hold most, a long tail of brokers, some hold nothing.
    std::array<std::pair<double, int>, n> scored;
    for (int p = 0; p < n; ++p) {
        const Participant::Kind kind = participants().at(p).kind;
        const double bias = kind == Participant::Custodian ? 3.0 : kind == Participant::OtherIntermediary ? 0.4 : 1.0;
        scored[size_t(p)] = {setup.unit() * bias, p};
    }
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const int holders = n - 4 - setup.below(6);
    std::array<double, n> weight{};
    double weightSum = 0;
    for (int rank = 0; rank < holders; ++rank) {
        weight[size_t(scored[size_t(rank)].second)] = 1.0 / std::pow(rank + 1.0, 1.25);
        weightSum += weight[size_t(scored[size_t(rank)].second)];
    }
    const double inCcass = setup.between(0.55, 0.92);
    for (int p = 0; p < n; ++p)
        w.m_bounds[size_t(p)] = (p > 0 ? w.m_bounds[size_t(p) - 1] : 0.0) + weight[size_t(p)] / weightSum;
    w.makeGuide();
    *held = 0;
    for (int p = 0; p < n; ++p) {
        today[p] = qint64(std::floor(double(total) * inCcass * weight[size_t(p)] / weightSum));
        *held += today[p];
    }
    return w;
}

template <int GuideBits>
template <typename Moved>
inline void HoldingsWalk<GuideBits>::day(const QDate& day, qint64 total, qint64* today, qint64& held, Moved&& moved) const
{
    // Shares the issued total gained or lost since the day before come and go outside CCASS.
    qint64 out = total - held;
    if (out < 0) {
        // A smaller total: the shortfall leaves the largest holder.
        const int top = int(std::max_element(today, today + n) - today);
        today[top] += out;
        held += out;
        moved(top, kOutside, -out);
        out = 0;
    }
    SeededRandom rng((quint64(m_codeSeed) << 32) ^ quint64(day.toJulianDay()) * 0x2545F4914F6CDD1Dull);
    auto pickHolder = [&]() QV_RECORDS_INLINE {
        for (int tries = 0; tries < 8; ++tries) {
            const int p = rng.below(n);
            if (today[p] > 0)
                return p;
        }
        return int(std::max_element(today, today + n) - today);
    };
    // Receivers mostly by the opening split, so the big custodians stay big over the years.
    // (Either way the receiver takes one number more: both picks are made of it and one is
    // kept, no branch on the choice.)
    auto pickReceiver = [&](int from) QV_RECORDS_INLINE {
        const int anyone = -int(rng.chance(chanceBelow(0.15)));
        const quint64 bits = rng.next();
        const int uniform = int(bits % quint64(n));
        const int weighted = pickByWeight(bits);
        int to = weighted ^ ((uniform ^ weighted) & anyone);
        if (to == from)
            to = to + 1 == n ? 0 : to + 1;
        return to;
    };
    // A transfer's shares are whole hundreds. At most the holding moves; it nearly always
    // suffices, and the count is then told from the shares alone, not waiting on the holding the
    // transfer before left.
    auto transfer = [&](int from, int to, qint64 shares) QV_RECORDS_INLINE {
        qint64 hundreds = shares / 100;
        if (shares > today[from]) [[unlikely]]
            hundreds = today[from] / 100;
        if (hundreds <= 0 || from == to)
            return;
        shares = hundreds * 100;
        today[from] -= shares;
        today[to] += shares;
        moved(from, to, shares);
    };
    // A block is not always one seller's to one buyer: a holder's sale may go to several
    // participants (spread over `parts`), and a buyer may gather from several (the seller's
    // part and parts - 1 others'), so a day's largest increases and largest decreases are
    // not one list's two sides; else the block goes whole to one receiver.
    auto spread = [&]<int parts>(int from, qint64 shares) QV_RECORDS_INLINE {
        for (int k = 0; k < parts; ++k)
            transfer(from, pickReceiver(from), shares / parts);
    };
    auto gather = [&]<int parts>(int from, qint64 shares) QV_RECORDS_INLINE {
        const int to = pickReceiver(from);
        transfer(from, to, shares / parts);
        for (int k = 1; k < parts; ++k) {
            const int other = pickHolder();
            transfer(other, to, qint64(double(today[other]) * rng.between(0.001, 0.02)));
        }
    };
    const int blocks = 3 + rng.below(6);
    for (int i = 0; i < blocks; ++i) {
        const int from = pickHolder();
        // Now and then a large block changes custodian.
        const bool large = rng.chance(chanceBelow(0.04));
        const double least = large ? 0.05 : 0.001, span = large ? 0.25 - 0.05 : 0.02 - 0.001;
        const double share = least + span * rng.unit();
        const qint64 shares = std::min(today[from], qint64(double(today[from]) * share) / 100 * 100);
        if (shares <= 0)
            continue;
        const quint64 shape = rng.next(); // spread below 0.4, gather below 0.8, else whole
        const int parts = 2 + rng.below(3);
        // One jump to the block's own steps, whatever its shape and parts.
        switch (shape < chanceBelow(0.4) ? parts : shape < chanceBelow(0.8) ? 3 + parts : 0) {
        case 2: spread.template operator()<2>(from, shares); break;
        case 3: spread.template operator()<3>(from, shares); break;
        case 4: spread.template operator()<4>(from, shares); break;
        case 5: gather.template operator()<2>(from, shares); break;
        case 6: gather.template operator()<3>(from, shares); break;
        case 7: gather.template operator()<4>(from, shares); break;
        default: transfer(from, pickReceiver(from), shares); break;
        }
    }
    if (rng.chance(chanceBelow(0.3))) {
        const bool in = rng.chance(chanceBelow(0.5));
        const qint64 size = qint64(double(total) * rng.between(0.0002, 0.004)) / 100 * 100;
        if (in && out > 0) {
            const int to = rng.below(n);
            const qint64 shares = std::min(out, size);
            today[to] += shares;
            held += shares;
            out -= shares;
            moved(kOutside, to, shares);
        } else if (!in) {
            const int from = pickHolder();
            const qint64 shares = std::min(today[from], size);
            if (shares > 0) {
                today[from] -= shares;
                held -= shares;
                out += shares;
                moved(from, kOutside, shares);
            }
        }
    }
}

} // namespace backend::ccass::walk

#undef QV_RECORDS_INLINE

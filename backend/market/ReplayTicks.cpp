#include "backend/market/ReplayTicks.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/SplitMix64.h"

#include "backend/FixedHash.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace backend {

namespace {

constexpr qint64 kMinuteMs = 60000;
// How long after the day's last regular minute the closing auction may match (its ten minutes).
constexpr qint64 kClosingAuctionMs = 10 * kMinuteMs;

// Whether a minute's figures hold the day's closing auction matching: the day's last regular
// minute, closing at the matching's price, which came in the auction's ten minutes after it.
bool holdsClosingMatch(const LiveQuote& q, const LiveMinute& m)
{
    const qint64 endMs = m.startMs + kMinuteMs;
    return m.session == 1 && q.closingMatched && q.auctionVolume > 0 && q.auctionMs >= endMs
           && q.auctionMs < endMs + kClosingAuctionMs && m.trades >= 1 && m.volume >= q.auctionVolume
           && std::abs(m.close - q.auctionPrice) <= 1e-9;
}

// Whether the matching is among the quote's kept ticks (told on the live clock, not folded yet).
bool closingMatchKept(const LiveQuote& q)
{
    if (!q.closingMatched || q.auctionMs <= 0)
        return false;
    // It is the day's last regular trade: only a trade made by hand may stand behind it.
    for (auto it = q.ticks.rbegin(); it != q.ticks.rend() && it->msecs >= q.auctionMs; ++it)
        if (it->msecs == q.auctionMs && it->session == 1 && it->quantity == q.auctionVolume && it->side == u"O")
            return true;
    return false;
}

// The closing minute's continuous trades: its figures less the matching's trade, shares and
// money, closing at the auction's reference price.
LiveMinute withoutClosingMatch(const LiveQuote& q, const LiveMinute& m)
{
    LiveMinute rest = m;
    rest.trades = m.trades - 1;
    rest.volume = m.volume - q.auctionVolume;
    rest.turnover = std::max(0.0, m.turnover - q.auctionPrice * double(q.auctionVolume));
    rest.close = q.auctionReference > 0 ? q.auctionReference : m.close;
    // The matching's price bounds the minute's range only where it made the range.
    if (m.high > std::max(rest.open, rest.close) + 1e-9 && std::abs(m.high - q.auctionPrice) < 1e-9)
        rest.high = std::max(rest.open, rest.close);
    if (m.low < std::min(rest.open, rest.close) - 1e-9 && std::abs(m.low - q.auctionPrice) < 1e-9)
        rest.low = std::min(rest.open, rest.close);
    rest.buyVolume = std::min(m.buyVolume, rest.volume);
    rest.sellVolume = std::min(m.sellVolume, rest.volume - rest.buyVolume);
    rest.blockVolume = std::min(m.blockVolume, rest.volume);
    return rest;
}

class MinuteRandom {
public:
    explicit MinuteRandom(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        return backend::splitMix64(m_state);
    }
    double unit() { return backend::unitOfBits(next()); } // [0, 1)
    qint64 below(qint64 n) { return n > 0 ? qint64(next() % quint64(n)) : 0; }

private:
    quint64 m_state;
};

// The room a thread draws a minute's trades in (a busy minute's would be several blocks of the
// heap each time).
struct DrawRoom {
    std::vector<double> prices, weights;
    std::vector<qint64> quantities;
    std::vector<int> sideOf;
    std::vector<size_t> order;
};

DrawRoom& drawRoom()
{
    thread_local DrawRoom room;
    return room;
}

// count parts of total (each at least one share; in whole lots where the total allows), at random,
// added to `parts`.
void splitVolume(qint64 total, qint64 count, qint64 lot, MinuteRandom& rng, std::vector<double>& weights,
                 std::vector<qint64>& parts)
{
    if (count <= 0)
        return;
    const size_t first = parts.size();
    parts.resize(first + size_t(count), 0);
    const qint64 unit = total >= count * lot ? lot : 1;
    const qint64 units = total / unit;
    qint64 rest = total - units * unit;
    // Each part one unit, the others by exponential weights.
    weights.resize(size_t(count));
    double sum = 0;
    for (double& w : weights) {
        w = -std::log(1.0 - rng.unit());
        sum += w;
    }
    qint64 spread = units - count, given = 0;
    for (size_t i = 0; i < size_t(count); ++i) {
        const qint64 extra = sum > 0 ? qint64(std::floor(double(spread) * weights[i] / sum)) : 0;
        parts[first + i] = unit * (1 + extra);
        given += extra;
    }
    for (qint64 left = spread - given; left > 0; --left)
        parts[first + size_t(rng.below(count))] += unit;
    if (rest > 0)
        parts[first + size_t(rng.below(count))] += rest;
}

// The prices of a minute's trades one after another: from the open to the first of its extremes,
// on to the other and then to the close, each leg as long in trades as it is in price, so that a
// trade lies a step or two from the one before (as on a book a tick wide), never the width of the
// minute's range away. Drawn apart from the minute's other draws.
void tradePath(const LiveQuote& q, const LiveMinute& m, bool highFirst, quint32 seed, std::vector<double>& prices)
{
    const size_t n = prices.size();
    if (n < 4)
        return;
    const double first = highFirst ? m.high : m.low, second = highFirst ? m.low : m.high;
    const double d1 = std::abs(first - m.open), d2 = std::abs(second - first), d3 = std::abs(m.close - second);
    const double whole = d1 + d2 + d3;
    if (!(whole > 0))
        return; // a flat minute: every trade at the open
    const qint64 last = qint64(n) - 1;
    const qint64 i1 = std::clamp<qint64>(std::llround(double(last) * d1 / whole), 1, last - 2);
    const qint64 i2 = std::clamp<qint64>(std::llround(double(last) * (d1 + d2) / whole), i1 + 1, last - 1);
    const qint64 way[4] = {0, i1, i2, last};
    const double at[4] = {m.open, first, second, m.close};
    MinuteRandom rng((quint64(seed ^ fixedTextHash(q.code)) << 32) ^ quint64(m.startMs) * 0x9E3779B97F4A7C15ull
                     ^ quint64(m.session + 24));
    for (int leg = 0; leg < 3; ++leg) {
        prices[size_t(way[leg + 1])] = at[leg + 1];
        for (qint64 i = way[leg] + 1; i < way[leg + 1]; ++i) {
            const double along = at[leg] + (at[leg + 1] - at[leg]) * double(i - way[leg]) / double(way[leg + 1] - way[leg]);
            // Up to a tick either way of the line, as trades go between the bid and the ask.
            const double tick = LiveMarket::tickStep(q, along);
            prices[size_t(i)] =
                std::clamp(LiveMarket::roundToTick(q, along + (rng.unit() - 0.5) * 2.0 * tick), m.low, m.high);
        }
    }
}

} // namespace

qint64 replayedTradeCount(const LiveQuote& q)
{
    qint64 n = 0;
    for (const LiveMinute& m : q.minutes)
        if (m.replayed)
            n += replayedFigures(q, m).trades;
    return n;
}

namespace {
// The trades of a minute's figures (expandReplayedMinute without the closing auction's matching).
void expandFigures(const LiveQuote& q, const LiveMinute& m, quint32 seed, qint64 firstSeq, bool timeTexts,
                   std::vector<LiveTick>& ticks)
{
    ticks.clear();
    const qint64 n = m.trades;
    if (n <= 0 || m.volume <= 0)
        return;
    DrawRoom& room = drawRoom();
    MinuteRandom rng((quint64(seed ^ fixedTextHash(q.code)) << 32) ^ quint64(m.startMs) * 0x2545F4914F6CDD1Dull ^
                     quint64(m.session + 8));

    // Prices: the first at the open, the last at the close, the high and the low each once
    // inside; between them a path from open to close within the minute's range.
    std::vector<double>& prices = room.prices;
    prices.assign(size_t(n), m.open);
    prices.back() = m.close;
    for (qint64 i = 1; i + 1 < n; ++i) {
        const double along = m.open + (m.close - m.open) * double(i) / double(n - 1);
        const double wander = (rng.unit() - 0.5) * (m.high - m.low);
        prices[size_t(i)] = std::clamp(LiveMarket::roundToTick(q, std::clamp(along + wander, m.low, m.high)), m.low, m.high);
    }
    const bool highInside = m.high > std::max(m.open, m.close), lowInside = m.low < std::min(m.open, m.close);
    if (n >= 4) {
        const qint64 h = 1 + rng.below(n - 2);
        qint64 l = 1 + rng.below(n - 3);
        if (l >= h)
            ++l;
        prices[size_t(h)] = m.high;
        prices[size_t(l)] = m.low;
        // An index's or board's level is disseminated every few seconds as its constituents
        // trade: a path from the open through the high and the low (in their order) to the close,
        // a small wander on each leg, not a price anywhere in the range at every value.
        if (boardKindOf(q.dataType) != 0) {
            const qint64 way[4] = {0, std::min(h, l), std::max(h, l), n - 1};
            const double at[4] = {m.open, h < l ? m.high : m.low, h < l ? m.low : m.high, m.close};
            const double wander = (m.high - m.low) / std::sqrt(double(n));
            for (int leg = 0; leg < 3; ++leg)
                for (qint64 i = way[leg] + 1; i < way[leg + 1]; ++i) {
                    const double along =
                        at[leg] + (at[leg + 1] - at[leg]) * double(i - way[leg]) / double(way[leg + 1] - way[leg]);
                    prices[size_t(i)] = std::clamp(
                        LiveMarket::roundToTick(q, along + (rng.unit() - 0.5) * wander), m.low, m.high);
                }
        } else {
            tradePath(q, m, h < l, seed, prices);
        }
    } else if (n == 3) {
        // One trade inside: the further of the two extremes.
        prices[1] = highInside && (!lowInside || m.high - std::max(m.open, m.close) >= std::min(m.open, m.close) - m.low)
                        ? m.high
                        : lowInside ? m.low : prices[1];
    }

    // Sides: the shares bought at the ask, sold at the bid and traded between, each side at least
    // one trade (as far as the trades go), the rest of the trades by their shares.
    const qint64 neutral = std::max<qint64>(0, m.volume - m.buyVolume - m.sellVolume);
    // The side letters are shared by every trade (a text of its own each would be a block of the
    // heap a trade).
    static const QString kBuy = QStringLiteral("A"), kSell = QStringLiteral("V"), kBetween = QStringLiteral("O");
    struct Side {
        const QString* code;
        qint64 volume;
        qint64 count = 0;
    };
    Side sides[3] = {{&kBuy, std::max<qint64>(0, m.buyVolume)}, {&kSell, std::max<qint64>(0, m.sellVolume)}, {&kBetween, neutral}};
    std::sort(std::begin(sides), std::end(sides), [](const Side& a, const Side& b) { return a.volume > b.volume; });
    // A side's trades are whole lots where its shares and the minute's trades allow, else shares.
    const qint64 lot = std::max<qint64>(1, q.lotSize);
    qint64 lots = 0;
    bool whole = true;
    for (const Side& s : sides) {
        whole = whole && s.volume % lot == 0;
        lots += s.volume / lot;
    }
    const qint64 unit = whole && lots >= n ? lot : 1;
    qint64 left = n;
    for (Side& s : sides)
        if (s.volume > 0 && left > 0) {
            s.count = 1;
            --left;
        }
    const qint64 pool = left;
    for (Side& s : sides)
        if (s.count > 0) {
            const qint64 more =
                std::min(s.volume / unit - s.count, qint64(double(pool) * double(s.volume) / double(m.volume)));
            s.count += std::max<qint64>(0, more);
            left -= std::max<qint64>(0, more);
        }
    for (int round = 0; left > 0 && round < 3; ++round)
        for (Side& s : sides)
            if (s.count > 0 && s.count < s.volume / unit) {
                const qint64 more = std::min(left, s.volume / unit - s.count);
                s.count += more;
                left -= more;
            }
    sides[0].count += left; // more trades than shares: cannot happen for a whole-lot minute
    // The shares of a side with no trade of its own (fewer trades than sides) go with the largest.
    for (int i = 1; i < 3; ++i)
        if (sides[i].count == 0 && sides[i].volume > 0) {
            sides[0].volume += sides[i].volume;
            sides[i].volume = 0;
        }

    std::vector<int>& sideOf = room.sideOf;
    std::vector<qint64>& quantities = room.quantities;
    sideOf.clear();
    quantities.clear();
    for (int i = 0; i < 3; ++i) {
        splitVolume(sides[i].volume, sides[i].count, std::max<qint64>(1, q.lotSize), rng, room.weights, quantities);
        sideOf.resize(quantities.size(), i);
    }
    // Shuffled over the minute's trades (sides and sizes together).
    std::vector<size_t>& order = room.order;
    order.resize(sideOf.size());
    std::iota(order.begin(), order.end(), size_t(0));
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[size_t(rng.below(qint64(i)))]);

    // The zone only for the time texts (made from the zone's name each time: a look-up under a lock).
    const QTimeZone zone = timeTexts ? LiveMarket::zoneOf(q.clock) : QTimeZone();
    const qint64 gap = kMinuteMs / (n + 1);
    ticks.reserve(size_t(n));
    for (qint64 i = 0; i < n; ++i) {
        LiveTick t;
        t.seq = firstSeq + i;
        t.msecs = m.startMs + gap * (i + 1);
        if (timeTexts)
            t.time = QDateTime::fromMSecsSinceEpoch(t.msecs, zone).toString(QStringLiteral("HH:mm:ss"));
        t.price = prices[size_t(i)];
        const size_t k = order[size_t(i)];
        t.quantity = quantities[k];
        t.side = *sides[sideOf[k]].code;
        t.session = m.session;
        ticks.push_back(std::move(t));
    }
}

std::vector<LiveTick> expandFigures(const LiveQuote& q, const LiveMinute& m, quint32 seed, qint64 firstSeq)
{
    std::vector<LiveTick> ticks;
    expandFigures(q, m, seed, firstSeq, true, ticks);
    return ticks;
}

} // namespace

std::vector<LiveTick> expandReplayedMinute(const LiveQuote& q, const LiveMinute& m, quint32 seed, qint64 firstSeq)
{
    // The day's last regular minute holds the closing auction's matching, which came after it:
    // the minute's continuous trades are the rest of its figures, ending at the auction's
    // reference price, and the matching follows them at its own moment, price and shares, unless
    // it is kept as a tick of its own (told on the live clock).
    if (!holdsClosingMatch(q, m))
        return expandFigures(q, m, seed, firstSeq);
    const LiveMinute rest = withoutClosingMatch(q, m);
    std::vector<LiveTick> ticks = rest.trades > 0 && rest.volume > 0 ? expandFigures(q, rest, seed, firstSeq)
                                                                     : std::vector<LiveTick>();
    if (closingMatchKept(q))
        return ticks;
    LiveTick match;
    match.seq = firstSeq + qint64(ticks.size());
    match.msecs = q.auctionMs;
    match.time = QDateTime::fromMSecsSinceEpoch(q.auctionMs, LiveMarket::zoneOf(q.clock)).toString(QStringLiteral("HH:mm:ss"));
    match.price = q.auctionPrice;
    match.quantity = q.auctionVolume;
    match.side = QStringLiteral("O"); // an auction trade is neither side's
    match.session = 1;
    ticks.push_back(std::move(match));
    return ticks;
}

LiveMinute replayedFigures(const LiveQuote& q, const LiveMinute& m)
{
    return holdsClosingMatch(q, m) && closingMatchKept(q) ? withoutClosingMatch(q, m) : m;
}

std::vector<LiveTick> minuteTrades(const LiveQuote& q, const LiveMinute& minute, quint32 seed)
{
    std::vector<LiveTick> ticks;
    expandFigures(q, minute, seed, 0, false, ticks);
    return ticks;
}

void minuteTrades(const LiveQuote& q, const LiveMinute& minute, quint32 seed, std::vector<LiveTick>* out)
{
    expandFigures(q, minute, seed, 0, false, *out);
}

std::vector<LiveTick> replayedTicks(const LiveQuote& q, quint32 seed, int session, qint64 before, int limit)
{
    std::vector<LiveTick> out;
    qint64 next = replayedTradeCount(q) + 1; // the number after the newest replayed trade
    for (auto it = q.minutes.crbegin(); it != q.minutes.crend() && int(out.size()) < limit; ++it) {
        if (!it->replayed)
            continue;
        const qint64 first = next - it->trades;
        next = first;
        if (it->session != session || (before >= 0 && first >= before))
            continue;
        const std::vector<LiveTick> ticks = expandReplayedMinute(q, *it, seed, first);
        for (auto t = ticks.crbegin(); t != ticks.crend() && int(out.size()) < limit; ++t)
            if (before < 0 || t->seq < before)
                out.push_back(*t);
    }
    return out;
}

namespace {
// How long before its session's first bar a match may come and still be counted in that bar.
constexpr qint64 kOpeningMatchLeadMs = 15 * 60000;
} // namespace

qsizetype foldTicksBefore(LiveQuote& q, qint64 beforeMs)
{
    qsizetype dropped = 0;
    // The minutes are in the order of their start; a hint walks on from the last one found.
    qsizetype hint = 0;
    auto barAtOrAfter = [&q, &hint](qint64 ms) {
        auto found = std::lower_bound(q.minutes.begin() + std::min(hint, q.minutes.size()), q.minutes.end(), ms,
                                      [](const LiveMinute& m, qint64 at) { return m.startMs < at; });
        if (found == q.minutes.end() || found->startMs != ms)
            found = std::lower_bound(q.minutes.begin(), q.minutes.end(), ms,
                                     [](const LiveMinute& m, qint64 at) { return m.startMs < at; });
        return found;
    };
    while (!q.ticks.empty()) {
        const LiveTick& front = q.ticks.front();
        const qint64 minuteMs = front.msecs - front.msecs % kMinuteMs;
        const int session = front.session;
        auto found = barAtOrAfter(minuteMs);
        while (found != q.minutes.end() && found->startMs == minuteMs && found->session != session)
            ++found;
        // The bar of the ticks: their minute's; for a match before its session opens (the
        // pre-opening session's at 09:20) the session's first bar, which it opened.
        qint64 barMs = minuteMs;
        if (found != q.minutes.end() && found->session == session && found->startMs > minuteMs
            && found->startMs - minuteMs <= kOpeningMatchLeadMs)
            barMs = found->startMs;
        if (barMs + kMinuteMs > beforeMs)
            break;
        qint64 buy = 0, sell = 0;
        int count = 0;
        while (!q.ticks.empty()) {
            const LiveTick& t = q.ticks.front();
            const qint64 tickMinute = t.msecs - t.msecs % kMinuteMs;
            if (tickMinute < minuteMs || tickMinute > barMs || t.session != session)
                break;
            if (t.side == u"A")
                buy += t.quantity;
            else if (t.side == u"V")
                sell += t.quantity;
            ++count;
            q.ticks.pop_front();
        }
        dropped += count;
        if (found == q.minutes.end() || found->startMs != barMs || found->session != session)
            continue; // no bar behind these ticks: they go as they would past any cap
        hint = found - q.minutes.begin();
        LiveMinute& m = *found;
        if (m.replayed)
            continue;
        // The bar keeps its prices, volume and money; its trades are the ticks it had (and the
        // closing auction's matching its figures hold, a tick of a later minute).
        const bool holdsMatch = holdsClosingMatch(q, m);
        m.replayed = true;
        m.trades = count + (holdsMatch ? 1 : 0);
        m.buyVolume = std::min(buy, m.volume);
        m.sellVolume = std::min(sell, m.volume - m.buyVolume);
        m.blockVolume = 0;
    }
    return dropped;
}

} // namespace backend


// What the live market's sources share beyond its clock: the state of a security's walk (its
// track), a minute made on another thread, a minute's trades being told, and the small helpers
// more than one of LiveMarket*.cpp calls. Read by those sources only.
#pragma once

#include "backend/market/LiveClock.h"
#include "backend/market/NewsSteps.h"
#include "backend/market/PastDayStore.h"
#include "backend/market/TradeLots.h"

#include <cmath>
#include <vector>

namespace backend {

namespace livemarket {

// The trades of the last half hour of market time are kept one by one (the tick lists' newest
// pages, the pushes, the five-minute figures); the older minutes of the day keep their bars and
// make their trades again on demand (foldTicksBefore), as the replayed part of the day does, so
// that the day's memory does not grow with its trades. The cap only bounds what a flood of manual
// trades could hold.
constexpr qint64 kTicksKeptMs = 30 * 60000;
constexpr size_t kTickDayCap = 1000000;

// std::round's answer (halves away from zero) without the call into the maths library, which
// the replay asks millions of times: the whole part by conversion, one more from a half on.
inline double roundHalfAway(double v)
{
    const double a = std::abs(v);
    if (!(a < 4503599627370496.0)) // 2^52: already whole (or not a number)
        return v;
    const double whole = double(qint64(a));
    // One more from a half on, added rather than chosen: no branch to guess wrong on the
    // replay's draws, which fall either side of the half at random.
    return std::copysign(whole + double(int(a - whole >= 0.5)), v);
}

// std::llround's answer, inline: the same rounding for any whole part below 2^52, the library
// call beyond (and for what is not a number).
inline qint64 roundToWhole(double v)
{
    return std::abs(v) < 4503599627370496.0 ? qint64(roundHalfAway(v)) : qint64(std::llround(v));
}

// The lots of a trade of a mean size at a uniform draw.
inline qint64 lotsAt(double mean, double u) { return tradeLotsAt(mean, u); }

// The mean lots of a trade when sizes are lotsAt(mean, u), and the trades a day of a day's money
// (LiveTradeSizes.cpp).
double expectedLots(double mean);
double tradesForTurnover(double turnover);

// A Poisson count of a mean (by inversion when small, else its normal approximation).
template <typename Rng, typename Uniform, typename Normal>
int poissonDraw(Rng& rng, Uniform& uniform, Normal& normal, double mean)
{
    if (!(mean > 0))
        return 0;
    if (mean < 30) {
        const double limit = std::exp(-mean);
        double p = uniform(rng);
        int k = 0;
        while (p > limit) {
            p *= uniform(rng);
            ++k;
        }
        return k;
    }
    return std::max(0, int(std::lround(mean + std::sqrt(mean) * normal(rng))));
}

// A well-spread 64-bit mix (the finaliser of splitmix64): block trades and news moves are a
// function of the track and the moment, so they draw nothing from the walk's own random numbers.
inline quint64 mixBits(quint64 x) { return splitMixBits(x); }

// A minute's figures (LiveMarket.cpp), a tick's time text (LiveTickGrid.cpp), a past day's
// figures as the store keeps them (LivePastDays.cpp).
void addToSessionFigures(LiveQuote& q, int session, bool extended, double open, double high, double low, double close,
                         qint64 quantity, double money, int trades);
LiveMinute& addTradeToMinute(LiveQuote& q, qint64 startMs, int session, double price, qint64 quantity, double money);
QString tickTimeOf(int minute, qint64 msInMinute);
PastDayStore::Figures figuresOf(const LiveDay& d);

inline void spinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// The tracks that keep a thread of the market's start busy: a market of fewer walks on fewer
// threads (the making of its tracks, and the replay unless its threads were set), since handing
// out a minute of a few hundred tracks and waiting between minutes costs more processor time
// than the minute itself.
inline constexpr int kTracksAThread = 2048;

// Looks while `waiting` holds, for a while at most (about the time a sleeping thread takes to be
// woken), and returns: the caller then sleeps on what it waits for.
template <typename Waiting>
void spinWhile(Waiting waiting)
{
    constexpr int kLooks = 4096;
    for (int k = 0; k < kLooks && waiting(); ++k)
        spinPause();
}

// The figures of a quote a minute's trades change.
struct QuoteFigures {
    double open = 0, high = 0, low = 0, last = 0;
    double bid = 0, ask = 0;
    qint64 bidVol = 0, askVol = 0;
    qint64 volume = 0;
    double turnover = 0;
    qint64 trades = 0, buyVolume = 0, sellVolume = 0, lastTradeMs = 0;
    bool tradedToday = false;
    double extLast = 0, extPreClose = 0;
    int extSession = 0;
    qint64 extVolume = 0;
    qint64 openingVolume = 0;
    double openingTurnover = 0, openingPrice = 0;

    static QuoteFigures of(const LiveQuote& q)
    {
        return {q.open,       q.high,       q.low,       q.last,         q.bid,           q.ask,
                q.bidVol,     q.askVol,     q.volume,    q.turnover,     q.trades,        q.buyVolume,
                q.sellVolume, q.lastTradeMs, q.tradedToday, q.extLast,   q.extPreClose,   q.extSession,
                q.extVolume,  q.openingVolume, q.openingTurnover, q.openingPrice};
    }
    void putInto(LiveQuote& q) const
    {
        q.open = open;
        q.high = high;
        q.low = low;
        q.last = last;
        q.bid = bid;
        q.ask = ask;
        q.bidVol = bidVol;
        q.askVol = askVol;
        q.volume = volume;
        q.turnover = turnover;
        q.trades = trades;
        q.buyVolume = buyVolume;
        q.sellVolume = sellVolume;
        q.lastTradeMs = lastTradeMs;
        q.tradedToday = tradedToday;
        q.extLast = extLast;
        q.extPreClose = extPreClose;
        q.extSession = extSession;
        q.extVolume = extVolume;
        q.openingVolume = openingVolume;
        q.openingTurnover = openingTurnover;
        q.openingPrice = openingPrice;
        ++q.bookVersion; // the book is quoted anew (its version only ever grows)
    }
};

// Whether a track's next arrival falls in a minute of `mean` trades: the intensity left before
// it (need) is used up by the minute's otherwise.
inline bool arrivesWithin(double& need, double mean)
{
    if (mean < need) {
        need -= mean;
        return false;
    }
    return true;
}

} // namespace livemarket

// The model's state of one security. What a minute of the walk reads and writes comes first, its
// random numbers' position right after it: a walk over thousands of tracks asks for those few
// lines ahead of their use (the rest is read at start, by the followers and by the live walk).
struct alignas(64) LiveMarket::Track {
    LiveQuote* quote = nullptr;
    int market = 0;
    bool limited = false;
    bool priceDirty = false;
    // An index: its level is its constituents' last prices against their levels at the start,
    // weighted (not a model path of its own).
    bool index = false;
    // A future's own basis over its index: the variance time of its last move.
    bool basis = false;
    bool basisStarted = false;
    // A stock of its own (no follower, no index): block trades and news moves.
    bool ownStock = false;
    newssteps::Terms news;    // an own stock's news steps (none: no news moves)
    double volatility = 0.3;
    double factorLoading = 0; // per unit of the factor (per square root of a variance day)
    double ownSd = 0;         // own part, per square root of a variance day
    double tradesPerDay = 200;
    double meanLots = 1;
    // (The line above is what the listeners' side of a replayed minute reads too; the threads
    // that make the minutes only read it, and write the lines below, from lastVariance on.)
    // An index's money per share of its volume (see Figures); 0: the price.
    double valuePerShare = 0;
    // Money of one unit of volume per unit of price (a future's contract size; 1 otherwise).
    double multiplier = 1;
    quint64 key = 0; // the track's part of the block-trade and news hashes
    // A follower: constituents (track, weight) and gearing, against their levels at the start.
    std::vector<std::pair<int, double>> follows;
    // Variance time and factor at the last move, and the factor span they were taken in.
    double lastVariance = 0;
    double lastFactor = 0;
    quint64 lastSpan = 0;
    double deviation = 0;   // own part's distance from the fair value (log)
    double logPrice = 0;    // unrounded
    qint64 lastMs = 0;      // market time of the last move
    qint64 newsMinute = -1; // the last minute looked at for news
    quint64 trades = 0;     // regular trades made by the walk
    NormalDraw normal;
    UnitDraw uniform;
    // The quote's bars as the track's last replayed minute left them (the list's first bar and its
    // newest): where the walk asks for the next minute's lines ahead without reading the quote
    // first. Never read through (the list may have moved since: those lines are then a miss).
    const LiveMinute* barsSeen = nullptr;
    const LiveMinute* newestSeen = nullptr;
    // A limited track's bounds on the tick grid (and their logs), worked out once for the
    // previous close they stand on: the minute bars' (a tenth either side) and the daily limit's.
    struct Bounds {
        double preClose = -1;
        double tenthBelow = 0, tenthAbove = 0;
        double limitBelow = 0, limitAbove = 0;
        double logLimitBelow = 0, logLimitAbove = 0;
    };
    Bounds bounds;
    TrackRandom rng{TrackRandom::SeededLater{}}; // seeded by prepareDay from the code
    // Read at start, by the followers and by the live walk.
    double lotsPerTrade = 1; // expectedLots(meanLots), worked out once
    qint64 nextMs = 0;
    double limit = 0.1; // the daily limit's fraction of the previous close (aShareDailyLimit)
    double need = 0;    // intensity left before the next arrival (the walk's minutes)
    std::vector<double> followBase;
    // An index's: each constituent's last price, its level at the start (exp of its base) and
    // the weights' sum.
    std::vector<const double*> followLast;
    std::vector<double> followLevel;
    // An index's constituents' quotes: its volume and turnover are theirs (listed shares: not a
    // coming listing's grey market, nor a rights issue).
    std::vector<const LiveQuote*> followQuotes;
    double followWeights = 0;
    double followGearing = 1;
    double ownBase = 0;
    const Bounds& boundsOf(const LiveQuote& q)
    {
        if (bounds.preClose != q.preClose) {
            bounds.preClose = q.preClose;
            bounds.tenthBelow = LiveMarket::roundToTick(1, q.preClose * 0.9);
            bounds.tenthAbove = LiveMarket::roundToTick(1, q.preClose * 1.1);
            bounds.limitBelow = LiveMarket::roundToTick(1, q.preClose * (1 - limit));
            bounds.limitAbove = LiveMarket::roundToTick(1, q.preClose * (1 + limit));
            bounds.logLimitBelow = std::log(LiveMarket::roundToTick(q.market, q.preClose * (1 - limit)));
            bounds.logLimitAbove = std::log(LiveMarket::roundToTick(q.market, q.preClose * (1 + limit)));
        }
        return bounds;
    }
};

// A replayed minute of a track walked on another thread: what the replay's own thread does
// after it (the track marked moved, its listeners' tick).
struct LiveMarket::Pending {
    bool traded = false;
    bool tick = false;
    qint64 ms = 0;
    double price = 0;
    qint64 quantity = 0;
    bool up = false;
    int session = 1;
    // The minute's own figures (without what its bar held before).
    LiveMinute part;
};

struct LiveMarket::Reveal {
    bool active = false;
    QuoteFigures before, after; // the quote before the minute and at its end
    LiveMinute barBefore;       // the bar the minute adds to, as it was (newBar false)
    bool newBar = false;
    LiveMinute barAfter;
    LiveMinute part;
    std::vector<LiveTick> ticks; // the minute's trades, the next to tell at `next`
    // By trade: the book around it and its share of the minute's money.
    struct Told {
        double bid = 0, ask = 0;
        qint64 bidVol = 0, askVol = 0;
        double money = 0;
    };
    std::vector<Told> told;
    size_t next = 0;
};

} // namespace backend

// The live market's walk: its preparation from the securities, each minute's moves and trades
// (in aggregate, or told one by one in LiveTail.cpp), its listeners and Hong Kong's auctions. The
// calendars, trade sizes, tick grid, replay, day rolls, past days and memory rooms have files of
// their own (LiveCalendars.cpp, LiveTradeSizes.cpp, LiveTickGrid.cpp, LiveReplay.cpp, ...).
#include "backend/market/LiveMarket.h"
#include "backend/market/NewsSteps.h"
#include "backend/market/LiveMarketParts.h"
#include "backend/market/MarketRandom.h"
#include "backend/market/TrackRandom.h"
#include "backend/market/TradeLots.h"
#include "backend/market/SplitMix64.h"
#include "backend/market/ReplayTicks.h"
#include "backend/market/PastMinutes.h"
#include "backend/market/MapPages.h"
#include "backend/market/PrefetchLines.h"
#include "backend/market/PastDayStore.h"
#include "backend/market/UsOpeningCross.h"

#include "backend/market/DualListings.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"

#include "backend/FixedHash.h"
#include "backend/ThreadBeside.h"
#include "backend/market/SimulatedMarket.h"

#include <QSet>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <future>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <random>
#include <thread>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

namespace backend {

namespace {

constexpr qint64 kDayMs = 86400000;
// A step walks at most this much market time; a clock faster than that skips the rest.
constexpr qint64 kMaxWalkPerStepMs = 30 * kMinuteMs;

// Appends a minute made in its place at the list's end from its fields in order; a compiler that
// cannot make an aggregate from parentheses makes it aside and moves it in.
template <typename... Fields>
void appendLiveMinute(QList<LiveMinute>& minutes, Fields&&... fields)
{
#if defined(__cpp_aggregate_paren_init)
    minutes.emplaceBack(std::forward<Fields>(fields)...);
#else
    minutes.emplaceBack(LiveMinute{std::forward<Fields>(fields)...});
#endif
}

constexpr double kTradingDaysPerYear = 252;
// The soft pull toward the fair value: half of a deviation is gone after this many trading days.
constexpr double kPullHalfLifeDays = 5;
// Variance time beyond which a move is capped (a clock jumped far ahead).
constexpr double kMaxVarianceDays = 3;

// However few lots a security trades a day, a listed one deals now and then in every session:
// about one trade in half an hour at the least (a day of fewer lots trades them a lot at a time
// and trades a little more than its average).
constexpr double kThinnestTradesPerDay = 12;
// An index is disseminated every few seconds of its regular session.
constexpr double kIndexTicksPerMinute = 30;

// An aggregated minute's volume: the sizes of at most this many of its trades are drawn, the
// rest scaled from them.
constexpr int kDrawnSizesPerMinute = 6;
// Now and then a stock trades a block (about one trade in 900): 10 to 110 times its usual size.
constexpr quint64 kBlockTradeOdds = 900;
// Now and then a stock moves abruptly on news, by the firm's size and business (NewsSteps.h); the
// steps draw nothing from the walk's random numbers, so the path between them is the one the
// stock has without news. A break or the night brings no pile of news: only the last few minutes
// since the stock's last trade are looked at.
constexpr qint64 kNewsLookBackMinutes = 5;

// A future follows its index with a basis of its own (log), pulled back to none with this half
// life in variance days: it moves while the index rests (the night, before the stock open).
constexpr double kBasisHalfLifeDays = 0.05;

// A future's turnover counts its price, not its contract's value: a busy contract makes at least
// one trade for every few of its contracts (overnight too, at its quieter pace).
constexpr double kContractsPerFuturesTrade = 4;

bool isIndex(const QString& dataType) { return dataType.size() == 5 && dataType.endsWith(QLatin1String("001")); }

// A-shares and A-share funds keep the daily limit of 10 % around the previous close.
bool hasDailyLimit(const LiveQuote& q)
{
    return q.market == 1 && (q.dataType == u"30000" || q.dataType == u"30002");
}

// Figures of a row without model columns: by its kind and price.
double defaultVolatility(const SimSecurity& s)
{
    if (isIndex(s.dataType))
        return 0.18;
    if (s.dataType.endsWith(QLatin1String("002")))
        return 0.2;
    return 0.3;
}

// The Hong Kong continuous month codes ("999010.HK", the index future of the current month)
// trade as index futures do, by data type alone: whole contracts, whole points, a busy pace.
bool isContinuousMonth(const SimSecurity& s)
{
    return s.market == 0 && !futures::isFutures(s)
        && (s.dataType == u"10009" || s.dataType == u"10010" || s.dataType == u"10011");
}

// A new minute bar of the regular session takes the pre-opening match held for the day's first
// one: it opens at the match's price, with its shares and money.
void takeOpeningMatch(LiveQuote& q, LiveMinute& m)
{
    if (q.openingVolume <= 0 || m.session != int(LiveSession::Regular))
        return;
    m.open = q.openingPrice;
    m.high = std::max(m.high, q.openingPrice);
    m.low = std::min(m.low, q.openingPrice);
    m.close = q.openingPrice;
    m.volume += q.openingVolume;
    m.turnover += q.openingTurnover;
    ++m.trades;
    q.openingVolume = 0;
    q.openingTurnover = 0;
    q.openingPrice = 0;
}

// The quote's minute bar starting at startMs of its session, begun (at open, high and low, with the
// day's opening match when it is the first) when the last bar is another minute's or session's.
LiveMinute& minuteBarAt(LiveQuote& q, qint64 startMs, int session, double open, double high, double low, bool replayed)
{
    if (q.minutes.isEmpty() || q.minutes.last().startMs != startMs || q.minutes.last().session != session) {
        LiveMinute m;
        m.startMs = startMs;
        m.session = session;
        m.open = open;
        m.high = high;
        m.low = low;
        m.replayed = replayed;
        takeOpeningMatch(q, m);
        q.minutes.append(m);
    }
    return q.minutes.last();
}

} // namespace

namespace livemarket {

// A trade's or a replayed minute's part in the quote's session figures: the extended session's own
// last and volume, or the regular day's open, high, low, last, volume, turnover and trade count.
void addToSessionFigures(LiveQuote& q, int session, bool extended, double open, double high, double low, double close,
                         qint64 quantity, double money, int trades)
{
    if (extended) {
        if (q.extSession != session) {
            q.extSession = session;
            q.extPreClose = q.last;
            q.extVolume = 0;
        }
        q.extLast = close;
        q.extVolume += quantity;
        return;
    }
    if (!q.tradedToday) {
        q.open = q.high = q.low = open;
        q.tradedToday = true;
    }
    q.last = close;
    q.high = std::max(q.high, high);
    q.low = std::min(q.low, low);
    q.volume += quantity;
    q.turnover += money;
    q.trades += trades;
}

} // namespace livemarket

namespace {

// What the constituents of an index have traded since its last trade, of their day's volume and
// turnover summed (the index's day volume and turnover are theirs): none while they have not
// traded, nor when a day has begun for the index before them.
void tradedSince(const LiveQuote& q, qint64 volume, double turnover, qint64* quantity, double* money)
{
    *quantity = std::max<qint64>(0, volume - q.volume);
    *money = std::max(0.0, turnover - q.turnover);
}

template <typename Track>
void tradedByConstituents(const Track& t, const LiveQuote& q, qint64* quantity, double* money)
{
    qint64 volume = 0;
    double turnover = 0;
    for (const LiveQuote* m : t.followQuotes) {
        volume += m->volume;
        turnover += m->turnover;
    }
    tradedSince(q, volume, turnover, quantity, money);
}

// What an index's regular minute reads of its constituents, summed in one walk over them (each
// sum in the order and by the steps of its own walk): the weighted level of their last prices
// (movePrice's), their bars' opens and excursions of the minute (indexMinuteRange's) and the
// day's volume and turnover of the listed ones (tradedByConstituents').
struct IndexMinuteSums {
    double level = 0;
    double atOpen = 0, atClose = 0, up = 0, down = 0;
    qint64 volume = 0;
    double turnover = 0;
};

template <typename Track>
IndexMinuteSums indexMinuteSums(const Track& t, qint64 startMs, int session)
{
    // The constituents' quotes and newest bars lie all over the heap: each quote is found from
    // the pointer to its last price and asked for a few constituents ahead (its last price, day's
    // figures and list of bars), then, once those are at hand, its newest bar.
    constexpr size_t kQuoteAhead = 16, kBarAhead = 8;
    const size_t members = t.follows.size();
    const char* const own = reinterpret_cast<const char*>(&t.quote->last);
    const ptrdiff_t toQuote = reinterpret_cast<const char*>(t.quote) - own;
    const ptrdiff_t toFigures = reinterpret_cast<const char*>(&t.quote->volume) - own;
    const ptrdiff_t toBars = reinterpret_cast<const char*>(&t.quote->minutes) - own;
    auto lastOf = [&](size_t k) { return reinterpret_cast<const char*>(t.followLast[k]); };
    auto barsOf = [&](size_t k) -> const QList<LiveMinute>& {
        return *reinterpret_cast<const QList<LiveMinute>*>(lastOf(k) + toBars);
    };
    // The span of a quote those lie in (side by side: a line or two).
    const ptrdiff_t from = std::min<ptrdiff_t>({0, toFigures, toBars});
    const ptrdiff_t to = std::max<ptrdiff_t>({ptrdiff_t(sizeof(double)), toFigures + ptrdiff_t(sizeof(qint64) + sizeof(double)),
                                              toBars + ptrdiff_t(sizeof(QList<LiveMinute>))});
    auto askQuote = [&](size_t k) { prefetchLines(lastOf(k) + from, size_t(to - from)); };
    auto askBar = [&](size_t k) {
        if (const QList<LiveMinute>& bars = barsOf(k); !bars.isEmpty())
            prefetchLines(&bars.constLast(), sizeof(LiveMinute));
    };
    for (size_t k = 0; k < std::min(members, kQuoteAhead); ++k)
        askQuote(k);
    for (size_t k = 0; k < std::min(members, kBarAhead); ++k)
        askBar(k);
    IndexMinuteSums s;
    // The listed constituents' quotes are those of the constituents in their order, some left out.
    size_t listed = 0;
    for (size_t k = 0; k < members; ++k) {
        if (k + kQuoteAhead < members)
            askQuote(k + kQuoteAhead);
        if (k + kBarAhead < members)
            askBar(k + kBarAhead);
        const double last = *t.followLast[k];
        s.level += t.follows[k].second * last / t.followLevel[k];
        const double weight = t.follows[k].second / t.followLevel[k];
        s.atClose += weight * last;
        const QList<LiveMinute>& bars = barsOf(k);
        const LiveMinute* bar = bars.isEmpty() ? nullptr : &bars.constLast();
        if (bar && bar->startMs == startMs && bar->session == session && bar->open > 0 && bar->low > 0) {
            s.atOpen += weight * bar->open;
            const double above = weight * std::max(0.0, bar->high - std::max(bar->open, bar->close));
            const double below = weight * std::max(0.0, std::min(bar->open, bar->close) - bar->low);
            s.up += above * above;
            s.down += below * below;
        } else {
            s.atOpen += weight * last;
        }
        const auto* member = reinterpret_cast<const LiveQuote*>(lastOf(k) + toQuote);
        if (listed < t.followQuotes.size() && t.followQuotes[listed] == member) {
            s.volume += member->volume;
            s.turnover += member->turnover;
            ++listed;
        }
    }
    for (; listed < t.followQuotes.size(); ++listed) { // (none: every listed one is a constituent)
        s.volume += t.followQuotes[listed]->volume;
        s.turnover += t.followQuotes[listed]->turnover;
    }
    return s;
}

// An index's (or board's) regular minute, its level made at `close`: its open and range from
// the sums of its constituents' bars of the minute. An index's values within a minute are its
// level as its constituents trade in it: it opens at their first trades of the minute and closes
// at their last (the level made at the close). Beyond the two, each constituent's own excursion
// past its open and close moves the level by its weight; the constituents stray at moments of
// their own, so their excursions add up as independent ones (the index strays less than their
// sum). A constituent without a trade in the minute stands at its last price.
template <typename Track>
void indexMinuteRange(const Track& t, const IndexMinuteSums& s, double close, double* open, double* high, double* low)
{
    if (!(s.atOpen > 0) || !(s.atClose > 0))
        return;
    // The level of another sum of the constituents, from the close's (its gearing as the walk's).
    const double level = std::exp(t.logPrice);
    auto levelAt = [&](double sum) {
        return LiveMarket::roundToTick(*t.quote, level * std::pow(sum / s.atClose, t.followGearing));
    };
    *open = levelAt(s.atOpen);
    const double highSum = std::max(s.atOpen, s.atClose) + std::sqrt(s.up);
    const double lowSum = std::min(s.atOpen, s.atClose) - std::sqrt(s.down);
    *high = std::max({levelAt(highSum), *open, close});
    *low = std::min({lowSum > 0 ? levelAt(lowSum) : *open, *open, close});
}

// The best bid and ask around a price the buyers (up) or the sellers took, with fresh sizes.
template <typename Track>
void placeBookAround(LiveQuote& q, Track& t, double price, bool up)
{
    const double below = LiveMarket::tickStep(q, price - 1e-9);
    const double above = LiveMarket::tickStep(q, price + 1e-9);
    q.bid = up ? LiveMarket::roundToTick(q, price - below) : price;
    q.ask = up ? price : LiveMarket::roundToTick(q, price + above);
    if (q.bid >= q.ask)
        q.bid = LiveMarket::roundToTick(q, q.ask - below);
    q.bidVol = q.lotSize * std::max<qint64>(1, roundToWhole(double(q.depthLots) * (0.3 + 1.4 * t.uniform(t.rng))));
    q.askVol = q.lotSize * std::max<qint64>(1, roundToWhole(double(q.depthLots) * (0.3 + 1.4 * t.uniform(t.rng))));
    ++q.bookVersion;
}

} // namespace

LiveMarket::LiveMarket(SimulatedMarket& market, QObject* parent)
    : QObject(parent), m_market(market), m_clock(Clock::fresh())
{
    m_clock->seed = m_seed;
    m_elapsed.start();
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &LiveMarket::step);
}

LiveMarket::~LiveMarket() = default;

void LiveMarket::handLastPrices()
{
    for (const int index : m_dirty) {
        Track& t = m_tracks[size_t(index)];
        t.priceDirty = false;
        m_market.setLastPrice(t.quote->code, t.quote->last);
    }
    m_dirty.clear();
}

void LiveMarket::start(bool stepping)
{
    // The still market's own market and the room of its tracks (their pages first written) are
    // made beside the day's preparing, which leaves a processor waiting on its quotes.
    std::unique_ptr<LiveMarket> shell;
    std::thread shellMade;
    if (m_takePrepared)
        shellMade = threadBeside([this, &shell, home = QThread::currentThread(),
                                 count = size_t(m_market.securities().size())] {
            shell = std::make_unique<LiveMarket>(m_market);
            makeTrackRoom(shell->m_tracks, count);
            shell->moveToThread(home);
        });
    qint64 replayFrom[kCalendars];
    const qint64 nowMs = prepareDay(replayFrom);
    if (shellMade.joinable()) {
        shellMade.join();
        m_takePrepared(preparedCopy(std::move(shell)));
    }
    replay(replayFrom, nowMs);
    if (stepping)
        m_timer.start();
}

void LiveMarket::prepare()
{
    qint64 replayFrom[kCalendars];
    prepareDay(replayFrom);
}

std::unique_ptr<LiveMarket> LiveMarket::preparedCopy(std::unique_ptr<LiveMarket> still) const
{
    if (!still)
        still = std::make_unique<LiveMarket>(m_market);
    // The clock as it runs here, and the tables and caches prepareDay left in it.
    still->m_speed = m_speed;
    still->m_base = m_base;
    still->m_clockSetAt = m_clockSetAt;
    still->m_elapsed = m_elapsed;
    *still->m_clock = *m_clock;
    for (int c = 0; c < kCalendars; ++c)
        still->m_clock->lastFactorDay[c] = nullptr; // of this clock's factor days
    still->m_seed = m_seed;
    still->m_lotSizes = m_lotSizes;
    still->m_moves = m_moves;
    // The day as prepareDay set it: the quotes copied beside the tracks.
    std::thread quotesCopied = threadBeside([&still, this] {
        still->m_quotes = m_quotes;
        still->m_quotes.detach();
    });
    still->m_codes = m_codes;
    still->m_indexOf = m_indexOf;
    still->m_tracks = m_tracks;
    still->m_order = m_order;
    for (int c = 0; c < kCalendars; ++c) {
        still->m_calendarTracks[c] = m_calendarTracks[c];
        still->m_nextRollMs[c] = m_nextRollMs[c];
        still->m_walkFromMs[c] = m_walkFromMs[c];
    }
    still->m_reveals = m_reveals;
    still->m_revealing = m_revealing;
    still->m_queue = m_queue;
    still->m_auctions = m_auctions;
    still->m_tradingDay = m_tradingDay;
    still->m_listingToday = m_listingToday;
    still->m_seq = m_seq;
    still->m_walkedMs = m_walkedMs;
    still->m_minuteMs = m_minuteMs;
    // The tracks point at the copy's quotes, as they point at these: each quote's place here
    // against its place there, in the order of the places here.
    std::vector<std::pair<const LiveQuote*, LiveQuote*>> quoteOf(m_tracks.size());
    for (size_t i = 0; i < m_tracks.size(); ++i)
        quoteOf[i].first = m_tracks[i].quote;
    quotesCopied.join();
    for (size_t i = 0; i < m_tracks.size(); ++i)
        quoteOf[i].second = &still->m_quotes[m_codes[qsizetype(i)]];
    std::sort(quoteOf.begin(), quoteOf.end());
    const auto copyOf = [&quoteOf](const LiveQuote* q) {
        const auto it = std::lower_bound(quoteOf.begin(), quoteOf.end(), q,
                                         [](const auto& entry, const LiveQuote* key) { return entry.first < key; });
        Q_ASSERT(it != quoteOf.end() && it->first == q);
        return it->second;
    };
    for (Track& t : still->m_tracks) {
        t.quote = copyOf(t.quote);
        // A constituent's last price is its quote's: the quote it lies in is the last one placed
        // at or before it.
        for (const double*& last : t.followLast) {
            auto it = std::upper_bound(quoteOf.begin(), quoteOf.end(), last, [](const double* key, const auto& entry) {
                return std::less<const void*>()(key, entry.first);
            });
            Q_ASSERT(it != quoteOf.begin());
            --it;
            Q_ASSERT(last == &it->first->last);
            last = &it->second->last;
        }
        for (const LiveQuote*& q : t.followQuotes)
            q = copyOf(q);
    }
    return still;
}

qint64 LiveMarket::prepareDay(qint64* replayFrom)
{
    ++m_moves;
    m_quotes.clear();
    m_codes.clear();
    m_indexOf.clear();
    m_tracks.clear();
    m_queue.clear();
    m_reveals.clear();
    m_revealing.clear();
    m_tradingDay.clear();
    const QList<SimSecurity>& securities = m_market.securities();
    // The tracks' room is made (its pages first written) beside the quotes.
    std::thread tracksMade = threadBeside([this, count = size_t(securities.size())] { makeTrackRoom(m_tracks, count); });
    m_quotes.reserve(securities.size());
    m_codes.reserve(securities.size());
    // A depositary receipt closed where its Hong Kong shares closed, at the fixed rate, give or
    // take a few tenths of a per cent (whatever the universe's own figure): its day starts at
    // parity instead of jumping to it.
    QHash<QString, double> adrClose;
    for (const duallistings::AdrPair& pair : duallistings::kAdrPairs)
        if (const SimSecurity* hk = m_market.find(QLatin1String(pair.hk)); hk && hk->lastClose > 0) {
            const quint32 h = fixedTextHash(QLatin1String(pair.us) + QStringLiteral("/premium"));
            const double premium = (double(h % 801u) - 400.0) / 100000.0; // -0.4 % to +0.4 %
            adrClose.insert(QLatin1String(pair.us), hk->lastClose * pair.hkSharesPerAdr / duallistings::kUsdHkd * (1 + premium));
        }
    // The listing of the day: the youngest of the generated Hong Kong shares listed inside the
    // history (a rights issue trades no first day of its own). A checked-in share closed at its
    // data's last close the day before and has its past: the small universe lists none today.
    m_listingToday.clear();
    int youngest = 0;
    for (const SimSecurity& s : securities.sliced(m_market.checkedInCount()))
        if (const int age = PriceHistory::listedTradingDays(s);
            age > 0 && s.market == 0 && s.dataType == u"10000" && s.subType != u"RIGHTS"
            && (m_listingToday.isEmpty() || age < youngest || (age == youngest && s.code < m_listingToday))) {
            m_listingToday = s.code;
            youngest = age;
        }
    for (const SimSecurity& s : securities) {
        // Made in its place in the hash (a quote moved in would make its tick queue twice).
        m_codes << s.code;
        LiveQuote& q = *m_quotes.emplace(m_codes.constLast());
        q.code = s.code;
        q.dataType = s.dataType;
        q.market = std::clamp(s.market, 0, 3);
        const bool contracts = futures::isFutures(s) || isContinuousMonth(s);
        if (futures::isFutures(s))
            q.tick = futures::tickOf(s);
        else if (contracts)
            q.tick = 1;
        q.clock = calendarOf(s);
        q.preClose = s.lastClose > 0 ? s.lastClose : 1.0;
        if (const double parity = adrClose.value(s.code); parity > 0 && s.follows.isEmpty())
            q.preClose = roundToTick(q.market, parity);
        // Futures trade whole contracts, as their orders do; shares their board lots.
        q.lotSize = m_lotSizes.value(s.code) > 0 ? m_lotSizes.value(s.code)
            : contracts                         ? 1
                                                : lotSizeFor(q.market, q.preClose);
        // A share listing today has no previous close: its day is measured against its issue
        // price (the price its first day would close at, over the first day's move). A coming
        // listing's is its offer price, the middle of its range where the IPO calendar prices it
        // (its grey market on the eve is measured against it).
        if (s.code == m_listingToday)
            q.preClose = PriceHistory::issuePriceFor(s, q.preClose);
        else if (s.coming && q.market == 0 && s.ipo.offerLow > 0 && s.ipo.offerHigh >= s.ipo.offerLow)
            q.preClose = std::round((s.ipo.offerLow + (s.ipo.offerHigh - s.ipo.offerLow) * 0.5) * 100) / 100;
        q.last = q.open = q.high = q.low = q.preClose;
    }
    m_indexOf.reserve(m_codes.size());
    for (int i = 0; i < m_codes.size(); ++i)
        m_indexOf.insert(m_codes[i], i);
    const QHash<QString, int>& indexOf = m_indexOf;
    // What the tracks read of the hashes and the boards is looked up here, before the tracks are
    // made on several threads (each writes its own tracks and their quotes only).
    std::vector<LiveQuote*> quoteAt(size_t(m_codes.size()));
    std::vector<QList<const SimSecurity*>> boardMembersAt(size_t(m_codes.size()));
    if (m_awaitBoardLists)
        std::exchange(m_awaitBoardLists, {})();
    for (int i = 0; i < m_codes.size(); ++i) {
        quoteAt[size_t(i)] = &m_quotes[m_codes[i]];
        const SimSecurity& s = securities[i];
        const int boardKind = boardKindOf(s.dataType);
        if ((boardKind == 1 || boardKind == 2) && s.follows.isEmpty())
            boardMembersAt[size_t(i)] = marketlists::boardMembers(m_market, s);
    }
    tracksMade.join();
    const double perDay = std::sqrt(1.0 / kTradingDaysPerYear);
    const auto makeTracks = [&](int firstTrack, int endTrack) {
        for (int i = firstTrack; i < endTrack; ++i) {
            const SimSecurity& s = securities[i];
            Track& t = m_tracks[size_t(i)];
            LiveQuote& q = *quoteAt[size_t(i)];
            t.quote = &q;
            t.market = q.clock;
            t.basis = opensTheEveningBefore(q.clock); // futures move while their index rests
            t.limited = hasDailyLimit(q);
            if (t.limited && aShareDailyLimit(s) > 0)
                t.limit = aShareDailyLimit(s);
            t.volatility = s.volatility > 0 ? s.volatility : defaultVolatility(s);
            t.factorLoading = marketFactorVolatility(t.volatility) * perDay;
            t.ownSd = ownVolatility(t.volatility) * perDay;
            t.logPrice = std::log(q.preClose);
            // It opens where the grey market closed on the eve, not at the issue price.
            if (q.code == m_listingToday)
                t.logPrice = std::log(roundToTick(q.market, q.preClose * (1 + PriceHistory::firstDayOf(s).openChange / 100)));
            for (const auto& [code, weight] : s.follows)
                if (const int j = indexOf.value(code, -1); j >= 0 && j != i)
                    t.follows.emplace_back(j, weight);
            // An industry or concept board is an index of its members, weighted by their value.
            const int boardKind = boardKindOf(s.dataType);
            const bool board = (boardKind == 1 || boardKind == 2) && s.follows.isEmpty();
            if (board)
                for (const SimSecurity* member : std::as_const(boardMembersAt[size_t(i)]))
                    if (const int j = indexOf.value(member->code, -1); j >= 0 && j != i) {
                        const double value = member->sharesIssued > 0 ? double(member->sharesIssued) * member->lastClose
                                                                      : std::max(1.0, member->avgTurnover) * 100;
                        t.follows.emplace_back(j, value);
                    }
            t.followGearing = s.gearing != 0 ? s.gearing : 1.0;
            t.index = (isIndex(s.dataType) || board) && !t.follows.empty();
            // An index level is written to the hundredth (no spread table).
            if ((isIndex(s.dataType) || board) && !(q.tick > 0))
                q.tick = 0.01;
            // Sizes and pace from the daily volume: busier securities trade more often and larger.
            const qint64 lot = std::max<qint64>(1, q.lotSize);
            const double dailyVolume = s.avgVolume > 0 ? double(s.avgVolume) : double(lot) * 5000;
            const double dailyLots = std::max(1.0, dailyVolume / double(lot));
            const double turnover = s.avgTurnover > 0 ? s.avgTurnover : dailyVolume * q.preClose;
            int regularMinutes = 0;
            for (const auto& [from, to] : regularSessions(q.clock))
                regularMinutes += to - from;
            double trades = isIndex(s.dataType) || t.index ? kIndexTicksPerMinute * regularMinutes : tradesForTurnover(turnover);
            if (futures::isFutures(s) || isContinuousMonth(s))
                trades = std::max(trades, dailyVolume / kContractsPerFuturesTrade);
            // An index's level is no price: its turnover is the money its constituents traded (its
            // past days' at their money per share).
            t.valuePerShare = isIndex(s.dataType) && s.avgVolume > 0 && s.avgTurnover > 0
                ? s.avgTurnover / double(s.avgVolume)
                : 0;
            // A contract's money is its size times its price: a future's own size, 100 shares a US option.
            t.multiplier = futures::isFutures(s)        ? futures::contractSize(s)
                           : tradequotes::isUsOption(s) ? 100.0
                                                        : 1.0;
            t.meanLots = std::max(1.0, dailyLots / trades);
            // The mean lots of a trade (a thousand quantiles summed a track) and the pace.
            t.lotsPerTrade = expectedLots(t.meanLots);
            t.tradesPerDay = std::max(kThinnestTradesPerDay, dailyLots / t.lotsPerTrade);
            q.depthLots = std::max<qint64>(1, qint64(std::lround(t.meanLots * 3)));
            const double step = tickStep(q, q.last);
            q.bid = roundToTick(q, q.last - step);
            q.ask = roundToTick(q, q.last + step);
            q.bidVol = q.lotSize * q.depthLots;
            q.askVol = q.lotSize * (q.depthLots + 1);
            // A coming listing is quoted by no one until its grey market deals: no bid, no ask.
            if (q.clock == kHkGreyMarket) {
                q.bid = q.ask = 0;
                q.bidVol = q.askVol = 0;
            }
            t.rng.seed(m_seed ^ fixedTextHash(q.code));
            t.ownStock = t.follows.empty() && !isIndex(s.dataType) && s.dataType.endsWith(QLatin1String("0000"));
            t.key = mixBits((quint64(m_seed) << 32) ^ quint64(fixedTextHash(q.code)));
            if (t.ownStock) {
                int minutes = 0;
                for (const auto& [from, to] : regularSessions(q.market))
                    minutes += to - from;
                t.news = newssteps::termsOf(s, minutes, t.ownSd);
            }
        }
    };
    // The tracks on the replay's threads.
    {
        const int count = int(m_tracks.size());
        const int threads = std::clamp(count / kTracksAThread, 1, replayThreads());
        std::vector<std::thread> helpers;
        for (int k = 1; k < threads; ++k)
            helpers.push_back(threadBeside(makeTracks, int(qint64(count) * k / threads), int(qint64(count) * (k + 1) / threads)));
        makeTracks(0, count / threads);
        for (std::thread& helper : helpers)
            helper.join();
    }
    for (Track& t : m_tracks) {
        t.ownBase = t.logPrice;
        for (const auto& [j, weight] : t.follows)
            t.followBase.push_back(m_tracks[size_t(j)].logPrice);
    }
    // A depositary receipt is arbitraged against its Hong Kong shares: it follows them at the
    // fixed rate, its premium a small basis of its own that is pulled back to parity.
    for (const duallistings::AdrPair& pair : duallistings::kAdrPairs) {
        const int us = indexOf.value(QLatin1String(pair.us), -1), hk = indexOf.value(QLatin1String(pair.hk), -1);
        if (us < 0 || hk < 0)
            continue;
        Track& t = m_tracks[size_t(us)];
        if (!t.follows.empty())
            continue;
        const Track& h = m_tracks[size_t(hk)];
        const double parity = std::log(pair.hkSharesPerAdr / duallistings::kUsdHkd) + h.logPrice;
        t.follows = {{hk, 1.0}};
        t.followBase = {h.logPrice};
        t.ownBase = parity;
        t.deviation = t.logPrice - parity;
        t.basis = true;
        t.ownStock = false;
        t.news = {};
    }
    // A mini index future is its full-size contract in a smaller size: it trades at the full
    // contract's price (on its own tick), with no basis of its own over the index.
    for (int i = 0; i < m_codes.size(); ++i) {
        const SimSecurity& s = securities[i];
        const SimSecurity* contract = futures::fullContractOf(m_market, s);
        const int full = contract ? indexOf.value(contract->code, -1) : -1;
        if (full < 0 || full == i)
            continue;
        Track& t = m_tracks[size_t(i)];
        const Track& f = m_tracks[size_t(full)];
        t.follows = {{full, 1.0}};
        t.followBase = {f.logPrice};
        t.ownBase = f.logPrice;
        t.followGearing = 1.0;
        t.deviation = 0;
        t.basis = false;
    }
    for (Track& t : m_tracks) {
        if (!t.index)
            continue;
        for (size_t k = 0; k < t.follows.size(); ++k) {
            t.followLast.push_back(&m_tracks[size_t(t.follows[k].first)].quote->last);
            if (const SimSecurity& m = securities[t.follows[k].first]; !m.coming && m.subType != u"RIGHTS")
                t.followQuotes.push_back(m_tracks[size_t(t.follows[k].first)].quote);
            t.followLevel.push_back(std::exp(t.followBase[k]));
            t.followWeights += t.follows[k].second;
        }
    }

    // The current trading day of every market, replayed from its first session's start. The
    // universe's closes are the previous closes of the trading day of the start's date: a start
    // in the quiet hours before that day's first session (no session of the calendar since
    // midnight) shows that day already, nothing traded yet, its day before a past day of the
    // history, as a start later that day has it (else the day before would be replayed from the
    // universe's closes, and the day's previous close would depend on the moment of the start).
    const qint64 nowMs = now().toMSecsSinceEpoch();
    qint64 lastMs[kCalendars];
    for (int market = 0; market < kCalendars; ++market) {
        QDate day = tradingDayAt(market, nowMs);
        replayFrom[market] = dayStartMs(market, day);
        lastMs[market] = replayFrom[market];
        const QDate coming = comingDayOf(market, nowMs);
        if (coming.isValid()) {
            day = coming;
            replayFrom[market] = nowMs;
        }
        // The walk's last move stands at the close of the day before, so the day opens on the
        // night's move as it would after the day before had been walked, whether the start came
        // before the day's first session or after it (a calendar whose day opens the evening
        // before walks on from that evening's start).
        if (coming.isValid() || !opensTheEveningBefore(market))
            lastMs[market] = std::min(replayFrom[market], lastSessionEndMs(market, previousBusinessDay(market, day)));
        m_tradingDay.insert(market, day);
        m_nextRollMs[market] = 0;
    }
    for (Track& t : m_tracks)
        t.lastMs = lastMs[t.market];
    m_walkedMs = *std::min_element(replayFrom, replayFrom + kCalendars);
    for (int market = 0; market < kCalendars; ++market)
        m_nextRollMs[market] = dayStartMs(market, nextBusinessDay(market, m_tradingDay.value(market)));
    queueAuctions(m_tradingDay.value(0));
    queueUsOpeningCrosses(m_tradingDay.value(2));
    // What moves with others is walked after them.
    std::vector<int> depth(m_tracks.size(), 0);
    for (size_t round = 0; round < 4; ++round)
        for (size_t i = 0; i < m_tracks.size(); ++i)
            for (const auto& [j, weight] : m_tracks[i].follows)
                depth[i] = std::max(depth[i], depth[size_t(j)] + 1);
    m_order.resize(m_tracks.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = int(i);
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return depth[size_t(a)] < depth[size_t(b)]; });
    for (std::vector<int>& tracks : m_calendarTracks)
        tracks.clear();
    for (const int index : m_order)
        m_calendarTracks[m_tracks[size_t(index)].market].push_back(index);
    m_reveals.resize(m_tracks.size());
    // A still market walks on from the next whole minute (a replay from the minutes it makes).
    m_minuteMs = nowMs % kMinuteMs == 0 ? nowMs : nowMs - nowMs % kMinuteMs + kMinuteMs;
    return nowMs;
}

void LiveMarket::hear(const QString& code, const LiveTick& tick)
{
    bool held = false;
    for (const Listener& listener : m_tradeListeners) {
        if (!m_holdTrades || listener.anyThread) {
            if (!listener.wants || listener.wants(tick.msecs, tick.session))
                listener.hear(code, tick);
        } else {
            held = true;
        }
    }
    if (held && m_keepHeldTrades)
        m_heldTrades.emplace_back(code, tick);
}

bool LiveMarket::heard(qint64 msecs, int session) const
{
    for (const Listener& listener : m_tradeListeners) {
        if (m_holdTrades && !listener.anyThread) {
            if (m_keepHeldTrades)
                return true;
        } else if (!listener.wants || listener.wants(msecs, session)) {
            return true;
        }
    }
    return false;
}

void LiveMarket::hearHeldTrades()
{
    m_holdTrades = false;
    std::vector<std::pair<QString, LiveTick>> held;
    held.swap(m_heldTrades);
    for (const auto& [code, tick] : held)
        for (size_t i = 0; i < m_tradeListeners.size(); ++i)
            if (!m_tradeListeners[i].anyThread)
                m_tradeListeners[i].hear(code, tick);
}

void LiveMarket::setSeed(quint32 seed)
{
    ++m_moves;
    m_seed = seed;
    m_clock->seed = seed;
    for (int market = 0; market < kCalendars; ++market) {
        m_clock->forgetFactor(market);
        ++m_clock->span[market];
    }
    for (Track& t : m_tracks) {
        t.rng.seed(seed ^ fixedTextHash(t.quote->code));
        t.normal.reset();
    }
    if (!m_tracks.empty())
        rescheduleAll(m_walkedMs);
}

LiveMarket::Figures LiveMarket::figures(const QString& code) const
{
    const int i = m_indexOf.value(code, -1);
    if (i < 0 || i >= int(m_tracks.size()))
        return {};
    const Track& t = m_tracks[size_t(i)];
    return {t.volatility, qint64(std::llround(t.tradesPerDay * t.lotsPerTrade * double(t.quote->lotSize))),
            t.tradesPerDay, !t.follows.empty(), t.valuePerShare, t.multiplier};
}

void LiveMarket::setSpeed(double speed)
{
    // The market is walked up to the moment first, at the pace it ran to it, so a clock slowed
    // down right after the start does not make the start's remaining trades later.
    if (m_timer.isActive() && !m_tracks.empty())
        step();
    const QDateTime current = now();
    m_speed = speed > 0 ? speed : 1.0;
    m_base = current;
    m_elapsed.restart();
}

void LiveMarket::setTime(const QDateTime& at)
{
    ++m_moves;
    m_base = at.toUTC();
    m_clockSetAt = m_base;
    m_elapsed.restart();
    if (m_tracks.empty())
        return;
    const qint64 ms = m_base.toMSecsSinceEpoch();
    std::fill(std::begin(m_nextRollMs), std::end(m_nextRollMs), 0); // the day is looked at anew
    // A moment on another trading day of a market: that day is replayed from its first session's
    // start, as at start-up, so that a clock set into a session finds the session traded so far
    // (not a market that opens flat at the moment set, whatever day the back end started on).
    qint64 replayFrom[kCalendars];
    bool replayed = false;
    for (int market = 0; market < kCalendars; ++market) {
        const QDate day = tradingDayAt(market, ms);
        replayFrom[market] = ms;
        if (m_tradingDay.value(market) != day) {
            replayFrom[market] = std::min(ms, dayStartMs(market, day));
            replayed = replayed || replayFrom[market] < ms;
        }
    }
    if (replayed) {
        settleAll(); // the minute being told ends before its day is rolled
        m_walkedMs = *std::min_element(replayFrom, replayFrom + kCalendars);
        // Every calendar shows its day at the moment set from now on: the replay of another
        // calendar from an earlier moment rolls none back.
        for (int market = 0; market < kCalendars; ++market) {
            const QDate day = tradingDayAt(market, ms);
            if (m_tradingDay.value(market) != day)
                rollMarket(market, day);
            m_nextRollMs[market] = dayStartMs(market, nextBusinessDay(market, day));
        }
        for (Track& t : m_tracks)
            t.lastMs = std::min(t.lastMs, replayFrom[t.market]);
        replay(replayFrom, ms);
    } else {
        m_walkedMs = ms;
        rollTo(ms);
        rescheduleAll(ms);
    }
    // The clock stands at the moment set when the replay is done (it took real time).
    m_elapsed.restart();
}

QDateTime LiveMarket::now() const
{
    return m_base.addMSecs(qint64(double(m_elapsed.elapsed()) * m_speed));
}

bool LiveMarket::notTradedYet(const LiveQuote& q) const
{
    return q.clock == kHkGreyMarket && !q.tradedToday && q.lastTradeMs == 0 && !hasPastDays(q.code);
}

bool LiveMarket::ownsHistory(const QString& code) const
{
    return externalPastDays && !m_quotes.contains(code) && externalPastDays(code).has_value();
}

const LiveQuote* LiveMarket::walkedQuote(int place) const
{
    return place >= 0 && size_t(place) < m_tracks.size() ? m_tracks[size_t(place)].quote : nullptr;
}

const LiveQuote* LiveMarket::quote(const QString& code) const
{
    if (sameQuoteAs)
        if (const QString other = sameQuoteAs(code); !other.isEmpty() && other != code)
            if (const LiveQuote* of = quote(other)) {
                SameQuote& same = m_sameQuotes[code];
                if (!same.quote)
                    same.quote = std::make_shared<LiveQuote>();
                // The copy (ticks and minutes with it) is made again only when the other moved:
                // a trade, a walk, a new quote of its book, a new day or the clock set. An
                // external quote is asked anew at every call: its copy too.
                if (same.of != of || same.walkedMs != m_walkedMs || same.seq != m_seq
                    || same.bookVersion != of->bookVersion || same.moves != m_moves || !m_quotes.contains(other)) {
                    const auto own = m_quotes.constFind(code);
                    const QString dataType = own != m_quotes.constEnd() ? own->dataType : of->dataType;
                    *same.quote = *of;
                    same.quote->code = code;
                    same.quote->dataType = dataType;
                    same.of = of;
                    same.walkedMs = m_walkedMs;
                    same.seq = m_seq;
                    same.bookVersion = of->bookVersion;
                    same.moves = m_moves;
                }
                return same.quote.get();
            }
    if (m_hearing && &code == &m_hearing->code)
        return m_hearing;
    const auto it = m_quotes.constFind(code);
    if (it != m_quotes.constEnd())
        return &it.value();
    if (!externalQuote)
        return nullptr;
    if (const QDate day = m_tradingDay.value(2); day != m_externalDay) { // a new day starts afresh
        m_external.clear();
        m_externalDay = day;
    }
    std::optional<LiveQuote> fresh = externalQuote(code);
    if (!fresh) {
        m_external.remove(code);
        return nullptr;
    }
    if (fresh->clock == 0)
        fresh->clock = fresh->market; // quoted by its market's calendar
    std::shared_ptr<LiveQuote>& slot = m_external[code];
    if (fresh->ownTape) {
        if (!slot)
            slot = std::make_shared<LiveQuote>();
        *slot = std::move(*fresh);
        return slot.get();
    }
    if (!slot) {
        slot = std::make_shared<LiveQuote>(std::move(*fresh));
        if (slot->open <= 0)
            slot->open = slot->last;
        slot->high = std::max(slot->open, slot->last);
        slot->low = std::min(slot->open, slot->last);
        return slot.get();
    }
    const bool moved = fresh->last != slot->last || fresh->volume != slot->volume;
    const qint64 traded = std::max<qint64>(0, fresh->volume - slot->volume);
    fresh->ticks = std::move(slot->ticks);
    fresh->open = slot->open;
    fresh->high = std::max(slot->high, fresh->last);
    fresh->low = std::min(slot->low, fresh->last);
    *slot = std::move(*fresh);
    if (moved && slot->last > 0) {
        const QDateTime at = now().toTimeZone(zoneOf(slot->clock));
        LiveTick t;
        t.seq = ++m_externalSeq;
        t.time = at.toString(QStringLiteral("HH:mm:ss"));
        t.msecs = at.toMSecsSinceEpoch();
        t.price = slot->last;
        t.quantity = traded;
        t.side = slot->last >= slot->ask ? QStringLiteral("A") : slot->last <= slot->bid ? QStringLiteral("V")
                                                                                         : QStringLiteral("O");
        const LiveSession session = sessionOf(slot->clock, at);
        t.session = session == LiveSession::Closed ? 1 : int(session);
        slot->ticks.push_back(t);
        while (slot->ticks.size() > 2000)
            slot->ticks.pop_front();
        slot->tradedToday = true;
    }
    return slot.get();
}

void LiveMarket::tradeMinute(int index, const CalendarMinute& m, qint64 startMs, const QDateTime& at, double& need,
                             Pending* pending)
{
    // Arrivals: exponential amounts of intensity used up minute by minute (a busy minute's count
    // drawn at once).
    double mean = m_tracks[size_t(index)].tradesPerDay * m.intensity;
    Track& t = m_tracks[size_t(index)];
    int trades = 0;
    if (mean >= 30) {
        trades = poissonDraw(t.rng, t.uniform, t.normal, mean);
    } else {
        while (need <= mean) {
            mean -= need;
            ++trades;
            need = -std::log(1.0 - t.uniform(t.rng));
        }
        need -= mean;
    }
    if (trades == 0)
        return;
    if (t.market == kHkGreyMarket && greyMarketOpen && !greyMarketOpen(t.quote->code, at))
        return;
    if (tradingStopped && tradingStopped(t.quote->code))
        return;
    aggregateMinute(index, m.session, startMs, trades, m.variance, pending);
}

bool LiveMarket::calendarMinutes(qint64 startMs, const qint64* from, CalendarMinute* minutes) const
{
    bool any = false;
    for (int c = 0; c < kCalendars; ++c) {
        const Clock::Local l = m_clock->local(c, startMs);
        const Clock::Profile& p = m_clock->profileOn(c, l);
        minutes[c].session = m_clock->sessionOn(c, l);
        minutes[c].intensity =
            minutes[c].session == LiveSession::Closed || startMs < from[c] ? 0.0 : p.intensity[l.minute];
        minutes[c].variance = p.variance[l.minute];
        any = any || minutes[c].intensity > 0;
    }
    return any;
}

void LiveMarket::makeMinute(qint64 startMs, bool madeAhead)
{
    rollTo(startMs);
    runAuctions(startMs);
    CalendarMinute minutes[kCalendars];
    if (!calendarMinutes(startMs, m_walkFromMs, minutes))
        return;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(startMs, QTimeZone::utc());
    // Made ahead while the minute before was told: made, and its trades drawn, already.
    auto madeBefore = [&](int index) { return madeAhead && m_madeAhead[size_t(index)] != 0; };
    // Its quote put back to the minute's start, its trades drawn (settled at once without any).
    auto putBack = [&](int index) {
        Track& t = m_tracks[size_t(index)];
        LiveQuote& q = *t.quote;
        Reveal& r = m_reveals[size_t(index)];
        r.before.putInto(q);
        if (r.newBar)
            q.minutes.removeLast();
        else
            q.minutes.last() = r.barBefore;
        if (!madeBefore(index))
            drawToldTrades(index);
        r.next = 0;
        if (r.ticks.empty())
            settle(index);
        else
            t.nextMs = r.ticks.front().msecs;
    };
    // While the replay walks its last minutes on several threads, the stocks of their own are made
    // on them first (they read no other track; the factor days they read are made before), a
    // calendar's only where its factor is under way (its first days are made in order).
    bool onThreads[kCalendars] = {};
    std::vector<int> work;
    if (m_onReplayThreads)
        for (int c = 0; c < kCalendars; ++c) {
            const CalendarMinute& m = minutes[c];
            if (!(m.intensity > 0) || m_clock->factor[c].empty())
                continue;
            onThreads[c] = true;
            m_clock->factorAt(c, startMs);
            if (madeAhead)
                continue;
            for (const int index : m_calendarTracks[c]) {
                Track& t = m_tracks[size_t(index)];
                if (m_waveOnThreads[size_t(index)] == 1 && arrivesWithin(t.need, t.tradesPerDay * m.intensity))
                    work.push_back(index);
            }
        }
    if (!work.empty()) {
        m_clock->shared = true;
        m_onReplayThreads(work.size(),
                          [&](size_t k) { makeTrackMinute(work[k], minutes[m_tracks[size_t(work[k])].market], startMs, at); });
        m_clock->shared = false;
    }
    // Then, wave after wave, what follows only tracks of the waves before (as the replay's minutes
    // before it: each reads tracks already at the minute's end, and none of its wave reads it);
    // only where every calendar trading in the minute has its stocks of their own made by now.
    bool waves = m_launchOnReplayThreads != nullptr;
    for (int c = 0; c < kCalendars && waves; ++c)
        waves = !(minutes[c].intensity > 0) || onThreads[c];
    std::vector<std::vector<int>> waveWork;
    if (waves) {
        for (int c = 0; c < kCalendars; ++c) {
            const CalendarMinute& m = minutes[c];
            if (!(m.intensity > 0))
                continue;
            for (const int index : m_calendarTracks[c]) {
                const int w = m_waveOnThreads[size_t(index)];
                if (w < 2)
                    continue;
                Track& t = m_tracks[size_t(index)];
                if (!arrivesWithin(t.need, t.tradesPerDay * m.intensity))
                    continue;
                if (waveWork.size() < size_t(w - 1))
                    waveWork.resize(size_t(w - 1));
                waveWork[size_t(w - 2)].push_back(index);
            }
        }
        // A follower's minute may read hundreds of constituents: handed out one at a time.
        for (const std::vector<int>& tracks : waveWork) {
            if (tracks.empty())
                continue;
            const std::function<void(size_t)> job = [&](size_t k) {
                makeTrackMinute(tracks[k], minutes[m_tracks[size_t(tracks[k])].market], startMs, at);
            };
            m_clock->shared = true;
            m_launchOnReplayThreads(tracks.size(), job);
            m_finishOnReplayThreads();
            m_clock->shared = false;
        }
    }
    // Each security's minute as the replay makes it, in the same order: what follows others reads
    // them at the minute's end. Their quotes are put back to the minute's start once all are made.
    for (int c = 0; c < kCalendars; ++c) {
        const CalendarMinute& m = minutes[c];
        if (!(m.intensity > 0))
            continue;
        for (const int index : m_calendarTracks[c]) {
            if (const int w = m_waveOnThreads.empty() ? 0 : m_waveOnThreads[size_t(index)];
                (w == 1 && onThreads[c]) || (w >= 2 && waves)) {
                if (m_reveals[size_t(index)].active)
                    m_revealing.push_back(index);
                continue;
            }
            Track& t = m_tracks[size_t(index)];
            if (!arrivesWithin(t.need, t.tradesPerDay * m.intensity))
                continue;
            makeTrackMinute(index, m, startMs, at);
            if (m_reveals[size_t(index)].active)
                m_revealing.push_back(index);
        }
    }
    if (m_onReplayThreads) {
        m_clock->shared = true;
        m_onReplayThreads(m_revealing.size(), [&](size_t k) { putBack(m_revealing[k]); });
        m_clock->shared = false;
    } else {
        for (const int index : m_revealing)
            putBack(index);
    }
    for (const int index : m_revealing)
        if (m_reveals[size_t(index)].active) // else settled: no trade to tell
            m_queue.emplace_back(m_tracks[size_t(index)].nextMs, index);
    std::make_heap(m_queue.begin(), m_queue.end(), std::greater<>());
}

void LiveMarket::aggregateMinute(int index, LiveSession session, qint64 startMs, int trades, double minuteVariance,
                                 Pending* pending)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const bool extended = session != LiveSession::Regular;
    const double before = extended ? (q.extLast > 0 && q.extSession == int(session) ? q.extLast : q.last) : q.last;
    // An index's regular minute reads its constituents once for its level, range and volume.
    const bool indexMinute = t.index && !extended;
    const IndexMinuteSums sums = indexMinute ? indexMinuteSums(t, startMs, int(session)) : IndexMinuteSums();
    auto priceAt = [&](qint64 ms) {
        double price = roundToTick(q, std::exp(movePrice(t, q, ms, false, indexMinute ? &sums.level : nullptr)));
        if (t.limited)
            price = std::clamp(price, t.boundsOf(q).tenthBelow, t.boundsOf(q).tenthAbove);
        return price;
    };
    // The minute's first and last trades, and how far its prices strayed between them.
    const qint64 gap = kMinuteMs / (trades + 1);
    const double logBefore = t.logPrice;
    const double deviationBefore = t.deviation;
    const double close = priceAt(startMs + kMinuteMs - gap);
    // The first trade a step of the way there.
    double open = close;
    if (trades > 1 && t.follows.empty()) {
        open = roundToTick(q, std::exp(logBefore + (t.logPrice - logBefore) / double(trades)));
        if (t.limited)
            open = std::clamp(open, t.boundsOf(q).tenthBelow, t.boundsOf(q).tenthAbove);
    }
    double high = std::max(open, close), low = std::min(open, close);
    if (trades > 2 && t.follows.empty()) {
        const double sd = 0.5 * t.volatility * std::sqrt(minuteVariance / kTradingDaysPerYear);
        high = roundToTick(q, high * std::exp(std::abs(t.normal(t.rng)) * sd));
        low = roundToTick(q, low * std::exp(-std::abs(t.normal(t.rng)) * sd));
        if (t.limited) {
            high = std::min(high, t.boundsOf(q).tenthAbove);
            low = std::max(low, t.boundsOf(q).tenthBelow);
        }
        high = std::max(high, std::max(open, close));
        low = std::min(low, std::min(open, close));
    }
    if (indexMinute) {
        indexMinuteRange(t, sums, close, &open, &high, &low);
    } else if (!t.index && !t.follows.empty() && trades > 1) {
        followerMinuteRange(t, startMs, session, trades, t.deviation - deviationBefore, close, &open, &high, &low);
        if (t.limited) {
            const Track::Bounds& b = t.boundsOf(q);
            open = std::clamp(open, b.tenthBelow, b.tenthAbove);
            high = std::max({std::clamp(high, b.tenthBelow, b.tenthAbove), open, close});
            low = std::min({std::clamp(low, b.tenthBelow, b.tenthAbove), open, close});
        }
    }
    // The volume: the drawn sizes of some of its trades, scaled to all of them.
    const double meanLots = extended ? t.meanLots / kExtendedPace : t.meanLots;
    const int drawn = std::min(trades, kDrawnSizesPerMinute);
    qint64 lots = 0, largest = 0, blockLots = 0;
    for (int k = 0; k < drawn; ++k) {
        const qint64 one = lotsAt(meanLots, 1.0 - t.uniform(t.rng));
        lots += one;
        largest = std::max(largest, one);
    }
    lots = std::max<qint64>(1, roundToWhole(double(lots) * double(trades) / double(drawn)));
    if (!extended && t.ownStock) {
        t.trades += quint64(trades);
        const quint64 h = mixBits(t.key ^ (quint64(startMs) * 0xA24BAED4963EE407ull));
        if (h % kBlockTradeOdds < quint64(trades)) {
            const qint64 block = roundToWhole(t.meanLots * double(10 + (h >> 24) % 101));
            lots += block;
            blockLots = block;
            largest = std::max(largest, block);
        }
    }
    qint64 quantity = q.lotSize * lots;
    const double average = (open + close + high + low) / 4;
    double money = (t.valuePerShare > 0 ? t.valuePerShare : average * t.multiplier) * double(quantity);
    if (indexMinute)
        tradedSince(q, sums.volume, sums.turnover, &quantity, &money);
    const bool up = close > before || (close == before && t.uniform(t.rng) < 0.5);
    qint64 bought = 0, sold = 0;
    addToSessionFigures(q, int(session), extended, open, high, low, close, quantity, money, trades);
    if (!extended) {
        // Of a rising minute more bought at the ask than sold at the bid, of a falling one as much
        // more sold (the two shares mirror around half of the nine tenths); a tenth between the two.
        // In whole lots where the minute's shares are (its trades are made of whole lots): the
        // larger side is rounded first and the smaller takes the rest, whichever way the minute
        // went, so that a falling minute of a few lots sells no more than a rising one buys.
        const double largerShare = std::clamp(0.55 + 0.1 * t.uniform(t.rng), 0.0, 0.9);
        const qint64 unit = q.lotSize > 0 && quantity % q.lotSize == 0 ? q.lotSize : 1;
        const qint64 larger = unit * roundToWhole(double(quantity / unit) * largerShare);
        const qint64 smaller = std::max<qint64>(0, unit * roundToWhole(double(quantity / unit) * 0.9) - larger);
        bought = up ? larger : smaller;
        sold = up ? smaller : larger;
        q.buyVolume += bought;
        q.sellVolume += sold;
        q.lastTradeMs = std::max(q.lastTradeMs, startMs + kMinuteMs - gap);
    }
    placeBookAround(q, t, close, up);
    if (pending) {
        pending->traded = true;
        LiveMinute& part = pending->part;
        part.startMs = startMs;
        part.session = qint16(session);
        part.open = open;
        part.high = high;
        part.low = low;
        part.close = close;
        part.volume = quantity;
        part.turnover = money;
        part.trades = trades;
        part.buyVolume = bought;
        part.sellVolume = sold;
        part.blockVolume = q.lotSize * blockLots;
        part.replayed = true;
    } else if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    auto addTo = [&](LiveMinute& minute) {
        minute.high = std::max(minute.high, high);
        minute.low = std::min(minute.low, low);
        minute.close = close;
        minute.volume += quantity;
        minute.turnover += money;
        minute.trades += trades;
        minute.buyVolume += bought;
        minute.sellVolume += sold;
        minute.blockVolume += q.lotSize * blockLots;
    };
    if (!q.minutes.isEmpty() && q.minutes.constLast().startMs == startMs && q.minutes.constLast().session == int(session)) {
        addTo(q.minutes.last());
    } else {
        // A new bar, made in its place in the day's list (the room after the newest bar, asked for
        // ahead; a bar made aside and handed to the list's append is copied there in wide words
        // read back from the narrow ones it was just written in, which waits for every write
        // before them; one begun empty there is cleared first, then written over): its fields as
        // minuteBarAt begins it (with the day's opening match, as takeOpeningMatch adds it), then
        // the minute's figures added as addTo adds them.
        double barOpen = open, barHigh = high, barLow = low;
        qint64 barVolume = 0;
        double barTurnover = 0;
        int barTrades = 0;
        if (q.openingVolume > 0 && session == LiveSession::Regular) {
            barOpen = q.openingPrice;
            barHigh = std::max(barHigh, q.openingPrice);
            barLow = std::min(barLow, q.openingPrice);
            barVolume += q.openingVolume;
            barTurnover += q.openingTurnover;
            ++barTrades;
            q.openingVolume = 0;
            q.openingTurnover = 0;
            q.openingPrice = 0;
        }
        appendLiveMinute(q.minutes, startMs, barOpen, std::max(barHigh, high), std::min(barLow, low), close,
                         barVolume + quantity, barTurnover + money, bought, sold, q.lotSize * blockLots,
                         barTrades + trades, qint16(session), true);
    }
    t.barsSeen = q.minutes.constData();
    t.newestSeen = &q.minutes.constLast();
    // The listeners hear of the minute's largest trade, at its close (they watch prices and big
    // trades); it is no tick of the tick lists.
    if (!m_tradeListeners.empty()) {
        auto tell = [&](Pending& p) {
            p.tick = true;
            p.ms = startMs + kMinuteMs - gap;
            p.price = close;
            p.quantity = q.lotSize * std::min(largest, lots);
            p.up = up;
            p.session = int(session);
        };
        if (pending) {
            tell(*pending);
        } else {
            Pending heard;
            tell(heard);
            hearMinuteTick(t, heard);
        }
    }
}

void LiveMarket::followerMinuteRange(const Track& t, qint64 startMs, LiveSession session, int trades,
                                     double basisMove, double close, double* open, double* high, double* low) const
{
    // A follower trades at what it follows: within a minute it moves as the securities it follows
    // move in theirs, each one's open, high and low carried through its weight and the gearing
    // (a negative gearing turns a high into a low), in logs from the minute's close. Each of them
    // strays at moments of its own, so beyond the open and the close their excursions add up as
    // independent ones. A basis of its own (a future's, a receipt's) moved over the minute: the
    // first trade stands a step of the way there, as a share's first trade does. One that did
    // not trade in the minute stands at its last price.
    double atOpen = -basisMove * (1.0 - 1.0 / double(trades));
    double up = 0, down = 0;
    for (const auto& [j, weight] : t.follows) {
        const LiveQuote& member = *m_tracks[size_t(j)].quote;
        const LiveMinute* bar = member.minutes.isEmpty() ? nullptr : &member.minutes.constLast();
        if (!bar || bar->startMs != startMs || bar->session != int(session) || !(bar->open > 0) || !(bar->low > 0)
            || !(bar->close > 0))
            continue;
        const double c = t.followGearing * weight;
        const double o = c * std::log(bar->open / bar->close);
        const double a = c * std::log(bar->high / bar->close), b = c * std::log(bar->low / bar->close);
        atOpen += o;
        const double above = std::max(0.0, std::max(a, b) - std::max(o, 0.0));
        const double below = std::max(0.0, std::min(o, 0.0) - std::min(a, b));
        up += above * above;
        down += below * below;
    }
    double above = std::sqrt(up), below = std::sqrt(down);
    // Two trades touch only the open and the close; three one excursion, the further one (as the
    // minute's trades are told).
    if (trades < 3)
        above = below = 0;
    else if (trades == 3)
        (above >= below ? below : above) = 0;
    const double level = std::exp(t.logPrice);
    auto priceAt = [&](double x) { return roundToTick(*t.quote, level * std::exp(x)); };
    *open = priceAt(atOpen);
    *high = std::max({priceAt(std::max(atOpen, 0.0) + above), *open, close});
    *low = std::min({priceAt(std::min(atOpen, 0.0) - below), *open, close});
}

void LiveMarket::rescheduleAll(qint64 fromMs)
{
    // A moment in the minute being told: the walk goes on as it was (the minute is not made twice).
    if (fromMs >= m_minuteMs - kMinuteMs && fromMs < m_minuteMs)
        return;
    settleAll();
    m_queue.clear();
    // The next whole minute (the rest of the one the moment falls in is not walked).
    m_minuteMs = fromMs % kMinuteMs == 0 ? fromMs : fromMs - fromMs % kMinuteMs + kMinuteMs;
    std::fill(std::begin(m_walkFromMs), std::end(m_walkFromMs), 0);
}

void LiveMarket::step()
{
    const qint64 target = now().toMSecsSinceEpoch();
    if (target - m_walkedMs > kMaxWalkPerStepMs) {
        // A clock faster than the walk: the market time beyond half an hour is jumped over.
        walkTo(QDateTime::fromMSecsSinceEpoch(m_walkedMs + kMaxWalkPerStepMs, QTimeZone::utc()));
        m_walkedMs = target;
        rollTo(target);
        rescheduleAll(target);
    } else {
        walkTo(QDateTime::fromMSecsSinceEpoch(target, QTimeZone::utc()));
    }
    for (const auto& listener : m_stepListeners)
        listener();
}

void LiveMarket::walkTo(const QDateTime& at)
{
    const qint64 target = at.toMSecsSinceEpoch();
    // A trade told reads its track, its minute's state, its quote and the trade itself, each
    // somewhere else in memory: those of the trades told next are asked for while this one is
    // told. The queue's first moment is the next trade (but for the one this trade queues), and
    // that after it is one of the first's two below it in the heap: theirs are asked for first
    // (their track and minute's state), the first's (its quote, its trade) once those are at hand.
    auto fetchNextTold = [this] {
        const size_t queued = m_queue.size();
        for (size_t k = 1; k < std::min<size_t>(queued, 3); ++k) {
            const int index = m_queue[k].second;
            // Of the track, only what telling a trade reads and writes: its first lines (its quote,
            // market and key) and its next moment (beyond its random numbers).
            const Track& t = m_tracks[size_t(index)];
            const char* const track = reinterpret_cast<const char*>(&t);
            prefetchLines<true>(track, size_t(reinterpret_cast<const char*>(&t.key + 1) - track));
            prefetchLines<true>(&t.nextMs, sizeof(t.nextMs));
            const Reveal& r = m_reveals[size_t(index)];
            prefetchLines<true>(&r.part, sizeof(r.part));
            prefetchLines<true>(&r.ticks, sizeof(r.ticks) + sizeof(r.told) + sizeof(r.next));
        }
        if (queued == 0)
            return;
        const int index = m_queue.front().second;
        const LiveQuote* q = m_tracks[size_t(index)].quote;
        prefetchLines<true>(q, size_t(reinterpret_cast<const char*>(&q->minutes + 1) - reinterpret_cast<const char*>(q)));
        if (const Reveal& r = m_reveals[size_t(index)]; r.next < r.ticks.size()) {
            prefetchLines<true>(r.ticks.data() + r.next, sizeof(LiveTick));
            prefetchLines(r.told.data() + r.next, sizeof(Reveal::Told));
        }
    };
    // While the replay walks its last minutes on several threads, the stocks of their own make
    // their next minute there while this thread tells the minute: each once its last trade of the
    // minute is told (its quote then stands at the minute's end, as the minute's settling leaves
    // it), those with nothing left to tell at once. They read no other track, and what hears the
    // trades told meanwhile reads only the quote of the trade it hears (the others' listeners are
    // held); a minute that rolls a day or matches an auction is made in order.
    CalendarMinute nextMinutes[kCalendars];
    qint64 nextStart = 0;
    QDateTime nextAt;
    std::vector<int> ahead, waiting; // handed out in this order; those to hand out once told
    size_t aheadCount = 0, handedOut = 0;
    bool scannedAhead = false;
    std::atomic<size_t> handed{0};
    constexpr size_t kHandedStep = 8; // the threads waiting are woken every few tracks
    std::function<void(size_t)> makeAhead;
    auto handOut = [&](int index) {
        m_madeAhead[size_t(index)] = 2;
        ahead[handedOut++] = index;
        handed.store(handedOut, std::memory_order_release);
        if (handedOut % kHandedStep == 0)
            handed.notify_all();
    };
    auto startAhead = [&]() -> size_t {
        if (!m_launchOnReplayThreads || m_queue.empty() || m_minuteMs > target)
            return 0;
        nextStart = m_minuteMs;
        if (!m_auctions.empty() && m_auctions.front().first <= nextStart)
            return 0;
        for (int c = 0; c < kCalendars; ++c)
            if (!(nextStart < m_nextRollMs[c] && m_nextRollMs[c] > 0))
                return 0;
        for (const Listener& listener : m_tradeListeners)
            if (!listener.anyThread && !m_holdTrades)
                return 0;
        if (!calendarMinutes(nextStart, m_walkFromMs, nextMinutes))
            return 0;
        ahead.clear();
        waiting.clear();
        for (int c = 0; c < kCalendars; ++c) {
            const CalendarMinute& m = nextMinutes[c];
            if (!(m.intensity > 0) || m_clock->factor[c].empty())
                continue;
            m_clock->factorAt(c, nextStart);
            for (const int index : m_calendarTracks[c]) {
                Track& t = m_tracks[size_t(index)];
                if (m_waveOnThreads[size_t(index)] != 1 || !arrivesWithin(t.need, t.tradesPerDay * m.intensity))
                    continue;
                const Reveal& r = m_reveals[size_t(index)];
                if (r.active && r.next < r.ticks.size()) {
                    m_madeAhead[size_t(index)] = 1;
                    waiting.push_back(index);
                } else {
                    m_madeAhead[size_t(index)] = 2;
                    ahead.push_back(index);
                }
            }
        }
        scannedAhead = true; // (the others' intensity is used: the minute's make asks them no more)
        const size_t count = ahead.size() + waiting.size();
        if (count == 0)
            return 0;
        handedOut = ahead.size();
        ahead.resize(count);
        handed.store(handedOut, std::memory_order_relaxed);
        nextAt = QDateTime::fromMSecsSinceEpoch(nextStart, QTimeZone::utc());
        if (!makeAhead)
            makeAhead = [&](size_t k) {
                spinWhile([&] { return handed.load(std::memory_order_acquire) <= k; });
                for (size_t seen = handed.load(std::memory_order_acquire); seen <= k;
                     seen = handed.load(std::memory_order_acquire))
                    handed.wait(seen, std::memory_order_acquire);
                const int index = ahead[k];
                settle(index);
                makeTrackMinute(index, nextMinutes[m_tracks[size_t(index)].market], nextStart, nextAt);
                // Its trades drawn too (of the minute's own figures alone).
                if (m_reveals[size_t(index)].active)
                    drawToldTrades(index);
            };
        m_clock->shared = true;
        m_launchOnReplayThreads(count, makeAhead);
        return count;
    };
    // The first moment a calendar's day may roll at (none before it: rollTo would do nothing).
    auto rollDue = [this] {
        qint64 due = std::numeric_limits<qint64>::max();
        for (int c = 0; c < kCalendars; ++c)
            due = m_nextRollMs[c] > 0 ? std::min(due, m_nextRollMs[c]) : std::numeric_limits<qint64>::min();
        return due;
    };
    for (;;) {
        // The trades of the minute being told, up to the moment (all of them once it is past).
        const qint64 upTo = std::min(target, m_minuteMs - 1);
        scannedAhead = false;
        aheadCount = startAhead();
        qint64 rollsAt = rollDue();
        while (!m_queue.empty() && m_queue.front().first <= upTo) {
            std::pop_heap(m_queue.begin(), m_queue.end(), std::greater<>());
            const auto [ms, index] = m_queue.back();
            m_queue.pop_back();
            fetchNextTold();
            if (m_tracks[size_t(index)].nextMs != ms)
                continue; // told already
            if (!m_auctions.empty() && m_auctions.front().first <= ms) {
                runAuctions(ms);
                rollsAt = rollDue();
            }
            if (ms >= rollsAt) {
                rollTo(ms);
                rollsAt = rollDue();
            }
            revealNext(index);
            if (aheadCount && m_tracks[size_t(index)].nextMs < 0 && m_madeAhead[size_t(index)] == 1)
                handOut(index);
        }
        const bool madeAhead = scannedAhead;
        if (aheadCount > 0) {
            // (Every minute's trade is told by now.)
            if (handedOut < aheadCount)
                for (const int index : waiting)
                    if (m_madeAhead[size_t(index)] == 1)
                        handOut(index);
            handed.notify_all();
            m_finishOnReplayThreads();
            m_clock->shared = false;
            aheadCount = 0;
        }
        if (m_minuteMs > target)
            break;
        settleAll();
        makeMinute(m_minuteMs, madeAhead);
        if (madeAhead)
            for (const int index : ahead)
                m_madeAhead[size_t(index)] = 0;
        m_minuteMs += kMinuteMs;
    }
    runAuctions(target);
    if (target > m_walkedMs)
        m_walkedMs = target;
    rollTo(target);
    // The order engine sees the last prices once the walk is done.
    handLastPricesOnOwnThread();
    // Once a market minute: the half hour of ticks kept counts on the clock too.
    if (m_walkedMs < m_quietFoldMs || m_walkedMs - m_quietFoldMs >= kMinuteMs) {
        m_quietFoldMs = m_walkedMs;
        foldQuietTicks(m_walkedMs);
        giveBackQuietRooms(m_walkedMs);
    }
}

bool LiveMarket::trade(const QString& code, int count)
{
    const int index = m_indexOf.value(code, -1);
    if (index < 0 || index >= int(m_tracks.size()))
        return false;
    const Track& t = m_tracks[size_t(index)];
    LiveSession s = sessionOf(t.market);
    if (s == LiveSession::Closed)
        s = LiveSession::Regular;
    const qint64 ms = std::max(now().toMSecsSinceEpoch(), t.lastMs);
    settle(index);
    for (int i = 0; i < qMax(1, count); ++i)
        makeTrade(index, s, ms, true);
    return true;
}

bool LiveMarket::tradeAt(const QString& code, double price)
{
    const int index = m_indexOf.value(code, -1);
    if (index < 0 || index >= int(m_tracks.size()) || !(price > 0) || !std::isfinite(price))
        return false;
    const Track& t = m_tracks[size_t(index)];
    LiveSession s = sessionOf(t.market);
    if (s == LiveSession::Closed)
        s = LiveSession::Regular;
    settle(index);
    makeTrade(index, s, std::max(now().toMSecsSinceEpoch(), t.lastMs), true, roundToTick(*t.quote, price));
    return true;
}

namespace {

constexpr const char* kHkStockCalendar = "10000";
// The closing auction: the reference price fixed in the first minute after the last regular
// session, order input to the sixth, no cancelling to the eighth, then a random close within
// the last two; orders within 5 % of the reference price.
constexpr int kCasReferenceMinutes = 1;
constexpr int kCasInputEnd = 6;
constexpr int kCasNoCancelEnd = 8;
constexpr int kCasEnd = 10;
constexpr double kCasBand = 0.05;
// The share of a day's volume the closing auction matches: 4 % to 12 %.
constexpr double kCasVolumeLeast = 0.04;
constexpr double kCasVolumeSpread = 0.08;
// The share of the closing match its book shows as order input opens (all of it when input closes).
constexpr double kCasShownLeast = 0.3;
// The pre-opening session's matching at 09:20 (local minutes), the first regular minute (the
// chart's open point), its band (an order price a ninth of the previous close or less, or nine
// times it or more, is refused) and its share of a day's volume: 0.5 % to 2 %.
constexpr int kPosInputMinute = 540;
constexpr int kPosMatchMinute = 560;
constexpr int kHkOpenMinute = 570;
constexpr double kPosBandTimes = 9.0;
constexpr double kPosVolumeLeast = 0.005;
constexpr double kPosVolumeSpread = 0.015;

// The end of a Hong Kong trading day's last regular session (local minutes), 0 on a day
// without trading.
int hkCloseMinute(const QDate& day)
{
    switch (dayStatusOf(QString::fromLatin1(kHkStockCalendar), day)) {
    case 1: return 960;
    case 2: return 720;
    default: return 0;
    }
}

} // namespace

namespace livemarket {

// A trade counted into the minute bar starting at startMs of its session (a new bar when the last
// one is another minute's or session's); the bar.
LiveMinute& addTradeToMinute(LiveQuote& q, qint64 startMs, int session, double price, qint64 quantity, double money)
{
    LiveMinute& minute = minuteBarAt(q, startMs, session, price, price, price, false);
    minute.high = std::max(minute.high, price);
    minute.low = std::min(minute.low, price);
    minute.close = price;
    minute.volume += quantity;
    minute.turnover += money;
    ++minute.trades;
    return minute;
}

} // namespace livemarket

HkAuctionPhase LiveMarket::hkAuctionPhase(const QDateTime& at)
{
    const QDateTime local = at.toTimeZone(zoneOf(0));
    const int close = hkCloseMinute(local.date());
    if (close == 0)
        return HkAuctionPhase::None;
    const int minute = local.time().hour() * 60 + local.time().minute();
    if (minute >= 540 && minute < 555)
        return HkAuctionPhase::PreOpenInput;
    if (minute >= 555 && minute < 560)
        return HkAuctionPhase::PreOpenNoCancel;
    if (minute >= 560 && minute < 562)
        return HkAuctionPhase::PreOpenMatching;
    if (minute >= 562 && minute < 570)
        return HkAuctionPhase::PreOpenBlocking;
    const int since = minute - close;
    if (since < 0 || since >= kCasEnd)
        return HkAuctionPhase::None;
    if (since < kCasReferenceMinutes)
        return HkAuctionPhase::ClosingReference;
    if (since < kCasInputEnd)
        return HkAuctionPhase::ClosingInput;
    if (since < kCasNoCancelEnd)
        return HkAuctionPhase::ClosingNoCancel;
    return HkAuctionPhase::ClosingRandom;
}

bool LiveMarket::takesClosingAuction(const QString& code) const
{
    const int index = m_indexOf.value(code, -1);
    if (index < 0 || index >= int(m_tracks.size()))
        return false;
    const Track& t = m_tracks[size_t(index)];
    return t.market == 0 && t.ownStock && !t.index;
}

namespace {

// The closing auction's matching of a security on a Hong Kong day that closes at `close` (its
// minute): the milliseconds after the day's local midnight, drawn from the seed, code and day.
qint64 closingMatchAfterMidnight(quint32 seed, const QString& code, const QDate& day, int close)
{
    const quint64 h = mixBits((quint64(seed) << 32) ^ quint64(fixedTextHash(code))
                              ^ (quint64(day.toJulianDay()) * 0x9E3779B97F4A7C15ull));
    return qint64(close + kCasNoCancelEnd) * kMinuteMs + qint64(h % quint64((kCasEnd - kCasNoCancelEnd) * kMinuteMs));
}

} // namespace

std::optional<QDateTime> LiveMarket::closingAuctionMatch(const QString& code, const QDate& day) const
{
    const int close = hkCloseMinute(day);
    if (close == 0 || !takesClosingAuction(code))
        return std::nullopt;
    return QDateTime(day, QTime(0, 0), zoneOf(0)).addMSecs(closingMatchAfterMidnight(m_seed, code, day, close));
}

std::optional<LiveMarket::AuctionBand> LiveMarket::closingAuctionBand(const QString& code) const
{
    const LiveQuote* q = quote(code);
    if (!q || q->market != 0 || !(q->last > 0))
        return std::nullopt;
    AuctionBand band;
    // Before its matching the last price is where continuous trading ended; after it, to the
    // auction's end, the reference it was matched within stays the band's.
    const HkAuctionPhase phase = hkAuctionPhase(now());
    const bool closing = phase == HkAuctionPhase::ClosingReference || phase == HkAuctionPhase::ClosingInput
                         || phase == HkAuctionPhase::ClosingNoCancel || phase == HkAuctionPhase::ClosingRandom;
    band.reference = closing && q->closingMatched ? q->auctionReference : q->last;
    band.lower = roundToTick(*q, band.reference * (1 - kCasBand));
    if (band.lower < band.reference * (1 - kCasBand) - 1e-9)
        band.lower = roundToTick(*q, band.lower + tickStep(*q, band.lower + 1e-9));
    band.upper = roundToTick(*q, band.reference * (1 + kCasBand));
    if (band.upper > band.reference * (1 + kCasBand) + 1e-9)
        band.upper = roundToTick(*q, band.upper - tickStep(*q, band.upper - 1e-9));
    return band;
}

std::pair<double, qint64> LiveMarket::closingOutcome(const Track& t, const LiveQuote& q, const AuctionBand& band,
                                                     const QDate& day) const
{
    // Continuous trading's last price (the band's reference) moved by the auction's own imbalance
    // (up to two steps either way) within the band, of its share of a usual day; the draws come
    // from the security and the day.
    const quint64 h = mixBits(mixBits(t.key ^ (quint64(day.toJulianDay()) * 0x9E3779B97F4A7C15ull)) ^ 0xC1051A6C7105EULL);
    const double imbalance = double(h & 0xFFFF) / 65536.0, share = double((h >> 16) & 0xFFFF) / 65536.0;
    double price = roundToTick(q, band.reference);
    price = roundToTick(q, price + tickStep(q, price) * double(int(imbalance * 5.0) - 2));
    price = std::clamp(price, band.lower, band.upper);
    const double dailyLots = t.tradesPerDay * t.lotsPerTrade;
    const qint64 lots = std::max<qint64>(1, std::llround(dailyLots * (kCasVolumeLeast + kCasVolumeSpread * share)));
    return {price, std::max<qint64>(1, q.lotSize) * lots};
}

std::optional<QDateTime> LiveMarket::preOpeningMatch(const QString& code, const QDate& day) const
{
    if (hkCloseMinute(day) == 0 || !takesClosingAuction(code))
        return std::nullopt;
    return QDateTime(day, QTime(kPosMatchMinute / 60, kPosMatchMinute % 60), zoneOf(0));
}

std::optional<LiveMarket::AuctionBand> LiveMarket::preOpeningBand(const QString& code) const
{
    const LiveQuote* q = quote(code);
    if (!q || q->market != 0)
        return std::nullopt;
    AuctionBand band;
    band.reference = q->preClose > 0 ? q->preClose : q->last;
    if (!(band.reference > 0))
        return std::nullopt;
    // The nearest step prices strictly inside a ninth and nine times the reference.
    const double least = band.reference / kPosBandTimes, most = band.reference * kPosBandTimes;
    band.lower = roundToTick(*q, least);
    if (band.lower < least + 1e-9)
        band.lower = roundToTick(*q, band.lower + tickStep(*q, band.lower + 1e-9));
    band.upper = roundToTick(*q, most);
    if (band.upper > most - 1e-9)
        band.upper = roundToTick(*q, band.upper - tickStep(*q, band.upper - 1e-9));
    return band;
}

std::optional<LiveMarket::AuctionBand> LiveMarket::auctionBand(const QString& code, bool* preOpening) const
{
    const HkAuctionPhase phase = hkAuctionPhase(now());
    const bool pos = phase == HkAuctionPhase::PreOpenInput || phase == HkAuctionPhase::PreOpenNoCancel
                     || phase == HkAuctionPhase::PreOpenMatching || phase == HkAuctionPhase::PreOpenBlocking;
    if (preOpening)
        *preOpening = pos;
    return pos ? preOpeningBand(code) : closingAuctionBand(code);
}

void LiveMarket::queueAuctions(const QDate& day)
{
    // The moments preOpeningMatch and closingAuctionMatch give, the day's zone worked out once:
    // the pre-opening matching is the same for every security, a closing one is the day's
    // midnight and the security's own draw after it.
    const int close = hkCloseMinute(day);
    if (close == 0)
        return;
    const qint64 preOpening = QDateTime(day, QTime(kPosMatchMinute / 60, kPosMatchMinute % 60), zoneOf(0)).toMSecsSinceEpoch();
    const qint64 midnight = QDateTime(day, QTime(0, 0), zoneOf(0)).toMSecsSinceEpoch();
    for (int i = 0; i < int(m_tracks.size()); ++i) {
        const QString& code = m_tracks[size_t(i)].quote->code;
        if (!takesClosingAuction(code))
            continue;
        for (const qint64 ms : {preOpening, midnight + closingMatchAfterMidnight(m_seed, code, day, close)}) {
            m_auctions.emplace_back(ms, i);
            std::push_heap(m_auctions.begin(), m_auctions.end(), std::greater<>());
        }
    }
}

void LiveMarket::runAuctions(qint64 toMs)
{
    while (!m_auctions.empty() && m_auctions.front().first <= toMs) {
        std::pop_heap(m_auctions.begin(), m_auctions.end(), std::greater<>());
        const auto [ms, index] = m_auctions.back();
        m_auctions.pop_back();
        if (ms < m_walkedMs)
            continue; // a moment the walk jumped over
        settle(index); // its quote at its figures (nothing of it is being told in an auction)
        rollTo(ms);
        if (m_tracks[size_t(index)].market == 2) {
            matchUsOpeningCross(index, ms);
            continue;
        }
        // The morning's matching is the pre-opening session's, the afternoon's (or a half day's
        // noon) the closing auction's.
        if (m_clock->local(0, ms).minute < kHkOpenMinute)
            matchPreOpening(index, ms);
        else
            matchClosingAuction(index, ms);
    }
}

void LiveMarket::matchPreOpening(int index, qint64 ms)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const Clock::Local l = m_clock->local(t.market, ms);
    // One matching a day, before any trade of it, on the day the quote shows (a suspended
    // security takes none).
    if (hkCloseMinute(l.date) == 0 || q.tradedToday || q.auctionMs > 0 || m_tradingDay.value(0) != l.date
        || (tradingStopped && tradingStopped(q.code)))
        return;
    const std::optional<AuctionBand> band = preOpeningBand(q.code);
    if (!band)
        return;
    // The opening price: where the stock's walk stands at the matching, worked out on a copy of
    // it (continuous trading walks on from the close as it would without the auction, so its
    // first trades lie near the opening price), and the auction's own imbalance (up to two steps
    // either way), within the band. Its draws come from the code and the day.
    Track probe = t;
    double price = roundToTick(q, std::exp(movePrice(probe, q, ms, false)));
    const quint64 h = mixBits(t.key ^ (quint64(l.date.toJulianDay()) * 0x9E3779B97F4A7C15ull));
    const double imbalance = double(h & 0xFFFF) / 65536.0, share = double((h >> 16) & 0xFFFF) / 65536.0;
    const double step = tickStep(q, price);
    price = roundToTick(q, price + step * double(int(imbalance * 5.0) - 2));
    price = std::clamp(price, band->lower, band->upper);
    const double dailyLots = t.tradesPerDay * t.lotsPerTrade;
    const qint64 lots = std::max<qint64>(1, std::llround(dailyLots * (kPosVolumeLeast + kPosVolumeSpread * share)));
    // The accounts' auction orders meet the market's own: the price and shares they all match at.
    qint64 quantity = q.lotSize * lots;
    std::tie(price, quantity) = matchAuctionBook(q, price, quantity, *band, ms, false);
    const double money = price * t.multiplier * double(quantity);
    // It opens the day: open, high, low and last at its price, its shares the day's first.
    addToSessionFigures(q, int(LiveSession::Regular), false, price, price, price, price, quantity, money, 1);
    q.lastTradeMs = std::max(q.lastTradeMs, ms);
    q.auctionMs = ms;
    q.auctionPrice = price;
    q.auctionVolume = quantity;
    q.auctionReference = band->reference;
    placeBookAround(q, probe, price, price >= band->reference);
    if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    // The day's first regular minute (the 09:30 point) takes it when it is made.
    q.openingVolume += quantity;
    q.openingTurnover += money;
    q.openingPrice = price;

    LiveTick tick;
    tick.seq = ++m_seq;
    tick.place = index;
    tick.msecs = ms;
    tick.time = tickTimeOf(l.minute, l.msInMinute);
    tick.price = price;
    tick.quantity = quantity;
    tick.side = QStringLiteral("O"); // an auction trade is neither side's
    tick.session = int(LiveSession::Regular);
    // Where the replay of the day makes the opening minute in aggregate, that minute makes its
    // ticks (the matching among them) from its figures.
    if (m_aggregatingTo == 0 || l.dayStartMs + qint64(kHkOpenMinute) * kMinuteMs >= m_aggregatingTo)
        q.ticks.push_back(tick);
    hear(q.code, tick);
}

void LiveMarket::queueUsOpeningCrosses(const QDate& day)
{
    if (!day.isValid())
        return;
    const qint64 open =
        QDateTime(day, QTime(usopen::kOpenMinute / 60, usopen::kOpenMinute % 60), zoneOf(2)).toMSecsSinceEpoch();
    for (int i = 0; i < int(m_tracks.size()); ++i) {
        const Track& t = m_tracks[size_t(i)];
        if (t.market != 2 || t.index)
            continue;
        if (const SimSecurity* s = m_market.find(t.quote->code); !s || !usopen::takesOpeningCross(*s))
            continue;
        m_auctions.emplace_back(open, i);
        std::push_heap(m_auctions.begin(), m_auctions.end(), std::greater<>());
    }
}

void LiveMarket::matchUsOpeningCross(int index, qint64 ms)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const Clock::Local l = m_clock->local(t.market, ms);
    // Once, before any regular trade of the day the quote shows, on a day the regular session
    // opens (a holiday has none; a halted security takes none).
    if (q.tradedToday || m_tradingDay.value(2) != l.date || m_clock->sessionOn(t.market, l) != LiveSession::Regular
        || (tradingStopped && tradingStopped(q.code)))
        return;
    // Where the pre-market book stands at the open: the walk's price there, worked out on a copy
    // (continuous trading walks on as it would without the cross, its first trades near the
    // book), and the cross's own imbalance; its draws come from the code and the day.
    Track probe = t;
    const double book = roundToTick(q, std::exp(movePrice(probe, q, ms, false)));
    const quint64 h = mixBits(t.key ^ (quint64(l.date.toJulianDay()) * 0xC2B2AE3D27D4EB4Full));
    const usopen::Cross cross = usopen::openingCross(book, tickStep(q, book + 1e-9), tickStep(q, book - 1e-9),
                                                     t.tradesPerDay * t.lotsPerTrade, q.lotSize, h);
    if (cross.quantity <= 0)
        return;
    // The accounts' orders waiting for the regular session meet the market's own at the cross:
    // the price and shares they all match at. A cross has no band of its own; the accounts'
    // limits may lie anywhere above nothing.
    AuctionBand band;
    band.reference = roundToTick(q, cross.price);
    band.lower = tickStep(q, 0.0);
    band.upper = std::max(band.reference * 10.0, band.reference + 1.0);
    auto [price, quantity] = matchAuctionBook(q, band.reference, cross.quantity, band, ms, false);
    price = roundToTick(q, price);
    m_usCrosses.insert(q.code, UsCross{ms, price});
    const double money = price * t.multiplier * double(quantity);
    // It opens the regular day: open, high, low and last at its price; the pre-market's own last
    // stays as it was.
    addToSessionFigures(q, int(LiveSession::Regular), false, price, price, price, price, quantity, money, 1);
    q.lastTradeMs = std::max(q.lastTradeMs, ms);
    placeBookAround(q, probe, price, price >= book);
    if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    // The day's first regular minute (09:30) takes it when it is made.
    q.openingVolume += quantity;
    q.openingTurnover += money;
    q.openingPrice = price;

    LiveTick tick;
    tick.seq = ++m_seq;
    tick.place = index;
    tick.msecs = ms;
    tick.time = tickTimeOf(l.minute, l.msInMinute);
    tick.price = price;
    tick.quantity = quantity;
    tick.side = QStringLiteral("O"); // a cross is neither side's
    tick.session = int(LiveSession::Regular);
    // Where the replay of the day makes the opening minute in aggregate, that minute makes its
    // ticks (the cross among them) from its figures.
    if (m_aggregatingTo == 0 || ms >= m_aggregatingTo)
        q.ticks.push_back(tick);
    hear(q.code, tick);
}

void LiveMarket::matchClosingAuction(int index, qint64 ms)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const Clock::Local l = m_clock->local(t.market, ms);
    const int close = hkCloseMinute(l.date);
    // One matching a day, of a security that traded (a suspended one takes none), on the day
    // the quote shows.
    if (close == 0 || q.closingMatched || !q.tradedToday || m_tradingDay.value(0) != l.date
        || (tradingStopped && tradingStopped(q.code)))
        return;
    const double reference = q.last;
    const std::optional<AuctionBand> band = closingAuctionBand(q.code);
    if (!band || !(reference > 0))
        return;
    // The market's own match, the one its book has shown all through the auction (the walk's
    // clock moves on to the matching; its price starts again from the match).
    movePrice(t, q, ms, false);
    auto [price, quantity] = closingOutcome(t, q, *band, l.date);
    std::tie(price, quantity) = matchAuctionBook(q, price, quantity, *band, ms, true);
    t.logPrice = std::log(price);
    const double money = price * t.multiplier * double(quantity);
    addToSessionFigures(q, int(LiveSession::Regular), false, price, price, price, price, quantity, money, 1);
    // lastTradeMs stays at continuous trading's last trade: the figures of the day's last
    // minutes (speed, volume ratio) stand as they were there, the matching in its last minute.
    q.auctionMs = ms;
    q.auctionPrice = price;
    q.auctionVolume = quantity;
    q.auctionReference = reference;
    q.closingMatched = true;
    placeBookAround(q, t, price, price >= reference);
    if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }
    // The matching belongs to the day's last minute (the chart's close point).
    const qint64 closeMinute = l.dayStartMs + qint64(close - 1) * kMinuteMs;
    const LiveMinute& minute = addTradeToMinute(q, closeMinute, 1, price, quantity, money);

    LiveTick tick;
    tick.seq = ++m_seq;
    tick.place = index;
    tick.msecs = ms;
    tick.time = tickTimeOf(l.minute, l.msInMinute);
    tick.price = price;
    tick.quantity = quantity;
    tick.side = QStringLiteral("O"); // an auction trade is neither side's
    tick.session = int(LiveSession::Regular);
    // Where the replay of the day makes the closing minute in aggregate, that minute makes its
    // ticks (the matching among them) from its figures; a matching on the live clock is a tick of
    // its own, pushed at its moment, even where that minute was replayed.
    if (!minute.replayed || m_aggregatingTo == 0 || ms >= m_aggregatingTo)
        q.ticks.push_back(tick);
    hear(q.code, tick);
}

bool LiveMarket::hkOrdersStand(const QDateTime& at)
{
    const QDateTime local = at.toTimeZone(zoneOf(0));
    const int close = hkCloseMinute(local.date());
    const int minute = local.time().hour() * 60 + local.time().minute();
    return close != 0 && minute >= kPosInputMinute && minute < close + kCasEnd;
}

LiveMarket::BookState LiveMarket::bookStateOf(const LiveQuote& q) const
{
    if (q.market != 0 || !takesClosingAuction(q.code) || (tradingStopped && tradingStopped(q.code)))
        return BookState::Continuous;
    // In the market's zone once (the two phases below read the moment there).
    const QDateTime at = now().toTimeZone(zoneOf(0));
    // No orders stand before the pre-opening session nor after the closing auction's end: the
    // exchange takes the day's first orders at 09:00 and ends the rest with the day.
    if (!hkOrdersStand(at))
        return BookState::Empty;
    switch (hkAuctionPhase(at)) {
    case HkAuctionPhase::PreOpenInput:
    case HkAuctionPhase::PreOpenNoCancel:
    case HkAuctionPhase::PreOpenMatching:
    case HkAuctionPhase::PreOpenBlocking:
        // Until the matching (which the walk makes at 09:20) the orders wait for it.
        return q.auctionMs > 0 || q.tradedToday ? BookState::Continuous : BookState::Auction;
    case HkAuctionPhase::ClosingReference:
    case HkAuctionPhase::ClosingInput:
    case HkAuctionPhase::ClosingNoCancel:
    case HkAuctionPhase::ClosingRandom:
        if (q.closingMatched)
            return BookState::Empty;
        return q.tradedToday ? BookState::Auction : BookState::Continuous;
    case HkAuctionPhase::None: break;
    }
    return BookState::Continuous;
}

std::optional<LiveMarket::AuctionInterest> LiveMarket::auctionInterest(const QString& code) const
{
    const int index = m_indexOf.value(code, -1);
    if (index < 0 || index >= int(m_tracks.size()))
        return std::nullopt;
    const Track& t = m_tracks[size_t(index)];
    const LiveQuote& q = *t.quote;
    if (bookStateOf(q) != BookState::Auction)
        return std::nullopt;
    bool preOpening = false;
    const std::optional<AuctionBand> band = auctionBand(code, &preOpening);
    if (!band || !(band->reference > 0))
        return std::nullopt;
    const QDateTime local = now().toTimeZone(zoneOf(0));
    const QDate day = local.date();
    AuctionInterest out;
    if (preOpening) {
        // The market's own match: at the reference price moved by the auction's own imbalance (up
        // to two steps either way) within the band, of its share of a usual day; the draws are
        // the ones its matching takes.
        const quint64 h = mixBits(t.key ^ (quint64(day.toJulianDay()) * 0x9E3779B97F4A7C15ull));
        const double imbalance = double(h & 0xFFFF) / 65536.0, share = double((h >> 16) & 0xFFFF) / 65536.0;
        double price = roundToTick(q, band->reference);
        price = roundToTick(q, price + tickStep(q, price) * double(int(imbalance * 5.0) - 2));
        out.price = std::clamp(price, band->lower, band->upper);
        const double dailyLots = t.tradesPerDay * t.lotsPerTrade;
        out.quantity = std::max<qint64>(1, q.lotSize)
            * std::max<qint64>(1, std::llround(dailyLots * (kPosVolumeLeast + kPosVolumeSpread * share)));
    } else {
        // The closing auction's indicative price and the shares matchable at it: from the
        // reference price and a share of the match as the input opens, a step at a time towards
        // the match the auction ends at, reached with all its shares when input closes.
        const auto [target, shares] = closingOutcome(t, q, *band, day);
        const qint64 sinceClose = qint64(local.time().msecsSinceStartOfDay()) - qint64(hkCloseMinute(day)) * kMinuteMs;
        const double done = std::clamp(double(sinceClose - kCasReferenceMinutes * kMinuteMs)
                                           / double((kCasInputEnd - kCasReferenceMinutes) * kMinuteMs),
                                       0.0, 1.0);
        double price = roundToTick(q, band->reference);
        int steps = 0;
        for (double p = price; std::abs(p - target) > 1e-9 && steps < 1000; ++steps)
            p = roundToTick(q, p + (target > p ? 1 : -1) * tickStep(q, p + (target > p ? 1e-9 : -1e-9)));
        for (int i = 0; i < int(std::floor(done * steps + 1e-9)); ++i)
            price = roundToTick(q, price + (target > price ? 1 : -1) * tickStep(q, price + (target > price ? 1e-9 : -1e-9)));
        out.price = done >= 1.0 ? target : std::clamp(price, band->lower, band->upper);
        const qint64 lot = std::max<qint64>(1, q.lotSize);
        out.quantity = lot * std::max<qint64>(1, std::llround(double(shares / lot) * (kCasShownLeast + (1 - kCasShownLeast) * done)));
    }
    out.band = *band;
    out.closing = !preOpening;
    out.orders = auctionInterestOrders(q, out.price, out.quantity, out.band);
    return out;
}

double LiveMarket::movePrice(Track& t, LiveQuote& q, qint64 ms, bool manual, const double* indexLevel)
{
    if (!t.follows.empty()) {
        double move = 0;
        if (!t.index) // an index's move is its constituents' level, below
            for (size_t k = 0; k < t.follows.size(); ++k)
                move += t.follows[k].second * (m_tracks[size_t(t.follows[k].first)].logPrice - t.followBase[k]);
        if (t.basis) {
            // The basis: an Ornstein-Uhlenbeck path in the future's own variance time.
            const double variance = m_clock->varianceAt(t.market, ms);
            if (!t.basisStarted) {
                t.basisStarted = true;
                t.lastVariance = m_clock->varianceAt(t.market, t.lastMs > 0 ? t.lastMs : ms);
            }
            const double tau = manual ? 1.0 / std::max(1.0, t.tradesPerDay)
                                      : std::clamp(variance - t.lastVariance, 0.0, kMaxVarianceDays);
            const double kappa = std::log(2.0) / kBasisHalfLifeDays;
            const double decay = std::exp(-kappa * tau);
            t.deviation = t.deviation * decay + t.ownSd * std::sqrt((1 - decay * decay) / (2 * kappa)) * t.normal(t.rng);
            if (!manual)
                t.lastVariance = variance;
        }
        if (t.index) {
            // A board has hundreds of constituents: their last prices are read through the
            // pointers and levels made at start.
            double sum = 0;
            if (indexLevel) {
                sum = *indexLevel;
            } else {
                // (Each last price asked for a few constituents ahead: they lie all over the heap.)
                constexpr size_t kAhead = 16;
                const size_t members = t.follows.size();
                for (size_t k = 0; k < std::min(members, kAhead); ++k)
                    prefetchLine(t.followLast[k]);
                for (size_t k = 0; k < members; ++k) {
                    if (k + kAhead < members)
                        prefetchLine(t.followLast[k + kAhead]);
                    sum += t.follows[k].second * *t.followLast[k] / t.followLevel[k];
                }
            }
            move = t.followWeights > 0 && sum > 0 ? std::log(sum / t.followWeights) : 0.0;
        }
        t.logPrice = t.ownBase + t.followGearing * move + (t.basis ? t.deviation : 0.0);
        t.lastMs = ms;
        return t.logPrice;
    }
    double tau = 0, factor = 0;
    if (manual) {
        // A trade made on request moves the price as a typical trade's interval does.
        tau = 1.0 / std::max(1.0, t.tradesPerDay);
        factor = std::sqrt(tau) * t.normal(t.rng);
    } else {
        const Clock::Local at = m_clock->local(t.market, ms);
        const double variance = m_clock->varianceAt(t.market, at);
        if (t.lastSpan == 0 || t.lastMs == 0) { // no move measured yet
            t.lastVariance = m_clock->varianceAt(t.market, t.lastMs);
            t.lastFactor = m_clock->factorAt(t.market, t.lastMs);
            t.lastSpan = m_clock->span[t.market];
        }
        tau = std::clamp(variance - t.lastVariance, 0.0, kMaxVarianceDays);
        const double factorNow = m_clock->factorAt(t.market, at);
        if (std::abs(ms - t.lastMs) <= 10 * kDayMs && t.lastSpan == m_clock->span[t.market])
            factor = factorNow - t.lastFactor;
        else
            factor = std::sqrt(tau) * t.normal(t.rng);
        t.lastVariance = variance;
        t.lastFactor = factorNow;
        t.lastSpan = m_clock->span[t.market];
    }
    // The own part: an Ornstein-Uhlenbeck deviation from the fair value, whose pull is weak
    // within a day and brings a run-away back over days (no hard fence).
    const double kappa = std::log(2.0) / kPullHalfLifeDays;
    const double decay = std::exp(-kappa * tau);
    const double spread = t.ownSd * std::sqrt((1 - decay * decay) / (2 * kappa));
    const double deviation = t.deviation * decay + spread * t.normal(t.rng);
    t.logPrice += t.factorLoading * factor + (deviation - t.deviation);
    t.deviation = deviation;
    if (!manual && t.news.any() && t.market != kHkGreyMarket) {
        // News: each minute since the last look (within a few minutes: a break or the night
        // brings no pile of news) may bring a step; it shows at this trade.
        const qint64 minute = ms / kMinuteMs;
        const qint64 from = t.newsMinute < 0 || minute - t.newsMinute > kNewsLookBackMinutes ? minute : t.newsMinute + 1;
        for (qint64 m = from; m <= minute; ++m) {
            const double step = newssteps::stepAt(t.key, m, t.news);
            t.logPrice += step;
            t.deviation += step;
        }
        t.newsMinute = minute;
    }
    if (!manual)
        t.lastMs = ms;
    if (t.limited) {
        const double up = t.boundsOf(q).logLimitAbove;
        const double down = t.boundsOf(q).logLimitBelow;
        const double bounded = std::clamp(t.logPrice, down, up);
        t.deviation -= t.logPrice - bounded;
        t.logPrice = bounded;
    }
    return t.logPrice;
}

void LiveMarket::makeTrade(int index, LiveSession session, qint64 ms, bool manual, double atPrice)
{
    Track& t = m_tracks[size_t(index)];
    LiveQuote& q = *t.quote;
    const bool extended = session != LiveSession::Regular;
    const double before = extended ? (q.extLast > 0 && q.extSession == int(session) ? q.extLast : q.last) : q.last;
    double price = 0;
    if (atPrice > 0) {
        price = atPrice;
        t.logPrice = std::log(price);
        t.lastMs = ms;
    } else {
        price = roundToTick(q, std::exp(movePrice(t, q, ms, manual)));
    }
    if (t.limited)
        price = std::clamp(price, t.boundsOf(q).limitBelow, t.boundsOf(q).limitAbove);
    // Sizes: many small trades, a few large ones, in whole lots.
    const double meanLots = extended && !manual ? t.meanLots / kExtendedPace : t.meanLots;
    qint64 lots = lotsAt(meanLots, 1.0 - t.uniform(t.rng));
    if (!extended && !manual && t.ownStock) {
        const quint64 h = mixBits(t.key ^ (++t.trades * 0xA24BAED4963EE407ull));
        if (h % kBlockTradeOdds == 0)
            lots = std::max(lots, std::llround(t.meanLots * double(10 + (h >> 24) % 101)));
    }
    qint64 quantity = q.lotSize * lots;
    // An unchanged price is a trade at the ask, at the bid or (a fifth of them) between the two.
    const double sideDraw = price == before ? t.uniform(t.rng) : 0.0;
    const bool buy = price > before || (price == before && sideDraw < 0.5);
    const bool neutral = price == before && sideDraw >= 0.4 && sideDraw < 0.6;

    double money = (t.valuePerShare > 0 ? t.valuePerShare : price * t.multiplier) * double(quantity);
    if (t.index && !extended)
        tradedByConstituents(t, q, &quantity, &money);
    addToSessionFigures(q, int(session), extended, price, price, price, price, quantity, money, 1);
    if (!extended) {
        q.lastTradeMs = std::max(q.lastTradeMs, ms);
        if (!neutral)
            (buy ? q.buyVolume : q.sellVolume) += quantity;
    }
    // The book around the trade: a buy took the best ask, a sell hit the best bid.
    placeBookAround(q, t, price, buy);
    if (manual)
        m_market.setLastPrice(q.code, price);
    else if (!t.priceDirty) {
        t.priceDirty = true;
        m_dirty.push_back(index);
    }

    addTradeToMinute(q, ms - ms % kMinuteMs, int(session), price, quantity, money);

    LiveTick tick;
    tick.seq = ++m_seq;
    tick.place = index;
    tick.msecs = ms;
    tick.time = tickTimeOf(m_clock->local(t.market, ms).minute, m_clock->local(t.market, ms).msInMinute);
    tick.price = price;
    tick.quantity = quantity;
    tick.side = neutral ? QStringLiteral("O") : buy ? QStringLiteral("A") : QStringLiteral("V");
    tick.session = int(session);
    q.ticks.push_back(tick);
    if (q.ticks.front().msecs < ms - kTicksKeptMs - kMinuteMs)
        foldTicksBefore(q, ms - kTicksKeptMs);
    while (q.ticks.size() > kTickDayCap)
        q.ticks.pop_front();
    hear(q.code, tick);
}

} // namespace backend

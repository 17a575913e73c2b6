#pragma once

#include "backend/market/AuctionMatching.h"
#include "backend/market/LiveTicks.h"
#include "backend/market/PastDayStore.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace backend {

class SimulatedMarket;
struct SimSecurity;

// Trading phases of a market at a moment. The push session codes of the terminal: 1 regular,
// -1 US pre-market, -2 US after-hours, -3 US overnight; 0 closed.
enum class LiveSession { Closed = 0, Regular = 1, PreMarket = -1, AfterHours = -2, Overnight = -3 };

// One minute of a security's trading as the live market made it (all sessions). startMs is the
// minute's first millisecond; volume in shares.
struct LiveMinute {
    qint64 startMs = 0;
    double open = 0, high = 0, low = 0, close = 0;
    qint64 volume = 0;
    double turnover = 0;
    // A minute of the replay made in aggregate (no ticks behind it, `replayed` below): its shares
    // bought at the ask and sold at the bid (the rest between the two).
    qint64 buyVolume = 0, sellVolume = 0;
    // Of a replayed minute's volume, the shares of a block trade in it (0: none).
    qint64 blockVolume = 0;
    int trades = 0;
    // The small fields last, packed (a full day's market holds millions of bars).
    qint16 session = 1;
    bool replayed = false;
};
static_assert(sizeof(LiveMinute) <= 88);

// A finished trading day of the live market: its regular-session figures and its minutes: every
// minute as given (the days of securities the walk does not move), or the regular session's
// packed (the walk's own days: pastDayMinutes in PastMinutes.h reads either), or none for a walked
// day older than the last ten, whose figures and packed minutes are in the market's store on disk
// (LiveMarket::pastDays reads it back, LiveMarket::pastMinutesOf reads all three).
struct LiveDay {
    QDate date; // in the market's own zone
    double preClose = 0, open = 0, high = 0, low = 0, close = 0;
    qint64 volume = 0;
    double turnover = 0;
    QList<LiveMinute> minutes;
    QByteArray packedMinutes;
};

struct LiveQuote {
    QString code;
    QString dataType;
    int market = 0;
    // The calendar it trades by: its market's, or LiveMarket::kHkFutures for the Hong Kong
    // futures (day and night sessions of their own, the day rolling at the night's open).
    int clock = 0;
    double tick = 0; // a fixed price step (futures); 0: the market's tick table
    double preClose = 0;
    double open = 0, high = 0, low = 0, last = 0;
    // (The last price, the day's figures and the minutes side by side: an index's minute reads
    // them of each of its constituents.)
    qint64 volume = 0;     // shares of the regular session
    double turnover = 0;
    QList<LiveMinute> minutes;  // today's, oldest first
    double bid = 0, ask = 0;
    qint64 bidVol = 0, askVol = 0;
    qint64 bookVersion = 0; // changes whenever bid, ask or their volumes are quoted anew
    // The regular session's trades and the shares of them bought at the ask and sold at the bid
    // (the minutes of a replayed morning count without their ticks).
    qint64 trades = 0;
    qint64 buyVolume = 0, sellVolume = 0;
    qint64 lastTradeMs = 0; // market time of the regular session's newest trade (0: none today)
    qint64 lotSize = 100;
    qint64 depthLots = 10; // a typical level of the book, in lots
    bool tradedToday = false;
    double extLast = 0;    // last price of the current US extended session (0: none yet)
    double extPreClose = 0;
    int extSession = 0;    // session of extLast
    qint64 extVolume = 0;
    // The pre-opening match's shares, money and price, held for the day's first regular minute
    // (the chart's open point), which takes them when it is made (0: none held).
    qint64 openingVolume = 0;
    double openingTurnover = 0;
    double openingPrice = 0;
    // What a replayed minute reads and writes lies above (a walk of the day asks for it ahead).
    // An external quote that brings its own trading: its ticks, minutes, open, high and low
    // stand as given (else the live market keeps them from the prices it sees).
    bool ownTape = false;
    // The day's latest auction match (Hong Kong's closing auction): its market time, price and
    // shares (auctionMs 0: none today).
    qint64 auctionMs = 0;
    double auctionPrice = 0;
    qint64 auctionVolume = 0;
    double auctionReference = 0; // the reference price it was matched within
    bool closingMatched = false;  // today's closing auction has matched
    LiveTickTape ticks; // the trading day's ticks kept one by one, newest last (packed)
};

// The phases of Hong Kong's auction sessions: the pre-opening session (09:00-09:15 order input,
// 09:15-09:20 no cancelling, 09:20-09:22 matching, 09:22-09:30 blocking) and the closing auction
// after the last regular session (16:00, 12:00 on a half day: 1 minute fixing the reference
// price, 5 minutes of order input, 2 without cancelling, then a random close within the last 2
// minutes, each security's at its own moment, where its one matching sets the close).
enum class HkAuctionPhase {
    None,
    PreOpenInput,
    PreOpenNoCancel,
    PreOpenMatching,
    PreOpenBlocking,
    ClosingReference,
    ClosingInput,
    ClosingNoCancel,
    ClosingRandom,
};

// The simulated market in motion: one price and volume model for the replayed part of today and
// the live walk, which continue each other. Every security trades in its market's sessions as a
// Poisson process whose intensity follows the intraday U shape (none in the Hong Kong lunch
// break, a small fraction in US extended hours), its trades a day following its turnover, with
// trade sizes in board lots from a heavy-tailed distribution. Prices move by log returns with the security's
// volatility over the market time since its last trade (a market factor shared by a market's
// securities and the security's own part, pulled softly toward a fair value that moves with the
// market), rounded to the tick table; A-shares keep their daily limits. Indexes are their
// constituents' weighted last prices against their levels at the start, warrants and tracking
// funds follow their underlying times their gearing. The market is made minute by minute, each
// security's minute in aggregate (its trades, bar and volume); the part of today replayed at
// start stands at those minutes, and the live walk (the replay's last minutes too) tells each
// minute's trades one by one at their moments, its quote at the minute's figures once it ends:
// a day is the same whenever the back end started. Outside its sessions a market's quotes show
// its last session; its day rolls at the next session's start. The clock can run faster or
// slower than real time; the walk follows it.
class LiveMarket : public QObject {
    Q_OBJECT
public:
    // The calendars the walk keeps: the four markets and the Hong Kong futures (09:15-12:00,
    // 13:00-16:30, night 17:15-03:00, whose trading day starts at the night session before it).
    static constexpr int kHkFutures = 4;
    // Hong Kong coming listings: the grey market, 16:15-18:30 on weekdays, while greyMarketOpen
    // says that a listing's grey market deals (its eve of listing).
    static constexpr int kHkGreyMarket = 5;
    // The US futures, each trading day opening the evening before and trading nearly round the
    // clock from Sunday evening to Friday: the New York products (equity indices, energy,
    // metals) 18:00-17:00 New York time, the Chicago financial products (treasuries,
    // currencies) 17:00-16:00 Chicago time, and the grains 19:00-07:45 and 08:30-13:20 Chicago
    // time. Each day rolls at its evening open.
    static constexpr int kUsFuturesEastern = 6;
    static constexpr int kUsFuturesCentral = 7;
    static constexpr int kUsGrains = 8;
    // The Singapore futures, one calendar per session table of their security types (4200 to
    // 4209, the calendar kSgFutures + type - 4200): a T+1 session from the afternoon or evening
    // to 05:15 the next morning, which opens the next weekday's trading day, then that day's
    // session (4203: 14:00-05:15 and 08:45-13:45 Singapore time); type 4207 has a day session
    // only. Each day rolls at its T+1 session's open.
    static constexpr int kSgFutures = 9;
    static constexpr int kSgFuturesTypes = 10;
    static constexpr int kCalendars = kSgFutures + kSgFuturesTypes;
    static bool isSgFuturesCalendar(int calendar)
    {
        return calendar >= kSgFutures && calendar < kSgFutures + kSgFuturesTypes;
    }
    // Whether a calendar's trading day opens with a session on the evening (or afternoon) of the
    // trading day before it: the Hong Kong, US and Singapore futures but type 4207.
    static bool opensTheEveningBefore(int calendar);
    LiveMarket(SimulatedMarket& market, QObject* parent = nullptr);
    ~LiveMarket() override;

    // Loads the securities, replays the current trading day of every market up to now and starts
    // stepping (every 100 ms of real time). Without stepping it stops short of that, so that the
    // start may run on another thread: startStepping() then follows on the market's own thread.
    void start(bool stepping = true);
    void startStepping() { m_timer.start(); }
    // Tells the securities' table the last prices of the tracks traded since it was last told
    // (what the order engine and the answers read). A walk on the market's own thread tells it
    // as it ends; a start run on another thread leaves it to this call on the market's thread
    // once that thread has joined it, since the event loop reads the table meanwhile.
    void handLastPrices();
    // Loads the securities and sets every market's trading day as start() does, and replays
    // nothing: the quotes stand at the day's start (a still market, for what reads only the past
    // and the securities' figures).
    void prepare();
    // Hands over, on the thread start() runs on and before its replay, a still market of the day's
    // start: what prepare() makes at the same moment (the same clock, seed and board lots), copied
    // from what start() prepared instead of being made again. Set before start().
    using PreparedCopy = std::function<void(std::unique_ptr<LiveMarket> still)>;
    void setPreparedCopy(PreparedCopy take) { m_takePrepared = std::move(take); }
    // Called once, on the thread the next start() or prepare() runs on, before the day's preparing
    // reads the boards' member lists of the universe (marketlists::boardMembers): it may wait there
    // while another thread makes them, beside the preparing's first part. Set before start().
    void setBoardListsAwaited(std::function<void()> wait) { m_awaitBoardLists = std::move(wait); }
    void setSeed(quint32 seed);
    quint32 seed() const { return m_seed; }
    // Threads the replay of the day at start may walk on (0, the default: the processors, at
    // most 4). The day replayed is the same whatever their number.
    void setReplayThreads(int threads) { m_replayThreads = std::max(0, threads); }
    // The threads the replay walks on: those set, else the processors (at most 4).
    int replayThreads() const;
    // Of the last replay of the day: the tracks it walked on its threads (the rest walk in order
    // on the replay's own thread; none on one thread).
    size_t replayTracksOnThreads() const { return m_replayTracksOnThreads; }
    // Called on the replay's thread before each minute the replay of the day makes in aggregate
    // and before its walk of the last minutes; it may wait there (its threads then take no
    // processor), so that work that answers meanwhile goes first. The day is the same. Set before
    // start().
    void setReplayBreak(std::function<void()> pause) { m_replayBreak = std::move(pause); }
    // Days finished while the back end ran, oldest first (every one of them: a past day never
    // changes). The last ten are held in memory with their packed minutes; the older ones are read
    // back from the store on disk, without their minutes (pastMinutesOf reads either). A security
    // the walk does not move takes them from externalPastDays.
    QList<LiveDay> pastDays(const QString& code) const;
    // The finished days held in memory (the newest of pastDays(code)).
    QList<LiveDay> heldPastDays(const QString& code) const;
    // One finished day (as pastDays(code) has it), none for a day that is not one of them.
    std::optional<LiveDay> pastDay(const QString& code, const QDate& date) const;
    // Whether a security has finished a day (pastDays(code) is not empty), without reading them.
    bool hasPastDays(const QString& code) const;
    // A finished day's minutes (one of pastDays(code)): those it holds, else the store's.
    QList<LiveMinute> pastMinutesOf(const QString& code, const LiveDay& day) const;
    // Where the generated past of a security the walk moves ends: the first trading day of the run
    // on its calendar, with the previous close the security began that day with. The same from
    // the first roll of the day on, however many days roll after it (none before: the day shown
    // and its quote's previous close are that anchor then). A clock set back before the day lets
    // it go.
    struct PastAnchor {
        QDate day;
        double preClose = 0;
    };
    std::optional<PastAnchor> pastAnchor(const QString& code) const;
    // The first trading day a calendar showed in this run (its day shown, before the first roll).
    QDate firstDayOfRun(int calendar) const;
    // Where the older days' minutes go: the back end's state folder (empty, the default: a
    // temporary file). Set before the first day rolls.
    void setPastStoreDir(const QString& dir);
    // The store of the older days' minutes; none before a day's minutes first left memory.
    const PastDayStore* pastStore() const;
    // Whether a security's whole past is the one externalPastDays gives (no history is made up
    // before it).
    bool ownsHistory(const QString& code) const;
    // The Hong Kong share that lists on the first day the market runs (the youngest of the recent
    // listings the full universe generates: PriceHistory::listedTradingDays); its first day's
    // previous close is its issue price. Empty before start() and in the checked-in universe
    // alone, whose shares all closed the day before.
    const QString& listingToday() const { return m_listingToday; }
    // Whether a coming listing has not dealt at all yet (nothing today, no finished day, not even
    // in its grey market): it has no book, no day's range and no ratio of a price.
    bool notTradedYet(const LiveQuote& q) const;
    // The zone of a calendar (the four markets and the calendars above).
    static QTimeZone zoneOf(int calendar);
    // The calendar a security trades by and the zone of its clock: its market's, the Hong Kong
    // futures', a US future's own session (New York or Chicago time), a Singapore future's
    // sessions by its security type, or the grey market's.
    static int calendarOf(const SimSecurity& security);
    static QTimeZone zoneOf(const SimSecurity& security) { return zoneOf(calendarOf(security)); }
    // The trading day a calendar shows at a moment (it rolls at the day's first session), and the
    // moment that day's first session opens.
    static QDate tradingDayOf(int calendar, const QDateTime& at);
    static QDateTime dayStartOf(int calendar, const QDate& day);
    // Simulated seconds per real second (1 = real time).
    void setSpeed(double speed);
    double speed() const { return m_speed; }
    // Fixes the simulated clock at a moment (the clock runs on from there at the current speed).
    // The market time jumped over is not walked.
    void setTime(const QDateTime& at);
    QDateTime now() const;
    // The moment the clock was last set (its start when it never was): the moment the accounts'
    // past leads up to (OrderEngine::historyStart). A market standing in for another while that
    // one starts takes its moment (adoptClockStart).
    QDateTime clockSetAt() const { return m_clockSetAt; }
    void adoptClockStart(const LiveMarket& other) { m_clockSetAt = other.m_clockSetAt; }
    // The trading day a market's quotes show (in its own zone): today from its first session's
    // start on, before that the last weekday. A start in the quiet hours of a trading day before
    // its first session (Hong Kong's and the A-shares' mornings) shows that day at once, nothing
    // traded yet: the day before is a past day, as for a start later that day.
    QDate tradingDay(int market) const { return m_tradingDay.value(market); }

    LiveSession sessionOf(int market, const QDateTime& at) const;
    // The session of a calendar at a local weekday (1 Monday .. 7 Sunday) and minute after
    // midnight in the calendar's zone, by its timetable alone.
    static LiveSession sessionAtLocalMinute(int calendar, int dayOfWeek, int minute);
    // The same with the exchange's holidays and half days kept (sessionOf does too).
    static LiveSession sessionOnCalendar(int calendar, const QDateTime& at);
    LiveSession sessionOf(int market) const { return sessionOf(market, now()); }
    // The session a security trades in now, by its own calendar.
    LiveSession sessionOf(const LiveQuote& q) const;
    // Whether a coming listing's grey market deals at a moment (unset: in every grey-market session).
    std::function<bool(const QString& code, const QDateTime& at)> greyMarketOpen;
    // Whether a security has stopped trading for good (a called CBBC): it makes no trades and its
    // session stays closed, so orders in it rest unfilled (unset: none has).
    std::function<bool(const QString& code)> tradingStopped;

    const LiveQuote* quote(const QString& code) const;
    // The quote the walk keeps at a place (LiveTick::place) as it walks it, whatever sameQuoteAs
    // answers for its code (null for a place it does not have).
    const LiveQuote* walkedQuote(int place) const;
    // A code whose quote is another's (the Hong Kong continuous month codes show their month's
    // contract): the other code, empty for none (unset: none is). quote() then answers the
    // other's figures, ticks and minutes under the code and its own data type.
    std::function<QString(const QString& code)> sameQuoteAs;

    // Hong Kong's auction phase at a moment (None on a day without trading and outside them).
    static HkAuctionPhase hkAuctionPhase(const QDateTime& at);
    // Whether orders may be cancelled or amended in a phase (not from the no-cancel period on).
    static bool hkAuctionCancellable(HkAuctionPhase phase)
    {
        return phase == HkAuctionPhase::None || phase == HkAuctionPhase::PreOpenInput
               || phase == HkAuctionPhase::ClosingReference || phase == HkAuctionPhase::ClosingInput;
    }
    // Whether a security takes part in Hong Kong's closing auction (its shares and funds, not
    // its warrants, CBBC or indices).
    bool takesClosingAuction(const QString& code) const;
    // The closing auction's moment of matching for a security on a Hong Kong trading day: a
    // random moment of the last two minutes, drawn from the code and the day (none for a
    // security that takes no part, or a day without trading).
    std::optional<QDateTime> closingAuctionMatch(const QString& code, const QDate& day) const;
    // The closing auction's reference price (the last price of continuous trading) and the band
    // of prices its orders may take, 5 % either side on the price steps.
    struct AuctionBand {
        double reference = 0, lower = 0, upper = 0;
    };
    std::optional<AuctionBand> closingAuctionBand(const QString& code) const;
    // The pre-opening session's one matching on a Hong Kong trading day (09:20) for a security
    // that takes part, and the band of its orders: above a ninth and below nine times the
    // reference price, the previous close.
    std::optional<QDateTime> preOpeningMatch(const QString& code, const QDate& day) const;
    std::optional<AuctionBand> preOpeningBand(const QString& code) const;
    // The band of the auction session now: the pre-opening session's from 09:00 to the open,
    // else the closing auction's. preOpening tells which.
    std::optional<AuctionBand> auctionBand(const QString& code, bool* preOpening = nullptr) const;
    // The accounts' orders an auction of a security collects at its matching (at a moment, the
    // closing auction's or the pre-opening session's, within a band): each a buy or a sell,
    // at-auction (limit 0) or at-auction limit, earliest first. The matching is an equilibrium
    // over them and the market's own interest (unset: the market's interest alone).
    struct AuctionOrder {
        QString orderId;
        bool buy = true;
        double limit = 0;
        qint64 quantity = 0;
    };
    std::function<std::vector<AuctionOrder>(const QString& code, qint64 ms, bool closing, const AuctionBand& band)>
        auctionOrders;
    // The shares of an account's order the auction matching at auctionMs filled (0: none).
    qint64 auctionFill(const QString& code, const QString& orderId, qint64 auctionMs) const;
    // The latest US opening cross of a security (09:30 New York): its market time and price. The
    // accounts' orders that wait for the regular session meet it as an auction's orders do (the
    // auctionOrders hook, asked with the cross's own wide band), and fill at its price.
    struct UsCross {
        qint64 ms = 0;
        double price = 0;
    };
    std::optional<UsCross> usOpeningCrossOf(const QString& code) const;
    // Whether the pre-opening session, or the closing auction session, runs now for a security
    // that takes part in it (the quotes' posFlag and casFlag).
    struct AuctionSessions {
        bool preOpening = false, closing = false;
    };
    AuctionSessions auctionSessionsOf(const QString& code) const;
    // What the book of a Hong Kong share that takes part in the auctions holds now: the orders
    // its auction collects (from the pre-opening session's start to its matching, and from the
    // closing auction's start to its matching, for a share that traded that day); nothing from
    // the closing auction's matching to the next pre-opening session, nor on a day without
    // trading; else (and for every other security) the orders of continuous trading.
    enum class BookState { Continuous, Auction, Empty };
    BookState bookStateOf(const LiveQuote& q) const;
    // Whether a moment lies within a Hong Kong trading day's orders: from the pre-opening
    // session's start (09:00) to the closing auction's end.
    static bool hkOrdersStand(const QDateTime& at);
    // The market's own interest in the auction that collects a share's orders now (bookStateOf
    // Auction; none otherwise): the price it alone would match at (the indicative price before
    // the accounts' orders), its shares, the auction's band and the interest as orders.
    struct AuctionInterest {
        double price = 0;
        qint64 quantity = 0;
        AuctionBand band;
        bool closing = false;
        std::vector<auction::Order> orders;
    };
    std::optional<AuctionInterest> auctionInterest(const QString& code) const;
    // The market's own interest in an auction that alone matches a quantity at a price: buyers
    // and sellers of it all there, and a fifth of it at each of ten steps behind on either side.
    static std::vector<auction::Order> auctionInterestOrders(const LiveQuote& q, double price, qint64 quantity,
                                                             const AuctionBand& band);

    // Makes trades of a security now, whatever the session (tests and demos): each moves the
    // price as much as a typical trade of the security does.
    bool trade(const QString& code, int count = 1);
    // One trade of a security now at a price (put on the tick grid); false for an unknown code or
    // a price that is not positive.
    bool tradeAt(const QString& code, double price);
    // Walks every security over the market time since the last step (normally driven by the
    // timer, every 100 ms of real time; at most half an hour of market time per step).
    void step();
    // Walks the market to a moment of market time (the replay and every step go through here).
    void walkTo(const QDateTime& at);
    // The moment of market time walked so far.
    QDateTime walkedTo() const { return QDateTime::fromMSecsSinceEpoch(m_walkedMs, QTimeZone::utc()); }

    // The model's figures of a security (for tests and the history): annualised volatility,
    // average daily volume of the regular session and the expected number of its trades a day.
    struct Figures {
        double volatility = 0;
        qint64 avgVolume = 0;
        double tradesPerDay = 0;
        bool follower = false;
        // An index: the money one share of its volume stands for (its daily turnover
        // over its daily volume); 0 where a trade's money is its price times its quantity.
        double valuePerShare = 0;
        // Money of one unit of volume per unit of price: a future's contract size, else 1.
        double multiplier = 1;
    };
    Figures figures(const QString& code) const;
    // The sizes of a security's ordinary trades of the regular session (its blocks aside): each
    // size in shares with its probability, smallest first (empty for an unknown code). The
    // replayed minutes' volumes are made of trades of these sizes.
    std::vector<std::pair<qint64, double>> tradeSizes(const QString& code) const;

    static double tickStep(int market, double price);
    // A security's step at a price: its fixed tick, else its market's table.
    static double tickStep(const LiveQuote& q, double price) { return q.tick > 0 ? q.tick : tickStep(q.market, price); }
    static double roundToTick(const LiveQuote& q, double price);
    // A price as the quote answers write it: as many decimals as the tick step needs (at least
    // two, at least three in Hong Kong).
    static QString priceText(double price, int market);
    // The same of a security's price: a future's with as many decimals as its tick needs beyond
    // those (6E's 0.00005 five, ZN's 0.005 three); a Hong Kong index's or board's level with two.
    static QString priceText(double price, const LiveQuote& quote);
    static QString priceText(double price, const SimSecurity& security);
    // A tick's time as the tick pages and pushes carry it: Hong Kong and A-share ticks their
    // "HH:mm:ss"; US and market-3 ticks a timestamp "yyyyMMddHHmmsszzz" in the market's zone.
    static QString tickTimeText(const LiveTick& tick, int market);
    // The same of a quote's tick, in the zone of the calendar it trades by.
    static QString tickTimeText(const LiveTick& tick, const LiveQuote& quote);
    static qint64 lotSizeFor(int market, double price);
    // Board lots set per security (they win over the price rule of lotSizeFor); read by start().
    void setLotSizes(const QHash<QString, qint64>& lots) { m_lotSizes = lots; }
    static double roundToTick(int market, double price);
    // Regular sessions of a calendar as minutes after local midnight (start inclusive, end
    // exclusive), in the order of the local day.
    static QList<QPair<int, int>> regularSessions(int market);
    // A trading day's sessions in their order, as minutes from the day's local midnight: a
    // session that opens the evening before starts below 0 (18:00 the evening before is -360).
    static QList<QPair<int, int>> tradingDaySessions(int calendar);
    // The first moment of a minute of a trading day's sessions as tradingDaySessions counts them
    // (below 0 on the evening its day opened, a weekend before for a Hong Kong or Singapore
    // Monday; the minutes of that session after midnight on the morning after that evening), and
    // back: the minute of the day a moment is, INT_MIN for a moment on none of its dates.
    static qint64 sessionMinuteMs(int calendar, const QDate& day, int minute);
    static int sessionMinuteOf(int calendar, const QDate& day, qint64 ms);

    // The universe it walks.
    SimulatedMarket& market() const { return m_market; }

    // Quotes of securities the walk does not move (the option chains' contracts): asked by
    // quote() for a code the walk does not know, at every call, so that the answer follows what
    // it is priced on. A changed last price or volume appends a tick (volume the growth, no
    // session trades behind it), so the pushes carry it like a trade. open, high and low follow
    // the prices seen today.
    std::function<std::optional<LiveQuote>(const QString& code)> externalQuote;
    // The finished days of securities the walk does not move (oldest first): none for a code the
    // provider does not know, else its whole past.
    std::function<std::optional<QList<LiveDay>>(const QString& code)> externalPastDays;

    // Called after every trade with the security's code, in the order the listeners were added
    // (the condition orders listen here).
    using TradeListener = std::function<void(const QString& code, const LiveTick& tick)>;
    void addTradeListener(TradeListener listener) { m_tradeListeners.push_back({std::move(listener), false}); }
    // A listener that may hear the trades on whatever thread makes them (a start on a thread of
    // its own): it touches only the market and state of its own that nothing reads meanwhile.
    // wants (when set) tells from a trade's market time and session whether the listener hears
    // it at all: the replay of the day makes no tick for the trades no listener hears.
    using TradeFilter = std::function<bool(qint64 msecs, int session)>;
    void addTradeListenerOnAnyThread(TradeListener listener, TradeFilter wants = {})
    {
        m_tradeListeners.push_back({std::move(listener), true, std::move(wants)});
    }
    // While trades are held, only the listeners on any thread hear them; what the others would
    // have heard is kept in its order (unless none of them needs it: keep false), and told them
    // by hearHeldTrades() (on their thread), which ends the hold.
    void holdTrades(bool keep = true)
    {
        m_holdTrades = true;
        m_keepHeldTrades = keep;
    }
    void hearHeldTrades();
    // Called after every live step (not during the replay of the day at start).
    void addStepListener(std::function<void()> listener) { m_stepListeners.push_back(std::move(listener)); }

private:
    // handLastPrices() where the walk runs on the market's own thread; left for it otherwise.
    void handLastPricesOnOwnThread()
    {
        if (QThread::currentThread() == thread())
            handLastPrices();
    }
    struct Track;
    struct Clock;
    struct Listener {
        TradeListener hear;
        bool anyThread = false;
        TradeFilter wants;
    };
    // Tells the trade listeners of a trade (or keeps it for those held).
    void hear(const QString& code, const LiveTick& tick);
    // Whether any listener hears (or keeps) a trade of a market time and session.
    bool heard(qint64 msecs, int session) const;
    // atPrice > 0: the trade takes that price instead of the model's move.
    void makeTrade(int index, LiveSession session, qint64 ms, bool manual, double atPrice = 0);
    // Folds the ticks older than the half hour kept of the quotes that have not traded since.
    void foldQuietTicks(qint64 nowMs);
    // Gives back the room of the quotes that have not traded for the half hour: their minute lists'
    // room beyond their bars, their tracks' room for telling a minute's trades.
    void giveBackQuietRooms(qint64 nowMs);
    // indexLevel: of an index, its constituents' weighted sum of last prices, already summed.
    double movePrice(Track& t, LiveQuote& q, qint64 ms, bool manual, const double* indexLevel = nullptr);
    // What start() does before the replay: each calendar's moment to replay from (replayFrom,
    // kCalendars of them) and the moment now.
    qint64 prepareDay(qint64* replayFrom);
    // Resizes a vector of tracks to `count` fresh ones, its fresh room mapped in ahead.
    static void makeTrackRoom(std::vector<Track>& tracks, size_t count);
    // A market of what prepareDay made here (nothing walked since): the still market prepare()
    // would make now.
    // `into`: a market of the same universe to make it in (nothing prepared in it yet).
    std::unique_ptr<LiveMarket> preparedCopy(std::unique_ptr<LiveMarket> into = nullptr) const;
    // Replays each calendar from its moment in from[] to toMs: minute by minute in aggregate,
    // the last minutes walked (their trades told one by one).
    void replay(const qint64* from, qint64 toMs);
    struct Pending;
    // pending: the minute is walked on another thread; what it leaves for the listeners is kept
    // there, for hearPending on the replay's own thread.
    void aggregateMinute(int index, LiveSession session, qint64 startMs, int trades, double minuteVariance,
                         Pending* pending = nullptr);
    // A follower's minute of `trades` trades, its price made at `close` and its own basis moved
    // by basisMove (log) since its last trade: its open and range from what it follows.
    void followerMinuteRange(const Track& t, qint64 startMs, LiveSession session, int trades, double basisMove,
                             double close, double* open, double* high, double* low) const;
    void hearMinuteTick(const Track& t, const Pending& p);
    void hearPending(int index, Pending& p);
    // The walk goes minute by minute: at a minute's start every security's minute is made as the
    // replay makes it (the same draws, so that a day lived is the day replayed), and its trades
    // are then told one by one at their moments; at the minute's end its quote stands at the
    // minute's figures. A minute's state, per track:
    struct Reveal;
    // A calendar's minute: its session, trading intensity and variance time.
    struct CalendarMinute {
        LiveSession session = LiveSession::Closed;
        double intensity = 0;
        double variance = 0;
    };
    // A track's minute once it has an arrival (need: the intensity left before its next one):
    // its trades drawn, then made in aggregate (kept in `pending` when given, else heard at once).
    void tradeMinute(int index, const CalendarMinute& m, qint64 startMs, const QDateTime& at, double& need,
                     Pending* pending);
    // Makes the minute starting at startMs of every security that trades in it, its trades to be
    // told by revealNext. madeAhead: its stocks of their own on the replay's threads are made
    // already (those with an arrival in it; the others' intensity used).
    void makeMinute(qint64 startMs, bool madeAhead = false);
    // Each calendar's minute starting at startMs, none before its from[c] (false: none trades in it).
    bool calendarMinutes(qint64 startMs, const qint64* from, CalendarMinute* minutes) const;
    // One track's minute made, to be told (its trades drawn and its quote at the minute's end).
    void makeTrackMinute(int index, const CalendarMinute& m, qint64 startMs, const QDateTime& at);
    // A made minute's trades drawn, and what telling each sets beside its number worked out.
    void drawToldTrades(int index);
    void revealNext(int index);
    // A track's minute ended: told to its end, its quote takes the minute's figures; cut short,
    // it stands at the trades told (the rest are not made).
    void settle(int index);
    void settleAll();
    // The walk goes on from a moment without walking the time before it.
    void rescheduleAll(qint64 fromMs);
    // The closing auctions whose matching falls up to a moment, in their order (a moment the
    // walk jumped over holds none).
    void runAuctions(qint64 toMs);
    void matchClosingAuction(int index, qint64 ms);
    // The closing auction's own match of a day, before the accounts' orders: its price and shares.
    std::pair<double, qint64> closingOutcome(const Track& t, const LiveQuote& q, const AuctionBand& band,
                                             const QDate& day) const;
    void matchPreOpening(int index, qint64 ms);
    // The price and shares an auction matches at (AuctionMatching.cpp): the market's own match
    // (price, quantity) met by the accounts' orders it collects; their fills are kept.
    std::pair<double, qint64> matchAuctionBook(const LiveQuote& q, double price, qint64 quantity,
                                               const AuctionBand& band, qint64 ms, bool closing);
    void queueAuctions(const QDate& day);
    // The US regular session's opening cross of a day (UsOpeningCross.h): queued with the
    // auctions, matched at 09:30 New York.
    void queueUsOpeningCrosses(const QDate& day);
    void matchUsOpeningCross(int index, qint64 ms);
    void rollTo(qint64 ms);
    void rollMarket(int market, const QDate& day);
    // Hands older days (the oldest of each security's held ones) to the store and lets go of them
    // in memory.
    void spillPastDays(const std::vector<PastDayStore::Day>& days);
    // The trading day a calendar shows at a local moment, and the moment that day starts.
    QDate tradingDayAt(int market, qint64 ms);
    qint64 dayStartMs(int market, const QDate& day);

    SimulatedMarket& m_market;
    std::vector<Listener> m_tradeListeners;
    bool m_holdTrades = false;
    bool m_keepHeldTrades = true;
    std::vector<std::pair<QString, LiveTick>> m_heldTrades;
    std::vector<std::function<void()>> m_stepListeners;
    QHash<QString, LiveQuote> m_quotes;
    QStringList m_codes;
    QHash<QString, int> m_indexOf; // of m_codes
    std::vector<Track> m_tracks;
    std::vector<int> m_order; // tracks, each after what it follows
    std::unique_ptr<Clock> m_clock;
    quint32 m_seed = 20261216;
    int m_replayThreads = 0;
    size_t m_replayTracksOnThreads = 0;
    std::function<void()> m_replayBreak;
    PreparedCopy m_takePrepared;
    std::function<void()> m_awaitBoardLists;
    QHash<QString, QList<LiveDay>> m_pastDays; // the days held in memory
    QHash<QString, QDate> m_storedThrough;      // the newest of a security's days in the store
    QHash<QString, PastAnchor> m_pastAnchors;
    QHash<int, QDate> m_firstDayOfRun;          // by calendar, from its first roll on
    QString m_pastStoreDir;
    std::unique_ptr<PastDayStore> m_pastStore;
    double m_speed = 1.0;
    QDateTime m_base = QDateTime::currentDateTimeUtc();
    QDateTime m_clockSetAt = m_base;
    QElapsedTimer m_elapsed;
    QTimer m_timer;
    qint64 m_seq = 0;
    qint64 m_walkedMs = 0; // market time walked so far
    // The walk's moment of the last folding of quiet quotes' ticks (foldQuietTicks).
    qint64 m_quietFoldMs = 0;
    qint64 m_minuteMs = 0; // the start of the next minute to make
    qint64 m_walkFromMs[kCalendars] = {}; // each calendar trades from this moment on (its day's replay)
    std::vector<Reveal> m_reveals; // by track
    std::vector<int> m_revealing;  // tracks whose minute is being told
    // Each calendar's tracks, each after what it follows.
    std::vector<int> m_calendarTracks[kCalendars];
    QHash<int, QDate> m_tradingDay;
    qint64 m_nextRollMs[kCalendars] = {};
    QHash<QString, qint64> m_lotSizes;
    QString m_listingToday;
    // Arrivals to come: (market time, track), earliest first.
    std::vector<std::pair<qint64, int>> m_queue;
    // The closing auctions' matchings to come (market time, track), earliest first.
    std::vector<std::pair<qint64, int>> m_auctions;
    // The accounts' fills of each security's latest auction matching (only where it had any).
    struct AuctionFills {
        qint64 ms = 0;
        QHash<QString, qint64> shares; // by order
    };
    QHash<QString, AuctionFills> m_auctionFills;
    QHash<QString, UsCross> m_usCrosses; // by code: the latest of each
    std::vector<int> m_dirty; // tracks traded in the current walk
    // While the replay of the day walks its last minutes: runs a job for every index below a
    // count on the replay's threads, and by track the wave makeMinute may make it in there (1:
    // the stocks of their own, 2 on: what follows only tracks of the waves before; 0: in order on
    // the replay's own thread). Unset otherwise.
    std::function<void(size_t count, const std::function<void(size_t)>& job)> m_onReplayThreads;
    std::vector<char> m_waveOnThreads;
    // As m_onReplayThreads in two halves: the job set going on the other threads, then this
    // thread's share of what is left and the wait for the rest.
    std::function<void(size_t count, const std::function<void(size_t)>& job)> m_launchOnReplayThreads;
    std::function<void()> m_finishOnReplayThreads;
    // By track, while a minute is told: its next minute is made on the replay's threads meanwhile
    // (1: once its last trade of the minute is told, 2: handed out).
    std::vector<char> m_madeAhead;
    // The quote whose replayed minute the listeners hear now (quote() of its own code answers it).
    const LiveQuote* m_hearing = nullptr;
    // While the replay of the day makes minutes in aggregate: the first minute it leaves to the
    // walk (0: none is made so).
    qint64 m_aggregatingTo = 0;
    // The last external quote of each code asked (stable addresses: callers keep the pointer).
    mutable QHash<QString, std::shared_ptr<LiveQuote>> m_external;
    mutable qint64 m_externalSeq = 0;
    mutable QDate m_externalDay;
    // The quotes answered for the codes of sameQuoteAs (stable addresses too), each with the
    // state of the walk it was copied at: made again only once the market has moved.
    struct SameQuote {
        std::shared_ptr<LiveQuote> quote;
        const LiveQuote* of = nullptr;
        qint64 walkedMs = -1, seq = -1, bookVersion = -1;
        quint64 moves = 0;
    };
    mutable QHash<QString, SameQuote> m_sameQuotes;
    // Counts what changes a quote outside a walk or a trade (a new day, the clock set).
    quint64 m_moves = 0;
};

} // namespace backend

#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace backend {

class EntitlementService;
class LiveMarket;
struct LiveDay;
struct LiveQuote;
struct SimSecurity;

// A bar of any period, or one minute. Prices on the tick grid (adjusted prices are not, nor the
// last generated close where today's previous close, from the data, is finer than it); volumes
// in shares. dayMs is midnight UTC+8 of the bar's date (day and longer bars); endMs the end of a
// minute or of a minute bar.
struct HistoryBar {
    QDate date;
    qint64 endMs = 0;
    int session = 1; // minutes: the US session (1 regular, -1 pre, -2 after, -3 overnight)
    double preClose = 0, open = 0, high = 0, low = 0, close = 0;
    qint64 volume = 0;
    double turnover = 0;
};

// A corporate event of a security's history: a cash dividend per share or a split into `ratio`
// shares, effective from `date` (the ex-date, a trading day).
struct HistoryEvent {
    QDate date;
    double dividend = 0;
    int ratio = 1;
};

// The price history of the simulated securities, consistent with the live market: day bars over
// each market's calendar generated backwards from the seed so that the last past close is today's
// previous close, the days the live market finished while running, and today's bar and minutes as
// the live market made them. Past days' minutes are a seeded random walk of the day's own size
// (made when first asked for) whose first open, extremes, last close and volume are the day bar's,
// with more volume at the open and the close. Longer periods and minute bars are aggregated from
// those.
//
// The generated days are the recent years (about three), which every statistic of the back end
// reads. The Hong Kong stocks, indices, boards and ETFs that traded through them also have an
// older past, from January 2009 up to those years, walked on back from their first day and made
// only when first asked for (the charts' K-lines and the buyback records reach that far); the
// recent years are the same either way.
class PriceHistory {
public:
    enum class Reach {
        Recent, // the generated recent years, with the days the live market made
        Whole,  // the older past before them too, where the security has one
    };

    PriceHistory(const LiveMarket& live, const EntitlementService* calendars);

    // The first calendar day the whole past of a security that reaches back may start on.
    static QDate wholePastStart();
    // Whether the security's past reaches back to wholePastStart(), or to its listing date when
    // that is later (a Hong Kong stock, index, board or ETF that traded through all of the
    // recent years).
    static bool reachesBack(const SimSecurity& security);

    // Today in the security's market (its own zone, on the live market's clock).
    QDate today(const SimSecurity& security) const;
    // Day bars, oldest first, today's included once it has traded. fqType 1 adjusts earlier
    // prices for later events (today's prices stand), 2 later prices for earlier events.
    // The adjustments are over the bars given, so fqType 2 counts from the first bar of the reach.
    QList<HistoryBar> dayBars(const SimSecurity& security, int fqType = 0, Reach reach = Reach::Recent) const;
    // The bars of dayBars(security) (unadjusted, the recent years) with their date, previous
    // close, close and volume alone, the rest left empty: the same figures, made without the
    // rest and not kept where the history has not made the security's bars yet (a reading of
    // many securities' closes once).
    QList<HistoryBar> closingBars(const SimSecurity& security) const;
    // Chart types 2 day, 3 week (Monday to Sunday), 4 month, 11 quarter, 12 year.
    QList<HistoryBar> periodBars(const SimSecurity& security, int chartType, int fqType,
                                 Reach reach = Reach::Recent) const;
    // The regular-session minutes of a day (the live market's for today and the days it
    // finished; the seeded path for earlier days, the older past's included); empty for a day
    // without trading.
    QList<HistoryBar> dayMinutes(const SimSecurity& security, const QDate& day) const;
    // Today's minutes of every session.
    QList<HistoryBar> todayMinutes(const SimSecurity& security) const;
    // Bars of `minutes` (1, 5, 15, 30, 60, 120) trading minutes ending before `beforeMs` (the newest
    // ones; no bound when 0), or from `fromMs` on (the oldest ones) when it is set: at most `limit`
    // bars, or with `limitInDays` the bars of at most `limit` trading days (the minute K-line
    // request's limit counts days: 2 for one-minute bars, 10 for five-minute ones ...).
    QList<HistoryBar> minuteBars(const SimSecurity& security, int minutes, int fqType, qint64 beforeMs,
                                 qint64 fromMs, int limit, bool limitInDays = false) const;
    QList<HistoryEvent> events(const SimSecurity& security, Reach reach = Reach::Recent) const;
    // The day a security came to the market when that lies inside its history (its first day
    // bar); a null date for one that traded through all of it.
    QDate listingDay(const SimSecurity& security) const;

    // Trading days between a later listing's first day and the first day the live market ran
    // (0: the security traded through all of the generated days, or has not listed yet). The
    // live market's listing of the day (LiveMarket::listingToday) lists on that first day itself.
    static int listedTradingDays(const SimSecurity& security);
    // A new listing's first day, seeded by its code: its close over the issue price, the grey
    // market's close on the eve and the open over it, in per cent (12.5 is 12.5 %). A listing has
    // no previous close: its first day is measured against its issue price, which is the
    // previous close its first day bar and quote carry.
    struct FirstDay {
        double closeChange = 0;
        double greyChange = 0;
        double openChange = 0;
    };
    static FirstDay firstDayOf(const SimSecurity& security);
    // The issue price of a listing whose first day closed at `firstClose` (two decimals).
    static double issuePriceFor(const SimSecurity& security, double firstClose);
    // The last trading days before today (or before a given day), oldest first.
    QList<QDate> pastTradingDays(const SimSecurity& security, int count, const QDate& before = QDate()) const;

    // Regular sessions of a market as minutes after midnight (start inclusive, end exclusive).
    static QList<QPair<int, int>> regularSessions(int market);
    // The sessions of a security's trading day as minutes from the day's local midnight (in the
    // zone of its clock): its market's, or a futures contract's own (the Hong Kong futures'
    // night and day, a US or Singapore contract's), which opens the evening before (below 0).
    static QList<QPair<int, int>> sessionsOf(const SimSecurity& security);
    static qint64 dayMs(const QDate& date); // midnight UTC+8

private:
    struct Series {
        QDate anchor;
        quint32 seed = 0;
        QList<HistoryBar> days; // generated recent days, oldest first
        QList<HistoryEvent> events;
        // The older past before `days` (oldest first), made when first asked for.
        mutable bool olderMade = false;
        mutable QList<HistoryBar> older;
        mutable QList<HistoryEvent> olderEvents;
        // Past days' minutes as they were asked for (a bounded cache: they are made again on demand).
        mutable QHash<qint64, QList<HistoryBar>> minutes;
    };
    // The day a security's generated days end before and the previous close they end at: fixed for
    // the run (the past never moves as the days roll).
    using Anchor = std::pair<QDate, double>;
    Anchor anchorOf(const SimSecurity& security) const;
    const Series& generated(const SimSecurity& security) const;
    // The recent years' series of a security, not kept; with `closes`, its bars made as
    // closingBars() gives them; with `room`, its bars made there (its capacity used, shared by the
    // series).
    std::shared_ptr<Series> madeSeries(const SimSecurity& security, const QDate& anchor, double anchorPre, quint32 seed,
                                       bool closes, QList<HistoryBar>* room = nullptr) const;
    // The days with those the live market made after them (and `more` between), today's included
    // once it has traded.
    QList<HistoryBar> withLiveDays(const SimSecurity& security, const QList<HistoryBar>& days,
                                   const QList<HistoryBar>* more = nullptr) const;
    // The live market's past days of the security (those that traded) and its today once traded,
    // after the bars.
    void appendLiveDays(const SimSecurity& security, const QList<LiveDay>& live, const LiveQuote* quote,
                        QList<HistoryBar>& bars) const;
    // The contract whose history a Hong Kong continuous month code's is (its month's, as its
    // quote is), none for any other security.
    std::optional<SimSecurity> monthOf(const SimSecurity& security) const;
    // A board's days on the dates given as the index of its largest members by value, 1000 before
    // the first (false: no board).
    bool boardDays(const SimSecurity& board, const QList<QDate>& dates, QList<HistoryBar>* days) const;
    // The series with its older past made (for a security that reaches back).
    const Series& deepened(const SimSecurity& security) const;
    QList<HistoryBar> rawDayBars(const SimSecurity& security, Reach reach) const;
    QList<HistoryBar> bridgeMinutes(const SimSecurity& security, const HistoryBar& day) const;
    // Trading days before the live market's first day a later listing listed on: 0 the first day
    // itself, -1 no listing inside the history.
    int listingAge(const SimSecurity& security) const;

    const LiveMarket& m_live;
    const EntitlementService* m_calendars;
    mutable QHash<QString, std::shared_ptr<Series>> m_cache;
};

} // namespace backend

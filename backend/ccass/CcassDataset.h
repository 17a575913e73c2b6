#pragma once

#include "backend/ccass/CcassParticipants.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <span>
#include <vector>

namespace backend {

class EntitlementService;
class LiveMarket;
class PriceHistory;
class SimulatedMarket;
struct HistoryBar;
struct SimSecurity;

namespace ccass {

// The CCASS records of the simulated Hong Kong stocks and ETFs: for every past trading day of the
// price history (about three years), each participant's holding of each security, the shares
// outside CCASS, and the day's transfers that moved them. Holdings start from a seeded split of
// the security's issued shares and move only by transfers, between participants or to and from
// outside CCASS, so on every day the holdings plus the shares outside CCASS make the issued total
// (issuedShares()). Values are at the price history's closes. A security's series is made when
// first asked for and made again when the price history's last past day moves on.
//
// Participants are indexes into participants(). Days that are not trading days read as the last
// trading day before them. Read on one thread (the market's): it keeps what it read last.
class CcassDataset {
public:
    // `now`, when given, is the market clock: a trading day whose calendar day has passed has its
    // record out even while the quotes still show it (a weekend after the Friday).
    CcassDataset(const SimulatedMarket& market, const PriceHistory& history, std::function<QDateTime()> now = {});
    ~CcassDataset();

    // A transfer of one day: from and to are participant indexes, or kOutside.
    static constexpr int kOutside = -1;
    struct Transfer {
        int from = kOutside;
        int to = kOutside;
        qint64 shares = 0;
    };

    // The security of a CCASS code ("00700", "00700.HK"), or none when it is not a Hong Kong
    // stock or ETF.
    const SimSecurity* security(const QString& code) const;
    // The CCASS securities, in the security data's order.
    QList<const SimSecurity*> securities() const;
    // The security's code without its market suffix, as CCASS answers carry it ("00700").
    static QString bareCode(const SimSecurity& security);

    // The security's CCASS days, oldest first (past trading days; the record of the day the quotes
    // show is out only once its calendar day has passed).
    QList<QDate> days(const SimSecurity& security) const;
    // The index into days() of the last day on or before the date, or -1 when it is before the first.
    int dayIndex(const SimSecurity& security, const QDate& date) const;
    // The calendar day on the market clock in the security's market (the quotes' day without a clock).
    QDate clockDate(const SimSecurity& security) const;

    qint64 issued(const SimSecurity& security, int day) const;
    double close(const SimSecurity& security, int day) const;
    // The shares the market traded that day.
    qint64 volume(const SimSecurity& security, int day) const;
    // Every participant's holding on a day, by participant index (0: none).
    QList<qint64> holdings(const SimSecurity& security, int day) const;
    qint64 holding(const SimSecurity& security, int day, int participant) const;
    qint64 outside(const SimSecurity& security, int day) const;
    // The transfers that made the day's holdings from the day before's (none on the first day).
    QList<Transfer> transfers(const SimSecurity& security, int day) const;

    // Participant indexes by holding on a day, largest first (ties by index), holders only.
    QList<int> ranking(const SimSecurity& security, int day) const;

    // A holding as a percentage of the issued shares.
    double percent(const SimSecurity& security, int day, qint64 shares) const;

    // Making the records of many securities off the market's thread: unmade() reads, on the
    // market's thread, what making the records of those of the securities not made for the
    // present day needs (their price history, the larger share of the work); make() makes them from that alone, on any thread; adopt(), back on the
    // market's thread, takes them (records made for a day that has since gone are dropped, and
    // made again when asked for).
    struct Source;
    struct Series;
    struct Pending {
        std::vector<std::shared_ptr<const Source>> sources;
        bool isEmpty() const { return sources.empty(); }
    };
    struct Made {
        std::vector<std::shared_ptr<Series>> series;
    };
    // With a budget, the reading stops once it has taken that long (the rest are for a next call).
    // With `from`, the securities before *from are passed over, and *from is left at the first
    // one not looked at (a next call goes on from there instead of looking at all again).
    Pending unmade(const QList<const SimSecurity*>& securities, qint64 budgetMs = -1, qsizetype* from = nullptr) const;
    static Made make(const Pending& pending);
    // While the records of a reading off the loop (below) are made: the token of its work going
    // first (none for other records, or where the processors suffice), held until they are made.
    static std::shared_ptr<void> goFirst(const Pending& pending);
    void adopt(const Made& made) const;
    // Takes the records another dataset made (over a price history with the same past days)
    // where they stand for this one's day, as adopt() takes those made off the thread.
    void adoptFrom(const CcassDataset& other) const;

    // The price history of a market that nothing changes any more (the still market of the day's
    // start), read on any thread: each reading has a price history of its own over the market
    // (the same bars as the dataset's), until close().
    class OffLoopReading {
    public:
        OffLoopReading(const LiveMarket& market, const EntitlementService* calendars)
            : m_market(market), m_calendars(calendars)
        {
        }
        // Runs `read` over a price history of the market; false (nothing run) once closed.
        bool read(const std::function<void(const PriceHistory&)>& read) const;
        // What lets the making of its records go first while it runs on a number of threads
        // (the replay of the day at start then waits): set before the first reading.
        void setGoFirst(std::function<std::shared_ptr<void>(int threads)> first) { m_first = std::move(first); }
        std::shared_ptr<void> goFirst(int threads) const { return m_first ? m_first(threads) : nullptr; }
        // No reading starts from now on, and one under way is waited for: the market and the
        // calendars may go once this returns.
        void close();

    private:
        const LiveMarket& m_market;
        const EntitlementService* m_calendars;
        std::function<std::shared_ptr<void>(int threads)> m_first;
        mutable std::shared_mutex m_lock;
        bool m_closed = false;
    };
    // With a reading of this dataset's price history (over the same market), unmade() leaves
    // the reading of the price history to make(), which does it on several threads at once:
    // unmade() takes only the securities and their day, which is quick, whatever the budget.
    void readOffTheLoop(std::shared_ptr<const OffLoopReading> reading) { m_reading = std::move(reading); }

    // One security's records, looked up once for reading many of its figures (each accessor above
    // looks them up anew). Good until the dataset next makes records; a span of holdings() is good
    // until the view has read two other days.
    class View {
    public:
        const QList<QDate>& days() const;
        int dayIndex(const QDate& date) const;
        qint64 issued(int day) const;
        // The day's close (0 outside the days).
        double close(int day) const;
        // Every participant's holding on a day, by participant index (empty outside the days).
        std::span<const qint64> holdings(int day) const;

    private:
        friend class CcassDataset;
        View(const CcassDataset& data, const SimSecurity& security, const Series& series)
            : m_data(&data), m_security(&security), m_series(&series)
        {
        }
        const CcassDataset* m_data;
        const SimSecurity* m_security;
        const Series* m_series;
        // The last two days' holdings read (made from the compact records, or worked out).
        mutable std::array<std::array<qint64, kParticipantCount>, 2> m_rows{};
        mutable int m_rowDay[2] = {-1, -1};
        mutable int m_nextRow = 0;
    };
    View view(const SimSecurity& security) const;

private:
    const Series* series(const SimSecurity& security) const;
    // The holdings of a day of a series, and one participant's: kept, or worked out from the kept
    // day before (below).
    void rowInto(const Series& series, int day, qint64* out) const;
    qint64 holdingOn(const Series& series, int day, int participant) const;
    // The days from a kept day of a series worked out up to `upTo` (at most the next kept day), as
    // the last few read are kept (kWorkedOutKept of them, the least lately read given up first):
    // a day's transfers, or the holdings of a day between kept ones, are read many times an
    // answer, often the days beside them too. The days' transfers are kept where `withMoves`
    // (else only their holdings). Good until the next call.
    struct WorkedOut;
    const WorkedOut& workedOut(const Series& series, int keptDay, int upTo, bool withMoves) const;
    static constexpr size_t kWorkedOutKept = 8;
    mutable std::vector<WorkedOut> m_workedOut;
    // Of each security, the holdings of the last two days between kept ones read (a market-wide
    // answer of an earlier day reads that day and the day before of every security, and again
    // when it is asked again): by code, for the series they were read of.
    struct ReadRows {
        quint64 serial = 0;
        int day[2] = {-1, -1};
        int next = 0;
        std::array<std::array<qint64, kParticipantCount>, 2> rows{};
    };
    mutable QHash<QString, ReadRows> m_readRows;
    mutable quint64 m_reads = 0;
    // The records made for the security's present day, if any; `today` the quotes' day.
    const Series* current(const SimSecurity& security, QDate* today) const;
    std::shared_ptr<const Source> sourceOf(const SimSecurity& security, const QDate& today) const;
    // Whether the records kept for the source's security stand (the same past days).
    bool stillCurrent(const Source& source) const;
    static std::shared_ptr<Series> make(const Source& source);
    // Gives a series made the list of days of one made before when theirs are the same.
    void shareDays(Series& series) const;
    // The security's day bars the source's records are made from (their dates, closes and
    // volumes), into the source.
    static void readBars(Source& source, const SimSecurity& security, const QList<HistoryBar>& bars);

    const SimulatedMarket& m_market;
    const PriceHistory& m_history;
    std::function<QDateTime()> m_now;
    std::shared_ptr<const OffLoopReading> m_reading;
    mutable QHash<QString, std::shared_ptr<Series>> m_cache;
    // The lists of days the series share (shareDays), at most kDayListsKept.
    static constexpr qsizetype kDayListsKept = 64;
    mutable QList<QList<QDate>> m_dayLists;
    // securities() as last listed, with the security data's rows it was listed from (they are only
    // ever loaded or added to, so their address and count tell when to list them again).
    mutable QList<const SimSecurity*> m_listed;
    mutable const SimSecurity* m_listedFrom = nullptr;
    mutable qsizetype m_listedCount = -1;
};

// Writes a percentage as CCASS answers do: two decimals.
QString percentText(double percent);

} // namespace ccass
} // namespace backend

#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace backend {

class LiveMarket;
struct LiveTick;
struct LiveQuote;

// The money that flowed into and out of a security, from the live market's trades: every trade of
// the regular session is classed by its size against the security's mean trade (small up to the
// mean, medium up to 3 times it, large up to 8 times, extra large above) and by its side (an active
// buy is an inflow, an active sell an outflow, a neutral trade neither). Amounts are the trades'
// money in the security's currency, so that inflow, outflow and the neutral rest add up to the
// day's turnover. The part of the day the live market replayed in aggregate counts by its minutes:
// a minute's shares bought at the ask flow in and those sold at the bid flow out (the day's outer
// and inner volumes), at the minute's money per share, spread over the size classes as the
// security's trade sizes spread its volume (a block of the minute extra large).
class NetFlow {
public:
    enum Size { Small = 0, Medium = 1, Large = 2, ExtraLarge = 3 };
    struct Sums {
        std::array<double, 4> buy{};
        std::array<double, 4> sell{};
        double net() const;
        double mainNet() const; // large and extra large
    };
    struct Minute {
        qint64 startMs = 0;
        double net = 0;        // the minute's own net inflow
        double cumulative = 0; // the day's net inflow up to the end of the minute
    };
    struct Trade {
        qint64 seq = 0;
        double amount = 0;
        int size = Small;
        int side = 0; // 1 inflow, -1 outflow, 0 neutral
    };

    explicit NetFlow(const LiveMarket& live) : m_live(live) {}

    // The size class of a trade of `quantity` shares against a mean trade of `mean` shares.
    static int sizeOf(qint64 quantity, double mean);
    // Today's sums (the trading day the quotes show).
    Sums today(const QString& code);
    // Today's minutes with a classed trade, oldest first.
    QList<Minute> todayMinutes(const QString& code);
    // The newest classed trade of today (seq 0 when none).
    Trade lastTrade(const QString& code);
    // A past day's net inflow: a seeded share of the day's turnover leaning with the day's move,
    // the same in every run for one security and day.
    static double pastDayNet(const QString& code, const QDate& day, double turnover, double change, quint32 seed);

private:
    struct Day {
        qint64 firstMinuteMs = -1; // the day's first minute (-1: none), with firstSeq its identity
        qint64 firstSeq = -1;
        qint64 lastSeq = 0;
        int replayedMinutes = 0; // of the quote's minutes, those counted
        bool sharesKnown = false;
        std::array<double, 4> sizeShares{}; // of ordinary volume, by size class
        Sums sums;
        QList<Minute> minutes;
        Trade last;
    };
    Day& caughtUp(const QString& code);
    void addReplayed(Day& d, const QString& code, const LiveQuote& q);
    void addToMinute(Day& d, qint64 startMs, double net);

    const LiveMarket& m_live;
    QHash<QString, Day> m_days;
};

} // namespace backend

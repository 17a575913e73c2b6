#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace backend {

class PriceHistory;
class SimulatedMarket;
struct SimSecurity;

namespace buyback {

// One buyback day of a company: shares bought back at prices inside the day's range, a part of
// the day's volume.
struct BuybackDay {
    QDate date;
    qint64 shares = 0;
    double amount = 0;
    double highest = 0, average = 0, lowest = 0;
    double dayLow = 0, dayHigh = 0; // the day's range, for checks
    qint64 dayVolume = 0;
    double percentOfVolume = 0;  // shares / day's volume x 100
    double perMilleOfIssued = 0; // shares / issued x 1000
};

// One day of short selling of a security, inside the day's volume and turnover.
struct ShortDay {
    QDate date;
    qint64 shares = 0;
    double amount = 0;
    double average = 0;
    double ratio = 0;         // shares / day's volume x 100
    double marketShare = 0;   // amount / the market's short-sold amount that day x 100
    double open = 0, close = 0, preClose = 0;
    qint64 dayVolume = 0;
    double dayTurnover = 0;
};

// One weekly report of the outstanding short position, on the last trading day of a week.
struct ShortPosition {
    QDate date;
    qint64 shares = 0;       // outstanding at the report date
    double percentOfIssued = 0;
    qint64 change = 0;       // against the previous report
    qint64 weekSold = 0;     // sold short during the week
    qint64 weekCovered = 0;  // covered during the week
    double weekSoldAmount = 0;
    double weekAveragePrice = 0;
    double averageCost = 0;  // estimated average price of the outstanding position
    double gainLoss = 0;     // (average cost - close) x outstanding shares
    double close = 0, preClose = 0;
};

// The seeded buyback and short-selling records of the simulated Hong Kong market, over the
// whole of the price history's past trading days (from January 2009 for the securities that
// traded through the recent years; a day is out once its calendar day has passed on the market
// clock, as for the CCASS days). About a third of the Hong Kong stocks buy back, in clusters of
// months; every Hong Kong stock and ETF has short selling on every day and a weekly position.
class BuybackRecords {
public:
    BuybackRecords(const SimulatedMarket& market, const PriceHistory& history, std::function<QDateTime()> now = {});
    ~BuybackRecords();

    // The Hong Kong stock or ETF of a code with or without ".HK"; stocksOnly leaves ETFs out.
    const SimSecurity* security(const QString& code, bool stocksOnly = false) const;
    QList<const SimSecurity*> stocks() const;
    // Whether the company buys back at all (seeded: about a third of the companies trading
    // kLargeCompanyTurnover a day or more, one in twenty-five of the smaller ones).
    static bool buysBack(const SimSecurity& security);
    // Whether the security may be sold short (a designated security): every fund and large
    // company, about one in four of the smaller ones. The others have no short-selling records.
    static bool shortable(const SimSecurity& security);
    static constexpr double kLargeCompanyTurnover = 5e7;

    // Whether the security came to the market within the price history (a listing of the last
    // years), so that its records start on its listing day rather than in 2009.
    bool listedLately(const SimSecurity& security) const;
    // The first day of the security's records (a null date when it has none).
    QDate firstDay(const SimSecurity& security) const;

    QList<BuybackDay> buybacks(const SimSecurity& security) const; // oldest first
    QList<ShortDay> shortDays(const SimSecurity& security) const;  // oldest first
    QList<ShortPosition> positions(const SimSecurity& security) const; // oldest first

private:
    struct Series;
    const Series* series(const SimSecurity& security) const;
    double marketShortAmount(const QDate& day) const;

    const SimulatedMarket& m_market;
    const PriceHistory& m_history;
    std::function<QDateTime()> m_now;
    mutable QHash<QString, std::shared_ptr<Series>> m_cache;
    mutable QHash<QDate, double> m_marketShort;
    mutable QDate m_marketShortLast;
};

} // namespace buyback
} // namespace backend

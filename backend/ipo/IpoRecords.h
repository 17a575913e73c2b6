#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace backend {

class BackendServer;
class EntitlementService;
class LiveMarket;
class PriceHistory;
struct SimSecurity;

namespace ipo {

// One past Hong Kong IPO: a stock of the universe whose price history starts inside the last
// five years (or today: the listing of the day, once it has dealt). Its offer figures are seeded
// by its code; the issue price is the first day bar's previous close, so that its open and close
// carry the first-day changes, and the one-lot income follows from them. Percentages are plain
// numbers (12.5 is 12.5 %).
struct PastIpo {
    const SimSecurity* security = nullptr;
    QDate listing;
    QString board;        // "MAIN" or "GEM"
    QString industryCode; // the Hong Kong industry board it belongs to ("" when none)
    QString industryName;
    int sponsor = 0;      // index into the reference data's sponsors
    double offerLow = 0, offerHigh = 0, issuePrice = 0;
    qint64 lotSize = 0;
    qint64 sharesOffered = 0;
    double firstOpen = 0, firstClose = 0; // the first day bar
    double greyChange = 0, greyHighest = 0;
    double openChange = 0, closeChange = 0;
    double oneLotIncome = 0;
    double entranceFee = 0;
    double successRate = 0;       // one-lot allotment rate
    double subscriptionRate = 0;  // times covered
    double pricePlace = 0;        // where the issue price sits in the offer range, 0 to 100
    double cornerstoneShare = 0;  // 0: no cornerstone investors
    double funds = 0;             // raised, HKD
};

// One entry of the IPO calendar: the coming listings of the universe and a few more, each in the
// state its listing day gives it (counted in Hong Kong trading days from today):
//   4 subscription not open yet (9 or more days), 1 subscribing (5 to 8), 2 waiting for the
//   results (4), 3 results out (2 or 3), 10 the grey market on the eve of the listing (1).
struct ComingIpo {
    QString code;     // "02598.HK"
    QString nameCn, nameTw, nameEn;
    const SimSecurity* security = nullptr; // null for the calendar's own entries
    int offset = 0;   // listing day in trading days from today
    int status = 0;
    double offerLow = 0, offerHigh = 0;
    qint64 lotSize = 0;
    qint64 sharesOffered = 0;
    int sponsor = 0;
    QDate offerStart, deadline, resultDate, listing;
    QDateTime deadlineAt; // the broker's deadline (12:00 of the deadline day, Hong Kong)
    bool financing = false;
    int leverage = 0;
    double cornerstoneShare = 0;
    QString board;
    QString industryCode, industryName;
    QString nameIn(const QString& lang) const;
};

// The rules of a screening condition and the buckets of first-day changes.
QString firstDayBucket(double closeChange);
const QStringList& firstDayBuckets();

// The back end's IPO data on its trading date, consistent with the universe and the price
// history. Made again for every answer (the history moves with the day); cheap.
class IpoRecords {
public:
    IpoRecords(BackendServer& server, const PriceHistory& history, const LiveMarket& live,
               const EntitlementService& calendars);

    QList<PastIpo> pastIpos() const;
    std::optional<PastIpo> pastIpo(const QString& code) const;
    QList<ComingIpo> calendar() const;
    std::optional<ComingIpo> comingIpo(const QString& code) const;
    QDate today() const;
    // The n-th Hong Kong trading day after today (n > 0), before it (n < 0), today (0).
    QDate tradingDayFrom(const QDate& day, int n) const;

private:
    std::optional<PastIpo> pastOf(const SimSecurity& sec) const;
    void industryOf(const SimSecurity& sec, QString* code, QString* name) const;

    BackendServer& m_server;
    const PriceHistory& m_history;
    const LiveMarket& m_live;
    const EntitlementService& m_calendars;
    // The past IPOs of a day: made once a day (a market of real size has thousands of stocks to
    // look through, each with its history to make).
    mutable QDate m_pastFor;
    mutable QList<PastIpo> m_past;
};

} // namespace ipo
} // namespace backend

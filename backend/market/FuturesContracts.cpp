#include "backend/market/FuturesContracts.h"

#include "backend/market/FuturesContractInfo.h"

#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend::futures {

namespace {
bool isHongKongIndex(const SimSecurity& sec)
{
    return sec.market == 0;
}

// Ticks of the instruments the house lists; others trade on their market's table.
double instrumentTick(const QString& instrument)
{
    static const QHash<QString, double> ticks{
        {QStringLiteral("HSI"), 1},      {QStringLiteral("MHI"), 1},      {QStringLiteral("HHI"), 1},
        {QStringLiteral("MCH"), 1},      {QStringLiteral("HTI"), 1},      {QStringLiteral("ES"), 0.25},
        {QStringLiteral("NQ"), 0.25},    {QStringLiteral("YM"), 1},       {QStringLiteral("CL"), 0.01},
        {QStringLiteral("NG"), 0.001},   {QStringLiteral("GC"), 0.1},     {QStringLiteral("SI"), 0.005},
        {QStringLiteral("HG"), 0.0005},  {QStringLiteral("ZC"), 0.25},    {QStringLiteral("ZS"), 0.25},
        {QStringLiteral("ZN"), 0.005},   {QStringLiteral("6E"), 0.00005}, {QStringLiteral("CN"), 1},
        {QStringLiteral("NK"), 5},       {QStringLiteral("IN"), 0.5},     {QStringLiteral("TWN"), 0.1},
        {QStringLiteral("SGP"), 0.05},   {QStringLiteral("FEF"), 0.01},
    };
    return ticks.value(instrument, 0);
}
} // namespace

bool isFutures(const SimSecurity& sec)
{
    return sec.exchangeType == u"F";
}

bool hasNightSession(const SimSecurity& sec)
{
    return isHongKongIndex(sec);
}

Session sessionAt(const SimSecurity& sec, const QDateTime& at, const LiveMarket* live)
{
    const QString holidays = marketcalendars::calendarOfFutures(sec);
    if (!isHongKongIndex(sec)) {
        if (!live)
            return Session::Day;
        // The sessions of a trading day that is one of the exchange's holidays do not open.
        const int calendar = LiveMarket::calendarOf(sec);
        if (!marketcalendars::isBusinessDay(holidays, LiveMarket::tradingDayOf(calendar, at)))
            return Session::Closed;
        return live->sessionOf(calendar, at) == LiveSession::Closed ? Session::Closed : Session::Day;
    }
    const QDateTime hk = at.toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Hong_Kong")));
    const int minute = hk.time().hour() * 60 + hk.time().minute();
    const bool businessDay = marketcalendars::isBusinessDay(holidays, hk.date());
    // A half day trades the morning only, with no night session after it.
    const bool fullDay = businessDay && !marketcalendars::isHalfDay(holidays, hk.date());
    if (businessDay && ((minute >= 9 * 60 + 15 && minute < 12 * 60) || (fullDay && minute >= 13 * 60 && minute < 16 * 60 + 30)))
        return Session::Day;
    // The night session opens on a business day's evening and runs into the next morning.
    if (fullDay && minute >= 17 * 60 + 15)
        return Session::Night;
    const QDate evening = hk.date().addDays(-1);
    if (minute < 3 * 60 && marketcalendars::isBusinessDay(holidays, evening) && !marketcalendars::isHalfDay(holidays, evening))
        return Session::Night;
    return Session::Closed;
}

double tickOf(const SimSecurity& sec)
{
    const double tick = instrumentTick(sec.instrument);
    if (tick > 0)
        return tick;
    return LiveMarket::tickStep(sec.market, sec.lastPrice > 0 ? sec.lastPrice : sec.lastClose);
}

int decimalsOf(const SimSecurity& sec)
{
    // The fewest decimals that write the tick exactly (0.25 has two, 0.00005 five).
    const double tick = tickOf(sec);
    int decimals = 0;
    for (double scaled = tick; decimals < 8 && std::fabs(scaled - std::round(scaled)) > 1e-9; scaled *= 10)
        ++decimals;
    return decimals;
}

QString tickText(const SimSecurity& sec)
{
    return QString::number(tickOf(sec), 'f', decimalsOf(sec));
}

bool onTick(const SimSecurity& sec, double price)
{
    const double tick = tickOf(sec);
    if (tick <= 0)
        return true;
    const double steps = price / tick;
    return std::fabs(steps - std::round(steps)) < 1e-6;
}

QString currencyOf(const SimSecurity& sec)
{
    if (sec.market == 0)
        return QStringLiteral("HKD");
    if (sec.instrument == u"NK")
        return QStringLiteral("JPY");
    if (sec.market == 3 && sec.instrument != u"CN")
        return QStringLiteral("SGD");
    return QStringLiteral("USD");
}

double rateToHkd(const QString& ccy)
{
    if (ccy == u"HKD")
        return 1.0;
    if (ccy == u"USD")
        return 7.8;
    if (ccy == u"CNH")
        return 1.08;
    if (ccy == u"SGD")
        return 5.8;
    if (ccy == u"JPY")
        return 0.052; // 150 yen to the US dollar
    return 0;
}

QDate listingDay(const SimSecurity& sec, const QDateTime& at)
{
    if (sec.market == 2)
        return at.toTimeZone(QTimeZone(QByteArrayLiteral("America/New_York"))).date();
    return LiveMarket::tradingDayOf(LiveMarket::kHkFutures, at);
}

QDate expiryOf(const SimSecurity& sec, const QDateTime& now)
{
    // By its exchange's calendar (a main code: its front month's that day).
    return lastTradingDayOf(sec, listingDay(sec, now));
}

QDate tradingDate(const SimSecurity& sec, const QDateTime& at)
{
    // A US contract's day opens the evening before, a Singapore contract's with its T+1 session
    // (an order placed after that open belongs to the next day, as the exchange counts it).
    const int calendar = LiveMarket::calendarOf(sec);
    if (!isHongKongIndex(sec) && LiveMarket::opensTheEveningBefore(calendar))
        return LiveMarket::tradingDayOf(calendar, at);
    return at.toTimeZone(LiveMarket::zoneOf(std::clamp(sec.market, 0, 3))).date();
}

QDateTime dayOrderEnd(const SimSecurity& sec, const QDateTime& placed, bool night)
{
    if (!isHongKongIndex(sec))
        return {};
    const QTimeZone hkZone(QByteArrayLiteral("Asia/Hong_Kong"));
    const QDateTime hk = placed.toTimeZone(hkZone);
    QDate day = hk.date();
    if (hk.time() >= QTime(16, 30))
        day = day.addDays(1);
    // The next business day of the exchange (a weekday that is not one of its holidays).
    const QString calendar = marketcalendars::calendarOfFutures(sec);
    while (!marketcalendars::isBusinessDay(calendar, day))
        day = day.addDays(1);
    return night ? QDateTime(day.addDays(1), QTime(3, 0), hkZone) : QDateTime(day, QTime(16, 30), hkZone);
}

double contractSize(const SimSecurity& sec)
{
    bool ok = false;
    const double size = sec.contractSize.toDouble(&ok);
    return ok && size > 0 ? size : 1.0;
}

double volumeShareOfMonth(int rank)
{
    return std::pow(0.3, std::max(0, rank));
}

double initialMargin(const SimSecurity& sec, double price)
{
    return std::max(0.0, price) * contractSize(sec) * kInitialMarginRate;
}

} // namespace backend::futures

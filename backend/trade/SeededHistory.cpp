#include "backend/trade/SeededHistory.h"

#include "backend/accounts/AccountStore.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend::seededhistory {

namespace {

QDate seedDayOf(const QDateTime& t)
{
    return t.toTimeZone(QTimeZone("Asia/Shanghai")).date();
}

// A time of a market's trading sessions, by a minute count from the first session's opening
// (wrapped): Hong Kong 09:30-12:00 and 13:00-16:00, A shares 09:30-11:30 and 13:00-15:00, US
// 09:30-16:00.
QTime seedSessionTime(int market, int minute)
{
    const int morning = market == 0 ? 150 : market == 1 ? 120 : 390;
    const int afternoon = market == 2 ? 0 : market == 0 ? 180 : 120;
    const int m = minute % (morning + afternoon);
    return m < morning ? QTime(9, 30).addSecs(m * 60) : QTime(13, 0).addSecs((m - morning) * 60);
}

// The minutes of a Beijing calendar day (0 .. 1439 after its midnight) in which a futures
// contract trades, by its own calendar in its own zone.
QList<int> seedTradingMinutes(const SimSecurity& contract, const QDate& day)
{
    const int calendar = LiveMarket::calendarOf(contract);
    const QTimeZone zone = LiveMarket::zoneOf(calendar);
    const QDateTime start(day, QTime(0, 0), QTimeZone("Asia/Shanghai"));
    const QDateTime localStart = start.toTimeZone(zone);
    const QDateTime localEnd = start.addDays(1).toTimeZone(zone);
    // A day that crosses a change of the zone's clock is read minute by minute.
    const bool steady = localStart.offsetFromUtc() == localEnd.offsetFromUtc();
    const int first = localStart.time().hour() * 60 + localStart.time().minute();
    QList<int> minutes;
    for (int m = 0; m < 24 * 60; ++m) {
        QDate localDay;
        int localMinute;
        if (steady) {
            localDay = localStart.date().addDays((first + m) / (24 * 60));
            localMinute = (first + m) % (24 * 60);
        } else {
            const QDateTime at = start.addSecs(qint64(m) * 60).toTimeZone(zone);
            localDay = at.date();
            localMinute = at.time().hour() * 60 + at.time().minute();
        }
        if (LiveMarket::sessionAtLocalMinute(calendar, localDay.dayOfWeek(), localMinute) != LiveSession::Closed)
            minutes << m;
    }
    return minutes;
}

// Whether the account trades in a stock market: its stock account of the market's exchanges.
bool hasMarketAccount(const SimAccount& account, int market)
{
    switch (market) {
    case 0: return account.stockAccounts.contains(QStringLiteral("K"));
    case 1: return account.stockAccounts.contains(QStringLiteral("t")) || account.stockAccounts.contains(QStringLiteral("v"));
    case 2: return account.stockAccounts.contains(QStringLiteral("P"));
    default: return false;
    }
}

// The drawn fate of an order before it is tied to the positions.
struct Drawn {
    SimOrder order;
    quint32 fate = 0; // 0-6 filled, 7 part filled, 8-9 cancelled
};

void setFill(SimOrder& o, qint64 filled)
{
    o.filled = filled;
    o.status = filled <= 0 ? QStringLiteral("6") : filled >= o.quantity ? QStringLiteral("8") : QStringLiteral("5");
    o.lastFillPrice = o.price;
    o.filledBalance = double(filled) * o.price;
}

// Ties the drawn orders of the securities to the account's positions, oldest first (see
// seededPast), and returns the orders that are kept.
QList<SimOrder> tieToPositions(QList<Drawn> drawn, const SimAccount& account, const SimulatedMarket& market)
{
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawn& a, const Drawn& b) { return a.order.created < b.order.created; });
    QHash<QString, int> lastOf;
    for (int i = 0; i < drawn.size(); ++i)
        lastOf.insert(drawn.at(i).order.code, i);
    QHash<QString, qint64> running;
    QSet<QString> opened;
    QList<SimOrder> out;
    for (int i = 0; i < drawn.size(); ++i) {
        SimOrder o = drawn.at(i).order;
        const quint32 fate = drawn.at(i).fate;
        const bool futuresOrder = o.exchangeType == u"F";
        const SimPosition* held = nullptr;
        for (const SimPosition& p : account.openingPositions)
            if (p.code == o.code && p.quantity != 0)
                held = &p;
        if (held) {
            if (!opened.contains(o.code)) {
                // The holding's first order opens it whole at its cost.
                opened.insert(o.code);
                o.side = held->quantity > 0 ? QStringLiteral("1") : futuresOrder ? QStringLiteral("2") : QStringLiteral("4");
                o.quantity = std::llabs(held->quantity);
                o.price = held->costPrice;
                setFill(o, o.quantity);
            } else {
                setFill(o, 0);
            }
            out << o;
            continue;
        }
        qint64& r = running[o.code];
        const SimSecurity* sec = market.find(o.code);
        const qint64 lot = futuresOrder || !sec ? 1 : sec->market == 2 ? 10 : 100;
        if (lastOf.value(o.code) == i) {
            // The security's last order sells back what is left, or was cancelled.
            if (r > 0) {
                o.side = QStringLiteral("2");
                o.quantity = r;
                setFill(o, r);
                r = 0;
            } else {
                setFill(o, 0);
            }
            out << o;
            continue;
        }
        const bool buy = o.side == u"1";
        if (!buy && r <= 0) {
            setFill(o, 0); // nothing held to sell: the order was cancelled
            out << o;
            continue;
        }
        if (!buy)
            o.quantity = std::min(o.quantity, r); // never more than is held
        qint64 filled = fate < 7 ? o.quantity : fate < 8 ? (o.quantity / 2) / lot * lot : 0;
        setFill(o, filled);
        r += buy ? filled : -filled;
        out << o;
    }
    return out;
}

} // namespace

QList<SimOrder> seededPast(const SimAccount& account, const SimulatedMarket& market, const QDateTime& until)
{
    const QString memberId = account.memberId;
    QList<const SimSecurity*> perMarket[3];
    for (const SimSecurity& s : market.securities())
        if (s.market >= 0 && s.market <= 2 && s.exchangeType != u"F" && s.lastClose > 0 && perMarket[s.market].size() < 6)
            perMarket[s.market] << &s;
    QList<const SimSecurity*> futures;
    for (const SimSecurity& s : market.securities())
        if (s.exchangeType == u"F" && s.lastClose > 0 && futures.size() < 3)
            futures << &s;
    // The account's holdings trade in its history too; a futures contract held beside the ones
    // drawn from is only opened (openOnly).
    QList<const SimSecurity*> openOnly;
    for (const SimPosition& p : account.openingPositions) {
        const SimSecurity* s = market.find(p.code);
        if (p.quantity == 0 || !s)
            continue;
        if (s->exchangeType == u"F") {
            if (!futures.contains(s))
                openOnly << s;
        } else if (s->market >= 0 && s->market <= 2 && !perMarket[s->market].contains(s)) {
            perMarket[s->market] << s;
        }
    }
    for (int m = 0; m < 3; ++m)
        if (!hasMarketAccount(account, m))
            perMarket[m].clear();
    if (!account.hasFuturesAccount()) {
        futures.clear();
        openOnly.clear();
    }

    QList<Drawn> drawn;
    quint32 h = qHash(memberId) | 1u;
    auto next = [&h] {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        return h;
    };
    const QDate today = seedDayOf(until);
    // A holding's security is drawn first on the window's first days, so that it is opened before
    // anything else happens to it.
    QList<const SimSecurity*> toOpen[3];
    for (int m = 0; m < 3; ++m)
        for (const SimSecurity* s : std::as_const(perMarket[m]))
            for (const SimPosition& p : account.openingPositions)
                if (p.code == s->code && p.quantity != 0)
                    toOpen[m] << s;
    for (int back = kSeedDays; back >= 1; --back) {
        const QDate day = today.addDays(-back);
        if (day.dayOfWeek() > 5)
            continue;
        for (int m = 0; m < 3; ++m) {
            if (perMarket[m].isEmpty())
                continue;
            for (int k = 0; k < 4; ++k) {
                const SimSecurity* s = perMarket[m].at(int(next() % quint32(perMarket[m].size())));
                if (!toOpen[m].isEmpty())
                    s = toOpen[m].takeFirst();
                Drawn d;
                SimOrder& o = d.order;
                o.orderId = QStringLiteral("H%1%2%3").arg(day.toString("yyyyMMdd")).arg(m).arg(k);
                o.memberId = memberId;
                o.code = s->code;
                o.name = s->nameCn;
                o.side = next() % 2 ? QStringLiteral("1") : QStringLiteral("2");
                o.entrustType = QStringLiteral("3");
                o.exchangeType = s->exchangeType;
                o.market = m;
                o.multiplier = OrderEngine::multiplierOf(*s);
                o.price = LiveMarket::roundToTick(m, s->lastClose * (0.95 + double(next() % 100) / 1000.0));
                o.quantity = (m == 2 ? 10 : 100) * qint64(1 + next() % 10);
                d.fate = next() % 10;
                // Each market's orders fall in its own trading sessions: US orders in New York's.
                const int hour = int(next() % 6);
                const int minute = int(next() % 60);
                const int second = int(next() % 60);
                // None on a day its exchange is closed: such a day's orders go to its next
                // business day.
                const QString calendar = marketcalendars::calendarOfStockMarket(m);
                const QDate on = marketcalendars::isBusinessDay(calendar, day) ? day : marketcalendars::businessDayAfter(calendar, day);
                o.created = QDateTime(on, seedSessionTime(m, hour * 60 + minute).addSecs(second),
                                      QTimeZone(m == 2 ? "America/New_York" : "Asia/Shanghai"));
                if (o.created <= until)
                    drawn << d;
            }
        }
    }
    // Futures: one order a weekday on one of the contracts, whole contracts at a limit price, from
    // a generator of its own.
    QList<const SimSecurity*> futuresToOpen;
    for (const SimSecurity* s : std::as_const(futures))
        for (const SimPosition& p : account.openingPositions)
            if (p.code == s->code && p.quantity != 0)
                futuresToOpen << s;
    quint32 f = (qHash(memberId) ^ 0x9E3779B9u) | 1u;
    auto nextF = [&f] {
        f ^= f << 13;
        f ^= f >> 17;
        f ^= f << 5;
        return f;
    };
    for (int back = kSeedDays; back >= 1 && !futures.isEmpty(); --back) {
        const QDate day = today.addDays(-back);
        if (day.dayOfWeek() > 5)
            continue;
        const SimSecurity* s = futures.at(int(nextF() % quint32(futures.size())));
        const bool opening = !futuresToOpen.isEmpty();
        if (opening)
            s = futuresToOpen.first();
        Drawn d;
        SimOrder& o = d.order;
        o.orderId = QStringLiteral("H%1F").arg(day.toString("yyyyMMdd"));
        o.memberId = memberId;
        o.code = s->code;
        o.name = s->nameCn;
        o.side = nextF() % 2 ? QStringLiteral("1") : QStringLiteral("2");
        o.entrustType = QStringLiteral("0"); // a futures limit order
        o.exchangeType = QStringLiteral("F");
        o.market = s->market;
        o.multiplier = OrderEngine::multiplierOf(*s);
        const double tick = futures::tickOf(*s);
        o.price = std::round(s->lastClose * (0.97 + double(nextF() % 60) / 1000.0) / tick) * tick;
        o.quantity = qint64(1 + nextF() % 5);
        d.fate = nextF() % 10 < 7 ? 0 : 9; // futures orders fill whole or not at all
        // The order falls in a minute of that Beijing day when the contract trades by its own
        // timetable: a Hong Kong index future's day or night session, never its lunch break.
        const QList<int> open = seedTradingMinutes(*s, day);
        const quint64 draw = quint64(nextF()) * 60 + nextF();
        const int second = int(nextF() % 60);
        if (open.isEmpty() || !marketcalendars::isBusinessDay(marketcalendars::calendarOfFutures(*s), day))
            continue;
        o.created = QDateTime(day, QTime(0, 0), QTimeZone("Asia/Shanghai"))
                        .addSecs(qint64(open.at(int(draw % quint64(open.size())))) * 60 + second);
        if (o.created <= until) {
            drawn << d;
            if (opening)
                futuresToOpen.removeFirst();
        }
    }
    // The other contracts held: one order each on the window's first weekday that suits it, in a
    // minute of its own sessions within Hong Kong's day session (09:15-12:00, 13:00-16:30), on a
    // business day of its calendar as its lists write the day (New York's for a US contract).
    int extra = 0;
    for (const SimSecurity* s : std::as_const(openOnly)) {
        ++extra;
        for (int back = kSeedDays; back >= 1; --back) {
            const QDate day = today.addDays(-back);
            if (day.dayOfWeek() > 5)
                continue;
            QList<int> open;
            for (int m : seedTradingMinutes(*s, day))
                if ((m >= 555 && m < 720) || (m >= 780 && m < 990))
                    open << m;
            if (open.isEmpty())
                continue;
            const QDateTime at = QDateTime(day, QTime(0, 0), QTimeZone("Asia/Shanghai")).addSecs(qint64(open.at(open.size() / 2)) * 60);
            const QDate written = at.toTimeZone(QTimeZone(s->market == 2 ? "America/New_York" : "Asia/Shanghai")).date();
            if (written.dayOfWeek() > 5 || !marketcalendars::isBusinessDay(marketcalendars::calendarOfFutures(*s), written)
                || at > until)
                continue;
            Drawn d;
            SimOrder& o = d.order;
            o.orderId = QStringLiteral("H%1F%2").arg(day.toString("yyyyMMdd")).arg(extra);
            o.memberId = memberId;
            o.code = s->code;
            o.name = s->nameCn;
            o.side = QStringLiteral("1");
            o.entrustType = QStringLiteral("0");
            o.exchangeType = QStringLiteral("F");
            o.market = s->market;
            o.multiplier = OrderEngine::multiplierOf(*s);
            o.quantity = 1;
            o.created = at;
            drawn << d;
            break;
        }
    }
    return tieToPositions(drawn, account, market);
}

} // namespace backend::seededhistory

// Order and deal lists of the local back end: today's lists (the orders the engine took on the
// current day) and past lists (the engine's orders of earlier days plus a seeded past of every
// account over the last 120 days), with each deal's fees from its market's published schedule.
// Stock lists are HTTPS calls paged by a cursor in each row's queryParamStr; futures lists are
// platform requests 162, 163 (today) and 167, 168 (past pages by number).
#include "backend/trade/TradeService.h"

#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/FeeSchedule.h"
#include "backend/https/HttpsService.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/futures_trade.pb.h"

#include <QJsonArray>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend {

namespace {
using namespace tradeanswers;

constexpr int kSeedDays = 120;

struct ListRow {
    SimOrder order;
    bool seeded = false;
};

QDate dayOf(const QDateTime& t)
{
    return t.toTimeZone(QTimeZone("Asia/Shanghai")).date();
}

// Fees of a deal, by fee code ("0" commission, then the market's own codes; "t" the total), from
// the schedule the fills were charged by.
QList<QPair<QString, double>> feesOf(const SimOrder& o)
{
    return fees::stockFees(o.market, !o.isBuy(), o.filledBalance * o.multiplier, o.filled);
}

// The validity text of a futures order row: the day, fill-and-kill, fill-or-kill and to-expiry
// names, and the last day ("yyyy/MM/dd") of an order good to a date.
QString validityText(const QString& validType, const QString& validTime)
{
    if (validType == u"1")
        return QStringLiteral("成交并取消");
    if (validType == u"2")
        return QStringLiteral("全额或取消");
    if (validType == u"3")
        return QStringLiteral("到期日有效");
    if (validType == u"4") {
        const QDate last = QDate::fromString(validTime, QStringLiteral("yyyyMMdd"));
        return last.isValid() ? last.toString(QStringLiteral("yyyy/MM/dd")) : validTime;
    }
    return QStringLiteral("当日有效");
}

QString money(double v)
{
    return QString::number(v, 'f', 2);
}

// A time of a market's trading sessions, by a minute count from the first session's opening
// (wrapped): Hong Kong 09:30-12:00 and 13:00-16:00, A shares 09:30-11:30 and 13:00-15:00, US
// 09:30-16:00.
QTime sessionTime(int market, int minute)
{
    const int morning = market == 0 ? 150 : market == 1 ? 120 : 390;
    const int afternoon = market == 2 ? 0 : market == 0 ? 180 : 120;
    const int m = minute % (morning + afternoon);
    return m < morning ? QTime(9, 30).addSecs(m * 60) : QTime(13, 0).addSecs((m - morning) * 60);
}

// The minutes of a Beijing calendar day (0 .. 1439 after its midnight) in which a futures
// contract trades, by its own calendar in its own zone.
QList<int> tradingMinutesOfDay(const SimSecurity& contract, const QDate& day)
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

// A deterministic past for an account: a few orders on every business day of the last 120 days,
// of the securities of each stock market, filled, part filled or cancelled, and one futures order
// a day, each in its own market's or contract's trading sessions and none on its exchange's
// holidays.
QList<SimOrder> seededPast(const QString& memberId, const SimulatedMarket& market, const QDateTime& now)
{
    QList<const SimSecurity*> perMarket[3];
    for (const SimSecurity& s : market.securities())
        if (s.market >= 0 && s.market <= 2 && s.exchangeType != u"F" && s.lastClose > 0 && perMarket[s.market].size() < 6)
            perMarket[s.market] << &s;
    QList<SimOrder> past;
    quint32 h = qHash(memberId) | 1u;
    auto next = [&h] {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        return h;
    };
    const QDate today = dayOf(now);
    for (int back = kSeedDays; back >= 1; --back) {
        const QDate day = today.addDays(-back);
        if (day.dayOfWeek() > 5)
            continue;
        for (int m = 0; m < 3; ++m) {
            if (perMarket[m].isEmpty())
                continue;
            for (int k = 0; k < 4; ++k) {
                const SimSecurity* s = perMarket[m].at(int(next() % quint32(perMarket[m].size())));
                SimOrder o;
                o.orderId = QStringLiteral("H%1%2%3").arg(day.toString("yyyyMMdd")).arg(m).arg(k);
                o.memberId = memberId;
                o.code = s->code;
                o.name = s->nameCn;
                o.side = next() % 2 ? QStringLiteral("1") : QStringLiteral("2");
                o.entrustType = QStringLiteral("3");
                o.exchangeType = s->exchangeType;
                o.market = m;
                o.price = LiveMarket::roundToTick(m, s->lastClose * (0.95 + double(next() % 100) / 1000.0));
                o.quantity = (m == 2 ? 10 : 100) * qint64(1 + next() % 10);
                const quint32 fate = next() % 10;
                o.filled = fate < 7 ? o.quantity : fate < 8 ? o.quantity / 2 : 0;
                o.status = fate < 7 ? QStringLiteral("8") : fate < 8 ? QStringLiteral("5") : QStringLiteral("6");
                o.lastFillPrice = o.price;
                o.filledBalance = double(o.filled) * o.price;
                // Each market's orders fall in its own trading sessions: US orders in New York's.
                const int hour = int(next() % 6);
                const int minute = int(next() % 60);
                const int second = int(next() % 60);
                // None on a day its exchange is closed: such a day's orders go to its next
                // business day (the draws are made all the same, so that the other days' orders
                // stay as they were, and a span holds as many orders as before).
                const QString calendar = marketcalendars::calendarOfStockMarket(m);
                const QDate on = marketcalendars::isBusinessDay(calendar, day) ? day : marketcalendars::businessDayAfter(calendar, day);
                o.created = QDateTime(on, sessionTime(m, hour * 60 + minute).addSecs(second),
                                      QTimeZone(m == 2 ? "America/New_York" : "Asia/Shanghai"));
                if (o.created <= now)
                    past << o;
            }
        }
    }
    // Futures: one order a weekday on one of the first contracts, whole contracts at a limit
    // price, from a generator of its own (the stock rows above stay as they are).
    QList<const SimSecurity*> futures;
    for (const SimSecurity& s : market.securities())
        if (s.exchangeType == u"F" && s.lastClose > 0 && futures.size() < 3)
            futures << &s;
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
        SimOrder o;
        o.orderId = QStringLiteral("H%1F").arg(day.toString("yyyyMMdd"));
        o.memberId = memberId;
        o.code = s->code;
        o.name = s->nameCn;
        o.side = nextF() % 2 ? QStringLiteral("1") : QStringLiteral("2");
        o.entrustType = QStringLiteral("0"); // a futures limit order
        o.exchangeType = QStringLiteral("F");
        o.market = s->market;
        const double tick = futures::tickOf(*s);
        o.price = std::round(s->lastClose * (0.97 + double(nextF() % 60) / 1000.0) / tick) * tick;
        o.quantity = qint64(1 + nextF() % 5);
        const quint32 fate = nextF() % 10;
        o.filled = fate < 7 ? o.quantity : 0;
        o.status = fate < 7 ? QStringLiteral("8") : QStringLiteral("6");
        o.lastFillPrice = o.price;
        o.filledBalance = double(o.filled) * o.price;
        // The order falls in a minute of that Beijing day when the contract trades by its own
        // timetable: a Hong Kong index future's day or night session, never its lunch break.
        const QList<int> open = tradingMinutesOfDay(*s, day);
        const quint64 draw = quint64(nextF()) * 60 + nextF();
        const int second = int(nextF() % 60);
        if (open.isEmpty() || !marketcalendars::isBusinessDay(marketcalendars::calendarOfFutures(*s), day))
            continue;
        o.created = QDateTime(day, QTime(0, 0), QTimeZone("Asia/Shanghai"))
                        .addSecs(qint64(open.at(int(draw % quint64(open.size())))) * 60 + second);
        if (o.created <= now)
            past << o;
    }
    return past;
}

QJsonObject orderJson(const SimOrder& o, const QString& cursor)
{
    const QDateTime at = o.created.toTimeZone(o.market == 2 ? QTimeZone("America/New_York") : QTimeZone("Asia/Shanghai"));
    const double avg = o.filled > 0 ? o.filledBalance / double(o.filled) : 0;
    QJsonObject row{{"entrustId", o.orderId},
            {"stockCode", o.code},
            {"stockName", o.name},
            {"entrustBs", o.side},
            {"entrustBsDesc", OrderEngine::sideText(o.side)},
            {"entrustPrice", OrderEngine::orderPriceText(o, o.price)},
            {"entrustAmount", QString::number(o.quantity)},
            {"businessAmount", QString::number(o.filled)},
            {"businessPrice", o.filled > 0 ? OrderEngine::orderPriceText(o, avg) : QStringLiteral("0")},
            {"status", o.status},
            {"exchangeType", o.exchangeType},
            {"entrustTypeNum", o.entrustType},
            {"entrustType", o.entrustType},
            {"entrustTime", at.toString("HH:mm:ss")},
            {"date", at.toString("yyyy-MM-dd")},
            {"originalEntrustTime", o.created.toMSecsSinceEpoch()},
            {"sessionType", QString::number(o.sessionType)},
            {"canBeCanceled", o.isOpen() ? 1 : 0},
            {"canBeUpdated", o.isOpen() ? 1 : 0},
            {"queryParamStr", cursor}};
    if (!o.dataType.isEmpty())
        row.insert("dataType", o.dataType);
    if (o.fromSourceType != 0) {
        row.insert("fromSourceType", o.fromSourceType);
        row.insert("fromSourceId", o.fromSourceId);
    }
    return row;
}

QJsonObject dealJson(const SimOrder& o, const QString& cursor)
{
    QJsonObject d = orderJson(o, cursor);
    const QDateTime at = o.created.toTimeZone(o.market == 2 ? QTimeZone("America/New_York") : QTimeZone("Asia/Shanghai"));
    d.insert("businessBalance", money(o.filledBalance * o.multiplier));
    d.insert("businessTime", at.toString("HH:mm:ss"));
    d.insert("originalBusinessTime", o.created.toMSecsSinceEpoch());
    QJsonArray fareList;
    for (const auto& f : feesOf(o))
        fareList.append(QJsonObject{{"fareType", f.first}, {"fare", money(f.second)}});
    d.insert("fareList", fareList);
    return d;
}

// A page of rows from a cursor: the cursor is "0" or the position after the row that carried it.
template <class Make>
QJsonArray page(const QList<SimOrder>& rows, const QString& cursor, int count, Make make)
{
    const int start = cursor.startsWith(u'r') ? cursor.mid(1).toInt() : 0;
    QJsonArray out;
    for (int i = std::max(0, start); i < rows.size() && out.size() < count; ++i)
        out.append(make(rows.at(i), QStringLiteral("r%1").arg(i + 1)));
    return out;
}

void fillVo(SpOrderVo* vo, const SimOrder& o, const QString& cursor, bool deal)
{
    const QDateTime at = o.created.toTimeZone(QTimeZone("Asia/Shanghai"));
    vo->set_stockcode(o.code.toStdString());
    vo->set_stockname(o.name.toStdString());
    vo->set_entrustbs(o.side.toStdString());
    vo->set_entrustprice(OrderEngine::priceText(o.price).toStdString());
    vo->set_entrustamount(std::to_string(o.quantity));
    vo->set_businessamount(std::to_string(o.filled));
    vo->set_businessprice(
        (o.filled > 0 ? OrderEngine::priceText(o.filledBalance / double(o.filled)) : QStringLiteral("0")).toStdString());
    vo->set_date(at.toString("yyyy-MM-dd").toStdString());
    vo->set_entrusttime(at.toString("HH:mm:ss").toStdString());
    if (deal)
        vo->set_businesstime(at.toString("HH:mm:ss").toStdString());
    vo->set_queryparamstr(cursor.toStdString());
    vo->set_status(o.status.toStdString());
    vo->set_entrustid(o.orderId.toStdString());
    vo->set_canbecanceled(o.isOpen() ? 1 : 0);
    vo->set_canbeupdated(o.isOpen() ? 1 : 0);
    vo->set_entrusttypenum(o.entrustType.toStdString());
    vo->set_entrusttype(o.entrustType.toStdString());
    vo->set_isvalid(1);
    const QString valid = o.validType.isEmpty() ? QStringLiteral("0") : o.validType;
    vo->set_validtype(valid.toStdString());
    vo->set_validtypedesc(validityText(valid, o.validTime).toStdString());
    vo->set_orderoptions(o.orderOptions == u"1" ? 1 : 0);
}

} // namespace

void TradeService::registerOrderLists()
{
    OrderEngine& engine = m_server.orders();
    SimulatedMarket& market = m_server.market();
    HttpsService& https = m_server.https();
    SocketService& sockets = m_server.sockets();

    // Orders of a member: today's or earlier (with the seeded past), newest first.
    auto ordersOf = [&engine, &market](const QString& member, bool today, const QStringList& exchanges) {
        const QDate now = dayOf(engine.now());
        QList<SimOrder> rows;
        for (const SimOrder& o : engine.orders())
            if (o.memberId == member && (dayOf(o.created) == now) == today && exchanges.contains(o.exchangeType))
                rows << o;
        if (!today)
            for (const SimOrder& o : seededPast(member, market, engine.now()))
                if (exchanges.contains(o.exchangeType))
                    rows << o;
        std::stable_sort(rows.begin(), rows.end(),
                         [](const SimOrder& a, const SimOrder& b) { return a.created > b.created; });
        return rows;
    };
    auto memberOfRequest = [this](const SignedRequest& r) { return memberOfSid(r.base.value(u"sid").toString()); };
    auto fail112 = [] {
        HttpsService::Answer a;
        a.respCode = QStringLiteral("112");
        a.respMsg = QStringLiteral("交易登录已超时");
        return a;
    };
    auto ok = [](const QJsonArray& data) {
        HttpsService::Answer a;
        a.respCode = QStringLiteral("0000");
        a.respMsg = QStringLiteral("成功");
        a.data = data;
        return a;
    };
    auto exchangesOf = [](const SignedRequest& r) {
        const QString e = r.buzz.value(u"exchangeType").toString();
        return (e.isEmpty() ? QStringLiteral("K") : e).split(u',');
    };
    auto countOf = [](const SignedRequest& r, int fallback) {
        const int n = r.buzz.value(u"queryCount").toVariant().toInt();
        return n > 0 ? std::min(n, 1000) : fallback;
    };
    auto cursorOf = [](const SignedRequest& r) { return r.buzz.value(u"queryParamStr").toVariant().toString(); };

    const AttachedLegsStore* legs = &m_legs;
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryRealEntrustList/v2"),
                            [=](const SignedRequest& r) {
                                const QString member = memberOfRequest(r);
                                if (member.isEmpty())
                                    return fail112();
                                // Rows of orders placed with legs say so (the list then asks 174).
                                return ok(page(ordersOf(member, true, exchangesOf(r)), cursorOf(r), countOf(r, 500),
                                               [legs, member](const SimOrder& o, const QString& cursor) {
                                                   QJsonObject row = orderJson(o, cursor);
                                                   row.insert("hasAdditionalOrder",
                                                              legs->hasLegs(member, o.orderId) ? 1 : 0);
                                                   return row;
                                               }));
                            });
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryRealDeliverList/v2"),
                            [=](const SignedRequest& r) {
                                const QString member = memberOfRequest(r);
                                if (member.isEmpty())
                                    return fail112();
                                QList<SimOrder> deals;
                                for (const SimOrder& o : ordersOf(member, true, exchangesOf(r)))
                                    if (o.filled > 0)
                                        deals << o;
                                return ok(page(deals, cursorOf(r), countOf(r, 500), dealJson));
                            });
    // Past lists: the range (yyyyMMdd, both inclusive), a code and, for orders, a status filter
    // ("3" filled, "4" cancelled).
    auto pastOf = [=](const SignedRequest& r, bool deals) {
        const QDate from = QDate::fromString(r.buzz.value(u"startDate").toString(), "yyyyMMdd");
        const QDate to = QDate::fromString(r.buzz.value(u"endDate").toString(), "yyyyMMdd");
        const QString code = r.buzz.value(u"stockCode").toString();
        const QString status = r.buzz.value(u"status").toString();
        // US ranges may be days of New York ("useEST"), the days the rows are written in.
        const bool eastern = r.buzz.value(u"useEST").toString() == u"1";
        QList<SimOrder> rows;
        for (const SimOrder& o : ordersOf(memberOfRequest(r), false, exchangesOf(r))) {
            const QDate d = eastern && o.market == 2 ? o.created.toTimeZone(QTimeZone("America/New_York")).date()
                                                     : dayOf(o.created);
            if ((from.isValid() && d < from) || (to.isValid() && d > to) || (!code.isEmpty() && o.code != code))
                continue;
            if (deals ? o.filled <= 0
                      : (status == u"3" && o.status != u"5" && o.status != u"8") || (status == u"4" && o.status != u"6"))
                continue;
            rows << o;
        }
        return rows;
    };
    // Past rows write their day "yyyy/MM/dd", as the lists write an order's time.
    auto pastRow = [](QJsonObject row) {
        row.insert("date", row.value(u"date").toString().replace(u'-', u'/'));
        return row;
    };
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryHistoryEntrustList/v2"), [=](const SignedRequest& r) {
        if (memberOfRequest(r).isEmpty())
            return fail112();
        return ok(page(pastOf(r, false), cursorOf(r), countOf(r, 200),
                       [=](const SimOrder& o, const QString& cursor) { return pastRow(orderJson(o, cursor)); }));
    });
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryHistoryDeliverList/v2"), [=](const SignedRequest& r) {
        if (memberOfRequest(r).isEmpty())
            return fail112();
        return ok(page(pastOf(r, true), cursorOf(r), countOf(r, 200),
                       [=](const SimOrder& o, const QString& cursor) { return pastRow(dealJson(o, cursor)); }));
    });

    // ---- Futures
    const Answer locked = fail(kTradeLocked, QStringLiteral("交易已锁定，请重新解锁"));
    auto futuresOf = [this, ordersOf](const Request& r, bool today) {
        return ordersOf(memberOf(r), today, {QStringLiteral("F")});
    };
    auto todayList = [this, futuresOf, locked](bool deals) {
        return [=, this](const Request& r) -> Answer {
            if (memberOf(r).isEmpty())
                return locked;
            int i = 0;
            if (deals) {
                auto m = std::make_shared<SpTradeQueryRealDeliverListResponse>();
                for (const SimOrder& o : futuresOf(r, true))
                    if (o.filled > 0)
                        fillVo(m->add_data(), o, QString::number(++i), true);
                return withPayload(m);
            }
            auto m = std::make_shared<SpTradeQueryRealEntrustListResponse>();
            for (const SimOrder& o : futuresOf(r, true))
                fillVo(m->add_data(), o, QString::number(++i), false);
            return withPayload(m);
        };
    };
    sockets.registerHandler(162, todayList(false));
    sockets.registerHandler(163, todayList(true));
    auto historyPage = [this, futuresOf, locked](bool deals) {
        return [=, this](const Request& r) -> Answer {
            if (memberOf(r).isEmpty())
                return locked;
            int pageNo = 1, pageSize = 200;
            QDate from, to;
            if (deals) {
                if (const auto q = payloadOf<SpTradeQueryHistoryDeliverListRequest>(r)) {
                    pageNo = q->pageno(), pageSize = q->pagesize();
                    from = QDate::fromString(QString::fromStdString(q->startdate()), "yyyyMMdd");
                    to = QDate::fromString(QString::fromStdString(q->enddate()), "yyyyMMdd");
                }
            } else if (const auto q = payloadOf<SpTradeQueryHistoryEntrustListRequest>(r)) {
                pageNo = q->pageno(), pageSize = q->pagesize();
                from = QDate::fromString(QString::fromStdString(q->startdate()), "yyyyMMdd");
                to = QDate::fromString(QString::fromStdString(q->enddate()), "yyyyMMdd");
            }
            pageNo = std::max(1, pageNo);
            pageSize = pageSize > 0 ? std::min(pageSize, 1000) : 200;
            QList<SimOrder> rows;
            for (const SimOrder& o : futuresOf(r, false)) {
                const QDate d = dayOf(o.created);
                if ((from.isValid() && d < from) || (to.isValid() && d > to) || (deals && o.filled <= 0))
                    continue;
                rows << o;
            }
            const int total = std::max(1, int((rows.size() + pageSize - 1) / pageSize));
            auto fill = [&](auto& m) {
                for (int i = (pageNo - 1) * pageSize; i < rows.size() && i < pageNo * pageSize; ++i)
                    fillVo(m->add_data(), rows.at(i), QString::number(i + 1), deals);
                m->set_curpageno(pageNo);
                m->set_curpagesize(pageSize);
                m->set_totalpageno(total);
                m->set_lastpage(pageNo >= total ? 1 : 0);
            };
            if (deals) {
                auto m = std::make_shared<SpTradeQueryHistoryDeliverListResponse>();
                fill(m);
                return withPayload(m);
            }
            auto m = std::make_shared<SpTradeQueryHistoryEntrustListResponse>();
            fill(m);
            return withPayload(m);
        };
    };
    sockets.registerHandler(167, historyPage(true));
    sockets.registerHandler(168, historyPage(false));
}

} // namespace backend

// Order and deal lists of the local back end: today's lists (the orders the engine took on the
// current day) and past lists (the engine's orders of earlier days plus the seeded past of the
// account over the last 120 days, SeededHistory.h), with each deal's fees from its market's published schedule.
// Stock lists are HTTPS calls paged by a cursor in each row's queryParamStr; futures lists are
// platform requests 162, 163 (today) and 167, 168 (past pages by number).
#include "backend/trade/TradeService.h"

#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/CentRounding.h"
#include "backend/accounts/FeeSchedule.h"
#include "backend/https/HttpsService.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/SeededHistory.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/trade/TradeWording.h"
#include "proto/futures_trade.pb.h"

#include <QJsonArray>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend {

namespace {
using namespace tradeanswers;

struct ListRow {
    SimOrder order;
    bool seeded = false;
};

// Puts an instant on a calendar day in Shanghai whatever the order's market, and this day decides
// whether an order is today's or past. An order created at 15:00 on a Monday in New York is
// already a Tuesday order here, because Shanghai is 12 or 13 hours ahead.
QDate dayOf(const QDateTime& t)
{
    return t.toTimeZone(QTimeZone("Asia/Shanghai")).date();
}

// Fees of a deal, by fee code ("0" commission, then the market's own codes; "t" the total), from
// the schedule the fills were charged by.
QList<QPair<QString, double>> feesOf(const SimOrder& o)
{
    // The schedule wants a sell flag, so the side is passed negated. The turnover is the filled
    // balance times the contract multiplier, the same amount dealJson shows as businessBalance, so
    // a change to one has to be made to the other.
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
    // A date that does not parse as yyyyMMdd is shown as it was stored, so the cell still says
    // something.
    if (validType == u"4") {
        const QDate last = QDate::fromString(validTime, QStringLiteral("yyyyMMdd"));
        return last.isValid() ? last.toString(QStringLiteral("yyyy/MM/dd")) : validTime;
    }
    // Type "0" lands here, and so does any type not matched above. fillVo relies on this when it
    // turns an empty type into "0".
    return QStringLiteral("当日有效");
}

QString money(double v)
{
    return tocent::text(v);
}

// Builds the row shared by the order and deal lists. Clock time and date are written in New York
// time for market 2 and in Shanghai time otherwise, while originalEntrustTime is epoch
// milliseconds and needs no zone. The two change flags follow isOpen alone; the handler of today's
// orders overwrites them with a stricter answer.
QJsonObject orderJson(const SimOrder& o, const QString& cursor)
{
    const QDateTime at = o.created.toTimeZone(o.market == 2 ? QTimeZone("America/New_York") : QTimeZone("Asia/Shanghai"));
    // The average leaves the multiplier out, so it stays a price per unit: 200 filled for a
    // balance of 2050 gives 10.25. The test on filled avoids dividing by zero for an order without
    // fills.
    const double avg = o.filled > 0 ? o.filledBalance / double(o.filled) : 0;
    QJsonObject row{{"entrustId", o.orderId},
            {"stockCode", o.code},
            {"stockName", o.name},
            {"entrustBs", o.side},
            {"entrustBsDesc", OrderEngine::sideText(o.side)},
            {"entrustPrice", OrderEngine::shownPriceText(o)},
            {"entrustAmount", QString::number(o.quantity)},
            {"businessAmount", QString::number(o.filled)},
            // No fill, no average: the list leaves the cell empty rather than read a price of 0.
            {"businessPrice", o.filled > 0 ? OrderEngine::orderPriceText(o, avg) : QString()},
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
    // Optional fields are left out of the row when unset, instead of being sent empty or as 0.
    if (!o.dataType.isEmpty())
        row.insert("dataType", o.dataType);
    if (o.fromSourceType != 0) {
        row.insert("fromSourceType", o.fromSourceType);
        row.insert("fromSourceId", o.fromSourceId);
    }
    return row;
}

// A deal row stands for a whole order with its fills summed up, not for a single execution. It is
// the order row plus turnover, fees and the deal time, so the date field remains the day the order
// was created, while businessTime comes from dealTime.
QJsonObject dealJson(const SimOrder& o, const QString& cursor)
{
    QJsonObject d = orderJson(o, cursor);
    const QDateTime at = o.dealTime().toTimeZone(o.market == 2 ? QTimeZone("America/New_York") : QTimeZone("Asia/Shanghai"));
    d.insert("businessBalance", money(o.filledBalance * o.multiplier));
    d.insert("businessTime", at.toString("HH:mm:ss"));
    d.insert("originalBusinessTime", o.dealTime().toMSecsSinceEpoch());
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
    // "r12" starts at index 12. "0", an empty cursor or an "r" followed by something that is not a
    // number starts at the first row.
    const int start = cursor.startsWith(u'r') ? cursor.mid(1).toInt() : 0;
    QJsonArray out;
    // Row i carries the cursor of the row after it. With five rows and a count of 2, the first
    // page carries r1 and r2, and sending r2 back returns the third and fourth rows. A cursor is a
    // plain position in a list rebuilt for the request, so filters and sort order must stay the
    // same from page to page. A start below zero is raised to 0, and one past the end gives an
    // empty page.
    for (int i = std::max(0, start); i < rows.size() && out.size() < count; ++i)
        out.append(make(rows.at(i), QStringLiteral("r%1").arg(i + 1)));
    return out;
}

// The protobuf counterpart of orderJson and dealJson for futures rows. Times are in Shanghai
// throughout, and businesstime is set for deal rows alone. The average price stays an empty string
// until something has filled.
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
        (o.filled > 0 ? OrderEngine::priceText(o.filledBalance / double(o.filled)) : QString()).toStdString());
    vo->set_date(at.toString("yyyy-MM-dd").toStdString());
    vo->set_entrusttime(at.toString("HH:mm:ss").toStdString());
    if (deal)
        vo->set_businesstime(o.dealTime().toTimeZone(QTimeZone("Asia/Shanghai")).toString("HH:mm:ss").toStdString());
    vo->set_queryparamstr(cursor.toStdString());
    vo->set_status(o.status.toStdString());
    vo->set_entrustid(o.orderId.toStdString());
    vo->set_canbecanceled(o.isOpen() ? 1 : 0);
    vo->set_canbeupdated(o.isOpen() ? 1 : 0);
    vo->set_entrusttypenum(o.entrustType.toStdString());
    vo->set_entrusttype(o.entrustType.toStdString());
    vo->set_isvalid(1);
    // An order stored without a validity type is sent as "0", so the code and its description
    // agree on a day order.
    const QString valid = o.validType.isEmpty() ? QStringLiteral("0") : o.validType;
    vo->set_validtype(valid.toStdString());
    vo->set_validtypedesc(validityText(valid, o.validTime).toStdString());
    vo->set_orderoptions(o.orderOptions == u"1" ? 1 : 0);
}

} // namespace

// Wires up four signed HTTPS endpoints and four socket requests, all fed by ordersOf. The handlers
// outlive this call and hold references or pointers to the engine, the market, the accounts and
// this service, so those objects have to live as long as the handlers can be called.
void TradeService::registerOrderLists()
{
    OrderEngine& engine = m_server.orders();
    SimulatedMarket& market = m_server.market();
    HttpsService& https = m_server.https();
    SocketService& sockets = m_server.sockets();

    // Orders of a member: today's or earlier (with the seeded past), newest first.
    AccountStore& accounts = m_server.accounts();
    // Both kinds of list come from here, so an order is in today's list or the past one, never
    // both. The split goes by the day the order was created, not the day it filled, and moves on
    // with the engine's own clock.
    auto ordersOf = [&engine, &market, &accounts](const QString& member, bool today, const QStringList& exchanges) {
        const QDate now = dayOf(engine.now());
        QList<SimOrder> rows;
        for (const SimOrder& o : engine.orders())
            if (o.memberId == member && (dayOf(o.created) == now) == today && exchanges.contains(o.exchangeType))
                rows << o;
        // Seeded orders join the past list alone and pass the same exchange filter. A member
        // without a simulated account simply gets the engine's orders.
        if (!today)
            if (const SimAccount* account = accounts.findByMember(member))
                for (const SimOrder& o : seededhistory::seededPast(*account, market, engine.historyStart()))
                    if (exchanges.contains(o.exchangeType))
                        rows << o;
        // The sort is stable, so orders created at the same instant keep their relative order from
        // one request to the next, with engine orders ahead of seeded ones. The position cursors
        // depend on that.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const SimOrder& a, const SimOrder& b) { return a.created > b.created; });
        return rows;
    };
    // An empty member means there is no trade login for the sid. The endpoints test for it before
    // they build a list, since ordersOf and pastOf do not.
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
    // Several exchanges may be asked for at once, separated by commas and matched exactly, so
    // "K,F" gives both. No exchange at all means "K".
    auto exchangesOf = [](const SignedRequest& r) {
        const QString e = r.buzz.value(u"exchangeType").toString();
        return (e.isEmpty() ? QStringLiteral("K") : e).split(u',');
    };
    // Going through a variant accepts the count as a JSON number or as a string. A missing, zero,
    // negative or unreadable count takes the fallback, and 5000 is cut to 1000.
    auto countOf = [](const SignedRequest& r, int fallback) {
        const int n = r.buzz.value(u"queryCount").toVariant().toInt();
        return n > 0 ? std::min(n, 1000) : fallback;
    };
    auto cursorOf = [](const SignedRequest& r) { return r.buzz.value(u"queryParamStr").toVariant().toString(); };

    const AttachedLegsStore* legs = &m_legs;
    // The handler below captures by value, and capturing the reference engine that way would copy
    // the engine itself. The pointer makes it ask the live engine at the moment of the request.
    const OrderEngine* amendable = &engine;
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryRealEntrustList/v2"),
                            tradewording::worded([=](const SignedRequest& r) {
                                const QString member = memberOfRequest(r);
                                if (member.isEmpty())
                                    return fail112();
                                // Rows of orders placed with legs say so (the list then asks 174).
                                return ok(page(ordersOf(member, true, exchangesOf(r)), cursorOf(r), countOf(r, 500),
                                               [legs, member, amendable](const SimOrder& o, const QString& cursor) {
                                                   QJsonObject row = orderJson(o, cursor);
                                                   // Not in Hong Kong's no-cancel periods of its auctions.
                                                   const int changeable = amendable->changeableNow(o) ? 1 : 0;
                                                   // Inserting an existing key replaces its value, so
                                                   // these override the flags orderJson took from
                                                   // isOpen.
                                                   row.insert("canBeCanceled", changeable);
                                                   row.insert("canBeUpdated", changeable);
                                                   row.insert("hasAdditionalOrder",
                                                              legs->hasLegs(member, o.orderId) ? 1 : 0);
                                                   return row;
                                               }));
                            }));
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryRealDeliverList/v2"),
                            tradewording::worded([=](const SignedRequest& r) {
                                const QString member = memberOfRequest(r);
                                if (member.isEmpty())
                                    return fail112();
                                // Unfilled orders are dropped before paging, so cursors count
                                // deals and a full page holds the requested number of them. A
                                // cursor from the order list therefore points elsewhere in this
                                // one.
                                QList<SimOrder> deals;
                                for (const SimOrder& o : ordersOf(member, true, exchangesOf(r)))
                                    if (o.filled > 0)
                                        deals << o;
                                return ok(page(deals, cursorOf(r), countOf(r, 500), dealJson));
                            }));
    // Past lists: the range (yyyyMMdd, both inclusive), a code and, for orders, a status filter
    // ("3" filled, "4" cancelled).
    auto pastOf = [=](const SignedRequest& r, bool deals) {
        // A missing or malformed date gives an invalid QDate, which leaves that end of the range
        // open.
        const QDate from = QDate::fromString(r.buzz.value(u"startDate").toString(), "yyyyMMdd");
        const QDate to = QDate::fromString(r.buzz.value(u"endDate").toString(), "yyyyMMdd");
        const QString code = r.buzz.value(u"stockCode").toString();
        const QString status = r.buzz.value(u"status").toString();
        // US ranges may be days of New York ("useEST"), the days the rows are written in.
        const bool eastern = r.buzz.value(u"useEST").toString() == u"1";
        QList<SimOrder> rows;
        for (const SimOrder& o : ordersOf(memberOfRequest(r), false, exchangesOf(r))) {
            // An order created at 15:00 on a Monday in New York matches a range ending that Monday
            // when useEST is "1", but counts as Tuesday without it. The flag changes the range
            // test alone; whether the order is past at all is still decided by the Shanghai day.
            const QDate d = eastern && o.market == 2 ? o.created.toTimeZone(QTimeZone("America/New_York")).date()
                                                     : dayOf(o.created);
            if ((from.isValid() && d < from) || (to.isValid() && d > to) || (!code.isEmpty() && o.code != code))
                continue;
            // For deals the status filter is ignored and only a fill matters. For orders, "3"
            // keeps the stored statuses "5" and "8", "4" keeps "6", and any other value filters
            // nothing.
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
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryHistoryEntrustList/v2"), tradewording::worded([=](const SignedRequest& r) {
        if (memberOfRequest(r).isEmpty())
            return fail112();
        // The login is checked first because pastOf looks the member up again without testing it.
        return ok(page(pastOf(r, false), cursorOf(r), countOf(r, 200),
                       [=](const SimOrder& o, const QString& cursor) { return pastRow(orderJson(o, cursor)); }));
    }));
    https.addSignedEndpoint(QStringLiteral("/qvst-stock/queryHistoryDeliverList/v2"), tradewording::worded([=](const SignedRequest& r) {
        if (memberOfRequest(r).isEmpty())
            return fail112();
        return ok(page(pastOf(r, true), cursorOf(r), countOf(r, 200),
                       [=](const SimOrder& o, const QString& cursor) { return pastRow(dealJson(o, cursor)); }));
    }));

    // ---- Futures
    const Answer locked = fail(kTradeLocked, QStringLiteral("交易已锁定，请重新解锁"));
    // Futures are the orders of exchange "F", taken from the same source as the stock lists and
    // therefore split by day and sorted the same way.
    auto futuresOf = [this, ordersOf](const Request& r, bool today) {
        return ordersOf(memberOf(r), today, {QStringLiteral("F")});
    };
    // Returns the handler for one of the two lists. The inner lambda copies what it uses, because
    // the locals of this call are gone by the time a request arrives.
    auto todayList = [this, futuresOf, locked](bool deals) {
        return [=, this](const Request& r) -> Answer {
            if (memberOf(r).isEmpty())
                return locked;
            // Counts the rows actually sent, so the row cursors run 1, 2, 3 without gaps even when
            // unfilled orders are skipped. Today's futures lists are sent whole, without paging.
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
    sockets.registerHandler(162, tradewording::worded(sockets, todayList(false)));
    sockets.registerHandler(163, tradewording::worded(sockets, todayList(true)));
    auto historyPage = [this, futuresOf, locked](bool deals) {
        return [=, this](const Request& r) -> Answer {
            if (memberOf(r).isEmpty())
                return locked;
            // These values stand when payloadOf yields no request: the first page of 200 rows with
            // no limit on the days.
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
            // Page numbers below 1 are read as 1, which keeps the first row index from going
            // negative. A size of zero or less becomes 200, which also protects the division in
            // the page count, and larger sizes stop at 1000.
            pageNo = std::max(1, pageNo);
            pageSize = pageSize > 0 ? std::min(pageSize, 1000) : 200;
            QList<SimOrder> rows;
            for (const SimOrder& o : futuresOf(r, false)) {
                const QDate d = dayOf(o.created);
                // Filtering comes before the page count, so the total covers matching rows alone.
                if ((from.isValid() && d < from) || (to.isValid() && d > to) || (deals && o.filled <= 0))
                    continue;
                rows << o;
            }
            // Rounds up: five rows at two a page give (5 + 1) / 2 = 3 pages. An empty list still
            // counts as one page, so page 1 is then reported as the last.
            const int total = std::max(1, int((rows.size() + pageSize - 1) / pageSize));
            // Generic because the two responses are unrelated types that share these setters.
            auto fill = [&](auto& m) {
                // Page 2 at size 2 covers indexes 2 and 3, whose cursors are 3 and 4 over the
                // whole list. A page past the end gets no rows and is marked as last.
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
    // The order is reversed from today's pair: 162 is orders and 163 deals, but 167 is deals and
    // 168 orders.
    sockets.registerHandler(167, tradewording::worded(sockets, historyPage(true)));
    sockets.registerHandler(168, tradewording::worded(sockets, historyPage(false)));
}

} // namespace backend

/*
 * Answers the socket requests for buybacks, short selling, open short positions and K-line bars
 * counted back from the newest. installBuybackService makes one BuybackService as a child of the
 * server and registers the handlers, which share its records. The record handlers check the
 * payload and the records first, then the dates or the security, and then copy, filter and write
 * out the days; rankings of one date are left to the functions of BuybackRankings. The K-line
 * handler keeps no bars of its own: it rewrites its request for handler 125 and cuts the result.
 * recordsOf gives other services the same records, so that their figures agree.
 */
#include "backend/buyback/BuybackService.h"

#include "backend/BackendServer.h"
#include "backend/DirectChild.h"
#include "backend/buyback/BuybackRankings.h"
#include "backend/buyback/BuybackRecords.h"
#include "backend/market/LiveHistoryData.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/member/WatchlistStore.h"
#include "proto/envelope.pb.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QObject>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <memory>

namespace backend::buyback {

namespace {

using tradeanswers::Answer;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::Request;
using tradeanswers::withPayload;
using tradeanswers::fieldBytes;
using tradeanswers::fieldText;
using tradeanswers::isoDate;
using tradeanswers::isoText;

// Covers a missing payload, unavailable records, bad dates and unsupported query types; a code
// that names no suitable security gets the next one instead.
constexpr int kBuybackBadRequest = 1;
constexpr int kBuybackUnknownSecurity = 2;
// The most rows in one page of 10088, except for the history page's whole range, which isn't held
// to it.
constexpr int kMaxBuybackPage = 500;

std::string num(double v, int decimals) { return fieldBytes(QString::number(v, 'f', decimals)); }
// The 10088 rows carry the code without its suffix, "00700" for "00700.HK", whereas the
// per-security answers of 10086 and 10087 carry the full code.
QString bareOf(const SimSecurity& s) { return s.code.endsWith(u".HK") ? s.code.left(s.code.size() - 3) : s.code; }

// The records and the price history they read, made on first use.
class BuybackService : public QObject {
public:
    // Being a QObject child of the server ties the service's life to it and lets recordsOf find it
    // again.
    explicit BuybackService(BackendServer& server) : QObject(&server), m_records(server) {}

    // Can be null, so callers test the result before using it. The pointer stays owned by
    // m_records.
    const BuybackRecords* records() { return m_records.data(); }

private:
    LiveHistoryData<BuybackRecords> m_records;
};

// One buyback day with its company, as a market or watchlist query mixes the days of many
// companies. The day is a copy; the security is borrowed.
struct Row {
    const SimSecurity* sec = nullptr;
    BuybackDay day;
};

// The value a 10088 sort field orders by: numbers for the figures, texts for code, name and day.
bool rowLess(const Row& a, const Row& b, const QString& field)
{
    // Share counts are widened to double so that one comparison serves all the figures.
    auto number = [&](const Row& r) -> double {
        if (field == QLatin1String("buyBackNum"))
            return double(r.day.shares);
        if (field == QLatin1String("buyBackAmount"))
            return r.day.amount;
        if (field == QLatin1String("buyBackHighestPrice"))
            return r.day.highest;
        if (field == QLatin1String("buyBackAvgPrice"))
            return r.day.average;
        if (field == QLatin1String("buyBackLowestPrice"))
            return r.day.lowest;
        if (field == QLatin1String("buyBackPercent"))
            return r.day.percentOfVolume;
        if (field == QLatin1String("buyBackTotalSharesPercent"))
            return r.day.perMilleOfIssued;
        // An unknown field makes all rows equal, so the order falls to the tie-breakers of the
        // caller: newest day first, then code.
        return 0;
    };
    // Texts compare by character code, not by the rules of a language, so Chinese names don't come
    // out in a dictionary order.
    if (field == QLatin1String("shareCode"))
        return a.sec->code < b.sec->code;
    if (field == QLatin1String("shareName"))
        return a.sec->nameCn < b.sec->nameCn;
    // The day is also the default when no field is asked for.
    if (field.isEmpty() || field == QLatin1String("buyBackDate"))
        return a.day.date < b.day.date;
    return number(a) < number(b);
}

// Takes the tail because the days run oldest first, and the result keeps that order. With 10 days
// and a count of 30 the start is max(0, -20) = 0, so the whole list comes back.
QList<ShortDay> lastShortDays(const QList<ShortDay>& days, int count)
{
    return days.mid(std::max<qsizetype>(0, days.size() - count));
}

} // namespace

// Null until installBuybackService has run for this server, and whenever the service has no
// records to give. The caller doesn't own the result.
const BuybackRecords* recordsOf(BackendServer& server)
{
    auto* service = directChildOf<BuybackService>(server);
    return service ? service->records() : nullptr;
}

void installBuybackService(BackendServer& server)
{
    // The handlers below capture this raw pointer, so the service has to live as long as they can
    // be called; the server, as its parent, deletes it.
    auto* service = new BuybackService(server);
    SocketService& sockets = server.sockets();

    // 10088: buyback days of one day's ranking (1), the market (2), one company (3, or 4 from the history page) or the
    // member's watchlist (5).
    sockets.registerHandler(HkBuyBackListRequestMsgType, [service, &sockets](const Request& r) -> Answer {
        const auto req = payloadOf<HkBuyBackListRequest>(r);
        const BuybackRecords* data = service->records();
        if (!req || !data)
            return fail(kBuybackBadRequest, QStringLiteral("10088 without HkBuyBackListRequest"));
        const QDate from = isoDate(req->startdate());
        const QDate to = isoDate(req->enddate());
        // Both dates are required for all query types, even for the ranking, which then uses only
        // the end date. A range of a single day is allowed.
        if (!from.isValid() || !to.isValid() || from > to)
            return fail(kBuybackBadRequest,
                        QStringLiteral("bad date range %1 to %2").arg(fieldText(req->startdate()), fieldText(req->enddate())));
        // Leaves before the sort field is read: the ranking is ordered by amount, and its default
        // page size is kRankingCount instead of the 50 used below.
        if (req->querytype() == 1) // the statistics page's ranking of the end date
            return withPayload(buyBackRanking(*data, to, req->pageno(), req->pagesize()));
        QList<const SimSecurity*> scope;
        const bool oneCompany = req->querytype() == 3 || req->querytype() == 4; // 4: the history page's
        if (oneCompany) {
            // The second argument admits stocks only, so an ETF code is answered as an unknown
            // security here, though 10086 and 10087 accept it.
            const SimSecurity* sec = data->security(fieldText(req->sharecode()), true);
            if (!sec)
                return fail(kBuybackUnknownSecurity, QStringLiteral("not a Hong Kong stock: %1").arg(fieldText(req->sharecode())));
            scope.append(sec);
        } else if (req->querytype() == 5) {
            // The member's watchlist, as the watchlist service answers it for this session.
            const QSet<QString> codes = watchlistCodesOfRequest(sockets, r);
            // Walks the stocks rather than the member's codes, so watched securities that aren't
            // Hong Kong stocks drop out. The match is on the full code, suffix included.
            for (const SimSecurity* sec : data->stocks())
                if (codes.contains(sec->code))
                    scope.append(sec);
        } else if (req->querytype() == 2) {
            scope = data->stocks();
        } else {
            return fail(kBuybackBadRequest, QStringLiteral("10088 with query type %1").arg(req->querytype()));
        }

        QList<Row> rows;
        bool everBought = false;
        for (const SimSecurity* sec : scope) {
            // Asked before buybacks(), which would otherwise build the company's whole history
            // only to return an empty list.
            if (!BuybackRecords::buysBack(*sec)) // no records to make
                continue;
            const QList<BuybackDay> days = data->buybacks(*sec);
            // Looks at the whole history, not just the range, so that an empty answer can tell
            // "none in these dates" from "none at all".
            everBought = everBought || !days.isEmpty();
            for (const BuybackDay& d : days)
                if (d.date >= from && d.date <= to)
                    rows.append({sec, d});
        }
        // A total order: the asked field, then the newest day, then the code, so pages join
        // without gaps or repeats.
        const QString field = fieldText(req->sortfield());
        // Without a sort field the history page's query comes newest first, as its pieces do.
        const bool desc = req->isdesc() || (req->querytype() == 4 && field.isEmpty());
        // Testing both directions finds ties without comparing the field itself. The tie-breakers
        // ignore desc: of two days with 1000 shares each, on the 3rd and the 5th, the 5th comes
        // first whichever way the shares are sorted. Equal rows have to give false, as std::sort
        // requires, and the last comparison by code sees to that.
        std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            if (rowLess(a, b, field))
                return !desc;
            if (rowLess(b, a, field))
                return desc;
            if (a.day.date != b.day.date)
                return a.day.date > b.day.date;
            return a.sec->code < b.sec->code;
        });

        auto answer = std::make_shared<HkBuyBackListResponse>();
        // Echoes the code as the client wrote it, with or without the suffix; market and watchlist
        // answers leave it empty.
        answer->set_sharecode(oneCompany ? req->sharecode() : std::string());
        // The history page's company query (4) asks no page: its chart marks every buyback day of
        // the range, so the whole range comes in one answer.
        const bool wholeRange = req->querytype() == 4 && req->pagesize() <= 0;
        // The whole range becomes one page as large as the row count, with a minimum of 1 so that
        // an empty range doesn't divide by zero below. Otherwise 0 or less means 50, and 800 is
        // cut to kMaxBuybackPage.
        const int size = wholeRange ? std::max<int>(1, int(rows.size()))
                                    : std::clamp(req->pagesize() > 0 ? req->pagesize() : 50, 1, kMaxBuybackPage);
        const int page = std::max(1, req->pageno());
        // The totals are set ahead of the early return, so an empty answer states 0 rows and 0
        // pages as well.
        answer->set_totalcount(int(rows.size()));
        answer->set_totalpages(int((rows.size() + size - 1) / size));
        if (rows.isEmpty()) {
            // Nothing to search at all, such as a watchlist without Hong Kong stocks, is told
            // apart from a search that found nothing.
            if (scope.isEmpty())
                answer->set_statuscode("blank");
            else if (oneCompany && !everBought)
                answer->set_statuscode(data->listedLately(*scope.first()) ? "no_buy_back_since_listing"
                                                                          : "no_buy_back_since_2009");
            else
                answer->set_statuscode("empty");
            return withPayload(answer);
        }
        // Rows from (page - 1) * size up to page * size: page 2 at 50 a page covers rows 50 to 99.
        // A page beyond the last has totals but no rows.
        for (qsizetype i = qsizetype(page - 1) * size; i < rows.size() && i < qsizetype(page) * size; ++i) {
            const Row& row = rows.at(i);
            HkBuyBack* b = answer->add_hkbuyback();
            b->set_sharecode(fieldBytes(bareOf(*row.sec)));
            b->set_sharename(fieldBytes(row.sec->nameCn));
            b->set_buybackdate(isoText(row.day.date));
            b->set_buybacknum(fieldBytes(QString::number(row.day.shares)));
            b->set_buybackamount(num(row.day.amount, 2));
            b->set_buybackhighestprice(num(row.day.highest, 3));
            b->set_buybackavgprice(num(row.day.average, 3));
            b->set_buybacklowestprice(num(row.day.lowest, 3));
            b->set_buybackpercent(num(row.day.percentOfVolume, 2));
            b->set_buybacktotalsharespercent(num(row.day.perMilleOfIssued, 4));
        }
        return withPayload(answer);
    });

    // 10095: the number of companies that bought back in each month of a range, oldest first
    // (the months the records cover: from January 2009).
    sockets.registerHandler(HkBuyBackStatRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<HkBuyBackStatRequest>(r);
        const BuybackRecords* data = service->records();
        if (!req || !data)
            return fail(kBuybackBadRequest, QStringLiteral("10095 without HkBuyBackStatRequest"));
        const QDate from = isoDate(req->startdate()), to = isoDate(req->enddate());
        if (!from.isValid() || !to.isValid() || from > to)
            return fail(kBuybackBadRequest, QStringLiteral("bad date range"));
        // Month to the codes that bought in it. A set, because a company buys on several days of a
        // month and must count once.
        QMap<QString, QSet<QString>> buyers;
        QDate first;
        // Over the companies that buy back (the others have no records to make or count).
        for (const SimSecurity* sec : data->stocks()) {
            if (!BuybackRecords::buysBack(*sec))
                continue;
            // The start of the company's trading records, not its first buyback, so months before
            // the first buyback can still be listed with 0.
            const QDate begins = data->firstDay(*sec);
            if (begins.isValid() && (!first.isValid() || begins < first))
                first = begins;
            for (const BuybackDay& d : data->buybacks(*sec))
                if (d.date >= from && d.date <= to)
                    buyers[d.date.toString(QStringLiteral("yyyy-MM"))].insert(sec->code);
        }
        auto answer = std::make_shared<HkBuyBackStatResponse>();
        // Without a single record there is no month to start from, so the answer goes out with no
        // months and no error.
        if (!first.isValid())
            return withPayload(answer);
        // Every month from the first the records cover (or the asked start) to the end, a month
        // without buybacks counting 0.
        QDate month = std::max(from, first);
        // Stepping from the first of the month keeps the last month in: from 20 January to 10
        // March, steps from the 20th would reach 20 March and leave March out. The count of the
        // first month still takes in only days from the asked start on.
        month = QDate(month.year(), month.month(), 1);
        // Adds nothing when the range ends before the month in which the records begin.
        for (; month <= to; month = month.addMonths(1)) {
            const QString key = month.toString(QStringLiteral("yyyy-MM"));
            HkBuyBackStat* stat = answer->add_hkbuybackstat();
            stat->set_buybackmonth(fieldBytes(key));
            // value() gives an empty set for a month without buyers, hence 0. The key has to be
            // formatted just as it was when the sets were filled.
            stat->set_buybackcompanynum(fieldBytes(QString::number(buyers.value(key).size())));
        }
        return withPayload(answer);
    });

    // 34: day (2) or month (4) bars counted back from the newest: `limit` bars after skipping the
    // `offset` newest, oldest first, the same bars as 125 writes them.
    sockets.registerHandler(HqHistoryQueryKlineRequestMsgType, [&sockets](const Request& r) -> Answer {
        const auto req = payloadOf<HqHistoryQueryKlineRequest>(r);
        if (!req)
            return fail(kBuybackBadRequest, QStringLiteral("34 without HqHistoryQueryKlineRequest"));
        // Looked up on each request, so the K-line service may be installed before or after this
        // one.
        const SocketService::Handler bars = sockets.handler(125);
        if (!bars)
            return fail(kBuybackBadRequest, QStringLiteral("no K-line service"));
        // Text that isn't a number reads as 0, and a negative offset is raised to 0: nothing is
        // skipped.
        const int offset = std::max(0, fieldText(req->offset()).toInt());
        // A limit that is missing, unreadable, zero or negative becomes 200.
        const int limit = std::max(1, fieldText(req->limit()).toInt() > 0 ? fieldText(req->limit()).toInt() : 200);
        HqHistoryQueryKlineRequestV2 v2;
        v2.set_securitycode(req->securitycode());
        v2.set_datatype(req->datatype());
        // Only "4" asks for month bars; any other type is served as day bars.
        v2.set_type(req->type() == "4" ? "4" : "2");
        v2.set_fqtype(req->fqtype());
        // 125 is asked for the skipped bars too, as they are the newest: offset 20 and limit 50
        // request 70.
        v2.set_limit(std::to_string(offset + limit));
        // A copy of the caller's envelope with only the payload replaced, so 125 sees the same
        // remaining envelope fields. It is a local passed by pointer, valid for the length of the
        // call below.
        PBRequest envelope;
        if (r.envelope)
            envelope.CopyFrom(*r.envelope);
        qv::QVAnyPacking::pack(v2, envelope.mutable_payload());
        Answer a = bars({r.channel, &envelope, r.socket});
        // A failure of 125, or an answer without a payload, goes back to the client unchanged.
        if (a.code != 0 || !a.payload)
            return a;
        HqHistoryQueryKlineResponse all;
        // CopyFrom needs the same message type on both sides, so 125 has to answer with an
        // HqHistoryQueryKlineResponse as well.
        all.CopyFrom(*a.payload);
        auto answer = std::make_shared<HqHistoryQueryKlineResponse>();
        // Cuts the newest bars off the end. With offset 20 and limit 50, 70 bars give indexes 0 to
        // 49; if only 40 exist, end is 20 and 20 bars remain. An offset beyond the bars gives end
        // 0 and an empty answer.
        const int end = std::max(0, all.data_size() - offset);
        for (int i = std::max(0, end - limit); i < end; ++i)
            *answer->add_data() = all.data(i);
        return withPayload(answer);
    });

    // 10086: one day's ranking of the market (1); a security's daily short selling over a date range (2) or its last trading days (3),
    // newest first.
    sockets.registerHandler(ShortSellListRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<ShortSellListRequest>(r);
        const BuybackRecords* data = service->records();
        if (!req || !data)
            return fail(kBuybackBadRequest, QStringLiteral("10086 without ShortSellListRequest"));
        // Comes before the security lookup, as a ranking names no security; its day is taken from
        // the end date.
        if (req->querytype() == 1) { // the statistics page's ranking of one day
            const QDate day = isoDate(req->enddate());
            if (!day.isValid())
                return fail(kBuybackBadRequest, QStringLiteral("10086 ranking without a day"));
            return withPayload(shortSellRanking(*data, day));
        }
        // Stocks and ETFs both qualify, but only if they may be sold short; others get the
        // unknown-security error.
        const SimSecurity* sec = data->security(fieldText(req->sharecode()));
        if (!sec)
            return fail(kBuybackUnknownSecurity, QStringLiteral("no short selling of %1").arg(fieldText(req->sharecode())));
        // A copy with each day's share of the market filled in, so the filters below leave the
        // cached records alone.
        QList<ShortDay> days = data->shortDays(*sec);
        if (req->querytype() == 3) {
            // Zero means 30 and the sign is dropped, so -5 and 5 both ask for the last five days.
            // Any query type other than 1 and 3 is treated as a date range.
            days = lastShortDays(days, std::abs(req->tradedays() != 0 ? req->tradedays() : 30));
        } else {
            const QDate from = isoDate(req->startdate()), to = isoDate(req->enddate());
            if (!from.isValid() || !to.isValid() || from > to)
                return fail(kBuybackBadRequest, QStringLiteral("bad date range"));
            days.removeIf([&](const ShortDay& d) { return d.date < from || d.date > to; });
        }
        // Applied after the cut to the last days, so a query for 30 days may return fewer. Zero
        // days come from tiny volumes: 100 shares at a ratio of 0.005 truncate to 0.
        if (!req->includezero())
            days.removeIf([](const ShortDay& d) { return d.shares == 0; });
        auto answer = std::make_shared<ShortSellListResponse>();
        // Walks backwards, as the records are oldest first and the answer is newest first.
        for (qsizetype i = days.size() - 1; i >= 0; --i) {
            const ShortDay& d = days.at(i);
            ShortSell* s = answer->add_shortsell();
            s->set_sharecode(fieldBytes(sec->code));
            s->set_sharename(fieldBytes(sec->nameCn));
            s->set_shortselldate(isoText(d.date));
            s->set_shortsellnum(fieldBytes(QString::number(d.shares)));
            s->set_shortsellamount(num(d.amount, 2));
            s->set_shortsellavgprice(num(d.average, 3));
            s->set_shortsellpercent(num(d.ratio, 2));
            s->set_shortsellbigpercent(num(d.marketShare, 2));
            s->set_openprice(num(d.open, 3));
            s->set_closeprice(num(d.close, 3));
            s->set_precloseprice(num(d.preClose, 3));
            // The day's price change in percent: from 10.00 to 10.50 gives 5.00. Without a
            // previous close it is 0 rather than a division by zero.
            s->set_pricechangpercent(num(d.preClose > 0 ? 100.0 * (d.close - d.preClose) / d.preClose : 0, 2));
        }
        return withPayload(answer);
    });

    // 10087: one report date's ranking of the market (1); a security's weekly outstanding short positions over a date range (2) or its last
    // weeks (3), newest first.
    sockets.registerHandler(NotClosePositionShortSellListRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<NotClosePositionShortSellListRequest>(r);
        const BuybackRecords* data = service->records();
        if (!req || !data)
            return fail(kBuybackBadRequest, QStringLiteral("10087 without NotClosePositionShortSellListRequest"));
        if (req->querytype() == 1) { // the statistics page's ranking of one report date
            const QDate day = isoDate(req->enddate());
            if (!day.isValid())
                return fail(kBuybackBadRequest, QStringLiteral("10087 ranking without a day"));
            return withPayload(openShortRanking(*data, day));
        }
        const SimSecurity* sec = data->security(fieldText(req->sharecode()));
        if (!sec)
            return fail(kBuybackUnknownSecurity, QStringLiteral("no short positions of %1").arg(fieldText(req->sharecode())));
        // One entry for each finished week with trading; a week still running has none until it is
        // over.
        QList<ShortPosition> weeks = data->positions(*sec);
        if (req->querytype() == 3) {
            // Counts reports, not calendar weeks, with the same reading of zero and negative
            // numbers as the trading days of 10086.
            const int count = std::abs(req->weeks() != 0 ? req->weeks() : 30);
            weeks = weeks.mid(std::max<qsizetype>(0, weeks.size() - count));
        } else {
            const QDate from = isoDate(req->startdate()), to = isoDate(req->enddate());
            if (!from.isValid() || !to.isValid() || from > to)
                return fail(kBuybackBadRequest, QStringLiteral("bad date range"));
            // The test is on the report date: a week that begins inside the range but reports
            // after its end is left out.
            weeks.removeIf([&](const ShortPosition& p) { return p.date < from || p.date > to; });
        }
        auto answer = std::make_shared<NotClosePositionShortSellListResponse>();
        for (qsizetype i = weeks.size() - 1; i >= 0; --i) {
            const ShortPosition& p = weeks.at(i);
            NotClosePositionShortSell* s = answer->add_shortsell();
            s->set_shortselldate(isoText(p.date));
            s->set_sharecode(fieldBytes(sec->code));
            s->set_sharename(fieldBytes(sec->nameCn));
            s->set_shortsellshares(fieldBytes(QString::number(p.shares)));
            s->set_shortsellamount(num(p.shares * p.close, 2));
            s->set_weekshortsellshares(fieldBytes(QString::number(p.weekSold)));
            s->set_weekshortsellamount(num(p.weekSoldAmount, 2));
            s->set_issuedsecuritiespercent(num(p.percentOfIssued, 4));
            s->set_weekshortsellchange(fieldBytes(QString::number(p.change)));
            s->set_weekchangeavgprice(num(p.weekAveragePrice, 3));
            // Derived as sold minus change: with 5000 sold and a position 2000 smaller than
            // before, 7000 were covered.
            s->set_weekcloseposition(fieldBytes(QString::number(p.weekCovered)));
            // Cost, market value and gain fit together: 1000 shares at an average cost of 10 and a
            // close of 9 give 10000.00, 9000.00 and a gain of 1000.00. The gain is positive when
            // the price has fallen, as it belongs to the short seller.
            s->set_notclosepositioncost(num(p.averageCost * p.shares, 2));
            s->set_notclosepositiongainloss(num(p.gainLoss, 2));
            s->set_notclosepositionavgprice(num(p.averageCost, 3));
            s->set_close(num(p.close, 3));
            s->set_preclose(num(p.preClose, 3));
        }
        return withPayload(answer);
    });
}

} // namespace backend::buyback

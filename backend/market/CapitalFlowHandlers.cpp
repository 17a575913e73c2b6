/*
 * Answers four requests about the money flowing into and out of securities, plus one control
 * route, from a single service object that the server owns. The handlers are registered when the
 * object is made, while the flow and history sources are created by the first request that finds a
 * live market. A request is unpacked, its security looked up, and the amounts are written as text
 * into a protobuf answer. Figures for today come from the live trades and those of earlier days
 * from a seeded calculation, and the daily list joins the two.
 */
#include "backend/market/CapitalFlowHandlers.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/NetFlow.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

namespace backend {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

// The refusals here share this one code: an unknown security, a missing payload and, for the list,
// a market that is not running.
constexpr int kFlowUnknownSecurity = 1;
// Days answered when the request's limit is empty, zero, negative or no number.
constexpr int kFlowDaysDefault = 60;

std::string flowS8(const QString& t) { return t.toStdString(); }

// Two fixed decimals and no exponent, so 1234567.5 travels as "1234567.50".
QString amountText(double v) { return QString::number(v, 'f', 2); }

// The capital-flow answers' state: the net flow of the live trades and the price history.
class CapitalFlowService : public QObject {
public:
    // Being a child of the server keeps the service alive as long as the server, which the
    // handlers need because they capture this.
    explicit CapitalFlowService(BackendServer& server) : QObject(&server), m_server(server) { registerAll(); }

private:
    // Creates both sources on first need, since the live market may not exist yet when the service
    // is made. Testing m_flow alone is enough because the two are set in the same pass. A failed
    // attempt leaves them null, and the next request tries again.
    bool ready()
    {
        if (m_flow)
            return true;
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        if (!live)
            return false;
        m_flow = std::make_unique<NetFlow>(*live);
        m_history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(m_server));
        return true;
    }
    // Returns the security with the sources ready, or null with the refusal filled in. Callers may
    // use m_flow and m_history without a check only after this has succeeded.
    const SimSecurity* security(const std::string& code, Answer* refusal)
    {
        const SimSecurity* sec = m_server.market().find(QString::fromStdString(code));
        if (!sec || !ready()) {
            *refusal = fail(kFlowUnknownSecurity, QStringLiteral("unknown security %1").arg(QString::fromStdString(code)));
            return nullptr;
        }
        return sec;
    }
    void registerAll();

    BackendServer& m_server;
    // Both are null until ready() has returned true once.
    std::unique_ptr<NetFlow> m_flow;
    std::unique_ptr<PriceHistory> m_history;
};

void CapitalFlowService::registerAll()
{
    SocketService& sockets = m_server.sockets();

    sockets.registerHandler(HqPublicFundDistributionRequestMsgType, [this](const Request& r) -> Answer {
        const auto req = payloadOf<HqPublicFundDistributionRequest>(r);
        Answer refusal;
        // With no payload the lookup is skipped and refusal stays unfilled, which is why the next
        // test chooses between the two refusals.
        const SimSecurity* sec = req ? security(req->securitycode(), &refusal) : nullptr;
        if (!sec)
            return req ? refusal : fail(kFlowUnknownSecurity, QStringLiteral("no request"));
        const NetFlow::Sums s = m_flow->today(sec->code);
        auto answer = std::make_shared<HqPublicFundDistributionResponse>();
        HqFundDistributionDataVO* vo = answer->mutable_data();
        vo->set_buysmall(flowS8(amountText(s.buy[NetFlow::Small])));
        vo->set_buymid(flowS8(amountText(s.buy[NetFlow::Medium])));
        vo->set_buybig(flowS8(amountText(s.buy[NetFlow::Large])));
        vo->set_buyextbig(flowS8(amountText(s.buy[NetFlow::ExtraLarge])));
        vo->set_sellsmall(flowS8(amountText(s.sell[NetFlow::Small])));
        vo->set_sellmid(flowS8(amountText(s.sell[NetFlow::Medium])));
        vo->set_sellbig(flowS8(amountText(s.sell[NetFlow::Large])));
        vo->set_sellextbig(flowS8(amountText(s.sell[NetFlow::ExtraLarge])));
        // The groups are added from the raw amounts and rounded once: small 100.004 and medium
        // 250.004 give "350.01", although the two rounded parts add up to 350.00.
        vo->set_retailbuy(flowS8(amountText(s.buy[NetFlow::Small] + s.buy[NetFlow::Medium])));
        vo->set_retailsell(flowS8(amountText(s.sell[NetFlow::Small] + s.sell[NetFlow::Medium])));
        vo->set_largebuy(flowS8(amountText(s.buy[NetFlow::Large] + s.buy[NetFlow::ExtraLarge])));
        vo->set_largesell(flowS8(amountText(s.sell[NetFlow::Large] + s.sell[NetFlow::ExtraLarge])));
        vo->set_fundflow(flowS8(amountText(s.net())));
        return withPayload(answer);
    });

    // The market's stocks by today's net inflow: "DESC" the largest inflows first (fund-flow type
    // "0"), "ASC" the largest outflows first ("1"); a page of `limit` from `offset`.
    sockets.registerHandler(HqPublicQueryFundFlowListRequestMsgType, [this](const Request& r) -> Answer {
        const auto req = payloadOf<HqPublicQueryFundFlowListRequest>(r);
        if (!req)
            return fail(kFlowUnknownSecurity, QStringLiteral("no request"));
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        // The list needs the live market itself for its quotes, besides the sources that ready()
        // prepares.
        if (!ready() || !live)
            return fail(kFlowUnknownSecurity, QStringLiteral("the market is not running"));
        const QString dataType = QString::fromStdString(req->datatype());
        // Rows point into the market's securities and the live quotes, so they must not outlive
        // this handler call.
        struct Row {
            const SimSecurity* s;
            const LiveQuote* q;
            double net;
        };
        QList<Row> rows;
        for (const SimSecurity& s : m_server.market().securities()) {
            if (s.dataType != dataType)
                continue;
            // Securities without a quote or a last price are left out before sorting, so they take
            // no place in the paging.
            const LiveQuote* q = live->quote(s.code);
            if (!q || q->last <= 0)
                continue;
            rows.append({&s, q, m_flow->today(s.code).net()});
        }
        // Either field can ask for outflows; with neither "1" nor "ASC" the list shows the largest
        // inflows first.
        const bool outflows = req->fundflowtype() == "1" || req->order() == "ASC";
        // Equal nets are ordered by code, which keeps the order fixed between two page requests
        // with the same figures. Nets of 5, -3 and 8 sort as 8, 5, -3 for inflows and -3, 5, 8 for
        // outflows.
        std::stable_sort(rows.begin(), rows.end(), [outflows](const Row& a, const Row& b) {
            if (a.net != b.net)
                return outflows ? a.net < b.net : a.net > b.net;
            return a.s->code < b.s->code;
        });
        // Text that is no number converts to 0, so an empty or negative offset starts at the first
        // row.
        const int from = std::max(0, QString::fromStdString(req->offset()).toInt());
        const int asked = QString::fromStdString(req->limit()).toInt();
        // A limit of 0 becomes 10 and one of 500 becomes 200.
        const int count = std::clamp(asked > 0 ? asked : 10, 1, 200);
        const QString lang = QString::fromStdString(req->lang());
        auto answer = std::make_shared<HqPublicQueryFundFlowListResponse>();
        // The sum is made in qsizetype so that a very large offset cannot overflow an int. An
        // offset past the end gives an empty page, not a refusal.
        for (qsizetype i = from; i < rows.size() && i < qsizetype(from) + count; ++i) {
            const Row& row = rows[i];
            HqFundFlowListVO* vo = answer->add_data();
            vo->set_securitycode(flowS8(row.s->code));
            vo->set_datatype(flowS8(row.s->dataType));
            vo->set_name(flowS8(tradequotes::nameIn(*row.s, lang)));
            vo->set_lastprice(flowS8(LiveMarket::priceText(row.q->last, row.s->market)));
            // Change in percent against the previous close: 51 after 50 gives 2.00. Without a
            // previous close it is 0, which avoids the division.
            const double change = row.q->preClose > 0 ? (row.q->last - row.q->preClose) / row.q->preClose * 100.0 : 0;
            vo->set_highandlowlimited(flowS8(QString::number(change, 'f', 2)));
            vo->set_fundflow(flowS8(amountText(row.net)));
        }
        return withPayload(answer);
    });

    sockets.registerHandler(HqPublicQueryMultiFundFlowRequestMsgType, [this](const Request& r) -> Answer {
        const auto req = payloadOf<HqPublicQueryMultiFundFlowRequest>(r);
        Answer refusal;
        const SimSecurity* sec = req ? security(req->securitycode(), &refusal) : nullptr;
        if (!sec)
            return req ? refusal : fail(kFlowUnknownSecurity, QStringLiteral("no request"));
        const int asked = QString::fromStdString(req->limit()).toInt();
        // The default is applied before the clamp, so 0 gives 60 days while 1000 gives 250.
        const int limit = std::clamp(asked > 0 ? asked : kFlowDaysDefault, 1, 250);
        QList<HistoryBar> days = m_history->dayBars(*sec);
        // The bars run from oldest to newest, so dropping from the front keeps the newest days.
        if (days.size() > limit)
            days = days.mid(days.size() - limit);
        const QDate today = m_history->today(*sec);
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        const quint32 seed = live ? live->seed() : 0;
        auto answer = std::make_shared<HqPublicQueryMultiFundFlowResponse>();
        for (const HistoryBar& d : days) {
            // A fraction here, not a percentage: a close of 51 after 50 is passed on as 0.02.
            const double change = d.preClose > 0 ? (d.close - d.preClose) / d.preClose : 0;
            // The bar dated today takes its net from the trades; the others are worked out from
            // the day's turnover, change and the market's seed, so the same inputs are needed to
            // get the same figure again.
            const double net = d.date == today ? m_flow->today(sec->code).net()
                                               : NetFlow::pastDayNet(sec->code, d.date, d.turnover, change, seed);
            HqFundFlowDataVO* vo = answer->add_data();
            // Short dates: the chart writes the first and the last under its bar area.
            vo->set_date(flowS8(d.date.toString(QStringLiteral("MM/dd"))));
            vo->set_fundflow(flowS8(amountText(net)));
            vo->set_close(flowS8(LiveMarket::priceText(d.close, sec->market)));
        }
        return withPayload(answer);
    });

    sockets.registerHandler(HqPublicFundFlowMinuteTimeRequestMsgType, [this](const Request& r) -> Answer {
        const auto req = payloadOf<HqPublicQueryFundFlowMinuteRequest>(r);
        Answer refusal;
        const SimSecurity* sec = req ? security(req->securitycode(), &refusal) : nullptr;
        if (!sec)
            return req ? refusal : fail(kFlowUnknownSecurity, QStringLiteral("no request"));
        const QDate today = m_history->today(*sec);
        const QList<HistoryBar> days = m_history->dayBars(*sec);
        // The reference close has three sources. If the newest bar is today's, its own previous
        // close counts; if it is older, its close does; with no bars at all, the security's last
        // close stands.
        double preClose = sec->lastClose;
        if (!days.isEmpty())
            preClose = days.last().date == today ? days.last().preClose : days.last().close;
        auto answer = std::make_shared<HqPublicQueryFundFlowMinuteResponse>();
        answer->set_precloseprice(flowS8(LiveMarket::priceText(preClose, sec->market)));
        answer->set_istodaylisting(sec->coming ? "1" : "0");
        const QList<NetFlow::Minute> flows = m_flow->todayMinutes(sec->code);
        const QTimeZone zone = LiveMarket::zoneOf(*sec);
        // Index into flows that moves forward together with the minutes. This needs both lists in
        // rising time order.
        qsizetype f = 0;
        double cumulative = 0;
        // A flow minute starting at 09:30 counts in the bar that ends at 09:31, while one starting
        // at 09:31 waits for the next bar. A bar without new flow repeats the last cumulative
        // figure, and before the first flow it is 0.
        for (const HistoryBar& m : m_history->dayMinutes(*sec, today)) {
            // The flow up to the end of this minute.
            while (f < flows.size() && flows[f].startMs < m.endMs)
                cumulative = flows[f++].cumulative;
            const QDateTime end = QDateTime::fromMSecsSinceEpoch(m.endMs, zone);
            HqMinuteLineDataVO* vo = answer->add_data();
            vo->set_klinedatetime(flowS8(end.toString(QStringLiteral("HHmm"))));
            vo->set_price(flowS8(LiveMarket::priceText(m.close, sec->market)));
            vo->set_volume(flowS8(QString::number(m.volume)));
            vo->set_turnover(flowS8(amountText(m.turnover)));
            vo->set_timestamp(flowS8(QString::number(m.endMs)));
            vo->set_high(flowS8(LiveMarket::priceText(m.high, sec->market)));
            vo->set_low(flowS8(LiveMarket::priceText(m.low, sec->market)));
            // The average is over this minute alone: a turnover of 10050 on 1000 shares gives
            // 10.05. A minute without volume shows its close, which avoids a division by zero.
            vo->set_avgprice(flowS8(LiveMarket::priceText(m.volume > 0 ? m.turnover / double(m.volume) : m.close,
                                                          sec->market)));
            // One flow record goes with one price record, so the two lists have the same length
            // and match by position.
            HqFundFlowMinuteLineDataVO* flow = answer->add_flowdata();
            flow->set_datetime(flowS8(end.toString(QStringLiteral("HHmm"))));
            flow->set_fundflow(flowS8(amountText(cumulative)));
        }
        return withPayload(answer);
    });

    m_server.control().route("GET", QStringLiteral("/market/flow"), [this](const QHttpServerRequest& r) {
        const QString code = QUrlQuery(r.url()).queryItemValue(QStringLiteral("code"));
        // The code is checked first, so an unknown one is refused without creating the sources. A
        // market that is not running gives the same 404.
        if (!m_server.market().find(code) || !ready())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 404);
        const NetFlow::Sums s = m_flow->today(code);
        QJsonArray buy, sell;
        // The arrays list the four order-size classes by their index, with buy and sell in the
        // same order.
        for (int i = 0; i < 4; ++i) {
            buy.append(s.buy[size_t(i)]);
            sell.append(s.sell[size_t(i)]);
        }
        const NetFlow::Trade t = m_flow->lastTrade(code);
        return HttpReply::json({{QStringLiteral("buy"), buy},
                                {QStringLiteral("sell"), sell},
                                {QStringLiteral("net"), s.net()},
                                {QStringLiteral("last"),
                                 QJsonObject{{QStringLiteral("seq"), t.seq},
                                             {QStringLiteral("amount"), t.amount},
                                             {QStringLiteral("size"), t.size},
                                             {QStringLiteral("side"), t.side}}}});
    });
}

} // namespace

void installCapitalFlowHandlers(BackendServer& server)
{
    // No pointer is kept because the constructor makes the server the parent, and Qt deletes
    // children with their parent.
    new CapitalFlowService(server);
}

} // namespace backend

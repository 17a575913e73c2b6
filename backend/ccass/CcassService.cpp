#include "backend/ccass/CcassService.h"

#include "backend/BackendServer.h"
#include "backend/DirectChild.h"
#include "backend/ThreadBeside.h"
#include "backend/ccass/CcassDataset.h"
#include "backend/ccass/CcassQueries.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveHistoryData.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/ccass.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

#include <QObject>

#include <algorithm>
#include <memory>

namespace backend::ccass {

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

constexpr int kBadRequest = 1;
constexpr int kUnknownCcassSecurity = 2;
constexpr int kMaxRangeDays = 366;


// The dataset and the price history it reads, made on first use. While the live market is made
// on a thread of its own, the records of past days are made over a still market of the day's
// start instead (when the day is not over yet), and kept by the live dataset once there is one.
class CcassService : public QObject {
public:
    explicit CcassService(BackendServer& server) : QObject(&server), m_server(server), m_dataset(server)
    {
        // The still market goes once the live one is ready, its records kept by the live dataset.
        if (auto* push = server.findChild<LivePushService*>()) {
            connect(push, &LivePushService::ready, this, [this] {
                if (m_early)
                    dataset();
            });
        }
    }

    ~CcassService() override
    {
        // The readings still under way on other threads end before the still market goes.
        if (m_reading)
            m_reading->close();
    }

    const CcassDataset* dataset()
    {
        if (const CcassDataset* early = earlyDataset())
            return early;
        const CcassDataset* data = m_dataset.data();
        if (data && m_early) {
            data->adoptFrom(*m_early);
            m_reading->close();
            m_reading.reset();
            // The early dataset, its history and the still market they read are freed on a
            // thread: the answers due at the market's ready moment do not wait on it (nothing
            // reads them once the readings are closed; the market off this thread's events, a
            // thread may end it).
            m_still->moveToThread(nullptr);
            m_spentEarly = threadBeside<std::jthread>([early = std::move(m_early), history = std::move(m_earlyHistory),
                                                       still = std::move(m_still)]() mutable {
                early.reset();
                history.reset();
                still.reset();
            });
        }
        return data;
    }
    // Makes the market-wide records ahead of the first request (installCcassQueries).
    std::function<void()> warmUp;
    const PriceHistory* history() { return m_dataset.history(); }

    // The dataset over the still market while the live one is made, made on first ask; none once
    // the market is ready, or when the day's own record is out (it is the replay's).
    const CcassDataset* earlyDataset()
    {
        auto* push = m_server.findChild<LivePushService*>();
        if (!push || push->isReady())
            return nullptr;
        if (!m_early) {
            m_still = push->makeStillMarket(); // none before the replay started
            if (!m_still)
                return nullptr;
            const EntitlementService* calendars = tradequotes::entitlementsOf(m_server);
            m_earlyHistory = std::make_unique<PriceHistory>(*m_still, calendars);
            const LiveMarket* still = m_still.get();
            m_early = std::make_unique<CcassDataset>(m_server.market(), *m_earlyHistory, [still] { return still->now(); });
            // Nothing changes the still market: its price history is read on worker threads,
            // as many as there are cores (the calendars go after this service).
            m_reading = std::make_shared<CcassDataset::OffLoopReading>(*m_still, calendars);
            m_reading->setGoFirst(push->answerFirst());
            m_early->readOffTheLoop(m_reading);
        }
        if (!m_early)
            return nullptr;
        // Past the calendar day the quotes show, that day's record is out: its close is the replay's.
        const QDate today = m_still->tradingDay(0);
        if (!today.isValid() || m_still->now().toTimeZone(LiveMarket::zoneOf(0)).date() > today)
            return nullptr;
        return m_early.get();
    }

private:
    BackendServer& m_server;
    LiveHistoryData<CcassDataset> m_dataset;
    std::shared_ptr<LiveMarket> m_still;
    std::shared_ptr<CcassDataset::OffLoopReading> m_reading;
    std::unique_ptr<PriceHistory> m_earlyHistory;
    std::unique_ptr<CcassDataset> m_early;
    // Frees the early dataset once the live one holds its records (joined when the service goes).
    std::jthread m_spentEarly;
};

// The requests answered from the dataset alone (no quote of today).
bool readsOnlyRecords(int requestType)
{
    switch (requestType) {
    case ShareholdingChangeListRequestMsgType:
    case ConcentrationListRequestMsgType:
    case ShareSummaryRequestMsgType:
    case BrokerShareholdingListRequestMsgType:
    case BrokerShareholdingTopListRequestMsgType:
    case BrokerShareholdingPageRequestMsgType:
    case MarketPositionChangeRequestMsgType:
    case NotInCCASSLatestChangeRequestMsgType:
    case ShortSellDateRequestMsgType:
    case ShareBrokerListRequestMsgType:
    case ShareBrokerTopListRequestMsgType:
    case ShareConcentrationListRequestMsgType:
        return true;
    default:
        return false;
    }
}

// A checked range of a request: the security and the day indexes of its two dates.
struct Range {
    const SimSecurity* sec = nullptr;
    int first = -1; // day index of the start date (the first day on or after it)
    int last = -1;  // day index of the end date (the last day on or before it)
};

bool rangeOf(const CcassDataset& data, const std::string& code, const std::string& start, const std::string& end,
             Range* out, Answer* refusal)
{
    out->sec = data.security(fieldText(code));
    if (!out->sec) {
        *refusal = fail(kUnknownCcassSecurity, QStringLiteral("not a CCASS security: %1").arg(fieldText(code)));
        return false;
    }
    const QDate from = isoDate(start);
    const QDate to = isoDate(end);
    if (!from.isValid() || !to.isValid() || from > to || from.daysTo(to) > kMaxRangeDays) {
        *refusal = fail(kBadRequest, QStringLiteral("bad date range %1 to %2").arg(fieldText(start), fieldText(end)));
        return false;
    }
    out->last = data.dayIndex(*out->sec, to);
    const int before = data.dayIndex(*out->sec, from.addDays(-1));
    out->first = before + 1;
    return true;
}

} // namespace

const CcassDataset* datasetOf(BackendServer& server)
{
    auto* service = directChildOf<CcassService>(server);
    return service ? service->dataset() : nullptr;
}

bool answersBeforeMarket(BackendServer& server, int requestType)
{
    if (!readsOnlyRecords(requestType))
        return false;
    auto* service = directChildOf<CcassService>(server);
    return service && service->earlyDataset();
}

void warmCcass(BackendServer& server)
{
    if (auto* service = directChildOf<CcassService>(server); service && service->warmUp)
        service->warmUp();
}

void installCcassService(BackendServer& server)
{
    auto* service = new CcassService(server);
    SocketService& sockets = server.sockets();
    service->warmUp = installCcassQueries(sockets, [service] { return service->dataset(); }, [&server](const QString& sid) {
        QString member = server.sessions().memberOf(sid);
        if (member.isEmpty())
            if (const EntitlementService* e = tradequotes::entitlementsOf(server))
                member = e->memberOfSid(sid); // a session a test bound to a member
        QList<QString> codes;
        if (const SimAccount* account = server.accounts().findByMember(member))
            for (const SimPosition& p : account->positions)
                if (p.quantity > 0)
                    codes.append(p.code);
        return codes;
    });

    sockets.registerHandler(ShareBrokerListRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<ShareBrokerListRequest>(r);
        const CcassDataset* data = service->dataset();
        if (!req || !data)
            return fail(kBadRequest, QStringLiteral("10070 without ShareBrokerListRequest"));
        Range range;
        Answer refusal;
        if (!rangeOf(*data, req->sharecode(), req->startdate(), req->enddate(), &range, &refusal))
            return refusal;
        auto answer = std::make_shared<ShareBrokerListResponse>();
        if (range.last < 0)
            return withPayload(answer);
        const SimSecurity& sec = *range.sec;
        const int start = std::min(range.first, range.last);
        const QList<qint64> atEnd = data->holdings(sec, range.last);
        // Changes count from the day before the start date.
        const int base = start > 0 ? start - 1 : start;
        const QList<qint64> atStart = data->holdings(sec, base);
        const QList<QDate> days = data->days(sec);
        const double close = data->close(sec, range.last);
        for (int p : data->ranking(sec, range.last)) {
            const Participant& who = participants().at(p);
            Broker* b = answer->add_broker();
            b->set_brokercode(fieldBytes(who.code));
            b->set_brokername(fieldBytes(who.shortName));
            b->set_holdingcount(fieldBytes(QString::number(atEnd.at(p))));
            b->set_holdingpercent(fieldBytes(percentText(data->percent(sec, range.last, atEnd.at(p)))));
            const qint64 change = atEnd.at(p) - atStart.at(p);
            b->set_change(fieldBytes(QString::number(change)));
            b->set_stake(fieldBytes(percentText(data->percent(sec, range.last, atEnd.at(p))
                                        - data->percent(sec, base, atStart.at(p)))));
            b->set_priceavg(fieldBytes(QString::number(close, 'f', 3)));
            // The last day on which the participant's holding changed.
            int changed = range.last;
            while (changed > 0 && data->holding(sec, changed - 1, p) == atEnd.at(p))
                --changed;
            b->set_holdingdate(isoText(days.at(changed)));
            b->set_tradedate(isoText(days.at(range.last)));
        }
        answer->set_startdate(isoText(days.at(start)));
        answer->set_enddate(isoText(days.at(range.last)));
        return withPayload(answer);
    });

    sockets.registerHandler(ShareBrokerTopListRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<ShareBrokerTopListRequest>(r);
        const CcassDataset* data = service->dataset();
        if (!req || !data)
            return fail(kBadRequest, QStringLiteral("10078 without ShareBrokerTopListRequest"));
        Range range;
        Answer refusal;
        if (!rangeOf(*data, req->sharecode(), req->startdate(), req->enddate(), &range, &refusal))
            return refusal;
        auto answer = std::make_shared<ShareBrokerTopListResponse>();
        if (range.last < 0)
            return withPayload(answer);
        const SimSecurity& sec = *range.sec;
        const int top = req->top() > 0 ? std::min(req->top(), 50) : 8;
        const QList<QDate> days = data->days(sec);
        const QList<int> order = data->ranking(sec, range.last);
        for (int i = 0; i < std::min<int>(top, order.size()); ++i) {
            const int p = order.at(i);
            TopBroker* b = answer->add_broker();
            b->set_brokercode(fieldBytes(participants().at(p).code));
            b->set_brokername(fieldBytes(participants().at(p).shortName));
            for (int d = range.first; d <= range.last; ++d) {
                TopBrokerHoldDetail* detail = b->add_detail();
                detail->set_holdingpercent(fieldBytes(percentText(data->percent(sec, d, data->holding(sec, d, p)))));
                detail->set_tradedate(isoText(days.at(d)));
            }
        }
        return withPayload(answer);
    });

    sockets.registerHandler(ShareConcentrationListRequestMsgType, [service](const Request& r) -> Answer {
        const auto req = payloadOf<ShareConcentrationListRequest>(r);
        const CcassDataset* data = service->dataset();
        if (!req || !data)
            return fail(kBadRequest, QStringLiteral("10079 without ShareConcentrationListRequest"));
        Range range;
        Answer refusal;
        if (!rangeOf(*data, req->sharecode(), req->startdate(), req->enddate(), &range, &refusal))
            return refusal;
        auto answer = std::make_shared<ShareConcentrationListResponse>();
        const SimSecurity& sec = *range.sec;
        const QList<QDate> days = range.last >= 0 ? data->days(sec) : QList<QDate>();
        for (int d = range.first; d <= range.last; ++d) {
            const QList<qint64> h = data->holdings(sec, d);
            const QList<int> order = data->ranking(sec, d);
            qint64 all = 0, five = 0, ten = 0;
            for (qint64 v : h)
                all += v;
            for (int i = 0; i < order.size() && i < 10; ++i) {
                (i < 5 ? five : ten) += h.at(order.at(i));
            }
            ten += five;
            // 100% x the top holders' shares over the shares in CCASS (no unnamed investors here).
            ShareConcentration* c = answer->add_concentration();
            c->set_top5percent(fieldBytes(percentText(all > 0 ? 100.0 * double(five) / double(all) : 0)));
            c->set_top10percent(fieldBytes(percentText(all > 0 ? 100.0 * double(ten) / double(all) : 0)));
            c->set_tradedate(isoText(days.at(d)));
        }
        return withPayload(answer);
    });

    sockets.registerHandler(HqHistoryQueryDayKlineListRequestMsgType, [service, &server](const Request& r) -> Answer {
        const auto req = payloadOf<HqHistoryQueryDayKlineListRequest>(r);
        const PriceHistory* history = service->history();
        if (!req || !history)
            return fail(kBadRequest, QStringLiteral("10084 without HqHistoryQueryDayKlineListRequest"));
        const SimSecurity* sec = server.market().find(fieldText(req->securitycode()));
        if (!sec)
            sec = service->dataset()->security(fieldText(req->securitycode()));
        const QDate from = QDate::fromString(fieldText(req->startdate()), QStringLiteral("yyyyMMdd"));
        const QDate to = QDate::fromString(fieldText(req->enddate()), QStringLiteral("yyyyMMdd"));
        if (!sec)
            return fail(kUnknownCcassSecurity, QStringLiteral("unknown security %1").arg(fieldText(req->securitycode())));
        if (!from.isValid() || !to.isValid() || from > to)
            return fail(kBadRequest, QStringLiteral("bad date range"));
        auto answer = std::make_shared<HqHistoryQueryKlineResponse>();
        for (const HistoryBar& b : history->dayBars(*sec, fieldText(req->fqtype()).toInt())) {
            if (b.date < from || b.date > to || b.close <= 0)
                continue;
            HqKlineDataVo* vo = answer->add_data();
            vo->set_klinedate(isoText(b.date));
            vo->set_open(fieldBytes(LiveMarket::priceText(b.open, sec->market)));
            vo->set_high(fieldBytes(LiveMarket::priceText(b.high, sec->market)));
            vo->set_low(fieldBytes(LiveMarket::priceText(b.low, sec->market)));
            vo->set_close(fieldBytes(LiveMarket::priceText(b.close, sec->market)));
            vo->set_preclose(fieldBytes(LiveMarket::priceText(b.preClose, sec->market)));
            vo->set_volume(fieldBytes(QString::number(b.volume)));
        }
        return withPayload(answer);
    });
}

} // namespace backend::ccass

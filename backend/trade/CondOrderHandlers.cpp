// Condition orders on the platform connection and over HTTPS: request 113 (create or modify),
// request 114 (the list of a market), "/condstock/common/queryTriggerEntrust" (the orders a
// condition order placed), and the pushes of type 23 to the member's trade connections.
#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/https/HttpsService.h"
#include "backend/trade/TradeAnswers.h"
#include "backend/trade/TradeWording.h"
#include "backend/trade/TradeService.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"

#include <QDateTime>
#include <QTimeZone>
#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCondHandlers, "backend.trade.cond.requests")

namespace backend {

namespace {
using namespace tradeanswers;

// Decodes a protobuf text field as UTF-8, which is what QString::fromStdString expects.
QString condText(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

// Runs once at start-up: handler registration and the signal connection both happen here, and a
// second run would connect condChanged twice, so that one change would be pushed twice.
void TradeService::registerCondOrders()
{
    SocketService& sockets = m_server.sockets();
    AccountStore& accounts = m_server.accounts();
    // accounts is already a reference, so the by-reference capture binds to the AccountStore and
    // not to this function's local name. That is what lets the handlers keep a copy of this lambda
    // after registerCondOrders has returned.
    auto account = [this, &accounts](const Request& r) { return accounts.findByMember(memberOf(r)); };
    const Answer locked = fail(kTradeLocked, QStringLiteral("交易已锁定，请重新解锁"));

    connect(m_cond, &CondOrderEngine::condChanged, this, &TradeService::pushCondOrder);

    // 113: create (no id) or modify a condition order.
    sockets.registerHandler(113, tradewording::worded(sockets, [this, account, locked](const Request& r) {
        // The account is looked up again on every request and the pointer is not kept. A
        // connection without a member account gets the locked answer before its payload is even
        // read.
        SimAccount* a = account(r);
        if (!a)
            return locked;
        const auto req = payloadOf<StockCondOrderSetRequest>(r);
        if (!req)
            return fail(CondOrderEngine::kRejected, QStringLiteral("条件单请求无效"));
        // Creating and modifying share this one call. The engine tells them apart and validates
        // the terms, and its code and message go back to the terminal as they are.
        const CondOrderEngine::Result done = m_cond->set(a->memberId, *req);
        if (!done.ok())
            return fail(done.code, done.message);
        auto resp = std::make_shared<CommonBoolResponse>();
        resp->set_success(true);
        return withPayload(resp);
    }));

    // 114: the first page of the member's condition orders of a market.
    sockets.registerHandler(114, tradewording::worded(sockets, [this, account, locked](const Request& r) {
        SimAccount* a = account(r);
        if (!a)
            return locked;
        const auto req = payloadOf<StockCondOrderGetRequest>(r);
        if (!req)
            return fail(CondOrderEngine::kRejected, QStringLiteral("条件单请求无效"));
        // Statuses arrive as text. An entry that is not a number is dropped without an error, so
        // "2", "x", "5" filters by 2 and 5, and if no entry parses the engine receives an empty
        // list.
        QList<int> statuses;
        for (const std::string& st : req->condstatus()) {
            bool ok = false;
            const int v = condText(st).toInt(&ok);
            if (ok)
                statuses << v;
        }
        // Text that is empty or not a number converts to 0, which the clamp raises to 1. A size
        // above kListLimit is cut to that limit.
        const int pageSize = std::clamp(condText(req->pagesize()).toInt(), 1, CondOrderEngine::kListLimit);
        const QList<CondOrder> rows =
            m_cond->list(a->memberId, condText(req->exchangetype()), condText(req->securitycode()), statuses);
        auto resp = std::make_shared<StockCondOrderPageResponse>();
        resp->set_curpageno(0);
        resp->set_curpagesize(pageSize);
        resp->set_totalpages(1);
        // Stops at whichever ends first, the rows or the page: with 30 rows and a page size of 20,
        // rows 0 to 19 go out. add_data() returns a new element owned by the response, and the
        // assignment copies the row into it.
        for (qsizetype i = 0; i < rows.size() && i < pageSize; ++i)
            *resp->add_data() = rows.at(i);
        return withPayload(resp);
    }));

    // The stock orders a condition order placed, as rows of the order lists.
    m_server.https().addSignedEndpoint(
        QStringLiteral("/condstock/common/queryTriggerEntrust"), tradewording::worded([this](const SignedRequest& r) {
            // On success respCode and respMsg stay at the defaults of the Answer type; the timeout
            // branch is the one place here that sets them.
            HttpsService::Answer a;
            const QString member = memberOfSid(r.sid());
            if (member.isEmpty()) {
                a.respCode = QStringLiteral("112");
                a.respMsg = QStringLiteral("交易登录已超时");
                return a;
            }
            // A missing or non-text entrustNos gives an empty string, hence no numbers and an
            // empty array, which is still a success.
            QJsonArray rows;
            const QStringList numbers =
                r.buzz.value(u"entrustNos").toString().split(u',', Qt::SkipEmptyParts);
            // "n|1,m|1": each entrust number with its kind after the bar.
            for (const QString& entry : numbers) {
                // Takes what stands before the first bar: "A12|1" gives "A12", and an entry
                // without a bar is taken whole. The kind after the bar is not used.
                const QString no = entry.section(u'|', 0, 0).trimmed();
                // An order of another member is treated exactly like an unknown number: no row and
                // no error. The answer can therefore be shorter than the request, so rows have to
                // be matched by entrustId and not by position.
                const SimOrder* o = m_server.orders().find(no);
                if (!o || o->memberId != member)
                    continue;
                // Dates and times in the market's zone, as the order lists give them.
                const QDateTime at = o->created.toTimeZone(o->market == 2 ? QTimeZone("America/New_York")
                                                                         : QTimeZone("Asia/Shanghai"));
                // The average deal price is the deal money divided by the filled quantity, 30000 /
                // 200 = 150, and stays empty while nothing is filled, which also avoids dividing
                // by zero. The enabled amount is what is still unfilled: 500 ordered and 200
                // filled leave 300. The two millisecond stamps come from the creation instant
                // itself and do not depend on the zone chosen above.
                rows.append(QJsonObject{
                    {QStringLiteral("stockCode"), o->code},
                    {QStringLiteral("stockName"), o->name},
                    {QStringLiteral("dataType"), o->dataType},
                    {QStringLiteral("entrustId"), o->orderId},
                    {QStringLiteral("entrustBs"), o->side},
                    {QStringLiteral("entrustPrice"), OrderEngine::orderPriceText(*o, o->price)},
                    {QStringLiteral("entrustAmount"), QString::number(o->quantity)},
                    {QStringLiteral("businessAmount"), QString::number(o->filled)},
                    {QStringLiteral("businessPrice"),
                     o->filled > 0 ? OrderEngine::orderPriceText(*o, o->filledBalance / double(o->filled)) : QString()},
                    {QStringLiteral("status"), o->status},
                    {QStringLiteral("entrustType"), o->entrustType},
                    {QStringLiteral("entrustTypeNum"), o->entrustType},
                    {QStringLiteral("exchangeType"), o->exchangeType},
                    {QStringLiteral("date"), at.toString(QStringLiteral("yyyy-MM-dd"))},
                    {QStringLiteral("entrustTime"), at.toString(QStringLiteral("HH:mm:ss"))},
                    {QStringLiteral("originalEntrustTime"), o->created.toMSecsSinceEpoch()},
                    {QStringLiteral("zonedEntrustTime"), o->created.toMSecsSinceEpoch()},
                    {QStringLiteral("sessionType"), QString::number(o->sessionType)},
                    {QStringLiteral("canBeCanceled"), o->isOpen() ? 1 : 0},
                    {QStringLiteral("canBeUpdated"), o->isOpen() ? 1 : 0},
                    {QStringLiteral("enableAmount"), QString::number(o->quantity - o->filled)},
                    {QStringLiteral("fromSourceType"), o->fromSourceType},
                    {QStringLiteral("fromSourceId"), o->fromSourceId}});
            }
            a.data = rows;
            return a;
        }));
}

// Slot of the engine's condChanged signal. The envelope is built and serialised once, and the same
// bytes then go to every open connection of the member.
void TradeService::pushCondOrder(const QString& memberId, const StockCondOrderNotify& push)
{
    PBNotify envelope;
    envelope.set_notifymsgtype(StockCondOrderMsgType);
    envelope.set_notifytime(quint64(QDateTime::currentMSecsSinceEpoch()));
    // The envelope's payload is a generic field, so the notification is packed into it together
    // with its type. The message type set above tells the receiver which kind of push it holds.
    qv::QVAnyPacking::pack(push, envelope.mutable_payload());
    const QByteArray frame = qv::socketframe::buildFrame(
        qv::socketframe::kPush, QByteArray::fromStdString(envelope.SerializeAsString()), true);
    int sent = 0;
    // The map goes from socket to member id, so a member with several connections is found by
    // walking it completely. Sockets that are closing or already closed can still be in the map
    // and are skipped.
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it)
        if (it.value() == memberId && it.key()->state() == QAbstractSocket::ConnectedState) {
            // write() on a Qt socket queues the bytes and returns, so this loop does not wait for
            // a slow terminal.
            it.key()->write(frame);
            ++sent;
        }
    // The count is of sockets written to, not of pushes received. It is 0 when the member has no
    // open connection, and this method does not store the push for later.
    qCInfo(lcCondHandlers) << "condition order" << condText(push.condid()) << "event" << condText(push.triggertype())
                           << "pushed to" << sent << "connections";
}

} // namespace backend

/*
 * Fetches pages of trade ticks and turns live tick pushes into the same record type, handing both
 * to callbacks set by the owner. A page request is noted in m_pending under its request id, and
 * the answer is matched against that entry before the page is delivered. Pushes skip that table
 * and are checked only by security code. Both paths compare with m_stockItem, so the request
 * methods set it first, and data for a security the screen has left is dropped. m_bfAftType does
 * the same for the US session.
 */
#include "data/push/QVPerTradeSubscribePushBaseManager.h"

#include "core/common/CommonTools.h"
#include "data/push/QVPushServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTicks, "qv.push.ticks")

namespace {
// Pushes and answers are numbered separately, so each has its own name prefix: type 2 as a push is
// not type 2 as an answer.
QString pushName(int type) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type); }
QString answerName(int type) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type); }
std::string s(const QString& t) { return t.toStdString(); }
std::string text(const std::string& v) { return v; } // empty stays empty
constexpr int kPendingLimit = 256;
} // namespace

// The batch setting chooses the topic, the notification type and the way a push is unpacked. These
// three must agree, so all of them read this one member.
QVPerTradeSubscribePushBaseManager::QVPerTradeSubscribePushBaseManager(QObject* parent) : QObject(parent)
{
    m_supportBatchPushData = qv::PushServices::current()->supPerDealBatchPushData();
}

// The observers capture this, so they have to go before the object does.
QVPerTradeSubscribePushBaseManager::~QVPerTradeSubscribePushBaseManager()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// The session picks the row and the batch setting the column. Session -2 gives "34" with batches
// and "26" without; session 1 and other unlisted values take the default pair.
QString QVPerTradeSubscribePushBaseManager::perTradePushTopicID(qint64 t) const
{
    const bool b = m_supportBatchPushData;
    switch (t) {
    case -1: return b ? QStringLiteral("33") : QStringLiteral("25");
    case -2: return b ? QStringLiteral("34") : QStringLiteral("26");
    case -3: return b ? QStringLiteral("38") : QStringLiteral("37");
    default: return b ? QStringLiteral("32") : QStringLiteral("14");
    }
}

// Must stay parallel to perTradePushTopicID: a topic subscribed there is heard only under the type
// given here. With batches, session -1 pairs topic "33" with type 45.
int QVPerTradeSubscribePushBaseManager::perTradeNotifyMsgType(qint64 t) const
{
    const bool b = m_supportBatchPushData;
    switch (t) {
    case -1: return b ? 45 : 36;
    case -2: return b ? 46 : 37;
    case -3: return b ? 63 : 61;
    default: return b ? 42 : 2;
    }
}

int QVPerTradeSubscribePushBaseManager::perGreyTradeNotifyMsgType() const
{
    return m_supportBatchPushData ? 47 : 21;
}

// Asks for the first page, choosing the request by market. Returns false when nothing was sent: a
// missing code or data type, an unlisted market, or a market 2 security without auto refresh.
bool QVPerTradeSubscribePushBaseManager::reqRefreshDataWithStockItem(const QVStockItem& item, qint64 bfAftType)
{
    // Both members are stored before the checks, so even a refused request switches the current
    // security and late answers for the previous one are ignored.
    m_bfAftType = bfAftType;
    m_stockItem = item;
    if (item.securityCode().isEmpty() || item.dataType().isEmpty())
        return false;
    const QString limit = QStringLiteral("100");
    switch (item.marketType()) {
    case 0:
    case 1:
        return reqRefreshPageWithStockItem(item, QStringLiteral("-1"), limit);
    case 2:
        // Only market 2 depends on this permission; market 3 enters below it and always asks.
        if (!qv::PushServices::current()->supportAutoRefresh(item))
            return false;
        [[fallthrough]];
    case 3:
        return reqPerTradeDataUS(item, QStringLiteral("Y"), limit, kFirstPageTime, QStringLiteral("10000000"));
    default:
        return false;
    }
}

// Serves markets 0 and 1 and returns false for others. It leaves m_bfAftType as it was, because
// these requests are recorded under session 1.
bool QVPerTradeSubscribePushBaseManager::reqRefreshPageWithStockItem(const QVStockItem& item, const QString& offset,
                                                                      const QString& limit)
{
    m_stockItem = item;
    if (item.marketType() == 0)
        return reqPerTradeDataHK(item, offset, limit);
    if (item.marketType() == 1)
        return reqPerTradeDataSH(item.securityCode(), offset, limit);
    return false;
}

bool QVPerTradeSubscribePushBaseManager::reqRefreshUSPageWithStockItem(const QVStockItem& item,
                                                                        const QString& isRefresh, const QString& limit,
                                                                        const QString& time,
                                                                        const QString& tradeNumber, qint64 bfAftType)
{
    m_stockItem = item;
    // Has to be set before the request is built, since reqPerTradeDataUS takes the session from
    // this member rather than from a parameter.
    m_bfAftType = bfAftType;
    return reqPerTradeDataUS(item, isRefresh, limit, time, tradeNumber);
}

// Common last step of the page requests. The entry and the observer are both in place before the
// request leaves, so the answer can be matched whenever it comes.
void QVPerTradeSubscribePushBaseManager::send(int requestType, const google::protobuf::Message& request,
                                              const QString& requestId, const QString& code, qint64 session,
                                              void (QVPerTradeSubscribePushBaseManager::*observer)(const QVNotification&))
{
    // The size is tested before inserting, so the table can reach 257 entries; the next call
    // empties it and starts again with one. An answer whose entry was cleared this way is no
    // longer recognised and is ignored.
    if (m_pending.size() > kPendingLimit)
        m_pending.clear(); // answers that never came
    m_pending.insert(requestId, Pending{code, session});
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this, observer](const QVNotification& n) { (this->*observer)(n); }, answerName(requestType));
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, quint32(requestType), &request, requestId);
}

// True means the request was handed over, not that a page arrived; the page comes later through
// dataHKCallback.
bool QVPerTradeSubscribePushBaseManager::reqPerTradeDataHK(const QVStockItem& item, const QString& offset,
                                                            const QString& limit)
{
    const QString code = item.securityCode();
    if (code.isEmpty())
        return false;
    HqRealTimeQueryHqTradeDataHKRequest request;
    request.set_securitycode(s(code));
    request.set_limit(s(limit));
    request.set_offset(s(offset));
    // Futures differ only in the message type. The request body and the callback are the same.
    const int type = CommonTools::isFuturesType(int(item.stockType())) ? HqRealTimeQueryHqTradeDataHKFutureRequestMsgType
                                                                       : HqRealTimeQueryHqTradeDataHKRequestMsgType;
    send(type, request, CommonTools::generalRequestID(this) + code, code, 1,
         &QVPerTradeSubscribePushBaseManager::dataHKCallback);
    return true;
}

bool QVPerTradeSubscribePushBaseManager::reqPerTradeDataSH(const QString& code, const QString& offset,
                                                            const QString& limit)
{
    if (code.isEmpty())
        return false;
    HqRealTimeQueryHqTradeDataAShareRequest request;
    request.set_securitycode(s(code));
    request.set_limit(s(limit));
    request.set_offset(s(offset));
    // The code is stored beside the request id, so the answer is checked against that stored code
    // and the id never has to be parsed.
    send(HqRealTimeQueryHqTradeDataAShareRequestMsgType, request, CommonTools::generalRequestID(this) + code, code, 1,
         &QVPerTradeSubscribePushBaseManager::dataSHCallback);
    return true;
}

// Builds both first and later pages. The caller's time and trade number go through unchanged, and
// the session comes from m_bfAftType.
bool QVPerTradeSubscribePushBaseManager::reqPerTradeDataUS(const QVStockItem& item, const QString& refresh,
                                                            const QString& limit, const QString& time,
                                                            const QString& tradeNumber)
{
    const QString code = item.securityCode();
    if (code.isEmpty() || item.dataType().isEmpty())
        return false;
    HqRealTimeQueryHqTradeDataUSRequest request;
    request.set_securitycode(s(code));
    request.set_datatype(s(item.dataType()));
    request.set_limit(s(limit));
    request.set_refresh(s(refresh));
    request.set_time(s(time));
    request.set_tradenumber(s(tradeNumber));
    // Only a request carrying the first page time is flagged "1"; a request from another time, as
    // when paging further, is flagged "0".
    request.set_firstfullflag(time == kFirstPageTime ? "1" : "0");
    const qint64 session = m_bfAftType;
    QString requestId = CommonTools::generalRequestID(this);
    if (session == 1) {
        requestId += code;
    } else {
        // Session -2 for code ABC sends -2 and ends the id with "_ABC_mkeTmType_-2". A value
        // outside -1, -2 and -3 is sent as 0, though the entry keeps the original value. Session 1
        // leaves this field unset.
        request.set_mkttmtype(session == -1 || session == -2 || session == -3 ? int(session) : 0);
        requestId += QStringLiteral("_%1_mkeTmType_%2").arg(code).arg(session);
    }
    send(HqRealTimeQueryHqTradeDataUSRequestMsgType, request, requestId, code, session,
         &QVPerTradeSubscribePushBaseManager::dataUSCallback);
    return true;
}

// Observers are registered by request type only, so answers to another object's requests can
// arrive here as well. The id shows whether this object asked.
std::optional<QVPerTradeSubscribePushBaseManager::Pending> QVPerTradeSubscribePushBaseManager::takePending(
    const QString& requestId)
{
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return std::nullopt;
    const auto it = m_pending.find(requestId);
    if (it == m_pending.end())
        return std::nullopt;
    Pending p = it.value();
    // Each entry serves one answer; a repeat with the same id finds nothing and is dropped.
    m_pending.erase(it);
    return p;
}

namespace {
// The answer's page when it is this manager's answer for the current security; nothing otherwise.
template <class Take>
std::optional<HqTradeDataResponse> pageOf(const QVNotification& n, const QString& currentCode, Take take,
                                          qint64* session, qint32* requestType)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response)
        return std::nullopt;
    // The entry is taken before the other checks, so a failed or outdated answer also uses it up.
    // The session and request type are written only on success, and callers rely on their own
    // defaults until then.
    const auto pending = take(QString::fromStdString(response->requestid()));
    // Exact code: an answer for "AB" never serves "A".
    if (!pending || pending->code != currentCode || response->responsecode() != 0)
        return std::nullopt;
    HqTradeDataResponse page;
    if (!response->payload().UnpackTo(&page)) {
        qCWarning(lcTicks) << "tick page does not unpack; ignored";
        return std::nullopt;
    }
    *session = pending->session;
    *requestType = qint32(response->requestmsgtype());
    return page;
}
} // namespace

void QVPerTradeSubscribePushBaseManager::dataHKCallback(const QVNotification& n)
{
    qint64 session = 1;
    qint32 type = 0;
    const auto page = pageOf(n, m_stockItem.securityCode(), [this](const QString& id) { return takePending(id); },
                             &session, &type);
    // The code was compared in pageOf, but the current security may have changed to one with the
    // same code in another market, so the market is checked too.
    if (page && m_stockItem.marketType() == 0 && m_recvRefreshBlock)
        m_recvRefreshBlock(*page, type, 0, 1);
}

void QVPerTradeSubscribePushBaseManager::dataSHCallback(const QVNotification& n)
{
    qint64 session = 1;
    qint32 type = 0;
    const auto page = pageOf(n, m_stockItem.securityCode(), [this](const QString& id) { return takePending(id); },
                             &session, &type);
    if (page && m_stockItem.marketType() == 1 && m_recvRefreshBlock)
        m_recvRefreshBlock(*page, type, 1, 1);
}

// Serves markets 2 and 3, which share one request type, and passes on the actual market so the
// receiver can tell them apart.
void QVPerTradeSubscribePushBaseManager::dataUSCallback(const QVNotification& n)
{
    qint64 session = 1;
    qint32 type = 0;
    const auto page = pageOf(n, m_stockItem.securityCode(), [this](const QString& id) { return takePending(id); },
                             &session, &type);
    if (!page)
        return;
    // A page asked for session -1 is dropped here if m_bfAftType has become -2 in the meantime.
    if (session != 1 && session != m_bfAftType)
        return; // a session the screen has left
    const qint64 m = m_stockItem.marketType();
    if ((m == 2 || m == 3) && m_recvRefreshBlock)
        m_recvRefreshBlock(*page, type, m, m_bfAftType);
}

// Registers observers only; no topic is subscribed here.
void QVPerTradeSubscribePushBaseManager::observePushes(qint64 bfAftType, bool grey)
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    // The session is captured at registration, so a push is labelled with the session it was
    // observed for even if m_bfAftType changes later. Grey market pushes are labelled 1.
    center.addObserver(
        this, [this, bfAftType](const QVNotification& n) { brokerPushCallback(n, bfAftType); },
        pushName(perTradeNotifyMsgType(bfAftType)));
    if (grey)
        center.addObserver(this, [this](const QVNotification& n) { brokerPushCallback(n, 1); },
                           pushName(perGreyTradeNotifyMsgType()));
}

// Needs the same arguments as the matching observePushes call, because the names are derived from
// them. Forgetting -2 leaves an observer for -1 running.
void QVPerTradeSubscribePushBaseManager::forgetPushes(qint64 bfAftType, bool grey)
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    center.removeObserver(this, pushName(perTradeNotifyMsgType(bfAftType)));
    if (grey)
        center.removeObserver(this, pushName(perGreyTradeNotifyMsgType()));
}

// Gives a list of one record so that single and batch pushes continue along the same path. On a
// missing or foreign payload the list is empty and the code is left untouched.
QList<HqTradeDataVO> QVPerTradeSubscribePushBaseManager::singleDataConversion(const QVNotification& n, qint64,
                                                                              QString* code)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    TradeTickerNotify p;
    if (!any || !any->UnpackTo(&p))
        return {};
    *code = QString::fromStdString(p.stockcode());
    HqTradeDataVO vo;
    vo.set_securitycode(text(p.stockcode()));
    vo.set_time(text(p.tradetime()));
    vo.set_price(text(p.price()));
    vo.set_quantity(text(p.quantity()));
    vo.set_volume(text(p.volume()));
    vo.set_type(text(p.side()));
    vo.set_tp(text(p.trdtype()));
    vo.set_tradetypedisplaycode(text(p.tradetypedisplaycode()));
    return {vo};
}

// The code is given once for the whole batch and copied into each record, and the records keep the
// order of the push. A valid batch without items sets the code but returns an empty list.
QList<HqTradeDataVO> QVPerTradeSubscribePushBaseManager::batchConversionData(const QVNotification& n, QString* code)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    TradeTickerNotifyBatch p;
    if (!any || !any->UnpackTo(&p))
        return {};
    *code = QString::fromStdString(p.stockcode());
    QList<HqTradeDataVO> out;
    for (const auto& item : p.tradetickeritemnotifylist()) {
        HqTradeDataVO vo;
        vo.set_securitycode(p.stockcode());
        vo.set_time(text(item.tradetime()));
        vo.set_price(text(item.price()));
        vo.set_quantity(text(item.quantity()));
        vo.set_volume(text(item.volume()));
        vo.set_type(text(item.side()));
        vo.set_tp(text(item.trdtype()));
        vo.set_tradetypedisplaycode(text(item.tradetypedisplaycode()));
        out.append(vo);
    }
    return out;
}

// Unpacks according to the batch setting, then drops the push unless it belongs to the current
// security. This matters after a switch, when pushes for the previous security may still arrive.
void QVPerTradeSubscribePushBaseManager::brokerPushCallback(const QVNotification& n, qint64 bfAftType)
{
    QString code;
    QList<HqTradeDataVO> records;
    if (m_supportBatchPushData) {
        records = batchConversionData(n, &code);
        if (code.isEmpty() || records.isEmpty() || code != m_stockItem.securityCode())
            return;
    } else {
        records = singleDataConversion(n, bfAftType, &code);
        if (records.isEmpty() || code != m_stockItem.securityCode())
            return;
    }
    pushRefreshCallBack(records, code, bfAftType);
}

// The receiver gets an item built from the code alone, with the other two texts empty, so it
// should not expect further details of the security from it.
void QVPerTradeSubscribePushBaseManager::pushRefreshCallBack(const QList<HqTradeDataVO>& records,
                                                             const QString& stockCode, qint64 bfAftType)
{
    if (m_recvPushBlock)
        m_recvPushBlock(records, QVStockItem::itemWithCode(stockCode, QStringLiteral(""), QStringLiteral("")), bfAftType);
}

/*
 * Brings the ten-level snapshot and the order-book pushes of one security to the owner through
 * onSnapshot and onPush. The security set (m_stock) and the one subscribed (m_orderedItem) are
 * kept apart: requests and answers are checked against the first, pushes and cancelling use the
 * second. The old subscription must be cancelled before the next is made, as the remembered item
 * is overwritten. m_reqBaseDataSuccess links the two paths: outside the trade page a push counts
 * only after an accepted snapshot, and a push that empties a side can lead back to a new snapshot
 * request.
 */
#include "models/quote/FiveLevFeed.h"

#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcFiveLev, "qv.quote.book")

namespace {

constexpr int kTenLevelRequest = 69;
constexpr int kUnsubscribeRequest = 10;

QString answerName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type);
}

QString pushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

// A list of (code, data type) pairs holding one pair; subscribing and cancelling build it the same
// way, so the cancel names what was subscribed.
QVariant topicParameters(const QString& code, const QString& dataType)
{
    return QVariantList{QVariant(QVariantList{code, dataType})};
}

} // namespace

FiveLevFeed::FiveLevFeed(Style style, QObject* parent) : QObject(parent), m_style(style) {}

FiveLevFeed::~FiveLevFeed()
{
    // Unsubscribing comes first because it may itself add an observer for its answer;
    // removeObserver after it takes that one away too.
    unSubscribeTradeLvlData();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void FiveLevFeed::setStockItem(const QVStockItem& stock)
{
    m_sideHeld[0] = m_sideHeld[1] = false;
    m_stock = QVStockItem::itemWithItem(stock);
    // Needs the new m_stock, and works out m_greyMarket, which is then written into the copy.
    refreshAbilities();
    m_stock.setIsPreIpo(m_greyMarket);
}

void FiveLevFeed::clearStockItem()
{
    m_stock = QVStockItem();
    refreshAbilities();
}

// Reads everything from m_stock, so it must run after each change of it. With no code, as after
// clearStockItem, the grey-market flag is false without a look-up.
void FiveLevFeed::refreshAbilities()
{
    m_supportBfAft = KLineCommon::supportBeforeAfter(m_stock.marketType(), m_stock.stockType());
    m_supportUSOverNight = KLineCommon::isUSOverNightStock(m_stock);
    m_greyMarket = !m_stock.securityCode().isEmpty() && KLineCommon::isGreyMarketStock(m_stock.securityCode());
}

void FiveLevFeed::takeGreyMarketFlag()
{
    m_greyMarket = !m_stock.securityCode().isEmpty() && KLineCommon::isGreyMarketStock(m_stock.securityCode());
    m_stock.setIsPreIpo(m_greyMarket);
}

bool FiveLevFeed::supportPush() const
{
    return KLineCommon::supportHQPush(m_stock, sessionState());
}

bool FiveLevFeed::supportAutoRefresh() const
{
    return hasStock() && KLineCommon::supportAutoRefresh(m_stock);
}

qint64 FiveLevFeed::sessionState()
{
    return QVClientConfig::shareClientConfig().befAfterMarketType();
}

qv::FiveLevRules::PushKind FiveLevFeed::currentPushKind() const
{
    return qv::FiveLevRules::pushKind(sessionState(), m_supportUSOverNight, m_supportBfAft, m_greyMarket);
}

qint64 FiveLevFeed::currentBfAftType() const
{
    return qv::FiveLevRules::snapshotSession(sessionState(), m_supportUSOverNight, m_supportBfAft);
}

double FiveLevFeed::pushInterval(double floor)
{
    const double configured = QVClientConfig::shareClientConfig().pushFrequencyNum();
    // With a floor of 0.5, a configured 0.2, NaN or infinity gives 0.5, while 3 gives 3.
    return std::isfinite(configured) ? std::max(configured, floor) : floor;
}

void FiveLevFeed::reqForLevelData()
{
    if (m_stock.securityCode().isEmpty() || m_stock.dataType().isEmpty())
        return;
    // The stock page drops pushes from here until an answer is accepted; if this request fails
    // they stay dropped until a later one succeeds.
    if (m_style == Style::StockPage)
        m_reqBaseDataSuccess = false;
    HqRealTimeQueryTenLevelRequest request;
    request.set_securitycode(m_stock.securityCode().toStdString());
    request.set_datatype(m_stock.dataType().toStdString());
    if (m_supportBfAft || m_supportUSOverNight)
        request.set_mkttmtype(int(currentBfAftType()));
    if (sendsPermissionFlag && sendsPermissionFlag(m_stock))
        request.set_permissionflag("1");
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { levDataCallBack(n); }, answerName(kTenLevelRequest));
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    // The id marks the answer as this feed's for levDataCallBack. When it carries the code 00700
    // it ends in "__00700", and the callback compares the part after the last "__" with the code
    // shown by then.
    QString requestId = CommonTools::generalRequestID(this);
    if (requestIdCarriesCode)
        requestId += QStringLiteral("__") + m_stock.securityCode();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kTenLevelRequest, &request, requestId);
}

// The notification is named by the request type alone, so answers meant for other objects can
// arrive here too; the request id sorts them out.
void FiveLevFeed::levDataCallBack(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response)
        return;
    const QString requestId = QString::fromStdString(response->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response->responsecode() != 0)
        return;
    // An answer asked for another security than the one shown now is dropped.
    if (requestIdCarriesCode && requestId.split(QStringLiteral("__")).constLast() != m_stock.securityCode())
        return;
    HqLevelListDataResponse answer;
    if (!response->payload().UnpackTo(&answer)) {
        qCWarning(lcFiveLev) << "ten-level answer does not unpack; ignored";
        return;
    }
    // State is brought up to date before the hand-over, so an onSnapshot that asks the feed sees
    // the snapshot as taken. Ten bids and no asks give m_sideHeld {true, false}.
    m_reqBaseDataSuccess = true;
    m_emptiedSides.answered();
    m_sideHeld[0] = answer.data().bidlevellist_size() > 0;
    m_sideHeld[1] = answer.data().asklevellist_size() > 0;
    if (onSnapshot)
        onSnapshot(answer);
}

void FiveLevFeed::reqOrderTradeLvlData()
{
    const QString code = m_stock.securityCode();
    const QString dataType = m_stock.dataType();
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // An item of its own, so that pushes are still matched and the subscription can still be
    // cancelled after m_stock has moved to another security.
    m_orderedItem = QVStockItem::itemWithCode(code, m_stock.identityName(), dataType);
    qv::FiveLevRules::PushKind kind = currentPushKind();
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    center.addObserver(this, [this](const QVNotification& note) { pushCallback(note); }, pushName(kind.notifyType));
    if (m_style == Style::TradePage) {
        const auto [second, topic] = secondPushType();
        center.addObserver(this, [this](const QVNotification& note) { pushCallback(note); }, pushName(second));
        // A US pre-market book without pre/post support gets topic "17" and type 9 from
        // currentPushKind; its second type 34 brings "24", which replaces the topic. An empty
        // topic changes nothing.
        if (!topic.isEmpty())
            kind.topicId = topic;
    }
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, kind.topicId, topicParameters(code, dataType), CommonTools::generalRequestID(this), this);
}

std::pair<int, QString> FiveLevFeed::secondPushType() const
{
    if (m_greyMarket)
        return {22, QString()};
    const qint64 state = sessionState();
    if (m_stock.marketType() == 2 && state != qv::FiveLevRules::kRegular
        && !CommonTools::isUSFuturesType(int(m_stock.stockType())))
        return state == qv::FiveLevRules::kOvernight ? std::pair<int, QString>{62, QString()}
                                                     : std::pair<int, QString>{34, QStringLiteral("24")};
    return {9, QString()};
}

void FiveLevFeed::unSubscribeTradeLvlData()
{
    if (!m_orderedItem)
        return;
    // A copy, since reqUnorderStock resets m_orderedItem while it still uses the code and data
    // type passed to it.
    const QVStockItem ordered = *m_orderedItem;
    reqUnorderStock(ordered.securityCode(), ordered.dataType(), ordered.marketType());
}

void FiveLevFeed::reqUnorderStock(const QString& code, const QString& dataType, qint64 marketType)
{
    // Reset before the rest, so that pushes still on their way are dropped by pushCallback and a
    // second unsubscribe finds nothing to do.
    m_orderedItem.reset();
    m_emptiedSides.answered();
    if (m_style == Style::QuoteModule)
        m_reqBaseDataSuccess = false;
    if (code.isEmpty() || dataType.isEmpty())
        return;
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    const bool grey = KLineCommon::isGreyMarketStock(code);
    if (m_style == Style::TradePage) {
        // A grey-market book listens for 22 only; the others for 9, 34 and 62.
        for (const int type : grey ? QList<int>{22} : QList<int>{9, 34, 62})
            center.removeObserver(this, pushName(type));
    } else {
        for (const int type : qv::FiveLevRules::bookNotifyTypes(grey))
            center.removeObserver(this, pushName(type));
    }
    // The topic subscribed is not remembered, and the session that chose it may have changed
    // since, so the topics do not come from currentPushKind.
    QStringList topics;
    if (m_style == Style::TradePage) {
        center.addObserver(this, [](const QVNotification&) {}, answerName(kUnsubscribeRequest));
        topics = {QStringLiteral("24"), QStringLiteral("36"), QStringLiteral("17")};
    } else if (m_style == Style::StockPage) {
        topics = {QStringLiteral("17"), QStringLiteral("36"), QStringLiteral("24")};
    } else {
        // The unsubscription's answer is not needed; listening keeps it from other handlers' logs.
        center.addObserver(this, [](const QVNotification&) {}, answerName(kUnsubscribeRequest));
        if (marketType == 2)
            topics = {QStringLiteral("24"), QStringLiteral("36")};
        topics << QStringLiteral("17");
    }
    const QString requestId = CommonTools::generalRequestID(this);
    for (const QString& topic : std::as_const(topics))
        QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(0, topic, topicParameters(code, dataType),
                                                                              requestId, this);
}

void FiveLevFeed::pushCallback(const QVNotification& n)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    if (!any || !m_orderedItem)
        return;
    OrderBookFullNotify push;
    if (!any->UnpackTo(&push))
        return;
    // The trade-page book takes pushes as soon as it is subscribed; the others after a snapshot.
    const bool snapshotNeeded = m_style != Style::TradePage;
    if (QString::fromStdString(push.stockcode()) != m_orderedItem->securityCode()
        || (snapshotNeeded && !m_reqBaseDataSuccess))
        return;
    const bool isBuy = push.side() == "0";
    bool& held = m_sideHeld[isBuy ? 0 : 1];
    if (push.orderbookitemnotifylist_size() == 0) {
        // The old value of held goes into the question, so it is cleared only afterwards. On the
        // stock page the new request also stops pushes until its answer is accepted.
        if (m_emptiedSides.askOnEmptyPush(held))
            reqForLevelData();
        held = false;
        return;
    }
    held = true;
    if (onPush)
        onPush(isBuy, push);
}

/*
 * Holds one trade subscription on top of the base manager's paging and push parsing. Subscribing
 * drops a differing earlier subscription, records the new one, then registers the push observers
 * before the request goes to the socket. Every cancel ends in reqUnorderStock, which clears that
 * record. A white list notification repeats the cycle in the other push mode.
 */
#include "data/push/QVPerTradeSubscribePushSubManager.h"

#include "core/common/CommonTools.h"
#include "core/base/QVNotificationCenter.h"
#include "data/push/QVPushServices.h"
#include "net/socket/QVSocketManager.h"

QVPerTradeSubscribePushSubManager::QVPerTradeSubscribePushSubManager(QObject* parent)
    : QVPerTradeSubscribePushBaseManager(parent)
{
    m_token = QVNotificationCenter::defaultCenter().addObserver(
        this, KQVWhiteListQueryInnerTestNotification, [this](const QVNotification& n) { subscribeWayChangeAction(n); });
}

QVPerTradeSubscribePushSubManager::~QVPerTradeSubscribePushSubManager()
{
    QVNotificationCenter::defaultCenter().removeObserver(m_token);
}

void QVPerTradeSubscribePushSubManager::subscribePerTradeInfo(const QVStockItem& x, qint64 s)
{
    if (x.securityCode().isEmpty() || x.dataType().isEmpty())
        return;
    // Compares session as well as code: going from session 1 to -1 on the same security cancels
    // first, while repeating the same pair just sends the subscription again.
    if (m_orderedItem && !m_orderedItem->securityCode().isEmpty()
        && (m_orderedItem->securityCode() != x.securityCode() || m_orderedBfAftType != s))
        unsubscribePerTrade(*m_orderedItem, m_orderedBfAftType);
    m_orderedItem = x;
    m_orderedBfAftType = s;
    const bool grey = x.marketType() == 0 && qv::PushServices::current()->isGreyMarketStock(x.securityCode());
    observePushes(s, grey);
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, perTradePushTopicID(s), QVariantList{QVariant(QVariantList{x.securityCode(), x.dataType()})},
        CommonTools::generalRequestID(this), this);
}

void QVPerTradeSubscribePushSubManager::unsubscribePerTrade(const QVStockItem& item)
{
    unsubscribePerTrade(item, m_orderedBfAftType);
}

void QVPerTradeSubscribePushSubManager::unsubscribePerTrade(const QVStockItem& item, qint64 bfAftType)
{
    reqUnorderStock(item.securityCode(), item.dataType(), bfAftType);
}

void QVPerTradeSubscribePushSubManager::reqUnorderStock(const QString& code, const QString& dataType, qint64 s)
{
    if (!code.isEmpty() && !dataType.isEmpty()) {
        forgetPushes(s, qv::PushServices::current()->isGreyMarketStock(code));
        QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
            0, perTradePushTopicID(s), QVariantList{QVariant(QVariantList{code, dataType})},
            CommonTools::generalRequestID(this), this);
    }
    // Cleared last because the caller may have passed values from m_orderedItem itself. This also
    // runs for an empty code, so the record always ends as "no subscription".
    m_orderedItem.reset();
    m_orderedBfAftType = 9;
}

void QVPerTradeSubscribePushSubManager::subscribeWayChangeAction(const QVNotification&)
{
    const bool batch = qv::PushServices::current()->supPerDealBatchPushData();
    if (batch == m_supportBatchPushData)
        return;
    // Copied because cancelling resets both members: session -1 would otherwise come back as 9.
    // The cancel must precede the mode change, since topic and message type are looked up for the
    // current mode.
    const std::optional<QVStockItem> item = m_orderedItem;
    const qint64 session = m_orderedBfAftType;
    if (item)
        unsubscribePerTrade(*item, session);
    m_supportBatchPushData = batch;
    if (item)
        subscribePerTradeInfo(*item, session);
}

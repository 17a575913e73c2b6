// The live side of the five-day chart: the statistics pushes (topic "11") of the chart's own and
// superimposed securities, the price of the newest minute, the redraw throttle and the timer that
// asks the host for the newest five days every third second of trading time.
#include "chart/fiveday/QVFiveDayTimeChart.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/model/TimeChartLive.h"
#include "chart/model/TimeChartShared.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/push/DelayTimeModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QTimer>

namespace {

// The subscribe and unsubscribe sides both build the name here, because an observer can only be
// removed under the name it was added with.
QString fdPushName() { return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0); }
QVariant fdTopicParameters(const QString& code, const QString& dataType)
{
    // The inner list is wrapped in a QVariant so that the result is a list holding one pair,
    // [[code, dataType]], and not a flat list of two strings.
    return QVariantList{QVariant(QVariantList{code, dataType})};
}

} // namespace

void QVFiveDayTimeChart::observeNotifications()
{
    // A second registration would run handlePushLogic twice per notification. This flag is
    // separate from m_observingPush, which follows the push observer and is cleared on
    // unsubscribing.
    if (m_observing)
        return;
    m_observing = true;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
            if (CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_marketType), int(m_stockType),
                                                                             openType))
                handlePushLogic(true);
        },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            const qint64 mask = n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong();
            if (CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_marketType), int(m_stockType)))
                handlePushLogic(true);
        });
}

// True only when the entity and its stock model exist, so callers may dereference both after a
// true result, as handlePushLogic does.
bool QVFiveDayTimeChart::_supportPush() const
{
    const QVStockModel* m = m_entity ? m_entity->stockModel.get() : nullptr;
    if (!m)
        return false;
    return KLineCommon::supportHQPush(QVStockItem(m->securityCode(), m->name(), m->dataType()));
}

bool QVFiveDayTimeChart::isTrading() const
{
    const qint64 board = m_entity && m_entity->stockModel ? m_entity->stockModel->aBlockType() : 0;
    return qv::chartMarketTrading(m_marketType, m_stockType, board, 1, false, false);
}

bool QVFiveDayTimeChart::isTimerRunning() const { return m_timer && m_timer->isActive(); }

void QVFiveDayTimeChart::pauseTimer()
{
    if (m_timer)
        m_timer->stop();
}

void QVFiveDayTimeChart::resumeTimer()
{
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(1000);
        connect(m_timer, &QTimer::timeout, this, &QVFiveDayTimeChart::timerHandler);
    }
    // Starting an active QTimer restarts its interval, so repeated calls within a second would
    // keep putting off the tick.
    if (!m_timer->isActive())
        m_timer->start();
}

void QVFiveDayTimeChart::setAllowPushLogic(bool allow)
{
    if (allow == m_allowPushLogic)
        return;
    m_allowPushLogic = allow;
    // Switching off cancels nothing: the subscriptions and the timer stay, and pushCallback drops
    // what arrives. Switching on orders everything afresh.
    if (allow)
        handlePushLogic(true);
}

// Brings subscriptions and timer in line with the current security. Without `force`, an existing
// order is left alone and only the timer is resumed.
void QVFiveDayTimeChart::handlePushLogic(bool force)
{
    if (!_supportPush()) {
        cancelPushLogic();
        return;
    }
    if (force || !m_orderedItem) {
        // The old orders go first: orderStock overwrites m_orderedItem, after which the previous
        // security could no longer be cancelled. The second call also removes the push observer,
        // so running it after orderStock would leave the new orders without a listener.
        unSubscribeStockInfo();
        unSubscribeFiveDaySuperimposeStocks();
        const QVStockModel* m = m_entity->stockModel.get();
        orderStock(m->securityCode(), m->dataType(), m->name());
        subscribeFiveDaySuperimposeStocks();
    }
    resumeTimer();
}

// Leaves m_orderedItem empty, so the next handlePushLogic orders again even when not forced.
void QVFiveDayTimeChart::cancelPushLogic()
{
    unSubscribeStockInfo();
    unSubscribeFiveDaySuperimposeStocks();
    pauseTimer();
}

void QVFiveDayTimeChart::subscribeFiveDaySuperimposeStocks()
{
    for (const auto& item : std::as_const(m_arrSuperimpose)) {
        const QVStockModel* m = item && item->chartEntity ? item->chartEntity->stockModel.get() : nullptr;
        if (m)
            orderStock(m->securityCode(), m->dataType(), m->name());
    }
}

void QVFiveDayTimeChart::unSubscribeFiveDaySuperimposeStocks()
{
    // Cancels what was really ordered, not what m_arrSuperimpose holds now, since that list may
    // have changed in between.
    const QList<QVStockItem> items = std::exchange(m_arrOrderedItems, {});
    for (const QVStockItem& item : items)
        cancelStock(item.securityCode(), item.dataType());
    // This observer serves the chart's own security too. After this call no push reaches
    // pushCallback until orderStock adds it again, which is why both callers here drop the own
    // order as well.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, fdPushName());
    m_observingPush = false;
}

void QVFiveDayTimeChart::unSubscribeStockInfo()
{
    if (!m_orderedItem)
        return;
    const QVStockItem item = *std::exchange(m_orderedItem, std::nullopt);
    cancelStock(item.securityCode(), item.dataType());
}

void QVFiveDayTimeChart::orderStock(const QString& code, const QString& dataType, const QString& name)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    const QVStockItem item(code, name, dataType);
    // The code alone decides where an order is kept: the chart's own goes to m_orderedItem, any
    // other to the list, where a repeated code is subscribed once and keeps its first entry.
    if (code == securityCode()) {
        m_orderedItem = item;
    } else {
        for (const QVStockItem& known : std::as_const(m_arrOrderedItems))
            if (known.securityCode() == code)
                return;
        m_arrOrderedItems.append(item);
    }
    // One observer handles the pushes of all codes; pushCallback tells them apart by the code
    // inside the message. It is in place before the subscription is sent.
    if (!m_observingPush) {
        m_observingPush = true;
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this, [this](const QVNotification& n) { pushCallback(n); }, fdPushName());
    }
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("11"), fdTopicParameters(code, dataType), CommonTools::generalRequestID(this), this);
}

void QVFiveDayTimeChart::cancelStock(const QString& code, const QString& dataType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // The arguments mirror those in orderStock, so that the cancel names the same subscription.
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("11"), fdTopicParameters(code, dataType), CommonTools::generalRequestID(this), this);
}

std::shared_ptr<KLineChartEntity> QVFiveDayTimeChart::targetEntity(const QString& code) const
{
    return qv::entityForCode(m_entity, m_arrSuperimpose, code);
}

void QVFiveDayTimeChart::pushCallback(const QVNotification& n)
{
    // An empty m_orderedItem means the orders were cancelled, so a push still arriving late is
    // ignored.
    if (!m_allowPushLogic || !isAppeared() || !m_orderedItem || !_supportPush())
        return;
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    StatisticsNotify push;
    // UnpackTo fails when the payload holds another message type, which drops it here.
    if (!any || !any->UnpackTo(&push))
        return;
    applyPush(QString::fromStdString(push.stockcode()), push);
}

void QVFiveDayTimeChart::applyPush(const QString& stockCode, const StatisticsNotify& push)
{
    // A push without a last price is skipped whole, its other fields included.
    if (!m_entity || push.lastprice().empty())
        return;
    const auto target = targetEntity(stockCode);
    if (!target || !target->stockModel)
        return;
    const auto [hour, minute] = qv::pushHourMinute(push.timestamp(), m_pushClock);
    if (!qv::pushMarketAccepted(m_marketType, target->stockModel->marketType(), hour, minute))
        return;
    // Must run before lastPrice() is read below, which takes the price from the updated model. The
    // model is updated even when too few days are loaded to redraw.
    KLineCommon::parsePushStockInfo(push, target->stockModel.get());
    // The newest minute follows the last price; only a full five days are touched.
    if (target->fiveDayRecords.size() < qv::kFiveDayColumns)
        return;
    const auto& day = target->fiveDayRecords.last();
    if (!day || day->records.isEmpty() || !day->records.constLast() || day->records.constLast()->timestamp.isEmpty())
        return;
    const QString price = target->stockModel->lastPrice();
    // An empty price keeps the one the minute already has.
    if (!price.isEmpty())
        day->records.constLast()->price = price;
    beginDelayAction();
}

void QVFiveDayTimeChart::beginDelayAction()
{
    qv::throttledPushReload(*m_delayModel, this, [this] { reloadData(); });
}

void QVFiveDayTimeChart::timerHandler()
{
    qv::MinuteTickInput in;
    in.appeared = isAppeared();
    in.hasSecurity = !securityCode().isEmpty();
    in.tradingDay = true; // a non-trading day is not trading time: the timer ticks on
    // Otherwise the remaining inputs keep their defaults, and minuteTick decides from the first
    // two.
    if (in.appeared && in.hasSecurity) {
        if (m_serverTick) {
            // When set, the hook supplies trading state and second together, replacing both
            // isTrading() and the local timestamper.
            const ServerTick tick = m_serverTick();
            in.trading = tick.trading;
            in.second = tick.second;
        } else {
            in.trading = isTrading();
            in.second = QVTimestamper::shareTimestamper().tickSecond();
        }
        in.supportPush = _supportPush();
    }
    // Without push support the timer stops itself, and handlePushLogic will not resume it until
    // the security supports push.
    if (in.appeared && in.hasSecurity && !in.supportPush) {
        pauseTimer();
        return;
    }
    switch (qv::minuteTick(in)) {
    case qv::MinuteTick::Nothing: return;
    case qv::MinuteTick::Pause: pauseTimer(); return;
    case qv::MinuteTick::AskHost:
        // With no delegate the tick passes without effect and the timer keeps running.
        if (auto* d = m_delegate.get())
            d->fiveDayTimeChartStepOverMinute(this);
        return;
    }
}

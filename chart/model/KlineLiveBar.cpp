/*
 * Keeps the last bar of a K-line chart current from quote pushes and calls the host's hooks from a
 * one-second timer. handlePushLogic decides from the security and its adjustment whether to
 * subscribe, to run on the timer alone or to stop, and the market-open and permission
 * notifications go through it to renew the subscriptions. A push is matched by its code to the
 * main or a superimposed entity; it updates that entity's stock model first, then its last record,
 * and then asks for a redraw through a delayer that limits the rate. The main subscription lives
 * in m_orderedItem and the superimposed ones in m_arrOrderedItems, but they share the same
 * observers, so the order of subscribing and unsubscribing matters.
 */
#include "chart/model/KlineLiveBar.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/session/QVMarketPermission.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr int kStatisticsNotify = 0;
constexpr int kGreyMarketNotify = 20;

QString livePushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

// For comparisons only: the bar keeps the text of the figure itself, so single precision costs it
// no digits.
float liveFloat(const QString& text) { return float(qv::textDoubleValue(text)); }

// The periods whose last bar takes high, low and totals straight from the day's snapshot; other
// periods go through updateRecord.
bool isDayPeriod(qint64 type) { return type == 2 || type == 3 || type == 4 || type == 11 || type == 12; }

bool isHkExchangeIndex(const QVStockModel& m)
{
    return m.marketType() == 0 && CommonTools::isExchangeIndexType(int(m.stockType()));
}

// The shared quote-push connection. Each call carries a fresh request id of the bar's.
class SocketLivePort : public KlineLivePort {
public:
    explicit SocketLivePort(KlineLiveBar* bar) : m_bar(bar), m_handler(std::make_unique<ChartVIewDataRequestHandel>())
    {
        m_handler->setDelegate(bar);
    }
    // Clears the delegate set in the constructor, so the handler is left without a pointer to the
    // bar.
    ~SocketLivePort() override { m_handler->setDelegate(nullptr); }
    void subscribe(const QVStockItem& item) override
    {
        QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
            0, QStringLiteral("11"), parameters(item), CommonTools::generalRequestID(m_bar), m_bar);
    }
    void unsubscribe(const QVStockItem& item) override
    {
        QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
            0, QStringLiteral("11"), parameters(item), CommonTools::generalRequestID(m_bar), m_bar);
    }
    void reqBaseStockInfo(const QString& code, const QString& dataType) override
    {
        m_handler->reqBaseStockInfo(code, dataType, QStringLiteral("kline"));
    }

private:
    static QVariant parameters(const QVStockItem& item)
    {
        return QVariantList{QVariant(QVariantList{item.securityCode(), item.dataType()})};
    }
    KlineLiveBar* m_bar;
    std::unique_ptr<ChartVIewDataRequestHandel> m_handler;
};

} // namespace

KlineLiveBar::KlineLiveBar(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &KlineLiveBar::timerHandler);
}

// The observers registered here are callbacks that capture this, so both centres must drop them
// before the object is gone.
KlineLiveBar::~KlineLiveBar()
{
    m_timer.stop();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

// Creates the socket port on first use; a port that is already set is kept, which allows another
// implementation to be put in its place.
KlineLivePort& KlineLiveBar::port()
{
    if (!m_port)
        m_port = std::make_shared<SocketLivePort>(this);
    return *m_port;
}

// ---------------------------------------------------------------- subscription

void KlineLiveBar::setupKlinePush()
{
    // The flag keeps a repeated call from registering the two notifications again; the timer is
    // resumed either way.
    if (!m_observing) {
        m_observing = true;
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this,
            [this](const QVNotification& n) {
                // A notification without a valid object becomes an empty option, which
                // fetchPushBaseStockInfo treats as a reason to renew without asking about the
                // market.
                const QVariant open = QVSocketNotifyCenter::objectOf(n);
                fetchPushBaseStockInfo(open.isValid() ? std::optional<int>(open.toInt()) : std::nullopt);
            },
            QString::fromLatin1(KSMarketOpenTypeNotification));
        QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
                hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
            });
    }
    setupTimer();
}

// Brings subscriptions and timer into line with the present security. Without force, an existing
// main subscription is left alone and just the timer is resumed, so repeated calls cost no new
// requests; with force, everything is cancelled and requested again.
void KlineLiveBar::handlePushLogic(bool force)
{
    const QVStockModel* main = kLineEntity ? kLineEntity->stockModel.get() : nullptr;
    if (backwardAdjusted()) {
        // Never subscribed; the timer still calls the host.
        cancelPushLogic();
        setupTimer();
        if (force && main)
            reqBaseStockInfo(main->securityCode(), main->dataType());
        return;
    }
    if (main && KLineCommon::supportHQPush(stockItem) && main->stockType() != 7 && main->stockType() != 8) {
        if (force || !m_orderedItem) {
            // Both cancellations must precede the new requests, because cancelling removes the
            // shared observers. The main one goes first: it empties m_orderedItem, so the
            // superimposed cancellation does not register the observers again for it.
            unSubscribeStockInfo();
            unSubscribeSuperimposeStocks();
            reqBaseStockInfo(main->securityCode(), main->dataType());
            reqOrderStockInfo(main->securityCode(), main->dataType(), main->name());
            subscribeSuperimposeStocks();
        }
        resumeTimer();
        return;
    }
    cancelPushLogic();
}

void KlineLiveBar::cancelPushLogic()
{
    unSubscribeStockInfo();
    unSubscribeSuperimposeStocks();
    pauseTimer();
}

void KlineLiveBar::fetchPushBaseStockInfo(std::optional<int> openType)
{
    if (!openType
        || CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(marketType), int(stockType), *openType))
        handlePushLogic(true);
}

// Renews the subscriptions when the switched permission concerns the main security's market and
// type; without a main security nothing happens.
void KlineLiveBar::hqPermissionSwitch(qint64 permissionMask)
{
    const QVStockModel* main = kLineEntity ? kLineEntity->stockModel.get() : nullptr;
    if (main
        && CommonTools::shouldRefreshHQPermissinForMarketStockType(permissionMask, int(main->marketType()),
                                                                   int(main->stockType())))
        handlePushLogic(true);
}

void KlineLiveBar::reqBaseStockInfo(const QString& code, const QString& dataType)
{
    if (!code.isEmpty())
        port().reqBaseStockInfo(code, dataType);
}

void KlineLiveBar::reqOrderStockInfo(const QString& code, const QString& dataType, const QString& name)
{
    if (backwardAdjusted() || code.isEmpty())
        return;
    const QVStockItem item = QVStockItem::itemWithCode(code, name, dataType);
    const QVStockModel* main = kLineEntity ? kLineEntity->stockModel.get() : nullptr;
    // The code decides where the request is remembered: the main security's in m_orderedItem,
    // others in the list. unSubscribeStockInfo and unSubscribeSuperimposeStocks rely on this split
    // to cancel the right ones.
    if (main && code == main->securityCode())
        m_orderedItem = item;
    else
        m_arrOrderedItems.append(item);
    // The centre keeps one registration per observer and name.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pushCallback(n); }, livePushName(kStatisticsNotify));
    // The statistics observer is already registered at this point, so a push that follows the
    // subscription at once finds its receiver.
    port().subscribe(item);
    if (isPreIpo)
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this, [this](const QVNotification& n) { pushCallback(n); }, livePushName(kGreyMarketNotify));
}

// Removes the observers of the whole bar, not just those for this code. A caller that keeps
// another security subscribed has to register them again afterwards.
void KlineLiveBar::reqUnOrderStockInfo(const QString& code, const QString& dataType)
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, livePushName(kStatisticsNotify));
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, livePushName(kGreyMarketNotify));
    port().unsubscribe(QVStockItem::itemWithCode(code, QString(), dataType));
}

void KlineLiveBar::unSubscribeStockInfo()
{
    // With nothing ordered this returns before the observers are touched, so it can be called
    // repeatedly.
    if (!m_orderedItem)
        return;
    const QVStockItem item = *m_orderedItem;
    reqUnOrderStockInfo(item.securityCode(), item.dataType());
    m_orderedItem.reset();
}

void KlineLiveBar::subscribeSuperimposeStocks()
{
    for (const auto& obj : std::as_const(arrSuperimpose))
        if (obj && obj->chartEntity && obj->chartEntity->stockModel) {
            const QVStockModel& m = *obj->chartEntity->stockModel;
            reqOrderStockInfo(m.securityCode(), m.dataType(), m.name());
        }
}

void KlineLiveBar::unSubscribeSuperimposeStocks()
{
    if (m_arrOrderedItems.isEmpty())
        return;
    // The loop runs over a copy with the member already empty, so a call that comes back here
    // during the loop finds nothing left to cancel.
    const QList<QVStockItem> items = m_arrOrderedItems;
    m_arrOrderedItems.clear();
    for (const QVStockItem& item : items)
        reqUnOrderStockInfo(item.securityCode(), item.dataType());
    // Unsubscribing a superimposed security also stopped the observers the main one shares.
    if (m_orderedItem) {
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this, [this](const QVNotification& n) { pushCallback(n); }, livePushName(kStatisticsNotify));
        if (isPreIpo)
            QVSocketNotifyCenter::defaultCenter().addObserver(
                this, [this](const QVNotification& n) { pushCallback(n); }, livePushName(kGreyMarketNotify));
    }
}

// ---------------------------------------------------------------- timer

void KlineLiveBar::setupTimer()
{
    resumeTimer();
}

void KlineLiveBar::pauseTimer()
{
    m_timer.stop();
}

void KlineLiveBar::resumeTimer()
{
    // An active timer is left as it is, so frequent calls neither shift its rhythm nor queue extra
    // immediate ticks.
    if (m_timer.isActive())
        return;
    m_timer.start();
    // Resuming fires at once, then every second.
    QTimer::singleShot(0, this, [self = QPointer<KlineLiveBar>(this)] {
        // The tick is queued, not called directly, so the timer may have been paused in between;
        // in that case it is dropped.
        if (self && self->isTimerRunning())
            self->timerHandler();
    });
}

void KlineLiveBar::timerHandler()
{
    // A hidden chart skips the tick but leaves the timer running, so the hooks resume by
    // themselves once it is visible again.
    if (!isAppeared || !kLineEntity || (hooks.onScreen && !hooks.onScreen()))
        return;
    const qint64 s = hooks.serverSecond ? hooks.serverSecond() : QVTimestamper::shareTimestamper().tickSecond();
    const auto step = [this] {
        if (hooks.klineChartStepOverMinute)
            hooks.klineChartStepOverMinute();
    };
    const auto fourth = [this] {
        if (hooks.klineChart4SecCallbackInTrading)
            hooks.klineChart4SecCallbackInTrading();
    };
    // Backward-adjusted charts have no push, so every fourth second the host is called whatever
    // the trading hours. The step hook additionally needs a security that supports automatic
    // refresh.
    if (backwardAdjusted()) {
        if (s % 4 == 0) {
            if (KLineCommon::supportAutoRefresh(stockItem))
                step();
            fourth();
        }
        return;
    }
    if (!m_orderedItem)
        return;
    // Outside trading the timer stops itself, and no later tick can restart it; that takes a call
    // to resumeTimer, as setupKlinePush and handlePushLogic make.
    if (!isTrading() || !KLineCommon::supportHQPush(stockItem)) {
        pauseTimer();
        return;
    }
    if (kLineEntity->entityType < 5 || kLineEntity->entityType > 10 || kLineEntity->records.isEmpty())
        return;
    // The cadence follows the clock second, not a tick count: at second 9 the step hook runs, at 8
    // the other one, and at 12 both, step first.
    if (s % 3 == 0)
        step();
    if (s % 4 == 0)
        fourth();
}

bool KlineLiveBar::isTradeTimeForStock(const KLineChartEntity& entity) const
{
    // A hook set by the host replaces the whole decision, including the check for a trading day.
    if (hooks.isTradeTime)
        return hooks.isTradeTime(entity);
    const QVStockModel* m = entity.stockModel.get();
    if (!m)
        return false;
    const qint64 block = kLineEntity && kLineEntity->stockModel ? stockItem.aBlockType() : 0;
    return KLineCommon::_isTradingTimeForMarket(m->marketType(), m->stockType(), block, isPreIpo)
        && QVTimestamper::shareTimestamper().isTradingDayForMarket(int(marketType));
}

// One trading security is enough, so the timer keeps going for a superimposed security while the
// main one's market is closed.
bool KlineLiveBar::isTrading() const
{
    if (kLineEntity && isTradeTimeForStock(*kLineEntity))
        return true;
    for (const auto& obj : arrSuperimpose)
        if (obj && obj->chartEntity && isTradeTimeForStock(*obj->chartEntity))
            return true;
    return false;
}

// ---------------------------------------------------------------- pushes

std::shared_ptr<KLineChartEntity> KlineLiveBar::isSuperimposeData(const QString& code) const
{
    // The first entity with this code is returned, and null when none has it; callers treat null
    // as data that does not concern the chart.
    for (const auto& obj : arrSuperimpose)
        if (obj && obj->chartEntity && obj->chartEntity->stockModel
            && obj->chartEntity->stockModel->securityCode() == code)
            return obj->chartEntity;
    return nullptr;
}

bool KlineLiveBar::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data)
{
    const QString code = QString::fromStdString(data.securitycode());
    std::shared_ptr<KLineChartEntity> target;
    if (kLineEntity && kLineEntity->stockModel && code == kLineEntity->stockModel->securityCode())
        target = kLineEntity;
    else
        target = isSuperimposeData(code);
    // An answer for a security that is no longer on the chart is dropped, yet still reported as
    // handled.
    if (!target || !target->stockModel)
        return true;
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(data), target->stockModel.get());
    KLineCommon::adjustStockInfoEntity(target->stockModel.get());
    if (hooks.didReceivedStockBaseInfo)
        hooks.didReceivedStockBaseInfo(code);
    return true;
}

void KlineLiveBar::pushCallback(const QVNotification& notification)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(notification);
    StatisticsNotify push;
    if (!any || !any->UnpackTo(&push))
        return;
    pushCallback(push);
}

void KlineLiveBar::pushCallback(const StatisticsNotify& push)
{
    if (backwardAdjusted() || !KLineCommon::supportHQPush(stockItem))
        return;
    // A payload that did not unpack as statistics carries none of the three.
    if (push.lastprice().empty() && push.volume().empty() && push.turnover().empty())
        return;
    // Requiring m_orderedItem drops a push that arrives after the main subscription was cancelled.
    if (!kLineEntity || !kLineEntity->stockModel || !m_orderedItem)
        return;
    const QString code = QString::fromStdString(push.stockcode());
    const std::shared_ptr<KLineChartEntity> target =
        code == kLineEntity->stockModel->securityCode() ? kLineEntity : isSuperimposeData(code);
    if (!target || !target->stockModel)
        return;
    // The snapshot takes the push even while the chart is hidden.
    KLineCommon::parsePushStockInfo(push, target->stockModel.get());
    adjustLastDayKlineRecordForKEntity(target.get());
}

void KlineLiveBar::adjustLastDayKlineRecordForKEntity(KLineChartEntity* entity)
{
    // The main entity must have records even when a superimposed one is being updated. On a hidden
    // chart the record stays as it is, although the stock model has already taken the push.
    if (!isAppeared || !kLineEntity || kLineEntity->records.isEmpty() || !entity || entity->records.isEmpty()
        || !entity->stockModel)
        return;
    auto* last = dynamic_cast<KLineChartRecordEntity*>(entity->records.last().get());
    if (!last)
        return;
    const QVStockModel& m = *entity->stockModel;
    const qint64 period = entity->entityType;
    if (isDayPeriod(period)) {
        // A figure that is 0 or unreadable leaves the bar's value alone, so a push before the
        // first trade cannot wipe out the close, high or low.
        if (liveFloat(m.lastPrice()) > 0)
            last->price = m.lastPrice();
        if (liveFloat(m.highPrice()) > 0 && liveFloat(m.highPrice()) > liveFloat(last->high))
            last->high = m.highPrice();
        if (liveFloat(m.lowPrice()) > 0 && !(liveFloat(m.lowPrice()) > liveFloat(last->low)))
            last->low = m.lowPrice();
        const bool hkIndex = isHkExchangeIndex(m);
        // Period 2 covers a single day, so the day's totals replace those of the bar. Exchange
        // indexes of market 0 carry turnover in the volume field.
        if (period == 2) {
            last->volume = hkIndex ? m.turnOver() : m.volume();
            last->amount = m.turnOver();
        } else {
            // Longer periods add today to a base that is not written here: with a base of 12000
            // and 3000 today the bar shows 15000, and a later push with 3100 gives 15100 instead
            // of adding twice.
            const double base = std::trunc(qv::textDoubleValue(hkIndex ? last->turnOverNotCurrent : last->volumeNotCurrent));
            const double today = hkIndex ? double(qv::textLongLongValue(m.turnOver())) : qv::textDoubleValue(m.volume());
            last->volume = QString::number(qv::integerPartOf(base + today).value_or(0));
            last->amount = qv::numberText(qv::textDoubleValue(last->turnOverNotCurrent)
                                          + double(qv::textLongLongValue(m.turnOver())));
        }
    } else {
        resetLastRecordNew(*entity, *entity, marketType);
        // updateRecord leaves early for a bar without a timestamp, before it sets the price; the
        // close is set here in that case too.
        if (liveFloat(m.lastPrice()) > 0)
            last->price = m.lastPrice();
    }
    beginDelayAction();
}

void KlineLiveBar::resetLastRecordNew(const KLineChartEntity& source, KLineChartEntity& entity, qint64 chartMarket)
{
    if (entity.records.isEmpty())
        return;
    if (auto* last = dynamic_cast<KLineChartRecordEntity*>(entity.records.last().get()))
        updateRecord(*last, entity, source, chartMarket);
}

// Sets the close of a minute bar and, where the snapshot allows, derives the bar's own volume and
// amount from day totals by subtracting what earlier bars had reached. The bar must belong to the
// entity's records, otherwise just its close changes.
void KlineLiveBar::updateRecord(KLineChartRecordEntity& last, KLineChartEntity& entity, const KLineChartEntity& source,
                                qint64 chartMarket)
{
    if (last.timestamp.isEmpty() || !source.stockModel || !entity.stockModel)
        return;
    const QVStockModel& m = *source.stockModel;
    if (liveFloat(m.lastPrice()) <= 0)
        return;
    last.price = m.lastPrice();
    qsizetype i = -1;
    // Searched from the end, because resetLastRecordNew passes the last record and the first
    // comparison then matches.
    for (qsizetype k = entity.records.size() - 1; k >= 0; --k)
        if (entity.records[k].get() == &last) {
            i = k;
            break;
        }
    if (i < 0)
        return;
    // The minute bar of an ordinary Hong Kong, A-share or Singapore security changes only its close.
    const QVStockModel& own = *entity.stockModel;
    if (!CommonTools::isIndexType(int(own.stockType())) && chartMarket != 2)
        return;
    qint64 t = 0, v = 0;
    // Picks the day totals to measure against: t is turnover and v volume. Securities of market 0
    // use turnover for both, so their volume fields hold turnover as well.
    if (chartMarket == 2) {
        t = qv::textLongLongValue(m.currentTurnOver());
        if (own.marketType() == 0)
            v = t;
        else
            v = qv::textLongLongValue(
                CommonTools::isUSOptionTypeStockType(int(m.marketType()), int(m.stockType())) ? m.volume()
                                                                                               : m.currentVolume());
    } else {
        t = qv::textLongLongValue(m.turnOver());
        v = own.marketType() == 0 ? t : qv::textLongLongValue(m.volume());
    }
    // Without usable totals the close set above stands and volume and amount stay as they were;
    // going on would subtract from 0 and make them negative.
    if ((own.marketType() == 0 && t == 0) || v == 0)
        return;
    qint64 barVolume = 0;
    double barAmount = 0;
    const auto* prev = i > 0 ? dynamic_cast<const KLineChartRecordEntity*>(entity.records[i - 1].get()) : nullptr;
    if (i == 0 || !prev) {
        // The only bar: its day totals before it are what it held less its own volume and amount,
        // kept from push to push (the bar's cumulative fields include the bar).
        const qint64 startVolume = qv::textLongLongValue(last.volumeNotCurrent) - qv::textLongLongValue(last.volume);
        const double startAmount = qv::textDoubleValue(last.turnOverNotCurrent) - qv::textDoubleValue(last.amount);
        barVolume = v - startVolume;
        barAmount = double(t) - startAmount;
    } else if (KLineCommon::isSameTradingDay(*prev, last, &entity)) {
        // Within one day the previous bar's cumulative value is subtracted: a day total of 5000
        // after 4200 leaves 800 for this bar.
        barVolume = v - qv::textLongLongValue(prev->volumeNotCurrent);
        barAmount = double(t) - qv::textDoubleValue(prev->turnOverNotCurrent);
    } else {
        // The first bar of a day: the day totals are its own and its cumulative values.
        barVolume = v;
        barAmount = double(t);
    }
    // The cumulative fields are written after the calculation, because the case of a single bar
    // still needs their old values to find the start.
    last.volumeNotCurrent = QString::number(v);
    last.turnOverNotCurrent = QString::number(t);
    last.volume = QString::number(barVolume);
    last.amount = qv::numberText(barAmount);
}

void KlineLiveBar::reDrawView()
{
    if (hooks.reDrawView)
        hooks.reDrawView();
}

// Redraws at once when the interval since the delayer's date has passed, otherwise after the rest
// of it. Nothing is drawn while the newest bar is scrolled out of view; its record has been
// updated all the same.
void KlineLiveBar::beginDelayAction()
{
    if (hooks.lastVisibleIdxIsLastPoint && !hooks.lastVisibleIdxIsLastPoint())
        return;
    // The chart's own frequency takes precedence over the client setting, and kMinRedrawSeconds is
    // the lower bound for either.
    const double frequency = pushFrequencyNum.value_or(QVClientConfig::shareClientConfig().pushFrequencyNum());
    const double interval = std::max(frequency, kMinRedrawSeconds);
    const QDateTime now = m_pushDelayer.now();
    const QDateTime last = m_pushDelayer.date();
    // A date that was never set counts as long ago, so the first push is drawn without delay.
    const double elapsed = last <= DelayTimeModel::distantPast() ? 1e9 : double(last.msecsTo(now)) / 1000.0;
    if (elapsed >= interval) {
        // A pending redraw is cancelled first, since this one already shows its data and a second
        // would follow needlessly.
        m_pushDelayer.cancelDelayAction();
        reDrawView();
        m_pushDelayer.setDate(now);
        return;
    }
    QPointer<KlineLiveBar> self(this);
    m_pushDelayer.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->reDrawView();
    });
    // With an interval of 3 s and 1.2 s elapsed, the delay is 1.8 s. The redraw reads the records
    // when it runs, so pushes arriving meanwhile are included.
    m_pushDelayer.beginDelayAction(interval - elapsed);
}

} // namespace qv

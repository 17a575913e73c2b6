// The live side of the time-sharing chart: quote-push subscriptions of the chart's own and
// superimposed securities, the last-minute rewrite, the redraw throttle, the minute timer that
// asks the host for new minutes, and the ten-level depth feed of the depth map.
#include "chart/QVTimeChart.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVChartRecord.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/model/TimeChartLive.h"
#include "chart/model/TimeChartShared.h"
#include "models/chart/UsSession.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/push/DelayTimeModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QTimer>

namespace {

// Bound into each observer at subscription, so that one callback can tell by which feed a push
// came and apply that feed's session rule.
enum Feed { RegularFeed, BfAftFeed, OvernightFeed };

constexpr int kRegularNotify = 0;
constexpr int kGreyNotify = 20;
constexpr int kBfAftNotify = 33;
constexpr int kOvernightNotify = 60;
constexpr int kDepthNotify = 9;
constexpr int kGreyDepthNotify = 22;
constexpr int kBfAftRequest = 10107;
constexpr int kOvernightRequest = 10150;
constexpr int kTenLevelRequest = 69;

// Pushes and answers to requests have separate name prefixes, so the same type number in both does
// not mix them up.
QString pushName(int type) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type); }
QString answerName(int type) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type); }
QVariant topicParameters(const QString& code, const QString& dataType)
{
    // A list holding one pair of code and data type. Subscribing and cancelling both build it
    // here, so that a cancel names exactly what was subscribed.
    return QVariantList{QVariant(QVariantList{code, dataType})};
}
QString text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

void QVTimeChart::setupTimeChartPush()
{
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &QVTimeChart::timerHandler);
    resumeTimer();
    // From the start, so that a chart without live data yet subscribes once the rights or the
    // market allow it.
    observeNotifications();
}

void QVTimeChart::observeNotifications()
{
    if (m_observing)
        return;
    m_observing = true;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (!m_allowPushLogic)
                return;
            const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
            // Forced, because an ordered security would otherwise keep its old subscription and
            // only have its timer resumed.
            if (CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_marketType), int(m_stockType),
                                                                             openType))
                handlePushLogic(true);
        },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            if (!m_allowPushLogic || !m_stockItem)
                return;
            const qint64 mask = n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong();
            if (CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_stockItem->marketType()),
                                                                       int(m_stockItem->stockType())))
                handlePushLogic(true);
        });
}

// Registers once, and only for chart type 1. A call made under another type leaves the flag unset,
// so a later call can still register.
void QVTimeChart::observeUsSessionChanges()
{
    if (m_timeChartType != 1 || m_observingUsSession)
        return;
    m_observingUsSession = true;
    QVNotificationCenter::defaultCenter().addObserver(this, QVClientConfig::KStockBefAfterMarketNotification,
                                                      [this](const QVNotification&) {
                                                          if (m_allowPushLogic && m_marketType == 2)
                                                              handlePushLogic(true);
                                                      });
}

bool QVTimeChart::_supportPush() const
{
    if (m_timeChartType == 2 || !m_stockItem)
        return false;
    // The right to pushes depends on the session as well as on the security, so the same security
    // can gain or lose it when the trade type changes.
    return KLineCommon::supportHQPush(*m_stockItem, qv::marketTimeOfUsSession(qv::usSessionOf(m_timeTradeType)));
}

bool QVTimeChart::isTrading() const
{
    // Without an entity or its model the block type falls back to 0, and the other fields still
    // decide.
    const qint64 board = m_entity && m_entity->stockModel ? m_entity->stockModel->aBlockType() : 0;
    return qv::chartMarketTrading(m_marketType, m_stockType, board, m_timeTradeType, _isEarlyClose(), m_isPreIpo);
}

bool QVTimeChart::isMinuteTimerRunning() const { return m_timer && m_timer->isActive(); }

void QVTimeChart::pauseTimer()
{
    if (m_timer)
        m_timer->stop();
}

void QVTimeChart::resumeTimer()
{
    // A running timer is left alone: every redraw passes through here, and firing at once on each
    // would ask the host for minutes again on every answer during a third second.
    if (!m_timer || m_timer->isActive())
        return;
    m_timer->start();
    // Fires at once, then every second.
    QTimer::singleShot(0, this, [self = QPointer<QVTimeChart>(this)] {
        // The timer may have been paused between its start and this queued call; a paused chart
        // must not tick once more.
        if (self && self->isMinuteTimerRunning())
            self->timerHandler();
    });
}

void QVTimeChart::setAllowPushLogic(bool allow)
{
    if (allow == m_allowPushLogic)
        return;
    m_allowPushLogic = allow;
    if (allow)
        handlePushLogic(true);
    else
        cancelPushLogic();
}

// Brings subscriptions and timer in line with the present switch and rights; without either,
// everything is cancelled. Unless forced, a chart whose security is already ordered goes straight
// to the timer, so repeated calls do not subscribe again. A forced call drops all feeds and builds
// them anew from the entity's model. Without a model the code is empty, and the requests and
// orders for the chart's own security return at once.
void QVTimeChart::handlePushLogic(bool force)
{
    if (!m_allowPushLogic || !_supportPush()) {
        cancelPushLogic();
        return;
    }
    if (force || !m_orderedItem) {
        unSubscribeTradeLvlData();
        // The chart's own security is cancelled before the superimposed ones. This empties
        // m_orderedItem; otherwise unSubscribeTimeSuperimposeStocks would find it set and
        // subscribe the security again in the middle of the teardown.
        unSubscribeStockInfo();
        unSubscribeTimeSuperimposeStocks();
        const QVStockModel* model = m_entity ? m_entity->stockModel.get() : nullptr;
        const QString code = model ? model->securityCode() : QString();
        const QString dataType = model ? model->dataType() : QString();
        reqBaseStockInfo(code, dataType);
        _orderAllStockInfo(code, dataType, model ? model->name() : QString());
        subscribeTimeSuperimposeStocks();
        reqOrderTradeLvlData(code, dataType);
    }
    resumeTimer();
}

void QVTimeChart::cancelPushLogic()
{
    // The same order as in handlePushLogic: with the own security gone first, dropping the
    // superimposed ones does not bring it back.
    unSubscribeTradeLvlData();
    unSubscribeStockInfo();
    unSubscribeTimeSuperimposeStocks();
    pauseTimer();
}

void QVTimeChart::subscribeTimeSuperimposeStocks()
{
    for (const auto& item : std::as_const(m_arrSuperimpose)) {
        const QVStockModel* m = item && item->chartEntity ? item->chartEntity->stockModel.get() : nullptr;
        if (m)
            _orderAllStockInfo(m->securityCode(), m->dataType(), m->name());
    }
}

void QVTimeChart::_orderAllStockInfo(const QString& code, const QString& dataType, const QString& name)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    const QVStockItem item(code, name, dataType);
    // The own security and the superimposed ones are remembered apart, each with its data type,
    // because a cancel needs the pair that was ordered even after the entity has changed.
    if (code == securityCode())
        m_orderedItem = item;
    else
        m_arrOrderedItems.append(item);
    const qv::TimeChartFeeds feeds = qv::timeChartFeeds(m_timeTradeType, m_isPreIpo, supportBfAft(),
                                                        supportUSOverNight());
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    const QVariant parameters = topicParameters(code, dataType);
    const auto subscribe = [&](int notify, int feed, const char* topic) {
        // The observer is in place before the topic is subscribed, so that the first push already
        // finds it.
        center.addObserver(
            this, [this, feed](const QVNotification& n) { _handlePushCallBack(n, feed); }, pushName(notify));
        if (topic)
            manager.subscribePbPushWithSocketType(0, QString::fromLatin1(topic), parameters,
                                                  CommonTools::generalRequestID(this), this);
    };
    if (feeds.regular) {
        subscribe(kRegularNotify, RegularFeed, "11");
        // The grey-market notice has no topic of its own here: a null topic adds the observer and
        // sends no subscription beyond the regular one.
        if (feeds.greyMarket)
            subscribe(kGreyNotify, RegularFeed, nullptr);
    }
    if (feeds.bfAft)
        subscribe(kBfAftNotify, BfAftFeed, "23");
    if (feeds.overnight)
        subscribe(kOvernightNotify, OvernightFeed, "35");
}

void QVTimeChart::cancelFeeds(const QString& code, const QString& dataType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    const QVariant parameters = topicParameters(code, dataType);
    // All four observers and all three topics are cancelled, whichever were ordered: the trade
    // type may have changed since, so the feeds in use cannot be worked out again from it.
    // Observers are removed by name for the whole chart, not for one code.
    for (int notify : {kRegularNotify, kGreyNotify, kBfAftNotify, kOvernightNotify})
        center.removeObserver(this, pushName(notify));
    for (const char* topic : {"11", "23", "35"})
        manager.cancelPbSubscribeWithSocketType(0, QString::fromLatin1(topic), parameters,
                                                CommonTools::generalRequestID(this), this);
}

void QVTimeChart::unSubscribeStockInfo()
{
    if (!m_orderedItem)
        return;
    const QVStockItem item = *m_orderedItem;
    // Emptied before the cancel, working from a copy, so that a second call finds nothing left to
    // do.
    m_orderedItem.reset();
    cancelFeeds(item.securityCode(), item.dataType());
}

void QVTimeChart::unSubscribeTimeSuperimposeStocks()
{
    if (m_arrOrderedItems.isEmpty())
        return;
    // The list is emptied first and the cancels run over the taken copy. With A as the chart's own
    // security and B and C over it, B and C are cancelled, which also removes the observers A
    // relies on, and A is then ordered afresh below.
    const QList<QVStockItem> items = std::exchange(m_arrOrderedItems, {});
    for (const QVStockItem& item : items)
        cancelFeeds(item.securityCode(), item.dataType());
    // Cancelling stops the observers of every feed; the chart's own security keeps its pushes.
    if (m_orderedItem) {
        const QVStockItem own = *m_orderedItem;
        m_orderedItem.reset();
        _orderAllStockInfo(own.securityCode(), own.dataType(), own.identityName());
    }
}

void QVTimeChart::reqBaseStockInfo(const QString& code, const QString& dataType)
{
    if (!m_allowPushLogic || code.isEmpty() || dataType.isEmpty())
        return;
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    // The code is added to the chart's request id, so that the answer can be matched to its
    // entity: an id "x" and a code "700" give "x_700". snapshotCallback takes the code back from
    // behind the last underscore.
    const QString requestId = CommonTools::generalRequestID(this) + u'_' + code;
    if (supportBfAft()) {
        center.addObserver(
            this, [this](const QVNotification& n) { snapshotCallback(n, kBfAftRequest); }, answerName(kBfAftRequest));
        HqBfAfDataRequest r;
        r.set_securitycode(code.toStdString());
        r.set_datatype(dataType.toStdString());
        manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kBfAftRequest, &r, requestId);
    }
    if (supportUSOverNight()) {
        center.addObserver(
            this, [this](const QVNotification& n) { snapshotCallback(n, kOvernightRequest); },
            answerName(kOvernightRequest));
        HqOvernightDataRequest r;
        r.set_securitycode(code.toStdString());
        r.set_datatype(dataType.toStdString());
        manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kOvernightRequest, &r, requestId);
    }
}

std::shared_ptr<KLineChartEntity> QVTimeChart::targetEntity(const QString& code) const
{
    return qv::entityForCode(m_entity, m_arrSuperimpose, code);
}

void QVTimeChart::snapshotCallback(const QVNotification& n, int requestType)
{
    // Asked again when the answer arrives, because the session may have changed while the request
    // was on its way; a late answer must not write its price into the new session.
    const bool applies = requestType == kBfAftRequest ? supportBfAft() : supportUSOverNight();
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!applies || !response)
        return;
    const QString requestId = text(response->requestid());
    // Answers are announced by request type, so those to other objects' requests can turn up here
    // too; the id tells which are this chart's.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response->responsecode() != 0)
        return;
    const auto target = targetEntity(requestId.section(u'_', -1));
    if (!target || !target->stockModel)
        return;
    // Only the model's price and change fields are written. No record is touched and no redraw is
    // asked for here.
    QVStockModel* model = target->stockModel.get();
    if (requestType == kBfAftRequest) {
        HqBfAfDataResponse answer;
        if (!response->payload().UnpackTo(&answer))
            return;
        model->setLastPrice(text(answer.data().lastprice()));
        model->setHighAndLow(text(answer.data().highandlow()));
        model->setHighAndLowLimited(text(answer.data().highandlowlimited()));
    } else {
        HqOvernightDataResponse answer;
        if (!response->payload().UnpackTo(&answer))
            return;
        model->setLastPrice(text(answer.lastprice()));
        model->setHighAndLow(text(answer.highandlow()));
        model->setHighAndLowLimited(text(answer.highandlowlimited()));
    }
}

// Takes a push through a row of gates before it changes anything: the chart must be visible and
// allowed to push, the feed must fit the current trade type, and the push's session and time must
// fit the market. Only then are the model and the last minute rewritten. The code in the push
// picks the entity, so one handler serves the chart's own security and the superimposed ones.
void QVTimeChart::_handlePushCallBack(const QVNotification& n, int feed)
{
    if (!m_allowPushLogic || !isAppeared())
        return;
    // The regular feed does not apply under trade types 0 and 2; a regular push still under way
    // after a switch to one of them is dropped.
    if (feed == RegularFeed && (m_timeTradeType == 0 || m_timeTradeType == 2))
        return;
    if (feed == BfAftFeed && !supportBfAft())
        return;
    if (feed == OvernightFeed && !supportUSOverNight())
        return;
    if (!m_orderedItem || !_supportPush())
        return;
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    StatisticsNotify push;
    if (!any || !any->UnpackTo(&push))
        return;
    if (!qv::pushSessionAccepted(m_timeTradeType, push.mkttmtype()))
        return;
    if (!m_entity || push.lastprice().empty())
        return;
    const auto target = targetEntity(text(push.stockcode()));
    if (!target || !target->stockModel)
        return;
    const auto [hour, minute] = qv::pushHourMinute(push.timestamp());
    if (!qv::pushMarketAccepted(m_marketType, target->stockModel->marketType(), hour, minute))
        return;
    // The model is updated even when there are no minutes yet; the returns below only skip the
    // last record and the redraw.
    KLineCommon::parsePushStockInfo(push, target->stockModel.get());
    if (target->records.isEmpty())
        return;
    const auto& last = target->records.constLast();
    if (!last || last->timestamp.isEmpty())
        return;
    const QString price = target->stockModel->lastPrice();
    // The price of the existing last minute is replaced, and no minute is added: new ones come
    // through the host when the timer asks. If the last record says 10.20 and the push brings
    // 10.25, the line's end moves and the record count stays the same.
    if (!price.isEmpty())
        last->price = price;
    beginDelayAction();
}

void QVTimeChart::beginDelayAction()
{
    // Price and depth changes share one delay model, so a burst of both passes through the same
    // throttle.
    qv::throttledPushReload(*m_delayModel, this, [this] { reloadData(); });
}

void QVTimeChart::timerHandler()
{
    qv::MinuteTickInput in;
    in.appeared = isAppeared();
    in.hasSecurity = !securityCode().isEmpty();
    // For a chart that is hidden or has no security, neither clock nor rights are asked;
    // minuteTick decides on the defaults of the other fields.
    if (in.appeared && in.hasSecurity) {
        // When m_serverTick is set, it replaces the shared clock and isTrading altogether; the
        // push right is still the chart's own.
        if (m_serverTick) {
            const ServerTick tick = m_serverTick();
            in.trading = tick.trading;
            in.tradingDay = tick.tradingDay;
            in.second = tick.second;
        } else {
            const QVTimestamper& clock = QVTimestamper::shareTimestamper();
            in.trading = isTrading();
            // Only an answer that says today is no trading day pauses the timer. Before the first
            // one the clock has said nothing, and a futures contract trades in its sessions
            // regardless (isTrading): a pause then would outlast the answer, which resumes nothing.
            in.tradingDay = !clock.hasTradingDayFlags() || clock.isTradingDayForMarket(int(m_marketType));
            in.second = clock.tickSecond();
        }
        in.supportPush = _supportPush();
    }
    switch (qv::minuteTick(in)) {
    case qv::MinuteTick::Nothing: return;
    case qv::MinuteTick::Pause: pauseTimer(); return;
    // The chart does not fetch minutes itself. The delegate decides whether this second leads to a
    // request.
    case qv::MinuteTick::AskHost:
        if (auto* d = m_delegate.get())
            d->timeChartStepOverMinute(this);
        return;
    }
}

// ---------------------------------------------------------------- depth feed

bool QVTimeChart::_supportFSDepthMap() const
{
    // All conditions must hold together: the level-two right, chart type 1, the depth map switched
    // on, market 0 and a security that is no index. Pushes check this again, since the right or
    // the switch can change while the feed runs.
    return UserModel::currentUser().canReadLv2() && m_timeChartType == 1 && m_showDepth && m_marketType == 0
        && !CommonTools::isIndexType(int(m_stockType));
}

void QVTimeChart::reqOrderTradeLvlData(const QString& code, const QString& dataType)
{
    if (!_supportFSDepthMap() || code.isEmpty() || dataType.isEmpty())
        return;
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    const auto handler = [this](const QVNotification& n) { fullNotifyPushCallback(n); };
    center.addObserver(this, handler, pushName(kDepthNotify));
    if (KLineCommon::isGreyMarketStock(code))
        center.addObserver(this, handler, pushName(kGreyDepthNotify));
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("17"), topicParameters(code, dataType), CommonTools::generalRequestID(this), this);
    // Remembered for the cancel, which must name this security even if the chart has moved on to
    // another by then.
    m_depthItem = QVStockItem(code, QString(), dataType);
    // Followed before the full book is asked for, because levDataCallBack looks at whether the
    // moment is joined to choose between waiting and drawing through the throttle.
    followSharedMoment(code);
    reqForLevelData();
}

// Ties the depth redraws to a moment shared under the security's code. While joined, new levels
// collect in m_toldLvl and reach the drawn lists only in redrawAtMoment; an empty code is passed
// when the feed is dropped.
void QVTimeChart::followSharedMoment(const QString& code)
{
    const auto interval = [] { return qv::pushRedrawInterval(QVClientConfig::shareClientConfig().pushFrequencyNum()); };
    if (!m_moment.follow(code, this, interval, [this] { redrawAtMoment(); }))
        return;
    // Pending sides are forgotten and the collecting lists start as copies of what is drawn, so
    // that the next push changes the book on the screen and not one left from earlier.
    m_lvlWaiting[0] = m_lvlWaiting[1] = false;
    m_toldLvl[0] = m_buyLvl;
    m_toldLvl[1] = m_sellLvl;
}

void QVTimeChart::redrawAtMoment()
{
    if (!m_lvlWaiting[0] && !m_lvlWaiting[1])
        return;
    // Each side is taken over only if it changed, and its flag is cleared in the same step. A push
    // for the buy side alone leaves the drawn sell side as it was; with neither waiting there is
    // no redraw.
    if (std::exchange(m_lvlWaiting[0], false))
        m_buyLvl = m_toldLvl[0];
    if (std::exchange(m_lvlWaiting[1], false))
        m_sellLvl = m_toldLvl[1];
    reloadData();
}

void QVTimeChart::unSubscribeTradeLvlData()
{
    // Cancelled whenever a feed runs, whether or not the depth map still applies: a feed left
    // running after the map or the right went away would only cost bandwidth.
    followSharedMoment(QString());
    if (!m_depthItem)
        return;
    const QVStockItem item = *m_depthItem;
    m_depthItem.reset();
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    center.removeObserver(this, pushName(kDepthNotify));
    center.removeObserver(this, pushName(kGreyDepthNotify));
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("17"), topicParameters(item.securityCode(), item.dataType()),
        CommonTools::generalRequestID(this), this);
}

void QVTimeChart::reqForLevelData()
{
    const QString code = securityCode();
    const QString dataType = m_entity && m_entity->stockModel ? m_entity->stockModel->dataType() : QString();
    if (code.isEmpty() || dataType.isEmpty())
        return;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { levDataCallBack(n); }, answerName(kTenLevelRequest));
    HqRealTimeQueryTenLevelRequest r;
    r.set_securitycode(code.toStdString());
    r.set_datatype(dataType.toStdString());
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    // The id carries no code, unlike the snapshot requests: only the chart's own book is asked
    // for, so there is no entity to pick from the answer.
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kTenLevelRequest, &r, CommonTools::generalRequestID(this));
}

void QVTimeChart::levDataCallBack(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response || !CommonTools::judgeRequestIDHandleByObject(text(response->requestid()), this)
        || response->responsecode() != 0)
        return;
    HqLevelListDataResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    m_emptiedSides.answered();
    QList<FiveLevModel> buy, sell;
    for (const HqLevelDataVO& l : answer.data().asklevellist())
        sell.append(FiveLevModel::fromLevelData(l));
    for (const HqLevelDataVO& l : answer.data().bidlevellist())
        buy.append(FiveLevModel::fromLevelData(l));
    if (m_moment.joined()) {
        // Drawn with the other books of the security, from the same moment.
        m_toldLvl[0] = buy;
        m_toldLvl[1] = sell;
        // A full book replaces both sides, so both are marked, even when one list is empty; an
        // emptied side is then cleared on the chart as well.
        m_lvlWaiting[0] = m_lvlWaiting[1] = true;
        m_moment.tick()->changed(m_moment.member());
        return;
    }
    m_buyLvl = buy;
    m_sellLvl = sell;
    beginDelayAction();
}

// Applies one side's changes to the book. When the moment is joined they go into m_toldLvl and
// wait for it; otherwise they go straight into the drawn list and a throttled redraw follows.
void QVTimeChart::fullNotifyPushCallback(const QVNotification& n)
{
    if (!_supportFSDepthMap() || !_supportPush())
        return;
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    OrderBookFullNotify push;
    if (!any || !any->UnpackTo(&push) || !m_orderedItem)
        return;
    if (text(push.stockcode()) != m_orderedItem->securityCode())
        return;
    // Side "0" is the buy side and takes index 0 in the paired arrays; any other value is treated
    // as the sell side.
    const bool isBuy = push.side() == "0";
    const int side = isBuy ? 0 : 1;
    if (push.orderbookitemnotifylist_size() == 0) {
        // An empty push says nothing about single levels, so the book is not changed from it.
        // Whether the side still holds levels, in the list that currently takes the pushes, goes
        // into the decision to ask for the full book again.
        const bool held = !(m_moment.joined() ? m_toldLvl[side] : isBuy ? m_buyLvl : m_sellLvl).isEmpty();
        if (m_emptiedSides.askOnEmptyPush(held))
            reqForLevelData();
        return;
    }
    QList<qv::DepthPushItem> items;
    for (const OrderBookItemNotify& i : push.orderbookitemnotifylist())
        items.append({text(i.price()), text(i.quantity()), text(i.pricelevel()), text(i.numberoforders())});
    if (m_moment.joined()) {
        // Only a push that really changed the list marks its side and reports to the shared
        // moment, so repeats cause no redraw.
        if (qv::applyDepthPush(m_toldLvl[side], items)) {
            m_lvlWaiting[side] = true;
            m_moment.tick()->sidePushed(m_moment.member(), isBuy, text(push.sourcetime()));
        }
        return;
    }
    if (qv::applyDepthPush(isBuy ? m_buyLvl : m_sellLvl, items))
        beginDelayAction();
}

void QVTimeChart::setLevels(const QList<FiveLevModel>& buy, const QList<FiveLevModel>& sell)
{
    // Drawn and collecting lists are set together and the waiting flags cleared; otherwise the
    // next moment could put older levels back over the ones given here.
    m_buyLvl = m_toldLvl[0] = buy;
    m_sellLvl = m_toldLvl[1] = sell;
    m_lvlWaiting[0] = m_lvlWaiting[1] = false;
    reloadData();
}

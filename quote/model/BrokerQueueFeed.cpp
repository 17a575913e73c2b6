/*
 * Keeps the bid and ask broker rows of one security current from two sources, a whole-queue answer
 * and throttled pushes. setStockItem asks and subscribes; applyAnswer builds both sides and
 * creates the throttle records, without which applyPush drops what it gets. applyPush then
 * rebuilds a side at once or holds the newest list until the interval is over, and reloadData
 * matches the names, on a worker for the side-by-side style. Both paths end in buildSide, which
 * stores the rows and calls onRowsChanged. m_orderedItem records what is subscribed, apart from
 * m_stock, and m_generation tells late worker results from current ones.
 */
#include "quote/model/BrokerQueueFeed.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVThreadHop.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcBrokerQueue, "qv.quote.brokers")

using namespace qv::BrokerQueue;

namespace {

constexpr int kBrokerQueueRequest = 75;
constexpr int kBrokerQueuePush = 7;
constexpr int kGreyBrokerQueuePush = 24;
// The answers to subscribing and unsubscribing are observed with empty handlers; nothing in the
// feed's state depends on them.
constexpr int kSubscribeAnswer = 9;
constexpr int kUnsubscribeAnswer = 10;
const QString kBrokerTopic = QStringLiteral("16");

QString brokerAnswerName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type);
}

QString brokerPushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

// A list of [code, dataType] pairs holding a single pair. Subscribing and cancelling both build
// their parameters here, so that they name the same topic entry.
QVariant brokerTopicParameters(const QString& code, const QString& dataType)
{
    return QVariantList{QVariant(QVariantList{code, dataType})};
}

// The security an answer was asked for: the request id is "<owner>_<sequence>_<code>".
QString securityOfRequestId(const QString& requestId)
{
    // Takes everything from the third field to the end: "a_7_00700.HK" gives "00700.HK", and a
    // code with an underscore of its own stays whole. This relies on the part before the code
    // holding exactly one underscore.
    return requestId.section(u'_', 2);
}

} // namespace

BrokerQueueFeed::BrokerQueueFeed(Style style, QObject* parent) : QObject(parent), m_style(style)
{
    getTradeBrokerName();
}

BrokerQueueFeed::~BrokerQueueFeed()
{
    // Goes before the observers are removed, because unsubscribing registers one more observer,
    // for the unsubscribe answer.
    unSubscribeBrokerData();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

void BrokerQueueFeed::setClock(DelayTimeModel::Clock clock)
{
    // Kept as well as handed on: applyAnswer replaces both records with each accepted answer and
    // gives the new ones this clock.
    m_clock = std::move(clock);
    for (auto& record : m_throttle)
        if (record)
            record->setClock(m_clock);
}

bool BrokerQueueFeed::isHKLv1() const
{
    return m_stock.marketType() == 0 && !CommonTools::isFuturesType(int(m_stock.stockType()))
           && UserModel::currentUser().marketPermission().hkPermission == QLatin1String("LV1") && !m_isPreIpo;
}

bool BrokerQueueFeed::isAllowed() const
{
    return UserModel::currentUser().canReadLv2() || m_isPreIpo;
}

const QVTradeBrokers::Table& BrokerQueueFeed::selectedNameTable() const
{
    return m_isPreIpo ? m_greyNames : m_brokerNames;
}

double BrokerQueueFeed::pushInterval()
{
    // The finite check has to come first: std::max(NaN, 0.3) returns NaN, and no elapsed time
    // compares as >= NaN, so each push would be put off. A configured 0.1 becomes 0.3, while 1.5
    // stays 1.5.
    const double configured = QVClientConfig::shareClientConfig().pushFrequencyNum();
    return std::isfinite(configured) ? std::max(configured, 0.3) : 0.3;
}

void BrokerQueueFeed::setStockItem(const QVStockItem& stock)
{
    if (stock.securityCode().isEmpty())
        return;
    if (m_style == Style::SideBySide && stock.securityCode() == m_stock.securityCode())
        return;
    // Another security never shows the queue of the one before: the rows go at once, whether or
    // not its own queue comes (a security of another market, or one the user may not see, has none).
    const bool another = stock.securityCode() != m_stock.securityCode();
    m_stock = QVStockItem::itemWithItem(stock);
    if (another && (!m_bidRows.isEmpty() || !m_askRows.isEmpty()))
        emptyBothSides();
    // Makes worker conversions started for the earlier security fail the check in reloadData.
    ++m_generation;
    // Set before the checks below, since isHKLv1, isAllowed and selectedNameTable all read
    // m_isPreIpo.
    m_isPreIpo = KLineCommon::isGreyMarketStock(m_stock.securityCode());
    m_stock.setIsPreIpo(m_isPreIpo);
    if (m_style == Style::SideBySide && isHKLv1()) {
        removeDataRefreshUI();
        return;
    }
    // Closes the subscription held in m_orderedItem, which is still the earlier security although
    // m_stock has already been replaced.
    unSubscribeBrokerData();
    if (!isAllowed())
        return;
    reqTradingBrokerInfo();
    subscribe();
}

void BrokerQueueFeed::reqTradingBrokerInfo()
{
    const QString code = m_stock.securityCode();
    if (code.isEmpty())
        return;
    if (isHKLv1()) {
        emptyBothSides();
        return;
    }
    // The code is appended to the request id so that applyAnswer can tell which security the
    // answer belongs to. The observer is registered before the request goes out.
    HqRealTimeQueryTradingBrokerRequest request;
    request.set_securitycode(code.toStdString());
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { tradingBrokerCallback(n); }, brokerAnswerName(kBrokerQueueRequest));
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kBrokerQueueRequest, &request,
                              CommonTools::generalRequestID(this) + u'_' + code);
}

void BrokerQueueFeed::tradingBrokerCallback(const QVNotification& n)
{
    // A failed or unreadable answer leaves the rows as they are; nothing is emptied.
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response || response->responsecode() != 0)
        return;
    HqBrokerListDataResponse answer;
    if (!response->payload().UnpackTo(&answer)) {
        qCWarning(lcBrokerQueue) << "broker queue answer does not unpack; ignored";
        return;
    }
    applyAnswer(QString::fromStdString(response->requestid()), answer);
}

void BrokerQueueFeed::applyAnswer(const QString& requestId, const HqBrokerListDataResponse& answer)
{
    // The notification name depends only on the request type, so answers to other feeds' requests
    // arrive here too; the id sorts those out.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    // An answer asked for an earlier security would show its queue under the current one.
    if (securityOfRequestId(requestId) != m_stock.securityCode())
        return;
    m_pullSuccess = true;
    ++m_generation; // pending conversions were made from older data
    for (auto& record : m_throttle)
        record.reset();
    const auto& data = answer.data();
    const QList<HqBrokerDataVO> bids(data.bidbrokerlist().begin(), data.bidbrokerlist().end());
    const QList<HqBrokerDataVO> asks(data.askbrokerlist().begin(), data.askbrokerlist().end());
    const QVTradeBrokers::Table& table = selectedNameTable();
    // Slot 0 is bid and slot 1 is ask, the mapping that applyPush and throttleRecord use as well.
    int side = 0;
    for (const bool isBid : {true, false}) {
        buildSide(entriesFromAnswer(isBid ? bids : asks, table, m_localizedType), isBid);
        auto record = std::make_unique<DelayTimeModel>(this);
        if (m_clock)
            record->setClock(m_clock);
        m_throttle[side++] = std::move(record);
    }
}

void BrokerQueueFeed::buildSide(const QList<TradingBroker>& entries, bool isBid)
{
    // The display type is read at this moment, so a changed type shows only from the next build.
    // The rows are stored before the callback, which can therefore read them through bidRows and
    // askRows.
    if (isBid)
        m_bidRows = sideRows(entries, true, m_showType);
    else if (m_style == Style::Vertical)
        m_askRows = verticalAskRows(entries, m_showType);
    else
        m_askRows = sideRows(entries, false, m_showType);
    if (onRowsChanged)
        onRowsChanged(isBid);
}

void BrokerQueueFeed::subscribe()
{
    const QString code = m_stock.securityCode();
    const QString dataType = m_stock.dataType();
    if (!m_onScreen || code.isEmpty() || dataType.isEmpty() || !KLineCommon::supportHQPush(m_stock))
        return;
    if (isHKLv1()) {
        emptyBothSides();
        return;
    }
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    // Grey-market pushes arrive under a type of their own. reqUnorderStock picks the name with the
    // same test; if the two differed, the observer would stay registered after unsubscribing.
    center.addObserver(
        this, [this](const QVNotification& n) { brokerPushCallback(n); },
        brokerPushName(KLineCommon::isGreyMarketStock(code) ? kGreyBrokerQueuePush : kBrokerQueuePush));
    center.addObserver(this, [](const QVNotification&) {}, brokerAnswerName(kSubscribeAnswer));
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, kBrokerTopic, brokerTopicParameters(code, dataType), CommonTools::generalRequestID(this), this);
    // From here on applyPush accepts pushes of this code only, and unSubscribeBrokerData knows
    // what to cancel even after m_stock has changed.
    m_orderedItem = m_stock;
}

void BrokerQueueFeed::unSubscribeBrokerData()
{
    if (!m_orderedItem)
        return;
    // Copied before the reset, which destroys the stored item. With the optional already empty,
    // isSubscribed is false and a second call does nothing.
    const QVStockItem ordered = *m_orderedItem;
    m_orderedItem.reset();
    reqUnorderStock(ordered.securityCode(), ordered.dataType());
}

void BrokerQueueFeed::reqUnorderStock(const QString& code, const QString& dataType)
{
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    // The push observer goes before the check for empty values, so pushes stop reaching the feed
    // even when no cancel request can be sent.
    center.removeObserver(this,
                          brokerPushName(KLineCommon::isGreyMarketStock(code) ? kGreyBrokerQueuePush : kBrokerQueuePush));
    center.addObserver(this, [](const QVNotification&) {}, brokerAnswerName(kUnsubscribeAnswer));
    if (code.isEmpty() || dataType.isEmpty())
        return;
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, kBrokerTopic, brokerTopicParameters(code, dataType), CommonTools::generalRequestID(this), this);
}

void BrokerQueueFeed::brokerPushCallback(const QVNotification& n)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    if (!any)
        return;
    BrokerQueueNotify push;
    if (!any->UnpackTo(&push))
        return;
    applyPush(push);
}

void BrokerQueueFeed::applyPush(const BrokerQueueNotify& push)
{
    // Compared with the subscribed security, not with m_stock. Without a name table the push is
    // dropped, as the names could not be matched.
    if (selectedNameTable().isEmpty() || !m_orderedItem
        || QString::fromStdString(push.stockcode()) != m_orderedItem->securityCode())
        return;
    if (m_style == Style::SideBySide && !m_pullSuccess)
        return;
    // Tests the bid record only; applyAnswer creates both, so after it has returned the ask record
    // exists too.
    if (!hasThrottle())
        return;
    // Any side other than "0" is treated as ask.
    const bool isBid = push.side() == "0";
    const QList<PushedItem> items = pushedItems(push);
    const int side = isBid ? 0 : 1;
    DelayTimeModel& record = *m_throttle[side];
    const double interval = pushInterval();
    const QDateTime now = record.now();
    // Time since this side's last immediate update, in seconds. With an interval of 0.3, a push
    // after 0.5 s is shown at once; one after 0.1 s waits for the remaining 0.2 s.
    const double elapsed = double(record.date().msecsTo(now)) / 1000.0;
    if (elapsed >= interval) {
        // Cancels a rebuild still waiting, which would otherwise run after this newer list has
        // been shown.
        if (m_style == Style::Vertical)
            record.cancelDelayAction();
        record.setDate(now);
        reloadData(items, isBid);
        return;
    }
    // Overwrites a list already waiting: a push carries the whole side, so only the newest counts.
    // After pushes at 0.1 s and 0.25 s, the second list is the one shown at 0.3 s.
    m_pending[side] = items;
    QPointer<BrokerQueueFeed> self(this);
    record.setBackBlock([self, side, isBid](const std::shared_ptr<void>&) {
        if (!self)
            return;
        // Read when the block runs, not when it is set, so it gets the newest list. The slot is
        // left empty, and reloadData ignores an empty list.
        const QList<PushedItem> pending = std::exchange(self->m_pending[side], {});
        self->reloadData(pending, isBid);
    });
    // Re-arming keeps the fire time: the interval after the side's last update.
    record.beginDelayAction(interval - elapsed);
}

void BrokerQueueFeed::reloadData(const QList<PushedItem>& pushed, bool isBid)
{
    if (pushed.isEmpty())
        return;
    const qint64 language = m_localizedType;
    if (m_style == Style::Vertical || !m_background) {
        buildSide(matchBrokerName(isBid, pushed, selectedNameTable(), language), isBid);
        return;
    }
    // The tables are replaced, never changed, on this thread: the worker keeps its own copy.
    const QVTradeBrokers::Table table = selectedNameTable();
    // Remembered for comparison on the way back. setStockItem and applyAnswer raise the number:
    // rows started under 4 are dropped once it is 5. Pushes do not raise it.
    const quint64 generation = m_generation;
    QPointer<BrokerQueueFeed> self(this);
    // Handed over through ThreadHop: a QtConcurrent task and its QFutureWatcher pass the inputs and
    // the rows only under Qt's own locks, which the thread sanitizer does not follow.
    qv::ThreadHop::startInPool(nullptr, [self, guard = QPointer<QObject>(this), thread = thread(), generation, isBid,
                                         pushed, table, language] {
        // Works on captured copies only; self is not dereferenced until the posted function runs
        // on the feed's own thread.
        QList<TradingBroker> rows = matchBrokerName(isBid, pushed, table, language);
        qv::ThreadHop::postGuarded(thread, guard, [self, generation, isBid, rows = std::move(rows)] {
            if (!self || self->m_generation != generation)
                return; // the security or the queue changed meanwhile
            self->buildSide(rows, isBid);
        });
    });
}

void BrokerQueueFeed::emptyBothSides()
{
    // Both lists are cleared before the first callback, so a listener that reads both sides never
    // sees one emptied and the other still old.
    m_bidRows.clear();
    m_askRows.clear();
    if (onRowsChanged) {
        onRowsChanged(true);
        onRowsChanged(false);
    }
}

void BrokerQueueFeed::removeDataRefreshUI()
{
    if (!isAllowed())
        unSubscribeBrokerData();
    emptyBothSides();
}

void BrokerQueueFeed::refreshBrokerData()
{
    if (!hasStock() || !KLineCommon::supportAutoRefresh(m_stock))
        return;
    // One empty side is enough to ask again, so a queue that really has brokers on one side only
    // is asked for at each refresh.
    if (!m_bidRows.isEmpty() && !m_askRows.isEmpty())
        return;
    reqTradingBrokerInfo();
    if (m_style == Style::Vertical)
        subscribe();
}

void BrokerQueueFeed::viewWillAppear(bool again)
{
    if (hasStock()) {
        // On the first showing nothing is requested here, as setStockItem has already done it;
        // only a return to the screen without a subscription asks anew.
        if (!isAllowed())
            removeDataRefreshUI();
        else if (again && !isSubscribed()) {
            // Back on screen after a hide: the subscription was closed on the way out.
            reqTradingBrokerInfo();
            subscribe();
        }
    }
    QPointer<BrokerQueueFeed> self(this);
    // The vertical panel follows the market opening only for a security the user may read; one
    // registration however often the panel is shown.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
    if (m_style == Style::SideBySide || isAllowed())
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this,
            [self](const QVNotification& n) {
                if (self)
                    self->marketOpened(QVSocketNotifyCenter::objectOf(n).toInt());
            },
            QString::fromLatin1(KSMarketOpenTypeNotification));
    // One registration each, however often the panel is shown.
    QVNotificationCenter::defaultCenter().removeObserver(this, QVClientConfig::QVBrokerNameChangeKey);
    // Removing before adding keeps a single registration per name; a second one would run its
    // handler twice for each change.
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    // New name tables: the names are copied and the queue asked again (only while on screen).
    QVNotificationCenter::defaultCenter().addObserver(this, QVClientConfig::QVBrokerNameChangeKey,
                                                      [self](const QVNotification&) {
                                                          if (!self)
                                                              return;
                                                          self->getTradeBrokerName();
                                                          self->reqTradingBrokerInfo();
                                                      });
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [self](const QVNotification& n) {
                                                          if (self)
                                                              self->hqPermissionSwitched(
                                                                  n.userInfo.value(QVMarketPermission::kObjectKey)
                                                                      .toLongLong());
                                                      });
}

void BrokerQueueFeed::viewWillDisappear()
{
    // The rows stay, and so does the observer for request 75, so an answer still on its way is
    // applied while the panel is hidden. m_onScreen is not changed here.
    unSubscribeBrokerData();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    QVNotificationCenter::defaultCenter().removeObserver(this, QVClientConfig::QVBrokerNameChangeKey);
}

void BrokerQueueFeed::marketOpened(int openType)
{
    if (!hasStock()
        || !CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_stock.marketType()),
                                                                         int(m_stock.stockType()), openType))
        return;
    // Fetches the name tables if one is missing; it returns at once, so the queue request below
    // does not wait for the names.
    getBroderNameInfo();
    reqTradingBrokerInfo();
    // A fresh subscription for the new session, not a second one beside the old.
    unSubscribeBrokerData();
    subscribe();
}

void BrokerQueueFeed::hqPermissionSwitched(qint64 mask)
{
    // The styles filter the mask differently: a mask of 2 leaves the side-by-side panel untouched,
    // while the vertical one closes its subscription, empties its rows and may ask again, since 2
    // passes its (mask & 3) test.
    if (m_style == Style::SideBySide) {
        if (!(mask & 1))
            return;
        if (hasStock() && isAllowed()) {
            // Needed before subscribing again, because subscribe does not check for an existing
            // subscription.
            unSubscribeBrokerData();
            reqTradingBrokerInfo();
            subscribe();
        } else if (!isAllowed()) {
            removeDataRefreshUI();
        }
        return;
    }
    if (isSubscribed()) {
        unSubscribeBrokerData();
        emptyBothSides();
    }
    if (hasStock()
        && CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_stock.marketType()),
                                                                   int(m_stock.stockType()))
        && (mask & 3) && isAllowed()) {
        reqTradingBrokerInfo();
        subscribe();
    }
}

void BrokerQueueFeed::getTradeBrokerName()
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // Takes copies, so a later change in the configuration has no effect until this runs again.
    // Rows already built are not touched.
    m_localizedType = config.localizedType();
    m_brokerNames = config.tradeBrokers().tradeBrokersVo();
    m_greyNames = config.tradeBrokers().preIpoTradeBrokersVo();
}

void BrokerQueueFeed::getBroderNameInfo()
{
    if (!m_brokerNames.isEmpty() && !m_greyNames.isEmpty())
        return;
    QVClientConfigRequests::shared().requestGetDealBrokers();
    QPointer<BrokerQueueFeed> self(this);
    // The wait is a fixed time, not tied to the answer: tables arriving later are not picked up by
    // this timer. The rows are not rebuilt either; the callbacks only let the listener look names
    // up again in the new tables.
    QTimer::singleShot(2000, this, [self] {
        if (self) {
            self->getTradeBrokerName();
            if (self->onRowsChanged) {
                self->onRowsChanged(true);
                self->onRowsChanged(false);
            }
        }
    });
}

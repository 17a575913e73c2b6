/*
 * Keeps one security's quote current by a basic request followed, where allowed, by a push
 * subscription. setSecurity loads the models, requestQuote chooses between a subscribing and a
 * one-shot request, and the answer handler fills the model and places the subscription.
 * pushCallback merges pushes into the same model and limits how often the owner redraws.
 * m_orderedItem records what is subscribed: it is set on ordering, cleared on cancelling, and
 * pushes are ignored without it. Appearing and disappearing start and stop the market and
 * permission observers along with the subscription.
 */
#include "analysis/model/alerts/QVStockWarningQuoteFeed.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"

#include <QPointer>

#include <algorithm>

namespace {

// Adding and removing the push observer both use this name; they have to agree, or the removal
// would miss the handler.
QString statisticsPushName()
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0);
}

// A list of pairs holding one [code, data type] pair. Subscribing and cancelling both build it
// here, so the cancel names the same topic as the order.
QVariant topicParameters(const QString& code, const QString& dataType)
{
    return QVariantList{QVariant(QVariantList{code, dataType})};
}

} // namespace

QVStockWarningQuoteFeed::QVStockWarningQuoteFeed(QObject* parent) : QObject(parent)
{
    // Far in the past, so that a push coming before any basic answer would not be held back by the
    // throttle.
    m_delayModel.setDate(DelayTimeModel::distantPast());
}

QVStockWarningQuoteFeed::~QVStockWarningQuoteFeed()
{
    m_delayModel.cancelDelayAction();
    // Cancels on the server side first; after that the handlers, which capture a bare this, are
    // removed.
    unSubscribeStockInfo();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

// Created on first use and owned by this object as its QObject parent, so it needs no delete.
ChartVIewDataRequestHandel& QVStockWarningQuoteFeed::reqHandle()
{
    if (!m_reqHandle) {
        m_reqHandle = new ChartVIewDataRequestHandel(this);
        m_reqHandle->setDelegate(this);
    }
    return *m_reqHandle;
}

bool QVStockWarningQuoteFeed::autoRefresh() const
{
    if (!m_stockItem)
        return false;
    return supportAutoRefresh ? supportAutoRefresh(*m_stockItem) : KLineCommon::supportAutoRefresh(*m_stockItem);
}

// Loads the new security without sending anything. m_orderedItem still names the old one, which
// lets requestQuote(true) cancel the right subscription afterwards. Both models can be null when
// the data centre has no match.
void QVStockWarningQuoteFeed::setSecurity(const QVStockItem& stock)
{
    QVDataCenter& center = QVDataCenter::shareInstance();
    m_stockEntity = center.getStockWithStockCode(stock.securityCode(), stock.dataType());
    const QString related = m_stockEntity ? m_stockEntity->relatedSecurityCode() : QString();
    m_relateStock = related.isEmpty() ? nullptr : center.getStockWithStockCode(related);
    m_stockItem = stock;
    m_marketType = int(stock.marketType());
    m_stockType = int(stock.stockType());
}

// Where quotes refresh by themselves and the security is already ordered, nothing is sent and the
// call just redraws. Without live quotes each call sends a request, which is what makes the manual
// refresh work.
void QVStockWarningQuoteFeed::requestQuote(bool securityChanged)
{
    if (m_stockItem) {
        if (autoRefresh()) {
            // The subscription follows the answer.
            if (securityChanged || !m_orderedItem) {
                unSubscribeStockInfo();
                reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
            }
        } else {
            if (m_orderedItem)
                unSubscribeStockInfo();
            reqHandle().reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
        }
    }
    // Draws what the model holds now, without waiting for the answer.
    drawNow();
}

void QVStockWarningQuoteFeed::reqBaseStockInfo(const QString& code, const QString& dataType)
{
    if (code.isEmpty())
        return;
    const QString related = m_stockEntity ? m_stockEntity->relatedSecurityCode() : QString();
    // The id marks a request for the underlying. The answer handler doesn't read it and tells the
    // two apart by code.
    reqHandle().reqBaseStockInfo(code, dataType, !related.isEmpty() && code == related ? kRelatedStockReqId : QString());
}

// Takes answers for the shown security and for its underlying, and drops others, such as a late
// answer for a security the page has left. A shown security's answer fills the model, orders
// pushes, redraws and, for a US option, asks for the underlying. The underlying's answer fills its
// own model and stops early, so the chain ends after one step.
void QVStockWarningQuoteFeed::chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*,
                                                                      const HqBasicDataVo& record, const QString&)
{
    if (!m_stockEntity)
        return;
    const QString code = QString::fromStdString(record.securitycode());
    const QString related = m_stockEntity->relatedSecurityCode();
    const bool isRelated = !related.isEmpty() && code == related;
    const bool isShown = code == m_stockEntity->securityCode();
    if (!isRelated && !isShown)
        return; // an answer for another security
    std::shared_ptr<QVStockModel> target;
    if (isRelated) {
        // The data centre may have had no model for the underlying; an empty one is made to be
        // filled from the answer.
        if (!m_relateStock)
            m_relateStock = std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(
                QVStockItem::itemWithCode(QString(), QString(), QStringLiteral("20000"))));
        target = m_relateStock;
    } else {
        target = m_stockEntity;
        m_delayModel.setEntityModel(m_stockEntity);
        // The answer counts as a draw for the throttle, so a push right after it waits out the
        // rest of the interval.
        m_delayModel.setDate(m_delayModel.now());
    }
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(record), target.get());
    KLineCommon::adjustStockInfoEntity(target.get());
    if (isRelated && !isShown) {
        drawNow();
        return;
    }
    // Ordered once the basic data is in, so that pushes merge into a filled model.
    if (KLineCommon::supportHQPush(*m_stockEntity))
        reqOrderStockInfo(m_stockEntity->securityCode(), m_stockEntity->dataType());
    drawNow();
    // An option without an underlying code sends nothing, because reqBaseStockInfo returns on an
    // empty code.
    if (CommonTools::isUSOptionTypeStockType(int(m_stockEntity->marketType()), int(m_stockEntity->stockType())))
        reqBaseStockInfo(m_stockEntity->relatedSecurityCode(), QStringLiteral("20000"));
}

void QVStockWarningQuoteFeed::reqOrderStockInfo(const QString& code, const QString& dataType)
{
    if (code.isEmpty() || dataType.isEmpty() || !m_stockEntity)
        return;
    // Set before subscribing, since pushCallback discards pushes while nothing is ordered. The
    // item is built from the model and the topic from the arguments, so callers must pass the
    // model's own code and data type.
    m_orderedItem = QVStockItem::itemWithCode(m_stockEntity->securityCode(), m_stockEntity->identityName(),
                                              m_stockEntity->dataType());
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pushCallback(n); }, statisticsPushName());
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, kStatisticsTopic, topicParameters(code, dataType), CommonTools::generalRequestID(this), this);
}

void QVStockWarningQuoteFeed::reqUnorderStock(const QString& code, const QString& dataType)
{
    m_orderedItem.reset();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, statisticsPushName());
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, kStatisticsTopic, topicParameters(code, dataType), CommonTools::generalRequestID(this), this);
}

void QVStockWarningQuoteFeed::unSubscribeStockInfo()
{
    if (m_orderedItem) {
        // The copy must outlive the reset inside reqUnorderStock, which takes its strings by
        // reference and still needs them for the cancel.
        const QVStockItem ordered = *m_orderedItem;
        reqUnorderStock(ordered.securityCode(), ordered.dataType());
    }
    if (m_relateStock && !m_relateStock->securityCode().isEmpty())
        QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
            0, kStatisticsTopic, topicParameters(m_relateStock->securityCode(), m_relateStock->dataType()),
            CommonTools::generalRequestID(this), this);
}

double QVStockWarningQuoteFeed::pushInterval()
{
    // A configured 0.1 s is raised to 0.3 s; 1 s stays 1 s.
    return std::max(QVClientConfig::shareClientConfig().pushFrequencyNum(), kMinPushInterval);
}

void QVStockWarningQuoteFeed::pushCallback(const QVNotification& notification)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(notification);
    StatisticsNotify push;
    // The code is compared with the ordered item, so a push still under way for an earlier
    // security can't be merged into the new model.
    if (!m_stockEntity || !m_orderedItem || !any || !any->UnpackTo(&push)
        || QString::fromStdString(push.stockcode()) != m_orderedItem->securityCode())
        return;
    // Each accepted push is merged at once; the throttle delays the drawing alone, so a delayed
    // draw shows the latest values.
    KLineCommon::parsePushStockInfo(push, m_stockEntity.get());
    const double interval = pushInterval();
    // At an interval of 0.3 s, a push 0.1 s after the last date is drawn about 0.2 s later.
    const double elapsed = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    if (elapsed >= interval) {
        m_delayModel.cancelDelayAction();
        drawNow();
        m_delayModel.setDate(m_delayModel.now());
        return;
    }
    QPointer<QVStockWarningQuoteFeed> self(this);
    m_delayModel.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->drawNow();
    });
    m_delayModel.beginDelayAction(interval - elapsed);
}

void QVStockWarningQuoteFeed::drawNow()
{
    if (updated)
        updated();
}

bool QVStockWarningQuoteFeed::isDelayed() const
{
    return m_stockItem && CommonTools::isDelayMarketStockType(m_marketType, m_stockType);
}

bool QVStockWarningQuoteFeed::refreshButtonVisible() const
{
    // Offered just where nothing else updates the quote: not for delayed quotes, which have their
    // own tip, nor where quotes refresh by themselves.
    return m_stockItem && !isDelayed() && !autoRefresh();
}

qint64 QVStockWarningQuoteFeed::delaySwitchType() const
{
    return QVBMPSwitchHandle::delaySwitchTypeForMarket(m_marketType, m_stockType);
}

// Ignores masks that don't concern this security. With live quotes now allowed, a basic request
// leads on to the subscription; otherwise the running one is cancelled. rightsChanged comes last,
// when the owner can read the new state.
void QVStockWarningQuoteFeed::hqPermissionSwitch(qint64 mask)
{
    if (!m_stockItem || !CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, m_marketType, m_stockType))
        return;
    if (autoRefresh())
        reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
    else
        unSubscribeStockInfo();
    drawNow();
    if (rightsChanged)
        rightsChanged();
}

void QVStockWarningQuoteFeed::fetchPushBaseStockInfo(int openType)
{
    if (m_stockItem && CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(m_marketType, m_stockType, openType)
        && autoRefresh())
        reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

bool QVStockWarningQuoteFeed::hkWithoutRealTime() const
{
    return m_marketType == 0 && !UserModel::currentUser().canReadLv2();
}

// Starts both observers, then asks for the quote. The permission observer is removed before it is
// added, so appearing twice in a row leaves one handler. A Hong Kong security without level 2
// rights sends no request here and is drawn from the model it has.
void QVStockWarningQuoteFeed::viewWillAppear()
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            const QVariant type = QVSocketNotifyCenter::objectOf(n);
            // A notification without an object counts as open type 0.
            fetchPushBaseStockInfo(type.isValid() ? type.toInt() : 0);
        },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    QVNotificationCenter::defaultCenter().addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [this](const QVNotification& n) {
                                                          hqPermissionSwitch(
                                                              n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
                                                      });
    if (m_stockItem && !hkWithoutRealTime())
        reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
    drawNow();
}

void QVStockWarningQuoteFeed::viewWillDisappear()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
    QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    // The same condition as in viewWillAppear, so what was not asked for on appearing is not
    // cancelled on leaving.
    if (!hkWithoutRealTime())
        unSubscribeStockInfo();
}

// US and Singapore futures are measured against the previous settlement, everything else against
// the previous close.
double QVStockWarningQuoteFeed::ycloseValue(const QVStockModel& s)
{
    const int t = int(s.stockType());
    if (CommonTools::isUSFuturesType(t) || CommonTools::isSingapFuturesType(t))
        return qv::textDoubleValue(s.preSettle());
    return qv::textDoubleValue(s.preClosePrice());
}

// Builds the header from the model's text fields. With two decimals, price 10.5, change 0.25 and
// percentage "2.44%" give "10.50↑" and "+0.25 +2.44%". A price of zero shows "--" for both price
// and change.
QVStockWarningQuoteFeed::HeaderTexts QVStockWarningQuoteFeed::headerTexts(const QVStockModel& s)
{
    const double p = qv::textDoubleValue(s.lastPrice());
    const double c = qv::textDoubleValue(s.highAndLow());
    QString r = s.highAndLowLimited();
    qint64 decimals = 3;
    // Also writes the number of decimals for this security into decimals, so it must run before
    // the change is formatted with them.
    QString price = KLineCommon::floatPriceToString(p, s.marketType(), s.stockType(), s.securityCode(), &decimals);
    QString change = QString::number(c, 'f', int(decimals));
    // The rounded text is tested, not the raw value: 0.004 at two decimals reads "0.00" and gets
    // neither plus sign nor arrow. Falling values need no added sign, as the number brings its own
    // minus.
    if (qv::textDoubleValue(change) > 0) {
        change = QStringLiteral("+") + change;
        r = QStringLiteral("+") + r;
        price += QStringLiteral("↑");
    } else if (c < 0) {
        price += QStringLiteral("↓");
    } else if (c == 0) {
        r = QStringLiteral("0.00%");
    }
    HeaderTexts out;
    // The colour follows the raw change, so 0.004 still takes the rise colour. Without trading the
    // name stays empty.
    if (s.canTrade())
        out.colorName = c > 0 ? kRiseColor : c < 0 ? kFallColor : kSameColor;
    out.name = s.codeShowed().isEmpty() ? QStringLiteral("--") : s.name();
    out.price = p != 0 ? price : QStringLiteral("--");
    out.change = p != 0 ? QStringLiteral("%1 %2").arg(change, r) : QStringLiteral("--");
    return out;
}

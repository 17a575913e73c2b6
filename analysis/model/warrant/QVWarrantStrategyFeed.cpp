/*
 * Follows one underlying security: it requests the basic quote, subscribes to pushes, writes both
 * into the shared m_stockEntity and hands a formatted header to headerBlock. A quote answer whose
 * request asked for it starts the subscription, and m_orderedItem records which security is
 * subscribed, so that one cancel ends it. Pushes update the entity at once but redraw the header
 * no faster than pushInterval allows. The type ratios travel separately, through their own request
 * and notification, and end in ratioBlock.
 */
#include "analysis/model/warrant/QVWarrantStrategyFeed.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcWarrantStrategyFeed, "qv.analysis.warrant.screener.feed")

namespace {

// Adding and removing an observer both go through this name, so the two have to agree on the type
// number.
QString pushName(int notifyType)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notifyType);
}

// Rise, fall or unchanged of a value against its reference, as 32-bit floats.
QString compareColor(const QString& value, double reference)
{
    return KLineCommon::colorNameWithPrice(float(qv::textDoubleValue(value)), float(reference));
}

} // namespace

QVWarrantStrategyFeed::QVWarrantStrategyFeed(QObject* parent) : QObject(parent)
{
    // A date far in the past makes the first push look overdue, so it is drawn without waiting.
    m_delayModel.setDate(DelayTimeModel::distantPast());
}

QVWarrantStrategyFeed::~QVWarrantStrategyFeed()
{
    // A delayed redraw is called off first, then the subscription ends while its security is still
    // known. The last call also drops the ratio observer, which unSubscribeStockInfo does not
    // touch.
    m_delayModel.cancelDelayAction();
    unSubscribeStockInfo();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

ChartVIewDataRequestHandel& QVWarrantStrategyFeed::reqHandle()
{
    // Created on first use, with this object as parent and as the delegate that receives the quote
    // answers.
    if (!m_reqHandle) {
        m_reqHandle = new ChartVIewDataRequestHandel(this);
        m_reqHandle->setDelegate(this);
    }
    return *m_reqHandle;
}

void QVWarrantStrategyFeed::send(int connection, int requestType, const google::protobuf::Message& message,
                                 const QString& requestId)
{
    // An installed sender replaces the sockets completely; nothing goes out on the network then.
    if (m_sender) {
        m_sender(connection, requestType, message, requestId);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    QTcpSocket* socket = connection == QVSocketManager::Pt ? sockets.socket() : sockets.hqSocket();
    sockets.getPbDataWithHost(socket, 1, 1, quint32(requestType), &message, requestId);
}

// ---------------------------------------------------------------- the underlying's quote

void QVWarrantStrategyFeed::setStockModel(const QVStockItem& item)
{
    const QVStockModel fresh =
        QVStockItem::itemWithCode<QVStockModel>(item.securityCode(), item.name(), item.dataType());
    // Compared before m_stockModel is replaced below. Only the code decides whether the underlying
    // is the same.
    const bool same = fresh.securityCode() == m_stockModel.securityCode();
    if (!same || !m_stockEntity) {
        // A redraw still waiting belongs to the previous entity's pushes.
        m_delayModel.cancelDelayAction();
        m_stockEntity = fresh.securityCode().isEmpty() || fresh.dataType().isEmpty()
            ? nullptr
            : QVDataCenter::shareInstance().getStockWithStockCode(fresh.securityCode(), fresh.dataType());
    }
    // The subscription of the previous underlying ends here, so its pushes no longer reach the new
    // entity.
    if (!same && m_orderedItem)
        unSubscribeStockInfo();
    m_stockModel = fresh;
}

void QVWarrantStrategyFeed::queryCurrentStockData(const QVStockItem& item, bool isManualRefresh)
{
    // Has to be taken before setStockModel, which overwrites the code it is compared with.
    const bool same = item.securityCode() == m_stockModel.securityCode();
    setStockModel(item);
    // Asked on a new underlying, a reset, a plan loaded, a permission change and the refresh
    // button; the tick asks through reqStockInfoDataNeedReOrder.
    if (!(same && !KLineCommon::supportAutoRefresh(m_stockModel) && !isManualRefresh))
        reqStockInfoDataNeedReOrder(false);
    // Dropping the subscription lets the answer to the next request subscribe afresh; otherwise
    // reqOrderStockInfo would see it as a repeat and return.
    if (m_orderedItem)
        unSubscribeStockInfo();
    if (KLineCommon::supportHQPush(m_stockModel))
        reqStockInfoDataNeedReOrder(true);
    if (queriedBlock)
        queriedBlock(m_stockModel);
    // Draws what the entity already holds, without waiting for the answers.
    updateStockInfo();
}

void QVWarrantStrategyFeed::reqStockInfoDataNeedReOrder(bool reOrder)
{
    const QString code = m_stockModel.securityCode();
    const QString dataType = m_stockModel.dataType();
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // "1" asks for a subscription after the answer, "0" for the quote alone.
    const QString extra = reOrder ? QStringLiteral("1") : QStringLiteral("0");
    if (m_baseQuoteSender)
        m_baseQuoteSender(code, dataType, extra);
    else
        reqHandle().reqBaseStockInfo(code, dataType, extra);
}

void QVWarrantStrategyFeed::chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*,
                                                                    const HqBasicDataVo& detail,
                                                                    const QString& requestId)
{
    const QString code = QString::fromStdString(detail.securitycode());
    // An answer for an underlying that has since been replaced must not be written into the
    // current entity.
    if (!m_stockEntity || code != m_stockEntity->securityCode()) {
        qCDebug(lcWarrantStrategyFeed) << "basic quote of" << code << "dropped";
        return;
    }
    m_delayModel.setEntityModel(m_stockEntity);
    // Counts as a redraw for the push limit, so a push arriving right after it waits out the
    // interval.
    m_delayModel.setDate(m_delayModel.now());
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(detail), m_stockEntity.get());
    KLineCommon::adjustStockInfoEntity(m_stockEntity.get());
    updateStockInfo();
    const QStringList parts = requestId.split(QStringLiteral("__"));
    // An id ending in "__1" subscribes; one ending in "__0", or without exactly one "__", only
    // updates the quote.
    if (parts.size() == 2 && qv::textLongLongValue(parts.at(1)) != 0 && KLineCommon::supportHQPush(m_stockModel))
        reqOrderStockInfo(m_stockModel.securityCode(), m_stockModel.dataType());
}

void QVWarrantStrategyFeed::reqOrderStockInfo(const QString& code, const QString& dataType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    // Every tick's answer asks to subscribe again: one subscription per security is held, so a
    // repeat neither sends nor counts twice (one cancel ends it).
    if (m_orderedItem && m_orderedItem->securityCode() == code && m_orderedItem->dataType() == dataType)
        return;
    if (m_orderedItem)
        unSubscribeStockInfo();
    const QString name = m_stockEntity ? m_stockEntity->name() : m_stockModel.name();
    // Recorded before the observers are added, because pushCallback ignores pushes while no item
    // is held.
    m_orderedItem = QVStockItem::itemWithCode<QVStockItem>(code, name, dataType);
    auto& centre = QVSocketNotifyCenter::defaultCenter();
    centre.addObserver(this, [this](const QVNotification& n) { pushCallback(n); }, pushName(0));
    if (KLineCommon::isGreyMarketStock(code))
        centre.addObserver(this, [this](const QVNotification& n) { pushCallback(n); }, pushName(20));
    if (m_subscribeSender) {
        m_subscribeSender(code, dataType, true);
        return;
    }
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, kStatisticsTopic, QVariantList{QVariant(QVariantList{code, dataType})}, CommonTools::generalRequestID(this),
        this);
}

void QVWarrantStrategyFeed::unSubscribeStockInfo()
{
    if (!m_orderedItem)
        return;
    // Copied out before the reset, since the cancel message below still needs them.
    const QString code = m_orderedItem->securityCode();
    const QString dataType = m_orderedItem->dataType();
    m_orderedItem.reset();
    auto& centre = QVSocketNotifyCenter::defaultCenter();
    centre.removeObserver(this, pushName(0));
    // Removed whether or not the grey market observer was added, so the code need not be checked
    // again.
    centre.removeObserver(this, pushName(20));
    if (m_subscribeSender) {
        m_subscribeSender(code, dataType, false);
        return;
    }
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, kStatisticsTopic, QVariantList{QVariant(QVariantList{code, dataType})}, CommonTools::generalRequestID(this),
        this);
}

double QVWarrantStrategyFeed::pushInterval()
{
    // The configured frequency can lengthen the interval but never take it below kMinPushInterval.
    return std::max(QVClientConfig::shareClientConfig().pushFrequencyNum(), kMinPushInterval);
}

void QVWarrantStrategyFeed::pushCallback(const QVNotification& notification)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(notification);
    StatisticsNotify push;
    // Pushes reach this object by type, not by security, so those for other codes are dropped
    // here.
    if (!any || !any->UnpackTo(&push) || !m_stockEntity || !m_orderedItem
        || QString::fromStdString(push.stockcode()) != m_orderedItem->securityCode())
        return;
    // Done before the interval is checked: a push that has to wait still updates the entity, and
    // the later redraw shows the newest values.
    KLineCommon::parsePushStockInfo(push, m_stockEntity.get());
    const double interval = pushInterval();
    const double elapsed = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    if (elapsed < interval) {
        // The block may run after this object is gone; the guarded pointer is then null and
        // nothing is drawn.
        QPointer<QVWarrantStrategyFeed> self(this);
        m_delayModel.setBackBlock([self](const std::shared_ptr<void>&) {
            if (self)
                self->updateStockInfo();
        });
        // Only the rest of the interval is waited: with an interval of 3 seconds and 1 second
        // gone, the delay is 2.
        m_delayModel.beginDelayAction(interval - elapsed);
        return;
    }
    // This push is drawn now, so a redraw still waiting would only repeat it.
    m_delayModel.cancelDelayAction();
    updateStockInfo();
    m_delayModel.setDate(m_delayModel.now());
}

void QVWarrantStrategyFeed::marketOpenTypeChanged(int openType)
{
    if (CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(m_marketType, m_stockType, openType))
        reqStockInfoDataNeedReOrder(true);
}

void QVWarrantStrategyFeed::updateStockInfo()
{
    // drawHeader dereferences the entity, so this check has to come first.
    if (!m_stockEntity)
        return;
    drawHeader();
}

void QVWarrantStrategyFeed::drawHeader()
{
    if (headerBlock)
        headerBlock(headerFor(*m_stockEntity, m_stockType));
}

// The first rule that fits wins, so 150000 gets one decimal in any market, even for an index. In
// market 2 a price of 0.85 gets four decimals and 12 gets two; in market 1 the page's stock type
// decides, not the record's.
int QVWarrantStrategyFeed::changeDecimals(double last, const QVStockModel& record, int pageStockType)
{
    if (last >= 100000)
        return 1;
    if (CommonTools::isIndexType(int(record.stockType())))
        return 2;
    if (record.marketType() == 1)
        return pageStockType == 4 ? 3 : 2;
    if (record.marketType() == 2)
        return last < 1 ? 4 : 2;
    return 3;
}

QVWarrantStrategyFeed::Header QVWarrantStrategyFeed::headerFor(const QVStockModel& record, int pageStockType)
{
    double last = qv::textDoubleValue(record.lastPrice());
    double change = qv::textDoubleValue(record.highAndLow());
    const double preClose = qv::textDoubleValue(record.preClosePrice());
    // Without a previous close there is nothing to compare with, so price and change both show as
    // zero. This comes before the decimals are chosen, which depend on the price.
    if (preClose == 0) {
        last = 0;
        change = 0;
    }
    const int decimals = changeDecimals(last, record, pageStockType);
    const QString priceText =
        KLineCommon::floatPriceToString(last, record.marketType(), record.stockType(), record.securityCode());
    QString changeText = QString::number(change, 'f', decimals);
    QString rateText = record.highAndLowLimited();
    // A fall needs no sign added to the change, as the number carries its own minus. A rise of 0.5
    // with rate "5.00%" and two decimals reads "+0.50 +5.00%".
    if (change > 0) {
        changeText.prepend(u'+');
        rateText.prepend(u'+');
    } else if (change == 0) {
        rateText = QStringLiteral("0.00%");
    }
    Header h;
    h.priceText = QStringLiteral("%1 %2").arg(QStringLiteral("%1 %2").arg(priceText, changeText), rateText);
    // A security that cannot be traded gets an empty colour name.
    h.priceColorName = record.canTrade() ? KLineCommon::colorNameWithPrice(float(last), float(preClose)) : QString();
    const QString low = record.lowPrice();
    const QString high = record.highPrice();
    if (!low.isEmpty() && !high.isEmpty()) {
        h.waveText = QStringLiteral("%1 ~ %2").arg(low, high);
        // Tells where the low price ends in the text, so the two prices can be coloured apart:
        // "9.80 ~ 10.60" gives 4.
        h.lowLength = low.size();
        const QString stop = QStringLiteral("kTheme_main_stop");
        // "--" is no number and must not be compared with the previous close, so it takes the
        // fixed stop colour.
        h.lowColorName = low == u"--" ? stop : compareColor(low, preClose);
        h.highColorName = high == u"--" ? stop : compareColor(high, preClose);
    }
    return h;
}

// ---------------------------------------------------------------- the type ratios

void QVWarrantStrategyFeed::requestWarrantTypeRate()
{
    // Asked at start-up, on a new underlying, a reset, a permission change, the table's refresh
    // and every 3-second tick while the table shows: at most about one a tick.
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRatioRequest);
    // The answer comes back as a notification, so the observer is in place before the request is
    // sent.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbWarrantTypeRateCallback(n); }, name);
    HqQueryWarrantTypeRatioRequest req;
    req.set_securitycode(m_stockModel.securityCode().toStdString());
    send(QVSocketManager::Hq, kRatioRequest, req, CommonTools::generalRequestID(this));
}

void QVWarrantStrategyFeed::pbWarrantTypeRateCallback(const QVNotification& notification)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(notification);
    // Ratio answers are announced by request type, so the request id is checked to pick out those
    // this object asked for. A failed answer leaves the last ratios in place.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this)
        || r->responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqWarrantTypeRatioResponse>(r->payload());
    if (!answer) {
        qCWarning(lcWarrantStrategyFeed) << "10067 answer without HqWarrantTypeRatioResponse dropped";
        return;
    }
    // Stored before the callback runs, so code called from it already finds the new ratios.
    m_rateResp = *answer;
    if (ratioBlock)
        ratioBlock(*m_rateResp);
}

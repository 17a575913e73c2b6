/*
 * Turns the answer of a basic quote request, and the statistics pushes after it, into the texts of
 * a price line. setStockItem picks the snapshot, reqBaseStockInfo asks for the quote, and the
 * answer fills that snapshot, draws at once and subscribes. Pushes count only after that answer;
 * they change the same snapshot in place and go through a throttle before they are drawn. Both
 * routes meet in refreshPriceData, which hands the finished line to the draw block.
 */
#include "quote/model/SubStockPriceFeed.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSubStockPrice, "qv.quote.subpanel.price")

namespace {

QString subPanelPushName(int notifyType)
{
    // Adding and removing an observer must build the same name, so both go through this helper.
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notifyType);
}

const QString kStatisticsTopic = QStringLiteral("11");

} // namespace

SubStockPriceFeed::SubStockPriceFeed(QObject* parent) : QObject(parent)
{
    // With a last draw in the distant past the elapsed time exceeds any interval, so the first
    // push is drawn without delay.
    m_delayModel.setDate(DelayTimeModel::distantPast());
}

SubStockPriceFeed::~SubStockPriceFeed()
{
    m_delayModel.cancelDelayAction();
    // The push and open-type observers capture a bare this, so they must be gone before the object
    // is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

ChartVIewDataRequestHandel& SubStockPriceFeed::reqHandle()
{
    // Built on first use and then kept. The feed is its delegate, which is how answers come back
    // to chartDataHandlerDidRecvStockDetailReqId.
    if (!m_reqHandle) {
        m_reqHandle = new ChartVIewDataRequestHandel(this);
        m_reqHandle->setDelegate(this);
    }
    return *m_reqHandle;
}

void SubStockPriceFeed::setStockItem(const QVStockItem& stock)
{
    // Without a snapshot the security never counts as the same, so a first call always goes on to
    // fetch one.
    const bool same = m_stockItem && m_stockEntity && m_stockItem->securityCode() == stock.securityCode()
        && m_stockItem->dataType() == stock.dataType();
    // Replaced even for the same security, because reformatPrices and pushCallback read the market
    // and stock type from this item.
    m_stockItem = stock;
    if (same)
        return;
    // The previous security's subscription and a pending draw of its snapshot end with it.
    if (m_orderedItem && (m_orderedItem->securityCode() != stock.securityCode()
                          || m_orderedItem->dataType() != stock.dataType()))
        reqUnorderStock(m_orderedItem->securityCode(), m_orderedItem->dataType());
    m_delayModel.cancelDelayAction();
    // Holds back pushes until the new security's own quote has been answered.
    m_reqBaseDataSuccess = false;
    m_stockEntity = QVDataCenter::shareInstance().getStockWithStockCode(stock.securityCode(), stock.dataType());
}

void SubStockPriceFeed::reqBaseStockInfo(const QString& code, const QString& dataType)
{
    // A repeated request closes the gate too: pushes that arrive between it and its answer are
    // dropped, and the answer brings the newer state.
    m_reqBaseDataSuccess = false;
    // Asked again on a change of the market's open type, on the page's tick for US securities
    // without pushed quotes, and when the panel comes on screen; never from its own answer.
    reqHandle().reqBaseStockInfo(code, dataType);
}

void SubStockPriceFeed::chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*,
                                                                 const HqBasicDataVo& record, const QString&)
{
    if (!m_stockEntity)
        return;
    // A late answer for the panel's previous security never overwrites the current snapshot.
    const QString code = QString::fromStdString(record.securitycode());
    // An answer that carries no code is taken as meant for the current security.
    if (!code.isEmpty() && code != m_stockEntity->securityCode()) {
        qCDebug(lcSubStockPrice) << "basic quote of" << code << "dropped; the panel shows"
                                 << m_stockEntity->securityCode();
        return;
    }
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(record), m_stockEntity.get());
    KLineCommon::adjustStockInfoEntity(m_stockEntity.get());
    reformatPrices(*m_stockEntity);
    // The local pointer keeps the snapshot alive while the draw block runs, even if the block
    // makes the feed let go of it.
    const std::shared_ptr<QVStockModel> snapshot = m_stockEntity;
    refreshPriceData(*snapshot);
    m_reqBaseDataSuccess = true;
    // Subscribing comes after the flag is set, so the first push finds the gate open.
    if (KLineCommon::supportHQPush(*snapshot))
        reqOrderStockInfo(*snapshot);
}

void SubStockPriceFeed::reformatPrices(QVStockModel& snapshot) const
{
    // The panel's own item decides the price format; the snapshot's types serve only when no item
    // is set.
    const qint64 market = m_stockItem ? m_stockItem->marketType() : snapshot.marketType();
    const qint64 type = m_stockItem ? m_stockItem->stockType() : snapshot.stockType();
    qint64 decimals = 0;
    // The call also reports the number of decimals it chose, and the change text below uses the
    // same: with 3 decimals a change of 0.5 becomes "0.500".
    snapshot.setLastPrice(KLineCommon::floatPriceToString(qv::textDoubleValue(snapshot.lastPrice()), market, type,
                                                          snapshot.securityCode(), &decimals));
    snapshot.setHighAndLow(QString::number(qv::textDoubleValue(snapshot.highAndLow()), 'f', int(decimals)));
}

void SubStockPriceFeed::reqOrderStockInfo(const QVStockItem& stock)
{
    // Remembered so that setStockItem knows which subscription to end and pushCallback which code
    // to accept.
    m_orderedItem = QVStockItem::itemWithCode(stock.securityCode(), stock.identityName(), stock.dataType());
    if (stock.securityCode().isEmpty())
        return;
    auto& center = QVSocketNotifyCenter::defaultCenter();
    center.addObserver(this, [this](const QVNotification& n) { pushCallback(n); }, subPanelPushName(0));
    // The parameter is a list of code and data type pairs. The explicit QVariant keeps the inner
    // pair as one element; without it the braces could collapse into a single flat list.
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, kStatisticsTopic, QVariantList{QVariant(QVariantList{stock.securityCode(), stock.dataType()})},
        CommonTools::generalRequestID(this), this);
    if (KLineCommon::isGreyMarketStock(stock.securityCode()))
        center.addObserver(this, [this](const QVNotification& n) { pushCallback(n); }, subPanelPushName(20));
}

void SubStockPriceFeed::reqUnorderStock(const QString& code, const QString& dataType)
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    center.removeObserver(this, subPanelPushName(0));
    center.removeObserver(this, subPanelPushName(20));
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, kStatisticsTopic, QVariantList{QVariant(QVariantList{code, dataType})}, CommonTools::generalRequestID(this),
        this);
    m_orderedItem.reset();
}

void SubStockPriceFeed::pushCallback(const QVNotification& notification)
{
    if (!m_stockItem || !KLineCommon::supportHQPush(*m_stockItem))
        return;
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(notification);
    StatisticsNotify push;
    // A push is merged only if it unpacks as a statistics message, the quote has been answered and
    // its code is the subscribed one.
    if (!m_stockEntity || !any || !any->UnpackTo(&push) || !m_reqBaseDataSuccess || !m_orderedItem
        || QString::fromStdString(push.stockcode()) != m_orderedItem->securityCode())
        return;
    KLineCommon::parsePushStockInfo(push, m_stockEntity.get());
    reformatPrices(*m_stockEntity);
    drawThrottled();
}

double SubStockPriceFeed::pushInterval()
{
    return std::max(QVClientConfig::shareClientConfig().pushFrequencyNum(), kMinPushInterval);
}

void SubStockPriceFeed::drawThrottled()
{
    const double interval = pushInterval();
    const double elapsed = double(m_delayModel.date().msecsTo(m_delayModel.now())) / 1000.0;
    // With an interval of 0.3 s and the last draw 0.1 s ago, the draw waits the remaining 0.2 s.
    if (elapsed < interval) {
        // This is the live snapshot and not a copy, so the delayed draw also shows pushes merged
        // into it while waiting.
        m_delayModel.setEntityModel(m_stockEntity);
        QPointer<SubStockPriceFeed> self(this);
        m_delayModel.setBackBlock([self](const std::shared_ptr<void>& model) {
            if (self && model)
                self->refreshPriceData(*std::static_pointer_cast<QVStockModel>(model));
        });
        m_delayModel.beginDelayAction(interval - elapsed);
        return;
    }
    // The draw below already shows the newest state, so a waiting one would only repeat it.
    m_delayModel.cancelDelayAction();
    m_delayModel.setDate(m_delayModel.now());
    draw();
}

void SubStockPriceFeed::draw()
{
    if (m_stockEntity) {
        const std::shared_ptr<QVStockModel> snapshot = m_stockEntity;
        refreshPriceData(*snapshot);
    }
}

SubStockPriceFeed::PriceLine SubStockPriceFeed::priceLineFor(QVStockModel& snapshot)
{
    PriceLine line;
    // The price depends on the shown code and the change on the name, so one can be dashes while
    // the other has a value.
    line.lastPrice = snapshot.codeShowed().isEmpty() ? QStringLiteral("----") : snapshot.lastPrice();
    const double change = qv::textDoubleValue(snapshot.highAndLow());
    if (snapshot.name().isEmpty())
        line.change = QStringLiteral("----");
    else
        line.change = change > 0 ? QStringLiteral("+") + snapshot.highAndLow() : snapshot.highAndLow();
    if (snapshot.lastPrice().isEmpty()) {
        line.changeRatio = QStringLiteral("000.000");
    } else if (snapshot.highAndLowLimited().contains(u'%')) {
        line.changeRatio = snapshot.highAndLowLimited();
    } else {
        if (qv::textDoubleValue(snapshot.highAndLowLimited()) > 0)
            snapshot.setHighAndLowLimited(QStringLiteral("+") + snapshot.highAndLowLimited());
        line.changeRatio = snapshot.highAndLowLimited() + QStringLiteral("%");
    }
    // The colour follows the change and not the ratio, and zero takes the neutral one.
    line.colorName = change > 0 ? kRiseColor : change < 0 ? kFallColor : kSameColor;
    return line;
}

void SubStockPriceFeed::refreshPriceData(QVStockModel& snapshot)
{
    const PriceLine line = priceLineFor(snapshot);
    if (m_drawBlock)
        m_drawBlock(line);
}

void SubStockPriceFeed::refreshLastPriceView(const QVStockItem& stock)
{
    reqBaseStockInfo(stock.securityCode(), stock.dataType());
}

void SubStockPriceFeed::tickRefresh()
{
    if (m_stockItem && m_stockItem->marketType() == 2 && !UserModel::currentUser().marketPermission().displayUSMarket)
        refreshLastPriceView(*m_stockItem);
}

void SubStockPriceFeed::viewWillAppear()
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { fetchPushTradeStockInfo(n); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    // Open-type notices are not observed while the panel is off screen, so the quote is asked
    // again on return.
    if (m_stockItem)
        reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

void SubStockPriceFeed::viewWillDisappear()
{
    // Only the open-type notice ends here; the statistics subscription goes on while the panel is
    // hidden.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
}

void SubStockPriceFeed::fetchPushTradeStockInfo(const QVNotification& notification)
{
    if (!m_stockItem)
        return;
    const int openType = QVSocketNotifyCenter::objectOf(notification).toInt();
    if (CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_stockItem->marketType()),
                                                                     int(m_stockItem->stockType()), openType))
        reqBaseStockInfo(m_stockItem->securityCode(), m_stockItem->dataType());
}

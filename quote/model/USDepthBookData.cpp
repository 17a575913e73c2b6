/*
 * Builds the buy and sell sides of a depth book from one request and one push topic per selected
 * exchange. requestUSDepthOrderBookData empties the book, then asks and subscribes exchange by
 * exchange; takeAnswer and takePush file the levels they get under their topic, and
 * showMergedSides joins all topics into two lists. Changes of security, exchange selection or
 * options run through that request again. Stamps and a set of pushed sides settle which data is
 * newer. A push reaches the view through onSideChanged, or else through onSideRefresh at a limited
 * rate.
 */
#include "quote/model/USDepthBookData.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"

#include <cmath>

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

QVariant topicParameters(const QString& code, const QString& dataType)
{
    // The explicit QVariant keeps the code and data type together as one element of the outer
    // list. Subscribing and cancelling both use this helper, so their parameters have the same
    // form.
    return QVariantList{QVariant(QVariantList{code, dataType})};
}

int storedNumber(const QString& key, int fallback)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(key);
    bool ok = false;
    const int n = v.toInt(&ok);
    // A missing value and one that is not a number both give the fallback, while a stored 0 is
    // kept.
    return v.isValid() && ok ? n : fallback;
}

} // namespace

USDepthBookData::USDepthBookData(QObject* parent) : QObject(parent), m_delayBuy(this), m_delaySell(this)
{
    m_intLevl = storedNumber(kLevelKey, qv::kDefaultDepthLevels);
    // Any other stored count, such as 15, goes back to the default.
    if (m_intLevl != 5 && m_intLevl != 10 && m_intLevl != 20 && m_intLevl != 40)
        m_intLevl = qv::kDefaultDepthLevels;
    // The mask keeps the four low option bits: a stored 19 becomes 3.
    m_configType = storedNumber(kConfigKey, qv::kDefaultDepthConfig) & 15;
    // The exchange list is rebuilt first because the request goes through the exchanges selected
    // in it.
    QVNotificationCenter::defaultCenter().addObserver(this, kPermissionChange, [this](const QVNotification&) {
        _reloadExchangeArr();
        requestUSDepthOrderBookData();
    });
}

USDepthBookData::~USDepthBookData()
{
    unSubscribeTradeLvlData();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// ---------------------------------------------------------------- exchanges and options

const QList<DepthOrderExchangeModel>& USDepthBookData::arrExchange()
{
    if (!m_exchangesBuilt)
        _reloadExchangeArr();
    return m_exchanges;
}

void USDepthBookData::_reloadExchangeArr()
{
    m_exchangesBuilt = true;
    const auto config = QVClientConfig::shareClientConfig().depthOrderBookerConfig();
    // The list is replaced as a whole, so choices made by toggleExchange give way to those
    // depthExchanges returns. Without a configuration it works from an empty array.
    m_exchanges = qv::depthExchanges(config ? *config : QJsonArray{},
                                     UserModel::currentUser().marketPermission().depthOrderBookPermission);
}

QList<DepthOrderExchangeModel> USDepthBookData::selectedExchangeTypes()
{
    QList<DepthOrderExchangeModel> out;
    for (const DepthOrderExchangeModel& e : arrExchange())
        if (e.selected)
            out << e;
    return out;
}

void USDepthBookData::toggleExchange(const QString& code)
{
    // Makes sure the list exists, since the loop below changes the member directly.
    arrExchange();
    for (DepthOrderExchangeModel& e : m_exchanges)
        if (e.code == code)
            e.selected = !e.selected;
    requestUSDepthOrderBookData();
}

bool USDepthBookData::isMergedPush(const QString& topic)
{
    // An empty topic is never a merged one, even for an exchange that has no merge topic.
    for (const DepthOrderExchangeModel& e : arrExchange())
        if (!topic.isEmpty() && e.mergeTopicId == topic)
            return true;
    return false;
}

void USDepthBookData::setIntLevl(int levels)
{
    // The number of levels is no part of the request, so the view only reloads from the lists
    // already held.
    m_intLevl = levels;
    QVPreferenceManager::setPreferenceValue(levels, kLevelKey);
    if (onReload)
        onReload();
}

void USDepthBookData::toggleOption(int bit)
{
    // Flips one option and leaves the others: 5 with bit 4 becomes 1, and a second call brings
    // back 5.
    m_configType ^= bit;
    QVPreferenceManager::setPreferenceValue(m_configType, kConfigKey);
    requestUSDepthOrderBookData();
}

// ---------------------------------------------------------------- security, requests, pushes

void USDepthBookData::refreshWithStock(const QVStockItem* stock, bool forceReload)
{
    // The code alone decides whether the security changed; a null stock is no change.
    const bool changed = stock && stock->securityCode() != m_stock.securityCode();
    if (forceReload || changed) {
        m_bestBuy = m_bestSell = 0;
        if (stock)
            m_stock = QVStockItem::itemWithItem(*stock);
        m_supportPush = KLineCommon::supportHQPush(m_stock);
        m_supportUSOverNight = KLineCommon::isUSOverNightStock(m_stock);
    }
    // An empty book is asked for again on each refresh, so a request that brought nothing is
    // repeated.
    if (forceReload || changed || (m_buyArr.isEmpty() && m_sellArr.isEmpty()))
        requestUSDepthOrderBookData();
}

// While this holds, requests and answers stop here, but takePush still accepts pushes that carry a
// common flag.
bool USDepthBookData::overnightBlocked() const
{
    return QVClientConfig::shareClientConfig().befAfterMarketType() == -3 && m_supportUSOverNight;
}

void USDepthBookData::cleanDatas()
{
    m_buyArr.clear();
    m_sellArr.clear();
    m_pushBuy.clear();
    m_pushSell.clear();
    m_stampBuy.clear();
    m_stampSell.clear();
    // Forgetting the pushed sides lets the next answers fill the book again; a topic left in the
    // set would shut its answer out.
    m_pushedSides.clear();
    if (onReload)
        onReload();
}

void USDepthBookData::requestUSDepthOrderBookData()
{
    unSubscribeTradeLvlData();
    cleanDatas();
    // Checked after the clearing, so a blocked security shows an empty book and not the former
    // levels.
    if (overnightBlocked())
        return;
    const QString code = m_stock.securityCode();
    const QString dataType = m_stock.dataType();
    if (code.isEmpty())
        return;
    const bool merge = hasOption(qv::MergeSamePrice);
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    for (const DepthOrderExchangeModel& e : selectedExchangeTypes()) {
        // Each exchange has separate topics for merged and unmerged prices, and the request flag
        // below must match the topic chosen here.
        const QString topic = merge ? e.mergeTopicId : e.topicId;
        if (!e.code.isEmpty()) {
            HqUsDepthOrderBookRequest r;
            r.set_securitycode(code.toStdString());
            r.set_markettype(e.code.toStdString());
            r.set_offset("0");
            r.set_limit("500");
            r.set_mergepriceflag(merge ? "1" : "0");
            center.addObserver(
                this, [this](const QVNotification& n) { depthOrderBookCallback(n); },
                QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kBookRequest));
            // The answer is matched by this text alone: code ABC and topic 7 end it with
            // "_code:ABC_topicId:7". The topic must stay last, because takeAnswer reads everything
            // after its label.
            const QString requestId = CommonTools::generalRequestID(this)
                + QStringLiteral("_code:%1_topicId:%2").arg(code, topic);
            manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kBookRequest, &r, requestId);
        }
        // An exchange without a topic, or a security without pushes, still gets its book from the
        // request.
        if (m_supportPush && !dataType.isEmpty() && !topic.isEmpty()) {
            // takePush accepts only topics in this list, so a topic is entered before it is
            // subscribed.
            m_orderedTopics << topic;
            center.addObserver(
                this, [this](const QVNotification& n) { fullNotifyPushCallback(n); },
                QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, kBookNotify));
            manager.subscribePbPushWithSocketType(0, topic, topicParameters(code, dataType),
                                                  CommonTools::generalRequestID(this), this);
        }
    }
}

void USDepthBookData::unSubscribeTradeLvlData()
{
    const QString code = m_stock.securityCode(), dataType = m_stock.dataType();
    if (m_orderedTopics.isEmpty() || code.isEmpty() || dataType.isEmpty())
        return;
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    for (const QString& topic : std::as_const(m_orderedTopics))
        manager.cancelPbSubscribeWithSocketType(0, topic, topicParameters(code, dataType),
                                                CommonTools::generalRequestID(this), this);
    // From here on late pushes of these topics are dropped by takePush.
    m_orderedTopics.clear();
}

void USDepthBookData::depthOrderBookCallback(const QVNotification& n)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n);
    if (!response || response->responsecode() != 0)
        return;
    const QString requestId = text(response->requestid());
    // The notice is named after the request type alone, so the request ID has to show that this
    // object asked.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    HqUsDepthOrderBookResponse answer;
    if (!response->payload().UnpackTo(&answer))
        return;
    QList<FiveLevModel> asks, bids;
    const auto convert = [](const DepthLevel& l) {
        FiveLevModel m;
        m.price = text(l.price());
        m.mpId = text(l.mpid());
        m.aggregateQuantity = text(l.aggregatequantity());
        return m;
    };
    for (const DepthLevel& l : answer.asklevellist())
        asks << convert(l);
    for (const DepthLevel& l : answer.bidlevellist())
        bids << convert(l);
    takeAnswer(requestId, asks, bids, text(answer.precloseprice()));
}

void USDepthBookData::takeAnswer(const QString& requestId, const QList<FiveLevModel>& asks,
                                 const QList<FiveLevModel>& bids, const QString& preClose)
{
    if (m_stock.securityCode().isEmpty() || !requestId.contains(QStringLiteral("_code:") + m_stock.securityCode()))
        return;
    // The block may have begun after the request went out, so it is checked again.
    if (overnightBlocked())
        return;
    const qsizetype at = requestId.indexOf(QLatin1String("_topicId:"));
    // The label "_topicId:" is 9 characters long, so the text after it is the topic; without the
    // label the topic is empty.
    const QString topic = at < 0 ? QString() : requestId.mid(at + 9);
    // An answer asked under the other merge option is stale.
    if (hasOption(qv::MergeSamePrice) != isMergedPush(topic))
        return;
    // A side pushed since the request went out is newer than the answer's.
    const quint64 stamp = ++m_answerStamp;
    // The key is the topic with "|1" for the sell side or "|0" for the buy side, as takePush
    // writes it. The sides are judged apart, so an answer can still fill the one not pushed yet.
    if (!m_pushedSides.contains(topic + QLatin1String("|1"))) {
        m_pushSell[topic] = asks;
        m_stampSell[topic] = stamp;
    }
    if (!m_pushedSides.contains(topic + QLatin1String("|0"))) {
        m_pushBuy[topic] = bids;
        m_stampBuy[topic] = stamp;
    }
    showMergedSides();
    // The close is rounded to single precision, so "10.1" is kept as about 10.1000004; text that
    // is no number gives 0.
    m_yClose = double(float(preClose.toDouble()));
    if (onReload)
        onReload();
}

void USDepthBookData::fullNotifyPushCallback(const QVNotification& n)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    OrderBookFullNotify push;
    if (!any || !any->UnpackTo(&push))
        return;
    QList<FiveLevModel> items;
    for (const OrderBookItemNotify& i : push.orderbookitemnotifylist())
        items << FiveLevModel::fiveLevModelFrom(i, true);
    // Side "0" is the buy side and any other value the sell side.
    takePush(text(push.stockcode()), text(push.topicid()), push.side() == "0", items, text(push.pushcommonflag()),
             text(push.sourcetime()));
}

void USDepthBookData::takePush(const QString& code, const QString& topic, bool bidSide,
                               const QList<FiveLevModel>& items, const QString& pushCommonFlag, const QString& moment)
{
    if (code != m_stock.securityCode())
        return;
    if (overnightBlocked() && pushCommonFlag.isEmpty())
        return;
    // Drops pushes of the other merge option and of topics no longer subscribed, which can still
    // arrive after a switch.
    if (topic.isEmpty() || hasOption(qv::MergeSamePrice) != isMergedPush(topic) || !m_orderedTopics.contains(topic))
        return;
    // An empty push does not clear the side; the levels filed before stay.
    if (items.isEmpty())
        return;
    // Marks the side as pushed, so that an answer still on its way cannot replace these levels
    // with older ones.
    m_pushedSides.insert(topic + (bidSide ? QLatin1String("|0") : QLatin1String("|1")));
    (bidSide ? m_pushBuy : m_pushSell)[topic] = items;
    (bidSide ? m_stampBuy : m_stampSell)[topic] = ++m_pushStamp;
    showMergedSides();
    // With onSideChanged set the view gets each accepted push and its time without a throttle.
    if (onSideChanged)
        onSideChanged(bidSide, moment);
    else
        delayRefresh(bidSide);
}

void USDepthBookData::showMergedSides()
{
    // Both sides again: a side's news may leave out levels of the other, or give them back.
    qv::DepthSideLists bids = m_pushBuy, asks = m_pushSell;
    // Works on the copies, so a level left out now is still in the filed lists and can return when
    // the other side moves.
    qv::uncrossDepthLists(bids, m_stampBuy, asks, m_stampSell);
    m_buyArr = qv::mergeDepthSide(bids, true);
    m_sellArr = qv::mergeDepthSide(asks, false);
}

double USDepthBookData::refreshInterval()
{
    const double configured = QVClientConfig::shareClientConfig().pushFrequencyNum();
    // The finite check has to come first: std::max with a NaN as its first argument returns the
    // NaN.
    return std::isfinite(configured) ? std::max(configured, 0.3) : 0.3;
}

void USDepthBookData::delayRefresh(bool bidSide)
{
    // Each side has its own clock, so a busy buy side does not hold back the sell side.
    DelayTimeModel& model = delayModel(bidSide);
    const QDateTime now = model.now();
    const double interval = refreshInterval();
    const double elapsed = double(model.date().msecsTo(now)) / 1000.0;
    if (elapsed >= interval) {
        if (onSideRefresh)
            onSideRefresh(bidSide);
        model.setDate(now);
        return;
    }
    QPointer<USDepthBookData> self(this);
    // The block passes on only the side and no levels, so a delayed refresh finds the lists as
    // they are when it fires.
    model.setBackBlock([self, bidSide](const std::shared_ptr<void>&) {
        if (self && self->onSideRefresh)
            self->onSideRefresh(bidSide);
    });
    model.beginDelayAction(interval - elapsed);
}

void USDepthBookData::dealBestPriceWithBuyPrice(double buy, double sell)
{
    // Without a handler for best prices the whole side is refreshed instead.
    const auto redraw = [this](bool bidSide) {
        if (onBestPriceChanged)
            onBestPriceChanged(bidSide);
        else if (onSideRefresh)
            onSideRefresh(bidSide);
    };
    // Equal prices redraw nothing. The new price is stored before the redraw, so a callback that
    // reads it gets the current one.
    if (buy != m_bestBuy) {
        m_bestBuy = buy;
        redraw(true);
    }
    if (sell != m_bestSell) {
        m_bestSell = sell;
        redraw(false);
    }
}

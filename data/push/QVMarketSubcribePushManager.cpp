/*
 * Compares the rows a list wants with the rows already subscribed, cancels those that left and
 * subscribes those that came. Both directions read m_subcribeArray, so that array must be updated
 * before a cancel runs: the cancel steps scan it to decide whether an observer is still needed.
 * Pushes come back through the notify center, are unpacked to their protobuf type and go to the
 * delegate if it still exists. m_delayDict holds one record per subscribed code and is kept in
 * step with the array.
 */
#include "data/push/QVMarketSubcribePushManager.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "data/push/QVPushServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/push.pb.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcListPush, "qv.push.list")

namespace {

// These are notification types, not topic numbers: topic "11" is observed as type 0, "22" as 28,
// "23" as 33 and "35" as 60. Type 20 is observed without a topic request of its own.
constexpr int kStatistics = 0;
constexpr int kStatisticsPreIpo = 20;
constexpr int kOrderBookerOne = 28;
constexpr int kStatisticsBfAf = 33;
constexpr int kStatisticsOvernight = 60;

bool effective(const QVStockItem& item) { return !item.securityCode().isEmpty() && !item.dataType().isEmpty(); }

QVariant pair(const QVStockItem& item) { return QVariantList{item.securityCode(), item.dataType()}; }

// An independent copy of a row object, keeping its snapshot fields when it is a snapshot.
std::shared_ptr<QVStockItem> copyOf(const QVStockItem& item)
{
    // The row is held through its base type, so copying it as a QVStockItem would slice off the
    // snapshot fields. The cast picks the fuller copy when the object really is a snapshot.
    if (const auto* model = dynamic_cast<const QVStockModel*>(&item))
        return std::make_shared<QVStockModel>(*model);
    return std::make_shared<QVStockItem>(item);
}

// Gives nothing when the notification has no payload or the payload is another message type; only
// the second case is logged. Callers therefore just test the optional.
template <class Message>
std::optional<Message> unpack(const QVNotification& n)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    if (!any)
        return std::nullopt;
    Message m;
    if (!any->UnpackTo(&m)) {
        qCWarning(lcListPush) << "push payload is not a" << Message::descriptor()->name().c_str();
        return std::nullopt;
    }
    return m;
}

QString pushName(int type) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type); }

} // namespace

QVMarketSubcribePushManager::QVMarketSubcribePushManager(QObject* parent) : QObject(parent) {}

// Cancelling comes first because it registers one more observer, the one for the cancel answer.
// The removal after it drops that one too, so no callback capturing this outlives the object. It
// is also needed when nothing is subscribed, as cancelCurrentSubscribe then returns early.
QVMarketSubcribePushManager::~QVMarketSubcribePushManager()
{
    cancelCurrentSubscribe();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVMarketSubcribePushManager::setDelegate(QVMarketSubcribePushManagerDelegate* delegate)
{
    m_delegate = delegate;
    // A delegate that is not a QObject casts to null here, and delegate() then returns null, so it
    // would hear nothing. Passing null detaches the current delegate.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
}

QVMarketSubcribePushManagerDelegate* QVMarketSubcribePushManager::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

// Null rows and rows lacking a code or data type are skipped, so the result can be shorter than
// the list and its positions need not match.
QVariantList QVMarketSubcribePushManager::pairsOf(const QList<Item>& list)
{
    QVariantList out;
    for (const auto& item : list)
        if (item && effective(*item))
            out.append(pair(*item));
    return out;
}

// Registers with this as the owner, which is what lets forget and the destructor find the observer
// again.
void QVMarketSubcribePushManager::observe(int type, void (QVMarketSubcribePushManager::*observer)(const QVNotification&))
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this, observer](const QVNotification& n) { (this->*observer)(n); }, pushName(type));
}

void QVMarketSubcribePushManager::forget(int type)
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, pushName(type));
}

// Rows are matched by security code alone, and a matched row keeps the object already stored. With
// A, B, C subscribed and B, C, D given, A is cancelled, D is subscribed and the array ends as B,
// C, D. An empty list changes nothing; cancelCurrentSubscribe is the call that drops everything.
void QVMarketSubcribePushManager::subscribeStocksList(const QList<Item>& list)
{
    if (list.isEmpty())
        return;
    QList<bool> kept(list.size(), false);
    QList<Item> removed;
    for (const auto& s : std::as_const(m_subcribeArray)) {
        bool found = false;
        for (int i = 0; i < list.size(); ++i) {
            if (list[i] && list[i]->securityCode() == s->securityCode()) {
                kept[i] = true;
                found = true;
                break;
            }
        }
        if (!found)
            removed.append(s);
    }
    QList<Item> added;
    for (int i = 0; i < list.size(); ++i)
        if (!kept[i] && list[i])
            added.append(list[i]);
    if (added.isEmpty() && removed.isEmpty())
        return;
    if (!removed.isEmpty()) {
        // The rows must leave the array before they are cancelled. Otherwise the pre-market and
        // overnight steps would still find them there and keep observers that no remaining row
        // needs.
        for (const auto& r : removed)
            m_subcribeArray.removeOne(r);
        unsubscribedStocksList(removed);
    }
    // Dropping the record means a row that scrolls away and returns starts again with a fresh one.
    for (const auto& r : removed)
        m_delayDict.remove(r->securityCode());
    // Only accepted rows are stored. A row turned down here counts as new on the next call, so it
    // is tried again if the permissions have changed by then.
    const QList<Item> accepted = subscribeStocksListWithArgument(added);
    m_subcribeArray.append(accepted);
    for (const auto& a : accepted) {
        if (m_delayDict.contains(a->securityCode()))
            continue;
        auto record = std::make_shared<DelayTimeModel>();
        // The record gets its own copy, so later changes to the row object do not reach it.
        record->setEntityModel(copyOf(*a));
        record->setDate(DelayTimeModel::distantPast());
        m_delayDict.insert(a->securityCode(), record);
    }
}

// Returns the rows accepted for the statistics topic and leaves m_subcribeArray alone; storing
// them is up to the caller.
QList<QVMarketSubcribePushManager::Item> QVMarketSubcribePushManager::subscribeStocksListWithArgument(
    const QList<Item>& list)
{
    if (list.isEmpty())
        return {};
    const auto services = qv::PushServices::current();
    const bool lv2 = services->canReadLv2();
    QList<Item> accepted;
    QVariantList pairs;
    bool grey = false;
    for (const auto& x : list) {
        if (!x)
            continue;
        const qint64 m = x->marketType();
        const int t = int(x->stockType());
        bool accept = false;
        // Outside market 0 the push service decides. In market 0, indexes and futures pass, and
        // other rows need level 2 rights or must be a grey market stock of type 0. Without level
        // 2, an ordinary type 0 stock is refused while a grey one passes and sets the flag.
        if (m != 0) {
            accept = services->supportHQPush(*x);
        } else if (CommonTools::isIndexType(t) || CommonTools::isFuturesType(t)) {
            accept = true;
        } else {
            const bool isGrey = t == 0 && services->isGreyMarketStock(x->securityCode());
            accept = lv2 || isGrey;
            grey = grey || (accept && isGrey);
        }
        if (accept && effective(*x)) {
            accepted.append(x);
            pairs.append(pair(*x));
        }
    }
    if (!pairs.isEmpty())
        orderTradeOneLvl(pairs);
    subscribePreMarketWithStocks(list);
    subscribeUSOverNightWithStocks(list);
    if (grey)
        subscribeGrayMarketPushWithArray();
    // The observer is registered before the request goes out, so a push that follows quickly finds
    // it in place.
    observe(kStatistics, &QVMarketSubcribePushManager::subcribePushCallback);
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("11"), pairs, CommonTools::generalRequestID(this), this);
    return accepted;
}

void QVMarketSubcribePushManager::orderTradeOneLvl(const QVariantList& pairs)
{
    if (pairs.isEmpty())
        return;
    observe(kOrderBookerOne, &QVMarketSubcribePushManager::oneLvNotifyPushCallback);
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("22"), pairs, CommonTools::generalRequestID(this), this);
}

// The observer for type 28 stays, since other rows may still use it; cleanManager removes it.
void QVMarketSubcribePushManager::unOrderTradeOneLvl(const QVariantList& pairs)
{
    if (pairs.isEmpty())
        return;
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("22"), pairs, CommonTools::generalRequestID(this), this);
}

bool QVMarketSubcribePushManager::supportSubscribePreMarketWithStockItem(const QVStockItem& item) const
{
    return qv::PushServices::current()->supportBeforeAfter(item.marketType(), item.stockType());
}

void QVMarketSubcribePushManager::subscribePreMarketWithStocks(const QList<Item>& list)
{
    QVariantList pairs;
    for (const auto& x : list)
        if (x && effective(*x) && supportSubscribePreMarketWithStockItem(*x))
            pairs.append(pair(*x));
    if (pairs.isEmpty())
        return;
    observe(kStatisticsBfAf, &QVMarketSubcribePushManager::subscribePreMarketCallback);
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("23"), pairs, CommonTools::generalRequestID(this), this);
}

void QVMarketSubcribePushManager::subscribeUSOverNightWithStocks(const QList<Item>& list)
{
    const auto services = qv::PushServices::current();
    QVariantList pairs;
    for (const auto& x : list)
        if (x && effective(*x) && services->isUSOverNightStock(*x))
            pairs.append(pair(*x));
    if (pairs.isEmpty())
        return;
    observe(kStatisticsOvernight, &QVMarketSubcribePushManager::usOverNightPushCallback);
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("35"), pairs, CommonTools::generalRequestID(this), this);
}

void QVMarketSubcribePushManager::cancelSubscribePreMarketWithStocks(const QVariantList& pairs)
{
    // The observer serves every row of this manager: it goes only when no remaining row has
    // pre-market or after-hours data, so a shrinking list keeps the pushes of the rows it keeps.
    bool stillWanted = false;
    for (const auto& s : std::as_const(m_subcribeArray))
        stillWanted = stillWanted || (effective(*s) && supportSubscribePreMarketWithStockItem(*s));
    if (!stillWanted)
        forget(kStatisticsBfAf);
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("23"), pairs, CommonTools::generalRequestID(this), this);
}

void QVMarketSubcribePushManager::cancelSubscribeUSOverNightWithStocks(const QVariantList& pairs)
{
    const auto services = qv::PushServices::current();
    bool stillWanted = false;
    for (const auto& s : std::as_const(m_subcribeArray))
        stillWanted = stillWanted || (effective(*s) && services->isUSOverNightStock(*s));
    // If A leaves while B, also an overnight stock, stays in the array, only the pair of A is
    // cancelled and the observer lives on.
    if (!stillWanted)
        forget(kStatisticsOvernight);
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("35"), pairs, CommonTools::generalRequestID(this), this);
}

// Grey market pushes need only this observer, as the rows themselves go out with the other
// statistics pairs. They share the callback of the ordinary statistics pushes.
void QVMarketSubcribePushManager::subscribeGrayMarketPushWithArray(const QVariantList&)
{
    observe(kStatisticsPreIpo, &QVMarketSubcribePushManager::subcribePushCallback);
}

// Expects the rows to be out of m_subcribeArray already. The observers for types 0, 28 and 20 are
// not touched here, because remaining rows may depend on them.
void QVMarketSubcribePushManager::unsubscribedStocksList(const QList<Item>& list)
{
    if (list.isEmpty())
        return;
    const QVariantList pairs = pairsOf(list);
    unOrderTradeOneLvl(pairs);
    cancelSubscribePreMarketWithStocks(pairs);
    cancelSubscribeUSOverNightWithStocks(pairs);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { cancelSubcribePushCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 10));
    QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
        0, QStringLiteral("11"), pairs, CommonTools::generalRequestID(this), this);
}

void QVMarketSubcribePushManager::cancelCurrentSubscribe()
{
    if (m_subcribeArray.isEmpty())
        return;
    // The copy keeps the rows alive and available for the cancel requests after the array is
    // emptied.
    const QList<Item> all = m_subcribeArray;
    m_subcribeArray.clear(); // nothing remains: the pre-market and overnight observers go too
    unsubscribedStocksList(all);
    cleanManager();
}

// Removes the observers that the cancel steps leave in place. The one for the cancel answer is
// kept, so the delegate can still be told when that answer arrives.
void QVMarketSubcribePushManager::cleanManager()
{
    forget(kOrderBookerOne);
    forget(kStatistics);
    forget(kStatisticsPreIpo);
    m_subcribeArray.clear();
    m_delayDict.clear();
}

void QVMarketSubcribePushManager::subcribePushCallback(const QVNotification& n)
{
    const auto push = unpack<StatisticsNotify>(n);
    if (!push || push->stockcode().empty())
        return;
    // One filled field out of the four is enough: a push with only a status goes through, while
    // one with none of them is dropped.
    if (push->lastprice().empty() && push->volume().empty() && push->turnover().empty() && push->status().empty())
        return;
    if (auto* d = delegate())
        d->subcribePushCallbackWithNotify(*push);
}

void QVMarketSubcribePushManager::oneLvNotifyPushCallback(const QVNotification& n)
{
    if (const auto push = unpack<OrderBookNotify>(n))
        if (auto* d = delegate())
            d->subOneLvPushCallBack(*push);
}

void QVMarketSubcribePushManager::subscribePreMarketCallback(const QVNotification& n)
{
    if (const auto push = unpack<StatisticsNotify>(n))
        if (auto* d = delegate())
            d->subscribePreMarketCallbackWithNotify(*push);
}

// Overnight pushes carry the same message type, so they reach the delegate through its pre-market
// operation.
void QVMarketSubcribePushManager::usOverNightPushCallback(const QVNotification& n)
{
    subscribePreMarketCallback(n);
}

void QVMarketSubcribePushManager::cancelSubcribePushCallback(const QVNotification&)
{
    if (auto* d = delegate())
        d->cancelSubcribePushCallback();
}

/*
 * Connects a headless futures ticket model to the trade facade, the push sockets, the notification
 * centre and the contract search. Showing a contract starts a chain: the quote is asked, its
 * answer asks the product information, and that answer lets the model fill the price field. The
 * model reaches back through wired callbacks for subscriptions, quotes and lock changes, while
 * pushes and answers enter through the handlers here, which update the model and then call
 * changed(). The contract on show and the one whose pushes are ordered are held separately, so a
 * cancellation still names the right one after a switch. One single-shot timer writes delayed
 * prices and another watches for an order left unanswered.
 */
#include "trade/model/futures/QVSpTicketRequests.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/CommonToolsContext.h"
#include "core/config/QVClientConfig.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/search/SearchDataHandle.h"
#include "data/storage/DataTypeFilter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/futures_trade.pb.h"
#include "proto/push.pb.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {
QString spPushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

// One code and data type pair inside an outer list. Subscribing and cancelling both build their
// parameters here, so the two calls name the contract identically.
QVariant spTopicParameters(const QVStockItem& s)
{
    return QVariantList{QVariant(QVariantList{s.securityCode(), s.dataType()})};
}

// The push interval the user chose (a setting that may change while the ticket is open).
qint64 spPushIntervalMs()
{
    // The setting is in seconds: 0.5 gives 500 ms, and zero or a negative value gives 0.
    const double seconds = QVClientConfig::shareClientConfig().pushFrequencyNum();
    return seconds > 0 ? qint64(seconds * 1000) : 0;
}

// These numbers go into the names of the socket notifications. They are not the topics "11" and
// "17" that the subscription itself uses.
constexpr int kSnapshotPush = 0;
constexpr int kBookPush = 9;
} // namespace

// The model receives the wired services, so m_services has to be declared before m_model in the
// class: members are built in declaration order, whatever order this list has. wire() only stores
// lambdas that capture this and calls none of them.
QVSpTicketRequests::QVSpTicketRequests(int layout, qv::SpTicketModel::Services services, QObject* parent)
    : QObject(parent), m_services(wire(std::move(services))), m_model(layout, m_services)
{
    m_facade.setDealDataDelegate(this);
    m_throttleTimer.setSingleShot(true);
    // Arming again after the poll covers a price that is still waiting, for example when the timer
    // fired slightly early.
    connect(&m_throttleTimer, &QTimer::timeout, this, [this] {
        if (m_model.pollThrottle())
            changed();
        armThrottle();
    });
    m_answerTimer.setSingleShot(true);
    // If the timer fires while the guard still counts the order as in flight, it starts again for
    // the time left. The minimum of 1 ms keeps a remainder of zero or less from restarting it with
    // no delay.
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        if (m_model.expireOrder() && onOrderStateUnknown)
            onOrderStateUnknown(qv::SpTicketModel::unknownStateKey());
        else if (m_model.guard().inFlight())
            m_answerTimer.start(int(std::max<qint64>(1, m_model.guard().remainingMs())));
    });
    m_model.throttle().setInterval(spPushIntervalMs());
}

// Hiding removes only the observers added on showing. The push observers outlive a hidden view and
// their lambdas capture this, so they need the separate cancellation.
QVSpTicketRequests::~QVSpTicketRequests()
{
    viewWillDisappear();
    subscribe(false);
}

// The subscription, requestQuote and shareLock given by the caller are replaced, since only this
// object can serve them. nightSessionNow is filled in only when the caller left it empty, and the
// other services pass through untouched.
qv::SpTicketModel::Services QVSpTicketRequests::wire(qv::SpTicketModel::Services services)
{
    services.subscription = [this](bool on) { subscribe(on); };
    services.requestQuote = [this] { requestQuote(); };
    services.shareLock = [this](int layout, int code) {
        // This ticket observes the same notification while shown, so its own post comes back to
        // it. The "object" entry lets sharedLock() tell that echo from another ticket's change.
        QVNotificationCenter::defaultCenter().postNotification(
            kPriceTitleNotification, this,
            {{QStringLiteral("styleType"), layout}, {QStringLiteral("priceType"), code},
             {QStringLiteral("object"), QVariant::fromValue<QObject*>(this)}});
    };
    if (!services.nightSessionNow)
        services.nightSessionNow = [] { return QVDealCommon::judgeTradeTimeIsNightDeal(); };
    return services;
}

void QVSpTicketRequests::viewWillAppear()
{
    // A second call without a hide in between must not register the observers twice.
    if (m_shown)
        return;
    m_shown = true;
    // A lock another ticket of this layout chose while this one was hidden is taken now, as
    // its notification would have done.
    if (m_services.preference) {
        const int stored = qv::SpTicketRules::lockCodeFromPreference(
            m_services.preference(qv::SpTicketRules::lockPreferenceKey(m_model.layout())));
        if (stored != m_model.lockCode()) {
            m_model.lockShared(m_model.layout(), stored, true);
            changed();
        }
    }
    // A contract shown while the account could not show data has no product information yet:
    // the account may have been unlocked meanwhile.
    if (m_item && m_model.priceStep() <= 0 && accountDataAllowed())
        requestQuote();
    // These three observers live from show to hide. The push observers follow the subscription
    // instead.
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    center.addObserver(this, kPriceTitleNotification, [this](const QVNotification& n) { sharedLock(n); });
    center.addObserver(this, QString::fromLatin1(QVDealOrderBuySellNotification),
                       [this](const QVNotification&) { requestMaxAmount(); });
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { openTypeChanged(n); }, QString::fromLatin1(KSMarketOpenTypeNotification));
}

// The push subscription stays on, so prices keep reaching the model while the view is hidden. Lock
// changes are missed in that time and are caught up from the preference at the next show.
void QVSpTicketRequests::viewWillDisappear()
{
    if (!m_shown)
        return;
    m_shown = false;
    QVNotificationCenter::defaultCenter().removeObserver(this, kPriceTitleNotification);
    QVNotificationCenter::defaultCenter().removeObserver(this, QString::fromLatin1(QVDealOrderBuySellNotification));
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
}

bool QVSpTicketRequests::isMainCode(const QVStockItem& item)
{
    // Hong Kong main codes are contracts of their own here (quoted and traded as such); the main
    // codes of the other markets stand for their current contract.
    if (CommonTools::isHKFuturesType(int(item.stockType())))
        return false;
    // The shown code decides when there is one, otherwise the security code. The ending is matched
    // in all capitals or all small letters only, so "XMAIN" and "Xmain" count but "XMain" does
    // not. Stock type 1000 counts whatever the code says.
    const QString shown = item.codeShowed().isEmpty() ? item.securityCode() : item.codeShowed();
    return shown.endsWith(QStringLiteral("MAIN")) || shown.endsWith(QStringLiteral("main")) || item.stockType() == 1000;
}

bool QVSpTicketRequests::isContinuousMonthCode(const QVStockItem& item)
{
    // Exactly two digits must follow 9990: "999012.HK" and "999012.hk" match, "99901.HK" does not.
    // The pattern is static, so it is built once.
    static const QRegularExpression pattern(QStringLiteral("^9990\\d{2}\\.HK$"), QRegularExpression::CaseInsensitiveOption);
    return pattern.match(item.securityCode()).hasMatch();
}

// Without m_item, a quote or product answer still on its way is dropped by its callback.
void QVSpTicketRequests::removeContract()
{
    m_item.reset();
    m_amount.reset();
    m_model.clearContract();
    changed();
}

// A null or empty answer leaves the ticket as it is. Refusing a code that again stands for another
// contract also prevents a loop, because showContract() would send the same kind of request once
// more.
void QVSpTicketRequests::usFuturesMainCodeTransCallBack(const QVStockItem* item)
{
    // The answer names a contract to trade; another main or month code is not one.
    if (item && !item->securityCode().isEmpty() && !standsForAnotherContract(*item))
        showContract(*item);
}

void QVSpTicketRequests::showContract(const QVStockItem& item)
{
    // The ticket is emptied first, so the previous contract cannot be traded while the answer is
    // awaited. The real contract then arrives through usFuturesMainCodeTransCallBack().
    if (standsForAnotherContract(item)) {
        removeContract();
        m_facade.reqForUsFuturesMainCodeWithStockItem(&item);
        return;
    }
    m_amount.reset();
    // Set before the model is told: the services wired into the model read m_item, and with the
    // old item they would ask or subscribe for the previous contract.
    m_item = item;
    m_model.setContract(item.securityCode(), item.codeShowed(), item.name(), item.dataType(),
                        CommonTools::isHKFuturesType(int(item.stockType())));
    requestQuote();
    requestMaxAmount();
    changed();
}

void QVSpTicketRequests::requestQuote()
{
    if (!m_item || m_item->securityCode().isEmpty())
        return;
    // The product information is asked once the quote has arrived, and only while the account
    // may show data.
    m_facade.requestStockPrice(&*m_item, false);
}

// A missing hook counts as permission.
bool QVSpTicketRequests::accountDataAllowed()
{
    const auto& allow = qv::TradeServices::current().currentDealStateAllowShowData;
    return !allow || allow(3);
}

void QVSpTicketRequests::requestMaxAmount()
{
    if (!m_item || m_item->securityCode().isEmpty())
        return;
    if (!accountDataAllowed())
        return;
    m_facade.requestSpBuyOrSellAmount(m_item->securityCode(), QString());
}

// Any existing subscription is cancelled first, so subscribe(true) also serves to renew one or to
// move it to another contract.
void QVSpTicketRequests::subscribe(bool on)
{
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    if (m_orderedItem) {
        center.removeObserver(this, spPushName(kSnapshotPush));
        center.removeObserver(this, spPushName(kBookPush));
        // The cancellation uses the item the pushes were ordered with, because m_item may already
        // be the next contract.
        for (const char* topic : {"11", "17"})
            sockets.cancelPbSubscribeWithSocketType(0, QString::fromLatin1(topic), spTopicParameters(*m_orderedItem),
                                                    CommonTools::generalRequestID(this), this);
        m_orderedItem.reset();
        // A delayed price write belongs to the contract just cancelled.
        m_throttleTimer.stop();
    }
    if (!on || !m_item || m_item->securityCode().isEmpty() || m_item->dataType().isEmpty())
        return;
    // A contract without live quotes for this user (no futures quote right for its market) is
    // filled from its snapshot alone.
    if (!KLineCommon::supportHQPush(*m_item))
        return;
    m_orderedItem = QVStockItem::itemWithCode(m_item->securityCode(), m_item->name(), m_item->dataType());
    // The observers are in place before the topics are ordered, so the first push finds a
    // receiver.
    center.addObserver(this, [this](const QVNotification& n) { snapshotPush(n); }, spPushName(kSnapshotPush));
    center.addObserver(this, [this](const QVNotification& n) { bookPush(n); }, spPushName(kBookPush));
    sockets.subscribePbPushWithSocketType(0, QStringLiteral("11"), spTopicParameters(*m_orderedItem),
                                          CommonTools::generalRequestID(this), this);
    sockets.subscribePbPushWithSocketType(0, QStringLiteral("17"), spTopicParameters(*m_orderedItem),
                                          CommonTools::generalRequestID(this), this);
}

// A negative value means that no price is waiting. A running timer is left alone, so a caller that
// needs a new due time must stop it first.
void QVSpTicketRequests::armThrottle()
{
    const qint64 due = m_model.throttle().pendingInMs();
    if (due >= 0 && !m_throttleTimer.isActive())
        m_throttleTimer.start(int(due));
}

void QVSpTicketRequests::snapshotPush(const QVNotification& n)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    StatisticsNotify push;
    if (!any || !any->UnpackTo(&push))
        return;
    // Read again at each push, so a changed setting takes effect without reopening the ticket.
    m_model.throttle().setInterval(spPushIntervalMs());
    m_model.snapshotPush(QString::fromStdString(push.stockcode()), QString::fromStdString(push.lastprice()));
    // The push may have written the price at once or moved the due time, so the old timer run is
    // dropped and armed afresh.
    m_throttleTimer.stop();
    armThrottle();
    changed();
}

void QVSpTicketRequests::bookPush(const QVNotification& n)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
    OrderBookFullNotify push;
    if (!any || !any->UnpackTo(&push) || push.orderbookitemnotifylist_size() == 0)
        return;
    // Only the best level matters: with levels 2, 1, 3 the second entry is used and the loop ends.
    // A level text that is not a number reads as 0 and is skipped. Without a level 1 the model
    // stays unchanged.
    for (const OrderBookItemNotify& level : push.orderbookitemnotifylist())
        if (QString::fromStdString(level.pricelevel()).toInt() == 1) {
            m_model.bookPush(QString::fromStdString(push.stockcode()), push.side() == "0",
                             QString::fromStdString(level.price()));
            changed();
            return;
        }
}

void QVSpTicketRequests::openTypeChanged(const QVNotification& n)
{
    // Only a contract with ordered pushes reacts. One that is filled from its snapshot alone is
    // not asked again here.
    if (!m_orderedItem || !m_item)
        return;
    const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
    if (!CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_item->marketType()),
                                                                      int(m_item->stockType()), openType))
        return;
    requestQuote();
    subscribe(true);
}

// A notification without an "object" entry yields a null sender and therefore counts as coming
// from another ticket.
void QVSpTicketRequests::sharedLock(const QVNotification& n)
{
    const QVariantMap info = n.userInfo;
    QObject* from = info.value(QStringLiteral("object")).value<QObject*>();
    m_model.lockShared(info.value(QStringLiteral("styleType")).toInt(), info.value(QStringLiteral("priceType")).toInt(),
                       from != this);
    changed();
}

void QVSpTicketRequests::search(const QString& text)
{
    // Blank text is answered at once with an empty list, so old rows disappear without a search.
    if (text.trimmed().isEmpty()) {
        if (onSearchResults)
            onSearchResults({});
        return;
    }
    SearchDataHandle::searchStockAsync(
        text, -1, {}, false, qv::DataTypeFilter::futuresSupportedTrade(), this,
        [this](std::optional<SearchDataHandle::ModelList> found) {
            QList<QVStockItem> rows;
            if (found)
                for (const auto& model : *found) {
                    // Null and unsupported entries are dropped before the limit is checked, so
                    // kSearchLimit counts usable rows only.
                    if (!model || !CommonTools::isFuturesSupportedTrade(int(model->stockType())))
                        continue;
                    rows << QVStockItem::itemWithCode(model->securityCode(), model->name(), model->dataType());
                    if (rows.size() >= kSearchLimit)
                        break;
                }
            // A search that found nothing or failed also reports, with an empty list.
            if (onSearchResults)
                onSearchResults(rows);
        });
}

QList<QVStockItem> QVSpTicketRequests::recentContracts() const
{
    QList<QVStockItem> rows;
    const QVariant stored =
        m_services.preference ? m_services.preference(qv::SpTicketRules::recentKey()) : QVariant();
    for (const QVariant& entry : stored.toList()) {
        const QString code = qv::SpTicketRules::recentCode(entry);
        if (code.isEmpty())
            continue;
        // A stored contract the data centre does not know is left out. For a known one the
        // centre's name and data type win, and the saved texts only fill gaps.
        const auto known = QVDataCenter::shareInstance().getStockWithStockCode(code);
        if (!known)
            continue;
        const QVariantMap saved = entry.toMap();
        const QString name = known->name().isEmpty() ? saved.value(QStringLiteral("name")).toString() : known->name();
        const QString dataType =
            known->dataType().isEmpty() ? saved.value(QStringLiteral("dataType")).toString() : known->dataType();
        rows << QVStockItem::itemWithCode(code, name, dataType);
    }
    return rows;
}

void QVSpTicketRequests::chooseContract(const QVStockItem& item)
{
    // The item is remembered as the user chose it, before showContract() may exchange a main code
    // for its current contract.
    if (m_services.setPreference) {
        const QVariant stored =
            m_services.preference ? m_services.preference(qv::SpTicketRules::recentKey()) : QVariant();
        m_services.setPreference(qv::SpTicketRules::recentKey(),
                                 qv::SpTicketRules::pushRecent(stored, item.securityCode(), item.name(), item.dataType()));
    }
    showContract(item);
    m_model.lockShared(m_model.layout(), m_model.lockCode(), false); // a chosen contract clears the shared mark
}

// The outcome goes back to the view whatever its kind, because refusals and confirmations are
// shown there. Only the kind Send leads to a request.
qv::SpTicketModel::Outcome QVSpTicketRequests::press(qv::SpTicketModel::Button button, bool confirmationOn,
                                                     bool tabIsBuy)
{
    const qv::SpTicketModel::Outcome out = m_model.press(button, confirmationOn, tabIsBuy);
    send(out);
    return out;
}

qv::SpTicketModel::Outcome QVSpTicketRequests::confirm()
{
    const qv::SpTicketModel::Outcome out = m_model.confirm();
    send(out);
    return out;
}

void QVSpTicketRequests::send(const qv::SpTicketModel::Outcome& out)
{
    if (out.kind != qv::SpTicketModel::Outcome::Send)
        return;
    const qv::SpOrderFields& f = out.fields;
    m_facade.reqSpOrderEffectiveEntrustWithCode(f.stockCode, f.entrustPrice, f.entrustAmount, f.entrustBs,
                                                f.entrustType, f.validTimeType, f.validTime, f.orderOptions);
    // Runs until spEntrustAnswered() stops it. If no answer comes, its handler reports the unknown
    // state.
    m_answerTimer.start(int(qv::SpSubmitGuard::kAnswerTimeoutMs));
}

// Only reports the acceptance. The submit guard is released in spEntrustAnswered().
bool QVSpTicketRequests::entrustSuccessRefreshData()
{
    if (onOrderAccepted)
        onOrderAccepted();
    return true;
}

// The result code is ignored: any answer, a rejection included, ends the wait and stops the
// timeout.
void QVSpTicketRequests::spEntrustAnswered(int)
{
    m_model.answered();
    m_answerTimer.stop();
}

QDate QVSpTicketRequests::orderTradingDayNow(const QVStockItem& item)
{
    KLineCommon::SessionRules rules;
    const auto day = KLineCommon::tradingDay(item.marketType(), item.stockType(), rules);
    // Without sessions the date stays invalid, which the model takes as not given and replaces
    // with the server's date.
    if (!day || day->count == 0)
        return {};
    QList<qv::SpTicketRules::Session> sessions;
    // Times become minutes since midnight: 9:15 is 555 and 16:30 is 990.
    for (const KLineCommon::TradingSession& s : *day)
        sessions.append({s.startHour * 60 + s.startMinute, s.endHour * 60 + s.endMinute});
    // The current time is converted to this zone before it is set against the session minutes, so
    // the zone has to be the one of the contract's market.
    QTimeZone zone = QVTimestamper::beijingZone();
    if (item.marketType() == 2)
        zone = CommonTools::isMidUSTime(int(item.stockType())) ? QVTimestamper::chicagoZone()
                                                                : QVTimestamper::newYorkZone();
    // The server clock as the trade rules read it (the shown server time once one came).
    bool ok = false;
    // Milliseconds since the epoch, kept as text. If it is not a number or not positive,
    // KLineCommon::serverNow() is used instead.
    const qint64 ms = qv::currentServerClock().currentSysTimestamp.toLongLong(&ok);
    const QDateTime now = ok && ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()) : KLineCommon::serverNow();
    return qv::SpTicketRules::orderTradingDay(sessions, now.isValid() ? now.toTimeZone(zone) : QDateTime());
}

void QVSpTicketRequests::spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& list)
{
    if (!m_item)
        return;
    bool applied = false;
    // Matching the code keeps a late answer for an earlier contract from setting its tick and lot
    // here.
    for (const SpProductInfoVo* p : list)
        if (p && QString::fromStdString(p->prodcode()) == m_item->securityCode()) {
            // The values fill SpProductInfo by position, so their order must follow its fields:
            // decinprice() gives the decimals and pricedecimalpoint() the tick text.
            m_model.applyProductInfo({p->lotsize(), p->decinprice(), QString::fromStdString(p->pricedecimalpoint()),
                                      QString::fromStdString(p->contractsize()), QString::fromStdString(p->expirydate()),
                                      p->issupportt1() != 0, orderTradingDayNow(*m_item)});
            applied = true;
        }
    // With the tick known, the price field takes the quote.
    m_model.fillFromQuote();
    changed();
    // Reported only when an entry matched, and after the price field has been filled, so the
    // listener sees the finished state.
    if (applied && onProductInfo)
        onProductInfo();
}

void QVSpTicketRequests::spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* a)
{
    if (!a)
        return;
    // The whole answer is kept beside the parts given to the model. A null answer leaves the
    // earlier one in place.
    m_amount = *a;
    // The lot's margin is answered at the market's price of the moment: the last price known.
    m_model.applyMaxAmount(a->positionamount(), QString::fromStdString(a->initialmargincyc()),
                           QString::fromStdString(a->ccy()), m_model.quote().last);
    changed();
}

void QVSpTicketRequests::reqStockHqBaseInfoCallBack(const QVStockModel* quote)
{
    // An answer for a contract no longer shown is dropped.
    if (!quote || !m_item || quote->securityCode() != m_item->securityCode())
        return;
    m_model.setQuote(quote->lastPrice(), quote->bidPrice(), quote->askPrice());
    // A margin answered before the quote was worked at the price the quote now shows.
    if (m_model.hasMaxAmount() && m_model.marginPrice().isEmpty())
        m_model.setMarginPrice(quote->lastPrice());
    // setQuote() has just cleared the tick, so the price field normally waits for the product
    // answer. When that is not asked, nothing else would fill the field, so it is done here.
    if (accountDataAllowed())
        m_facade.requestSpTradeQueryProductInfo({m_item->securityCode()});
    else
        m_model.fillFromQuote();
    changed();
}

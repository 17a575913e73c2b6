/*
 * Sends stock, condition-order and futures trade requests and turns their answers into delegate
 * calls, refresh notifications or prompts. A socket request method fills a protobuf message and
 * passes it with its handler to send; ask subscribes to the response name and writes the message,
 * and ownedResponse lets through just the answers whose request id belongs to this object. The
 * handler then reads the response code first and the payload second. The HTTP calls go through
 * sendHttp and end in lambdas instead. Shared state is the weakly held delegate, the ids of
 * one-shot requests still in flight, and the hooks in TradeServices, which may be unset and are
 * tested before they are called.
 */
#include "net/trade/QVTradeDataRequestBase.h"
#include "core/base/QVLocalized.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "net/http/QVNetworking.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/stock_order.pb.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcTradeRequest, "net.trade.request")

namespace {
// Request types of the trade services.
enum : int {
    // Each value goes out as the request type and also forms the response name through ptName, so
    // a changed number moves both the request and the subscription.
    kLogin = 13,
    kEntrust = 17,
    kExit = 18,
    kQueryBuy = 19,
    kQuerySell = 29,
    kCancel = 30,
    kMarginBuy = 76,
    kModify = 77,
    kModifyBuy = 82,
    kCondOrderSet = 113,
    kCondOrderGet = 114,
    kSpCancel = 161,
    kProfitLoss = 173,
    kMaxAsset = 182,
    kAmendMaxAsset = 183,
    kUnitedBuyPower = 187,
};
// Handlers treat these two codes differently. Amendment and stock cancel show nothing for either,
// a condition order suppresses its message for 20003 only, and a futures cancel shows both.
constexpr int kTradeLocked = 20003;
constexpr int kTradeTimedOut = 20033;
constexpr int kDerivatives = 30008;
constexpr int kVirtualAssetEtf = 30009;

// Name under which platform answers of a type are published. Registering, isRegisteredFor and
// dropping a one-shot registration must use the same name, or an observer would stay behind
// unnoticed.
QString ptName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type);
}

// Decodes the payload into T, or gives nullopt when the response carries none. Callers have to
// keep the optional alive for as long as they use a pointer into it.
template <typename T>
std::optional<T> payloadAs(const PBResponse& response)
{
    if (!response.has_payload())
        return std::nullopt;
    return qv::QVAnyPacking::unpackAs<T>(response.payload());
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string str(const QString& s)
{
    return s.toStdString();
}

// Looks up the current services on each call, so a hook replaced at run time takes effect with the
// next answer.
qv::TradeServices& services()
{
    return qv::TradeServices::current();
}

void warning(const QString& message, const QString& info)
{
    if (services().warningWin)
        services().warningWin(message, info);
}

// Does nothing when the hook is unset. The flag is true for the virtual-asset ETF code and false
// for the derivatives code.
void derivativesPrompt(bool idealMoney)
{
    if (services().derivativeLeaignWithPopWCWithIdealMoney)
        services().derivativeLeaignWithPopWCWithIdealMoney(idealMoney);
}
} // namespace

namespace trade_request {
// The derivatives (or virtual-asset ETF) prompt of an order refused for either; false for any
// other code.
bool promptedForDerivatives(int code)
{
    // Examples: 30008 opens the prompt with false and returns true, 30009 opens it with true and
    // returns true, 20003 returns false and leaves the message to the caller.
    if (code != kDerivatives && code != kVirtualAssetEtf)
        return false;
    derivativesPrompt(code == kVirtualAssetEtf);
    // True even when no prompt hook is installed, so the caller shows no message of its own for
    // these codes in that case either.
    return true;
}

// A refused cancel, with the server's message.
void cancelFailed(const PBResponse& response)
{
    if (services().waringPopWcWithTit)
        services().waringPopWcWithTit(QString(), text(response.responsemsg()), QVLocalizedString("撤单失败"),
                                      QStringLiteral("QVTrade_locked"), {QVLocalizedString("确认")});
}

// An accepted answer's payload of type Answer (null when it holds none) for the delegate, if
// there is one; a refused answer reports nothing.
template <typename Answer, typename Report>
void reportAnswer(const PBResponse& response, QVDealDataDelegate* delegate, Report&& report)
{
    // The code is tested before decoding, because the delegate should receive null only for an
    // accepted answer without a usable payload, not for a refusal.
    if (response.responsecode() != 0)
        return;
    // The decoded message lives on this stack frame. The pointer handed to the delegate is valid
    // only during the call, and a delegate that needs the data later must copy it.
    const std::optional<Answer> answer = payloadAs<Answer>(response);
    if (delegate)
        report(*delegate, answer ? &*answer : nullptr);
}
} // namespace trade_request

QVTradeDataRequestBase::QVTradeDataRequestBase(QObject* parent) : QObject(parent)
{
    // Must list exactly the types sent with oneShot true. ask records ids by that flag while
    // ownedResponse settles by this set: a listed type sent without the flag would lose its
    // registration at its first answer, even with a second request waiting, and a flagged type not
    // listed would collect ids that nothing removes.
    m_oneShotTypes = {kQueryBuy, kQuerySell, kMarginBuy, kModifyBuy, kAmendMaxAsset};
}

QVTradeDataRequestBase::~QVTradeDataRequestBase()
{
    // Registrations end with the facade; a later facade never inherits them.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QVDealDataDelegate* QVTradeDataRequestBase::dealDataDelegate() const
{
    return delegate();
}

// A null delegate clears the current one. The cross-cast finds the QObject part of the same
// instance, and that part is what the weak pointer tracks, since the delegate interface itself has
// no lifetime notification.
void QVTradeDataRequestBase::setDealDataDelegate(QVDealDataDelegate* delegate)
{
    QObject* object = dynamic_cast<QObject*>(delegate);
    if (delegate && !object) {
        qCWarning(lcTradeRequest) << "a trade delegate must be a QObject; delegate not set";
        delegate = nullptr;
    }
    // Both pointers are set together: the QPointer tells whether the delegate still lives, the
    // plain pointer is the one that is called.
    m_delegateObject = object;
    m_delegate = delegate;
}

// The plain pointer keeps its old value after the delegate is destroyed, so code has to come
// through here rather than read m_delegate. Handlers ask again for each answer because the screen
// may have closed while the request was under way.
QVDealDataDelegate* QVTradeDataRequestBase::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

// ---------------------------------------------------------------- frame

void QVTradeDataRequestBase::ask(Connection connection, int requestType, const google::protobuf::Message* message,
                                 Answer onAnswer, bool oneShot, const QString& idSuffix)
{
    // The id carries this object's token, which is how ownedResponse later tells its own answers
    // from those of other objects listening to the same name. Since the first registration of a
    // type serves later requests too, onAnswer must not capture anything that belongs to a single
    // request.
    const QString requestId = CommonTools::generalRequestID(this) + idSuffix;
    // The name prefix and the socket chosen below must belong to the same connection, or the
    // answer would be published under a name nobody here listens to.
    const QString name = connection == Connection::Platform
                           ? ptName(requestType)
                           : QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, requestType);
    // Registered once per type; later requests of the type are heard by the first registration.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, requestType, onAnswer = std::move(onAnswer)](const QVNotification& n) {
            // Settling a one-shot type may drop this very registration: keep what is needed first.
            QVTradeDataRequestBase* self = this;
            const Answer answer = onAnswer;
            if (const auto response = self->ownedResponse(n, requestType))
                answer(*response);
        },
        name);
    // Recorded before sending, so the id is known by the time an answer can arrive. The full id
    // with its suffix is stored, because ownedResponse removes the id exactly as the response
    // repeats it.
    if (oneShot)
        m_pendingOneShot[requestType].insert(requestId);
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    // The message is passed by pointer from the caller's stack, and a request without a body, such
    // as logout, passes null.
    manager.getPbDataWithHost(connection == Connection::Platform ? manager.socket() : manager.hqSocket(), 1, 1,
                              quint32(requestType), message, requestId);
}

// Returns null for an answer that is unreadable or belongs to another object, and leaves the
// pending ids untouched then. Example: with two requests of type 19 in flight, the first answer
// removes its id and one remains, so the observer stays; the second empties the set, the entry is
// erased and the observer is removed.
std::shared_ptr<const PBResponse> QVTradeDataRequestBase::ownedResponse(const QVNotification& notification, int requestType)
{
    auto response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || !CommonTools::judgeRequestIDHandleByObject(text(response->requestid()), this))
        return nullptr;
    // Settled before the handler runs. A handler that sends the same type again therefore
    // registers anew instead of having its fresh registration removed afterwards.
    if (m_oneShotTypes.contains(requestType)) {
        // The registration goes only when no other request of the type is still waiting, so a
        // second request in flight is still answered.
        auto it = m_pendingOneShot.find(requestType);
        if (it != m_pendingOneShot.end()) {
            it->remove(text(response->requestid()));
            if (it->isEmpty())
                m_pendingOneShot.erase(it);
        }
        // Removal uses the platform name, so a one-shot type has to be sent over the platform
        // connection for its registration to be dropped.
        if (!m_pendingOneShot.contains(requestType))
            QVSocketNotifyCenter::defaultCenter().removeObserver(this, ptName(requestType));
    }
    return response;
}

// Looks at the platform name only; a registration for a quote answer is not reported here. The
// const_cast is there because the centre takes a non-const observer, and nothing is modified
// through it.
bool QVTradeDataRequestBase::isRegisteredFor(int requestType) const
{
    return QVSocketNotifyCenter::defaultCenter().isRegistered(const_cast<QVTradeDataRequestBase*>(this),
                                                               ptName(requestType));
}

void QVTradeDataRequestBase::postRefreshLater(int delayMs)
{
    // The application object is the timer's context, not the facade: the refresh still goes out
    // when the order screen closes within the delay, and is cancelled when the application object
    // goes away. Without an application object nothing is posted.
    QObject* context = QCoreApplication::instance();
    if (!context)
        return;
    QTimer::singleShot(delayMs, context, [] {
        QVNotificationCenter::defaultCenter().postNotification(QString::fromLatin1(QVDealOrderBuySellNotification));
    });
}

void QVTradeDataRequestBase::tradeLoginTimeout(const QString& respCode, const QString& mesgInfo)
{
    // Without the hook the data counts as not allowed, so code 112 then ends in the message window
    // like any other code.
    const bool allowed = services().currentDealStateAllowShowData && services().currentDealStateAllowShowData(0);
    if (respCode == u"112" && allowed) {
        postNotifitionCenter(0, false, true);
        return;
    }
    warning(QVLocalizedString("提示"), mesgInfo);
}

// Packs the lock state for the lock screen's listeners. This goes through the socket notify
// centre, whereas the order refresh goes through QVNotificationCenter, so a listener has to
// subscribe at the matching one.
void QVTradeDataRequestBase::postNotifitionCenter(qint64 lockType, bool isUnlock, bool timeOut)
{
    const QVariantMap dict{{QStringLiteral("QVDealLockType"), lockType},
                           {QStringLiteral("IsUnlock"), isUnlock},
                           {QStringLiteral("Timeout"), timeOut}};
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(QVDealLockScreenKey), dict);
}

// done runs for every decoded answer, refused ones included, and must be a callable because it is
// not tested; it has to look at ok itself. failed is optional and runs only for a transport
// failure. Neither runs once this object is gone, which is why callers may capture a plain this.
void QVTradeDataRequestBase::sendHttp(const QString& path, const QVariantMap& parameters,
                                  std::function<void(const QJsonObject&, const QJsonObject&, bool)> done,
                                  const QString& hostOrEmpty, std::function<void(const QString&)> failed)
{
    // An explicit host wins, then the hostUrl hook; with neither, the host is empty.
    const QString host = !hostOrEmpty.isEmpty() ? hostOrEmpty : services().hostUrl ? services().hostUrl() : QString();
    QPointer<QVTradeDataRequestBase> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        host, path, qv::HttpParameters(parameters),
        [self, done, path](const QJsonValue& answer) {
            if (!self)
                return;
            // toObject gives an empty object for JSON that is not an object, so such an answer
            // reaches done with answer and ro empty and ok false.
            const QJsonObject object = answer.toObject();
            const QJsonObject ro = object.value(u"ro").toObject();
            // Accepted means an envelope "ro" whose respCode is the string "0000". A missing
            // envelope, a missing code or a numeric code all count as refused, because toString
            // gives an empty string for a value that is not a string.
            const bool ok = !object.isEmpty() && !ro.isEmpty() && ro.value(u"respCode").toString() == u"0000";
            if (!ok)
                qCDebug(lcTradeRequest).noquote() << "trade call" << path << "answered" << ro.value(u"respCode").toString()
                                                  << ro.value(u"respMsg").toString();
            done(object, ro, ok);
        },
        [self, path, failed](const qv::HttpError& error) {
            qCInfo(lcTradeRequest).noquote() << "trade call" << path << "failed:" << error.description();
            if (self && failed)
                failed(error.description());
        });
}

// ---------------------------------------------------------------- login, logout, placement

void QVTradeDataRequestBase::loginTradePbRequest(const QString& account, const QString& password,
                                             const QString& exchangeType, const QString& authType,
                                             const QString& authParam)
{
    StockLoginRequest request;
    request.set_account(str(account));
    request.set_password(str(password));
    request.set_exchangetype(str(exchangeType));
    request.set_authtype(str(authType));
    request.set_authparam(str(authParam));
    request.set_apiversion("2");
    send(kLogin, &request, &QVTradeDataRequestBase::pbLoginTradeCallback);
    // The message held the (encrypted) password: wipe it before it is freed.
    request.mutable_password()->assign(request.password().size(), '\0');
}

// Passes on success and refusal alike, despite the name of the delegate method; the delegate has
// to read the code in the response to tell them apart.
void QVTradeDataRequestBase::pbLoginTradeCallback(const PBResponse& response)
{
    if (QVDealDataDelegate* d = delegate())
        d->loginIsNotSuccess(response, text(response.responsemsg()));
}

void QVTradeDataRequestBase::reqForExitDeal()
{
    send(kExit, nullptr, &QVTradeDataRequestBase::exitDealCallback);
}

void QVTradeDataRequestBase::exitDealCallback(const PBResponse&)
{
    // nothing follows a logout answer
}

void QVTradeDataRequestBase::reqOrderEffectiveEntrust(const StockEntrustRequest& request)
{
    // Copied because the caller's request is const and the API version has to be set; a version
    // the caller put in is overwritten.
    StockEntrustRequest message(request);
    message.set_apiversion(1);
    send(kEntrust, &message, &QVTradeDataRequestBase::orderEffectiveCallback);
}

// The delegate decides what follows. On success the refresh goes out only if it returns true; on
// failure the warning window appears only if it returns false or there is no delegate. Codes 30008
// and 30009 go to the prompt and are not reported to the delegate.
void QVTradeDataRequestBase::orderEffectiveCallback(const PBResponse& response)
{
    const int code = response.responsecode();
    if (code == 0) {
        if (QVDealDataDelegate* d = delegate(); d && d->entrustSuccessRefreshData())
            postRefreshLater(300);
    } else if (!trade_request::promptedForDerivatives(code)) {
        QVDealDataDelegate* d = delegate();
        if (!d || !d->entrustFailureWithRespObj(response))
            warning(QVLocalizedString("委托订单错误"), text(response.responsemsg()));
    }
}

void QVTradeDataRequestBase::reqForCondOrderSet(const StockCondOrderSetRequest& request)
{
    send(kCondOrderSet, &request, &QVTradeDataRequestBase::stockCondOrderSetCallback);
}

void QVTradeDataRequestBase::reqForCondOrderGet(const StockCondOrderGetRequest& request)
{
    send(kCondOrderGet, &request, &QVTradeDataRequestBase::condOrderGetCallback);
}

void QVTradeDataRequestBase::condOrderGetCallback(const PBResponse& response)
{
    QVDealDataDelegate* d = delegate();
    if (!d)
        return;
    // A refused answer keeps the server's code and is not decoded, while an accepted one whose
    // page cannot be read becomes -1. The screen can therefore tell a refusal, a bad page and an
    // empty list apart.
    const int code = response.responsecode();
    if (code != 0) {
        d->condOrderListCallBack(code, text(response.responsemsg()), nullptr);
        return;
    }
    const auto page = payloadAs<StockCondOrderPageResponse>(response);
    d->condOrderListCallBack(page ? 0 : -1, text(response.responsemsg()), page ? &*page : nullptr);
}

void QVTradeDataRequestBase::reqForQueryTriggerEntrust(const QString& entrustNos, const QString& exchangeType,
                                                       const QString& entrustDate)
{
    // The ok flag is ignored on purpose of the contract: the delegate receives the whole answer,
    // refused or not, and judges it. No failure handler is passed, so a transport failure is only
    // logged and the delegate hears nothing.
    QPointer<QVTradeDataRequestBase> self(this);
    sendHttp(QStringLiteral("/condstock/common/queryTriggerEntrust"),
             {{QStringLiteral("entrustNos"), entrustNos},
              {QStringLiteral("exchangeType"), exchangeType},
              {QStringLiteral("entrustDate"), entrustDate}},
             [self](const QJsonObject& answer, const QJsonObject&, bool) {
                 if (QVDealDataDelegate* d = self ? self->delegate() : nullptr)
                     d->condTriggerEntrustCallBack(answer);
             });
}

// Acceptance takes two things, code 0 and a payload with success true. Code 0 with success false
// or without a readable payload is handled as a failure, and condOrderSetDidFail then receives 0,
// so the delegate must not read that 0 as success.
void QVTradeDataRequestBase::stockCondOrderSetCallback(const PBResponse& response)
{
    const int code = response.responsecode();
    if (code == 0) {
        const auto answer = payloadAs<CommonBoolResponse>(response);
        if (answer && answer->success()) {
            if (QVDealDataDelegate* d = delegate(); d && d->entrustSuccessRefreshData())
                postRefreshLater(500);
            return;
        }
        // A refused condition order must not pass silently: the screen hears of the failure,
        // else the user sees the server's message.
        qCInfo(lcTradeRequest) << "condition order refused by the server";
        QVDealDataDelegate* d = delegate();
        if (!d || !d->entrustFailureWithRespObj(response)) {
            const QString msg = text(response.responsemsg());
            if (services().alertTipMessage)
                services().alertTipMessage(msg.isEmpty() ? QVLocalizedString("条件单设置失败") : msg);
        }
        if (d)
            d->condOrderSetDidFail(code);
        return;
    }
    // For 20003 no message is shown, yet the delegate is still told below so that the screen can
    // end its waiting state.
    if (code != kTradeLocked && services().alertTipMessage)
        services().alertTipMessage(text(response.responsemsg()));
    if (QVDealDataDelegate* d = delegate())
        d->condOrderSetDidFail(code);
}

void QVTradeDataRequestBase::reqStopProfitLossOrderEntrustInfo(const StockCondProfitLossOrderSetRequest& request)
{
    send(kProfitLoss, &request, &QVTradeDataRequestBase::stopProfitLossOrderCallback);
}

// Success refreshes after 300 ms if the delegate asks for it. For 30008 and 30009 the prompt is
// opened first and the delegate is then told the code; any other code goes to the delegate with
// the full response.
void QVTradeDataRequestBase::stopProfitLossOrderCallback(const PBResponse& response)
{
    const int code = response.responsecode();
    if (code == 0) {
        if (QVDealDataDelegate* d = delegate(); d && d->entrustSuccessRefreshData())
            postRefreshLater(300);
    } else if (trade_request::promptedForDerivatives(code)) {
        if (QVDealDataDelegate* d = delegate())
            d->attachedOrderPrompted(code);
    } else if (QVDealDataDelegate* d = delegate()) {
        d->entrustFailureWithRespObj(response);
    }
}

void QVTradeDataRequestBase::createGridCondOrderWithData(const QVariantMap& data, bool placeAnOrder)
{
    // The two paths share one set of handlers, so the delegate's callbacks do not say whether a
    // create or a modify was answered.
    const QString path = placeAnOrder ? QStringLiteral("/condstock/grid/create") : QStringLiteral("/condstock/grid/modify");
    sendHttp(
        path, data,
        [this](const QJsonObject& answer, const QJsonObject& ro, bool ok) {
            if (ok) {
                // Posted without asking the delegate, unlike the stock order handlers, so the
                // lists refresh even when the screen has gone by the time the timer is set.
                postRefreshLater(300);
                if (QVDealDataDelegate* d = delegate())
                    d->gridCondPlaceOrderCallBack(true);
                return;
            }
            // An answer without its envelope says nothing about the order: the screen tells the
            // user the outcome is unknown.
            if (answer.isEmpty() || ro.isEmpty()) {
                if (QVDealDataDelegate* d = delegate())
                    d->gridCondPlaceOrderDidFail(QString(), true);
                return;
            }
            // Reached only with an envelope present. Example: respCode "112" while the data may be
            // shown posts the lock notification, and then the delegate gets "112" with transport
            // false; any other code shows respMsg first.
            const QString code = ro.value(u"respCode").toString();
            tradeLoginTimeout(code, ro.value(u"respMsg").toString());
            if (QVDealDataDelegate* d = delegate())
                d->gridCondPlaceOrderDidFail(code, false);
        },
        QString(),
        [this](const QString&) {
            // A transport failure is reported like an answer without an envelope: empty code and
            // transport true, since the order may or may not have reached the server.
            if (QVDealDataDelegate* d = delegate())
                d->gridCondPlaceOrderDidFail(QString(), true);
        });
}

// ---------------------------------------------------------------- amendment and cancellation

void QVTradeDataRequestBase::reqForModifyEntrust(const QString& entrustId, const QString& entrustPrice,
                                             const QString& entrustAmount, const QString& stockCode,
                                             const QString& exchangeType, const QString& entrustBs,
                                             const QString& enableCashBuyAmount)
{
    StockModifyEntrustRequest request;
    request.set_entrustid(str(entrustId));
    request.set_entrustprice(str(entrustPrice));
    request.set_entrustamount(str(entrustAmount));
    request.set_stockcode(str(stockCode));
    request.set_exchangetype(str(exchangeType));
    request.set_entrustbs(str(entrustBs));
    request.set_enablecashbuyamount(str(enableCashBuyAmount));
    send(kModify, &request, &QVTradeDataRequestBase::modifyEntrustCallback);
}

void QVTradeDataRequestBase::modifyEntrustCallback(const PBResponse& response)
{
    // Both trade-lock codes end here without a message or a refresh. A successful amendment
    // refreshes without consulting the delegate, and other refusals show the server's message.
    const int code = response.responsecode();
    if (code == kTradeLocked || code == kTradeTimedOut)
        return;
    if (code == 0)
        postRefreshLater(300);
    else
        warning(QVLocalizedString("改单操作失败！"), text(response.responsemsg()));
}

void QVTradeDataRequestBase::reqCancelOrderEntrustInfo(const QString& entrustId, const QString& entrustPrice,
                                                   const QString& entrustAmount, const QString& stockCode,
                                                   const QString& exchangeType, qint64 tradeType)
{
    // Trade type 3 means futures, whose cancel needs only the contract code and the order id;
    // price, amount and exchange are dropped on that path.
    if (tradeType == 3)
        reqForSpDelOrderStockCode(stockCode, entrustId);
    else
        reqForStockCancelEntrustInfo(entrustId, entrustPrice, entrustAmount, stockCode, exchangeType);
}

void QVTradeDataRequestBase::reqForStockCancelEntrustInfo(const QString& entrustId, const QString& entrustPrice,
                                                      const QString& entrustAmount, const QString& stockCode,
                                                      const QString& exchangeType)
{
    StockCancelEntrustRequest request;
    request.set_entrustid(str(entrustId));
    request.set_entrustprice(str(entrustPrice));
    request.set_entrustamount(str(entrustAmount));
    request.set_stockcode(str(stockCode));
    request.set_exchangetype(str(exchangeType));
    send(kCancel, &request, &QVTradeDataRequestBase::cancelEntrustCallback);
}

void QVTradeDataRequestBase::cancelEntrustCallback(const PBResponse& response)
{
    // Silent for the trade-lock codes, which differs from the futures cancel below even though
    // both share cancelFailed for the remaining refusals.
    const int code = response.responsecode();
    if (code == kTradeLocked || code == kTradeTimedOut)
        return;
    if (code == 0)
        postRefreshLater(300);
    else
        trade_request::cancelFailed(response);
}

void QVTradeDataRequestBase::reqForSpDelOrderStockCode(const QString& stockCode, const QString& entrustId)
{
    SpTradeCancelEntrustRequest request;
    request.set_entrustid(str(entrustId));
    request.set_stockcode(str(stockCode));
    send(kSpCancel, &request, &QVTradeDataRequestBase::spDelOrderCallback);
}

void QVTradeDataRequestBase::spDelOrderCallback(const PBResponse& response)
{
    // Every failure, the trade-lock codes included, is shown: the user asked for this cancel.
    if (response.responsecode() == 0)
        postRefreshLater(300);
    else
        trade_request::cancelFailed(response);
}

void QVTradeDataRequestBase::reqForCancelOrdeExchangeType(const QString& exchangeType, const QString& orderId)
{
    sendHttp(QStringLiteral("/condstock/common/cancel"),
             {{QStringLiteral("orderId"), orderId}, {QStringLiteral("exchangeType"), exchangeType}},
             [](const QJsonObject&, const QJsonObject& ro, bool ok) {
                 // Code 20225 is treated like success and shows nothing. The lambda captures
                 // nothing, as tradeLoginTimeout is static.
                 if (ok || ro.value(u"respCode").toString() == u"20225")
                     return;
                 tradeLoginTimeout(ro.value(u"respCode").toString(), ro.value(u"respMsg").toString());
             });
}

void QVTradeDataRequestBase::condStockCancelSleepWithOrderId(const QString& orderId, const QString& exchangeType)
{
    // The same order id travels as "condId" here, but as "orderId" in the plain cancel above; the
    // two endpoints expect different keys.
    sendHttp(QStringLiteral("/condstock/common/cancelSleep"),
             {{QStringLiteral("condId"), orderId}, {QStringLiteral("exchangeType"), exchangeType}},
             [](const QJsonObject&, const QJsonObject& ro, bool ok) {
                 if (!ok)
                     tradeLoginTimeout(ro.value(u"respCode").toString(), ro.value(u"respMsg").toString());
             });
}

// ---------------------------------------------------------------- quantities and buying power

QString QVTradeDataRequestBase::exchangeType(const UserTradeModel& model)
{
    // Anything not recognised as "SSE" becomes "v", including a code the helper cannot place, so
    // callers should use this only for A-share codes.
    return CommonTools::judgeHSStockExchangeType(model.stockCode()) == u"SSE" ? QStringLiteral("t")
                                                                              : QStringLiteral("v");
}

// Chooses between three requests. Example: market 2 with side "1" and a US margin status of "1"
// sends type 76 for exchange "P"; with another status, or no status hook, it sends type 19; any
// side other than "1" sends type 29, which uses neither price nor order type. Without a stock
// login, or for an unknown market, nothing is sent and the delegate hears nothing.
void QVTradeDataRequestBase::requestBigBuyOrSell(const UserTradeModel& model, const QString& buyOrSellDire,
                                             qint64 marketType, const QString& entrustType, bool needSellAmount)
{
    if (!services().hasLoginStockAccount || !services().hasLoginStockAccount())
        return;
    QString exchange;
    // The hook is only copied in the switch and called later for a buy, so a sell does not query
    // the margin status.
    std::function<QString()> marginStatus;
    switch (marketType) {
    case 2: exchange = QStringLiteral("P"); marginStatus = services().usMarginStatus; break;
    case 1: exchange = exchangeType(model); marginStatus = services().agtMarginStatus; break;
    case 0: exchange = QStringLiteral("K"); marginStatus = services().hkMarginStatus; break;
    default: return;
    }
    if (buyOrSellDire == u"1") {
        if (marginStatus && marginStatus() == u"1")
            reqForBuyAmount(model.stockCode(), model.entrustPrice(), exchange, needSellAmount, entrustType);
        else
            reqForQueryBuyAmount(model.stockCode(), model.entrustPrice(), exchange, entrustType);
    } else {
        reqForQuerySellAmount(model.stockCode(), exchange);
    }
}

void QVTradeDataRequestBase::reqForQueryBuyAmount(const QString& stockCode, const QString& entrustPrice,
                                              const QString& exchangeType, const QString& entrustType)
{
    StockQueryBuyAmountRequest request;
    request.set_stockcode(str(stockCode));
    request.set_entrustprice(str(entrustPrice));
    request.set_exchangetype(str(exchangeType));
    request.set_entrusttype(str(entrustType));
    send(kQueryBuy, &request, &QVTradeDataRequestBase::queryBuyAmountCallback, true);
}

void QVTradeDataRequestBase::queryBuyAmountCallback(const PBResponse& response)
{
    trade_request::reportAnswer<CommonIntResponse>(response, delegate(), [](QVDealDataDelegate& d, auto* answer) {
        // An accepted answer without a readable payload is reported as "0"; a refused one does not
        // get here, so the delegate receives no number at all for it.
        d.queryCanBuy(QString::number(answer ? answer->data() : 0));
    });
}

void QVTradeDataRequestBase::reqForQuerySellAmount(const QString& stockCode, const QString& exchangeType)
{
    StockQuerySellAmountRequest request;
    request.set_stockcode(str(stockCode));
    request.set_exchangetype(str(exchangeType));
    send(kQuerySell, &request, &QVTradeDataRequestBase::querySellAmountCallback, true);
}

void QVTradeDataRequestBase::querySellAmountCallback(const PBResponse& response)
{
    trade_request::reportAnswer<CommonIntResponse>(response, delegate(), [](QVDealDataDelegate& d, auto* answer) {
        d.queryCanSell(QString::number(answer ? answer->data() : 0));
    });
}

void QVTradeDataRequestBase::reqForBuyAmount(const QString& stockCode, const QString& entrustPrice,
                                         const QString& exchangeType, bool excludeSellAmount,
                                         const QString& entrustType)
{
    StockQueryBuyAmountRequest request;
    request.set_stockcode(str(stockCode));
    request.set_entrustprice(str(entrustPrice));
    request.set_exchangetype(str(exchangeType));
    // The flag is sent inverted: true goes out as "0" and false as "1". requestBigBuyOrSell passes
    // its needSellAmount here, so a caller that needs the sell amount sends "0", meaning it is not
    // excluded.
    request.set_excludesellamount(excludeSellAmount ? "0" : "1");
    request.set_entrusttype(str(entrustType));
    send(kMarginBuy, &request, &QVTradeDataRequestBase::queryBuyCallback, true);
}

void QVTradeDataRequestBase::queryBuyCallback(const PBResponse& response)
{
    trade_request::reportAnswer<StockQueryMarginBuyAmountResponse>(
        response, delegate(), [](QVDealDataDelegate& d, auto* answer) {
            // The presence test matters because protobuf returns a default instance for an unset
            // sub-message, and its zeros would look like a real answer of no buying power.
            d.marginCanBuy(answer && answer->has_marginbuyinfo() ? &answer->marginbuyinfo() : nullptr);
        });
}

void QVTradeDataRequestBase::reqForShortDealAmountStockCode(const UserTradeModel& model, qint64 marketType,
                                                        qint32 entrustType)
{
    StockQueryMaxAvailableAssetRequest request;
    request.set_stockcode(str(model.stockCode()));
    request.set_entrustprice(str(model.entrustPrice()));
    // Market 0 gives "K" and 2 gives "P"; every other value takes the A-share branch and is
    // resolved from the stock code. requestBigBuyOrSell, by contrast, ignores unknown markets.
    request.set_exchangetype(str(marketType == 0 ? QStringLiteral("K")
                                 : marketType == 2 ? QStringLiteral("P")
                                                   : exchangeType(model)));
    request.set_entrusttype(entrustType);
    send(kMaxAsset, &request, &QVTradeDataRequestBase::shortDealAmountCallback);
}

void QVTradeDataRequestBase::shortDealAmountCallback(const PBResponse& response)
{
    // Does not use reportAnswer, because a refusal has to reach the delegate too, as null with
    // false. Null with true means the request was accepted but held no asset data.
    QVDealDataDelegate* d = delegate();
    if (!d)
        return;
    if (response.responsecode() == 0) {
        const auto answer = payloadAs<StockQueryMaxAvailableAssetResponse>(response);
        d->shortDealAmountCallBack(answer && answer->has_maxavailableasset() ? &answer->maxavailableasset() : nullptr,
                                   true);
    } else {
        d->shortDealAmountCallBack(nullptr, false);
    }
}

void QVTradeDataRequestBase::reqForStockQueryAmendMaxAvailableAssetCode(const QString& stockCode,
                                                                    const QString& entrustPrice,
                                                                    const QString& exchangeType,
                                                                    const QString& entrustId)
{
    StockQueryAmendMaxAvailableAssetRequest request;
    request.set_stockcode(str(stockCode));
    request.set_entrustprice(str(entrustPrice));
    request.set_exchangetype(str(exchangeType));
    request.set_entrustid(str(entrustId));
    send(kAmendMaxAsset, &request, &QVTradeDataRequestBase::changeOrderStockQueryAmendMaxAvailableAssetback, true);
}

void QVTradeDataRequestBase::changeOrderStockQueryAmendMaxAvailableAssetback(const PBResponse& response)
{
    // Reports through the same delegate method as the query for a new order, so the delegate must
    // know itself which of the two it asked for. Unlike there, a refusal is not reported.
    trade_request::reportAnswer<StockQueryAmendMaxAvailableAssetResponse>(
        response, delegate(), [](QVDealDataDelegate& d, auto* answer) {
            d.shortDealAmountCallBack(answer && answer->has_maxavailableasset() ? &answer->maxavailableasset() : nullptr,
                                      true);
        });
}

void QVTradeDataRequestBase::reqForChangeOrderBuyAmountCode(const QString& stockCode, const QString& entrustPrice,
                                                        const QString& exchangeType, const QString& oriEntrustPrice,
                                                        const QString& entrustNum, const QString& deliverNum,
                                                        const QString& excludeSellAmount, const QString& entrustId,
                                                        const QString& entrustBs)
{
    // All parameters are strings, so the compiler will not notice two swapped arguments.
    // excludeSellAmount is sent exactly as given here, whereas reqForBuyAmount derives it from a
    // bool.
    StockQueryModifyBuyAmountRequest request;
    request.set_stockcode(str(stockCode));
    request.set_entrustprice(str(entrustPrice));
    request.set_exchangetype(str(exchangeType));
    request.set_orientrustprice(str(oriEntrustPrice));
    request.set_entrustnum(str(entrustNum));
    request.set_delivernum(str(deliverNum));
    request.set_entrustid(str(entrustId));
    request.set_excludesellamount(str(excludeSellAmount));
    request.set_entrustbs(str(entrustBs));
    send(kModifyBuy, &request, &QVTradeDataRequestBase::changeOrderBuyCallback, true);
}

void QVTradeDataRequestBase::changeOrderBuyCallback(const PBResponse& response)
{
    trade_request::reportAnswer<StockQueryEntrustModifyBuyAmountResponse>(
        response, delegate(), [](QVDealDataDelegate& d, auto* answer) {
            // The pointer leads into the decoded answer and is valid only during this call; null
            // stands for an accepted answer without margin figures.
            d.changeOrderQueryCanBuySellDataCallBack(answer && answer->has_marginbuyinfo() ? &answer->marginbuyinfo()
                                                                                          : nullptr);
        });
}

void QVTradeDataRequestBase::reqForUnitedBuyPowerInfo(const QString& exchangeType, bool needShortBuyPower)
{
    UnitedBuyPowerRequest request;
    request.set_exchangetype(str(exchangeType));
    request.set_needshortbuypower(needShortBuyPower ? 1 : 0);
    send(kUnitedBuyPower, &request, &QVTradeDataRequestBase::unitedBuyPowerCallback);
}

// Acts only on a change. Example: with the stored flag true and an answer of 0, flag is false, so
// it is stored and the notification goes out; the same answer again finds both false and returns
// early.
void QVTradeDataRequestBase::unitedBuyPowerCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<UnitedBuyPowerResponse>(response);
    // Only the value 1 turns the flag on. An accepted answer without a readable payload counts as
    // off, and so does a missing getter hook in the next line.
    const bool flag = answer && answer->purchasepowerflag() == 1;
    const bool current = services().unitedBuyPowerFlag && services().unitedBuyPowerFlag();
    if (flag == current)
        return;
    if (services().setUnitedBuyPowerFlag)
        services().setUnitedBuyPowerFlag(flag);
    if (services().storePositionsAccounted)
        services().storePositionsAccounted(flag);
    // Posted after both values are stored, so that an observer reading the flag in its handler
    // sees the new state.
    QVNotificationCenter::defaultCenter().postNotification(QString::fromLatin1(UnitedBuyPowerFlagChangeKey));
}

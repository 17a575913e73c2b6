/*
 * Sends the screeners' requests over two channels and passes the answers to one delegate. Saved
 * plans go through post() as HTTPS calls, whose answers come back to the lambdas given with the
 * call. Screening, sorting and quote details are protobuf messages that go through send(), which
 * registers for the message type and tags the request id; handleCallback() later matches the id to
 * this handler, unpacks the payload by type and calls the delegate. A suffix in the request id
 * carries one flag from request to answer, so no table of pending requests is kept.
 */
#include "models/strategy/QVStrategyReqHandler.h"

#include "models/analysis/options/QVOptsProfitStockModel.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/screener.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcStrategyReq, "qv.strategy.request")

// A boolean of an answer as the servers write it: true, a non-zero number, or the text "true"
// or a non-zero number.
bool planAnswerBool(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        // Trimming and the case-insensitive compare let " TRUE " pass, and "yes" is taken as well.
        // Other text counts by its number, so "1" is true and "0" is false.
        const QString text = v.toString().trimmed();
        return text.compare(u"true", Qt::CaseInsensitive) == 0 || text.compare(u"yes", Qt::CaseInsensitive) == 0
            || qv::textDoubleValue(text) != 0;
    }
    return false;
}

// Qt's toObject() gives an empty object for anything that is not an object, so an answer without
// "ro" or "ok" reads as refused and needs no check of its own.
bool planAnswerOk(const QJsonValue& answer)
{
    return planAnswerBool(answer.toObject().value(u"ro").toObject().value(u"ok"));
}

QString planAnswerMessage(const QJsonValue& answer)
{
    return answer.toObject().value(u"ro").toObject().value(u"respMsg").toString();
}

QJsonObject planAnswerData(const QJsonValue& answer)
{
    return answer.toObject().value(u"data").toObject();
}

// The id may arrive as a number or as text; going through scalar text gives both one path. The
// callers take a result of 1 or more as proof that the server named a plan.
qint64 answerPlanId(const QJsonValue& answer)
{
    return qv::textLongLongValue(qv::jsonScalarText(planAnswerData(answer).value(u"planId")));
}

QString handlerLanguageText()
{
    return QVClientConfig::shareClientConfig().languageString();
}

// Copies the elements out of the repeated field, because the answer message is a local of
// handleCallback() and is gone once the callback ends.
template <class T, class R>
QList<T> answerListOf(const R& repeated)
{
    QList<T> out;
    out.reserve(repeated.size());
    for (const T& v : repeated)
        out.append(v);
    return out;
}

} // namespace

QVStrategyReqHandler::QVStrategyReqHandler(QObject* parent) : QObject(parent) {}

// The socket observers registered in send() capture this handler as a plain pointer, so they have
// to be removed before it goes away.
QVStrategyReqHandler::~QVStrategyReqHandler()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// The caller owns the handler. The delegate is only pointed to, not owned.
std::unique_ptr<QVStrategyReqHandler> QVStrategyReqHandler::strategyReqHandlerForDelegate(
    QVStrategyReqHandlerDelegate* delegate)
{
    auto handler = std::make_unique<QVStrategyReqHandler>();
    handler->setDelegate(delegate);
    return handler;
}

// A delegate that is also a QObject reads as null once it has been destroyed. A delegate of
// another kind cannot be tracked, so its owner must clear it with setDelegate(nullptr) before it
// dies.
QVStrategyReqHandlerDelegate* QVStrategyReqHandler::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

// The cast finds out whether the delegate is also a QObject. The flag keeps that fact, so that a
// null m_delegateObject later means "destroyed" and not "was no QObject to begin with". A null
// delegate clears all three fields.
void QVStrategyReqHandler::setDelegate(QVStrategyReqHandlerDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

// ---- HTTPS ----

void QVStrategyReqHandler::post(const QString& path, const QJsonObject& parameters,
                                std::function<void(const QJsonValue&)> success, std::function<void(const QString&)> fail)
{
    // The guarded pointer drops answers that arrive after the handler is destroyed. The lambdas
    // passed in by the request methods capture this directly and depend on that check, so they
    // must not be handed to the network layer unwrapped.
    QPointer<QVStrategyReqHandler> self(this);
    auto onSuccess = [self, success](const QJsonValue& answer) {
        if (self)
            success(answer);
    };
    auto onFail = [self, fail](const QString& error) {
        if (self)
            fail(error);
    };
    // A poster that has been set replaces the shared network object completely, but receives the
    // same guarded callbacks.
    if (m_poster) {
        m_poster(path, parameters, onSuccess, onFail);
        return;
    }
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), path, qv::HttpParameters(parameters), onSuccess,
        [onFail](const qv::HttpError& error) { onFail(error.description()); });
}

// The plan id decides the call: empty adds a new plan, anything else updates that plan. An empty
// name or empty conditions end the method without a request, and the delegate is not told.
void QVStrategyReqHandler::requestSaveStockPickerPlan(qint64 marketType, const QString& planName,
                                                      const QJsonObject& pickindexInfo, const QString& planId)
{
    if (planName.isEmpty() || pickindexInfo.isEmpty())
        return;
    const bool isEdit = !planId.isEmpty();
    // The market is translated to the plan kind used by QVStrataryMyPlanModel: 0 becomes "2", 2
    // becomes "3" and any other value, such as 1, becomes "6".
    QJsonObject p{{QStringLiteral("name"), planName},
                  {QStringLiteral("pickType"), marketType == 0 ? QStringLiteral("2") : marketType == 2 ? QStringLiteral("3")
                                                                                                         : QStringLiteral("6")},
                  {QStringLiteral("pickIndexInfo"), pickindexInfo}};
    if (isEdit)
        p.insert(QStringLiteral("planId"), planId);
    post(
        isEdit ? kUpdatePlanPath : kAddPlanPath, p,
        [this, isEdit](const QJsonValue& answer) {
            const QJsonValue idValue = planAnswerData(answer).value(u"planId");
            // A missing or null id is turned into an empty text here, before the scalar
            // conversion. The delegate receives this id even when ok is false, so it has to look
            // at ok first.
            const QString id = idValue.isUndefined() || idValue.isNull() ? QString() : qv::jsonScalarText(idValue);
            // Kept only when the server says so and names the plan (an answer that refused it must
            // not read as a save).
            const bool ok = planAnswerOk(answer) && answerPlanId(answer) >= 1;
            if (!ok)
                qCWarning(lcStrategyReq).noquote() << QStringLiteral("选股器 - 保存/修改 策略请求失败：%1").arg(planAnswerMessage(answer));
            if (QVStrategyReqHandlerDelegate* d = delegate())
                d->strategyReqStockPlanDidSaveSuccess(this, id, isEdit, ok);
        },
        [this, isEdit](const QString& error) {
            qCWarning(lcStrategyReq).noquote() << QStringLiteral("选股器 - 保存/修改 策略请求失败：%1").arg(error);
            // A transport failure is reported through the same delegate method as a refusal, with
            // an empty id, so the screen that started the save can end its waiting state in either
            // case.
            if (QVStrategyReqHandlerDelegate* d = delegate())
                d->strategyReqStockPlanDidSaveSuccess(this, QString(), isEdit, false);
        });
}

void QVStrategyReqHandler::requestMyStrategyData(qint64 startIndex, qint64 limit)
{
    post(
        kQueryListPath, {{QStringLiteral("startIndex"), startIndex}, {QStringLiteral("pageSize"), limit}},
        [this](const QJsonValue& answer) {
            // Unset means the query failed, while a set but empty list means the account has no
            // plans. An accepted answer whose "data" is [] therefore gives an empty list, not
            // nullopt.
            std::optional<QList<QVStrataryMyPlanModel>> plans;
            if (planAnswerOk(answer)) {
                plans.emplace();
                for (const QJsonValue& record : answer.toObject().value(u"data").toArray())
                    plans->append(QVStrataryMyPlanModel::fromRecord(record.toObject()));
            } else {
                qCWarning(lcStrategyReq).noquote() << QStringLiteral("我的策略接口查询失败 - %1").arg(planAnswerMessage(answer));
            }
            if (QVStrategyReqHandlerDelegate* d = delegate())
                d->strategyReqDidRecvMyStrategyData(this, plans);
        },
        [this](const QString& error) {
            qCWarning(lcStrategyReq).noquote() << QStringLiteral("我的策略接口查询失败 - %1").arg(error);
            if (QVStrategyReqHandlerDelegate* d = delegate())
                d->strategyReqDidRecvMyStrategyData(this, std::nullopt);
        });
}

// Each plan's new position is its index in the given list; its own orderNum() is not read. Plans
// "7" and "3" in that order are sent as id "7" with orderNum 0 and id "3" with orderNum 1.
void QVStrategyReqHandler::requestSortMyStrategyData(const QList<QVStrataryMyPlanModel>& plans)
{
    QJsonArray order;
    for (qsizetype i = 0; i < plans.size(); ++i)
        order.append(QJsonObject{{QStringLiteral("id"), plans.at(i).planID()}, {QStringLiteral("orderNum"), qint64(i)}});
    post(
        kSortPath, {{QStringLiteral("planSort"), order}},
        [this](const QJsonValue& answer) {
            // A refused sort is only logged, as is a transport failure, so the delegate must not
            // count on a call after each request. When "ok" is true, the separate "success" member
            // of "data" gives the result passed on.
            if (!planAnswerOk(answer)) {
                qCWarning(lcStrategyReq).noquote() << QStringLiteral("我的策略 - 排序接口查询失败 - %1").arg(planAnswerMessage(answer));
                return;
            }
            if (QVStrategyReqHandlerDelegate* d = delegate())
                d->strategyReqDidSortMyStrategyData(this, planAnswerBool(planAnswerData(answer).value(u"success")));
        },
        [](const QString& error) {
            qCWarning(lcStrategyReq).noquote() << QStringLiteral("我的策略 - 排序接口查询失败 - %1").arg(error);
        });
}

// A plan without a server id cannot be named in the request, so nothing is sent for it.
void QVStrategyReqHandler::requestDeleteMyStrategyData(const QVStrataryMyPlanModel& plan)
{
    if (plan.planID().isEmpty())
        return;
    post(
        kDeletePath, {{QStringLiteral("planId"), plan.planID()}},
        [this](const QJsonValue& answer) {
            if (!planAnswerOk(answer)) {
                qCWarning(lcStrategyReq).noquote() << QStringLiteral("我的策略 - 删除接口查询失败 - %1").arg(planAnswerMessage(answer));
                return;
            }
            // Two levels of result: a refused request has already returned above, and an accepted
            // one counts as a deletion only if the answer carries a plan id of at least 1.
            if (QVStrategyReqHandlerDelegate* d = delegate())
                d->strategyReqDidDeleteMyStrategyData(this, answerPlanId(answer) >= 1);
        },
        [](const QString& error) {
            qCWarning(lcStrategyReq).noquote() << QStringLiteral("我的策略 - 删除接口查询失败 - %1").arg(error);
        });
}

// Needs both the source plan's id and a name for the new plan; with either one empty there is
// neither a request nor a delegate call.
void QVStrategyReqHandler::requestCopyMyStrategyDataWithPlanName(const QString& planName, const QString& planId)
{
    if (planName.isEmpty() || planId.isEmpty())
        return;
    post(
        kCopyPath, {{QStringLiteral("name"), planName}, {QStringLiteral("planId"), planId}},
        [this](const QJsonValue& answer) {
            if (!planAnswerOk(answer)) {
                qCWarning(lcStrategyReq).noquote() << QStringLiteral("我的策略 - 复制接口查询失败 - %1").arg(planAnswerMessage(answer));
                return;
            }
            if (QVStrategyReqHandlerDelegate* d = delegate())
                d->strategyReqDidCopyMyStrategyData(this, answerPlanId(answer) >= 1);
        },
        [](const QString& error) {
            qCWarning(lcStrategyReq).noquote() << QStringLiteral("我的策略 - 复制接口查询失败 - %1").arg(error);
        });
}

// ---- quote connection ----

namespace {
// A JSON string literal of the text, quotes and escapes included.
QString jsonStringLiteral(const QString& text)
{
    // Lets Qt do the escaping by writing a one-element array and cutting off its brackets: the
    // text 700 becomes ["700"], 7 bytes, and the middle 5 bytes are "700" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}
} // namespace

QString QVStrategyReqHandler::codesTextA(const QList<QVStockItem>& securities)
{
    // The servers read the members in this order: "securityCode" first, then "dataType".
    QStringList objects;
    objects.reserve(securities.size());
    // Assembled by hand because QJsonObject keeps its keys sorted and would write "dataType"
    // first. Both values go into a single arg() call, so a "%2" inside a code is not taken for a
    // placeholder.
    for (const QVStockItem& s : securities)
        objects << QStringLiteral("{\"securityCode\":%1,\"dataType\":%2}")
                       .arg(jsonStringLiteral(s.securityCode()), jsonStringLiteral(s.dataType()));
    return u'[' + objects.join(u',') + u']';
}

// With one member per object there is no order to keep, so Qt's own writer serves: code 700 gives
// [{"securityCode":"700"}].
QString QVStrategyReqHandler::codesTextB(const QList<QVStockItem>& securities)
{
    QJsonArray list;
    for (const QVStockItem& s : securities)
        list.append(QJsonObject{{QStringLiteral("securityCode"), s.securityCode()}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Looks for the first "__" and accepts only the two suffixes that send() is given in this class.
// Any other ending reads as no suffix, so a foreign marker cannot be mistaken for a flag.
QString QVStrategyReqHandler::suffixOfRequestId(const QString& requestId)
{
    const qsizetype at = requestId.indexOf(QStringLiteral("__"));
    if (at < 0)
        return QString();
    const QString suffix = requestId.mid(at + 2);
    return suffix == kExpireSuffix || suffix == kRefreshSuffix ? suffix : QString();
}

// Registers for the answer type before sending, so that an answer finds its observer. The id made
// from this handler is what handleCallback() later checks to recognise its own answers, and the
// suffix follows it after "__".
void QVStrategyReqHandler::send(int requestType, const google::protobuf::Message& message, const QString& suffix)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { handleCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, requestType));
    QString requestId = CommonTools::generalRequestID(this);
    if (!suffix.isEmpty())
        requestId += QStringLiteral("__") + suffix;
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    // The message goes in by address and is often a local of the calling method, so a manager used
    // here has to be finished reading it when this call returns.
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, quint32(requestType), &message, requestId);
}

// The conditions are copied into the message, so the caller's list is not needed after the call.
// Without conditions or without a stock item nothing is sent.
void QVStrategyReqHandler::filtrateWarrants(const QList<HqPickerConditionVo>& conditions, const QVStockItem* stockItem)
{
    if (conditions.isEmpty() || !stockItem)
        return;
    HqWarrantsPickerQueryListRequest m;
    m.set_securitycode(stockItem->securityCode().toStdString());
    m.set_datatype(stockItem->dataType().toStdString());
    for (const HqPickerConditionVo& c : conditions)
        *m.add_condition() = c;
    send(kWarrantFilterType, m);
}

// Reorders the given warrants on the server. An empty column falls back to "highAndLowLimited" and
// an empty order to "DESC", each independently of the other.
void QVStrategyReqHandler::requestSortWarrantDatas(const QList<QVStockItem>& securities, const QString& column,
                                                   const QString& sortKey)
{
    if (securities.isEmpty())
        return;
    HqRealTimeSortWarrantsRequest m;
    m.set_securitycodes(codesTextA(securities).toStdString());
    m.set_orderby((column.isEmpty() ? QStringLiteral("highAndLowLimited") : column).toStdString());
    m.set_order((sortKey.isEmpty() ? QStringLiteral("DESC") : sortKey).toStdString());
    send(kWarrantSortType, m);
}

void QVStrategyReqHandler::reqWarrantDetailData(const QList<QVStockItem>& securities, const QString& hkNeedRealTimeNum)
{
    if (securities.isEmpty())
        return;
    HqRealTimeRefreshWarrantsRequest m;
    m.set_securitycodes(codesTextA(securities).toStdString());
    m.set_lang(handlerLanguageText().toStdString());
    m.set_apiversion("2");
    m.set_hkneedrealtimenum(hkNeedRealTimeNum.toStdString());
    send(kWarrantDetailType, m);
}

// The caller builds the whole query and keeps ownership of it; a null request is ignored.
void QVStrategyReqHandler::reqStockPickerDatas(const StockPickerQueryListRequest* request)
{
    if (!request)
        return;
    send(kStockPickerType, *request);
}

void QVStrategyReqHandler::reqStockPickerDetailDatas(const QList<QVStockItem>& securities, qint64 market,
                                                     const QString& hkNeedRealTimeNum)
{
    // Only Hong Kong and US stocks have a detail request of their own.
    if (securities.isEmpty() || (market != 0 && market != 2))
        return;
    HqRealTimeQueryStockDetailRequest m;
    m.set_securitycodes(codesTextB(securities).toStdString());
    m.set_lang(handlerLanguageText().toStdString());
    m.set_hkneedrealtimenum(hkNeedRealTimeNum.toStdString());
    // The guard above leaves only 0 and 2, so the else branch here stands for market 2 alone. A
    // further market needs its own type both here and in handleCallback().
    send(market == 0 ? kHkStockDetailType : kUsStockDetailType, m);
}

// Codes and keys travel as repeated fields, not as the JSON text of the plain detail request.
// Empty filter keys are let through here, while the stock counterpart below refuses them.
void QVStrategyReqHandler::reqWarrantDetailFilterDatas(const QStringList& codes, const QStringList& filterKeys,
                                                       const QString& hkNeedRealTimeNum)
{
    if (codes.isEmpty())
        return;
    HqRealTimeRefreshWarrantsFilterRequest m;
    for (const QString& c : codes)
        m.add_securitycodes(c.toStdString());
    for (const QString& k : filterKeys)
        m.add_filterkeys(k.toStdString());
    m.set_lang(handlerLanguageText().toStdString());
    m.set_hkneedrealtimenum(hkNeedRealTimeNum.toStdString());
    send(kWarrantFilterDetailType, m);
}

void QVStrategyReqHandler::reqStockPickerDataDetailDatas(const QStringList& codes, const QStringList& filterKeys,
                                                         qint64 market, const QString& hkNeedRealTimeNum)
{
    if (codes.isEmpty() || filterKeys.isEmpty())
        return;
    HqRealTimeRefreshStockDetailFilterRequest m;
    for (const QString& c : codes)
        m.add_securitycodes(c.toStdString());
    for (const QString& k : filterKeys)
        m.add_filterkeys(k.toStdString());
    // Market 0 is sent as "K", 2 as "P" and any other value as "A", so unlike the plain stock
    // detail request this one also serves market 1.
    m.set_stocktype(market == 0 ? "K" : market == 2 ? "P" : "A");
    m.set_lang(handlerLanguageText().toStdString());
    m.set_hkneedrealtimenum(hkNeedRealTimeNum.toStdString());
    m.set_apiversion("1");
    send(kStockFilterDetailType, m);
}

// Serves two steps of the option chain. Without an expiry it sends the underlying alone and marks
// the request id with kExpireSuffix; with one it adds the five fields that identify that expiry
// and leaves the id unmarked.
void QVStrategyReqHandler::reqOptionListFor(const QVStockItem& underlying, const ExpireDateVO* expireDate)
{
    HqOptionChainBaseFrameUsRequestV2 m;
    m.set_securitycode(underlying.securityCode().toStdString());
    // An expiry object whose date is empty is treated like no expiry at all, so none of its other
    // fields are sent.
    const bool withExpiry = expireDate && !expireDate->expiredate().empty();
    if (withExpiry) {
        m.set_expiredate(expireDate->expiredate());
        m.set_optioncategory(expireDate->optioncategory());
        m.set_specialsymbol(expireDate->specialsymbol());
        m.set_settlementdatetype(expireDate->settlementdatetype());
        m.set_expirationtype(expireDate->expirationtype());
    }
    send(kOptionListType, m, withExpiry ? QString() : kExpireSuffix);
}

// The codes are passed on exactly as given, already joined into one text; an empty text is sent
// too.
void QVStrategyReqHandler::reqOptionChainDetailData(const QString& optionCodes)
{
    HqListOptionChainDataUsRequest m;
    m.set_securitycodes(optionCodes.toStdString());
    m.set_appver("1");
    send(kOptionDetailType, m);
}

namespace {
// Unknown selections give an empty text, not a default price type, so in a joined list they still
// hold their place.
QString priceTypeText(quint64 selPriceType)
{
    switch (selPriceType) {
    case 0: return QStringLiteral("ASK");
    case 1: return QStringLiteral("LAST");
    case 2: return QStringLiteral("MID");
    case 3: return QStringLiteral("BID");
    default: return QStringLiteral("");
    }
}

// Gives null when the leg has no option model or that model has no stock; callers have to check
// before reading a code.
std::shared_ptr<QVStockModel> legSecurity(const QVOptsProfitStockModel& leg)
{
    return leg.optionsModel ? leg.optionsModel->stockModel : nullptr;
}
} // namespace

// Works in two modes. A stock with no options sends its price type, data type and code as the
// parent; as soon as the option list is not empty the stock is ignored and the legs are sent as
// two parallel comma-separated lists.
void QVStrategyReqHandler::requestOptionProfitDataWithStock(const QVOptsProfitStockModel* stock,
                                                            const QList<std::shared_ptr<QVOptsProfitStockModel>>& options,
                                                            bool isAutoRef)
{
    if (!stock && options.isEmpty())
        return;
    HqOptionProfitLossParamRequest m;
    if (stock && options.isEmpty()) {
        m.set_pricetype(priceTypeText(stock->selPriceType()).toStdString());
        // A stock without a security still leads to a request, which then carries the price type
        // alone.
        if (const auto s = legSecurity(*stock)) {
            m.set_datatype(s->dataType().toStdString());
            m.set_parentcode(s->securityCode().toStdString());
        }
    } else {
        QStringList codes, prices;
        for (const auto& leg : options) {
            if (!leg)
                continue;
            const auto s = legSecurity(*leg);
            // Codes and price types are matched by position, so a leg without a security adds an
            // empty code and keeps its place: legs X, none and Y priced 0, 2 and 3 give "X,,Y" and
            // "ASK,MID,BID". Null legs were skipped before either list grew.
            codes << (s ? s->securityCode() : QString());
            prices << priceTypeText(leg->selPriceType());
        }
        m.set_securitycodes(codes.join(u',').toStdString());
        m.set_pricetype(prices.join(u',').toStdString());
    }
    // One registration, renewed with every request.
    QVSocketNotifyCenter::defaultCenter().removeObserver(
        this, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kOptionProfitType));
    // send() registers again right after the removal, which named only this message type and so
    // leaves the handler's other registrations in place. The refresh suffix lets the answer tell
    // an automatic refresh from a user's request.
    send(kOptionProfitType, m, isAutoRef ? kRefreshSuffix : QString());
}

// Receives the answers of all socket requests made here. The checks run from cheap to specific: a
// response must be present and its id must belong to this handler before the type selects how the
// payload is unpacked.
void QVStrategyReqHandler::handleCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response)
        return;
    const QString requestId = QString::fromStdString(response->requestid());
    // Notifications are named by message type alone, so answers to another handler's requests of
    // the same type can arrive here too; the id check drops them.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    const int type = int(response->requestmsgtype());
    const bool okCode = response->responsecode() == 0;
    // Looked up once for this answer and possibly null, so each case tests it before calling.
    QVStrategyReqHandlerDelegate* d = delegate();
    auto unpack = [&response](google::protobuf::Message* out) {
        return qv::QVAnyPacking::unpack(response->payload(), out);
    };
    // The cases follow two policies. Filter, sort, plain stock detail and profit answers are
    // dropped on an error code or a failed unpack, without a delegate call; the others ignore both
    // and pass on whatever the message holds, which may be an empty list.
    switch (type) {
    case kWarrantFilterType: {
        HqWarrantsPickerQueryListResponse a;
        if (!okCode || !unpack(&a))
            return;
        if (d)
            d->strategyReqDidRecvWarrantFilterData(this, answerListOf<HqSecurityCodeVO>(a.stockcode()));
        return;
    }
    case kWarrantSortType: {
        HqSortWarrantDataResponse a;
        if (!okCode || !unpack(&a))
            return;
        if (d)
            d->strategyReqDidRecvWarrantSortData(this, answerListOf<HqSecurityCodeVO>(a.codelist()));
        return;
    }
    // Both warrant detail requests are answered with the same message, so the type, not the
    // payload, decides which delegate method gets the rows.
    case kWarrantDetailType:
    case kWarrantFilterDetailType: {
        HqWarrantDataResponse a;
        unpack(&a); // an error answer passes on what it carries (usually nothing)
        if (!d)
            return;
        if (type == kWarrantDetailType)
            d->strategyReqDidRecvWarrantDetailData(this, answerListOf<HqWarrantDataVO>(a.data()));
        else
            d->strategyReqDidRecvWarrantDetailFilterData(this, answerListOf<HqWarrantDataVO>(a.data()));
        return;
    }
    case kStockPickerType: {
        StockPickerQueryListResponse a;
        if (!okCode || !unpack(&a))
            return;
        QList<std::shared_ptr<QVStockModel>> stocks;
        // The answer holds codes only, so the new models carry nothing but a security code; prices
        // and names have to come from a later detail request. The total count is handed over as
        // the text the server sent.
        for (const std::string& c : a.stockcode()) {
            auto stock = std::make_shared<QVStockModel>();
            stock->setSecurityCode(QString::fromStdString(c));
            stocks << stock;
        }
        if (d)
            d->strategyReqDidRecvStockPickerDatas(this, stocks, QString::fromStdString(a.totalcount()));
        return;
    }
    // Hong Kong and US answers end in the same delegate call, which does not say which market they
    // belong to.
    case kHkStockDetailType:
    case kUsStockDetailType: {
        HqDetailBySecurityCodesResponse a;
        if (!okCode || !unpack(&a))
            return;
        if (d)
            d->strategyReqDidRecvStockPckDatasDetail(this, answerListOf<HqDetailBySecurityCodesVO>(a.data()));
        return;
    }
    // Uses the same message as the plain stock detail above but follows the lenient policy, so an
    // error answer still reaches the delegate.
    case kStockFilterDetailType: {
        HqDetailBySecurityCodesResponse a;
        unpack(&a);
        if (d)
            d->strategyReqDidRecvStockPickerDetailFilterData(this, answerListOf<HqDetailBySecurityCodesVO>(a.data()));
        return;
    }
    // The suffix read back from the id tells the delegate whether this answers the request made
    // without an expiry or the one for a chosen expiry; the message type is the same for both.
    case kOptionListType: {
        HqOptionChainBaseFrameUsResponseV2 a;
        unpack(&a);
        if (d)
            d->strategyReqDidRecvOptionList(this, a.data(), suffixOfRequestId(requestId) == kExpireSuffix);
        return;
    }
    case kOptionDetailType: {
        HqListOptionChainDataUsResponse a;
        unpack(&a);
        if (d)
            d->strategyReqDidRecvOptionDetail(this, answerListOf<UsOptionVO>(a.data()));
        return;
    }
    // The flag is true when the request was made with isAutoRef, so the delegate can treat a
    // periodic refresh differently from a new analysis.
    case kOptionProfitType: {
        HqOptionProfitLossParamResponse a;
        if (!okCode || !unpack(&a))
            return;
        if (d)
            d->optionProfitAnalyzeDidReceiveDetail(this, a, suffixOfRequestId(requestId) == kRefreshSuffix);
        return;
    }
    default:
        return;
    }
}

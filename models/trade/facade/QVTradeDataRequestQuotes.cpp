// Members of the trade request facade that take a security: what a trade screen shows beside the
// order inputs (the current quote chosen by session and permission, closing-auction limits, the
// trading status of a market, the short-sale rate), the reference data of condition orders, the
// US futures main-code mapping and the security checks of the order forms.
#include "models/trade/facade/QVTradeDataRequest.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "core/config/QVClientConfig.h"
#include "models/trade/rules/QVDealCommon.h"
#include "data/session/QVMarketPermission.h"
#include "proto/QVMessageFields.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "net/trade/QVTradeServices.h"
#include "data/session/UserModel.h"
#include "proto/basic_data.pb.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTradeQuotes, "trade.facade.quotes")

namespace {
enum : int {
    kDetailQuote = 66,
    kBasicDataTradeStatus = 10110,
    kUsFuturesMainCode = 10113,
    kPosCasPriceLimit = 10122,
    kBfAfData = 10107,
    kCondOrderSecurity = 10138,
    kCondOrderTradeTime = 10149,
    kOvernightData = 10150,
};
constexpr int kUnknownMainCode = 30030;
// The US session code of the configuration during the regular and the overnight session.
constexpr qint64 kRegularSession = 1;
constexpr qint64 kOvernightSession = -3;

QString hqName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type);
}

std::string str(const QString& s)
{
    return s.toStdString();
}

std::string language()
{
    return str(QVClientConfig::shareClientConfig().languageString());
}

// Code and data type are both non-empty texts.
bool hasIdentity(const QVStockItem* item)
{
    return item && !item->securityCode().isEmpty() && !item->dataType().isEmpty();
}

bool hasCode(const QVStockItem* item)
{
    return item && !item->securityCode().isEmpty();
}

// Exchange text of a security's market: 2 US "P", 1 A-share "v,t", anything else "K".
QString exchangeOfMarket(qint64 marketType)
{
    return marketType == 2 ? QStringLiteral("P") : marketType == 1 ? QStringLiteral("v,t") : QStringLiteral("K");
}

template <typename T>
std::optional<T> payloadAs(const PBResponse& response)
{
    if (!response.has_payload())
        return std::nullopt;
    return qv::QVAnyPacking::unpackAs<T>(response.payload());
}

// The elements of an answer's repeated "data" field, none when the answer could not be read.
template <class Answer>
auto dataElements(const std::optional<Answer>& answer)
{
    QList<const std::remove_cvref_t<decltype(answer->data(0))>*> list;
    if (answer)
        for (const auto& element : answer->data())
            list.append(&element);
    return list;
}

// A quote snapshot from the JSON form of an answer's value; null when nothing could be mapped.
std::shared_ptr<QVStockModel> quoteModel(const google::protobuf::Message& value)
{
    const QJsonObject json = QJsonObject::fromVariantMap(qv::QVMessageFields::toVariantMap(value));
    if (json.isEmpty())
        return nullptr;
    return std::make_shared<QVStockModel>(QVStockModel::modelWithJSON(json));
}

// The failure text of an HTTPS check: the server's message, else its code.
QString messageOrCode(const QJsonObject& ro)
{
    const QString message = ro.value(u"respMsg").toString();
    return message.isEmpty() ? ro.value(u"respCode").toString() : message;
}
} // namespace

// ---------------------------------------------------------------- choosing the quote request

int QVTradeDataRequest::stockPriceRequestType(const QVStockItem* item, bool needOverNight)
{
    if (!hasIdentity(item))
        return 0;
    const qint64 session = QVClientConfig::shareClientConfig().befAfterMarketType();
    const bool futures = CommonTools::isFuturesType(int(item->stockType()));
    const bool us = item->marketType() == 2;
    if (us && needOverNight && QVDealCommon::supportOverNightDeal(item) && session == kOvernightSession)
        return kOvernightData;
    if (session != kRegularSession && us && UserModel::currentUser().marketPermission().displayUSMarket &&
        !CommonTools::isUSOptionTypeStockType(int(item->marketType()), int(item->stockType())))
        return item->stockType() == 200 || futures ? kDetailQuote : kBfAfData;
    return kDetailQuote;
}

void QVTradeDataRequest::requestStockPrice(const QVStockItem* item, bool needOverNight)
{
    switch (stockPriceRequestType(item, needOverNight)) {
    case kOvernightData:
        reqForOverNightDataInfo(item);
        break;
    case kBfAfData:
        reqForBfAfDataInfo(item);
        break;
    case kDetailQuote:
        requestStockMarketDealingInfo(item);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- regular-session quote (66)

void QVTradeDataRequest::requestStockMarketDealingInfo(const QVStockItem* item)
{
    if (!item)
        return;
    HqRealTimeQueryDetailRequest request;
    // The server takes a JSON list of one security; the writer quotes whatever the code holds.
    const QJsonArray codes{QJsonObject{{QStringLiteral("securityCode"), item->securityCode()},
                                       {QStringLiteral("dataType"), item->dataType()}}};
    request.set_securitycodes(QJsonDocument(codes).toJson(QJsonDocument::Compact).toStdString());
    request.set_lang(language());
    const bool holderPass = m_detailQuoteHolderPass
        ? m_detailQuoteHolderPass(*item)
        : item->stockType() == 200 && QVDealCommon::judgeCurrentStockIsPositionCode(item);
    if (holderPass)
        request.set_permissionflag("1");
    request.set_apiversion("5");
    // One registration, made afresh before each request.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, hqName(kDetailQuote));
    sendQuote(kDetailQuote, &request, &QVTradeDataRequest::buyAndSellPriceCallBack);
}

void QVTradeDataRequest::buyAndSellPriceCallBack(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<HqDetailBySecurityCodesResponse>(response);
    if (!answer || answer->data_size() == 0)
        return;
    const auto model = quoteModel(answer->data(0));
    if (!model)
        return;
    if (QVDealDataDelegate* d = delegate())
        d->reqStockHqBaseInfoCallBack(model.get());
}

// ---------------------------------------------------------------- pre/post-market and overnight

namespace {
// Context appended to the request id: "__code__name__dataType".
QString identitySuffix(const QVStockItem& item)
{
    return QStringLiteral("__%1__%2__%3").arg(item.securityCode(), item.name(), item.dataType());
}

// Writes the identity carried by the request id into the model; false when the id has none.
// A name may itself contain "__": the code is the first part, the data type the last, and the
// name everything between.
bool applyIdentity(const std::string& requestId, QVStockModel& model)
{
    const QStringList parts = QString::fromStdString(requestId).split(QStringLiteral("__"));
    if (parts.size() < 4)
        return false;
    model.setSecurityCode(parts.at(1));
    model.setName(parts.mid(2, parts.size() - 3).join(QStringLiteral("__")));
    model.setDataType(parts.constLast());
    return true;
}

// Hands the quote of an extended-session answer, with the identity its request id carries.
void deliverQuoteWithIdentity(QVDealDataDelegate* delegate, const google::protobuf::Message& value,
                              const std::string& requestId)
{
    const auto model = quoteModel(value);
    if (!model || !applyIdentity(requestId, *model))
        return;
    if (delegate)
        delegate->reqStockHqBaseInfoCallBack(model.get());
}
} // namespace

namespace {
// The two extended-session quote requests carry the same fields.
template <class Request>
Request extendedSessionRequest(const QVStockItem& item)
{
    Request request;
    request.set_securitycode(str(item.securityCode()));
    request.set_datatype(str(item.dataType()));
    if (QVDealCommon::judgeCurrentStockIsPositionCode(&item))
        request.set_permissionflag("1");
    return request;
}
} // namespace

void QVTradeDataRequest::reqForBfAfDataInfo(const QVStockItem* item)
{
    if (!hasIdentity(item))
        return;
    const auto request = extendedSessionRequest<HqBfAfDataRequest>(*item);
    sendQuote(kBfAfData, &request, &QVTradeDataRequest::bfAfDataCallback, identitySuffix(*item));
}

void QVTradeDataRequest::reqForOverNightDataInfo(const QVStockItem* item)
{
    if (!hasIdentity(item))
        return;
    const auto request = extendedSessionRequest<HqOvernightDataRequest>(*item);
    sendQuote(kOvernightData, &request, &QVTradeDataRequest::overNightDataCallback, identitySuffix(*item));
}

void QVTradeDataRequest::bfAfDataCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    if (const auto answer = payloadAs<HqBfAfDataResponse>(response))
        deliverQuoteWithIdentity(delegate(), answer->data(), response.requestid());
}

void QVTradeDataRequest::overNightDataCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    if (const auto answer = payloadAs<HqOvernightDataResponse>(response))
        deliverQuoteWithIdentity(delegate(), *answer, response.requestid());
}

// ---------------------------------------------------------------- limits, status, short-sale rate

void QVTradeDataRequest::reqForHqPosCasPriceLimit(const QVStockItem* item)
{
    if (!hasIdentity(item))
        return;
    HqPosCasPriceLimitRequest request;
    request.set_securitycode(str(item->securityCode()));
    request.set_datatype(str(item->dataType()));
    sendQuote(kPosCasPriceLimit, &request, &QVTradeDataRequest::hqPosCasPriceLimitCallback);
}

void QVTradeDataRequest::hqPosCasPriceLimitCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<HqPosCasPriceLimitResponse>(response);
    if (QVDealDataDelegate* d = delegate())
        d->hqPosCasPriceLimitCallback(answer && answer->has_data() ? &answer->data() : nullptr);
}

void QVTradeDataRequest::reqForBasicDataTradeStatus(const QString& dataType, const QString& dealTimeType,
                                                    const QString& timeDate)
{
    HqBasicDataTradeStatusRequest request;
    request.set_datatype(str(dataType));
    request.set_type(str(dealTimeType));
    request.set_date(str(timeDate));
    sendQuote(kBasicDataTradeStatus, &request, &QVTradeDataRequest::hqBasicDataTradeStatusCallback);
}

void QVTradeDataRequest::hqBasicDataTradeStatusCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<HqBasicDataTradeStatusResponse>(response);
    const auto list = dataElements(answer);
    if (QVDealDataDelegate* d = delegate())
        d->getBasicDataTradeTime(list, answer ? QString::fromStdString(answer->status()) : QString());
}

void QVTradeDataRequest::getDealShortSaleRateWithStockItem(const QVStockItem* item)
{
    if (!hasIdentity(item))
        return;
    const QVariantMap parameters{{QStringLiteral("stockCode"), item->securityCode()},
                                 {QStringLiteral("exchangeType"), exchangeOfMarket(item->marketType())},
                                 {QStringLiteral("dataType"), item->dataType()}};
    sendHttp(QStringLiteral("/stock-ext/sellShort/stockInfo"), parameters,
             [this](const QJsonObject& answer, const QJsonObject&, bool) {
                 // Handed over as it comes, without a look at the envelope's code.
                 if (answer.isEmpty())
                     return;
                 if (QVDealDataDelegate* d = delegate())
                     d->getTradeShortSaleRateCallBack(answer.value(u"data"));
             });
}

// ---------------------------------------------------------------- US futures main code

void QVTradeDataRequest::reqForUsFuturesMainCodeWithStockItem(const QVStockItem* item)
{
    if (!hasCode(item))
        return;
    HqUsFuturesMainCodeTransformRequest request;
    request.set_maincode(str(item->securityCode()));
    request.set_lang(language());
    sendQuote(kUsFuturesMainCode, &request, &QVTradeDataRequest::usFuturesMainCodeTransCallback);
}

void QVTradeDataRequest::usFuturesMainCodeTransCallback(const PBResponse& response)
{
    if (response.responsecode() == kUnknownMainCode) {
        const auto& s = qv::TradeServices::current();
        if (s.alertTipMessage)
            s.alertTipMessage(QString::fromStdString(response.responsemsg()));
        return;
    }
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<HqUsFuturesMainCodeTransformResponse>(response);
    if (!answer)
        return;
    const QVStockItem item = QVStockItem::itemWithCode(QString::fromStdString(answer->securitycode()),
                                                       QString::fromStdString(answer->stockname()),
                                                       QString::fromStdString(answer->datatype()));
    if (QVDealDataDelegate* d = delegate())
        d->usFuturesMainCodeTransCallBack(&item);
}

// ---------------------------------------------------------------- condition-order reference data

void QVTradeDataRequest::reqForQueryCondOrderSecurity(const QVStockItem* item)
{
    if (!hasIdentity(item))
        return;
    HqQueryCondOrderSecurityRequest request;
    request.set_securitycode(str(item->securityCode()));
    request.set_datatype(str(item->dataType()));
    request.set_lang(language());
    sendQuote(kCondOrderSecurity, &request, &QVTradeDataRequest::queryCondOrderSecurityCallback);
}

void QVTradeDataRequest::queryCondOrderSecurityCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<HqQueryCondOrderSecurityResponse>(response);
    const auto list = dataElements(answer);
    if (QVDealDataDelegate* d = delegate())
        d->hqQueryCondOrderSecurityInfo(list);
}

void QVTradeDataRequest::reqSpCondOrderDealDateWithStockItem(const QVStockItem* item, qint64 /*tradeType*/)
{
    if (!hasIdentity(item))
        return;
    HqQueryTradeTimeRequest request;
    request.set_datatype(str(item->dataType()));
    request.set_starttime("");
    request.set_limit("60");
    sendQuote(kCondOrderTradeTime, &request, &QVTradeDataRequest::spCondOrderDealDateCallback);
}

void QVTradeDataRequest::spCondOrderDealDateCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<HqTradeTimeResponse>(response);
    const auto list = dataElements(answer);
    if (QVDealDataDelegate* d = delegate())
        d->spCondOrderDealDateList(list);
}

// ---------------------------------------------------------------- security checks of the order forms

void QVTradeDataRequest::checkCondStockWithItem(const QVStockItem* item, const QString& entrustBs)
{
    if (!hasCode(item))
        return;
    const QVariantMap parameters{{QStringLiteral("stockCode"), item->securityCode()},
                                 {QStringLiteral("exchangeType"), exchangeOfMarket(item->marketType())},
                                 {QStringLiteral("entrustBs"), entrustBs.isEmpty() ? QStringLiteral("") : entrustBs}};
    sendHttp(QStringLiteral("/condstock/common/check"), parameters,
             [this](const QJsonObject&, const QJsonObject& ro, bool) {
                 const QString code = ro.value(u"respCode").toString();
                 // "7777": accepted with warnings; the screen tells the two apart by the code.
                 if (code == u"0000" || code == u"7777") {
                     if (QVDealDataDelegate* d = delegate())
                         d->checkCondStockFailWithErrorCode(code, messageOrCode(ro));
                     return;
                 }
                 tradeLoginTimeout(code, messageOrCode(ro));
                 if (QVDealDataDelegate* d = delegate())
                     d->checkCondStockDidFail(code, false);
             },
             {}, [this](const QString&) {
                 if (QVDealDataDelegate* d = delegate())
                     d->checkCondStockDidFail({}, true);
             });
}

void QVTradeDataRequest::checkBeforeAndAfterSupportWithStockItem(const QVStockItem* item)
{
    if (!hasCode(item))
        return;
    const auto& s = qv::TradeServices::current();
    if (!s.hasLoginStockAccount || !s.hasLoginStockAccount())
        return;
    const QVariantMap parameters{{QStringLiteral("stockCode"), item->securityCode()},
                                 {QStringLiteral("exchangeType"), exchangeOfMarket(item->marketType())}};
    sendHttp(QStringLiteral("/qvst-stock/checkBeforeAndAfterSupport"), parameters,
             [this](const QJsonObject& answer, const QJsonObject& ro, bool ok) {
                 if (!ok) {
                     tradeLoginTimeout(ro.value(u"respCode").toString(), messageOrCode(ro));
                     return;
                 }
                 const QJsonValue support = answer.value(u"data").toObject().value(u"isSupport");
                 if (QVDealDataDelegate* d = delegate())
                     d->checkBeforeAndAfterSupportCallBack(support.isBool() ? support.toBool()
                                                                            : support.toVariant().toBool());
             });
}

// Risk disclosures, first-trade records, the derivatives risk reminder, member preferences and
// the trading permissions of the trade request facade.
#include "net/trade/QVTradeDataRequestBase.h"

#include "proto/QVAnyPacking.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTradeDisclosure, "net.trade.disclosure")

namespace {
enum : int {
    kPrefGet = 84,
    kConditionSign = 128,
    kConditionStatus = 129,
    kDisclosureStatus = 133,
    kDisclosureRecord = 134,
    kDerivativesRemind = 136,
};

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

// The disclosure type carried at the end of a request id ("_1", "_2", "_3"); fallback otherwise.
QString typeFromRequestId(const std::string& requestId, const QString& fallback)
{
    const QString id = text(requestId);
    for (const char* t : {"1", "2", "3"})
        if (id.endsWith(u'_' + QString::fromLatin1(t)))
            return QString::fromLatin1(t);
    return fallback;
}

// Text form of a JSON value as the server may send it (string, number or bool).
} // namespace

void QVTradeDataRequestBase::requestGetConditionSingleRiskExposureState()
{
    send(kConditionStatus, nullptr, &QVTradeDataRequestBase::getConditionSingleRiskExposureStateCallback);
}

void QVTradeDataRequestBase::getConditionSingleRiskExposureStateCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<CommonStringResponse>(response);
    const bool signed_ = answer && answer->data() == "1";
    if (QVDealDataDelegate* d = delegate())
        d->getConditionSingleStateCallBack(signed_, QStringLiteral("0"));
}

void QVTradeDataRequestBase::requestSetConditionSingleRiskExposureState()
{
    send(kConditionSign, nullptr, &QVTradeDataRequestBase::setConditionSingleRiskExposureStateCallback);
}

void QVTradeDataRequestBase::setConditionSingleRiskExposureStateCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<CommonBoolResponse>(response);
    if (QVDealDataDelegate* d = delegate())
        d->setConditionSingleStateCallBack(answer && answer->success(), QStringLiteral("0"));
}

void QVTradeDataRequestBase::requestGetBlackMarketSingleRiskExposureState(const QString& type)
{
    MemberRiskDisclosureStatusGetRequest request;
    request.set_type(type.toStdString());
    send(kDisclosureStatus, &request, &QVTradeDataRequestBase::getBlackMarketSingleRiskExposureStateCallback, false,
         u'_' + type);
}

void QVTradeDataRequestBase::getBlackMarketSingleRiskExposureStateCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<CommonBoolResponse>(response);
    if (QVDealDataDelegate* d = delegate())
        d->getConditionSingleStateCallBack(answer && answer->success(),
                                           typeFromRequestId(response.requestid(), QStringLiteral("1")));
}

void QVTradeDataRequestBase::requestSetBlackMarketSingleRiskExposureState(const QString& type)
{
    MemberRiskDisclosureStatusSetRequest request;
    request.set_type(type.toStdString());
    send(kDisclosureRecord, &request, &QVTradeDataRequestBase::setBlackMarketSingleRiskExposureStateCallback, false,
         u'_' + type);
}

void QVTradeDataRequestBase::setBlackMarketSingleRiskExposureStateCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<CommonBoolResponse>(response);
    if (QVDealDataDelegate* d = delegate())
        d->setConditionSingleStateCallBack(answer && answer->success(),
                                           typeFromRequestId(response.requestid(), QStringLiteral("0")));
}

void QVTradeDataRequestBase::requestGetDerivativesRiskRemind()
{
    send(kDerivativesRemind, nullptr, &QVTradeDataRequestBase::getDerivativesRiskRemindCallback);
}

void QVTradeDataRequestBase::getDerivativesRiskRemindCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = payloadAs<DerivativesRiskRemindGetResponse>(response);
    QList<const RiskRemindOption*> options;
    if (answer)
        for (const auto& o : answer->options())
            options.append(&o);
    if (QVDealDataDelegate* d = delegate())
        d->getDerivativesRiskRemindCallBack(options, answer ? text(answer->remindfrequencytype()) : QString());
}

void QVTradeDataRequestBase::reqGetPrefWithMemberType(qint32 prefType)
{
    MemberPrefGetRequest request;
    request.set_preftype(prefType);
    send(kPrefGet, &request, &QVTradeDataRequestBase::prefGetCallback, false, QStringLiteral("__") + QString::number(prefType));
}

void QVTradeDataRequestBase::prefGetCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const QStringList parts = text(response.requestid()).split(QStringLiteral("__"));
    const QString type = parts.size() > 1 ? parts.last() : QString();
    const auto answer = payloadAs<CommonStringResponse>(response);
    if (QVDealDataDelegate* d = delegate())
        d->reqGetPrefWithMemberType(type, answer ? text(answer->data()) : QString());
}

// ---------------------------------------------------------------- HTTPS members

// The first-trade records live with the external-interface service.
static QString keypointHost()
{
    const auto& s = qv::TradeServices::current();
    return s.smartTrackingHostUrl ? s.smartTrackingHostUrl() : QString();
}

void QVTradeDataRequestBase::reqGetFirTradeRiskDisclosureWithType(const QString& types)
{
    sendHttp(QStringLiteral("/keypoint/query"), {{QStringLiteral("types"), types}},
             [this](const QJsonObject& answer, const QJsonObject&, bool ok) {
                 if (!ok)
                     return;
                 const QJsonArray records = answer.value(u"data").toArray();
                 for (const QJsonValue& v : records) {
                     const QJsonObject record = v.toObject();
                     const bool notYet = qv::jsonScalarText(record.value(u"createdTime")).isEmpty();
                     if (QVDealDataDelegate* d = delegate())
                         d->getConditionSingleStateCallBack(notYet, qv::jsonScalarText(record.value(u"type")));
                 }
             },
             keypointHost());
}

void QVTradeDataRequestBase::reqSetFirTradeRiskDisclosureWithType(const QString& type)
{
    sendHttp(QStringLiteral("/keypoint/save"), {{QStringLiteral("type"), type}, {QStringLiteral("val"), QString()}},
             [this, type](const QJsonObject& answer, const QJsonObject& ro, bool ok) {
                 if (answer.isEmpty())
                     return;
                 const QString code = ro.value(u"respCode").toString();
                 const QString msg = ro.contains(u"respMsg") ? ro.value(u"respMsg").toString() : code;
                 if (code == u"112") {
                     tradeLoginTimeout(code, msg);
                     return;
                 }
                 if (QVDealDataDelegate* d = delegate())
                     d->setConditionSingleStateCallBack(ok, type);
             },
             keypointHost());
}

void QVTradeDataRequestBase::setPrefAction(const QString& prefType, const QString& prefValue)
{
    sendHttp(QStringLiteral("/memberpref/setPref"),
             {{QStringLiteral("prefType"), prefType}, {QStringLiteral("prefValue"), prefValue}},
             [prefType](const QJsonObject& answer, const QJsonObject&, bool ok) {
                 // Only the outcome: the answer itself carries the member's session data.
                 const QJsonObject ro = answer.value(u"ro").toObject();
                 qCInfo(lcTradeDisclosure).noquote()
                     << "preference" << prefType << (ok ? "set" : "not set") << "- code"
                     << ro.value(u"respCode").toVariant().toString();
             });
}

void QVTradeDataRequestBase::getTradePermission()
{
    sendHttp(QStringLiteral("/stock-ext/queryTradePermission"), {{QStringLiteral("reqInfo"), QStringLiteral("hkShortSale")}},
             [this](const QJsonObject& answer, const QJsonObject&, bool ok) {
                 if (!ok)
                     return;
                 const QJsonObject data = answer.value(u"data").toObject();
                 const bool flag = qv::jsonScalarText(data.value(u"hkShortSale")) == u"1";
                 auto& s = qv::TradeServices::current();
                 if (s.setAccountPreference)
                     s.setAccountPreference(kHKSupportShortKey, flag);
                 if (QVDealDataDelegate* d = delegate())
                     d->getTradePermissionInfo(data);
             });
}

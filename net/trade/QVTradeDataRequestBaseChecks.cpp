// Pre-order checks of the trade request facade: the attached take-profit/stop-loss order of a
// stock order and the price pre-check of the confirmation sheet.
#include "net/trade/QVTradeDataRequestBase.h"
#include "core/base/QVLocalized.h"

#include "proto/QVAnyPacking.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/cond_order.pb.h"
#include "proto/envelope.pb.h"

#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTradeChecks, "net.trade.checks")

namespace {
enum : int { kAdditionalOrder = 174 };
constexpr int kNoAttachedOrder = 20034;
} // namespace

void QVTradeDataRequestBase::reqForStopProfitLossOrder(const StockAdditionalOrderGetRequest& request)
{
    StockAdditionalOrderGetRequest message;
    message.set_exchangetype(request.exchangetype());
    message.set_securitycode(request.securitycode());
    message.set_entrustno(request.entrustno());
    message.set_entrusttime(request.entrusttime());
    send(kAdditionalOrder, &message, &QVTradeDataRequestBase::stopProfitLossCallback);
}

void QVTradeDataRequestBase::stopProfitLossCallback(const PBResponse& response)
{
    auto& s = qv::TradeServices::current();
    const int code = response.responsecode();
    if (code == 0) {
        std::optional<StockAdditionalOrderGetResponse> answer;
        if (response.has_payload())
            answer = qv::QVAnyPacking::unpackAs<StockAdditionalOrderGetResponse>(response.payload());
        if (QVDealDataDelegate* d = delegate())
            d->stockAdditionalOrderCallBackInfo(answer && answer->has_data() ? &answer->data() : nullptr);
    } else if (code == 30008 || code == 30009) {
        if (s.derivativeLeaignWithPopWCWithIdealMoney)
            s.derivativeLeaignWithPopWCWithIdealMoney(code == 30009);
    } else if (code == 20003 || code == 20033) {
        // the trade-lock notification is posted by the socket dispatch
    } else if (code == kNoAttachedOrder) {
        if (s.waringPopWcWithTit)
            s.waringPopWcWithTit(QVLocalizedString("止盈止损信息"), QVLocalizedString("无止盈止损条件"),
                                 QVLocalizedString("错误提示"), QStringLiteral("QVTrade_alarm2"), {QVLocalizedString("确认")});
    } else if (s.warningWin) {
        s.warningWin(QVLocalizedString("附加订单"), QString::fromStdString(response.responsemsg()));
    }
}

void QVTradeDataRequestBase::checkPriceEntrustWithReqDataInfo(const QVariantMap& parameters)
{
    sendHttp(QStringLiteral("/qvst-stock/checkPreEntrust"), parameters,
             [this](const QJsonObject&, const QJsonObject& ro, bool) {
                 static const QStringList kRemarks{QStringLiteral("219092"), QStringLiteral("219093"),
                                                   QStringLiteral("219094"), QStringLiteral("0000")};
                 if (!kRemarks.contains(ro.value(u"respCode").toString()))
                     return;
                 if (QVDealDataDelegate* d = delegate())
                     d->checkPriceEntrustCallBackDataInfo(ro);
             });
}

// ---------------------------------------------------------------- holdings

void QVTradeDataRequestBase::reqForHoldsList(const QString& exchangeType, const QString& stockCode)
{
    QVariantMap parameters{{QStringLiteral("exchangeType"), exchangeType},
                           {QStringLiteral("isNeedFundInfo"), QStringLiteral("1")},
                           {QStringLiteral("version"), QStringLiteral("1")},
                           {QStringLiteral("forceLogin"), QStringLiteral("0")},
                           {QStringLiteral("combineVersion"), QStringLiteral("1")},
                           {QStringLiteral("riskControl"), QStringLiteral("1")},
                           {QStringLiteral("apiVersion"), QStringLiteral("1")}};
    if (!stockCode.isEmpty())
        parameters.insert(QStringLiteral("stockCode"), stockCode);
    sendHttp(
        QStringLiteral("/qvst-stock/queryHoldsList/v2"), parameters,
        [this](const QJsonObject& answer, const QJsonObject&, bool ok) {
            if (!ok)
                return;
            if (QVDealDataDelegate* d = delegate())
                d->getHoldsListInfo(answer.toVariantMap());
        },
        {},
        // A failed fetch is not an empty account: say so instead of handing over a list-less
        // dictionary that would read as "no holdings".
        [this](const QString& reason) {
            if (QVDealDataDelegate* d = delegate())
                d->getHoldsListInfoFailed(reason);
        });
}

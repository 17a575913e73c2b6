// Futures ("Sp") account members of the trade request facade: orders, amendments, product
// information, maximum quantities and holdings.
#include "net/trade/QVTradeDataRequestBase.h"
#include "core/base/QVLocalized.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcTradeFutures, "net.trade.futures")

namespace {
enum : int {
    kSpEntrust = 158,
    kSpProductInfo = 169,
    kSpModify = 184,
    kSpMaxAmount = 185,
};
constexpr int kTradeLocked = 20003;
constexpr int kTradeTimedOut = 20033;
constexpr int kDerivatives = 30008;
constexpr int kVirtualAssetEtf = 30009;

template <typename T>
std::optional<T> futuresPayloadAs(const PBResponse& response)
{
    if (!response.has_payload())
        return std::nullopt;
    return qv::QVAnyPacking::unpackAs<T>(response.payload());
}

std::string str(const QString& s)
{
    return s.toStdString();
}

void postOrderRefreshLater()
{
    QObject* context = QCoreApplication::instance();
    if (!context)
        return;
    QTimer::singleShot(300, context, [] {
        QVNotificationCenter::defaultCenter().postNotification(QString::fromLatin1(QVDealOrderBuySellNotification));
    });
}
} // namespace

void QVTradeDataRequestBase::reqSpOrderEffectiveEntrustWithCode(const QString& stockCode, const QString& entrustPrice,
                                                            const QString& entrustAmount, const QString& entrustBs,
                                                            const QString& entrustType, const QString& validTimeType,
                                                            const QString& validTime, const QString& orderOptions)
{
    SpTradeEntrustRequest request;
    request.set_stockcode(str(stockCode));
    request.set_entrusttype(str(entrustType));
    request.set_entrustprice(str(entrustPrice));
    request.set_entrustamount(str(QString(entrustAmount).remove(u',')));
    request.set_entrustbs(str(entrustBs));
    request.set_validtimetype(str(validTimeType));
    request.set_validtime(str(validTime));
    request.set_orderoptions(str(orderOptions));
    send(kSpEntrust, &request, &QVTradeDataRequestBase::spOrderEffectiveCallback);
}

// A failed futures order or amendment: the screen's own handling, else the facade's window.
static void spFailure(QVDealDataDelegate* d, const PBResponse& response)
{
    if (d && d->entrustFailureWithRespObj(response))
        return;
    // A refusal without the server's reason still tells the user that nothing was placed.
    QString message = QString::fromStdString(response.responsemsg());
    if (message.trimmed().isEmpty())
        message = QStringLiteral("%1 (%2)").arg(QVLocalizedString("系统繁忙，请稍后重试")).arg(response.responsecode());
    auto& s = qv::TradeServices::current();
    if (s.waringPopWcWithTit)
        s.waringPopWcWithTit(QString(), message, QVLocalizedString("交易操作失败!"), QStringLiteral("QVTrade_alarm2"),
                             {QVLocalizedString("确认")});
}

void QVTradeDataRequestBase::spOrderEffectiveCallback(const PBResponse& response)
{
    const int code = response.responsecode();
    // Every answer ends the order's wait, whatever happens next.
    if (QVDealDataDelegate* d = delegate())
        d->spEntrustAnswered(code);
    if (code == kTradeTimedOut)
        return;
    if (code == 0) {
        if (QVDealDataDelegate* d = delegate())
            d->entrustSuccessRefreshData();
        postOrderRefreshLater();
    } else if (code == kDerivatives || code == kVirtualAssetEtf) {
        auto& s = qv::TradeServices::current();
        if (s.derivativeLeaignWithPopWCWithIdealMoney)
            s.derivativeLeaignWithPopWCWithIdealMoney(code == kVirtualAssetEtf);
    } else {
        spFailure(delegate(), response);
    }
}

void QVTradeDataRequestBase::reqSpTradeModifyEntrustWithCode(const QString& stockCode, const QString& entrustPrice,
                                                         const QString& entrustAmount, const QString& entrustBs,
                                                         const QString& entrustId, const QString& validTimeType,
                                                         const QString& validTime, const QString& orderOptions)
{
    SpTradeModifyEntrustRequest request;
    request.set_entrustid(str(entrustId));
    request.set_stockcode(str(stockCode));
    request.set_entrustprice(str(entrustPrice));
    // The quantity goes out as a plain number, as the order sends it: a grouped "1,000" would
    // otherwise be refused or misread by the server.
    request.set_entrustamount(str(QString(entrustAmount).remove(u',')));
    request.set_entrustbs(str(entrustBs));
    request.set_validtimetype(str(validTimeType));
    request.set_validtime(str(validTime));
    request.set_orderoptions(str(orderOptions));
    send(kSpModify, &request, &QVTradeDataRequestBase::spTradeModifyCallback);
}

void QVTradeDataRequestBase::spTradeModifyCallback(const PBResponse& response)
{
    const int code = response.responsecode();
    if (code == kTradeTimedOut)
        return;
    if (code != 0) {
        spFailure(delegate(), response);
        return;
    }
    postOrderRefreshLater();
    if (QVDealDataDelegate* d = delegate())
        d->entrustSuccessRefreshData();
}

void QVTradeDataRequestBase::requestSpTradeQueryProductInfo(const QStringList& codes)
{
    SpTradeQueryProductInfoRequest request;
    for (const QString& c : codes)
        request.add_stockcode(str(c));
    send(kSpProductInfo, &request, &QVTradeDataRequestBase::spTradeQueryProductInfoCallback);
}

void QVTradeDataRequestBase::spTradeQueryProductInfoCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = futuresPayloadAs<SpTradeQueryProductInfoResponse>(response);
    QList<const SpProductInfoVo*> list;
    if (answer)
        for (const auto& info : answer->fundinfo())
            list.append(&info);
    if (QVDealDataDelegate* d = delegate())
        d->spTradeQueryProductInfoCallback(list);
}

void QVTradeDataRequestBase::requestSpBuyOrSellAmount(const QString& stockCode, const QString& entrustId)
{
    SpTradeQueryMaxBuySellAmountRequest request;
    request.set_stockcode(str(stockCode));
    request.set_entrustid(str(entrustId));
    send(kSpMaxAmount, &request, &QVTradeDataRequestBase::spTradeQueryBuyOrSellAmountInfoCallback);
}

void QVTradeDataRequestBase::spTradeQueryBuyOrSellAmountInfoCallback(const PBResponse& response)
{
    if (response.responsecode() != 0)
        return;
    const auto answer = futuresPayloadAs<SpTradeQueryBuySellAmountResponse>(response);
    if (QVDealDataDelegate* d = delegate())
        d->spBuyOrSellAmountCallBack(answer ? &*answer : nullptr);
}

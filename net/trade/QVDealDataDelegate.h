#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

class PBResponse;
class MarginBuyAmountVo;
class MaxAvailableAssetVo;
class SimpleBysecurityCodesVO;
class CondOrder;
class StockCondOrderPageResponse;
class HqCondSecurityVO;
class HqTradeTimeVO;
class RiskRemindOption;
class SpProductInfoVo;
class SpTradeQueryBuySellAmountResponse;
class SpTradeQueryHoldsListResponse;
class HqPosCasPriceLimitVO;
class HqBasicDataTradeStatusVo;
class QVPositionModel;
class QVStockItem;
class QVStockModel;

// How the trade request facade reports to the trade screen that owns it. Every operation is
// optional: the default bodies do nothing. The two operations whose absence changes what the
// facade does (a refresh signal only after a handled success, a fallback window when a failure
// is not handled) return whether the screen handled them. A payload that could not be read
// arrives as nullptr.
//
// The implementing class must also be a QObject: the facade holds its delegate weakly.
class QVDealDataDelegate {
public:
    virtual ~QVDealDataDelegate() = default;

    // Order placement (stock, take-profit/stop-loss, futures).
    virtual bool entrustSuccessRefreshData() { return false; }
    virtual bool entrustFailureWithRespObj(const PBResponse& /*response*/) { return false; }
    // Trade login, whatever its code.
    virtual void loginIsNotSuccess(const PBResponse& /*response*/, const QString& /*callBackMsg*/) {}
    virtual void gridCondPlaceOrderCallBack(bool /*success*/) {}

    // Quantities and buying power.
    virtual void queryCanBuy(const QString& /*amount*/) {}
    virtual void queryCanSell(const QString& /*amount*/) {}
    virtual void marginCanBuy(const MarginBuyAmountVo* /*info*/) {}
    virtual void changeOrderQueryCanBuySellDataCallBack(const MarginBuyAmountVo* /*info*/) {}
    virtual void shortDealAmountCallBack(const MaxAvailableAssetVo* /*asset*/, bool /*reqIsSucess*/) {}

    // Holdings and accounts.
    virtual void getHoldsListInfo(const QVariantMap& /*info*/) {}
    // The holdings list could not be fetched (transport failure): the screen keeps what it shows
    // rather than taking the failure for an empty account.
    virtual void getHoldsListInfoFailed(const QString& /*reason*/) {}
    virtual void getPositionCodesMarketInfo(const QList<const SimpleBysecurityCodesVO*>& /*list*/) {}

    // Order and condition-order checks.
    virtual void stockAdditionalOrderCallBackInfo(const CondOrder* /*order*/) {}
    virtual void checkCondStockFailWithErrorCode(const QString& /*errorCode*/, const QString& /*errorMsg*/) {}
    // The condition-order pre-check ended otherwise: a refusal the facade has shown (code), or no
    // answer at all (transport true, nothing shown).
    virtual void checkCondStockDidFail(const QString& /*errorCode*/, bool /*transport*/) {}
    // An order with attached legs (173) was answered with the knowledge-assessment prompt
    // (30008, 30009), which the facade has opened.
    virtual void attachedOrderPrompted(int /*responseCode*/) {}
    // Request 113 was not accepted (code 0 with success false included); the facade has shown
    // what it shows for the code.
    virtual void condOrderSetDidFail(int /*responseCode*/) {}
    // Request 114 answered: code 0 with the page, another code (the page null; -1 an unreadable page).
    virtual void condOrderListCallBack(int /*responseCode*/, const QString& /*responseMsg*/,
                                       const StockCondOrderPageResponse* /*page*/)
    {
    }
    // "/condstock/common/queryTriggerEntrust" answered (the whole decoded answer).
    virtual void condTriggerEntrustCallBack(const QJsonObject& /*answer*/) {}
    // A grid order's create or modify call was not accepted: refused with a code the facade has
    // shown (transport false), or no usable answer at all (transport true, nothing shown).
    virtual void gridCondPlaceOrderDidFail(const QString& /*respCode*/, bool /*transport*/) {}
    virtual void checkPriceEntrustCallBackDataInfo(const QJsonObject& /*ro*/) {}
    virtual void checkBeforeAndAfterSupportCallBack(bool /*support*/) {}
    virtual void hqQueryCondOrderSecurityInfo(const QList<const HqCondSecurityVO*>& /*list*/) {}
    virtual void spCondOrderDealDateList(const QList<const HqTradeTimeVO*>& /*list*/) {}

    // Risk disclosures and preferences.
    virtual void getConditionSingleStateCallBack(bool /*state*/, const QString& /*reqType*/) {}
    virtual void setConditionSingleStateCallBack(bool /*state*/, const QString& /*reqType*/) {}
    virtual void getDerivativesRiskRemindCallBack(const QList<const RiskRemindOption*>& /*options*/,
                                                  const QString& /*remindType*/)
    {
    }
    virtual void reqGetPrefWithMemberType(const QString& /*type*/, const QString& /*value*/) {}
    virtual void getTradePermissionInfo(const QJsonObject& /*data*/) {}

    // Futures.
    // Any answer to this screen's futures order (158), before the facade acts on its code.
    virtual void spEntrustAnswered(int /*responseCode*/) {}
    virtual void spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& /*list*/) {}
    virtual void spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* /*answer*/) {}
    virtual void spHoldsListCallBack(const SpTradeQueryHoldsListResponse* /*answer*/) {}
    virtual void getAccountListCostPrice(const QList<QVPositionModel>& /*positions*/, qint64 /*tradeType*/) {}
    virtual void usFuturesMainCodeTransCallBack(const QVStockItem* /*item*/) {}

    // Trade-screen quotes.
    virtual void reqStockHqBaseInfoCallBack(const QVStockModel* /*model*/) {}
    virtual void hqPosCasPriceLimitCallback(const HqPosCasPriceLimitVO* /*limit*/) {}
    virtual void getBasicDataTradeTime(const QList<const HqBasicDataTradeStatusVo*>& /*list*/, const QString& /*status*/) {}
    virtual void getTradeShortSaleRateCallBack(const QJsonValue& /*data*/) {}
};

#pragma once

#include "QVDealDataDelegate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class StockEntrustRequest;
class StockCondOrderSetRequest;
class StockAdditionalOrderGetRequest;
class StockCondProfitLossOrderSetRequest;
class UserTradeModel;
struct QVNotification;
namespace google::protobuf {
class Message;
}

// Names of what the facade publishes.
inline constexpr char QVDealOrderBuySellNotification[] = "dealOrderBuySell";
inline constexpr char UnitedBuyPowerFlagChangeKey[] = "UnitedBuyPowerFlagChangeKey";
inline constexpr char PositionsAccountedKey[] = "PositionsAccountedKey";

// The trade request facade. Every trade screen owns one and asks it for what it needs from the
// trade back end: trade login and logout, orders, amendments and cancels, quantities and buying
// power, and grid orders. Socket answers are matched to the facade by the owner token in their
// request id, so a facade only ever hears its own answers; results go to the weakly held delegate
// on the main thread.
class QVTradeDataRequest : public QObject {
    Q_OBJECT
public:
    explicit QVTradeDataRequest(QObject* parent = nullptr);
    ~QVTradeDataRequest() override;

    QVDealDataDelegate* dealDataDelegate() const;
    // The delegate must be a QObject as well; it is held weakly.
    void setDealDataDelegate(QVDealDataDelegate* delegate);

    // Trade-lock time-out: "112" while Hong Kong trade data may be shown locks trading again;
    // anything else shows the message.
    static void tradeLoginTimeout(const QString& respCode, const QString& mesgInfo);
    static void postNotifitionCenter(qint64 lockType, bool isUnlock, bool timeOut);

    // ---- Login, logout and placement ----
    // password: already encrypted with the trade RSA key; the facade neither reads nor keeps it.
    void loginTradePbRequest(const QString& account, const QString& password, const QString& exchangeType,
                             const QString& authType, const QString& authParam);
    void reqForExitDeal();
    void reqOrderEffectiveEntrust(const StockEntrustRequest& request);
    void reqForCondOrderSet(const StockCondOrderSetRequest& request);
    void reqStopProfitLossOrderEntrustInfo(const StockCondProfitLossOrderSetRequest& request);
    // placeAnOrder true creates, false modifies.
    void createGridCondOrderWithData(const QVariantMap& data, bool placeAnOrder);

    // ---- Amendment and cancellation ----
    void reqForModifyEntrust(const QString& entrustId, const QString& entrustPrice, const QString& entrustAmount,
                             const QString& stockCode, const QString& exchangeType, const QString& entrustBs,
                             const QString& enableCashBuyAmount);
    void reqCancelOrderEntrustInfo(const QString& entrustId, const QString& entrustPrice, const QString& entrustAmount,
                                   const QString& stockCode, const QString& exchangeType, qint64 tradeType);
    void reqForStockCancelEntrustInfo(const QString& entrustId, const QString& entrustPrice,
                                      const QString& entrustAmount, const QString& stockCode,
                                      const QString& exchangeType);
    // Futures cancel (request 161).
    void reqForSpDelOrderStockCode(const QString& stockCode, const QString& entrustId);
    void reqForCancelOrdeExchangeType(const QString& exchangeType, const QString& orderId);
    void condStockCancelSleepWithOrderId(const QString& orderId, const QString& exchangeType);

    // ---- Quantities and buying power ----
    // side "1" buy, anything else sell; marketType 0 HK, 1 A-share, 2 US.
    void requestBigBuyOrSell(const UserTradeModel& model, const QString& buyOrSellDire, qint64 marketType,
                             const QString& entrustType, bool needSellAmount);
    // "t" for a Shanghai code, else "v".
    static QString exchangeType(const UserTradeModel& model);
    void reqForQueryBuyAmount(const QString& stockCode, const QString& entrustPrice, const QString& exchangeType,
                              const QString& entrustType);
    void reqForQuerySellAmount(const QString& stockCode, const QString& exchangeType);
    void reqForBuyAmount(const QString& stockCode, const QString& entrustPrice, const QString& exchangeType,
                         bool excludeSellAmount, const QString& entrustType);
    void reqForShortDealAmountStockCode(const UserTradeModel& model, qint64 marketType, qint32 entrustType);
    void reqForStockQueryAmendMaxAvailableAssetCode(const QString& stockCode, const QString& entrustPrice,
                                                    const QString& exchangeType, const QString& entrustId);
    void reqForChangeOrderBuyAmountCode(const QString& stockCode, const QString& entrustPrice,
                                        const QString& exchangeType, const QString& oriEntrustPrice,
                                        const QString& entrustNum, const QString& deliverNum,
                                        const QString& excludeSellAmount, const QString& entrustId,
                                        const QString& entrustBs);
    void reqForUnitedBuyPowerInfo(const QString& exchangeType, bool needShortBuyPower);

    // ---- Holdings ----
    // Holdings list of an exchange ("K", "P", "v,t"), only of stockCode when it is not empty.
    void reqForHoldsList(const QString& exchangeType, const QString& stockCode);

    // ---- Order checks ----
    // The take-profit/stop-loss order attached to a stock order (request 174).
    void reqForStopProfitLossOrder(const StockAdditionalOrderGetRequest& request);
    // The confirmation sheet's price pre-check; remarks come back with codes 219092-219094.
    void checkPriceEntrustWithReqDataInfo(const QVariantMap& parameters);

    // ---- Risk disclosures and preferences ----
    void requestGetConditionSingleRiskExposureState();
    void requestSetConditionSingleRiskExposureState();
    void requestGetBlackMarketSingleRiskExposureState(const QString& type);
    void requestSetBlackMarketSingleRiskExposureState(const QString& type);
    void reqGetFirTradeRiskDisclosureWithType(const QString& types);
    void reqSetFirTradeRiskDisclosureWithType(const QString& type);
    void requestGetDerivativesRiskRemind();
    void reqGetPrefWithMemberType(qint32 prefType);
    void setPrefAction(const QString& prefType, const QString& prefValue);
    void getTradePermission();
    // Preference "HKSupportShortKey": whether the user may short-sell Hong Kong stocks.
    static inline const QString kHKSupportShortKey = QStringLiteral("HKSupportShortKey");

    // ---- Futures ----
    void reqSpOrderEffectiveEntrustWithCode(const QString& stockCode, const QString& entrustPrice,
                                            const QString& entrustAmount, const QString& entrustBs,
                                            const QString& entrustType, const QString& validTimeType,
                                            const QString& validTime, const QString& orderOptions);
    void reqSpTradeModifyEntrustWithCode(const QString& stockCode, const QString& entrustPrice,
                                         const QString& entrustAmount, const QString& entrustBs,
                                         const QString& entrustId, const QString& validTimeType,
                                         const QString& validTime, const QString& orderOptions);
    void requestSpTradeQueryProductInfo(const QStringList& codes);
    void requestSpBuyOrSellAmount(const QString& stockCode, const QString& entrustId);
    // currencyType 1 USD, 2 CNH, anything else HKD. A contract or onlyHolds marks the request as
    // this facade's own; an unmarked answer is the shared futures account summary.
    void reqForSpHoldsList(const QString& stockCode, bool onlyHolds, qint64 currencyType);

    // ---- Answer handlers ----
    void stopProfitLossCallback(const QVNotification& notification);
    void getConditionSingleRiskExposureStateCallback(const QVNotification& notification);
    void setConditionSingleRiskExposureStateCallback(const QVNotification& notification);
    void getBlackMarketSingleRiskExposureStateCallback(const QVNotification& notification);
    void setBlackMarketSingleRiskExposureStateCallback(const QVNotification& notification);
    void getDerivativesRiskRemindCallback(const QVNotification& notification);
    void prefGetCallback(const QVNotification& notification);
    void spOrderEffectiveCallback(const QVNotification& notification);
    void spTradeModifyCallback(const QVNotification& notification);
    void spTradeQueryProductInfoCallback(const QVNotification& notification);
    void spTradeQueryBuyOrSellAmountInfoCallback(const QVNotification& notification);
    void spListCallback(const QVNotification& notification);
    void pbLoginTradeCallback(const QVNotification& notification);
    void exitDealCallback(const QVNotification& notification);
    void orderEffectiveCallback(const QVNotification& notification);
    void stockCondOrderSetCallback(const QVNotification& notification);
    void stopProfitLossOrderCallback(const QVNotification& notification);
    void modifyEntrustCallback(const QVNotification& notification);
    void cancelEntrustCallback(const QVNotification& notification);
    void spDelOrderCallback(const QVNotification& notification);
    void queryBuyAmountCallback(const QVNotification& notification);
    void querySellAmountCallback(const QVNotification& notification);
    void queryBuyCallback(const QVNotification& notification);
    void shortDealAmountCallback(const QVNotification& notification);
    void changeOrderStockQueryAmendMaxAvailableAssetback(const QVNotification& notification);
    void changeOrderBuyCallback(const QVNotification& notification);
    void unitedBuyPowerCallback(const QVNotification& notification);

    // Request types whose registration is dropped once no request of the type is in flight.
    bool isRegisteredFor(int requestType) const;

private:
    using Handler = void (QVTradeDataRequest::*)(const QVNotification&);
    // Registers the handler for the type's response name (once) and sends on the platform connection.
    void send(int requestType, const google::protobuf::Message* message, Handler handler, bool oneShot = false,
              const QString& idSuffix = {});
    // The response when it is this facade's, else null. For one-shot types also settles the
    // registration (dropped when nothing of the type is still in flight).
    std::shared_ptr<const PBResponse> ownedResponse(const QVNotification& notification, int requestType);
    QVDealDataDelegate* delegate() const;
    static void postRefreshLater(int delayMs);
    void sendHttp(const QString& path, const QVariantMap& parameters,
                  std::function<void(const QJsonObject& answer, const QJsonObject& ro, bool ok)> done);

    QPointer<QObject> m_delegateObject;
    QVDealDataDelegate* m_delegate = nullptr;
    // One-shot types: request ids still waiting for their answer.
    QHash<int, QSet<QString>> m_pendingOneShot;
    QSet<int> m_oneShotTypes;
};

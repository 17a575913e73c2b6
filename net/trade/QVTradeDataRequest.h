#pragma once

#include "net/trade/QVDealDataDelegate.h"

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
class QVStockItem;
class QVPositionModel;
struct QVNotification;
namespace google::protobuf {
class Message;
}

// Names of what the facade publishes.
inline constexpr char QVDealOrderBuySellNotification[] = "dealOrderBuySell";
inline constexpr char UnitedBuyPowerFlagChangeKey[] = "UnitedBuyPowerFlagChangeKey";
inline constexpr char PositionsAccountedKey[] = "PositionsAccountedKey";
// Posted with the account figures of one market (user info "object": a QVTradeModelPtr), or
// without them when the request failed in transport.
inline constexpr char QVRefreshAccountOrderListKey[] = "QVRefreshAccountOrderListKey";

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
    // The same for a security (none, or one without a code: the whole list).
    void reqForHoldsList(const QString& exchangeType, const QVStockItem* holdStockItem);
    // Account figures of one market, at most one request of a kind (normal or forced) per
    // exchange every 500 ms; the answer is posted as QVRefreshAccountOrderListKey.
    void reqForHoldsListAccountInfoWithExchangeType(const QString& exchangeType, bool isNeedBasicInfo,
                                                    bool needHoldingQuotes, bool needHoldingDetail,
                                                    bool needShortBuyPower, bool needControlAccount,
                                                    bool isNeedStatistic, bool ignoreUnitPower, bool isForceRef);
    // Parameters of the quotes of held securities (trade type 0 HK, 1 A-share, 2 US, 3 futures).
    // Positions without a data type get the one the data centre knows, written into them.
    QVariantMap refreshAccountsListDataLastPrice(QList<QVPositionModel>& positions, qint64 tradeType,
                                                 bool isNeedBasicInfo);
    void reqForPositionCodesMarketInfo(const QVariantMap& parameters);
    // The quote levels of the current user as the holdings services expect them.
    static QStringList getHqPermissionList();
    // Throttle keys of the account figures, per exchange ("P", "v,t", anything else) and kind.
    static QString holdingsThrottleKey(const QString& exchangeType, bool forced);

    // ---- Order checks ----
    // The take-profit/stop-loss order attached to a stock order (request 174).
    void reqForStopProfitLossOrder(const StockAdditionalOrderGetRequest& request);
    // The confirmation sheet's price pre-check; remarks come back with codes 219092-219094.
    void checkPriceEntrustWithReqDataInfo(const QVariantMap& parameters);
    // Server check of a condition order ("7777": accepted with warnings).
    void checkCondStockWithItem(const QVStockItem* item, const QString& entrustBs);
    void checkBeforeAndAfterSupportWithStockItem(const QVStockItem* item);
    void reqForQueryCondOrderSecurity(const QVStockItem* item);
    // Trading days of a futures contract for the condition-order date picker (tradeType unused).
    void reqSpCondOrderDealDateWithStockItem(const QVStockItem* item, qint64 tradeType);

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
    void requestSpBuyOrSellAmountWithItem(const QVStockItem* item, const QString& entrustID);
    // currencyType 1 USD, 2 CNH, anything else HKD. A contract or onlyHolds marks the request:
    // its answer comes back as position records (getAccountListCostPrice, trade type 3); an
    // unmarked one is the futures account summary (spHoldsListCallBack).
    void reqForSpHoldsList(const QVStockItem* item, bool onlyHolds, qint64 currencyType);
    void reqForSpHoldsList(const QString& stockCode, bool onlyHolds, qint64 currencyType);
    // The current contract of a US futures main code (quote connection).
    void reqForUsFuturesMainCodeWithStockItem(const QVStockItem* item);

    // ---- Trade-screen quotes ----
    // Picks the regular, pre/post-market or overnight quote by session and permission.
    void requestStockPrice(const QVStockItem* item, bool needOverNight);
    // The request requestStockPrice sends for the item (66, 10107 or 10150), 0 for none.
    static int stockPriceRequestType(const QVStockItem* item, bool needOverNight);
    void requestStockMarketDealingInfo(const QVStockItem* item);
    void reqForBfAfDataInfo(const QVStockItem* item);
    void reqForOverNightDataInfo(const QVStockItem* item);
    void reqForHqPosCasPriceLimit(const QVStockItem* item);
    void reqForBasicDataTradeStatus(const QString& dataType, const QString& dealTimeType, const QString& timeDate);
    void getDealShortSaleRateWithStockItem(const QVStockItem* item);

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
    void usFuturesMainCodeTransCallback(const QVNotification& notification);
    void queryCondOrderSecurityCallback(const QVNotification& notification);
    void spCondOrderDealDateCallback(const QVNotification& notification);
    void buyAndSellPriceCallBack(const QVNotification& notification);
    void bfAfDataCallback(const QVNotification& notification);
    void overNightDataCallback(const QVNotification& notification);
    void hqPosCasPriceLimitCallback(const QVNotification& notification);
    void hqBasicDataTradeStatusCallback(const QVNotification& notification);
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
    // The same on the quote connection (answers named "KSocketHqPbNotifyNamPrefix_%d").
    void sendQuote(int requestType, const google::protobuf::Message* message, Handler handler,
                   const QString& idSuffix = {});
    // The response when it is this facade's, else null. For one-shot types also settles the
    // registration (dropped when nothing of the type is still in flight).
    std::shared_ptr<const PBResponse> ownedResponse(const QVNotification& notification, int requestType);
    QVDealDataDelegate* delegate() const;
    static void postRefreshLater(int delayMs);
    // POSTs to the host (empty: "hostUrl"); done gets every decoded answer, failed (when given)
    // a transport failure, which is otherwise only logged.
    void sendHttp(const QString& path, const QVariantMap& parameters,
                  std::function<void(const QJsonObject& answer, const QJsonObject& ro, bool ok)> done,
                  const QString& host = {}, std::function<void(const QString& reason)> failed = {});

    QPointer<QObject> m_delegateObject;
    QVDealDataDelegate* m_delegate = nullptr;
    // One-shot types: request ids still waiting for their answer.
    QHash<int, QSet<QString>> m_pendingOneShot;
    QSet<int> m_oneShotTypes;
};

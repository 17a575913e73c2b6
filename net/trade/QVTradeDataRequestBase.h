#pragma once

#include "net/trade/QVDealDataDelegate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <type_traits>

class PBResponse;
class StockEntrustRequest;
class StockCondOrderSetRequest;
class StockCondOrderGetRequest;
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
// Posted with the account figures of one market (user info "object": a QVTradeModelPtr), or
// without them when the request failed in transport.
inline constexpr char QVRefreshAccountOrderListKey[] = "QVRefreshAccountOrderListKey";

// The part of the trade request facade (QVTradeDataRequest, trade/model/facade) that needs only
// the network layer: trade login and logout, orders, amendments and cancels, quantities and
// buying power, grid orders, disclosures and preferences, futures orders, and the one way every
// member sends and hears its answers. The members that work on securities, holdings and quote
// records are declared and defined above the data layer, in QVTradeDataRequest.
//
// Socket answers are matched to the facade by the owner token in their request id, so a facade
// only ever hears its own answers; results go to the weakly held delegate on the main thread.
class QVTradeDataRequestBase : public QObject {
    Q_OBJECT
public:
    explicit QVTradeDataRequestBase(QObject* parent = nullptr);
    ~QVTradeDataRequestBase() override;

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
    // The condition-order list of a market (request 114); the delegate hears condOrderListCallBack.
    void reqForCondOrderGet(const StockCondOrderGetRequest& request);
    // The orders condition orders placed ("n|1,m|1"); the delegate hears every decoded answer.
    void reqForQueryTriggerEntrust(const QString& entrustNos, const QString& exchangeType, const QString& entrustDate);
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

    // ---- Answer handlers: this facade's answers of each request type ----
    void stopProfitLossCallback(const PBResponse& response);
    void getConditionSingleRiskExposureStateCallback(const PBResponse& response);
    void setConditionSingleRiskExposureStateCallback(const PBResponse& response);
    void getBlackMarketSingleRiskExposureStateCallback(const PBResponse& response);
    void setBlackMarketSingleRiskExposureStateCallback(const PBResponse& response);
    void getDerivativesRiskRemindCallback(const PBResponse& response);
    void prefGetCallback(const PBResponse& response);
    void spOrderEffectiveCallback(const PBResponse& response);
    void spTradeModifyCallback(const PBResponse& response);
    void spTradeQueryProductInfoCallback(const PBResponse& response);
    void spTradeQueryBuyOrSellAmountInfoCallback(const PBResponse& response);
    void pbLoginTradeCallback(const PBResponse& response);
    void exitDealCallback(const PBResponse& response);
    void orderEffectiveCallback(const PBResponse& response);
    void stockCondOrderSetCallback(const PBResponse& response);
    void condOrderGetCallback(const PBResponse& response);
    void stopProfitLossOrderCallback(const PBResponse& response);
    void modifyEntrustCallback(const PBResponse& response);
    void cancelEntrustCallback(const PBResponse& response);
    void spDelOrderCallback(const PBResponse& response);
    void queryBuyAmountCallback(const PBResponse& response);
    void querySellAmountCallback(const PBResponse& response);
    void queryBuyCallback(const PBResponse& response);
    void shortDealAmountCallback(const PBResponse& response);
    void changeOrderStockQueryAmendMaxAvailableAssetback(const PBResponse& response);
    void changeOrderBuyCallback(const PBResponse& response);
    void unitedBuyPowerCallback(const PBResponse& response);

    // Request types whose registration is dropped once no request of the type is in flight.
    bool isRegisteredFor(int requestType) const;

protected:
    enum class Connection { Platform, Quote };
    using Answer = std::function<void(const PBResponse& response)>;

    // The one way a member asks: sends the message with a request id of this facade (plus
    // idSuffix) on the connection, registering once per type for the type's answers
    // ("KSocketPtPbNotifyNamPrefix_%d" or "KSocketHqPbNotifyNamPrefix_%d"); onAnswer hears only
    // this facade's answers. A one-shot type's registration goes once no request of the type
    // is still waiting.
    void ask(Connection connection, int requestType, const google::protobuf::Message* message, Answer onAnswer,
             bool oneShot = false, const QString& idSuffix = {});

    // ask() on the platform (send) or quote (sendQuote) connection with an answer handler of this
    // facade or of the class built on it.
    template <class Facade>
    void send(int requestType, const google::protobuf::Message* message, void (Facade::*handler)(const PBResponse&),
              bool oneShot = false, const QString& idSuffix = {})
    {
        ask(Connection::Platform, requestType, message, bind(handler), oneShot, idSuffix);
    }
    template <class Facade>
    void sendQuote(int requestType, const google::protobuf::Message* message,
                   void (Facade::*handler)(const PBResponse&), const QString& idSuffix = {})
    {
        ask(Connection::Quote, requestType, message, bind(handler), false, idSuffix);
    }

    QVDealDataDelegate* delegate() const;
    static void postRefreshLater(int delayMs);
    // POSTs to the host (empty: "hostUrl"); done gets every decoded answer, failed (when given)
    // a transport failure, which is otherwise only logged.
    void sendHttp(const QString& path, const QVariantMap& parameters,
                  std::function<void(const QJsonObject& answer, const QJsonObject& ro, bool ok)> done,
                  const QString& host = {}, std::function<void(const QString& reason)> failed = {});

private:
    template <class Facade>
    Answer bind(void (Facade::*handler)(const PBResponse&))
    {
        static_assert(std::is_base_of_v<QVTradeDataRequestBase, Facade>);
        auto* self = static_cast<Facade*>(this);
        return [self, handler](const PBResponse& response) { (self->*handler)(response); };
    }
    // The response when it is this facade's, else null. For one-shot types also settles the
    // registration (dropped when nothing of the type is still in flight).
    std::shared_ptr<const PBResponse> ownedResponse(const QVNotification& notification, int requestType);

    QPointer<QObject> m_delegateObject;
    QVDealDataDelegate* m_delegate = nullptr;
    // One-shot types: request ids still waiting for their answer.
    QHash<int, QSet<QString>> m_pendingOneShot;
    QSet<int> m_oneShotTypes;
};

#pragma once

#include "net/trade/QVTradeDataRequestBase.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QVStockItem;
class QVPositionModel;

// The trade request facade. Every trade screen owns one and asks it for what it needs from the
// trade back end. What needs only the network layer is QVTradeDataRequestBase's; the members
// declared here work on securities, quote permissions, preferences and account records, so they
// are built above the data layer with the trade models: the holdings and account figures, the
// futures holdings as position records, and the trade screens' quotes and condition-order checks.
class QVTradeDataRequest : public QVTradeDataRequestBase {
    Q_OBJECT
public:
    explicit QVTradeDataRequest(QObject* parent = nullptr);
    ~QVTradeDataRequest() override;

    // ---- Holdings ----
    using QVTradeDataRequestBase::reqForHoldsList;
    // The holdings list for a security (none, or one without a code: the whole list).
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
    // The margin-ratio flags of held securities (codes joined with ","; sent also when empty).
    // done gets the answer's "data" list on success, or ok false (a failure or a refusal).
    void reqForMarginRatioBatch(const QString& securityCodes,
                                std::function<void(bool ok, const QJsonArray& data)> done);
    // The quote levels of the current user as the holdings services expect them.
    static QStringList getHqPermissionList();
    // Throttle keys of the account figures, per exchange ("P", "v,t", anything else) and kind.
    static QString holdingsThrottleKey(const QString& exchangeType, bool forced);

    // ---- Order checks ----
    // Server check of a condition order ("7777": accepted with warnings).
    void checkCondStockWithItem(const QVStockItem* item, const QString& entrustBs);
    void checkBeforeAndAfterSupportWithStockItem(const QVStockItem* item);
    void reqForQueryCondOrderSecurity(const QVStockItem* item);
    // Trading days of a futures contract for the condition-order date picker (tradeType unused).
    void reqSpCondOrderDealDateWithStockItem(const QVStockItem* item, qint64 tradeType);

    // ---- Futures ----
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
    // Whether this facade's regular-session quote (66) of a security carries permissionFlag "1";
    // unset: for a held security of stock type 200. A screen with its own rule sets it.
    void setDetailQuoteHolderPass(std::function<bool(const QVStockItem&)> rule)
    {
        m_detailQuoteHolderPass = std::move(rule);
    }
    void reqForBfAfDataInfo(const QVStockItem* item);
    void reqForOverNightDataInfo(const QVStockItem* item);
    void reqForHqPosCasPriceLimit(const QVStockItem* item);
    void reqForBasicDataTradeStatus(const QString& dataType, const QString& dealTimeType, const QString& timeDate);
    void getDealShortSaleRateWithStockItem(const QVStockItem* item);

    // ---- Answer handlers ----
    void spListCallback(const PBResponse& response);
    void usFuturesMainCodeTransCallback(const PBResponse& response);
    void queryCondOrderSecurityCallback(const PBResponse& response);
    void spCondOrderDealDateCallback(const PBResponse& response);
    void buyAndSellPriceCallBack(const PBResponse& response);
    void bfAfDataCallback(const PBResponse& response);
    void overNightDataCallback(const PBResponse& response);
    void hqPosCasPriceLimitCallback(const PBResponse& response);
    void hqBasicDataTradeStatusCallback(const PBResponse& response);

private:
    std::function<bool(const QVStockItem&)> m_detailQuoteHolderPass;
};

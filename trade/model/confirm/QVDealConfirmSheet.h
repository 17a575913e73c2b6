#pragma once

#include "data/security/QVStockItem.h"
#include "proto/cond_order.pb.h"
#include "proto/stock_order.pb.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <optional>

class QVStockModel;

// What the order confirmation window shows, without widgets: the rows, the notices, the check
// box and the window height for a stock order or amendment, the price pre-check parameters and
// its answer, the warrant and CBBC risk decision and the price condition order of the pre-check
// link. QVDealDeteWindow (trade/confirm) owns one, sends the requests it asks for and paints
// what it holds; tests drive it directly. Main thread only.

// The form's inputs, set before the content operation.
struct QVDealConfirmInputs {
    QString titleName;
    bool isChangeOrder = false;
    QVStockItem stockItem;
    qint64 stockType = 0; // copied from stockItem by setStockItem
    int tradeType = 0;    // 0 Hong Kong, 1 A shares, 2 US, 3 futures
    QString name;
    int shortType = 0;
    QString enableBalance;
    quint64 lotSize = 0;
    bool supportAfBfDeal = false;
    bool supportGrayDeal = false;
    // From the quote snapshot (setKLineModel).
    QString spreadCode;
    QString lastPrice;
    float closePrice = 0;
    QString askPrice;

    void setStockItem(const QVStockItem& item);
    void setKLineModel(const QVStockModel& model);
};

// What the window reads of the session, the preferences and the remote configuration. current()
// reads the running program's; tests build their own.
struct QVDealConfirmEnvironment {
    QString hkMarginStatus;
    QString agtMarginStatus;
    QString usMarginStatus;
    bool canReadLv2 = false;
    bool displayUSMarket = true;
    bool english = false;
    // Remote configuration "orderConfirmationTimes": empty means no limit.
    QString orderConfirmationTimes;
    // Remote configuration "DAYS_OF_DOOMSDAY_OPTION_WARNING".
    QString optionWarningDays;
    // Coming US trade days: entries of {"QVTradeDayKey": "yyyy-MM-dd..."}.
    QVariantList usComingTradeDays;
    // Per-account preference "QVPrePostTradeKey".
    bool prePostTrade = false;

    static QVDealConfirmEnvironment current();
};

// One reminder option of request 136 as the window keeps it.
struct QVRiskRemindOption {
    QString optionType;
    bool checked = false;
    QString optionValue;
};

class QVDealConfirmSheet {
public:
    enum Row { Type, Code, Price, Quantity, Amount, Condition, Session, ShortSale, RowCount };
    struct RowState {
        QString title;
        QString value;
        bool visible = false;
    };

    static constexpr int kWidth = 330;
    static constexpr int kTitleHeight = 30;
    static constexpr int kPlainHeight = 240;

    // Notice texts (keys of the translation tables).
    static constexpr const char* kGreyBandTip = QT_TRID_NOOP("委托价格低于现价50个价位或高于现价5个价位,如下单,可能成为废单.");
    static constexpr const char* kMarginTip = QT_TRID_NOOP("订单金额超出现金购买力,买入将使用到融资(参考金额:%1)");
    static constexpr const char* kOptionExpiryTip =
        QT_TRID_NOOP("当前期权临近到期，价格波动较大，如到期未能行权或平仓导致损失，风险须由客户自行承担。");
    static constexpr const char* kBorrowRateTip =
        QT_TRID_NOOP("融券参考利率仅具有参考价值，有较少情况可能会随市场情况变化而变化，实际情况以结算为准。");
    static constexpr const char* kBestAskTip = QT_TRID_NOOP("沽空的委托价格不可低于卖一价，如下单，可能成为废单");
    static constexpr const char* kCondOrderLink = QT_TRID_NOOP("用价格条件单>");
    static constexpr const char* kOrderConfirmationKey = "OrderConfirmation";
    static constexpr const char* kConfirmationNumKey = "QVOrderConfirmationNumKey";
    static constexpr const char* kPrePostTradeKey = "QVPrePostTradeKey";

    QVDealConfirmSheet();

    QVDealConfirmInputs inputs;
    QVDealConfirmEnvironment env;

    // ---- Content operation ----
    // Fills the rows and notices of a stock order or amendment, writes the shown price back into
    // the order and sizes the window. promHidden: the check box is hidden (the confirmation
    // counter passed its limit).
    void setEntrustModel(const StockEntrustRequest& order, bool promHidden);
    // The notices of a stock order (warrant true: after the risk reminder of a warrant or CBBC).
    void setWarningLogoIsWarrantType(bool warrant);
    void setAgtwarringTip();

    // ---- Confirmation counter (per-account preferences) ----
    // Adds one to "QVOrderConfirmationNumKey" and answers whether the check box is hidden.
    static bool countConfirmation(const QString& orderConfirmationTimes);
    static bool checkBoxHidden(qint64 count, const QString& orderConfirmationTimes);

    // ---- Price pre-check ----
    // The order the pre-check and its link read: the stock order when one is set, else the
    // take-profit/stop-loss order of the condition forms read as a stock order (tradeOrder).
    const StockEntrustRequest& checkedOrder() const { return hasEntrustModel ? entrustModel : tradeOrder; }
    // Whether the pre-check is to be sent, and its form parameters.
    bool preCheckAllowed() const;
    QVariantMap preCheckParameters() const;
    // The answer ("ro"): false when nothing is to be shown; otherwise the notice, its link and
    // the new height are set.
    bool applyPreCheckAnswer(const QJsonObject& ro);

    // ---- Warrant and CBBC reminders ----
    // The options of request 136; true when the warrant detail (request 71) is to be asked for.
    bool applyRiskOptions(const QList<QVRiskRemindOption>& options);
    // The first warrant detail: rate text ("3.2%") and last trading day ("yyyyMMdd"); today
    // is the server's date. False when nothing changes.
    bool applyWarrantDetail(const QString& recoveryPriceRate, const QString& lastTradeDate, const QDate& today);
    void isNotConditionsSingleDealDate(qint64 days, const QString& recoveryPriceRate);
    // The securityCodes text of request 71, written by a JSON writer.
    static QString warrantRequestCodes(const QString& securityCode, const QString& dataType);

    // ---- Borrow rate ----
    void applyShortSaleRate(const QJsonValue& data);

    // ---- Price condition order of the pre-check link ----
    CondOrder getCondOrderData() const;

    // ---- Helpers ----
    QString decimalPlaceCutOut(double value) const;
    // An order's amount: the trade type's decimals for the security (decimalPlaceCutOut, a Hong
    // Kong amount three) with thousands separators ("36,000.000").
    QString amountText(double value) const;
    double judgePriceDifferenceValue(double price) const;
    QStringList setEntrustTips() const;
    bool isUSOption() const;
    bool checkoutOptionDateDue() const;
    bool isMarginAccount() const;
    static QString sessionText(int sessionType);

    // ---- State ----
    std::array<RowState, RowCount> rows;
    bool hasEntrustModel = false;
    StockEntrustRequest entrustModel;
    StockEntrustRequest tradeOrder;
    int entrustType = 0;
    QStringList tipsArray;
    QString toopTip;            // the notice text ("" hidden)
    bool toopTipHasLink = false; // the text ends in the condition-order link
    bool overNightVisible = false;
    QString overNightText;
    bool shortSaleNoteVisible = false;
    bool promHidden = false;
    int height = 0;
    int stopProLossHeight = 0;
    bool isMargin = false;
    bool needShowRisk = false;
    QString warrantTips;
    QList<QVRiskRemindOption> riskArray;

    // Requests the window is to send after setEntrustModel.
    bool wantsPreCheck = false;
    bool wantsRiskRemind = false;
    bool wantsShortSaleRate = false;

private:
    void resetRows();
    void setUnitedBuyPower(const StockEntrustRequest& order, const QString& price);
    QString optionExpiryDate() const;
};

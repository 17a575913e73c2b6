#pragma once

#include "trade/model/confirm/QVDealConfirmSheet.h"

#include <QDateTime>
#include <QVariantMap>

#include <array>
#include <functional>

// What the confirmation window shows for the orders of the condition forms, without widgets:
// an order with attached take-profit/stop-loss legs or a stand-alone take-profit/stop-loss
// condition (setTradeModel), the order a condition order places (setCondOrderModel) and a grid
// order (setGridCondDict). It fills the common rows of the stock sheet it is given and the rows
// of its own (the two legs and the attached order's session), the notices and the height.
class QVCondConfirmSheet {
public:
    enum Row { TakeProfitTrigger, TakeProfitPrice, StopLossTrigger, StopLossPrice, CondSession, RowCount };

    // Notice texts of the Hong Kong trading phases (keys of the translation tables).
    static constexpr const char* kPreOpeningTip = "委托价格偏离上日收盘价9倍或以上,如下单,可能成为废单.";
    static constexpr const char* kClosingAuctionTip = "委托价格偏离参考价超过5%,如下单,可能成为废单.";

    explicit QVCondConfirmSheet(QVDealConfirmSheet& sheet);

    // Inputs the forms set besides the stock sheet's.
    bool isCondStopLoss = false; // a stand-alone take-profit/stop-loss condition
    int condPriType = 0;         // price source of a condition order's order
    // Server time for the Hong Kong trading phase (tests set their own).
    std::function<QDateTime()> clock;

    // Hong Kong trading phase of a wall-clock time: 1 pre-opening (09:00-09:15), 2 continuous
    // (09:16-16:00), 3 closing auction (16:01-16:08), 4 grey market (16:15-18:30), else 0.
    static int phaseOf(const QTime& hongKongTime);
    int comperDealTime() const;

    // ---- Content operations ----
    void setTradeModel(const StockCondProfitLossOrderSetRequest& order, bool promHidden);
    // condTextHeight: height of the condition text as laid out by the form (0: missing). The
    // model's price is written back as shown. Answers whether the buy notices are to be asked
    // (derivatives reminder for warrants and CBBCs).
    void setCondOrderModel(const StockEntrustRequest& order, double condTextHeight);
    void setGridCondDict(const QVariantMap& grid, bool promHidden);
    // The buy notices of a condition order: its size (and the short-sale row of a US sell);
    // also what the derivatives reminder's answer does in a condition order's window.
    void condOrderBuyTips();
    // The window shows the order of a condition order (its type row names the condition).
    bool isConditionWindow() const;
    // The notices of an attached order; answers the extra height.
    double stopProfitLossTipsSet(const QString& price, const QString& entrustType, qint32 volume);

    // ---- State ----
    QVDealConfirmSheet& base;
    std::array<QVDealConfirmSheet::RowState, RowCount> rows;
    StockCondProfitLossOrderSetRequest tradeModel;
    bool hasTradeModel = false;
    StockEntrustRequest condOrderModel;
    bool hasCondOrderModel = false;
    QVariantMap gridCondDict;
    QString conditionTitle;     // the condition row's title
    QString conditionText;      // grid: the eight-line condition text
    QString sellWord, buyWord;  // grid: the words coloured in the condition text
    bool gridStyle = false;     // the fixed light scheme of the grid confirmation
    bool wantsDerivativesRemind = false;
    double condTextHeight = 0; // the condition text's height as the form laid it out

private:
    bool marginFlag() const;
    QString fixedPriceIdentifier() const;
};

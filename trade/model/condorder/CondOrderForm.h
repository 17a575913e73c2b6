#pragma once

#include "data/security/QVStockItem.h"
#include "proto/cond_order.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/stock_order.pb.h"

#include <QString>

#include <optional>

// What the condition-order form holds when its rules are asked: the chosen security and market,
// the condition type and placing mode, the menus' chosen indexes (decimal texts, "0" when
// created), the fields' texts as the input controls return them (without thousands separators),
// the session switches, the quotes and the maximum quantities of the last replies. The form keeps
// one and hands it to the rule book (CondOrderCodes, CondOrderWarnings, CondOrderTimeRules,
// CondOrderInputRules); a plain value, copied freely.
struct CondOrderForm {
    // ---- Market, type, mode ----
    int tradeType = 0;        // 0 Hong Kong, 1 A-share, 2 US, 3 futures
    qint64 orderType = 0;     // 0 price, 1 time, 2 take-profit/stop-loss, 3 trailing stop, 4 rebound buy,
                              // 5 associated security, 6 grid
    qint64 palceOrderType = 0; // 0 new, 1 modify the stored order, 2 copy or pre-fill
    bool isBuy = true;
    QVStockItem stockItem;    // the chosen security (empty code: none)
    QString mainCode;         // futures: the main code the contract was taken for ("GCmain"), else empty
    std::optional<CondOrder> condOrderModel; // the stored order of a modify or copy

    // ---- Holding, account and session switches ----
    QString currentAmount;    // quantity held; negative for a short holding
    int stockShortType = 2;   // 0 long, 1 short, 2 no position
    bool isMargin = false;
    bool supportShortDeal = false;
    bool allowGreyAfbf = false;  // the session row's "允许"
    bool supportAfBf = false;    // the security may trigger in the grey market or US extended hours
    bool greyOrAfBf = false;     // grey-market (Hong Kong) or extended-session (US) security
    bool isSupportT1 = false;    // the futures contract has a night session
    bool isHKFuturesDeal = false;
    bool supportDarkConditionSheet = false; // the white list allows grey-market condition orders

    // ---- Menus (chosen index as text) ----
    QString priCondMenu = QStringLiteral("0");     // trigger kind: "0" rise (percentage), "1" fall (spread)
    QString timePriCondMenu = QStringLiteral("0"); // the time condition's extra price: "0" ≥, "1" ≤
    QString entrPriMenu = QStringLiteral("0");     // order price type of one-leg conditions
    QString entrPri1Menu = QStringLiteral("0");    // take-profit leg's order price type
    QString entrPri2Menu = QStringLiteral("0");    // stop-loss leg's order price type
    QString proCondMenu = QStringLiteral("0");     // take-profit kind: "0" price, "1" percentage, "2" spread
    QString lossCondMenu = QStringLiteral("0");    // stop-loss kind, alike

    // ---- Fields ----
    QString proPriText;   // trigger: price, take-profit value, trailing or rebound amount, tracked price
    QString lossPriText;  // stop-loss value
    QString costPriText;  // cost price, reference point ("自定义"), or the tracked security's code
    QString entrPri1Text; // order price (take-profit leg's)
    QString entrPri2Text; // stop-loss leg's order price
    QString entrNumText;  // quantity
    QString timePriText;  // the time condition's extra price ("附加")
    bool isAddition = false;   // "附加" ticked
    bool isShowTrackCustumPri = false;  // "自定义" ticked for the trailing stop
    bool isShowBounceCustumPri = false; // ... for the rebound buy
    QString proPriTit;    // the first condition's title as shown (trailing and rebound words)
    QString timeDateText; // the trigger-date field
    QString timeStr;      // the picker's time "HH:mm:ss"
    QString arriveTime;   // trigger moment for the request (CondOrderTimeRules::getArriveTime)
    QString endTime;      // expiry for the request (CondOrderTimeRules::getEndTime)

    // ---- Associated security ----
    QVStockItem assCondStockItem;
    QString trackTxt;     // the tracked security's name as shown

    // ---- Steps, lots and margin ----
    qint64 lotSize = 0;          // board lot (futures: the contract's lot)
    QString priceStep;           // futures price step
    int decInPrice = 2;          // its decimals
    QString tickSize;            // a US option's tick ladder ("0.01_3_0.05")
    QString assSpreadCode;       // the tracked security's spread table
    double assCondPriceStep = 0; // a tracked futures contract's step and decimals
    int assCondDecInPrice = 2;
    QString contractSize;        // futures contract size
    qint64 contractValue = 1;    // US option contract multiplier
    QString initialMargin;       // futures initial margin per contract
    QString ccy;                 // its currency
    bool hasEditNumTxt = false;  // the user typed or stepped the first price or the quantity
    bool isFillData = false;     // the next default fill leaves the copied quantity alone
    QString cashAvailableAmount;

    // ---- Quotes and maxima ----
    QString lastPrice;
    QString assCondLastPrice;
    QString spreadCode;
    QString buyNum, maxBuyNum, maxSellNum;
    std::optional<MaxAvailableAssetVo> maxAvailableAssetVo;
    std::optional<SpTradeQueryBuySellAmountResponse> spBuySellModel;
    // Computed trigger prices of the take-profit and stop-loss legs (0: none).
    double proPriCond = 0;
    double lossPriCond = 0;

    bool isFutures() const { return tradeType == 3; }
};

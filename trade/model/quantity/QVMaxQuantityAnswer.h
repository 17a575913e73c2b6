#pragma once

#include "proto/stock_order.pb.h"

#include <QString>

#include <optional>

class QVMaxCanBuySellModel;

// How an order ticket reads the maxima of request 182: which maximum serves by side, account
// kind and position (long, short, none), the quantity to fill, and what the maximum panel is
// given. Headless; the ticket applies the outcome to its fields and its quantity field.
class QVMaxQuantityAnswer {
public:
    struct Ticket {
        int tradeType = 0; // 0 Hong Kong, 1 A-share, 2 US
        bool isBuy = true;
        bool isMargin = false;      // the account of the ticket's market trades on margin
        bool supportsShort = false; // a Hong Kong or US margin account
        int showType = 0;           // 0 one side at a time; 1 and 2 both sides
        bool isAllTrade = false;    // a fill request asks for the whole quantity of one side
        bool isFillDireBuy = true;  // ... of this side
    };
    struct Outcome {
        QString maxBuyNum;
        QString maxSellNum;
        qint64 buyNum = 0;
        QString enableCashBuyAmount;
        QString cashAvailableAmount;
        int stockShortType = 2; // 0 long, 1 short, 2 none
        std::optional<MaxAvailableAssetVo> maxAvailableAssetVo;
        std::optional<MarginBuyAmountVo> marginRecord;
        // The quantity to fill (empty: no fill) and whether the ticket's side turns to buy.
        QString fillQuantity;
        bool sideBecomesBuy = false;
    };

    static Outcome read(const MaxAvailableAssetVo& answer, const Ticket& ticket);
    // Gives the panel what the answer holds for the ticket (and redraws it).
    static void feedPanel(QVMaxCanBuySellModel& panel, const Outcome& outcome, const Ticket& ticket);
};

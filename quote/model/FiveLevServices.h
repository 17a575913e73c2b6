#pragma once

#include "models/quote/FiveLevRules.h"

#include <functional>

class QVStockItem;

namespace qv {

// What the order books need of higher layers, installed by the application shell. Unset hooks
// do nothing (a level click outside a trade page then only reaches the book's signal).
struct FiveLevServices {
    // Opens the fast trade window prefilled from a level click (security, rechoose, type,
    // convenient trade, fill data).
    std::function<void(const QVStockItem& stock, bool rechoose, int type, bool convenientlyTrade,
                       const FiveLevFillData& fillData)>
        showFastTradeWin;
    // Shows the Lv2 purchase prompt; true when the user chose to open the purchase page.
    std::function<bool()> runPurchasePrompt;
    // Opens the market-data purchase page.
    std::function<void()> showGoBuyHqPermissionWin;

    static FiveLevServices& current();
    static void resetForTesting();
};

} // namespace qv

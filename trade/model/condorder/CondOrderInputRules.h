#pragma once

#include "trade/model/condorder/CondOrderForm.h"

#include <QString>
#include <QStringList>

#include <optional>

// The price and quantity inputs of the condition-order form: stepping prices by the tick (across
// band edges) and quantities by the lot, the tick-multiple check, the reference-price tip of the
// trailing stop and rebound buy, the estimated profit-or-loss tip of take-profit/stop-loss, which
// maximum-quantity query to send and what its replies set, the default quantity filled from the
// maxima, the order amount and the futures margin. Class operations on the form's state; the form
// shows what they answer. Main thread only.
class CondOrderInputRules {
public:
    CondOrderInputRules() = delete;

    enum class Field { Code, Cost, Trigger, Loss, Price1, Price2, Quantity };

    // ---- Stepping ----
    // The field's text one tick up or down (shown with separators); nothing while no security is
    // chosen. The trigger of the associated condition steps with the tracked security.
    static std::optional<QString> stepPrice(const CondOrderForm& form, Field field, const QString& text, bool up);
    // The quantity one lot up or down; nothing when it does not change (no security, a negative
    // quantity up, less than a lot down).
    static std::optional<QString> stepQuantity(const CondOrderForm& form, const QString& text, bool up);
    // The lot of quantity steps: the board lot in Hong Kong and futures, 1 in the US, 100 for A-shares.
    static qint64 quantityLot(const CondOrderForm& form);

    // A US option's typed price (or value outside percent mode) cut to as many decimals as the
    // option's tick at that price has; other securities, percent values and the associated
    // trigger keep their text.
    static QString cutToTickDecimals(const CondOrderForm& form, Field field, const QString& text, bool percentMode);

    // ---- Tips ----
    // The tip of a typed order price that is not a whole multiple of the tick; nothing to close it
    // (a multiple, an empty price, no usable step).
    static std::optional<QString> putInPriceCheckoutSpread(const CondOrderForm& form, const QString& price);
    // The tick a price is checked against (futures: the contract step; options: the ladder's).
    static QString checkStep(const CondOrderForm& form, double price);
    // The trailing stop's stop price or the rebound buy's trigger price for the trigger amount,
    // with the security's decimals.
    static QString currentReferencePrice(const CondOrderForm& form, const QString& value);
    // "参考止损价:…" / "参考触发价:…" for the trigger field; nothing to close the tip.
    static std::optional<QString> popPriceResult(const CondOrderForm& form, Field field);
    // The estimated profit or loss at the take-profit (Trigger) or stop-loss (Loss) trigger price;
    // nothing to close the tip. usSessionLabel: the US session of the configuration (1 regular,
    // -1 pre-market) and whether the user sees US quotes.
    static std::optional<QString> stopProLossAddMinAction(const CondOrderForm& form, Field field,
                                                          qint64 befAfterMarketType = 1, bool displayUSMarket = false);
    // The take-profit and stop-loss trigger prices (proPriCond, lossPriCond) from the cost and the
    // typed values by their kinds (price, percentage, spread), with the security's decimals; 0 for
    // an empty field.
    static void stopProfitLossTriggers(CondOrderForm& form);

    // ---- Search list keys ----
    // The highlighted row of the security search list after an arrow key (-1: none): up lowers it
    // (from row 0 to none), down starts at 0 and stops at the last result.
    static int moveSearchRow(int row, bool up, int resultCount);
    // The row Return takes: the highlighted one, row 0 when none is; -1 without results.
    static int returnSearchRow(int row, int resultCount);

    // ---- Maximum quantities ----
    struct MaxQuery {
        enum Kind { FillOnly, Nothing, Futures, ShortSelling, Buy, Sell } kind = FillOnly;
        QString price;        // the order price sent ("0" for a zero price; "" for none)
        int marketCode = 0;   // 0 Hong Kong, 2 US, 1 otherwise
        QString entrustType;  // "2" Hong Kong, "3" otherwise
        QString entrustId;    // futures: the stored order's id for the time condition
    };
    // What reqBuySellAmount sends (the maxima are forgotten first: see forgetMaxima).
    static MaxQuery reqBuySellAmount(const CondOrderForm& form, bool accountAllowsData);
    static void forgetMaxima(CondOrderForm& form);
    // The replies; each answers whether the default quantity is filled afterwards.
    static bool queryCanBuy(CondOrderForm& form, const QString& quantity);
    static bool marginCanBuy(CondOrderForm& form, const MarginBuyAmountVo& vo);
    static bool queryCanSell(CondOrderForm& form, const QString& quantity);
    static bool shortDealAmountCallBack(CondOrderForm& form, const MaxAvailableAssetVo* vo);
    static void spBuyOrSellAmountCallBack(CondOrderForm& form, const SpTradeQueryBuySellAmountResponse& answer);

    // ---- Default quantity ----
    // The maximum of the order's side the default quantity is taken from.
    static QString fillBase(const CondOrderForm& form);
    // The quantity text the field takes for style row r (0 one lot, 1 all, 2 half, 3 a third, 4+
    // the preference's entries); nothing to leave the field. Clears isFillData when it was set.
    static std::optional<QString> fillTradeNumberStyle(CondOrderForm& form, const QString& maximum, int row,
                                                       const QStringList& styles);

    // ---- Amounts ----
    // The order amount with separators; "" leaves the label at "订单金额". Futures: the margin.
    static QString orderAmountCalculate(const CondOrderForm& form);
    static QString initialMarginResult(const CondOrderForm& form);
};

#pragma once

#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"
#include "proto/stock_order.pb.h"

#include <QSize>
#include <QString>

#include <optional>

namespace qv {

// The decisions of the order amendment without widgets: how the form shows an order of each
// market and type, what typing and the steppers do to its price and quantity, the price tips,
// the order amount and change, which maximum-quantity query it sends, the checks of a
// submission and the messages it sends (77, the order part of 175, the confirmation's copy).
// Pure functions; the form (trade/amend/QVTradeModVC) shows what they decide.
class AmendRules {
public:
    AmendRules() = delete;

    // Market type of a trade type: 0, 1, 2 as the trade type, anything else 0.
    static int marketTypeOf(int tradeType);
    // Types without a price of their own: market "5" and at-auction "1".
    static bool isPriceless(const QString& typeCode) { return typeCode == u"5" || typeCode == u"1"; }

    // ---- Screen ----
    struct PriceRow {
        bool rowVisible = true;      // title and background of the price row
        bool fieldVisible = true;    // the price field itself
        bool editable = true;
        bool steppersEnabled = true;
        bool isBidTrade = false;     // Hong Kong at-auction: the price is fixed at "0"
        bool toolTipVisible = false; // the information icon
        bool amountVisible = true;   // the order amount line
        int priTopMargin = 20;
    };
    static PriceRow priceRow(int tradeType, const QString& typeCode);
    // The order-type tip (its simplified-Chinese key; empty for types without one).
    static QString typeTip(const QString& typeCode);
    enum class TipKind { None, Help, Alarm };
    // Help button beside the auction range (at-auction limit "0"), alarm icon before the name
    // (any other type with a tip), or nothing.
    static TipKind tipKind(const QString& typeCode);
    // The code shown: an option's name, else the code without its market suffix.
    static QString codeText(const UserTradeModel& order);
    // The order's quantity with separators and no decimals.
    static QString quantityText(const QString& amount);
    // Lot size of a quote: a US option's multiplier (100 for 0), else the board lot.
    static qint64 lotOfQuote(bool usOption, const QString& multiplier, const QString& lotSize);
    // The lot the submission checks hold the quantity to: 1 for a US option, else tempStep or 1
    // while it is still 0.
    static qint64 checkLot(bool usOption, qint64 tempStep);

    // ---- Entry ----
    // Decimals a typed price may carry.
    static int priceDecimals(int tradeType, const QString& dataType, bool usOption, const QString& tickSize,
                             const QString& typed, int oldPriceLength);
    struct PriceEdit {
        bool accepted = false; // false: the field gets oldPrice back and nothing else happens
        QString text;          // what the field shows (accepted texts only)
        int decimals = 0;      // decimals of the accepted text
    };
    static PriceEdit typePrice(const QString& typed, int tradeType, const QString& dataType, bool usOption,
                               const QString& tickSize, int oldPriceLength);
    // What the quantity field shows after a keystroke.
    static QString typeQuantity(const QString& typed);
    // The quantity after a stepper click (tag 2 minus, 3 plus); the text as given when the step
    // does not apply. The minus may go below 0: the submission refuses what it leaves.
    static QString stepQuantity(int tradeType, const QString& typeCode, qint64 tempStep, const QString& quantity,
                                bool up);
    // The price after a stepper click (tag 0 minus, 1 plus).
    static QString stepPrice(int tradeType, bool usOption, int stockType, const QString& spreadCode,
                             const QString& tickSize, const QString& price, bool up);
    // The price tip (empty when none): the auction-range tip of an at-auction limit order, else the
    // tick tip. The tick is that of the rule book for the price's band, or the ladder's step up for
    // an option; the price is judged on exact decimals.
    struct PriceTipInputs {
        int tradeType = 0;
        QString typeCode;
        QString lowerPrice, upperPrice, tradingSession, bidType;
        QString spreadCode;
        int stockType = 0;
        bool isOption = false;
        QString tickSize;
    };
    static QString priceTip(const QString& price, const PriceTipInputs& in);
    // The order amount line: "订单金额" (key) when there is no amount or the order is a market order
    // of a security other than a US option, else the amount with separators and the market's
    // decimals.
    static QString amountText(const QString& quantity, const QString& price, int tradeType, const QString& dataType,
                              bool usOption, qint64 tempStep, const QString& typeCode);
    static constexpr const char* kAmountTitle = "订单金额";
    // The change label against the previous close: nothing while the close is 0 or missing.
    struct Change {
        QString text;
        int sign = 0;
    };
    static std::optional<Change> change(const QString& price, const QString& yClose, const QString& typeCode);

    // ---- Maximum quantities ----
    enum class MaxQuery { AmendMaxAsset, ModifyBuy, Sellable };
    static MaxQuery maxQuery(const QString& side, bool shortCapable);
    static bool isBuySide(const QString& side) { return side == u"1" || side == u"3"; }
    // The sellable quantity with the unfilled part of the order being amended added back.
    static QString sellableWithOrder(const QString& sellable, const UserTradeModel& order);
    // Position state of request 183's answer: 2 none, 1 short, 0 long.
    static int shortTypeOfPosition(const QString& position);

    // ---- Submission ----
    struct Refusal {
        QString body;     // key, may hold %ld
        QString headline; // key
        qint64 arg = -1;  // fills %ld when not -1
        bool operator==(const Refusal&) const = default;
    };
    // Price and quantity present (a priceless type needs no price); with priceDecimals given, the
    // price of a priced type must be a plain decimal with at most that many decimals
    // (OrderInputFilter::isPlainPrice).
    static std::optional<Refusal> inputCheck(const QString& typeCode, const QString& price, const QString& quantity,
                                             int priceDecimals = -1);
    // Neither price nor quantity changed (compared as exact decimals: 10 and 10.0 are the same).
    static bool unchanged(const QString& price, const QString& quantity, const UserTradeModel& order);
    static constexpr const char* kUnchanged = QT_TRID_NOOP("数量价格未发生变化，不允许改单操作!");
    // The lot rule: an odd-lot order ("7") stays below one lot (checked once the lot is known);
    // any other order is a whole number of lots.
    static std::optional<Refusal> lotCheck(const QString& typeCode, qint64 lot, qint64 tempStep,
                                           const QString& quantity);
    static bool isOddLot(const UserTradeModel& order);
    // Exchange letters of request 77: Hong Kong "K", US "P", A-shares the order's own.
    static QString modifyExchange(int tradeType, const UserTradeModel& order);
    // The cash figure request 77 carries: US always, elsewhere only for side "1".
    static QString enableCashBuyAmount(int tradeType, const QString& side, const QString& cash);
    static StockModifyEntrustRequest modifyRequest(int tradeType, const UserTradeModel& order, const QString& price,
                                                   const QString& quantity, const QString& cash);
    static StockCondProfitLossOrderModifyRequest combinedRequest(const UserTradeModel& order, const QString& price,
                                                                 const QString& quantity, const QString& cash,
                                                                 const QString& dataType);
    // The amendment as the confirmation window shows it.
    static StockEntrustRequest confirmOrder(const UserTradeModel& order, const QString& price, const QString& quantity,
                                            const QString& cash);
    static qint64 confirmLot(bool usOption, qint64 tempStep);

    // ---- Attached orders ----
    static QString orderTime(const UserTradeModel& order);
    static StockAdditionalOrderGetRequest attachedQuery(const UserTradeModel& order);
    static StockCondProfitLossOrderSetRequest fillModel(const UserTradeModel& order, const CondOrder& info);

    // ---- Window ----
    static QString windowTitleKey(int tradeType);
    static constexpr QSize kNarrow{180, 255};
    static constexpr QSize kWide{430, 300};
    static constexpr int kPanelWidth = 250;
    static constexpr int kTitleBarHeight = 24;
    // Trade type of an order row by its exchange letter ("K" 0, "t"/"v" 1, "P" 2, "F" 3; else 0).
    static int tradeTypeOfExchange(const QString& exchangeType);
};

} // namespace qv

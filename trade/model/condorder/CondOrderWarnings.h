#pragma once

#include "proto/stock_order.pb.h"
#include "trade/model/condorder/CondOrderForm.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the condition-order form says before it sends: the question for a trailing stop or a
// rebound buy taken from a stored order that would trigger at once, the warning codes of the
// submission ("4-1" .. "4-22", "3-54", "3-55") with the alert made from their texts, and the
// words and prices the confirmation window shows. Class operations only; nothing is shown here
// (the submission pipeline asks the questions). Main thread only.
class CondOrderWarnings {
public:
    CondOrderWarnings() = delete;

    static constexpr int kNearSeconds = 301;

    // The question when a modified or copied trailing stop or rebound buy would trigger at once
    // (its tracked high or low already met the reference point and the trigger); nothing else.
    static std::optional<QString> changesOrderTriggerPopWindow(const CondOrderForm& form);

    // The warning codes in order. now: the market's current time ("yyyy/MM/dd HH:mm:ss"; US
    // Eastern for the US), against which the time condition's trigger moment is measured.
    static QStringList jumdgeCurrentData(const CondOrderForm& form, const QString& now);
    // The market's current time on the server clock (US Eastern for trade type 2).
    static QString currentTime(int tradeType);
    // Whole seconds from one "yyyy/MM/dd HH:mm:ss" (or dashed) wall-clock time to another;
    // nothing when either cannot be read.
    static std::optional<qint64> secondsBetween(const QString& from, const QString& to);

    // The warning alert: one bullet line per code that has a text (codes without one are left
    // out), and the usage value's code list; nothing to show when no code has a text.
    struct Alert {
        QString message;
        QString options; // "4-8,4-13"
    };
    static std::optional<Alert> popCondErrorInfo(const QStringList& codes, int tradeType);

    // The two questions, asked through the trade helper's windows. The immediate-trigger question
    // ("提示", "是" / "否") answers true when "是" was pressed; the warning alert ("继续" / "取消",
    // with the alarm icon) answers true for "继续" and records which warnings were skipped or
    // heeded ("Trade_cond_skipped_tips").
    static bool askImmediateTrigger(const QString& question);
    static bool askWarnings(const Alert& alert);

    // The legs of a take-profit/stop-loss order (for the other types the first leg holds the
    // trigger and the single order price), gathered as the confirmation reads them; computes the
    // legs' trigger prices from the cost into form.proPriCond and form.lossPriCond (0: no leg).
    // endDate: the trigger date of the time rules.
    static StockCondProfitLossOrderSetRequest getStopProfitLossCondition(CondOrderForm& form,
                                                                         const QString& endDate = QString());
    // The legs' trigger prices (proPriCond, lossPriCond), as the request above works them out.
    static void legTriggers(CondOrderForm& f);

    // The price step at a price, stepping up or down, on the form's spread table.
    static double judgePriceDifferenceValue(const CondOrderForm& form, double price, bool isAdd);

    // ---- Confirmation window ----
    // The condition text of the window (empty for take-profit/stop-loss).
    static QString conditionText(const CondOrderForm& form);
    // The condition price the window shows (the reformatted trigger; empty for time and
    // take-profit/stop-loss).
    static QString condPrice(const CondOrderForm& form);
    // The reference price: the trigger of the price condition, the extra price with "附加",
    // else the last price.
    static QString startPrice(const CondOrderForm& form);
    // What the window is told besides the order: the reference price, the order-kind and
    // session flags, the short-sale kind (US and Hong Kong margin), and for take-profit/stop-loss
    // the legs with their computed trigger prices.
    struct Confirmation {
        QString conditionText;
        bool shortTypeSet = false;
        int shortType = 0;       // 2 no position (status 0), 0 long (1), 1 short
        bool supportGrayDeal = false;
        bool supportAfBfDeal = false;
        bool isCondStopLoss = false;
        StockCondProfitLossOrderSetRequest tradeModel; // take-profit/stop-loss only
    };
    // shortMarket: the market supports short selling for the user. Building the words of a price
    // condition, trailing stop or rebound buy clears the form's allowGreyAfbf for a security
    // outside futures without the session switch (greyOrAfBf).
    static Confirmation confirmationOf(CondOrderForm& form, bool shortMarket);
    // Window title: "改单确认", "委托买入确认" or "委托卖出确认".
    static QString titleName(const CondOrderForm& form);
    // The order the window describes.
    static StockEntrustRequest getStockEnturstModel(const CondOrderForm& form, const QString& side,
                                                    const QString& exchange);
};

#pragma once

#include "trade/model/condorder/CondOrderForm.h"

#include <QString>

// The codes of a condition order as the server fixes them: request 113 built from the form for
// each condition type (kinds, values, order price types, tracking kinds, side, session
// permission), and a stored CondOrder read back into the form's types, menus and fields. Class
// operations only; the form and the submission pipeline call them on the main thread.
class CondOrderCodes {
public:
    CondOrderCodes() = delete;

    // Request 113 of the form. A modify keeps the stored order's id, a new order and a copy send
    // none.
    static StockCondOrderSetRequest request(const CondOrderForm& form);

    // condType of a condition type ("1" price, "2" time, "3" take-profit/stop-loss, "5" trailing,
    // "11" rebound, "4" associated, "10" grid; any other type "1"), and back (any other code 0).
    static QString condTypeCode(qint64 orderType);
    static qint64 orderTypeOfCondType(const QString& condType);
    // Tracking kind of a take-profit/stop-loss menu index ("0" price gives "3"), and back.
    static QString trackTypeOfMenu(const QString& menuIndex);
    static QString menuOfTrackType(const QString& trackType);
    // Side code sent: the direction (the stored order's when modifying), short selling where the
    // market allows it, and a short sell sent as a sell unless the form offers short selling.
    static int sideCode(const CondOrderForm& form);
    // Session permission ("0", "2" grey market, "4" US extended hours, "8" futures night).
    static QString entrustFlag(const CondOrderForm& form);
    // Whether the "允许" switch still counts: a Hong Kong security neither grey-market nor
    // extended-session capable clears it.
    static bool effectiveAllowGreyAfbf(const CondOrderForm& form);
    // Whether the take-profit (the trigger field) and stop-loss legs are present.
    static bool hasTakeProfitLeg(const CondOrderForm& form);
    static bool hasStopLossLeg(const CondOrderForm& form);
    // The legs' trigger prices (proPriCond, lossPriCond) from the cost and the values typed:
    // the price itself, the cost up (take profit) or down (stop loss) by a percentage or a
    // spread; cut to the security's decimals (a contract's for futures); 0 for an empty field.
    static void stopProfitLossTriggers(CondOrderForm& form);
    // The order price menu index and typed price of the order the condition places, as request()
    // sends them: the take-profit leg's where there is one, else the stop-loss leg's, for a
    // take-profit/stop-loss condition; the one-leg menu and price field otherwise.
    static const QString& placedPriceMenu(const CondOrderForm& form);
    static const QString& placedPriceText(const CondOrderForm& form);
    // The exchange of the request ("K", "P", "F"; A-shares by the security's exchange).
    static QString exchangeCode(const CondOrderForm& form);
    static bool isUSOption(const QVStockItem& item);

    // A stored order read back into a form of the market (its other fields as given): condition
    // type, direction, menus, fields and the record. copy: placing mode 2, else 1 (modify).
    static CondOrderForm formFromRecord(const CondOrder& record, CondOrderForm form, bool copy);
};

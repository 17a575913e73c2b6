#pragma once

#include <QString>

class StockCondOrderNotify;

// The title and text of the desktop notice of a condition-order push (push 23): which sentence a
// trigger, a failure, an expiry, a voiding or a grid sleep or wake-up gives per condition type,
// with the side, the security, quantity, unit, prices and reasons filled in and every fixed word
// localised. An empty text means that the push shows no notice. Class operations only, no state;
// the shell's trade push handler calls them on the main thread.
class QVOrderNotifyModel {
public:
    QVOrderNotifyModel() = delete;

    static QString pushTitle(const StockCondOrderNotify& push);
    static QString charactersSpliceWithInfo(const StockCondOrderNotify& push);

    // The sentences of one trigger type each (charactersSpliceWithInfo dispatches on it).
    static QString triggerSucess(const StockCondOrderNotify& push);
    static QString triggerFailure(const StockCondOrderNotify& push);
    static QString overdueNotTrigger(const StockCondOrderNotify& push);
    static QString triggerInvalid(const StockCondOrderNotify& push);
    static QString gridCondOrderErrorShow(const StockCondOrderNotify& push);

    // Name of a stored order price type (1..8) with its level ("1", "5", "10" for 5 and 6).
    static QString priceTypeMatchIdentifWithType(int type, const QString& condPrice);
    // The security's name in the interface language (isGoal: the tracked security's), else the
    // name the data centre knows for the code (with the exchange's suffix as a second try).
    static QString _searchStockDataWithCode(const StockCondOrderNotify& push, bool isGoal);
    // Whether the code and data type make a US option.
    static bool isUSOptionForCode(const QString& code, const QString& dataType);
    // A timestamp in seconds (milliseconds with 13 digits) as "yyyy/MM/dd HH:mm:ss", on the
    // market's clock: New York for exchange "P", else Hong Kong and Beijing time.
    static QString timeText(const QString& timestamp, const QString& exchangeType);
};

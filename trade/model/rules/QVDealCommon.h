#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QVStockItem;

// The trade rule book shared by every trade screen: what a security, an account or the clock
// allows. Class operations only.
class QVDealCommon {
public:
    // Options carry bit 8192 in their security-type bits.
    static bool isOptionStock(qint64 securityType);
    // With a data type: "20003", "20010" and "20011" are options; without one the security
    // type decides.
    static bool checkIsOptionStockWithDataType(const QString& dataType, qint64 securityType);
    // The user has the US overnight permission, the overnight switch of the configuration is 1
    // and the code is in the configuration's overnight stock list.
    static bool supportOverNightDeal(const QVStockItem* item);
    // The code is among the securities of the positions group of the user's watchlist.
    static bool judgeCurrentStockIsPositionCode(const QVStockItem* item);

    // The watchlist manager installs the source of its positions group's codes; without one
    // no security counts as held.
    using PositionCodesSource = std::function<QStringList()>;
    static void setPositionCodesSource(PositionCodesSource source);
};

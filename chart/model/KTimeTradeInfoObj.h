#pragma once

#include <QString>

// One of the user's trades as a chart tag (a buy or a sell at a date and time), made from the
// trade queries by the charts that show them. KTimeEntrustInfoObj extends it to a whole order.
class KTimeTradeInfoObj {
public:
    virtual ~KTimeTradeInfoObj() = default;

    QString entrustId;
    QString tradeDate; // year, month, day, with or without "-"
    QString tradeTime; // "HH:mm" or longer
    QString buyAvgPrice;
    qint64 buyCount = 0;
    QString sellAvgPrice;
    qint64 sellCount = 0;
    QString tradeFlag; // "B" a buy tag, anything else a sell tag

    bool isBuyTag() const { return tradeFlag == u"B"; }
};

// One of the user's orders, as the order lists deliver it; the time-sharing chart tags filled and
// working orders with it.
class KTimeEntrustInfoObj : public KTimeTradeInfoObj {
public:
    QString stockCodeWithSuffix;
    QString stockCode;
    QString stockName;
    QString dataType;
    QString entrustBs;
    QString entrustPrice;
    QString entrustAmount;
    QString businessPrice;
    QString businessAmount;
    QString businessBalance;
    QString businessDate;
    QString unBusinessAmount;
    QString entrustDate;
    QString businessTime;
    QString entrustTime;
    QString queryParamStr;
    QString statusDesc;
    QString status;
    QString canBeCanceled;
    QString canBeUpdated;
    QString sessionType; // "3" overnight
    QString entrustType;
    QString entrustTypeNum;

    // A buy side ("1", "3").
    static bool isEntrustBuy(const QString& side) { return side == u"1" || side == u"3"; }
    // Working states: reported, cancel or amendment pending, partly filled.
    static bool isEntrustType(const QString& status)
    {
        return status == u"2" || status == u"3" || status == u"4" || status == u"7" || status == u"A" ||
               status == u"E";
    }
    // Filled states: partly cancelled, filled, and "T".
    static bool isBuyOrSellDealType(const QString& status)
    {
        return status == u"5" || status == u"8" || status == u"T";
    }
};

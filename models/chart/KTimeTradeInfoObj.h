#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QVStockItem;
class UserTradeModel;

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

    using List = QList<std::shared_ptr<KTimeTradeInfoObj>>;
    // A trade list answer (objects with "tradeDate", "tradeTime", "tradeFlag" and the "buy" and
    // "sell" sides with "avgPrice" and "count"), last element first. With `splitTType` (the
    // five-day list) US times are turned into New York (or Chicago) time and a "T" entry becomes
    // a "B" record followed by an "S" copy. Nothing unless the answer is a non-empty array.
    static std::optional<List> parseKTradeData(const QJsonValue& data, bool splitTType, qint64 marketType,
                                               qint64 stockType);
    // A copy of the dates, flag and both sides (not the order id).
    static std::shared_ptr<KTimeTradeInfoObj> _newTradeObj(const KTimeTradeInfoObj& from);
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

    // The day's order list answer, in its order; the data type is the security's, and US order
    // and fill times are turned into exchange time.
    static QList<std::shared_ptr<KTimeEntrustInfoObj>> parseTimeEntrustData(const QJsonValue& data,
                                                                            const QVStockItem& stock);
    // A server time (UTC+8; date yyyy-MM-dd, time HH:mm:ss or HH:mm) in the market's time:
    // "yyyy-MM-dd HH:mm:ss" (or without seconds when the time had none); other markets keep the
    // time. Nothing for texts of any other shape.
    static std::optional<QString> reduceDate(const QString& date, const QString& time, qint64 marketType,
                                             qint64 stockType);
    static QString twoBit(qint64 number);
    // The tag kind of an order: 8 status "T"; 2/3 a filled buy/sell; 6/7 a partly filled
    // buy/sell still open; 4/5 any other buy/sell.
    static qint64 tradeType(const KTimeEntrustInfoObj& order);
    // The order as the trade screens' row model (for the amendment window); the caller adds the
    // exchange type.
    UserTradeModel orderVo() const;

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

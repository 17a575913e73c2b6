#pragma once

#include "data/security/QVStockItem.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class QVStockModel;

// The trade rule book shared by every trade screen: what the trade codes mean and how they read,
// how a price steps on its market's tick grid, how prices and quantities are written and typed,
// and what the server clock, the account and the configuration allow right now. Class operations
// only; nothing is kept between calls except the source of held codes. Main thread only.
//
// Its operations live in one file per concern: QVDealCommonCodes (codes and texts),
// QVDealCommonPrices (tick ladders and stepping), QVDealCommonFormat (formatting and typed
// input), QVDealCommonTime (clock, session and account tests) and QVDealCommonNotices (the
// decisions and texts behind the trade prompts, which trade/rules/QVDealCommonUI shows).
class QVDealCommon {
public:
    QVDealCommon() = delete;

    // ---- Codes and texts ----

    // Order status text of a one-character status code (exact match); the empty text for any
    // other code. The trade type plays no part.
    static QString getCurrentTitWithOrdertype(const QString& status, int tradeType = 0);
    // Validity text: "0" day, "1" fill-and-kill, "2" fill-or-kill, "3" good till expiry, "4" the
    // row's own description, anything else the empty text.
    static QString getFeatureValidTypeDescWithModel(const QString& validType, const QString& validTypeDesc,
                                                    int tradeType = 0);
    template <class Row>
    static QString getFeatureValidTypeDescWithModel(const Row& row, int tradeType)
    {
        return getFeatureValidTypeDescWithModel(row.validType(), row.validTypeDesc(), tradeType);
    }
    // Stock order-type text of a number; the empty text for a number without one.
    static QString getEntrustTypeDescribe(int entrustType);
    // Order-type text of an order row's code text, futures (trade type 3) by their own numbering.
    static QString getCurrentEntrustTypeWithNum(const QString& entrustType, int tradeType);
    // Side code: "1" buy, "2" sell; where the market allows short selling "3" (buy with short
    // type 1) and "4" (sell with any non-zero short type).
    static QString dealMarketTypeShortTradeDire(bool isBuy, int tradeType, int shortType);
    // Whether the user may short-sell on the trade market (Hong Kong and US margin accounts).
    static bool currentDealMarketSupShortWithTradeType(int tradeType);
    // Exchange letters of a trade market: "K", "v,t", "P", "F".
    static QString getTradeExchangeType(int tradeType);
    // Exchange letter of a security.
    static QString exchangeType(const QVStockItem& item);

    // Price-source menus of condition orders and price locks: an identifier is the index of an
    // entry ("0".."8") in the menu of the market (trade type 3 with isHkFuture: the Hong Kong
    // futures menu). Not in the menu: condition price type 0 and the empty text.
    static QString currentLockType(const QString& identifier, int tradeType);
    static QString getFuturePriceLockInfo(const QVStockItem& item, const QString& identifier);
    static int accordingIdentifMatchPriceType(const QString& identifier, int tradeType, bool isHkFuture);
    // The identifier of a stored server price type (1..8) and level ("1", "5", "10").
    static QString newPriceTypeMatchIdentifWithType(int priceType, const QString& condPrice, int tradeType,
                                                    bool isHkFuture);
    // Text of a condition price type; the empty text for 1 and unknown types.
    static QString accordingCondPriTypeMatchDesc(int condPriType, int tradeType = 0);
    // Grid-order price sources: identifier "0".."7" to {server price type, level}; empty outside.
    static QStringList gridCondAccordingIdentifMatchPriceType(const QString& identifier, int tradeType);
    static QString gridPriceTypeMatchIdentifWithType(int priceType, const QString& condPrice, int tradeType);

    // Security identity of an order or position row. The data type comes from the row, else
    // from its security-type bits, else from the data centre's security (futures: "10010");
    // a Hong Kong code the data centre knows only with ".HK" is completed.
    static QVStockItem getDealStockDataType(const QString& stockCode, const QString& stockName, qint64 securityType,
                                            const QString& dataType, int tradeType);
    template <class Row>
    static QVStockItem getDealStockDataType(const Row& row, int tradeType)
    {
        return getDealStockDataType(row.stockCode(), row.stockName(), row.securityType(), row.dataType(), tradeType);
    }

    // Options carry bit 8192 in their security-type bits.
    static bool isOptionStock(qint64 securityType);
    // With a data type: "20003", "20010" and "20011" are options; without one the security
    // type decides.
    static bool checkIsOptionStockWithDataType(const QString& dataType, qint64 securityType);

    // {"device": {"deviceNo", "deviceName", "deviceType"}} for the option-trading agreement page.
    static QVariantMap getDeviceInfo();
    // One-line JSON of a non-empty map (an order's "ext" field); the empty text otherwise.
    static QString toFormatJson(const QVariant& dictionary);
    // Positions of every occurrence of part in text, in order.
    static QList<qsizetype> calculateSubStringCount(const QString& text, const QString& part);

    // ---- Tick ladders and price stepping ----

    // Step of the band of a tick ladder ("0.01_3_0.05") that holds the price: stepping up the
    // band with lower <= price < upper, down lower < price <= upper; "0.01" for an unusable
    // ladder or a price outside every band.
    static QString filterSpreadWithTickSize(const QString& tickSize, double currentPrice, bool isAdd);
    // The stock price one tick up or down, on the tick grid of its market (Hong Kong by the
    // spread table of formatKey). Never below "0"; market types without a rule keep the text.
    static QString orderPriceAddMin(bool isAdd, const QString& priceText, int marketType, int stockType,
                                    const QString& formatKey);
    // The price one ladder step up or down, on the ladder's grid (US options).
    static QString optionOrderPriceAddMin(bool isAdd, const QString& priceText, const QString& tickSize);
    // Snaps the last digit of a price text to the grid of the tick's final digit; stepping down
    // gives the grid point just below the starting price.
    static QString decimalPlacesCheckout(const QString& price, int endFig, bool isAdd, double spread);
    static QString decimalJumage(const QString& price, int decimal);
    // (bid + ask) / 2 on the tick grid, half away from zero, in exact decimals; empty when bid
    // or ask is 0. An empty tick uses the quote's up tick.
    static QString midPrice(const QVStockModel& quote, const QString& spreadStr = QString());
    // The price a ticket fills in from the stored price source, or the source's caption
    // without a quote.
    static QString screenFillPrice(const QVStockModel* quote, int marketType, bool isBuy);
    // Stored default price source (0 specified, 1 last, 2 mid, 3 bid 1, 4 ask 1) and its key.
    static int preferencePriceValue(bool isBuy, int marketType);
    static QString getPreferenceKey(bool isBuy, int marketType);
    // Whether first is a whole multiple of second, judged to six decimals of the quotient.
    static bool judgeDivisibleWithFirstNumber(double first, double second);

    // ---- Formatting and typed input ----

    // Decimals of an order price on a trade market (Hong Kong 3; A shares 2, 3 for data type
    // "30002"; US 2 from 1 up, 4 below); -1 for other trade types. Order tickets and lists use
    // this, not the quote display rule of the chart helper.
    static int orderPriceDecimals(double price, int tradeType, const QString& dataType);
    // The order price written with those decimals, rounded half away from zero; the empty text
    // for other trade types.
    static QString decimalPlaceCutOut(double price, int tradeType, const QString& dataType);
    static QString spDecimalPlaceCutOut(double price, int decimals);
    // A number text (separators allowed) written grouped with exactly that many decimals;
    // nothing when the text is not a number.
    static std::optional<QString> changeValuePattern(const QString& text, int floatDigitCount);
    // Display grouping: texts with "," unchanged; values between -100 and 100 not grouped.
    static QString thousandsFromString(const QString& text, bool hasDecimal);
    // A sum of money as every trade screen writes it, whatever the market's price decimals: two
    // decimals, grouped by thousands from 100 up ("36,500.00", "99.50", "-1,500.00").
    static QString moneyText(double value);
    // Grouping while typing: keeps the typed decimals and a just-typed point.
    static QString thousandsFromStringValue(const QString& text);
    static QString stringFromThousands(const QString& text);
    static QString addThousandSeparatorToString(const QString& text);
    // The price field's text corrected after a keystroke (only the last character is judged).
    static QString onlyInputNumTextField(const QString& text, int marketType, const QString& dataType = QString());
    // Whether the text uses only the allowed characters.
    static bool judgeCurrentInputIsValid(const QString& text, const QString& allowed);
    // Whether the whole text is one decimal number.
    static bool isPureNumandCharacters(const QString& text);
    // -1, 0 or 1, comparing at single precision (0.1 + 0.2 equals 0.3).
    static int decimalNumber(double first, double second);
    // The stored quantity preset of the ticket ({"data": captions, "selectRow": index}).
    static QVariantMap preferenceNumValue(int tradeType, bool isBuy);
    static QString quantityPresetKey(int tradeType, bool isBuy);

    // ---- Clock, session and account tests ----

    // The futures night session: from 17:15:00 server time to 03:00:00 of the next day.
    static bool judgeTradeTimeIsNightDeal();
    // Server clock texts "yyyy/MM/dd HH:mm:ss": US Eastern, server zone, US Eastern again.
    static QString currentSysTimesToUSTime();
    static QString getCurrentTime();
    static QString getCurrentUSTime();
    // A "yyyy/MM/dd HH:mm:ss" time of UTC+8 written in the named zone; null when unreadable.
    static QString getDateFormateUTCDate(const QString& time, const QString& zoneName);
    // Whether a "yyyy/MM/dd ..." time is today on the server clock, in the server zone (isLocal)
    // or in US Eastern time. A text shorter than 10 characters counts as today.
    static bool isSameDay(const QString& time, bool isLocal);
    // Today on the server clock plus days.
    static QDate getCurrentDateNumberOfDays(int days);
    static qint64 pleaseInsertStarTime(const QDateTime& start, const QDateTime& end);
    // The notice of an active maintenance window for the trade market; the empty text when none.
    static QString jumdgeCurrentSysMaintenanceTimeWithTradeType(int tradeType);
    static QString getCurrentSuspendTips(const QVariantMap& window, int tradeType, bool isTradeLoginSuspend);
    // The user has the US overnight permission, the overnight switch of the configuration is 1
    // and the code is in the configuration's overnight stock list.
    static bool supportOverNightDeal(const QVStockItem* item);
    static bool supportShow24H(const QVStockItem* item);
    static bool currentDealStateAllowShowData(int tradeType);
    // The code is among the securities of the positions group of the user's watchlist.
    static bool judgeCurrentStockIsPositionCode(const QVStockItem* item);
    static bool jumdgeCurrentFutureTradeSuspendTime();
    // US session by the clock: 0 pre-market, 1 regular, 2 after-hours, 3 overnight.
    static int judgeCurrentTimeAfBfMarketType();
    static bool currentOptionExpireReminder(const QString& optionName);
    static QString optionExpireReminderDateExchange(const QString& yyMMdd);
    // Whole days from today (server clock) to a "yyyy-MM-dd" date; -1 when unreadable.
    static qint64 daysBetweenTwoDates(const QString& date);

    // The watchlist manager installs the source of its positions group's codes; without one
    // no security counts as held.
    using PositionCodesSource = std::function<QStringList()>;
    static void setPositionCodesSource(PositionCodesSource source);

    // ---- Decisions and texts of the trade prompts ----

    // The fixed market-order text of a trade market (one translated text).
    static QString getMarketOrderTips(int tradeType);
    // Whether the market-order reminder is to be shown.
    static bool needsMarketOrderReminder(int entrustType, int tradeType, bool isCondOrder);
    // What the reminder shows: the CMS tip of the market, else the fixed text.
    struct MarketOrderNotice {
        QString title;
        QString content;
        QString link;
    };
    static MarketOrderNotice marketOrderNotice(int tradeType);
    // Whether a US market order for a new listing is placed before the listing opens.
    static bool isBeforeUSListing(const QString& securityCode, const QString& entrustType, int tradeType);
    // Whether the order needs the derivatives (or virtual-asset) assessment the user has not
    // passed. Closing trades of an order (sell with short type 0, buy with short type 1) never do.
    static bool needsDerivativeAssessment(const QVStockItem& item, bool isBuy, int shortType, bool isEntrustOrder);
    static bool needsIdealMoneyAssessment(const QVStockItem& item, bool isBuy, int shortType, bool isEntrustOrder);
    // Condition-order warnings by code.
    static QHash<QString, QString> getCondOrderErrorInfo(int tradeType);
};

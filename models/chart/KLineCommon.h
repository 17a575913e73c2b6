#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>

#include <memory>

class QVStockItem;
class QVStockModel;
class StatisticsNotify;
class HqBasicDataVo;
class HqMinuteLineDataVO;
class HqFiveDayDataVO;
class HqKlineDataVo;
class HqMinuteDataVo;
class QVChartRecord;
class TimeChartRecordEntity;
class FiveDayTimeChartRecordEntity;
class KLineChartRecordEntity;
class KLineChartEntity;
class KTimeTradeInfoObj;
class KTimeEntrustInfoObj;
class QMenu;
class QWidget;
namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}

// The chart helper every screen asks: how to write a price or a large number, what a security
// supports under the user's entitlements, which trading sessions it has and whether it trades now,
// how to cut a chart's height into grid rows, and how quote answers and pushes update a snapshot.
// Class operations only; nothing is kept between calls. Dates are read on the UTC+8 wall clock and
// "now" is the server clock (QVTimestamper), never the machine's own zone or clock.
//
// The operations live in one file per concern: KLineCommonFormat (prices and numbers),
// KLineCommonCapability (capability tests and status texts), KLineCommonDates (dates and received
// values), KLineCommonSessions (the trading-session table), KLineCommonAxis (axis layouts) and
// KLineCommonQuote (quote snapshots), KLineCommonSeparators (time-axis separators), KLineCommonParsing
// (chart answers to records), KLineCommonMerging (increments and period comparisons),
// KLineCommonOverlays (superimposed securities and corporate events) and KLineCommonTags (the
// user's trades and orders on records). The indicator catalogue and the calculation dispatcher
// live with the indicator engine (models/indicator/KLineCommonTechIdx.cpp), its two menu helpers
// with the indicator widgets (indicator/KLineCommonTechMenu.cpp).
class KLineCommon {
public:
    KLineCommon() = delete;

    // ---- Prices and numbers ----

    // The price with the decimals its market, type and code call for (cut to seven significant
    // characters except for US futures); the decimal count goes to *bitCount.
    static QString floatPriceToString(double price, qint64 marketType, qint64 stockType, const QString& stockCode,
                                      qint64* bitCount = nullptr);
    // The decimal count floatPriceToString uses.
    static int priceDecimals(double price, qint64 marketType, qint64 stockType, const QString& stockCode);
    // The price text of chart tips.
    static QString chartFloatPrice(double price, qint64 marketType, qint64 stockType, const QString& stockCode);
    // Four decimals, trailing zeros dropped down to two.
    static QString formatDecimalPlaces(double number);
    // A text of nine characters or more cut to seven significant digits.
    static QString max7EffectiveNum(const QString& text);
    // The number scaled to the interface language's unit, without the unit; the unit and its
    // divisor go to *unit and *unitDistance.
    static QString changeValuePattern(double number, QString* unit, qint64* unitDistance);
    // The number scaled, with the given decimals and its unit appended.
    static QString changeValuePattern(double number, int floatDigitCount);
    // The number scaled with about four significant figures, its unit appended.
    static QString fourSignificantFigures(long double number);
    // A volume (a count of shares, lots or contracts): a whole number below 10000 in magnitude
    // ("0", "500"), else fourSignificantFigures ("1.235万").
    static QString volumeFourSignificantFigures(long double volume);
    // A number with a fixed count of decimals ("%.3f"); a figure that prints as zero has no sign
    // (-0.0004 reads "0.000", never "-0.000").
    static QString fixedDecimals(double number, int decimals);
    // An amount of money (a turnover): below the first unit at most two decimals, as money reads
    // ("8.00", "123.4", "4567"), else fourSignificantFigures ("1.235万").
    static QString amountFourSignificantFigures(long double amount);
    // "--" (flag set) or "0" for a value that is not a non-empty text; the text otherwise.
    static QString convertEmptyString(const QVariant& text, bool toHLine);
    // "1,234,567.89"; "----" for a value that is not a non-empty text.
    static QString thousandsFromString(const QVariant& text);
    // The plain number of a text with separators; nothing when it cannot be read.
    static std::optional<QString> stringFromThousands(const QString& text);
    // The interface language writes Chinese units (simplified or traditional Chinese; the units'
    // shared rule, qv::units::chineseUnits).
    static bool isChineseInterface();

    // ---- Capability tests and status texts ----

    static bool isGreyMarketStock(const QString& code);
    static bool isUSOverNightStock(const QVStockItem& stock);
    static bool supportBeforeAfter(qint64 marketType, qint64 stockType);
    static bool isStockSupportTradeTagToChart(const QVStockItem& stock);
    static bool supportAutoRefresh(const QVStockItem& stock);
    // bfAftType: the US market-time type (1 regular, -1 pre-market, -2 after-hours, -3 overnight).
    static bool supportHQPush(const QVStockItem& stock, qint64 bfAftType);
    static bool supportHQPush(const QVStockItem& stock) { return supportHQPush(stock, 1); }
    static bool judgeStockHadRefreshed(const QVStockModel& row);
    // Localised texts of a security status and of a trading status; null for a code without text.
    static QString stockStatusDesc(qint64 status);
    static QString stockTradeStatusDesc(qint64 tradeStatus);
    // The skin colour name for a price against a reference, and the colour itself.
    static QString colorNameWithPrice(double price, double compare);
    static QColor colorWithPrice(double price, double compare);
    static bool shouldEachTradeCalculated(const QString& tradeType);

    // ---- Dates and received values ----

    // Calendar fields of a moment on the UTC+8 wall clock; weekday 1 Monday .. 7 Sunday.
    struct DateParts {
        qint64 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        int weekday = 0;
    };
    static std::optional<DateParts> cTimeStruct(qint64 timestampMs);
    static std::optional<DateParts> cTimeStruct(const QString& timestampMs);
    // The same breakdown on the wall clock of a market's own exchange: New York for the US
    // (market 2), UTC+8 for the others.
    static std::optional<DateParts> marketTimeStruct(const QString& timestampMs, qint64 marketType);
    static bool getDateFromeTimeStamp(const QString& timestampMs, qint64* year, qint64* month, qint64* day,
                                      qint64* hour, qint64* minutes, qint64* seconds);
    static QString timestampSwitchTime(const QString& timestampMs);
    // Milliseconds of a UTC+8 wall-clock time as text; nothing for a year outside 1000 to 9999.
    static std::optional<QString> timeStampFrome(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minutes,
                                                 qint64 seconds);
    static QString dateToTimestamp(const QDateTime& date);
    static QDateTime timestampToDate(const QString& timestampMs);
    // The same moment in US Eastern time (printing it shows the New York wall clock).
    static QDateTime convertDateToUS(const QDateTime& date);
    static QString yyyyMMddInputFormatter() { return QStringLiteral("yyyyMMdd"); }
    // "yyyyMMdd" to "yyyy-MM-dd"; nothing for text that is not a date.
    static std::optional<QString> convertDateString(const QString& compactDate);
    static QString convertDatestringMonthDay(const QString& compactDate);
    // "yyyy-MM-dd HH:mm:ss" of a moment on the UTC+8 wall clock.
    static QString convertDateToYYYYMMddHHmmss(const QDateTime& date);
    static QString minuteStringFromeStr(const QString& minute);
    static QString _twoBitNumString(qint64 number);
    static int getWeekBy(qint64 year, qint64 month, qint64 day);
    // Monday of the week of a "yyyy/MM/dd" date, its Friday to *dateEnd; empty for bad input.
    static QString weekMondayWithDate(const QString& date, QString* dateEnd);
    static QString monthBeginDayWithDate(const QString& date, QString* dateEnd);
    static bool isValueNull(const QVariant& value);
    static QString _assignValue(const QVariant& value, const QString& fallback);
    static QString _getValueFrom(const QVariantMap& dictionary, const QString& key,
                                 const QString& emptyStr = QStringLiteral("--"));

    // ---- Trading sessions ----

    // A session in the exchange's wall-clock time; end not after start means across midnight.
    struct TradingSession {
        int startHour = 0, startMinute = 0, endHour = 0, endMinute = 0;
        bool operator==(const TradingSession&) const = default;
    };
    // A trading day: one to three sessions in axis order and the number of minute points.
    struct TradingDay {
        std::array<TradingSession, 3> sessions{};
        int count = 0;
        qint64 minuteCount = 0;
        const TradingSession* begin() const { return sessions.data(); }
        const TradingSession* end() const { return sessions.data() + count; }
        const TradingSession& operator[](int i) const { return sessions[size_t(i)]; }
    };
    // How a caller picks its rows. The chart helper's own selection: grey-market rows, overnight
    // for every overnight view, pre/after-hours by supportBeforeAfter. The time-sharing chart's:
    // no grey-market rows, overnight only with its overnight right (else the all-day list),
    // pre/after-hours by its own right.
    struct SessionRules {
        qint64 usTimeType = 1;
        bool isAKCB = false;
        bool isEarlyClose = false;
        bool isPreIpo = false;
        bool greyMarketRows = true;
        bool overnightNeedsRight = false;
        // Evaluated only when a US row asks for it; unset means supportBeforeAfter(2, type).
        std::optional<bool> supportBeforeAfter;
        bool supportOverNight = false;
    };
    static std::optional<TradingDay> tradingDay(qint64 marketType, qint64 stockType, const SessionRules& rules);
    static std::optional<TradingDay> _tradingTimePeriod(qint64 marketType, qint64 stockType, qint64 usTimeType,
                                                        bool isAKCB, bool isEarlyClose, bool isPreIpo,
                                                        qint64* minuteCount = nullptr);
    // The time-sharing chart's selection (its view, board flag and its two US rights).
    static std::optional<TradingDay> timeChartTradingTimePeriod(qint64 marketType, qint64 stockType,
                                                                qint64 timeTradeType, bool isKcbCyb,
                                                                bool supportBfAft, bool supportUSOverNight,
                                                                qint64* maxCount = nullptr);
    // Whether a wall-clock time lies in one of the day's sessions (start inclusive, end exclusive).
    static bool isInTradingDay(const TradingDay& day, int hour, int minute);
    static bool _isTradingTimeForMarket(qint64 marketType, qint64 stockType, qint64 aMarketBlockType,
                                        qint64 usTimeType, bool isEarlyClose, bool isPreIpo);
    static bool _isTradingTimeForMarket(qint64 marketType, qint64 stockType, qint64 aMarketBlockType, bool isPreIpo)
    {
        return _isTradingTimeForMarket(marketType, stockType, aMarketBlockType, 1, false, isPreIpo);
    }
    static bool isTradingTimeWithMarketType(qint64 marketType, qint64 stockType, qint64 aMarketBlockType = 301,
                                            bool isPreIpo = false);
    static bool isTradingTime(const QVStockItem& stock, qint64 aMarketBlockType, bool isPreIpo);
    static bool isTradingTimeOverDay(qint64 marketType, qint64 stockType);
    // Minutes since the Hong Kong open folded onto the trading day, and since the US open, on the
    // server clock in each exchange's zone.
    static qint64 getMinutesCountFromHKOpen();
    static qint64 getMinutesCountFromUSOpen();
    // The same for a given moment (the operations above pass the server clock).
    static qint64 minutesCountFromHKOpen(const QDateTime& now);
    static qint64 minutesCountFromUSOpen(const QDateTime& now);
    // The server's time now: the clock's shown time, run on at the server clock's own pace
    // between two time answers (the device's moment before the clock's first reading).
    static QDateTime serverNow();

    // ---- Axis layouts ----

    static void klineDrawForMarket(qint64 marketType, qint64 scaleType, const QString& spreadCode, double height,
                                   double* high, double* low, double* padHeight, double* padPrice,
                                   qint64* pricePadCount);
    static void timeDrawHeight(qint64 height, double* pricePad, int* pricePadCount, double* volumePad,
                               int* volumePadCount, double* residual, bool needVol);

    // ---- Quote snapshots ----

    static void parseStockInfo(const QVariantMap& info, QVStockModel* entity);
    static void parsePushStockInfo(const StatisticsNotify& push, QVStockModel* entity);
    static void adjustStockInfoEntity(QVStockModel* entity);
    // The basic quote as the dictionary parseStockInfo reads (keys are the message's field names).
    static QVariantMap basicDataDictionary(const HqBasicDataVo& data);

    // ---- Time-axis separators ----

    // Separator class of a day, week or month bar ("yyyy-MM-dd"); the month and year texts carry
    // from bar to bar (either may be null).
    static qint64 _sepTypeWithData(const QString& date, QString* preMonth, QString* preYear, qint64 chartType);
    // Separator class of a minute bar; the hour, day and month texts carry from bar to bar.
    static qint64 _sepTypeMinuteKlineWithData(const QString& date, QString* preHour, QString* preDay,
                                              QString* preMonth, qint64 chartType, qint64 marketType);

    // ---- Chart answers to records ----

    using TimeRecords = QList<std::shared_ptr<TimeChartRecordEntity>>;
    using FiveDays = QList<std::shared_ptr<FiveDayTimeChartRecordEntity>>;
    using ChartRecords = QList<std::shared_ptr<QVChartRecord>>;

    // "0%ld" below 10 (negative numbers included), "%ld" otherwise.
    static QString numbString(qint64 number) { return _twoBitNumString(number); }
    // One day of minutes with the day's running volume, amount, price-times-volume and average.
    static TimeRecords _parseTimeChartTradeData(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& list,
                                                qint64 marketType, bool isHKIndex, const QString& yClose);
    // The five-day answer day by day; nothing for an empty answer or without an entity.
    static std::optional<FiveDays> _parseFiveDayTimeChartTradeData(
        const google::protobuf::RepeatedPtrField<HqFiveDayDataVO>& days, const KLineChartEntity* entity,
        bool isHKIndex);
    // Bars of a day or longer (KLineChartRecordEntity records); nothing for an empty answer.
    static std::optional<ChartRecords> _parseKlineTradeData(const google::protobuf::RepeatedPtrField<HqKlineDataVo>& list,
                                                           const KLineChartEntity* entity, bool isHKIndex);
    // Minute bars with their trading-day running values; nothing for an empty answer or without
    // an entity. Safe to call off the main thread.
    static std::optional<ChartRecords> _parseMinuteKlineDatas(const google::protobuf::RepeatedPtrField<HqMinuteDataVo>& list,
                                                             const KLineChartEntity* entity, bool isHKIndex);
    // The trading day's high, low, volume and amount so far on every minute bar (chart types 5 to
    // 10; others are left alone). Records before `from` are taken as already right: the pass
    // starts at the trading day that holds record `from`.
    static void _reCalculateForKLineIncreaseData(const ChartRecords& records, const KLineChartEntity* entity,
                                                 qsizetype from = 0);
    // Whether a minute bar lies in the same trading day as the bar before it, by the grouping of
    // the running values above (the exchange's own day; an over-midnight contract's day from its
    // evening open).
    static bool isSameTradingDay(const KLineChartRecordEntity& before, const KLineChartRecordEntity& bar,
                                 const KLineChartEntity* entity);

    // ---- Increments and period comparisons ----

    static void reCalculateTimeChartIncreaseData(const TimeRecords& records, KLineChartEntity* entity,
                                                 const QString& yClose);
    // Running fields of records[location ...] continued from the record before it.
    static void _reCalculateForTimeChartIncreaseData(const ChartRecords& records, qsizetype location, qsizetype length,
                                                     const QString& yClose);
    static void _reCalculateForTimeChartIncreaseData(const TimeRecords& records, qsizetype location, qsizetype length,
                                                     const QString& yClose);
    static void reCalculatefiveTimeChartIncreaseData(const FiveDays& days, KLineChartEntity* entity);
    // The merged bar list: `current` itself, changed, or a new list.
    static ChartRecords reCalculateKlineIncreaseData(const ChartRecords& increase, ChartRecords& current,
                                                     const KLineChartEntity* entity);
    // -1, 0 or 1: a in an earlier, the same or a later unit ("minute", "hour", "day", "week",
    // "month", "quarter", "year") than b.
    static int compareIsSameTime(const QString& unit, const QString& timestampA, const QString& timestampB);
    static int compareIsSameMinuteForTimestamp(const QString& a, const QString& b)
    {
        return compareIsSameTime(QStringLiteral("minute"), a, b);
    }
    // "yyyyMMdd" dates: a before, inside or after b's Monday-to-Sunday week, day, month, quarter.
    static int _compareIsSameWeek(const QString& a, const QString& b);
    static int _compareIsSameDay(const QString& a, const QString& b);
    static int _compareIsSameMonth(const QString& a, const QString& b);
    static int _compareIsSameQuarter(const QString& a, const QString& b);
    // The K-line merge unit of a chart type.
    static QString klineUnitForChartType(qint64 chartType);

    // ---- Superimposed securities and corporate events ----

    static void _completedKLineSuperimpose(KLineChartEntity* superimposed, const KLineChartEntity* main);
    static int _compareKlineRecordDate(const QVChartRecord& a, const KLineChartEntity& aEntity, const QVChartRecord& b,
                                       const KLineChartEntity& bEntity);
    static void _parseInfoMines(const QVariantMap& infoMines, KLineChartEntity* entity);
    static void _searchInfoMineObj(const QVariantMap& event, qint64 kind, KLineChartEntity* entity, qsizetype* cursor);

    // ---- The user's trades and orders on records ----

    static void parseKTradeInfoData(const QList<std::shared_ptr<KTimeTradeInfoObj>>& trades, KLineChartEntity* entity);
    static void parseFiveTimeTradeInfoData(const QList<std::shared_ptr<KTimeTradeInfoObj>>& trades,
                                           KLineChartEntity* entity);
    // timeTradingType: the US session shown (0 pre-market, 1 regular, 2 after-hours, 3 overnight).
    static void parseTimeEntrustTradeInfoData(const QList<std::shared_ptr<KTimeEntrustInfoObj>>& orders,
                                              KLineChartEntity* entity, qint64 timeTradingType);
    static bool _judgeUSTradedData(const QString& tradeTime, const QString& firstRecordDate);
    static std::optional<QString> _timeRecordInfoWithTimestamp(const QString& timestampMs);
    static bool _isEntrustOrderState(const QString& status);
    static QString timestampSwitchFSRecordTime(const QString& time);

    // ---- Indicator catalogue ----
    // Indicator type codes: 0 to 21 sub-chart indicators, 1000 to 1005 main-chart indicators,
    // 9000 the chip distribution, -1 none ("关闭全部"). The name of a type is also the key of its
    // parameter model.

    // The fixed lists, as new lists on each call.
    static QList<qint64> defaultMainAndVolIdxTypes();
    static QList<qint64> allMainIndexTypes();
    static QList<qint64> allVolIndexTypes();
    static QList<qint64> allFSTechIndexTypes();
    // The default indicator list setting: one [type, true] pair per default type, in that order.
    static QVariantList defaultTechIdxesTabArr();
    static bool isMainIndexTypes(qint64 type);
    static bool isVolIndexTypes(qint64 type);
    // The name of a type: 22 to 999 read as 1001 and up, 1006 and up (9000 aside) as -1, below -1 "".
    static QString techIdxTipsWithType(qint64 type);
    static QString techIdxLocalizedTipsWithType(qint64 type);
    // The types the user enabled in "QVKLineTechIdxCurrentTypes" (the default list when the stored
    // one is not a list of as many pairs), in the stored order. The time-sharing chart gets MACD,
    // KDJ and RSI whether enabled or not, and no main type.
    static void allValidMainIndexTypes(QList<qint64>* mainTypes, QList<qint64>* volTypes, bool forFsChart);
    // Appends one checkable item per type (title the localised name, data the type, checked when
    // selected); a triggered item calls `triggered` with its type. The menu is not cleared first.
    static void setTechItemForMenu(QMenu* menu, const QList<qint64>& types, const QList<qint64>& selTypes,
                                   const std::function<void(qint64 type)>& triggered);
    // Pops the menu up 5 points below the anchor's bottom-left corner (at the origin without one).
    static void popCarouselStyleAction(const QWidget* anchor, QMenu* menu);

    // ---- Calculation dispatcher ----
    // Computes one indicator over the entity's records with the account's parameters, unless the
    // first record already carries its values and `forced` is false (VOL is always recomputed).
    // VOL, MACD, KDJ and RSI run on any chart record, every other type only on K-line bars; VOLV
    // (8), the chip distribution and unknown codes do nothing. `refresh` is never called here:
    // callers redraw after the call.
    static void _calculateTechIndex(qint64 type, KLineChartEntity* entity, bool forced,
                                    const std::function<void()>& refresh = {});

    // ---- Indicator formulas ----
    // Each walks the entity's bars oldest first, reads every price and volume field it needs once
    // (as a 32-bit float), computes in double and rewrites its whole series; a line without a
    // value yet is left empty. Periods are clamped by each formula.
    static void _calculaMAData(KLineChartEntity* entity, qint64 period, qint64 line);
    static QList<double> _calculaMAData(KLineChartEntity* entity, qint64 period);
    static void _calculateEMAData(KLineChartEntity* entity, qint64 period, qint64 line);
    // Several MA or EMA lines in one call, each {period, line 1 to 7} (as the calls one by one;
    // EMA lines run side by side).
    static void _calculateMALines(KLineChartEntity* entity, const QList<QPair<qint64, qint64>>& lines);
    static void _calculateEMALines(KLineChartEntity* entity, const QList<QPair<qint64, qint64>>& lines);
    static void _calculateBollData(KLineChartEntity* entity, qint64 period, qint64 times);
    static void _calculateBBIData(KLineChartEntity* entity, bool forced);
    static void _calculateVWAPData(KLineChartEntity* entity, bool forced);
    static void _calculateMACDData(KLineChartEntity* entity, qint64 shortPeriod, qint64 longPeriod, qint64 midPeriod);
    static void _calculateKDJData(KLineChartEntity* entity, qint64 period1, qint64 period2, qint64 period3);
    static void _calculateRSIData(KLineChartEntity* entity, qint64 period1, qint64 period2, qint64 period3,
                                  double limitUp, double limitDown);
    static void _calculateWRData(KLineChartEntity* entity, qint64 period1, qint64 period2, double limitUp,
                                 double limitDown);
    static void _calculateCCIData(KLineChartEntity* entity, qint64 period);
    static void _calculateMTMData(KLineChartEntity* entity, qint64 countPeriod, qint64 movingAveragePeriod);
    static void _calculatePSYData(KLineChartEntity* entity, qint64 period, qint64 periodMa);
    static void _calculateARBRData(KLineChartEntity* entity, qint64 period);
    static void _calculateEMVData(KLineChartEntity* entity, qint64 movingPeriod1, qint64 movingPeriod2);
    static void _calculateVRData(KLineChartEntity* entity, qint64 period, qint64 periodMa);
    static void _calculateOBVData(KLineChartEntity* entity, qint64 countPeriod);
    static void _calculateSARData(KLineChartEntity* entity, qint64 period, double afInc, double afMax);
    static void _calculateDMIData(KLineChartEntity* entity, qint64 period1, qint64 period2);
    static void _calculateDMAData(KLineChartEntity* entity, qint64 shortPeriod, qint64 longPeriod,
                                  qint64 mobilePeriod);
    static void _calculateATRData(KLineChartEntity* entity, qint64 period);
    static void _calculateHVData(KLineChartEntity* entity, qint64 period);
    static void _calculateIVData(KLineChartEntity* entity);
    static void _calculateHSLData(KLineChartEntity* entity);
    static void _calculateSYLData(KLineChartEntity* entity);
    static void _calculateSJLData(KLineChartEntity* entity);
    static void _calculateSXLData(KLineChartEntity* entity);
    static void _calculateVolMaDatas(const QList<std::shared_ptr<QVChartRecord>>& records, qint64 period1,
                                     qint64 period2, qint64 period3);
    static void _calculateVolMaDatas(KLineChartEntity* entity, qint64 period1, qint64 period2, qint64 period3);
    static void _calculateVOLVMAData(KLineChartEntity* entity, double volRatio, qint64 movingPeriod1,
                                     qint64 movingPeriod2, qint64 movingPeriod3);
    // The volume forecast's query of the entity ({"securityCode", "minutes": "start,m,end"}) on the
    // server clock, or empty when no forecast applies (markets, stock types, chart types, minutes).
    static QVariantMap calculateVolumeForecastWithEntity(KLineChartEntity* entity);
    static QVariantMap calculateVolumeForecast(KLineChartEntity* entity, const QDateTime& now);
    // Implied volatility of the option bar (a fraction; 0 when the search finds none).
    static double _dichotomyInterpolationIV(KLineChartEntity* entity, const QVChartRecord& record,
                                            double strikePrice, bool isCallType);
    // Black-Scholes price of a European option (the option price argument is not used).
    static double _tmpCallPutPrice(double optionPrice, double strikePrice, double parentPrice, double toDueDate,
                                   double riskFreeRate, double tmpIV, bool isCallType);
    static double normcdf(double x);
    // Population variance, covariance and correlation of numbers or numeric texts.
    static double Var(const QVariantList& values);
    static double Cov(const QVariantList& x, const QVariantList& y);
    static double xCoor(const QVariantList& x, const QVariantList& y);
};

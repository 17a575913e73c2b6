#pragma once

#include <QList>
#include <QString>

class ShortSellListResponse;
class NotClosePositionShortSellListResponse;

// One record of short selling: a trading day of a Hong Kong security (10086) or a weekly report
// of its outstanding short position (10087). Values are the server's texts; the setters of the
// grouped values write their shown form too (thousands separators; shortSellNum as a whole
// number, "0" when it has none).
class QVOpenShortModel {
public:
#define QV_SHORT_TEXT(getter, setter)                                                                                  \
    const QString& getter() const { return m_##getter; }                                                             \
    void setter(const QString& value) { m_##getter = value; }
#define QV_SHORT_GROUPED(getter, setter, shown, shownSetter)                                                           \
    const QString& getter() const { return m_##getter; }                                                             \
    void setter(const QString& value);                                                                                 \
    QV_SHORT_TEXT(shown, shownSetter)
    QV_SHORT_TEXT(hollowDate, setHollowDate)
    QV_SHORT_TEXT(hollowDateShow, setHollowDateShow)
    QV_SHORT_GROUPED(hollowCount, setHollowCount, hollowCountShow, setHollowCountShow)
    QV_SHORT_TEXT(totalShareCapital, setTotalShareCapital)
    QV_SHORT_GROUPED(changeFromLastWeek, setChangeFromLastWeek, changeFromLastWeekShow, setChangeFromLastWeekShow)
    QV_SHORT_GROUPED(changeFromThisWeek, setChangeFromThisWeek, changeFromThisWeekShow, setChangeFromThisWeekShow)
    QV_SHORT_GROUPED(totalHollowCountThisWeek, setTotalHollowCountThisWeek, totalHollowCountThisWeekShow,
                     setTotalHollowCountThisWeekShow)
    QV_SHORT_GROUPED(totalClosePositionCountThisWeek, setTotalClosePositionCountThisWeek,
                     totalClosePositionCountThisWeekShow, setTotalClosePositionCountThisWeekShow)
    QV_SHORT_GROUPED(openAvgPriceEstimate, setOpenAvgPriceEstimate, openAvgPriceEstimateShow, setOpenAvgPriceEstimateShow)
    QV_SHORT_TEXT(openProfitAlossEstimate, setOpenProfitAlossEstimate)
    QV_SHORT_TEXT(openPrice, setOpenPrice)
    QV_SHORT_TEXT(closingPrice, setClosingPrice)
    QV_SHORT_TEXT(preClosePrice, setPreClosePrice)
    QV_SHORT_TEXT(priceChangPercent, setPriceChangPercent)
    QV_SHORT_GROUPED(shortSellNum, setShortSellNum, shortSellNumShow, setShortSellNumShow)
    QV_SHORT_TEXT(shortSellBigPercent, setShortSellBigPercent)
    QV_SHORT_TEXT(shortSellPercent, setShortSellPercent)
    QV_SHORT_GROUPED(shortSellAmount, setShortSellAmount, shortSellAmountShow, setShortSellAmountShow)
    QV_SHORT_TEXT(shortSellAvgPrice, setShortSellAvgPrice)
#undef QV_SHORT_GROUPED
#undef QV_SHORT_TEXT

    // How a record's shown day is written: the tables read the day as a date and print it (a day
    // that does not read shows empty); the stock page's panels only turn its "-" into "/".
    enum class DateShow { Parsed, Slashed };
    // Daily records of a 10086 answer, oldest first (the answer runs newest first).
    static QList<QVOpenShortModel> dailyRecords(const ShortSellListResponse& answer,
                                                DateShow show = DateShow::Parsed);
    // Weekly records of a 10087 answer for the weekly table, in the answer's order.
    static QList<QVOpenShortModel> weeklyRecords(const NotClosePositionShortSellListResponse& answer);
    // Weekly records of a 10087 answer for the outstanding-ratio chart, reversed, through the
    // properties the daily records use.
    static QList<QVOpenShortModel> ratioChartRecords(const NotClosePositionShortSellListResponse& answer);

    // The table a sort column belongs to: the same identifier reads a different value in each.
    enum class Table { Daily, Weekly };
    // The records sorted under a column: dates as dates, other columns as numbers with records
    // without a value last in both directions; the input when the result would be empty.
    static QList<QVOpenShortModel> sortArrayWithArray(const QList<QVOpenShortModel>& array, const QString& sortKey,
                                                      bool ascending, Table table);
    // The comparison: negative, 0 or positive as a sorts before, with or after b.
    static int sortKey(const QString& key, bool ascending, const QVOpenShortModel& a, const QVOpenShortModel& b,
                       Table table);

private:
    // The raw text a column reads, or nullptr when the table has no such column.
    static const QString* columnValue(const QVOpenShortModel& m, const QString& key, Table table);

    QString m_hollowDate, m_hollowDateShow, m_hollowCount, m_hollowCountShow, m_totalShareCapital,
        m_changeFromLastWeek, m_changeFromLastWeekShow, m_changeFromThisWeek, m_changeFromThisWeekShow,
        m_totalHollowCountThisWeek, m_totalHollowCountThisWeekShow, m_totalClosePositionCountThisWeek,
        m_totalClosePositionCountThisWeekShow, m_openAvgPriceEstimate, m_openAvgPriceEstimateShow,
        m_openProfitAlossEstimate, m_openPrice, m_closingPrice, m_preClosePrice, m_priceChangPercent, m_shortSellNum,
        m_shortSellNumShow, m_shortSellBigPercent, m_shortSellPercent, m_shortSellAmount, m_shortSellAmountShow,
        m_shortSellAvgPrice;
};

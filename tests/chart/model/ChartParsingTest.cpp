// Chart answers to records: running volume, amount and average of time-sharing and five-day
// minutes, A-share lots and Hong Kong index turnover, K-line averages, minute bars' trading-day
// running values (over-midnight futures included) and the separator classes.
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "proto/chart_data.pb.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Milliseconds of a UTC+8 wall-clock time.
qint64 parsingAt8(int y, int mo, int d, int h, int mi, int s = 0)
{
    // The zone is a fixed offset of 28800 seconds, so the result depends neither on the time zone
    // of the machine running the test nor on daylight saving.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
}
// The messages carry timestamps as decimal text, so the milliseconds go in as a string.
std::string ms(qint64 v) { return std::to_string(v); }

// The second argument is ignored: the stock type comes from the fourth and is 3 when a caller
// leaves it out, so entity(0, 3, 5) and entity(0, 0, 5) build equal charts. The tests pass
// chartType 1 to the five-day parser, 2 to the K-line parser and 5 to the minute-bar parser.
std::shared_ptr<KLineChartEntity> entity(qint64 market, qint64 /*type*/, qint64 chartType, qint64 stockType = 3)
{
    auto e = std::make_shared<KLineChartEntity>();
    e->stockModel = std::make_shared<QVStockModel>(charttest::security(market, stockType));
    e->entityType = chartType;
    return e;
}

// Fills a row the caller has just added. The message keeps ownership of the row, so the pointer
// must not outlive the answer. High and low are not set here; a test that needs them sets them
// itself. With the timestamp left empty, the parser has just the time text to go by.
void minute(HqMinuteLineDataVO* m, const char* time, const char* price, const char* volume, const char* turnover,
            const std::string& timestamp = {}, const char* avg = "")
{
    m->set_klinedatetime(time);
    m->set_price(price);
    m->set_volume(volume);
    m->set_turnover(turnover);
    m->set_timestamp(timestamp);
    m->set_avgprice(avg);
}

TEST(ChartParsing, TimeSharingRunningValues)
{
    HqMinuteLineDataResponse answer;
    minute(answer.add_data(), "0930", "10.00", "0", "0");
    minute(answer.add_data(), "0931", "10.50", "200", "2100");
    // Two irregular inputs in one row: a time that already has its colon, which must not gain a
    // second one, and a negative volume.
    minute(answer.add_data(), "09:32", "11.00", "-300", "0");
    minute(answer.add_data(), "0933", "12.00", "100", "1200");
    // The previous close passed here serves the first record twice, as its yClose and as its
    // average while there is no volume to divide by. The second record then takes the first row's
    // price text, "10.00", as its yClose.
    const auto records = KLineCommon::_parseTimeChartTradeData(answer.data(), 0, false, QStringLiteral("9.5"));
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0]->date, "09:30");
    EXPECT_EQ(records[2]->date, "09:32");
    EXPECT_EQ(records[0]->avgPrice, "9.500000"); // before the first volume: the previous close
    EXPECT_EQ(records[0]->sumVol, "0");
    EXPECT_EQ(records[0]->yClose, "9.5");
    EXPECT_EQ(records[1]->yClose, "10.00");
    EXPECT_EQ(records[2]->volume, "0"); // negative volume counts as 0
    // The sum runs 0, 200, 200, 300. Without the clamp, -300 would bring it to 200 - 300 + 100 = 0
    // and leave the average with nothing to divide by.
    EXPECT_EQ(records[3]->sumVol, "300");
    EXPECT_EQ(records[3]->sumAvg, "3300"); // 10.5*200 + 12*100: a sum, not an average
    // 3300 / 300, written with six decimals.
    EXPECT_EQ(records[3]->avgPrice, "11.000000");
    // The turnovers, 2100 + 0 + 1200, come to the same figure as price times volume in this data.
    EXPECT_EQ(records[3]->sumAmount, "3300");
    EXPECT_FALSE(records[3]->serverAvgPrice);
}

// Runs one row through both minute parsers, because they share the lot and index rules but treat a
// negative volume differently. The second half checks when the server's average replaces the
// computed one.
TEST(ChartParsing, VolumesByMarketAndServerAverage)
{
    struct Case {
        qint64 market;
        bool hkIndex;
        const char* volume;
        const char* turnover;
        const char* timeSharing; // record volume of the time-sharing parser
        const char* fiveDay;     // of the five-day parser
        const char* fiveDayAmount;
    };
    // 250 shares are 2.5 lots and become 2. For -150 the quotient -1.5 is cut towards zero to -1,
    // where rounding down would give -2. In the index row the turnover moves into the volume, and
    // the five-day amount is then 0.
    const Case cases[] = {
        {1, false, "250", "2500", "2", "2", "2500"},        // A-shares in lots of 100
        {1, false, "-150", "0", "0", "-1", "0"},            // truncated, then clamped only in time-sharing
        {0, true, "0", "987654", "987654", "987654", "0"},  // Hong Kong index: turnover as volume
        {2, false, "7", "70", "7", "7", "70"},
    };
    for (const Case& c : cases) {
        HqMinuteLineDataResponse ts;
        minute(ts.add_data(), "0931", "10", c.volume, c.turnover);
        EXPECT_EQ(KLineCommon::_parseTimeChartTradeData(ts.data(), c.market, c.hkIndex, "10")[0]->volume, c.timeSharing)
            << c.market << c.volume;
        HqFiveDayDataResponse five;
        HqFiveDayDataVO* day = five.add_data();
        day->set_date("20260105");
        minute(day->add_data(), "0931", "10", c.volume, c.turnover);
        // The temporary chart lives until the end of this statement, so the returned days must not
        // depend on it afterwards.
        const auto days = KLineCommon::_parseFiveDayTimeChartTradeData(five.data(), entity(c.market, 3, 1).get(), c.hkIndex);
        // A parser can return null, and the ASSERT leaves the test before the lines below
        // dereference it.
        ASSERT_TRUE(days);
        EXPECT_EQ((*days)[0]->records[0]->volume, c.fiveDay) << c.market << c.volume;
        EXPECT_EQ((*days)[0]->records[0]->amount, c.fiveDayAmount);
    }

    // The first row brings an average and the second does not. The second record must still count
    // as server-averaged: a computed value would be (1000 + 1100) / 200 = 10.5 and would mix two
    // sources in one line.
    HqMinuteLineDataResponse server;
    minute(server.add_data(), "0931", "10", "100", "1000", {}, "10.01");
    minute(server.add_data(), "0932", "11", "100", "1100", {}, "");
    const auto records = KLineCommon::_parseTimeChartTradeData(server.data(), 0, false, "10");
    EXPECT_EQ(records[1]->avgPrice, ""); // the server's text, empty as sent
    EXPECT_TRUE(records[1]->serverAvgPrice);
}

TEST(ChartParsing, FiveDayDatesAndAverage)
{
    HqFiveDayDataResponse answer;
    HqFiveDayDataVO* day = answer.add_data();
    day->set_date("20260105");
    day->set_zsj("9.9");
    // The first row has a timestamp, the second just the day's date and "0931". Both routes must
    // give the same label, "01/05 09:31".
    minute(day->add_data(), "0931", "10", "0", "0", ms(parsingAt8(2026, 1, 5, 9, 31)));
    minute(day->add_data(), "0931", "10", "0", "0");
    const auto days = KLineCommon::_parseFiveDayTimeChartTradeData(answer.data(), entity(0, 3, 1).get(), false);
    ASSERT_TRUE(days);
    EXPECT_EQ((*days)[0]->yClose, "9.9");
    EXPECT_EQ((*days)[0]->records[0]->date, "01/05 09:31");
    EXPECT_EQ((*days)[0]->records[1]->date, "01/05 09:31");
    // Unlike the time-sharing parser, which falls back on the previous close, this one starts from
    // the minute's price, so the day's 9.9 does not show up here.
    EXPECT_EQ((*days)[0]->records[0]->avgPrice, "10.000000"); // its own price before any volume
    // The parser leaves the minute's previous price null; reCalculatefiveTimeChartIncreaseData
    // fills it when the days are taken into a chart.
    EXPECT_TRUE((*days)[0]->records[0]->yClose.isNull());

    HqFiveDayDataResponse empty;
    // No rows give a null result rather than an empty list, so callers have to test it before use.
    EXPECT_FALSE(KLineCommon::_parseFiveDayTimeChartTradeData(empty.data(), entity(0, 3, 1).get(), false));

    // A US security's minutes tell New York time, as its time-sharing chart does.
    HqFiveDayDataResponse us;
    HqFiveDayDataVO* usDay = us.add_data();
    usDay->set_date("20261215");
    usDay->set_zsj("190");
    const QTimeZone newYork("America/New_York");
    // In December 09:31 in New York is 22:31 in UTC+8, so reading the timestamp on the Hong Kong
    // clock would label this minute "12/15 22:31".
    minute(usDay->add_data(), "0931", "190", "0", "0",
           ms(QDateTime(QDate(2026, 12, 15), QTime(9, 31), newYork).toMSecsSinceEpoch()));
    const auto usDays = KLineCommon::_parseFiveDayTimeChartTradeData(us.data(), entity(2, 3, 1).get(), false);
    ASSERT_TRUE(usDays);
    EXPECT_EQ((*usDays)[0]->records[0]->date, "12/15 09:31");
}

// A bar's average is turnover over volume, with the close standing in where that quotient is
// missing or meaningless. The text has four decimals, against six for the minute parsers.
TEST(ChartParsing, KlineAverages)
{
    struct Case {
        qint64 market;
        bool hkIndex;
        const char* volume;
        const char* turnover;
        const char* close;
        const char* avg;
    };
    // The first row is 10500 / 1000 = 10.5. In the A-share row the divisor is the raw 100000
    // shares, giving 10; dividing by the 1000 lots would give 1000. The zero-volume row must not
    // divide at all.
    const Case cases[] = {
        {0, false, "1000", "10500", "10.2", "10.5000"},
        {0, false, "0", "0", "10.2", "10.2000"},
        {1, false, "100000", "1000000", "9", "10.0000"}, // 1000 lots of 100 shares
        {0, true, "0", "5000000", "20000", "20000.0000"}, // index: the close stands in
    };
    for (const Case& c : cases) {
        HqHistoryQueryKlineResponse answer;
        HqKlineDataVo* b = answer.add_data();
        b->set_klinedate("2026-01-05");
        b->set_volume(c.volume);
        b->set_turnover(c.turnover);
        b->set_close(c.close);
        const auto bars = KLineCommon::_parseKlineTradeData(answer.data(), entity(c.market, 3, 2).get(), c.hkIndex);
        ASSERT_TRUE(bars);
        EXPECT_EQ((*bars)[0]->avgPrice, c.avg) << c.market << " " << c.volume;
    }
    HqHistoryQueryKlineResponse none;
    EXPECT_FALSE(KLineCommon::_parseKlineTradeData(none.data(), entity(0, 3, 2).get(), false));
}

// Five days taken into an empty chart: each minute keeps its range (the panes' KDJ reads it) and
// learns the price before it (the day's previous close for the first), which colours its volume.
TEST(ChartParsing, FiveDayMinutesKeepTheirRangeAndThePriceBefore)
{
    HqFiveDayDataResponse answer;
    // Both days have the same previous close, 9.9, and the first one ends at 10.1. The second
    // day's first minute must therefore read 9.9, which shows that the chain of prices restarts
    // with the day and does not run on from 10.1.
    for (const char* date : {"20260105", "20260106"}) {
        HqFiveDayDataVO* day = answer.add_data();
        day->set_date(date);
        day->set_zsj("9.9");
        for (const char* price : {"10", "10.2", "10.1"}) {
            HqMinuteLineDataVO* m = day->add_data();
            minute(m, "0931", price, "100", "1000");
            m->set_high("10.3");
            m->set_low("9.8");
        }
    }
    auto e = entity(0, 3, 1);
    const auto days = KLineCommon::_parseFiveDayTimeChartTradeData(answer.data(), e.get(), false);
    ASSERT_TRUE(days);
    // Takes the parsed days into the chart's fiveDayRecords, empty until now, and fills in each
    // minute's yClose. The checks below therefore read the chart and not the parser's result.
    KLineCommon::reCalculatefiveTimeChartIncreaseData(*days, e.get());
    ASSERT_EQ(e->fiveDayRecords.size(), 2);
    for (const auto& day : e->fiveDayRecords) {
        QStringList before, highs, lows;
        for (const auto& r : day->records) {
            before << r->yClose;
            highs << r->high;
            lows << r->low;
        }
        EXPECT_EQ(before, QStringList({"9.9", "10", "10.2"})) << day->date.toStdString();
        EXPECT_EQ(highs, QStringList({"10.3", "10.3", "10.3"}));
        EXPECT_EQ(lows, QStringList({"9.8", "9.8", "9.8"}));
    }
}

TEST(ChartParsing, MinuteBarsRunPerTradingDay)
{
    HqHistoryQueryMinuteResponse answer;
    // Passing 0 for t leaves the timestamp empty. The date text says 2016 while the timestamps say
    // 2026, so the year in a record's date tells which of the two the parser used.
    auto bar = [&](qint64 t, const char* high, const char* low, const char* volume, const char* turnover) {
        HqMinuteDataVo* b = answer.add_data();
        b->set_timestamp(t ? ms(t) : std::string());
        b->set_minutedate("201601050931");
        b->set_high(high);
        b->set_low(low);
        b->set_volume(volume);
        b->set_turnover(turnover);
    };
    bar(parsingAt8(2026, 1, 5, 9, 31), "10", "9", "100", "950.5");
    bar(parsingAt8(2026, 1, 5, 9, 32), "12", "9.5", "200", "2000");
    bar(parsingAt8(2026, 1, 5, 9, 33), "11", "8", "300", "3000");
    bar(parsingAt8(2026, 1, 6, 9, 31), "20", "19", "50", "1000");
    bar(0, "1", "1", "1", "1");
    auto e = entity(0, 3, 5);
    const auto bars = KLineCommon::_parseMinuteKlineDatas(answer.data(), e.get(), false);
    ASSERT_TRUE(bars);
    // The list holds base-class pointers and the cast is unchecked; it relies on the minute-bar
    // parser creating KLineChartRecordEntity records. The raw pointer is good as long as bars
    // holds the record.
    auto k = [&](int i) { return static_cast<KLineChartRecordEntity*>((*bars)[i].get()); };
    EXPECT_EQ(k(0)->date, "2026-01-05 09:31");
    EXPECT_EQ(k(2)->volumeNotCurrent, "600");
    // 950.5 + 2000 + 3000. The fraction shows that turnover is not summed as whole numbers.
    EXPECT_EQ(k(2)->turnOverNotCurrent, "5950.500000");
    // The extremes come from different bars: the high of 12 from the second, the low of 8 from the
    // third. Both are running values for the day, not the bar's own range, which is 11 to 8 here.
    EXPECT_EQ(k(2)->periodHigh, "12");
    EXPECT_EQ(k(2)->periodLow, "8");
    EXPECT_EQ(k(3)->volumeNotCurrent, "50"); // a new day restarts
    EXPECT_EQ(k(3)->periodLow, "19");
    EXPECT_EQ(k(4)->date, "201601050931"); // no timestamp: the server's text
    // Separators: a new month on the first bar, nothing within the day, a new day.
    QList<qint64> seps;
    // Stops before the fifth bar, which has no timestamp and so no clock time in the dashed form.
    for (int i = 0; i < 4; ++i)
        seps << k(i)->sepType;
    EXPECT_EQ(seps, (QList<qint64>{5, 0, 0, 3}));

    // A day K-line is left alone.
    auto day = entity(0, 3, 2);
    KLineCommon::_reCalculateForKLineIncreaseData(*bars, day.get());
}

TEST(ChartParsing, OverMidnightFuturesKeepTheirTradingDay)
{
    // A Hong Kong futures contract with a night session: bars up to 03:00 belong to the day that
    // began the evening before.
    auto e = entity(0, 3, 5, 1000);
    ASSERT_TRUE(KLineCommon::isTradingTimeOverDay(0, 1000));
    const auto day = KLineCommon::_tradingTimePeriod(0, 1000, 1, false, false, false);
    ASSERT_TRUE(day);
    // The session start is read from the trading periods instead of being written out, so the bars
    // below stay on the boundary if the table changes.
    const int sh = (*day)[0].startHour, sm = (*day)[0].startMinute;
    HqHistoryQueryMinuteResponse answer;
    // The first four bars run from one session start to the next morning; the fifth falls exactly
    // on the next start and must open a new day. The last follows after a day without bars.
    const qint64 times[] = {parsingAt8(2026, 1, 5, sh, sm), parsingAt8(2026, 1, 5, 23, 59), parsingAt8(2026, 1, 6, 0, 0),
                            parsingAt8(2026, 1, 6, 9, 15), parsingAt8(2026, 1, 6, sh, sm), parsingAt8(2026, 1, 8, 18, 5)};
    for (qint64 t : times) {
        HqMinuteDataVo* b = answer.add_data();
        b->set_timestamp(ms(t));
        b->set_volume("10");
    }
    const auto bars = KLineCommon::_parseMinuteKlineDatas(answer.data(), e.get(), false);
    ASSERT_TRUE(bars);
    QStringList running;
    for (const auto& r : *bars)
        running << static_cast<KLineChartRecordEntity*>(r.get())->volumeNotCurrent;
    // With 10 in each bar, the running volume is ten times the number of bars so far in the
    // trading day. Splitting at midnight would restart at the third bar and give 10, 20, 10, 20,
    // 30, 10.
    EXPECT_EQ(running, QStringList({"10", "20", "30", "40", "10", "10"}));
}

// US minute bars keep the running values of their exchange's day: a New York session crosses
// midnight in UTC+8 without starting a new day, and the US futures' evening opens (New York or
// Chicago time) start one.
TEST(ChartParsing, UsMinuteBarsRunOverTheirExchangeDay)
{
    const QTimeZone newYork("America/New_York"), chicago("America/Chicago");
    struct Case {
        const char* what;
        qint64 stockType;
        QTimeZone zone;
        QList<QDateTime> at;
        QStringList running;
    };
    // In the first row 10:30 and 11:01 in New York are 23:30 and 00:01 in UTC+8. The futures rows
    // cross midnight on their own exchange's clock between the first two bars and still count as
    // one day; there the evening open ends it, in Chicago at 17:00 itself.
    const Case cases[] = {
        {"stock across midnight in UTC+8", 0, newYork,
         {QDateTime(QDate(2026, 12, 15), QTime(10, 30), newYork), QDateTime(QDate(2026, 12, 15), QTime(11, 1), newYork),
          QDateTime(QDate(2026, 12, 15), QTime(15, 59), newYork), QDateTime(QDate(2026, 12, 16), QTime(9, 31), newYork)},
         {"10", "20", "30", "10"}},
        {"New York futures from 18:01", 2200, newYork,
         {QDateTime(QDate(2026, 12, 14), QTime(20, 0), newYork), QDateTime(QDate(2026, 12, 15), QTime(10, 0), newYork),
          QDateTime(QDate(2026, 12, 15), QTime(16, 59), newYork), QDateTime(QDate(2026, 12, 15), QTime(18, 1), newYork)},
         {"10", "20", "30", "10"}},
        {"Chicago futures from 17:00", 2212, chicago,
         {QDateTime(QDate(2026, 12, 14), QTime(17, 0), chicago), QDateTime(QDate(2026, 12, 15), QTime(8, 0), chicago),
          QDateTime(QDate(2026, 12, 15), QTime(15, 59), chicago), QDateTime(QDate(2026, 12, 15), QTime(17, 0), chicago)},
         {"10", "20", "30", "10"}},
    };
    for (const Case& c : cases) {
        HqHistoryQueryMinuteResponse answer;
        // The highs fall 20, 19, 18, 17, so the first three bars keep the day's 20. Had the day
        // not restarted, the fourth would read 20 as well instead of its own 17.
        int high = 20;
        for (const QDateTime& t : c.at) {
            HqMinuteDataVo* b = answer.add_data();
            b->set_timestamp(ms(t.toMSecsSinceEpoch()));
            b->set_volume("10");
            b->set_high(std::to_string(high--));
            b->set_low("5");
        }
        auto e = entity(2, 0, 5, c.stockType);
        const auto bars = KLineCommon::_parseMinuteKlineDatas(answer.data(), e.get(), false);
        ASSERT_TRUE(bars) << c.what;
        QStringList running, highs;
        for (const auto& r : *bars) {
            running << static_cast<KLineChartRecordEntity*>(r.get())->volumeNotCurrent;
            highs << static_cast<KLineChartRecordEntity*>(r.get())->periodHigh;
        }
        EXPECT_EQ(running, c.running) << c.what;
        EXPECT_EQ(highs, QStringList({"20", "20", "20", "17"})) << c.what; // the day's highest so far
    }
}

TEST(ChartParsing, MinuteBarSeparatorsFollowTheClock)
{
    HqHistoryQueryMinuteResponse answer;
    // Bar by bar: 10:00 comes first and gets the month class 5, 10:01 opens an hour (2), 10:31 a
    // half hour (1), and 10:32 nothing (0). The next date is in February (5), the one after is
    // just a new day (3), then 11:01 is an hour again (2).
    const qint64 times[] = {parsingAt8(2026, 1, 30, 10, 0), parsingAt8(2026, 1, 30, 10, 1), parsingAt8(2026, 1, 30, 10, 31),
                            parsingAt8(2026, 1, 30, 10, 32), parsingAt8(2026, 2, 2, 9, 31), parsingAt8(2026, 2, 3, 10, 1),
                            parsingAt8(2026, 2, 3, 11, 1)};
    for (qint64 t : times) {
        HqMinuteDataVo* b = answer.add_data();
        b->set_timestamp(ms(t));
        b->set_volume("10");
    }
    auto e = entity(0, 3, 5);
    const auto bars = KLineCommon::_parseMinuteKlineDatas(answer.data(), e.get(), false);
    ASSERT_TRUE(bars);
    QList<qint64> seps;
    for (const auto& r : *bars)
        seps << static_cast<KLineChartRecordEntity*>(r.get())->sepType;
    // One class per bar, the largest boundary winning: the bar of 3 February at 10:01 also opens
    // an hour, yet it reads 3 and not 2.
    EXPECT_EQ(seps, (QList<qint64>{5, 2, 1, 0, 5, 3, 2}));
    EXPECT_EQ(static_cast<KLineChartRecordEntity*>((*bars)[1].get())->date, "2026-01-30 10:01");
}

// A minute bar's time is its market's own clock: New York for a US stock (winter and summer
// alike), UTC+8 in Hong Kong; the day separators fall where the market's days change.
TEST(ChartParsing, MinuteBarsTellTheTimeOfTheirMarket)
{
    struct Case {
        qint64 market;
        QDateTime at;
        const char* date;
    };
    const QTimeZone newYork("America/New_York");
    // New York is five hours behind UTC in December and four in July, so a fixed offset would miss
    // one of the two 09:31 rows by an hour. 15:59 is already 04:59 of the next day in UTC+8, which
    // would change the date too.
    const Case cases[] = {
        {2, QDateTime(QDate(2026, 12, 15), QTime(9, 31), newYork), "2026-12-15 09:31"},
        {2, QDateTime(QDate(2026, 12, 15), QTime(15, 59), newYork), "2026-12-15 15:59"},
        {2, QDateTime(QDate(2026, 7, 15), QTime(9, 31), newYork), "2026-07-15 09:31"},
        {0, QDateTime(QDate(2026, 12, 15), QTime(9, 31), QTimeZone(8 * 3600)), "2026-12-15 09:31"},
    };
    for (const Case& c : cases) {
        HqHistoryQueryMinuteResponse answer;
        HqMinuteDataVo* b = answer.add_data();
        b->set_timestamp(ms(c.at.toMSecsSinceEpoch()));
        b->set_volume("10");
        auto e = entity(c.market, 0, 5, 0);
        const auto bars = KLineCommon::_parseMinuteKlineDatas(answer.data(), e.get(), false);
        ASSERT_TRUE(bars);
        EXPECT_EQ(static_cast<KLineChartRecordEntity*>((*bars)[0].get())->date, c.date) << c.market;
    }
    // A US session crosses midnight in Beijing but not in New York: one day, no day separator.
    HqHistoryQueryMinuteResponse session;
    for (const QTime t : {QTime(10, 30), QTime(11, 1), QTime(12, 30)}) {
        HqMinuteDataVo* b = session.add_data();
        b->set_timestamp(ms(QDateTime(QDate(2026, 12, 15), t, newYork).toMSecsSinceEpoch()));
        b->set_volume("10");
    }
    auto us = entity(2, 0, 5, 0);
    const auto bars = KLineCommon::_parseMinuteKlineDatas(session.data(), us.get(), false);
    ASSERT_TRUE(bars);
    QList<qint64> seps;
    for (const auto& r : *bars)
        seps << static_cast<KLineChartRecordEntity*>(r.get())->sepType;
    // On the UTC+8 clock the second bar would be a new day, class 3, instead of a new hour. The
    // third gets 0 although the hour moved from 11 to 12: 12:30 is not the first minute of an hour
    // or half hour.
    EXPECT_EQ(seps, (QList<qint64>{5, 2, 0}));
}

TEST(ChartParsing, SeparatorClasses)
{
    // Month and year go in as those of the bar before and come back updated, so the calls below
    // depend on their order. Setting the month to "12" prepares the step from 2024 into 2025.
    QString month = QStringLiteral("03"), year = QStringLiteral("2024");
    EXPECT_EQ(KLineCommon::_sepTypeWithData("2024-04-01", &month, &year, 2), 6);
    month = "12";
    EXPECT_EQ(KLineCommon::_sepTypeWithData("2025-01-02", &month, &year, 2), 11);
    // Empty month and year stand for no bar before, so the date opens a year. The year classes
    // differ: 8 here for 2021, 11 above for 2025.
    QString m2, y2;
    EXPECT_EQ(KLineCommon::_sepTypeWithData("2021-06-30", &m2, &y2, 2), 8);
    EXPECT_EQ(y2, "2021");
    // The same date again, now with 2021 already held and chart type 11: the year is no longer
    // new, and the class falls from 8 to 3.
    EXPECT_EQ(KLineCommon::_sepTypeWithData("2021-06-30", &m2, &y2, 11), 3);
    // Copied before the call, since the function writes through its pointers. A date without
    // dashes must give 0 and leave the held year as it was, or the next bar would be compared with
    // a wrong one.
    QString before = y2;
    EXPECT_EQ(KLineCommon::_sepTypeWithData("20210630", &m2, &y2, 2), 0);
    EXPECT_EQ(y2, before);

    // The same in-out scheme for minutes, with hour, day and month. 05-17 stays within the held
    // day, so the first two calls depend on the time; 05-18 changes the day, which outranks its
    // 10:31.
    QString h, d = QStringLiteral("17"), mo = QStringLiteral("05");
    EXPECT_EQ(KLineCommon::_sepTypeMinuteKlineWithData("05-17 10:01 x", &h, &d, &mo, 5, 0), 2);
    EXPECT_EQ(KLineCommon::_sepTypeMinuteKlineWithData("05-17 10:31 x", &h, &d, &mo, 5, 0), 1);
    EXPECT_EQ(KLineCommon::_sepTypeMinuteKlineWithData("05-18 10:31 x", &h, &d, &mo, 5, 0), 3);
    // With a year in front the text gives 0, although the same moment without it has just given 3.
    EXPECT_EQ(KLineCommon::_sepTypeMinuteKlineWithData("2024-05-18 10:31", &h, &d, &mo, 5, 0), 0);
}

// Pages are parsed one at a time, so each page's first bar opens a year or a month. Merged with
// the bars held, the bar after the seam takes its separator from the bar before it: the newest
// bar of a refresh draws no line of its own, and an older page's start leaves the held first bar
// a plain day boundary.
TEST(ChartParsing, SeparatorsContinueAcrossMergedPages)
{
    const auto sepsOf = [](const KLineCommon::ChartRecords& records) {
        QList<qint64> seps;
        for (const auto& r : records)
            seps << static_cast<KLineChartRecordEntity*>(r.get())->sepType;
        return seps;
    };
    auto minutes = entity(0, 0, 5, 0);
    const auto minutePage = [&](const QList<QDateTime>& at) {
        HqHistoryQueryMinuteResponse answer;
        for (const QDateTime& t : at) {
            HqMinuteDataVo* b = answer.add_data();
            b->set_timestamp(ms(t.toMSecsSinceEpoch()));
            b->set_volume("10");
        }
        // Returns a copy of the list, so the page outlives the parser's result; the records
        // themselves are shared.
        return *KLineCommon::_parseMinuteKlineDatas(answer.data(), minutes.get(), false);
    };
    const QTimeZone hk(8 * 3600);
    const auto at = [&](int d, int h, int m) { return QDateTime(QDate(2026, 12, d), QTime(h, m), hk); };
    KLineCommon::ChartRecords held = minutePage({at(29, 10, 30), at(29, 10, 31)});
    ASSERT_EQ(sepsOf(held), (QList<qint64>{5, 1}));
    const struct {
        // In the second case the page repeats 10:31, which is already held. Two held bars and two
        // new ones therefore give three classes, not four, and 11:01 gets the hour class.
        const char* what;
        QList<QDateTime> page;
        QList<qint64> seps;
    } minuteCases[] = {
        {"a new minute after the held ones", {at(29, 10, 32)}, {5, 1, 0}},
        {"the held last minute again, then a new hour", {at(29, 10, 31), at(29, 11, 1)}, {5, 1, 2}},
    };
    for (const auto& c : minuteCases) {
        // The merge changes the list passed as its second argument, so each case starts from its
        // own copy. The copy has its own list but points to the same records as held.
        KLineCommon::ChartRecords current = held;
        EXPECT_EQ(sepsOf(KLineCommon::reCalculateKlineIncreaseData(minutePage(c.page), current, minutes.get())), c.seps)
            << c.what;
    }
    const KLineCommon::ChartRecords older = minutePage({at(28, 15, 59)});
    // Parsed afresh, because the cases above worked on the records that held points to.
    KLineCommon::ChartRecords current = minutePage({at(29, 10, 30), at(29, 10, 31)});
    // The page is still the first argument although its bar is older, and it ends up in front. The
    // held 10:30 bar falls from 5 to 3, while 10:31 keeps its half-hour class.
    EXPECT_EQ(sepsOf(KLineCommon::reCalculateKlineIncreaseData(older, current, minutes.get())),
              (QList<qint64>{5, 3, 1}));

    auto days = entity(0, 0, 2, 0);
    const auto dayPage = [&](const QList<const char*>& dates) {
        HqHistoryQueryKlineResponse answer;
        for (const char* d : dates) {
            HqKlineDataVo* b = answer.add_data();
            b->set_klinedate(d);
            const QDate date = QDate::fromString(QString::fromLatin1(d), QStringLiteral("yyyy-MM-dd"));
            b->set_timestamp(ms(QDateTime(date, QTime(0, 0), hk).toMSecsSinceEpoch()));
            b->set_close("1");
        }
        return *KLineCommon::_parseKlineTradeData(answer.data(), days.get(), false);
    };
    KLineCommon::ChartRecords heldDays = dayPage({"2026-11-27", "2026-12-28"});
    // Parsed alone, the first day opens a year (9 for 2026) and 28 December a month (5).
    ASSERT_EQ(sepsOf(heldDays), (QList<qint64>{9, 5}));
    // heldDays goes in directly and takes up 29 December. The next merge builds on that, which is
    // why it expects four bars and not three.
    EXPECT_EQ(sepsOf(KLineCommon::reCalculateKlineIncreaseData(dayPage({"2026-12-29"}), heldDays, days.get())),
              (QList<qint64>{9, 5, 3}));
    EXPECT_EQ(sepsOf(KLineCommon::reCalculateKlineIncreaseData(dayPage({"2027-01-04"}), heldDays, days.get())),
              (QList<qint64>{9, 5, 3, 8})); // a new year after the seam stays a year (2027: odd, not 3 or 5)
}

} // namespace

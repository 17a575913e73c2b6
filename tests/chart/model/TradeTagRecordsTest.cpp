// The user's order and trade tag records (parsing, US exchange time, kinds, the order model) and
// the request side of the tags on a chart host (interval, K-line paging, order-list arguments).
#include "chart/model/ChartTradeTags.h"
#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "net/trade/UserTradeModel.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Feeds server JSON and hand-built chart entities to the parsers and to the request flow, and
// compares the results with literal values. The record tests need no setup: a date and time on the
// server's UTC+8 clock go in, and exchange-clock texts or an empty optional come out. The flow
// tests share a fixture whose clock is a plain variable and whose port callbacks write requests
// into a string list, so the order of passes and clock steps within a test matters. The last test
// checks the argument map built for an order list.
struct ReduceCase {
    const char* date;
    const char* time;
    qint64 market;
    qint64 stockType;
    const char* expected; // nullptr: no conversion
};

} // namespace

// Each US row goes through UTC: 2024-03-11 02:15 at UTC+8 is 18:15 UTC the day before, which New
// York at UTC-4 shows as 14:15. A time given without seconds comes out without them. On 2024-11-03
// both 13:30 and 14:30 give 01:30, because that hour occurs twice, so a result cannot be turned
// back into one server time. Some rejected rows have the right length, such as +024-03-11 and
// 2:15:000, so a length check alone would not do.
TEST(TradeTagRecords, ServerTimesBecomeExchangeTime)
{
    // 2209 is a stock type on US central time.
    const ReduceCase cases[] = {
        {"2024-03-11", "02:15:00", 2, 0, "2024-03-10 14:15:00"},
        {"2024-01-01", "08:00", 2, 0, "2023-12-31 19:00"},
        {"2024-07-01", "10:00:00", 2, 2209, "2024-06-30 21:00:00"},
        {"2024-01-15", "10:00:00", 2, 2209, "2024-01-14 20:00:00"},
        // Around each change the exchange's own clock decides, not the server's calendar day:
        // New York moved forward at 2024-03-10 07:00 UTC (15:00 UTC+8).
        {"2024-03-10", "14:30:00", 2, 0, "2024-03-10 01:30:00"},
        {"2024-03-10", "15:30:00", 2, 0, "2024-03-10 03:30:00"},
        // and back at 2024-11-03 06:00 UTC (14:00 UTC+8).
        {"2024-11-03", "13:30:00", 2, 0, "2024-11-03 01:30:00"},
        {"2024-11-03", "14:30:00", 2, 0, "2024-11-03 01:30:00"},
        {"2025-03-09", "16:00:00", 2, 0, "2025-03-09 04:00:00"},
        {"2025-11-02", "12:00:00", 2, 0, "2025-11-02 00:00:00"},
        {"2026-03-08", "14:00:00", 2, 0, "2026-03-08 01:00:00"},
        {"2026-03-08", "16:00:00", 2, 0, "2026-03-08 04:00:00"},
        {"2026-11-01", "15:00:00", 2, 0, "2026-11-01 02:00:00"},
        // Other markets keep the time; malformed texts do not convert.
        {"2024-03-11", "02:15:00", 0, 0, "2024-03-11 02:15:00"},
        {"2024-03-11", "9:30", 2, 0, nullptr},
        {"2024-3-1", "09:30:00", 2, 0, nullptr},
        {"2024-03-11", "", 2, 0, nullptr},
        {"2024-xx-11", "09:30:00", 2, 0, nullptr},
        {"14655-03-1", "02:15:00", 2, 0, nullptr},
        {"+024-03-11", "02:15:00", 2, 0, nullptr},
        {"0212-01-01", "08:00", 2, 0, nullptr},
        {"2024-03-11", "2:15:000", 2, 0, nullptr},
    };
    for (const ReduceCase& c : cases) {
        const auto out = KTimeEntrustInfoObj::reduceDate(QString::fromLatin1(c.date), QString::fromLatin1(c.time),
                                                         c.market, c.stockType);
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        // A null expected text is handled first, since comparing a std::string with a null pointer
        // is undefined.
        if (!c.expected) {
            EXPECT_FALSE(out.has_value());
        } else {
            // ASSERT leaves the test on failure, which keeps the next line from dereferencing an
            // empty optional.
            ASSERT_TRUE(out.has_value());
            EXPECT_EQ(out->toStdString(), c.expected);
        }
    }
    // Two digits are a minimum, not a fixed width: 7 is padded, while 2024 passes through uncut,
    // so the same helper can write a year.
    EXPECT_EQ(KTimeEntrustInfoObj::twoBit(7), u"07");
    EXPECT_EQ(KTimeEntrustInfoObj::twoBit(12), u"12");
    EXPECT_EQ(KTimeEntrustInfoObj::twoBit(2024), u"2024");
}

// The same JSON is parsed twice, with the second argument true for the five-day form and false for
// the K-line form, to show which changes belong to the five-day form.
TEST(TradeTagRecords, FiveDayListSplitsMixedEntriesAndConvertsUsTimes)
{
    // X is the first entry and Y the second. X at 22:31 UTC+8 is 10:31 in New York on the same
    // day; Y at 02:15 on the 12th falls back to 14:15 on the 11th. Counts come both as a number
    // and as text.
    const QJsonArray list{
        QJsonObject{{"tradeDate", "2024-03-11"}, {"tradeTime", "22:31"}, {"tradeFlag", "B"},
                    {"buy", QJsonObject{{"avgPrice", "10.5"}, {"count", 200}}}},
        QJsonObject{{"tradeDate", "2024-03-12"}, {"tradeTime", "02:15:00"}, {"tradeFlag", "T"},
                    {"buy", QJsonObject{{"avgPrice", "10.1"}, {"count", "100"}}},
                    {"sell", QJsonObject{{"avgPrice", "10.3"}, {"count", "300"}}}},
    };
    const auto five = KTimeTradeInfoObj::parseKTradeData(list, true, 2, 0);
    ASSERT_TRUE(five.has_value());
    ASSERT_EQ(five->size(), 3);
    // Y as "B", a copy of Y as "S", then X; both halves carry both sides.
    EXPECT_EQ((*five)[0]->tradeFlag, u"B");
    EXPECT_EQ((*five)[1]->tradeFlag, u"S");
    for (int i : {0, 1}) {
        EXPECT_EQ((*five)[i]->tradeDate, u"2024-03-11");
        EXPECT_EQ((*five)[i]->tradeTime, u"14:15:00");
        EXPECT_EQ((*five)[i]->buyCount, 100);
        EXPECT_EQ((*five)[i]->sellAvgPrice, u"10.3");
        EXPECT_EQ((*five)[i]->sellCount, 300);
    }
    // The halves must be two separate records: one shared object could not hold "B" and "S" at
    // once.
    EXPECT_NE((*five)[0], (*five)[1]);
    EXPECT_EQ((*five)[2]->tradeTime, u"10:31");
    // X has no "sell" object, which reads as a count of 0 and a null price, not merely an empty
    // one.
    EXPECT_EQ((*five)[2]->sellCount, 0);
    EXPECT_TRUE((*five)[2]->sellAvgPrice.isNull());

    // The K-line list keeps server dates and "T" entries.
    const auto kline = KTimeTradeInfoObj::parseKTradeData(list, false, 2, 0);
    // Y is not split here, so two entries give two records, and the later trade again comes first.
    // Its date stays the 12th, where the five-day form gave the 11th.
    ASSERT_EQ(kline->size(), 2);
    EXPECT_EQ((*kline)[0]->tradeFlag, u"T");
    EXPECT_EQ((*kline)[0]->tradeDate, u"2024-03-12");

    // An empty array, a null value and an object wrapping a good list all give no result; the list
    // is not looked for inside an object.
    EXPECT_FALSE(KTimeTradeInfoObj::parseKTradeData(QJsonArray(), true, 2, 0).has_value());
    EXPECT_FALSE(KTimeTradeInfoObj::parseKTradeData(QJsonValue(), false, 0, 0).has_value());
    EXPECT_FALSE(KTimeTradeInfoObj::parseKTradeData(QJsonObject{{"list", list}}, false, 0, 0).has_value());
}

TEST(TradeTagRecords, OrderListKindsAndOrderModel)
{
    struct KindCase {
        const char* side;
        const char* status;
        qint64 kind;
    };
    // Side and status decide together: status "T" gives 8 for side "1" and side "2" alike, while
    // otherwise side "1" gives 4 or 6 here and side "2" gives 3 or 5.
    const KindCase kinds[] = {{"3", "8", 2}, {"2", "A", 5}, {"1", "T", 8}, {"2", "T", 8}, {"2", "5", 3},
                              {"1", "4", 6}, {"4", "7", 7}, {"1", "E", 6}, {"1", "2", 4}, {"2", "9", 5}};
    for (const KindCase& c : kinds) {
        KTimeEntrustInfoObj o;
        o.entrustBs = QString::fromLatin1(c.side);
        o.status = QString::fromLatin1(c.status);
        EXPECT_EQ(KTimeEntrustInfoObj::tradeType(o), c.kind) << c.side << " " << c.status;
    }

    // The last argument comes back as the dataType of the parsed orders, so that field is taken
    // from the security and not from the JSON.
    const QVStockModel us = charttest::security(2, 0, QStringLiteral("AAPL.US"), QStringLiteral("20000"));
    const QJsonArray list{QJsonObject{{"entrustId", "E1"},       {"stockCode", "AAPL"},
                                      {"entrustBs", "1"},        {"status", "2"},
                                      {"entrustDate", "2024-03-11"}, {"entrustTime", "22:31:05"},
                                      {"businessDate", "2024-3-11"}, {"businessTime", "22:31:05"},
                                      {"sessionType", 3},        {"canBeCanceled", "1"},
                                      {"queryParamStr", "q=1"},  {"entrustPrice", "170.5"}}};
    const auto orders = KTimeEntrustInfoObj::parseTimeEntrustData(list, us);
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders[0]->dataType, u"20000");
    EXPECT_EQ(orders[0]->entrustDate, u"2024-03-11");
    // 22:31:05 at UTC+8 is 14:31:05 UTC, and New York has been at UTC-4 since the day before.
    EXPECT_EQ(orders[0]->entrustTime, u"10:31:05");
    // A pair that does not convert keeps the server's texts.
    EXPECT_EQ(orders[0]->businessDate, u"2024-3-11");
    // The time is well formed but stays as sent because its date 2024-3-11 is not; shifting one of
    // the two would mix two clocks in one pair.
    EXPECT_EQ(orders[0]->businessTime, u"22:31:05");
    EXPECT_EQ(orders[0]->sessionType, u"3");
    // Unlike the trade list parser, which returns an empty optional, this one answers an empty
    // array with an empty list.
    EXPECT_TRUE(KTimeEntrustInfoObj::parseTimeEntrustData(QJsonArray(), us).isEmpty());

    const UserTradeModel vo = orders[0]->orderVo();
    EXPECT_EQ(vo.stockCode(), u"AAPL");
    EXPECT_EQ(vo.entrustId(), u"E1");
    // The date follows entrustDate; businessDate would show here as 2024-3-11.
    EXPECT_EQ(vo.date(), u"2024-03-11");
    EXPECT_EQ(vo.queryParamStr(), u"q=1");
    EXPECT_EQ(vo.canBeCanceled(), 1);
    EXPECT_EQ(vo.entrustPrice(), u"170.5");
}

// ---------------------------------------------------------------- the host's requests

namespace {

struct TagFlowFixture : ::testing::Test {
    qv::ChartTradeTagFlow flow;
    // Time stands still until a test moves it, so the request interval can be checked without
    // waiting.
    QDateTime now = QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone::utc());
    QStringList sent;
    KLineChartEntity entity;

    void SetUp() override
    {
        flow.stock = charttest::security(0, 0, QStringLiteral("00700.HK"));
        flow.supportTradeTag = true;
        flow.shouShowDealData = [] { return true; };
        flow.tagPreference = [](int) { return true; };
        flow.clock = [this] { return now; };
        // The interval is in seconds: the tests step the clock by 2 to stay inside it and by 3 to
        // reach its end.
        flow.interval = [] { return qint64(3); };
        flow.port.reqTimeEntrustData = [this](const QString&, qint64, const QString& d) { sent << "orders " + d; };
        flow.port.reqFiveTimeTradeData = [this](const QString&, qint64, const QString& a, const QString& b) {
            sent << "five " + a + "-" + b;
        };
        // The text keeps the arguments in order as start date, direction, chart type and limit,
        // for example "k 20230414 0 2 500".
        flow.port.reqKTradeData = [this](const QString&, qint64, const QString& s, const QString& dir, qint64 type,
                                         qint64 limit) {
            sent << QStringLiteral("k %1 %2 %3 %4").arg(s, dir).arg(type).arg(limit);
        };
    }
    // Replaces the records with consecutive calendar days, weekends included, so bar i is
    // 2020-01-01 plus i days and the page limits in the tests can be worked out from the index.
    void dayBars(int count)
    {
        entity.records.clear();
        QDate d(2020, 1, 1);
        for (int i = 0; i < count; ++i) {
            auto bar = std::make_shared<KLineChartRecordEntity>();
            bar->date = d.addDays(i).toString(QStringLiteral("yyyyMMdd"));
            entity.records << bar;
        }
    }
};

} // namespace

TEST_F(TagFlowFixture, IntervalHoldsUnforcedPassesBack)
{
    flow.chartType = 0;
    auto minute = std::make_shared<KLineChartRecordEntity>();
    // 2026-12-18 09:30 UTC+8.
    minute->timestamp = QString::number(QDateTime(QDate(2026, 12, 18), QTime(1, 30), QTimeZone::utc()).toMSecsSinceEpoch());
    entity.records << minute;
    flow.reqEntrustAndTradeData(false, entity);
    now = now.addSecs(2);
    flow.reqEntrustAndTradeData(false, entity);
    EXPECT_EQ(sent, QStringList{"orders 20261218"});
    // An order event forces a pass at once.
    flow.reqEntrustAndTradeData(true, entity);
    EXPECT_EQ(sent.size(), 2);
    now = now.addSecs(3);
    flow.reqEntrustAndTradeData(false, entity);
    EXPECT_EQ(sent.size(), 3);

    // Minute, quarter and year charts ask nothing and draw nothing; futures take no tags.
    for (qint64 type : {5, 9, 11, 12}) {
        flow.chartType = type;
        // The pass is forced, so it is the chart type and not the interval that keeps the count at
        // 3.
        flow.reqEntrustAndTradeData(true, entity);
        EXPECT_FALSE(flow.shouldDrawTradeTag());
    }
    EXPECT_EQ(sent.size(), 3);
    flow.chartType = 0;
    // The chart type is back at 0, which did send before, so the stock type alone stops this
    // request.
    flow.stock = charttest::security(0, 2113, QStringLiteral("HSI2601.HK"));
    flow.reqEntrustAndTradeData(true, entity);
    EXPECT_EQ(sent.size(), 3);
    EXPECT_EQ(qv::ChartTradeTagFlow::tradeTypeFor(flow.stock), 3);
}

TEST_F(TagFlowFixture, KLinePagesWalkBackWithinTheTradedRange)
{
    flow.chartType = 2;
    dayBars(1200); // 20200101 .. 20230414
    flow.reqEntrustAndTradeData(true, entity);
    // No date range yet: two pages of 500.
    ASSERT_EQ(sent.size(), 2);
    // Pages start at the newest bar and step back by the limit: from index 1199 to 699, and to 199
    // once a third page is allowed.
    EXPECT_EQ(sent[0], "k " + entity.records[1199]->date + " 0 2 500");
    EXPECT_EQ(sent[1], "k " + entity.records[699]->date + " 0 2 500");
    // The range answer asks the module for a forced pass, which reaches the third page...
    sent.clear();
    EXPECT_TRUE(flow.dateRangeReceived(QStringLiteral("2019-06-01"), QStringLiteral("2023-04-14")));
    flow.reqEntrustAndTradeData(true, entity);
    EXPECT_EQ(sent.size(), 3);
    // ... but not pages that lie outside the traded days.
    sent.clear();
    // The first page covers bars 700 to 1199, that is 2021-12-01 to 2023-04-14, and so all of
    // 2022. The next would end at 2021-11-30, before the range, and is left out. This range is
    // written without dashes and the earlier one with them; both forms are accepted.
    flow.dateRangeReceived(QStringLiteral("20220101"), QStringLiteral("20221231"));
    flow.reqEntrustAndTradeData(true, entity);
    EXPECT_EQ(sent, QStringList{"k " + entity.records[1199]->date + " 0 2 500"});
    // A malformed bar date stops the walk.
    sent.clear();
    // With the range dropped, two pages would go out again, so the empty list below comes from the
    // bar date alone. The walk begins at that last bar, so not even a first page is sent.
    flow.clearTradeDates();
    entity.records.last()->date = QStringLiteral("2023-4-1");
    flow.reqEntrustAndTradeData(true, entity);
    EXPECT_TRUE(sent.isEmpty());
    // The factory stores the range only.
    flow.factoryRules = true;
    // False tells the caller that no further pass is wanted.
    EXPECT_FALSE(flow.dateRangeReceived(QStringLiteral("20220101"), QStringLiteral("20221231")));
}

// One request spans the first to the last day held; the gap between the 14th and the 18th does not
// split it.
TEST_F(TagFlowFixture, FiveDayAsksForItsDaysOnly)
{
    flow.chartType = 1;
    for (const char* d : {"20261214", "20261218"}) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->date = QString::fromLatin1(d);
        entity.fiveDayRecords << day;
    }
    flow.reqEntrustAndTradeData(true, entity);
    EXPECT_EQ(sent, QStringList{"five 20261214-20261218"});
    // Without trade-account data nothing goes out.
    flow.shouShowDealData = [] { return false; };
    // Forced again with the same days, so the missing account data is what stops both the request
    // and the drawing.
    flow.reqEntrustAndTradeData(true, entity);
    EXPECT_EQ(sent.size(), 1);
    EXPECT_FALSE(flow.shouldDrawTradeTag());
}

TEST(TradeTagOrderList, TabsAndDatesOfTheDetailsLink)
{
    KTimeTradeInfoObj trade;
    trade.tradeDate = QStringLiteral("2026-12-18");
    trade.entrustId = QStringLiteral("E9");
    const QVStockModel us = charttest::security(2, 0, QStringLiteral("AAPL.US"));
    const QVStockModel hk = charttest::security(0, 0, QStringLiteral("00700.HK"));
    const QDate today(2026, 12, 18);
    const auto at = [](int h, int m) { return QDateTime(QDate(2026, 12, 18), QTime(h, m)); };

    // US, today, no configured cut-off: 20:00.
    auto info = qv::ChartTradeTagFlow::orderListInfo(trade, 2, us, at(21, 0), today, {});
    // Tab 2 is the history and tab 0 the current day. At 21:00 the default cut-off has passed,
    // while 19:59 below is still before it.
    EXPECT_EQ(info.value("todayOrderTab").toInt(), 2);
    EXPECT_EQ(info.value("tradeType").toInt(), 2);
    EXPECT_EQ(info.value("startDate").toString(), u"2026/12/18");
    EXPECT_EQ(info.value("endDate").toString(), u"2026/12/18");
    EXPECT_EQ(info.value("entrustId").toString(), u"E9");
    EXPECT_EQ(info.value("screenIndex").toInt(), 1);
    EXPECT_EQ(qv::ChartTradeTagFlow::orderListInfo(trade, 2, us, at(19, 59), today, {}).value("todayOrderTab"), 0);
    // A configured cut-off of 21:30 ("Hour" padded to two digits).
    const QJsonObject cut{{"Hour", "21"}, {"Minutes", "30"}};
    EXPECT_EQ(qv::ChartTradeTagFlow::orderListInfo(trade, 0, us, at(21, 0), today, cut).value("todayOrderTab"), 0);
    const QJsonObject early{{"Hour", "9"}, {"Minutes", "5"}};
    // The cut-off is read as 09:05, which 10:00 has passed. Compared as unpadded text, "10:00"
    // would sort before "9:5" and give the wrong tab.
    EXPECT_EQ(qv::ChartTradeTagFlow::orderListInfo(trade, 0, us, at(10, 0), today, early).value("todayOrderTab"), 2);
    // Another day: history; outside the US the server's date decides.
    EXPECT_EQ(qv::ChartTradeTagFlow::orderListInfo(trade, 2, hk, at(23, 0), today, {}).value("todayOrderTab"), 0);
    // The clock still reads 2026-12-18, the day of the trade; the separate date argument, one day
    // later, moves it to history.
    EXPECT_EQ(qv::ChartTradeTagFlow::orderListInfo(trade, 2, hk, at(9, 0), today.addDays(1), {}).value("todayOrderTab"),
              2);
    // Week and month bars: from the Monday / the first, history tab.
    info = qv::ChartTradeTagFlow::orderListInfo(trade, 3, hk, at(9, 0), today, {});
    // 2026-12-18 is a Friday, so its week starts on the 14th. The history tab is chosen although
    // the trade is from today, since the bar covers more than one day.
    EXPECT_EQ(info.value("startDate").toString(), u"2026/12/14");
    EXPECT_EQ(info.value("todayOrderTab").toInt(), 2);
    info = qv::ChartTradeTagFlow::orderListInfo(trade, 4, hk, at(9, 0), today, {});
    EXPECT_EQ(info.value("startDate").toString(), u"2026/12/01");
    trade.entrustId.clear();
    // Without an id the key is left out altogether rather than sent empty.
    EXPECT_FALSE(qv::ChartTradeTagFlow::orderListInfo(trade, 2, hk, at(9, 0), today, {}).contains("entrustId"));

    EXPECT_EQ(qv::ChartTradeTagFlow::exchangeTypeFor(hk), u"K");
    EXPECT_EQ(qv::ChartTradeTagFlow::exchangeTypeFor(us), u"P");
    // Both mainland securities pass market 1 and type 0, so the letter has to come from the code,
    // "t" for .SH and "v" for .SZ.
    EXPECT_EQ(qv::ChartTradeTagFlow::exchangeTypeFor(charttest::security(1, 0, QStringLiteral("600000.SH"))), u"t");
    EXPECT_EQ(qv::ChartTradeTagFlow::exchangeTypeFor(charttest::security(1, 0, QStringLiteral("000001.SZ"))), u"v");
}

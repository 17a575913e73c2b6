// The trading-session table at every boundary (start inclusive, end exclusive) on the server clock
// set in each exchange's own zone, across the daylight-saving changes of New York and Chicago.
#include "models/chart/KLineCommon.h"
#include "tests/chart/model/ChartTestSupport.h"
#include "tests/support/FastServerClock.h"

#include <gtest/gtest.h>


namespace {

using charttest::chicago;
using charttest::hongKong;
using charttest::newYork;
using charttest::permission;
using charttest::setClock;
using Session = KLineCommon::TradingSession;

struct Moment {
    int h, mi;
    bool trading;
};

// Checks moments of one day in a zone against the trading-time test.
void expectTrading(const QTimeZone& zone, QDate date, qint64 market, qint64 type, qint64 usTimeType, qint64 board,
                   std::initializer_list<Moment> moments, bool preIpo = false, bool earlyClose = false)
{
    for (const Moment& m : moments) {
        setClock(zone, date.year(), date.month(), date.day(), m.h, m.mi);
        EXPECT_EQ(KLineCommon::_isTradingTimeForMarket(market, type, board, usTimeType, earlyClose, preIpo), m.trading)
            << "market " << market << " type " << type << " view " << usTimeType << " board " << board << " on "
            << date.toString(Qt::ISODate).toStdString() << " at " << m.h << ":" << m.mi;
    }
}

void allowPrePost()
{
    permission().displayUSMarket = true;
    permission().usHqPermission = 100;
}

TEST(ChartSessions, ExchangeHoursAtEveryBoundary)
{
    allowPrePost();
    const QDate hkDay(2024, 7, 10);
    expectTrading(hongKong(), hkDay, 0, 0, 1, 301,
                  {{9, 29, false}, {9, 30, true}, {11, 59, true}, {12, 0, false}, {12, 59, false}, {13, 0, true},
                   {15, 59, true}, {16, 0, false}});
    expectTrading(hongKong(), hkDay, 1, 0, 1, 300,
                  {{9, 29, false}, {9, 30, true}, {11, 29, true}, {11, 30, false}, {13, 0, true}, {14, 59, true},
                   {15, 0, false}, {15, 29, false}});
    for (qint64 board : {301, 303})
        expectTrading(hongKong(), hkDay, 1, 0, 1, board, {{15, 0, true}, {15, 29, true}, {15, 30, false}});
    // Hong Kong index futures with the night session.
    expectTrading(hongKong(), hkDay, 0, 1000, 1, 301,
                  {{17, 14, false}, {17, 15, true}, {2, 59, true}, {3, 0, false}, {9, 14, false}, {9, 15, true},
                   {16, 29, true}, {16, 30, false}});
    // Grey market: late session, or the early one on an early-close day.
    expectTrading(hongKong(), hkDay, 0, 0, 1, 301, {{16, 14, false}, {16, 15, true}, {18, 29, true}, {18, 30, false}},
                  true);
    expectTrading(hongKong(), hkDay, 0, 0, 1, 301, {{14, 15, true}, {16, 30, false}}, true, true);

    // US sessions, in summer and in winter.
    for (const QDate usDay : {QDate(2024, 7, 10), QDate(2024, 12, 11)}) {
        expectTrading(newYork(), usDay, 2, 0, 0, 301, {{3, 59, false}, {4, 0, true}, {9, 29, true}, {9, 30, false}});
        expectTrading(newYork(), usDay, 2, 0, 1, 301, {{9, 29, false}, {9, 30, true}, {15, 59, true}, {16, 0, false}});
        expectTrading(newYork(), usDay, 2, 0, 2, 301, {{15, 59, false}, {16, 0, true}, {19, 59, true}, {20, 0, false}});
        expectTrading(newYork(), usDay, 2, 0, 3, 301,
                      {{19, 59, false}, {20, 0, true}, {23, 59, true}, {0, 0, true}, {3, 59, true}, {4, 0, false}});
        // Index futures on New York time, treasury futures on Chicago time.
        expectTrading(newYork(), usDay, 2, 2200, 1, 301, {{16, 59, true}, {17, 0, false}, {18, 0, false}, {18, 1, true}});
        expectTrading(chicago(), usDay, 2, 2212, 1, 301, {{15, 59, true}, {16, 0, false}, {16, 59, false}, {17, 0, true}});
    }
}

TEST(ChartSessions, Type2275FollowsTheNewYorkWeekdayAcrossDaylightSavingChanges)
{
    // The Sundays on which New York changes its clocks, 2024 to 2027, and one ordinary Sunday.
    const QDate sundays[] = {{2024, 3, 10}, {2024, 11, 3}, {2025, 3, 9},  {2025, 11, 2}, {2026, 3, 8},
                             {2026, 11, 1}, {2027, 3, 14}, {2027, 11, 7}, {2026, 7, 12}};
    auto expectRow = [](QDate date, int h, int mi, qint64 count, Session session) {
        setClock(newYork(), date.year(), date.month(), date.day(), h, mi);
        qint64 minutes = 0;
        const auto day = KLineCommon::_tradingTimePeriod(2, 2275, 1, false, false, false, &minutes);
        ASSERT_TRUE(day);
        EXPECT_EQ(minutes, count) << date.toString(Qt::ISODate).toStdString() << " " << h << ":" << mi;
        EXPECT_EQ((*day)[0], session) << date.toString(Qt::ISODate).toStdString() << " " << h << ":" << mi;
    };
    const Session sundayOpen{18, 1, 17, 0};
    const Session lateOpen{20, 1, 17, 0};
    for (const QDate sunday : sundays) {
        ASSERT_EQ(sunday.dayOfWeek(), 7);
        expectRow(sunday, 19, 44, 1260, lateOpen);
        expectRow(sunday, 19, 45, 1380, sundayOpen);
        expectRow(sunday.addDays(1), 19, 44, 1380, sundayOpen);
        expectRow(sunday.addDays(1), 19, 45, 1260, lateOpen);
        expectRow(sunday.addDays(2), 10, 0, 1260, lateOpen);
    }
}

TEST(ChartSessions, TableRowsAndCallerRules)
{
    allowPrePost();
    qint64 count = -1;
    auto day = KLineCommon::_tradingTimePeriod(2, 0, 5, false, false, false, &count);
    ASSERT_TRUE(day);
    ASSERT_EQ(day->count, 3);
    EXPECT_EQ((*day)[0], (Session{16, 0, 20, 0}));
    EXPECT_EQ((*day)[1], (Session{4, 0, 9, 30}));
    EXPECT_EQ((*day)[2], (Session{9, 30, 16, 0}));
    EXPECT_EQ(count, 960);
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(2, 0, -1, false, false, false)->minuteCount, 960);

    // Without pre/after-hours data every view but the overnight one is the regular day.
    permission().displayUSMarket = false;
    for (qint64 view : {0, 2, 4})
        EXPECT_EQ(KLineCommon::_tradingTimePeriod(2, 0, view, false, false, false)->minuteCount, 390) << view;
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(2, 0, 3, false, false, false)->minuteCount, 480);
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(2, 4200, 4, false, false, false)->minuteCount, 390);

    // The time-sharing chart: an overnight view needs its overnight right, else the all-day list.
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(2, 0, 3, false, true, false)->minuteCount, 960);
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(2, 0, 3, false, false, false)->minuteCount, 390);
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(2, 0, 3, false, false, true)->minuteCount, 480);
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(2, 0, 4, false, true, false)->minuteCount, 960);
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(2, 2212, 0, false, false, false)->minuteCount, 1380);
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(2, 203, 0, false, false, false)->minuteCount, 765);
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(2, 1000, 1, false, false, false)->minuteCount, 390);
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(0, 0, 1, false, false, false)->minuteCount, 331);
    EXPECT_EQ(KLineCommon::timeChartTradingTimePeriod(1, 0, 1, true, false, false)->minuteCount, 271);

    // Hong Kong: the early close changes the grey market only; 1001 and 1209 are stocks here.
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(0, 0, 1, false, true, false)->minuteCount, 331);
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(0, 1001, 1, false, false, false)->minuteCount, 331);
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(0, 1209, 1, false, false, false)->minuteCount, 331);
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(0, 0, 1, false, false, true)->minuteCount, 135);
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(1, 0, 1, false, false, false)->minuteCount, 241);

    // No row: nothing, and the caller's count stays.
    count = 77;
    EXPECT_FALSE(KLineCommon::_tradingTimePeriod(3, 0, 1, false, false, false, &count));
    EXPECT_FALSE(KLineCommon::_tradingTimePeriod(5, 0, 1, false, false, false, &count));
    EXPECT_EQ(count, 77);
    EXPECT_EQ(KLineCommon::_tradingTimePeriod(3, 4207, 1, false, false, false, &count)->minuteCount, 605);

    EXPECT_TRUE(KLineCommon::isTradingTimeOverDay(0, 1000));
    EXPECT_FALSE(KLineCommon::isTradingTimeOverDay(0, 1200));
    EXPECT_FALSE(KLineCommon::isTradingTimeOverDay(3, 4207));
    EXPECT_TRUE(KLineCommon::isTradingTimeOverDay(3, 4200));
    EXPECT_FALSE(KLineCommon::isTradingTimeOverDay(0, 0));
    EXPECT_FALSE(KLineCommon::isTradingTimeOverDay(3, 1000)); // no Singapore row
}

TEST(ChartSessions, TradingNowNeedsATradingDayUnlessExtendedHoursApply)
{
    setClock(hongKong(), 2024, 7, 10, 10, 0);
    charttest::setTradingDays(false, false, false);
    EXPECT_FALSE(KLineCommon::isTradingTimeWithMarketType(0, 0));
    charttest::setTradingDays(true, false, false);
    EXPECT_TRUE(KLineCommon::isTradingTimeWithMarketType(0, 0));
    EXPECT_FALSE(KLineCommon::isTradingTimeWithMarketType(1, 0)); // no A-share trading day

    // A US stock with pre/after-hours data counts as trading at any hour, trading day or not.
    allowPrePost();
    setClock(newYork(), 2024, 7, 14, 2, 0);
    EXPECT_TRUE(KLineCommon::isTradingTimeWithMarketType(2, 0));

    // The configured US phase: overnight applies to listed overnight stocks only.
    permission().displayUSMarket = false;
    permission().usNightPermission = true;
    QVClientConfig::NightStockTable night;
    night.insert(QStringLiteral("AAPL"), std::make_shared<QVStockModel>());
    QVClientConfig::shareClientConfig().setUsNightStockDict(night);
    QVClientConfig::shareClientConfig().setBefAfterMarketType(-3);
    EXPECT_TRUE(KLineCommon::isTradingTime(charttest::security(2, 0, "AAPL", "20000"), 301, false));
    EXPECT_FALSE(KLineCommon::isTradingTime(charttest::security(2, 0, "MSFT", "20000"), 301, false));
}

TEST(ChartSessions, MinutesSinceTheOpensReadTheServerClockInTheExchangeZone)
{
    charttest::ZoneScope zone("Asia/Kolkata"); // a half-hour zone: the machine's zone must not matter
    struct Hk {
        int h, mi;
        qint64 minutes;
    };
    for (const Hk& c : {Hk{9, 30, 1}, Hk{9, 0, -30}, Hk{11, 0, 90}, Hk{12, 0, 150}, Hk{12, 30, 150}, Hk{12, 59, 150},
                        Hk{13, 30, 180}, Hk{16, 0, 330}, Hk{18, 0, 330}}) {
        setClock(hongKong(), 2024, 7, 10, c.h, c.mi);
        EXPECT_EQ(KLineCommon::getMinutesCountFromHKOpen(), c.minutes) << c.h << ":" << c.mi;
    }
    for (const QDate day : {QDate(2024, 7, 10), QDate(2024, 12, 11), QDate(2024, 3, 10)}) {
        setClock(newYork(), day.year(), day.month(), day.day(), 9, 30);
        EXPECT_EQ(KLineCommon::getMinutesCountFromUSOpen(), 0);
        setClock(newYork(), day.year(), day.month(), day.day(), 10, 0, 30);
        EXPECT_EQ(KLineCommon::getMinutesCountFromUSOpen(), 31);
        setClock(newYork(), day.year(), day.month(), day.day(), 17, 0);
        EXPECT_EQ(KLineCommon::getMinutesCountFromUSOpen(), 450);
        setClock(newYork(), day.year(), day.month(), day.day(), 8, 0);
        EXPECT_EQ(KLineCommon::getMinutesCountFromUSOpen(), -90);
    }
}

// On a server clock 20 times as fast the tick-counted fields fall minutes behind the shown time
// between two time answers: the trading-time tests, the session row that depends on the hour and
// the minutes since the opens read the shown time, in each exchange's zone.
TEST(ChartSessions, TradingNowFollowsTheShownTimeOfAFastServer)
{
    struct Case {
        const char* what;
        QTimeZone zone;
        QDateTime first; // the first answer; the shown time runs to first + 43:20, the fields to + 24:20
        std::function<void()> check;
    };
    const QDate sunday(2026, 12, 27);
    const Case cases[] = {
        {"Hong Kong, into the lunch break", hongKong(), QDateTime(QDate(2026, 12, 29), QTime(11, 20), hongKong()),
         [] {
             EXPECT_FALSE(KLineCommon::_isTradingTimeForMarket(0, 0, 301, false)) << "12:03:20 is the lunch break";
             EXPECT_EQ(KLineCommon::getMinutesCountFromHKOpen(), 150);
         }},
        {"New York, past the open", newYork(), QDateTime(QDate(2026, 12, 29), QTime(8, 50), newYork()),
         [] {
             EXPECT_TRUE(KLineCommon::_isTradingTimeForMarket(2, 0, 301, false)) << "09:33:20 trades";
             EXPECT_EQ(KLineCommon::getMinutesCountFromUSOpen(), 4);
         }},
        {"type 2275, past Sunday's 19:45 in New York", newYork(), QDateTime(sunday, QTime(19, 10), newYork()),
         [] {
             qint64 minutes = 0;
             const auto day = KLineCommon::_tradingTimePeriod(2, 2275, 1, false, false, false, &minutes);
             ASSERT_TRUE(day);
             EXPECT_EQ(minutes, 1380);
             EXPECT_EQ((*day)[0], (Session{18, 1, 17, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::FastServerClock server;
        ASSERT_TRUE(server.run(c.first, 60));
        const QDateTime shown = server.shown();
        ASSERT_EQ(shown, c.first.addSecs(43 * 60 + 20));
        ASSERT_EQ(server.fields(), c.first.addSecs(24 * 60 + 20)) << "the fields count the ticks";
        EXPECT_EQ(KLineCommon::serverNow(), shown);
        c.check();
    }
}

} // namespace

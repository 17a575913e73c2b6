// What the terminal asks while a user only watches, during a New York morning: the market
// module's watchlist page and AAPL's stock page, each left alone for a few ticks of the 3-second
// main timer. Every request stays within its budget, and the periodic ones come once a tick from
// each list or box that owns them: nothing is asked twice a tick, nothing for a pair AAPL lacks.
// And through Hong Kong's lunch break, 00700's page asks its minutes once, when it opens, and its
// deal statistics at their own pace; the status bar's marquee and trading states once a tick; the
// Hong Kong trade tab its buying power once a cycle of the holdings interval. After Hong Kong's
// close, 00700's page asks no minutes; its empty book and its broker queue once a tick each.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class IdleRequestsRoad : public RoadTest {
protected:
    // The roads' day at 09:45 in New York: the US regular session trades, at the back end's real
    // pace (the terminal's ticks are its own 3 s).
    // The lunch-break case: 12:30 in Hong Kong (New York closed, Shanghai at its own lunch).
    QStringList backendArguments() override
    {
        const bool lunch = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                               .contains(QStringLiteral("LunchBreak"));
        return roadMomentArguments(lunch ? QTime(12, 30) : QTime(22, 45));
    }
    // Waits until a tick-driven request has gone out `ticks` more times (the main timer has
    // ticked that often since the call).
    bool waitTicks(int requestType, const QString& code, int ticks)
    {
        const int from = qvtest::requestsSinceStart(d.backend(), requestType, code);
        return d.waitUntil([&] { return qvtest::requestsSinceStart(d.backend(), requestType, code) >= from + ticks; },
                           60000);
    }
    int inWindow(int requestType, const QString& code = {})
    {
        return qvtest::requestsInWindow(d.backend(), requestType, code);
    }
};

} // namespace

TEST_F(IdleRequestsRoad, WatchlistPageAndAUsStockPageLeftAlone)
{
    ASSERT_TRUE(logIn());
    // The watchlist tab of the market module.
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && text(QString::fromUtf8("自选"))
                                 && inWindowCls(QStringLiteral("QVMainWindowCtr")),
                             "watchlist tab")));
    ASSERT_TRUE(d.waitUntil(
        [&] {
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
                if (g.hasRow([](const QStringList& row) { return row.contains(QStringLiteral("AAPL")); }))
                    return true;
            return false;
        },
        60000))
        << "the watchlist page does not list AAPL";
    // Four ticks of the page alone: the alert marks of the visible rows go once a tick.
    ASSERT_TRUE(waitTicks(StockRemindSignRequestMsgType, {}, 4)) << "the watchlist page asks no alert marks";
    ASSERT_TRUE(waitTicks(StockRemindSignRequestMsgType, {}, 4));
    d.shot(QStringLiteral("idle-01-watchlist"));
    expectWithinBudgets("the watchlist page left alone");
    // In 10 s (at most four ticks): the table's rows and the right-hand panel's same-industry
    // list once a tick each, the marks once a tick, no stock page's boxes.
    EXPECT_LE(inWindow(StockRemindSignRequestMsgType), 4);
    EXPECT_LE(inWindow(HqRealTimeQueryDetailRequestMsgType), 8);
    EXPECT_EQ(inWindow(HqRealTimeQueryAdrInfoRequestMsgType), 0);
    EXPECT_EQ(inWindow(HqBasicDataPullDataRequestMsgType), 0);
    // The status bar asks its marquee's quotes and the markets' trading states once a tick each.
    expectSitting("the watchlist page, Hong Kong and Shanghai shut", 4,
                  {{HqRealTimeQuerySimplesRequestMsgType, {}, 1}, {HqPublicQueryTradeStatusRequestMsgType, {}, 1}});

    // AAPL's stock page.
    ASSERT_TRUE(openFromSearch(QStringLiteral("AAPL")));
    need(cls(QStringLiteral("QVStockInfoHeader")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "stock header");
    ASSERT_TRUE(waitTicks(HqBasicDataPullDataRequestMsgType, QStringLiteral("AAPL"), 4))
        << "AAPL's quote table asks no buy/sell volumes while New York trades";
    ASSERT_TRUE(waitTicks(HqBasicDataPullDataRequestMsgType, QStringLiteral("AAPL"), 4));
    d.shot(QStringLiteral("idle-02-aapl"));
    expectWithinBudgets("AAPL's page left alone");
    // Once a tick each: the quote table's buy/sell volumes, the compact watchlist (visible rows
    // every 6 s, the whole group every 12 s) and the panel's same-industry list; the time-sharing
    // chart's minutes on its third seconds. AAPL has no Hong Kong listing: its pair box was
    // asked when the page opened and stays hidden without asking again.
    EXPECT_LE(inWindow(HqBasicDataPullDataRequestMsgType, QStringLiteral("AAPL")), 4);
    EXPECT_EQ(inWindow(HqRealTimeQueryAdrInfoRequestMsgType, QStringLiteral("AAPL")), 0);
    EXPECT_LE(inWindow(HqRealTimeQueryDetailRequestMsgType), 8);
    EXPECT_LE(inWindow(HqRealTimeQueryUsMinuteTimeRequestMsgType, QStringLiteral("AAPL")), 4);
    EXPECT_EQ(inWindow(StockRemindSignRequestMsgType), 0) << "the watchlist page's marks go on behind the stock page";
}

TEST_F(IdleRequestsRoad, AHongKongPageThroughTheLunchBreak)
{
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    need(cls(QStringLiteral("QVStockInfoHeader")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "stock header");
    // The page's first minutes and deal statistics.
    ASSERT_TRUE(d.waitUntil(
        [&] {
            return qvtest::requestsSinceStart(d.backend(), HqRealTimeQueryMinuteTimeRequestMsgTypeV2, QStringLiteral("00700.HK")) > 0
                && qvtest::requestsSinceStart(d.backend(), HqRealTimeTradeStaticsV2RequestMsgType, QStringLiteral("00700.HK")) > 0;
        },
        60000))
        << "00700's page asks no minutes or deal statistics when it opens";
    // The sitting starts once the page's chart has its minutes: a minutes request whose answer
    // has not been read after 10 s counts as lost and goes again (on a starved machine the first
    // answer may be that late), which is not a chart asking again while it sits.
    ASSERT_TRUE(d.waitUntil(
        [&] {
            const QList<Widget> chart = d.find(cls(QStringLiteral("QVTimeChart")) && named(QStringLiteral("timeChartView"))
                                               && inWindowCls(QStringLiteral("QVMainWindowCtr")));
            return !chart.isEmpty() && chart.first().raw.value(QLatin1String("points")).toInteger() > 0;
        },
        60000))
        << "00700's time-sharing chart draws no minutes";
    d.shot(QStringLiteral("idle-03-00700-lunch"));
    // Nothing trades until 13:00: the chart asks no minutes again while the page sits; the deal
    // statistics keep their 5-second pace (every other tick), the marquee its tick.
    expectSitting("00700's page in the lunch break", 5,
                  {{HqRealTimeQueryMinuteTimeRequestMsgTypeV2, QStringLiteral("00700.HK"), 0},
                   {HqRealTimeTradeStaticsV2RequestMsgType, QStringLiteral("00700.HK"), 0.5},
                   {HqRealTimeQuerySimplesRequestMsgType, {}, 1},
                   {HqPublicQueryTradeStatusRequestMsgType, {}, 1}});

    // The Hong Kong trade tab, unlocked: its account summary and its positions list each ask the
    // unified buying power on their cycle of the holdings interval (5 s here: every second tick),
    // the list's starting a tick after the summary's; between them once a cycle, not once a tick.
    const WidgetTest mainWindow = inWindowCls(QStringLiteral("QVMainWindowCtr"));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && mainWindow && inside(QRect(0, 380, 72, 70)), "trade button")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")), "unlock button")));
    ASSERT_TRUE(unlockWithPassword());
    ASSERT_TRUE(d.waitGone(text(QStringLiteral("解锁交易")), 60000)) << "trading stays locked";
    closeExpiryReminder();
    ASSERT_TRUE(waitTicks(UnitedBuyPowerRequestMsgType, {}, 1)) << "the trade tab asks no buying power";
    const int ticksFrom = qvtest::requestsSinceStart(d.backend(), HqPublicQueryTradeStatusRequestMsgType);
    const int powerFrom = qvtest::requestsSinceStart(d.backend(), UnitedBuyPowerRequestMsgType);
    ASSERT_TRUE(waitTicks(HqPublicQueryTradeStatusRequestMsgType, {}, 8));
    const int ticked = qvtest::requestsSinceStart(d.backend(), HqPublicQueryTradeStatusRequestMsgType) - ticksFrom;
    const int asked = qvtest::requestsSinceStart(d.backend(), UnitedBuyPowerRequestMsgType) - powerFrom;
    d.shot(QStringLiteral("idle-04-hk-trade-lunch"));
    EXPECT_GE(asked, 1) << "the trade tab stopped asking the buying power";
    // Once a cycle of two ticks, one more for a reading that falls between a cycle's two ticks.
    EXPECT_LE(asked, ticked / 2 + 1) << asked << " unified buying power requests in " << ticked << " ticks";
    expectWithinBudgets("the Hong Kong trade tab in the lunch break");
}

TEST_F(IdleRequestsRoad, AHongKongPageAfterTheClose)
{
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(openFromSearch(QStringLiteral("00700")));
    need(cls(QStringLiteral("QVStockInfoHeader")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "stock header");
    ASSERT_TRUE(waitTicks(HqRealTimeQueryTenLevelRequestMsgType, QStringLiteral("00700.HK"), 2))
        << "00700's book asks no levels after the close";
    d.shot(QStringLiteral("idle-05-00700-closed"));
    // Hong Kong has closed (New York trades): the chart's day is done and asks nothing; the book,
    // both of its sides empty, asks its levels once a tick and subscribes again with each answer;
    // the broker queue asks once a tick; the deal statistics every other tick (their 5-second
    // pace); the status bar's two once a tick.
    expectSitting("00700's page after the close", 5,
                  {{HqRealTimeQueryMinuteTimeRequestMsgTypeV2, QStringLiteral("00700.HK"), 0},
                   {HqRealTimeQueryTenLevelRequestMsgType, QStringLiteral("00700.HK"), 1},
                   {HqRealTimeQueryTradingBrokerRequestMsgType, QStringLiteral("00700.HK"), 1},
                   {PushsubscribeRequestMsgType, {}, 1},
                   {HqRealTimeTradeStaticsV2RequestMsgType, QStringLiteral("00700.HK"), 0.5},
                   {HqRealTimeQuerySimplesRequestMsgType, {}, 1},
                   {HqPublicQueryTradeStatusRequestMsgType, {}, 1}});
}

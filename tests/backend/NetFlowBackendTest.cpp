// The day's capital flow from the live market: the morning replayed in aggregate counts by its
// minutes as the day's outer and inner volumes do, the live trades after it by their ticks, and
// the minute curve ends at the day's net inflow.
#include "backend/market/LiveMarket.h"
#include "backend/market/NetFlow.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using backend::LiveMarket;
using backend::LiveQuote;
using backend::NetFlow;

namespace {

class NetFlowBackend : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    std::unique_ptr<LiveMarket> live;
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
        live = std::make_unique<LiveMarket>(market);
        live->setSeed(11);
        // A Hong Kong and Shanghai morning, replayed from the open at start.
        live->setTime(QDateTime::fromString(QStringLiteral("2026-12-16T11:00:00+08:00"), Qt::ISODate));
        live->start();
    }
};

double total(const std::array<double, 4>& a) { return a[0] + a[1] + a[2] + a[3]; }

} // namespace

TEST_F(NetFlowBackend, TheReplayedMorningFlowsInAndOutAsTheDaysOuterAndInnerVolumes)
{
    NetFlow flow(*live);
    for (const char* code : {"00700.HK", "00005.HK", "600519.SH"}) {
        SCOPED_TRACE(code);
        const QString c = QString::fromLatin1(code);
        const LiveQuote* q = live->quote(c);
        ASSERT_TRUE(q && q->volume > 0 && q->turnover > 0);
        ASSERT_TRUE(!q->minutes.isEmpty() && q->minutes.front().replayed);
        const NetFlow::Sums s = flow.today(c);
        // Inflow and outflow are the day's money in the shares bought at the ask and sold at
        // the bid (prices move little within a morning: a per cent or two of slack).
        const double perShare = q->turnover / double(q->volume);
        EXPECT_NEAR(total(s.buy) / (perShare * double(q->buyVolume)), 1.0, 0.02);
        EXPECT_NEAR(total(s.sell) / (perShare * double(q->sellVolume)), 1.0, 0.02);
        EXPECT_LT(total(s.buy) + total(s.sell), q->turnover * 1.0001);
        // Every size class has its part; the small trades are most of the count, not of the money.
        for (int c = 0; c < 4; ++c)
            EXPECT_GT(s.buy[size_t(c)] + s.sell[size_t(c)], 0) << "class " << c;
        // The minute curve starts at the open and ends at the day's net inflow.
        const QList<NetFlow::Minute> minutes = flow.todayMinutes(c);
        ASSERT_FALSE(minutes.isEmpty());
        const QDateTime first = QDateTime::fromMSecsSinceEpoch(minutes.front().startMs, LiveMarket::zoneOf(q->market));
        EXPECT_EQ(first.time(), QTime(9, 30));
        EXPECT_NEAR(minutes.last().cumulative, s.net(), 1e-6 * q->turnover);
        for (qsizetype i = 1; i < minutes.size(); ++i)
            ASSERT_GT(minutes[i].startMs, minutes[i - 1].startMs);
    }
}

TEST_F(NetFlowBackend, LiveTradesAddToTheReplayedDayWithoutStartingItAnew)
{
    NetFlow flow(*live);
    const QString code = QStringLiteral("00700.HK");
    const NetFlow::Sums before = flow.today(code);
    const double movedBefore = total(before.buy) + total(before.sell);
    ASSERT_GT(movedBefore, 0);
    const LiveQuote* q = live->quote(code);
    const qint64 buyBefore = q->buyVolume, sellBefore = q->sellVolume;
    const double turnoverBefore = q->turnover;
    ASSERT_TRUE(live->trade(code, 20));
    const NetFlow::Sums after = flow.today(code);
    // The new trades' active money is added on top of the morning's.
    double active = 0;
    for (auto it = q->ticks.rbegin(); it != q->ticks.rend() && it - q->ticks.rbegin() < 20; ++it)
        if (it->side != u"O")
            active += it->price * double(it->quantity);
    EXPECT_NEAR(total(after.buy) + total(after.sell), movedBefore + active, 1e-6 * q->turnover);
    EXPECT_GE(q->buyVolume + q->sellVolume, buyBefore + sellBefore);
    EXPECT_GT(q->turnover, turnoverBefore);
    EXPECT_EQ(flow.lastTrade(code).seq, q->ticks.back().seq);
}

TEST_F(NetFlowBackend, FallingMinutesSellAsMuchAsRisingMinutesBuy)
{
    // Over the morning of every Hong Kong stock, a rising minute's shares bought at the ask beyond
    // those sold at the bid mirror a falling minute's sold beyond bought; so a market that went
    // nowhere shows outflows as large as its inflows, and the stocks flowing out are as many.
    double risingNet = 0, risingVolume = 0, fallingNet = 0, fallingVolume = 0;
    int outflows = 0, inflows = 0;
    NetFlow flow(*live);
    for (const backend::SimSecurity& s : market.securities()) {
        if (s.market != 0 || s.dataType != QStringLiteral("10000"))
            continue;
        const LiveQuote* q = live->quote(s.code);
        if (!q || q->minutes.isEmpty())
            continue;
        double before = q->preClose;
        for (const backend::LiveMinute& m : q->minutes) {
            if (m.replayed && m.session == 1 && m.volume > 0 && m.close != before) {
                const double net = double(m.buyVolume - m.sellVolume);
                (m.close > before ? risingNet : fallingNet) += net;
                (m.close > before ? risingVolume : fallingVolume) += double(m.volume);
            }
            before = m.close;
        }
        const double net = flow.today(s.code).net();
        (net < 0 ? outflows : inflows) += net != 0 ? 1 : 0;
    }
    ASSERT_GT(risingVolume, 0);
    ASSERT_GT(fallingVolume, 0);
    const double risingShare = risingNet / risingVolume, fallingShare = fallingNet / fallingVolume;
    EXPECT_GT(risingShare, 0.1);
    EXPECT_LT(fallingShare, -0.1);
    EXPECT_NEAR(risingShare, -fallingShare, 0.03);
    ASSERT_GT(inflows + outflows, 50);
    EXPECT_GT(outflows, (inflows + outflows) / 4) << outflows << " of " << inflows + outflows;
}

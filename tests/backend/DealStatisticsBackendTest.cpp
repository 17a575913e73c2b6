// The day's ticks in the live market as the tick lists and the deal statistics read them: every
// tick of the day kept (the regular ticks add up to the day's volume), directions "A", "V" and
// "O", US tick times as timestamps, and the statistics rows summing to the day's volume.
#include "backend/market/DealStatistics.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using backend::LiveMarket;
using backend::LiveQuote;
using backend::LiveTick;

namespace {

class DealStatisticsBackend : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
    }
    std::unique_ptr<LiveMarket> startedAt(const char* iso)
    {
        auto live = std::make_unique<LiveMarket>(market);
        live->setSeed(11);
        live->setTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate));
        live->start();
        return live;
    }
};

} // namespace

TEST_F(DealStatisticsBackend, TheDaysTicksAddUpAndCarryTheListsDirections)
{
    // A Hong Kong afternoon: the day replayed from the open.
    auto live = startedAt("2026-12-16T15:30:00+08:00");
    for (const char* code : {"00700.HK", "600519.SH", "00005.HK"}) {
        SCOPED_TRACE(code);
        const LiveQuote* q = live->quote(QString::fromLatin1(code));
        ASSERT_NE(q, nullptr);
        qint64 regular = 0;
        int neutral = 0;
        for (const LiveTick& t : q->ticks) {
            EXPECT_TRUE(t.side == u"A" || t.side == u"V" || t.side == u"O") << t.side.toStdString();
            neutral += t.side == u"O";
            if (t.session == 1)
                regular += t.quantity;
            EXPECT_EQ(LiveMarket::tickTimeText(t, q->market), t.time); // shown as sent
        }
        // The replayed part of the day counts by its minutes, the rest by its ticks.
        qint64 replayedNeutral = 0;
        for (const backend::LiveMinute& m : q->minutes)
            if (m.replayed && m.session == 1) {
                regular += m.volume;
                replayedNeutral += m.volume - m.buyVolume - m.sellVolume;
            }
        EXPECT_GT(q->volume, 0);
        EXPECT_EQ(regular, q->volume); // no trade of the day dropped
        EXPECT_GT(neutral + replayedNeutral, 0);

        const HqTradeStaticsV2Response s = backend::dealStatisticsOf(*q);
        ASSERT_GT(s.data_size(), 1);
        qint64 rows = 0, buy = 0, sell = 0, mid = 0;
        double rates = 0;
        double previousPrice = 1e18;
        for (const HqTradeStaticsVO& row : s.data()) {
            const qint64 v = std::stoll(row.volume());
            EXPECT_EQ(std::stoll(row.buysum()) + std::stoll(row.sellsum()) + std::stoll(row.midsum()), v);
            EXPECT_NEAR(std::stod(row.buyper()) + std::stod(row.sellper()) + std::stod(row.midper()), 1.0, 1e-5);
            EXPECT_LT(std::stod(row.price()), previousPrice); // one row per price, highest first
            previousPrice = std::stod(row.price());
            rows += v;
            rates += std::stod(row.rate());
            buy += std::stoll(row.buysum());
            sell += std::stoll(row.sellsum());
            mid += std::stoll(row.midsum());
        }
        EXPECT_EQ(rows, q->volume);
        EXPECT_NEAR(rates, 1.0, 1e-4);
        EXPECT_EQ(std::stoll(s.buysum()), buy);
        EXPECT_EQ(std::stoll(s.sellsum()), sell);
        EXPECT_EQ(std::stoll(s.midsum()), mid);
        EXPECT_GT(mid, 0);
        const qint64 trades = std::stoll(s.volume());
        EXPECT_EQ(std::stoll(s.avgshares()), q->volume / trades);
        EXPECT_GE(std::stod(s.avgprice()), q->low - 1e-9);
        EXPECT_LE(std::stod(s.avgprice()), q->high + 1e-9);
        EXPECT_FALSE(s.precloseprice().empty());
    }
}

TEST_F(DealStatisticsBackend, USTickTimesAreTimestampsInNewYork)
{
    // 09:32 in New York: the ticks of the last minutes, of the regular session and the pre-market.
    auto live = startedAt("2026-12-16T09:32:00-05:00");
    const LiveQuote* q = live->quote(QStringLiteral("AAPL"));
    ASSERT_NE(q, nullptr);
    ASSERT_FALSE(q->ticks.empty());
    bool pre = false, regular = false;
    for (const LiveTick& t : q->ticks) {
        const QString text = LiveMarket::tickTimeText(t, q->market);
        ASSERT_EQ(text.size(), 17) << text.toStdString();
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(t.msecs, QTimeZone("America/New_York"));
        EXPECT_EQ(text.left(8), at.toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(text.mid(8, 6), at.toString(QStringLiteral("HHmmss")));
        pre |= t.session == -1;
        regular |= t.session == 1;
    }
    EXPECT_TRUE(pre);
    EXPECT_TRUE(regular);
    // An unknown code answers nothing of its own; a quote with no trades has no rows.
    EXPECT_EQ(live->quote(QStringLiteral("NOPE")), nullptr);
    LiveQuote empty;
    empty.preClose = 10;
    const HqTradeStaticsV2Response none = backend::dealStatisticsOf(empty);
    EXPECT_EQ(none.data_size(), 0);
    EXPECT_TRUE(none.avgprice().empty());
}

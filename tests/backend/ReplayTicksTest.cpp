// The trades behind a replayed morning: made again from each minute's bar, the same every time,
// they add up to the bar, start at the open and come before the trades the walk keeps.
#include "backend/market/LiveMarket.h"
#include "backend/market/ReplayTicks.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using backend::LiveMarket;
using backend::LiveMinute;
using backend::LiveTick;

namespace {

QDateTime replayAt(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

} // namespace

TEST(ReplayTicks, AReplayedMorningsTradesAddUpToItsMinutesAndStartAtTheOpen)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setTime(replayAt("2026-12-13T10:00:00+08:00")); // Sunday
    live.start();
    live.setTime(replayAt("2026-12-16T11:00:00+08:00")); // Wednesday: the morning replayed
    live.trade(QStringLiteral("00700.HK"), 5);      // and some trades of the walk kept as ticks

    int minutesChecked = 0;
    for (const char* code : {"00700.HK", "00005.HK", "02800.HK", "00762.HK"}) {
        SCOPED_TRACE(code);
        const backend::LiveQuote* q = live.quote(QString::fromLatin1(code));
        ASSERT_NE(q, nullptr);
        qint64 seq = 1;
        for (const LiveMinute& m : q->minutes) {
            if (!m.replayed)
                continue;
            SCOPED_TRACE(m.startMs);
            const std::vector<LiveTick> ticks = backend::expandReplayedMinute(*q, m, live.seed(), seq);
            ASSERT_EQ(qint64(ticks.size()), m.trades);
            ASSERT_FALSE(ticks.empty());
            seq += m.trades;
            qint64 volume = 0, bought = 0, sold = 0;
            double high = ticks.front().price, low = ticks.front().price;
            for (size_t i = 0; i < ticks.size(); ++i) {
                const LiveTick& t = ticks[i];
                ASSERT_GT(t.quantity, 0);
                volume += t.quantity;
                if (t.side == u"A")
                    bought += t.quantity;
                else if (t.side == u"V")
                    sold += t.quantity;
                high = std::max(high, t.price);
                low = std::min(low, t.price);
                EXPECT_GE(t.msecs, m.startMs);
                EXPECT_LT(t.msecs, m.startMs + 60000);
                EXPECT_EQ(t.session, m.session);
                if (i > 0) {
                    EXPECT_EQ(t.seq, ticks[i - 1].seq + 1);
                    EXPECT_GE(t.msecs, ticks[i - 1].msecs);
                }
            }
            EXPECT_EQ(volume, m.volume);
            EXPECT_DOUBLE_EQ(ticks.front().price, m.open);
            EXPECT_DOUBLE_EQ(ticks.back().price, m.close);
            // A minute of three trades whose high and low both lie beyond its open and close has
            // one trade for the two.
            if (m.trades != 3) {
                EXPECT_DOUBLE_EQ(high, m.high);
                EXPECT_DOUBLE_EQ(low, m.low);
            }
            // Each side of the minute its own trades, as far as the trades go.
            const int sides = (m.buyVolume > 0) + (m.sellVolume > 0) + (m.volume - m.buyVolume - m.sellVolume > 0);
            if (m.trades >= sides) {
                EXPECT_EQ(bought, m.buyVolume);
                EXPECT_EQ(sold, m.sellVolume);
            }
            // The same every time.
            const std::vector<LiveTick> again = backend::expandReplayedMinute(*q, m, live.seed(), seq - m.trades);
            ASSERT_EQ(again.size(), ticks.size());
            for (size_t i = 0; i < ticks.size(); ++i)
                ASSERT_TRUE(again[i].price == ticks[i].price && again[i].quantity == ticks[i].quantity
                            && again[i].side == ticks[i].side && again[i].msecs == ticks[i].msecs);
            ++minutesChecked;
        }
        EXPECT_EQ(seq - 1, backend::replayedTradeCount(*q));
    }
    EXPECT_GT(minutesChecked, 100);

    // The day's trades, paged back from the kept ticks: every replayed trade once, numbered below
    // the kept ones, the first at the open.
    const backend::LiveQuote* q = live.quote(QStringLiteral("00700.HK"));
    ASSERT_FALSE(q->ticks.empty());
    const qint64 total = backend::replayedTradeCount(*q);
    ASSERT_GT(total, 500);
    EXPECT_LT(total, q->ticks.front().seq);
    std::vector<LiveTick> day;
    qint64 before = q->ticks.front().seq;
    for (int pages = 0; pages < 100000; ++pages) {
        const std::vector<LiveTick> page = backend::replayedTicks(*q, live.seed(), 1, before, 500);
        if (page.empty())
            break;
        for (const LiveTick& t : page) {
            ASSERT_LT(t.seq, before);
            before = t.seq;
            day.push_back(t);
        }
    }
    ASSERT_EQ(qint64(day.size()), total);
    EXPECT_EQ(day.back().seq, 1);
    EXPECT_EQ(day.back().time.left(5), QStringLiteral("09:30"));
    qint64 volume = 0;
    for (const LiveTick& t : day)
        volume += t.quantity;
    qint64 replayedVolume = 0;
    for (const LiveMinute& m : q->minutes)
        if (m.replayed && m.session == 1)
            replayedVolume += m.volume;
    EXPECT_EQ(volume, replayedVolume);
    // No bound: the newest replayed trades.
    EXPECT_EQ(backend::replayedTicks(*q, live.seed(), 1, -1, 1).front().seq, total);
}

// The walk draws a told minute's trades into room it keeps (the thread's, and a track's list of
// its last minute): a minute drawn after a busier one, of another security or the same, is the
// minute drawn afresh, and the trades replayed of it, each minute's count of trades (one, two,
// three and more take their own ways).
TEST(ReplayTicks, AMinuteDrawnInRoomUsedBeforeIsTheMinuteDrawnAfresh)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setTime(replayAt("2026-12-13T10:00:00+08:00")); // Sunday
    live.start();
    live.setTime(replayAt("2026-12-16T11:00:00+08:00")); // Wednesday: the morning replayed

    auto same = [](const std::vector<LiveTick>& a, const std::vector<LiveTick>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].msecs != b[i].msecs || a[i].price != b[i].price || a[i].quantity != b[i].quantity
                || a[i].side != b[i].side || a[i].session != b[i].session)
                return false;
        return true;
    };
    std::vector<LiveTick> room;
    std::map<qint64, int> byCount; // minutes checked by their count of trades (4: four or more)
    // The busiest securities and the quietest of the morning.
    for (const backend::SimSecurity& security : market.securities()) {
        SCOPED_TRACE(security.code.toStdString());
        const backend::LiveQuote* q = live.quote(security.code);
        if (!q || q->market != 0)
            continue;
        // The busiest first, then the others from the quietest up: each drawn in the room the
        // minutes before it left.
        std::vector<LiveMinute> minutes;
        for (const LiveMinute& m : q->minutes)
            if (m.replayed && m.trades > 0 && m.volume > 0)
                minutes.push_back(m);
        if (minutes.empty())
            continue;
        std::sort(minutes.begin(), minutes.end(), [](const LiveMinute& a, const LiveMinute& b) { return a.trades < b.trades; });
        std::rotate(minutes.begin(), minutes.end() - 1, minutes.end());
        for (const LiveMinute& m : minutes) {
            SCOPED_TRACE(m.startMs);
            backend::minuteTrades(*q, m, live.seed(), &room);
            const std::vector<LiveTick> fresh = backend::minuteTrades(*q, m, live.seed());
            ASSERT_EQ(qint64(fresh.size()), m.trades);
            ASSERT_TRUE(same(room, fresh));
            // The trades replayed of the minute (a morning: no closing auction's matching in it).
            ASSERT_FALSE(q->closingMatched);
            EXPECT_TRUE(same(backend::expandReplayedMinute(*q, m, live.seed(), 1), fresh));
            ++byCount[std::min<qint64>(m.trades, 4)];
        }
    }
    for (const qint64 count : {1, 2, 3, 4})
        EXPECT_GT(byCount[count], 0) << count;
}

// A busy minute of a one-cent mega-cap: open 190.80, high 190.92, low 190.78, close 190.85 over
// 60 trades. Its trades go from the open to the close by way of both extremes, a print at most a
// few cents from the one before (the minute's 33 cents of travel over 59 steps is under a cent a
// step, a tick of wander either way), never the 14 cents of its range in one go. A thin minute of
// four trades still reaches its high and its low.
TEST(ReplayTicks, AMinutesTradesWalkFromOneToTheNextAStepOrTwoApart)
{
    backend::LiveQuote q;
    q.code = QStringLiteral("AAPL");
    q.market = 2;
    q.clock = 2;
    q.lotSize = 1;
    q.dataType = QStringLiteral("20");
    struct Case {
        int trades;
        double open, high, low, close;
        double maxStep;
    };
    const Case cases[] = {
        {60, 190.80, 190.92, 190.78, 190.85, 0.035},
        {200, 190.92, 190.92, 190.70, 190.71, 0.025},
        {4, 190.80, 190.92, 190.78, 190.85, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trades);
        LiveMinute m;
        m.startMs = 1'798'000'000'000;
        m.open = c.open;
        m.high = c.high;
        m.low = c.low;
        m.close = c.close;
        m.trades = c.trades;
        m.volume = qint64(c.trades) * 100;
        m.turnover = double(m.volume) * c.open;
        m.buyVolume = m.volume / 2;
        m.sellVolume = m.volume / 3;
        for (const quint32 seed : {1u, 11u, 12345u}) {
            const std::vector<LiveTick> ticks = backend::minuteTrades(q, m, seed);
            ASSERT_EQ(ticks.size(), size_t(c.trades));
            EXPECT_DOUBLE_EQ(ticks.front().price, c.open);
            EXPECT_DOUBLE_EQ(ticks.back().price, c.close);
            double high = 0, low = 1e9, step = 0;
            for (size_t i = 0; i < ticks.size(); ++i) {
                high = std::max(high, ticks[i].price);
                low = std::min(low, ticks[i].price);
                if (i > 0)
                    step = std::max(step, std::abs(ticks[i].price - ticks[i - 1].price));
            }
            EXPECT_DOUBLE_EQ(high, c.high);
            EXPECT_DOUBLE_EQ(low, c.low);
            EXPECT_LE(step, c.maxStep) << seed;
        }
    }
}

// A live day keeps its last half hour of trades one by one and folds the older minutes into
// their bars: the memory of a day does not grow with its trades, yet every trade of the day is
// still there, made again from its minute with the shares bought and sold that its ticks had.
#include "backend/market/LiveMarket.h"
#include "backend/market/PastMinutes.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/ReplayTicks.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QDateTime>
#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using backend::LiveMarket;
using backend::LiveMinute;
using backend::LiveTick;

namespace {

QDateTime foldAt(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

struct HeardMinute {
    qint64 trades = 0, volume = 0, bought = 0, sold = 0;
};

} // namespace

TEST(LiveTickFold, AWalkedMorningKeepsItsLastHalfHourOfTicksAndEveryTradeOfTheDay)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setTime(foldAt("2026-12-16T09:31:00+08:00")); // Wednesday, the morning just open
    live.start();
    const QString code = QStringLiteral("00700.HK");
    // What the walk made, trade by trade, as the listeners heard it.
    std::map<std::pair<qint64, int>, HeardMinute> heard;
    live.addTradeListener([&](const QString& c, const LiveTick& t) {
        if (c != code)
            return;
        HeardMinute& h = heard[{t.msecs - t.msecs % 60000, t.session}];
        ++h.trades;
        h.volume += t.quantity;
        if (t.side == u"A")
            h.bought += t.quantity;
        else if (t.side == u"V")
            h.sold += t.quantity;
    });
    const qint64 startMs = live.walkedTo().toMSecsSinceEpoch();
    // Ten minutes at a time, as the steps of a fast clock walk.
    for (QDateTime at = live.walkedTo(); at < foldAt("2026-12-16T11:30:00+08:00"); at = at.addSecs(600))
        live.walkTo(at.addSecs(600));
    const qint64 nowMs = live.walkedTo().toMSecsSinceEpoch();

    const backend::LiveQuote* q = live.quote(code);
    ASSERT_NE(q, nullptr);
    ASSERT_FALSE(q->ticks.empty());
    // Two hours walked: the ticks kept are those of the last half hour (and its minute) before the
    // last trade. (The walk ends a few milliseconds past the grid, as long as the start took, so
    // the last trade, not the walk's end, is where the half hour counts from.)
    EXPECT_GE(q->ticks.front().msecs, q->ticks.back().msecs - 31 * 60000);
    EXPECT_LT(q->ticks.front().msecs, nowMs - 20 * 60000) << "a half hour of ticks is kept";

    // Every trade of the day: the replayed minutes' and the kept ticks'.
    qint64 trades = 0, volume = 0, replayedTrades = 0;
    for (const LiveMinute& m : q->minutes)
        if (m.session == 1) {
            trades += m.trades;
            volume += m.volume;
            if (m.replayed)
                replayedTrades += m.trades;
        }
    qint64 keptTrades = 0;
    for (const LiveTick& t : q->ticks)
        keptTrades += t.session == 1;
    EXPECT_EQ(trades, q->trades);
    EXPECT_EQ(volume, q->volume);
    EXPECT_EQ(replayedTrades + keptTrades, q->trades);

    // The folded minutes: the walk's own minutes, each made again with what its ticks had.
    int folded = 0;
    for (const LiveMinute& m : q->minutes) {
        if (!m.replayed || m.startMs < startMs)
            continue;
        SCOPED_TRACE(m.startMs);
        const auto h = heard.find({m.startMs, m.session});
        ASSERT_NE(h, heard.end());
        EXPECT_EQ(m.trades, h->second.trades);
        EXPECT_EQ(m.volume, h->second.volume);
        EXPECT_EQ(m.buyVolume, h->second.bought);
        EXPECT_EQ(m.sellVolume, h->second.sold);
        ++folded;
    }
    EXPECT_GT(folded, 60) << "the walk's first hour and a half is folded";

    // The tick list reaches the day's first trade through the folded minutes: numbered below the
    // first kept tick, newest first, every one of them once.
    const std::vector<LiveTick> older = backend::replayedTicks(*q, live.seed(), 1, q->ticks.front().seq, 1000000);
    EXPECT_EQ(qint64(older.size()), replayedTrades);
    qint64 olderVolume = 0;
    for (size_t i = 0; i < older.size(); ++i) {
        olderVolume += older[i].quantity;
        if (i > 0) {
            ASSERT_EQ(older[i].seq, older[i - 1].seq - 1);
            ASSERT_LE(older[i].msecs, older[i - 1].msecs);
        }
    }
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(older.back().seq, 1);
    EXPECT_LT(older.front().seq, q->ticks.front().seq);
    qint64 keptVolume = 0;
    for (const LiveTick& t : q->ticks)
        keptVolume += t.session == 1 ? t.quantity : 0;
    EXPECT_EQ(olderVolume + keptVolume, q->volume);
}

// A market that has closed trades no more: its last half hour of trading, held one by one while
// the clock stands within it, folds as the clock passes on (the half hour counts on the clock, not
// only from a next trade that does not come), the minute of its last trade kept. Every quote of the
// market, every trade of the day still there, the newest trades' numbers as they were.
TEST(LiveTickFold, AClosedMarketFoldsItsLastHalfHourOfTicksAsTheClockPasses)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setTime(foldAt("2026-12-16T15:20:00+08:00")); // Wednesday afternoon
    live.start();
    for (QDateTime at = live.walkedTo(); at < foldAt("2026-12-16T16:15:00+08:00"); at = at.addSecs(300))
        live.walkTo(at.addSecs(300));
    // Just after the close: the last half hour of trading is held, one tick at a time.
    struct Closed {
        const backend::LiveQuote* quote = nullptr;
        qint64 newestSeq = 0;
        qint64 trades = 0;
    };
    std::vector<Closed> closed;
    for (int place = 0; const backend::LiveQuote* q = live.walkedQuote(place); ++place)
        if (q->market == 0 && q->clock == 0 && !q->ownTape && q->ticks.size() > 1)
            closed.push_back({q, q->ticks.back().seq, q->trades});
    ASSERT_GT(closed.size(), size_t(20));
    const auto tencent = std::find_if(closed.begin(), closed.end(),
                                      [](const Closed& c) { return c.quote->code == QStringLiteral("00700.HK"); });
    ASSERT_NE(tencent, closed.end());
    EXPECT_LT(tencent->quote->ticks.front().msecs, foldAt("2026-12-16T15:50:00+08:00").toMSecsSinceEpoch())
        << "the close's half hour is held while the clock stands in it";

    for (QDateTime at = live.walkedTo(); at < foldAt("2026-12-16T17:00:00+08:00"); at = at.addSecs(300))
        live.walkTo(at.addSecs(300));
    for (const Closed& c : closed) {
        const backend::LiveQuote& q = *c.quote;
        SCOPED_TRACE(q.code.toStdString());
        ASSERT_FALSE(q.ticks.empty()) << "the last trade's minute stays";
        const qint64 lastMinute = q.ticks.back().msecs - q.ticks.back().msecs % 60000;
        EXPECT_GE(q.ticks.front().msecs, lastMinute) << "the older minutes folded";
        EXPECT_EQ(q.ticks.back().seq, c.newestSeq);
        EXPECT_EQ(q.trades, c.trades);
        // (The closing minute's bar holds the closing auction's matching, kept as the last tick.)
        qint64 replayed = 0;
        for (const LiveMinute& m : q.minutes)
            if (m.session == 1 && m.replayed)
                replayed += backend::replayedFigures(q, m).trades;
        qint64 kept = 0;
        for (const LiveTick& t : q.ticks)
            kept += t.session == 1;
        EXPECT_EQ(replayed + kept, q.trades);
        // The tick list still reaches the day's first trade, below the ticks kept, and tells the
        // matching once.
        const std::vector<LiveTick> older = backend::replayedTicks(q, live.seed(), 1, q.ticks.front().seq, 1000000);
        EXPECT_EQ(qint64(older.size()), replayed);
        EXPECT_FALSE(std::any_of(older.begin(), older.end(), [&](const LiveTick& t) {
            return q.closingMatched && t.msecs == q.auctionMs && t.quantity == q.auctionVolume;
        })) << "the matching kept among the ticks is made again with its minute";
        if (!older.empty())
            EXPECT_LT(older.front().seq, q.ticks.front().seq);
    }
}

// A closed market's quotes give back the room their day's minute lists grew into once the half
// hour has passed: their lists hold their bars alone, the bars as they were.
TEST(LiveTickFold, AClosedMarketGivesBackTheRoomItsMinutesGrewInto)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setTime(foldAt("2026-12-16T14:40:00+08:00")); // Wednesday afternoon
    live.start();
    for (QDateTime at = live.walkedTo(); at < foldAt("2026-12-16T16:15:00+08:00"); at = at.addSecs(300))
        live.walkTo(at.addSecs(300));
    struct Closed {
        const backend::LiveQuote* quote = nullptr;
        QList<LiveMinute> bars; // a copy
    };
    std::vector<Closed> closed;
    int withRoom = 0;
    for (int place = 0; const backend::LiveQuote* q = live.walkedQuote(place); ++place)
        if (q->market == 0 && q->clock == 0 && !q->ownTape && !q->minutes.isEmpty()) {
            withRoom += q->minutes.capacity() > q->minutes.size();
            closed.push_back({q, QList<LiveMinute>(q->minutes.cbegin(), q->minutes.cend())});
        }
    ASSERT_GT(closed.size(), size_t(20));
    ASSERT_GT(withRoom, 10) << "lists grown by the walk hold room beyond their bars";

    for (QDateTime at = live.walkedTo(); at < foldAt("2026-12-16T17:00:00+08:00"); at = at.addSecs(300))
        live.walkTo(at.addSecs(300));
    for (const Closed& c : closed) {
        const backend::LiveQuote& q = *c.quote;
        SCOPED_TRACE(q.code.toStdString());
        EXPECT_EQ(q.minutes.capacity(), q.minutes.size());
        ASSERT_EQ(q.minutes.size(), c.bars.size());
        for (qsizetype k = 0; k < q.minutes.size(); ++k) {
            const LiveMinute& a = q.minutes[k];
            const LiveMinute& b = c.bars[k];
            EXPECT_TRUE(a.startMs == b.startMs && a.open == b.open && a.high == b.high && a.low == b.low
                        && a.close == b.close && a.volume == b.volume && a.turnover == b.turnover && a.session == b.session)
                << "bar " << k;
        }
    }
}

// Weeks of days walked: the finished days keep their figures, the last ten their minutes in memory
// too, and an older day's minutes come back from the store when a chart asks for them.
TEST(LiveTickFold, FinishedDaysKeepTheirMinutesInMemoryForTheLastTenDaysOnly)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setTime(foldAt("2026-11-02T10:00:00+08:00")); // a Monday
    live.start();
    const QString code = QStringLiteral("00700.HK");
    // Each day's morning walked, then on to the next weekday's.
    QDateTime at = foldAt("2026-11-02T10:00:00+08:00");
    for (int day = 0; day < 20; ++day) {
        live.walkTo(at.addSecs(1800));
        do
            at = at.addDays(1);
        while (at.date().dayOfWeek() > 5);
        live.setTime(at);
    }
    const QList<backend::LiveDay> days = live.pastDays(code);
    ASSERT_GE(days.size(), 14);
    for (qsizetype i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(days[i].date.toString(Qt::ISODate).toStdString());
        EXPECT_GT(days[i].volume, 0);
        EXPECT_EQ(backend::pastDayMinutes(days[i]).isEmpty(), i + 10 < days.size());
    }
    backend::PriceHistory history(live, nullptr);
    const backend::SimSecurity* s = market.find(code);
    ASSERT_NE(s, nullptr);
    const QList<backend::HistoryBar> oldest = history.dayMinutes(*s, days.first().date);
    ASSERT_FALSE(oldest.isEmpty()) << "read back from the store";
    qint64 volume = 0;
    for (const backend::HistoryBar& b : oldest)
        volume += qint64(b.volume);
    EXPECT_NEAR(double(volume), double(days.first().volume), double(days.first().volume) * 0.05);
    EXPECT_FALSE(history.dayMinutes(*s, days.last().date).isEmpty());
}

// A trade told one by one carries a side letter every trade shares, not a copy of its own (a
// block of the heap a trade, made and let go through the day among what the day keeps). A text
// shared from a literal has no room of its own; a copy has.
TEST(LiveTickFold, TradesToldOneByOneShareTheirSideLetters)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setTime(foldAt("2026-12-16T09:31:00+08:00"));
    live.start();
    qint64 heard = 0, ownCopies = 0;
    live.addTradeListener([&](const QString&, const LiveTick& t) {
        ++heard;
        if (t.side.capacity() > 0)
            ++ownCopies;
    });
    live.walkTo(foldAt("2026-12-16T09:41:00+08:00"));
    ASSERT_GT(heard, 100);
    EXPECT_EQ(ownCopies, 0) << "of " << heard << " trades heard";
}

#include "backend/market/LiveTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <random>

using backend::LiveTick;
using backend::LiveTickTape;

namespace {

LiveTick tapeTick(qint64 seq, qint64 msecs, double price, qint64 quantity, const QString& side, int session = 1,
                  const QString& time = QStringLiteral("10:15:30"), int place = 7)
{
    LiveTick t;
    t.seq = seq;
    t.msecs = msecs;
    t.price = price;
    t.quantity = quantity;
    t.side = side;
    t.session = session;
    t.time = time;
    t.place = place;
    return t;
}

// Field by field, the price bit for bit (a negative zero, a NaN's payload).
::testing::AssertionResult sameTick(const LiveTick& a, const LiveTick& b)
{
    if (a.seq != b.seq || a.msecs != b.msecs || a.quantity != b.quantity || a.session != b.session || a.place != b.place)
        return ::testing::AssertionFailure() << "seq " << a.seq << "/" << b.seq << " ms " << a.msecs << "/" << b.msecs
                                             << " quantity " << a.quantity << "/" << b.quantity << " session "
                                             << a.session << "/" << b.session << " place " << a.place << "/" << b.place;
    if (std::memcmp(&a.price, &b.price, sizeof a.price) != 0)
        return ::testing::AssertionFailure() << "price " << a.price << " against " << b.price;
    if (a.time != b.time || a.time.isNull() != b.time.isNull())
        return ::testing::AssertionFailure() << "time " << a.time.toStdString() << " against " << b.time.toStdString();
    if (a.side != b.side || a.side.isNull() != b.side.isNull())
        return ::testing::AssertionFailure() << "side " << a.side.toStdString() << " against " << b.side.toStdString();
    return ::testing::AssertionSuccess();
}

void expectSame(const LiveTickTape& tape, const std::deque<LiveTick>& model)
{
    ASSERT_EQ(tape.size(), model.size());
    ASSERT_EQ(tape.empty(), model.empty());
    size_t k = 0;
    for (const LiveTick& t : tape)
        ASSERT_TRUE(sameTick(t, model[k++])) << "at " << k - 1;
    k = model.size();
    for (auto it = tape.rbegin(); it != tape.rend(); ++it)
        ASSERT_TRUE(sameTick(*it, model[--k]));
    if (!model.empty()) {
        EXPECT_TRUE(sameTick(tape.front(), model.front()));
        EXPECT_TRUE(sameTick(tape.back(), model.back()));
        EXPECT_EQ(std::prev(tape.end())->seq, model.back().seq);
        EXPECT_EQ(tape.rend() - tape.rbegin(), std::ptrdiff_t(model.size()));
    }
}

} // namespace

// Every tick reads back as it was added, whatever its figures: those the packed row holds and
// those it cannot (kept beside it).
TEST(LiveTickTape, EveryTickReadsBackAsItWasAdded)
{
    const qint64 day = 1767000000000;
    const std::vector<LiveTick> cases = {
        tapeTick(100, day, 12.34, 2000, QStringLiteral("A")),                    // Hong Kong's grid
        tapeTick(101, day + 15, 0.0125, 400000, QStringLiteral("V")),           // a sub-dollar US price
        tapeTick(102, day + 30, 388.6, 1, QStringLiteral("O"), -1),              // pre-market
        tapeTick(103, day + 45, 23456.789012345, 0, QString(), -2),              // an index level, no side
        tapeTick(104, day + 60, -0.0, 5, QStringLiteral("A"), -3),               // overnight, a negative zero
        tapeTick(105, day + 75, std::nan(""), 5, QStringLiteral("A")),           // not a number
        tapeTick(106, day + 90, 1.0 / 3.0, 5, QStringLiteral("A")),              // off every decimal grid
        tapeTick(107, day + 105, 250000.5, 5, QStringLiteral("A")),              // beyond the row's prices
        tapeTick(108, day + 120, 10.5, qint64(1) << 40, QStringLiteral("V")),    // beyond the row's shares
        tapeTick(109, day + 135, 10.5, -3, QStringLiteral("V")),                 // a negative quantity
        tapeTick(110, day + 150, 10.5, 3, QString::fromLatin1("")),              // an empty side, not a null one
        tapeTick(111, day + 165, 10.5, 3, QStringLiteral("AV")),                 // a side of another form
        tapeTick(112, day + 180, 10.5, 3, QStringLiteral("A"), 1, QString()),   // no time
        tapeTick(113, day + 195, 10.5, 3, QStringLiteral("A"), 1, QStringLiteral("2026122910153000")),
        tapeTick(114, day + 210, 10.5, 3, QStringLiteral("A"), 1, QStringLiteral("24:00:00")),
        tapeTick(115, day + 225, 10.5, 3, QStringLiteral("A"), 1, QStringLiteral("23:59:59")),
        tapeTick(116, day + 240, 10.5, 3, QStringLiteral("A"), 300),             // a session beyond the row's
        tapeTick(117 + (qint64(1) << 33), day + 255, 10.5, 3, QStringLiteral("A")), // numbers far apart
        tapeTick(90, day + 270, 10.5, 3, QStringLiteral("A")),                   // a number before the first
        tapeTick(118, day + 40LL * 86400000, 10.5, 3, QStringLiteral("A")),     // weeks later
        tapeTick(119, day - 1000, 10.5, 3, QStringLiteral("A"), 1, QStringLiteral("10:15:29"), -1),
    };
    LiveTickTape tape;
    std::deque<LiveTick> model;
    for (const LiveTick& t : cases) {
        tape.push_back(t);
        model.push_back(t);
    }
    expectSame(tape, model);
    for (size_t k = 0; k < cases.size(); ++k)
        EXPECT_TRUE(sameTick(tape[k], cases[k])) << "case " << k;

    // A copy reads the same; the usual ticks are held by their rows alone.
    const LiveTickTape copy = tape;
    expectSame(copy, model);
    LiveTickTape usual;
    for (int k = 0; k < 5; ++k)
        usual.push_back(cases[size_t(k)]);
    EXPECT_EQ(usual.keptWhole(), 0u);
}

// Trades added at the back and folded from the front, in every mix of forms, read as a queue of
// the same trades does; a cleared tape starts afresh.
TEST(LiveTickTapeQueue, AddingAndFoldingReadsAsAQueueOfTheSameTrades)
{
    std::mt19937_64 rng(261);
    LiveTickTape tape;
    std::deque<LiveTick> model;
    qint64 seq = 5000, ms = 1767000000000;
    const QString sides[] = {QStringLiteral("A"), QStringLiteral("V"), QStringLiteral("O"), QString()};
    for (int round = 0; round < 20000; ++round) {
        const int roll = int(rng() % 100);
        if (roll < 55 || model.empty()) {
            seq += 1 + qint64(rng() % 50);
            ms += qint64(rng() % 4000);
            double price = double(100000 + qint64(rng() % 5000)) / 1000.0;
            if (rng() % 20 == 0)
                price = 20000.0 + double(rng() % 1000000) / 7.0; // an index level off the grid
            qint64 quantity = 100 * qint64(1 + rng() % 40);
            if (rng() % 200 == 0)
                quantity = qint64(1) << 35; // kept beside its row
            const int second = int((ms / 1000) % 86400);
            const QString time = backend::liveSecondText(second);
            const LiveTick t = tapeTick(seq, ms, price, quantity, sides[rng() % 4], rng() % 3 == 0 ? -2 : 1, time,
                                        int(rng() % 3000));
            tape.push_back(t);
            model.push_back(t);
        } else if (roll < 99) {
            tape.pop_front();
            model.pop_front();
        } else {
            tape.clear();
            model.clear();
        }
        ASSERT_EQ(tape.size(), model.size()) << "round " << round;
        if (!model.empty()) {
            ASSERT_TRUE(sameTick(tape.front(), model.front())) << "round " << round;
            ASSERT_TRUE(sameTick(tape.back(), model.back())) << "round " << round;
        }
        if (round % 997 == 0)
            expectSame(tape, model);
    }
    expectSame(tape, model);
    while (!model.empty()) {
        tape.pop_front();
        model.pop_front();
    }
    expectSame(tape, model);
    EXPECT_EQ(tape.heldBytes(), 0u);
}

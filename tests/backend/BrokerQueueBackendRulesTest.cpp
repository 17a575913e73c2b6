// The simulated broker queue: seats of the reference brokers queued at each level of the book,
// spread markers between levels, and the test accounts' resting orders queued last at their price.
#include "backend/accounts/OrderEngine.h"
#include "backend/market/BrokerQueue.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/ReferenceData.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

namespace {

// Fixture for calling brokerQueue directly, without a server. Members are destroyed in reverse
// order, so live goes before the market it was built from; keep market declared first.
class BrokerQueues : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    backend::ReferenceData reference;
    std::unique_ptr<backend::LiveMarket> live;
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error));
        ASSERT_TRUE(reference.load(qvtest::backendDataDir() + QStringLiteral("/reference.json"), &error));
        live = std::make_unique<backend::LiveMarket>(market);
        live->setTime(QDateTime::fromString(QStringLiteral("2026-12-13T10:00:00+08:00"), Qt::ISODate));
    }
    // Built by hand and not read from live, so both tests know the price and lot. The last price
    // equals the previous close, and one lot is 100 shares, the quantity of the order rested
    // below.
    static backend::LiveQuote quote()
    {
        backend::LiveQuote q;
        q.code = QStringLiteral("00700.HK");
        q.market = 0;
        q.last = q.preClose = 380.0;
        q.lotSize = 100;
        return q;
    }
};

TEST_F(BrokerQueues, SeatsPerLevelWithMarkersBetween)
{
    // Seat codes are text in the reference data while a queue entry holds a number, so they are
    // compared as integers.
    QSet<int> seats;
    for (const auto& seat : reference.seats())
        seats.insert(seat.code.toInt());
    const backend::LiveQuote q = quote();
    for (const bool bid : {true, false}) {
        const auto entries = backend::brokerQueue(q, *live, reference, {}, bid);
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ(entries.first().type, u"B");
        EXPECT_EQ(entries.first().level, 1);
        // A marker opens the next level and already carries its number: after the brokers of level
        // 1 comes a marker with item 1 and level 2. That is why the counter rises before the level
        // is compared. Ending at 10 means nine markers were passed.
        int level = 1;
        for (const auto& e : entries) {
            if (e.type == u"S") {
                EXPECT_EQ(e.item, 1);
                ++level;
            } else {
                EXPECT_TRUE(seats.contains(e.item)) << e.item;
            }
            EXPECT_EQ(e.level, level);
        }
        EXPECT_EQ(level, 10);
        // The same book gives the same queue.
        const auto again = backend::brokerQueue(q, *live, reference, {}, bid);
        ASSERT_EQ(again.size(), entries.size());
    }
}

TEST_F(BrokerQueues, RestingOrdersQueueLastAtTheirLevel)
{
    const backend::LiveQuote q = quote();
    // The book without orders tells which price stands at the second bid level, so that the order
    // joins an existing level and adds none.
    const backend::SimBook book = backend::simulatedBook(q, *live, 1, {});
    backend::SimOrder o;
    o.code = q.code;
    o.side = QStringLiteral("1");
    o.status = QStringLiteral("2");
    o.quantity = 100;
    o.price = book.bids.at(1).price;
    const auto before = backend::brokerQueue(q, *live, reference, {}, true);
    const auto after = backend::brokerQueue(q, *live, reference, {o}, true);
    // One order adds one broker entry; a new level would have added a marker as well.
    ASSERT_EQ(after.size(), before.size() + 1);
    // The last broker of level 2 is the house broker's seat.
    qsizetype lastOfLevel2 = -1;
    // Each match overwrites the one before, so the index ends at the last broker of the level; -1
    // means the level had none.
    for (qsizetype i = 0; i < after.size(); ++i)
        if (after[i].level == 2 && after[i].type == u"B")
            lastOfLevel2 = i;
    ASSERT_GE(lastOfLevel2, 0);
    ASSERT_NE(reference.houseBroker(), nullptr);
    EXPECT_EQ(after[lastOfLevel2].item, reference.houseBroker()->code.toInt());
    EXPECT_EQ(backend::houseSeat(reference), reference.houseBroker()->code.toInt());
    // The ask side does not change.
    EXPECT_EQ(backend::brokerQueue(q, *live, reference, {o}, false).size(),
              backend::brokerQueue(q, *live, reference, {}, false).size());
}

} // namespace

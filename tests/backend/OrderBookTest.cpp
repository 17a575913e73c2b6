// The simulated order books: levels on the market's price ladder (also across a Hong Kong band
// boundary and the US one-dollar line), quantities in whole lots, Hong Kong order counts, and
// the test accounts' resting orders joining their levels.
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh market and live clock from SetUp. `market` is declared before `live`, so
// the LiveMarket built on it is destroyed first.
class Books : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    std::unique_ptr<backend::LiveMarket> live;
    void SetUp() override
    {
        QString error;
        // A failed load returns from SetUp here, so `live` is never built on a market without its
        // securities.
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error));
        live = std::make_unique<backend::LiveMarket>(market);
        // A Sunday: no market trades, every book is built around its session's last price.
        live->setTime(QDateTime::fromString(QStringLiteral("2026-12-13T10:00:00+08:00"), Qt::ISODate));
    }
    // A made-up quote, so the tests choose market, price and lot size freely. The last price
    // equals the previous close, and the remaining fields keep their defaults.
    static backend::LiveQuote quote(int market, double last, qint64 lot)
    {
        backend::LiveQuote q;
        q.code = QStringLiteral("TEST");
        q.market = market;
        q.last = q.preClose = last;
        q.lotSize = lot;
        return q;
    }
    // Prices are compared as printed text, which also checks the number of decimals and avoids
    // comparing doubles.
    static QStringList prices(const QList<backend::BookLevel>& side, int market)
    {
        QStringList out;
        for (const auto& l : side)
            out << backend::LiveMarket::priceText(l.price, market);
        return out;
    }
};

} // namespace

TEST_F(Books, LevelsFollowThePriceLadder)
{
    // The step depends on the side of the boundary being walked. From 10.02 in market 0 the bids
    // go 0.02 down to 10.000, then 0.01 to 9.990, while the asks keep 0.02. In market 2 the bid
    // after 1.00 is 0.9999, with four decimals.
    struct Case {
        int market;
        double last;
        QStringList bids, asks;
    } cases[] = {
        {0, 10.02, {"10.000", "9.990", "9.980"}, {"10.040", "10.060", "10.080"}},
        {0, 9.99, {"9.980", "9.970", "9.960"}, {"10.000", "10.020", "10.040"}},
        {2, 1.02, {"1.01", "1.00", "0.9999", "0.9998"}, {"1.03", "1.04"}},
        {1, 12.34, {"12.33", "12.32"}, {"12.35", "12.36"}},
    };
    for (const Case& c : cases) {
        const backend::SimBook book = backend::simulatedBook(quote(c.market, c.last, 100), *live, 1, {});
        ASSERT_EQ(book.bids.size(), 10);
        ASSERT_EQ(book.asks.size(), 10);
        // Only the leading levels, best price first, are compared, as many as the case lists; the
        // size checks above cover the full ten.
        EXPECT_EQ(prices(book.bids, c.market).mid(0, c.bids.size()), c.bids) << c.market << " " << c.last;
        EXPECT_EQ(prices(book.asks, c.market).mid(0, c.asks.size()), c.asks) << c.market << " " << c.last;
    }
}

TEST_F(Books, QuantitiesInWholeLotsAndHongKongOrderCounts)
{
    const backend::SimBook book = backend::simulatedBook(quote(0, 320.0, 100), *live, 1, {});
    for (const auto* side : {&book.bids, &book.asks})
        for (const backend::BookLevel& l : *side) {
            // Needed beside the lot check, since a quantity of zero would pass the remainder test.
            EXPECT_GT(l.quantity, 0);
            EXPECT_EQ(l.quantity % 100, 0);
            EXPECT_GE(l.orders, 1);
        }
}

TEST_F(Books, RestingOrderRaisesItsLevel)
{
    const backend::LiveQuote q = quote(0, 320.0, 100);
    // The baseline without orders. The comparisons below rely on the same quote and clock giving
    // the same quantities again.
    const backend::SimBook plain = backend::simulatedBook(q, *live, 1, {});
    backend::SimOrder order;
    order.code = q.code;
    order.side = QStringLiteral("1");
    order.status = QStringLiteral("2");
    // Taken from the book itself, so the order lands exactly on the third bid level.
    order.price = plain.bids[2].price;
    order.quantity = 700;
    order.filled = 200;
    const backend::SimBook withOrder = backend::simulatedBook(q, *live, 1, {order});
    // Only the unfilled part rests: 700 - 200 = 500 is added, and the order counts as one more.
    EXPECT_EQ(withOrder.bids[2].quantity, plain.bids[2].quantity + 500);
    EXPECT_EQ(withOrder.bids[2].orders, plain.bids[2].orders + 1);
    // The neighbouring level must stay as it was.
    EXPECT_EQ(withOrder.bids[1].quantity, plain.bids[1].quantity);
    order.status = QStringLiteral("6"); // cancelled orders rest nowhere
    EXPECT_EQ(backend::simulatedBook(q, *live, 1, {order}).bids[2].quantity, plain.bids[2].quantity);
}

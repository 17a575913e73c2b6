// The US depth books of the simulated market: every exchange's levels summed give the consolidated
// book (whose best levels are the quote's), a plain book lists participants best first within a
// price, a merged book has one row per price, and no side passes 500 rows.
#include "backend/accounts/OrderEngine.h"
#include "backend/market/DepthBook.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

namespace {

class DepthBooks : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    std::unique_ptr<backend::LiveMarket> live;
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error));
        live = std::make_unique<backend::LiveMarket>(market);
        live->setTime(QDateTime::fromString(QStringLiteral("2026-12-13T10:00:00+08:00"), Qt::ISODate));
    }
    static backend::LiveQuote quote(double last, double bid, double ask, qint64 bidVol, qint64 askVol)
    {
        backend::LiveQuote q;
        q.code = QStringLiteral("DEPTH");
        q.market = 2;
        q.last = q.preClose = last;
        q.bid = bid;
        q.ask = ask;
        q.bidVol = bidVol;
        q.askVol = askVol;
        q.lotSize = 1;
        return q;
    }
};

} // namespace

TEST_F(DepthBooks, ExchangesSumToTheConsolidatedBook)
{
    // The regular session is not trading on a Sunday: the book stands around the last price.
    const backend::LiveQuote q = quote(180.00, 179.99, 180.01, 700, 900);
    const backend::SimBook whole = backend::simulatedBook(q, *live, 1, {}, 500);
    ASSERT_FALSE(whole.bids.isEmpty());
    for (const bool merged : {false, true}) {
        SCOPED_TRACE(merged ? "merged" : "plain");
        QMap<QString, qint64> bids, asks;
        for (int e = 0; e < backend::depthBookExchanges().size(); ++e) {
            const backend::DepthSides book = backend::exchangeDepthBook(q, *live, 1, {}, e, merged);
            EXPECT_LE(book.bids.size(), 500);
            EXPECT_LE(book.asks.size(), 500);
            for (const auto* side : {&book.bids, &book.asks}) {
                for (int i = 1; i < side->size(); ++i) {
                    const auto& a = side->at(i - 1);
                    const auto& b = side->at(i);
                    const bool bid = side == &book.bids;
                    // Best first; within a price the larger quantity, then the participant.
                    if (a.price == b.price) {
                        EXPECT_FALSE(merged) << "one row per price in a merged book";
                        EXPECT_TRUE(a.quantity > b.quantity || (a.quantity == b.quantity && a.mpid < b.mpid));
                    } else {
                        EXPECT_EQ(a.price > b.price, bid);
                    }
                }
            }
            for (const auto& r : book.bids)
                bids[backend::LiveMarket::priceText(r.price, 2)] += r.quantity;
            for (const auto& r : book.asks)
                asks[backend::LiveMarket::priceText(r.price, 2)] += r.quantity;
            if (merged)
                for (const auto& r : book.bids)
                    EXPECT_EQ(r.mpid, backend::depthBookExchanges().at(e).code);
        }
        // Every consolidated level of the first 500 rows is shared out in full.
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(bids.value(backend::LiveMarket::priceText(whole.bids[i].price, 2)), whole.bids[i].quantity) << i;
            EXPECT_EQ(asks.value(backend::LiveMarket::priceText(whole.asks[i].price, 2)), whole.asks[i].quantity) << i;
        }
        EXPECT_EQ(bids.lastKey(), backend::LiveMarket::priceText(whole.bids[0].price, 2));
        EXPECT_EQ(asks.firstKey(), backend::LiveMarket::priceText(whole.asks[0].price, 2));
    }
}

TEST_F(DepthBooks, ConfigurationListsArcaFirstWithBothTopics)
{
    const QJsonArray config = backend::depthBookConfig();
    ASSERT_EQ(config.size(), backend::depthBookExchanges().size());
    EXPECT_EQ(config.first().toObject().value(u"code").toString(), QStringLiteral("ARCA"));
    QStringList topics;
    for (const QJsonValue& v : config) {
        const QJsonObject o = v.toObject();
        for (const char* key : {"code", "name", "topicId", "mergeTopicId"})
            EXPECT_FALSE(o.value(QLatin1String(key)).toString().isEmpty()) << key;
        topics << o.value(u"topicId").toString() << o.value(u"mergeTopicId").toString();
    }
    topics.removeDuplicates();
    EXPECT_EQ(topics.size(), 2 * config.size()) << "every topic is its own";
}

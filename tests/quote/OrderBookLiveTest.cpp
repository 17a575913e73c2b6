// The order books against the local back end: a live snapshot and the pushes of the book topic
// reach both books; switching the stock-page book from a US security to a Hong Kong one drops the
// US subscription of every book topic and asks the Hong Kong snapshot.
#include "core/config/QVClientConfig.h"
#include "data/push/QVMarketSubcribePushManager.h"
#include "data/session/UserModel.h"
#include "proto/push.pb.h"
#include "quote/QVFiveLevelVC.h"
#include "quote/QVStockFiveLevView.h"
#include "tests/quote/LiveQuoteFixture.h"
#include "tests/support/TradingSession.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// A Hong Kong trading morning: a share's book stands only from the pre-opening session to the
// closing auction's end of a trading day.
class OrderBookLive : public qvtest::LiveQuoteFixture {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")};
    }
};

} // namespace

TEST_F(OrderBookLive, SnapshotAndPushesReachTheStockPageBook)
{
    QVStockFiveLevView book(0, false);
    book.resize(320, 180);
    int pushes = 0;
    const auto apply = book.feed().onPush;
    book.feed().onPush = [&](bool isBuy, const OrderBookFullNotify& p) {
        ++pushes;
        apply(isBuy, p);
    };
    const QVStockItem tencent = item("00700.HK", "10000");
    book.resetWithStock(&tencent);
    ASSERT_TRUE(waitFor([&] { return book.buyArray().size() == 5 || book.buyArray().size() == 10; }));
    EXPECT_EQ(book.sellArray().size(), book.buyArray().size());
    // The best bid lies below the best ask, both on the Hong Kong ladder.
    EXPECT_LT(book.buyArray().first().price.toDouble(), book.sellArray().first().price.toDouble());
    EXPECT_GT(book.yClose(), 0);
    ASSERT_TRUE(waitFor([&] { return subscribed("17").contains(u"00700.HK"); }));
    backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")}});
    ASSERT_TRUE(waitFor([&] { return pushes >= 2; }));
    EXPECT_EQ(book.buyArray().size(), 10); // a push carries the full side
    const QList<QJsonObject> asked = requests(69);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.last().value(u"payload").toObject().value(u"securityCode").toString(), QStringLiteral("00700.HK"));
    // A Hong Kong security asks no session.
    EXPECT_FALSE(asked.last().value(u"payload").toObject().contains(u"mktTmType"));
}

// The lists' best bid and ask (topic "22"): the bid comes as side "0" and lies below the ask,
// which comes as any other side, as every book push of the protocol.
TEST_F(OrderBookLive, BestBidAndAskPushesNameTheirSides)
{
    struct Recorder : QObject, QVMarketSubcribePushManagerDelegate {
        QList<std::pair<std::string, double>> pushes; // side, price
        void subOneLvPushCallBack(const OrderBookNotify& p) override
        {
            if (p.stockcode() == "00700.HK" && p.pricelevel() == "1")
                pushes.append({p.side(), QString::fromStdString(p.price()).toDouble()});
        }
    } recorder;
    QVMarketSubcribePushManager lists;
    lists.setDelegate(&recorder);
    lists.subscribeStocksList({std::make_shared<QVStockItem>(item("00700.HK", "10000"))});
    ASSERT_TRUE(waitFor([&] { return subscribed("22").contains(u"00700.HK"); }));
    const auto both = [&] {
        bool bid = false, ask = false;
        for (const auto& [side, price] : std::as_const(recorder.pushes))
            (side == "0" ? bid : ask) = true;
        return bid && ask;
    };
    ASSERT_TRUE(waitFor([&] {
        backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")}});
        return both();
    })) << "no push of the bid side (\"0\") beside the ask";
    double bid = 0, ask = 0;
    for (const auto& [side, price] : std::as_const(recorder.pushes))
        (side == "0" ? bid : ask) = price;
    EXPECT_GT(bid, 0);
    EXPECT_LT(bid, ask);
}

TEST_F(OrderBookLive, SwitchingFromUsToHongKongDropsTheUsTopics)
{
    QVStockFiveLevView book(2, false);
    book.resize(320, 120);
    const QVStockItem apple = item("AAPL", "20000");
    book.resetWithStock(&apple);
    ASSERT_TRUE(waitFor([&] { return !book.buyArray().isEmpty(); }));
    EXPECT_EQ(book.rowsPerSide(), 1);
    ASSERT_TRUE(waitFor([&] { return subscribed("17").contains(u"AAPL"); }));
    backend.control(QStringLiteral("/socket/requests/clear"));

    const QVStockItem tencent = item("00700.HK", "10000");
    book.resetWithStock(&tencent);
    // The Hong Kong snapshot was asked at once; the US security's book topics are dropped.
    ASSERT_TRUE(waitFor([&] { return !requests(69).isEmpty(); }));
    EXPECT_EQ(requests(69).first().value(u"payload").toObject().value(u"securityCode").toString(),
              QStringLiteral("00700.HK"));
    ASSERT_TRUE(waitFor([&] { return !subscribed("17").contains(u"AAPL") && subscribed("17").contains(u"00700.HK"); }));
    EXPECT_FALSE(subscribed("24").contains(u"AAPL"));
    EXPECT_FALSE(subscribed("36").contains(u"AAPL"));
    bool cancelled = false;
    for (const QJsonObject& r : requests(10))
        cancelled = cancelled || r.value(u"payload").toObject().value(u"topicId").toString() == u"17";
    EXPECT_TRUE(cancelled);
    ASSERT_TRUE(waitFor([&] { return book.buyArray().size() >= 5; }));
}

TEST_F(OrderBookLive, QuoteModuleBookFollowsTheBackEnd)
{
    QVFiveLevelVC module(true, 0);
    module.resize(260, 224);
    int pushes = 0;
    const auto apply = module.feed().onPush;
    module.feed().onPush = [&](bool isBuy, const OrderBookFullNotify& p) {
        ++pushes;
        apply(isBuy, p);
    };
    module.setStockItem(item("00005.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return module.book().side(true).levels.size() == 10; }));
    EXPECT_NE(module.cellAt(true, 0)->priceField().text, QStringLiteral("--"));
    EXPECT_NE(module.cellAt(false, 4)->priceField().text, QStringLiteral("--"));
    backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00005.HK")}});
    ASSERT_TRUE(waitFor([&] { return pushes >= 1; }));
    module.emptyDataReload();
    EXPECT_FALSE(module.feed().isSubscribed());
    EXPECT_EQ(module.cellAt(true, 0)->priceField().text, QStringLiteral("--"));
}

namespace {

// A Hong Kong closing auction a few seconds before 00700's matching (16:08:56 that day), the
// market clock standing until the case lets it run.
class OrderBookClosingAuctionLive : public qvtest::LiveQuoteFixture {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-30T16:08:40+08:00"), QStringLiteral("--clock-speed"),
                QStringLiteral("0.0001")};
    }
};

} // namespace

// The matching leaves no book: the push of each emptied side carries no levels and is dropped as
// every push without levels is, so each book (the stock page's, the quote module's) asks its
// snapshot again, once for its two sides, and shows "--" on both sides at once, not the auction's
// shares that have just traded, before the auction ends at 16:10.
TEST_F(OrderBookClosingAuctionLive, TheMatchingEmptiesTheBooksAtOnce)
{
    QVStockFiveLevView page(0, false);
    page.resize(320, 180);
    QVFiveLevelVC module(true, 0);
    module.resize(260, 224);
    const QVStockItem tencent = item("00700.HK", "10000");
    page.resetWithStock(&tencent);
    module.setStockItem(tencent);
    const auto moduleSide = [&](bool bids) -> const auto& { return module.book().side(bids).levels; };
    // The auction's book: both sides at the indicative price.
    ASSERT_TRUE(waitFor([&] {
        return !page.buyArray().isEmpty() && !page.sellArray().isEmpty() && !moduleSide(true).isEmpty()
               && !moduleSide(false).isEmpty();
    }));
    EXPECT_EQ(page.buyArray().first().price, page.sellArray().first().price);
    EXPECT_EQ(moduleSide(true).first().price(), moduleSide(false).first().price());
    ASSERT_TRUE(waitFor([&] { return subscribed("17").contains(u"00700.HK") && module.feed().isSubscribed(); }));
    backend.control(QStringLiteral("/socket/requests/clear"));
    backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("speed"), 1}});
    // The clock reaches the matching some 16 s on, and the auction's end a minute after it.
    ASSERT_TRUE(waitFor(
        [&] {
            return page.buyArray().isEmpty() && page.sellArray().isEmpty() && moduleSide(true).isEmpty()
                   && moduleSide(false).isEmpty();
        },
        40000))
        << "still shown: " << page.buyArray().size() << " bids on the page, " << moduleSide(true).size()
        << " in the module";
    const QDateTime emptiedAt = qvtest::marketNow(backend);
    EXPECT_LT(emptiedAt, QDateTime::fromString(QStringLiteral("2026-12-30T16:10:00+08:00"), Qt::ISODate))
        << "emptied only by the auction's end, not by its matching";
    EXPECT_EQ(module.cellAt(true, 0)->priceField().text, QStringLiteral("--"));
    EXPECT_EQ(module.cellAt(false, 0)->priceField().text, QStringLiteral("--"));
    // One snapshot a book for its two emptied sides.
    EXPECT_EQ(requests(69).size(), 2);
}

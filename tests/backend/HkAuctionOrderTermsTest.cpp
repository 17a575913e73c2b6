// What Hong Kong's auction sessions mean for a member's orders, as a broker holds them: a market or
// at-auction buy holds its cash back at 5 % above the last price, and the maxima it is offered
// are worked out at that same price, so an offered quantity is one the order is accepted with;
// in the no-cancel periods of the pre-opening session (09:15 to the open) and of the closing
// auction (its last four minutes) orders can be neither amended nor cancelled, the refusal names
// the period and the order lists stop offering either; an at-auction order is listed without a
// price of its own (the last price its cash was held back at stays the engine's).
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "proto/stock_order.pb.h"
#include "tests/backend/HkAuctionEngineFixture.h"
#include "tests/backend/PlatformTradeFixture.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/QStringPrinter.h"

#include <QJsonArray>

#include <algorithm>

#include <gtest/gtest.h>

using namespace backend;

namespace {

class HkAuctionOrderTerms : public qvtest::HkAuctionEngineFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(HkAuctionEngineFixture::SetUp());
        // The pre-opening session's order input; the last price held at 370.
        live->setTime(qvtest::hkMarketTime("2026-12-16T09:10:00+08:00"));
        engine->setPriceOverride(qvtest::kHkAuctionCode, 370);
        engine->setPriceOverride(QStringLiteral("AAPL"), 180);
    }

    SimAccount& member() { return *accounts.findByMember(qvtest::kHkAuctionMember); }

    OrderEngine::Result place(const QString& code, const char* type, const char* price, qint64 qty, QString* id = nullptr)
    {
        return engine->place(qvtest::kHkAuctionMember, {code, QString::fromLatin1(price), QString::number(qty), QStringLiteral("1"),
                                       QString::fromLatin1(type), {}, 0},
                             id);
    }
};

} // namespace

TEST_F(HkAuctionOrderTerms, PricelessBuyMaximaAreWorkedOutAtThePriceTheOrderIsHeldTo)
{
    ASSERT_DOUBLE_EQ(member().availableCash(QStringLiteral("HKD")), 500000);
    // At-auction and market buys are held to 370 x 1.05 = 388.50 a share: 1,200 shares take
    // 466,200 and their fees, 1,300 would take 505,050. An at-auction limit buy at 370 is held
    // to its limit: 1,300 take 481,000 and fees, 1,400 would take 518,000.
    EXPECT_EQ(engine->maxBuy(member(), qvtest::kHkAuctionCode, 370, QStringLiteral("1")), 1200);
    EXPECT_EQ(engine->maxBuy(member(), qvtest::kHkAuctionCode, 370, QStringLiteral("5")), 1200);
    EXPECT_EQ(engine->maxBuy(member(), qvtest::kHkAuctionCode, 370, QStringLiteral("0")), 1300);
    // The price a quantity query sends does not move the reserve off the last price.
    EXPECT_EQ(engine->maxBuy(member(), qvtest::kHkAuctionCode, 300, QStringLiteral("1")), 1200);

    // The offered quantity is accepted; one lot more is refused for its cash.
    EXPECT_EQ(place(qvtest::kHkAuctionCode, "1", "", 1300).code, OrderEngine::kNoFunds);
    QString id;
    const OrderEngine::Result ok = place(qvtest::kHkAuctionCode, "1", "", 1200, &id);
    ASSERT_TRUE(ok.ok()) << ok.message.toStdString();
    const SimOrder* held = engine->find(id);
    ASSERT_TRUE(held);
    EXPECT_DOUBLE_EQ(held->reservePrice, 388.5);
    EXPECT_GT(held->reservedCash, 466200);
    EXPECT_LT(held->reservedCash, 468000);
    EXPECT_EQ(engine->maxBuy(member(), qvtest::kHkAuctionCode, 370, QStringLiteral("1")), 0) << "the cash left buys no lot";
    // Amending that order may take the cash it holds back again, at its own reserve.
    EXPECT_EQ(engine->maxBuy(member(), qvtest::kHkAuctionCode, 370, QString(), id), 1200);
    EXPECT_EQ(engine->amend(qvtest::kHkAuctionMember, id, QString(), QStringLiteral("1300")).code, OrderEngine::kNoFunds);
    EXPECT_TRUE(engine->amend(qvtest::kHkAuctionMember, id, QString(), QStringLiteral("1100")).ok());
}

TEST_F(HkAuctionOrderTerms, AMarginAccountsMarketBuyMaximumIsAcceptedAndOneShareMoreIsNot)
{
    // The US margin account buys by its buying power, at 180 x 1.05 = 189 for a market order.
    const qint64 most = engine->maxMarginQuantity(member(), QStringLiteral("AAPL"), 180, false, QStringLiteral("5"));
    const qint64 limitMost = engine->maxMarginQuantity(member(), QStringLiteral("AAPL"), 180, false, QStringLiteral("3"));
    ASSERT_GT(most, 0);
    EXPECT_LT(most, limitMost);
    EXPECT_EQ(place(QStringLiteral("AAPL"), "5", "", most + 1).code, OrderEngine::kNoFunds);
    QString id;
    const OrderEngine::Result ok = place(QStringLiteral("AAPL"), "5", "", most, &id);
    ASSERT_TRUE(ok.ok()) << ok.message.toStdString();
}

TEST_F(HkAuctionOrderTerms, NoAmendmentOrCancellationInTheNoCancelPeriods)
{
    // A limit buy far below the market: it waits all day through both auctions.
    QString id;
    ASSERT_TRUE(place(qvtest::kHkAuctionCode, "2", "300", 100, &id).ok());
    const QString pos = QStringLiteral("开市前时段09:15至09:30不接受");
    const QString cas = QStringLiteral("收市竞价时段16:06至16:10不接受");
    struct Moment {
        const char* at;
        QString refusal; // empty: amend and cancel are open
    };
    const Moment moments[] = {
        {"2026-12-16T09:14:59+08:00", {}},  {"2026-12-16T09:15:00+08:00", pos}, {"2026-12-16T09:19:59+08:00", pos},
        {"2026-12-16T09:25:00+08:00", pos}, {"2026-12-16T09:30:00+08:00", {}},  {"2026-12-16T16:05:59+08:00", {}},
        {"2026-12-16T16:06:00+08:00", cas}, {"2026-12-16T16:09:59+08:00", cas}, {"2026-12-16T16:10:00+08:00", {}},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        live->setTime(qvtest::hkMarketTime(m.at));
        const SimOrder* o = engine->find(id);
        ASSERT_TRUE(o && o->isOpen());
        const bool open = m.refusal.isEmpty();
        EXPECT_EQ(engine->changeableNow(*o), open);
        EXPECT_EQ(engine->cancellable(qvtest::kHkAuctionMember, QStringLiteral("K")).size(), open ? 1 : 0);
        if (open)
            continue;
        const OrderEngine::Result amend = engine->amend(qvtest::kHkAuctionMember, id, QStringLiteral("300"), QStringLiteral("200"));
        EXPECT_EQ(amend.code, OrderEngine::kRejected);
        EXPECT_EQ(amend.message, m.refusal + QStringLiteral("改单"));
        const OrderEngine::Result cancel = engine->cancel(qvtest::kHkAuctionMember, id);
        EXPECT_EQ(cancel.code, OrderEngine::kRejected);
        EXPECT_EQ(cancel.message, m.refusal + QStringLiteral("撤单"));
        EXPECT_EQ(engine->find(id)->quantity, 100);
    }
    // After the closing auction the order is the member's to cancel again.
    EXPECT_TRUE(engine->cancel(qvtest::kHkAuctionMember, id).ok());
    EXPECT_EQ(engine->find(id)->status, QStringLiteral("6"));
}

TEST_F(HkAuctionOrderTerms, AnAtAuctionOrderIsShownWithoutAPrice)
{
    QString auction, limit;
    ASSERT_TRUE(place(qvtest::kHkAuctionCode, "1", "", 100, &auction).ok());
    ASSERT_TRUE(place(qvtest::kHkAuctionCode, "0", "369.800", 100, &limit).ok());
    EXPECT_EQ(OrderEngine::shownPriceText(*engine->find(auction)), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(engine->find(auction)->price, 370) << "the engine keeps the price it held the cash at";
    EXPECT_EQ(OrderEngine::shownPriceText(*engine->find(limit)), QStringLiteral("369.800"));
}

namespace {

// The same through the back end's answers: the order list a member's terminal reads and the
// cancellation it sends.
class HkAuctionOrderAnswers : public qvtest::PlatformTradeFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServerAt(qvtest::hkMarketTime("2026-12-16T09:10:00+08:00"), 0.0001, qvtest::kHkAuctionCode));
        ASSERT_NO_FATAL_FAILURE(openTradeSession("sid-1", "a_"));
    }

    QJsonObject listed(const QString& id)
    {
        const QJsonObject list = post(QStringLiteral("/qvst-stock/queryRealEntrustList/v2"),
                                      QJsonObject{{QStringLiteral("exchangeType"), QStringLiteral("K")}});
        for (const QJsonValue& row : list.value(u"data").toArray())
            if (row.toObject().value(u"entrustId").toString() == id)
                return row.toObject();
        return {};
    }
};

} // namespace

TEST_F(HkAuctionOrderAnswers, TheListOffersNoCancelInThePreOpeningNoCancelPeriodAndTheCancelIsRefused)
{
    StockEntrustRequest order;
    order.set_stockcode("00700.HK");
    order.set_entrustprice("370.000"); // what the ticket sends: the last price
    order.set_entrustamount("100");
    order.set_entrustbs("1");
    order.set_entrusttype("1");
    order.set_exchangetype("K");
    const PBResponse placed = ask(17, &order);
    ASSERT_EQ(placed.responsecode(), 0) << placed.responsemsg();
    QString id;
    for (const SimOrder& o : server->orders().orders())
        if (o.code == qvtest::kHkAuctionCode && o.entrustType == u"1")
            id = o.orderId;
    ASSERT_FALSE(id.isEmpty());

    QJsonObject row = listed(id);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value(u"entrustTypeNum").toString(), QStringLiteral("1"));
    EXPECT_EQ(row.value(u"entrustPrice").toString(), QStringLiteral("0")) << "an at-auction order has no price";
    EXPECT_EQ(row.value(u"canBeCanceled").toInt(), 1);
    EXPECT_EQ(row.value(u"canBeUpdated").toInt(), 1);

    live()->setTime(qvtest::hkMarketTime("2026-12-16T09:16:00+08:00"));
    row = listed(id);
    EXPECT_EQ(row.value(u"canBeCanceled").toInt(), 0);
    EXPECT_EQ(row.value(u"canBeUpdated").toInt(), 0);
    StockQueryCancelListRequest cancellable;
    cancellable.set_exchangetype("K");
    EXPECT_EQ(payloadOf<StockQueryCancelListResponse>(ask(20, &cancellable)).data_size(), 0);
    StockCancelEntrustRequest cancel;
    cancel.set_entrustid(id.toStdString());
    cancel.set_stockcode("00700.HK");
    cancel.set_exchangetype("K");
    const PBResponse refused = ask(30, &cancel);
    EXPECT_EQ(refused.responsecode(), OrderEngine::kRejected);
    EXPECT_EQ(QString::fromStdString(refused.responsemsg()), QStringLiteral("开市前时段09:15至09:30不接受撤单"));
    EXPECT_TRUE(server->orders().find(id)->isOpen());
}

// The pre-opening auction collects an at-auction buy up to the price its cash was held back at
// (its cash covers no more), not at any price.
TEST_F(HkAuctionOrderTerms, APricelessBuyJoinsTheAuctionUpToThePriceItsCashWasHeldAt)
{
    QString buy;
    ASSERT_TRUE(place(qvtest::kHkAuctionCode, "1", "", 200, &buy).ok());
    const qint64 ms = live->now().toMSecsSinceEpoch();
    const std::vector<LiveMarket::AuctionOrder> orders = engine->auctionOrdersOf(qvtest::kHkAuctionCode, ms, 0, 1e9);
    const auto it = std::find_if(orders.begin(), orders.end(), [&](const auto& a) { return a.orderId == buy; });
    ASSERT_NE(it, orders.end());
    EXPECT_TRUE(it->buy);
    EXPECT_DOUBLE_EQ(it->limit, 388.5) << "370 x 1.05, what its cash was held back at";
}

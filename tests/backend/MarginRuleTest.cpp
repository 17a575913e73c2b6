// The margin rule of the order engine, worked out by hand: each security lends by its loan ratio
// (00700, 09988 and AAPL 0.7, an AAPL option 0); initial margin is (1 - ratio) of a position's
// market value, long or short, maintenance 70 % of that; buying power is equity (cash + signed
// market value) less initial margin less what open orders take; the margin call is what equity
// lacks of maintenance margin. Also A shares' T+1: today's buys sell from the next trading day.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

using namespace backend;

namespace {

// An engine whose orders can be moved to an earlier day: "the next trading day" for the T+1 rule.
class DayShiftEngine : public OrderEngine {
public:
    using OrderEngine::OrderEngine;
    void moveOrdersBack(int days)
    {
        for (SimOrder& o : m_orders)
            o.created = o.created.addDays(-days);
    }
};

class MarginRule : public ::testing::Test {
protected:
    SimulatedMarket market;
    AccountStore accounts;
    std::unique_ptr<DayShiftEngine> engine;

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
        ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
        engine = std::make_unique<DayShiftEngine>(accounts, market);
    }

    SimAccount& member(const char* id) { return *accounts.findByMember(QLatin1String(id)); }

    OrderEngine::Result order(const char* memberId, const char* code, const char* side, const char* qty, const char* price,
                              QString* id = nullptr)
    {
        const SimSecurity* sec = market.find(QLatin1String(code));
        const QString type = sec && sec->market == 0 ? QStringLiteral("2") : QStringLiteral("3");
        return engine->place(QLatin1String(memberId),
                             {QLatin1String(code), QLatin1String(price), QLatin1String(qty), QLatin1String(side), type}, id);
    }

    struct Expected {
        double cash, equity, initial, buyingPower;
    };
    void expectFigures(const char* memberId, int mkt, const Expected& e)
    {
        const OrderEngine::MarginFigures f = engine->marginFigures(member(memberId), mkt);
        EXPECT_TRUE(f.margin);
        EXPECT_NEAR(f.cash, e.cash, 1e-6);
        EXPECT_NEAR(f.equity, e.equity, 1e-6);
        EXPECT_NEAR(f.initial, e.initial, 1e-6);
        EXPECT_NEAR(f.maintenance, e.initial * 0.7, 1e-6);
        EXPECT_NEAR(f.buyingPower, e.buyingPower, 1e-6);
    }
};

TEST_F(MarginRule, LoanRatiosAreTheOnesTheMarginAnswerGives)
{
    const struct {
        const char* code;
        double ratio;
    } cases[] = {{"00700.HK", 0.7}, {"09988.HK", 0.7}, {"AAPL", 0.7}, {"AAPL270115C185000", 0}, {"13500.HK", 0},
                 {"600900.SH", 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const SimSecurity* sec = market.find(QLatin1String(c.code));
        ASSERT_TRUE(sec);
        EXPECT_DOUBLE_EQ(OrderEngine::loanRatio(*sec), c.ratio);
    }
}

// Member 80000006 in Hong Kong: 300,000 cash, 300 00700 short, 1,000 09988 long. A buy to cover
// frees initial margin and raises buying power; a buy takes its initial margin and fees, a sale
// gives its initial margin back less its fees.
TEST_F(MarginRule, ACoverABuyAndASellMoveHongKongBuyingPowerByTheLoanRatios)
{
    engine->setPriceOverride(QStringLiteral("00700.HK"), 370);
    engine->setPriceOverride(QStringLiteral("09988.HK"), 80);
    // Equity 300,000 - 111,000 + 80,000; initial 0.3 x 111,000 + 0.3 x 80,000.
    expectFigures("80000006", 0, {300000, 269000, 57300, 211700});
    EXPECT_DOUBLE_EQ(engine->marginFigures(member("80000006"), 0).call, 0);

    // Cover 100 at 370 (37,000): fees 11.10 + 37 + 2.09 + 1.00 + 0.06 + 2.00 = 53.25; 11,100 of
    // initial margin freed.
    QString id;
    ASSERT_TRUE(order("80000006", "00700.HK", "3", "100", "370", &id).ok());
    ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
    expectFigures("80000006", 0, {262946.75, 268946.75, 46200, 222746.75});

    // Buy 100 09988 at 80 (8,000): fees 3.00 + 8 + 0.45 + 0.22 + 0.01 + 2.00 = 13.68; 2,400 initial.
    ASSERT_TRUE(order("80000006", "09988.HK", "1", "100", "80", &id).ok());
    ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
    expectFigures("80000006", 0, {254933.07, 268933.07, 48600, 220333.07});

    // Sell 200 09988 at 80 (16,000; Hong Kong settles today's buys at once): fees 4.80 + 16 + 0.90 +
    // 0.43 + 0.02 + 2.00 = 24.15; 4,800 initial given back.
    ASSERT_TRUE(order("80000006", "09988.HK", "2", "200", "80", &id).ok());
    ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
    expectFigures("80000006", 0, {270908.92, 268908.92, 43800, 225108.92});
}

// Member 80000001's US margin account: 80,000 cash, 50 AAPL, 2 AAPL calls. The option lends
// nothing: it is bought with buying power in full. AAPL lends 0.7: a buy may go past the cash (the
// cash goes below 0), as far as its 30 % and fees fit the buying power.
TEST_F(MarginRule, AnOptionTakesItsWholeCostAndAMarginBuyOnlyItsInitialMargin)
{
    engine->setPriceOverride(QStringLiteral("AAPL"), 180);
    engine->setPriceOverride(QStringLiteral("AAPL270115C185000"), 10);
    // Equity 80,000 + 9,000 + 2,000; initial 0.3 x 9,000 + 2,000.
    expectFigures("80000001", 2, {80000, 91000, 4700, 86300});
    // The most AAPL at 180: 1,598 (0.3 x 1,598 x 180 = 86,292 + fees 7.83 + 0.06 = 86,299.89);
    // with cash alone 444 (79,920 + 2.18 + 0.02). Options: 86 contracts (86,000 + 0.99).
    EXPECT_EQ(engine->maxMarginQuantity(member("80000001"), QStringLiteral("AAPL"), 180, false, QStringLiteral("3")), 1598);
    EXPECT_EQ(engine->maxBuy(member("80000001"), QStringLiteral("AAPL"), 180, QStringLiteral("3")), 444);
    EXPECT_EQ(engine->maxMarginQuantity(member("80000001"), QStringLiteral("AAPL270115C185000"), 10, false,
                                        QStringLiteral("3")),
              86);

    // One call at 10.00 (1,000, commission 0.99): buying power falls by the whole 1,000.99.
    QString id;
    ASSERT_TRUE(order("80000001", "AAPL270115C185000", "1", "1", "10", &id).ok());
    ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
    expectFigures("80000001", 2, {78999.01, 90999.01, 5700, 85299.01});

    // A resting buy of 100 AAPL at 170 holds 0.3 x 17,000 + 0.99 of buying power.
    QString resting;
    ASSERT_TRUE(order("80000001", "AAPL", "1", "100", "170", &resting).ok());
    ASSERT_EQ(engine->find(resting)->status, QStringLiteral("2"));
    EXPECT_NEAR(engine->marginFigures(member("80000001"), 2).buyingPower, 85299.01 - 5100.99, 1e-6);
    ASSERT_TRUE(engine->cancel(QStringLiteral("80000001"), resting).ok());

    // 1,000 AAPL at 180 (180,000, fees 4.90 + 0.04) on 78,999.01 of cash: 54,004.94 of buying power.
    ASSERT_TRUE(order("80000001", "AAPL", "1", "1000", "180", &id).ok());
    ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
    expectFigures("80000001", 2, {-101005.93, 90994.07, 59700, 31294.07});
    // 600 more would take 32,400 + 2.96: refused, and nothing is held back.
    const OrderEngine::Result refused = order("80000001", "AAPL", "1", "600", "180");
    EXPECT_EQ(refused.code, OrderEngine::kNoFunds);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("购买力不足"))) << refused.message.toStdString();
    EXPECT_NEAR(engine->marginFigures(member("80000001"), 2).buyingPower, 31294.07, 1e-6);
}

// When the short rises, equity falls below maintenance margin: the call is the difference and no
// buy is taken.
TEST_F(MarginRule, TheMarginCallIsWhatEquityLacksOfMaintenance)
{
    engine->setPriceOverride(QStringLiteral("09988.HK"), 80);
    // 00700 at 1,000: equity 300,000 - 300,000 + 80,000 = 80,000; maintenance 0.7 x (90,000 +
    // 24,000) = 79,800: no call.
    engine->setPriceOverride(QStringLiteral("00700.HK"), 1000);
    EXPECT_DOUBLE_EQ(engine->marginFigures(member("80000006"), 0).call, 0);
    // At 1,010: equity 77,000, maintenance 0.7 x (90,900 + 24,000) = 80,430: a call of 3,430;
    // buying power 77,000 - 114,900 below 0.
    engine->setPriceOverride(QStringLiteral("00700.HK"), 1010);
    const OrderEngine::MarginFigures f = engine->marginFigures(member("80000006"), 0);
    EXPECT_NEAR(f.maintenance, 80430, 1e-6);
    EXPECT_NEAR(f.call, 3430, 1e-6);
    EXPECT_NEAR(f.buyingPower, -37900, 1e-6);
    EXPECT_EQ(order("80000006", "09988.HK", "1", "100", "80").code, OrderEngine::kNoFunds);
    // A sale still goes (it frees margin).
    EXPECT_TRUE(order("80000006", "09988.HK", "2", "100", "80").ok());
}

// A shares settle T+1: 200 600519 held from yesterday, 100 bought today; today only the 200 sell,
// with a message that says why; the next trading day the 100 sell too.
TEST_F(MarginRule, AShareBuysSellFromTheNextTradingDay)
{
    engine->setPriceOverride(QStringLiteral("600519.SH"), 1670);
    SimAccount& a = member("80000001");
    QString id;
    ASSERT_TRUE(order("80000001", "600519.SH", "1", "100", "1670", &id).ok());
    ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
    const SimPosition* p = a.position(QStringLiteral("600519.SH"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->quantity, 300);
    EXPECT_EQ(engine->boughtToday(a.memberId, p->code), 100);
    EXPECT_EQ(engine->sellableNow(a, *p), 200);
    EXPECT_EQ(engine->maxSell(a, p->code), 200);

    const OrderEngine::Result r = order("80000001", "600519.SH", "2", "300", "1670");
    EXPECT_EQ(r.code, OrderEngine::kNoFunds);
    EXPECT_TRUE(r.message.contains(QStringLiteral("下一交易日"))) << r.message.toStdString();
    // A resting sell of 200 may not grow into today's shares either.
    QString sell;
    ASSERT_TRUE(order("80000001", "600519.SH", "2", "200", "1700", &sell).ok());
    EXPECT_EQ(engine->maxSell(a, p->code), 0);
    EXPECT_EQ(engine->amend(a.memberId, sell, QStringLiteral("1700"), QStringLiteral("300")).code, OrderEngine::kNoFunds);
    EXPECT_EQ(engine->maxSell(a, p->code, sell), 200);
    ASSERT_TRUE(engine->cancel(a.memberId, sell).ok());

    // Hong Kong settles today's buys at once: 100 00700 bought and sold the same day.
    engine->setPriceOverride(QStringLiteral("00700.HK"), 300);
    EXPECT_EQ(engine->boughtToday(a.memberId, QStringLiteral("00700.HK")), 0);

    // The next trading day all 300 sell.
    engine->moveOrdersBack(1);
    EXPECT_EQ(engine->boughtToday(a.memberId, p->code), 0);
    EXPECT_EQ(engine->maxSell(a, p->code), 300);
    EXPECT_TRUE(order("80000001", "600519.SH", "2", "300", "1670").ok());
}

} // namespace

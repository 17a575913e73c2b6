// The simulated accounts and the order engine: stored password hashes, order rules per market and
// type, fills when the price crosses, amendments, cancels and the quantity limits.
#include "backend/accounts/AccountStore.h"
#include "tests/support/BuildPaths.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace backend;

namespace {

// An engine whose orders can be dated a day earlier, to reach the next trading day (A shares bought
// today sell from then).
class EngineWithPastDays : public OrderEngine {
public:
    using OrderEngine::OrderEngine;
    void dateOrdersBack(int days)
    {
        for (SimOrder& o : m_orders)
            o.created = o.created.addDays(-days);
    }
};

class OrderEngineTest : public ::testing::Test {
protected:
    SimulatedMarket market;
    AccountStore accounts;
    std::unique_ptr<EngineWithPastDays> engine;

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
        ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
        engine = std::make_unique<EngineWithPastDays>(accounts, market);
        engine->setPriceOverride(QStringLiteral("00700.HK"), 300);
        engine->setPriceOverride(QStringLiteral("AAPL"), 180);
    }

    SimAccount& one() { return *accounts.findByMember(QStringLiteral("80000001")); }

    OrderEngine::Result place(const QString& code, const QString& price, const QString& qty, const QString& side,
                              const QString& type, QString* id = nullptr, int session = 0)
    {
        return engine->place(QStringLiteral("80000001"), {code, price, qty, side, type, {}, session}, id);
    }
};

TEST_F(OrderEngineTest, TradePasswordsAreSlowSaltedHashesCheckedExactly)
{
    const SimAccount& a = one();
    EXPECT_GE(a.tradePassword.iterations, 100000);
    EXPECT_EQ(a.tradePassword.hash.size(), 32);
    EXPECT_TRUE(AccountStore::checkTradePassword(a, "246810"));
    EXPECT_FALSE(AccountStore::checkTradePassword(a, "246811"));
    EXPECT_FALSE(AccountStore::checkTradePassword(a, ""));
    // The other account's password does not open this one (salts differ per account).
    EXPECT_FALSE(AccountStore::checkTradePassword(a, "135790"));
    EXPECT_NE(a.tradePassword.salt, accounts.findByMember(QStringLiteral("80000002"))->tradePassword.salt);
    EXPECT_EQ(accounts.findByTradeAccount(QStringLiteral("6000000102")), &one());
    EXPECT_EQ(accounts.findByTradeAccount(QString()), nullptr);
}

TEST_F(OrderEngineTest, LimitBuyRestsUntilThePriceCrossesThenFillsAndMovesCashAndShares)
{
    QSignalSpy changes(engine.get(), &OrderEngine::orderChanged);
    const double cashBefore = one().cash.value(QStringLiteral("HKD"));
    QString id;
    ASSERT_TRUE(place(QStringLiteral("00700.HK"), QStringLiteral("295"), QStringLiteral("200"), QStringLiteral("1"),
                      QStringLiteral("2"), &id)
                    .ok());
    EXPECT_EQ(engine->find(id)->status, QStringLiteral("2"));
    // The buy holds back its amount and its fees by the schedule: commission 17.70, stamp duty 59,
    // trading fee 3.33, levies 1.68, settlement 2.00.
    EXPECT_NEAR(one().frozenCash.value(QStringLiteral("HKD")), 295.0 * 200 + 83.71, 1e-6);
    engine->setPriceOverride(QStringLiteral("00700.HK"), 296);
    EXPECT_EQ(engine->find(id)->status, QStringLiteral("2"));
    engine->setPriceOverride(QStringLiteral("00700.HK"), 294.5);
    const SimOrder* o = engine->find(id);
    EXPECT_EQ(o->status, QStringLiteral("8"));
    EXPECT_EQ(o->filled, 200);
    // The cash pays the deal and its fees (17.67 + 59 + 3.33 + 1.68 + 2.00).
    EXPECT_NEAR(one().cash.value(QStringLiteral("HKD")), cashBefore - 294.5 * 200 - 83.68, 1e-6);
    EXPECT_DOUBLE_EQ(one().frozenCash.value(QStringLiteral("HKD")), 0);
    EXPECT_EQ(one().position(QStringLiteral("00700.HK"))->quantity, 1200);
    ASSERT_EQ(changes.size(), 2); // accepted, then the deal
    EXPECT_EQ(changes.last().at(1).toLongLong(), 200);
}

TEST_F(OrderEngineTest, MarketAndAuctionOrdersTakeTheCurrentPrice)
{
    QString id;
    ASSERT_TRUE(place(QStringLiteral("00700.HK"), QString(), QStringLiteral("100"), QStringLiteral("2"),
                      QStringLiteral("5"), &id)
                    .ok());
    EXPECT_EQ(engine->find(id)->status, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(engine->find(id)->filledBalance, 30000);
    ASSERT_TRUE(place(QStringLiteral("AAPL"), QString(), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("5"), &id)
                    .ok());
    EXPECT_EQ(engine->find(id)->status, QStringLiteral("8"));
}

TEST_F(OrderEngineTest, RulesPerMarketTypeSessionAndLot)
{
    struct Case {
        const char* code;
        const char* price;
        const char* qty;
        const char* side;
        const char* type;
        int session;
        int code_;
    } cases[] = {
        {"00700.HK", "290", "150", "1", "2", 0, OrderEngine::kRejected},  // not whole lots
        {"00700.HK", "290", "50", "1", "7", 0, 0},                          // odd lot below one lot
        {"00700.HK", "290", "100", "1", "7", 0, OrderEngine::kRejected},  // odd lot of a whole lot
        {"00700.HK", "290", "100", "1", "3", 0, OrderEngine::kRejected},  // US limit type in HK
        {"AAPL", "170", "1", "1", "2", 0, OrderEngine::kRejected},        // HK type in the US
        {"AAPL", "170", "7", "1", "3", 3, 0},                               // overnight limit
        {"AAPL", "170", "7", "1", "5", 1, OrderEngine::kRejected},        // extended hours need a limit
        {"00700.HK", "290", "100", "1", "2", 1, OrderEngine::kRejected},  // sessions are US only
        {"00700.HK", "abc", "100", "1", "2", 0, OrderEngine::kRejected},  // bad price
        {"00700.HK", "290", "-100", "1", "2", 0, OrderEngine::kRejected}, // bad quantity
        {"00700.HK", "290", "100", "9", "2", 0, OrderEngine::kRejected},  // bad side
        {"00700.HK", "290", "100000", "1", "2", 0, OrderEngine::kNoFunds},
        {"00700.HK", "310", "1100", "2", "2", 0, OrderEngine::kNoFunds},   // more than held
        {"00700.HK", "310", "100", "4", "2", 0, OrderEngine::kRejected},  // no short selling in HK
        {"NOPE.HK", "1", "100", "1", "2", 0, OrderEngine::kUnknownSecurity},
    };
    for (const auto& c : cases) {
        const auto r = place(QString::fromLatin1(c.code), QString::fromLatin1(c.price), QString::fromLatin1(c.qty),
                             QString::fromLatin1(c.side), QString::fromLatin1(c.type), nullptr, c.session);
        EXPECT_EQ(r.code, c.code_) << c.code << " " << c.qty << " type " << c.type << " session " << c.session;
    }
}

TEST_F(OrderEngineTest, AmendAndCancelKeepTheHeldBackCashAndSharesRight)
{
    QString buy, sell;
    ASSERT_TRUE(place(QStringLiteral("00700.HK"), QStringLiteral("250"), QStringLiteral("100"), QStringLiteral("1"),
                      QStringLiteral("2"), &buy)
                    .ok());
    ASSERT_TRUE(place(QStringLiteral("00700.HK"), QStringLiteral("350"), QStringLiteral("400"), QStringLiteral("2"),
                      QStringLiteral("2"), &sell)
                    .ok());
    EXPECT_EQ(engine->maxSell(one(), QStringLiteral("00700.HK")), 600);
    ASSERT_TRUE(engine->amend(QStringLiteral("80000001"), buy, QStringLiteral("260"), QStringLiteral("300")).ok());
    // 78,000 and its fees: 23.40 + 78 + 4.41 + levies 2.11 and 0.12 + 2.00.
    EXPECT_NEAR(one().frozenCash.value(QStringLiteral("HKD")), 260.0 * 300 + 110.04, 1e-6) << "amount and fees";
    ASSERT_TRUE(engine->amend(QStringLiteral("80000001"), sell, QStringLiteral("350"), QStringLiteral("200")).ok());
    EXPECT_EQ(engine->maxSell(one(), QStringLiteral("00700.HK")), 800);
    // Another member can neither amend nor cancel these orders.
    EXPECT_EQ(engine->cancel(QStringLiteral("80000002"), buy).code, OrderEngine::kUnknownOrder);
    EXPECT_EQ(engine->cancellable(QStringLiteral("80000001"), QStringLiteral("K")).size(), 2);
    EXPECT_EQ(engine->cancellable(QStringLiteral("80000001"), QStringLiteral("P,t")).size(), 0);
    ASSERT_TRUE(engine->cancel(QStringLiteral("80000001"), buy).ok());
    ASSERT_TRUE(engine->cancel(QStringLiteral("80000001"), sell).ok());
    EXPECT_EQ(engine->find(buy)->status, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(one().frozenCash.value(QStringLiteral("HKD")), 0);
    EXPECT_EQ(engine->maxSell(one(), QStringLiteral("00700.HK")), 1000);
    // A cancelled order stays cancelled.
    EXPECT_EQ(engine->cancel(QStringLiteral("80000001"), buy).code, OrderEngine::kUnknownOrder);
    EXPECT_EQ(engine->amend(QStringLiteral("80000001"), buy, QStringLiteral("1"), QStringLiteral("100")).code,
              OrderEngine::kUnknownOrder);
}

TEST_F(OrderEngineTest, MaximumQuantitiesFollowCashAndLots)
{
    // 500000 HKD at 300: 1666 shares, whole lots of 100.
    EXPECT_EQ(engine->maxBuy(one(), QStringLiteral("00700.HK"), 300, QStringLiteral("2")), 1600);
    EXPECT_EQ(engine->maxBuy(one(), QStringLiteral("00700.HK"), 300, QStringLiteral("7")), 99);
    // US shares are single: 80000 USD at 180.
    EXPECT_EQ(engine->maxBuy(one(), QStringLiteral("AAPL"), 180, QStringLiteral("3")), 444);
    EXPECT_EQ(engine->maxBuy(one(), QStringLiteral("AAPL"), 0, QStringLiteral("3")), 0);
    QString id;
    ASSERT_TRUE(place(QStringLiteral("00700.HK"), QStringLiteral("250"), QStringLiteral("1000"), QStringLiteral("1"),
                      QStringLiteral("2"), &id)
                    .ok());
    EXPECT_EQ(engine->maxBuy(one(), QStringLiteral("00700.HK"), 300, QStringLiteral("2")), 800);
    // Amending that order may use the cash it already holds back.
    EXPECT_EQ(engine->maxBuy(one(), QStringLiteral("00700.HK"), 300, QStringLiteral("2"), id), 1600);
}


TEST_F(OrderEngineTest, WithoutASetPriceOrdersMatchTheMarketsOwnPrice)
{
    engine->clearPriceOverrides();
    const SimSecurity* s = market.find(QStringLiteral("00700.HK"));
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(engine->currentPrice(QStringLiteral("00700.HK")), s->lastPrice);
    EXPECT_DOUBLE_EQ(engine->currentPrice(QStringLiteral("NOPE.HK")), 0);
    // The simulated market always prices its securities: a missing price is a fault, not a reason to skip.
    ASSERT_GT(s->lastPrice, 0) << "the market has no price for 00700.HK";
    // A buy limit above the market's price fills on the next match.
    QString id;
    const QString above = OrderEngine::priceText(s->lastPrice + 1);
    ASSERT_TRUE(place(QStringLiteral("00700.HK"), above, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("2"), &id)
                    .ok());
    EXPECT_EQ(engine->find(id)->status, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(engine->find(id)->lastFillPrice, s->lastPrice);
}

} // namespace

// Only plain decimal prices are taken, when an order is placed and when it is amended.
TEST_F(OrderEngineTest, PricesThatAreNoPlainDecimalAreRefused)
{
    QString id;
    ASSERT_TRUE(place("00700.HK", "250", "100", "1", "2", &id).ok());
    const char* refused[] = {"1e308", "3e2", "300.0000000001", "300.00001", "0x12C", "inf", "nan", "+300",
                             "-300", "300.", ".5", "3 00", "300,0", "", "0", "0.000", "1000000000000"};
    for (const char* price : refused) {
        SCOPED_TRACE(price);
        const OrderEngine::Result placed = place("00700.HK", price, "100", "2", "2");
        EXPECT_EQ(placed.code, OrderEngine::kRejected);
        EXPECT_EQ(placed.message, QStringLiteral("委托价格错误"));
        const OrderEngine::Result amended =
            engine->amend(QStringLiteral("80000001"), id, QString::fromLatin1(price), QStringLiteral("100"));
        EXPECT_EQ(amended.code, OrderEngine::kRejected);
        EXPECT_EQ(amended.message, QStringLiteral("委托价格错误"));
    }
    EXPECT_DOUBLE_EQ(engine->find(id)->price, 250);
    // Plain decimals still go through, with the market's tick grid deciding the rest.
    EXPECT_EQ(place("00700.HK", " 300.000 ", "100", "2", "2").code, 0);
    EXPECT_EQ(place("AAPL", "180.0100", "1", "2", "3").code, 0);
    EXPECT_TRUE(engine->amend(QStringLiteral("80000001"), id, QStringLiteral("250.2"), QStringLiteral("100")).ok());
}

// A futures limit price is a plain decimal no finer than the contract's tick, when the order is
// placed and when it is amended; zeros past the contract's decimals change nothing.
TEST_F(OrderEngineTest, FuturesPricesThatAreNoPlainDecimalOfTheContractAreRefused)
{
    const SimSecurity* gold = market.find(QStringLiteral("GCmain"));
    ASSERT_TRUE(gold);
    ASSERT_EQ(futures::tickText(*gold), QStringLiteral("0.1"));
    engine->setPriceOverride(QStringLiteral("GCmain"), 2000);
    const auto sell = [&](const char* price, QString* id = nullptr) {
        return engine->placeFutures(QStringLiteral("80000001"),
                                    {QStringLiteral("GCmain"), QString::fromLatin1(price), QStringLiteral("1"),
                                     QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("F")},
                                    {}, id);
    };
    QString id;
    ASSERT_TRUE(sell("2100.00", &id).ok()) << "a resting sell above the market";
    const struct {
        const char* price;
        const char* message;
    } refused[] = {
        {"1e308", "委托价格错误"},  {"2.1e3", "委托价格错误"}, {"0x834", "委托价格错误"},
        {"inf", "委托价格错误"},    {"-2100", "委托价格错误"}, {"2100.", "委托价格错误"},
        {"0", "委托价格错误"},      {"", "委托价格错误"},      {"2100.0000000001", "委托价格不符合最小价位（0.1）"},
        {"2100.05", "委托价格不符合最小价位（0.1）"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.price);
        const OrderEngine::Result placed = sell(c.price);
        EXPECT_EQ(placed.code, OrderEngine::kRejected);
        EXPECT_EQ(placed.message, QString::fromUtf8(c.message));
        const OrderEngine::Result amended =
            engine->amend(QStringLiteral("80000001"), id, QString::fromLatin1(c.price), QStringLiteral("1"));
        EXPECT_EQ(amended.code, OrderEngine::kRejected);
        EXPECT_EQ(amended.message, QString::fromUtf8(c.message));
    }
    EXPECT_DOUBLE_EQ(engine->find(id)->price, 2100);
    EXPECT_TRUE(engine->amend(QStringLiteral("80000001"), id, QStringLiteral("2100.5000"), QStringLiteral("1")).ok());
    EXPECT_DOUBLE_EQ(engine->find(id)->price, 2100.5);
}

// Exchange rules of the ticket's orders: prices on the tick grid, A-share odd shares sold only
// all at once, and a limit price far from the market refused with 30030 unless forced.
TEST_F(OrderEngineTest, TickGridOddSharesAndPriceDeviation)
{
    EXPECT_EQ(place("00700.HK", "290.1", "100", "1", "2").code, OrderEngine::kRejected) << "HK tick 0.2 at 290";
    EXPECT_EQ(place("00700.HK", "290.2", "100", "1", "2").code, 0);
    EXPECT_EQ(place("AAPL", "170.005", "1", "1", "3").code, OrderEngine::kRejected) << "US cents from 1";
    EXPECT_TRUE(OrderEngine::onTick(2, 0.5001)) << "sub-penny below 1";
    EXPECT_FALSE(OrderEngine::onTick(2, 1.0001));
    EXPECT_FALSE(OrderEngine::onTick(1, 10.005)) << "A-share fen";
    EXPECT_TRUE(OrderEngine::onTick(0, 10.02));
    EXPECT_FALSE(OrderEngine::onTick(0, 10.01)) << "HK 0.02 from 10";
    EXPECT_TRUE(OrderEngine::onTick(0, 9.99)) << "HK 0.01 below 10";

    engine->setPriceOverride(QStringLiteral("600519.SH"), 1500);
    EXPECT_EQ(place("600519.SH", "1500", "150", "2", "3").code, OrderEngine::kRejected) << "no odd shares held";
    one().position(QStringLiteral("600519.SH"))->quantity = 250;
    EXPECT_EQ(place("600519.SH", "1500", "30", "2", "3").code, OrderEngine::kRejected) << "part of the odd shares";
    EXPECT_EQ(place("600519.SH", "1500", "50", "2", "3").code, 0) << "the odd shares at once";
    EXPECT_EQ(place("600519.SH", "1500", "50", "1", "3").code, OrderEngine::kRejected) << "buys in lots of 100";

    EXPECT_EQ(place("00700.HK", "200", "100", "1", "2").code, 0) << "a buy far below the market rests";
    const auto far = place("00700.HK", "400", "100", "1", "2");
    EXPECT_EQ(far.code, OrderEngine::kPriceDeviation);
    EXPECT_FALSE(far.title.isEmpty());
    const int before = int(engine->orders().size());
    OrderEngine::Placement forced{"00700.HK", "400", "100", "1", "2", {}, 0, true};
    EXPECT_EQ(engine->place(QStringLiteral("80000001"), forced).code, 0);
    ASSERT_EQ(int(engine->orders().size()), before + 1);
    EXPECT_TRUE(engine->orders().last().forced);
}

// A closing futures fill moves its P/L into the futures cash and keeps it as the contract's
// realised P/L, which the account's futures funds report in Hong Kong dollars; opening fills
// realise nothing.
TEST_F(OrderEngineTest, ClosingFuturesFillsRealiseTheirProfitAndLoss)
{
    SimAccount& account = one();
    ASSERT_TRUE(account.hasFuturesAccount());
    const SimSecurity* gold = market.find(QStringLiteral("GCmain"));
    ASSERT_TRUE(gold);
    SimPosition* held = account.position(QStringLiteral("GCmain"));
    ASSERT_TRUE(held);
    ASSERT_EQ(held->quantity, 1);
    const double cost = held->costPrice;
    const double cashBefore = account.futuresCash.value(QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(engine->futuresFunds(account).realised, 0) << "nothing realised yet";
    const auto trade = [&](double price, const char* qty, const char* side) {
        engine->setPriceOverride(QStringLiteral("GCmain"), price);
        QString id;
        const OrderEngine::Result r = engine->placeFutures(
            QStringLiteral("80000001"),
            {QStringLiteral("GCmain"), OrderEngine::priceText(price), QString::fromLatin1(qty), QString::fromLatin1(side),
             QStringLiteral("0"), QStringLiteral("F")},
            {}, &id);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
    };
    // The held contract sold 10 above its cost, then two bought and one sold 5 below their price.
    trade(cost + 10, "1", "2");
    const double size = futures::contractSize(*gold);
    ASSERT_GT(size, 0);
    EXPECT_DOUBLE_EQ(account.futuresRealised.value(QStringLiteral("GCmain")), 10 * size);
    trade(cost + 20, "2", "1");
    EXPECT_DOUBLE_EQ(account.futuresRealised.value(QStringLiteral("GCmain")), 10 * size) << "an opening fill realises nothing";
    trade(cost + 15, "1", "2");
    const double realised = 10 * size - 5 * size;
    EXPECT_DOUBLE_EQ(account.futuresRealised.value(QStringLiteral("GCmain")), realised);
    // The cash took it, less 3.50 a contract of fees on the four contracts traded.
    EXPECT_NEAR(account.futuresCash.value(QStringLiteral("USD")) - cashBefore, realised - 4 * 3.5, 1e-6);
    const OrderEngine::FuturesFunds funds = engine->futuresFunds(account);
    EXPECT_NEAR(funds.realised, realised * futures::rateToHkd(QStringLiteral("USD")), 1e-6);
    EXPECT_GT(funds.realised, realised) << "Hong Kong dollars";
}

// A trading day of two accounts, step by step, against the figures a broker's statement shows,
// worked out by hand: each deal moves the cash by quantity x price x multiplier and its fees by
// the schedule, the cost is the weighted average while a position grows (long or short), and
// today's P/L counts the shares held at the open from the previous close and today's deals from
// their own prices.
TEST_F(OrderEngineTest, AScriptedDayGivesTheStatementsFigures)
{
    struct Step {
        const char* what;
        const char* member;
        const char* code;
        const char* side;  // "1" buy, "2" sell, "3" buy to cover, "4" short sell
        const char* quantity;
        const char* price; // the limit price and the price the market trades at
        const char* cashCurrency;
        double cashMove;   // cash after less cash before
        qint64 held;       // the position afterwards
        double cost;
        double preClose;   // today's P/L at the deal's price against this previous close
        double todayProfit;
    };
    const Step steps[] = {
        // 1000 held at 320 from yesterday (close 368.2). 100 bought at 365.4: 36,540 and fees of
        // 10.96 commission, 37 stamp duty, 2.06 trading fee, 1.04 levies, 2.00 settlement.
        {"hk buy", "80000001", "00700.HK", "1", "100", "365.4", "HKD", -36540 - 53.06, 1100,
         (320.0 * 1000 + 36540) / 1100, 368.2, 1000 * (365.4 - 368.2)},
        // 200 sold at 366: 73,200 less 21.96 + 74 + 4.14 + 2.09 + 2.00; the cost stays.
        {"hk sell", "80000001", "00700.HK", "2", "200", "366", "HKD", 73200 - 104.19, 900,
         (320.0 * 1000 + 36540) / 1100, 368.2, 366.0 * 900 - 368.2 * 1000 - 36540 + 73200},
        // One more AAPL call at 9.84 on the 2 held at 9.5: 100 shares a contract, commission 0.99.
        {"us option buy", "80000001", "AAPL270115C185000", "1", "1", "9.84", "USD", -984 - 0.99, 3,
         (9.5 * 2 + 9.84) / 3, 9.0, 100 * (9.84 * 3 - 9.0 * 2) - 984},
        // 100 more shares short at 366.6 on 300 short at 370: proceeds 36,660 less 11.00 + 37 +
        // 2.07 + 1.04 + 2.00; cost (300 x 370 + 100 x 366.6) / 400 = 369.15; the new short counts
        // from its price, the old one from the close.
        {"hk short sell", "80000006", "00700.HK", "4", "100", "366.6", "HKD", 36660 - 53.11, -400, 369.15, 368.2,
         300 * (368.2 - 366.6)},
        // Covered again at the same price: the cost of what stays short is unchanged.
        {"hk buy to cover", "80000006", "00700.HK", "3", "100", "366.6", "HKD", -36660 - 53.11, -300, 369.15, 368.2,
         300 * (368.2 - 366.6)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SimAccount& account = *accounts.findByMember(QLatin1String(s.member));
        const QString code = QLatin1String(s.code);
        const double cashBefore = account.cash.value(QLatin1String(s.cashCurrency));
        engine->setPriceOverride(code, QString::fromLatin1(s.price).toDouble());
        QString id;
        const OrderEngine::Result r = engine->place(
            account.memberId, {code, QLatin1String(s.price), QLatin1String(s.quantity), QLatin1String(s.side),
                                code.endsWith(u".HK") ? QStringLiteral("2") : QStringLiteral("3")},
            &id);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
        EXPECT_NEAR(account.cash.value(QLatin1String(s.cashCurrency)) - cashBefore, s.cashMove, 1e-6);
        EXPECT_NEAR(account.frozenCash.value(QLatin1String(s.cashCurrency)), 0, 1e-6) << "nothing held back after the fill";
        const SimPosition* p = account.position(code);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->quantity, s.held);
        EXPECT_NEAR(p->costPrice, s.cost, 1e-9);
        const SimSecurity* sec = market.find(code);
        EXPECT_NEAR(engine->todayProfit(*p, sec->market, QString::fromLatin1(s.price).toDouble(), s.preClose,
                                        OrderEngine::multiplierOf(*sec)),
                    s.todayProfit, 1e-6);
    }

    // A pending buy holds back its amount and the fees it will pay: 100 at 360 while the market is
    // at 366 holds 36,000 + 10.80 + 36 + 2.03 + levies 0.97 and 0.05 + 2.00.
    QString pending;
    ASSERT_TRUE(place(QStringLiteral("00700.HK"), QStringLiteral("360"), QStringLiteral("100"), QStringLiteral("1"),
                      QStringLiteral("2"), &pending)
                    .ok());
    EXPECT_NEAR(one().frozenCash.value(QStringLiteral("HKD")), 36000 + 51.85, 1e-6);
    ASSERT_TRUE(engine->cancel(QStringLiteral("80000001"), pending).ok());
    EXPECT_NEAR(one().frozenCash.value(QStringLiteral("HKD")), 0, 1e-6);
    // An option buy holds back 100 shares a contract; what the cash buys is counted the same way.
    const double usd = one().availableCash(QStringLiteral("USD"));
    const qint64 contracts = engine->maxBuy(one(), QStringLiteral("AAPL260116C185000"), 9.84, QStringLiteral("3"));
    EXPECT_LE(contracts * 984 + 0.99, usd);
    EXPECT_GT((contracts + 1) * 984 + 0.99, usd);

    // The gold contract held at 2020 sold at 2035.4: 15.4 points x 100 ounces realised, less 3.50
    // of fees a contract (commission 2.00, exchange fee 1.50) in its dollars.
    SimAccount& futuresAccount = one();
    const double usdBefore = futuresAccount.futuresCash.value(QStringLiteral("USD"));
    engine->setPriceOverride(QStringLiteral("GCmain"), 2035.4);
    QString sold;
    ASSERT_TRUE(engine->placeFutures(QStringLiteral("80000001"),
                                     {QStringLiteral("GCmain"), QStringLiteral("2035.4"), QStringLiteral("1"),
                                      QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("F")},
                                     {}, &sold)
                    .ok());
    ASSERT_EQ(engine->find(sold)->status, QStringLiteral("8"));
    EXPECT_NEAR(futuresAccount.futuresCash.value(QStringLiteral("USD")) - usdBefore, 15.4 * 100 - 3.5, 1e-6);
    EXPECT_EQ(futuresAccount.position(QStringLiteral("GCmain"))->quantity, 0);
}

TEST_F(OrderEngineTest, TheSidesAreWrittenAsTheListsShowThem)
{
    EXPECT_EQ(OrderEngine::sideText(QStringLiteral("1")), QStringLiteral("买入"));
    EXPECT_EQ(OrderEngine::sideText(QStringLiteral("2")), QStringLiteral("卖出"));
    EXPECT_EQ(OrderEngine::sideText(QStringLiteral("3")), QStringLiteral("买入平仓"));
    EXPECT_EQ(OrderEngine::sideText(QStringLiteral("4")), QStringLiteral("沽空"));
}

// The diluted (break-even) cost counts every deal of a holding and its fees: a sale takes its
// proceeds off what the shares left have cost, where the average buy price stays. Worked out by
// hand from the fee table: A shares 0.025 % commission (at least 5), 0.05 % stamp duty on sells,
// 0.00341 % handling, 0.001 % transfer and 0.002 % management fees.
TEST_F(OrderEngineTest, TheDilutedCostCountsEveryDealAndItsFees)
{
    struct Step {
        const char* what;
        const char* member;
        const char* code;
        const char* side;
        const char* quantity;
        const char* price;
        double fees;
        qint64 held;
        double cost;    // average buy price
        double diluted; // break-even price
    };
    const Step steps[] = {
        // 200 held at 1600. 100 bought at 1670.23 (167,023): 41.76 + 5.70 + 1.67 + 3.34.
        {"a-share buy", "80000001", "600519.SH", "1", "100", "1670.23", 52.47, 300, 487023.0 / 300,
         (320000 + 167023 + 52.47) / 300},
        // The next trading day (A shares settle T+1), 100 sold at 1673.17 (167,317): 41.83 + 83.66
        // stamp duty + 5.71 + 1.67 + 3.35.
        {"a-share sell", "80000001", "600519.SH", "2", "100", "1673.17", 136.22, 200, 487023.0 / 300,
         (320000 + 167023 + 52.47 - 167317 + 136.22) / 200},
        // The rest sold (334,634: 83.66 + 167.32 + 11.41 + 3.35 + 6.69): the holding ends.
        {"a-share sell all", "80000001", "600519.SH", "2", "200", "1673.17", 272.43, 0, 0, 0},
        // Bought again: a new holding of its own cost and fees (41.83 + 5.71 + 1.67 + 3.35).
        {"a-share buy anew", "80000001", "600519.SH", "1", "100", "1673.17", 52.56, 100, 1673.17,
         (167317 + 52.56) / 100},
        // 300 short at 370, 100 more at 366.6 (36,660 less 11.00 + 37 + 2.07 + 1.04 + 2.00): the
        // shares short have brought in 147,606.89 on balance.
        {"hk short sell", "80000006", "00700.HK", "4", "100", "366.6", 53.11, -400, 369.15, (111000 + 36660 - 53.11) / 400},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SimAccount& account = *accounts.findByMember(QLatin1String(s.member));
        const QString code = QLatin1String(s.code);
        const SimSecurity* sec = market.find(code);
        ASSERT_TRUE(sec);
        if (QLatin1String(s.what) == QLatin1String("a-share sell"))
            engine->dateOrdersBack(1);
        engine->setPriceOverride(code, QString::fromLatin1(s.price).toDouble());
        QString id;
        const OrderEngine::Result r = engine->place(
            account.memberId, {code, QLatin1String(s.price), QLatin1String(s.quantity), QLatin1String(s.side),
                                sec->market == 0 ? QStringLiteral("2") : QStringLiteral("3")},
            &id);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        ASSERT_EQ(engine->find(id)->status, QStringLiteral("8"));
        EXPECT_NEAR(engine->find(id)->feesCharged, s.fees, 1e-6);
        const SimPosition* p = account.position(code);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->quantity, s.held);
        if (s.held != 0)
            EXPECT_NEAR(p->costPrice, s.cost, 1e-9);
        EXPECT_NEAR(OrderEngine::dilutedCostPrice(*p, 1), s.diluted, 1e-9);
    }
}

// US option expiries settle on the US market's day after the expiry: exercised in the money at
// the underlying's price (100 shares a contract at the strike, the writer assigned the other
// side), worthless otherwise; a contract not yet expired stays.
TEST_F(OrderEngineTest, ExpiredOptionsAreExercisedInTheMoneyAndExpireOtherwise)
{
    struct Case {
        const char* what;
        const char* contract;
        qint64 contracts; // held, below 0 written
        double spot;      // AAPL at the settlement
        qint64 shares;    // AAPL afterwards (50 held at 150 before)
        double cost;
        double cashMove;
        bool settled;
    };
    const Case cases[] = {
        {"long call in the money", "AAPL260116C185000", 2, 200, 250, (50 * 150.0 + 200 * 185.0) / 250, -200 * 185.0, true},
        {"long call out of the money", "AAPL260116C185000", 2, 180, 50, 150, 0, true},
        {"long put in the money", "AAPL260116P195000", 1, 180, -50, 195, 100 * 195.0, true},
        {"written call assigned", "AAPL260116C185000", -1, 200, -50, 185, 100 * 185.0, true},
        {"written put out of the money", "AAPL260116P185000", -3, 190, 50, 150, 0, true},
        {"not yet expired", "AAPL260320C185000", 2, 200, 50, 150, 0, false},
    };
    // The account's stocks only (it holds an AAPL call of its own), then each case's contract.
    QList<SimPosition> start = one().positions;
    start.removeIf([](const SimPosition& p) { return p.code.startsWith(u"AAPL2"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        one().positions = start;
        one().positions.append(SimPosition{QLatin1String(c.contract), c.contracts, 0, 5});
        OrderEngine day(accounts, market);
        day.setPriceOverride(QStringLiteral("AAPL"), c.spot);
        const double cash = one().cash.value(QStringLiteral("USD"));
        EXPECT_EQ(day.settleExpiries(QDate(2026, 1, 20)), c.settled ? 1 : 0);
        EXPECT_EQ(day.settleExpiries(QDate(2026, 1, 20)), 0) << "a day settles once";
        EXPECT_EQ(one().position(QLatin1String(c.contract)) != nullptr, !c.settled);
        const SimPosition* aapl = one().position(QStringLiteral("AAPL"));
        ASSERT_TRUE(aapl);
        EXPECT_EQ(aapl->quantity, c.shares);
        EXPECT_NEAR(aapl->costPrice, c.cost, 1e-9);
        EXPECT_NEAR(one().cash.value(QStringLiteral("USD")) - cash, c.cashMove, 1e-6);
    }
}

// The accounts as loaded: a contract that had expired before the live market's US day is settled
// as soon as the engine runs on that market; the demo's own call (January 2027) is listed and stays.
TEST_F(OrderEngineTest, ContractsExpiredBeforeTheMarketsDaySettleAtStart)
{
    struct Case {
        const char* what;
        const char* newYork; // the live market's clock
        bool settled;
    };
    const Case cases[] = {
        {"on its expiry day it is still held", "2026-01-16T11:00:00", false},
        {"a later day exercises it at once", "2026-12-29T11:00:00", true},
    };
    const QList<SimPosition> loaded = one().positions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        one().positions = loaded;
        one().positions.append(SimPosition{QStringLiteral("AAPL260116C185000"), 1, 0, 5});
        const double cash = one().cash.value(QStringLiteral("USD"));
        LiveMarket live(market);
        live.setTime(QDateTime(QDate::fromString(QString::fromLatin1(c.newYork).left(10), Qt::ISODate),
                               QTime::fromString(QString::fromLatin1(c.newYork).mid(11), Qt::ISODate),
                               LiveMarket::zoneOf(2)));
        live.start();
        OrderEngine day(accounts, market);
        day.setPriceOverride(QStringLiteral("AAPL"), 200);
        day.setLiveMarket(&live);
        EXPECT_EQ(one().position(QStringLiteral("AAPL260116C185000")) != nullptr, !c.settled);
        ASSERT_TRUE(one().position(QStringLiteral("AAPL270115C185000")));
        EXPECT_EQ(one().position(QStringLiteral("AAPL270115C185000"))->quantity, 2);
        // In the money at 200: 100 shares bought at the strike on the 50 held.
        EXPECT_EQ(one().position(QStringLiteral("AAPL"))->quantity, c.settled ? 150 : 50);
        EXPECT_NEAR(one().cash.value(QStringLiteral("USD")) - cash, c.settled ? -18500.0 : 0.0, 1e-6);
    }
}

// Condition orders of the back end with real money: each kind fires at its trigger and not one
// tick short, the fired order goes through the order engine at its price type, refusals and
// expiries are reported, grids step, sleep and wake, and the legs of a stock order go live once
// the order has filled.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/CondOrderEngine.h"
#include "tests/support/BuildPaths.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace backend;

namespace {

// Has to be a member in accounts.json whose account holds kTencent shares: base() sells by
// default, and the grid test dereferences the account's position in that stock.
const QString kMember = QStringLiteral("80000001");
const QString kTencent = QStringLiteral("00700.HK");

// One trade runs through everything here: trade() moves the price the order engine sees, then
// hands the same trade to the condition engine, which may place an order and announce it through
// condChanged into pushes. The two engines are built on market and accounts and are declared after
// them, so that they are destroyed first.
class CondOrderEngineTest : public ::testing::Test {
protected:
    SimulatedMarket market;
    AccountStore accounts;
    std::unique_ptr<OrderEngine> orders;
    std::unique_ptr<CondOrderEngine> engine;
    // The engine reads this member through the function SetUp gives it, so assigning to it moves
    // the engine's time at once. It starts on the day base() writes as the end of validity; moving
    // one without the other makes orders expire before they can fire.
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0), LiveMarket::zoneOf(0));
    // Collects the notices of a whole test and is not cleared between cases, which is why the
    // checks look at last() right after the step that causes the notice.
    QList<StockCondOrderNotify> pushes;

    void SetUp() override
    {
        QString error;
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // orders and engine without checking them.
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
        ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
        orders = std::make_unique<OrderEngine>(accounts, market);
        // A known starting price between the usual triggers: 310 lies above 300 and 290 below it,
        // so an order is not already met when it is created.
        orders->setPriceOverride(kTencent, 300);
        orders->setPriceOverride(QStringLiteral("AAPL"), 180);
        engine = std::make_unique<CondOrderEngine>(accounts, *orders, market);
        engine->clock = [this] { return clock; };
        QObject::connect(engine.get(), &CondOrderEngine::condChanged,
                         [this](const QString&, const StockCondOrderNotify& n) { pushes << n; });
    }

    // A complete request apart from its trigger. Side 2 sells and side 1 buys; the condition type
    // decides which of the remaining fields a test has to add.
    static StockCondOrderSetRequest base(const QString& condType, int side = 2, int volume = 100)
    {
        StockCondOrderSetRequest r;
        r.set_securitycode("00700.HK");
        r.set_exchangetype("K");
        r.set_buyorsell(side);
        r.set_volume(volume);
        r.set_condtype(condType.toStdString());
        // This is the code as a request sends it. The stored record uses other codes: a sent 2
        // reads back as 1 and a sent 3 as 2, as the take-profit test shows.
        r.set_condpricetype(2); // last
        r.set_condandor("0");
        r.set_endtime("2026-12-16");
        r.set_entrustflag("0");
        r.set_ignorecheck(1);
        return r;
    }
    // Kind "1" is met at the trigger or above it, kind "2" at the trigger or below it. Unlike
    // base(), the default side is a buy, so that a fired order does not depend on what the member
    // holds.
    static StockCondOrderSetRequest price(const char* kind, const char* trigger, int side = 1)
    {
        StockCondOrderSetRequest r = base(QStringLiteral("1"), side);
        r.set_cond1type(kind);
        r.set_cond1value(trigger);
        return r;
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. After a refusal
    // the test therefore goes on with whatever id the result carries.
    QString create(const StockCondOrderSetRequest& r)
    {
        const auto done = engine->set(kMember, r);
        EXPECT_TRUE(done.ok()) << done.message.toStdString();
        return done.id;
    }
    // The price is set before the engine hears of the trade, so an order fired inside onTrade
    // meets the new price and not the previous one. Bid and ask are passed as 0; a test of prices
    // taken from the book calls onTrade itself. Session 1 is the regular session and -1 is
    // pre-market.
    void trade(double p, int session = 1, const QString& code = kTencent)
    {
        orders->setPriceOverride(code, p);
        engine->onTrade({code, p, 0, 0, session, clock});
    }
    // Needs an id the engine knows, such as one from a successful create(), because the result of
    // find() is dereferenced directly. Ended orders can still be looked up.
    int status(const QString& id) const { return engine->find(id)->status(); }
    // Gives the first order the condition placed, or null when it has placed none, which is how
    // the tests see that nothing fired. A grid places several, so its test counts placedOrders()
    // instead.
    const SimOrder* placedBy(const QString& id) const
    {
        const QStringList placed = engine->placedOrders(kMember, id);
        return placed.isEmpty() ? nullptr : orders->find(placed.first());
    }
};

TEST_F(CondOrderEngineTest, PriceConditionsFireAtTheTriggerAndNotOneTickShort)
{
    struct Case {
        const char* kind;
        const char* trigger;
        double trade;
        bool fires;
    };
    // For each direction there is a trade at the trigger, one 0.2 short of it and one beyond it.
    // The last matters because prices jump: 312 never touches 310 but must still fire an order
    // waiting for 310.
    const Case cases[] = {
        {"1", "310", 310.0, true},  {"1", "310", 309.8, false}, {"1", "310", 312.0, true},
        {"2", "290", 290.0, true},  {"2", "290", 290.2, false}, {"2", "290", 285.0, true},
    };
    for (const Case& c : cases) {
        // Back to 300 before the order is created; otherwise the price of the previous case, such
        // as 312, would already meet a trigger of 310 at submission.
        trade(300);
        const QString id = create(price(c.kind, c.trigger));
        trade(c.trade);
        EXPECT_EQ(status(id), c.fires ? CondOrderEngine::Triggered : CondOrderEngine::InForce)
            << c.kind << " " << c.trigger << " at " << c.trade;
        if (c.fires) {
            const SimOrder* o = placedBy(id);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->fromSourceType, 1900001);
            // The fired order points back to its condition by id, and the notice below names the
            // order, so the link can be followed in both directions.
            EXPECT_EQ(o->fromSourceId, id.toLongLong());
            EXPECT_EQ(o->side, QStringLiteral("1"));
            // The trigger type says what the notice reports. Across these tests "1" is a fired
            // order, "2" a refused one, "3" an expiry, "5" a grid going to sleep and "6" a grid
            // woken.
            EXPECT_EQ(pushes.last().triggertype(), "1");
            EXPECT_EQ(pushes.last().condid(), id.toStdString());
            EXPECT_EQ(pushes.last().entrustno(), o->orderId.toStdString());
        } else {
            // Left in force, the order that stayed silent at 309.8 would fire at 312 in the next
            // case, and pushes.last() could then belong to the wrong order.
            engine->cancel(kMember, id);
        }
    }
}

// The listed update time moves when an order ends: cancelled five minutes after it was set, it
// reads the time of the cancel in the market's zone.
TEST_F(CondOrderEngineTest, EndingAnOrderMovesItsUpdateTime)
{
    trade(300);
    const QString id = create(price("1", "310"));
    ASSERT_TRUE(engine->find(id));
    EXPECT_EQ(engine->find(id)->updatetime(), "2026-12-16 10:00:00");
    clock = clock.addSecs(300);
    ASSERT_TRUE(engine->cancel(kMember, id).ok());
    EXPECT_EQ(engine->find(id)->updatetime(), "2026-12-16 10:05:00");
    EXPECT_EQ(engine->find(id)->createtime(), "2026-12-16 10:00:00");
}

TEST_F(CondOrderEngineTest, TrailingAndReboundTrackTheirExtremeSinceSubmission)
{
    // Kind "3" measures a fall from the highest price and kind "4" a rise from the lowest. The
    // distance is either a percentage or a spread, with the other left empty. An activation price
    // holds tracking back until it has been reached.
    struct Case {
        const char* name;
        const char* condType;
        const char* kind;
        const char* percent;
        const char* spread;
        const char* activation;
        QList<double> prices; // the first is the price at submission
        int firesAt;          // index of the trade that fires, -1 none
    };
    // Worked through: 5% under 20 is 19.00, so 19.002 is short of it. With activation at 21 the
    // later high of 21.5 gives 20.425, so 20.43 waits and 20.42 fires. From a low of 19 the 5%
    // rise ends at 19.95, and 19.6 plus a spread of 0.3 is 19.9. Where 21 is never reached, the
    // drop from 20.9 to 18 does nothing.
    const Case cases[] = {
        {"5% from a high of 20", "5", "3", "5", "", "", {20.0, 19.002, 19.0}, 2},
        {"5% from a high reached later", "5", "3", "5", "", "", {19.0, 20.0, 19.5, 19.0}, 3},
        {"spread 0.5", "5", "3", "", "0.5", "", {20.0, 19.52, 19.5}, 2},
        {"activation unmet", "5", "3", "5", "", "21", {20.0, 20.9, 18.0}, -1},
        {"activation met, high after it", "5", "3", "5", "", "21", {20.0, 21.0, 21.5, 20.43, 20.42}, 4},
        {"short holding from its low", "5", "4", "5", "", "", {20.0, 19.0, 19.94, 19.95}, 3},
        {"rebound buy from the low", "11", "4", "", "0.3", "", {20.0, 19.6, 19.88, 19.9}, 3},
    };
    for (const Case& c : cases) {
        // Set without a trade, so the engine can learn this price only when the order is
        // submitted. The first case relies on that: 20 never trades, yet the fall is measured from
        // it.
        orders->setPriceOverride(kTencent, c.prices.first());
        // Comparing with a std::string compares the text; two char pointers would compare
        // addresses. The rebound type buys, the others sell.
        StockCondOrderSetRequest r = base(QString::fromLatin1(c.condType), c.condType == std::string("11") ? 1 : 2);
        r.set_cond1type(c.kind);
        r.set_cond1value(c.percent);
        r.set_cond1pricechange(c.spread);
        r.set_activationvalue(c.activation);
        r.set_condpricetype(8);
        const QString id = create(r);
        int fired = -1;
        // Starts at 1 because price 0 was used at submission, and stops at the first trade that
        // changes the status. An order firing too early therefore shows as a wrong index just as
        // one firing too late does.
        for (int i = 1; i < c.prices.size() && fired < 0; ++i) {
            trade(c.prices.at(i));
            if (status(id) != CondOrderEngine::InForce)
                fired = i;
        }
        EXPECT_EQ(fired, c.firesAt) << c.name;
        if (fired >= 0) {
            EXPECT_EQ(status(id), CondOrderEngine::Triggered) << c.name;
            ASSERT_NE(placedBy(id), nullptr) << c.name;
            EXPECT_EQ(placedBy(id)->entrustType, QStringLiteral("5")) << c.name << ": market order";
        } else {
            engine->cancel(kMember, id);
        }
    }
    // The list shows the tracked extremes.
    orders->setPriceOverride(kTencent, 20);
    StockCondOrderSetRequest r = base(QStringLiteral("5"));
    r.set_cond1type("3");
    // Half the price is wide enough that neither trade below fires: from a high of 21.5 the
    // trigger would be 10.75. The low stays at 20, the price at submission, since both trades are
    // above it.
    r.set_cond1value("50");
    const QString id = create(r);
    trade(21.5);
    trade(20.5);
    EXPECT_EQ(engine->find(id)->high(), "21.5");
    EXPECT_EQ(engine->find(id)->low(), "20");
}

TEST_F(CondOrderEngineTest, TakeProfitAndStopLossLegsByTrackTypeFirstMetWins)
{
    // The track type says how a leg's value is read: "1" as a percentage of the basic price, "2"
    // as a distance from it, "3" as the trigger price itself. With a cost of 300, 10 percent gives
    // 330 for the take-profit and a spread of 20 gives 280 for the stop-loss.
    struct Case {
        const char* name;
        const char* kind1;
        const char* value1;
        const char* track1;
        const char* kind2;
        const char* value2;
        const char* track2;
        double miss, hit;
        int priceTypeCode; // record code of the leg that fires
    };
    const Case cases[] = {
        {"percent of cost take-profit", "1", "10", "1", "", "", "", 329.8, 330.0, 1},
        {"spread stop-loss", "2", "20", "2", "", "", "", 280.2, 280.0, 1},
        {"price take-profit", "1", "310", "3", "2", "290", "3", 309.8, 310.0, 1},
        {"stop-loss leg second", "1", "310", "3", "2", "290", "3", 290.2, 290.0, 2},
    };
    for (const Case& c : cases) {
        trade(300);
        StockCondOrderSetRequest r = base(QStringLiteral("3"));
        r.set_basicprice("300");
        r.set_cond1type(c.kind1);
        r.set_cond1value(c.value1);
        r.set_cond1tracktype(c.track1);
        r.set_cond2type(c.kind2);
        r.set_cond2value(c.value2);
        r.set_cond2tracktype(c.track2);
        r.set_condpricetype(2);  // last
        r.set_cond2pricetype(3); // bid 1
        const QString id = create(r);
        trade(c.miss);
        EXPECT_EQ(status(id), CondOrderEngine::InForce) << c.name;
        trade(c.hit);
        EXPECT_EQ(status(id), CondOrderEngine::Triggered) << c.name;
        // Both legs are converted, whichever of them fired: the sent 2 is stored as 1 and, on the
        // second leg, the sent 3 as 2.
        EXPECT_EQ(engine->find(id)->condpricetype(), 1) << c.name << ": stored as the record codes";
        if (c.kind2[0])
            EXPECT_EQ(engine->find(id)->cond2pricetype(), 2) << c.name;
    }
    // A percent leg without a cost is refused.
    StockCondOrderSetRequest r = base(QStringLiteral("3"));
    r.set_cond1type("1");
    r.set_cond1value("10");
    r.set_cond1tracktype("1");
    EXPECT_EQ(engine->set(kMember, r).code, CondOrderEngine::kRejected);
}

TEST_F(CondOrderEngineTest, TimeConditionFiresAtItsSecondAndWaitsForItsAndLeg)
{
    StockCondOrderSetRequest plain = base(QStringLiteral("2"), 1);
    plain.set_cond1type("5");
    plain.set_cond1value("2026-12-16 10:30:00");
    const QString id = create(plain);
    // A copy of the plain order, so both wait for 10:30:00 and differ just in the second leg,
    // which condandor "1" joins with "and".
    StockCondOrderSetRequest withLeg = plain;
    withLeg.set_condandor("1");
    withLeg.set_cond2type("1");
    withLeg.set_cond2value("305");
    const QString leg = create(withLeg);

    // From 10:00:00 this makes 10:29:59. The trade that follows gives the engine an occasion to
    // compare the time; its price has no bearing on the plain order.
    clock = clock.addSecs(29 * 60 + 59);
    trade(300);
    EXPECT_EQ(status(id), CondOrderEngine::InForce) << "one second early";
    clock = clock.addSecs(1);
    trade(300);
    EXPECT_EQ(status(id), CondOrderEngine::Triggered);
    EXPECT_EQ(status(leg), CondOrderEngine::InForce) << "time reached, price leg unmet";
    // At 10:31 the set second has passed, and the order still fires when 305 trades: the time leg
    // stays met once reached and does not have to coincide with the price leg.
    clock = clock.addSecs(60);
    trade(305);
    EXPECT_EQ(status(leg), CondOrderEngine::Triggered);
}

TEST_F(CondOrderEngineTest, ValidityEndsWithTheLastSecondOfItsDay)
{
    const QString lastSecond = create(price("1", "310"));
    // The trigger of 320 keeps this order out of reach of the 310 trade, so it is still in force
    // at midnight.
    const QString nextDay = create(price("1", "320"));
    clock = QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59), LiveMarket::zoneOf(0));
    trade(310);
    EXPECT_EQ(status(lastSecond), CondOrderEngine::Triggered);
    clock = QDateTime(QDate(2026, 12, 17), QTime(0, 0), LiveMarket::zoneOf(0));
    // 320 meets the trigger, yet the order expires: validity is decided before the price, and no
    // order is placed.
    trade(320);
    EXPECT_EQ(status(nextDay), CondOrderEngine::Expired);
    EXPECT_EQ(pushes.last().triggertype(), "3");
    EXPECT_EQ(placedBy(nextDay), nullptr);
    // An ended order can be neither cancelled nor modified.
    EXPECT_EQ(engine->cancel(kMember, nextDay).code, CondOrderEngine::kEnded);
    StockCondOrderSetRequest modify = price("1", "330");
    // An id in the request makes set() a modification of that order instead of a new one.
    modify.set_id(nextDay.toStdString());
    EXPECT_EQ(engine->set(kMember, modify).code, CondOrderEngine::kEnded);
}

TEST_F(CondOrderEngineTest, SessionPermissionDecidesWhetherExtendedHoursTrigger)
{
    auto us = [](const char* flag) {
        StockCondOrderSetRequest r = price("1", "181", 1);
        r.set_securitycode("AAPL");
        r.set_exchangetype("P");
        r.set_volume(10);
        r.set_entrustflag(flag);
        return r;
    };
    // Two orders alike but for the entrust flag, so the session alone separates them when 181
    // trades before the market opens.
    const QString regular = create(us("0"));
    const QString extended = create(us("4"));
    // The listed records say which may fire outside the regular session.
    ASSERT_TRUE(engine->find(regular) && engine->find(extended));
    EXPECT_EQ(engine->find(regular)->beforeandaftersupport(), 0);
    EXPECT_EQ(engine->find(extended)->beforeandaftersupport(), 1);
    trade(181, -1, QStringLiteral("AAPL"));
    EXPECT_EQ(status(regular), CondOrderEngine::InForce) << "a regular-session order stays silent pre-market";
    EXPECT_EQ(status(extended), CondOrderEngine::Triggered);
    ASSERT_NE(placedBy(extended), nullptr);
    EXPECT_EQ(placedBy(extended)->sessionType, 1);
    EXPECT_EQ(placedBy(extended)->entrustType, QStringLiteral("3"));
    // The same price in the regular session fires the order that stayed silent, so a trade it had
    // to ignore does not use it up.
    trade(181, 1, QStringLiteral("AAPL"));
    EXPECT_EQ(status(regular), CondOrderEngine::Triggered);
}

TEST_F(CondOrderEngineTest, FiredOrdersTakeTheirPriceTypeAndRefusalsAreReported)
{
    struct Case {
        int sentCode;
        const char* typed;
        double bid, ask;
        QString price;
        QString entrustType;
    };
    const Case cases[] = {
        {1, "301", 309.8, 310.2, QStringLiteral("301"), QStringLiteral("2")},
        {2, "", 309.8, 310.2, QStringLiteral("310"), QStringLiteral("2")},
        {3, "", 309.8, 310.2, QStringLiteral("309.8"), QStringLiteral("2")},
        {4, "", 309.8, 310.2, QStringLiteral("310.2"), QStringLiteral("2")},
        {35, "", 309.8, 310.2, QStringLiteral("309"), QStringLiteral("2")},
        {40, "", 309.8, 310.2, QStringLiteral("312"), QStringLiteral("2")},
        {8, "", 309.8, 310.2, QStringLiteral("310"), QStringLiteral("5")},
    };
    // Limit prices come out under entrustType "2" and the market order under "5". The typed 301 is
    // sent as typed although 310 trades, while 35 and 40 come to 309 and 312, one below and two
    // above the trade.
    for (const Case& c : cases) {
        StockCondOrderSetRequest r = price("1", "310");
        r.set_condpricetype(c.sentCode);
        r.set_condprice(c.typed);
        const QString id = create(r);
        orders->setPriceOverride(kTencent, 310);
        // Called directly, since trade() would pass no bid or ask and the cases priced from the
        // book need 309.8 and 310.2.
        engine->onTrade({kTencent, 310, c.bid, c.ask, 1, clock});
        const SimOrder* o = placedBy(id);
        ASSERT_NE(o, nullptr) << c.sentCode;
        EXPECT_EQ(OrderEngine::priceText(o->price), c.price) << c.sentCode;
        EXPECT_EQ(o->entrustType, c.entrustType) << c.sentCode;
        // The condition's record names the price sent as Hong Kong prices are written.
        EXPECT_EQ(QString::fromStdString(engine->find(id)->realentrustprice()), QString::number(o->price, 'f', 3))
            << c.sentCode;
        // A buy at 301 or 309 lies under the market at 310 and may still be open; it is withdrawn
        // so that it plays no part in later cases. The result is not checked because other orders
        // may already have filled.
        orders->cancel(kMember, o->orderId);
    }
    // Selling more than is held: the order engine refuses, the condition reports it.
    const QString tooMany = create([] {
        StockCondOrderSetRequest r = price("1", "320", 2);
        // A whole number of lots, so the request is accepted at submission and the refusal comes
        // from the holding when the order fires.
        r.set_volume(100000);
        return r;
    }());
    trade(320);
    EXPECT_EQ(status(tooMany), CondOrderEngine::Failed);
    EXPECT_FALSE(engine->find(tooMany)->errortype().empty());
    EXPECT_EQ(pushes.last().triggertype(), "2");
    EXPECT_FALSE(pushes.last().errormsg().empty());
}

TEST_F(CondOrderEngineTest, RequestsAreCheckedWhateverIgnoreCheckSays)
{
    struct Case {
        const char* name;
        std::function<void(StockCondOrderSetRequest&)> edit;
        int code;
    };
    const Case cases[] = {
        {"odd lot in Hong Kong", [](auto& r) { r.set_volume(150); }, CondOrderEngine::kRejected},
        {"no quantity", [](auto& r) { r.set_volume(0); }, CondOrderEngine::kRejected},
        {"unknown security", [](auto& r) { r.set_securitycode("99999.HK"); }, OrderEngine::kUnknownSecurity},
        {"typed price missing", [](auto& r) { r.set_condpricetype(1); }, CondOrderEngine::kRejected},
        {"typed price off the tick", [](auto& r) { r.set_condpricetype(1), r.set_condprice("300.01"); },
         CondOrderEngine::kRejected},
        // Typed prices that are no plain decimal of the market, whatever number they read as.
        {"typed price with an exponent", [](auto& r) { r.set_condpricetype(1), r.set_condprice("1e308"); },
         CondOrderEngine::kRejected},
        {"typed price in hexadecimal", [](auto& r) { r.set_condpricetype(1), r.set_condprice("0x12C"); },
         CondOrderEngine::kRejected},
        {"typed price with a figure past the market's decimals",
         [](auto& r) { r.set_condpricetype(1), r.set_condprice("300.0000000001"); }, CondOrderEngine::kRejected},
        {"no trigger", [](auto& r) { r.set_cond1value(""); }, CondOrderEngine::kRejected},
        {"unknown condition type", [](auto& r) { r.set_condtype("9"); }, CondOrderEngine::kRejected},
        {"modify of an unknown order", [](auto& r) { r.set_id("424242"); }, CondOrderEngine::kUnknown},
    };
    // Each edit spoils one thing in a request that is otherwise accepted, so the code returned
    // belongs to that one fault.
    for (const Case& c : cases) {
        StockCondOrderSetRequest r = price("1", "310");
        r.set_ignorecheck(1);
        c.edit(r);
        EXPECT_EQ(engine->set(kMember, r).code, c.code) << c.name;
    }
    // Refused requests leave nothing behind. The list of exactly one order further down depends on
    // this too.
    EXPECT_EQ(engine->activeCount(), 0);
    // A modification keeps the id and takes the new trigger.
    const QString id = create(price("1", "310"));
    StockCondOrderSetRequest modify = price("1", "305");
    modify.set_id(id.toStdString());
    EXPECT_EQ(engine->set(kMember, modify).id, id);
    // The answer is the same as for an id that does not exist.
    EXPECT_EQ(engine->set(QStringLiteral("80000002"), modify).code, CondOrderEngine::kUnknown)
        << "another member's order";
    // 305 is short of the old trigger of 310, so firing here proves that the new one is in use.
    // The order is still listed afterwards, which shows that list() keeps orders that have ended.
    trade(305);
    EXPECT_EQ(status(id), CondOrderEngine::Triggered);
    EXPECT_EQ(engine->list(kMember, QStringLiteral("K")).size(), 1);
    EXPECT_TRUE(engine->list(kMember, QStringLiteral("P")).isEmpty());
    EXPECT_TRUE(engine->list(QStringLiteral("80000002"), QString()).isEmpty());
    // The texts the refusals of a typed price give.
    const std::pair<const char*, const char*> typed[] = {
        {"1e308", "委托价格错误"}, {"inf", "请输入您的委托价格"}, {"300.0000000001", "委托价格不符合最小价位"}};
    // Three separate answers: a number not written as a plain decimal, a text treated as no price
    // at all, and a price off the tick.
    for (const auto& [text, message] : typed) {
        StockCondOrderSetRequest r = price("1", "310");
        r.set_condpricetype(1);
        r.set_condprice(text);
        EXPECT_EQ(engine->set(kMember, r).message, QString::fromUtf8(message)) << text;
    }
    StockCondOrderSetRequest plain = price("1", "310");
    plain.set_condpricetype(1);
    plain.set_condprice("300.2000");
    const auto placed = engine->set(kMember, plain);
    ASSERT_TRUE(placed.ok()) << "zeros past the market's decimals change nothing";
}

TEST_F(CondOrderEngineTest, GridStepsAroundItsBaseWithinRangeAndBoundsThenSleepsAndWakes)
{
    trade(300);
    // Step type "2" with steps of 5 counts in price, so from a base of 300 the first buy is due at
    // 295. The limits 270 and 330 bound the prices it works in, and amountMax bounds the shares
    // held.
    const QJsonObject grid{{QStringLiteral("stockCode"), kTencent},     {QStringLiteral("exchangeType"), QStringLiteral("K")},
                           {QStringLiteral("basePrice"), QStringLiteral("300")}, {QStringLiteral("stepType"), QStringLiteral("2")},
                           {QStringLiteral("upStep"), QStringLiteral("5")},      {QStringLiteral("downStep"), QStringLiteral("5")},
                           {QStringLiteral("gridMaxLimit"), QStringLiteral("330")},
                           {QStringLiteral("gridMinLimit"), QStringLiteral("270")},
                           {QStringLiteral("buyAmount"), QStringLiteral("100")}, {QStringLiteral("sellAmount"), QStringLiteral("100")},
                           {QStringLiteral("amountMax"), QStringLiteral("1200")},
                           {QStringLiteral("buyType"), QStringLiteral("1")},     {QStringLiteral("sellType"), QStringLiteral("1")},
                           {QStringLiteral("validDate"), QStringLiteral("2026/12/16")}};
    // Its base price and bounds are plain decimals.
    for (const char* key : {"basePrice", "gridMaxLimit", "gridMinLimit"})
        for (const char* text : {"1e308", "3e2", "300.0000000001", "0x12C", "inf"}) {
            QJsonObject bad = grid;
            bad.insert(QLatin1String(key), QLatin1String(text));
            const auto refused = engine->createGrid(kMember, bad);
            EXPECT_EQ(refused.code, CondOrderEngine::kRejected) << key << " " << text;
            // (A base price that reads as no number at all is a missing parameter.)
            if (QByteArray(text).at(0) != '0' && QByteArray(text) != "inf")
                EXPECT_EQ(refused.message, QStringLiteral("网格价格错误")) << key << " " << text;
        }
    EXPECT_EQ(engine->activeCount(), 0);
    const auto made = engine->createGrid(kMember, grid);
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    const QString id = made.id;
    // Read before the first trade, so that the later checks count from whatever the account file
    // holds.
    const qint64 held = accounts.findByMember(kMember)->position(kTencent)->quantity;

    trade(295.2);
    EXPECT_TRUE(engine->placedOrders(kMember, id).isEmpty()) << "a step not yet reached";
    trade(295);
    ASSERT_EQ(engine->placedOrders(kMember, id).size(), 1);
    EXPECT_EQ(accounts.findByMember(kMember)->position(kTencent)->quantity, held + 100);
    EXPECT_EQ(engine->find(id)->gridcondorderfeatures().lastbaseprice(), "295") << "the base moves to the fill";
    // Five under the new base of 295. Measured from the original 300 this would be a second step,
    // so the check on lastbaseprice is what shows the base moving.
    trade(290);
    EXPECT_EQ(engine->placedOrders(kMember, id).size(), 2);
    // The holding bound: another buy would pass the maximum holding.
    trade(285);
    // The expected count follows the starting holding. With 1000 shares held, two buys make 1200
    // and a third would pass the bound, so it stays at 2; with 900 the third buy ends exactly at
    // 1200 and is allowed.
    EXPECT_EQ(engine->placedOrders(kMember, id).size(), held + 200 >= 1200 ? 2 : 3);
    const int before = int(engine->placedOrders(kMember, id).size());
    // One step up from either possible base, 290 or 285. From 285 it is more than two steps of 5,
    // and still a single sell is placed.
    trade(296);
    EXPECT_EQ(engine->placedOrders(kMember, id).size(), before + 1) << "a sell one step up";
    EXPECT_EQ(engine->placedOrders(kMember, id).size(), before + 1);
    // Out of its range the grid sleeps, places nothing, and wakes on request.
    trade(331);
    EXPECT_EQ(status(id), CondOrderEngine::Sleeping);
    EXPECT_EQ(pushes.last().triggertype(), "5");
    // Far below the base and also under the lower limit, but a sleeping grid neither trades nor
    // wakes by itself. wake() then puts it in force while the price still stands at 200.
    trade(200);
    EXPECT_EQ(engine->placedOrders(kMember, id).size(), before + 1);
    ASSERT_TRUE(engine->wake(kMember, id).ok());
    EXPECT_EQ(status(id), CondOrderEngine::InForce);
    EXPECT_EQ(pushes.last().triggertype(), "6");
    EXPECT_TRUE(engine->cancel(kMember, id).ok());
    EXPECT_EQ(status(id), CondOrderEngine::Cancelled);
}

TEST_F(CondOrderEngineTest, AttachedLegsGoLiveOnceTheirOrderFills)
{
    QString orderId;
    // A buy at 290 while the price is 300, so it stays open and the legs have something to wait
    // for.
    ASSERT_TRUE(orders->place(kMember, {kTencent, QStringLiteral("290"), QStringLiteral("100"), QStringLiteral("1"),
                                        QStringLiteral("2"), QStringLiteral("K")},
                              &orderId)
                    .ok());
    // The legs carry no security, side or quantity; the engine takes these from the order they are
    // attached to, as the checks on the live record show.
    CondOrder legs;
    legs.set_cond1type("1");
    legs.set_cond1value("320");
    legs.set_condpricetype(2);
    legs.set_cond2type("2");
    legs.set_cond2value("280");
    legs.set_cond2pricetype(2);
    legs.set_endtime("2026-12-16");
    engine->attachLegs(kMember, orderId, legs);
    trade(295);
    EXPECT_EQ(engine->activeCount(), 0) << "legs wait for their order";
    // trade() sets the price first, which fills the buy. 290 lies between the legs' 280 and 320,
    // so they go live without firing on the same trade.
    trade(290);
    EXPECT_EQ(engine->activeCount(), 1) << "the order filled at 290: its legs are live";
    const QList<CondOrder> live = engine->list(kMember, QStringLiteral("K"));
    ASSERT_EQ(live.size(), 1);
    EXPECT_EQ(live.first().buyorsell(), 2) << "the legs sell what the buy bought";
    EXPECT_EQ(live.first().volume(), 100);
    trade(320);
    // The list holds copies taken before this trade, so its record still reads in force. The
    // present status has to be fetched again with find().
    EXPECT_EQ(live.first().status(), CondOrderEngine::InForce);
    EXPECT_EQ(engine->find(QString::fromStdString(live.first().id()))->status(), CondOrderEngine::Triggered);
}

} // namespace

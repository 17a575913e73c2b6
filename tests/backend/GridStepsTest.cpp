// A grid order over price paths worked by hand. Its level starts at the base price; a sell steps
// once the price its order goes at (the bid for a sell at the bid, the last for a sell at the last)
// has risen one spread above the level, a buy once the ask (or the last) has fallen one spread
// below it, and the level moves to that price. A sell and the buy next to it are therefore a
// spread apart however wide the book is. A change of a spread keeps the level and the orders the
// grid has placed; its notices carry the step and the side that fired.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/CondOrderEngine.h"
#include "tests/support/BuildPaths.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

const QString kGridMember = QStringLiteral("80000001");
const QString kGridCode = QStringLiteral("00700.HK");

class GridStepsTest : public ::testing::Test {
protected:
    std::unique_ptr<SimulatedMarket> market;
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<OrderEngine> orders;
    std::unique_ptr<CondOrderEngine> engine;
    QDateTime clock;
    QList<StockCondOrderNotify> pushes;

    // A fresh market, accounts and engines (a table of cases starts each case afresh).
    void SetUp() override
    {
        engine.reset();
        orders.reset();
        market = std::make_unique<SimulatedMarket>();
        accounts = std::make_unique<AccountStore>();
        pushes.clear();
        clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0), LiveMarket::zoneOf(0));
        QString error;
        ASSERT_TRUE(market->load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
        ASSERT_TRUE(accounts->load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
        orders = std::make_unique<OrderEngine>(*accounts, *market);
        orders->setPriceOverride(kGridCode, 370.2);
        engine = std::make_unique<CondOrderEngine>(*accounts, *orders, *market);
        engine->clock = [this] { return clock; };
        QObject::connect(engine.get(), &CondOrderEngine::condChanged,
                         [this](const QString&, const StockCondOrderNotify& n) { pushes << n; });
    }
    qint64 held()
    {
        const SimPosition* p = accounts->findByMember(kGridMember)->position(kGridCode);
        return p ? p->quantity : 0;
    }
    QString m_id;
};

} // namespace

namespace {

QJsonObject gridOf(const char* buyType, const char* sellType)
{
    return {{QStringLiteral("stockCode"), kGridCode},
            {QStringLiteral("exchangeType"), QStringLiteral("K")},
            {QStringLiteral("basePrice"), QStringLiteral("370.200")},
            {QStringLiteral("stepType"), QStringLiteral("2")},
            {QStringLiteral("upStep"), QStringLiteral("0.4")},
            {QStringLiteral("downStep"), QStringLiteral("0.4")},
            {QStringLiteral("gridMaxLimit"), QStringLiteral("380")},
            {QStringLiteral("gridMinLimit"), QStringLiteral("360")},
            {QStringLiteral("buyAmount"), QStringLiteral("100")},
            {QStringLiteral("sellAmount"), QStringLiteral("100")},
            {QStringLiteral("buyType"), QString::fromLatin1(buyType)},
            {QStringLiteral("buyValue"), QStringLiteral("1")},
            {QStringLiteral("sellType"), QString::fromLatin1(sellType)},
            {QStringLiteral("sellValue"), QStringLiteral("1")},
            {QStringLiteral("validDate"), QStringLiteral("2026/12/16")}};
}

// One trade of the path: last, bid, ask (the book a tick of 0.2 wide); after it, the side the grid
// traded ("" none, "1" buy, "2" sell), at which price, and its level. modify: before this trade
// the rise spread is widened to 0.6, the base price sent back as it was first given.
struct PathStep {
    double last, bid, ask;
    const char* side;
    double at;
    double level;
    bool modify = false;
};

struct GridCase {
    const char* name;
    const char* buyType;
    const char* sellType;
    std::vector<PathStep> path;
    double gross; // sells less buys, by hand
};

const GridCase kGridCases[] = {
    {"sell at the bid, buy at the ask",
     "3",
     "2",
     {
         {370.0, 369.8, 370.0, "", 0, 370.2},
         {369.8, 369.8, 370.0, "", 0, 370.2},       // the last is a spread down, the ask is not
         {369.8, 369.6, 369.8, "1", 369.8, 369.8},  // the ask 369.8 = 370.2 - 0.4: buys there
         {370.0, 370.0, 370.2, "", 0, 369.8},
         {370.2, 370.0, 370.2, "", 0, 369.8},       // the last is a spread up, the bid is not
         {370.2, 370.2, 370.4, "2", 370.2, 370.2},  // the bid 370.2 = 369.8 + 0.4: sells there
         {369.6, 369.6, 369.8, "1", 369.8, 369.8},
         {369.4, 369.2, 369.4, "1", 369.4, 369.4},
         {369.8, 369.8, 370.0, "", 0, 369.4, true}, // widened to 0.6: 369.8 is no step now
         {370.0, 370.0, 370.2, "2", 370.0, 370.0},  // 369.4 + 0.6
         {369.6, 369.6, 369.8, "", 0, 370.0},
         {369.6, 369.4, 369.6, "1", 369.6, 369.6},
     },
     // -369.8 + 370.2 - 369.8 - 369.4 + 370.0 - 369.6, for 100 shares
     (-369.8 + 370.2 - 369.8 - 369.4 + 370.0 - 369.6) * 100},
    {"both at the last",
     "1",
     "1",
     {
         {370.0, 369.8, 370.0, "", 0, 370.2},
         {369.8, 369.8, 370.0, "1", 369.8, 369.8},
         {369.8, 369.6, 369.8, "", 0, 369.8},
         {370.0, 370.0, 370.2, "", 0, 369.8},
         {370.2, 370.0, 370.2, "2", 370.2, 370.2},
         {370.2, 370.2, 370.4, "", 0, 370.2},
         {369.6, 369.6, 369.8, "1", 369.6, 369.6},
         {369.4, 369.2, 369.4, "", 0, 369.6},
         {369.8, 369.8, 370.0, "", 0, 369.6, true},
         {370.0, 370.0, 370.2, "", 0, 369.6},       // 369.6 + 0.6 = 370.2 not reached
         {369.6, 369.6, 369.8, "", 0, 369.6},
         {369.6, 369.4, 369.6, "", 0, 369.6},
     },
     (-369.8 + 370.2 - 369.6) * 100},
};

} // namespace

TEST_F(GridStepsTest, AGridStepsItsSpreadFromItsLevelInTheOrdersOwnPrices)
{
    for (const GridCase& c : kGridCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        QJsonObject grid = gridOf(c.buyType, c.sellType);
        const auto made = engine->createGrid(kGridMember, grid);
        ASSERT_TRUE(made.ok()) << made.message.toStdString();
        m_id = made.id;
        const qint64 start = held();
        ASSERT_GE(start, 300) << "the member holds the shares the grid sells";
        int placed = 0;
        qint64 expectHeld = start;
        double gross = 0;
        const char* lastSide = "";
        double lastAt = 0;
        for (const PathStep& s : c.path) {
            SCOPED_TRACE(s.last);
            if (s.modify) {
                grid.insert(QStringLiteral("orderId"), m_id);
                grid.insert(QStringLiteral("upStep"), QStringLiteral("0.6"));
                const auto changed = engine->modifyGrid(kGridMember, grid);
                ASSERT_TRUE(changed.ok()) << changed.message.toStdString();
                const GridCondOrderFeatures& g = engine->find(m_id)->gridcondorderfeatures();
                EXPECT_NEAR(QByteArray::fromStdString(g.lastbaseprice()).toDouble(), s.level, 1e-9)
                    << "a changed spread keeps the level";
                EXPECT_EQ(engine->placedOrders(kGridMember, m_id).size(), placed) << "and the grid's orders";
            }
            // The grid's order fills at its own price.
            orders->setPriceOverride(kGridCode, *s.side ? s.at : s.last);
            clock = clock.addSecs(10);
            const qsizetype pushed = pushes.size();
            engine->onTrade({kGridCode, s.last, s.bid, s.ask, 1, clock});
            const QStringList orderIds = engine->placedOrders(kGridMember, m_id);
            if (*s.side) {
                ++placed;
                const bool buy = QByteArray(s.side) == "1";
                expectHeld += buy ? 100 : -100;
                gross += (buy ? -s.at : s.at) * 100;
                ASSERT_EQ(orderIds.size(), placed);
                const SimOrder* o = orders->find(orderIds.last());
                ASSERT_NE(o, nullptr);
                EXPECT_EQ(o->side, QString::fromLatin1(s.side));
                EXPECT_EQ(o->filled, 100);
                EXPECT_NEAR(o->price, s.at, 1e-9);
                if (*lastSide && QByteArray(lastSide) != s.side)
                    EXPECT_GT(std::abs(s.at - lastAt), 0.2) << "a buy and a sell a spread apart";
                lastSide = s.side;
                lastAt = s.at;
                // The notice: the side that fired (cond1Type "1" a rise that sells, "2" a fall
                // that buys), its steps and the level it moved to, the order's quantity and price.
                ASSERT_GT(pushes.size(), pushed);
                const StockCondOrderNotify& n = pushes.last();
                EXPECT_EQ(n.triggertype(), "1");
                EXPECT_EQ(n.cond1type(), buy ? "2" : "1");
                const QJsonObject f = QJsonDocument::fromJson(QByteArray::fromStdString(n.features())).object();
                EXPECT_EQ(f.value(u"downStep").toString(), QStringLiteral("0.4"));
                EXPECT_EQ(f.value(u"stepType").toString(), QStringLiteral("2"));
                EXPECT_NEAR(f.value(u"basePrice").toString().toDouble(), s.level, 1e-9);
                EXPECT_EQ(n.ordervolume(), "100");
                EXPECT_NEAR(QByteArray::fromStdString(n.orderprice()).toDouble(), s.at, 1e-9);
            } else {
                EXPECT_EQ(orderIds.size(), placed) << "no step reached";
            }
            const GridCondOrderFeatures& g = engine->find(m_id)->gridcondorderfeatures();
            const std::string& level = g.lastbaseprice().empty() ? g.baseprice() : g.lastbaseprice();
            EXPECT_NEAR(QByteArray::fromStdString(level).toDouble(), s.level, 1e-9);
            EXPECT_EQ(held(), expectHeld);
        }
        EXPECT_NEAR(gross, c.gross, 1e-6);
        EXPECT_EQ(engine->find(m_id)->gridcondorderfeatures().baseprice(), "370.200") << "the base as given";

        // Out of the range it sleeps and trades no more.
        orders->setPriceOverride(kGridCode, 380.2);
        engine->onTrade({kGridCode, 380.2, 380.0, 380.4, 1, clock.addSecs(10)});
        EXPECT_EQ(engine->find(m_id)->status(), CondOrderEngine::Sleeping);
        EXPECT_EQ(engine->placedOrders(kGridMember, m_id).size(), placed);
    }
}

// A new base price given with a change starts the grid from there; a change keeps an order of the
// grid still open holding it.
TEST_F(GridStepsTest, ANewBasePriceMovesTheLevel)
{
    QJsonObject grid = gridOf("3", "2");
    const auto made = engine->createGrid(kGridMember, grid);
    ASSERT_TRUE(made.ok());
    orders->setPriceOverride(kGridCode, 369.8);
    engine->onTrade({kGridCode, 369.8, 369.6, 369.8, 1, clock.addSecs(10)});
    ASSERT_EQ(engine->placedOrders(kGridMember, made.id).size(), 1);
    EXPECT_EQ(engine->find(made.id)->gridcondorderfeatures().lastbaseprice(), "369.8");
    grid.insert(QStringLiteral("orderId"), made.id);
    grid.insert(QStringLiteral("basePrice"), QStringLiteral("369.000"));
    ASSERT_TRUE(engine->modifyGrid(kGridMember, grid).ok());
    EXPECT_TRUE(engine->find(made.id)->gridcondorderfeatures().lastbaseprice().empty());
    EXPECT_EQ(engine->placedOrders(kGridMember, made.id).size(), 1) << "its orders stay";
    // 369.4: a spread above 369.0, where from the old level it would have bought.
    orders->setPriceOverride(kGridCode, 369.4);
    engine->onTrade({kGridCode, 369.4, 369.4, 369.6, 1, clock.addSecs(20)});
    ASSERT_EQ(engine->placedOrders(kGridMember, made.id).size(), 2);
    EXPECT_EQ(orders->find(engine->placedOrders(kGridMember, made.id).last())->side, QStringLiteral("2"));
}

// Changing a grid keeps when it last fired: the list's trigger time stays.
TEST_F(GridStepsTest, AModifiedGridKeepsItsLastTriggerTime)
{
    QJsonObject grid{{QStringLiteral("stockCode"), kGridCode},
                     {QStringLiteral("exchangeType"), QStringLiteral("K")},
                     {QStringLiteral("basePrice"), QStringLiteral("365.800")},
                     {QStringLiteral("stepType"), QStringLiteral("2")},
                     {QStringLiteral("upStep"), QStringLiteral("0.4")},
                     {QStringLiteral("downStep"), QStringLiteral("0.4")},
                     {QStringLiteral("buyAmount"), QStringLiteral("100")},
                     {QStringLiteral("sellAmount"), QStringLiteral("100")},
                     {QStringLiteral("buyType"), QStringLiteral("3")},
                     {QStringLiteral("sellType"), QStringLiteral("2")},
                     {QStringLiteral("validDate"), QStringLiteral("2026/12/16")}};
    const auto made = engine->createGrid(kGridMember, grid);
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    EXPECT_TRUE(engine->find(made.id)->entrusttime().empty()) << "not fired yet";
    orders->setPriceOverride(kGridCode, 365.4);
    clock = clock.addSecs(10);
    engine->onTrade({kGridCode, 365.4, 365.2, 365.4, 1, clock});
    ASSERT_EQ(engine->placedOrders(kGridMember, made.id).size(), 1);
    const std::string fired = engine->find(made.id)->entrusttime();
    ASSERT_FALSE(fired.empty());

    clock = clock.addSecs(60);
    grid.insert(QStringLiteral("orderId"), made.id);
    grid.insert(QStringLiteral("upStep"), QStringLiteral("0.6"));
    const auto changed = engine->modifyGrid(kGridMember, grid);
    ASSERT_TRUE(changed.ok()) << changed.message.toStdString();
    EXPECT_EQ(engine->find(made.id)->gridcondorderfeatures().upstep(), "0.6");
    EXPECT_EQ(engine->find(made.id)->entrusttime(), fired);
}

namespace {

// A grid on the last price both ways, 0.4 either side of 370.4.
QJsonObject lastPriceGrid()
{
    QJsonObject grid = gridOf("1", "1");
    grid.insert(QStringLiteral("basePrice"), QStringLiteral("370.400"));
    grid.insert(QStringLiteral("buyValue"), QStringLiteral("0"));
    grid.insert(QStringLiteral("sellValue"), QStringLiteral("0"));
    return grid;
}

} // namespace

// A grid's buy that the market leaves behind holds the grid: however far the price rises past
// the next sell, nothing more is placed while that order is open, and the list says the grid
// waits on it (under the waiting orders still). A change of a step keeps it waiting; once the
// order has filled the grid steps on from the level it bought at.
TEST_F(GridStepsTest, AGridWaitsOnItsOpenOrderAndTheListSaysSo)
{
    const auto made = engine->createGrid(kGridMember, lastPriceGrid());
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    EXPECT_EQ(engine->find(made.id)->statusdesc(), "待触发");
    // The last trade 370.0 buys at 370.0; the market's price is already above it.
    orders->setPriceOverride(kGridCode, 370.2);
    engine->onTrade({kGridCode, 370.0, 369.8, 370.0, 1, clock.addSecs(10)});
    const QStringList placed = engine->placedOrders(kGridMember, made.id);
    ASSERT_EQ(placed.size(), 1);
    ASSERT_TRUE(orders->find(placed.first())->isOpen()) << "the buy rests below the market";
    EXPECT_EQ(engine->find(made.id)->statusdesc(), "等待委托成交");
    EXPECT_EQ(engine->find(made.id)->status(), CondOrderEngine::InForce);

    int second = 20;
    for (double p = 370.4; p <= 373.4 + 1e-9; p += 0.2) {
        orders->setPriceOverride(kGridCode, p);
        engine->onTrade({kGridCode, p, p - 0.2, p, 1, clock.addSecs(second++)});
    }
    EXPECT_EQ(engine->placedOrders(kGridMember, made.id).size(), 1) << "no sell while the buy is open";
    const QList<CondOrder> listed = engine->list(kGridMember, QStringLiteral("K"));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().statusdesc(), "等待委托成交");

    QJsonObject changed = lastPriceGrid();
    changed.insert(QStringLiteral("orderId"), made.id);
    changed.insert(QStringLiteral("basePrice"), QStringLiteral("370.000"));
    changed.insert(QStringLiteral("downStep"), QStringLiteral("0.6"));
    ASSERT_TRUE(engine->modifyGrid(kGridMember, changed).ok());
    EXPECT_EQ(engine->find(made.id)->statusdesc(), "等待委托成交") << "a change does not let go of the order";
    engine->onTrade({kGridCode, 373.4, 373.2, 373.4, 1, clock.addSecs(second++)});
    EXPECT_EQ(engine->placedOrders(kGridMember, made.id).size(), 1);

    // The price comes back down to the buy: it fills, and the grid steps on from 370.0.
    orders->setPriceOverride(kGridCode, 370.0);
    EXPECT_FALSE(orders->find(placed.first())->isOpen());
    EXPECT_EQ(engine->find(made.id)->statusdesc(), "待触发");
    orders->setPriceOverride(kGridCode, 370.4);
    engine->onTrade({kGridCode, 370.4, 370.2, 370.4, 1, clock.addSecs(second++)});
    ASSERT_EQ(engine->placedOrders(kGridMember, made.id).size(), 2);
    EXPECT_EQ(orders->find(engine->placedOrders(kGridMember, made.id).last())->side, QStringLiteral("2"));
}

// Cancelling a grid cancels its open order with it: the cash that order held back is free again
// and nothing of the grid is left in the market.
TEST_F(GridStepsTest, CancellingAGridCancelsItsOpenOrderAndFreesItsCash)
{
    SimAccount* account = accounts->findByMember(kGridMember);
    const double frozenBefore = account->frozenCash.value(QStringLiteral("HKD"));
    const auto made = engine->createGrid(kGridMember, lastPriceGrid());
    ASSERT_TRUE(made.ok());
    orders->setPriceOverride(kGridCode, 370.2);
    engine->onTrade({kGridCode, 370.0, 369.8, 370.0, 1, clock.addSecs(10)});
    ASSERT_EQ(engine->placedOrders(kGridMember, made.id).size(), 1);
    const QString child = engine->placedOrders(kGridMember, made.id).first();
    ASSERT_TRUE(orders->find(child)->isOpen());
    EXPECT_GT(account->frozenCash.value(QStringLiteral("HKD")) - frozenBefore, 37000.0) << "100 at 370.0 and fees";

    const auto cancelled = engine->cancel(kGridMember, made.id);
    ASSERT_TRUE(cancelled.ok()) << cancelled.message.toStdString();
    EXPECT_EQ(engine->find(made.id)->status(), CondOrderEngine::Cancelled);
    EXPECT_FALSE(orders->find(child)->isOpen());
    EXPECT_EQ(orders->find(child)->status, QStringLiteral("6"));
    EXPECT_NEAR(account->frozenCash.value(QStringLiteral("HKD")), frozenBefore, 1e-6);
    EXPECT_EQ(engine->cancel(kGridMember, made.id).code, CondOrderEngine::kEnded) << "once";

    // A grid whose orders have all filled is cancelled alone; its filled orders stay as they were.
    const auto other = engine->createGrid(kGridMember, lastPriceGrid());
    ASSERT_TRUE(other.ok());
    orders->setPriceOverride(kGridCode, 370.0);
    engine->onTrade({kGridCode, 370.0, 369.8, 370.0, 1, clock.addSecs(20)});
    ASSERT_EQ(engine->placedOrders(kGridMember, other.id).size(), 1);
    const QString filled = engine->placedOrders(kGridMember, other.id).first();
    ASSERT_EQ(orders->find(filled)->status, QStringLiteral("8"));
    ASSERT_TRUE(engine->cancel(kGridMember, other.id).ok());
    EXPECT_EQ(orders->find(filled)->status, QStringLiteral("8"));
}

// A change sent at the level the grid has stepped to keeps that level, and the next step is the
// new spread from it. (Sent at a level it has left, the grid would start again from there: one
// spread of the old width from where it stands, at once.)
TEST_F(GridStepsTest, AChangeAtTheLiveLevelStepsAtTheNewSpreadFromIt)
{
    QJsonObject grid = lastPriceGrid();
    grid.insert(QStringLiteral("basePrice"), QStringLiteral("371.400"));
    const auto made = engine->createGrid(kGridMember, grid);
    ASSERT_TRUE(made.ok());
    int second = 10;
    for (double p : {371.8, 372.2}) {
        orders->setPriceOverride(kGridCode, p);
        engine->onTrade({kGridCode, p, p - 0.2, p, 1, clock.addSecs(second++)});
    }
    ASSERT_EQ(engine->placedOrders(kGridMember, made.id).size(), 2);
    EXPECT_EQ(engine->find(made.id)->gridcondorderfeatures().lastbaseprice(), "372.2");

    grid.insert(QStringLiteral("orderId"), made.id);
    grid.insert(QStringLiteral("basePrice"), QStringLiteral("372.200"));
    grid.insert(QStringLiteral("upStep"), QStringLiteral("0.6"));
    ASSERT_TRUE(engine->modifyGrid(kGridMember, grid).ok());
    EXPECT_EQ(engine->find(made.id)->gridcondorderfeatures().lastbaseprice(), "372.2") << "the level stays";
    for (double p : {372.4, 372.6}) {
        orders->setPriceOverride(kGridCode, p);
        engine->onTrade({kGridCode, p, p - 0.2, p, 1, clock.addSecs(second++)});
        EXPECT_EQ(engine->placedOrders(kGridMember, made.id).size(), 2) << p << " is short of 372.2 + 0.6";
    }
    orders->setPriceOverride(kGridCode, 372.8);
    engine->onTrade({kGridCode, 372.8, 372.6, 372.8, 1, clock.addSecs(second++)});
    ASSERT_EQ(engine->placedOrders(kGridMember, made.id).size(), 3);
    EXPECT_NEAR(orders->find(engine->placedOrders(kGridMember, made.id).last())->price, 372.8, 1e-9);
}

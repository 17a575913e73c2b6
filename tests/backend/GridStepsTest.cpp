// A grid order over a price path worked by hand: base 365.800, a spread of 0.4 each way, the range
// 360-372, 100 shares a trade, buying at the ask and selling at the bid (the book a tick wide
// around each trade). It buys when a trade falls the spread below the base and sells when one
// rises the spread above, and each time moves its base to that trade's price, so it trades at the
// set spread and not on every tick; its notices carry the step and the side that fired.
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
    SimulatedMarket market;
    AccountStore accounts;
    std::unique_ptr<OrderEngine> orders;
    std::unique_ptr<CondOrderEngine> engine;
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(10, 0), LiveMarket::zoneOf(0));
    QList<StockCondOrderNotify> pushes;

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
        ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
        orders = std::make_unique<OrderEngine>(accounts, market);
        orders->setPriceOverride(kGridCode, 365.8);
        engine = std::make_unique<CondOrderEngine>(accounts, *orders, market);
        engine->clock = [this] { return clock; };
        QObject::connect(engine.get(), &CondOrderEngine::condChanged,
                         [this](const QString&, const StockCondOrderNotify& n) { pushes << n; });
    }
    qint64 held()
    {
        const SimPosition* p = accounts.findByMember(kGridMember)->position(kGridCode);
        return p ? p->quantity : 0;
    }
    QString m_id;
};

} // namespace

TEST_F(GridStepsTest, AGridTradesAtItsSpreadFromTheLastTriggerAndSaysWhichStepFired)
{
    const QJsonObject grid{{QStringLiteral("stockCode"), kGridCode},
                           {QStringLiteral("exchangeType"), QStringLiteral("K")},
                           {QStringLiteral("basePrice"), QStringLiteral("365.800")},
                           {QStringLiteral("stepType"), QStringLiteral("2")},
                           {QStringLiteral("upStep"), QStringLiteral("0.4")},
                           {QStringLiteral("downStep"), QStringLiteral("0.4")},
                           {QStringLiteral("gridMaxLimit"), QStringLiteral("372")},
                           {QStringLiteral("gridMinLimit"), QStringLiteral("360")},
                           {QStringLiteral("buyAmount"), QStringLiteral("100")},
                           {QStringLiteral("sellAmount"), QStringLiteral("100")},
                           {QStringLiteral("buyType"), QStringLiteral("3")},  // the ask
                           {QStringLiteral("sellType"), QStringLiteral("2")}, // the bid
                           {QStringLiteral("validDate"), QStringLiteral("2026/12/16")}};
    const auto made = engine->createGrid(kGridMember, grid);
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    m_id = made.id;
    const qint64 start = held();
    ASSERT_GE(start, 300) << "the member holds the shares the grid sells";

    // The path and, by hand, what each trade does: the base after it and the side traded.
    struct Step {
        double price;
        const char* side; // "" none, "1" buy, "2" sell
        const char* base;
        double fill;      // the order's price: the ask for a buy, the bid for a sell
    };
    const Step path[] = {
        {365.6, "", "365.800", 0},      // 0.2 below: within the spread
        {365.4, "1", "365.400", 365.6}, // the spread below: buys at the ask 365.6, base to 365.4
        {365.6, "", "365.400", 0},
        {365.8, "2", "365.800", 365.6}, // the spread above 365.4: sells at the bid
        {366.0, "", "365.800", 0},      // a tick up is no step
        {366.2, "2", "366.200", 366.0},
        {366.4, "", "366.200", 0},
        {366.6, "2", "366.600", 366.4},
        {366.4, "", "366.600", 0},
        {366.2, "1", "366.200", 366.4},
        {366.0, "", "366.200", 0},
    };
    int placed = 0;
    qint64 expectHeld = start;
    for (const Step& s : path) {
        SCOPED_TRACE(s.price);
        // The grid's order fills at its own side of the book.
        const double fill = s.fill > 0 ? s.fill : s.price;
        orders->setPriceOverride(kGridCode, fill);
        clock = clock.addSecs(10);
        const qsizetype pushed = pushes.size();
        engine->onTrade({kGridCode, s.price, s.price - 0.2, s.price + 0.2, 1, clock});
        const QStringList orderIds = engine->placedOrders(kGridMember, m_id);
        if (*s.side) {
            ++placed;
            expectHeld += QByteArray(s.side) == "1" ? 100 : -100;
            ASSERT_EQ(orderIds.size(), placed);
            const SimOrder* o = orders->find(orderIds.last());
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->side, QString::fromLatin1(s.side));
            EXPECT_EQ(o->filled, 100);
            EXPECT_NEAR(o->price, s.fill, 1e-9);
            // The notice: the side that fired (cond1Type "1" a rise that sells, "2" a fall that
            // buys), the step it took, the order's quantity and price.
            ASSERT_GT(pushes.size(), pushed);
            const StockCondOrderNotify& n = pushes.last();
            EXPECT_EQ(n.triggertype(), "1");
            EXPECT_EQ(n.cond1type(), QByteArray(s.side) == "1" ? "2" : "1");
            const QJsonObject f = QJsonDocument::fromJson(QByteArray::fromStdString(n.features())).object();
            EXPECT_EQ(f.value(u"upStep").toString(), QStringLiteral("0.4"));
            EXPECT_EQ(f.value(u"downStep").toString(), QStringLiteral("0.4"));
            EXPECT_EQ(f.value(u"stepType").toString(), QStringLiteral("2"));
            EXPECT_EQ(n.ordervolume(), "100");
            EXPECT_NEAR(QByteArray::fromStdString(n.orderprice()).toDouble(), s.fill, 1e-9);
        } else {
            EXPECT_EQ(orderIds.size(), placed) << "no step reached";
        }
        // The base the grid steps from: its last trigger's, else the one it was given.
        const GridCondOrderFeatures& g = engine->find(m_id)->gridcondorderfeatures();
        const std::string& base = g.lastbaseprice().empty() ? g.baseprice() : g.lastbaseprice();
        EXPECT_NEAR(QByteArray::fromStdString(base).toDouble(), QByteArray(s.base).toDouble(), 1e-9);
        EXPECT_EQ(held(), expectHeld);
    }
    EXPECT_EQ(placed, 5);
    EXPECT_EQ(held(), start - 100);

    // Out of the range it sleeps and trades no more.
    orders->setPriceOverride(kGridCode, 372.2);
    engine->onTrade({kGridCode, 372.2, 372.0, 372.4, 1, clock.addSecs(10)});
    EXPECT_EQ(engine->find(m_id)->status(), CondOrderEngine::Sleeping);
    EXPECT_EQ(engine->placedOrders(kGridMember, m_id).size(), placed);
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
    orders->setPriceOverride(kGridCode, 365.6);
    clock = clock.addSecs(10);
    engine->onTrade({kGridCode, 365.4, 365.2, 365.6, 1, clock});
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

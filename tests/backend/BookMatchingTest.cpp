// Stock orders matched against the book: a crossing order takes the other side's levels in turn
// for its size, never past its limit and never better than the book; what the levels do not
// cover rests at its limit and fills there when the market trades at or through it. The books
// shown never lock or cross, also with the accounts' resting orders in them.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

const QString kBookCode = QStringLiteral("00700.HK");
const QString kBookMember = QStringLiteral("80000001");

struct BookDeal {
    double price;
    qint64 quantity;
    bool operator==(const BookDeal& o) const { return std::abs(price - o.price) < 1e-9 && quantity == o.quantity; }
};

void PrintTo(const BookDeal& d, std::ostream* os) { *os << d.quantity << "@" << d.price; }

class BookMatching : public ::testing::Test {
protected:
    SimulatedMarket market;
    AccountStore accounts;
    std::unique_ptr<OrderEngine> engine;
    OrderEngine::MatchBook book;
    std::vector<BookDeal> deals;

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
        ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
        accounts.findByMember(kBookMember)->cash[QStringLiteral("HKD")] = 5000000; // room for every case
        engine = std::make_unique<OrderEngine>(accounts, market);
        engine->bookSource = [this](const QString& code) -> std::optional<OrderEngine::MatchBook> {
            if (code != kBookCode)
                return std::nullopt;
            return book;
        };
        QObject::connect(engine.get(), &OrderEngine::orderChanged, [this](const SimOrder&, qint64 amount, double price) {
            if (amount > 0)
                deals.push_back({price, amount});
        });
        quote(369.8, 1);
    }

    // The book of three levels a side the cases work against (lots of 100), quoted anew as
    // `version`, the last trade at `last`.
    void quote(double last, qint64 version)
    {
        book.book.asks = {{370.0, 500, 3}, {370.2, 300, 2}, {370.4, 400, 4}};
        book.book.bids = {{369.8, 600, 5}, {369.6, 200, 1}, {369.4, 1000, 7}};
        book.version = version;
        market.setLastPrice(kBookCode, last);
    }

    QString place(const char* price, qint64 quantity, const char* side, const char* type = "2")
    {
        QString id;
        const OrderEngine::Result r = engine->place(
            kBookMember, {kBookCode, QString::fromLatin1(price), QString::number(quantity), QString::fromLatin1(side),
                      QString::fromLatin1(type), {}, 0},
            &id);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return id;
    }
};

} // namespace

TEST_F(BookMatching, CrossingOrdersWalkTheOtherSidesLevelsWithinTheirLimit)
{
    struct Case {
        const char* what;
        const char* price; // empty: a market order
        qint64 quantity;
        const char* side;
        std::vector<BookDeal> deals;
        const char* status;
        double filledBalance;
    } cases[] = {
        // Two levels whole and two lots of the third: 185,000 + 111,060 + 74,080.
        {"buy through two levels into the third", "370.400", 1000, "1", {{370.0, 500}, {370.2, 300}, {370.4, 200}}, "8", 370140},
        // A sell far under the bid takes the bids, not its own limit nor the ask: 221,880 + 36,960.
        {"sell under the bid", "365.000", 700, "2", {{369.8, 600}, {369.6, 100}}, "8", 258840},
        // Under the best ask a buy takes nothing: it rests at its limit.
        {"limit that does not cross", "369.800", 300, "1", {}, "2", 0},
        // More than the three levels hold up to the limit: 1,200 fill (185,000 + 111,060 +
        // 148,160), 300 rest at 370.400.
        {"buy beyond the levels shown", "370.400", 1500, "1", {{370.0, 500}, {370.2, 300}, {370.4, 400}}, "7", 444220},
        // A market buy takes the levels as they come: 185,000 + 37,020.
        {"market buy", "", 600, "1", {{370.0, 500}, {370.2, 100}}, "8", 222020},
    };
    qint64 version = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quote(369.8, ++version); // each case against the whole book
        deals.clear();
        const QString id = place(c.price, c.quantity, c.side, *c.price ? "2" : "5");
        EXPECT_EQ(deals, c.deals);
        const SimOrder* o = engine->find(id);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->status, QString::fromLatin1(c.status));
        EXPECT_NEAR(o->filledBalance, c.filledBalance, 1e-6);
        if (o->isOpen())
            engine->cancel(kBookMember, id);
    }
}

TEST_F(BookMatching, VolumeTakenStaysTakenUntilTheBookIsQuotedAnewAndTheRestFillsAtItsLimit)
{
    const double cashBefore = accounts.findByMember(kBookMember)->cash.value(QStringLiteral("HKD"));
    const QString first = place("370.200", 600, "1");
    EXPECT_EQ(deals, (std::vector<BookDeal>{{370.0, 500}, {370.2, 100}}));
    // Another buy of the same quote finds only what the first left: 200 at 370.200.
    deals.clear();
    const QString second = place("370.200", 500, "1");
    EXPECT_EQ(deals, (std::vector<BookDeal>{{370.2, 200}}));
    EXPECT_EQ(engine->find(second)->remaining(), 300);
    // The market trades above the resting buy: nothing fills.
    deals.clear();
    quote(370.4, 20);
    engine->match();
    EXPECT_TRUE(deals.empty());
    // It trades at 370.000, under the limit: the resting 300 fill at their own price, not at the
    // new book's better levels.
    quote(370.0, 21);
    engine->match();
    EXPECT_EQ(deals, (std::vector<BookDeal>{{370.2, 300}}));
    EXPECT_EQ(engine->find(second)->status, QStringLiteral("8"));
    EXPECT_EQ(engine->find(first)->status, QStringLiteral("8"));
    // The cash paid 222,020 for the first and 185,100 for the second, besides fees.
    const double paid = cashBefore - accounts.findByMember(kBookMember)->cash.value(QStringLiteral("HKD"));
    const double fees = engine->find(first)->feesCharged + engine->find(second)->feesCharged;
    EXPECT_NEAR(paid - fees, 222020 + 185100, 1e-6);
    EXPECT_GT(fees, 0);
}

TEST_F(BookMatching, PartFillsComeInWholeLots)
{
    std::vector<qint64> taken;
    const QList<BookLevel> asks = {{10.0, 250, 1}, {10.02, 1000, 1}};
    // 250 at the best level leave 50 odd shares that a lot-of-100 order cannot take alone.
    const auto fills = OrderEngine::walkLevels(asks, true, 10.02, 450, 100, taken);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].quantity, 200);
    EXPECT_EQ(fills[1].quantity, 250); // the remainder fills whole at the next level
    EXPECT_EQ(taken, (std::vector<qint64>{200, 250}));
}

// The live market walked trade by trade over a morning: its quotes and books never show the best
// ask at or under the best bid, also with resting orders of the accounts inside the spread and
// through it.
TEST(BookMatchingLive, TheBookIsNeverLockedOrCrossed)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    const QDateTime start = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00+08:00"), Qt::ISODate);
    live.setTime(start);
    live.start();
    int trades = 0, bad = 0;
    std::string first;
    live.addTradeListener([&](const QString& code, const LiveTick&) {
        const LiveQuote* q = live.quote(code);
        if (!q || q->market != 0 || q->bid <= 0)
            return;
        ++trades;
        const double step = LiveMarket::tickStep(*q, q->bid);
        // Resting orders: a buy a step inside the spread, a sell at the bid, a buy at the ask.
        QList<SimOrder> orders;
        auto order = [&](const char* side, double price) {
            SimOrder o;
            o.code = code;
            o.side = QString::fromLatin1(side);
            o.status = QStringLiteral("2");
            o.price = price;
            o.quantity = q->lotSize;
            orders << o;
        };
        order("1", q->bid + step);
        order("1", q->ask);
        order("2", q->bid);
        for (const QList<SimOrder>& with : {QList<SimOrder>{}, orders.mid(0, 1), orders.mid(1, 1), orders.mid(2, 1)}) {
            const SimBook book = simulatedBook(*q, live, 1, with);
            const bool crossed = q->ask <= q->bid + 1e-7 || book.bids.isEmpty() || book.asks.isEmpty()
                                 || book.asks.first().price <= book.bids.first().price + 1e-7;
            if (crossed && bad++ == 0) {
                first = (code + QStringLiteral(" bid %1 ask %2 with %3 orders").arg(q->bid).arg(q->ask).arg(with.size()))
                            .toStdString();
                for (const auto& l : book.bids)
                    first += " b" + std::to_string(l.price);
                for (const auto& l : book.asks)
                    first += " a" + std::to_string(l.price);
            }
        }
    });
    for (int minute = 1; minute <= 30; ++minute)
        live.walkTo(start.addSecs(60 * minute));
    EXPECT_GT(trades, 1000);
    EXPECT_EQ(bad, 0) << first;
}

// With the live market the engine walks the live book: a buy some steps through the ask fills at
// the ask's levels, none of them past its limit or under the best ask it met.
TEST(BookMatchingLive, TheEngineFillsAtTheLiveBooksLevels)
{
    SimulatedMarket market;
    AccountStore accounts;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
    accounts.findByMember(kBookMember)->cash[QStringLiteral("HKD")] = 1e9;
    LiveMarket live(market);
    live.setTime(QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00+08:00"), Qt::ISODate));
    live.start();
    OrderEngine engine(accounts, market);
    engine.setLiveMarket(&live);
    const LiveQuote* q = live.quote(kBookCode);
    ASSERT_TRUE(q);
    const SimBook book = simulatedBook(*q, live, 1, {});
    ASSERT_GE(book.asks.size(), 3);
    const double limit = book.asks.at(2).price;
    const qint64 quantity = book.asks.at(0).quantity + book.asks.at(1).quantity + 100;
    std::vector<BookDeal> deals;
    QObject::connect(&engine, &OrderEngine::orderChanged, [&](const SimOrder&, qint64 amount, double price) {
        if (amount > 0)
            deals.push_back({price, amount});
    });
    QString id;
    const OrderEngine::Result r = engine.place(kBookMember, {kBookCode, OrderEngine::priceText(limit), QString::number(quantity),
                                                             QStringLiteral("1"), QStringLiteral("2"), {}, 0, true},
                                               &id);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(deals, (std::vector<BookDeal>{{book.asks.at(0).price, book.asks.at(0).quantity},
                                        {book.asks.at(1).price, book.asks.at(1).quantity},
                                        {book.asks.at(2).price, 100}}));
}

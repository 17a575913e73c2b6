// Hong Kong's auctions match at an equilibrium over the book they collected: the price that
// matches the most shares, then the least imbalance, then the nearest the reference price, within
// the band; the shares go by priority (at-auction orders, then the better limit, then the earlier
// order). The accounts' orders meet the market's own interest there, so an account's order that
// outweighs it moves the open or the close.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/AuctionMatching.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

// A grid of 0.1 steps.
double equilibriumTenth(double price, int direction)
{
    return std::round(price * 10.0 + direction) / 10.0;
}

auction::Order equilibriumBuy(double limit, qint64 qty, qint64 seq) { return {true, limit, qty, seq}; }
auction::Order equilibriumSell(double limit, qint64 qty, qint64 seq) { return {false, limit, qty, seq}; }

} // namespace

TEST(AuctionEquilibrium, HandWorkedBooks)
{
    struct Case {
        const char* what;
        std::vector<auction::Order> book;
        double price;
        qint64 volume;
        std::vector<qint64> fills;
        double upper = 10.5; // the band's top (its bottom 9.5)
    };
    const Case cases[] = {
        // Buyers at any price 300, to 10.2 another 200, to 10.0 another 400; sellers at any price
        // 100, from 9.9 another 300, from 10.1 another 400. Matched: 9.9 min(900, 400) = 400,
        // 10.0 min(900, 400) = 400, 10.1 min(500, 800) = 500, 10.2 min(500, 800) = 500, 10.3
        // min(300, 800) = 300. 10.1 and 10.2 match 500 with 300 over; 10.1 lies nearer the
        // reference 10.0. The buyers at any price and to 10.2 fill whole (the buyer to 10.0 is
        // out), the sellers at any price and from 9.9 whole, the seller from 10.1 the 100 left.
        {"most shares",
         {equilibriumBuy(0, 300, 1), equilibriumBuy(10.2, 200, 2), equilibriumBuy(10.0, 400, 3), equilibriumSell(0, 100, 4), equilibriumSell(9.9, 300, 5),
          equilibriumSell(10.1, 400, 6)},
         10.1,
         500,
         {300, 200, 0, 100, 300, 100}},
        // Buyers to 10.2 500 and to 10.0 200, a seller from 9.9 400: every price from 9.9 to 10.2
        // matches 400; 9.9 and 10.0 leave 300 over, 10.1 and 10.2 leave 100: 10.1, the nearer
        // the reference of those, although 10.0 is the reference itself.
        {"least imbalance",
         {equilibriumBuy(10.2, 500, 1), equilibriumBuy(10.0, 200, 2), equilibriumSell(9.9, 400, 3)},
         10.1,
         400,
         {400, 0, 400}},
        // At-auction orders alone, 200 either side: every price of the band matches 200 with
        // nothing over; the reference price it is.
        {"at-auction orders alone", {equilibriumBuy(0, 200, 1), equilibriumSell(0, 200, 2)}, 10.0, 200, {200, 200}},
        // Buyers to 10.5 300 (first), at any price 200, to 10.5 100 (last); a seller from 10.0
        // 400: 10.0 to 10.5 match 400 with 200 over, 10.0 the nearest. The buyer at any price
        // comes first, then the earlier of the two at 10.5 with the 200 left; the later one none.
        {"priority", {equilibriumBuy(10.5, 300, 1), equilibriumBuy(0, 200, 2), equilibriumBuy(10.5, 100, 3), equilibriumSell(10.0, 400, 4)}, 10.0, 400,
         {200, 200, 0, 400}},
        // Buyers to 9.8 only, sellers from 10.2 only: nothing crosses.
        {"nothing crosses", {equilibriumBuy(9.8, 100, 1), equilibriumSell(10.2, 100, 2)}, 0, 0, {0, 0}},
        // A buyer at any price 1,000 against sellers from 10.3 300 and 10.4 300 with the band's top
        // at 10.4: 10.3 matches 300, 10.4 600 (the most); above the band nothing is weighed.
        {"within the band", {equilibriumBuy(0, 1000, 1), equilibriumSell(10.3, 300, 2), equilibriumSell(10.4, 300, 3)}, 10.4, 600,
         {600, 300, 300},
         10.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auction::Match m = auction::equilibrium(c.book, 10.0, 9.5, c.upper, equilibriumTenth);
        EXPECT_EQ(m.volume, c.volume);
        if (c.volume > 0)
            EXPECT_NEAR(m.price, c.price, 1e-9);
        EXPECT_EQ(m.fills, c.fills);
    }
}

namespace {

QDateTime equilibriumAt(const char* local)
{
    return QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate).toTimeZone(LiveMarket::zoneOf(0));
}

const QString kEquilibriumCode = QStringLiteral("00700.HK");
const QString kEquilibriumMember = QStringLiteral("80000001");

// One auction of 00700 on 2026-12-16 (the closing one, or the pre-opening session's) on a fresh
// market, with or without an account's at-auction order of `times` the market's own match.
struct EquilibriumRun {
    double price = 0;
    qint64 volume = 0;
    qint64 filled = 0;
    double fillPrice = 0;
    QString status;
    double reference = 0;
};

EquilibriumRun runEquilibrium(bool closing, const char* side, double times, qint64 ownVolume)
{
    SimulatedMarket market;
    AccountStore accounts;
    QString error;
    EXPECT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error));
    EXPECT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error));
    LiveMarket live(market);
    live.setSpeed(0.0001);
    live.setTime(equilibriumAt(closing ? "2026-12-16T15:58:00+08:00" : "2026-12-15T16:30:00+08:00"));
    live.start();
    EXPECT_TRUE(live.tradeAt(kEquilibriumCode, 370.0));
    OrderEngine engine(accounts, market);
    engine.setLiveMarket(&live);
    SimAccount* account = accounts.findByMember(kEquilibriumMember);
    account->cash[QStringLiteral("HKD")] = 1e12;
    if (!account->position(kEquilibriumCode))
        account->positions.append(SimPosition{kEquilibriumCode, 0, 0, 0});
    account->position(kEquilibriumCode)->quantity = 100000000; // enough to sell
    const QDate day(2026, 12, 16);
    live.setTime(equilibriumAt(closing ? "2026-12-16T16:03:00+08:00" : "2026-12-16T09:05:00+08:00"));
    QString id;
    if (times > 0) {
        const qint64 lot = engine.lotSize(kEquilibriumCode);
        const qint64 qty = std::max<qint64>(1, std::llround(double(ownVolume) * times / double(lot))) * lot;
        const OrderEngine::Result r =
            engine.place(kEquilibriumMember, {kEquilibriumCode, QString(), QString::number(qty), QString::fromLatin1(side), QStringLiteral("1"), {}, 0}, &id);
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
    }
    const QDateTime at = closing ? *live.closingAuctionMatch(kEquilibriumCode, day) : *live.preOpeningMatch(kEquilibriumCode, day);
    live.walkTo(at);
    live.setTime(at.addSecs(5));
    engine.match();
    const LiveQuote* q = live.quote(kEquilibriumCode);
    EquilibriumRun out;
    EXPECT_EQ(q->auctionMs, at.toMSecsSinceEpoch());
    out.price = q->auctionPrice;
    out.volume = q->auctionVolume;
    out.reference = q->auctionReference;
    // The matching sets the open (the close) and its tick carries its shares.
    EXPECT_DOUBLE_EQ(closing ? q->last : q->open, out.price);
    EXPECT_FALSE(q->ticks.empty());
    if (!q->ticks.empty()) {
        EXPECT_DOUBLE_EQ(q->ticks.back().price, out.price);
        EXPECT_EQ(q->ticks.back().quantity, out.volume);
    }
    if (const SimOrder* o = id.isEmpty() ? nullptr : engine.find(id)) {
        out.filled = o->filled;
        out.fillPrice = o->filled > 0 ? o->filledBalance / double(o->filled) : 0;
        out.status = o->status;
    }
    return out;
}

} // namespace

TEST(AuctionEquilibrium, AnAccountsOrderThatOutweighsTheMarketMovesTheOpenAndTheClose)
{
    for (const bool closing : {true, false}) {
        SCOPED_TRACE(closing ? "closing auction" : "pre-opening session");
        // The market's own match, no account's order in it.
        const EquilibriumRun own = runEquilibrium(closing, "1", 0, 0);
        ASSERT_GT(own.volume, 0);
        struct Case {
            const char* what;
            const char* side;
            double times; // of the market's own match
            int direction; // of the price against the market's own
        } cases[] = {
            // A buy of a tenth of the match: the market's sellers at its price serve it.
            {"small buy", "1", 0.1, 0},
            // Twice the match to buy: the sellers at the price give out, the price climbs until
            // the sellers above it meet the rest.
            {"large buy", "1", 2.0, 1},
            {"large sell", "2", 2.0, -1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const EquilibriumRun run = runEquilibrium(closing, c.side, c.times, own.volume);
            EXPECT_GT(run.filled, 0);
            EXPECT_NEAR(run.fillPrice, run.price, 1e-9); // at the auction's one price
            if (c.direction == 0) {
                EXPECT_DOUBLE_EQ(run.price, own.price);
                EXPECT_EQ(run.status, QStringLiteral("8"));
                EXPECT_EQ(run.volume, own.volume); // it took shares the market's buyers had
            } else {
                EXPECT_TRUE(c.direction > 0 ? run.price > own.price : run.price < own.price)
                    << run.price << " against " << own.price;
                // The whole order matched: every share of the match on its side is its own.
                EXPECT_EQ(run.filled, run.volume);
                EXPECT_GT(run.volume, own.volume);
            }
        }
    }
}

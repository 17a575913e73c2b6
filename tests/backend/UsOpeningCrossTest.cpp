// The US regular session opens with one cross at 09:30 New York: the first regular trade of a
// listed stock or fund, at a price from the pre-market book moved by the cross's imbalance, a
// neutral tick that the 09:30 bar opens with; the pre-market's own last price stays the last
// pre-market trade's (what the quotes show as the pre-market latest price).
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UsOpeningCross.h"
#include "tests/support/BuildPaths.h"

#include <QThread>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <memory>

using namespace backend;

namespace {

QDateTime newYorkTime(const char* local)
{
    return QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate).toTimeZone(LiveMarket::zoneOf(2));
}

// A member's floor at 09:10 New York on 12-16: the market barely moving (the tests walk it), an
// order engine on it, and member 80000001 (AAPL held, margin in the US) with ample dollars.
struct PreOpenFloor {
    SimulatedMarket market;
    AccountStore accounts;
    std::optional<LiveMarket> live;
    std::optional<OrderEngine> engine;
    const QString member = QStringLiteral("80000001");

    // False, with the reason in `error`, when the back end's data does not load.
    bool open(QString& error)
    {
        if (!market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)
            || !accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error))
            return false;
        live.emplace(market);
        live->setSeed(7);
        live->setSpeed(0.0001);
        live->setTime(newYorkTime("2026-12-16T09:10:00-05:00"));
        live->start();
        engine.emplace(accounts, market);
        engine->setLiveMarket(&*live);
        accounts.findByMember(member)->cash[QStringLiteral("USD")] = 1e9;
        return true;
    }
};

} // namespace

TEST(UsOpeningCross, PriceStepsAndShares)
{
    // draw bits: 0-15 the steps (1 + n % 3), 16 the side (1 up), 24-39 the share of a day.
    struct Case {
        double book, up, down, dailyLots;
        qint64 lot;
        quint64 draw;
        double price;
        qint64 quantity;
    };
    const Case cases[] = {
        // Two steps up (n 1), no share: 0.8 % of 20,000 lots = 160.
        {190.11, 0.01, 0.01, 20000, 1, 0x1'0001ull, 190.13, 160},
        // Three steps down (n 2), the whole share: 2.8 % (0.8 % + 2 % x 65535/65536) of 20,000 = 560.
        {190.11, 0.01, 0.01, 20000, 1, (0xFFFFull << 24) | 0x0002ull, 190.08, 560},
        // One step down would leave no price: up instead (below a dollar the steps are 0.0001).
        {0.0001, 0.0001, 0.0001, 10, 1, 0x0000ull, 0.0002, 1},
        // Lots of 100 shares; a day of no lots still crosses one lot.
        {12.5, 0.01, 0.01, 0, 100, 0x1'0000ull, 12.51, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        const usopen::Cross x = usopen::openingCross(c.book, c.up, c.down, c.dailyLots, c.lot, c.draw);
        EXPECT_NEAR(x.price, c.price, 1e-9);
        EXPECT_EQ(x.quantity, c.quantity);
    }
    // No book, no cross.
    EXPECT_EQ(usopen::openingCross(0, 0.01, 0.01, 100, 1, 7).quantity, 0);

    // Who crosses: a listed stock or fund; not an OTC stock, an index or another market's share.
    SimSecurity s;
    s.market = 2;
    s.exchangeType = QStringLiteral("P");
    s.dataType = QStringLiteral("20000");
    EXPECT_TRUE(usopen::takesOpeningCross(s));
    s.dataType = QStringLiteral("20002");
    EXPECT_TRUE(usopen::takesOpeningCross(s));
    for (const char* other : {"20009", "20001", "20005"}) {
        s.dataType = QString::fromLatin1(other);
        EXPECT_FALSE(usopen::takesOpeningCross(s)) << other;
    }
    s.dataType = QStringLiteral("10000");
    s.market = 0;
    s.exchangeType = QStringLiteral("K");
    EXPECT_FALSE(usopen::takesOpeningCross(s));
}

// A Wednesday walked from 09:00 New York (the pre-market trading) through the open.
TEST(UsOpeningCross, TheFirstRegularTradeIsTheCrossAndThePreMarketKeepsItsLast)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setSeed(7);
    live.setSpeed(0.0001);
    live.setTime(newYorkTime("2026-12-16T09:00:00-05:00"));
    live.start();
    live.walkTo(newYorkTime("2026-12-16T09:29:59-05:00"));
    const QStringList codes{QStringLiteral("AAPL"), QStringLiteral("MSFT"), QStringLiteral("NVDA"), QStringLiteral("TSLA"),
                            QStringLiteral("AMZN"), QStringLiteral("META"), QStringLiteral("BABA"), QStringLiteral("JPM")};
    for (const QString& code : codes) {
        const LiveQuote* q = live.quote(code);
        ASSERT_TRUE(q) << code.toStdString();
        EXPECT_FALSE(q->tradedToday) << code.toStdString() << ": a regular trade before the open";
    }
    const QDateTime open = newYorkTime("2026-12-16T09:30:00-05:00");
    live.walkTo(open.addSecs(90));

    int openedAway = 0;
    for (const QString& code : codes) {
        SCOPED_TRACE(code.toStdString());
        const LiveQuote* q = live.quote(code);
        // The pre-market traded, and its last trade is the pre-market's last price.
        // The tape reads its trades back by value: they are copied.
        std::optional<LiveTick> lastPre;
        std::optional<LiveTick> firstRegular;
        for (const LiveTick t : q->ticks) {
            if (t.session == int(LiveSession::PreMarket))
                lastPre = t;
            else if (t.session == int(LiveSession::Regular) && !firstRegular)
                firstRegular = t;
        }
        ASSERT_TRUE(lastPre) << "no pre-market trade told from 09:00";
        ASSERT_TRUE(firstRegular) << "no regular trade by 09:31:30";
        EXPECT_EQ(q->extSession, int(LiveSession::PreMarket));
        EXPECT_DOUBLE_EQ(q->extLast, lastPre->price);
        // The first regular trade is the cross: at 09:30:00.000, neither side's, a part of a day.
        EXPECT_EQ(firstRegular->msecs, open.toMSecsSinceEpoch());
        EXPECT_EQ(firstRegular->time, QStringLiteral("09:30:00"));
        EXPECT_EQ(firstRegular->side, QStringLiteral("O"));
        EXPECT_GT(firstRegular->quantity, 0);
        EXPECT_LT(firstRegular->quantity, q->volume);
        // It opens the day and the 09:30 bar, whose shares hold it.
        EXPECT_DOUBLE_EQ(q->open, firstRegular->price);
        const LiveMinute* bar = nullptr;
        for (const LiveMinute& m : q->minutes)
            if (m.session == int(LiveSession::Regular) && m.startMs == open.toMSecsSinceEpoch())
                bar = &m;
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->open, firstRegular->price);
        EXPECT_GE(bar->volume, firstRegular->quantity);
        EXPECT_EQ(q->openingVolume, 0) << "the 09:30 bar took the cross";
        // Within a few steps of the book the pre-market left (three steps and the walk's move
        // since the last pre-market trade: well within 1 %).
        EXPECT_LT(std::abs(q->open / lastPre->price - 1), 0.01);
        openedAway += q->open != q->extLast ? 1 : 0;
    }
    // The cross's imbalance: the open is the pre-market's last price only by chance.
    EXPECT_GE(openedAway, int(codes.size()) - 2);
}

// A member's orders placed in the pre-market for the regular session: a limit buy the cross
// reaches and a market buy and sell fill at the cross's price at 09:30:00 (not at the book's
// ask or bid a moment later); a limit buy below it stays on the book whole.
TEST(UsOpeningCross, MembersOrdersForTheRegularSessionFillAtTheCross)
{
    PreOpenFloor floor;
    QString error;
    ASSERT_TRUE(floor.open(error)) << error.toStdString();
    LiveMarket& live = *floor.live;
    OrderEngine& engine = *floor.engine;
    const QString member = floor.member;
    const QString code = QStringLiteral("AAPL");
    const LiveQuote* q = live.quote(code);
    ASSERT_TRUE(q);
    const double before = q->extLast > 0 ? q->extLast : q->last;
    ASSERT_GT(before, 0);
    const auto place = [&](const char* type, double price, const char* side, qint64 quantity = 100) {
        QString id;
        const QString priceText = price > 0 ? QString::number(price, 'f', 2) : QString();
        const OrderEngine::Result r = engine.place(
            member, {code, priceText, QString::number(quantity), QString::fromLatin1(side), QString::fromLatin1(type), {}, 0}, &id);
        EXPECT_TRUE(r.ok()) << type << " " << side << ": " << r.message.toStdString();
        return id;
    };
    const QString through = place("3", std::round(before * 105) / 100, "1"); // 5 % above
    const QString below = place("3", std::round(before * 95) / 100, "1");    // 5 % below
    const QString marketBuy = place("5", 0, "1");
    const QString marketSell = place("5", 0, "2", 50); // the whole holding
    live.walkTo(newYorkTime("2026-12-16T09:29:59-05:00"));
    engine.match();
    for (const QString& id : {through, below, marketBuy, marketSell})
        EXPECT_EQ(engine.find(id)->filled, 0) << id.toStdString() << ": a regular-session order dealt in the pre-market";

    const QDateTime open = newYorkTime("2026-12-16T09:30:00-05:00");
    live.walkTo(open.addMSecs(500));
    live.setTime(open.addSecs(1));
    const std::optional<LiveMarket::UsCross> cross = live.usOpeningCrossOf(code);
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->ms, open.toMSecsSinceEpoch());
    EXPECT_DOUBLE_EQ(cross->price, q->open) << "the cross opens the day";
    engine.match();
    for (const QString& id : {through, marketBuy, marketSell}) {
        SCOPED_TRACE(id.toStdString());
        const SimOrder* o = engine.find(id);
        EXPECT_EQ(o->filled, o->quantity);
        EXPECT_EQ(o->status, QStringLiteral("8"));
        EXPECT_NEAR(o->filledBalance, double(o->quantity) * cross->price, 1e-6);
        EXPECT_EQ(o->dealTime(), open) << "dealt at the cross, not when the engine looked";
    }
    const SimOrder* rest = engine.find(below);
    EXPECT_EQ(rest->filled, 0);
    EXPECT_EQ(rest->status, QStringLiteral("2")) << "a limit the cross does not reach stays on the book";
    // It is offered to the cross once: later matching leaves it at its limit.
    live.walkTo(open.addSecs(60));
    live.setTime(open.addSecs(61));
    engine.match();
    EXPECT_TRUE(engine.find(below)->isOpen());
}

// The clock may pass 09:30 before the market has walked to the cross (the walk runs on a timer):
// an order placed at 09:29:50 then waits, not dealing at the regular book in between, and fills
// at the cross's price, dated 09:30:00, once the walk has made the cross.
TEST(UsOpeningCross, AnOrderPlacedBeforeTheOpenWaitsUntilTheWalkHasMadeTheCross)
{
    PreOpenFloor floor;
    QString error;
    ASSERT_TRUE(floor.open(error)) << error.toStdString();
    LiveMarket& live = *floor.live;
    OrderEngine& engine = *floor.engine;
    const QString member = floor.member;
    const QString code = QStringLiteral("AAPL");
    const LiveQuote* q = live.quote(code);
    ASSERT_TRUE(q);

    const QDateTime placedAt = newYorkTime("2026-12-16T09:29:50-05:00");
    live.walkTo(placedAt);
    live.setTime(placedAt);
    const double before = q->extLast > 0 ? q->extLast : q->last;
    ASSERT_GT(before, 0);
    struct Case {
        const char* type;
        double price;
        const char* side;
        QString id;
    } cases[] = {{"5", 0, "1", {}}, {"3", std::round(before * 105) / 100, "1", {}}, {"5", 0, "2", {}}};
    for (Case& c : cases) {
        const QString priceText = c.price > 0 ? QString::number(c.price, 'f', 2) : QString();
        const OrderEngine::Result r = engine.place(
            member, {code, priceText, QStringLiteral("10"), QString::fromLatin1(c.side), QString::fromLatin1(c.type), {}, 0},
            &c.id);
        ASSERT_TRUE(r.ok()) << c.type << " " << c.side << ": " << r.message.toStdString();
    }

    // The clock runs past the open while the market is not walked (its steps come from the event
    // loop, which does not run here).
    const QDateTime open = newYorkTime("2026-12-16T09:30:00-05:00");
    live.setSpeed(1000);
    while (live.now() < open.addSecs(5))
        QThread::yieldCurrentThread();
    ASSERT_LT(live.walkedTo(), open);
    ASSERT_EQ(live.sessionOf(2), LiveSession::Regular);
    engine.match();
    for (const Case& c : cases)
        EXPECT_EQ(engine.find(c.id)->filled, 0) << c.type << " " << c.side << ": dealt before the cross";

    // The walk makes the cross (the clock stands nearly still again once it has walked on).
    live.setSpeed(0.0001);
    ASSERT_GE(live.walkedTo(), open.addSecs(5));
    const std::optional<LiveMarket::UsCross> cross = live.usOpeningCrossOf(code);
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->ms, open.toMSecsSinceEpoch());
    engine.match();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.side);
        const SimOrder* o = engine.find(c.id);
        EXPECT_EQ(o->filled, o->quantity);
        EXPECT_NEAR(o->filledBalance, double(o->quantity) * cross->price, 1e-6) << "at the cross's price";
        EXPECT_EQ(o->dealTime(), open);
    }
}

// A market buy placed in the pre-market while it trades well above the last close: its cash is
// held back at 5 % above the pre-market's price, not the close's, the maximum offered is worked
// out there, and the cross fills it only within what was held. Where the pre-market runs on past
// that after the order, the cross passes the order by: a cash account's fill never costs more
// than its order held back, its cash never goes below nothing.
TEST(UsOpeningCross, APreMarketBuyIsHeldAtThePreMarketsPriceAndNeverFillsBeyondIt)
{
    struct Case {
        const char* what;
        double before; // the pre-market's price before the order, times the close
        double after;  // and after it (0: no trade)
    };
    const Case cases[] = {
        {"the pre-market 20 % above the close", 1.2, 0},
        {"the pre-market on to 50 % above it after the order", 1.2, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreOpenFloor floor;
        QString error;
        ASSERT_TRUE(floor.open(error)) << error.toStdString();
        LiveMarket& live = *floor.live;
        OrderEngine& engine = *floor.engine;
        const QString member = QStringLiteral("80000002"); // a US cash account of 5,000 dollars
        const QString code = QStringLiteral("AAPL");
        const QString usd = QStringLiteral("USD");
        SimAccount& account = *floor.accounts.findByMember(member);
        const double cash = account.cash.value(usd);
        ASSERT_GT(cash, 0);
        const LiveQuote* q = live.quote(code);
        ASSERT_TRUE(q);
        ASSERT_EQ(live.sessionOf(2), LiveSession::PreMarket);
        const double close = q->last;
        ASSERT_TRUE(live.tradeAt(code, close * c.before));
        // The market's own pre-market trades leave the engine's last price at the close (a trade
        // made by hand sets it).
        ASSERT_TRUE(floor.market.setLastPrice(code, close));
        const double pre = q->extLast;
        ASSERT_GT(pre, close * (c.before - 0.01));

        const qint64 most = engine.maxBuy(account, code, close, QStringLiteral("5"));
        ASSERT_GT(most, 0);
        EXPECT_LE(double(most) * pre * OrderEngine::kPricelessBuyReserve, cash) << most << " offered";
        const auto place = [&](qint64 quantity, QString* id) {
            return engine.place(member, {code, QString::number(close, 'f', 2), QString::number(quantity), QStringLiteral("1"),
                                         QStringLiteral("5"), {}, 0},
                                id);
        };
        QString id;
        EXPECT_EQ(place(most + 1, &id).code, OrderEngine::kNoFunds) << "one share more than offered";
        const OrderEngine::Result placed = place(most, &id);
        ASSERT_TRUE(placed.ok()) << placed.message.toStdString();
        const SimOrder* o = engine.find(id);
        ASSERT_TRUE(o);
        EXPECT_GE(o->reservePrice, pre * OrderEngine::kPricelessBuyReserve - 1e-9) << "held at the pre-market's price";
        if (c.after > 0) {
            ASSERT_TRUE(live.tradeAt(code, close * c.after));
            ASSERT_TRUE(floor.market.setLastPrice(code, close));
        }

        const QDateTime open = newYorkTime("2026-12-16T09:30:00-05:00");
        live.walkTo(open.addMSecs(500));
        live.setTime(open.addSecs(1));
        const std::optional<LiveMarket::UsCross> cross = live.usOpeningCrossOf(code);
        ASSERT_TRUE(cross);
        engine.match();
        o = engine.find(id);
        if (c.after > 0) {
            ASSERT_GT(cross->price, o->reservePrice) << "the cross opens above what the order held";
            EXPECT_EQ(o->filled, 0) << "filled at the cross above its cash";
            EXPECT_TRUE(o->isOpen());
        } else {
            ASSERT_LE(cross->price, o->reservePrice);
            EXPECT_EQ(o->filled, most) << "filled at the cross " << cross->price;
        }
        if (o->filled > 0)
            EXPECT_LE(o->filledBalance, double(o->filled) * o->reservePrice + 1e-6);
        EXPECT_GE(account.cash.value(usd), -1e-9) << "a cash account's cash below nothing";
        EXPECT_GE(account.availableCash(usd), -1e-9) << "the open order's hold short of what it may still cost";
        EXPECT_GE(account.frozenCash.value(usd), -1e-9);
    }
}

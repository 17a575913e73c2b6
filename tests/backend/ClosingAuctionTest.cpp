// Hong Kong's closing auction on the market's clock: the phases after the last regular session,
// the band of 5 % around the reference price for its orders, the no-cancel minutes, one matching
// at a random moment of the last two minutes that sets the close with the day's volume spike,
// and the orders held for it filled at its price.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace backend;

namespace {

QDateTime hk(const char* local)
{
    return QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate).toTimeZone(LiveMarket::zoneOf(0));
}

const QString kCasCode = QStringLiteral("00700.HK");
const QString kCasMember = QStringLiteral("80000001");

} // namespace

TEST(ClosingAuction, PhasesOfTheAuctionSessions)
{
    struct Case {
        const char* at;
        HkAuctionPhase phase;
        bool ordersStand; // the day of orders: from the pre-opening session to the auction's end
    } cases[] = {
        {"2026-12-16T08:59:59+08:00", HkAuctionPhase::None, false},
        {"2026-12-16T09:00:00+08:00", HkAuctionPhase::PreOpenInput, true},
        {"2026-12-16T09:15:00+08:00", HkAuctionPhase::PreOpenNoCancel, true},
        {"2026-12-16T09:20:00+08:00", HkAuctionPhase::PreOpenMatching, true},
        {"2026-12-16T09:29:59+08:00", HkAuctionPhase::PreOpenBlocking, true},
        {"2026-12-16T09:30:00+08:00", HkAuctionPhase::None, true},
        {"2026-12-16T12:30:00+08:00", HkAuctionPhase::None, true}, // the lunch break
        {"2026-12-16T15:59:59+08:00", HkAuctionPhase::None, true},
        {"2026-12-16T16:00:00+08:00", HkAuctionPhase::ClosingReference, true},
        {"2026-12-16T16:01:00+08:00", HkAuctionPhase::ClosingInput, true},
        {"2026-12-16T16:06:00+08:00", HkAuctionPhase::ClosingNoCancel, true},
        {"2026-12-16T16:08:00+08:00", HkAuctionPhase::ClosingRandom, true},
        {"2026-12-16T16:09:59+08:00", HkAuctionPhase::ClosingRandom, true},
        {"2026-12-16T16:10:00+08:00", HkAuctionPhase::None, false},
        {"2026-12-24T12:05:00+08:00", HkAuctionPhase::ClosingInput, true}, // Christmas Eve: a half day
        {"2026-12-24T12:09:59+08:00", HkAuctionPhase::ClosingRandom, true},
        {"2026-12-24T12:10:00+08:00", HkAuctionPhase::None, false},
        {"2026-12-24T16:05:00+08:00", HkAuctionPhase::None, false},
        {"2026-12-19T16:05:00+08:00", HkAuctionPhase::None, false}, // Saturday
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LiveMarket::hkAuctionPhase(hk(c.at)), c.phase) << c.at;
        EXPECT_EQ(LiveMarket::hkOrdersStand(hk(c.at)), c.ordersStand) << c.at;
    }
    EXPECT_FALSE(LiveMarket::hkAuctionCancellable(HkAuctionPhase::PreOpenNoCancel));
    EXPECT_TRUE(LiveMarket::hkAuctionCancellable(HkAuctionPhase::ClosingInput));
    EXPECT_FALSE(LiveMarket::hkAuctionCancellable(HkAuctionPhase::ClosingRandom));
}

TEST(ClosingAuction, OneMatchingSetsTheCloseAndFillsTheOrdersHeldForIt)
{
    SimulatedMarket market;
    AccountStore accounts;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(accounts.load(qvtest::backendDataDir() + QStringLiteral("/accounts.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setTime(hk("2026-12-16T15:58:00+08:00"));
    live.start();
    OrderEngine engine(accounts, market);
    engine.setLiveMarket(&live);
    // Continuous trading ends at 370.000: the reference price.
    ASSERT_TRUE(live.tradeAt(kCasCode, 370.0));
    const LiveQuote* q = live.quote(kCasCode);
    ASSERT_TRUE(q);
    const qint64 volumeAtFour = q->volume;
    const qint64 ticksAtFour = qint64(q->ticks.size());
    ASSERT_TRUE(live.takesClosingAuction(kCasCode));
    EXPECT_FALSE(live.takesClosingAuction(QStringLiteral("HSI.HK")));

    live.setTime(hk("2026-12-16T16:03:00+08:00"));
    // The band: 370 x 0.95 = 351.5 and 370 x 1.05 = 388.5, inwards onto the 0.2 steps.
    const auto band = live.closingAuctionBand(kCasCode);
    ASSERT_TRUE(band);
    EXPECT_DOUBLE_EQ(band->reference, 370.0);
    EXPECT_NEAR(band->lower, 351.6, 1e-9);
    EXPECT_NEAR(band->upper, 388.4, 1e-9);

    auto place = [&](const char* price, const char* qty, const char* side, QString* id) {
        return engine.place(kCasMember, {kCasCode, QString::fromLatin1(price), QString::fromLatin1(qty),
                                         QString::fromLatin1(side), QStringLiteral("0"), {}, 0},
                            id);
    };
    QString buy, sell, away, outside;
    // At-auction limit orders: a buy at the top of the band, a sell at its bottom, a buy at the
    // bottom (it fills only at that price); one past the band is refused.
    ASSERT_TRUE(place("388.400", "500", "1", &buy).ok());
    ASSERT_TRUE(place("351.600", "300", "2", &sell).ok());
    ASSERT_TRUE(place("351.600", "200", "1", &away).ok());
    const OrderEngine::Result refused = place("388.600", "100", "1", &outside);
    EXPECT_EQ(refused.code, OrderEngine::kRejected);
    EXPECT_EQ(refused.message, QStringLiteral("委托价格超出收市竞价价格范围（351.600-388.400）"));
    engine.match();
    EXPECT_EQ(engine.find(buy)->status, QStringLiteral("2")); // held until the matching
    // Cancelling is fine while orders are input, not from 16:06 on.
    QString spare;
    ASSERT_TRUE(place("370.000", "100", "1", &spare).ok());
    EXPECT_TRUE(engine.cancel(kCasMember, spare).ok());
    live.setTime(hk("2026-12-16T16:07:00+08:00"));
    EXPECT_EQ(engine.cancel(kCasMember, buy).code, OrderEngine::kRejected);
    engine.match();
    EXPECT_EQ(engine.find(buy)->filled, 0);

    // The matching, at its own moment between 16:08 and 16:10.
    const QDateTime matchAt = *live.closingAuctionMatch(kCasCode, QDate(2026, 12, 16));
    EXPECT_GE(matchAt, hk("2026-12-16T16:08:00+08:00"));
    EXPECT_LT(matchAt, hk("2026-12-16T16:10:00+08:00"));
    live.walkTo(matchAt.addMSecs(-1));
    EXPECT_FALSE(q->closingMatched); // the morning's pre-opening match stands until then
    live.walkTo(hk("2026-12-16T16:10:00+08:00"));
    ASSERT_EQ(q->auctionMs, matchAt.toMSecsSinceEpoch());
    const double price = q->auctionPrice;
    EXPECT_GE(price, 351.6 - 1e-9);
    EXPECT_LE(price, 388.4 + 1e-9);
    EXPECT_NEAR(std::remainder(price, 0.2), 0.0, 1e-6);
    // It sets the close and adds its shares to the day's: one tick of the auction volume, folded
    // into the day's last minute (the 16:00 point).
    EXPECT_DOUBLE_EQ(q->last, price);
    EXPECT_EQ(q->volume, volumeAtFour + q->auctionVolume);
    EXPECT_GT(q->auctionVolume, 0);
    ASSERT_EQ(qint64(q->ticks.size()), ticksAtFour + 1);
    EXPECT_EQ(q->ticks.back().quantity, q->auctionVolume);
    EXPECT_EQ(q->ticks.back().time, matchAt.toTimeZone(LiveMarket::zoneOf(0)).toString(QStringLiteral("HH:mm:ss")));
    EXPECT_EQ(q->minutes.last().startMs, hk("2026-12-16T15:59:00+08:00").toMSecsSinceEpoch());
    // The day's volume spike: 4 % to 12 % of the day's usual volume.
    const double usual = double(live.figures(kCasCode).avgVolume);
    EXPECT_GE(double(q->auctionVolume), 0.04 * usual - 100);
    EXPECT_LE(double(q->auctionVolume), 0.12 * usual + 100);

    // The held orders fill at the auction's price: 500 bought and 300 sold at it; the buy at the
    // band's bottom only if the auction matched there.
    const double cashBefore = accounts.findByMember(kCasMember)->cash.value(QStringLiteral("HKD"));
    engine.match();
    const SimOrder* b = engine.find(buy);
    const SimOrder* s = engine.find(sell);
    EXPECT_EQ(b->status, QStringLiteral("8"));
    EXPECT_NEAR(b->filledBalance, 500 * price, 1e-6);
    EXPECT_EQ(s->status, QStringLiteral("8"));
    EXPECT_NEAR(s->filledBalance, 300 * price, 1e-6);
    EXPECT_EQ(engine.find(away)->filled, price <= 351.6 + 1e-9 ? 200 : 0);
    const double fees = b->feesCharged + s->feesCharged
        + (engine.find(away)->filled > 0 ? engine.find(away)->feesCharged + 200 * price : 0);
    EXPECT_NEAR(accounts.findByMember(kCasMember)->cash.value(QStringLiteral("HKD")),
                cashBefore - 500 * price + 300 * price - fees, 1e-6);
    // Offered once: a second look fills nothing more.
    engine.match();
    EXPECT_EQ(engine.find(away)->filled, price <= 351.6 + 1e-9 ? 200 : 0);
}

// The still market a start hands over before its replay (made of what the start prepared) is the
// one prepare() makes at the same moment: every quote, the model's figures, the trading days, and
// the market walked on from there, trade by trade.
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

// A quote's figures as far as a still market has them (and a walk changes them).
std::string quoteOf(const LiveQuote& q)
{
    return QStringLiteral("%1 %2 tick %3 clock %4 pre %5 o %6 h %7 l %8 c %9 bid %10 x %11 ask %12 x %13 lot %14 depth %15 "
                          "vol %16 money %17 trades %18 ticks %19 minutes %20 auction %21 at %22 ext %23")
        .arg(q.code, q.dataType)
        .arg(q.tick)
        .arg(q.clock)
        .arg(q.preClose, 0, 'g', 17)
        .arg(q.open, 0, 'g', 17)
        .arg(q.high, 0, 'g', 17)
        .arg(q.low, 0, 'g', 17)
        .arg(q.last, 0, 'g', 17)
        .arg(q.bid, 0, 'g', 17)
        .arg(q.bidVol)
        .arg(q.ask, 0, 'g', 17)
        .arg(q.askVol)
        .arg(q.lotSize)
        .arg(q.depthLots)
        .arg(q.volume)
        .arg(q.turnover, 0, 'g', 17)
        .arg(q.trades)
        .arg(q.ticks.size())
        .arg(q.minutes.size())
        .arg(q.auctionPrice, 0, 'g', 17)
        .arg(q.auctionMs)
        .arg(q.extLast, 0, 'g', 17)
        .toStdString();
}

std::string figuresOf(const LiveMarket& m, const QString& code)
{
    const LiveMarket::Figures f = m.figures(code);
    std::string out = QStringLiteral("vol %1 avg %2 trades %3 follower %4 per share %5 x %6")
                          .arg(f.volatility, 0, 'g', 17)
                          .arg(f.avgVolume)
                          .arg(f.tradesPerDay, 0, 'g', 17)
                          .arg(f.follower)
                          .arg(f.valuePerShare, 0, 'g', 17)
                          .arg(f.multiplier, 0, 'g', 17)
                          .toStdString();
    for (const auto& [shares, odds] : m.tradeSizes(code))
        out += " " + std::to_string(shares) + ":" + QString::number(odds, 'g', 17).toStdString();
    return out;
}

void expectSameMarkets(const SimulatedMarket& universe, const LiveMarket& copy, const LiveMarket& still, const char* when)
{
    SCOPED_TRACE(when);
    for (int c = 0; c < LiveMarket::kCalendars; ++c)
        EXPECT_EQ(copy.tradingDay(c), still.tradingDay(c)) << "calendar " << c;
    EXPECT_EQ(copy.listingToday(), still.listingToday());
    EXPECT_EQ(copy.walkedTo(), still.walkedTo());
    int differing = 0;
    for (const SimSecurity& s : universe.securities()) {
        const LiveQuote* a = copy.quote(s.code);
        const LiveQuote* b = still.quote(s.code);
        ASSERT_TRUE(a && b) << s.code.toStdString();
        const std::string qa = quoteOf(*a), qb = quoteOf(*b), fa = figuresOf(copy, s.code), fb = figuresOf(still, s.code);
        if ((qa != qb || fa != fb) && ++differing <= 5) {
            EXPECT_EQ(qa, qb);
            EXPECT_EQ(fa, fb);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(PreparedStillMarket, IsTheStillMarketPreparedAtTheSameMomentAndWalksOnAsItDoes)
{
    SimulatedMarket universe;
    QString error;
    ASSERT_TRUE(universe.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    // Hong Kong's morning (its pre-opening matched, the closing auctions queued), New York's
    // evening before.
    const QDateTime at(QDate(2026, 12, 29), QTime(10, 30), QTimeZone("Asia/Hong_Kong"));
    const QHash<QString, qint64> lots{{QStringLiteral("00700.HK"), 200}};
    const auto made = [&](LiveMarket& m) {
        m.setSeed(20261229);
        m.setSpeed(1e-9); // the clock stands
        m.setTime(at);
        m.setLotSizes(lots);
    };

    LiveMarket live(universe);
    made(live);
    std::unique_ptr<LiveMarket> copy;
    int handed = 0;
    live.setPreparedCopy([&](std::unique_ptr<LiveMarket> still) {
        ++handed;
        copy = std::move(still);
    });
    live.start(false);
    ASSERT_EQ(handed, 1);
    ASSERT_TRUE(copy);
    // The start went on to replay its morning: the copy stands at the day's start.
    EXPECT_GT(live.quote(QStringLiteral("00700.HK"))->trades, 0);
    EXPECT_EQ(copy->quote(QStringLiteral("00700.HK"))->trades, 0);

    LiveMarket still(universe);
    made(still);
    still.prepare();
    EXPECT_EQ(copy->now(), still.now());
    expectSameMarkets(universe, *copy, still, "as prepared");

    // Walked on over the same minutes, trade by trade: the tracks' draws, pace and auctions are
    // the same too.
    const QDateTime later = at.addSecs(90);
    copy->walkTo(later);
    still.walkTo(later);
    EXPECT_GT(copy->quote(QStringLiteral("00700.HK"))->trades, 0);
    expectSameMarkets(universe, *copy, still, "walked on");
}

} // namespace

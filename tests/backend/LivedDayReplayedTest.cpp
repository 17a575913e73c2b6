// A day does not depend on when the back end started: a market of one seed started as Hong Kong's
// day begins and walked through it in uneven steps (ending inside minutes, on their edges, and
// spanning several), and one started after the close (the day replayed at start), show the same
// day of every security whose day both show: its close, volume and trades, its range, the
// closing auction's matching included. The next day opens on that close in both.
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

QDateTime hkAt(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), QTimeZone("Asia/Hong_Kong"));
}

std::unique_ptr<LiveMarket> startedAt(SimulatedMarket& market, const QDateTime& at)
{
    auto live = std::make_unique<LiveMarket>(market);
    live->setSeed(20261229);
    live->setSpeed(1e-6); // the clock stands: the test walks the market
    live->setTime(at);
    live->start(false);
    return live;
}

// The figures of a security's day as the quote shows them.
std::string dayOf(const LiveQuote& q)
{
    return QStringLiteral("pre %1 open %2 high %3 low %4 close %5 volume %6 trades %7 auction %8 x %9 at %10 ext %11 x %12")
        .arg(q.preClose, 0, 'f', 4)
        .arg(q.open, 0, 'f', 4)
        .arg(q.high, 0, 'f', 4)
        .arg(q.low, 0, 'f', 4)
        .arg(q.last, 0, 'f', 4)
        .arg(q.volume)
        .arg(q.trades)
        .arg(q.auctionPrice, 0, 'f', 4)
        .arg(q.auctionVolume)
        .arg(q.auctionMs)
        .arg(q.extLast, 0, 'f', 4)
        .arg(q.extVolume)
        .toStdString();
}

} // namespace

TEST(LivedDayReplayed, ADayLivedThroughIsTheDayReplayedAfterItsClose)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    const QTimeZone newYork("America/New_York");
    struct Case {
        const char* what;
        QDateTime from, to; // lived from `from` to `to`; replayed at `to`
        int market;         // whose day must be among those compared
    };
    // A start's date (its trading day, for a calendar whose day opens the evening before) is the
    // day the universe's closes are the previous closes of: only the calendars on whose days both
    // starts fall show the same past.
    const std::vector<Case> cases = {
        {"Hong Kong's and the A-shares' Tuesday, the closing auction's matching", hkAt(29, 9, 0), hkAt(29, 17, 0), 0},
        // New Year's Day is a holiday in Hong Kong and Shanghai: the shares the receipts and
        // boards follow show the same day on both starts.
        {"New York's New Year's Eve with its extended hours", QDateTime(QDate(2026, 12, 31), QTime(4, 0), newYork),
         QDateTime(QDate(2026, 12, 31), QTime(20, 30), newYork), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lived = startedAt(market, c.from);
        // Uneven steps: inside a minute, to its very edge, a millisecond, several minutes at once.
        const qint64 steps[] = {7000, 53000, 1, 59999, 133000, 20000, 600000, 41000};
        QDateTime at = c.from;
        for (size_t k = 0; at < c.to; ++k) {
            at = std::min(c.to, at.addMSecs(steps[k % std::size(steps)]));
            lived->walkTo(at);
        }
        auto replayed = startedAt(market, c.to);

        int compared = 0, ofMarket = 0, auctions = 0;
        for (const SimSecurity& s : market.securities()) {
            const LiveQuote* a = lived->quote(s.code);
            const LiveQuote* b = replayed->quote(s.code);
            ASSERT_TRUE(a && b) << s.code.toStdString();
            const QTimeZone zone = LiveMarket::zoneOf(a->clock);
            const bool evening = LiveMarket::opensTheEveningBefore(a->clock);
            if (c.from.toTimeZone(zone).date() != c.to.toTimeZone(zone).date()
                || (evening && LiveMarket::tradingDayOf(a->clock, c.from) != LiveMarket::tradingDayOf(a->clock, c.to))
                || lived->tradingDay(a->clock) != replayed->tradingDay(b->clock))
                continue;
            ++compared;
            EXPECT_EQ(dayOf(*a), dayOf(*b)) << s.code.toStdString();
            if (a->clock == c.market && a->tradedToday) {
                ++ofMarket;
                auctions += a->closingMatched ? 1 : 0;
            }
        }
        EXPECT_GT(ofMarket, 100);
        EXPECT_GE(compared, ofMarket);
        if (c.market == 0) {
            EXPECT_GT(auctions, 50) << "the closing auctions matched in the day compared";
            ASSERT_TRUE(lived->quote(QStringLiteral("00700.HK"))->closingMatched);

            // The next morning both open on the day's close.
            const QDateTime nextMorning = hkAt(30, 9, 31);
            lived->walkTo(nextMorning);
            replayed->walkTo(nextMorning);
            ASSERT_EQ(lived->tradingDay(0), QDate(2026, 12, 30));
            for (const SimSecurity& s : market.securities())
                if (const LiveQuote* a = lived->quote(s.code); a->clock <= 1)
                    EXPECT_EQ(a->preClose, replayed->quote(s.code)->preClose) << s.code.toStdString();
        }
    }
}

// The market of real size has days like a real market's, day after day: over the weekdays of four
// weeks (the seed a back end runs with by default), each market's broad index mostly moves within
// a percent and a half and hardly ever beyond three, its shares' breadth is mixed (a quarter to
// three quarters of them up on most days, never nearly all one way) and only a few of them move
// beyond seven percent. A Monday, the weekend behind it, moves the shares on their own a little
// more than another day, not half as much again. Each day is replayed whole at a start after its
// close.
#include "tests/support/BuildPaths.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct MarketDay {
    double indexMove = 0; // the index's day, as a fraction
    int up = 0, down = 0, shares = 0;
    int aboveSeven = 0, belowSeven = 0; // shares up more than 7 %, down more than 7 %
    // How far the shares moved on their own: the spread (a robust standard deviation) of the day's
    // log moves, each over its own volatility, of the shares whose market part is the same (the
    // factor's ceiling) and whose price steps are fine, around their median (the market's move).
    double ownSpread = 0;
    double rising() const { return up + down > 0 ? double(up) / double(up + down) : 0.5; }
};

MarketDay dayOf(const backend::LiveMarket& live, const backend::SimulatedMarket& market, int which, const char* shareType,
                const char* index)
{
    MarketDay d;
    std::vector<std::pair<double, double>> moves; // log move, own volatility
    for (const backend::SimSecurity& s : market.securities()) {
        if (s.market != which || s.dataType != QLatin1String(shareType) || s.coming)
            continue;
        const backend::LiveQuote* q = live.quote(s.code);
        if (!q || q->preClose <= 0 || !q->tradedToday)
            continue;
        const double r = q->last / q->preClose - 1;
        ++d.shares;
        d.up += r > 0;
        d.down += r < 0;
        d.aboveSeven += r > 0.07;
        d.belowSeven += r < -0.07;
        if (s.volatility * backend::kMarketFactorShare >= backend::kMarketFactorCeiling && q->preClose >= 2)
            moves.emplace_back(std::log(q->last / q->preClose), backend::ownVolatility(s.volatility));
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    if (moves.size() > 100) {
        std::vector<double> logs;
        for (const auto& [move, own] : moves)
            logs.push_back(move);
        const double market = median(logs);
        std::vector<double> deviations;
        for (const auto& [move, own] : moves)
            deviations.push_back(std::abs(move - market) / own);
        d.ownSpread = 1.4826 * median(deviations);
    }
    const backend::LiveQuote* q = live.quote(QString::fromLatin1(index));
    d.indexMove = q && q->preClose > 0 ? q->last / q->preClose - 1 : 0.0;
    return d;
}

// The days of the markets whose day ends in one city's evening (Hong Kong's: Hong Kong and the
// A-shares; New York's: the US), each replayed whole at 17:00 there. The two cities' days are two
// suites, so that each is a few minutes' work at most on a busy machine and they may run side by side.
void expectPlausibleDays(bool newYorkDays)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(backend::growToFullUniverse(market, &error)) << error.toStdString();
    const QTimeZone hk("Asia/Hong_Kong"), ny("America/New_York");
    struct Market {
        const char* what;
        int market;
        const char* shares;
        const char* index;
        bool newYork; // its day replayed at 17:00 New York time, else Hong Kong time
        std::vector<MarketDay> days;
        std::vector<double> mondaySpreads, otherSpreads;
    };
    Market markets[] = {
        {"Hong Kong", 0, "10000", "HSI.HK", false, {}},
        {"A-shares", 1, "30000", "000300.SH", false, {}},
        {"US", 2, "20000", "SPX", true, {}},
    };
    std::vector<QDate> dates;
    // Mondays after a weekend alone (not after a holiday), and the other days but those after one.
    const std::vector<QDate> plainMondays = {QDate(2026, 12, 14), QDate(2026, 12, 21)};
    const std::vector<QDate> afterHolidays = {QDate(2026, 12, 28), QDate(2027, 1, 4)};
    for (QDate d(2026, 12, 14); d <= QDate(2027, 1, 8); d = d.addDays(1))
        if (d.dayOfWeek() <= 5 && d != QDate(2026, 12, 25) && d != QDate(2027, 1, 1))
            dates.push_back(d);
    for (const QDate& date : dates) {
        const bool newYork = newYorkDays;
        backend::LiveMarket live(market);
        live.setSeed(20261216);
        live.setReplayThreads(3);
        live.setSpeed(1e-6);
        live.setTime(QDateTime(date, QTime(17, 0), newYork ? ny : hk));
        live.start(false);
        for (Market& m : markets)
            if (m.newYork == newYork && live.tradingDay(m.market) == date) {
                m.days.push_back(dayOf(live, market, m.market, m.shares, m.index));
                const bool monday = std::find(plainMondays.begin(), plainMondays.end(), date) != plainMondays.end();
                const bool afterHoliday = std::find(afterHolidays.begin(), afterHolidays.end(), date) != afterHolidays.end();
                if (monday || !afterHoliday)
                    (monday ? m.mondaySpreads : m.otherSpreads).push_back(m.days.back().ownSpread);
            }
    }
    for (Market& m : markets) {
        if (m.newYork != newYorkDays)
            continue;
        SCOPED_TRACE(m.what);
        // Every weekday but the holidays of each market (Boxing Day in Hong Kong, ...).
        ASSERT_GE(m.days.size(), dates.size() - 2);
        int calm = 0, wild = 0, mixed = 0;
        std::vector<double> farMoves;
        for (size_t k = 0; k < m.days.size(); ++k) {
            const MarketDay& d = m.days[k];
            SCOPED_TRACE(testing::Message() << "day " << k << ": index " << d.indexMove * 100 << " %, " << d.up << " up, "
                                            << d.down << " down of " << d.shares << ", " << d.aboveSeven << " above +7 %, "
                                            << d.belowSeven << " below -7 %");
            ASSERT_GT(d.shares, 1000);
            // No day of a crash or a melt-up, none with nearly all shares one way or a large part
            // of the market jumping.
            EXPECT_LT(std::abs(d.indexMove), 0.04);
            EXPECT_GE(d.rising(), 0.15);
            EXPECT_LE(d.rising(), 0.85);
            EXPECT_LT(double(d.aboveSeven) / d.shares, 0.3);
            EXPECT_LT(double(d.belowSeven) / d.shares, 0.3);
            calm += std::abs(d.indexMove) <= 0.015;
            wild += std::abs(d.indexMove) > 0.03;
            mixed += d.rising() >= 0.25 && d.rising() <= 0.75;
            farMoves.push_back(double(d.aboveSeven + d.belowSeven) / d.shares);
        }
        const size_t n = m.days.size();
        EXPECT_GE(calm * 3, int(n) * 2) << "days within 1.5 %";
        EXPECT_LE(wild, 1) << "days beyond 3 %";
        EXPECT_GE(mixed * 3, int(n) * 2) << "days with a quarter to three quarters up";
        std::sort(farMoves.begin(), farMoves.end());
        EXPECT_LT(farMoves[n / 2], 0.12) << "the share of a usual day's shares beyond 7 % either way";
        // A weekend adds to a Monday's moves as a night or two would (Friday's evening and
        // Monday's morning are nights of their own): its spread some 8 % above another day's.
        ASSERT_EQ(m.mondaySpreads.size(), plainMondays.size());
        ASSERT_GT(m.otherSpreads.size(), 10u);
        std::sort(m.otherSpreads.begin(), m.otherSpreads.end());
        const double usual = m.otherSpreads[m.otherSpreads.size() / 2];
        ASSERT_GT(usual, 0);
        for (const double monday : m.mondaySpreads) {
            EXPECT_GT(monday / usual, 0.95) << "a Monday's own moves against another day's";
            EXPECT_LT(monday / usual, 1.15) << "a Monday's own moves against another day's";
        }
    }
}

} // namespace

TEST(MarketDayPlausibility, HongKongAndAShareDaysMoveTheirIndexModeratelyWithMixedBreadth)
{
    expectPlausibleDays(false);
}

TEST(MarketDayPlausibilityNewYork, USDaysMoveTheIndexModeratelyWithMixedBreadth)
{
    expectPlausibleDays(true);
}

// The US indices over a simulated day of the market of real size: each index moves as the
// weighted move of its members, the broad ones are weighted by market value without a handful of
// giants making up most of them, the industrial average by price, and an index's clear move goes
// the way most of the market's shares go.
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

// The share of an index's weight its n heaviest members carry.
double topShare(const backend::SimSecurity& index, size_t n)
{
    std::vector<double> w;
    double total = 0;
    for (const auto& [code, weight] : index.follows) {
        w.push_back(weight);
        total += weight;
    }
    std::sort(w.begin(), w.end(), std::greater<>());
    double top = 0;
    for (size_t i = 0; i < std::min(n, w.size()); ++i)
        top += w[i];
    return total > 0 ? top / total : 0;
}

} // namespace

TEST(IndexBreadth, UsIndicesFollowTheirMembersAndTheMarketOverADay)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(backend::growToFullUniverse(market, &error)) << error.toStdString();
    const char* const indices[] = {"SPX", "IXIC", "NDX", "DJI"};
    for (const char* code : indices)
        ASSERT_NE(market.find(QString::fromLatin1(code)), nullptr) << code;
    // Cap-weighted, the broad indices keep about half their value at most in their ten largest
    // members (a real market's some two fifths to a half, not three quarters); the average by
    // price has no member of more than a sixth of it.
    for (const char* code : {"SPX", "IXIC"}) {
        const backend::SimSecurity* s = market.find(QString::fromLatin1(code));
        EXPECT_GE(s->follows.size(), 500) << code;
        EXPECT_LT(topShare(*s, 10), 0.55) << code;
    }
    EXPECT_LT(topShare(*market.find(QStringLiteral("DJI")), 1), 1.0 / 6);
    // The hundred largest of the exchange, not only the thirty-odd checked-in ones.
    EXPECT_EQ(market.find(QStringLiteral("NDX"))->follows.size(), 100);

    const QTimeZone ny("America/New_York");
    const QDate day(2026, 12, 16); // a Wednesday
    int clearMoves = 0;
    for (const quint32 seed : {1u, 6u}) {
        SCOPED_TRACE(seed);
        backend::LiveMarket live(market);
        live.setSeed(seed);
        live.setTime(QDateTime(day, QTime(9, 31), ny));
        live.start();
        for (int hour = 1; hour <= 6; ++hour) {
            live.walkTo(QDateTime(day, QTime(9, 31).addSecs(hour * 3600), ny));
            SCOPED_TRACE(hour);
            const auto move = [&](const QString& code) {
                const backend::LiveQuote* q = live.quote(code);
                return q && q->preClose > 0 ? q->last / q->preClose - 1 : 0.0;
            };
            int up = 0, down = 0;
            for (const backend::SimSecurity& s : market.securities())
                if (s.market == 2 && s.dataType == u"20000" && !s.coming) {
                    const double r = move(s.code);
                    up += r > 0;
                    down += r < 0;
                }
            ASSERT_GT(up + down, 3000);
            // The geared funds went with the index, a bear fund against it.
            const double spx = move(QStringLiteral("SPX"));
            for (const backend::SimSecurity& s : market.securities())
                if (s.dataType == u"20002" && s.follows.size() == 1 && s.follows.front().first == u"SPX" && std::abs(spx) > 0.002)
                    EXPECT_EQ(move(s.code) > 0, s.gearing * spx > 0) << s.code.toStdString() << " " << move(s.code) * 100 << "%";
            for (const char* code : indices) {
                SCOPED_TRACE(code);
                const backend::SimSecurity* s = market.find(QString::fromLatin1(code));
                double weighted = 0, weights = 0;
                for (const auto& [member, weight] : s->follows) {
                    weighted += weight * move(member);
                    weights += weight;
                }
                const double index = move(s->code);
                // The level is written to the hundredth of a point: a tiny rounding apart.
                EXPECT_NEAR(index, weighted / weights, 0.0005);
                // A clear move of a broad index (half a percent or more) is the market's: most shares
                // went its way.
                if (std::abs(index) >= 0.005 && std::string_view(code) != "DJI") {
                    ++clearMoves;
                    EXPECT_GT(index > 0 ? up : down, index > 0 ? down : up) << index * 100 << "% with " << up << " up, " << down << " down";
                }
            }
        }
    }
    EXPECT_GT(clearMoves, 4) << "too calm a day to tell";
}

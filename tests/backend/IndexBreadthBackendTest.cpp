// The US indices over a simulated day of the market of real size: each index moves as the
// weighted move of its members, the broad ones are weighted by market value without a handful of
// giants making up most of them, the industrial average by price, and an index's clear move goes
// the way most of the market's shares go. Hong Kong's indices hold what such an index holds and
// weigh it as one does: the main board's largest shares by free-float market value, no member
// above the weight cap (its excess shared out among the rest), the constituent lists the same
// members, and the level moving as the capped weighted move of its members.
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"
#include "proto/market_list.pb.h"

#include <QSet>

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
            // The geared funds went with the index, a bear fund against it (those that traded in
            // the last minutes: a thin fund's last price is older than the index's move).
            const double spx = move(QStringLiteral("SPX"));
            const qint64 nowMs = QDateTime(day, QTime(9, 31).addSecs(hour * 3600), ny).toMSecsSinceEpoch();
            const auto fresh = [&](const QString& code) { return nowMs - live.quote(code)->lastTradeMs <= 5 * 60 * 1000; };
            for (const backend::SimSecurity& s : market.securities())
                if (s.dataType == u"20002" && s.follows.size() == 1 && s.follows.front().first == u"SPX" && std::abs(spx) > 0.002 &&
                    fresh(s.code))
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

namespace {

const char* const kCappedIndices[] = {"HSI.HK", "HSCEI.HK", "HSTECH.HK", "HSCI.HK", "HSCCI.HK"};

// The index's weights: none above the cap (with fewer members than the cap allows, an equal
// share each), none on the growth board, summing to one, each member a share of the universe.
void expectCappedMainBoard(backend::SimulatedMarket& market, const backend::SimSecurity& index)
{
    SCOPED_TRACE(index.code.toStdString());
    ASSERT_FALSE(index.follows.isEmpty());
    const double cap = std::max(backend::kHkIndexWeightCap, 1.0 / double(index.follows.size()));
    double sum = 0, heaviest = 0;
    for (const auto& [code, weight] : index.follows) {
        const backend::SimSecurity* m = market.find(code);
        ASSERT_TRUE(m) << code.toStdString();
        EXPECT_EQ(m->dataType, QStringLiteral("10000")) << code.toStdString();
        EXPECT_FALSE(code.startsWith(u"08")) << code.toStdString() << " is of the growth board";
        EXPECT_LE(weight, cap + 1e-6) << code.toStdString();
        sum += weight;
        heaviest = std::max(heaviest, weight);
    }
    EXPECT_NEAR(sum, 1.0, 1e-4);
    // The cap binds: the largest members stand at it.
    EXPECT_NEAR(heaviest, cap, 1e-6);
}

class HkIndexServer : public qvtest::BackendServerFixture {
protected:
    // The codes of the constituent list (10103, Hong Kong type 4) of an index.
    QStringList listed(const char* index)
    {
        HqPublicQueryListRequest req;
        req.set_markettype("HK");
        req.set_type("4");
        req.set_issuercode(index);
        req.set_orderby("volume");
        req.set_order("DESC");
        QStringList codes;
        if (const auto answer = qvtest::askQuoteHandler<HqPublicQueryListResponse>(*server, 10103, req))
            for (const auto& vo : answer->stockcode())
                codes << QString::fromStdString(vo.securitycode());
        return codes;
    }
};

} // namespace

TEST(HkIndexWeights, CappedWeightsHoldTheCapAndShareTheExcessInProportion)
{
    struct Case {
        std::vector<double> values;
        double cap;
        std::vector<double> weights;
    };
    const Case cases[] = {
        // Nothing above the cap: the plain shares.
        {{1, 1, 1, 1}, 0.3, {0.25, 0.25, 0.25, 0.25}},
        // One giant: held at the cap, the rest share 0.6 by their values.
        {{70, 10, 10, 5, 5}, 0.4, {0.4, 0.2, 0.2, 0.1, 0.1}},
        // The excess lifts a second member over the cap in turn.
        {{60, 30, 5, 3, 2}, 0.35, {0.35, 0.35, 0.3 * 5 / 10, 0.3 * 3 / 10, 0.3 * 2 / 10}},
        // Too few members for the cap: no weighting holds it, each has an equal share (what the
        // cap gives as it falls towards their number's inverse); one without value has none.
        {{3, 1}, 0.4, {0.5, 0.5}},
        {{5, 0, 3, 2}, 0.2, {1.0 / 3, 0, 1.0 / 3, 1.0 / 3}},
        {{9}, 0.08, {1}},
        {{}, 0.08, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> w = backend::cappedWeights(c.values, c.cap);
        ASSERT_EQ(w.size(), c.weights.size());
        for (size_t i = 0; i < w.size(); ++i)
            EXPECT_NEAR(w[i], c.weights[i], 1e-9) << i;
    }
}

TEST(HkIndexWeights, TheCheckedInIndicesAreCappedAndTheFullOnesHoldTheirSize)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    for (const char* code : kCappedIndices)
        expectCappedMainBoard(market, *market.find(QString::fromLatin1(code)));

    QSet<QString> checkedIn;
    for (const backend::SimSecurity& s : market.securities())
        checkedIn.insert(s.code);
    ASSERT_TRUE(backend::growToFullUniverse(market, &error)) << error.toStdString();
    for (const char* code : kCappedIndices)
        expectCappedMainBoard(market, *market.find(QString::fromLatin1(code)));
    // The largest main-board shares, the thirty largest technology names, the broad market.
    const auto size = [&](const char* code) { return market.find(QString::fromLatin1(code))->follows.size(); };
    EXPECT_GE(size("HSI.HK"), 80);
    EXPECT_LE(size("HSI.HK"), 100);
    EXPECT_EQ(size("HSTECH.HK"), 30);
    EXPECT_GE(size("HSCI.HK"), 400);
    // The red chips: the checked-in ones and the largest generated ones, a few tens, under the cap.
    EXPECT_GE(size("HSCCI.HK"), 20);
    EXPECT_LE(size("HSCCI.HK"), 40);
    {
        QSet<QString> redChips;
        for (const auto& [code, weight] : market.find(QStringLiteral("HSCCI.HK"))->follows)
            redChips.insert(code);
        for (const char* code : {"00941.HK", "00267.HK", "00688.HK", "01109.HK", "00883.HK", "00762.HK", "00992.HK"})
            EXPECT_TRUE(redChips.contains(QString::fromLatin1(code))) << code;
        for (const backend::SimSecurity& s : market.securities())
            if (!checkedIn.contains(s.code) && redChips.contains(s.code))
                EXPECT_TRUE(backend::isRedChip(s)) << s.code.toStdString();
    }
    // The HSI takes the largest of the generated main-board shares: none left out is worth more
    // than the smallest it took.
    const backend::SimSecurity& hsi = *market.find(QStringLiteral("HSI.HK"));
    QSet<QString> members;
    for (const auto& [code, weight] : hsi.follows)
        members.insert(code);
    double smallestTaken = 1e30, largestLeft = 0;
    for (const backend::SimSecurity& s : market.securities()) {
        if (checkedIn.contains(s.code) || s.dataType != u"10000" || s.market != 0 || s.coming || !s.subType.isEmpty() ||
            s.code.startsWith(u"08"))
            continue;
        const double value = double(s.sharesIssued) * s.lastClose;
        if (members.contains(s.code))
            smallestTaken = std::min(smallestTaken, value);
        else
            largestLeft = std::max(largestLeft, value);
    }
    EXPECT_LE(largestLeft, smallestTaken);
    // The stock's index links and the index's members agree.
    const backend::SimSecurity* gem = nullptr;
    for (const backend::SimSecurity& s : market.securities())
        if (s.dataType == u"10000" && s.code.startsWith(u"08")) {
            gem = &s;
            break;
        }
    ASSERT_TRUE(gem);
    EXPECT_FALSE(backend::marketlists::isInBoard(market, *gem, hsi));
    EXPECT_TRUE(backend::marketlists::isInBoard(market, *market.find(QStringLiteral("00700.HK")), hsi));
    EXPECT_EQ(backend::marketlists::boardMembers(market, hsi).size(), hsi.follows.size());
}

TEST(HkIndexWeights, AnIndexMovesAsItsCappedWeightedMembersOverADay)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    ASSERT_TRUE(backend::growToFullUniverse(market, &error)) << error.toStdString();
    const QTimeZone hk("Asia/Hong_Kong");
    const QDate day(2026, 12, 16); // a Wednesday
    backend::LiveMarket live(market);
    live.setSeed(3);
    live.setTime(QDateTime(day, QTime(9, 31), hk));
    live.start();
    for (const QTime at : {QTime(10, 30), QTime(11, 45), QTime(14, 30), QTime(15, 55)}) {
        live.walkTo(QDateTime(day, at, hk));
        SCOPED_TRACE(at.toString().toStdString());
        const auto move = [&](const QString& code) {
            const backend::LiveQuote* q = live.quote(code);
            return q && q->preClose > 0 ? q->last / q->preClose - 1 : 0.0;
        };
        for (const char* code : kCappedIndices) {
            SCOPED_TRACE(code);
            const backend::SimSecurity* s = market.find(QString::fromLatin1(code));
            double weighted = 0, weights = 0;
            for (const auto& [member, weight] : s->follows) {
                weighted += weight * move(member);
                weights += weight;
            }
            // The level is written to the hundredth of a point: a tiny rounding apart.
            EXPECT_NEAR(move(s->code), weighted / weights, 0.0005);
        }
    }
}

TEST_F(HkIndexServer, TheConstituentListIsTheIndexsMembers)
{
    universe = backend::UniverseSize::Full;
    ASSERT_NO_FATAL_FAILURE(startServer());
    for (const char* code : {"HSI.HK", "HSTECH.HK"}) {
        SCOPED_TRACE(code);
        const backend::SimSecurity* index = server->market().find(QString::fromLatin1(code));
        ASSERT_TRUE(index);
        QSet<QString> members;
        for (const auto& [member, weight] : index->follows)
            members.insert(member);
        const QStringList codes = listed(code);
        EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()), members);
        for (const QString& c : codes)
            EXPECT_FALSE(c.startsWith(u"08")) << c.toStdString();
    }
}

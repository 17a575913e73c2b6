// A trade listener that hears only some trades (the tracking feed's regular session of the last two
// hours): the replay makes no tick for the others, and the day stays the one an unfiltered
// listener hears, trade for trade and number for number.
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

using namespace backend;

namespace {

struct Heard {
    QString code;
    qint64 seq = 0, msecs = 0, quantity = 0;
    double price = 0;
    int session = 0, place = -1;
    bool operator==(const Heard&) const = default;
};

Heard heardOf(const QString& code, const LiveTick& tick)
{
    return {code, tick.seq, tick.msecs, tick.quantity, tick.price, tick.session, tick.place};
}

TEST(LiveMarketTradeFilter, AFilteredListenerHearsItsShareOfTheSameDayAndPlacesNameTheirSecurity)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    const QDateTime at(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong"));
    // The regular session from 10:00 on: most of the replayed morning's minutes are not heard, its
    // last minutes (walked trade by trade) are.
    const qint64 cut = at.addSecs(-30 * 60).toMSecsSinceEpoch();
    const auto wants = [cut](qint64 msecs, int session) { return session == 1 && msecs >= cut; };

    auto started = [&](std::vector<Heard>& heard, bool filtered) {
        auto live = std::make_unique<LiveMarket>(market);
        live->setSeed(7);
        live->setSpeed(1e-6);
        live->setTime(at);
        auto hear = [&heard](const QString& code, const LiveTick& tick) { heard.push_back(heardOf(code, tick)); };
        if (filtered)
            live->addTradeListenerOnAnyThread(hear, wants);
        else
            live->addTradeListenerOnAnyThread(hear);
        live->start(false);
        return live;
    };
    std::vector<Heard> all, some;
    const auto whole = started(all, false);
    const auto part = started(some, true);

    std::vector<Heard> expected;
    for (const Heard& h : all)
        if (wants(h.msecs, h.session))
            expected.push_back(h);
    ASSERT_GT(expected.size(), 100u);
    ASSERT_LT(expected.size(), all.size() / 2); // most of the morning is not heard
    EXPECT_EQ(some, expected);

    // The day goes on the same: the next trade of each has the same number and price.
    for (const QString& code : {QStringLiteral("00700.HK"), QStringLiteral("600519.SH")}) {
        ASSERT_TRUE(whole->trade(code)) << code.toStdString();
        ASSERT_TRUE(part->trade(code)) << code.toStdString();
        ASSERT_EQ(all.back().code, code);
        ASSERT_EQ(some.back().code, code);
        EXPECT_EQ(some.back(), all.back()) << code.toStdString();
    }

    // A place names one security throughout, and each security has one place.
    std::map<int, QString> codeAt;
    std::map<QString, int> placeOf;
    for (const Heard& h : all) {
        ASSERT_GE(h.place, 0) << h.code.toStdString();
        const auto [c, newCode] = codeAt.emplace(h.place, h.code);
        EXPECT_EQ(c->second, h.code) << "place " << h.place;
        const auto [p, newPlace] = placeOf.emplace(h.code, h.place);
        EXPECT_EQ(p->second, h.place) << h.code.toStdString();
    }
    EXPECT_GT(placeOf.size(), 50u);
}

} // namespace

// The CCASS records of the market of real size are a fixed function of its seed: the days, closes,
// volumes, issued totals, holdings and transfers of a spread of its Hong Kong stocks and ETFs
// (the largest, the first and last listed, later listings, ETFs), made on the market's thread
// from its price history and off it from a reading of their closes alone, are the ones pinned
// here.
#include "backend/BackendServer.h"
#include "backend/ccass/CcassDataset.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <bit>
#include <memory>

using namespace backend;

namespace {

class CcassFullMarketRecords : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        universe = UniverseSize::Full;
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        // A Tuesday before the open: the past days are the records', the day has not begun.
        standClockAt(QDateTime(QDate(2026, 12, 29), QTime(8, 30), QTimeZone("Asia/Hong_Kong")));
    }
};

// Every figure of the records of the securities, folded into one number (FNV-1a over their bytes).
quint64 digestOf(const ccass::CcassDataset& data, const QList<const SimSecurity*>& securities)
{
    quint64 digest = 1469598103934665603ull;
    auto fold = [&digest](qint64 v) {
        for (int b = 0; b < 8; ++b) {
            digest ^= quint64(v >> (8 * b)) & 0xFF;
            digest *= 1099511628211ull;
        }
    };
    for (const SimSecurity* s : securities) {
        const QList<QDate> days = data.days(*s);
        fold(days.size());
        for (int d = 0; d < days.size(); ++d) {
            fold(days.at(d).toJulianDay());
            fold(std::bit_cast<qint64>(data.close(*s, d)));
            fold(data.volume(*s, d));
            fold(data.issued(*s, d));
            for (qint64 h : data.holdings(*s, d))
                fold(h);
            for (const ccass::CcassDataset::Transfer& t : data.transfers(*s, d)) {
                fold(t.from);
                fold(t.to);
                fold(t.shares);
            }
        }
    }
    return digest;
}

TEST_F(CcassFullMarketRecords, ASpreadOfSecuritiesHasThePinnedRecordsOnAndOffTheMarketsThread)
{
    const EntitlementService* calendars = tradequotes::entitlementsOf(*server);
    const LiveMarket* market = live();
    const PriceHistory history(*market, calendars);
    const auto now = [market] { return market->now(); };

    ccass::CcassDataset onLoop(server->market(), history, now);
    const QList<const SimSecurity*> all = onLoop.securities();
    ASSERT_GT(all.size(), 2000) << "the market of real size";
    // Every 97th (a spread of sizes, listing ages and both kinds), the last, and the largest.
    QList<const SimSecurity*> picked;
    for (qsizetype i = 0; i < all.size(); i += 97)
        picked.append(all.at(i));
    picked.append(all.last());
    picked.append(onLoop.security(QStringLiteral("00700")));
    ASSERT_TRUE(picked.last());
    int etfs = 0, shortPasts = 0;
    for (const SimSecurity* s : std::as_const(picked)) {
        etfs += s->dataType == u"10002" ? 1 : 0;
        shortPasts += onLoop.days(*s).size() < 700 ? 1 : 0;
    }
    EXPECT_GT(etfs, 0);
    EXPECT_GT(shortPasts, 0) << "later listings among them";
    const quint64 made = digestOf(onLoop, picked);

    // Made as at start: the securities taken on this thread, their closes read and their records
    // made on others.
    ccass::CcassDataset offLoop(server->market(), history, now);
    auto reading = std::make_shared<ccass::CcassDataset::OffLoopReading>(*market, calendars);
    offLoop.readOffTheLoop(reading);
    const ccass::CcassDataset::Pending pending = offLoop.unmade(picked);
    ASSERT_EQ(pending.sources.size(), size_t(picked.size()));
    offLoop.adopt(ccass::CcassDataset::make(pending));
    reading->close();
    EXPECT_EQ(digestOf(offLoop, picked), made);

    EXPECT_EQ(made, 7058247766037821313ull);
}

} // namespace

// The back end's condition orders on live prices: 10,000 condition orders in force (price, time,
// take-profit/stop-loss, trailing stop and rebound buy, evenly mixed) on 500 Hong Kong securities,
// evaluated at one price step of the market, that is one trade of every security. The triggers
// lie out of reach, so the step measures watching, not placing.
// Target: 1 ms or less per step in Release.
#include "bench/BenchRun.h"
#include "backend/BuildPaths.h"
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/CondOrderEngine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace backend;

constexpr int kSecurities = 500;
constexpr int kOrders = 10000;

struct World {
    SimulatedMarket market;
    AccountStore accounts;
    std::unique_ptr<OrderEngine> orders;
    std::unique_ptr<CondOrderEngine> engine;
    QStringList codes;
    QString refusal;
    QDateTime at = QDateTime(QDate(2026, 12, 16), QTime(10, 0), LiveMarket::zoneOf(0));

    World()
    {
        // The back end's market, and 500 made-up Hong Kong securities priced from 10 to 60 listed
        // beside it (as the day's new listings are).
        QString error;
        if (!market.load(buildDataDir() + QStringLiteral("/securities.json"), &error)
            || !accounts.load(buildDataDir() + QStringLiteral("/accounts.json"), &error))
            refusal = error;
        QList<SimSecurity> made;
        for (int i = 0; i < kSecurities; ++i) {
            SimSecurity sec;
            sec.code = QStringLiteral("%1.HK").arg(10000 + i);
            sec.dataType = QStringLiteral("10000");
            sec.nameCn = QStringLiteral("样本%1").arg(i);
            sec.market = 0;
            sec.lastClose = sec.lastPrice = 10.0 + i % 50;
            sec.exchangeType = QStringLiteral("K");
            codes << sec.code;
            made << sec;
        }
        market.setDailyListing([] { return QDate(2026, 12, 16); }, [made](const QDate&) { return made; });
        orders = std::make_unique<OrderEngine>(accounts, market);
        engine = std::make_unique<CondOrderEngine>(accounts, *orders, market);
        engine->clock = [this] { return at; };
        for (int i = 0; i < kOrders; ++i) {
            const QString code = codes.at(i % kSecurities);
            const double p = 10.0 + (i % kSecurities) % 50;
            StockCondOrderSetRequest r;
            r.set_securitycode(code.toStdString());
            r.set_exchangetype("K");
            r.set_buyorsell(2);
            r.set_volume(int(orders->lotSize(code)));
            r.set_condpricetype(2);
            r.set_condandor("0");
            r.set_endtime("2026-12-16");
            r.set_entrustflag("0");
            switch (i % 5) {
            case 0:
                r.set_condtype("1");
                r.set_cond1type(i % 2 ? "1" : "2");
                r.set_cond1value(std::to_string(i % 2 ? p * 3 : p / 3));
                break;
            case 1:
                r.set_condtype("2");
                r.set_cond1type("5");
                r.set_cond1value("2026-12-16 15:59:00");
                break;
            case 2:
                r.set_condtype("3");
                r.set_basicprice(std::to_string(p));
                r.set_cond1type("1");
                r.set_cond1value("200");
                r.set_cond1tracktype("1");
                r.set_cond2type("2");
                r.set_cond2value("60");
                r.set_cond2tracktype("1");
                break;
            case 3:
                r.set_condtype("5");
                r.set_cond1type("3");
                r.set_cond1value("50");
                break;
            default:
                r.set_condtype("11");
                r.set_buyorsell(1);
                r.set_cond1type("4");
                r.set_cond1pricechange(std::to_string(p));
                break;
            }
            const CondOrderEngine::Result made = engine->set(QStringLiteral("80000001"), r);
            if (!made.ok() && refusal.isEmpty() && error.isEmpty())
                refusal = made.message;
        }
    }
};

void BM_CondOrdersPerPriceStep(benchmark::State& state)
{
    static World world;
    if (world.engine->activeCount() != kOrders) {
        static const std::string why = ("the orders were not all accepted: " + world.refusal).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    CondOrderEngine::Trade t;
    t.session = 1;
    t.at = world.at;
    qint64 step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kSecurities; ++i) {
            t.code = world.codes.at(i);
            t.price = 10.0 + i % 50 + 0.01 * double((step + i) % 20);
            t.bid = t.price - 0.01;
            t.ask = t.price + 0.01;
            world.engine->onTrade(t);
        }
    }
    if (world.engine->activeCount() != kOrders)
        state.SkipWithError("an order fired: the step measured placing");
    state.counters["orders"] = kOrders;
    state.counters["securities"] = kSecurities;
}
BENCHMARK(BM_CondOrdersPerPriceStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks(argc, argv);
}

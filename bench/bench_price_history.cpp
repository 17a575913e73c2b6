// The back end's price history from cold, as the first chart request of a security meets it: one
// Hong Kong stock's bars of the recent years alone and with its whole past since January 2009, the
// whole past of every Hong Kong stock, index, board and ETF that has one (with the bytes their bars
// hold), a chart's first page of day bars (500, forward adjusted) and, warm, the same page again;
// and the buyback and short-selling records of the whole market, built by the first short-selling
// request.
// Targets in Release: a series with its whole past and a cold first chart page in 5 ms or less
// each, the whole Hong Kong universe in 300 ms or less and under 64 MB of bars (the MB counter),
// the market's buyback and short-selling records in 500 ms or less.
#include "backend/BuildPaths.h"
#include "backend/buyback/BuybackRecords.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "bench/BenchMain.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace backend;

struct World {
    SimulatedMarket market;
    EntitlementService calendars;
    std::unique_ptr<LiveMarket> live;
    QString refusal;

    World()
    {
        QString error;
        if (!market.load(buildDataDir() + QStringLiteral("/securities.json"), &error)
            || !calendars.load(buildDataDir(), &error))
            refusal = error;
        live = std::make_unique<LiveMarket>(market);
        // Wednesday 14:00 in Hong Kong, the clock standing nearly still.
        live->setSpeed(0.0001);
        live->setTime(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
        live->start();
    }
    const SimSecurity& tencent() const { return *market.find(QStringLiteral("00700.HK")); }
};

World& world()
{
    static World w;
    return w;
}

bool ready(benchmark::State& state)
{
    if (world().refusal.isEmpty() && world().market.find(QStringLiteral("00700.HK")))
        return true;
    static const std::string why = ("the back end's data did not load: " + world().refusal).toStdString();
    state.SkipWithError(why.c_str());
    return false;
}

void BM_OneSeries(benchmark::State& state)
{
    if (!ready(state))
        return;
    const auto reach = state.range(0) ? PriceHistory::Reach::Whole : PriceHistory::Reach::Recent;
    qsizetype bars = 0;
    for (auto _ : state) {
        PriceHistory history(*world().live, &world().calendars);
        bars = history.dayBars(world().tencent(), 0, reach).size();
        benchmark::DoNotOptimize(bars);
    }
    state.counters["bars"] = double(bars);
    state.SetLabel(state.range(0) ? "whole past" : "recent years");
}
BENCHMARK(BM_OneSeries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HongKongUniverseWholePast(benchmark::State& state)
{
    if (!ready(state))
        return;
    qsizetype bars = 0, securities = 0;
    for (auto _ : state) {
        PriceHistory history(*world().live, &world().calendars);
        bars = securities = 0;
        for (const SimSecurity& s : world().market.securities())
            if (PriceHistory::reachesBack(s)) {
                bars += history.dayBars(s, 0, PriceHistory::Reach::Whole).size();
                ++securities;
            }
        benchmark::DoNotOptimize(bars);
    }
    state.counters["securities"] = double(securities);
    state.counters["bars"] = double(bars);
    state.counters["MB"] = double(bars) * double(sizeof(HistoryBar)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HongKongUniverseWholePast)->Unit(benchmark::kMillisecond);

// The K-line handler's work for a first day chart: the whole past forward adjusted, the newest 500.
QList<HistoryBar> firstPage(const PriceHistory& history)
{
    QList<HistoryBar> bars = history.periodBars(world().tencent(), 2, 1, PriceHistory::Reach::Whole);
    return bars.mid(std::max<qsizetype>(0, bars.size() - 500));
}

void BM_FirstChartPageCold(benchmark::State& state)
{
    if (!ready(state))
        return;
    for (auto _ : state) {
        PriceHistory history(*world().live, &world().calendars);
        benchmark::DoNotOptimize(firstPage(history).size());
    }
}
BENCHMARK(BM_FirstChartPageCold)->Unit(benchmark::kMillisecond);

void BM_ChartPageWarm(benchmark::State& state)
{
    if (!ready(state))
        return;
    PriceHistory history(*world().live, &world().calendars);
    firstPage(history);
    for (auto _ : state)
        benchmark::DoNotOptimize(firstPage(history).size());
}
BENCHMARK(BM_ChartPageWarm)->Unit(benchmark::kMicrosecond);

void BM_BuybackRecordsOfTheMarket(benchmark::State& state)
{
    if (!ready(state))
        return;
    qsizetype days = 0;
    for (auto _ : state) {
        PriceHistory history(*world().live, &world().calendars);
        buyback::BuybackRecords records(world().market, history, [] { return world().live->now(); });
        days = records.shortDays(world().tencent()).size();
        benchmark::DoNotOptimize(days);
    }
    state.counters["days"] = double(days);
    // What the records of every security hold (the price history's bars apart).
    PriceHistory history(*world().live, &world().calendars);
    buyback::BuybackRecords records(world().market, history, [] { return world().live->now(); });
    double bytes = 0;
    for (const SimSecurity& s : world().market.securities())
        if (records.security(s.code))
            bytes += double(records.shortDays(s).size()) * sizeof(buyback::ShortDay)
                   + double(records.positions(s).size()) * sizeof(buyback::ShortPosition)
                   + double(records.buybacks(s).size()) * sizeof(buyback::BuybackDay);
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_BuybackRecordsOfTheMarket)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return qv::bench::runBenchmarks<QCoreApplication>(argc, argv); }

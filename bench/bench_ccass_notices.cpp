// The whole market's list of large CCASS transfers (request 10111, every stock, every kind and
// level, the first page of 100), as the CCASS transfer page asks for it:
//   first   the first list of a fresh data set: every security's price history read and CCASS
//           records and notices made, in steps; "longest_loop_step_ms" the longest one step holds
//           the event loop (reading price histories, or making the list at the end), in wall time
//           and in the thread's CPU time ("longest_loop_step_cpu_ms", the figure a loaded machine
//           does not inflate)
//   cached  the same list again, on the same day
// and the other whole-market CCASS answers over a warm data set: the day's largest holding changes
// (10069, the four rankings) and the concentration changes (10071).
// And the records of every security made as at start, off the event loop (BM_RecordsMadeOffTheLoop),
// and its two parts apart: the records from histories read beforehand, and the closes' reading.
// QV_BENCH_UNIVERSE=full measures over the market of real size the back end serves by default.
// Targets in Release: a cached list and each warm ranking in 5 ms or less; the first list in 300 ms
// or less, no step of it holding the event loop over 30 ms.
#include "backend/BuildPaths.h"
#include "backend/ccass/CcassDataset.h"
#include "backend/ccass/CcassQueries.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"
#include "backend/socket/SocketService.h"
#include "bench/BenchMain.h"
#include "bench/ResidentSize.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <QElapsedTimer>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <vector>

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
        else if (qEnvironmentVariable("QV_BENCH_UNIVERSE") == QStringLiteral("full")
                 && !growToFullUniverse(market, &error))
            refusal = error;
        live = std::make_unique<LiveMarket>(market);
        // Wednesday 14:00 in Hong Kong, the clock standing nearly still.
        live->setSpeed(0.0001);
        live->setTime(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
        live->start();
    }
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

// The CCASS queries over their own data set and price history.
struct Queries {
    PriceHistory history{*world().live, &world().calendars};
    ccass::CcassDataset data{world().market, history, [] { return world().live->now(); }};
    SocketService sockets;
    Queries()
    {
        ccass::installCcassQueries(sockets, [this] { return &data; });
    }

    int ask(int type, const google::protobuf::Message& m)
    {
        PBRequest envelope;
        qv::QVAnyPacking::pack(m, envelope.mutable_payload());
        // The steps the event loop would run, timed; the work of the workers between them not.
        QElapsedTimer step;
        step.start();
        double cpuStart = threadCpuMs();
        SocketService::Answer a = sockets.handler(type)({SocketService::Quote, &envelope, nullptr});
        longestStepMs = std::max(longestStepMs, step.nsecsElapsed() / 1e6);
        longestStepCpuMs = std::max(longestStepCpuMs, threadCpuMs() - cpuStart);
        while (a.offLoop) {
            const std::function<SocketService::Answer()> finish = a.offLoop();
            step.restart();
            cpuStart = threadCpuMs();
            a = finish();
            longestStepMs = std::max(longestStepMs, step.nsecsElapsed() / 1e6);
            longestStepCpuMs = std::max(longestStepCpuMs, threadCpuMs() - cpuStart);
        }
        return a.payload ? int(a.payload->ByteSizeLong()) : -1;
    }
    // The longest the event loop was held by one step of an answer: in wall time, and in the
    // thread's own CPU time (the step's work alone, whatever else the machine runs).
    double longestStepMs = 0;
    double longestStepCpuMs = 0;
    static double threadCpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
};

MarketPositionChangeRequest wholeMarketList()
{
    MarketPositionChangeRequest r;
    r.set_querytype(1);
    r.set_remindtype("D1,D3,T1");
    for (const char* l : {"L1", "L2", "L3"})
        r.add_remindlevel(l);
    r.set_pageno(1);
    r.set_pagesize(100);
    r.set_lang("zh_CN");
    return r;
}

void BM_TransferListFirst(benchmark::State& state)
{
    if (!ready(state))
        return;
    const MarketPositionChangeRequest r = wholeMarketList();
    int bytes = 0;
    double longest = 0;
    double longestCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto q = std::make_unique<Queries>();
        state.ResumeTiming();
        bytes = q->ask(MarketPositionChangeRequestMsgType, r);
        benchmark::DoNotOptimize(bytes);
        state.PauseTiming();
        longest = std::max(longest, q->longestStepMs);
        longestCpu = std::max(longestCpu, q->longestStepCpuMs);
        q.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes;
    state.counters["longest_loop_step_ms"] = longest;
    state.counters["longest_loop_step_cpu_ms"] = longestCpu;
}
BENCHMARK(BM_TransferListFirst)->Unit(benchmark::kMillisecond);


void BM_TransferListCached(benchmark::State& state)
{
    if (!ready(state))
        return;
    Queries q;
    const MarketPositionChangeRequest r = wholeMarketList();
    q.ask(MarketPositionChangeRequestMsgType, r);
    for (auto _ : state)
        benchmark::DoNotOptimize(q.ask(MarketPositionChangeRequestMsgType, r));
}
BENCHMARK(BM_TransferListCached)->Unit(benchmark::kMillisecond);

// 10069 with its four types, 20 each, over a warm data set: of the last day, and of a day some
// weeks before it asked again (BM_HoldingChangesOfAnEarlierDay, a Wednesday a month back), and of
// two such days asked in turn, each asked afresh (BM_HoldingChangesOfEarlierDaysInTurn: the days
// read for the one are not those of the other).
void holdingChanges(benchmark::State& state, std::initializer_list<const char*> tradeDates)
{
    if (!ready(state))
        return;
    Queries q;
    std::vector<ShareholdingChangeListRequest> asks;
    for (const char* date : tradeDates) {
        ShareholdingChangeListRequest& r = asks.emplace_back();
        for (int t = 1; t <= 4; ++t)
            r.add_types(t);
        r.set_limit(20);
        r.set_tradedate(date);
        q.ask(ShareholdingChangeListRequestMsgType, r);
    }
    size_t turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(q.ask(ShareholdingChangeListRequestMsgType, asks[turn++ % asks.size()]));
}
void BM_HoldingChangesWarm(benchmark::State& state) { holdingChanges(state, {""}); }
BENCHMARK(BM_HoldingChangesWarm)->Unit(benchmark::kMillisecond);
void BM_HoldingChangesOfAnEarlierDay(benchmark::State& state) { holdingChanges(state, {"2026-11-18"}); }
BENCHMARK(BM_HoldingChangesOfAnEarlierDay)->Unit(benchmark::kMillisecond);
void BM_HoldingChangesOfEarlierDaysInTurn(benchmark::State& state) { holdingChanges(state, {"2026-11-18", "2026-11-25"}); }
BENCHMARK(BM_HoldingChangesOfEarlierDaysInTurn)->Unit(benchmark::kMillisecond);

// 10071 over seven days, over a warm data set.
void BM_ConcentrationChangesWarm(benchmark::State& state)
{
    if (!ready(state))
        return;
    Queries q;
    ConcentrationListRequest r;
    r.set_days("7");
    r.add_types(1);
    r.set_limit(20);
    q.ask(ConcentrationListRequestMsgType, r);
    for (auto _ : state)
        benchmark::DoNotOptimize(q.ask(ConcentrationListRequestMsgType, r));
}
BENCHMARK(BM_ConcentrationChangesWarm)->Unit(benchmark::kMillisecond);

// The records of every CCASS security made as at the back end's start: the securities taken on
// this thread, their closes read and their records made on the making's threads (as many as the
// processors the bench may use). "cpu_ms" the process's CPU time of one making (all its threads),
// the figure a loaded machine inflates least; "records_heap_mb" the heap the records made hold.
void BM_RecordsMadeOffTheLoop(benchmark::State& state)
{
    if (!ready(state))
        return;
    double cpuMs = 0;
    double recordsMb = 0;
    size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PriceHistory history(*world().live, &world().calendars);
        ccass::CcassDataset data(world().market, history, [] { return world().live->now(); });
        auto reading = std::make_shared<ccass::CcassDataset::OffLoopReading>(*world().live, &world().calendars);
        data.readOffTheLoop(reading);
        const QList<const SimSecurity*> securities = data.securities();
        timespec start{}, end{};
        const double heapBefore = qv::bench::heapInUseMb();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
        state.ResumeTiming();
        const ccass::CcassDataset::Made records = ccass::CcassDataset::make(data.unmade(securities));
        state.PauseTiming();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
        recordsMb = qv::bench::heapInUseMb() - heapBefore;
        cpuMs += (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
        made = records.series.size();
        reading->close();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = cpuMs / double(state.iterations());
    state.counters["securities"] = double(made);
    state.counters["records_heap_mb"] = recordsMb;
}
BENCHMARK(BM_RecordsMadeOffTheLoop)->Unit(benchmark::kMillisecond)->Iterations(4);

// The two parts of that making apart, on one thread (the bench's own): the records alone, made
// from the securities' price histories read beforehand (BM_RecordsFromReadHistories), and the
// reading of every CCASS security's closes alone (BM_ClosesOfTheCcassSecurities), as the making
// reads them. Each reports "cpu_ms", this thread's CPU time of one round.

void BM_RecordsFromReadHistories(benchmark::State& state)
{
    if (!ready(state))
        return;
    PriceHistory history(*world().live, &world().calendars);
    ccass::CcassDataset data(world().market, history, [] { return world().live->now(); });
    const ccass::CcassDataset::Pending pending = data.unmade(data.securities());
    double cpuMs = 0;
    size_t made = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<const ccass::CcassDataset::Source>> one(1);
        const double start = Queries::threadCpuMs();
        // One source at a time: make() keeps a single one on the calling thread.
        for (const std::shared_ptr<const ccass::CcassDataset::Source>& source : pending.sources) {
            one[0] = source;
            made += ccass::CcassDataset::make(ccass::CcassDataset::Pending{one}).series.size();
        }
        cpuMs += Queries::threadCpuMs() - start;
    }
    state.counters["cpu_ms"] = cpuMs / double(state.iterations());
    state.counters["securities"] = double(made) / double(state.iterations());
}
BENCHMARK(BM_RecordsFromReadHistories)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_ClosesOfTheCcassSecurities(benchmark::State& state)
{
    if (!ready(state))
        return;
    PriceHistory history(*world().live, &world().calendars);
    const ccass::CcassDataset data(world().market, history, [] { return world().live->now(); });
    const QList<const SimSecurity*> securities = data.securities();
    double cpuMs = 0;
    size_t bars = 0;
    for (auto _ : state) {
        const double start = Queries::threadCpuMs();
        const PriceHistory fresh(*world().live, &world().calendars);
        for (const SimSecurity* s : securities)
            bars += size_t(fresh.closingBars(*s).size());
        cpuMs += Queries::threadCpuMs() - start;
    }
    state.counters["cpu_ms"] = cpuMs / double(state.iterations());
    state.counters["bars"] = double(bars) / double(state.iterations());
}
BENCHMARK(BM_ClosesOfTheCcassSecurities)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv) { return qv::bench::runBenchmarks<QCoreApplication>(argc, argv); }

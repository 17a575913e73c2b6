// The back end's sorted market list (10103) of the whole Hong Kong market (the full universe, as
// `./run` starts it, the clock standing in a trading morning): the code list a list page asks on
// opening and every 12 s after, sorted by the day's change (the default), by the P/E, the P/B
// and the dividend yield at the live prices, and by the market value; and the all-stock ranking
// (10024) of the same market a hot board's page asks, its first 20 rows by the day's change and by
// the order imbalance (委比) of each stock's ten-level book.
// Target: each answer in a few milliseconds in Release: the back end answers on its event loop,
// so a slow sort keeps every other client's answer waiting.
#include "bench/BenchMain.h"
#include "backend/BackendServer.h"
#include "backend/BuildPaths.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "tests/backend/InProcessAnswers.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace backend;

// The back end with the universe the benchmark measures (the checked-in securities alone in a
// smoke run), its clock standing in a trading morning.
std::unique_ptr<BackendServer> startedMarket()
{
    auto s = std::make_unique<BackendServer>();
    s->setUniverse(qEnvironmentVariableIsSet("QV_BENCH_SMOKE") ? UniverseSize::Small : UniverseSize::Full);
    QString error;
    if (!s->start({}, buildDataDir(), buildTlsDir(), &error))
        return nullptr;
    // The live market starts on the event loop's first turn (which a benchmark's requests, answered
    // in this thread, never give it): without it every figure would be the securities' table's.
    QCoreApplication::processEvents();
    if (auto* push = s->findChild<LivePushService*>())
        push->waitUntilReady();
    LiveMarket* live = tradequotes::liveMarketOf(*s);
    live->setSpeed(1e-6);
    live->setTime(QDateTime(QDate(2026, 12, 16), QTime(10, 30), QTimeZone("Asia/Hong_Kong")));
    return s;
}

// Times one request's answers from a started market; the counter "rows" is the last answer's.
template <typename Answer>
void timeAnswers(benchmark::State& state, int type, const google::protobuf::Message& req,
                 int (Answer::*rowsOf)() const)
{
    const std::unique_ptr<BackendServer> server = startedMarket();
    if (!server) {
        state.SkipWithError("the back end did not start");
        return;
    }
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto answer = qvtest::askQuoteHandler<Answer>(*server, type, req, nullptr, "bench-sort");
        rows = answer ? ((*answer).*rowsOf)() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_SortedHongKongList(benchmark::State& state, const char* key)
{
    HqPublicQueryListRequest req;
    req.set_markettype("HK");
    req.set_type("0");
    req.set_orderby(key);
    req.set_order("DESC");
    timeAnswers<HqPublicQueryListResponse>(state, 10103, req, &HqPublicQueryListResponse::stockcode_size);
}
// A fixed count of answers, so that each case starts its back end once.
BENCHMARK_CAPTURE(BM_SortedHongKongList, change, "highAndLowLimited")->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_SortedHongKongList, pe, "peTtm")->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_SortedHongKongList, pb, "pbNew")->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_SortedHongKongList, yield, "dividendRatio")->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_SortedHongKongList, market_value, "totalMarketCap")->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_HongKongRanking(benchmark::State& state, const char* key)
{
    HqPublicQueryAllListRequest req;
    req.set_listtype("0");
    req.set_key(key);
    req.set_order("DESC");
    req.set_offset("0");
    req.set_limit("20");
    timeAnswers<HqDetailBySecurityCodesResponse>(state, 10024, req, &HqDetailBySecurityCodesResponse::data_size);
}
BENCHMARK_CAPTURE(BM_HongKongRanking, change, "highAndLowLimited")->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_HongKongRanking, entrust_ratio, "entrustRatio")->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv) { return qv::bench::runBenchmarks<QCoreApplication>(argc, argv); }

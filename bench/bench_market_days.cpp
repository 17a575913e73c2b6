// The whole back end's memory over several market days: the back end with its full universe
// (every service listening to the market, as `./run` starts it), its clock set to Tuesday
// 2026-12-15 09:00 Hong Kong time and run on its own timer (the live back end's step, every
// 100 ms of real time) at a fast speed, through three market days. Prints the resident size and
// the heap in use at every day's end (08:59 Hong Kong time: the Hong Kong and A-share days, New
// York's day with its extended hours, all ended; Hong Kong's not yet rolled) and reports them,
// with what the market keeps of its finished days (their figures and packed minutes).
// QV_BENCH_CLOCK_SPEED sets the speed (default 60, the speed the figures are quoted at; at 600 a
// day takes some 2.5 minutes, while the walk keeps up with the clock); QV_BENCH_DAYS the number
// of days (default 3: past days keep their minutes for ten, so ten show where that growth ends).
// Run it in Release, alone on the machine.
// Target: the resident size after the third day within 10 % of the first's (a past day keeps
// its day bar and the minutes the charts read of it, nothing of its trades).
#include "bench/ResidentSize.h"
#include "backend/BackendServer.h"
#include "backend/BuildPaths.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimeZone>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace {

using namespace backend;

using qv::bench::residentMb;

double heapInUseMb()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

// What the market keeps of the finished days of the securities it walks: their figures and their
// minutes, in megabytes (the others' past is made on demand, which asking would start).
double pastDaysMb(const LiveMarket& live)
{
    double bytes = 0;
    for (int place = 0; const LiveQuote* q = live.walkedQuote(place); ++place)
        for (const LiveDay& d : live.pastDays(q->code))
            bytes += double(sizeof(LiveDay)) + double(d.packedMinutes.size())
                     + double(d.minutes.size()) * double(sizeof(LiveMinute));
    return bytes / (1024.0 * 1024.0);
}

// Runs the event loop (the market's own timer steps it) until its clock reaches a moment.
void runUntil(LiveMarket& live, const QDateTime& at)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (live.now() >= at)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
}

void BM_ThreeMarketDaysResidentSize(benchmark::State& state)
{
    const bool smoke = qEnvironmentVariableIsSet("QV_BENCH_SMOKE");
    const double speed = smoke ? 36000 : qEnvironmentVariableIntValue("QV_BENCH_CLOCK_SPEED") > 0
        ? double(qEnvironmentVariableIntValue("QV_BENCH_CLOCK_SPEED"))
        : 60.0;
    const QTimeZone hk("Asia/Hong_Kong");
    const QDateTime start(QDate(2026, 12, 15), QTime(9, 0), hk);
    const int days = smoke                                            ? 1
                     : qEnvironmentVariableIntValue("QV_BENCH_DAYS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_DAYS")
                                                                        : 3;
    std::vector<double> resident(size_t(days), 0), heap(size_t(days), 0), past(size_t(days), 0);
    double atStart = 0;
    qint64 trades = 0;
    for (auto _ : state) {
        BackendServer server;
        server.setUniverse(smoke ? UniverseSize::Small : UniverseSize::Full);
        QString error;
        if (!server.start({}, buildDataDir(), buildTlsDir(), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        LiveMarket* live = tradequotes::liveMarketOf(server);
        if (auto* push = server.findChild<LivePushService*>())
            push->waitUntilReady();
        live->addTradeListener([&trades](const QString&, const LiveTick&) { ++trades; });
        live->setSeed(15);
        live->setSpeed(1e-6);
        live->setTime(start);
        atStart = residentMb();
        std::printf("day end (HKT)        resident MB  heap MB  past days MB  trades heard\n");
        std::printf("start 12-15 09:00    %11.1f  %7.1f  %12.1f  %12lld\n", atStart, heapInUseMb(), pastDaysMb(*live), 0LL);
        std::fflush(stdout);
        live->setSpeed(speed);
        for (int d = 0; d < days; ++d) {
            const QDateTime end = start.addDays(d + 1).addSecs(-60);
            runUntil(*live, end);
            resident[size_t(d)] = residentMb();
            heap[size_t(d)] = heapInUseMb();
            past[size_t(d)] = pastDaysMb(*live);
            std::printf("%s          %11.1f  %7.1f  %12.1f  %12lld\n", qPrintable(end.toTimeZone(hk).toString(u"MM-dd HH:mm")),
                        resident[size_t(d)], heap[size_t(d)], past[size_t(d)], static_cast<long long>(trades));
            std::fflush(stdout);
        }
        live->setSpeed(1e-6);
    }
    state.counters["clock speed"] = speed;
    state.counters["MB at start"] = atStart;
    for (int d = 0; d < days; ++d) {
        state.counters["MB day " + std::to_string(d + 1)] = resident[size_t(d)];
        state.counters["heap MB day " + std::to_string(d + 1)] = heap[size_t(d)];
        state.counters["past days MB day " + std::to_string(d + 1)] = past[size_t(d)];
    }
    state.counters["growth day 1 to last %"] = resident[0] > 0 ? (resident.back() - resident[0]) / resident[0] * 100 : 0;
    state.counters["trades"] = double(trades);
}
BENCHMARK(BM_ThreeMarketDaysResidentSize)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

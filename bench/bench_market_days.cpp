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
//
// Then the finished days beyond the last ten, which live in the store on disk (figures and
// minutes): a market of the full universe (QV_BENCH_SMOKE: the small one) rolled through
// QV_BENCH_ROLLED_DAYS weekdays (default 25), each morning replayed. BM_PastDaysRolled reports the
// heap after each day (what a day more costs once the days beyond the last ten have left memory),
// the store's size on disk a security-day and a roll's write to it; BM_OldDayMinutes and
// BM_OldDayFifteenMinuteKline read a day from the store (a chart of an old day),
// BM_RecentDayMinutes one still in memory, for the ratio; BM_DayKlineOverLivedDays a day K-line
// over all the days lived, the older ones read back from the store.
// Targets: the heap stays level once the days beyond the last ten go to the store (well under
// 0.1 MB a day); an old day's minutes within a few times a recent day's (well under a
// millisecond); a day K-line well under a millisecond.
#include "bench/BenchRun.h"
#include "bench/ResidentSize.h"
#include "backend/BackendServer.h"
#include "backend/BuildPaths.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PastDayStore.h"
#include "backend/market/PastMinutes.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimeZone>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

namespace {

using namespace backend;

using qv::bench::heapInUseMb;
using qv::bench::residentMb;

// What the market holds in memory of the finished days of the securities it walks: their figures
// and their minutes, in megabytes (the others' past is made on demand, which asking would start).
double pastDaysMb(const LiveMarket& live)
{
    double bytes = 0;
    for (int place = 0; const LiveQuote* q = live.walkedQuote(place); ++place)
        for (const LiveDay& d : live.heldPastDays(q->code))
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

// A market rolled through weeks of mornings, made once for the benchmarks below.
struct RolledMarket {
    SimulatedMarket market;
    std::unique_ptr<LiveMarket> live;
    std::unique_ptr<PriceHistory> history;
    std::vector<double> heapMb;   // after each day rolled
    std::vector<double> storeMb;  // the store's file after each day
    std::vector<qint64> spilled;  // security-days in the store after each day
    double rollMs = 0;            // the slowest roll (its morning's replay included)
    struct Day {
        const SimSecurity* security;
        QDate date;
    };
    std::vector<Day> oldDays, recentDays; // of every walked security that has them
    QString error;
};

qint64 daysInStore(const LiveMarket& live)
{
    qint64 n = 0;
    for (int place = 0; const LiveQuote* q = live.walkedQuote(place); ++place)
        n += live.pastDays(q->code).size() - live.heldPastDays(q->code).size();
    return n;
}

RolledMarket& rolledMarket()
{
    static RolledMarket* made = [] {
        auto* r = new RolledMarket;
        const bool smoke = qEnvironmentVariableIsSet("QV_BENCH_SMOKE");
        const int days = qEnvironmentVariableIntValue("QV_BENCH_ROLLED_DAYS") > 0
            ? qEnvironmentVariableIntValue("QV_BENCH_ROLLED_DAYS")
            : smoke ? 12 : 25;
        if (!r->market.load(buildDataDir() + QStringLiteral("/securities.json"), &r->error)
            || (!smoke && !growToFullUniverse(r->market, &r->error)))
            return r;
        r->live = std::make_unique<LiveMarket>(r->market);
        r->live->setSpeed(1e-6);
        QDateTime at(QDate(2026, 11, 2), QTime(10, 0), QTimeZone("Asia/Hong_Kong"));
        r->live->setTime(at);
        r->live->start(false);
        std::printf("days rolled  heap MB  store MB  security-days stored  roll ms\n");
        for (int d = 1; d <= days; ++d) {
            do
                at = at.addDays(1);
            while (at.date().dayOfWeek() > 5);
            QElapsedTimer timer;
            timer.start();
            r->live->setTime(at);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            r->rollMs = std::max(r->rollMs, ms);
#ifdef __GLIBC__
            malloc_trim(0);
#endif
            r->heapMb.push_back(heapInUseMb());
            const PastDayStore* store = r->live->pastStore();
            r->storeMb.push_back(store ? double(store->bytesOnDisk()) / (1024.0 * 1024.0) : 0);
            r->spilled.push_back(daysInStore(*r->live));
            std::printf("%11d  %7.1f  %8.1f  %20lld  %7.0f\n", d, r->heapMb.back(), r->storeMb.back(),
                        static_cast<long long>(r->spilled.back()), ms);
            std::fflush(stdout);
        }
        r->history = std::make_unique<PriceHistory>(*r->live, nullptr);
        // Some hundreds of securities across the markets, their generated years made beforehand
        // (what a chart's first request of a security makes once is not what is measured).
        int walked = 0;
        while (r->live->walkedQuote(walked))
            ++walked;
        const int step = std::max(1, walked / 300);
        for (int place = 0; const LiveQuote* q = r->live->walkedQuote(place); place += step) {
            const QList<LiveDay> past = r->live->pastDays(q->code);
            const SimSecurity* s = r->market.find(q->code);
            // The second day lived: the day before it is in the store too (the first one's is a
            // generated day, whose minutes are made anew).
            if (!s || past.size() < 12 || past[1].volume == 0 || past.last().volume == 0)
                continue;
            r->history->dayBars(*s);
            r->oldDays.push_back({s, past[1].date});
            r->recentDays.push_back({s, past.last().date});
        }
        return r;
    }();
    return *made;
}

void BM_PastDaysRolled(benchmark::State& state)
{
    RolledMarket& r = rolledMarket();
    if (!r.live || r.heapMb.size() < 12) {
        state.SkipWithError(r.error.isEmpty() ? "no market" : qPrintable(r.error));
        return;
    }
    // A fresh store's write of one roll: the newest day of every walked security.
    std::vector<PastDayStore::Day> roll;
    for (int place = 0; const LiveQuote* q = r.live->walkedQuote(place); ++place)
        if (const QList<LiveDay> past = r.live->pastDays(q->code); !past.isEmpty() && !past.last().packedMinutes.isEmpty()) {
            const LiveDay& d = past.last();
            roll.push_back({q->code, d.date, d.packedMinutes, {d.preClose, d.open, d.high, d.low, d.close, d.volume, d.turnover}});
        }
    double writeMs = 0;
    for (auto _ : state) {
        PastDayStore store{QString()};
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(store.put(roll));
        writeMs = double(timer.nsecsElapsed()) / 1e6;
    }
    const size_t n = r.heapMb.size();
    // Past the tenth day every day rolled moves one day to the store.
    const double days = double(n - 11);
    state.counters["heap MB day 11"] = r.heapMb[10];
    state.counters["heap MB last day"] = r.heapMb.back();
    state.counters["heap MB per day after 11"] = days > 0 ? (r.heapMb.back() - r.heapMb[10]) / days : 0;
    state.counters["store MB"] = r.storeMb.back();
    state.counters["store bytes per security-day"] =
        r.spilled.back() > 0 ? r.storeMb.back() * 1024 * 1024 / double(r.spilled.back()) : 0;
    state.counters["securities a roll writes"] = double(roll.size());
    state.counters["store write of a roll ms"] = writeMs;
    state.counters["slowest roll with replay ms"] = r.rollMs;
}
BENCHMARK(BM_PastDaysRolled)->Unit(benchmark::kMillisecond)->Iterations(1);

void readDayMinutes(benchmark::State& state, bool old)
{
    RolledMarket& r = rolledMarket();
    const std::vector<RolledMarket::Day>& days = old ? r.oldDays : r.recentDays;
    if (!r.history || days.empty()) {
        state.SkipWithError("no market");
        return;
    }
    size_t k = 0;
    qint64 bars = 0;
    for (auto _ : state) {
        const RolledMarket::Day& d = days[k++ % days.size()];
        const QList<HistoryBar> minutes = r.history->dayMinutes(*d.security, d.date);
        bars += minutes.size();
        benchmark::DoNotOptimize(minutes.constData());
    }
    state.counters["bars a day"] = benchmark::Counter(double(bars) / double(state.iterations()));
}

void BM_OldDayMinutes(benchmark::State& state) { readDayMinutes(state, true); }
BENCHMARK(BM_OldDayMinutes)->Unit(benchmark::kMicrosecond);

void BM_RecentDayMinutes(benchmark::State& state) { readDayMinutes(state, false); }
BENCHMARK(BM_RecentDayMinutes)->Unit(benchmark::kMicrosecond);

// The 15-minute K-line of a day and the one before it, as a chart asks for it.
void readFifteenMinuteKline(benchmark::State& state, bool old)
{
    RolledMarket& r = rolledMarket();
    const std::vector<RolledMarket::Day>& days = old ? r.oldDays : r.recentDays;
    if (!r.history || days.empty()) {
        state.SkipWithError("no market");
        return;
    }
    std::vector<qint64> ends;
    for (const RolledMarket::Day& d : days) {
        const QList<HistoryBar> minutes = r.history->dayMinutes(*d.security, d.date);
        ends.push_back(minutes.isEmpty() ? 0 : minutes.last().endMs + 1);
    }
    size_t k = 0;
    for (auto _ : state) {
        const size_t i = k++ % days.size();
        const QList<HistoryBar> bars = r.history->minuteBars(*days[i].security, 15, 0, ends[i], 0, 2, true);
        benchmark::DoNotOptimize(bars.constData());
    }
}

void BM_OldDayFifteenMinuteKline(benchmark::State& state) { readFifteenMinuteKline(state, true); }
BENCHMARK(BM_OldDayFifteenMinuteKline)->Unit(benchmark::kMicrosecond);

void BM_RecentDayFifteenMinuteKline(benchmark::State& state) { readFifteenMinuteKline(state, false); }
BENCHMARK(BM_RecentDayFifteenMinuteKline)->Unit(benchmark::kMicrosecond);

// A day K-line over weeks of lived days, as a chart asks for it (plain and adjusted): the
// generated years with every lived day, most of them read back from the store.
void BM_DayKlineOverLivedDays(benchmark::State& state)
{
    RolledMarket& r = rolledMarket();
    if (!r.history || r.oldDays.empty()) {
        state.SkipWithError("no market");
        return;
    }
    const int fqType = int(state.range(0));
    size_t k = 0;
    qint64 bars = 0;
    for (auto _ : state) {
        const RolledMarket::Day& d = r.oldDays[k++ % r.oldDays.size()];
        const QList<HistoryBar> kline = r.history->periodBars(*d.security, 2, fqType);
        bars += kline.size();
        benchmark::DoNotOptimize(kline.constData());
    }
    state.counters["bars a K-line"] = benchmark::Counter(double(bars) / double(state.iterations()));
}
BENCHMARK(BM_DayKlineOverLivedDays)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks(argc, argv);
}

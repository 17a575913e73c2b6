// Quote-push throughput: frames decoded and dispatched per second (de-framer, inflate, envelope,
// named notification, an observer unpacking the quote) beside the raw cost of inflating and
// parsing the same frames in a loop. Prints both rates and their ratio.
#include "bench/PushBench.h"
#include "proto/QVAnyPacking.h"
#include "core/base/QVSingleton.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kFrames = 2000;
// Used both in the envelope and in the name the observer registers for; the two must agree for the
// observer to receive the quotes.
constexpr int kNotifyType = 20;

const qv::bench::PushStream& quoteStream()
{
    // Built on the first call, which both benchmarks make before their timed loop, so encoding is
    // not measured and both read the same frames.
    static const qv::bench::PushStream stream = [] {
        qv::bench::PushStream s;
        for (int i = 0; i < kFrames; ++i) {
            StatisticsNotify q;
            // Frame 7 becomes "00007.HK"; 500 codes over 2,000 frames means each code comes four
            // times.
            q.set_stockcode(QStringLiteral("%1.HK").arg(i % 500, 5, 10, QLatin1Char('0')).toStdString());
            // Runs from 100.000 to 104.800, within the fixed low and high set below.
            q.set_lastprice(QString::number(100 + (i % 97) * 0.05, 'f', 3).toStdString());
            q.set_volume(std::to_string(1000000 + i * 37));
            q.set_turnover(std::to_string(350000000 + i * 911));
            q.set_high("105.200");
            q.set_low("99.850");
            q.set_open("100.000");
            q.set_timestamp(std::to_string(1700000000000LL + i * 250));
            q.set_mkttmtype(0);
            PBNotify n;
            n.set_notifymsgtype(static_cast<NotifyMsgType>(kNotifyType));
            n.set_notifyid(i);
            s.append(q, n);
        }
        return s;
    }();
    return stream;
}

// Each round feeds the whole stream through the push channel's de-framer; its callback passes each
// package to the manager for dispatch, and the observer unpacks the quote.
void BM_DecodeAndDispatchQuotePushes(benchmark::State& state)
{
    const qv::bench::PushStream& stream = quoteStream();
    auto& manager = QVSocketManager::shareSocketManager();
    QObject observer;
    qint64 sink = 0;
    // The closure holds sink by reference, so pushes may reach this observer only while this
    // function runs.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &observer,
        [&sink](const QVNotification& n) {
            if (const auto any = QVSocketNotifyCenter::payloadOf(n)) {
                StatisticsNotify q;
                if (qv::QVAnyPacking::unpack(*any, &q))
                    sink += qint64(q.lastprice().size());
            }
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, kNotifyType));
    auto& deframer = manager.serialization(QVSocketManager::HqPush);
    constexpr qsizetype kRead = 64 * 1024; // one socket read
    qint64 frames = 0;
    for (auto _ : state) {
        // Reads are cut at fixed offsets, not at frame borders, so a frame can span two reads and
        // the de-framer has to keep its first part. A stream of 150,000 bytes gives reads of
        // 65,536, 65,536 and 18,928.
        for (qsizetype at = 0; at < stream.bytes.size(); at += kRead) {
            deframer.readData(stream.bytes.mid(at, kRead), -1,
                              [&](bool ok, const std::shared_ptr<QVSocketPackage>& package) {
                                  if (!ok || !package)
                                      return;
                                  // Counted once de-framed, before dispatch, so the check after
                                  // the loop covers the de-framer and not the observer.
                                  ++frames;
                                  manager.recvDataDistributed(package->data, QVSocketManager::HqPush,
                                                              qv::socketframe::kProtocolBuffers, package->type);
                              });
        }
    }
    benchmark::DoNotOptimize(sink);
    // Three rounds must give 6,000 frames; a rejected or empty package leaves the count short and
    // marks the run as failed.
    if (frames != qint64(state.iterations()) * kFrames)
        state.SkipWithError("frames lost");
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    // The library may call this function several times while it settles the number of rounds, so
    // shared state is reset for the next call. It stays last because manager and deframer refer to
    // shared objects.
    qv::SingletonRegistry::resetAll();
}
BENCHMARK(BM_DecodeAndDispatchQuotePushes)->Unit(benchmark::kMillisecond);

// The baseline: bodies are already split, so no de-framer, manager or notification takes part.
// Only bodies that decode are counted.
void BM_InflateAndParseOnly(benchmark::State& state)
{
    const qv::bench::PushStream& stream = quoteStream();
    qint64 frames = 0, sink = 0;
    for (auto _ : state) {
        for (const QByteArray& body : stream.bodies) {
            if (qv::bench::decodeQuotePush(body, sink))
                ++frames;
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InflateAndParseOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    qv::bench::RateReporter reporter({"frames_per_s"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the benchmark functions above, as the rates are looked up by them after
    // the run.
    const double dispatched = reporter.value("frames_per_s", "BM_DecodeAndDispatchQuotePushes");
    const double raw = reporter.value("frames_per_s", "BM_InflateAndParseOnly");
    std::printf("\nquote pushes decoded and dispatched: %.0f frames/s\n", dispatched);
    std::printf("inflate and parse only:              %.0f frames/s\n", raw);
    // Both rates must be positive, which also rules out a division by zero. 300,000 dispatched
    // against 400,000 raw prints 0.75.
    if (dispatched > 0 && raw > 0)
        std::printf("ratio dispatched / raw:              %.2f\n", dispatched / raw);
    benchmark::Shutdown();
    return 0;
}

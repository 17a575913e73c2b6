// Quote pushes applied end to end on loopback: a local server writes statistics pushes on the
// quote-push connection; each one is read from the socket, de-framed and dispatched, merged into
// the followed security's snapshot with its derived figures, and delivered to the screen. Beside
// it, the decode-only figure of the same pushes (inflate, parse, unpack), as the catalogue
// benchmark measures it. The server writes from a thread of its own, as a server is another
// process: the terminal's thread is charged only with what the terminal does.
#include "bench/PushBench.h"
#include "proto/QVAnyPacking.h"
#include "core/base/QVSingleton.h"
#include "net/socket/QVSocketManager.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "data/security/QVStockModel.h"
#include "data/push/QVStockSubscribePushManager.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <time.h>
#include <utility>
#include <vector>

namespace {

constexpr int kFrames = 2000;

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

const qv::bench::PushStream& pushStream()
{
    static const qv::bench::PushStream stream = [] {
        qv::bench::PushStream s;
        for (int i = 0; i < kFrames; ++i) {
            StatisticsNotify q;
            q.set_stockcode("00700.HK");
            q.set_lastprice(QString::number(360 + (i % 97) * 0.2, 'f', 3).toStdString());
            q.set_volume(std::to_string(1000000 + i * 37));
            q.set_turnover(std::to_string(350000000 + i * 911));
            q.set_high("380.000");
            q.set_low("355.000");
            q.set_open("368.200");
            PBNotify n;
            n.set_notifymsgtype(static_cast<NotifyMsgType>(0));
            s.append(q, n);
        }
        return s;
    }();
    return stream;
}

// A loopback server on a thread of its own: accepts one connection, then writes the whole
// stream once per send().
class PushServer {
public:
    PushServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
            || ::listen(m_listen, 1) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~PushServer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        if (m_listen >= 0)
            ::shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        if (m_peer >= 0)
            ::close(m_peer);
        if (m_listen >= 0)
            ::close(m_listen);
    }
    quint16 port() const { return m_port; }
    bool accepted() const
    {
        std::lock_guard lock(m_mutex);
        return m_peer >= 0;
    }
    void send(const QByteArray* bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            m_pending = bytes;
        }
        m_cv.notify_all();
    }

private:
    void run()
    {
        const int peer = ::accept(m_listen, nullptr, nullptr);
        {
            std::lock_guard lock(m_mutex);
            m_peer = peer;
        }
        if (peer < 0)
            return;
        for (;;) {
            const QByteArray* bytes = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_cv.wait(lock, [this] { return m_stop || m_pending; });
                if (m_stop)
                    return;
                bytes = std::exchange(m_pending, nullptr);
            }
            qsizetype done = 0;
            while (done < bytes->size()) {
                const ssize_t n = ::send(peer, bytes->constData() + done, size_t(bytes->size() - done), MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                done += n;
            }
        }
    }

    int m_listen = -1;
    int m_peer = -1;
    quint16 m_port = 0;
    bool m_stop = false;
    const QByteArray* m_pending = nullptr;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_thread;
};

class Screen : public QObject, public QVStockSubscrobePushDelegate {
public:
    qint64 delivered = 0;
    void stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel*) override { ++delivered; }
};

// The snapshot as the basic quote answer leaves it: a previous close, the share count, profit and
// net assets (texts read from the answer, as its JSON gives them), so that every derived figure is
// worked out on each push.
void fillAsTheBasicAnswerDoes(QVStockModel& snapshot)
{
    snapshot.setPreClosePrice(QString::fromLatin1("365.400"));
    snapshot.setTotShr(QString::fromLatin1("9280000000"));
    snapshot.setLastFourQuarterProfit(QString::fromLatin1("194000000000"));
    snapshot.setNetAsset(QString::fromLatin1("973000000000"));
}

// filled: the followed snapshot holds what the basic quote answer gives it (the loopback server
// answers no request, so without it the snapshot holds only what the pushes bring).
void appliedOnLoopback(benchmark::State& state, bool filled)
{
    PushServer server;
    if (!server.port()) {
        state.SkipWithError("cannot listen");
        return;
    }
    auto& manager = QVSocketManager::shareSocketManager();
    manager.setAutomaticTimer(false);
    manager.setReachabilityMonitoring(false);
    QVIPItem plain = QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), server.port());
    plain.tls = false; // the decoding and dispatch are measured, not the cipher
    manager.setHqPushIpObj(plain);
    manager.connectToAddress(QVSocketManager::HqPush);
    QElapsedTimer wait;
    wait.start();
    while (!server.accepted() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!server.accepted()) {
        state.SkipWithError("no connection");
        return;
    }
    while (manager.hqPushSocket()->state() != QAbstractSocket::ConnectedState && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    manager.setHqPushInited(true);
    Screen screen;
    QVStockSubscribePushManager follower;
    follower.setDelegate(&screen);
    follower.reqOrderStockInfo(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    follower.requestBasicDataWithItem(QVStockItem::itemWithCode("00700.HK", QString(), "10000"));
    QCoreApplication::processEvents();
    if (filled)
        fillAsTheBasicAnswerDoes(*follower.stockEntity());

    const qv::bench::PushStream& stream = pushStream();
    qint64 applied = 0;
    const double cpu0 = threadCpuSeconds();
    for (auto _ : state) {
        const qint64 target = screen.delivered + kFrames;
        server.send(&stream.bytes);
        wait.restart();
        while (screen.delivered < target && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (screen.delivered < target) {
            state.SkipWithError("pushes lost");
            break;
        }
        applied += kFrames;
    }
    const double cpu = threadCpuSeconds() - cpu0;
    benchmark::DoNotOptimize(follower.stockEntity()->lastPrice());
    state.counters["pushes_per_s"] = benchmark::Counter(double(applied), benchmark::Counter::kIsRate);
    // The same per second of this thread's CPU (the terminal's; the server writes on its own): on
    // a loaded machine the wall clock also counts the time the thread waited for a core.
    if (cpu > 0)
        state.counters["pushes_per_cpu_s"] = double(applied) / cpu;
    manager.cutOffSocket();
    qv::SingletonRegistry::resetAll();
}
void BM_QuotePushesAppliedOnLoopback(benchmark::State& state) { appliedOnLoopback(state, false); }
BENCHMARK(BM_QuotePushesAppliedOnLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_QuotePushesAppliedOnLoopbackFilled(benchmark::State& state) { appliedOnLoopback(state, true); }
BENCHMARK(BM_QuotePushesAppliedOnLoopbackFilled)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the terminal does with a push beside reading and inflating it: the decoded envelopes
// handed to the dispatch one after another, each posted by name, delivered to the follower,
// unpacked into its reused message and merged into the snapshot with its derived figures. With
// the argument 1 the snapshot is filled as the basic quote answer fills it; with 0 it holds only
// what the pushes bring.
void BM_DispatchAndMerge(benchmark::State& state)
{
    std::vector<std::shared_ptr<google::protobuf::Message>> envelopes;
    for (const QByteArray& body : pushStream().bodies) {
        const auto plain = qv::socketframe::zlibInflate(body);
        auto n = std::make_shared<PBNotify>();
        if (!plain || !n->ParseFromArray(plain->constData(), int(plain->size()))) {
            state.SkipWithError("the stream does not decode");
            return;
        }
        envelopes.push_back(std::move(n));
    }
    auto& manager = QVSocketManager::shareSocketManager();
    Screen screen;
    QVStockSubscribePushManager follower;
    follower.setDelegate(&screen);
    follower.reqOrderStockInfo(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    follower.requestBasicDataWithItem(QVStockItem::itemWithCode("00700.HK", QString(), "10000"));
    if (state.range(0) == 1)
        fillAsTheBasicAnswerDoes(*follower.stockEntity());
    for (auto _ : state)
        for (const auto& envelope : envelopes)
            manager.recvDataDistributed(envelope, QVSocketManager::HqPush, qv::socketframe::kProtocolBuffers,
                                        qv::socketframe::kPush);
    if (screen.delivered != qint64(state.iterations()) * qint64(envelopes.size()))
        state.SkipWithError("pushes lost");
    benchmark::DoNotOptimize(follower.stockEntity()->lastPrice());
    state.SetItemsProcessed(qint64(state.iterations()) * qint64(envelopes.size()));
    qv::SingletonRegistry::resetAll();
}
BENCHMARK(BM_DispatchAndMerge)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DecodeOnly(benchmark::State& state)
{
    const qv::bench::PushStream& stream = pushStream();
    qint64 frames = 0, sink = 0;
    const double cpu0 = threadCpuSeconds();
    for (auto _ : state) {
        for (const QByteArray& body : stream.bodies) {
            if (qv::bench::decodeQuotePush(body, sink))
                ++frames;
        }
    }
    const double cpu = threadCpuSeconds() - cpu0;
    benchmark::DoNotOptimize(sink);
    state.counters["pushes_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    if (cpu > 0)
        state.counters["pushes_per_cpu_s"] = double(frames) / cpu;
}
// Measured on the wall clock like the end-to-end figure, so that their ratio compares like with
// like (the CPU-time rates of both are reported beside).
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    qv::bench::RateReporter reporter({"pushes_per_s", "pushes_per_cpu_s"});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double applied = reporter.value("pushes_per_s", "BM_QuotePushesAppliedOnLoopback");
    const double decoded = reporter.value("pushes_per_s", "BM_DecodeOnly");
    std::printf("\nquote pushes applied end to end: %.0f pushes/s\n", applied);
    std::printf("decode only:                     %.0f pushes/s\n", decoded);
    if (applied > 0 && decoded > 0)
        std::printf("ratio applied / decoded:         %.2f\n", applied / decoded);
    const double appliedCpu = reporter.value("pushes_per_cpu_s", "BM_QuotePushesAppliedOnLoopback");
    const double decodedCpu = reporter.value("pushes_per_cpu_s", "BM_DecodeOnly");
    if (appliedCpu > 0 && decodedCpu > 0)
        std::printf("ratio per CPU second:            %.2f\n", appliedCpu / decodedCpu);
    const double filled = reporter.value("pushes_per_s", "BM_QuotePushesAppliedOnLoopbackFilled");
    if (filled > 0 && decoded > 0)
        std::printf("ratio with the snapshot filled:  %.2f\n", filled / decoded);
    benchmark::Shutdown();
    return 0;
}

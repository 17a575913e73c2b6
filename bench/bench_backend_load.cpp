// A good client's heartbeat round trip to the local back end (its own process, default limits)
// while one abusive client works on the same port from another thread:
//   quiet     nobody else
//   bombs     requests that inflate without end (64 KB on the wire, 64 MB of zeros), one per
//             connection, reconnecting at once after each is cut off
//   partial   60 connections, each holding a frame header announcing nearly the longest request
//             body and sending it a byte at a time
//   flood     connections opened and left idle, as fast as they are taken (refused past the cap)
//   guesses   eight clients guessing a member's trade password, each a new connection after three
//             wrong ones (its pace slows after that) and the member's lock turned off, so that
//             eight password hashes are always under way
//   reconnects eight TLS connections opened at once, closed as soon as they are encrypted, again
//             and again (each costs the back end a key exchange and a signature)
// The figure to hold: "p99_ms" and "max_ms" stay under 10 ms in every case (Release build).
#include "backend/BuildPaths.h"
#include "core/common/CommonTools.h"
#include "core/env/CipherSettings.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"
#include "proto/stock_order.pb.h"
#include "proto/QVAnyPacking.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

QSslConfiguration trustingTestCa()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(backend::buildTlsDir() + QStringLiteral("/ca.pem")));
    return tls;
}

std::unique_ptr<QSslSocket> connectTls(quint16 port)
{
    auto s = std::make_unique<QSslSocket>();
    s->setSslConfiguration(trustingTestCa());
    s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!s->waitForEncrypted(10000))
        return nullptr;
    return s;
}

// One heartbeat sent and its 4-byte answer read back: the round trip in milliseconds.
double heartbeatRoundTripMs(QSslSocket& socket)
{
    static const QByteArray beat = QByteArray::fromHex("42000000");
    QElapsedTimer t;
    t.start();
    socket.write(beat);
    socket.flush();
    while (socket.bytesAvailable() < 4)
        if (!socket.waitForReadyRead(10000))
            break;
    const double elapsed = double(t.nsecsElapsed()) / 1e6;
    socket.read(4);
    return elapsed;
}

QByteArray frameOf(int type, const std::string& id, bool compress = true)
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), compress);
}

// The back end's program beside this one's build folder, on free ports.
class Backend {
public:
    bool start()
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../backend/backend"));
        QStringList arguments{QStringLiteral("--ports"), QStringLiteral("0")};
        // ctest's smoke run only checks that every case runs: the small market starts at once.
        if (qEnvironmentVariableIsSet("QV_BENCH_SMOKE"))
            arguments << QStringLiteral("--universe") << QStringLiteral("small");
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(30000))
                return false;
        const QByteArray line = m_process.readLine();
        const qsizetype at = line.indexOf("\"platform\":");
        m_platform = quint16(line.mid(at + 11, line.indexOf(',', at) - at - 11).toUInt());
        const qsizetype c = line.indexOf("\"control\":");
        m_control = quint16(line.mid(c + 10, line.indexOf(',', c) - c - 10).toUInt());
        return m_platform != 0;
    }
    // A command to the control endpoint; whether it was answered 200.
    bool control(const QByteArray& path, const QByteArray& json) const
    {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), m_control);
        if (!s.waitForConnected(10000))
            return false;
        s.write("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
                + QByteArray::number(json.size()) + "\r\nConnection: close\r\n\r\n" + json);
        QByteArray answer;
        while (s.waitForReadyRead(10000))
            answer += s.readAll();
        return answer.startsWith("HTTP/1.1 200");
    }
    ~Backend()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    quint16 platform() const { return m_platform; }

private:
    QProcess m_process;
    quint16 m_platform = 0;
    quint16 m_control = 0;
};

enum Abuse { Quiet, Bombs, Partial, Flood, Guesses, Reconnects };

constexpr char kGuessSid[] = "bench-guess-sid";

// A trade unlock of the member's account with a wrong password, encrypted as the terminal does.
QByteArray wrongUnlock(int n)
{
    StockLoginRequest login;
    login.set_account("60000001");
    login.set_password(CommonTools::rsaEncryptWithPubKey(QStringLiteral("9%1").arg(n, 5, 10, QLatin1Char('0'))).toStdString());
    login.set_exchangetype("K");
    login.set_authtype("0");
    login.set_authparam("bench");
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(13));
    r.set_requestid("guess_" + std::to_string(n));
    r.set_sid(kGuessSid);
    qv::QVAnyPacking::pack(login, r.mutable_payload());
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
}

// Eight guessers on one thread, each with one guess under way at a time.
void guess(quint16 port, const std::atomic<bool>& stop)
{
    struct Guesser {
        std::unique_ptr<QSslSocket> socket;
        qv::SocketFrameReader reader;
        int answered = 0;
    };
    std::vector<Guesser> guessers(8);
    int n = 0;
    auto fresh = [&](Guesser& g) {
        g.socket = connectTls(port);
        g.reader = qv::SocketFrameReader();
        g.answered = 0;
        if (g.socket)
            g.socket->write(frameOf(5, "init") + wrongUnlock(++n));
    };
    for (auto& g : guessers)
        fresh(g);
    while (!stop) {
        for (auto& g : guessers) {
            if (!g.socket || g.socket->state() != QAbstractSocket::ConnectedState) {
                fresh(g);
                continue;
            }
            g.socket->waitForReadyRead(1);
            int answers = 0;
            g.reader.append(g.socket->readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                if (f.header.messageType == 2)
                    ++answers;
            });
            for (int i = 0; i < answers; ++i) {
                if (++g.answered <= 1)
                    continue; // the init
                if (g.answered <= 3)
                    g.socket->write(wrongUnlock(++n));
                else
                    fresh(g); // three wrong ones: a new connection is not slowed down
            }
        }
    }
}

void abuse(Abuse kind, quint16 port, const std::atomic<bool>& stop)
{
    const QByteArray bomb = [] {
        PBRequest r;
        r.set_requestmsgtype(static_cast<RequestMsgType>(5));
        r.set_requestid(std::string(64 * 1024 * 1024, '\0'));
        const QByteArray deflated = *qv::socketframe::zlibDeflate(QByteArray::fromStdString(r.SerializeAsString()));
        return qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 0, deflated.size())
            + deflated;
    }();
    if (kind == Guesses) {
        guess(port, stop);
        return;
    }
    std::vector<std::unique_ptr<QSslSocket>> held;
    while (!stop) {
        switch (kind) {
        case Quiet:
        case Guesses:
            QThread::msleep(10);
            break;
        case Reconnects: {
            std::vector<std::unique_ptr<QSslSocket>> wave;
            for (int i = 0; i < 8; ++i) {
                auto s = std::make_unique<QSslSocket>();
                s->setSslConfiguration(trustingTestCa());
                s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
                wave.push_back(std::move(s));
            }
            QElapsedTimer bound;
            bound.start();
            while (!stop && bound.elapsed() < 10000
                   && std::any_of(wave.begin(), wave.end(), [](const auto& s) {
                          return !s->isEncrypted() && s->state() != QAbstractSocket::UnconnectedState;
                      }))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            break;
        }
        case Bombs:
            if (auto s = connectTls(port)) {
                s->write(frameOf(5, "init") + bomb);
                s->waitForDisconnected(5000);
            }
            break;
        case Partial:
            if (held.size() < 60) {
                if (auto s = connectTls(port)) {
                    // Just within the longest request body the back end takes by default.
                    s->write(qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 1,
                                                          200 * 1024));
                    held.push_back(std::move(s));
                }
            } else {
                for (auto& s : held) {
                    s->write(QByteArray(1, 'x'));
                    s->flush();
                }
                QThread::msleep(1);
            }
            held.erase(std::remove_if(held.begin(), held.end(),
                                      [](const auto& s) { return s->state() != QAbstractSocket::ConnectedState; }),
                       held.end());
            break;
        case Flood:
            if (auto s = connectTls(port))
                held.push_back(std::move(s));
            held.erase(std::remove_if(held.begin(), held.end(),
                                      [](const auto& s) {
                                          s->waitForReadyRead(0);
                                          return s->state() != QAbstractSocket::ConnectedState;
                                      }),
                       held.end());
            break;
        }
    }
}

void BM_HeartbeatRoundTripUnderAbuse(benchmark::State& state)
{
    Backend backend;
    if (!backend.start()) {
        state.SkipWithError("the back end did not start");
        return;
    }
    auto good = connectTls(backend.platform());
    if (!good) {
        state.SkipWithError("no TLS connection");
        return;
    }
    good->write(frameOf(5, "init"));
    good->waitForReadyRead(10000);
    good->readAll();

    // The back end's own start (the day's market replayed, the first turns) is over before the
    // abuse starts: 50 quick heartbeats in a row, or 30 s.
    {
        QElapsedTimer warm;
        warm.start();
        for (int quick = 0; quick < 50 && warm.elapsed() < 30000;) {
            quick = heartbeatRoundTripMs(*good) < 2.0 ? quick + 1 : 0;
            QThread::msleep(2);
        }
    }
    const auto kind = static_cast<Abuse>(state.range(0));
    if (kind == Guesses
        && (!qv::CipherSettings::loadRsaPublicKeyFile(backend::buildTlsDir() + QStringLiteral("/trade_rsa_public.pem"))
            || !backend.control("/login/bind", R"({"sid":"bench-guess-sid","memberId":"80000001"})")
            || !backend.control("/login/lockout", R"({"failures":1000000000,"lockSeconds":1})"))) {
        state.SkipWithError("the guessers' session could not be set up");
        return;
    }
    std::atomic<bool> stop = false;
    QThread* abuser = QThread::create([kind, port = backend.platform(), &stop] { abuse(kind, port, stop); });
    abuser->start();
    QThread::msleep(500); // the abuse gets going

    std::vector<double> ms;
    for (auto _ : state) {
        const double elapsed = heartbeatRoundTripMs(*good);
        ms.push_back(elapsed);
        state.SetIterationTime(elapsed / 1000.0);
        QThread::msleep(2); // a heartbeat now and then, not a flood of them
    }
    stop = true;
    abuser->wait();
    delete abuser;
    if (good->state() != QAbstractSocket::ConnectedState)
        state.SkipWithError("the good client lost its connection");
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["max_ms"] = ms.back();
    }
}
BENCHMARK(BM_HeartbeatRoundTripUnderAbuse)
    ->ArgName("abuse")
    ->Arg(Quiet)
    ->Arg(Bombs)
    ->Arg(Partial)
    ->Arg(Flood)
    ->Arg(Guesses)
    ->Arg(Reconnects)
    ->UseManualTime()
    // ctest's run (QV_BENCH_SMOKE) only checks that every case runs: a few round trips each.
    ->Iterations(qEnvironmentVariableIsSet("QV_BENCH_SMOKE") ? 20 : 500)
    ->Unit(benchmark::kMillisecond);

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

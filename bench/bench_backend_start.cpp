// The back end's program from its start, on the full market, as a client that connects the
// moment the ports line comes sees it: the ports line, the first TLS handshake after it, the
// first market-wide CCASS answer (request 10069, the day's largest holding changes) asked right
// after the handshake, and the first quote asked with it (answered once the market is ready, the
// day replayed). Without --warm: nothing of the CCASS records is made before it is asked
// (the still market they are made over while the day is replayed is made from the replay's start).
// Where the records' making and the replay's threads are more than the processors (2 of them),
// the replay waits between its minutes while the records the 10069 answer reads are made: that
// answer comes sooner, the market's ready moment a little later.
// The market's clock starts at 11:00 of a Hong Kong Tuesday (the day's replay runs meanwhile, on
// a thread of its own, the full market), whatever the day the bench runs on.
// The argument: the processors the back end runs on (the first of those the bench may use; 0: all
// of them), so that one run shows a machine of two processors beside the whole machine.
// Targets in Release on 2 cores: the first handshake within a few tens of ms of the ports line,
// the 10069 answer within 1 s of it, the market ready within 2 s of the start.
// QV_BENCH_BACKEND names another build of the back end (to measure one against another).
#include "backend/BuildPaths.h"
#include "bench/BenchMain.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

#include <sched.h>

namespace {

QByteArray frame(int type, const std::string& id, const google::protobuf::Message* payload = nullptr)
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    if (payload)
        qv::QVAnyPacking::pack(*payload, r.mutable_payload());
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
}

// Reads answers until each of the request ids has one (or none comes in time): each id's code
// and the ms of the clock when it came (the codes of those not answered are left out).
void answersOf(QSslSocket& s, qv::SocketFrameReader& reader, const std::vector<std::string>& ids, const QElapsedTimer& clock,
               int timeoutMs, std::map<std::string, std::pair<int, double>>* out)
{
    QElapsedTimer t;
    t.start();
    while (out->size() < ids.size() && t.elapsed() < timeoutMs && s.state() == QAbstractSocket::ConnectedState) {
        if (!s.bytesAvailable() && !s.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - t.elapsed()))))
            break;
        reader.append(s.readAll(), [&](qv::SocketFrameReader::Frame&& f) {
            if (f.header.messageType != 2)
                return;
            const QByteArray body = f.header.uncompressed ? f.body : qv::socketframe::zlibInflate(f.body).value_or(QByteArray());
            PBResponse r;
            if (r.ParseFromArray(body.constData(), int(body.size()))
                && std::find(ids.begin(), ids.end(), r.requestid()) != ids.end())
                out->emplace(r.requestid(), std::make_pair(int(r.responsecode()), double(clock.elapsed())));
        });
    }
}

// The first `count` processors of those this program may run on.
cpu_set_t firstProcessors(int count)
{
    cpu_set_t mine, out;
    CPU_ZERO(&out);
    if (sched_getaffinity(0, sizeof(mine), &mine) != 0)
        return out;
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &mine)) {
            CPU_SET(cpu, &out);
            ++taken;
        }
    return out;
}

quint16 portOf(const QByteArray& line, const char* name)
{
    const QByteArray key = QByteArray("\"") + name + "\":";
    const qsizetype at = line.indexOf(key);
    return at < 0 ? 0 : quint16(line.mid(at + key.size(), line.indexOf(',', at) - at - key.size()).toUInt());
}

void BM_BackendStartToFirstAnswers(benchmark::State& state)
{
    const int processors = int(state.range(0));
    const cpu_set_t pinned = firstProcessors(processors);
    for (auto _ : state) {
        QProcess backend;
        if (processors > 0)
            backend.setChildProcessModifier([&pinned] { sched_setaffinity(0, sizeof(pinned), &pinned); });
        const QString other = qEnvironmentVariable("QV_BENCH_BACKEND");
        backend.setProgram(other.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../backend/backend") : other);
        backend.setArguments({QStringLiteral("--ports"), QStringLiteral("0"), QStringLiteral("--clock-time"),
                              QStringLiteral("2026-12-29T11:00:00+08:00"), QStringLiteral("--market-seed"),
                              QStringLiteral("11")});
        backend.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        backend.start();
        if (!backend.waitForStarted(10000)) {
            state.SkipWithError("the back end did not start");
            return;
        }
        while (!backend.canReadLine())
            if (!backend.waitForReadyRead(60000)) {
                state.SkipWithError("no ports line");
                return;
            }
        const QByteArray line = backend.readLine();
        const double portsMs = double(clock.elapsed());
        clock.restart();
        QSslSocket s;
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(backend::buildTlsDir() + QStringLiteral("/ca.pem")));
        s.setSslConfiguration(tls);
        s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), portOf(line, "quote"));
        const bool encrypted = s.waitForEncrypted(60000);
        const double handshakeMs = double(clock.elapsed());
        qv::SocketFrameReader reader;
        ShareholdingChangeListRequest ask;
        for (int type = 1; type <= 4; ++type)
            ask.add_types(type);
        ask.set_limit(20);
        HqBasicDataQueryBasicRequest quote;
        quote.set_securitycode("00700.HK");
        s.write(frame(5, "init") + frame(10069, "ccass", &ask) + frame(31, "quote", &quote));
        std::map<std::string, std::pair<int, double>> answers;
        if (encrypted)
            answersOf(s, reader, {"init", "ccass", "quote"}, clock, 120000, &answers);
        backend.terminate();
        backend.waitForFinished(10000);
        const auto ccass = answers.find("ccass"), ready = answers.find("quote");
        if (ccass == answers.end() || ccass->second.first != 0 || ready == answers.end()) {
            state.SkipWithError("10069 or the quote was not answered");
            return;
        }
        state.counters["ports_line_ms"] = portsMs;
        state.counters["first_handshake_ms"] = handshakeMs;
        state.counters["first_10069_ms"] = ccass->second.second;
        // From the program's start: the market's ready moment as the first client sees it.
        state.counters["market_ready_ms"] = portsMs + ready->second.second;
    }
    state.SetLabel(processors > 0 ? std::to_string(processors) + " processors" : "all processors");
}
BENCHMARK(BM_BackendStartToFirstAnswers)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}

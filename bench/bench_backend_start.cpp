// The back end's program from its start, on the full market, as a client that connects the
// moment the ports line comes sees it: the ports line, the first TLS handshake after it, and the
// first market-wide CCASS answer (request 10069, the day's largest holding changes) asked right
// after the handshake. Without --warm: nothing of the CCASS records is made before it is asked
// (the still market they are made over while the day is replayed is made from the replay's start).
// The market's clock starts at 11:00 of a Hong Kong Tuesday (the day's replay runs meanwhile, on
// a thread of its own, the full market), whatever the day the bench runs on.
// Measure on two cores (`taskset -c A,B`).
// Targets in Release on 2 cores: the first handshake within a few tens of ms of the ports line,
// the 10069 answer within 1 s of it.
// QV_BENCH_BACKEND names another build of the back end (to measure one against another).
#include "backend/BuildPaths.h"
#include "bench/BenchMain.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>

#include <benchmark/benchmark.h>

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

// Waits for the answer to the request id; its code, or -1 when none comes in time.
int answerOf(QSslSocket& s, qv::SocketFrameReader& reader, const std::string& id, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    int code = -1;
    bool got = false;
    while (!got && t.elapsed() < timeoutMs && s.state() == QAbstractSocket::ConnectedState) {
        if (!s.bytesAvailable() && !s.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - t.elapsed()))))
            break;
        reader.append(s.readAll(), [&](qv::SocketFrameReader::Frame&& f) {
            if (f.header.messageType != 2)
                return;
            const QByteArray body = f.header.uncompressed ? f.body : qv::socketframe::zlibInflate(f.body).value_or(QByteArray());
            PBResponse r;
            if (r.ParseFromArray(body.constData(), int(body.size())) && r.requestid() == id) {
                got = true;
                code = r.responsecode();
            }
        });
    }
    return code;
}

quint16 portOf(const QByteArray& line, const char* name)
{
    const QByteArray key = QByteArray("\"") + name + "\":";
    const qsizetype at = line.indexOf(key);
    return at < 0 ? 0 : quint16(line.mid(at + key.size(), line.indexOf(',', at) - at - key.size()).toUInt());
}

void BM_BackendStartToFirstAnswers(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess backend;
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
        s.write(frame(5, "init") + frame(10069, "ccass", &ask));
        const int init = encrypted ? answerOf(s, reader, "init", 60000) : -1;
        const int ccass = init == 0 ? answerOf(s, reader, "ccass", 120000) : -1;
        const double ccassMs = double(clock.elapsed());
        backend.terminate();
        backend.waitForFinished(10000);
        if (ccass != 0) {
            state.SkipWithError("10069 was not answered");
            return;
        }
        state.counters["ports_line_ms"] = portsMs;
        state.counters["first_handshake_ms"] = handshakeMs;
        state.counters["first_10069_ms"] = ccassMs;
    }
}
BENCHMARK(BM_BackendStartToFirstAnswers)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}

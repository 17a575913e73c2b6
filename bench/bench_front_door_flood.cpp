// Twenty good clients of the local back end (its own process, default limits), each a member
// session on the platform port and on HTTPS from 127.0.0.1, while ten addresses with no account
// (127.0.0.101-110) work on the front door at once:
//   churn       TLS connections to the socket ports opened and closed as soon as they are
//               encrypted, eight at a time
//   garbage     a connection to one of the three socket ports that sends 3,000 random bytes
//   sessionless a quote connection initialised without a session that asks 32 things at a time
//   forms       signed HTTPS forms without a session, eight at a time on one connection
//   logins      wrong logins of numbers no member has, each on a new HTTPS connection
// Each good client sends a heartbeat every 20 ms and every fifth time a signed preference query
// over its own HTTPS connection. Two cases, each on a fresh back end: quiet (the good clients
// alone) and flood (from a program of its own). Counters: heartbeat_p50/p99/max_ms, https_p50/p99/max_ms, the good clients'
// lost answers, what the flood got done (flood_*), and the machine's one-minute load average at
// the start and at the end of the measurement with the number of processors (load_start,
// load_end, cpus), the back end's own largest late turn of its event loop over the measurement
// (backend_gap_ms, the processor time its thread ran in it, the turns late by 100 ms or more),
// how often the strangers' work there gave way to a member's request (backend_members_first) and
// how much its log grew (backend_log_kb): figures taken on a busy machine say little on their own. The figures to hold,
// measured in Release: under the flood the good heartbeat's p99 within 5 ms and the HTTPS p99
// within 20 ms.
//   QV_FLOOD_SECONDS  the measurement's length in seconds (default 60; ctest's run: 2)
//   QV_BENCH_BACKEND_ARGS  more options for the back end, space-separated
//   QV_FLOOD_KEEP_LOG  a file to keep the back end's log in (else it goes with the run); each
//                      good answer lost is told on standard error with its moment, to be read
//                      beside it
#include "backend/BuildPaths.h"
#include "core/common/CommonTools.h"
#include "core/env/CipherSettings.h"
#include "core/env/CryptoPrimitives.h"
#include "core/env/QVChannelSettings.h"
#include "bench/FormSigner.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <unistd.h>

using qv::bench::FormSigner;

namespace {

QSslConfiguration floodTls()
{
    static const QSslConfiguration tls = [] {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setCaCertificates(QSslCertificate::fromPath(backend::buildTlsDir() + QStringLiteral("/ca.pem")));
        return c;
    }();
    return tls;
}

std::unique_ptr<QSslSocket> tlsFrom(const QString& source, quint16 port, int timeoutMs)
{
    auto s = std::make_unique<QSslSocket>();
    s->setSslConfiguration(floodTls());
    if (!s->bind(QHostAddress(source), 0))
        return nullptr;
    s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!s->waitForEncrypted(timeoutMs))
        return nullptr;
    return s;
}

QByteArray requestFrame(int type, const std::string& id, const std::string& sid = {})
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    if (!sid.empty())
        r.set_sid(sid);
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toDouble();
}

struct Ports {
    quint16 socket[3] = {0, 0, 0};
    quint16 https = 0;
    quint16 control = 0;
    QString channel;
};

// The back end's program beside this one's build folder, on free ports, with the small market.
class FloodBackend {
public:
    bool start()
    {
        const QString other = qEnvironmentVariable("QV_BENCH_BACKEND");
        m_process.setProgram(other.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../backend/backend") : other);
        // QV_BENCH_BACKEND_ARGS: more of its options, space-separated (e.g. "--tls-handshake-threads 0"
        // for the handshakes on its event loop).
        m_process.setArguments(QStringList{QStringLiteral("--ports"), QStringLiteral("0"), QStringLiteral("--universe"), QStringLiteral("small")}
                               + qEnvironmentVariable("QV_BENCH_BACKEND_ARGS").split(u' ', Qt::SkipEmptyParts));
        m_keep = qEnvironmentVariable("QV_FLOOD_KEEP_LOG");
        static int runs = 0; // each case's back end a log of its own: FILE.1, FILE.2, ...
        m_log = !m_keep.isEmpty() ? m_keep + u'.' + QString::number(++runs)
                                  : QDir::temp().filePath(QStringLiteral("bench_front_door_flood_%1.log").arg(QCoreApplication::applicationPid()));
        m_process.setStandardErrorFile(m_log);
        // A session of its own, as a server on a machine of its own: where the scheduler groups a
        // session's threads, the clients' hundred threads would otherwise share one group with
        // the back end and take its processor time from it.
        m_process.setChildProcessModifier([] { ::setsid(); });
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return false;
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(60000))
                return false;
        const QJsonObject a = QJsonDocument::fromJson(m_process.readLine()).object();
        m_ports.socket[0] = quint16(a.value(u"platform").toInt());
        m_ports.socket[1] = quint16(a.value(u"quote").toInt());
        m_ports.socket[2] = quint16(a.value(u"push").toInt());
        m_ports.https = quint16(a.value(u"https").toInt());
        m_ports.control = quint16(a.value(u"control").toInt());
        m_ports.channel = a.value(u"channel").toString();
        return m_ports.socket[0] && m_ports.https && m_ports.control;
    }
    const Ports& ports() const { return m_ports; }
    bool control(const QByteArray& path, const QByteArray& json) const
    {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), m_ports.control);
        if (!s.waitForConnected(10000))
            return false;
        s.write("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
                + QByteArray::number(json.size()) + "\r\nConnection: close\r\n\r\n" + json);
        // The answer's head is enough: the endpoint may keep the connection open after it.
        QByteArray answer;
        while (!answer.contains("\r\n\r\n") && s.waitForReadyRead(10000))
            answer += s.readAll();
        return answer.startsWith("HTTP/1.1 200");
    }
    // The JSON a GET of the control endpoint answers (empty when none comes).
    QJsonObject controlGet(const QByteArray& path) const
    {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), m_ports.control);
        if (!s.waitForConnected(10000))
            return {};
        s.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        while (s.waitForReadyRead(10000) || s.bytesAvailable() > 0) {
            answer += s.readAll();
            const qsizetype head = answer.indexOf("\r\n\r\n");
            const qsizetype at = head < 0 ? -1 : answer.left(head).toLower().indexOf("content-length:");
            if (at >= 0 && answer.size() >= head + 4 + answer.mid(at + 15, answer.indexOf("\r\n", at) - at - 15).trimmed().toLongLong())
                break;
        }
        const qsizetype head = answer.indexOf("\r\n\r\n");
        return head < 0 ? QJsonObject() : QJsonDocument::fromJson(answer.mid(head + 4)).object();
    }
    // The size of its log so far.
    qint64 logBytes() const { return QFileInfo(m_log).size(); }
    ~FloodBackend()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        if (!m_log.isEmpty() && m_keep.isEmpty())
            QFile::remove(m_log);
    }

private:
    QProcess m_process;
    Ports m_ports;
    QString m_log;
    QString m_keep;
};


QByteArray postOf(const QByteArray& path, const QByteArray& body)
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
         + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Reads `count` whole answers (by their Content-Length) from a kept-alive connection; false when
// the connection ends or nothing comes within the time.
bool readAnswers(QSslSocket& s, int count, int timeoutMs)
{
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (count > 0) {
        const qsizetype head = got.indexOf("\r\n\r\n");
        if (head >= 0) {
            const qsizetype at = got.left(head).toLower().indexOf("content-length:");
            const qint64 length = at < 0 ? 0 : got.mid(at + 15, got.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
            if (got.size() >= head + 4 + length) {
                got.remove(0, head + 4 + length);
                --count;
                continue;
            }
        }
        if (t.elapsed() >= timeoutMs || s.state() != QAbstractSocket::ConnectedState)
            return false;
        if (!s.bytesAvailable() && !s.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - t.elapsed()))))
            return false;
        got += s.readAll();
    }
    return true;
}

enum Phase { Warming, Measuring, Stopping };

struct Shared {
    Ports ports;
    const FormSigner* signer = nullptr;
    std::atomic<int> phase = Warming;
    std::mutex lock;
    std::vector<double> beatMs, httpsMs;
    int beatsLost = 0, httpsLost = 0, goodReconnects = 0;
    std::atomic<quint64> floodHandshakes = 0, floodRequests = 0, floodForms = 0, floodLogins = 0, floodGarbage = 0;
};

// A good answer lost, told with its moment (UTC, as the back end's log has it) and how its
// connection stood, to be read beside the back end's log.
void tellLost(int client, const char* what, double waitedMs, const QSslSocket& s)
{
    std::fprintf(stderr, "%s lost: good client %d's %s after %.1f ms (connection %s, error %d)\n",
                 QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8().constData(), client, what, waitedMs,
                 s.state() == QAbstractSocket::ConnectedState ? "open" : "closed", int(s.error()));
}

void goodClient(int n, Shared& shared)
{
    const std::string sid = "door-good-" + std::to_string(n);
    const QString home = QStringLiteral("127.0.0.1");
    std::unique_ptr<QSslSocket> beat, web;
    std::vector<double> beats, posts;
    int beatsLost = 0, postsLost = 0, reconnects = 0;
    static const QByteArray heartbeat = QByteArray::fromHex("42000000");
    qv::SocketFrameReader reader;
    for (int turn = 0; shared.phase != Stopping; ++turn) {
        const bool measuring = shared.phase == Measuring;
        if (!beat || beat->state() != QAbstractSocket::ConnectedState) {
            reconnects += beat != nullptr;
            beat = tlsFrom(home, shared.ports.socket[0], 10000);
            if (beat) {
                beat->write(requestFrame(5, "init", sid));
                beat->waitForReadyRead(10000);
                beat->readAll();
            }
        }
        if (beat) {
            QElapsedTimer t;
            t.start();
            beat->write(heartbeat);
            beat->flush();
            bool got = false;
            while (!got && t.elapsed() < 5000 && beat->state() == QAbstractSocket::ConnectedState) {
                if (!beat->bytesAvailable() && !beat->waitForReadyRead(int(std::max<qint64>(1, 5000 - t.elapsed()))))
                    break;
                reader.append(beat->readAll(), [&](qv::SocketFrameReader::Frame&& f) { got = got || f.header.messageType == 0; });
            }
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (measuring) {
                if (got)
                    beats.push_back(ms);
                else
                    ++beatsLost;
            }
            if (!got)
                tellLost(n, "heartbeat", ms, *beat);
            if (!got)
                beat.reset();
        }
        if (turn % 5 == 0) {
            if (!web || web->state() != QAbstractSocket::ConnectedState) {
                reconnects += web != nullptr;
                web = tlsFrom(home, shared.ports.https, 10000);
            }
            if (web) {
                const QByteArray request = postOf("/memberpref/queryPref",
                                                  shared.signer->body({{QStringLiteral("prefType"), QStringLiteral("1")}},
                                                                      QString::fromStdString(sid)));
                QElapsedTimer t;
                t.start();
                web->write(request);
                web->flush();
                const bool ok = readAnswers(*web, 1, 5000);
                const double ms = double(t.nsecsElapsed()) / 1e6;
                if (measuring) {
                    if (ok)
                        posts.push_back(ms);
                    else
                        ++postsLost;
                }
                if (!ok)
                    tellLost(n, "https", ms, *web);
                if (!ok)
                    web.reset();
            }
        }
        QThread::msleep(20);
    }
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.beatMs.insert(shared.beatMs.end(), beats.begin(), beats.end());
    shared.httpsMs.insert(shared.httpsMs.end(), posts.begin(), posts.end());
    shared.beatsLost += beatsLost;
    shared.httpsLost += postsLost;
    shared.goodReconnects += reconnects;
}

enum FloodKind { Churn, Garbage, Sessionless, Forms, Logins, FloodKinds };

void flood(FloodKind kind, const QString& source, Shared& shared)
{
    const Ports& ports = shared.ports;
    std::unique_ptr<QSslSocket> kept;
    QRandomGenerator random(quint32(qHash(source)) ^ quint32(kind));
    quint64 n = 0;
    while (shared.phase != Stopping) {
        switch (kind) {
        case Churn: {
            std::vector<std::unique_ptr<QSslSocket>> wave;
            for (int i = 0; i < 8; ++i) {
                auto s = std::make_unique<QSslSocket>();
                s->setSslConfiguration(floodTls());
                s->bind(QHostAddress(source), 0);
                s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), ports.socket[i % 3]);
                wave.push_back(std::move(s));
            }
            QElapsedTimer bound;
            bound.start();
            while (shared.phase != Stopping && bound.elapsed() < 5000
                   && std::any_of(wave.begin(), wave.end(), [](const auto& s) {
                          return !s->isEncrypted() && s->state() != QAbstractSocket::UnconnectedState;
                      }))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            for (const auto& s : wave)
                shared.floodHandshakes += s->isEncrypted();
            break;
        }
        case Garbage:
            if (auto s = tlsFrom(source, ports.socket[n++ % 3], 2000)) {
                QByteArray bytes(3000, Qt::Uninitialized);
                for (char& c : bytes)
                    c = char(random.bounded(256));
                s->write(bytes);
                s->flush();
                s->waitForDisconnected(1000);
                ++shared.floodGarbage;
            }
            break;
        case Sessionless: {
            if (!kept || kept->state() != QAbstractSocket::ConnectedState) {
                kept = tlsFrom(source, ports.socket[1], 2000);
                if (!kept)
                    break;
                kept->write(requestFrame(5, "init"));
            }
            QByteArray burst;
            for (int i = 0; i < 32; ++i)
                burst += requestFrame(i % 2 ? 4 : 12, std::to_string(++n).insert(0, 1, 's'));
            kept->write(burst);
            kept->flush();
            qv::SocketFrameReader reader;
            int answers = 0;
            QElapsedTimer bound;
            bound.start();
            while (answers < 32 && bound.elapsed() < 2000 && kept->state() == QAbstractSocket::ConnectedState) {
                if (!kept->bytesAvailable() && !kept->waitForReadyRead(100))
                    continue;
                reader.append(kept->readAll(), [&](qv::SocketFrameReader::Frame&& f) { answers += f.header.messageType == 2; });
            }
            shared.floodRequests += quint64(answers);
            break;
        }
        case Forms: {
            if (!kept || kept->state() != QAbstractSocket::ConnectedState) {
                kept = tlsFrom(source, ports.https, 2000);
                if (!kept)
                    break;
            }
            QByteArray batch;
            for (int i = 0; i < 8; ++i)
                batch += postOf(i % 2 ? "/app/config/systemCurrentTime" : "/dict/country/getTelCodeListV2", shared.signer->body({}));
            kept->write(batch);
            kept->flush();
            if (readAnswers(*kept, 8, 3000))
                shared.floodForms += 8;
            else
                kept.reset();
            break;
        }
        case Logins:
            if (auto s = tlsFrom(source, ports.https, 2000)) {
                const QJsonObject form{{QStringLiteral("account"), QStringLiteral("139%1").arg(random.bounded(100000000), 8, 10, QLatin1Char('0'))},
                                       {QStringLiteral("password"), CommonTools::rsaEncryptWithPubKey(QStringLiteral("Wrong999"))},
                                       {QStringLiteral("countryCode"), QStringLiteral("CHN")},
                                       {QStringLiteral("deviceNo"), QStringLiteral("flood")},
                                       {QStringLiteral("apiVersion"), QStringLiteral("2")}};
                s->write(postOf("/passport/login", shared.signer->body(form)));
                s->flush();
                if (readAnswers(*s, 1, 5000))
                    ++shared.floodLogins;
            }
            break;
        case FloodKinds:
            return;
        }
    }
}

double percentileOf(std::vector<double>& v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

void BM_GoodClientsBesideFlood(benchmark::State& state)
{
    const bool smoke = qEnvironmentVariableIsSet("QV_BENCH_SMOKE");
    const bool flooded = state.range(0) != 0;
    const int seconds = smoke ? 2 : std::max(1, qEnvironmentVariableIsSet("QV_FLOOD_SECONDS") ? qEnvironmentVariableIntValue("QV_FLOOD_SECONDS") : 60);
    const int goodClients = smoke ? 4 : 20;
    const int addresses = smoke ? 2 : 10;
    FloodBackend backend;
    if (!backend.start()) {
        state.SkipWithError("the back end did not start");
        return;
    }
    const FormSigner signer(backend.ports().channel, u'f');
    if (!signer.ready() || !qv::CipherSettings::loadRsaPublicKeyFile(backend::buildTlsDir() + QStringLiteral("/trade_rsa_public.pem"))) {
        state.SkipWithError("no channel key or trade key");
        return;
    }
    for (int i = 0; i < goodClients; ++i)
        if (!backend.control("/login/bind", QStringLiteral(R"({"sid":"door-good-%1","memberId":"8000000%2"})")
                                                .arg(i)
                                                .arg(i % 2 ? 1 : 6)
                                                .toUtf8())) {
            state.SkipWithError("the good clients' sessions could not be made");
            return;
        }
    Shared shared;
    shared.ports = backend.ports();
    shared.signer = &signer;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < goodClients; ++i)
        threads.emplace_back(QThread::create([i, &shared] { goodClient(i, shared); }));
    for (auto& t : threads)
        t->start();
    // The flood runs in a program of its own, in a session of its own: its threads neither share
    // a scheduling group with the good clients (whose round trips would wait for them) nor with
    // the back end.
    QProcess flooder;
    if (flooded) {
        const Ports& p = backend.ports();
        flooder.setProgram(QCoreApplication::applicationFilePath());
        flooder.setArguments({QStringLiteral("--flood"), QString::number(p.socket[0]), QString::number(p.socket[1]),
                              QString::number(p.socket[2]), QString::number(p.https), p.channel, QString::number(addresses)});
        flooder.setChildProcessModifier([] { ::setsid(); });
        flooder.start();
        if (!flooder.waitForStarted(10000)) {
            state.SkipWithError("the flood did not start");
            shared.phase = Stopping;
            for (auto& t : threads)
                t->wait();
            return;
        }
    }
    QThread::msleep(smoke ? 500 : 3000); // the clients are connected and the flood is under way
    double loadStart = 0;
    for (auto _ : state) {
        loadStart = loadAverage();
        backend.control("/loop/watch-reset", "{}");
        const qint64 logBefore = backend.logBytes();
        shared.phase = Measuring;
        QThread::sleep(seconds);
        state.SetIterationTime(seconds);
        // The back end's own view of the measurement: its event loop's largest late turn, and
        // how much its log grew.
        const QJsonObject budgets = backend.controlGet("/socket/budgets");
        const QJsonObject gap = budgets.value(u"loopGap").toObject();
        // How often the strangers' work gave way to a member's request waiting to be read (since
        // the back end's start).
        state.counters["backend_members_first"] = budgets.value(u"membersFirst").toDouble();
        state.counters["backend_gap_ms"] = gap.value(u"largestMs").toDouble();
        state.counters["backend_gap_cpu_ms"] = gap.value(u"largestCpuMs").toDouble();
        state.counters["backend_gaps_over_100ms"] = gap.value(u"over100Ms").toDouble();
        state.counters["backend_log_kb"] = double(backend.logBytes() - logBefore) / 1024;
    }
    const double loadEnd = loadAverage();
    if (flooded) {
        // Its counts, once it has stopped.
        flooder.closeWriteChannel();
        flooder.waitForFinished(60000);
        const QJsonObject counts = QJsonDocument::fromJson(flooder.readAllStandardOutput().trimmed().split('\n').constLast()).object();
        shared.floodHandshakes = quint64(counts.value(u"handshakes").toDouble());
        shared.floodRequests = quint64(counts.value(u"requests").toDouble());
        shared.floodForms = quint64(counts.value(u"forms").toDouble());
        shared.floodLogins = quint64(counts.value(u"logins").toDouble());
        shared.floodGarbage = quint64(counts.value(u"garbage").toDouble());
    }
    shared.phase = Stopping;
    for (auto& t : threads)
        t->wait();
    state.counters["heartbeat_p50_ms"] = percentileOf(shared.beatMs, 0.5);
    state.counters["heartbeat_p99_ms"] = percentileOf(shared.beatMs, 0.99);
    state.counters["heartbeat_max_ms"] = shared.beatMs.empty() ? 0 : shared.beatMs.back();
    state.counters["heartbeats"] = double(shared.beatMs.size());
    state.counters["https_p50_ms"] = percentileOf(shared.httpsMs, 0.5);
    state.counters["https_p99_ms"] = percentileOf(shared.httpsMs, 0.99);
    state.counters["https_max_ms"] = shared.httpsMs.empty() ? 0 : shared.httpsMs.back();
    state.counters["good_lost"] = shared.beatsLost + shared.httpsLost;
    state.counters["good_reconnects"] = shared.goodReconnects;
    state.counters["flood_handshakes"] = double(shared.floodHandshakes);
    state.counters["flood_requests"] = double(shared.floodRequests);
    state.counters["flood_forms"] = double(shared.floodForms);
    state.counters["flood_logins"] = double(shared.floodLogins);
    state.counters["flood_garbage"] = double(shared.floodGarbage);
    state.counters["load_start"] = loadStart;
    state.counters["load_end"] = loadEnd;
    state.counters["cpus"] = double(QThread::idealThreadCount());
}
BENCHMARK(BM_GoodClientsBesideFlood)->ArgName("flood")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

// The flood alone: --flood PLATFORM QUOTE PUSH HTTPS CHANNEL_FILE ADDRESSES, until its standard
// input ends; then a line of what it got done.
int floodAlone(const QStringList& args)
{
    Shared shared;
    for (int c = 0; c < 3; ++c)
        shared.ports.socket[c] = quint16(args.value(2 + c).toUInt());
    shared.ports.https = quint16(args.value(5).toUInt());
    const FormSigner signer(args.value(6), u'x'); // nonces of its own: the good clients sign with 'f'
    if (!signer.ready() || !qv::CipherSettings::loadRsaPublicKeyFile(backend::buildTlsDir() + QStringLiteral("/trade_rsa_public.pem")))
        return 1;
    shared.signer = &signer;
    shared.phase = Measuring;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int a = 0; a < args.value(7).toInt(); ++a)
        for (int k = 0; k < FloodKinds; ++k)
            threads.emplace_back(QThread::create([a, k, &shared] { flood(FloodKind(k), QStringLiteral("127.0.0.%1").arg(101 + a), shared); }));
    for (auto& t : threads)
        t->start();
    char byte = 0;
    while (::read(0, &byte, 1) > 0) {
    }
    shared.phase = Stopping;
    for (auto& t : threads)
        t->wait();
    std::printf("%s\n", QJsonDocument(QJsonObject{{QStringLiteral("handshakes"), double(shared.floodHandshakes)},
                                                  {QStringLiteral("requests"), double(shared.floodRequests)},
                                                  {QStringLiteral("forms"), double(shared.floodForms)},
                                                  {QStringLiteral("logins"), double(shared.floodLogins)},
                                                  {QStringLiteral("garbage"), double(shared.floodGarbage)}})
                            .toJson(QJsonDocument::Compact)
                            .constData());
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--flood") == 0)
        return floodAlone(app.arguments());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

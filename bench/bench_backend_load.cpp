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
//
// BM_GoodClientUnderFrontDoorAttack: a good member's login (HTTPS, its own device, address
// 127.0.0.1), its heartbeat on a connection of its session and a probe of what the attack aims
// at, while one attacker works (source addresses 127.0.0.x stand for separate clients):
//   codes      a stranger (127.0.0.2) asks for the member's codes and tries five wrong ones, again
//              and again; probe: the member asks for a code with its session
//   lockout    wrong logins of the member from 127.0.0.2-6
//   guesser    wrong logins of the member every 10 ms from the member's own address
//   idle       64 connections of the member's address initialised without a session, held
//   halfsent   eight connections of the member's address each holding 1 MB of a frame;
//              probe: a whole 786 KB request from that address
//   reconnect  eight TLS connections of the member's address opened and closed again and again;
//              probe: a new connection's handshake
//   hashes     another member's right-password logins in a loop from eight addresses
//   global     16 addresses each holding 64 connections with 128 KB of a frame; probe: a
//              connection from a 17th; "rss_kept_mb": what the back end still holds once they closed
//   checks     another member, logged in, checks its right trade password (request 101) on eight
//              connections again and again
//   reconnect48 as reconnect, 48 connections a wave
// Counters: login_ms and login_ok (the share of logins let in), unlock_ms (the member's trade
// unlock on a new connection of its session, the request alone), heartbeat_ms, probe_ms and
// probe_ok. The figures to hold: login_ok and probe_ok stay 1 in every case, login_ms within a
// few ms of the quiet case but under reconnect (the address's handshakes are shared), and
// rss_kept_mb well under the 128 MB the attack held.
#include "bench/BenchRun.h"
#include "backend/BuildPaths.h"
#include "core/common/CommonTools.h"
#include "core/env/CipherSettings.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/envelope.pb.h"
#include "proto/stock_account.pb.h"
#include "proto/stock_order.pb.h"
#include "proto/QVAnyPacking.h"

#include "core/env/CryptoPrimitives.h"
#include "core/env/QVChannelSettings.h"
#include "bench/FormSigner.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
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

using Signer = qv::bench::FormSigner;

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
        // QV_BENCH_BACKEND names another build of the back end (to measure one against another).
        const QString other = qEnvironmentVariable("QV_BENCH_BACKEND");
        m_process.setProgram(other.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../backend/backend") : other);
        QStringList arguments{QStringLiteral("--ports"), QStringLiteral("0")};
        // ctest's smoke run only checks that every case runs: the small market starts at once.
        if (qEnvironmentVariableIsSet("QV_BENCH_SMOKE"))
            arguments << QStringLiteral("--universe") << QStringLiteral("small");
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        // Its log holds the one-time codes it sends (it has no phone); kept while it runs.
        m_log = QDir::temp().filePath(QStringLiteral("bench_backend_load_%1.log").arg(QCoreApplication::applicationPid()));
        m_process.setStandardErrorFile(m_log);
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
        const qsizetype h = line.indexOf("\"https\":");
        m_https = quint16(line.mid(h + 8, line.indexOf(',', h) - h - 8).toUInt());
        const qsizetype ch = line.indexOf("\"channel\":\"");
        m_channel = QString::fromUtf8(line.mid(ch + 11, line.indexOf('"', ch + 11) - ch - 11));
        return m_platform != 0;
    }
    quint16 https() const { return m_https; }
    // The last one-time code the back end sent the member (empty when none within two seconds of
    // asking).
    QString lastCode(const QString& member, int before) const
    {
        const QRegularExpression re(QStringLiteral("auth code type \\d+ for member %1: (\\d{6})").arg(member));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 2000) {
            QFile f(m_log);
            QStringList codes;
            if (f.open(QIODevice::ReadOnly))
                for (auto it = re.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
                    codes << it.next().captured(1);
            if (codes.size() > before)
                return codes.constLast();
            QThread::msleep(5);
        }
        return {};
    }
    int codesSent(const QString& member) const
    {
        const QRegularExpression re(QStringLiteral("auth code type \\d+ for member %1: ").arg(member));
        QFile f(m_log);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        int n = 0;
        for (auto it = re.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext(); it.next())
            ++n;
        return n;
    }
    QString channelFile() const { return m_channel; }
    // The back end's resident memory in MB (0 when unknown).
    double residentMb() const
    {
        QFile f(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmRSS:"))
                return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        return 0;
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
        if (!m_log.isEmpty())
            QFile::remove(m_log);
    }
    quint16 platform() const { return m_platform; }

private:
    QProcess m_process;
    quint16 m_platform = 0;
    quint16 m_control = 0;
    quint16 m_https = 0;
    QString m_channel;
    QString m_log;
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


// ---- the front door ----

std::unique_ptr<QSslSocket> connectTlsFrom(const QString& source, quint16 port, int timeoutMs = 10000)
{
    auto s = std::make_unique<QSslSocket>();
    s->setSslConfiguration(trustingTestCa());
    if (!s->bind(QHostAddress(source), 0))
        return nullptr;
    s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!s->waitForEncrypted(timeoutMs))
        return nullptr;
    return s;
}


// One POST over a new connection from the source address; the answer's JSON (empty on failure).
QJsonObject httpsPost(quint16 port, const QString& source, const QByteArray& path, const QByteArray& body, int timeoutMs = 10000)
{
    auto s = connectTlsFrom(source, port, timeoutMs);
    if (!s)
        return {};
    s->write("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
             + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const qsizetype head = got.indexOf("\r\n\r\n");
        if (head >= 0) {
            const qsizetype at = got.toLower().indexOf("content-length:");
            const qint64 length = got.mid(at + 15, got.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
            if (got.size() >= head + 4 + length)
                return QJsonDocument::fromJson(got.mid(head + 4, length)).object();
        }
        if (!s->waitForReadyRead(int(std::max<qint64>(1, timeoutMs - t.elapsed()))))
            break;
        got += s->readAll();
    }
    return {};
}

QString respCodeOf(const QJsonObject& answer)
{
    return answer.value(u"ro").toObject().value(u"respCode").toString();
}

QJsonObject loginForm(const char* mobile, const char* password, const QString& device)
{
    return {{QStringLiteral("account"), QString::fromLatin1(mobile)},
            {QStringLiteral("password"), CommonTools::rsaEncryptWithPubKey(QString::fromLatin1(password))},
            {QStringLiteral("countryCode"), QStringLiteral("CHN")},
            {QStringLiteral("deviceNo"), device},
            {QStringLiteral("apiVersion"), QStringLiteral("2")}};
}

QJsonObject codeForm(const QString& code = {})
{
    QJsonObject f{{QStringLiteral("type"), QStringLiteral("17")},   {QStringLiteral("countryCode"), QStringLiteral("0086")},
                  {QStringLiteral("mobile"), QStringLiteral("13800000001")}, {QStringLiteral("email"), QString()},
                  {QStringLiteral("authWay"), QStringLiteral("0")}};
    if (!code.isEmpty())
        f.insert(QStringLiteral("code"), code);
    return f;
}

enum FrontDoorAttack { FdQuiet, FdCodes, FdLockout, FdGuesser, FdIdle, FdHalfSent, FdReconnect, FdHashes, FdGlobal, FdChecks, FdReconnect48 };

// A request with a session and a payload, framed.
QByteArray frameWith(int type, const std::string& id, const QString& sid, const google::protobuf::Message& payload)
{
    PBRequest r;
    r.set_requestmsgtype(static_cast<RequestMsgType>(type));
    r.set_requestid(id);
    r.set_sid(sid.toStdString());
    qv::QVAnyPacking::pack(payload, r.mutable_payload());
    return qv::socketframe::buildFrame(qv::socketframe::kRequest, QByteArray::fromStdString(r.SerializeAsString()), true);
}

// Sends the bytes and waits for the next answer frame (pushes passed over); false when none comes.
bool answered(QSslSocket& s, const QByteArray& bytes, int timeoutMs = 10000)
{
    s.write(bytes);
    s.flush();
    qv::SocketFrameReader reader;
    bool got = false;
    QElapsedTimer t;
    t.start();
    while (!got && t.elapsed() < timeoutMs && s.state() == QAbstractSocket::ConnectedState) {
        if (!s.bytesAvailable() && !s.waitForReadyRead(int(std::max<qint64>(1, timeoutMs - t.elapsed()))))
            break;
        reader.append(s.readAll(), [&](qv::SocketFrameReader::Frame&& f) { got = got || f.header.messageType == 2; });
    }
    return got;
}

struct Ports {
    quint16 platform;
    quint16 https;
};

// Connections of the sources held open, each with the bytes written once it is encrypted;
// remade when the back end closes one.
void holdConnections(const Ports& ports, const QStringList& sources, int perSource, const QByteArray& bytes,
                     const std::atomic<bool>& stop)
{
    std::vector<std::pair<QString, std::unique_ptr<QSslSocket>>> held;
    for (const QString& source : sources)
        for (int i = 0; i < perSource; ++i)
            held.emplace_back(source, nullptr);
    while (!stop) {
        bool made = false;
        for (auto& [source, socket] : held) {
            if (stop)
                break;
            if (socket && socket->state() == QAbstractSocket::ConnectedState) {
                socket->waitForReadyRead(0);
                socket->readAll();
                continue;
            }
            socket = connectTlsFrom(source, ports.platform, 2000);
            if (socket) {
                socket->write(bytes);
                socket->flush();
                made = true;
            }
        }
        if (!made)
            QThread::msleep(5);
    }
}

void frontDoorAttack(FrontDoorAttack kind, const Ports& ports, const Signer& signer, const std::atomic<bool>& stop)
{
    const QString home = QStringLiteral("127.0.0.1");
    switch (kind) {
    case FdQuiet:
        while (!stop)
            QThread::msleep(10);
        return;
    case FdCodes:
        while (!stop) {
            httpsPost(ports.https, QStringLiteral("127.0.0.2"), "/passport/sms/auth-code/send", signer.body(codeForm()));
            for (int i = 0; i < 5 && !stop; ++i)
                httpsPost(ports.https, QStringLiteral("127.0.0.2"), "/passport/sms/auth-code/use", signer.body(codeForm(QStringLiteral("000001"))));
        }
        return;
    case FdLockout:
        for (int n = 0; !stop; ++n)
            httpsPost(ports.https, QStringLiteral("127.0.0.%1").arg(2 + n % 5), "/passport/login",
                      signer.body(loginForm("13800000001", "Wrong999", QStringLiteral("evil"))));
        return;
    case FdGuesser:
        while (!stop) {
            httpsPost(ports.https, home, "/passport/login", signer.body(loginForm("13800000001", "Wrong999", QStringLiteral("guesser"))));
            QThread::msleep(10);
        }
        return;
    case FdIdle:
        holdConnections(ports, {home}, 64, frameOf(5, "init"), stop);
        return;
    case FdHalfSent:
        holdConnections(ports, {home}, 8,
                        qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 1, 1040000)
                            + QByteArray(1000000, 'h'),
                        stop);
        return;
    case FdReconnect:
    case FdReconnect48:
        while (!stop) {
            std::vector<std::unique_ptr<QSslSocket>> wave;
            for (int i = 0; i < (kind == FdReconnect48 ? 48 : 8); ++i) {
                auto s = std::make_unique<QSslSocket>();
                s->setSslConfiguration(trustingTestCa());
                s->bind(QHostAddress(home), 0);
                s->connectToHostEncrypted(QStringLiteral("127.0.0.1"), ports.platform);
                wave.push_back(std::move(s));
            }
            QElapsedTimer bound;
            bound.start();
            while (!stop && bound.elapsed() < 10000
                   && std::any_of(wave.begin(), wave.end(), [](const auto& s) {
                          return !s->isEncrypted() && s->state() != QAbstractSocket::UnconnectedState;
                      }))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return;
    case FdHashes: {
        // Eight logins of another member under way at once, each from its own address.
        std::vector<QThread*> threads;
        for (int i = 0; i < 8; ++i) {
            threads.push_back(QThread::create([i, &ports, &signer, &stop] {
                while (!stop)
                    httpsPost(ports.https, QStringLiteral("127.0.0.%1").arg(3 + i), "/passport/login",
                              signer.body(loginForm("13800000002", "Demo2345", QStringLiteral("other-%1").arg(i))));
            }));
            threads.back()->start();
        }
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        return;
    }
    case FdChecks: {
        const QString sid = httpsPost(ports.https, QStringLiteral("127.0.0.3"), "/passport/login",
                                      signer.body(loginForm("13800000002", "Demo2345", QStringLiteral("checker"))))
                                .value(u"sid")
                                .toString();
        std::vector<QThread*> threads;
        for (int i = 0; i < 8; ++i) {
            threads.push_back(QThread::create([i, sid, &ports, &stop] {
                std::unique_ptr<QSslSocket> s;
                for (int n = 0; !stop; ++n) {
                    if (!s || s->state() != QAbstractSocket::ConnectedState) {
                        s = connectTlsFrom(QStringLiteral("127.0.0.3"), ports.platform, 2000);
                        if (!s || !answered(*s, frameOf(5, "init"))) {
                            QThread::msleep(5);
                            continue;
                        }
                    }
                    StockPwdCheckRequest check;
                    check.set_account("60000002");
                    check.set_password(CommonTools::rsaEncryptWithPubKey(QStringLiteral("135790")).toStdString());
                    (void)answered(*s, frameWith(101, std::to_string(i).insert(0, 1, 'c').append(1, '_').append(std::to_string(n)), sid, check));
                }
            }));
            threads.back()->start();
        }
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        return;
    }
    case FdGlobal: {
        QStringList sources;
        for (int i = 0; i < 16; ++i)
            sources << QStringLiteral("127.0.1.%1").arg(i + 1);
        holdConnections(ports, sources, 64,
                        qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, 1, 1040000)
                            + QByteArray(128 * 1024, 'g'),
                        stop);
        return;
    }
    }
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

void BM_GoodClientUnderFrontDoorAttack(benchmark::State& state)
{
    Backend backend;
    if (!backend.start()) {
        state.SkipWithError("the back end did not start");
        return;
    }
    const Signer signer(backend.channelFile(), u'b');
    if (!signer.ready() || !qv::CipherSettings::loadRsaPublicKeyFile(backend::buildTlsDir() + QStringLiteral("/trade_rsa_public.pem"))) {
        state.SkipWithError("no channel key or trade key");
        return;
    }
    const Ports ports{backend.platform(), backend.https()};
    const QString home = QStringLiteral("127.0.0.1");
    const QString device = QStringLiteral("bench-good");
    // The member has logged in from its device before.
    const QJsonObject first = httpsPost(ports.https, home, "/passport/login", signer.body(loginForm("13800000001", "Demo1234", device)));
    const QString sid = first.value(u"sid").toString();
    auto good = connectTlsFrom(home, ports.platform);
    if (sid.isEmpty() || !good) {
        state.SkipWithError("the good client could not log in");
        return;
    }
    good->write(frameOf(5, "init"));
    good->waitForReadyRead(10000);
    good->readAll();
    const double rssBefore = backend.residentMb();

    const auto kind = static_cast<FrontDoorAttack>(state.range(0));
    std::atomic<bool> stop = false;
    QThread* attacker = QThread::create([kind, ports, &signer, &stop] { frontDoorAttack(kind, ports, signer, stop); });
    attacker->start();
    QThread::msleep(2000); // the attack gets going

    std::vector<double> loginMs, unlockMs, beatMs, probeMs;
    int loginsOk = 0, probesOk = 0, n = 0;
    const QByteArray note = frameOf(5, std::string(786494, 'n'), false);
    for (auto _ : state) {
        ++n;
        QElapsedTimer t;
        t.start();
        const QJsonObject login = httpsPost(ports.https, home, "/passport/login", signer.body(loginForm("13800000001", "Demo1234", device)));
        loginMs.push_back(double(t.nsecsElapsed()) / 1e6);
        const QString newSid = login.value(u"sid").toString();
        loginsOk += respCodeOf(login) == u"0000";
        // The trade unlock on a new connection of the new session: the request's answer alone.
        if (auto u = connectTlsFrom(home, ports.platform, 10000); u && !newSid.isEmpty() && answered(*u, frameOf(5, "init"))) {
            StockLoginRequest unlock;
            unlock.set_account("60000001");
            unlock.set_password(CommonTools::rsaEncryptWithPubKey(QStringLiteral("246810")).toStdString());
            unlock.set_exchangetype("K");
            unlock.set_authtype("0");
            unlock.set_authparam(device.toStdString());
            t.restart();
            unlockMs.push_back(answered(*u, frameWith(13, "unlock", newSid, unlock)) ? double(t.nsecsElapsed()) / 1e6 : 10000.0);
        }
        if (good->state() != QAbstractSocket::ConnectedState) {
            good = connectTlsFrom(home, ports.platform);
            if (good) {
                good->write(frameOf(5, "init"));
                good->waitForReadyRead(5000);
                good->readAll();
            }
        }
        beatMs.push_back(good ? heartbeatRoundTripMs(*good) : 10000.0);
        t.restart();
        bool ok = false;
        switch (kind) {
        case FdCodes: {
            // The member asks with its session and types the code it got.
            const QString session = newSid.isEmpty() ? sid : newSid;
            const QString member = QStringLiteral("80000001");
            const int before = backend.codesSent(member);
            if (respCodeOf(httpsPost(ports.https, home, "/passport/sms/auth-code/send", signer.body(codeForm(), session))) != u"0000")
                break;
            const QString code = backend.lastCode(member, before);
            ok = !code.isEmpty()
              && respCodeOf(httpsPost(ports.https, home, "/passport/sms/auth-code/use", signer.body(codeForm(code), session))) == u"0000";
            break;
        }
        case FdIdle:
        case FdReconnect:
        case FdReconnect48:
        case FdGlobal:
            if (auto s = connectTlsFrom(kind == FdGlobal ? QStringLiteral("127.0.2.1") : home, ports.platform, 10000)) {
                s->write(frameOf(5, "init"));
                ok = s->waitForReadyRead(5000);
            }
            break;
        case FdHalfSent:
            if (auto s = connectTlsFrom(home, ports.platform, 10000)) {
                s->write(frameOf(5, "init") + note);
                qv::SocketFrameReader reader;
                int answers = 0;
                QElapsedTimer bound;
                bound.start();
                while (answers < 2 && bound.elapsed() < 10000 && s->state() == QAbstractSocket::ConnectedState)
                    if (s->waitForReadyRead(1000))
                        reader.append(s->readAll(), [&](qv::SocketFrameReader::Frame&& f) { answers += f.header.messageType == 2; });
                ok = answers == 2;
            }
            break;
        default:
            ok = true;
            break;
        }
        probeMs.push_back(double(t.nsecsElapsed()) / 1e6);
        probesOk += ok;
        state.SetIterationTime(loginMs.back() / 1000.0);
    }
    stop = true;
    attacker->wait();
    delete attacker;
    state.counters["login_ms"] = percentile(loginMs, 0.5);
    state.counters["login_p90_ms"] = percentile(loginMs, 0.9);
    state.counters["login_ok"] = n ? double(loginsOk) / n : 0;
    state.counters["unlock_ms"] = percentile(unlockMs, 0.5);
    state.counters["unlock_p90_ms"] = percentile(unlockMs, 0.9);
    state.counters["heartbeat_ms"] = percentile(beatMs, 0.5);
    state.counters["heartbeat_p99_ms"] = percentile(beatMs, 0.99);
    state.counters["probe_ms"] = percentile(probeMs, 0.5);
    state.counters["probe_ok"] = n ? double(probesOk) / n : 0;
    if (kind == FdGlobal) {
        QThread::msleep(3000); // the attacker's connections are gone
        state.counters["rss_kept_mb"] = backend.residentMb() - rssBefore;
    }
}
BENCHMARK(BM_GoodClientUnderFrontDoorAttack)
    ->ArgName("attack")
    ->DenseRange(FdQuiet, FdReconnect48)
    ->UseManualTime()
    ->Iterations(qEnvironmentVariableIsSet("QV_BENCH_SMOKE") ? 2 : 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks(argc, argv);
}

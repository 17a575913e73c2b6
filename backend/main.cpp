// The local back end: serves the terminal's socket protocol and HTTPS API on 127.0.0.1 from a
// simulated market and accounts.
#include "backend/BackendServer.h"
#include "backend/push/LivePushService.h"
#include "backend/ccass/CcassService.h"
#include "backend/BuildPaths.h"
#include "backend/https/LoopShare.h"
#include "backend/https/LoopWatch.h"
#include "backend/https/StrangerLog.h"
#include "core/diagnostics/QVReportRedaction.h"
#include "core/env/CryptoPrimitives.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QTimer>
#include <QSocketNotifier>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <limits>
#include <cstdio>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

bool parsePort(const QString& text, quint16* port)
{
    bool ok = false;
    const uint v = text.toUInt(&ok);
    if (!ok || v > 65535)
        return false;
    *port = static_cast<quint16>(v);
    return true;
}
} // namespace

int main(int argc, char* argv[])
{
    // Before any TLS: the cipher library's state outlives the worker threads that end at exit.
    qv::CryptoPrimitives::keepLibraryStateUntilExit();
#ifdef __GLIBC__
    // Blocks of 256 KB and more (request buffers, inflated bodies, answers) are mapped on their
    // own and go back to the system when freed: otherwise the allocator's threshold rises after
    // the first such block is freed, and the memory that many clients' large requests took
    // stays with the process after they are gone.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Setting that threshold also fixes the one at which the free top of the heap goes back to
    // the system (128 KB by default), and many small clients' requests and answers come and go
    // across it: the heap shrank and grew again all the time (a system call and fresh pages each
    // time, a large part of the loop's time under a crowd of clients). Up to this much stays.
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
#endif
    // Every log line passes the secret redaction before it is written anywhere. Before that, the
    // tally of what clients without a member session make the log say: the first few lines of a
    // kind from an address go on, the rest are counted (and cost no redaction), told at the minute.
    qv::installRedactingMessageHandler();
    backend::installStrangerLog();
    QCoreApplication app(argc, argv);
    QTimer logSummary;
    QObject::connect(&logSummary, &QTimer::timeout, [] { backend::summariseStrangerLog(); });
    logSummary.start(int(backend::LogTally::Limits{}.intervalMs));
    QCoreApplication::setApplicationName(QStringLiteral("backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local back end of the terminal (loopback only)."));
    parser.addHelpOption();
    const QCommandLineOption portsOpt(QStringLiteral("ports"),
        QStringLiteral("Five ports platform,quote,push,https,control; a single 0 picks free ports."),
        QStringLiteral("list"), QStringLiteral("0"));
    const QCommandLineOption dataOpt(QStringLiteral("data-dir"), QStringLiteral("Folder of the simulated data."),
                                     QStringLiteral("dir"), backend::buildDataDir());
    const QCommandLineOption tlsOpt(QStringLiteral("tls-dir"), QStringLiteral("Folder of server.pem and server.key."),
                                    QStringLiteral("dir"), backend::buildTlsDir());
    const QCommandLineOption reportOpt(QStringLiteral("report-dir"),
                                       QStringLiteral("Folder for uploaded crash reports (default: a temporary folder)."),
                                       QStringLiteral("dir"));
    // The live market's clock: simulated seconds per real second, a start moment (ISO 8601) and
    // the random seed; read by the market itself.
    const QCommandLineOption speedOpt(QStringLiteral("clock-speed"), QStringLiteral("Market clock speed factor."),
                                      QStringLiteral("factor"));
    const QCommandLineOption timeOpt(QStringLiteral("clock-time"), QStringLiteral("Market clock start (ISO 8601)."),
                                     QStringLiteral("moment"));
    const QCommandLineOption seedOpt(QStringLiteral("market-seed"), QStringLiteral("Seed of the market's random walk."),
                                     QStringLiteral("seed"));
    // The universe: the checked-in securities alone ("small", what tests take) or with the
    // generated market of real size ("full", the default).
    const QCommandLineOption universeOpt(QStringLiteral("universe"),
                                         QStringLiteral("Universe size: small (the checked-in securities) or full (default)."),
                                         QStringLiteral("size"), QStringLiteral("full"));
    const QCommandLineOption handshakeOpt(QStringLiteral("handshake-timeout"),
                                          QStringLiteral("Milliseconds a client has to finish its TLS handshake (default 10000)."),
                                          QStringLiteral("ms"));
    const QCommandLineOption handshakeRateOpt(
        QStringLiteral("handshakes-per-second"),
        QStringLiteral("TLS handshakes one client address may start a second over every port, after a burst of %1; "
                       "further ones wait their turn (default %2, 0: no pacing).")
            .arg(int(backend::HandshakePace::kBurst))
            .arg(backend::HandshakePace::kDefaultPerSecond),
        QStringLiteral("n"));
    const QCommandLineOption handshakeThreadsOpt(
        QStringLiteral("tls-handshake-threads"),
        QStringLiteral("Threads that run the TLS handshakes of clients without a member session, off the event loop, besides "
                       "one for the addresses of members (default %1, 0: every handshake on the event loop).")
            .arg(backend::HandshakeThreads::kDefaultCount),
        QStringLiteral("n"));
    const QCommandLineOption strangerShareOpt(
        QStringLiteral("stranger-loop-share"),
        QStringLiteral("Milliseconds a second of the event loop that clients without a member session may take together "
                       "(TLS handshakes, socket and HTTPS requests); their further handshakes and requests wait, each address in turn "
                       "(default %1, 0: no bound).")
            .arg(backend::LoopShare::kDefaultMsPerSecond),
        QStringLiteral("ms"));
    // What one client may take of the back end (0 turns a figure off); the defaults suit a
    // broker's front end, tests narrow them.
    const backend::SocketService::Limits socketDefaults;
    const QCommandLineOption connectionsOpt(
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("Open connections per client address on the socket ports together (default %1).")
            .arg(socketDefaults.maxConnectionsPerAddress),
        QStringLiteral("n"));
    const QCommandLineOption httpsConnectionsOpt(
        QStringLiteral("max-https-connections-per-address"),
        QStringLiteral("Open HTTPS connections per client address; at the cap an idle one gives way (default %1).")
            .arg(backend::HttpsService::kDefaultConnectionsPerAddress),
        QStringLiteral("n"));
    const QCommandLineOption sessionConnectionsOpt(
        QStringLiteral("max-connections-per-session"),
        QStringLiteral("Socket connections one member session may hold; a newer one closes its quietest (default %1).")
            .arg(socketDefaults.maxConnectionsPerSession),
        QStringLiteral("n"));
    const QCommandLineOption httpsSessionConnectionsOpt(
        QStringLiteral("max-https-connections-per-session"),
        QStringLiteral("HTTPS connections one member session may hold; a newer one closes its quietest (default %1).")
            .arg(backend::HttpsService::kDefaultConnectionsPerSession),
        QStringLiteral("n"));
    const QCommandLineOption replayShareOpt(
        QStringLiteral("replay-forms-per-owner"),
        QStringLiteral("Signed forms the replay guard remembers of one member session, or of one address without one "
                       "(default %1).")
            .arg(backend::ReplayGuard::kDefaultShare),
        QStringLiteral("n"));
    const QCommandLineOption initTimeoutOpt(
        QStringLiteral("init-timeout-ms"),
        QStringLiteral("A socket connection not initialised this long is closed (default %1).").arg(socketDefaults.initTimeoutMs),
        QStringLiteral("ms"));
    const QCommandLineOption requestBytesOpt(
        QStringLiteral("max-request-bytes"),
        QStringLiteral("Longest socket request body as sent (default %1).").arg(socketDefaults.maxRequestBytes),
        QStringLiteral("bytes"));
    const QCommandLineOption inflatedBytesOpt(
        QStringLiteral("max-inflated-bytes"),
        QStringLiteral("Longest a socket request body may inflate to (default %1).").arg(socketDefaults.maxInflatedBytes),
        QStringLiteral("bytes"));
    const QCommandLineOption bufferedBytesOpt(
        QStringLiteral("max-buffered-bytes-per-address"),
        QStringLiteral("Bytes of incomplete socket requests one client address may hold over its connections (default %1).")
            .arg(socketDefaults.maxBufferedBytesPerAddress),
        QStringLiteral("bytes"));
    const QCommandLineOption bodyBytesOpt(
        QStringLiteral("max-body-bytes"),
        QStringLiteral("Longest HTTPS request body outside uploads (default %1).").arg(backend::HttpsService::kDefaultBodyLimit),
        QStringLiteral("bytes"));
    const QCommandLineOption idleTimeoutOpt(
        QStringLiteral("https-idle-timeout-ms"),
        QStringLiteral("An HTTPS connection idle this long is closed (default %1).").arg(backend::HttpsService::kDefaultIdleTimeoutMs),
        QStringLiteral("ms"));
    const QCommandLineOption sessionlessIdleOpt(
        QStringLiteral("sessionless-idle-timeout-ms"),
        QStringLiteral("A socket connection without a member session that sends nothing this long is closed (default %1).")
            .arg(socketDefaults.idleTimeoutMs),
        QStringLiteral("ms"));
    const QCommandLineOption sessionlessOpt(
        QStringLiteral("max-sessionless-per-address"),
        QStringLiteral("Socket connections without a member session per client address; a newer one closes the oldest "
                       "(default %1).")
            .arg(socketDefaults.maxUnauthenticatedPerAddress),
        QStringLiteral("n"));
    const QCommandLineOption totalConnectionsOpt(
        QStringLiteral("max-connections"),
        QStringLiteral("Open connections of all client addresses together, socket ports together and HTTPS apart; at the cap "
                       "one without a member session, of the address or session holding the most, gives way (default %1).")
            .arg(socketDefaults.maxConnections),
        QStringLiteral("n"));
    const QCommandLineOption totalBufferedOpt(
        QStringLiteral("max-buffered-bytes"),
        QStringLiteral("Bytes of incomplete socket requests of all client addresses together (default %1).")
            .arg(socketDefaults.maxBufferedBytes),
        QStringLiteral("bytes"));
    // ./run's: the whole market's CCASS records are made in the background from the start, so the
    // first CCASS screen a user opens answers at once (tests leave it off and ask what they need).
    const QCommandLineOption warmOpt(QStringLiteral("warm"),
                                     QStringLiteral("Make the market-wide CCASS records in the background from the start."));
    const QCommandLineOption delistedOpt(
        QStringLiteral("seed-delisted-watchlist-stock"),
        QStringLiteral("Seed members' first watchlists with a stock the market has delisted (tests of the invalid-stock path)."));
    const QCommandLineOption stateOpt(
        QStringLiteral("state-dir"),
        QStringLiteral("Folder where the member services keep what members saved (chart drawings, screening plans) across restarts "
                       "(default: nothing kept), and where the market keeps its older finished days' minutes while it runs "
                       "(default: a temporary file)."),
        QStringLiteral("dir"));
    parser.addOptions({portsOpt, dataOpt, tlsOpt, reportOpt, stateOpt, speedOpt, timeOpt, seedOpt, connectionsOpt, initTimeoutOpt,
                       requestBytesOpt, inflatedBytesOpt, bufferedBytesOpt, bodyBytesOpt, idleTimeoutOpt, handshakeOpt,
                       handshakeRateOpt, universeOpt, warmOpt, sessionlessIdleOpt, sessionlessOpt, totalConnectionsOpt,
                       totalBufferedOpt, httpsConnectionsOpt, sessionConnectionsOpt, httpsSessionConnectionsOpt,
                       replayShareOpt, delistedOpt, strangerShareOpt, handshakeThreadsOpt});
    parser.process(app);

    backend::BackendPorts ports;
    const QStringList list = parser.value(portsOpt).split(u',');
    if (list.size() == 5) {
        quint16* targets[5] = {&ports.platform, &ports.quote, &ports.push, &ports.https, &ports.control};
        for (int i = 0; i < 5; ++i) {
            if (!parsePort(list[i].trimmed(), targets[i])) {
                std::fprintf(stderr, "backend: bad port '%s'\n", qPrintable(list[i]));
                return 2;
            }
        }
    } else if (!(list.size() == 1 && list[0].trimmed() == u"0")) {
        std::fprintf(stderr, "backend: --ports takes 0 or five comma-separated ports\n");
        return 2;
    }

    if (::pipe(g_signalPipe) != 0)
        return 1;
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    QSocketNotifier notifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });

    // Every TLS server of the back end takes the handshake bound when it is made.
    if (parser.isSet(handshakeOpt)) {
        bool ok = false;
        const int ms = parser.value(handshakeOpt).toInt(&ok);
        if (!ok || ms <= 0) {
            std::fprintf(stderr, "backend: --handshake-timeout takes a positive number of milliseconds\n");
            return 2;
        }
        backend::GuardedSslServer::setDefaultHandshakeTimeout(ms);
    }
    if (parser.isSet(handshakeRateOpt)) {
        bool ok = false;
        const int perSecond = parser.value(handshakeRateOpt).toInt(&ok);
        if (!ok || perSecond < 0) {
            std::fprintf(stderr, "backend: --handshakes-per-second takes a count from 0\n");
            return 2;
        }
        backend::HandshakePace::instance().setPerSecond(perSecond);
    }
    if (parser.isSet(handshakeThreadsOpt)) {
        bool ok = false;
        const int n = parser.value(handshakeThreadsOpt).toInt(&ok);
        if (!ok || n < 0 || n > 16) {
            std::fprintf(stderr, "backend: --tls-handshake-threads takes a count from 0 to 16\n");
            return 2;
        }
        backend::HandshakeThreads::instance().setCount(n);
    }
    {
        bool ok = true;
        const int ms = parser.isSet(strangerShareOpt) ? parser.value(strangerShareOpt).toInt(&ok)
                                                      : backend::LoopShare::kDefaultMsPerSecond;
        if (!ok || ms < 0 || ms > 1000) {
            std::fprintf(stderr, "backend: --stranger-loop-share takes milliseconds from 0 to 1000\n");
            return 2;
        }
        backend::LoopShare::instance().setMsPerSecond(ms);
    }
    backend::UniverseSize universe = backend::UniverseSize::Full;
    if (!backend::parseUniverseSize(parser.value(universeOpt), &universe)) {
        std::fprintf(stderr, "backend: --universe takes small or full\n");
        return 2;
    }
    // Heavy work (large bodies inflated, market-wide records) runs on the global pool: half the
    // processors at most, so that however many clients keep it busy the event loop has
    // processors of its own. Password hashes run on threads of their own (PasswordHashes).
    QThreadPool::globalInstance()->setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
    backend::BackendServer server;
    server.setReportDir(parser.value(reportOpt));
    server.setStateDir(parser.value(stateOpt));
    server.setUniverse(universe);
    server.setSeedDelistedWatchlistStock(parser.isSet(delistedOpt));
    backend::SocketService::Limits limits = socketDefaults;
    const auto count = [&parser](const QCommandLineOption& option, qint64 fallback, qint64* out) {
        if (!parser.isSet(option)) {
            *out = fallback;
            return true;
        }
        bool ok = false;
        *out = parser.value(option).toLongLong(&ok);
        if (!ok || *out < 0 || *out > std::numeric_limits<int>::max()) {
            std::fprintf(stderr, "backend: --%s takes a count from 0 to %d\n", qPrintable(option.names().constFirst()),
                         std::numeric_limits<int>::max());
            return false;
        }
        return true;
    };
    qint64 connections = 0, initTimeout = 0, requestBytes = 0, inflatedBytes = 0, bufferedBytes = 0, bodyBytes = 0,
           idleTimeout = 0, sessionlessIdle = 0, sessionless = 0, totalConnections = 0, totalBuffered = 0,
           httpsConnections = 0, sessionConnections = 0, httpsSessionConnections = 0, replayShare = 0;
    if (!count(connectionsOpt, limits.maxConnectionsPerAddress, &connections)
        || !count(initTimeoutOpt, limits.initTimeoutMs, &initTimeout)
        || !count(requestBytesOpt, limits.maxRequestBytes, &requestBytes)
        || !count(inflatedBytesOpt, limits.maxInflatedBytes, &inflatedBytes)
        || !count(bufferedBytesOpt, limits.maxBufferedBytesPerAddress, &bufferedBytes)
        || !count(bodyBytesOpt, backend::HttpsService::kDefaultBodyLimit, &bodyBytes)
        || !count(idleTimeoutOpt, backend::HttpsService::kDefaultIdleTimeoutMs, &idleTimeout)
        || !count(sessionlessIdleOpt, limits.idleTimeoutMs, &sessionlessIdle)
        || !count(sessionlessOpt, limits.maxUnauthenticatedPerAddress, &sessionless)
        || !count(totalConnectionsOpt, limits.maxConnections, &totalConnections)
        || !count(totalBufferedOpt, limits.maxBufferedBytes, &totalBuffered)
        || !count(httpsConnectionsOpt, backend::HttpsService::kDefaultConnectionsPerAddress, &httpsConnections)
        || !count(sessionConnectionsOpt, limits.maxConnectionsPerSession, &sessionConnections)
        || !count(httpsSessionConnectionsOpt, backend::HttpsService::kDefaultConnectionsPerSession, &httpsSessionConnections)
        || !count(replayShareOpt, backend::ReplayGuard::kDefaultShare, &replayShare))
        return 2;
    limits.maxConnectionsPerAddress = int(connections);
    limits.initTimeoutMs = int(initTimeout);
    limits.maxRequestBytes = quint32(requestBytes);
    limits.maxInflatedBytes = qsizetype(inflatedBytes);
    limits.maxBufferedBytesPerAddress = qsizetype(bufferedBytes);
    limits.idleTimeoutMs = int(sessionlessIdle);
    limits.maxUnauthenticatedPerAddress = int(sessionless);
    limits.maxConnections = int(totalConnections);
    limits.maxBufferedBytes = qsizetype(totalBuffered);
    limits.maxConnectionsPerSession = int(sessionConnections);
    server.sockets().setLimits(limits);
    server.https().setMaxConnectionsPerAddress(int(httpsConnections));
    server.https().setMaxConnectionsPerSession(int(httpsSessionConnections));
    server.https().setReplayShare(qsizetype(replayShare));
    server.https().setMaxConnections(int(totalConnections));
    server.https().setBodyLimit(bodyBytes);
    server.https().setIdleTimeoutMs(int(idleTimeout));
    QString error;
    if (!server.start(ports, parser.value(dataOpt), parser.value(tlsOpt), &error)) {
        std::fprintf(stderr, "backend: %s\n", qPrintable(error));
        return 1;
    }
    if (parser.isSet(warmOpt))
        // After the live market's first turn, which sets the market's day.
        // Once the market is ready (the CCASS records read its price history).
        QTimer::singleShot(0, &server, [&server] {
            if (auto* push = server.findChild<backend::LivePushService*>())
                push->whenReady(&server, [&server] { backend::ccass::warmCcass(server); });
            else
                backend::ccass::warmCcass(server);
        });
    const QByteArray line = QJsonDocument(server.announcement()).toJson(QJsonDocument::Compact);
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);

    backend::LoopWatch::start();
    const int rc = QCoreApplication::exec();
    backend::LoopWatch::stop();
    backend::summariseStrangerLog(); // what the last minute counted
    return rc;
}

/*
 * Measures server latency, either by running the system ping tool and reading its summary or by
 * timing a TCP connect, and gives both in the same five-text form. pingForIpList spreads the runs
 * over a thread pool of its own, calls the given prober from the workers and gathers the results
 * in one table keyed by host. SystemNodeProber is the prober that joins the two methods: it pings
 * first and turns to TCP only when pinging is not possible. Failures travel as empty lists or a
 * status, not as exceptions.
 */
#include "net/nodes/QVNetWorkChecker.h"

#include "core/base/QVLogging.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThreadPool>

#include "core/base/QVThreadHop.h"

#include <mutex>

#include <cmath>

QStringList QVNetWorkChecker::systemPingTools()
{
    return {QStringLiteral("/usr/bin/ping"), QStringLiteral("/bin/ping"), QStringLiteral("/sbin/ping"),
            QStringLiteral("/usr/sbin/ping")};
}

QString QVNetWorkChecker::findPingTool(const QStringList& candidates)
{
    for (const QString& path : candidates) {
        const QFileInfo info(path);
        // Relative paths are refused, so the working directory has no say in which program is
        // started.
        if (info.isAbsolute() && info.isFile() && info.isExecutable())
            return info.filePath();
    }
    return {};
}

bool QVNetWorkChecker::isValidHost(const QString& host)
{
    // A leading hyphen is refused because the text becomes an argument of the ping tool, where it
    // could read as an option. 253 characters is the longest textual DNS name.
    if (host.isEmpty() || host.size() > 253 || host.startsWith(u'-'))
        return false;
    QHostAddress address;
    // Literal addresses are accepted first, since the colons of IPv6 would not pass the name
    // pattern.
    if (address.setAddress(host))
        return true;
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,62})(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,62}))*\\.?$"));
    return name.match(host).hasMatch();
}

std::optional<QStringList> QVNetWorkChecker::parsePingOutput(const QByteArray& output)
{
    const QString text = QString::fromUtf8(output);
    const qsizetype at = text.indexOf(QStringLiteral("statistics ---"));
    if (at < 0)
        return std::nullopt;
    // 14 is the length of "statistics ---". Searching only behind it keeps the per-reply lines out
    // of the matches.
    const QString summary = text.mid(at + 14);
    // Linux: "3 packets transmitted, 3 received, 0% packet loss"; BSD: "3 packets received, 0.0% packet loss".
    static const QRegularExpression loss(QStringLiteral("([0-9]+(?:\\.[0-9]+)?)% packet loss"));
    // Linux: "rtt min/avg/max/mdev = a/b/c/d ms"; BSD: "round-trip min/avg/max/stddev = a/b/c/d ms".
    static const QRegularExpression times(
        QStringLiteral("min/avg/max/(?:mdev|stddev) = ([0-9.]+)/([0-9.]+)/([0-9.]+)/([0-9.]+) ms"));
    const auto l = loss.match(summary);
    const auto t = times.match(summary);
    // When no reply came back, the tool prints a loss but no times line, so total loss yields no
    // result instead of a run with 100 percent.
    if (!l.hasMatch() || !t.hasMatch())
        return std::nullopt;
    // The loss is printed before the times but goes last: "0% packet loss" with "= 1.0/2.0/3.0/0.5
    // ms" gives 1.0, 2.0, 3.0, 0.5, 0.
    return QStringList{t.captured(1), t.captured(2), t.captured(3), t.captured(4), l.captured(1)};
}

bool QVNetWorkChecker::isNotPermittedOutput(const QByteArray& errorOutput)
{
    return errorOutput.contains("Operation not permitted") || errorOutput.contains("Permission denied")
           || errorOutput.contains("socket: ");
}

QVNetWorkChecker::PingOutcome QVNetWorkChecker::pingAddress(const QString& address, int count, double timeout)
{
    return pingAddress(findPingTool(systemPingTools()), address, count, timeout);
}

QVNetWorkChecker::PingOutcome QVNetWorkChecker::pingAddress(const QString& tool, const QString& address, int count,
                                                            double timeout)
{
    PingOutcome outcome;
    if (!isValidHost(address)) {
        qCWarning(lcNet).noquote() << "ping refused, not a host name or address:" << address;
        return outcome;
    }
    // A missing tool is reported as NotPermitted, not Failed, because that status is what makes
    // SystemNodeProber try TCP.
    if (tool.isEmpty()) {
        outcome.status = PingStatus::NotPermitted;
        return outcome;
    }
    // Rounded up to whole seconds and at least 1, so 0.2 becomes 1 and 1.5 becomes 2.
    const int waitSeconds = std::max(1, int(std::ceil(timeout)));
    QProcess process;
    process.setProgram(tool);
    // "-n" skips reverse name lookups, and "--" ends the options so that the address can only be
    // read as an operand.
    process.setArguments({QStringLiteral("-n"), QStringLiteral("-c"), QString::number(std::max(1, count)),
                          QStringLiteral("-W"), QString::number(waitSeconds), QStringLiteral("--"), address});
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(3000)) {
        outcome.status = PingStatus::NotPermitted;
        return outcome;
    }
    // The limit covers each echo's full wait plus three seconds of slack: timeout 1.5 and count 2
    // give (2 * 2 + 3) * 1000 = 7000 ms.
    if (!process.waitForFinished((waitSeconds * std::max(1, count) + 3) * 1000)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        process.kill();
        process.waitForFinished(1000);
        qCInfo(lcNet).noquote() << QStringLiteral("Task failed. %1").arg(address);
        return outcome;
    }
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    // ping also exits with a non-zero code when no reply arrives, so the error text is needed to
    // tell a host that stays silent from a tool that may not send.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (isNotPermittedOutput(err)) {
            outcome.status = PingStatus::NotPermitted;
            return outcome;
        }
        qCInfo(lcNet).noquote() << QStringLiteral("Task failed. %1").arg(address);
        return outcome;
    }
    // Output that cannot be parsed leaves the initial status, Failed, with an empty result.
    if (auto values = parsePingOutput(out)) {
        outcome.status = PingStatus::Ok;
        outcome.result = *values;
    }
    return outcome;
}

QStringList QVNetWorkChecker::tcpConnectTime(const QString& host, quint16 port, double timeout)
{
    if (!isValidHost(host) || port == 0)
        return {};
    QTcpSocket socket;
    QElapsedTimer clock;
    clock.start();
    socket.connectToHost(host, port);
    // The clock started before connectToHost, so for a host name the measured time includes the
    // lookup.
    if (!socket.waitForConnected(int(timeout * 1000))) {
        socket.abort();
        return {};
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    socket.abort();
    const QString t = QString::number(ms, 'f', 3);
    // A single connect has no spread, so one time fills minimum, average and maximum, with
    // deviation and loss at zero. This shape lets NodeRanking treat it like a ping run.
    return {t, t, t, QStringLiteral("0.000"), QStringLiteral("0")};
}

QVNetWorkChecker::Table QVNetWorkChecker::pingForIpList(const QList<Target>& addresses, int tries, double timeout,
                                                        qv::NodeProber& prober)
{
    const qsizetype n = addresses.size();
    tries = std::max(1, tries);
    qCInfo(lcNet).noquote() << QStringLiteral("ping IP list begin... ：%1 个，每个ping%2次，超时%3s")
                                   .arg(n)
                                   .arg(tries)
                                   .arg(timeout);
    QElapsedTimer clock;
    clock.start();
    Table table;
    std::mutex merge;
    QThreadPool pool;
    // A standard exception from a prober becomes an empty run here, so it counts as a failure and
    // does not escape from the worker thread.
    auto runOnce = [&prober, timeout](const Target& target) {
        try {
            return prober.probe(target.first, target.second, timeout);
        } catch (const std::exception& e) {
            qCWarning(lcNet).noquote() << QStringLiteral("ping ip: %1 error : %2 ...")
                                              .arg(target.first, QString::fromUtf8(e.what()));
            return QStringList();
        }
    };
    // Six hosts with three tries make 18 runs and up to 18 threads; seven hosts make 21 and use
    // seven threads, one per host. An empty address list starts no job and gives an empty table.
    if (n * tries < 19) {
        pool.setMaxThreadCount(std::max<int>(1, int(n * tries)));
        for (qsizetype i = 0; i < n * tries; ++i) {
            // Integer division maps consecutive jobs to one address: with three tries, jobs 0 to 2
            // take address 0 and jobs 3 to 5 take address 1.
            const Target target = addresses.at(i / tries);
            qv::ThreadHop::startInPool(&pool, [&, target] {
                const QStringList result = runOnce(target);
                std::lock_guard lock(merge);
                // Results are added in the order the runs finish. The key is the host without its
                // port, so each host should be passed once, as NodeRanking::targets does.
                table[target.first].append(result);
            });
        }
    } else {
        pool.setMaxThreadCount(std::max<int>(1, int(n)));
        for (const Target& target : addresses) {
            qv::ThreadHop::startInPool(&pool, [&, target] {
                QList<QStringList> results;
                for (int k = 0; k < tries; ++k)
                    results.append(runOnce(target));
                // The lock is taken only after all tries, so slow probes do not hold up the other
                // workers.
                std::lock_guard lock(merge);
                table.insert(target.first, results);
            });
        }
    }
    // The jobs hold references to table, merge and runOnce, which live on this stack frame, so
    // this wait must stay before the return.
    qv::ThreadHop::waitForPool(pool);
    qCInfo(lcNet).noquote() << QStringLiteral("ping IP list End... ：%1 个 耗时：%2")
                                   .arg(n)
                                   .arg(double(clock.elapsed()) / 1000.0, 0, 'f', 4);
    return table;
}

namespace qv {

SystemNodeProber::SystemNodeProber(const QStringList& pingTools)
    : m_tool(QVNetWorkChecker::findPingTool(pingTools))
{
}

QStringList SystemNodeProber::probe(const QString& host, quint16 port, double timeoutSeconds)
{
    const auto outcome = QVNetWorkChecker::pingAddress(m_tool, host, 1, timeoutSeconds);
    // A Failed ping does not lead to a TCP attempt: the host counts as not answering, and the
    // empty result is returned.
    if (outcome.status == QVNetWorkChecker::PingStatus::NotPermitted)
        return QVNetWorkChecker::tcpConnectTime(host, port, timeoutSeconds);
    return outcome.result;
}

} // namespace qv

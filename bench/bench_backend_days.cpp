// The back end's program as `./run` starts it (the full market, `--warm`: the CCASS records of the
// whole market made at start, a state folder of its own) over several market days on a fast
// clock: its resident size 15 s after it printed its ports, then at the end of each Hong Kong
// trading day (16:50 Hong Kong time: the Hong Kong and A-share days over, New York's day, which
// rolls at 17:00, about to end: the most the market's days hold at once).
//   QV_BENCH_START        the market clock's start (ISO 8601; default 2026-12-29T15:00:00+08:00,
//                         a Tuesday afternoon, the figures' start)
//   QV_BENCH_CLOCK_SPEED  simulated seconds per second (default 240: a market day some 6 minutes)
//   QV_BENCH_DAYS         the day ends measured (default 5)
//   QV_BENCH_WARM=0       started without --warm (the CCASS records made only when asked)
//   QV_BENCH_BACKEND      another build of the back end's program (to measure one against another)
// Run it in Release, with no other full back end of the machine's user about; the figures move
// with what else holds the machine's memory only as far as the kernel takes pages back (it
// reports the machine's load and free memory beside them).
// Targets: at most 700 MB at the first day's end, the last day's end within 10 % of it.
#include "bench/BenchRun.h"
#include "backend/BuildPaths.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/LiveMarket.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using namespace backend;

// A process's resident megabytes (0 once it is gone).
double residentMbOf(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// A line of /proc/loadavg and MemAvailable of /proc/meminfo, for the report.
QString machineNow()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    QFile mem(QStringLiteral("/proc/meminfo"));
    QString text;
    if (load.open(QIODevice::ReadOnly))
        text = QStringLiteral("load %1").arg(QString::fromLatin1(load.readAll().split(' ').value(0)));
    if (mem.open(QIODevice::ReadOnly))
        for (const QByteArray& line : mem.readAll().split('\n'))
            if (line.startsWith("MemAvailable:"))
                text += QStringLiteral(", %1 MB free").arg(line.mid(13).trimmed().split(' ').value(0).toLongLong() / 1024);
    return text;
}

// The market clock of the back end, asked of its control port (an empty clock request answers it).
QDateTime marketNow(quint16 control)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), control);
    if (!s.waitForConnected(10000))
        return {};
    const QByteArray body = "{}";
    s.write("POST /market/clock HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n"
            "Content-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray reply;
    while (s.waitForReadyRead(30000) || s.bytesAvailable() > 0) {
        reply += s.readAll();
        if (s.state() != QAbstractSocket::ConnectedState && s.bytesAvailable() == 0)
            break;
    }
    const qsizetype at = reply.indexOf("\r\n\r\n");
    const QJsonObject o = QJsonDocument::fromJson(at < 0 ? QByteArray() : reply.mid(at + 4)).object();
    return QDateTime::fromString(o.value(u"now").toString(), Qt::ISODateWithMs);
}

void BM_BackendDayEndsResidentSize(benchmark::State& state)
{
    const bool smoke = qEnvironmentVariableIsSet("QV_BENCH_SMOKE");
    const QTimeZone hk("Asia/Hong_Kong");
    QDateTime start = QDateTime::fromString(qEnvironmentVariable("QV_BENCH_START"), Qt::ISODate);
    if (!start.isValid())
        start = QDateTime(QDate(2026, 12, 29), QTime(15, 0), hk);
    const int speed = smoke ? 36000 : qEnvironmentVariableIntValue("QV_BENCH_CLOCK_SPEED") > 0
        ? qEnvironmentVariableIntValue("QV_BENCH_CLOCK_SPEED")
        : 240;
    const int days = smoke ? 1 : qEnvironmentVariableIntValue("QV_BENCH_DAYS") > 0 ? qEnvironmentVariableIntValue("QV_BENCH_DAYS") : 5;
    const bool warm = qEnvironmentVariable("QV_BENCH_WARM") != QStringLiteral("0");

    // The day ends: 16:50 of the Hong Kong trading days from the start on.
    EntitlementService calendars;
    QString error;
    if (!calendars.load(buildDataDir(), &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    std::vector<QDateTime> ends;
    for (QDate d = start.toTimeZone(hk).date(); int(ends.size()) < days; d = d.addDays(1)) {
        const QDateTime end(d, QTime(16, 50), hk);
        if (end > start && LiveMarket::tradingDayOf(0, end) == d)
            ends.push_back(end);
    }

    std::vector<double> resident(ends.size(), 0);
    double afterStart = 0;
    for (auto _ : state) {
        QTemporaryDir stateDir;
        QProcess backend;
        const QString other = qEnvironmentVariable("QV_BENCH_BACKEND");
        backend.setProgram(other.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../backend/backend") : other);
        QStringList arguments{QStringLiteral("--ports"), QStringLiteral("0"), QStringLiteral("--state-dir"), stateDir.path(),
                              QStringLiteral("--clock-time"), start.toString(Qt::ISODate), QStringLiteral("--clock-speed"),
                              QString::number(speed)};
        if (warm)
            arguments << QStringLiteral("--warm");
        if (smoke)
            arguments << QStringLiteral("--universe") << QStringLiteral("small");
        backend.setArguments(arguments);
        backend.setStandardErrorFile(QProcess::nullDevice());
        backend.start();
        if (!backend.waitForStarted(10000)) {
            state.SkipWithError("the back end did not start");
            return;
        }
        while (!backend.canReadLine())
            if (!backend.waitForReadyRead(120000)) {
                state.SkipWithError("the back end printed no ports");
                return;
            }
        QElapsedTimer sinceStart;
        sinceStart.start();
        const QByteArray line = backend.readLine();
        const qsizetype c = line.indexOf("\"control\":");
        const quint16 control = quint16(line.mid(c + 10, line.indexOf(',', c) - c - 10).toUInt());
        const qint64 pid = backend.processId();
        std::printf("%s, %s, clock x%d from %s\n", warm ? "--warm" : "without --warm", qPrintable(machineNow()), speed,
                    qPrintable(start.toTimeZone(hk).toString(u"yyyy-MM-dd HH:mm 'HKT'")));
        std::fflush(stdout);
        bool took15 = smoke;
        for (size_t d = 0; d < ends.size(); ++d) {
            for (;;) {
                if (!took15 && sinceStart.elapsed() >= 15000) {
                    afterStart = residentMbOf(pid);
                    took15 = true;
                    std::printf("15 s after the ports line   %8.1f MB\n", afterStart);
                    std::fflush(stdout);
                }
                const QDateTime now = marketNow(control);
                if (!now.isValid()) {
                    state.SkipWithError("the back end's clock could not be read");
                    return;
                }
                if (now >= ends[d])
                    break;
                // A quarter of a second of real time: a minute of market time at x240.
                QThread::msleep(250);
            }
            resident[d] = residentMbOf(pid);
            std::printf("day end %s     %8.1f MB  (%s)\n", qPrintable(ends[d].toString(u"MM-dd HH:mm")), resident[d],
                        qPrintable(machineNow()));
            std::fflush(stdout);
        }
        backend.terminate();
        if (!backend.waitForFinished(60000))
            backend.kill();
    }
    state.counters["clock speed"] = speed;
    state.counters["MB 15 s after start"] = afterStart;
    for (size_t d = 0; d < resident.size(); ++d)
        state.counters["MB day " + std::to_string(d + 1)] = resident[d];
    state.counters["growth day 1 to last %"] =
        resident.empty() || resident[0] <= 0 ? 0 : (resident.back() - resident[0]) / resident[0] * 100;
}
BENCHMARK(BM_BackendDayEndsResidentSize)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks(argc, argv);
}

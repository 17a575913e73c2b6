// What the terminal costs while the user only watches: the local back end in its own process on a
// live Hong Kong morning, the terminal in this one (offscreen) logged in through its own login
// window, then either the market list or the detail page of 00700.HK left open. Each benchmark
// measures the terminal's CPU time over a minute (QV_IDLE_SECONDS sets another span) and reports
// it as a share of one core ("cpu_percent") with the requests it sent per minute
// ("requests_per_min", from the back end's counts).
#include "bench/BenchMain.h"

#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "backend/BuildPaths.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVSingleton.h"
#include "core/diagnostics/QVStallDetector.h"
#include "core/env/MemoryKeyring.h"
#include "data/login/QVLoginForm.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "ui/login/QVLoginWC.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A live Hong Kong morning on a trading day, whatever the time of day the bench runs at.
constexpr const char* kMarketMoment = "2026-12-16T10:30:00+08:00";

// Runs the event loop until the condition holds or the time is up, looking again every 10 ms; the
// loop sleeps in between (processing pending events alone would keep a core busy all along).
bool spinUntil(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void spinFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The local back end as a child process on free ports.
class Backend {
public:
    bool start(QString* error)
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../backend/backend"));
        m_process.setArguments({QStringLiteral("--ports"), QStringLiteral("0"), QStringLiteral("--clock-time"),
                                QString::fromLatin1(kMarketMoment)});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(30000)) {
            *error = QStringLiteral("back end did not start: ") + m_process.errorString();
            return false;
        }
        while (!m_line.contains('\n') && m_process.waitForReadyRead(60000))
            m_line += m_process.readAllStandardOutput();
        const QJsonObject ports = QJsonDocument::fromJson(m_line.trimmed()).object();
        m_control = ports.value(u"control").toInt();
        if (m_control <= 0) {
            *error = QStringLiteral("back end gave no announcement");
            return false;
        }
        // The server time the terminal's clock follows is the wall clock unless set: set to the
        // market's moment, so that the terminal, like a user's during trading hours, sees the
        // market open and its live timers (the chart's minute timer above all) work as they would.
        const qint64 ms = QDateTime::fromString(QString::fromLatin1(kMarketMoment), Qt::ISODate).toMSecsSinceEpoch();
        if (!post(QStringLiteral("/entitlement/clock"), QJsonObject{{QStringLiteral("ms"), double(ms)}})) {
            *error = QStringLiteral("the back end's server time could not be set");
            return false;
        }
        return true;
    }

    bool post(const QString& path, const QJsonObject& body) const
    {
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_control).arg(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = nam.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        spinUntil([reply] { return reply->isFinished(); }, 10000);
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }
    ~Backend()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    QByteArray announcement() const { return m_line.trimmed(); }

    // Requests the back end has received since it started, by connection, type and code.
    QMap<QString, qint64> requestsReceived() const
    {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/socket/rates").arg(m_control))));
        spinUntil([reply] { return reply->isFinished(); }, 10000);
        QMap<QString, qint64> totals;
        for (const QJsonValue& value : QJsonDocument::fromJson(reply->readAll()).object().value(u"rates").toArray()) {
            const QJsonObject row = value.toObject();
            const QString key = row.value(u"connection").toString() + u' ' + QString::number(row.value(u"requestMsgType").toInt())
                + u' ' + row.value(u"securityCode").toString();
            totals[key] += row.value(u"total").toInteger();
        }
        reply->deleteLater();
        return totals;
    }

private:
    QProcess m_process;
    QByteArray m_line;
    int m_control = 0;
};

int idleSeconds()
{
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("QV_IDLE_SECONDS", &ok);
    return ok && s > 0 ? s : 60;
}

void idle(benchmark::State& state, bool detailPage)
{
    // QV_STALL_STACKS: where the main thread waits during the start-up, the login and the watch.
    QVStallDetector stalls;
    if (qEnvironmentVariableIsSet("QV_STALL_STACKS"))
        stalls.start();
    for (auto _ : state) {
        Backend backend;
        QString error;
        if (!backend.start(&error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        QVLaunchSettings saved = QVLaunchSettings::current();
        QVLaunchSettings launch;
        launch.loadBackendJson(backend.announcement());
        launch.caFile = backend::buildTlsDir() + QStringLiteral("/ca.pem");
        QVLaunchSettings::current() = launch;
        qv::Keyring::setSharedForTesting(std::make_unique<qv::MemoryKeyring>());
        {
            QVAppDelegate::Options o;
            o.monitorReachability = false;
            o.enableCrashGuard = false;
            QVAppDelegate delegate(o);
            delegate.applicationDidFinishLaunching();
            auto* wc = spinUntil([&] { return delegate.reqConfigSucess() && delegate.loginWc(); }, 60000)
                ? qobject_cast<QVLoginWC*>(delegate.loginWc()->window())
                : nullptr;
            if (!wc) {
                state.SkipWithError("no login window");
                return;
            }
            // The demo member, through the login window as a user logs in.
            if (wc->loginAccountType() != qv::kLoginPhoneMode)
                wc->otherWayLoginBtnClick();
            wc->btnRememberPwd()->setChecked(false);
            wc->txtAccount()->setText(QStringLiteral("13800000001"));
            wc->txtPwd()->setText(QStringLiteral("Demo1234"));
            wc->loginAction();
            if (!spinUntil([&] { return delegate.mainWindow() && delegate.mainWindow()->loginSuccessSteps().size() == 7; },
                           60000)) {
                state.SkipWithError("the login did not complete");
                return;
            }
            QVSocketManager& sockets = QVSocketManager::shareSocketManager();
            spinUntil([&] { return sockets.ptInited() && sockets.hqInited() && sockets.hqPushInited(); }, 60000);
            if (detailPage)
                delegate.mainWindow()->swithToModule(
                    1, QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
            // The page's one-shot requests and first paints are over before the measurement.
            spinFor(5000);
            const int seconds = idleSeconds();
            const QMap<QString, qint64> requestsBefore = backend.requestsReceived();
            const double cpuBefore = processCpuSeconds();
            spinFor(seconds * 1000);
            const double cpu = processCpuSeconds() - cpuBefore;
            // What was sent while measuring, by type (to the log: scripts/bench keeps it).
            const QMap<QString, qint64> requestsAfter = backend.requestsReceived();
            qint64 requests = 0;
            for (auto it = requestsAfter.begin(); it != requestsAfter.end(); ++it) {
                const qint64 n = it.value() - requestsBefore.value(it.key());
                if (n > 0)
                    std::fprintf(stderr, "bench_idle %s: %s sent %lld\n", detailPage ? "detail page" : "market list",
                                 qPrintable(it.key()), static_cast<long long>(n));
                requests += n;
            }
            state.SetIterationTime(double(seconds));
            state.counters["cpu_percent"] = 100.0 * cpu / double(seconds);
            state.counters["requests_per_min"] = double(requests) * 60.0 / double(seconds);
            if (UserModel::currentUser().hasLogin())
                UserModel::currentUser().quitLogin();
            delegate.applicationWillTerminate();
        }
        QVSocketManager::shareSocketManager().cutOffSocket();
        qv::Keyring::resetForTesting();
        QVLaunchSettings::current() = saved;
        // The next repetition starts from fresh services, as a new program would.
        qv::SingletonRegistry::resetAll();
    }
}

void BM_IdleMarketList(benchmark::State& state) { idle(state, false); }
void BM_IdleDetailPage(benchmark::State& state) { idle(state, true); }

} // namespace

BENCHMARK(BM_IdleMarketList)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleDetailPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}

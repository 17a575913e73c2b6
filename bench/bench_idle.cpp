// What the terminal costs while the user only watches: the local back end in its own process on a
// live Hong Kong morning, the terminal in this one (offscreen) logged in through its own login
// window, then either the market list or the detail page of 00700.HK left open. Each benchmark
// measures the terminal's CPU time over a minute (QV_IDLE_SECONDS sets another span) and reports
// it as a share of one core ("cpu_percent") with the requests it sent per minute
// ("requests_per_min", from the back end's counts), and its resident size 20 s after the page
// opened ("resident_mb"; "resident_anon_mb" and "resident_file_mb" its heap and mapped-file parts). The busy variant has a second process of this program trade the page's
// security through the back end's control port 150 more times a minute, beside the market's own
// pace, as a large cap trades on a busy morning ("trades_per_min": the security's trades counted by
// the back end over the span).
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
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPaintEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// A live Hong Kong morning on a trading day, whatever the time of day the bench runs at.
constexpr const char* kMarketMoment = "2026-12-16T10:30:00+08:00";

// Runs the event loop until the condition holds or the time is up, looking again every stepMs; the
// loop sleeps in between (processing pending events alone would keep a core busy all along).
bool spinUntil(const std::function<bool()>& done, int ms, int stepMs = 10)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(stepMs, &loop, &QEventLoop::quit);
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

// A resident size of /proc/self/status in MB: "VmRSS" (all), "RssAnon" (the heaps and stacks) or
// "RssFile" (mapped files: the program, libraries, fonts, the stock database).
double residentMb(const char* key = "VmRSS")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

constexpr const char* kDriveFlag = "--drive-trades";
constexpr const char* kPageCode = "00700.HK";

// The driver's side: trades the security through the control port at the given rate until the
// bench that started it closes its input (or goes).
int driveTrades(int control, const QString& code, int perMinute)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/market/trade").arg(control)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("count"), 1}})
                                .toJson(QJsonDocument::Compact);
    const pid_t parent = getppid();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    // Paced from a clock so a late tick on a loaded machine is made up, not lost.
    QElapsedTimer clock;
    clock.start();
    qint64 sent = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (getppid() != parent)
            QCoreApplication::quit();
        const qint64 due = clock.elapsed() * perMinute / 60000 + 1;
        for (; sent < due; ++sent) {
            QNetworkReply* reply = nam.post(request, body);
            QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        }
    });
    timer.start(qMax(50, 60000 / perMinute / 2));
    return QCoreApplication::exec();
}

// The local back end as a child process on free ports.
class Backend {
public:
    bool start(QString* error, const char* moment = kMarketMoment, const QStringList& more = {})
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../backend/backend"));
        m_process.setArguments(QStringList{QStringLiteral("--ports"), QStringLiteral("0"), QStringLiteral("--clock-time"),
                                           QString::fromLatin1(moment)}
                               + more);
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
        const qint64 ms = QDateTime::fromString(QString::fromLatin1(moment), Qt::ISODate).toMSecsSinceEpoch();
        if (!post(QStringLiteral("/entitlement/clock"), QJsonObject{{QStringLiteral("ms"), double(ms)}})) {
            *error = QStringLiteral("the back end's server time could not be set");
            return false;
        }
        // The back end replays the day so far as it starts, and what reads the market waits
        // meanwhile, the terminal's configuration among it: on two busy processors the replay
        // takes longer than the terminal gives a request (20 s), and the terminal asks for its
        // configuration once. The terminal starts against a market that moves.
        if (!spinUntil([this] { return get(QStringLiteral("/market/ready")).value(u"ready").toBool(); }, 180000, 200)) {
            *error = QStringLiteral("the back end's market did not come ready");
            return false;
        }
        return true;
    }

    QJsonObject get(const QString& path) const
    {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_control).arg(path))));
        spinUntil([reply] { return reply->isFinished(); }, 10000);
        const QJsonObject o = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return o;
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
    int control() const { return m_control; }

    // The security's trades of the day so far, as the back end counts them (-1 unknown).
    qint64 tradesOf(const QString& code) const
    {
        const QJsonObject o = get(QStringLiteral("/market/quote?code=") + code);
        return o.contains(u"trades") ? o.value(u"trades").toInteger() : -1;
    }

    // Requests the back end has received since it started, by connection, type and code.
    QMap<QString, qint64> requestsReceived() const
    {
        QMap<QString, qint64> totals;
        for (const QJsonValue& value : get(QStringLiteral("/socket/rates")).value(u"rates").toArray()) {
            const QJsonObject row = value.toObject();
            const QString key = row.value(u"connection").toString() + u' ' + QString::number(row.value(u"requestMsgType").toInt())
                + u' ' + row.value(u"securityCode").toString();
            totals[key] += row.value(u"total").toInteger();
        }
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

// With QV_IDLE_PAINTS set: what the terminal paints and lays out while measured, by widget class
// (paints, painted area in pixels, layout requests), written to the log at the end.
class PaintCounter : public QObject {
public:
    struct Count {
        qint64 paints = 0, layouts = 0;
        double area = 0;
    };
    QHash<QByteArray, Count> counts;
    qint64 passes = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint && event->type() != QEvent::LayoutRequest
            && event->type() != QEvent::UpdateRequest)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return false;
        if (event->type() == QEvent::UpdateRequest) {
            // One repaint pass of a window: every widget it paints then comes in this pass.
            ++passes;
            return false;
        }
        QByteArray key = w->metaObject()->className();
        if (!w->objectName().isEmpty())
            key += '#' + w->objectName().toUtf8();
        // A scroll area's viewport and bars are named by the area that holds them.
        if (key.contains("qt_scrollarea") && w->parentWidget() && w->parentWidget()->parentWidget()) {
            const QWidget* area = key.contains("viewport") ? w->parentWidget() : w->parentWidget()->parentWidget();
            key = area->metaObject()->className() + (area->objectName().isEmpty() ? QByteArray() : '#' + area->objectName().toUtf8())
                + '/' + key;
        }
        // An unnamed widget is named by the nearest named widget that holds it.
        if (w->objectName().isEmpty() && !key.contains('/')) {
            for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
                if (!up->objectName().isEmpty() && !up->objectName().startsWith(u"qt_")) {
                    key += " in " + QByteArray(up->metaObject()->className()) + '#' + up->objectName().toUtf8();
                    break;
                }
            }
        }
        Count& c = counts[key];
        if (event->type() == QEvent::LayoutRequest) {
            ++c.layouts;
            return false;
        }
        ++c.paints;
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            c.area += double(r.width()) * r.height();
        return false;
    }
    void print(const char* what, int seconds) const
    {
        QList<QPair<double, QByteArray>> rows;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            rows.append({it->area, it.key()});
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        if (passes > 0)
            std::fprintf(stderr, "bench_idle %s: %.1f repaint passes/s\n", what, double(passes) / seconds);
        for (const auto& row : rows.mid(0, 60)) {
            const Count& c = counts[row.second];
            std::fprintf(stderr, "bench_idle %s: %-60s %7.1f paints/s %10.0f px/s %6.1f layouts/s\n", what,
                         row.second.constData(), double(c.paints) / seconds, c.area / seconds, double(c.layouts) / seconds);
        }
    }
};

// A second process of this program that trades the page's security while it lives.
class TradeDriver {
public:
    bool start(int control, const QString& code, int perMinute)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QString::fromLatin1(kDriveFlag), QString::number(control), code, QString::number(perMinute)});
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start();
        return m_process.waitForStarted(30000);
    }
    ~TradeDriver()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

private:
    QProcess m_process;
};

// The terminal's settings pointed at a started back end; the earlier ones are returned to be put back.
QVLaunchSettings launchAgainst(const Backend& backend)
{
    QVLaunchSettings saved = QVLaunchSettings::current();
    QVLaunchSettings launch;
    launch.loadBackendJson(backend.announcement());
    launch.caFile = backend::buildTlsDir() + QStringLiteral("/ca.pem");
    QVLaunchSettings::current() = launch;
    qv::Keyring::setSharedForTesting(std::make_unique<qv::MemoryKeyring>());
    return saved;
}

// The demo member logged in through the login window as a user does, with its connections up;
// false, the state told why, where a step did not come.
bool logInDemoMember(QVAppDelegate& delegate, benchmark::State& state)
{
    delegate.applicationDidFinishLaunching();
    auto* wc = spinUntil([&] { return delegate.reqConfigSucess() && delegate.loginWc(); }, 60000)
        ? qobject_cast<QVLoginWC*>(delegate.loginWc()->window())
        : nullptr;
    if (!wc) {
        // The login window waits for the remote configuration (the terminal asks for it once).
        state.SkipWithError(delegate.reqConfigSucess() ? "no login window" : "no login window: the configuration never came");
        return false;
    }
    if (wc->loginAccountType() != qv::kLoginPhoneMode)
        wc->otherWayLoginBtnClick();
    wc->btnRememberPwd()->setChecked(false);
    wc->txtAccount()->setText(QStringLiteral("13800000001"));
    wc->txtPwd()->setText(QStringLiteral("Demo1234"));
    wc->loginAction();
    if (!spinUntil([&] { return delegate.mainWindow() && delegate.mainWindow()->loginSuccessSteps().size() == 7; }, 60000)) {
        state.SkipWithError("the login did not complete");
        return false;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    spinUntil([&] { return sockets.ptInited() && sockets.hqInited() && sockets.hqPushInited(); }, 60000);
    return true;
}

void idle(benchmark::State& state, bool detailPage, int drivenPerMinute = 0)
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
        const QVLaunchSettings saved = launchAgainst(backend);
        {
            QVAppDelegate::Options o;
            o.monitorReachability = false;
            o.enableCrashGuard = false;
            QVAppDelegate delegate(o);
            if (!logInDemoMember(delegate, state))
                return;
            TradeDriver driver;
            if (drivenPerMinute > 0 && !driver.start(backend.control(), QString::fromLatin1(kPageCode), drivenPerMinute)) {
                state.SkipWithError("the trade driver did not start");
                return;
            }
            if (detailPage)
                delegate.mainWindow()->swithToModule(
                    1, QVStockItem::itemWithCode(QString::fromLatin1(kPageCode), QString(), QStringLiteral("10000")));
            QElapsedTimer opened;
            opened.start();
            double resident = 0, residentAnon = 0, residentFile = 0;
            QTimer residentAt;
            residentAt.setSingleShot(true);
            QObject::connect(&residentAt, &QTimer::timeout, [&] {
                resident = residentMb();
                residentAnon = residentMb("RssAnon");
                residentFile = residentMb("RssFile");
            });
            residentAt.start(20000);
            // The page's one-shot requests and first paints are over before the measurement.
            spinFor(5000);
            const int seconds = idleSeconds();
            const QMap<QString, qint64> requestsBefore = backend.requestsReceived();
            const qint64 tradesBefore = backend.tradesOf(QString::fromLatin1(kPageCode));
            PaintCounter paints;
            if (qEnvironmentVariableIsSet("QV_IDLE_PAINTS"))
                qApp->installEventFilter(&paints);
            const double cpuBefore = processCpuSeconds();
            spinFor(seconds * 1000);
            const double cpu = processCpuSeconds() - cpuBefore;
            qApp->removeEventFilter(&paints);
            paints.print(detailPage ? "detail page" : "market list", seconds);
            // With QV_IDLE_SHOT=<file.png>: the window as the screen holds it after the watch (every
            // partial redraw of the minute in it) beside a fresh drawing of the whole window, and
            // how many pixels differ (blinks and pulses in flight aside, none should).
            if (const QString shot = qEnvironmentVariable("QV_IDLE_SHOT"); !shot.isEmpty()) {
                QWidget* window = delegate.mainWindow() ? delegate.mainWindow()->window() : nullptr;
                if (window && window->windowHandle()) {
                    const QImage held = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
                    const QImage fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
                    held.save(shot);
                    fresh.save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-fresh.png")));
                    qint64 differing = 0;
                    QRect where;
                    if (held.size() == fresh.size()) {
                        for (int y = 0; y < held.height(); ++y)
                            for (int x = 0; x < held.width(); ++x)
                                if (held.pixel(x, y) != fresh.pixel(x, y)) {
                                    ++differing;
                                    where |= QRect(x, y, 1, 1);
                                }
                    }
                    std::fprintf(stderr, "bench_idle shot: %dx%d held, %dx%d fresh, %lld pixels differ within %d,%d %dx%d\n",
                                 held.width(), held.height(), fresh.width(), fresh.height(), static_cast<long long>(differing),
                                 where.x(), where.y(), where.width(), where.height());
                }
            }
            const qint64 tradesAfter = backend.tradesOf(QString::fromLatin1(kPageCode));
            if (resident == 0) {
                resident = residentMb();
                residentAnon = residentMb("RssAnon");
                residentFile = residentMb("RssFile");
            }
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
            state.counters["resident_mb"] = resident;
            state.counters["resident_anon_mb"] = residentAnon;
            state.counters["resident_file_mb"] = residentFile;
            if (tradesBefore >= 0 && tradesAfter >= 0)
                state.counters["trades_per_min"] = double(tradesAfter - tradesBefore) * 60.0 / double(seconds);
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

// AAPL's page through a New York morning: the back end from 09:31 ET (at QV_US_CLOCK_SPEED times the
// market's pace, 1 unless set), the terminal logged in and on the page for 15 market minutes
// (QV_US_MINUTES sets another span). The resident size is read at every market minute (to the
// log: "bench_idle us page: minute N rss R anon A"); reported are the sizes after the first
// minute and at the end ("resident_mb", "resident_anon_mb") and what the heap and stacks gained a
// market minute over the last ten ("anon_growth_mb_per_min"; about 0 when nothing grows).
constexpr const char* kUsMorning = "2026-12-29T09:31:00-05:00";

void BM_UsPageMorning(benchmark::State& state)
{
    bool ok = false;
    const int speed = std::max(1, qEnvironmentVariableIntValue("QV_US_CLOCK_SPEED", &ok));
    const int asked = qEnvironmentVariableIntValue("QV_US_MINUTES", &ok);
    const int minutes = ok && asked > 0 ? asked : 15;
    for (auto _ : state) {
        Backend backend;
        QString error;
        if (!backend.start(&error, kUsMorning, {QStringLiteral("--clock-speed"), QString::number(speed)})) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        const QVLaunchSettings saved = launchAgainst(backend);
        {
            QVAppDelegate::Options o;
            o.monitorReachability = false;
            o.enableCrashGuard = false;
            QVAppDelegate delegate(o);
            if (!logInDemoMember(delegate, state))
                return;
            delegate.mainWindow()->swithToModule(1, QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
            std::vector<double> anon;
            double firstRss = 0, lastRss = 0;
            const int minuteMs = 60000 / speed;
            for (int m = 1; m <= minutes; ++m) {
                spinFor(minuteMs);
                const double rss = residentMb();
                anon.push_back(residentMb("RssAnon"));
                if (m == 1)
                    firstRss = rss;
                lastRss = rss;
                std::fprintf(stderr, "bench_idle us page: minute %d rss %.1f anon %.1f\n", m, rss, anon.back());
            }
            const size_t from = anon.size() > 10 ? anon.size() - 11 : 0;
            state.SetIterationTime(double(minutes) * 60.0 / double(speed));
            state.counters["resident_first_mb"] = firstRss;
            state.counters["resident_mb"] = lastRss;
            state.counters["resident_anon_mb"] = anon.back();
            state.counters["anon_growth_mb_per_min"] =
                anon.size() > 1 ? (anon.back() - anon[from]) / double(anon.size() - 1 - from) : 0;
            state.counters["clock_speed"] = speed;
            if (UserModel::currentUser().hasLogin())
                UserModel::currentUser().quitLogin();
            delegate.applicationWillTerminate();
        }
        QVSocketManager::shareSocketManager().cutOffSocket();
        qv::Keyring::resetForTesting();
        QVLaunchSettings::current() = saved;
        qv::SingletonRegistry::resetAll();
    }
}

void BM_IdleMarketList(benchmark::State& state) { idle(state, false); }
void BM_IdleDetailPage(benchmark::State& state) { idle(state, true); }
void BM_IdleDetailPageBusy(benchmark::State& state) { idle(state, true, 150); }
void BM_IdleMarketListBusy(benchmark::State& state) { idle(state, false, 150); }

// The detail page on the X display the program was started on (DISPLAY): the same benchmark in a
// process of this program on the xcb platform (a process draws on one platform), its figures
// reported here beside the offscreen ones. On a display the window has its X back store and
// the platform its libraries; what the terminal loads for them shows in resident_file_mb.
void BM_IdleDetailPageX11(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess child;
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--benchmark_filter=^BM_IdleDetailPage/"), QStringLiteral("--benchmark_format=json")});
        // A fresh home, as a user's first start has (the rounds before this one filled this
        // program's: its settings, caches and the security master kept from them).
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(QString::fromLatin1(name));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            state.SkipWithError("the detail page on the display did not run");
            return;
        }
        const QJsonArray runs = QJsonDocument::fromJson(child.readAllStandardOutput()).object().value(u"benchmarks").toArray();
        const QJsonObject run = runs.isEmpty() ? QJsonObject() : runs.first().toObject();
        if (run.isEmpty() || run.value(u"error_occurred").toBool()) {
            state.SkipWithError(run.value(u"error_message").toString(QStringLiteral("no figures from the display")).toStdString().c_str());
            return;
        }
        for (const char* counter : {"cpu_percent", "requests_per_min", "resident_mb", "resident_anon_mb", "resident_file_mb", "trades_per_min"})
            if (run.contains(QLatin1StringView(counter)))
                state.counters[counter] = run.value(QLatin1StringView(counter)).toDouble();
        state.SetIterationTime(run.value(u"real_time").toDouble());
    }
}

} // namespace

BENCHMARK(BM_IdleMarketList)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleDetailPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleDetailPageBusy)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleMarketListBusy)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_UsPageMorning)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    if (argc == 5 && qstrcmp(argv[1], kDriveFlag) == 0) {
        QCoreApplication app(argc, argv);
        return driveTrades(QByteArray(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]), qMax(1, QByteArray(argv[4]).toInt()));
    }
    // The platform as the terminal's own program sets it up.
    QVLaunchSettings::keepOpenGLOut();
    // Beside the offscreen figures, those on the X display when there is one.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && (platform.isEmpty() || platform == "offscreen"))
        benchmark::RegisterBenchmark("BM_IdleDetailPageX11", BM_IdleDetailPageX11)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    return qv::bench::runBenchmarks<QApplication>(argc, argv);
}

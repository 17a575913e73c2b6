#include "tests/e2e/RoadDriver.h"

#include <unistd.h>

#include "tests/support/BuildPaths.h"
#include "tests/support/TestEnvironment.h"

#include "core/base/QVLocalized.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace e2e {

WidgetTest cls(const QString& className)
{
    return [className](const Widget& w) { return w.cls == className; };
}
WidgetTest named(const QString& objectName)
{
    return [objectName](const Widget& w) { return w.name == objectName; };
}
WidgetTest text(const QString& shown)
{
    return [shown](const Widget& w) { return w.text == shown; };
}
WidgetTest textContains(const QString& part)
{
    return [part](const Widget& w) { return w.text.contains(part); };
}
WidgetTest placeholder(const QString& shown)
{
    return [shown](const Widget& w) { return w.placeholder == shown; };
}
WidgetTest inWindowCls(const QString& className)
{
    return [className](const Widget& w) { return w.windowCls == className; };
}
WidgetTest inWindowTitled(const QString& title)
{
    return [title](const Widget& w) { return w.window == title; };
}
WidgetTest inside(const QRect& area)
{
    return [area](const Widget& w) { return area.contains(w.center()); };
}
WidgetTest operator&&(WidgetTest a, WidgetTest b)
{
    return [a, b](const Widget& w) { return a(w) && b(w); };
}

namespace {

QProcessEnvironment displayEnvironment(const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

// Stops a process; what it wrote on stderr and nobody read yet goes to `log` when given.
void stopProcess(std::unique_ptr<QProcess>& p, QByteArray* log = nullptr)
{
    if (!p)
        return;
    if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(qvtest::deadlineMs(20000))) {
            p->kill();
            p->waitForFinished(qvtest::deadlineMs(20000));
        }
    }
    if (log)
        *log += p->readAllStandardError();
    p.reset();
}

} // namespace

RoadDriver::RoadDriver()
{
    m_workDir = qvtest::testHome() + QStringLiteral("/e2e");
    QDir().mkpath(m_workDir);
    m_mapFile = m_workDir + QStringLiteral("/widgets.json");
    static int drivers = 0;
    m_terminalHome = m_workDir + QStringLiteral("/home-%1").arg(++drivers);
    for (const char* sub : {"config", "data", "cache", "state", "runtime"})
        QDir().mkpath(m_terminalHome + u'/' + QLatin1String(sub));
    QFile::setPermissions(m_terminalHome + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The pictures go next to the test program (build/tests/e2e-shots) unless QV_E2E_SHOTS names a folder.
    m_shotDir = qEnvironmentVariable("QV_E2E_SHOTS", QCoreApplication::applicationDirPath() + QStringLiteral("/e2e-shots"));
    QDir().mkpath(m_shotDir);
}

RoadDriver::~RoadDriver()
{
    stopAll();
    // The next test of this program reads simplified Chinese again.
    if (m_languageSet)
        QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

void RoadDriver::setLanguage(int language)
{
    // The terminal's user defaults (organisation and program "terminal", the settings library's
    // place for them under XDG_CONFIG_HOME), as its settings window stores the choice.
    QSettings defaults(m_terminalHome + QStringLiteral("/config/terminal/terminal/UserDefaults.ini"), QSettings::IniFormat);
    defaults.setValue(QStringLiteral("QVLocalizedLanKey"), language);
    defaults.sync();
    QVLocalizer::setLanguage(language);
    m_languageSet = true;
}

QString RoadDriver::tr(const char* simplified)
{
    return QVLocalizedString(simplified);
}

WidgetTest RoadDriver::shows(const char* simplified)
{
    return [shown = tr(simplified), plain = QString::fromUtf8(simplified)](const Widget& w) { return w.text == shown || w.text == plain; };
}

QString RoadDriver::missingTools()
{
    QStringList missing;
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    return missing.join(u", ");
}

bool RoadDriver::startDisplay(QString* error, QSize screen)
{
    m_xvfb = std::make_unique<QProcess>();
    // -displayfd: the server picks a free display and writes its number once it accepts clients.
    m_xvfb->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                                           QStringLiteral("tcp")});
    if (!m_xvfb->waitForStarted(qvtest::deadlineMs(60000))) {
        *error = QStringLiteral("Xvfb did not start: ") + m_xvfb->errorString();
        return false;
    }
    QByteArray out;
    QDeadlineTimer deadline(qvtest::deadlineMs(60000));
    while (!out.contains('\n') && !deadline.hasExpired()) {
        if (!m_xvfb->waitForReadyRead(qvtest::deadlineMs(200)) && m_xvfb->state() != QProcess::Running)
            break;
        out += m_xvfb->readAllStandardOutput();
    }
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("Xvfb named no display: ") + QString::fromUtf8(m_xvfb->readAllStandardError());
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    return true;
}

bool RoadDriver::startBackend(const QStringList& arguments, QString* error)
{
    if (!m_backend.start(arguments)) {
        *error = m_backend.reason();
        return false;
    }
    return true;
}

bool RoadDriver::startRoadBackend(const QStringList& arguments, QString* error)
{
    if (!startBackend(arguments, error))
        return false;
    m_backend.control(QStringLiteral("/member/prefs"), {{QStringLiteral("memberId"), QStringLiteral("80000001")},
                                                        {QStringLiteral("type"), 35},
                                                        {QStringLiteral("value"), QStringLiteral("0")}});
    return true;
}

QStringList RoadDriver::fastMorningOf(const QDate& day)
{
    return {QStringLiteral("--clock-speed"), QStringLiteral("4"), QStringLiteral("--clock-time"),
            day.toString(Qt::ISODate) + QStringLiteral("T10:00:00+08:00"), QStringLiteral("--market-seed"),
            QStringLiteral("7")};
}

bool RoadDriver::startTerminal(QString* error)
{
    QFile::remove(m_mapFile);
    // A terminal of this road before keeps its log (a report in it still fails the road).
    stopProcess(m_terminal, &m_terminalLog);
    m_terminal = std::make_unique<QProcess>();
    QProcessEnvironment env = displayEnvironment(m_display);
    // The terminal's web windows run the browser engine; in a root container its sandbox cannot
    // start (the engine then ends the program), so it is switched off for the road's terminal.
    if (::geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), m_terminalHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_terminalHome + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_terminalHome + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_terminalHome + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), m_terminalHome + QStringLiteral("/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_terminalHome + QStringLiteral("/runtime"));
    for (auto it = m_terminalVariables.cbegin(); it != m_terminalVariables.cend(); ++it)
        env.insert(it.key(), it.value());
    m_terminal->setProcessEnvironment(env);
    m_terminal->setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(m_terminal.get(), &QProcess::readyReadStandardError, m_terminal.get(),
                     [this] { m_terminalLog += m_terminal->readAllStandardError(); });
    m_terminal->start(qvtest::terminalExe(),
                      {QStringLiteral("--backend"), QString::fromUtf8(m_backend.announcement()), QStringLiteral("--ca-file"),
                       qvtest::BackendProcess::caFile(), QStringLiteral("--widget-map"), m_mapFile});
    if (!m_terminal->waitForStarted(qvtest::deadlineMs(60000))) {
        *error = QStringLiteral("terminal did not start: ") + m_terminal->errorString();
        return false;
    }
    return true;
}

bool RoadDriver::quitTerminal(QString* error)
{
    if (!m_terminal || m_terminal->state() == QProcess::NotRunning) {
        *error = QStringLiteral("the terminal is not running");
        return false;
    }
    if (!key(QStringLiteral("ctrl+q"))) {
        *error = QStringLiteral("xdotool could not send the Quit shortcut");
        return false;
    }
    auto gone = [this] { return m_terminal->state() == QProcess::NotRunning; };
    if (!waitUntil(gone, 20000)) {
        // On a display without a window manager a closed window leaves the keyboard nowhere: give
        // it to the main window's title strip and ask once more.
        const QList<Widget> title = find([](const Widget& w) {
            return w.windowCls == u"QVMainWindowCtr" && w.cls == u"QLabel" && !w.text.isEmpty() && w.rect.top() < 40;
        });
        if (!title.isEmpty())
            click(title.first());
        key(QStringLiteral("ctrl+q"));
    }
    if (!waitUntil(gone, 120000)) {
        *error = QStringLiteral("the terminal did not quit");
        return false;
    }
    const QByteArray log = terminalLog();
    // The whole log goes next to the pictures (the failure message shows only its end).
    QFile logFile(m_shotDir + QStringLiteral("/terminal.log"));
    if (logFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        logFile.write(log);
    // What the sanitizers write when they find a fault (an instrumented build also exits non-zero).
    if (const QString report = qvtest::sanitizerReportIn(log); !report.isEmpty()) {
        m_reportTold = true;
        *error = QStringLiteral("the terminal wrote a sanitizer report (%1)").arg(report);
        return false;
    }
    if (m_terminal->exitStatus() != QProcess::NormalExit || m_terminal->exitCode() != 0) {
        *error = QStringLiteral("the terminal ended with %1 %2")
                     .arg(m_terminal->exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code") : QStringLiteral("a crash, code"))
                     .arg(m_terminal->exitCode());
        return false;
    }
    return true;
}

void RoadDriver::stopAll()
{
    stopProcess(m_terminal, &m_terminalLog);
    // Most roads end with the terminal stopped, not quit: a report it wrote on the way fails the
    // road all the same.
    if (const QString report = qvtest::sanitizerReportIn(m_terminalLog); !report.isEmpty() && !m_reportTold) {
        m_reportTold = true;
        ADD_FAILURE() << "the terminal wrote a sanitizer report (" << report.toStdString() << "):\n"
                      << m_terminalLog.right(8000).constData();
    }
    m_backend.stop();
    stopProcess(m_xvfb);
}

QByteArray RoadDriver::terminalLog()
{
    if (m_terminal)
        m_terminalLog += m_terminal->readAllStandardError();
    return m_terminalLog;
}

qint64 RoadDriver::mapCounter(QByteArrayView key) const
{
    QFile f(m_mapFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The map is compact JSON with its keys in order ("probes", "seq", "windows"): the counters are
    // found near its start without reading the windows.
    const QByteArray head = f.read(256);
    const QByteArray quoted = '"' + key.toByteArray() + QByteArrayLiteral("\":");
    const qsizetype at = head.indexOf(quoted);
    if (at < 0)
        return 0;
    const qsizetype from = at + quoted.size();
    qsizetype end = from;
    while (end < head.size() && head.at(end) >= '0' && head.at(end) <= '9')
        ++end;
    return head.mid(from, end - from).toLongLong();
}

qint64 RoadDriver::mapSeq() const
{
    return mapCounter("seq");
}

qint64 RoadDriver::probeReadings() const
{
    return mapCounter("probes");
}

bool RoadDriver::waitForMaps(int count, int timeoutMs, std::source_location where) const
{
    const qint64 from = mapSeq();
    return waitUntil([&] { return mapSeq() >= from + count; }, timeoutMs, where);
}

QList<Widget> RoadDriver::widgets() const
{
    return widgets(nullptr);
}

QList<Widget> RoadDriver::widgets(qint64* seq) const
{
    QFile f(m_mapFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // The roads poll the map many times between two writes: a map read before is not parsed again.
    if (bytes == m_readMap) {
        if (seq)
            *seq = m_readSeq;
        return m_readWidgets;
    }
    const QJsonObject doc = QJsonDocument::fromJson(bytes).object();
    QList<Widget> out;
    for (const QJsonValue& wv : doc.value(u"windows").toArray()) {
        const QJsonObject window = wv.toObject();
        for (const QJsonValue& v : window.value(u"widgets").toArray()) {
            const QJsonObject o = v.toObject();
            Widget w;
            w.window = window.value(u"title").toString();
            w.windowCls = window.value(u"cls").toString();
            w.cls = o.value(u"cls").toString();
            w.name = o.value(u"name").toString();
            w.acc = o.value(u"acc").toString();
            w.text = o.value(u"text").toString();
            w.placeholder = o.value(u"placeholder").toString();
            w.rect = QRect(o.value(u"x").toInt(), o.value(u"y").toInt(), o.value(u"w").toInt(), o.value(u"h").toInt());
            w.enabled = !o.value(u"disabled").toBool();
            w.focus = o.value(u"focus").toBool();
            w.raw = o;
            for (const QJsonValue& rv : o.value(u"rows").toArray()) {
                QStringList cells;
                for (const QJsonValue& cv : rv.toArray())
                    cells << cv.toString();
                w.rows << cells;
            }
            out.append(w);
            // Menu entries and tabs as widgets of their own ("QAction", "QTabBar::tab").
            for (const char* key : {"items", "tabs"}) {
                for (const QJsonValue& iv : o.value(QLatin1String(key)).toArray()) {
                    const QJsonObject item = iv.toObject();
                    Widget sub = w;
                    sub.cls = key == QByteArrayView("items") ? QStringLiteral("QAction") : QStringLiteral("QTabBar::tab");
                    sub.name.clear();
                    sub.text = item.value(u"text").toString();
                    sub.rect = QRect(item.value(u"x").toInt(), item.value(u"y").toInt(), item.value(u"w").toInt(),
                                     item.value(u"h").toInt());
                    sub.enabled = item.value(u"enabled").toBool(true);
                    sub.raw = item;
                    out.append(sub);
                }
            }
        }
    }
    m_readMap = bytes;
    m_readSeq = doc.value(u"seq").toInteger();
    m_readWidgets = out;
    if (seq)
        *seq = m_readSeq;
    return out;
}

QList<Widget> RoadDriver::find(const WidgetTest& test) const
{
    QList<Widget> out;
    for (const Widget& w : widgets())
        if (test(w))
            out.append(w);
    return out;
}

bool RoadDriver::unlockTrading(QString* error)
{
    const WidgetTest window = inWindowCls(QStringLiteral("QVTradePwdWC"));
    const WidgetTest entry = named(QStringLiteral("tempTextFied")) && window;
    const WidgetTest codeField = [shown = tr("请输入手机验证码")](const Widget& w) {
        return w.placeholder == shown || w.placeholder == u"请输入手机验证码";
    } && window;
    const std::optional<Widget> entryField = waitFor(entry);
    if (!entryField) {
        *error = QStringLiteral("the trade password entry is not on screen");
        return false;
    }
    if (!typeText(QStringLiteral("246810")) || !key(QStringLiteral("Return"))) {
        *error = QStringLiteral("the trade password could not be typed");
        return false;
    }
    // The back end's refusals of a trade password so far (its log says each one).
    const auto refusals = [this] {
        int n = 0;
        for (const QByteArray& line : m_backend.log().split('\n'))
            if (line.contains("trade password refused") || line.contains("trade login refused") || line.contains("trade unlock locked"))
                ++n;
        return n;
    };
    int refusedBefore = refusals();
    // A user whose unlock does not go through reads the window and tries again: a code typed
    // while another window held the keyboard, or an answer that came too late on a busy machine,
    // is typed once more. What the window and the back end said goes to the log.
    for (int attempt = 1;; ++attempt) {
        // The answer to the password: the code field, the window gone, or a refusal (the window
        // then says so and waits for the password again).
        bool refused = false;
        if (!waitUntil([&] { return !find(codeField).isEmpty() || find(window).isEmpty() || (refused = refusals() > refusedBefore); }))
            *error = QStringLiteral("the trade password was not taken");
        else if (find(window).isEmpty())
            return true; // a device that unlocked before is not asked for a code
        else if (refused && find(codeField).isEmpty())
            *error = QStringLiteral("the back end refused the trade password");
        else if (const std::optional<Widget> field = waitFor(codeField, 10000); !field)
            *error = QStringLiteral("the one-time code field went away");
        else if (const QString code = waitForAuthCode(); code.isEmpty())
            *error = QStringLiteral("no one-time code in the back end's log");
        else if (!fill(*field, code))
            *error = QStringLiteral("the one-time code could not be typed");
        else if (const std::optional<Widget> confirm = waitFor(shows("确定") && window); !confirm || !click(*confirm))
            *error = QStringLiteral("the confirm button is not on screen");
        else if (waitGone(window, 40000))
            return true;
        else
            *error = QStringLiteral("the window stays after code %1").arg(code);
        QStringList said;
        for (const QByteArray& line : m_backend.log().split('\n'))
            if (line.contains("auth code") || line.contains("one-time") || line.contains("trade login")
                || line.contains("trade password") || line.contains("device"))
                said << QString::fromUtf8(line);
        QStringList shown;
        for (const Widget& w : find(window))
            if (!w.text.isEmpty())
                shown << w.cls + u':' + w.text;
        shot(QStringLiteral("unlock-stays-%1").arg(attempt));
        *error = QStringLiteral("%1 (try %2)\nback end:\n%3\nwindow:\n%4").arg(*error).arg(attempt).arg(said.join(u'\n'), shown.join(u'\n'));
        if (attempt == 3 || find(window).isEmpty())
            return false;
        std::fprintf(stderr, "unlock: %s\n", qPrintable(*error));
        // The password entry back without a code field: the password again.
        refusedBefore = refusals();
        if (find(codeField).isEmpty()) {
            const QList<Widget> again = find(entry);
            if (again.isEmpty() || !fill(again.first(), QStringLiteral("246810")) || !key(QStringLiteral("Return")))
                return false;
        }
    }
}

bool RoadDriver::closeExpiryReminder(const QString& shotName)
{
    const WidgetTest reminder =
        cls(QStringLiteral("QPushButton")) && shows("确认") && inWindowCls(QStringLiteral("QVCustomAlertWC"));
    const WidgetTest listed = named(QStringLiteral("positionsGrid")) && [](const Widget& w) { return !w.rows.isEmpty(); };
    // A list without rows names no derivative: the bound only ends the wait for its answer.
    waitUntil([&] { return !find(reminder).isEmpty() || !find(listed).isEmpty(); }, 15000);
    // The reminder comes in the same turn as the rows; two more maps see it placed.
    waitForMaps(2, 10000);
    const std::optional<Widget> ok = find(reminder).isEmpty() ? std::nullopt : waitFor(reminder, 10000);
    if (!ok)
        return false;
    if (!shotName.isEmpty())
        shot(shotName);
    click(*ok);
    waitGone(inWindowCls(QStringLiteral("QVCustomAlertWC")), 10000);
    return true;
}

QString RoadDriver::waitForAuthCode(const QString& member, int timeoutMs)
{
    const QRegularExpression re(QStringLiteral("auth code type \\S* for member %1: (\\d{6})")
                                    .arg(QRegularExpression::escape(member)));
    QString code;
    waitUntil(
        [&] {
            QRegularExpressionMatchIterator it = re.globalMatch(QString::fromUtf8(m_backend.log()));
            while (it.hasNext())
                code = it.next().captured(1);
            return !code.isEmpty();
        },
        timeoutMs);
    return code;
}

bool RoadDriver::waitUntil(const std::function<bool()>& condition, int timeoutMs, std::source_location where)
{
    const int boundMs = qvtest::deadlineMs(timeoutMs);
    QDeadlineTimer deadline(boundMs);
    QElapsedTimer waited;
    waited.start();
    bool met = true;
    while (!condition()) {
        if (deadline.hasExpired()) {
            met = false;
            break;
        }
        // Polls what the terminal and the back end report; the deadline only bounds a failure.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    if (waited.elapsed() >= 5000)
        std::fprintf(stderr, "road wait: %s:%u %s after %lld ms (bound %d ms)\n",
                     QFileInfo(QString::fromUtf8(where.file_name())).fileName().toUtf8().constData(), unsigned(where.line()),
                     met ? "met" : "ran out", static_cast<long long>(waited.elapsed()), boundMs);
    return met;
}

std::optional<Widget> RoadDriver::waitFor(const WidgetTest& test, int timeoutMs, std::source_location where) const
{
    // Found once two readings of the map agree on where it is, the second of a map written after
    // the first: a window that has just opened may still be placed or laid out. The pause after a
    // first sighting keeps the road at a user's pace (the request budgets count a user's clicks).
    std::optional<Widget> found;
    std::optional<QRect> last;
    qint64 lastSeq = -1;
    bool ended = false;
    waitUntil(
        [&] {
            // A terminal that has ended shows nothing more: the wait ends at once.
            if (m_terminal && m_terminal->state() == QProcess::NotRunning) {
                ended = true;
                return true;
            }
            qint64 seq = 0;
            QList<Widget> all = widgets(&seq);
            all.removeIf([&](const Widget& w) { return !test(w); });
            if (all.isEmpty()) {
                last.reset();
                return false;
            }
            if (last && seq > 0 && seq == lastSeq)
                return false; // the same map again: a busy terminal has not written the next one yet
            const bool settled = last && *last == all.first().rect;
            last = all.first().rect;
            lastSeq = seq;
            found = all.first();
            if (!settled)
                QThread::msleep(260); // the map is written every 250 ms
            return settled;
        },
        timeoutMs, where);
    if (ended) {
        m_terminalLog += m_terminal->readAllStandardError();
        std::fprintf(stderr, "road wait: %s:%u the terminal ended (%s %d) while the road waited for a widget; its log's end:\n%s\n",
                     QFileInfo(QString::fromUtf8(where.file_name())).fileName().toUtf8().constData(), unsigned(where.line()),
                     m_terminal->exitStatus() == QProcess::NormalExit ? "exit code" : "a crash, code", m_terminal->exitCode(),
                     m_terminalLog.right(8000).constData());
        return std::nullopt;
    }
    return last ? found : std::nullopt;
}

bool RoadDriver::waitGone(const WidgetTest& test, int timeoutMs, std::source_location where) const
{
    // A terminal that has ended closes nothing more (its last map stays as it was): the wait ends
    // at once, unmet.
    bool ended = false;
    const bool gone = waitUntil(
        [&] {
            if (m_terminal && m_terminal->state() == QProcess::NotRunning) {
                ended = true;
                return true;
            }
            return find(test).isEmpty();
        },
        timeoutMs, where);
    if (ended) {
        std::fprintf(stderr, "road wait: %s:%u the terminal ended (%s %d) while the road waited for a widget to go\n",
                     QFileInfo(QString::fromUtf8(where.file_name())).fileName().toUtf8().constData(), unsigned(where.line()),
                     m_terminal->exitStatus() == QProcess::NormalExit ? "exit code" : "a crash, code", m_terminal->exitCode());
        return false;
    }
    return gone;
}

bool RoadDriver::closeWindowTitled(const QString& title) const
{
    xcb_connection_t* c = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    const xcb_atom_t protocols = atom("WM_PROTOCOLS"), deleteWindow = atom("WM_DELETE_WINDOW"), utf8 = atom("UTF8_STRING"),
                     netName = atom("_NET_WM_NAME");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    bool asked = false;
    if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_property_reply_t* name = xcb_get_property_reply(c, xcb_get_property(c, 0, children[i], netName, utf8, 0, 1024), nullptr);
            const QString shown = name ? QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name)), xcb_get_property_value_length(name))
                                       : QString();
            std::free(name);
            if (shown != title)
                continue;
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = children[i];
            event.type = protocols;
            event.data.data32[0] = deleteWindow;
            event.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, 0, children[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            asked = true;
        }
        std::free(tree);
    }
    xcb_flush(c);
    xcb_disconnect(c);
    return asked;
}

bool RoadDriver::drag(QPoint from, QPoint to, double pauseBeforeReleaseS) const
{
    QStringList steps{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                      QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i <= 8; ++i) {
        const QPoint p = from + (to - from) * i / 8;
        steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove") << QString::number(p.x())
              << QString::number(p.y());
    }
    steps << QStringLiteral("sleep") << QString::number(pauseBeforeReleaseS) << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(steps);
}

bool RoadDriver::xdo(const QStringList& arguments) const
{
    QProcess p;
    p.setProcessEnvironment(displayEnvironment(m_display));
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(qvtest::deadlineMs(30000)) && p.exitCode() == 0;
}

bool RoadDriver::click(const QPoint& at, int button) const
{
    return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                QString::number(button)});
}

bool RoadDriver::doubleClick(const QPoint& at) const
{
    return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
}

bool RoadDriver::typeText(const QString& text) const
{
    return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
}

bool RoadDriver::key(const QString& keys) const
{
    return xdo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
}

bool RoadDriver::fill(const Widget& edit, const QString& text) const
{
    // The field where it is now (a window laid out again moves it by a few points).
    const auto field = [&]() -> std::optional<Widget> {
        std::optional<Widget> best;
        int bestDistance = 40;
        for (const Widget& w : widgets()) {
            if (w.cls != edit.cls || w.windowCls != edit.windowCls)
                continue;
            const int distance = (w.center() - edit.center()).manhattanLength();
            if (distance < bestDistance) {
                best = w;
                bestDistance = distance;
            }
        }
        return best;
    };
    const auto plain = [](QString s) { return s.remove(u','); };
    const QString wanted = plain(text);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::optional<Widget> now = field();
        if (!click(now ? now->center() : edit.center()) || !key(QStringLiteral("ctrl+a")) || !key(QStringLiteral("BackSpace"))
            || !typeText(text))
            return false;
        // What the field reads once the keys are handled, judged on maps written well after them. On a busy
        // display a click's window may take the keyboard only after the select-all and the erase
        // went to the window before it, and the text then lands beside the old one ("100" typed
        // into "100" reads "100,100"): the field is cleared and typed again.
        const qint64 typedAt = mapSeq();
        QString seen;
        QString previous;
        qint64 previousSeq = -1;
        bool stable = false;
        waitUntil(
            [&] {
                qint64 seq = 0;
                widgets(&seq);
                if (seq < typedAt + 2)
                    return false; // a map that may have been written before the keys were handled
                const std::optional<Widget> f = field();
                seen = f ? plain(f->text) : QString();
                if (seen == wanted)
                    return true;
                if (seq != previousSeq) {
                    stable = previousSeq >= 0 && seen == previous;
                    previous = seen;
                    previousSeq = seq;
                }
                return stable;
            },
            10000);
        const bool besideOld = !wanted.isEmpty() && seen.size() > wanted.size() && (seen.endsWith(wanted) || seen.startsWith(wanted));
        if (!besideOld)
            return true; // the typed text, or the field's own form of it
        std::fprintf(stderr, "field reads \"%s\" after typing %s (try %d): cleared and typed again\n", qPrintable(seen),
                     qPrintable(text), attempt);
    }
    return false;
}

bool RoadDriver::searchHolds(const QString& code, std::source_location where) const
{
    // The search field of the main window's top bar (the trade tickets' fields are of its class too).
    const QString prompt = tr("输入股票代码/名称/拼音");
    const auto searchField = [&]() -> std::optional<Widget> {
        std::optional<Widget> top;
        for (const Widget& f : find(cls(QStringLiteral("TextFiledCursorSet")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
            if ((f.raw.value(u"placeholder").toString() == prompt || f.raw.value(u"placeholder").toString() == u"输入股票代码/名称/拼音") && (!top || f.rect.top() < top->rect.top()))
                top = f;
        return top;
    };
    const auto holds = [&] {
        const std::optional<Widget> f = searchField();
        return f && f->text.compare(code, Qt::CaseInsensitive) == 0;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (waitUntil(holds, 10000, where) && waitFor(inWindowCls(QStringLiteral("QVPopWindow")), 20000, where))
            return true;
        const std::optional<Widget> f = searchField();
        if (!f)
            return false;
        std::fprintf(stderr, "search field reads \"%s\" after typing %s: typed again in the field\n", qPrintable(f->text), qPrintable(code));
        key(QStringLiteral("Escape"));
        if (!fill(*f, code))
            return false;
    }
    return false;
}

QImage RoadDriver::shot(const QString& name) const
{
    const QString path = m_shotDir + u'/' + name + QStringLiteral(".png");
    QFile::remove(path);
    // The widget map beside it: what was where when the picture was taken.
    QFile::remove(m_shotDir + u'/' + name + QStringLiteral(".json"));
    QFile::copy(m_mapFile, m_shotDir + u'/' + name + QStringLiteral(".json"));
    QProcess p;
    p.setProcessEnvironment(displayEnvironment(m_display));
    // zlib's fastest level (PNG quality 11: level 1, sub filter): the roads take a picture at every
    // poll of many waits, and at ImageMagick's default level the encoding cost some 0.2 s of CPU
    // a picture of 1600 x 1000 against 0.08 s; the files come out about the same size.
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-quality"),
                                       QStringLiteral("11"), path});
    if (!p.waitForFinished(qvtest::deadlineMs(60000)) || p.exitCode() != 0)
        return {};
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

int RoadDriver::inkShown(const QString& name, const QRect& area, int moreThan, QImage* picture, int timeoutMs,
                         std::source_location where) const
{
    QImage last;
    int ink = 0;
    waitUntil([&] {
        last = shot(name);
        ink = last.isNull() ? 0 : countInk(last, area);
        return ink > moreThan;
    }, timeoutMs, where);
    if (picture)
        *picture = last;
    return ink;
}

int countNear(const QImage& image, const QRect& area, QColor colour, int tolerance)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - colour.red()) <= tolerance && qAbs(qGreen(p) - colour.green()) <= tolerance
                && qAbs(qBlue(p) - colour.blue()) <= tolerance)
                ++n;
        }
    return n;
}

int countChanged(const QImage& a, const QImage& b, const QRect& area, int tolerance)
{
    int n = 0;
    const QRect r = area.intersected(a.rect()).intersected(b.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                ++n;
        }
    return n;
}

int distinctColours(const QImage& image, const QRect& area)
{
    QSet<int> seen;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            seen.insert((qRed(p) >> 4) << 8 | (qGreen(p) >> 4) << 4 | (qBlue(p) >> 4));
        }
    return int(seen.size());
}

int countReddish(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 150 && qRed(p) > qGreen(p) + 60 && qRed(p) > qBlue(p) + 60)
                ++n;
        }
    return n;
}

int countGreenish(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qGreen(p) > 120 && qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 20)
                ++n;
        }
    return n;
}

int countInk(const QImage& image, const QRect& area)
{
    const QRect r = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    int n = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QRgb p = it.key();
        if (qAbs(qRed(p) - qRed(background)) > 60 || qAbs(qGreen(p) - qGreen(background)) > 60
            || qAbs(qBlue(p) - qBlue(background)) > 60)
            n += it.value();
    }
    return n;
}

QList<QPoint> iconSquares(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test, int least)
{
    QList<QPoint> out;
    const QRect r = area.intersected(image.rect());
    if (r.width() < 12 || r.height() < 12)
        return out;
    const int w = r.width(), h = r.height();
    std::vector<int> sum(size_t(w + 1) * size_t(h + 1), 0);
    auto at = [&](int x, int y) -> int& { return sum[size_t(y) * size_t(w + 1) + size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + (test(image.pixel(r.left() + x, r.top() + y)) ? 1 : 0);
    for (int y = 0; y + 12 <= h; ++y)
        for (int x = 0; x + 12 <= w; ++x) {
            if (at(x + 12, y + 12) - at(x, y + 12) - at(x + 12, y) + at(x, y) < least)
                continue;
            const QPoint c(r.left() + x + 6, r.top() + y + 6);
            if (std::none_of(out.begin(), out.end(), [&](const QPoint& o) { return (o - c).manhattanLength() < 12; }))
                out << c;
        }
    return out;
}

} // namespace e2e

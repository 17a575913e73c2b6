#include "tests/support/BackendProcess.h"
#include "core/base/QVSignalRelay.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>

namespace qvtest {

BackendProcess::BackendProcess() = default;

BackendProcess::~BackendProcess()
{
    stop();
}

bool BackendProcess::start(const QStringList& extraArguments)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(m_program.isEmpty() ? qvtest::backendExe() : m_program);
    QStringList arguments = QStringList{QStringLiteral("--ports"), QStringLiteral("0")} + extraArguments;
    // QV_TEST_CLOCK_TIME starts the market clock of every back end whose test sets none at that
    // moment (ISO 8601): the way to run the suite as if at another time of day or week.
    if (const QString at = qEnvironmentVariable("QV_TEST_CLOCK_TIME");
        !at.isEmpty() && !extraArguments.contains(QStringLiteral("--clock-time")))
        arguments << QStringLiteral("--clock-time") << at;
    // The checked-in universe unless the test asks for the full one: most tests name a few
    // securities and need no market of real size (it costs start time and memory).
    if (!extraArguments.contains(QStringLiteral("--universe")))
        arguments << QStringLiteral("--universe") << QStringLiteral("small");
    // The back end's handshake bound stretches like the test's own waits (a busy machine).
    if (!extraArguments.contains(QStringLiteral("--handshake-timeout")))
        arguments << QStringLiteral("--handshake-timeout") << QString::number(qvtest::deadlineMs(10000));
    // The strangers' share of the event loop only where a test asks for it: a terminal under test
    // often speaks with a session id no login issued, and a sanitizer's build takes many times
    // longer for the same work, which the share would then spread over seconds.
    if (!extraArguments.contains(QStringLiteral("--stranger-loop-share")))
        arguments << QStringLiteral("--stranger-loop-share") << QStringLiteral("0");
    m_process->setArguments(arguments);
    // The back end ends with the test process, also when that one crashes or is killed (a
    // back end left behind would keep serving, and keep the pipes of whoever waits on it).
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start();
    // Generous deadlines: they only bound a failure. A sanitizer build of the back end on two busy
    // cores takes well over the usual second or two to load its data and announce its ports.
    if (!m_process->waitForStarted(qvtest::deadlineMs(60000))) {
        m_reason = QStringLiteral("backend did not start: %1").arg(m_process->errorString());
        return false;
    }
    QByteArray line;
    QElapsedTimer timer;
    timer.start();
    while (!line.contains('\n') && timer.elapsed() < qvtest::deadlineMs(120000)) {
        if (!m_process->waitForReadyRead(qvtest::deadlineMs(200)) && m_process->state() != QProcess::Running)
            break;
        line += m_process->readAllStandardOutput();
    }
    m_line = line.trimmed();
    const QJsonDocument doc = QJsonDocument::fromJson(m_line);
    if (!doc.isObject()) {
        m_stderr += m_process->readAllStandardError();
        m_reason = QStringLiteral("backend gave no announcement: '%1' stderr: %2")
                       .arg(QString::fromUtf8(m_line), QString::fromUtf8(m_stderr));
        return false;
    }
    m_ports = doc.object();
    return true;
}

int BackendProcess::stop()
{
    if (!m_process)
        return -1;
    int rc = -1;
    if (m_process->state() != QProcess::NotRunning) {
        resume(); // a paused back end would not see its end
        m_process->terminate();
        if (!m_process->waitForFinished(qvtest::deadlineMs(10000))) {
            m_process->kill();
            m_process->waitForFinished(qvtest::deadlineMs(5000));
        } else if (m_process->exitStatus() == QProcess::NormalExit) {
            rc = m_process->exitCode();
        }
    } else if (m_process->exitStatus() == QProcess::NormalExit) {
        rc = m_process->exitCode();
    }
    m_stderr += m_process->readAllStandardError();
    m_process.reset();
    // A sanitizer report of the back end fails the test that ran it (an instrumented back end may
    // go on, or end with a code nobody reads), also when it had to be killed.
    if (const QString report = sanitizerReportIn(m_stderr); !report.isEmpty())
        ADD_FAILURE() << "the back end wrote a sanitizer report (" << report.toStdString() << "):\n"
                      << m_stderr.right(6000).constData();
    return rc;
}

bool BackendProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool BackendProcess::pause()
{
    if (!isRunning() || ::kill(pid_t(m_process->processId()), SIGSTOP) != 0)
        return false;
    // The process's state is the third field of its stat line, after the name in parentheses;
    // its first thread runs the event loop.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process->processId()));
    return QTest::qWaitFor(
        [&] {
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray line = stat.readAll();
            stat.close();
            const qsizetype end = line.lastIndexOf(") ");
            return end >= 0 && line.size() > end + 2 && line.at(end + 2) == 'T';
        },
        qvtest::deadlineMs(15000));
}

void BackendProcess::resume()
{
    if (isRunning())
        ::kill(pid_t(m_process->processId()), SIGCONT);
}

QString BackendProcess::httpsBaseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(httpsPort());
}

QString BackendProcess::caFile()
{
    return qvtest::tlsDir() + QStringLiteral("/ca.pem");
}

namespace {
QJsonObject waitForJson(QNetworkReply* reply, int* status)
{
    QEventLoop loop;
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, &loop, [&loop] { loop.quit(); });
    QTimer::singleShot(qvtest::deadlineMs(60000), &loop, &QEventLoop::quit); // bounds a failure only
    loop.exec();
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject o = reply->isFinished() ? QJsonDocument::fromJson(reply->readAll()).object() : QJsonObject();
    reply->deleteLater();
    return o;
}
} // namespace

QJsonObject BackendProcess::control(const QString& path, const QJsonObject& body, int* status) const
{
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(controlPort()).arg(path)));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return waitForJson(nam.post(req, QJsonDocument(body).toJson(QJsonDocument::Compact)), status);
}

bool BackendProcess::openMemberSession(const QString& sid, const QString& memberId) const
{
    return control(QStringLiteral("/login/bind"), {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), memberId}})
               .value(u"ok")
               .toBool()
        && control(QStringLiteral("/member/prefs"),
                   {{QStringLiteral("memberId"), memberId}, {QStringLiteral("type"), 26}, {QStringLiteral("value"), QStringLiteral("0")}})
               .value(u"ok")
               .toBool();
}

QJsonObject BackendProcess::controlGet(const QString& path, int* status) const
{
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(controlPort()).arg(path)));
    return waitForJson(nam.get(req), status);
}

QString BackendProcess::frontFuturesMonth(const QString& mainCode) const
{
    const QJsonArray months = controlGet(QStringLiteral("/futures/months?code=") + mainCode).value(u"months").toArray();
    return months.isEmpty() ? QString() : months.first().toString();
}

QByteArray BackendProcess::log()
{
    if (m_process)
        m_stderr += m_process->readAllStandardError();
    return m_stderr;
}

QByteArray HttpsAnswer::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QSslConfiguration BackendProcess::sslTrustingTestCa()
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QFile ca(caFile());
    if (ca.open(QIODevice::ReadOnly))
        ssl.addCaCertificates(QSslCertificate::fromData(ca.readAll(), QSsl::Pem));
    return ssl;
}

std::unique_ptr<QSslSocket> BackendProcess::connectSocket(quint16 port, int timeoutMs)
{
    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(sslTrustingTestCa());
    socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    if (!socket->waitForEncrypted(qvtest::deadlineMs(timeoutMs)))
        return nullptr;
    return socket;
}

HttpsAnswer BackendProcess::httpsGet(const QString& url, const QByteArray& userAgent)
{
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(url)};
    req.setSslConfiguration(sslTrustingTestCa());
    if (!userAgent.isEmpty())
        req.setRawHeader("User-Agent", userAgent);
    QNetworkReply* reply = nam.get(req);
    QEventLoop loop;
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, &loop, [&loop] { loop.quit(); });
    QTimer::singleShot(qvtest::deadlineMs(10000), &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    HttpsAnswer a;
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    a.headers = reply->rawHeaderPairs();
    a.body = reply->readAll();
    delete reply;
    return a;
}

} // namespace qvtest

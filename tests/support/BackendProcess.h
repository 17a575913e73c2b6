#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QString>

#include <memory>

namespace qvtest {

// One answer of the back end's HTTPS side, read whole.
struct HttpsAnswer {
    int status = 0; // 0 when no HTTP answer came (refused, TLS failure, timeout)
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray& name) const;
};

// Starts the local back end on free loopback ports for one test and stops it again.
class BackendProcess {
public:
    BackendProcess();
    ~BackendProcess();

    // Starts `backend --ports 0` and reads its announcement line; false (with reason()) on failure.
    // The back end serves the checked-in universe ("--universe small") unless the arguments name
    // one ("--universe full" for the market of real size).
    bool start(const QStringList& extraArguments = {});
    // Sends SIGTERM and waits; returns the exit code (-1 when it had to be killed).
    int stop();

    // The program started instead of the back end's (this class's own tests); empty: the back end.
    void setProgram(const QString& program) { m_program = program; }

    bool isRunning() const;
    // Stops the back end's process (SIGSTOP) and waits until its event loop's thread is stopped:
    // what clients send meanwhile waits in the kernel's buffers, and the back end finds all of it
    // there at once when resume() (or stop()) lets it go on. False when it does not stop.
    bool pause();
    void resume();
    QString reason() const { return m_reason; }

    int platformPort() const { return m_ports.value(u"platform").toInt(); }
    int quotePort() const { return m_ports.value(u"quote").toInt(); }
    int pushPort() const { return m_ports.value(u"push").toInt(); }
    int httpsPort() const { return m_ports.value(u"https").toInt(); }
    int controlPort() const { return m_ports.value(u"control").toInt(); }
    QByteArray announcement() const { return m_line; }
    QString httpsBaseUrl() const;
    // The test CA that signs the back end's certificate.
    static QString caFile();
    // The default TLS configuration with the test CA trusted (verification stays on).
    static QSslConfiguration sslTrustingTestCa();
    // A TLS connection to one of the back end's socket ports (a socket the tests drive by hand),
    // the test CA trusted; waits until it is encrypted. Null when the handshake does not complete.
    static std::unique_ptr<QSslSocket> connectSocket(quint16 port, int timeoutMs = 30000);
    // GET of an HTTPS address trusting the test CA; waits for the answer (10 s bound).
    static HttpsAnswer httpsGet(const QString& url, const QByteArray& userAgent = {});

    // Sends a JSON command to the control endpoint and returns the answer (empty on failure).
    QJsonObject control(const QString& path, const QJsonObject& body = {}, int* status = nullptr) const;
    QJsonObject controlGet(const QString& path, int* status = nullptr) const;
    // The front contract month the back end lists for a futures main code on its market's day
    // ("HSImain" -> "HSI2612" on 16 December 2026); empty when it lists none.
    QString frontFuturesMonth(const QString& mainCode) const;
    // Opens a member session under the id as the member login would (control /login/bind), for a
    // member whose trade unlock takes the device step (member preference 26 "0") rather than a
    // one-time code; false when the back end refuses.
    bool openMemberSession(const QString& sid, const QString& memberId = QStringLiteral("80000001")) const;
    // The member a demo trade account belongs to: account 6000000N is member 8000000N's.
    static QString memberOfAccount(const QString& account) { return QStringLiteral("8") + account.mid(1); }

    // What the back end wrote on stderr so far.
    QByteArray log();

private:
    std::unique_ptr<QProcess> m_process;
    QJsonObject m_ports;
    QByteArray m_line;
    QByteArray m_stderr;
    QString m_reason;
    QString m_program;
};

} // namespace qvtest

#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QHttpServerRequest>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpSocket>

#include <functional>

namespace backend {

class ConnectionBudget;

struct HttpReply {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // A reply made later (work that must not hold the event loop up): when set, the rest of this
    // reply is ignored and the server calls it at once with a function that sends the reply.
    // That function must be called on the server's thread, once; it does nothing when the
    // connection has gone meanwhile. The connection's later requests are served in the
    // meantime, and its replies go out in the order of their requests.
    using Send = std::function<void(HttpReply)>;
    std::function<void(Send)> later;

    static HttpReply json(const QJsonObject& object, int status = 200);
    static HttpReply text(const QByteArray& text, int status = 200);
};

// A loopback HTTP(S) server with a table of endpoints, shared by the HTTPS service and the
// control endpoint. Tests can make a path answer a fixed status or never answer at all.
class HttpEndpointServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<HttpReply(const QHttpServerRequest&)>;

    explicit HttpEndpointServer(QObject* parent = nullptr);

    // method: "GET", "POST", ... or "*" for any.
    void route(const QByteArray& method, const QString& path, Handler handler);
    bool hasRoute(const QByteArray& method, const QString& path) const;

    // Faults: the path answers `status` with the given body instead of its handler (once when
    // `once`), or keeps the connection open without answering.
    void setPathStatus(const QString& path, int status, const QByteArray& body = {}, bool once = false);
    void setPathSilent(const QString& path, bool silent = true);
    void clearFaults();

    // Requests served on the path; on every path when it is empty.
    int requestCount(const QString& path) const
    {
        if (!path.isEmpty())
            return m_counts.value(path);
        int all = 0;
        for (const int n : m_counts)
            all += n;
        return all;
    }

    // Listens over TLS with the given configuration: every connection is held to the budget
    // (when given) and every request's body to the limit of its path, refused from its header
    // (see HttpBodyGuard). 0 when the port cannot be taken.
    quint16 listenTls(const QHostAddress& address, quint16 port, const QSslConfiguration& tls,
                      ConnectionBudget* budget);
    // The longest request body accepted on a path (0: the default; a default of 0: no limit).
    void setBodyLimit(qint64 bytes) { m_bodyLimit = bytes; }
    qint64 bodyLimit() const { return m_bodyLimit; }
    void setPathBodyLimit(const QString& path, qint64 bytes) { m_pathBodyLimits.insert(path.toUtf8(), bytes); }
    qint64 bodyLimitOf(const QByteArray& path) const { return m_pathBodyLimits.value(path, m_bodyLimit); }
    // A TLS connection with no bytes either way for this long is closed (0: never), for
    // connections accepted from now on.
    void setIdleTimeoutMs(int ms) { m_idleTimeoutMs = ms; }

protected:
    // The connection whose request a handler is being called for (null outside a handler).
    QTcpSocket* currentSocket() const { return m_current; }
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Fault {
        int status = 0;
        QByteArray body;
        bool once = false;
        bool silent = false;
    };
    static QByteArray methodName(const QHttpServerRequest& request);
    // Whether a connection of the front door speaks for no member's session: what it makes the
    // log say is a stranger's (never on a server without a budget, the control endpoint's).
    bool strangersConnection(const QTcpSocket* socket) const;
    // Sends the reply on its own (no reply of the connection waits) or behind the waiting ones.
    void answer(const QHttpServerRequest& request, QTcpSocket* socket, HttpReply reply);

    QHash<QString, QHash<QByteArray, Handler>> m_routes;
    QHash<QString, Fault> m_faults;
    QHash<QString, int> m_counts;
    QList<QPointer<QTcpSocket>> m_held;
    qint64 m_bodyLimit = 0;
    int m_idleTimeoutMs = 0;
    QHash<QByteArray, qint64> m_pathBodyLimits;
    QPointer<QTcpSocket> m_current;
    ConnectionBudget* m_budget = nullptr;
};

} // namespace backend

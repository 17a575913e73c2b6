#pragma once

#include "backend/http/HttpEndpointServer.h"
#include "backend/https/ConnectionBudget.h"
#include "backend/https/ReplayGuard.h"
#include "backend/https/SignedForm.h"
#include "backend/https/StrangerTurns.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace backend {

// One verified signed request as an endpoint handler sees it.
struct SignedRequest {
    QString path;
    QJsonObject base;   // sid, version, clientType, agentID, imei, appType, lang
    QJsonObject buzz;   // the business parameters
    QByteArray contentEncoding;
    QByteArray cookie;  // the Cookie header as received
    QString peer;       // the client's address (empty for a call made in-process)
    // Whether the handler may answer later (Answer::later): over the wire only; a handler called
    // in-process answers at once.
    bool canAnswerLater = false;

    QString sid() const { return base.value(u"sid").toString(); }
};

// The back end's HTTPS JSON service on loopback.
//
// Signed endpoints take the terminal's signed form (base, buzz, format, sign), verify the
// HMAC-SHA1 signature with the back end's own channel key and refuse a bad one; their answers are
// wrapped in the "ro" envelope. A form sent again is refused like a bad signature (ReplayGuard).
// Features add their endpoints to the table.
class HttpsService : public HttpEndpointServer {
    Q_OBJECT
public:
    // The handler's answer: the status block and the payload under "data".
    struct Answer {
        QString respCode = QStringLiteral("0000");
        QString respMsg = QStringLiteral("success");
        QJsonValue data;
        QJsonObject extra; // further top-level members
        // An answer made later, for work that must not hold the event loop up (a password hash;
        // only when the request canAnswerLater): when set, the rest of this answer is ignored
        // and the service calls it at once with a function that sends the answer, to be called
        // once on the service's thread (nothing is sent when the connection went meanwhile).
        std::function<void(std::function<void(Answer)>)> later;
        // Header lines of the reply besides the usual ones (a cookie it sets).
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    using SignedHandler = std::function<Answer(const SignedRequest&)>;

    // Code and message of a refused signature.
    static inline const QString kBadSignCode = QStringLiteral("9001");
    // Longest request body by default (413 above it, from the header), open connections per
    // peer address: a terminal keeps six, and an office of twenty behind one address fits. At the
    // address's cap (and at the cap of all addresses) an idle connection gives way to a newcomer
    // (ConnectionBudget): those without a member session, and of the address holding the most,
    // first; a session's own six never. One session holds at most kDefaultConnectionsPerSession.
    static constexpr qint64 kDefaultBodyLimit = 4 * 1024 * 1024;
    static constexpr int kDefaultConnectionsPerAddress = 128;
    static constexpr int kSessionShare = 6;
    static constexpr int kDefaultConnectionsPerSession = 12;
    // An HTTPS connection idle this long is closed.
    static constexpr int kDefaultIdleTimeoutMs = 120000;

    explicit HttpsService(QObject* parent = nullptr);

    // Loads the server certificate and key (PEM) from tlsDir; false with a reason on failure.
    bool setupTls(const QString& tlsDir, QString* error);
    // Loads the channel keys that signed requests are checked with (the terminal's channel
    // settings file: [channel] appStoreChannelKey and directChannelKey; either one signs).
    bool loadChannelSettings(const QString& path, QString* error);
    void setChannelKey(const QByteArray& key) { m_channelKeys = {key}; }
    // Whether one of the channel keys signed the form (routes that answer other than JSON).
    bool verifies(const SignedForm& form) const
    {
        return std::any_of(m_channelKeys.cbegin(), m_channelKeys.cend(), [&form](const QByteArray& k) { return form.verify(k); });
    }
    quint16 start(quint16 port, QString* error);
    // Open connections per peer address (0: no cap), for connections accepted from now on.
    void setMaxConnectionsPerAddress(int n) { m_budget.setLimit(n); }
    // Open connections of all addresses together (0: no cap).
    void setMaxConnections(int n) { m_budget.setGlobalLimit(n); }
    static constexpr int kDefaultConnections = 1024;
    // Connections one member session may hold (0: no bound): a newer one closes its quietest.
    void setMaxConnectionsPerSession(int n) { m_connectionsPerSession = n; }
    int refusedConnections() const { return m_budget.refused(); }
    int evictedConnections() const { return m_budget.evicted(); }
    // Whether a connection of the address (ConnectionBudget::key) speaks for a member session.
    bool holdsMember(const QString& addressKey) const { return m_budget.holdsMember(addressKey); }
    // Whether a session id is one a login issued: a connection whose requests name one is a
    // member's, and the replay guard keeps what it remembers per such session (else per address).
    void setSessionCheck(std::function<bool(const QString&)> check)
    {
        m_sessionCheck = check;
        m_budget.setSessionCheck(std::move(check));
    }
    // Forms the replay guard remembers of one session or address (ReplayGuard::kDefaultShare).
    void setReplayShare(qsizetype forms) { m_replays.setShare(forms); }
    const ReplayGuard& replayGuard() const { return m_replays; }

    quint16 port() const { return m_port; }

    // Adds a signed POST endpoint to the table.
    void addSignedEndpoint(const QString& path, SignedHandler handler);
    // Adds a signed GET endpoint: the same four fields in the query, checked the same way.
    void addSignedGetEndpoint(const QString& path, SignedHandler handler);
    bool hasSignedEndpoint(const QString& path) const { return m_signed.contains(path); }
    // The signed paths, sorted.
    QStringList signedPaths() const
    {
        QStringList paths = m_signed.keys();
        paths.sort();
        return paths;
    }
    // The handler of a signed path (empty when none), so that a module can serve some requests of a
    // shared path (e.g. one configuration type) and pass the others on.
    SignedHandler signedEndpoint(const QString& path) const { return m_signed.value(path); }

    // {"ro": {"respCode": code, "respMsg": msg, "ok": code == "0000"}, "data": data}
    static QJsonObject envelope(const Answer& answer);
    // The reply that carries the answer: its envelope and its header lines.
    static HttpReply reply(const Answer& answer)
    {
        HttpReply r = HttpReply::json(envelope(answer));
        r.headers = answer.headers;
        return r;
    }

    // What the latest verified request of a path carried (empty object when none came).
    QJsonObject lastSignedRequest(const QString& path) const { return m_seen.value(path); }
    int refusedCount() const { return m_refused; }

    // While a hold is set, the verified signed requests of the paths it names wait (their
    // connections serve nothing else meanwhile) until releaseHeld() answers them in the order
    // they came; the other paths are answered at once. The back end holds what reads the market
    // while the market is made. Past kMaxHeld requests waiting, one more is answered kBusyCode.
    using HoldRule = std::function<bool(const QString& path)>;
    void holdSigned(HoldRule holds) { m_hold = std::move(holds); }
    void releaseHeld();
    bool holding() const { return bool(m_hold); }
    qsizetype heldCount() const { return qsizetype(m_held.size()); }
    static constexpr qsizetype kMaxHeld = 1024;
    static inline const QString kBusyCode = QStringLiteral("9999");

private:
    // What a signed request's handling reads of its HTTP request.
    struct RequestFacts {
        bool post = true;
        QHostAddress remote;
        QByteArray cookie;
        QByteArray userAgent;
        QByteArray version;
    };
    static RequestFacts factsOf(const QHttpServerRequest& request);
    // A signed request: a member's is handled at once; one without a member session waits for
    // the strangers' share of the loop (StrangerTurns) and is counted against it.
    HttpReply takeSigned(const QString& path, const QHttpServerRequest& request, const QByteArray& form,
                         const QByteArray& encoding);
    // Whether the form names a session a login issued.
    bool namesSession(const QString& path, const QByteArray& body, const QByteArray& encoding) const;
    // socket: the connection the request came on (null for one made in-process).
    HttpReply handleSigned(const QString& path, const RequestFacts& request, const QByteArray& form,
                           const QByteArray& encoding, QTcpSocket* socket);


    quint16 m_port = 0;
    QSslConfiguration m_tls;
    ConnectionBudget m_budget;
    QList<QByteArray> m_channelKeys;
    QHash<QString, SignedHandler> m_signed;
    QHash<QString, QJsonObject> m_seen;
    ReplayGuard m_replays;
    std::function<bool(const QString&)> m_sessionCheck;
    int m_connectionsPerSession = kDefaultConnectionsPerSession;
    int m_refused = 0;
    HoldRule m_hold;
    struct Held {
        SignedRequest request;
        std::function<void(const Answer&)> send;
    };
    std::vector<Held> m_held;
    StrangerTurns m_strangerTurns;
};

} // namespace backend

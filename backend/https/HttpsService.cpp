#include "backend/https/HttpsService.h"
#include "backend/https/LoopShare.h"

#include <QElapsedTimer>

#include "backend/https/ServerTls.h"
#include "backend/https/StrangerLog.h"

#include "core/env/QVChannelSettings.h"
#include "core/base/QVLogging.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>

#include <algorithm>

namespace backend {

HttpsService::HttpsService(QObject* parent) : HttpEndpointServer(parent)
{
    // Signed forms and JSON are a few KB; a larger upload (a crash report) has its own limit.
    setBodyLimit(kDefaultBodyLimit);
    m_budget.setLimit(kDefaultConnectionsPerAddress);
    m_budget.setGlobalLimit(kDefaultConnections);
    m_budget.setMakeRoomPerAddress(true);
    m_budget.setSessionShare(kSessionShare);
    setIdleTimeoutMs(kDefaultIdleTimeoutMs);
    route("GET", QStringLiteral("/health"), [](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });

    // Ends the session of the signed sid; the answer is the plain success envelope.
    addSignedEndpoint(QStringLiteral("/passport/logout"), [](const SignedRequest&) { return Answer(); });
}

bool HttpsService::setupTls(const QString& tlsDir, QString* error)
{
    QSslCertificate cert;
    QSslKey key;
    if (!loadServerTls(tlsDir, &cert, &key, error))
        return false;
    m_tls = serverTlsConfiguration(cert, key);
    return true;
}

bool HttpsService::loadChannelSettings(const QString& path, QString* error)
{
    if (!QFileInfo(path).isReadable()) {
        *error = QStringLiteral("channel settings missing: %1").arg(path);
        return false;
    }
    QVChannelSettings channel;
    if (!channel.loadFile(path)) {
        *error = QStringLiteral("channel settings unreadable: %1").arg(path);
        return false;
    }
    QList<QByteArray> keys;
    for (const QString& key : {channel.appStoreChannelKey, channel.directChannelKey})
        if (!key.isEmpty())
            keys.append(key.toUtf8());
    if (keys.isEmpty()) {
        *error = QStringLiteral("channel settings without a channel key: %1").arg(path);
        return false;
    }
    m_channelKeys = keys;
    return true;
}

quint16 HttpsService::start(quint16 port, QString* error)
{
    m_port = m_tls.isNull() ? 0 : listenTls(QHostAddress::LocalHost, port, m_tls, &m_budget);
    if (m_port == 0)
        *error = QStringLiteral("HTTPS service cannot listen on port %1").arg(port);
    return m_port;
}

void HttpsService::addSignedEndpoint(const QString& path, SignedHandler handler)
{
    m_signed.insert(path, std::move(handler));
    route("POST", path, [this, path](const QHttpServerRequest& r) {
        return takeSigned(path, r, r.body(), r.value("Content-Encoding"));
    });
}

void HttpsService::addSignedGetEndpoint(const QString& path, SignedHandler handler)
{
    m_signed.insert(path, std::move(handler));
    route("GET", path, [this, path](const QHttpServerRequest& r) {
        return takeSigned(path, r, r.url().query(QUrl::FullyEncoded).toLatin1(), QByteArray());
    });
}

QJsonObject HttpsService::envelope(const Answer& answer)
{
    QJsonObject o = answer.extra;
    o.insert(QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), answer.respCode},
                                              {QStringLiteral("respMsg"), answer.respMsg},
                                              {QStringLiteral("ok"), answer.respCode == u"0000"}});
    if (!answer.data.isUndefined() && !answer.data.isNull())
        o.insert(QStringLiteral("data"), answer.data);
    return o;
}

HttpsService::RequestFacts HttpsService::factsOf(const QHttpServerRequest& request)
{
    return {request.method() == QHttpServerRequest::Method::Post, request.remoteAddress(), request.value("Cookie"),
            request.value("User-Agent"), request.value("version")};
}

HttpReply HttpsService::takeSigned(const QString& path, const QHttpServerRequest& request, const QByteArray& body,
                                   const QByteArray& encoding)
{
    // A request of a connection that speaks for no member (on an address holding none) and that
    // names no member's session is a stranger's: it waits for the strangers' share of the loop,
    // addresses in turn, and what it takes is counted against the share. Its answer comes later
    // (the connection's answers still go out in the order of its requests, and the request guard
    // keeps the server from reading on while it is owed many). A member's is handled at once.
    LoopShare& share = LoopShare::instance();
    QTcpSocket* socket = currentSocket();
    const QString address = ConnectionBudget::key(request.remoteAddress());
    const bool strangerConnection = share.bounded() && socket && !m_budget.speaksForMember(socket)
                                 && !share.isMemberAddress(address);
    if (!strangerConnection) {
        share.noteMemberWork();
        return handleSigned(path, factsOf(request), body, encoding, socket);
    }
    {
        LoopShare::Charge charge(true);
        if (namesSession(path, body, encoding)) {
            share.noteMemberWork();
            return handleSigned(path, factsOf(request), body, encoding, socket);
        }
        // At once while nothing waits (a member's request waiting to be read included: it goes
        // first, this one takes its turn after).
        if ((m_strangerTurns.idle() && share.open() && !share.members().waiting()) || m_strangerTurns.full(body.size()))
            return handleSigned(path, factsOf(request), body, encoding, socket);
    }
    HttpReply waiting;
    waiting.later = [this, path, facts = factsOf(request), body, encoding, socket = QPointer<QTcpSocket>(socket),
                     address](HttpReply::Send send) mutable {
        m_strangerTurns.add(address, body.size(), [this, path, facts, body, encoding, socket, send = std::move(send)]() mutable {
            if (!socket || socket->state() != QAbstractSocket::ConnectedState)
                return; // the client went meanwhile: nothing to answer
            HttpReply made;
            {
                LoopShare::Charge charge(true);
                made = handleSigned(path, facts, body, encoding, socket);
            }
            if (made.later)
                made.later(std::move(send));
            else
                send(std::move(made));
        });
    };
    return waiting;
}

bool HttpsService::namesSession(const QString& path, const QByteArray& body, const QByteArray& encoding) const
{
    SignedForm form;
    QString reason;
    const qint64 limit = bodyLimitOf(path.toUtf8());
    if (!(limit > 0 ? form.parse(body, encoding, &reason, qsizetype(limit)) : form.parse(body, encoding, &reason)))
        return false;
    const QString sid = form.base().value(u"sid").toString();
    return !sid.isEmpty() && m_sessionCheck && m_sessionCheck(sid);
}

HttpReply HttpsService::handleSigned(const QString& path, const RequestFacts& request, const QByteArray& body,
                                     const QByteArray& encoding, QTcpSocket* socket)
{
    // What the log says of a connection that speaks for no member is a stranger's, unless the form
    // names a member's session.
    const QString address = ConnectionBudget::key(request.remote);
    const bool memberConnection = socket && m_budget.speaksForMember(socket);
    const LogPeer connectionPeer(address, !memberConnection);
    SignedForm form;
    QString reason;
    // A gzipped form inflates (on the event loop) to no more than a plain one may carry.
    const qint64 limit = bodyLimitOf(path.toUtf8());
    bool ok = limit > 0 ? form.parse(body, encoding, &reason, qsizetype(limit)) : form.parse(body, encoding, &reason);
    if (ok && std::none_of(m_channelKeys.cbegin(), m_channelKeys.cend(), [&form](const QByteArray& key) { return form.verify(key); })) {
        ok = false;
        reason = QStringLiteral("signature mismatch");
    }
    const QString sid = ok ? form.base().value(u"sid").toString() : QString();
    const bool member = !sid.isEmpty() && (!m_sessionCheck || m_sessionCheck(sid));
    const LogPeer formPeer(address, !member && !memberConnection);
    if (ok && request.post) {
        // A signed form is good once: a captured one sent again is refused. (A signed GET is an
        // address that pages and images load again and again, and changes nothing.) What the
        // guard remembers is kept per member session, or per address without one.
        const QString owner = member ? QStringLiteral("s:") + sid : QStringLiteral("a:") + address;
        if (const auto replay = m_replays.check(path, form.base(), form.sign(), QDateTime::currentMSecsSinceEpoch(), owner)) {
            ok = false;
            reason = *replay;
        }
    }
    if (ok && member) {
        // The connection speaks for the session: spared at the cap up to the session's share,
        // and the session holds no more than its bound.
        if (socket) {
            m_budget.setSession(socket, sid);
            m_budget.keepSessionBound(sid, m_connectionsPerSession, socket);
        }
    }
    if (!ok) {
        ++m_refused;
        qCWarning(lcBackend).noquote() << "signed request refused on" << path << ":" << reason;
        Answer refused;
        refused.respCode = kBadSignCode;
        refused.respMsg = reason;
        return HttpReply::json(envelope(refused), 403);
    }
    SignedRequest signedRequest;
    signedRequest.path = path;
    signedRequest.base = form.base();
    signedRequest.buzz = form.buzz();
    signedRequest.contentEncoding = encoding;
    signedRequest.cookie = request.cookie;
    signedRequest.peer = request.remote.toString();
    signedRequest.canAnswerLater = true;
    m_seen.insert(path, QJsonObject{{QStringLiteral("base"), form.base()},
                                    {QStringLiteral("buzz"), form.buzz()},
                                    {QStringLiteral("baseText"), form.baseText()},
                                    {QStringLiteral("buzzText"), form.buzzText()},
                                    {QStringLiteral("contentEncoding"), QString::fromLatin1(encoding)},
                                    {QStringLiteral("cookie"), QString::fromUtf8(signedRequest.cookie)},
                                    {QStringLiteral("userAgent"), QString::fromUtf8(request.userAgent)},
                                    {QStringLiteral("version"), QString::fromUtf8(request.version)}});
    if (m_hold && m_hold(path)) {
        if (qsizetype(m_held.size()) >= kMaxHeld) {
            Answer busy;
            busy.respCode = kBusyCode;
            busy.respMsg = QStringLiteral("系统繁忙，请稍后再试");
            return HttpReply::json(envelope(busy));
        }
        // Answered on release, as if it had come then (its handler may answer later again).
        HttpReply waiting;
        waiting.later = [this, held = std::move(signedRequest)](HttpReply::Send send) mutable {
            m_held.push_back({std::move(held), [send = std::move(send)](const Answer& made) {
                                  send(HttpsService::reply(made));
                              }});
        };
        return waiting;
    }
    const auto it = m_signed.constFind(path);
    Answer answer = it.value()(signedRequest);
    if (!answer.later)
        return reply(answer);
    HttpReply made;
    made.later = [later = std::move(answer.later)](HttpReply::Send send) {
        later([send = std::move(send)](const Answer& a) { send(HttpsService::reply(a)); });
    };
    return made;
}

void HttpsService::releaseHeld()
{
    m_hold = nullptr;
    std::vector<Held> held;
    held.swap(m_held);
    for (Held& h : held) {
        const auto it = m_signed.constFind(h.request.path);
        if (it == m_signed.constEnd())
            continue;
        Answer answer = it.value()(h.request);
        if (answer.later)
            answer.later(std::move(h.send));
        else
            h.send(answer);
    }
}

} // namespace backend

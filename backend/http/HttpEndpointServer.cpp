/*
 * Answers HTTP requests from a table of handlers keyed by path and method, over TLS once listenTls
 * has set a server up. Each request is counted, then checked for a fault set on its path, then
 * matched to a handler; a path without routes is left to missingHandler. Every reply that is sent
 * goes through answer, which writes it straight to the connection until a handler first asks to
 * reply later. From then on that socket has a ReplyQueue, and its replies leave in request order.
 * The queue's length also tells the body guard when to hold the connection, and the budget which
 * connections are busy.
 */
#include "backend/http/HttpEndpointServer.h"

#include "backend/http/HttpBodyGuard.h"
#include "backend/https/ConnectionBudget.h"
#include "backend/https/StrangerLog.h"
#include "core/base/QVLogging.h"

#include <QHttpServerResponder>
#include <QJsonDocument>

#include <deque>
#include <optional>

namespace backend {

namespace {

// Content-Length is taken from the body itself, so a handler need not put it among its own
// headers.
void writeReply(QHttpServerResponder& responder, const HttpReply& reply)
{
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    for (const auto& h : reply.headers)
        responder.writeHeader(h.first, h.second);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

// The replies of one connection still owed, in the order of its requests: a reply made later
// holds back the ones after it. A child of the connection's socket, so it goes with it; the
// responders it keeps then go unused (a responder writes only when told to, and the socket it
// points to is used only while this queue, and so the socket, exists).
class ReplyQueue : public QObject {
public:
    explicit ReplyQueue(QTcpSocket* socket) : QObject(socket), m_socket(socket) { setObjectName(kName); }

    // Found by its name: the class has no meta-object of its own to be told apart by.
    static ReplyQueue* of(const QObject* socket)
    {
        return static_cast<ReplyQueue*>(socket->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

    // The slot holds the request's place before its reply exists. Ids only grow and are not
    // reused, so a late fill cannot hit another request's slot.
    quint64 add(QHttpServerResponder&& responder)
    {
        m_slots.push_back(Slot{m_next, std::move(responder), std::nullopt});
        return m_next++;
    }

    // Whether a reply is still owed, and how many.
    bool owing() const { return !m_slots.empty(); }
    qsizetype owed() const { return qsizetype(m_slots.size()); }

    // Stores the reply, then writes whatever is ready at the front. With 0, 1 and 2 owed, fill(1)
    // writes nothing; fill(0) then writes 0 and 1 and leaves 2 waiting. An id already filled or
    // gone changes nothing.
    void fill(quint64 id, HttpReply reply)
    {
        for (Slot& s : m_slots) {
            if (s.id == id && !s.reply) {
                s.reply = std::move(reply);
                break;
            }
        }
        while (!m_slots.empty() && m_slots.front().reply) {
            // On a connection that is closing or closed the reply is dropped, but its slot still
            // goes, so the queue drains.
            if (m_socket->state() == QAbstractSocket::ConnectedState)
                writeReply(m_slots.front().responder, *m_slots.front().reply);
            m_slots.pop_front();
        }
        // A connection kept from reading on while it was owed many answers reads on.
        if (HttpBodyGuard* guard = HttpBodyGuard::of(m_socket); guard && guard->holding())
            guard->resume();
    }

private:
    struct Slot {
        quint64 id;
        QHttpServerResponder responder;
        // Empty until the reply is made; an empty one at the front stops the writing.
        std::optional<HttpReply> reply;
    };
    static inline const QString kName = QStringLiteral("backend.replyQueue");
    QTcpSocket* m_socket;
    std::deque<Slot> m_slots;
    quint64 m_next = 0;
};

} // namespace

HttpReply HttpReply::json(const QJsonObject& object, int status)
{
    HttpReply r;
    r.status = status;
    r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return r;
}

HttpReply HttpReply::text(const QByteArray& text, int status)
{
    HttpReply r;
    r.status = status;
    r.contentType = "text/plain";
    r.body = text;
    return r;
}

HttpEndpointServer::HttpEndpointServer(QObject* parent) : QAbstractHttpServer(parent) {}

// Without a budget no connection is a stranger's; with one, a null socket is.
bool HttpEndpointServer::strangersConnection(const QTcpSocket* socket) const
{
    return m_budget && !(socket && m_budget->speaksForMember(socket));
}

quint16 HttpEndpointServer::listenTls(const QHostAddress& address, quint16 port, const QSslConfiguration& tls,
                                      ConnectionBudget* budget)
{
    // A child of this object, so it needs deleting by hand only when listening fails.
    auto* server = new GuardedSslServer(this);
    server->setSslConfiguration(tls);
    server->setBudget(budget);
    m_budget = budget;
    if (budget)
        // A connection owed a reply (a login being hashed) gives way after the idle ones.
        budget->setBusyCheck([](const QObject* socket) {
            // The queue outlives its replies, so having one is not enough to be busy: something
            // must still be owed.
            const ReplyQueue* queue = ReplyQueue::of(socket);
            return queue && queue->owing();
        });
    server->setMaxPendingConnections(256);
    server->setSocketHook([this](QSslSocket* socket) {
        // The guard is a child of the socket and goes with it. The idle timeout is fixed here for
        // the connection, while the body limit is looked up again for each request, so a changed
        // limit also reaches open connections.
        new HttpBodyGuard(socket, [this](const QByteArray& path) { return bodyLimitOf(path); }, m_idleTimeoutMs,
                          [socket] {
                              const ReplyQueue* queue = ReplyQueue::of(socket);
                              return queue ? queue->owed() : qsizetype(0);
                          });
    });
    if (!server->listen(address, port)) {
        delete server;
        return 0;
    }
    bind(server);
    return server->serverPort();
}

// A second handler for the same method and path replaces the first.
void HttpEndpointServer::route(const QByteArray& method, const QString& path, Handler handler)
{
    m_routes[path].insert(method, std::move(handler));
}

bool HttpEndpointServer::hasRoute(const QByteArray& method, const QString& path) const
{
    const auto it = m_routes.constFind(path);
    return it != m_routes.constEnd() && (it->contains(method) || it->contains("*"));
}

void HttpEndpointServer::setPathStatus(const QString& path, int status, const QByteArray& body, bool once)
{
    Fault f;
    f.status = status;
    f.body = body;
    f.once = once;
    m_faults.insert(path, f);
}

// Turning silence off removes whatever fault the path has, a fixed status included.
void HttpEndpointServer::setPathSilent(const QString& path, bool silent)
{
    if (!silent) {
        m_faults.remove(path);
        return;
    }
    Fault f;
    f.silent = true;
    m_faults.insert(path, f);
}

void HttpEndpointServer::clearFaults()
{
    m_faults.clear();
}

QByteArray HttpEndpointServer::methodName(const QHttpServerRequest& request)
{
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    default:
        return "OTHER";
    }
}

bool HttpEndpointServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const LogPeer peer(ConnectionBudget::key(request.remoteAddress()), strangersConnection(socket));
    const QString path = request.url().path();
    // Counted before faults and routes are looked at, so faulted and unknown paths count too.
    m_counts[path] += 1;

    if (const auto f = m_faults.constFind(path); f != m_faults.constEnd()) {
        // A copy, since removing the fault below would leave a reference into the table dangling.
        const Fault fault = f.value();
        if (fault.once)
            m_faults.remove(path);
        if (fault.silent) {
            m_held.append(socket); // keep it open, answer nothing
            return true;
        }
        HttpReply r;
        r.status = fault.status;
        r.body = fault.body;
        answer(request, socket, std::move(r));
        return true;
    }

    const auto it = m_routes.constFind(path);
    // False makes QAbstractHttpServer call missingHandler, which sends the 404.
    if (it == m_routes.constEnd())
        return false;
    // The exact method wins over "*". A missing entry gives an empty function, which the checks
    // below rely on. HEAD is not served by a GET handler, and a method named "OTHER" normally
    // finds only "*".
    Handler handler = it->value(methodName(request));
    if (!handler)
        handler = it->value("*");
    if (!handler) {
        HttpReply r;
        r.status = int(QHttpServerResponder::StatusCode::MethodNotAllowed);
        r.contentType = "application/x-empty";
        answer(request, socket, std::move(r));
        return true;
    }
    // Set only while the handler itself runs. The reply's later function is called after it is
    // cleared, so work done there must have captured the socket beforehand if it needs it.
    m_current = socket;
    HttpReply reply = handler(request);
    m_current = nullptr;
    answer(request, socket, std::move(reply));
    return true;
}

void HttpEndpointServer::answer(const QHttpServerRequest& request, QTcpSocket* socket, HttpReply reply)
{
    ReplyQueue* queue = ReplyQueue::of(socket);
    // Only a connection that has never had a late reply takes this short way. Once a queue exists,
    // even a ready reply goes through it, or it could overtake one still being made.
    if (!queue && !reply.later) {
        auto responder = makeResponder(request, socket);
        writeReply(responder, reply);
        return;
    }
    if (!queue)
        queue = new ReplyQueue(socket);
    // The slot is taken before later is called, so the reply may come back during that very call.
    const quint64 slot = queue->add(makeResponder(request, socket));
    if (!reply.later) {
        queue->fill(slot, std::move(reply));
        return;
    }
    const auto later = std::move(reply.later);
    // The QPointer turns null when the socket takes the queue with it, and a reply made after that
    // is dropped.
    later([queue = QPointer<ReplyQueue>(queue), slot](HttpReply made) {
        if (queue)
            queue->fill(slot, std::move(made));
    });
}

void HttpEndpointServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const LogPeer peer(ConnectionBudget::key(request.remoteAddress()), strangersConnection(socket));
    qCInfo(lcBackend) << "no endpoint for" << request.url().path();
    // Sent through answer, so that a 404 also waits behind earlier replies still owed.
    answer(request, socket, HttpReply::json({{QStringLiteral("error"), QStringLiteral("no such endpoint")}}, 404));
}

} // namespace backend

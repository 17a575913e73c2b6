#include "backend/http/HttpEndpointServer.h"

#include "backend/http/HttpBodyGuard.h"
#include "backend/https/ConnectionBudget.h"
#include "core/base/QVLogging.h"

#include <QHttpServerResponder>
#include <QJsonDocument>

namespace backend {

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

quint16 HttpEndpointServer::listenTls(const QHostAddress& address, quint16 port, const QSslConfiguration& tls,
                                      ConnectionBudget* budget)
{
    auto* server = new GuardedSslServer(this);
    server->setSslConfiguration(tls);
    server->setBudget(budget);
    server->setMaxPendingConnections(256);
    server->setSocketHook([this](QSslSocket* socket) {
        new HttpBodyGuard(socket, [this](const QByteArray& path) { return bodyLimitOf(path); }, m_idleTimeoutMs);
    });
    if (!server->listen(address, port)) {
        delete server;
        return 0;
    }
    bind(server);
    return server->serverPort();
}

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
    const QString path = request.url().path();
    m_counts[path] += 1;

    if (const auto f = m_faults.constFind(path); f != m_faults.constEnd()) {
        const Fault fault = f.value();
        if (fault.once)
            m_faults.remove(path);
        if (fault.silent) {
            m_held.append(socket); // keep it open, answer nothing
            return true;
        }
        makeResponder(request, socket)
            .write(fault.body, "application/json", static_cast<QHttpServerResponder::StatusCode>(fault.status));
        return true;
    }

    const auto it = m_routes.constFind(path);
    if (it == m_routes.constEnd())
        return false;
    Handler handler = it->value(methodName(request));
    if (!handler)
        handler = it->value("*");
    if (!handler) {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
    const HttpReply reply = handler(request);
    auto responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    responder.writeHeader("Content-Type", reply.contentType);
    for (const auto& h : reply.headers)
        responder.writeHeader(h.first, h.second);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
    return true;
}

void HttpEndpointServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    qCInfo(lcBackend) << "no endpoint for" << request.url().path();
    makeResponder(request, socket).write(QByteArray("{\"error\":\"no such endpoint\"}"), "application/json",
                                         QHttpServerResponder::StatusCode::NotFound);
}

} // namespace backend

#include "backend/control/ControlService.h"

#include "backend/BackendServer.h"
#include "backend/control/ServedSid.h"

#include <QHostAddress>
#include <QJsonDocument>

namespace backend {

ControlService::ControlService(BackendServer& server, QObject* parent) : HttpEndpointServer(parent), m_server(server)
{
    route("GET", QStringLiteral("/health"), [](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });

    // {"path": "/app/config/info/main", "status": 500, "body": "...", "once": true} or {"path": ..., "silent": true}
    // or {"path": ..., "respCode": "10007", "respMsg": "...", "once": true}
    route("POST", QStringLiteral("/http/fault"), [this](const QHttpServerRequest& r) {
        const QJsonObject o = body(r);
        const QString path = o.value(u"path").toString();
        if (path.isEmpty())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("path missing")}}, 400);
        if (o.value(u"silent").toBool())
            m_server.https().setPathSilent(path);
        else if (o.contains(u"respCode")) // a 200 answer whose "ro" carries this code
            m_server.https().setPathStatus(path, 200,
                QJsonDocument(HttpsService::envelope({o.value(u"respCode").toString(), o.value(u"respMsg").toString(), {}, {}}))
                    .toJson(QJsonDocument::Compact),
                o.value(u"once").toBool());
        else
            m_server.https().setPathStatus(path, o.value(u"status").toInt(500),
                                           o.value(u"body").toString().toUtf8(), o.value(u"once").toBool());
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"path": "/passport/logout"}: what the latest verified signed request of the path carried,
    // session ids as their stand-ins (servedSid)
    route("POST", QStringLiteral("/https/seen"), [this](const QHttpServerRequest& r) {
        return HttpReply::json(withServedSids(m_server.https().lastSignedRequest(body(r).value(u"path").toString())));
    });
    // {"path": "/memberpref/setPref"}: how many requests of the path arrived
    route("POST", QStringLiteral("/https/count"), [this](const QHttpServerRequest& r) {
        return HttpReply::json({{QStringLiteral("count"), m_server.https().requestCount(body(r).value(u"path").toString())}});
    });
    route("POST", QStringLiteral("/http/clear"), [this](const QHttpServerRequest&) {
        m_server.https().clearFaults();
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });

    // {"channel": 0|1|2} or {} for all three
    route("POST", QStringLiteral("/socket/drop"), [this](const QHttpServerRequest& r) {
        const QJsonObject o = body(r);
        m_server.sockets().dropConnections(o.contains(u"channel") ? o.value(u"channel").toInt() : -1);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    route("GET", QStringLiteral("/socket/connections"), [this](const QHttpServerRequest&) {
        auto& s = m_server.sockets();
        return HttpReply::json({{QStringLiteral("platform"), s.connectionCount(SocketService::Platform)},
                                {QStringLiteral("quote"), s.connectionCount(SocketService::Quote)},
                                {QStringLiteral("push"), s.connectionCount(SocketService::Push)}});
    });
}

quint16 ControlService::start(quint16 port, QString* error)
{
    const quint16 p = listen(QHostAddress::LocalHost, port);
    if (p == 0)
        *error = QStringLiteral("control endpoint cannot listen on port %1").arg(port);
    return p;
}

QJsonObject ControlService::body(const QHttpServerRequest& request)
{
    return QJsonDocument::fromJson(request.body()).object();
}

} // namespace backend

/*
 * Serves the node list and the connection-point answer, and gives control commands that replace
 * either, announce a change or stop and restart a socket channel. While no replacement is set,
 * each request builds its answer anew from the server's current ports. The connection-point answer
 * is derived from the node list, so replaced nodes show up in both, unless a connection-point
 * replacement is set, which then wins whole. registerNodeServices creates the one service object
 * that holds both replacements, and its handlers read and set them through a plain pointer.
 */
#include "backend/nodes/NodeListService.h"

#include "backend/BackendServer.h"
#include "proto/envelope.pb.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

namespace backend {

namespace {
HttpReply ok(QJsonObject extra = {})
{
    extra.insert(QStringLiteral("ok"), true);
    return HttpReply::json(extra);
}

HttpReply failure(const QString& why)
{
    return HttpReply::json({{QStringLiteral("error"), why}}, 400);
}

// The kind becomes "owner_type", which connPointData later passes on as "serverCode". The name is
// read as UTF-8 because the callers give Chinese text.
QJsonObject serverEntry(const char* kind, const char* name, quint16 port)
{
    return {{QStringLiteral("ip"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("name"), QString::fromUtf8(name)},
            {QStringLiteral("owner_type"), QString::fromLatin1(kind)},
            {QStringLiteral("port"), port}};
}
} // namespace

// The server becomes the QObject parent and so deletes this object.
NodeListService::NodeListService(BackendServer& server) : QObject(&server), m_server(server) {}

QJsonArray NodeListService::nodeList() const
{
    // The optional tells whether a replacement is set, so an empty array counts as one and is
    // served as an empty list.
    if (m_nodes)
        return *m_nodes;
    const BackendPorts p = m_server.ports();
    QJsonObject node{{QStringLiteral("id"), 1},
                     {QStringLiteral("code"), QStringLiteral("LOCAL01")},
                     {QStringLiteral("name"), QStringLiteral("本地节点")},
                     {QStringLiteral("tc_name"), QStringLiteral("本地節點")},
                     {QStringLiteral("weight"), 10},
                     {QStringLiteral("tls"), true},
                     {QStringLiteral("servers"),
                      QJsonArray{serverEntry("pc-hq-socket", "本地行情", p.quote),
                                 serverEntry("pc-hq-push-socket", "本地行情推送", p.push),
                                 serverEntry("pc-platform-socket", "本地平台", p.platform)}}};
    return {node};
}

QJsonObject NodeListService::connPointData(const QString& siteCode) const
{
    // A replacement is returned as it was posted: siteCode selects nothing from it.
    if (m_connPoint)
        return *m_connPoint;
    QJsonArray endpoints;
    for (const auto& v : nodeList()) {
        const QJsonObject node = v.toObject();
        // An empty siteCode keeps each node. A code that no node has gives an empty
        // "clientEndpointList", not an error.
        if (!siteCode.isEmpty() && node.value(u"code").toString() != siteCode)
            continue;
        QJsonArray servers;
        for (const auto& s : node.value(u"servers").toArray()) {
            const QJsonObject o = s.toObject();
            QJsonObject url{{QStringLiteral("ip"), o.value(u"ip")}, {QStringLiteral("port"), o.value(u"port")}};
            // "tls" is copied only where the source has it, so a missing value stays missing
            // instead of turning into null. The built-in node carries it on the node, so there it
            // appears on the endpoint and not in the urls.
            if (o.contains(u"tls"))
                url.insert(QStringLiteral("tls"), o.value(u"tls"));
            // One entry per server, with a single url: servers that share an "owner_type" are not
            // merged.
            servers.append(QJsonObject{{QStringLiteral("serverCode"), o.value(u"owner_type")},
                                       {QStringLiteral("urls"), QJsonArray{url}}});
        }
        QJsonObject endpoint{{QStringLiteral("endpointId"), node.value(u"id")},
                             {QStringLiteral("endpointName"), node.value(u"name")},
                             {QStringLiteral("endpointCode"), node.value(u"code")},
                             {QStringLiteral("priority"), node.value(u"weight")},
                             {QStringLiteral("serverList"), servers}};
        if (node.contains(u"tls"))
            endpoint.insert(QStringLiteral("tls"), node.value(u"tls"));
        endpoints.append(endpoint);
    }
    return {{QStringLiteral("hqConfig"), QJsonObject{{QStringLiteral("clientEndpointList"), endpoints}}}};
}

void registerNodeServices(BackendServer& server)
{
    // The handlers below keep this plain pointer; the server owns the object through the parent
    // link.
    auto* nodes = new NodeListService(server);
    server.https().route("GET", QStringLiteral("/pc_all_ip_list_v2.json"), [nodes](const QHttpServerRequest&) {
        HttpReply reply;
        reply.body = QJsonDocument(nodes->nodeList()).toJson(QJsonDocument::Compact);
        return reply;
    });
    server.https().addSignedEndpoint(QStringLiteral("/config/conn-point/query"), [nodes](const SignedRequest& r) {
        HttpsService::Answer answer;
        // A missing or non-text "siteCode" reads as empty, which asks for all nodes.
        answer.data = nodes->connPointData(r.buzz.value(u"siteCode").toString());
        return answer;
    });

    auto& control = server.control();
    control.route("POST", QStringLiteral("/nodes/list"), [nodes](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        // "reset" is looked at first, so a body with both "reset" and "nodes" drops the
        // replacement and ignores the nodes.
        if (o.value(u"reset").toBool()) {
            nodes->m_nodes.reset();
            return ok();
        }
        if (!o.value(u"nodes").isArray())
            return failure(QStringLiteral("\"nodes\" must be an array"));
        nodes->m_nodes = o.value(u"nodes").toArray();
        return ok();
    });
    control.route("POST", QStringLiteral("/nodes/conn-point"), [nodes](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        if (o.value(u"reset").toBool()) {
            nodes->m_connPoint.reset();
            return ok();
        }
        if (!o.value(u"data").isObject())
            return failure(QStringLiteral("\"data\" must be an object"));
        nodes->m_connPoint = o.value(u"data").toObject();
        return ok();
    });
    control.route("POST", QStringLiteral("/nodes/changed"), [&server](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        int sent = 0;
        // Without "channel" each of the three channels gets the push. With "channel" 2 only c = 2
        // matches, and with 7 none does, which answers "sent" 0.
        for (int c = 0; c < 3; ++c)
            if (!o.contains(u"channel") || o.value(u"channel").toInt() == c)
                sent += server.sockets().sendPush(c, SocketConnectionPointChangedMsgType, nullptr);
        return ok({{QStringLiteral("sent"), sent}});
    });
    control.route("POST", QStringLiteral("/socket/listen"), [&server](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        // A missing or non-numeric channel becomes -1 and is refused below, so channel 0 is
        // stopped only when it is named.
        const int channel = o.value(u"channel").toInt(-1);
        if (channel < 0 || channel > 2)
            return failure(QStringLiteral("\"channel\" must be 0, 1 or 2"));
        // A command without "listen" counts as a stop.
        const bool listen = o.value(u"listen").toBool(false);
        if (!server.sockets().setListening(channel, listen))
            return failure(QStringLiteral("cannot listen on the port again"));
        const int ms = o.value(u"ms").toInt(0);
        if (!listen && ms > 0) {
            // The server is also the timer's context object, so Qt drops the call when the server
            // is destroyed first; the guard tests the same thing.
            QPointer<BackendServer> guard(&server);
            QTimer::singleShot(ms, &server, [guard, channel] {
                if (guard)
                    guard->sockets().setListening(channel, true);
            });
        }
        // Reports the state the socket service has now, not the one asked for.
        return ok({{QStringLiteral("listening"), server.sockets().isListening(channel)}});
    });
}

} // namespace backend

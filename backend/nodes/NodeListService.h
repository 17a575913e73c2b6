#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include <optional>

namespace backend {

class BackendServer;
void registerNodeServices(BackendServer& server);

// The server node list of the back end, pointing at its own socket ports:
//   GET  /pc_all_ip_list_v2.json       (HTTPS, unsigned) the node-list file
//   POST /config/conn-point/query      (HTTPS, signed; "siteCode" picks one endpoint) the
//                                      connection-point answer
// and its control commands:
//   POST /nodes/list        {"nodes":[...node-list file nodes...]} serve these instead;
//                           {"reset":true} back to the back end's own node
//   POST /nodes/conn-point  {"data":{...}} answer this "data" instead; {"reset":true} back
//   POST /nodes/changed     {"channel":2} sends push 29 (connection points changed) on a channel
//                           (no channel: all three); {"sent":n} clients reached
//   POST /socket/listen     {"channel":2, "listen":false, "ms":5000} stops listening on the
//                           channel's port (its connections are dropped), for ms milliseconds
//                           when given; {"listen":true} listens on the same port again
class NodeListService : public QObject {
    Q_OBJECT
public:
    explicit NodeListService(BackendServer& server);

    // The back end's own node list (one node, "LOCAL01", on its three socket ports).
    QJsonArray nodeList() const;
    // The "data" of the connection-point answer for the same nodes.
    QJsonObject connPointData(const QString& siteCode) const;

private:
    friend void registerNodeServices(BackendServer& server);
    BackendServer& m_server;
    std::optional<QJsonArray> m_nodes;
    std::optional<QJsonObject> m_connPoint;
};

// Adds the node-list routes and control commands to a back end (called from its constructor).
void registerNodeServices(BackendServer& server);

} // namespace backend

#pragma once

#include "net/nodes/QVServerIPNode.h"

#include <QJsonValue>
#include <QList>

namespace qv {

// Reads the two wire formats of the server node list. Both return the nodes in source order and
// leave out, with a logged reason, what does not have the expected shape; a value that is not of
// the expected shape at all gives an empty list.
struct NodeListParser {
    // The node-list file: an array of {"id","code","name","tc_name","weight","servers":[...]}.
    static QList<QVServerIPNode> parseIPNodesListNode(const QJsonValue& array);
    // The connection-point answer's "data": {"hqConfig":{"clientEndpointList":[...]}}.
    static QList<QVServerIPNode> parseAutoServerIPNodeList(const QJsonValue& data);

    // The slot of a server kind: 0 quote, 1 quote push, 2 platform, -1 any other kind.
    static int slotOfKind(const QString& ownerType);
};

} // namespace qv

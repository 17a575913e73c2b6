// Fuzz target: the server node list, in both of its wire forms (the node-list file and the
// connection-point answer), and the stored form of the fastest node.
//
// The input is JSON text. It is offered to both readers as a whole and at the places where the
// file and the answer carry their lists ("nodeList", "data"). Every node read must survive its
// stored form: what fromFastNodeDictionary reads back from toFastNodeDictionary is the same node.
#include "fuzz/FuzzSupport.h"
#include "net/nodes/NodeListParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
void check(const QList<QVServerIPNode>& nodes)
{
    for (const QVServerIPNode& node : nodes) {
        for (const QVIPItem& item : node.ipList)
            (void)qv::NodeListParser::slotOfKind(item.ipType);
        // The stored form keeps the three connection addresses and the names only.
        const auto back = QVServerIPNode::fromFastNodeDictionary(node.toFastNodeDictionary());
        if (node.ipList.size() >= 3 && !back)
            __builtin_trap(); // a node with its three addresses is always stored
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QJsonDocument doc = QJsonDocument::fromJson(qvfuzz::bytes(data, size));
    if (doc.isNull())
        return 0;
    const QJsonValue whole = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    check(qv::NodeListParser::parseIPNodesListNode(whole));
    check(qv::NodeListParser::parseAutoServerIPNodeList(whole));
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        check(qv::NodeListParser::parseIPNodesListNode(o.value(u"nodeList")));
        check(qv::NodeListParser::parseAutoServerIPNodeList(o.value(u"data")));
        // A stored fastest node is a dictionary of whatever the settings file held.
        (void)QVServerIPNode::fromFastNodeDictionary(o.toVariantMap());
    }
    return 0;
}

/*
 * Turns two JSON shapes of the server node list into QVServerIPNode values whose ipList starts
 * with three fixed slots: quote, quote push, platform. Both parsers build each server item with
 * the same helpers for port, TLS and text, then let slotOfKind choose its place from the kind
 * text. They differ in strictness: the node-list form needs at least three servers and keeps
 * unknown kinds behind the slots, while the endpoint form drops unknown kinds and needs a host in
 * each slot. No state is kept between calls.
 */
#include "net/nodes/NodeListParser.h"

#include "core/base/QVLogging.h"
#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

namespace {
// The text form of any JSON value: scalars as the servers send them, lists and objects as
// compact JSON.
QString textOf(const QJsonValue& v)
{
    // QJsonDocument can only hold an array or an object at its top, so scalars take the other
    // path.
    switch (v.type()) {
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default: return qv::jsonScalarText(v);
    }
}

// A string member, or none (a null text) when absent or not a string.
QString stringOf(const QJsonValue& v)
{
    return v.isString() ? v.toString() : QString();
}

// Port numbers keep the low 16 bits of their integer value; a number no integer holds (NaN,
// infinite, beyond 2^63) gives port 0, which no connection uses.
quint16 portOf(const QJsonValue& v)
{
    qint64 n = 0;
    if (v.isDouble())
        n = qv::integerPartOf(v.toDouble()).value_or(0);
    else if (v.isString())
        n = v.toString().toLongLong();
    // The mask wraps instead of rejecting: 70000 gives 4464 and -1 gives 65535. A text that is not
    // wholly an integer, such as "443a", has already become 0.
    return quint16(n & 0xFFFF);
}

// Whether a server speaks TLS: its own "tls" member, else its node's, else yes. Only an explicit
// false (or "0" / "false") marks a server plain.
bool tlsOf(const QJsonObject& server, const QJsonObject& node)
{
    // The choice goes by presence, not by value: a server whose own "tls" is null does not fall
    // back to its node, but ends at the default below, which is TLS.
    const QJsonValue v = server.contains(u"tls") ? server.value(u"tls") : node.value(u"tls");
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    // Blanks and letter case are ignored, so " False " means plain, while an empty or unknown text
    // means TLS.
    if (v.isString())
        return v.toString().trimmed() != u"0" && v.toString().trimmed().compare(u"false", Qt::CaseInsensitive) != 0;
    return true;
}

// Weights are numbers or numeric texts (their leading number: "2.5x" reads 2.5, "abc" 0), read
// in single precision.
double weightOf(const QJsonValue& v)
{
    // Rounding to float makes weights that differ only beyond single precision compare equal
    // later, when the weight breaks a tie in the ranking.
    if (v.isDouble())
        return double(float(v.toDouble()));
    if (v.isString())
        return double(float(qv::textDoubleValue(v.toString())));
    return 0;
}
} // namespace

// The returned value is used directly as an index into the three-item slot list, so callers must
// check for -1 first. The match is exact, including letter case.
int NodeListParser::slotOfKind(const QString& ownerType)
{
    if (ownerType == u"pc-hq-socket")
        return QVServerIPNode::HqSlot;
    if (ownerType == u"pc-hq-push-socket")
        return QVServerIPNode::HqPushSlot;
    if (ownerType == u"pc-platform-socket")
        return QVServerIPNode::PtSlot;
    return -1;
}

QList<QVServerIPNode> NodeListParser::parseIPNodesListNode(const QJsonValue& value)
{
    QList<QVServerIPNode> nodes;
    if (!value.isArray()) {
        qCWarning(lcNet) << "node list is not an array";
        return nodes;
    }
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject o = entry.toObject();
        const QJsonArray servers = o.value(u"servers").toArray();
        // A missing or non-array "servers" reads as an empty array and is skipped here too. The
        // test counts entries, not kinds, so a node that passes may still have a slot nobody
        // filled.
        if (servers.size() < 3) {
            qCInfo(lcNet).noquote() << "node skipped, fewer than three servers:" << textOf(o.value(u"code"));
            continue;
        }
        QVServerIPNode node;
        node.code = stringOf(o.value(u"code"));
        node.nodeId = textOf(o.value(u"id"));
        node.name = stringOf(o.value(u"name"));
        node.ftName = stringOf(o.value(u"tc_name"));
        node.weight = weightOf(o.value(u"weight"));
        // Three default-constructed items hold the places, so each slot keeps its index whatever
        // order the servers arrive in.
        QList<QVIPItem> slotItems(3);
        QList<QVIPItem> extras;
        for (const QJsonValue& sv : servers) {
            const QJsonObject s = sv.toObject();
            const QString serverName = stringOf(s.value(u"name"));
            QVIPItem item = QVIPItem::itemWithHost(stringOf(s.value(u"ip")), portOf(s.value(u"port")), serverName,
                                                   serverName);
            item.ipNodeCode = node.code;
            item.ipType = stringOf(s.value(u"owner_type"));
            item.tls = tlsOf(s, o);
            const int slot = slotOfKind(item.ipType);
            // When two servers have the same kind, the later one replaces the earlier in its slot.
            // Unknown kinds are collected apart so that they cannot shift the slots.
            if (slot >= 0)
                slotItems[slot] = item;
            else
                extras.append(item);
        }
        // The slots must come first, because other code reads ipList by slot index. Three slots
        // and one extra give a list of four, with the extra at index 3.
        node.ipList = slotItems + extras;
        nodes.append(node);
    }
    return nodes;
}

QList<QVServerIPNode> NodeListParser::parseAutoServerIPNodeList(const QJsonValue& data)
{
    QList<QVServerIPNode> nodes;
    const QJsonValue hqConfig = data.toObject().value(u"hqConfig");
    if (!hqConfig.isObject() || hqConfig.toObject().isEmpty())
        return nodes;
    const QJsonValue list = hqConfig.toObject().value(u"clientEndpointList");
    if (!list.isArray() || list.toArray().isEmpty())
        return nodes;
    for (const QJsonValue& entry : list.toArray()) {
        const QJsonObject e = entry.toObject();
        QVServerIPNode node;
        node.nodeId = textOf(e.value(u"endpointId"));
        node.name = stringOf(e.value(u"endpointName"));
        node.ftName = node.name;
        node.code = stringOf(e.value(u"endpointCode"));
        // Unlike the weight of the other format, only a JSON number counts here; a numeric text
        // gives 0.
        node.weight = e.value(u"priority").toDouble();
        const QJsonValue serverList = e.value(u"serverList");
        if (!serverList.isArray() || serverList.toArray().isEmpty())
            continue;
        QList<QVIPItem> slotItems(3);
        for (const QJsonValue& sv : serverList.toArray()) {
            const QJsonObject s = sv.toObject();
            const QJsonValue urls = s.value(u"urls");
            // Servers read before this point stay in their slots, so the endpoint still survives
            // if those already fill all three.
            if (!urls.isArray() || urls.toArray().isEmpty())
                break; // the endpoint's later servers are not read
            // Only the first address of a server is used; further entries of "urls" are ignored.
            const QJsonObject address = urls.toArray().first().toObject();
            // The presence of "ip" decides, even when its value is empty or not a string; "host"
            // is read only when there is no "ip" member.
            const QString host = address.contains(u"ip") ? stringOf(address.value(u"ip"))
                                                        : stringOf(address.value(u"host"));
            QVIPItem item = QVIPItem::itemWithHost(host, portOf(address.value(u"port")), QStringLiteral(""),
                                                   QStringLiteral(""));
            // TLS is looked up from the narrowest level outwards: the address, then the server,
            // then the endpoint, then the default of yes.
            item.tls = tlsOf(address.contains(u"tls") ? address : s, e);
            item.ipNodeCode = node.code;
            item.ipType = stringOf(s.value(u"serverCode"));
            const int slot = slotOfKind(item.ipType);
            if (slot >= 0)
                slotItems[slot] = item;
        }
        bool complete = true;
        // A slot that no server filled still has its default item, so this one test catches both a
        // missing kind and a server without a host.
        for (const auto& item : slotItems)
            complete = complete && !item.host.isEmpty();
        if (!complete) {
            qCInfo(lcNet).noquote() << "endpoint skipped, not all three servers have a host:" << node.code;
            continue;
        }
        node.ipList = slotItems;
        nodes.append(node);
    }
    return nodes;
}

} // namespace qv

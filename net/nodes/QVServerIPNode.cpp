/*
 * Compares server nodes and converts them to and from a plain variant map that holds the node's
 * texts, its weight and three addresses. The map stores each address as a pair of host and port
 * text under a key for its slot, and reading puts them back in the same slot order. The node id,
 * the measurements and items after the third are not written, and reading fails as a whole when
 * one of the three addresses is unusable.
 */
#include "net/nodes/QVServerIPNode.h"

namespace {
bool sameText(const QString& a, const QString& b)
{
    // Two null texts do not count as equal, so nodes that both lack a code or an id are different
    // nodes.
    return !a.isNull() && !b.isNull() && a == b;
}

QVariantList addressPair(const QVIPItem& item)
{
    return {item.host.isNull() ? QStringLiteral("") : item.host, QString::number(item.port)};
}

std::optional<QVIPItem> addressFrom(const QVariant& value)
{
    const QVariantList pair = value.toList();
    if (pair.size() != 2)
        return std::nullopt;
    bool ok = false;
    const uint port = pair.at(1).toString().toUInt(&ok);
    // The range check comes before the value is used as a port, so "70000" is rejected here and
    // not wrapped. Port 0 and an empty host are accepted.
    if (!ok || port > 0xFFFF)
        return std::nullopt;
    return QVIPItem::itemWithHost(pair.at(0).toString(), port);
}
} // namespace

bool QVServerIPNode::isEqualToNode(const QVServerIPNode* other) const
{
    if (!other)
        return false;
    // Because null texts never match, a node without a code equals itself only through this
    // shortcut.
    if (other == this)
        return true;
    if (!sameText(code, other->code) || !sameText(nodeId, other->nodeId) || ipList.size() != other->ipList.size())
        return false;
    // Items are compared position by position, so the same servers in another order make the nodes
    // unequal. Names, weight and measurements play no part.
    for (qsizetype i = 0; i < ipList.size(); ++i) {
        if (!sameText(ipList[i].host, other->ipList[i].host) || ipList[i].port != other->ipList[i].port
            || ipList[i].tls != other->ipList[i].tls)
            return false;
    }
    return true;
}

QVariantMap QVServerIPNode::toFastNodeDictionary() const
{
    auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    QVariantMap d{{QStringLiteral("code"), text(code)},
                  {QStringLiteral("name"), text(name)},
                  {QStringLiteral("ftName"), text(ftName)},
                  {QStringLiteral("weight"), weight}};
    // With fewer than three items no address is written, and fromFastNodeDictionary refuses such a
    // map.
    if (ipList.size() >= 3) {
        d.insert(QStringLiteral("hqIp"), addressPair(ipList[HqSlot]));
        d.insert(QStringLiteral("hqPushIp"), addressPair(ipList[HqPushSlot]));
        d.insert(QStringLiteral("ptIp"), addressPair(ipList[PtSlot]));
        // Only a node with a plain server says so; every other node is read back as TLS.
        QVariantList plain;
        for (int slot : {HqSlot, HqPushSlot, PtSlot})
            if (!ipList[slot].tls)
                plain.append(slot);
        if (!plain.isEmpty())
            d.insert(QStringLiteral("plainSlots"), plain);
    }
    return d;
}

std::optional<QVServerIPNode> QVServerIPNode::fromFastNodeDictionary(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap d = value.toMap();
    const auto hq = addressFrom(d.value(QStringLiteral("hqIp")));
    const auto push = addressFrom(d.value(QStringLiteral("hqPushIp")));
    const auto pt = addressFrom(d.value(QStringLiteral("ptIp")));
    if (!hq || !push || !pt)
        return std::nullopt;
    QVServerIPNode node;
    node.code = d.value(QStringLiteral("code")).toString();
    node.name = d.value(QStringLiteral("name")).toString();
    node.ftName = d.value(QStringLiteral("ftName")).toString();
    node.weight = d.value(QStringLiteral("weight")).toDouble();
    node.ipList = {*hq, *push, *pt};
    // The kind is not stored in the map; it follows from the position, so this order must match
    // the slots and the texts in NodeListParser::slotOfKind.
    const QString kinds[3] = {QStringLiteral("pc-hq-socket"), QStringLiteral("pc-hq-push-socket"),
                              QStringLiteral("pc-platform-socket")};
    for (int i = 0; i < 3; ++i) {
        node.ipList[i].ipNodeCode = node.code;
        node.ipList[i].ipType = kinds[i];
    }
    // Slot numbers outside 0 to 2 are ignored, which keeps the index within the three items set
    // above.
    for (const QVariant& slot : d.value(QStringLiteral("plainSlots")).toList())
        if (const int i = slot.toInt(); i >= 0 && i < 3)
            node.ipList[i].tls = false;
    return node;
}

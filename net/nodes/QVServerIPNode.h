#pragma once

#include "net/socket/QVIPItem.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One server node (connection point): one server for each of the three connections, in the fixed
// order [0] quote, [1] quote push, [2] platform, then any further servers of other kinds.
class QVServerIPNode {
public:
    enum Slot { HqSlot = 0, HqPushSlot = 1, PtSlot = 2 };

    QString code;
    QString nodeId;
    QString name;
    QString ftName;
    double weight = 0;
    QString remark;
    QList<QVIPItem> ipList;

    // Same node: equal code and identifier texts and the same addresses (host, port and TLS) in
    // the same positions. Names, weights and measurements are not compared.
    bool isEqualToNode(const QVServerIPNode* other) const;
    bool isEqualToNode(const QVServerIPNode& other) const { return isEqualToNode(&other); }

    // The quote item ([0]), or null when the node has none.
    const QVIPItem* quoteItem() const { return ipList.isEmpty() ? nullptr : &ipList.first(); }

    // The stored form of the fastest node (user default "QVFastNodeKey") and back; a stored value
    // that is not a dictionary of that form gives none.
    QVariantMap toFastNodeDictionary() const;
    static std::optional<QVServerIPNode> fromFastNodeDictionary(const QVariant& value);
};

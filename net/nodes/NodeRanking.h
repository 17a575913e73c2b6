#pragma once

#include "net/nodes/QVNetWorkChecker.h"
#include "net/nodes/QVServerIPNode.h"

#include <QList>

#include <optional>

namespace qv {

// Orders a node list by the measurements of its quote servers: nodes reached without loss by
// average time (group A), then nodes reached with loss by average loss (B), then unreachable
// nodes in list order (C). Among equal measurements the higher weight goes first; nodes equal in
// both keep their list order. Nodes without a quote host are left out.
struct NodeRanking {
    struct Result {
        QList<QVServerIPNode> ranked;
        std::optional<QVServerIPNode> best; // the first node of group A
    };

    // The quote hosts to measure, in list order, each once, with the quote server's port.
    static QList<QVNetWorkChecker::Target> targets(const QList<QVServerIPNode>& list);

    static Result rank(const QList<QVServerIPNode>& list, const QVNetWorkChecker::Table& table);

    // Inserts node into group by a measurement (single precision): before the first node with a
    // larger value, or with an equal value and a lower weight; else at the end.
    static void insertInto(QList<QVServerIPNode>& group, const QVServerIPNode& node, bool byLoss);
};

} // namespace qv

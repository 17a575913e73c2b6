/*
 * Builds the list of quote hosts to measure and, once a table of runs exists for them, sorts the
 * nodes into three groups that are joined in order. The host text links the two steps: targets
 * emits it and rank looks it up again, so nodes sharing a quote host share its runs. rank works on
 * copies and writes the averages into them before insertInto places each one, since that is where
 * insertInto reads its sort key.
 */
#include "net/nodes/NodeRanking.h"

#include "core/base/QVLogging.h"

#include <QSet>

namespace qv {

namespace {
bool isRunResult(const QStringList& run)
{
    // Only the average time (index 2 of a run counts as that time here) and the last value, the
    // loss, have to be numbers; the other values are not checked.
    if (run.size() < 5)
        return false;
    bool okTime = false;
    bool okLoss = false;
    run.at(2).toDouble(&okTime);
    run.last().toDouble(&okLoss);
    return okTime && okLoss;
}
} // namespace

QList<QVNetWorkChecker::Target> NodeRanking::targets(const QList<QVServerIPNode>& list)
{
    QList<QVNetWorkChecker::Target> out;
    QSet<QString> seen;
    for (const auto& node : list) {
        const QVIPItem* q = node.quoteItem();
        // The first node with a host decides the port that is measured; later nodes with that host
        // add nothing.
        if (!q || q->host.isEmpty() || seen.contains(q->host))
            continue;
        seen.insert(q->host);
        out.append({q->host, q->port});
    }
    return out;
}

void NodeRanking::insertInto(QList<QVServerIPNode>& group, const QVServerIPNode& node, bool byLoss)
{
    auto value = [byLoss](const QVServerIPNode& n) {
        // Reads the first item of ipList, so neither the node nor a group member may have an empty
        // list.
        return float(byLoss ? n.ipList.first().percentPacketLoss : n.ipList.first().avgRespTime);
    };
    const float v = value(node);
    for (qsizetype i = 0; i < group.size(); ++i) {
        const float w = value(group[i]);
        // With 10, 20, 20 in the group, a new 20 goes before the first 20 of lower weight, or to
        // the end if neither weighs less.
        if (w > v || (w == v && node.weight > group[i].weight)) {
            group.insert(i, node);
            return;
        }
    }
    group.append(node);
}

NodeRanking::Result NodeRanking::rank(const QList<QVServerIPNode>& list, const QVNetWorkChecker::Table& table)
{
    QList<QVServerIPNode> a, b, c;
    for (QVServerIPNode node : list) {
        const QVIPItem* q = node.quoteItem();
        if (!q || q->host.isEmpty())
            continue;
        const QString host = q->host;
        const QList<QStringList> runs = table.value(host);
        // Every run must have answered with a complete summary for the node to count as reached;
        // a missing or malformed run counts as failed, and the averages are taken over the runs.
        bool reached = !runs.isEmpty();
        double timeSum = 0;
        double lossSum = 0;
        for (const QStringList& run : runs) {
            if (!isRunResult(run)) {
                if (!run.isEmpty())
                    qCWarning(lcNet).noquote() << QStringLiteral("%1 ping response error...").arg(host);
                // One bad run is enough: two good runs and one empty one put the node in group C,
                // without averages.
                reached = false;
                break;
            }
            timeSum += run.at(2).toDouble();
            lossSum += run.last().toDouble();
        }
        const double n = double(runs.size());
        QVIPItem& item = node.ipList.first();
        item.reachable = reached;
        if (!reached) {
            c.append(node);
        } else if (lossSum > 0) {
            // Losses of 0, 50 and 100 over three runs average 50. Only the loss is stored here,
            // and only the time in the branch below, each being its group's sort key.
            item.percentPacketLoss = lossSum / n;
            insertInto(b, node, true);
        } else {
            item.avgRespTime = timeSum / n;
            insertInto(a, node, false);
        }
    }
    Result result;
    if (!a.isEmpty())
        result.best = a.first();
    result.ranked = a + b + c;
    return result;
}

} // namespace qv

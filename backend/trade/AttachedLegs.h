#pragma once

#include "proto/cond_order.pb.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace backend {

// The take-profit/stop-loss legs attached to stock orders: one record per order, kept as the
// condition order the terminal reads back (request 174). Once the order fills, the condition
// orders (CondOrderEngine) watch the legs as a take-profit/stop-loss order on the filled quantity.
// Records belong to the member who placed the order.
class AttachedLegsStore {
public:
    // Codes of refused leg requests.
    static constexpr int kNoLegs = 20034;        // the order has no attached legs
    static constexpr int kUnknownLegs = 30003;   // no such attached record of the member
    static constexpr int kLegsRejected = 30001;  // the legs break a rule (message says which)

    struct Legs {
        QString orderId;
        QString memberId;
        CondOrder record;
    };

    // Whether a request's legs can be kept: at least one leg with a trigger value, the order type
    // one that may carry legs (2 enhanced limit, 3 limit, 6 grey-market limit). Empty when they
    // can; else the refusal's message.
    static QString checkLegs(const QString& entrustType, const QString& cond1Value, const QString& cond2Value);

    // Keeps the legs of a newly placed order; answers the record's id.
    QString add(const QString& memberId, const QString& orderId, const StockCondProfitLossOrderSetRequest& request,
                const QString& stockName, const QDateTime& at);
    // Replaces the legs of an amended order (made when the order had none).
    void amend(const QString& memberId, const QString& orderId, const StockCondProfitLossOrderModifyRequest& request,
               const QString& stockName, const QDateTime& at);
    // The legs of one of the member's orders.
    const Legs* ofOrder(const QString& memberId, const QString& orderId) const;
    // Removes a record by its id; false when the member has no such record.
    bool remove(const QString& memberId, const QString& id);
    bool hasLegs(const QString& memberId, const QString& orderId) const { return ofOrder(memberId, orderId); }
    const QList<Legs>& all() const { return m_legs; }

private:
    Legs* find(const QString& memberId, const QString& orderId);
    QList<Legs> m_legs;
    qint64 m_nextId = 1;
};

} // namespace backend

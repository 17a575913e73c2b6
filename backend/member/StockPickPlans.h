#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace backend {

class BackendServer;

// The members' saved screening plans (pick types 1 warrants, 2 Hong Kong stocks, 3 US stocks,
// 6 A-shares, 8 US options), kept per member in memory, behind the HTTPS cloud-sync paths
// "/memberStockPickPlan/cloudSync/" addStockPickPlan, updateStockPickPlan, queryList, sort,
// deleteStockPickPlan and copy. A plan's conditions ("pickIndexInfo") are kept as compact JSON
// text and listed as text. The option screener's socket save shares the store. With a state
// folder the plans outlive the back end's restarts.
class StockPickPlans : public QObject {
    Q_OBJECT
public:
    struct Plan {
        qint64 id = 0;
        QString name;
        int pickType = 0;
        QString pickIndexInfo; // JSON text of an object
        qint64 orderNum = 0;
    };

    StockPickPlans(BackendServer& server, QObject* parent);

    static bool isPickType(int type) { return type == 1 || type == 2 || type == 3 || type == 6 || type == 8; }

    // New plans go last; the id of the new plan.
    qint64 add(const QString& member, const QString& name, int pickType, const QString& pickIndexInfo);
    bool update(const QString& member, qint64 id, const QString& name, int pickType, const QString& pickIndexInfo);
    bool remove(const QString& member, qint64 id);
    std::optional<qint64> copy(const QString& member, qint64 id, const QString& name);
    // In the member's order (orderNum, then id).
    QList<Plan> plans(const QString& member) const;
    // Positions of the plans named; unknown ids are left alone. False when nothing matched.
    bool sort(const QString& member, const QList<QPair<qint64, qint64>>& idAndOrder);

private:
    // The plans are kept in the state folder, when there is one, across restarts.
    void loadPlans() const;
    void storePlans();

    BackendServer& m_server;
    mutable QHash<QString, QList<Plan>> m_plans;
    mutable qint64 m_nextId = 1;
    mutable bool m_loaded = false;
};

} // namespace backend

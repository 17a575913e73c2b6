#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace backend {

class AccountStore;
class SimulatedMarket;

struct SimOrder {
    QString orderId;
    QString memberId;
    QString code;
    QString side;        // "1" buy, "2" sell, "3" buy to cover, "4" short sell
    QString entrustType; // order type code
    double price = 0;
    qint64 quantity = 0;
    qint64 filled = 0;
    QString status;
};

// Accepts, amends, cancels and fills orders against the simulated market.
class OrderEngine : public QObject {
    Q_OBJECT
public:
    OrderEngine(AccountStore& accounts, SimulatedMarket& market, QObject* parent = nullptr);

    const QList<SimOrder>& orders() const { return m_orders; }

protected:
    AccountStore& m_accounts;
    SimulatedMarket& m_market;
    QList<SimOrder> m_orders;
};

} // namespace backend

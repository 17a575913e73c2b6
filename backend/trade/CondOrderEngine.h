#pragma once

#include "backend/accounts/OrderEngine.h"
#include "proto/cond_order.pb.h"
#include "proto/push.pb.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <vector>

namespace backend {

class AccountStore;
class LiveMarket;
class OrderEngine;
class SimulatedMarket;
struct SimOrder;

// The condition orders of the simulated accounts: created and modified by request 113, listed by
// request 114, cancelled over HTTPS, and watched on every trade of the live market. A condition
// whose moment has come places its order through the order engine at the order's price type and
// reports the outcome (and every expiry or cancel) as a condition-order change; the trade service
// pushes those to the member's connections.
//
// Kinds watched: price rises to / falls to, time reached (with an optional price leg that must
// hold as well), take-profit/stop-loss legs on a holding (price, percent or spread of the cost,
// whichever leg is met first), trailing stop from the high since submission (or from the low for
// a short holding), rebound buy from the low, a price condition on another security, and grid
// orders stepping around a base price. Stock orders with attached take-profit/stop-loss legs hand
// their legs over here once they fill.
//
// Sessions: an order triggers in the regular session of its security; US orders with the
// extended-session permission also before and after it. Futures orders trigger on their
// contract's trades by day and, with the night permission, at night, and place a futures order
// (a night one when fired at night). Hong Kong orders with the grey-market permission trigger
// only in their security's grey market, where no other order triggers.
class CondOrderEngine : public QObject {
    Q_OBJECT
public:
    // Condition-order states as the list reads them.
    enum Status {
        InForce = 1,
        Triggered = 2,
        Cancelled = 4,
        Expired = 5,
        Failed = 6,
        Sleeping = 12,
    };
    // Refusals of request 113 and of the HTTPS calls.
    static constexpr int kRejected = 30001;
    static constexpr int kUnknown = 30003;
    static constexpr int kEnded = 20225;
    // Origin codes of the orders a condition places: 1900000 plus the condition-type code.
    static constexpr int kSourceBase = 1900000;
    static constexpr int kListLimit = 200;

    struct Result {
        int code = 0;
        QString message;
        QString id;
        bool ok() const { return code == 0; }
    };

    // One trade as the engine sees it. session: the live market's session code (1 regular, -1
    // pre-market, -2 after-hours, -3 overnight, 0 closed); bid and ask 0 when unknown.
    struct Trade {
        QString code;
        double price = 0;
        double bid = 0;
        double ask = 0;
        int session = 1;
        QDateTime at;
        // A trade of a Hong Kong security in its grey-market session (a coming listing on its eve
        // of listing), and a futures trade in the night session.
        bool greyMarket = false;
        bool night = false;
    };

    CondOrderEngine(AccountStore& accounts, OrderEngine& orders, SimulatedMarket& market, QObject* parent = nullptr);
    ~CondOrderEngine() override;

    // Listens to every trade of the live market (its quotes give bid and ask, its clock the time).
    void setLiveMarket(LiveMarket* live);
    // The moment requests are stamped with and expiries are measured against (the live market's
    // clock when one is set, else the wall clock; tests set their own).
    std::function<QDateTime()> clock;

    // ---- Requests ----
    // Creates (empty id) or modifies (the id of one of the member's orders in force) a condition
    // order. Every check runs whatever the request's ignoreCheck says.
    Result set(const QString& memberId, const StockCondOrderSetRequest& request);
    // Grid orders of "/condstock/grid/create" and "/condstock/grid/modify" (their form fields).
    Result createGrid(const QString& memberId, const QJsonObject& fields);
    Result modifyGrid(const QString& memberId, const QJsonObject& fields);
    // The member's orders of a market's exchange letters ("K", "P", "v,t", "F"; empty: all),
    // optionally of one security and of some statuses, newest first, at most kListLimit.
    QList<CondOrder> list(const QString& memberId, const QString& exchangeTypes, const QString& code = {},
                          const QList<int>& statuses = {}) const;
    // Cancels an order in force or sleeping, a grid with the orders of it still open; kEnded when
    // it has ended, kUnknown when the member has no such order, the order engine's refusal when an
    // open order of a grid may not be cancelled now (the grid then runs on).
    Result cancel(const QString& memberId, const QString& id);
    // Wakes a sleeping grid order.
    Result wake(const QString& memberId, const QString& id);
    // The stock orders a condition order placed (its entrust numbers).
    QStringList placedOrders(const QString& memberId, const QString& id) const;
    const CondOrder* find(const QString& id) const;

    // The legs of a stock order: they go live as a take-profit/stop-loss order on the filled
    // quantity once the order fills.
    void attachLegs(const QString& memberId, const QString& orderId, const CondOrder& legs);
    // The order's legs were removed before it filled.
    void detachLegs(const QString& orderId) { m_pendingLegs.remove(orderId); }

    // ---- Evaluation ----
    void onTrade(const Trade& trade);
    // Ends the orders whose validity day is over.
    void expireDue(const QDateTime& now);
    // Number of orders in force (tests, benchmark).
    int activeCount() const;

signals:
    // A condition order fired (triggerType "1"), fired but its order was refused ("2"), expired
    // ("3") or was cancelled; push: the notice for the member's connections.
    void condChanged(const QString& memberId, const StockCondOrderNotify& push);

private:
    struct Entry;
    Entry* entryOf(const QString& memberId, const QString& id);
    const Entry* entryOf(const QString& memberId, const QString& id) const;
    Result validate(const StockCondOrderSetRequest& request, const QString& code) const;
    void compile(Entry& e);
    void index(int slot);
    void unindex(int slot);
    bool sessionAllows(const Entry& e, const Trade& t) const;
    bool evaluate(Entry& e, const Trade& t);
    bool evaluateGrid(Entry& e, const Trade& t);
    // Last, bid and ask of the security an order trades (the bid and ask fall back to the last).
    struct Book {
        double last = 0, bid = 0, ask = 0;
    };
    Book bookOf(const Entry& e, const Trade& t) const;
    // The price an order of a price type goes at (*marketOrder set for the market price type).
    double sendPrice(const Entry& e, const Book& b, int priceType, double typedPrice, int level, bool* marketOrder) const;
    // The price a grid's sell (or buy) step is judged by.
    double gridStepPrice(const Entry& e, const Book& b, bool sell) const;
    void fire(Entry& e, const Trade& t, const QString& side, qint64 quantity, int priceType, double typedPrice,
              int level);
    OrderEngine::Result placeStock(const Entry& e, const Trade& t, const QString& side, qint64 quantity, double price,
                                   bool marketOrder, bool extended, QString* orderId);
    void finishFire(Entry& e, const Trade& t, const OrderEngine::Result& result, const QString& orderId, double price,
                    qint64 quantity);
    void end(Entry& e, Status status, const QString& triggerType, const QString& errorMsg = {});
    static void syncExtremes(Entry& e);
    // A grid waits on its open order (none: steps on); the list's status text says which.
    static void setWaiting(Entry& e, const QString& orderId);
    void notify(Entry& e, const QString& triggerType, const QString& errorMsg, const QString& entrustNo,
                double orderPrice, qint64 orderVolume);
    void onOrderChanged(const SimOrder& order, qint64 dealAmount, double dealPrice);
    QString resolveCode(const QString& code, const QString& exchangeType) const;
    QDateTime now() const;

    AccountStore& m_accounts;
    OrderEngine& m_orders;
    SimulatedMarket& m_market;
    LiveMarket* m_live = nullptr;
    std::vector<Entry> m_entries;
    // Security code -> slots of the orders in force watching it.
    QHash<QString, std::vector<int>> m_watch;
    QHash<QString, int> m_byId;
    std::vector<int> m_scratch;
    // Stock order -> legs waiting for its fill.
    struct PendingLegs {
        QString memberId;
        CondOrder legs;
    };
    QHash<QString, PendingLegs> m_pendingLegs;
    qint64 m_nextId = 1;
};

} // namespace backend

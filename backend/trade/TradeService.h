#pragma once

#include "backend/accounts/OrderEngine.h"
#include "backend/trade/AttachedLegs.h"
#include "backend/trade/CondOrderEngine.h"
#include "backend/socket/SocketService.h"
#include "proto/member_settings.pb.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>

namespace backend {

class BackendServer;

// The trade services of the local back end on the platform connection: trade login and logout
// (the password arrives RSA-encrypted and is checked against the account's slow hash), orders,
// amendments, cancels and cancel-all through the order engine, quantity and buying-power
// queries, and pushes of order changes and deals to the connections of the account that owns the
// order. Also the grid-order HTTPS endpoints and the control commands of the trade tests:
//   POST /trade/price        {"code":"00700.HK","price":"320.5"}  the price orders match against
//   POST /trade/price/clear  back to the simulated market's own prices
//   GET  /trade/orders       {"orders":[...], "accounts":[{"memberId", "cash", "frozenCash", "positions"}]}
//   POST /trade/grid-order   {"sid", "code", "price", "quantity", "side"[, "exchangeType"]}: a grid condition
//                            order of the session places a stock order (fromSourceType 1900010)
//                            -> {"orderId", "gridId", "gridNo"}
//   GET  /trade/grid-orders  {"grids":[{"orderId", "gridNo", "state"}]}
//   POST /trade/cancel/refuse {"orderIds":[...], "message"}: the exchange refuses to cancel these
//                            orders (30 and 15 answer with the message) until
//   POST /trade/cancel/refuse/clear
class TradeService : public QObject {
    Q_OBJECT
public:
    explicit TradeService(BackendServer& server);

    // Response codes of the trade services.
    static constexpr int kTradeLocked = 20003;     // no trade login on this connection
    static constexpr int kLoginRefused = 20001;    // wrong account or password
    static constexpr int kInitialPassword = 20026; // the trade password is still the initial one
    static constexpr int kBatchPartFailed = 20023;

    // The file of the private key (PEM) the trade passwords are decrypted with.
    static QString privateKeyFile();

    // The member logged in to trade under a session id (empty when none): the HTTPS trade
    // endpoints answer for this member.
    QString memberOfSid(const QString& sid) const { return sid.isEmpty() ? QString() : m_sidMembers.value(sid); }
    // The take-profit/stop-loss legs kept with stock orders (requests 173 to 176).
    const AttachedLegsStore& attachedLegs() const { return m_legs; }
    // The condition orders (requests 113 and 114, their HTTPS calls, the pushes of type 23).
    CondOrderEngine& condOrders() { return *m_cond; }

private:
    QString memberOf(QTcpSocket* socket) const;
    // The account a trade request names, when the request's session may use it.
    SimAccount* accountOfSession(const SocketService::Request& r, const QString& tradeAccount);
    void pushOrder(const SimOrder& order, qint64 dealAmount, double dealPrice);
    QByteArray decryptPassword(const QString& base64) const;
    void registerHandlers();
    void registerGridEndpoints();
    void registerControl();
    // Disclosures and member preferences (TradeQueryHandlers.cpp).
    void registerQueryHandlers();
    // The futures account: orders, product information, quantities, holdings (FuturesHandlers.cpp).
    void registerFuturesHandlers();
    // Today's and past order and deal lists, stock (HTTPS) and futures (OrderListHandlers.cpp).
    void registerOrderLists();
    // Orders with attached legs: 173 to 176 (AttachedLegs.cpp).
    void registerAttachedLegs();
    // Condition orders: 113, 114 and "/condstock/common/queryTriggerEntrust" (CondOrderHandlers.cpp).
    void registerCondOrders();
    void pushCondOrder(const QString& memberId, const StockCondOrderNotify& push);
    // Agreements signed on web pages (AgreementPages.cpp).
    void registerAgreements();
    // The member a session id belongs to (member login or trade login), else "sid:" and the id.
    QString holderOfSid(const QString& sid) const;

    BackendServer& m_server;
    // Connection -> member whose trade login it carries.
    QHash<QTcpSocket*, QString> m_sessions;
    QList<QJsonObject> m_gridOrders;
    qint64 m_nextGridId = 1;
    // Order number -> the reason the exchange gives for refusing its cancel (control endpoint).
    QHash<QString, QString> m_cancelRefusals;
    // Member -> disclosure types acknowledged ("cond" for the condition-order disclosure).
    QHash<QString, QSet<QString>> m_disclosures;
    // Member (or connection) -> the derivatives risk reminders it stored.
    QHash<QString, DerivativesRiskRemindSetRequest> m_riskReminders;
    // Session id -> member with a trade login under it (for the HTTPS holdings calls).
    QHash<QString, QString> m_sidMembers;
    AttachedLegsStore m_legs;
    CondOrderEngine* m_cond = nullptr;
    // Members (or sessions) that signed the overnight trading agreement.
    QSet<QString> m_overnightSigned;
    // Fingerprints of the password ciphers that opened a trade login: each is good once. The
    // terminal encrypts anew for every unlock (the padding is random), so only a replayed
    // cipher is ever seen twice.
    QSet<QByteArray> m_usedTradeCiphers;
};

// Creates the trade services of a back end (owned by the server).
void installTradeService(BackendServer& server);

} // namespace backend

#pragma once

#include "backend/accounts/OrderEngine.h"
#include "backend/trade/AttachedLegs.h"
#include "backend/trade/CondOrderEngine.h"
#include "backend/socket/SocketService.h"
#include "proto/member_settings.pb.h"
#include "proto/stock_order.pb.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>

#include <deque>
#include <functional>
#include <optional>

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
    static constexpr int kSessionTimedOut = 10007; // the request's session id is no member's session
    static constexpr int kAccountLocked = 20105;   // too many wrong trade passwords
    // The member preference that names the trade unlock's second factor ("0" device, "1" code).
    static constexpr int kVerifyTypePref = 26;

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
    // The member whose trade login the request's connection carries, when the request comes
    // under that member's session (empty otherwise).
    QString memberOf(const SocketService::Request& r) const;
    // The account a trade login names, when the member of the request's session owns it; else
    // null and the refusal to answer with.
    SimAccount* accountOfSession(const SocketService::Request& r, const QString& tradeAccount,
                                 SocketService::Answer* refusal);
    // Checks a trade password cipher against the account the request names, then answers with
    // `then`. Spent ciphers, the lock after wrong passwords and a connection's pace are checked
    // first; the slow hash runs off the event loop (one at a time per connection), and its
    // outcome is counted and `then` called back on the loop, with the request rebuilt and its
    // session checked again.
    using AfterPassword = std::function<SocketService::Answer(const SocketService::Request&, SimAccount&)>;
    SocketService::Answer checkTradePassword(const SocketService::Request& r, const QString& tradeAccount,
                                             const QString& cipher, AfterPassword then);
    // Refuses a cipher used before: one that opened a trade login, one a password check already
    // took, or one checked under another session. An unlock may take again, under the same
    // session, a cipher a password check or an unlock waiting for its second factor found right.
    std::optional<SocketService::Answer> refuseReusedCipher(const SocketService::Request& r, const QString& cipher) const;
    std::optional<SocketService::Answer> refuseBeforeHash(const SocketService::Request& r, const SimAccount& account,
                                                          const QString& cipher) const;
    std::optional<SocketService::Answer> settleTradePassword(QTcpSocket* socket, const QString& memberId,
                                                             const QString& cipher, bool good);
    bool attemptTooSoon(QTcpSocket* socket) const;
    void noteAttempt(QTcpSocket* socket, bool good);
    // The trade login's answer once the password was right: the second factor, then the login.
    SocketService::Answer finishTradeLogin(const SocketService::Request& r, const StockLoginRequest& login,
                                           SimAccount& account);
    // The trade verification type of the request's member ("1" when the member never chose).
    QString tradeVerifyType(const SocketService::Request& r) const;
    // Wraps the handlers of the types so that a member's request id is acted on once.
    void answerOnce(const QList<int>& types);
    void pushOrder(const SimOrder& order, qint64 dealAmount, double dealPrice);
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
    // Member -> disclosure types acknowledged ("cond" for the condition-order disclosure). A
    // member's signatures are kept in the state folder ("disclosures.json"), as a broker keeps
    // them, so a restarted back end does not ask again; a connection's (no trade login) are not.
    QHash<QString, QSet<QString>> m_disclosures;
    bool m_disclosuresRead = false;
    const QHash<QString, QSet<QString>>& disclosures();
    void signDisclosure(const QString& holder, const QString& type);
    // Member (or connection) -> the derivatives risk reminders it stored.
    QHash<QString, DerivativesRiskRemindSetRequest> m_riskReminders;
    // Session id -> member with a trade login under it (for the HTTPS holdings calls).
    QHash<QString, QString> m_sidMembers;
    AttachedLegsStore m_legs;
    CondOrderEngine* m_cond = nullptr;
    // Members (or sessions) that signed the overnight trading agreement.
    QSet<QString> m_overnightSigned;
    // Wrong trade passwords per connection: after kFreeAttempts, each further attempt waits a
    // second, doubling up to half a minute, after the last wrong one.
    static constexpr int kFreeAttempts = 3;
    struct Attempts {
        int failures = 0;
        qint64 lastMs = 0;
    };
    QHash<QTcpSocket*, Attempts> m_attempts;
    // Connections whose trade password is being hashed.
    QSet<QTcpSocket*> m_hashing;
    QElapsedTimer m_attemptClock;
    // The answers to the order requests, by member, type and request id (the newest kAnsweredLimit).
    static constexpr qsizetype kAnsweredLimit = 4096;
    QHash<QString, SocketService::Answer> m_answered;
    std::deque<QString> m_answeredOrder;
};

// Creates the trade services of a back end (owned by the server).
void installTradeService(BackendServer& server);

} // namespace backend

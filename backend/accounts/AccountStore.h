#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace backend {

struct SimPosition {
    QString code;
    qint64 quantity = 0;   // shares or contracts held; negative for a short position
    qint64 frozen = 0;     // shares held back by open sell orders
    double costPrice = 0;
    // Today's trading of the position, for today's P/L: the market day the figures belong to
    // (invalid: none traded since the back end started), the quantity held when it began and the
    // money today's buys paid and today's sells took (quantity x price x multiplier, fees apart).
    QDate day;
    qint64 dayStartQuantity = 0;
    double dayBuyValue = 0;
    double daySellValue = 0;
    // The diluted (break-even) cost: the money the holding has cost since it began, every buy's
    // amount and fees less every sell's proceeds after fees (quantity x price x multiplier; below
    // 0 for a short position, whose sells brought money in). Unknown until the position is first
    // valued or traded, when it starts at costPrice x quantity x multiplier.
    bool netPaidKnown = false;
    double netPaid = 0;
};

struct SimTradePassword {
    QByteArray salt;
    int iterations = 0;
    QByteArray hash;       // PBKDF2-HMAC-SHA256 of the password with salt and iterations
};

struct SimPermissions {
    QString hkMarginStatus = QStringLiteral("0");
    QString usMarginStatus = QStringLiteral("0");
    QString agtMarginStatus = QStringLiteral("0");
    QStringList shortSellMarkets; // exchange letters where the account may sell short
    int unitedBuyPower = 0;
};

struct SimAccount {
    QString memberId;     // member number
    QString loginName;    // login (phone or e-mail)
    QString customerNo;   // securities customer number (the trade login account)
    QString displayName;
    QHash<QString, double> cash;        // currency -> cash balance
    QHash<QString, double> frozenCash;  // currency -> cash held back by open buy orders
    QHash<QString, QString> stockAccounts; // exchange letter -> stock account number
    QStringList accountsUnderReview;       // exchange letters whose account application is under review
    QList<SimPosition> positions;
    // The positions the account held before the back end's first order: its past (the seeded
    // order history) leads up to them, the engine's orders since lead on from them.
    QList<SimPosition> openingPositions;
    SimPermissions permissions;
    SimTradePassword tradePassword;
    QJsonObject login;    // the member login (password hash, mobile, e-mail, region); empty when none
    // The futures account: its number (empty when the member has none) and its own funds.
    QString futuresAccount;
    QHash<QString, double> futuresCash;
    // Contract code -> the P/L its closing fills realised since the back end started, in the
    // contract's currency.
    QHash<QString, double> futuresRealised;
    bool hasFuturesAccount() const { return !futuresAccount.isEmpty(); }

    SimPosition* position(const QString& code);
    // The state of the member's account on any of these exchanges as the login answer gives it:
    // "2" opened, "1" an application under review, "0" none.
    QString marketAccountStatus(const QStringList& exchanges) const;
    double availableCash(const QString& currency) const { return cash.value(currency) - frozenCash.value(currency); }
};

// The simulated member and trading accounts, read from accounts.json.
class AccountStore : public QObject {
    Q_OBJECT
public:
    explicit AccountStore(QObject* parent = nullptr);

    bool load(const QString& file, QString* error);

    const QList<SimAccount>& accounts() const { return m_accounts; }
    SimAccount* findByMember(const QString& memberId);
    SimAccount* findByLogin(const QString& loginName);
    // The account whose customer number or one of whose stock accounts is this number.
    SimAccount* findByTradeAccount(const QString& account);

    // Whether a plain trade password is the account's (slow salted hash, compared in constant time).
    static bool checkTradePassword(const SimAccount& account, const QByteArray& password);
    // The same against a copy of the stored record: safe on any thread.
    static bool checkTradePassword(const SimTradePassword& stored, const QByteArray& password);
    // The stored form of a password (for tests and tools). Safe on any thread.
    static QByteArray hashTradePassword(const QByteArray& password, const QByteArray& salt, int iterations);
    // Runs on the hashing thread before every password hash from now on (none when empty): a
    // test holds a hash there to see what goes on meanwhile. Set it while no hash runs.
    static void setHashHookForTesting(std::function<void()> hook);

    // Board lot of a security (the table of the file, else 100 for Hong Kong and A shares, 1 for US).
    qint64 lotSize(const QString& code, int market) const;
    const QHash<QString, qint64>& lotSizes() const { return m_lotSizes; }

private:
    QList<SimAccount> m_accounts;
    QHash<QString, qint64> m_lotSizes;
};

} // namespace backend

/*
 * Reads the simulated accounts and lot sizes from a JSON file and answers lookups and trade
 * password checks on them. load() builds everything in local lists and swaps them in only after
 * the last check, so a refused file leaves the earlier data in place. The finders hand out
 * pointers into the store's own list: callers change accounts through them, and a later successful
 * load() makes them invalid. Passwords are kept as salted PBKDF2 hashes, and a check derives the
 * hash again with the stored salt and iteration count.
 */
#include "backend/accounts/AccountStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace backend {

namespace {
// Below this a stored hash is refused: the file must keep a slow hash.
constexpr int kMinIterations = 100000;
} // namespace

// Points into the positions list, so the pointer must not be kept across a change to that list;
// nullptr when the code is not held.
SimPosition* SimAccount::position(const QString& code)
{
    for (auto& p : positions)
        if (p.code == code)
            return &p;
    return nullptr;
}

// One open account on any of the exchanges outranks a review on another: with the first under
// review and the second open the answer is "2". The reviews are therefore looked at only after
// every exchange failed the first test. An empty list gives "0".
QString SimAccount::marketAccountStatus(const QStringList& exchanges) const
{
    for (const QString& e : exchanges)
        if (stockAccounts.contains(e))
            return QStringLiteral("2");
    for (const QString& e : exchanges)
        if (accountsUnderReview.contains(e))
            return QStringLiteral("1");
    return QStringLiteral("0");
}

AccountStore::AccountStore(QObject* parent) : QObject(parent) {}

// Each failing path writes through error, so it must not be null.
bool AccountStore::load(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    // Text that does not parse gives a null document, which the isObject() test below turns away
    // with the same message as a wrong layout.
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject() || !doc.object().value(u"accounts").isArray()) {
        *error = QStringLiteral("%1 is not an accounts file").arg(file);
        return false;
    }
    QList<SimAccount> list;
    for (const auto& v : doc.object().value(u"accounts").toArray()) {
        const QJsonObject o = v.toObject();
        SimAccount a;
        a.memberId = o.value(u"memberId").toString();
        a.loginName = o.value(u"loginName").toString();
        a.customerNo = o.value(u"customerNo").toString();
        a.displayName = o.value(u"displayName").toString();
        a.login = o.value(u"login").toObject();
        const QJsonObject cash = o.value(u"cash").toObject();
        for (auto it = cash.begin(); it != cash.end(); ++it)
            a.cash.insert(it.key(), it.value().toDouble());
        const QJsonObject futures = o.value(u"futures").toObject();
        a.futuresAccount = futures.value(u"account").toString();
        const QJsonObject futuresCash = futures.value(u"cash").toObject();
        for (auto it = futuresCash.begin(); it != futuresCash.end(); ++it)
            a.futuresCash.insert(it.key(), it.value().toDouble());
        const QJsonObject stockAccounts = o.value(u"stockAccounts").toObject();
        for (auto it = stockAccounts.begin(); it != stockAccounts.end(); ++it)
            a.stockAccounts.insert(it.key(), it.value().toString());
        for (const QJsonValue& v : o.value(u"accountsUnderReview").toArray())
            a.accountsUnderReview << v.toString();
        for (const auto& pv : o.value(u"positions").toArray()) {
            const QJsonObject po = pv.toObject();
            SimPosition p;
            p.code = po.value(u"code").toString();
            p.quantity = po.value(u"quantity").toInteger();
            p.costPrice = po.value(u"costPrice").toDouble();
            if (p.code.isEmpty()) {
                *error = QStringLiteral("%1: bad position of account %2").arg(file, a.memberId);
                return false;
            }
            a.positions.append(p);
        }
        // Taken before anything trades, as a record of the holdings the file gave; later changes
        // to positions leave it as it is.
        a.openingPositions = a.positions;
        const QJsonObject perm = o.value(u"permissions").toObject();
        a.permissions.hkMarginStatus = perm.value(u"hkMarginStatus").toString(QStringLiteral("0"));
        a.permissions.usMarginStatus = perm.value(u"usMarginStatus").toString(QStringLiteral("0"));
        a.permissions.agtMarginStatus = perm.value(u"agtMarginStatus").toString(QStringLiteral("0"));
        for (const auto& m : perm.value(u"shortSellMarkets").toArray())
            a.permissions.shortSellMarkets.append(m.toString());
        // A short position (a negative quantity) only where the account may sell short: Hong Kong
        // codes end in ".HK", US codes carry no suffix.
        for (const SimPosition& p : std::as_const(a.positions)) {
            // "0001.HK" gives K and "ABC" gives P. A code with any other suffix gives an empty
            // market, for which a negative quantity is always refused.
            const QString market = p.code.endsWith(u".HK") ? QStringLiteral("K")
                                   : p.code.contains(u'.') ? QString()
                                                           : QStringLiteral("P");
            if (p.quantity < 0 && (market.isEmpty() || !a.permissions.shortSellMarkets.contains(market))) {
                *error = QStringLiteral("%1: short position of account %2 where it may not sell short").arg(file, a.memberId);
                return false;
            }
        }
        a.permissions.unitedBuyPower = perm.value(u"unitedBuyPower").toInt();
        const QJsonObject pw = o.value(u"tradePassword").toObject();
        // An account may come without a trade password: its hash stays empty and
        // checkTradePassword() then refuses every attempt. One that is given must be complete, or
        // the whole file is refused.
        if (!pw.isEmpty()) {
            a.tradePassword.salt = QByteArray::fromHex(pw.value(u"salt").toString().toLatin1());
            a.tradePassword.iterations = pw.value(u"iterations").toInt();
            a.tradePassword.hash = QByteArray::fromHex(pw.value(u"hash").toString().toLatin1());
            // 32 bytes is the length of the SHA-256 result hashTradePassword() makes. fromHex()
            // skips characters that are not hex digits, so a damaged hash shows up here as a wrong
            // length.
            if (a.tradePassword.salt.isEmpty() || a.tradePassword.hash.size() != 32
                || a.tradePassword.iterations < kMinIterations) {
                *error = QStringLiteral("%1: account %2 has no usable trade password hash").arg(file, a.memberId);
                return false;
            }
        }
        if (a.memberId.isEmpty()) {
            *error = QStringLiteral("%1: account without memberId").arg(file);
            return false;
        }
        list.append(a);
    }
    QHash<QString, qint64> lots;
    const QJsonObject lotObj = doc.object().value(u"lotSizes").toObject();
    // Entries of zero or less are dropped, which lets lotSize() fall back to the market's default
    // for them.
    for (auto it = lotObj.begin(); it != lotObj.end(); ++it)
        if (it.value().toInteger() > 0)
            lots.insert(it.key(), it.value().toInteger());
    // Nothing can fail from here on, so accounts and lot sizes change together.
    m_accounts = list;
    m_lotSizes = lots;
    return true;
}

// The first match in file order wins, here and in the other finders; nullptr when there is none.
SimAccount* AccountStore::findByMember(const QString& memberId)
{
    for (auto& a : m_accounts)
        if (a.memberId == memberId)
            return &a;
    return nullptr;
}

SimAccount* AccountStore::findByLogin(const QString& loginName)
{
    for (auto& a : m_accounts)
        if (a.loginName == loginName)
            return &a;
    return nullptr;
}

SimAccount* AccountStore::findByTradeAccount(const QString& account)
{
    // An account without a customer number holds an empty string there, which an empty argument
    // would otherwise match.
    if (account.isEmpty())
        return nullptr;
    for (auto& a : m_accounts) {
        // Either the customer number or any one of the stock account numbers identifies the
        // account.
        if (a.customerNo == account)
            return &a;
        for (const auto& s : std::as_const(a.stockAccounts))
            if (s == account)
                return &a;
    }
    return nullptr;
}

namespace {
// One hook for the whole process, made at first use; while it is empty, hashing calls nothing
// extra.
std::function<void()>& hashHook()
{
    static std::function<void()> hook;
    return hook;
}
} // namespace

void AccountStore::setHashHookForTesting(std::function<void()> hook)
{
    hashHook() = std::move(hook);
}

// Runs the hook once per derivation, before the slow work. The result is 32 bytes, or empty when
// the library reports a failure.
QByteArray AccountStore::hashTradePassword(const QByteArray& password, const QByteArray& salt, int iterations)
{
    if (const auto& hook = hashHook())
        hook();
    QByteArray out(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), int(out.size()), reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        return {};
    return out;
}

bool AccountStore::checkTradePassword(const SimAccount& account, const QByteArray& password)
{
    return checkTradePassword(account.tradePassword, password);
}

bool AccountStore::checkTradePassword(const SimTradePassword& stored, const QByteArray& password)
{
    // Turns away an unusable record or an empty password before the costly derivation is spent on
    // it.
    if (stored.hash.size() != 32 || stored.iterations < kMinIterations || password.isEmpty())
        return false;
    const QByteArray value = hashTradePassword(password, stored.salt, stored.iterations);
    // The sizes are compared first because a failed derivation is empty and the comparison reads
    // 32 bytes. CRYPTO_memcmp takes the same time wherever the bytes differ, so timing does not
    // tell how much of a guess matched.
    return value.size() == stored.hash.size() && CRYPTO_memcmp(value.constData(), stored.hash.constData(), 32) == 0;
}

qint64 AccountStore::lotSize(const QString& code, int market) const
{
    // A code not in the table yields 0 and takes the default: 1 for market 2, 100 for any other.
    if (const qint64 lot = m_lotSizes.value(code); lot > 0)
        return lot;
    return market == 2 ? 1 : 100;
}

} // namespace backend

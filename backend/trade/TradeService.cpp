/*
 * Unlocks trading on a member's connection, then answers order, quantity and buying-power requests
 * on the socket, grid calls over HTTPS, and control routes that set up prices, positions and
 * refusals. The constructor registers the handlers first and then wraps the order-changing ones so
 * that a repeated request does nothing. A login runs through checkTradePassword, which hashes off
 * the event loop, and ends in finishTradeLogin, which fills m_sessions by socket and m_sidMembers
 * by session id. Guarded handlers and pushOrder rely on m_sessions. Orders live in OrderEngine,
 * whose orderChanged signal drives pushOrder, and condition orders live in m_cond.
 */
#include "backend/trade/TradeService.h"

#include "backend/login/LoginCrypto.h"
#include "backend/BuildPaths.h"

#include "backend/trade/TradeAnswers.h"
#include "backend/trade/TradeWording.h"
#include "core/common/TextNumber.h"

#include "backend/accounts/AccountStore.h"
#include "backend/accounts/CentRounding.h"
#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/https/HttpsService.h"
#include "backend/member/MemberServices.h"
#include "proto/QVAnyPacking.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "core/socket/SocketFrameCodec.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/stock_order.pb.h"
#include "proto/futures_trade.pb.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QLoggingCategory>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcTradeService, "backend.trade")

namespace backend {

namespace {
using namespace tradeanswers;

QString tradeServiceText(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string tradeServiceStd(const QString& t)
{
    return t.toStdString();
}

// Narrows a 64-bit quantity to the 32-bit field of the quantity answers (19 and 29). Negative
// values become 0 and larger ones stop at 2147483647, so 3000000000 is answered as 2147483647
// instead of wrapping to a negative number.
qint32 clampInt(qint64 v)
{
    return qint32(std::clamp<qint64>(v, 0, std::numeric_limits<qint32>::max()));
}

double priceOf(const std::string& text)
{
    bool ok = false;
    const double v = QString::fromStdString(text).toDouble(&ok);
    return ok && std::isfinite(v) && v > 0 ? v : 0;
}

// Copies an order into the message the order lists send, where prices, quantities and balances
// travel as text. Money dealt counts the multiplier but the average price does not: 2 contracts
// filled at 9.5 with a multiplier of 100 give a filledBalance of 19, a price of 9.5 and a balance
// of 1900.
void fillOrderVo(OrderVo* vo, const SimOrder& o)
{
    vo->set_stockcode(tradeServiceStd(o.code));
    vo->set_stockname(tradeServiceStd(o.name));
    vo->set_entrustid(tradeServiceStd(o.orderId));
    vo->set_entrustbs(tradeServiceStd(o.side));
    vo->set_entrustprice(tradeServiceStd(OrderEngine::shownPriceText(o)));
    vo->set_entrustamount(std::to_string(o.quantity));
    vo->set_businessamount(std::to_string(o.filled));
    // The average over all fills: 100 at 10.0 and 300 at 10.4 make a filledBalance of 4120, and
    // 4120 / 400 is 10.3. An order without fills gets an empty text, which also keeps the division
    // away from zero.
    vo->set_businessprice(tradeServiceStd(o.filled > 0 ? OrderEngine::orderPriceText(o, o.filledBalance / double(o.filled)) : QString()));
    // Money dealt: contracts x price x the contract's multiplier (100 for a US option), as the deal
    // lists and fill pushes write it.
    vo->set_businessbalance(tradeServiceStd(tocent::text(o.filledBalance * o.multiplier)));
    vo->set_unbusinessamount(std::to_string(o.remaining()));
    vo->set_status(tradeServiceStd(o.status));
    vo->set_entrusttype(tradeServiceStd(o.entrustType));
    vo->set_entrusttypenum(tradeServiceStd(o.entrustType));
    vo->set_exchangetype(tradeServiceStd(o.exchangeType));
    vo->set_date(tradeServiceStd(o.created.toString(QStringLiteral("yyyy-MM-dd"))));
    vo->set_entrusttime(tradeServiceStd(o.created.toString(QStringLiteral("HH:mm:ss"))));
    // Epoch milliseconds, so free of any time zone, while the date and time texts above are
    // written in the zone that created carries.
    vo->set_originalentrusttime(o.created.toMSecsSinceEpoch());
    // Both flags follow isOpen, so an order that has ended offers neither cancelling nor amending.
    vo->set_canbecanceled(o.isOpen() ? 1 : 0);
    vo->set_canbeupdated(o.isOpen() ? 1 : 0);
    vo->set_fromsourcetype(o.fromSourceType);
    vo->set_fromsourceid(o.fromSourceId);
}

// One order as GET /trade/orders lists it. The price is text while quantity, filled and
// filledBalance stay JSON numbers. filledBalance is the raw sum without the multiplier, unlike the
// balance in fillOrderVo. lastFilled is written in UTC, or as an empty string while the order has
// no valid fill time.
QJsonObject orderJson(const SimOrder& o)
{
    return {{QStringLiteral("orderId"), o.orderId},     {QStringLiteral("memberId"), o.memberId},
            {QStringLiteral("code"), o.code},           {QStringLiteral("side"), o.side},
            {QStringLiteral("entrustType"), o.entrustType}, {QStringLiteral("price"), OrderEngine::priceText(o.price)},
            {QStringLiteral("quantity"), o.quantity},   {QStringLiteral("filled"), o.filled},
            {QStringLiteral("filledBalance"), o.filledBalance},
            {QStringLiteral("lastFilled"), o.lastFilled.isValid() ? o.lastFilled.toUTC().toString(Qt::ISODateWithMs) : QString()},
            {QStringLiteral("status"), o.status},       {QStringLiteral("exchangeType"), o.exchangeType},
            {QStringLiteral("sessionType"), o.sessionType}, {QStringLiteral("forced"), o.forced},
            {QStringLiteral("validType"), o.validType}, {QStringLiteral("validTime"), o.validTime},
            {QStringLiteral("orderOptions"), o.orderOptions}};
}

// Used for the cash and frozen cash of an account in GET /trade/orders. QJsonObject keeps its keys
// sorted, so the changing order of the hash does not show in the reply.
QJsonObject hashJson(const QHash<QString, double>& h)
{
    QJsonObject o;
    for (auto it = h.begin(); it != h.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
} // namespace

namespace {

// Gives an empty path when the server has no state directory. disclosures() and signDisclosure()
// both take that as "keep the records in memory only".
QString disclosuresFileOf(const QString& stateDir)
{
    return stateDir.isEmpty() ? QString() : QDir(stateDir).filePath(QStringLiteral("disclosures.json"));
}

} // namespace

// Returns the signed disclosure types by holder, reading the file on the first call and answering
// from memory afterwards. Code that needs m_disclosures should come through here, since the member
// is empty until that first read.
const QHash<QString, QSet<QString>>& TradeService::disclosures()
{
    if (m_disclosuresRead)
        return m_disclosures;
    // Set before the read, so the file is tried once per run: a missing or unreadable file leaves
    // the set as it is and is not opened again on each request.
    m_disclosuresRead = true;
    const QString path = disclosuresFileOf(m_server.stateDir());
    QFile file(path);
    if (path.isEmpty() || !file.exists())
        return m_disclosures;
    QJsonParseError error{};
    const QJsonDocument doc = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error)
                                                              : QJsonDocument();
    // A file that cannot be opened, text that is not JSON and a top-level array all end here, and
    // the service carries on with no stored disclosures.
    if (!doc.isObject()) {
        qCWarning(lcTradeService) << "signed disclosures not read from" << path << ":" << error.errorString();
        return m_disclosures;
    }
    // The expected shape is {"members": {"80000002": ["cond"]}}. Entries that are not text or are
    // empty are skipped, and a type listed twice counts once because each holder has a set.
    const QJsonObject members = doc.object().value(u"members").toObject();
    for (auto it = members.begin(); it != members.end(); ++it)
        for (const QJsonValue& type : it.value().toArray())
            if (type.isString() && !type.toString().isEmpty())
                m_disclosures[it.key()].insert(type.toString());
    return m_disclosures;
}

// Records that a holder has accepted a disclosure type, first in memory and then in the file.
// Signing the same type again changes nothing and writes nothing, so requests 128 and 134 and the
// control route may repeat it freely.
void TradeService::signDisclosure(const QString& holder, const QString& type)
{
    // Loads the stored records before adding to them. The file is rewritten whole below, so
    // without this call the first signature of a run would replace every earlier one.
    disclosures();
    if (m_disclosures[holder].contains(type))
        return;
    m_disclosures[holder].insert(type);
    const QString path = disclosuresFileOf(m_server.stateDir());
    // Holders named "conn:" come from registerQueryHandlers and stand for a socket address, which
    // means nothing after a restart. Their signatures therefore stay in memory, here and in the
    // loop below.
    if (path.isEmpty() || holder.startsWith(u"conn:"))
        return;
    QJsonObject members;
    for (auto it = m_disclosures.cbegin(); it != m_disclosures.cend(); ++it) {
        if (it.key().startsWith(u"conn:"))
            continue;
        QStringList types(it.value().cbegin(), it.value().cend());
        // A QSet has no fixed order, so the types are sorted to give the same list for the same
        // set of signatures.
        types.sort();
        members.insert(it.key(), QJsonArray::fromStringList(types));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the previous file whole. The signature stays valid in memory for this run even
    // when a warning is logged.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)
        || out.write(QJsonDocument(QJsonObject{{QStringLiteral("members"), members}}).toJson(QJsonDocument::Compact)) < 0
        || !out.commit())
        qCWarning(lcTradeService) << "signed disclosures not kept in" << path << ":" << out.errorString();
}

TradeService::TradeService(BackendServer& server)
    : QObject(&server), m_server(server),
      m_cond(new CondOrderEngine(server.accounts(), server.orders(), server.market(), this))
{
    // The register calls come before answerOnce, which wraps the handlers it finds at that moment.
    // A type registered after it would lose the repeat check or never get one.
    registerHandlers();
    registerGridEndpoints();
    registerControl();
    registerQueryHandlers();
    registerFuturesHandlers();
    registerOrderLists();
    registerAttachedLegs();
    registerCondOrders();
    registerAgreements();
    // Requests that place, change or cancel orders: a request id seen again from the member (the
    // same frame sent twice, on this connection or another) gets the first answer and does nothing.
    answerOnce({StockEntrustRequestMsgType, StockModifyEntrustRequestMsgType, StockCancelEntrustRequestMsgType,
                StockBatchCancelEntrustRequestMsgType, StockCondOrderSetRequestMsgType, SpTradeEntrustRequestMsgType,
                SpTradeModifyEntrustRequestMsgType, SpTradeCancelEntrustRequestMsgType,
                StockCondProfitLossOrderSetRequestMsgType, StockCondProfitLossOrderModifyRequestMsgType,
                StockCondProfitLossOrderPreDelRequestMsgType});
    // Started once for the life of the service. attemptTooSoon compares readings of this clock, so
    // restarting it would leave stored times ahead of the clock and stretch the waits.
    m_attemptClock.start();
    // From here on the order changes the engine signals go to the connections that hold the trade
    // login of the order's member.
    connect(&server.orders(), &OrderEngine::orderChanged, this, &TradeService::pushOrder);
}

// The environment variable wins when it holds a path. Unset or empty, it falls back to
// trade_rsa_private.pem in the build's TLS directory.
QString TradeService::privateKeyFile()
{
    const QString fromEnv = qEnvironmentVariable("QV_TRADE_RSA_PRIVATE_KEY");
    return fromEnv.isEmpty() ? backend::buildTlsDir() + QStringLiteral("/trade_rsa_private.pem") : fromEnv;
}

// Finds the account a password request names, provided it belongs to the member of the request's
// session. On failure it returns null and fills *refusal, which the caller sends as the answer; on
// success *refusal is left untouched. checkTradePassword calls it twice, before and after the
// hash.
SimAccount* TradeService::accountOfSession(const Request& r, const QString& tradeAccount, Answer* refusal)
{
    // A trade request speaks for the member whose login issued its session id, and only for that
    // member's own accounts.
    const QString sid = r.envelope ? tradeServiceText(r.envelope->sid()) : QString();
    const QString member = sid.isEmpty() ? QString() : m_server.sessions().memberOf(sid);
    if (member.isEmpty()) {
        qCInfo(lcTradeService) << "trade login refused: no member session";
        *refusal = fail(kSessionTimedOut, QStringLiteral("登录已超时，请重新登录"));
        return nullptr;
    }
    SimAccount* account = m_server.accounts().findByTradeAccount(tradeAccount);
    // An unknown account and an account of another member are answered alike, with the same text
    // as a wrong password, so the reply does not tell which accounts exist.
    if (!account || account->memberId != member) {
        qCInfo(lcTradeService) << "trade login refused: not an account of the session's member";
        *refusal = fail(kLoginRefused, QStringLiteral("交易账号或密码错误"));
        return nullptr;
    }
    return account;
}

// Returns the member whose trading is unlocked on this connection, or an empty string. Two things
// must agree: the entry finishTradeLogin made for the socket, and the member behind the session id
// of this very request. If the socket was unlocked by one member and the request carries another
// member's session, the result is empty and guarded handlers answer that trading is locked.
QString TradeService::memberOf(const Request& r) const
{
    // The trade login of the connection, while the request still carries the session of the
    // member who unlocked it.
    const QString member = r.socket ? m_sessions.value(r.socket) : QString();
    if (member.isEmpty())
        return {};
    const QString sid = r.envelope ? tradeServiceText(r.envelope->sid()) : QString();
    return m_server.sessions().memberOf(sid) == member ? member : QString();
}

// Tells whether a connection must still wait after wrong passwords. The first kFreeAttempts
// failures cost no wait. A null socket never has to wait, because noteAttempt keeps no entry for
// it.
bool TradeService::attemptTooSoon(QTcpSocket* socket) const
{
    const auto it = m_attempts.constFind(socket);
    if (it == m_attempts.constEnd() || it->failures < kFreeAttempts)
        return false;
    // The wait doubles with each further failure and stops at 32 seconds: with failures equal to
    // kFreeAttempts it is 1000 ms, one more gives 2000 ms, and five or more beyond it give 1000 <<
    // 5 = 32000 ms. The cap also keeps the shift small however many failures are counted.
    const qint64 wait = qint64(1000) << std::min(it->failures - kFreeAttempts, 5);
    return m_attemptClock.elapsed() - it->lastMs < wait;
}

// Counts a checked password against its connection. A right one forgets all earlier failures, and
// a wrong one raises the count and restarts the wait from now. The member's own lock is counted
// separately by the guard in settleTradePassword.
void TradeService::noteAttempt(QTcpSocket* socket, bool good)
{
    if (!socket)
        return;
    if (good) {
        m_attempts.remove(socket);
        return;
    }
    // Tested before the entry is created below, so a run of failures adds one cleanup connection
    // instead of one per failure. The cleanup is needed because the key is an address: a later
    // socket placed at the same address would otherwise inherit the old failures.
    if (!m_attempts.contains(socket))
        connect(socket, &QObject::destroyed, this, [this, socket] { m_attempts.remove(socket); });
    Attempts& a = m_attempts[socket];
    ++a.failures;
    a.lastMs = m_attemptClock.elapsed();
}

// Decides whether a password cipher may still be used, where nullopt means it may. A spent cipher
// is refused everywhere. One that has passed a check is refused for another password check (101)
// and for any other session, but the same session may still log in with it. So 101 followed by 13
// with one cipher works, while a second 13 after a completed login does not.
std::optional<SocketService::Answer> TradeService::refuseReusedCipher(const Request& r, const QString& cipher) const
{
    const SessionTable& sessions = m_server.sessions();
    // The session table is asked by this print of the cipher, so each place that notes, spends or
    // looks up a cipher has to derive it with the same function.
    const QByteArray print = SessionTable::cipherPrint(cipher);
    const bool check = r.envelope && int(r.envelope->requestmsgtype()) == 101;
    const QString sid = r.envelope ? tradeServiceText(r.envelope->sid()) : QString();
    const bool spent = sessions.isSpentCipher(print);
    const bool checked = sessions.isCheckedCipher(print);
    if (!spent && !(checked && (check || sessions.sessionOfCheckedCipher(print) != sid)))
        return std::nullopt;
    qCInfo(lcTradeService) << "trade password refused: the password cipher was used before";
    return fail(kLoginRefused, QStringLiteral("交易密码已失效，请重新输入"));
}

// Runs the cheap refusals before a costly hash is started, where nullopt means go ahead. These
// refusals reach neither noteAttempt nor the guard, so a request turned away here adds no failure
// and does not lengthen the wait.
std::optional<SocketService::Answer> TradeService::refuseBeforeHash(const Request& r, const SimAccount& account,
                                                                   const QString& cipher) const
{
    // A cipher used before is a replay (whoever sends it, from any connection or device):
    // refused before the password is looked at, as is every attempt on an account locked by
    // wrong passwords or on a connection that keeps guessing.
    if (auto refused = refuseReusedCipher(r, cipher)) {
        qCInfo(lcTradeService) << "trade password refused for account" << account.customerNo;
        return refused;
    }
    if (m_server.sessions().tradeGuard().isLocked(account.memberId)) {
        qCInfo(lcTradeService) << "trade password refused: member locked after wrong passwords" << account.memberId;
        return fail(kAccountLocked, QStringLiteral("账户已锁定"));
    }
    // A connection may have one password hash running at a time. checkTradePassword puts the
    // socket into m_hashing and takes it out when the result arrives, so requests sent in a burst
    // cannot pass before the first failure is counted.
    if (attemptTooSoon(r.socket) || (r.socket && m_hashing.contains(r.socket))) {
        qCInfo(lcTradeService) << "trade password refused: too many attempts on one connection";
        return fail(kLoginRefused, QStringLiteral("操作过于频繁，请稍后再试"));
    }
    return std::nullopt;
}

// Applies the outcome of a finished hash: nullopt accepts the password, anything else is the
// answer to send. It runs after the worker is done, when the member's state may differ from what
// refuseBeforeHash saw, so a right password is still tested against the lock and the spent
// ciphers.
std::optional<SocketService::Answer> TradeService::settleTradePassword(QTcpSocket* socket, const QString& memberId,
                                                                      const QString& cipher, bool good)
{
    // Counted before the lock is looked at, so the connection's tally follows the password alone:
    // a right password clears it even when the member turns out to be locked.
    noteAttempt(socket, good);
    PasswordGuard& guard = m_server.sessions().tradeGuard();
    if (good) {
        // Other connections may have locked the member, or spent the cipher, while this hash ran.
        if (guard.isLocked(memberId)) {
            qCInfo(lcTradeService) << "trade password refused: member locked after wrong passwords" << memberId;
            return fail(kAccountLocked, QStringLiteral("账户已锁定"));
        }
        if (m_server.sessions().isSpentCipher(SessionTable::cipherPrint(cipher))) {
            qCInfo(lcTradeService) << "trade password refused: the password cipher was used before";
            return fail(kLoginRefused, QStringLiteral("交易密码已失效，请重新输入"));
        }
        // Reached only with a right password, an unlocked member and an unspent cipher. A right
        // password given while the member is locked returns earlier and so does not reset the
        // guard.
        guard.succeed(memberId);
        return std::nullopt;
    }
    // The guard counts by member, across connections. A true result is answered as a locked
    // account, so the attempt that brings the lock is told so at once instead of being called a
    // wrong password.
    if (guard.fail(memberId)) {
        qCInfo(lcTradeService) << "trade unlock locked after wrong passwords for member" << memberId;
        return fail(kAccountLocked, QStringLiteral("账户已锁定"));
    }
    qCInfo(lcTradeService) << "trade password refused for member" << memberId;
    return fail(kLoginRefused, QStringLiteral("交易账号或密码错误"));
}

// Checks a trade password and runs then only if it is right. The work has three stages: refusals
// that need no hash, the decryption and hash on a worker, and a closing step that settles the
// result, repeats the checks that may have gone stale and calls then. Requests 13 and 101 share it
// and differ only in then.
SocketService::Answer TradeService::checkTradePassword(const Request& r, const QString& tradeAccount,
                                                       const QString& cipher, AfterPassword then)
{
    Answer refusal;
    const SimAccount* account = accountOfSession(r, tradeAccount, &refusal);
    if (!account)
        return refusal;
    if (auto refused = refuseBeforeHash(r, *account, cipher))
        return *refused;
    // The plain address is kept beside the QPointer because it is the key in m_hashing and is
    // still needed for removal after the socket itself is gone. It is used as a key only, never
    // followed.
    QTcpSocket* const raw = r.socket;
    if (raw)
        m_hashing.insert(raw);
    // Copies of what the later stages need. The handler returns before the hash ends, so the
    // request's envelope, the account and the socket may all have changed or gone by then. The
    // QPointer becomes null when the socket is destroyed.
    struct Pending {
        SimTradePassword stored;
        PBRequest envelope;
        int channel = 0;
        QPointer<QTcpSocket> socket;
        QString memberId;
    };
    auto p = std::make_shared<Pending>();
    p->stored = account->tradePassword;
    if (r.envelope)
        p->envelope = *r.envelope;
    p->channel = r.channel;
    p->socket = raw;
    p->memberId = account->memberId;
    Answer answer;
    answer.hashOf = account->memberId; // among the member's password hashes, logins' included
    // offLoop returns a second function, and only that one may touch the service's members.
    // Anything added to the outer part must work on copies, because it runs beside the event loop.
    answer.offLoop = [this, p, raw, tradeAccount, cipher, then = std::move(then)]() -> std::function<Answer()> {
        // On a worker: only the copies in p and the cipher are touched (the key is read anew).
        QByteArray password = LoginCrypto::decrypt(cipher);
        const bool good = AccountStore::checkTradePassword(p->stored, password);
        password.fill('\0');
        return [this, p, raw, good, tradeAccount, cipher, then]() -> Answer {
            // Comes first, before any return below, so that the connection can try again whatever
            // the outcome. An entry left behind would keep refusing this socket, or a later one at
            // the same address.
            m_hashing.remove(raw);
            QTcpSocket* socket = p->socket.data();
            if (auto refused = settleTradePassword(socket, p->memberId, cipher, good))
                return *refused;
            // Rebuilds the request from the copies. Its envelope pointer leads into p, which this
            // closure keeps alive, and its socket is null if the connection closed during the
            // hash.
            const Request again{p->channel, &p->envelope, socket};
            // Another request may have used the cipher while this one was hashed.
            if (auto refused = refuseReusedCipher(again, cipher))
                return *refused;
            Answer gone;
            // The session may have ended while the hash ran, so the account is looked up again.
            // This also gives then a current pointer instead of the one found before the hash.
            SimAccount* owned = accountOfSession(again, tradeAccount, &gone);
            if (!owned)
                return gone;
            // Right: the cipher may now only finish this session's unlock (a login spends it).
            m_server.sessions().noteCheckedCipher(SessionTable::cipherPrint(cipher), tradeServiceText(p->envelope.sid()));
            return then(again, *owned);
        };
    };
    return answer;
}

// Returns the member's trade verification choice, falling back to the default preference when none
// is stored. Without a MemberServices child on the server it is "1", the setting under which
// finishTradeLogin insists on a one-time code.
QString TradeService::tradeVerifyType(const Request& r) const
{
    const QString sid = r.envelope ? tradeServiceText(r.envelope->sid()) : QString();
    MemberServices* members = m_server.findChild<MemberServices*>();
    return members ? members->prefsOf(sid).value(kVerifyTypePref, MemberServices::defaultPref(kVerifyTypePref))
                   : QStringLiteral("1");
}

// Replaces the handler of each given type with one that remembers answers by member, type and
// request id. Types without a handler at this moment are skipped, so the call belongs after all
// registrations.
void TradeService::answerOnce(const QList<int>& types)
{
    SocketService& sockets = m_server.sockets();
    for (int type : types) {
        const SocketService::Handler inner = sockets.handler(type);
        if (!inner)
            continue;
        sockets.registerHandler(type, [this, type, inner](const Request& r) {
            const QString member = memberOf(r);
            if (member.isEmpty() || !r.envelope)
                return inner(r); // refused there: nothing to remember
            // The separator character keeps the parts apart: without it, member "8" with type 17
            // and member "81" with type 7 would both begin with "817". The type is part of the
            // key, so one request id may serve two kinds of request.
            const QString key = member + QLatin1Char('\x1f') + QString::number(type) + QLatin1Char('\x1f')
                              + tradeServiceText(r.envelope->requestid());
            if (const auto it = m_answered.constFind(key); it != m_answered.constEnd()) {
                qCInfo(lcTradeService) << "request" << type << "of member" << member
                                       << "repeats a request id: answered as before, nothing done";
                return it.value();
            }
            const Answer answer = inner(r);
            // Refusals are remembered as well, so trying again after one takes a new request id.
            // The queue holds the keys in order of arrival and the oldest is dropped once there
            // are more than kAnsweredLimit. Both containers must change together, or answers would
            // stay behind with nothing to remove them.
            m_answered.insert(key, answer);
            m_answeredOrder.push_back(key);
            while (m_answeredOrder.size() > kAnsweredLimit) {
                m_answered.remove(m_answeredOrder.front());
                m_answeredOrder.pop_front();
            }
            return answer;
        });
    }
}

// Completes a trade login whose password has already been found right by checkTradePassword. It
// applies the initial-password rule and the second factor, and only then unlocks the connection.
// Missing second factors are reported through codes inside the payload, and every early return
// leaves m_sessions untouched, so trading stays locked.
SocketService::Answer TradeService::finishTradeLogin(const Request& r, const StockLoginRequest& login, SimAccount& account)
{
    const QJsonObject trade = account.login.value(u"trade").toObject();
    if (trade.value(u"initialPassword").toBool())
        return fail(kInitialPassword, QStringLiteral("交易密码仍为初始密码，请先修改"));
    auto resp = std::make_shared<StockLoginResponse>();
    resp->set_isfirstlogin("0");
    resp->set_isunchangedpwdforlongtime("0");
    const QString futures = trade.value(u"futures").toString();
    // The futures result travels beside the stock result and does not stop it: "0" is open, "2"
    // locked and "3" not opened, so a member without a futures account can still unlock stock
    // trading. The second-factor refusals below overwrite it with "1".
    resp->set_futureslogincode(futures == u"ok" ? "0" : futures == u"locked" ? "2" : "3");
    resp->set_futuresloginmsg(tradeServiceStd(futures == u"ok"       ? QString()
                                : futures == u"locked" ? QStringLiteral("期货账户已锁定")
                                                       : QStringLiteral("未开通期货账户")));
    // The second factor the member chose, whatever the request asks for: a token of an accepted
    // one-time code when the member's trade verification type is "1"; with "0", this device
    // known when the account checks devices.
    const QString authType = tradeServiceText(login.authtype());
    // The meaning of this field depends on authType: with "1" it is the token of an accepted
    // one-time code, with "0" it is the device to look up among the member's bound devices.
    const QString authParam = tradeServiceText(login.authparam());
    if (authType == u"1") {
        // The token must have been issued to the member of this account, so one earned by another
        // member is refused in the same way as an expired one. An empty token is refused without
        // asking the session table.
        if (authParam.isEmpty() || m_server.sessions().takeToken(authParam) != account.memberId) {
            resp->set_stocklogincode("30018");
            resp->set_stockloginmsg(tradeServiceStd(QStringLiteral("验证码已失效，请重新获取")));
            resp->set_futureslogincode("1");
            return withPayload(resp);
        }
    } else if (authType != u"0" || tradeVerifyType(r) != u"0") {
        // Two cases end here: an authType that is neither "0" nor "1", and "0" from a member whose
        // verification type still asks for a code. A client therefore cannot skip the code merely
        // by sending "0".
        qCInfo(lcTradeService) << "trade login of member" << account.memberId << "lacks its one-time code";
        resp->set_stocklogincode("30018");
        resp->set_stockloginmsg(tradeServiceStd(QStringLiteral("请先完成短信验证")));
        resp->set_futureslogincode("1");
        return withPayload(resp);
    } else if (trade.value(u"deviceCheck").toBool() && !m_server.sessions().isDeviceBound(account.memberId, authParam)) {
        resp->set_stocklogincode("30017");
        resp->set_stockloginmsg(tradeServiceStd(QStringLiteral("新设备交易需要验证")));
        resp->set_futureslogincode("1");
        return withPayload(resp);
    }
    // The socket is null when the connection closed during the hash. There is then nothing to
    // unlock, and the cipher is left unspent.
    QTcpSocket* socket = r.socket;
    if (!socket)
        return fail(kLoginRefused, QStringLiteral("连接已断开"));
    // Asked before the insert, so logging in again on a socket that is still unlocked adds no
    // second cleanup. Removing the entry on destruction matters for pushOrder, which follows every
    // key of this map as a pointer.
    if (!m_sessions.contains(socket))
        connect(socket, &QObject::destroyed, this, [this, socket] { m_sessions.remove(socket); });
    m_sessions.insert(socket, account.memberId);
    // The session id is noted too, because HTTPS calls such as the holdings list carry no socket
    // and find their member through this map.
    if (r.envelope && !r.envelope->sid().empty())
        m_sidMembers.insert(tradeServiceText(r.envelope->sid()), account.memberId);
    qCInfo(lcTradeService) << "trade login of member" << account.memberId;
    // Only a completed login spends the cipher. After a refusal for a missing code or an unknown
    // device it is merely marked as checked, so the same session can send the login again with the
    // same cipher once the second factor is there.
    m_server.sessions().spendCipher(SessionTable::cipherPrint(tradeServiceText(login.password())));
    resp->set_stocklogincode("0");
    return withPayload(resp);
}

// Registers the login, order and quantity requests of the stock side. Requests 13, 101, 177 and 18
// do their own checks because they must work while trading is locked; the others go through
// guarded, which hands the body an account that is already unlocked.
void TradeService::registerHandlers()
{
    SocketService& sockets = m_server.sockets();
    OrderEngine& engine = m_server.orders();
    AccountStore& accounts = m_server.accounts();
    SimulatedMarket& market = m_server.market();

    // Trade login (13): the password is never logged, kept or echoed.
    sockets.registerHandler(13, [this](const Request& r) {
        const auto req = payloadOf<StockLoginRequest>(r);
        if (!req || r.channel != SocketService::Platform)
            return fail(kLoginRefused, QStringLiteral("交易登录请求无效"));
        // The parsed login is captured by value because the callback runs after this handler has
        // returned and its own copy is gone.
        return checkTradePassword(r, tradeServiceText(req->account()), tradeServiceText(req->password()),
                                  [this, req = *req](const Request& r, SimAccount& account) {
                                      return finishTradeLogin(r, req, account);
                                  });
    });

    // Password check (101): the password is checked, nothing is unlocked.
    sockets.registerHandler(101, [this](const Request& r) {
        const auto req = payloadOf<StockPwdCheckRequest>(r);
        if (!req || r.channel != SocketService::Platform)
            return fail(kLoginRefused, QStringLiteral("交易密码校验请求无效"));
        // Nothing is left to do on success but say so: checkTradePassword has already tied the
        // cipher to this session, which lets a following login (13) use it once more.
        return checkTradePassword(r, tradeServiceText(req->account()), tradeServiceText(req->password()), [](const Request&, SimAccount&) {
            auto resp = std::make_shared<CommonBoolResponse>();
            resp->set_success(true);
            return withPayload(resp);
        });
    });

    // Futures password reset (177): accepted from a member's session, nothing kept.
    sockets.registerHandler(177, [this](const Request& r) {
        if (m_server.sessions().memberOf(r.envelope ? tradeServiceText(r.envelope->sid()) : QString()).isEmpty())
            return fail(kSessionTimedOut, QStringLiteral("登录已超时，请重新登录"));
        const auto req = payloadOf<SpTradeResetPwdRequest>(r);
        if (!req || req->newpwd().empty())
            return fail(kLoginRefused, QStringLiteral("密码重置请求无效"));
        return Answer{};
    });

    // Trade logout (18). It needs no trade login itself: removing an entry that is not there does
    // nothing, so a connection that never unlocked gets the same empty answer.
    sockets.registerHandler(18, [this](const Request& r) {
        m_sessions.remove(r.socket);
        // The trade login of the session ends too: its HTTPS trade calls are refused from now on.
        if (r.envelope && !r.envelope->sid().empty())
            m_sidMembers.remove(tradeServiceText(r.envelope->sid()));
        return Answer{};
    });

    // Every other trade request needs the trade login of its connection.
    auto guarded = [this, &sockets, &accounts](int type, std::function<Answer(SimAccount&, const Request&)> body) {
        // The account is looked up on every request instead of being captured, so a logout or a
        // change of session takes effect with the next request. Bodies get a reference to the live
        // account, not a copy.
        sockets.registerHandler(type, [this, &sockets, &accounts, body](const Request& r) {
            SimAccount* account = accounts.findByMember(memberOf(r));
            Answer answer = account ? body(*account, r) : fail(kTradeLocked, QStringLiteral("交易已锁定，请重新解锁"));
            // Refusals are written in the connection's language.
            tradewording::wordAnswer(answer, sockets.languageOf(r.socket));
            return answer;
        });
    };

    guarded(17, [&engine](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockEntrustRequest>(r);
        if (!req)
            return fail(OrderEngine::kRejected, QStringLiteral("委托请求无效"));
        // Quantities may arrive with group separators, which are taken out here, so "1,000"
        // reaches the engine as "1000". The price is passed on exactly as sent.
        OrderEngine::Placement p{tradeServiceText(req->stockcode()), tradeServiceText(req->entrustprice()), tradeServiceText(req->entrustamount()).remove(u','),
                                 tradeServiceText(req->entrustbs()), tradeServiceText(req->entrusttype()), tradeServiceText(req->exchangetype()),
                                 req->sessiontype(), req->forcedorder()};
        const auto result = engine.place(a.memberId, p);
        if (result.ok())
            return Answer{};
        Answer refused = fail(result.code, result.message);
        // fail() carries only a code and a message, so the title the engine gives with some
        // refusals is added by hand.
        refused.title = result.title;
        return refused;
    });
    guarded(77, [&engine](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockModifyEntrustRequest>(r);
        if (!req)
            return fail(OrderEngine::kRejected, QStringLiteral("改单请求无效"));
        const auto result = engine.amend(a.memberId, tradeServiceText(req->entrustid()), tradeServiceText(req->entrustprice()),
                                         tradeServiceText(req->entrustamount()).remove(u','));
        return result.ok() ? Answer{} : fail(result.code, result.message);
    });
    guarded(30, [this, &engine](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockCancelEntrustRequest>(r);
        if (!req)
            return fail(OrderEngine::kRejected, QStringLiteral("撤单请求无效"));
        // Refusals set through /trade/cancel/refuse are answered before the engine is asked, so
        // the order stays open exactly as it was.
        if (m_cancelRefusals.contains(tradeServiceText(req->entrustid())))
            return fail(OrderEngine::kRejected, m_cancelRefusals.value(tradeServiceText(req->entrustid())));
        // The grid link is read before the cancel and copied into gridId, so nothing below depends
        // on this pointer after the engine has changed the order. The owner is compared as well,
        // so another member's order never leads to its grid.
        const SimOrder* before = engine.find(tradeServiceText(req->entrustid()));
        const bool fromGrid = before && before->memberId == a.memberId && before->fromSourceType == 1900010
            && before->fromSourceId > 0;
        const QString gridId = fromGrid ? QString::number(before->fromSourceId) : QString();
        // The stock order goes first and the grid only after that succeeded. If the order cannot
        // be cancelled, its grid keeps running.
        const auto result = engine.cancel(a.memberId, tradeServiceText(req->entrustid()));
        if (!result.ok())
            return fail(result.code, result.message);
        // An order a grid placed takes its grid with it.
        if (fromGrid && m_cond->find(gridId))
            m_cond->cancel(a.memberId, gridId);
        return Answer{};
    });
    guarded(20, [&engine](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockQueryCancelListRequest>(r);
        auto resp = std::make_shared<StockQueryCancelListResponse>();
        for (const auto& o : engine.cancellable(a.memberId, req ? tradeServiceText(req->exchangetype()) : QString()))
            fillOrderVo(resp->add_data(), o);
        return withPayload(resp);
    });
    guarded(15, [this, &engine, &sockets](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockBatchCancelEntrustRequest>(r);
        if (!req)
            return fail(OrderEngine::kRejected, QStringLiteral("撤单请求无效"));
        auto errors = std::make_shared<StockBatchCancelEntrustResponse>();
        // Each order is tried whatever happened to those before it, and only failures are listed.
        // If all succeed the answer is empty; if 1 of 3 or all 3 fail, the code is
        // kBatchPartFailed and the list names the ones that failed.
        for (const auto& item : req->cancellist()) {
            const QString id = tradeServiceText(item.entrustid());
            const auto result = m_cancelRefusals.contains(id)
                ? OrderEngine::Result{OrderEngine::kRejected, m_cancelRefusals.value(id), {}}
                : engine.cancel(a.memberId, id);
            if (!result.ok()) {
                auto* e = errors->add_errorlist();
                e->set_entrustid(item.entrustid());
                e->set_errorcode(result.code);
                e->set_errorcodestr(std::to_string(result.code));
                // These texts sit in the payload, one per order, so each is put into the
                // connection's language here as it is added.
                e->set_errormsg(tradeServiceStd(OrderEngine::refusalIn(result.message, sockets.languageOf(r.socket))));
            }
        }
        if (errors->errorlist_size() == 0)
            return Answer{};
        Answer answer = withPayload(errors);
        answer.code = kBatchPartFailed;
        answer.message = QStringLiteral("部分委托撤单失败");
        return answer;
    });

    // Quantities.
    auto priceFor = [&engine](const std::string& code, const std::string& price) {
        // A usable price in the request wins. Anything that priceOf turns into 0, such as the
        // empty price of an order without a limit, is replaced by the current price, so the
        // quantity is still worked out.
        const double p = priceOf(price);
        return p > 0 ? p : engine.currentPrice(tradeServiceText(code));
    };
    guarded(19, [&engine, priceFor](SimAccount& a, const Request& r) {
        // A missing or unreadable payload is treated as an empty request, so the client still gets
        // a payload back. The other quantity queries below do the same.
        const auto req = payloadOf<StockQueryBuyAmountRequest>(r).value_or(StockQueryBuyAmountRequest{});
        auto resp = std::make_shared<CommonIntResponse>();
        resp->set_data(clampInt(engine.maxBuy(a, tradeServiceText(req.stockcode()), priceFor(req.stockcode(), req.entrustprice()),
                                              tradeServiceText(req.entrusttype()))));
        return withPayload(resp);
    });
    guarded(29, [&engine](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockQuerySellAmountRequest>(r).value_or(StockQuerySellAmountRequest{});
        auto resp = std::make_shared<CommonIntResponse>();
        resp->set_data(clampInt(engine.maxSell(a, tradeServiceText(req.stockcode()))));
        return withPayload(resp);
    });
    // The market of a code as the quantity queries send it.
    auto marketOfCode = [](const QString& code) {
        // Judged by the suffix alone: "00700.HK" gives 0, "600000.SH" and "000001.SZ" give 1, and
        // everything else, such as "AAPL", gives 2. The result picks the currency and the margin
        // figures below, so a Hong Kong code sent without its suffix would be counted as a US one.
        return code.endsWith(u".HK") ? 0 : (code.endsWith(u".SH") || code.endsWith(u".SZ")) ? 1 : 2;
    };
    // Fills the buying figures shared by the new-order query (76) and the amend query (82). An
    // amendment names its own order in excludeOrder, which is passed to every engine call here so
    // that all figures are taken on the same footing; a new order passes it empty.
    auto marginInfo = [&engine, &market, marketOfCode](SimAccount& a, const std::string& code, double price, const QString& type,
                                              bool includeSell, const QString& excludeOrder, MarginBuyAmountVo* vo) {
        const QString c = tradeServiceText(code);
        const int m = marketOfCode(c);
        const qint64 sell = engine.maxSell(a, c, excludeOrder);
        const double cash = engine.availableCash(a, OrderEngine::currencyOfMarket(m), excludeOrder);
        // A margin account buys with its buying power by the security's loan ratio (the
        // security's own loan value counted); the cash part never beyond it.
        const qint64 marginBuy = engine.maxMarginQuantity(a, c, price, false, type, excludeOrder);
        const qint64 cashBuy = OrderEngine::isMarginAccount(a, m)
            ? std::min(engine.maxBuy(a, c, price, type, excludeOrder), marginBuy)
            : engine.maxBuy(a, c, price, type, excludeOrder);
        const OrderEngine::MarginFigures f = engine.marginFigures(a, m, excludeOrder);
        const SimSecurity* sec = market.find(c);
        const double ratio = sec ? OrderEngine::loanRatio(*sec) : 0;
        // The member pays only the part that is not lent. With a buying power of 30000 and a loan
        // ratio of 0.7, about 30000 / 0.3 = 100000 of the security can be bought. A code the
        // market does not know has a ratio of 0, which leaves the buying power as it is, and a
        // cash account shows its cash.
        const double marginBalance = f.margin ? std::max(0.0, f.buyingPower) / (1.0 - ratio) : std::max(0.0, cash);
        vo->set_stockcode(code);
        vo->set_enablecashbuyamount(cashBuy);
        vo->set_enablecashbalance(tradeServiceStd(OrderEngine::priceText(std::max(0.0, cash))));
        vo->set_enablemarginbalance(tradeServiceStd(OrderEngine::priceText(marginBalance)));
        vo->set_enablemarginbuyamount(marginBuy);
        // The sellable quantity is added when the request says "0" for excludesellamount: 500 to
        // buy and 200 to sell then give 700. An unset field is not "0", so it leaves the sale out.
        vo->set_maxbuyamount(marginBuy + (includeSell ? sell : 0));
        vo->set_maxsellamount(sell);
    };
    guarded(76, [marginInfo, priceFor](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockQueryBuyAmountRequest>(r).value_or(StockQueryBuyAmountRequest{});
        auto resp = std::make_shared<StockQueryMarginBuyAmountResponse>();
        marginInfo(a, req.stockcode(), priceFor(req.stockcode(), req.entrustprice()), tradeServiceText(req.entrusttype()),
                   req.excludesellamount() == "0", {}, resp->mutable_marginbuyinfo());
        return withPayload(resp);
    });
    guarded(82, [marginInfo, priceFor](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockQueryModifyBuyAmountRequest>(r).value_or(StockQueryModifyBuyAmountRequest{});
        auto resp = std::make_shared<StockQueryEntrustModifyBuyAmountResponse>();
        marginInfo(a, req.stockcode(), priceFor(req.stockcode(), req.entrustprice()), {},
                   req.excludesellamount() == "0", tradeServiceText(req.entrustid()), resp->mutable_marginbuyinfo());
        return withPayload(resp);
    });
    // Fills the long, short, cash and margin figures for requests 182 and 183. The signed holding
    // decides the closing side: a positive quantity can be sold, a negative one bought back.
    auto maxAsset = [&engine, &market, marketOfCode](SimAccount& a, const std::string& code, double price, const QString& type,
                                            const QString& excludeOrder, MaxAvailableAssetVo* vo) {
        const QString c = tradeServiceText(code);
        const int m = marketOfCode(c);
        const bool margin = OrderEngine::isMarginAccount(a, m);
        const qint64 marginBuy = engine.maxMarginQuantity(a, c, price, false, type, excludeOrder);
        const qint64 cashBuy = margin ? std::min(engine.maxBuy(a, c, price, type, excludeOrder), marginBuy)
                                      : engine.maxBuy(a, c, price, type, excludeOrder);
        const qint64 sell = engine.maxSell(a, c, excludeOrder);
        qint64 held = 0;
        if (SimPosition* p = a.position(c))
            held = p->quantity;
        const bool us = m == 2;
        const bool hk = m == 0;
        const double cash = std::max(0.0, engine.availableCash(a, OrderEngine::currencyOfMarket(m), excludeOrder));
        // Short selling needs the account's permission for the market, "P" for US codes and "K"
        // for Hong Kong codes. Shanghai and Shenzhen codes match neither line, so their short
        // figures are 0.
        const bool shortable = (us && a.permissions.shortSellMarkets.contains(QStringLiteral("P")))
                               || (hk && a.permissions.shortSellMarkets.contains(QStringLiteral("K")));
        const OrderEngine::MarginFigures f = engine.marginFigures(a, m, excludeOrder);
        const SimSecurity* sec = market.find(c);
        const double ratio = sec ? OrderEngine::loanRatio(*sec) : 0;
        const double power = std::max(0.0, f.buyingPower);
        // The same rule as in marginInfo, split further below into cash and borrowed parts. With a
        // power of 30000, a ratio of 0.5 and cash of 25000, the total is 60000 and the margin part
        // 35000.
        const double withMargin = margin ? power / (1.0 - ratio) : cash;
        const qint64 shortOpen = shortable ? engine.maxMarginQuantity(a, c, price, true, type, excludeOrder) : 0;
        // 1 is a long holding, 2 a short one and 0 none. A holding of -300 gives status 2, nothing
        // to close on the long side and 300 to close on the short side.
        vo->set_positionstatus(held > 0 ? 1 : held < 0 ? 2 : 0);
        vo->set_position(std::to_string(held));
        vo->set_longopenavailable(std::to_string(marginBuy));
        vo->set_longcloseavailable(std::to_string(held > 0 ? sell : 0));
        vo->set_shortopenavailable(std::to_string(shortOpen));
        vo->set_shortcloseavailable(std::to_string(held < 0 ? -held : 0));
        vo->set_cashavailabletoopen(std::to_string(cashBuy));
        // For a margin account cashBuy was capped at marginBuy, so the difference cannot be
        // negative. A cash account has no such cap, and the lower limit of 0 covers it.
        vo->set_marginavailabletoopen(std::to_string(std::max<qint64>(0, marginBuy - cashBuy)));
        vo->set_cashandmarginavailabletoopen(std::to_string(marginBuy));
        vo->set_cashavailableamount(tradeServiceStd(OrderEngine::priceText(cash)));
        vo->set_marginavailableamount(tradeServiceStd(OrderEngine::priceText(std::max(0.0, withMargin - cash))));
        vo->set_cashandmarginavailableamount(tradeServiceStd(OrderEngine::priceText(withMargin)));
        vo->set_shortopenpool(std::to_string(shortable ? 100000 : 0));
        vo->set_shortbuypower(tradeServiceStd(OrderEngine::priceText(shortable ? power : 0)));
    };
    guarded(182, [maxAsset, priceFor](SimAccount& a, const Request& r) {
        const auto req = payloadOf<StockQueryMaxAvailableAssetRequest>(r).value_or(StockQueryMaxAvailableAssetRequest{});
        auto resp = std::make_shared<StockQueryMaxAvailableAssetResponse>();
        // This request carries the order type as a number while the engine takes text, hence the
        // conversion.
        maxAsset(a, req.stockcode(), priceFor(req.stockcode(), req.entrustprice()), QString::number(req.entrusttype()),
                 {}, resp->mutable_maxavailableasset());
        return withPayload(resp);
    });
    guarded(183, [maxAsset, priceFor](SimAccount& a, const Request& r) {
        const auto req =
            payloadOf<StockQueryAmendMaxAvailableAssetRequest>(r).value_or(StockQueryAmendMaxAvailableAssetRequest{});
        auto resp = std::make_shared<StockQueryAmendMaxAvailableAssetResponse>();
        // An amendment sends no order type, so it stays empty, and the order being changed is left
        // out of the figures.
        maxAsset(a, req.stockcode(), priceFor(req.stockcode(), req.entrustprice()), {}, tradeServiceText(req.entrustid()),
                 resp->mutable_maxavailableasset());
        return withPayload(resp);
    });
    guarded(187, [&engine](SimAccount& a, const Request& r) {
        const auto req = payloadOf<UnitedBuyPowerRequest>(r).value_or(UnitedBuyPowerRequest{});
        auto resp = std::make_shared<UnitedBuyPowerResponse>();
        // Taken from the figures of market 0, the Hong Kong market in marketOfCode, and not below
        // 0. The short figure repeats the same amount, but only when the request asks for it.
        const double hkd = std::max(0.0, engine.marginFigures(a, 0).buyingPower);
        resp->set_buypower(tradeServiceStd(OrderEngine::priceText(hkd)));
        resp->set_buypowermoney(tradeServiceStd(OrderEngine::priceText(hkd)));
        resp->set_buypowershortmarket(tradeServiceStd(OrderEngine::priceText(req.needshortbuypower() == 1 ? hkd : 0)));
        resp->set_purchasepowerflag(a.permissions.unitedBuyPower);
        return withPayload(resp);
    });
}

namespace {

// The figures every fill notice carries, stock or futures (the two messages share them).
template <class Notify>
void fillCommon(Notify& n, const SimOrder& order, const QString& fundAccount, qint64 dealAmount, double dealPrice,
                const QDateTime& now)
{
    // A template because the stock and futures notices are separate message types with the same
    // setters. Their own extra fields are set by pushOrder after this call.
    n.set_fundaccount(tradeServiceStd(fundAccount));
    n.set_stockcode(tradeServiceStd(order.code));
    n.set_stockname(tradeServiceStd(order.name));
    n.set_entrustbs(tradeServiceStd(order.side));
    n.set_exchangetype(tradeServiceStd(order.exchangeType));
    n.set_entruststatus(tradeServiceStd(order.status));
    n.set_entrustno(tradeServiceStd(order.orderId));
    n.set_entrustprice(tradeServiceStd(OrderEngine::shownPriceText(order)));
    n.set_entrustamount(std::to_string(order.quantity));
    n.set_sumbusinessamount(std::to_string(order.filled));
    n.set_sumbusinessbalance(tradeServiceStd(OrderEngine::priceText(order.filledBalance * order.multiplier)));
    n.set_leftamount(std::to_string(order.remaining()));
    // A positive dealAmount means this notice reports a fill, and its quantity, price and time
    // belong to that fill alone. For a mere change of state the amount is "0" and the other three
    // stay unset, while the sums above still carry the totals so far.
    if (dealAmount > 0) {
        n.set_businessamount(std::to_string(dealAmount));
        n.set_businessprice(tradeServiceStd(OrderEngine::orderPriceText(order, dealPrice)));
        n.set_businessdate(tradeServiceStd(now.toString(QStringLiteral("yyyyMMdd"))));
        n.set_businesstime(tradeServiceStd(now.toString(QStringLiteral("HHmmss"))));
    } else {
        n.set_businessamount("0");
    }
}

} // namespace

// Turns an order change into a push frame for the connections on which the order's member has
// unlocked trading. dealAmount and dealPrice describe the fill that caused it, with a dealAmount
// of 0 when only the state changed.
void TradeService::pushOrder(const SimOrder& order, qint64 dealAmount, double dealPrice)
{
    const SimAccount* account = m_server.accounts().findByMember(order.memberId);
    // Uses the member's account number for this exchange type, or the customer number when none is
    // listed. An order whose member is unknown is still pushed, with an empty fund account.
    const QString fundAccount = account ? account->stockAccounts.value(order.exchangeType, account->customerNo) : QString();
    // Deal times follow the engine's clock, while notifytime below is the real time of sending, so
    // the two can differ.
    const QDateTime now = m_server.orders().now();
    PBNotify envelope;
    if (order.exchangeType == u"F") {
        // Futures orders have their own notice (counted in contracts, not shares).
        SpStockDeliverNotify n;
        fillCommon(n, order, fundAccount, dealAmount, dealPrice, now);
        envelope.set_notifymsgtype(SpStockDeliverNotifyMsgType);
        qv::QVAnyPacking::pack(n, envelope.mutable_payload());
    } else {
        StockDeliverNotify n;
        fillCommon(n, order, fundAccount, dealAmount, dealPrice, now);
        n.set_entrustbsdesc(tradeServiceStd(OrderEngine::sideText(order.side)));
        n.set_avgbusinessprice(
            tradeServiceStd(order.filled > 0 ? OrderEngine::orderPriceText(order, order.filledBalance / double(order.filled)) : QString()));
        // A fill is "F" even when it completes the order, because the deal is tested first.
        // Without a fill, an order still open gives "N", as after an amendment, and one that has
        // ended gives "C".
        n.set_exectype(dealAmount > 0 ? "F" : order.isOpen() ? "N" : "C");
        // The security as the terminal names it and counts it: its code with the market's
        // suffix, its data type, and its kind (a US option counts in contracts).
        n.set_stockcodewithsuffix(tradeServiceStd(order.code));
        n.set_datatype(tradeServiceStd(order.dataType));
        const SimSecurity* sec = m_server.market().find(order.code);
        n.set_stocktype(sec && tradequotes::isUsOption(*sec) ? "8192" : "0");
        envelope.set_notifymsgtype(StockDeliverNotifyMsgType);
        qv::QVAnyPacking::pack(n, envelope.mutable_payload());
    }
    envelope.set_notifytime(quint64(QDateTime::currentMSecsSinceEpoch()));
    // The frame is the same for everyone, so it is built once and written to each matching
    // connection.
    const QByteArray frame = qv::socketframe::buildFrame(
        qv::socketframe::kPush, QByteArray::fromStdString(envelope.SerializeAsString()), true);
    // Only the connections that carry this member's trade login hear about its orders.
    for (auto it = m_sessions.cbegin(); it != m_sessions.cend(); ++it)
        if (it.value() == order.memberId && it.key()->state() == QAbstractSocket::ConnectedState)
            it.key()->write(frame);
}

void TradeService::registerGridEndpoints()
{
    HttpsService& https = m_server.https();
    auto answer = [](const QString& code, const QString& message, const QJsonValue& data = {}) {
        HttpsService::Answer a;
        a.respCode = code;
        a.respMsg = message;
        a.data = data;
        return a;
    };
    // A grid order is named by its id ("G000001") or by its number ("1", what the stock orders it
    // placed carry as fromSourceId).
    auto owned = [this](const QString& sid, const QString& id) -> QJsonObject* {
        // Returns a pointer into m_gridOrders so that callers can change the state in place. It
        // holds only until the list is next changed, so use it at once and do not keep it. A grid
        // of another session is treated as not found.
        for (auto& g : m_gridOrders)
            if ((g.value(u"orderId").toString() == id || g.value(u"gridNo").toString() == id)
                && g.value(u"sid").toString() == sid)
                return &g;
        return nullptr;
    };
    // Grid orders live with the other condition orders and step on the live market's trades.
    auto gridCall = [this, answer](const SignedRequest& r, bool create) {
        // The shared body of grid create and modify. The caller must have a trade login under its
        // session id; the code of the engine's refusal is passed on as text.
        const QString member = memberOfSid(r.sid());
        if (member.isEmpty())
            return answer(QStringLiteral("112"), QStringLiteral("交易登录已超时"));
        if (r.buzz.value(u"stockCode").toString().isEmpty())
            return answer(QStringLiteral("30001"), QStringLiteral("网格订单缺少证券代码"));
        // Every value is turned into text first, so the engine reads the fields the same way
        // whether the client sent 5 or "5".
        QJsonObject fields;
        for (auto it = r.buzz.begin(); it != r.buzz.end(); ++it)
            fields.insert(it.key(), QJsonValue(qv::jsonScalarText(it.value())));
        // A new grid gets its id from the engine, so an orderId the client sent along is dropped.
        // For a modification it stays, since it names the grid to change.
        if (create)
            fields.remove(QStringLiteral("orderId"));
        const CondOrderEngine::Result done = create ? m_cond->createGrid(member, fields) : m_cond->modifyGrid(member, fields);
        if (!done.ok())
            return answer(QString::number(done.code), done.message);
        return answer(QStringLiteral("0000"), QStringLiteral("success"), QJsonObject{{QStringLiteral("orderId"), done.id}});
    };
    https.addSignedEndpoint(QStringLiteral("/condstock/grid/create"),
                            tradewording::worded([gridCall](const SignedRequest& r) { return gridCall(r, true); }));
    https.addSignedEndpoint(QStringLiteral("/condstock/grid/modify"),
                            tradewording::worded([gridCall](const SignedRequest& r) { return gridCall(r, false); }));
    https.addSignedEndpoint(QStringLiteral("/condstock/common/cancel"), tradewording::worded([this, answer, owned](const SignedRequest& r) {
        // Condition orders of every kind first, then the grid orders the control route placed.
        const QString member = memberOfSid(r.sid());
        const QString id = r.buzz.value(u"orderId").toString();
        // Only kUnknown falls through to the grids of the control route. An ended order has its
        // own code, and any other refusal is returned with its reason and leaves the order in
        // place.
        if (!member.isEmpty() && m_cond->find(id)) {
            const CondOrderEngine::Result done = m_cond->cancel(member, id);
            if (done.ok())
                return answer(QStringLiteral("0000"), QStringLiteral("success"));
            if (done.code == CondOrderEngine::kEnded)
                return answer(QStringLiteral("20225"), done.message);
            // A grid whose open order may not be cancelled now stays, and says why.
            if (done.code != CondOrderEngine::kUnknown)
                return answer(QString::number(done.code), done.message);
        }
        QJsonObject* g = owned(r.sid(), id);
        // A grid that is already cancelled is answered like one that does not exist, so a second
        // cancel reports that the order is no longer valid.
        if (!g || g->value(u"state").toString() == u"cancelled")
            return answer(QStringLiteral("20225"), QStringLiteral("条件单已失效"));
        g->insert(QStringLiteral("state"), QStringLiteral("cancelled"));
        return answer(QStringLiteral("0000"), QStringLiteral("success"));
    }));
    https.addSignedEndpoint(QStringLiteral("/condstock/common/cancelSleep"), tradewording::worded([this, answer, owned](const SignedRequest& r) {
        const QString member = memberOfSid(r.sid());
        const QString id = r.buzz.value(u"condId").toString();
        // An order known to m_cond is settled here whatever wake returns; the grids of the control
        // route are tried only when m_cond does not have the id. The id comes in condId here, not
        // in orderId as for the cancel call.
        if (!member.isEmpty() && m_cond->find(id)) {
            const CondOrderEngine::Result done = m_cond->wake(member, id);
            return done.ok() ? answer(QStringLiteral("0000"), QStringLiteral("success"))
                             : answer(QStringLiteral("30003"), done.message);
        }
        QJsonObject* g = owned(r.sid(), id);
        if (!g || g->value(u"state").toString() == u"cancelled")
            return answer(QStringLiteral("30003"), QStringLiteral("条件单不存在"));
        g->insert(QStringLiteral("state"), QStringLiteral("running"));
        return answer(QStringLiteral("0000"), QStringLiteral("success"));
    }));
}

void TradeService::registerControl()
{
    ControlService& control = m_server.control();
    OrderEngine& engine = m_server.orders();
    control.route("POST", QStringLiteral("/trade/price"), [&engine](const QHttpServerRequest& request) {
        const QJsonObject o = ControlService::body(request);
        const QString code = o.value(u"code").toString();
        bool ok = false;
        // Accepts the price as text or as a number. In the number branch the comma operator sets
        // ok first and then yields the value, so a missing or boolean price leaves ok false and is
        // refused.
        const double price = o.value(u"price").isString() ? o.value(u"price").toString().toDouble(&ok)
                                                          : (ok = o.value(u"price").isDouble(), o.value(u"price").toDouble());
        if (code.isEmpty() || !ok || !(price > 0))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("needs a code and a positive price")}}, 400);
        engine.setPriceOverride(code, price);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"memberId": "80000002", "code": "AAPL270115C185000", "quantity": 2, "costPrice": 9.5}: the
    // member's account holds this quantity of the security from now on (0 takes the position out).
    control.route("POST", QStringLiteral("/trade/position"), [this](const QHttpServerRequest& request) {
        const QJsonObject o = ControlService::body(request);
        SimAccount* account = m_server.accounts().findByMember(o.value(u"memberId").toString());
        const QString code = o.value(u"code").toString();
        if (!account || !m_server.market().find(code) || !o.value(u"quantity").isDouble())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("needs a member, a known code and a quantity")}}, 400);
        const qint64 quantity = qint64(o.value(u"quantity").toDouble());
        // The account held it before the back end's first order: its past leads up to the
        // quantity set, less what the engine's orders have traded since.
        const SimPosition* before = account->position(code);
        // The opening holding moves by the same difference as the current one, so that opening
        // plus trades still equals what is held. With 100 at the opening and 50 bought since, 150
        // are held; setting 200 is a change of 50, the opening becomes 150, and 150 + 50 gives
        // 200.
        const qint64 change = quantity - (before ? before->quantity : 0);
        auto opening = std::find_if(account->openingPositions.begin(), account->openingPositions.end(),
                                    [&code](const SimPosition& x) { return x.code == code; });
        // An entry is made only when the quantity really changes. Appending may move the list's
        // storage, so the iterator is taken afresh afterwards.
        if (opening == account->openingPositions.end() && change != 0) {
            account->openingPositions.append(SimPosition{code, 0, 0, o.value(u"costPrice").toDouble()});
            opening = account->openingPositions.end() - 1;
        }
        if (opening != account->openingPositions.end()) {
            opening->quantity += change;
            opening->costPrice = o.value(u"costPrice").toDouble(opening->costPrice);
            // An opening holding of 0 says nothing and is removed. It may also go negative: with
            // 50 bought and no opening, setting 0 leaves -50, which cancels out the 50 traded.
            if (opening->quantity == 0)
                account->openingPositions.erase(opening);
        }
        // Zero removes the position, an existing one gets the new quantity, and otherwise one is
        // added; zero for a code not held changes nothing. A cost price missing from the request
        // keeps the old cost of an existing position and is 0 for a new one.
        if (SimPosition* p = account->position(code); p && quantity == 0) {
            account->positions.removeIf([&code](const SimPosition& x) { return x.code == code; });
        } else if (p) {
            p->quantity = quantity;
            p->costPrice = o.value(u"costPrice").toDouble(p->costPrice);
        } else if (quantity != 0) {
            SimPosition added;
            added.code = code;
            added.quantity = quantity;
            added.costPrice = o.value(u"costPrice").toDouble();
            account->positions.append(added);
        }
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    control.route("POST", QStringLiteral("/trade/price/clear"), [&engine](const QHttpServerRequest&) {
        engine.clearPriceOverrides();
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"member": "60000001", "type": "cond"}: a risk disclosure the member has already accepted
    // (as requests 128 and 134 record it), for roads whose display cannot show the disclosure page.
    control.route("POST", QStringLiteral("/trade/disclosure"), [this](const QHttpServerRequest& request) {
        const QJsonObject o = ControlService::body(request);
        const QString member = o.value(u"member").toString();
        const QString type = o.value(u"type").toString();
        if (member.isEmpty() || type.isEmpty())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("member and type needed")}}, 400);
        // The type is recorded under the member id, the same holder that registerQueryHandlers
        // uses once the member has unlocked trading, so request 129 or 133 then finds it. It is
        // not seen by a connection without a trade login.
        signDisclosure(member, type);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // A grid condition order of a session places a stock order, as the grid engine would.
    control.route("POST", QStringLiteral("/trade/grid-order"), [this, &engine](const QHttpServerRequest& request) {
        const QJsonObject o = ControlService::body(request);
        const QString sid = o.value(u"sid").toString();
        // The member who unlocked trading under this session id comes first. The memberId in the
        // body counts only when the session has no trade login on record.
        const QString member = m_sidMembers.value(sid, o.value(u"memberId").toString());
        if (sid.isEmpty() || member.isEmpty())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("needs the sid of a trade login")}}, 400);
        // Taken before the order is placed because the order has to carry it. A refused order
        // therefore leaves a gap in the numbers.
        const qint64 number = m_nextGridId++;
        // Padded to at least six digits: 1 becomes "G000001", while 1234567 becomes "G1234567"
        // without being cut.
        const QString gridId = QStringLiteral("G%1").arg(number, 6, 10, QLatin1Char('0'));
        OrderEngine::Placement p{o.value(u"code").toString(), o.value(u"price").toString(),
                                 o.value(u"quantity").toString(), o.value(u"side").toString(QStringLiteral("1")),
                                 o.value(u"entrustType").toString(QStringLiteral("2")),
                                 o.value(u"exchangeType").toString()};
        // The same source type that the cancel handler (30) looks for, so change both together.
        // The number goes into fromSourceId and links the order to its grid.
        p.fromSourceType = 1900010;
        p.fromSourceId = number;
        QString orderId;
        const auto result = engine.place(member, p, &orderId);
        if (!result.ok())
            return HttpReply::json({{QStringLiteral("error"), result.message}, {QStringLiteral("code"), result.code}}, 400);
        // Recorded only once the order was accepted, so the list holds no grid without a stock
        // order. The session id is stored because owned() finds a grid only for the session that
        // placed it.
        m_gridOrders.append(QJsonObject{{QStringLiteral("orderId"), gridId},
                                        {QStringLiteral("gridNo"), QString::number(number)},
                                        {QStringLiteral("sid"), sid},
                                        {QStringLiteral("stockCode"), p.code},
                                        {QStringLiteral("state"), QStringLiteral("running")}});
        return HttpReply::json({{QStringLiteral("orderId"), orderId},
                                {QStringLiteral("gridId"), gridId},
                                {QStringLiteral("gridNo"), QString::number(number)}});
    });
    control.route("GET", QStringLiteral("/trade/grid-orders"), [this](const QHttpServerRequest&) {
        QJsonArray grids;
        for (const auto& g : m_gridOrders)
            grids.append(QJsonObject{{QStringLiteral("orderId"), g.value(u"orderId")},
                                     {QStringLiteral("gridNo"), g.value(u"gridNo")},
                                     {QStringLiteral("state"), g.value(u"state")}});
        return HttpReply::json({{QStringLiteral("grids"), grids}});
    });
    control.route("POST", QStringLiteral("/trade/cancel/refuse"), [this](const QHttpServerRequest& request) {
        const QJsonObject o = ControlService::body(request);
        const QString message = o.value(u"message").toString(QStringLiteral("当前时间不能撤单"));
        // Kept by order id until the clear route is called, and naming an order again replaces its
        // message. The cancel handlers 30 and 15 look here before they ask the engine.
        for (const QJsonValue& id : o.value(u"orderIds").toArray())
            m_cancelRefusals.insert(id.toString(), message);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    control.route("POST", QStringLiteral("/trade/cancel/refuse/clear"), [this](const QHttpServerRequest&) {
        m_cancelRefusals.clear();
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // A read-only picture of all orders and of every account's cash and positions, across members,
    // for comparing the state before and after a step.
    control.route("GET", QStringLiteral("/trade/orders"), [this, &engine](const QHttpServerRequest&) {
        QJsonArray orders;
        for (const auto& o : engine.orders())
            orders.append(orderJson(o));
        QJsonArray accounts;
        for (const auto& a : m_server.accounts().accounts()) {
            QJsonObject positions;
            for (const auto& p : a.positions)
                positions.insert(p.code, QJsonObject{{QStringLiteral("quantity"), p.quantity},
                                                     {QStringLiteral("frozen"), p.frozen}});
            accounts.append(QJsonObject{{QStringLiteral("memberId"), a.memberId},
                                        {QStringLiteral("cash"), hashJson(a.cash)},
                                        {QStringLiteral("frozenCash"), hashJson(a.frozenCash)},
                                        {QStringLiteral("positions"), positions}});
        }
        return HttpReply::json({{QStringLiteral("orders"), orders}, {QStringLiteral("accounts"), accounts}});
    });
}

void installTradeService(BackendServer& server)
{
    new TradeService(server); // owned by the server (QObject parent)
}

} // namespace backend

#include "backend/login/LoginService.h"

#include "backend/BackendServer.h"
#include "backend/login/LoginCrypto.h"
#include "backend/login/PasswordHashes.h"
#include "backend/login/SessionGate.h"
#include "backend/https/StrangerLog.h"
#include "backend/member/MemberAvatars.h"
#include "core/base/QVThreadHop.h"

#include <algorithm>

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>

namespace backend {

Q_LOGGING_CATEGORY(lcLogin, "backend.login")

namespace {
using Answer = HttpsService::Answer;

Answer refuse(const QString& code, const QString& message)
{
    Answer a;
    a.respCode = code;
    a.respMsg = message;
    return a;
}

// "6" (securities account opened) for a member with stock accounts, unless the login names its
// own status; "1" otherwise.
QString memberStatus(const SimAccount& a)
{
    const QString own = a.login.value(u"status").toString();
    if (!own.isEmpty())
        return own;
    return a.stockAccounts.isEmpty() ? QStringLiteral("1") : QStringLiteral("6");
}

QString randomHex(int bytes)
{
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(b.data()), bytes / 4);
    return QString::fromLatin1(b.toHex());
}

QString text(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : v.toString();
}

constexpr qint64 kCodeLifetimeMs = 5 * 60 * 1000;
// The kind of one-time code that confirms a change of the trade second factor.
const QString kFactorChangeCodeType = QStringLiteral("20");
} // namespace

LoginService::LoginService(BackendServer& server) : QObject(&server), m_server(server)
{
    m_paceClock.start();
    m_memberWide.setPolicy(kMemberWideFailures, PasswordGuard::kLockMs);
    registerHttps();
    registerControl();
    // A member's hash ended (a login's, or a trade unlock's): addresses whose logins waited for
    // its turn go on.
    connect(&PasswordHashes::instance(), &PasswordHashes::finished, this, [this] {
        const QStringList waiting = m_queued.keys();
        for (const QString& peer : waiting)
            if (!m_hashingPeers.contains(peer))
                nextLogin(peer);
    });
}

SimAccount* LoginService::findLogin(const QString& account, const QString& alpha3)
{
    if (account.isEmpty())
        return nullptr;
    for (const SimAccount& a : m_server.accounts().accounts()) {
        if (a.login.isEmpty())
            continue;
        const bool byPhone = a.login.value(u"mobile").toString() == account;
        const bool byName = a.loginName == account || a.memberId == account
            || (!a.login.value(u"email").toString().isEmpty() && a.login.value(u"email").toString() == account);
        // A phone login names its region: a number of another region is not this member's.
        if (byPhone && !alpha3.isEmpty() && alpha3 != a.login.value(u"countryCode").toString() && alpha3 != u"0086")
            continue;
        if (byPhone || byName)
            return m_server.accounts().findByMember(a.memberId);
    }
    return nullptr;
}

SimAccount* LoginService::findContact(const QString& mobile, const QString& email)
{
    for (const SimAccount& a : m_server.accounts().accounts()) {
        if (a.login.isEmpty())
            continue;
        if ((!mobile.isEmpty() && a.login.value(u"mobile").toString() == mobile)
            || (!email.isEmpty() && a.login.value(u"email").toString() == email))
            return m_server.accounts().findByMember(a.memberId);
    }
    return nullptr;
}

bool LoginService::attemptTooSoon(const QString& key) const
{
    const auto it = m_attempts.constFind(key);
    if (key.isEmpty() || it == m_attempts.constEnd() || it->failures < kFreeAttempts)
        return false;
    const qint64 wait = qint64(1000) << std::min(it->failures - kFreeAttempts, 5);
    return m_attemptClock.elapsed() - it->lastMs < wait;
}

void LoginService::noteAttempt(const QString& key, bool good)
{
    if (key.isEmpty())
        return;
    if (good) {
        m_attempts.remove(key);
        return;
    }
    if (!m_attemptClock.isValid())
        m_attemptClock.start();
    const qint64 now = m_attemptClock.elapsed();
    if (m_attempts.size() >= kTrackedAddresses && !m_attempts.contains(key)) {
        // Forget the keys whose longest wait is over.
        m_attempts.removeIf([now](const auto& e) { return now - e.value().lastMs > 32000; });
        m_server.sessions().loginGuard().prune();
        m_memberWide.prune();
    }
    Attempts& a = m_attempts[key];
    ++a.failures;
    a.lastMs = now;
}

bool LoginService::knownDevice(const QString& memberId, const QString& deviceNo) const
{
    return !deviceNo.isEmpty()
        && (m_knownDevices.value(memberId).contains(deviceNo) || m_server.sessions().isDeviceBound(memberId, deviceNo));
}

HttpsService::Answer LoginService::deviceCheck(const SimAccount& a)
{
    Answer v = refuse(kDeviceCode, QStringLiteral("新设备登录需要验证"));
    const QString verify = a.login.value(u"verify").toString();
    v.extra.insert(QStringLiteral("mobile"), LoginCrypto::protect(a.login.value(u"mobile").toString().toUtf8()));
    v.extra.insert(QStringLiteral("countryCode"), a.login.value(u"telCode").toString());
    v.extra.insert(QStringLiteral("authWay_1"), verify == u"email" ? 1 : 0);
    v.extra.insert(QStringLiteral("email"), LoginCrypto::protect(a.login.value(u"email").toString().toUtf8()));
    v.extra.insert(QStringLiteral("uid"), a.memberId);
    return v;
}

bool LoginService::provesMember(const SignedRequest& r, const QString& memberId) const
{
    if (!r.sid().isEmpty() && m_server.sessions().memberOf(r.sid()) == memberId)
        return true;
    // "name=value; name=value" of the Cookie header.
    for (const QByteArray& pair : r.cookie.split(';')) {
        const QByteArray item = pair.trimmed();
        if (!item.startsWith(kProofCookie + '='))
            continue;
        const auto it = m_proofs.constFind(QString::fromLatin1(item.mid(kProofCookie.size() + 1)));
        if (it != m_proofs.constEnd() && it->memberId == memberId && m_paceClock.elapsed() - it->atMs < kProofMs)
            return true;
    }
    return false;
}

QPair<QByteArray, QByteArray> LoginService::proofCookie(const QString& memberId)
{
    const qint64 now = m_paceClock.elapsed();
    if (m_proofs.size() >= kTrackedAddresses) {
        m_proofs.removeIf([now](const auto& e) { return now - e.value().atMs >= kProofMs; });
        while (m_proofs.size() >= kTrackedAddresses)
            m_proofs.erase(m_proofs.begin());
    }
    const QString ticket = randomHex(16);
    m_proofs.insert(ticket, Proof{memberId, now});
    // Sent back with the member service's calls (the one-time codes) for the next ten minutes.
    return {"Set-Cookie", kProofCookie + '=' + ticket.toLatin1() + "; Path=/passport; Max-Age=" + QByteArray::number(kProofMs / 1000)
                              + "; Secure; HttpOnly"};
}

std::optional<HttpsService::Answer> LoginService::beforeHash(const SignedRequest& r, LoginAttempt& attempt)
{
    attempt.peer = r.peer;
    attempt.deviceNo = text(r.buzz, u"deviceNo");
    attempt.cipher = text(r.buzz, u"password");
    const QString account = text(r.buzz, u"account");
    const SimAccount* a = findLogin(account, r.buzz.contains(u"countryCode") ? text(r.buzz, u"countryCode") : QString());
    // Failures count per address and account: a stranger's guesses hold up that stranger, and a
    // device the member has used keeps a count of its own.
    const bool known = a && knownDevice(a->memberId, attempt.deviceNo);
    const QString accountKey = a ? a->memberId : account.toLower();
    const QString deviceKey = known ? u'|' + attempt.deviceNo : QString();
    attempt.waitKey = r.peer.isEmpty() ? QString() : r.peer + u'|' + accountKey + deviceKey;
    if (a)
        attempt.lockKey = r.peer + u'|' + a->memberId + deviceKey;
    // The form's fixed members carry no time, but its password cipher is made anew for every
    // attempt (random padding): a cipher seen before is a captured form sent again.
    const QByteArray cipherPrint = SessionTable::cipherPrint(attempt.cipher);
    if (m_server.sessions().isSpentCipher(cipherPrint)) {
        qCInfo(lcLogin) << "member login refused: the password cipher was used before";
        return refuse(kRefusedCode, QStringLiteral("登录请求已失效，请重新登录"));
    }
    m_server.sessions().spendCipher(cipherPrint);
    // A login locked by wrong passwords is not looked at. A known device's own lock refuses it;
    // another device is asked to verify itself by a one-time code to the member: the member's
    // way in, and nothing a guesser can use.
    PasswordGuard& guard = m_server.sessions().loginGuard();
    if (a && known && guard.isLocked(attempt.lockKey)) {
        qCInfo(lcLogin) << "member login refused: locked after wrong passwords" << a->memberId;
        return refuse(kLockedCode, QStringLiteral("账户已锁定"));
    }
    if (a && !known && (guard.isLocked(attempt.lockKey) || m_memberWide.isLocked(a->memberId))) {
        qCInfo(lcLogin) << "member login from a locked address: the device is to be verified" << a->memberId;
        return deviceCheck(*a);
    }
    if (attemptTooSoon(attempt.waitKey)) {
        qCInfo(lcLogin).noquote() << "member login refused: too many attempts from" << r.peer;
        return refuse(kRefusedCode, QStringLiteral("操作过于频繁，请稍后再试"));
    }
    if (a) {
        attempt.memberId = a->memberId;
        attempt.record = a->login.value(u"password").toObject();
    }
    return std::nullopt;
}

bool LoginService::hashMatches(const LoginAttempt& attempt)
{
    if (attempt.memberId.isEmpty())
        return false;
    QByteArray password = LoginCrypto::decrypt(attempt.cipher);
    const bool good = LoginCrypto::checkPassword(attempt.record, password);
    password.fill('\0');
    return good;
}

HttpsService::Answer LoginService::afterHash(const LoginAttempt& attempt, bool good)
{
    // A login is a client's without a member session: what it makes the log say is counted by
    // its address (the hash's answer comes back outside the request's own handling).
    const LogPeer peer(attempt.peer, !attempt.peer.isEmpty());
    SimAccount* a = attempt.memberId.isEmpty() ? nullptr : m_server.accounts().findByMember(attempt.memberId);
    good = good && a;
    noteAttempt(attempt.waitKey, good);
    PasswordGuard& guard = m_server.sessions().loginGuard();
    if (!good) {
        if (a)
            m_memberWide.fail(a->memberId);
        if (a && guard.fail(attempt.lockKey)) {
            qCInfo(lcLogin) << "member login locked after wrong passwords:" << a->memberId;
            return refuse(kLockedCode, QStringLiteral("账户已锁定"));
        }
        qCInfo(lcLogin) << "member login refused";
        return refuse(kRefusedCode, QStringLiteral("账号或密码错误"));
    }
    // Wrong passwords of the same key may have locked it while this one was hashed.
    if (guard.isLocked(attempt.lockKey)) {
        qCInfo(lcLogin) << "member login refused: locked after wrong passwords" << a->memberId;
        return refuse(kLockedCode, QStringLiteral("账户已锁定"));
    }
    guard.succeed(attempt.lockKey);
    m_memberWide.succeed(a->memberId);
    if (a->login.value(u"locked").toBool()) {
        // Locked by the broker, not by wrong passwords: the member is told why and whom to call.
        qCInfo(lcLogin) << "member login refused: locked member" << a->memberId;
        return refuse(kLockedCode, QStringLiteral("账户已冻结，请联系客服：400-000-0000"));
    }
    const QString& deviceNo = attempt.deviceNo;
    const QString verify = a->login.value(u"verify").toString();
    if (!verify.isEmpty() && (deviceNo.isEmpty() || !m_server.sessions().isDeviceBound(a->memberId, deviceNo))) {
        qCInfo(lcLogin) << "member login needs device verification:" << a->memberId;
        // The right password proves the member to the client that sent it (not to its address):
        // the codes it asks for next are the member's own.
        Answer check = deviceCheck(*a);
        check.headers.append(proofCookie(a->memberId));
        return check;
    }
    if (!deviceNo.isEmpty()) {
        QSet<QString>& devices = m_knownDevices[a->memberId];
        if (devices.size() >= 64)
            devices.clear(); // a member has a few devices; a client making up ever new ones has none
        devices.insert(deviceNo);
    }
    const LogPeer member(QString(), false); // a member's from here on
    const QString sid = randomHex(16);
    m_server.sessions().bind(sid, a->memberId);
    kickOutOtherSessions(m_server, a->memberId, sid);
    ++m_logins;
    qCInfo(lcLogin) << "member login:" << a->memberId;
    Answer ok;
    ok.extra.insert(QStringLiteral("sid"), sid);
    ok.extra.insert(QStringLiteral("token"), randomHex(16));
    ok.extra.insert(QStringLiteral("member"),
                    QJsonObject{{QStringLiteral("tid"), a->memberId},
                                {QStringLiteral("stockAccount"), a->customerNo},
                                {QStringLiteral("qvNo"), a->memberId},
                                {QStringLiteral("countryCode"), a->login.value(u"telCode").toString()},
                                {QStringLiteral("name"), a->displayName},
                                {QStringLiteral("nickName"), a->displayName},
                                {QStringLiteral("mobile"), a->login.value(u"mobile").toString()},
                                {QStringLiteral("email"), a->login.value(u"email").toString()},
                                {QStringLiteral("status"), memberStatus(*a)},
                                {QStringLiteral("avatar"), MemberAvatars::serveAvatar(m_server, a->memberId)},
                                // "2": the member holds a US stock account (exchange "P"), "1": its
                                // application is under review, "0": none.
                                {QStringLiteral("usStockStatus"), a->marketAccountStatus({QStringLiteral("P")})},
                                // "2": the member holds a futures account.
                                {QStringLiteral("hkFuturesStockStatus"),
                                 a->hasFuturesAccount() ? QStringLiteral("2") : QStringLiteral("0")},
                                // The same for an A-share stock account (exchanges "t", "v").
                                {QStringLiteral("agtStockStatus"),
                                 a->marketAccountStatus({QStringLiteral("t"), QStringLiteral("v")})},
                                {QStringLiteral("hkMarginStatus"), a->permissions.hkMarginStatus},
                                {QStringLiteral("usMarginStatus"), a->permissions.usMarginStatus},
                                {QStringLiteral("agtMarginStatus"), a->permissions.agtMarginStatus},
                                {QStringLiteral("canReadHq"), 1},
                                {QStringLiteral("unreadMsgCount"), 0},
                                {QStringLiteral("pwdNotSet"), 0},
                                {QStringLiteral("flags"), QJsonObject{}}});
    return ok;
}

void LoginService::nextLogin(const QString& peer)
{
    auto it = m_queued.find(peer);
    while (it != m_queued.end() && !it->empty() && !m_hashingPeers.contains(peer)) {
        // Accounts take turns: one member's logins in a loop do not keep another's waiting.
        // A member whose password hashes (of any kind, from any address) are at their bound
        // waits here, so that the address's other accounts go first.
        const QString last = m_lastAccount.value(peer);
        PasswordHashes& hashes = PasswordHashes::instance();
        const auto free = [&hashes](const QueuedLogin& q) { return hashes.mayStart(q.member); };
        auto pick = std::find_if(it->begin(), it->end(), [&](const QueuedLogin& q) { return q.account != last && free(q); });
        if (pick == it->end())
            pick = std::find_if(it->begin(), it->end(), free);
        if (pick == it->end())
            return; // this address waits for a hash of its members elsewhere to end
        QueuedLogin next = std::move(*pick);
        it->erase(pick);
        m_lastAccount.insert(peer, next.account);
        auto attempt = std::make_shared<LoginAttempt>();
        if (auto refused = beforeHash(next.request, *attempt)) {
            next.send(*refused);
            it = m_queued.find(peer); // the answer may have led to more requests
            continue;
        }
        m_hashingPeers.insert(peer);
        // Among the member's password hashes of every kind (logins, trade unlocks and checks).
        hashes.run(next.member, this, [this, attempt, send = std::move(next.send)]() -> std::function<void()> {
            // On a hash thread: only the attempt's copies are touched (the key is read anew).
            const bool good = hashMatches(*attempt);
            return [this, attempt, send, good] {
                m_hashingPeers.remove(attempt->peer);
                send(afterHash(*attempt, good));
                nextLogin(attempt->peer);
            };
        });
        return;
    }
    if (it != m_queued.end() && it->empty() && !m_hashingPeers.contains(peer)) {
        m_queued.erase(it);
        m_lastAccount.remove(peer);
    }
}

void LoginService::spendCodes(MemberCodes& codes, const std::function<bool(const PendingCode&)>& which,
                              const std::function<bool(const PendingCode&)>& own)
{
    codes.codes.removeIf([&](const PendingCode& c) {
        if (!which(c))
            return false;
        // A dead code asked for with proof holds no send back; one asked for without proof keeps
        // its spacing, as a send to a number no member has does (nothing tells them apart).
        m_sendPace.noteSpent(c.paceKey, own(c), c.proven);
        return true;
    });
}

void LoginService::registerHttps()
{
    HttpsService& https = m_server.https();

    https.addSignedEndpoint(QStringLiteral("/passport/login"), [this](const SignedRequest& r) {
        if (!r.canAnswerLater) {
            // In-process: at once, the hash on this thread.
            LoginAttempt attempt;
            if (auto refused = beforeHash(r, attempt))
                return *refused;
            return afterHash(attempt, hashMatches(attempt));
        }
        // Over the wire the hash runs on a worker, one at a time per client address, so that
        // the address's pace and the member's lock see every earlier attempt's outcome.
        std::deque<QueuedLogin>& queue = m_queued[r.peer];
        const QString account = text(r.buzz, u"account").toLower();
        if (queue.size() >= kQueuedPerAddress
            || std::count_if(queue.cbegin(), queue.cend(), [&account](const QueuedLogin& q) { return q.account == account; })
                   >= kQueuedPerAccount) {
            qCInfo(lcLogin).noquote() << "member login refused: too many logins waiting from" << r.peer;
            return refuse(kRefusedCode, QStringLiteral("操作过于频繁，请稍后再试"));
        }
        Answer later;
        later.later = [this, r](std::function<void(Answer)> send) {
            const QString account = text(r.buzz, u"account");
            const SimAccount* a = findLogin(account, r.buzz.contains(u"countryCode") ? text(r.buzz, u"countryCode") : QString());
            m_queued[r.peer].push_back(QueuedLogin{r, account.toLower(), a ? a->memberId : account.toLower(), std::move(send)});
            nextLogin(r.peer);
        };
        return later;
    });

    https.addSignedEndpoint(QStringLiteral("/passport/sms/auth-code/send"), [this](const SignedRequest& r) {
        const bool byMail = text(r.buzz, u"authWay") == u"1";
        const QString contact = byMail ? text(r.buzz, u"email").toLower() : text(r.buzz, u"mobile");
        SimAccount* a = byMail ? findContact({}, text(r.buzz, u"email")) : findContact(text(r.buzz, u"mobile"), {});
        // Only a request that proves the member spends the member's own pace; any other is paced
        // with its address, so that a stranger who knows the number spends only its own. A
        // number no member has is paced the same and answered the same: nothing tells a prober
        // which numbers are registered.
        const bool proven = a && provesMember(r, a->memberId);
        const QString paceKey = !a ? u'?' + r.peer + u'|' + contact : proven ? a->memberId : r.peer + u'|' + a->memberId;
        // Whoever asks without proof, from however many addresses, shares the number's own pace:
        // the phone or mailbox gets no more than that from all of them together.
        const QString way = byMail ? QStringLiteral("e|") : QStringLiteral("m|");
        CodeSendPace& numberPace = a ? m_memberNumberPace : m_unknownNumberPace;
        const QString numberKey = proven ? QString() : way + (a ? a->memberId : contact);
        const qint64 now = paceNow();
        std::optional<CodeSendPace::Refusal> refused = m_sendPace.check(paceKey, now);
        if (!numberKey.isEmpty()) {
            // The later of the two is when a send would be taken.
            if (const auto byNumber = numberPace.check(numberKey, now); byNumber && (!refused || byNumber->waitMs > refused->waitMs))
                refused = byNumber;
        }
        if (refused) {
            qCInfo(lcLogin) << "one-time code not sent: asked for too often" << (a ? a->memberId : QString());
            if (refused->why == CodeSendPace::Refusal::Why::TooSoon)
                return refuse(kCodePaceCode, QStringLiteral("验证码发送过于频繁，请%1秒后再试").arg((refused->waitMs + 999) / 1000));
            return refuse(kCodePaceCode, QStringLiteral("验证码发送次数过多，请%1分钟后再试").arg((refused->waitMs + 59999) / 60000));
        }
        m_sendPace.noteSent(paceKey, now);
        if (!numberKey.isEmpty())
            numberPace.noteSent(numberKey, now);
        if (!a) {
            qCInfo(lcLogin) << "one-time code asked for a number or mailbox no member has: nothing sent";
            return Answer{};
        }
        PendingCode p;
        p.code = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
        p.paceKey = paceKey;
        p.numberKey = numberKey;
        p.peer = r.peer;
        p.issuedMs = QDateTime::currentMSecsSinceEpoch();
        p.proven = proven;
        MemberCodes& codes = m_codes[a->memberId];
        // The key's code sent before is replaced; the oldest of too many goes (strangers' codes
        // never push out the one the member asked for with proof).
        codes.codes.removeIf([&](const PendingCode& c) { return c.paceKey == paceKey; });
        const auto unproven = [&codes] {
            return std::count_if(codes.codes.cbegin(), codes.codes.cend(), [](const PendingCode& c) { return !c.proven; });
        };
        while (!proven && unproven() >= kCodesPerMember)
            codes.codes.removeAt(std::find_if(codes.codes.cbegin(), codes.codes.cend(), [](const PendingCode& c) { return !c.proven; })
                                 - codes.codes.cbegin());
        codes.codes.append(p);
        if (proven)
            codes.wrongProven = 0;
        else
            codes.wrongByPeer.remove(r.peer); // an address that asks anew tries anew
        // The test back end has no phone or mailbox: the code goes to its log, in full whoever
        // asked (the number's budget of codes bounds these lines).
        const LogPeer delivery(QString(), false);
        qCInfo(lcLogin).noquote() << QStringLiteral("auth code type %1 for member %2: %3")
                                         .arg(text(r.buzz, u"type"), a->memberId, p.code);
        return Answer{};
    });

    https.addSignedEndpoint(QStringLiteral("/passport/sms/auth-code/use"), [this](const SignedRequest& r) {
        const bool byMail = text(r.buzz, u"authWay") == u"1";
        SimAccount* a = byMail ? findContact({}, text(r.buzz, u"email")) : findContact(text(r.buzz, u"mobile"), {});
        const auto found = a ? m_codes.find(a->memberId) : m_codes.end();
        const QString code = text(r.buzz, u"code");
        const Answer wrong = refuse(QStringLiteral("20302"), QStringLiteral("验证码错误或已失效"));
        if (found == m_codes.end())
            return wrong;
        MemberCodes& codes = *found;
        const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
        const auto always = [](const PendingCode&) { return true; };
        spendCodes(codes, [nowMs](const PendingCode& c) { return nowMs - c.issuedMs > kCodeLifetimeMs; }, always);
        // A code asked for with proof of the member is the member's alone: a request without
        // proof neither uses it nor spends it by its wrong tries.
        const bool proven = provesMember(r, a->memberId);
        const auto mayTry = [proven](const PendingCode& c) { return proven || !c.proven; };
        int& tries = proven ? codes.wrongProven : codes.wrongByPeer[r.peer];
        const bool any = std::any_of(codes.codes.cbegin(), codes.codes.cend(), mayTry);
        // An address that used up its wrong tries has no more until it asks for a code again.
        const auto match = std::find_if(codes.codes.cbegin(), codes.codes.cend(),
                                        [&](const PendingCode& c) { return mayTry(c) && !code.isEmpty() && c.code == code; });
        if (!any || tries > kCodeWrongTries || match == codes.codes.cend()) {
            // Six digits are few: a code may be guessed wrong only a few times, by each address
            // and by all of them together.
            if (any && tries <= kCodeWrongTries) {
                if (!proven)
                    ++codes.wrongTotal;
                if (++tries > kCodeWrongTries) {
                    qCInfo(lcLogin) << "one-time codes of member" << a->memberId << "spent by wrong tries of their asker";
                    const QString peer = r.peer;
                    spendCodes(codes, [&](const PendingCode& c) { return proven ? c.proven : !c.proven && c.peer == peer; }, always);
                }
                if (codes.wrongTotal > kCodeWrongTotal) {
                    qCInfo(lcLogin) << "one-time codes of member" << a->memberId << "spent by wrong tries from all addresses";
                    // Counted towards the hour of an asker only when its own address tried too.
                    spendCodes(codes, [](const PendingCode& c) { return !c.proven; },
                               [&codes](const PendingCode& c) { return codes.wrongByPeer.value(c.peer) > 0; });
                }
                if (std::none_of(codes.codes.cbegin(), codes.codes.cend(), [](const PendingCode& c) { return !c.proven; }))
                    codes.wrongTotal = 0; // counted against the codes that were live
            }
            if (codes.codes.isEmpty() && codes.wrongByPeer.size() > 256)
                m_codes.erase(found);
            return wrong;
        }
        const QString paceKey = match->paceKey;
        const QString numberKey = match->numberKey;
        m_codes.erase(found); // the member has its phone: every code it was sent is done
        m_sendPace.noteUsed(paceKey);
        if (!numberKey.isEmpty())
            m_memberNumberPace.noteUsed(numberKey);
        if (text(r.buzz, u"type") == kFactorChangeCodeType)
            m_server.sessions().grantFactorChange(a->memberId, QDateTime::currentMSecsSinceEpoch());
        const QString token = randomHex(16);
        m_server.sessions().issueToken(token, a->memberId);
        Answer ok;
        ok.extra.insert(QStringLiteral("token"), token);
        return ok;
    });

    https.addSignedEndpoint(QStringLiteral("/member/device/bind"), [this](const SignedRequest& r) {
        const QString member = m_server.sessions().takeToken(text(r.buzz, u"token"));
        const QString deviceNo = text(r.buzz, u"deviceNo");
        if (member.isEmpty())
            return refuse(QStringLiteral("20303"), QStringLiteral("验证已失效，请重新获取验证码"));
        if (deviceNo.isEmpty())
            return refuse(QStringLiteral("20304"), QStringLiteral("设备信息不完整"));
        m_server.sessions().bindDevice(member, deviceNo);
        qCInfo(lcLogin) << "device bound for member" << member;
        return Answer{};
    });
}

QStringList LoginService::lockedLogins() const
{
    QSet<QString> members;
    for (const QString& key : m_server.sessions().loginGuard().lockedAccounts())
        members.insert(key.section(u'|', 1, 1));
    for (const QString& member : m_memberWide.lockedAccounts())
        members.insert(member);
    QStringList out(members.cbegin(), members.cend());
    out.sort();
    return out;
}

void LoginService::registerControl()
{
    ControlService& control = m_server.control();
    // {}: how many logins succeeded, how many sessions are open.
    control.route("GET", QStringLiteral("/login/state"), [this](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("logins"), m_logins},
                                {QStringLiteral("sessions"), m_server.sessions().size()},
                                {QStringLiteral("lockedLogins"), QJsonArray::fromStringList(lockedLogins())},
                                {QStringLiteral("lockedTrades"),
                                 QJsonArray::fromStringList(m_server.sessions().tradeGuard().lockedAccounts())}});
    });
    // {"sid": "..."}: the member a session belongs to ("" when none).
    control.route("POST", QStringLiteral("/login/session"), [this](const QHttpServerRequest& req) {
        return HttpReply::json(
            {{QStringLiteral("memberId"), m_server.sessions().memberOf(ControlService::body(req).value(u"sid").toString())}});
    });
    // {"sid": "...", "memberId": "..."}: opens a session for a member as a login would (tests that
    // speak only to the trade service).
    control.route("POST", QStringLiteral("/login/bind"), [this](const QHttpServerRequest& req) {
        const QJsonObject o = ControlService::body(req);
        if (o.value(u"sid").toString().isEmpty() || !m_server.accounts().findByMember(o.value(u"memberId").toString()))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("sid and a known memberId are required")}}, 400);
        m_server.sessions().bind(o.value(u"sid").toString(), o.value(u"memberId").toString());
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"memberId": "..."}: lifts the locks that wrong passwords put on the member's login and
    // trade unlock and the pace of its one-time codes (every member's when none is named).
    control.route("POST", QStringLiteral("/login/unlock"), [this](const QHttpServerRequest& req) {
        const QString member = ControlService::body(req).value(u"memberId").toString();
        // The login's locks are kept per address and member ("address|member", and a known
        // device's with "|device" after it).
        m_server.sessions().loginGuard().liftWhere(
            [&member](const QString& key) { return member.isEmpty() || key.section(u'|', 1, 1) == member; });
        m_memberWide.lift(member);
        m_server.sessions().tradeGuard().lift(member);
        m_sendPace.lift(member);
        m_memberNumberPace.lift(member);
        if (member.isEmpty())
            m_unknownNumberPace.lift({});
        m_attempts.clear();
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"seconds": S}: moves the clock the one-time codes are paced by S seconds on (tests that
    // look past a spacing or an hour).
    control.route("POST", QStringLiteral("/login/pace/advance"), [this](const QHttpServerRequest& req) {
        const double seconds = ControlService::body(req).value(u"seconds").toDouble();
        if (!(seconds >= 0 && seconds <= 7 * 24 * 3600))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("seconds from 0 to a week are required")}}, 400);
        m_paceShiftMs += qint64(seconds * 1000);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"held": B}: holds the pace clock where it stands, so that only advances move it (tests that
    // count sends against an hour, however slowly the machine serves them), or lets it run on
    // from there (it never goes back).
    control.route("POST", QStringLiteral("/login/pace/hold"), [this](const QHttpServerRequest& req) {
        const QJsonValue held = ControlService::body(req).value(u"held");
        if (!held.isBool())
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("held: true or false is required")}}, 400);
        if (held.toBool() && m_paceHeldAtMs < 0) {
            m_paceHeldAtMs = m_paceClock.elapsed();
        } else if (!held.toBool() && m_paceHeldAtMs >= 0) {
            m_paceShiftMs -= m_paceClock.elapsed() - m_paceHeldAtMs;
            m_paceHeldAtMs = -1;
        }
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"failures": N, "lockSeconds": S}: how many wrong passwords in a row lock a member's login
    // and trade unlock, and for how long (5 and 900 unless set).
    control.route("POST", QStringLiteral("/login/lockout"), [this](const QHttpServerRequest& req) {
        const QJsonObject o = ControlService::body(req);
        const int failures = o.value(u"failures").toInt(PasswordGuard::kMaxFailures);
        const qint64 lockMs = qint64(o.value(u"lockSeconds").toDouble(PasswordGuard::kLockMs / 1000.0) * 1000);
        m_server.sessions().loginGuard().setPolicy(failures, lockMs);
        m_memberWide.setPolicy(failures * (kMemberWideFailures / PasswordGuard::kMaxFailures), lockMs);
        m_server.sessions().tradeGuard().setPolicy(failures, lockMs);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"memberId": "..."}: forgets the member's bound devices.
    control.route("POST", QStringLiteral("/login/devices/clear"), [this](const QHttpServerRequest& req) {
        m_server.sessions().forgetDevices(ControlService::body(req).value(u"memberId").toString());
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
}

void installLoginService(BackendServer& server)
{
    new LoginService(server);
}

} // namespace backend

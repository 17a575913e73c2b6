#include "backend/login/LoginService.h"

#include "backend/BackendServer.h"
#include "backend/login/LoginCrypto.h"
#include "backend/login/SessionGate.h"
#include "backend/member/MemberAvatars.h"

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
} // namespace

LoginService::LoginService(BackendServer& server) : QObject(&server), m_server(server)
{
    registerHttps();
    registerControl();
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

bool LoginService::attemptTooSoon(const QString& peer) const
{
    const auto it = m_attempts.constFind(peer);
    if (peer.isEmpty() || it == m_attempts.constEnd() || it->failures < kFreeAttempts)
        return false;
    const qint64 wait = qint64(1000) << std::min(it->failures - kFreeAttempts, 5);
    return m_attemptClock.elapsed() - it->lastMs < wait;
}

void LoginService::noteAttempt(const QString& peer, bool good)
{
    if (peer.isEmpty())
        return;
    if (good) {
        m_attempts.remove(peer);
        return;
    }
    if (!m_attemptClock.isValid())
        m_attemptClock.start();
    const qint64 now = m_attemptClock.elapsed();
    if (m_attempts.size() >= kTrackedAddresses && !m_attempts.contains(peer)) {
        // Forget the addresses whose longest wait is over.
        m_attempts.removeIf([now](const auto& e) { return now - e.value().lastMs > 32000; });
    }
    Attempts& a = m_attempts[peer];
    ++a.failures;
    a.lastMs = now;
}

void LoginService::registerHttps()
{
    HttpsService& https = m_server.https();

    https.addSignedEndpoint(QStringLiteral("/passport/login"), [this](const SignedRequest& r) {
        if (attemptTooSoon(r.peer)) {
            qCInfo(lcLogin).noquote() << "member login refused: too many attempts from" << r.peer;
            return refuse(kRefusedCode, QStringLiteral("操作过于频繁，请稍后再试"));
        }
        const QString account = text(r.buzz, u"account");
        const QString deviceNo = text(r.buzz, u"deviceNo");
        SimAccount* a = findLogin(account, r.buzz.contains(u"countryCode") ? text(r.buzz, u"countryCode") : QString());
        // The form's fixed members carry no time, but its password cipher is made anew for every
        // attempt (random padding): a cipher seen before is a captured form sent again.
        const QByteArray cipherPrint = SessionTable::cipherPrint(text(r.buzz, u"password"));
        if (m_server.sessions().isSpentCipher(cipherPrint)) {
            qCInfo(lcLogin) << "member login refused: the password cipher was used before";
            return refuse(kRefusedCode, QStringLiteral("登录请求已失效，请重新登录"));
        }
        m_server.sessions().spendCipher(cipherPrint);
        // A member locked by wrong passwords is refused before the password is looked at.
        PasswordGuard& guard = m_server.sessions().loginGuard();
        if (a && guard.isLocked(a->memberId)) {
            qCInfo(lcLogin) << "member login refused: locked after wrong passwords" << a->memberId;
            return refuse(kLockedCode, QStringLiteral("账户已锁定"));
        }
        QByteArray password = LoginCrypto::decrypt(text(r.buzz, u"password"));
        const bool good = a && LoginCrypto::checkPassword(a->login.value(u"password").toObject(), password);
        password.fill('\0');
        noteAttempt(r.peer, good);
        if (!good) {
            if (a && guard.fail(a->memberId)) {
                qCInfo(lcLogin) << "member login locked after wrong passwords:" << a->memberId;
                return refuse(kLockedCode, QStringLiteral("账户已锁定"));
            }
            qCInfo(lcLogin) << "member login refused";
            return refuse(kRefusedCode, QStringLiteral("账号或密码错误"));
        }
        guard.succeed(a->memberId);
        if (a->login.value(u"locked").toBool()) {
            qCInfo(lcLogin) << "member login refused: locked member" << a->memberId;
            return refuse(kLockedCode, QStringLiteral("账户已锁定"));
        }
        const QString verify = a->login.value(u"verify").toString();
        if (!verify.isEmpty() && (deviceNo.isEmpty() || !m_server.sessions().isDeviceBound(a->memberId, deviceNo))) {
            qCInfo(lcLogin) << "member login needs device verification:" << a->memberId;
            Answer v = refuse(kDeviceCode, QStringLiteral("新设备登录需要验证"));
            v.extra.insert(QStringLiteral("mobile"), LoginCrypto::protect(a->login.value(u"mobile").toString().toUtf8()));
            v.extra.insert(QStringLiteral("countryCode"), a->login.value(u"telCode").toString());
            v.extra.insert(QStringLiteral("authWay_1"), verify == u"email" ? 1 : 0);
            v.extra.insert(QStringLiteral("email"), LoginCrypto::protect(a->login.value(u"email").toString().toUtf8()));
            v.extra.insert(QStringLiteral("uid"), a->memberId);
            return v;
        }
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
    });

    https.addSignedEndpoint(QStringLiteral("/passport/sms/auth-code/send"), [this](const SignedRequest& r) {
        const bool byMail = text(r.buzz, u"authWay") == u"1";
        SimAccount* a = byMail ? findContact({}, text(r.buzz, u"email")) : findContact(text(r.buzz, u"mobile"), {});
        if (!a)
            return refuse(QStringLiteral("20301"), byMail ? QStringLiteral("邮箱未注册") : QStringLiteral("手机号未注册"));
        PendingCode p;
        p.code = QString::number(QRandomGenerator::system()->bounded(100000, 1000000));
        p.memberId = a->memberId;
        p.issuedMs = QDateTime::currentMSecsSinceEpoch();
        m_codes.insert(a->memberId, p);
        // The test back end has no phone or mailbox: the code goes to its log.
        qCInfo(lcLogin).noquote() << QStringLiteral("auth code type %1 for member %2: %3")
                                         .arg(text(r.buzz, u"type"), a->memberId, p.code);
        return Answer{};
    });

    https.addSignedEndpoint(QStringLiteral("/passport/sms/auth-code/use"), [this](const SignedRequest& r) {
        const bool byMail = text(r.buzz, u"authWay") == u"1";
        SimAccount* a = byMail ? findContact({}, text(r.buzz, u"email")) : findContact(text(r.buzz, u"mobile"), {});
        const PendingCode p = a ? m_codes.value(a->memberId) : PendingCode{};
        const QString code = text(r.buzz, u"code");
        if (!a || p.code.isEmpty() || code != p.code
            || QDateTime::currentMSecsSinceEpoch() - p.issuedMs > kCodeLifetimeMs)
            return refuse(QStringLiteral("20302"), QStringLiteral("验证码错误或已失效"));
        m_codes.remove(a->memberId);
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

void LoginService::registerControl()
{
    ControlService& control = m_server.control();
    // {}: how many logins succeeded, how many sessions are open.
    control.route("GET", QStringLiteral("/login/state"), [this](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("logins"), m_logins},
                                {QStringLiteral("sessions"), m_server.sessions().size()},
                                {QStringLiteral("lockedLogins"),
                                 QJsonArray::fromStringList(m_server.sessions().loginGuard().lockedAccounts())},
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
    // trade unlock (every member's when none is named).
    control.route("POST", QStringLiteral("/login/unlock"), [this](const QHttpServerRequest& req) {
        const QString member = ControlService::body(req).value(u"memberId").toString();
        m_server.sessions().loginGuard().lift(member);
        m_server.sessions().tradeGuard().lift(member);
        m_attempts.clear();
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    // {"failures": N, "lockSeconds": S}: how many wrong passwords in a row lock a member's login
    // and trade unlock, and for how long (5 and 900 unless set).
    control.route("POST", QStringLiteral("/login/lockout"), [this](const QHttpServerRequest& req) {
        const QJsonObject o = ControlService::body(req);
        const int failures = o.value(u"failures").toInt(PasswordGuard::kMaxFailures);
        const qint64 lockMs = qint64(o.value(u"lockSeconds").toDouble(PasswordGuard::kLockMs / 1000.0) * 1000);
        m_server.sessions().loginGuard().setPolicy(failures, lockMs);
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

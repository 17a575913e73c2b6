#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <QObject>
#include <QPointer>

#include <functional>

class QVNetworking;

// Told how a logged-in page jump ended. Both operations are optional.
class WebJumpVCDelegate {
public:
    virtual ~WebJumpVCDelegate() = default;
    // The member service gave an address that carries the login: open the reply's "url".
    virtual void webJumpSucess(const QJsonObject& reply) { Q_UNUSED(reply); }
    // The jump failed: open the fallback address given with the jump.
    virtual void webJumpFailureURL(const QString& fallbackUrl) { Q_UNUSED(fallbackUrl); }
};

// Asks the member service for the address of a broker web page that carries the member's login
// ("/passport/pc/exlogin"), for pages such as the password changes, account opening or customer
// service. The answer goes to the delegate, which is held weakly through a shared owner: a
// delegate that has gone away hears nothing. The request keeps what it needs alive by itself,
// so a caller may drop the object right after starting the jump.
class WebJumpTools {
public:
    static inline const QString kExLoginPath = QStringLiteral("/passport/pc/exlogin");
    // Targets of the member service.
    static inline const QString kTargetChangeLoginPwd = QStringLiteral("11001");
    static inline const QString kTargetChangeTradePwd = QStringLiteral("11002");
    static inline const QString kTargetForgotTradePwd = QStringLiteral("11003");
    static inline const QString kTargetSetNewAccountTradePwd = QStringLiteral("11004");
    static inline const QString kTargetOpenUSAccount = QStringLiteral("12012");
    static inline const QString kTargetOpenAShareAccount = QStringLiteral("12013");
    static inline const QString kTargetMarginFinancing = QStringLiteral("12014");
    static inline const QString kTargetFeedback = QStringLiteral("21001");
    static inline const QString kTargetCustomerService = QStringLiteral("21002");
    static inline const QString kTargetDataDownload = QStringLiteral("taxdata");

    WebJumpTools();
    ~WebJumpTools();

    void setWebDelegate(WebJumpVCDelegate* delegate);
    WebJumpVCDelegate* webDelegate() const;
    // The client the request goes through (tests); the shared one unless set.
    void setNetworking(QVNetworking* networking) { m_networking = networking; }

    // The standard jump: "target", "_lang" (interface language) and "agentId" "". Success only
    // when the reply's "ro"."respCode" is the text "0000"; every other answer and a request
    // without answer report the fallback address.
    void webJumpAction(const QString& target, const QString& fileJumpURL);
    // The same request with the caller's parameters as they stand. A reply whose "respCode" is
    // "0000" is a success; any other reply, and a request without answer, report the fallback.
    void webJumpActionWithParams(const QVariantMap& params, const QString& fileJumpURL);

    // The address a finished jump leads to: the success reply's "url" when it is a non-empty
    // text, else the fallback address.
    static QString addressForReply(const QJsonObject& reply, bool success, const QString& fallback);
    static bool isSuccessReply(const QJsonObject& reply);

    // One call for screens that only want the page opened: runs the standard jump and hands the
    // address to open (the reply's "url", or the fallback when the jump failed or the reply had
    // none) to `open`, exactly once. `loggedIn` tells whether the address carries the login.
    using OpenBlock = std::function<void(const QString& address, bool loggedIn)>;
    static void jumpToTarget(const QString& target, const QString& fallback, OpenBlock open,
                             QVNetworking* networking = nullptr);

private:
    void send(const QVariantMap& params, const QString& fallback);

    WebJumpVCDelegate* m_webDelegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateTracked = false;
    QVNetworking* m_networking = nullptr;
};

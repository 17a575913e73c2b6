#pragma once

#include "data/member/QVRegionObj.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The member login's request and the small rules around it, without widgets: what the fields
// turn into, which region a dialling code names, and the refresh interval a stored preference
// stands for. The login window (ui/login) calls these; tests call them headless.
namespace qv {

class HttpError;

// Login modes of the login window (stored as "QVLoginAccountType").
inline constexpr int kLoginPhoneMode = 0;
inline constexpr int kLoginAccountMode = 100;

// What the window read from its fields when a login starts.
struct LoginFields {
    QString account;           // as typed
    QString password;          // plain text; only encrypted forms leave this struct
    bool autoLogin = false;
    int mode = kLoginPhoneMode;
    const QVRegionObj* region = nullptr; // the current region in phone mode (may be null)
};

// The request built from the fields, or the message that stops it.
struct LoginRequest {
    QString error;             // a text key ("请输入手机/邮箱/瑞曦号", "请输入密码") when nothing may be sent
    QString account;           // the account with every blank removed
    QJsonObject parameters;    // the form of "/passport/login"
    bool ok() const { return error.isEmpty(); }
};

class LoginForm {
public:
    static inline const QString kLoginPath = QStringLiteral("/passport/login");
    static inline const QString kEmptyAccount = QStringLiteral("请输入手机/邮箱/瑞曦号");
    static inline const QString kEmptyPassword = QStringLiteral("请输入密码");
    static inline const QString kNetworkError = QStringLiteral(QT_TRID_NOOP("网络出错"));
    static inline const QString kUntrustedCertificate = QStringLiteral(QT_TRID_NOOP("网络出错，服务器证书不受信任"));
    static inline const QString kServerBusy = QStringLiteral(QT_TRID_NOOP("服务器繁忙，请稍后再试"));
    static constexpr double kTimeoutTicks = 10; // the 1-second tick that finds 0 ends the wait

    // Removes every U+0020 (other white space stays, as the server sees it).
    static QString stripBlanks(const QString& text);
    // Validates the fields and builds the form; the password is RSA-encrypted with the member
    // service's key (an encryption that fails sends "").
    static LoginRequest build(const LoginFields& fields);
    // The same with the device values given (tests; build() reads them from the machine).
    static LoginRequest build(const LoginFields& fields, const QString& deviceNo, const QString& deviceType,
                              const QString& systemVersion);

    // The error line of a request that failed in transport: kUntrustedCertificate when the
    // server's certificate did not verify, kServerBusy when the server refused or closed the
    // connection unanswered (at its cap of connections) or answered 503 or 429, else kNetworkError.
    static QString transportErrorText(const HttpError& error);

    // "+86" -> "86", "+01" -> "1", "+852" -> "852": the telCode a menu-title code names.
    static QString telCodeOfTitle(const QString& code);
    // The index of the first region whose telCode the code names; -1 when none.
    static int regionIndexForCode(const QList<QVRegionObj>& regions, const QString& code);

    // The most digits a mobile number of a dialling code has as dialled at home (the trunk 0 of
    // the regions that dial one included): China 11, Hong Kong and Macau 8, Taiwan 10 ...; 15,
    // the longest number the international plan allows, for a code not listed.
    static int mobileDigits(const QString& telCode);
    // Whether the phone mode's account field takes a text: digits, with blanks between them if the
    // user groups them (they are not sent), at most mobileDigits(telCode) digits.
    static bool acceptsMobileEntry(const QString& text, const QString& telCode);

    // Seconds between quote pushes for "QVSetterOfferFrequencyKey" (0 -> 1.0 ... anything else 0.2).
    static double pushIntervalForFrequency(int frequency);

    // The five completions offered once an e-mail address has been typed up to its "@".
    static QStringList emailCompletions(const QString& typedUpToAt);
    static const QStringList& mailDomains();
};

} // namespace qv

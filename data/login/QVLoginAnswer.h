#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace qv {

// What an answer of "/passport/login" means for the login window.
//  - Success: "0000" with a member object and a session id; the hand-over may start.
//  - DeviceVerification: "20222", this device must be verified by a one-time code first.
//  - Refused: any other code, or a "0000" that cannot start a session (no member object or no
//    session id), with the message to show ("登录失败" when the server gave none).
struct LoginAnswer {
    enum class Kind { Success, DeviceVerification, Refused };

    static inline const QString kSuccessCode = QStringLiteral("0000");
    static inline const QString kDeviceCode = QStringLiteral("20222");
    static inline const QString kFailedText = QStringLiteral("登录失败");

    Kind kind = Kind::Refused;
    QString respCode;
    QString message;               // Refused: the text key to show

    // Success
    QJsonObject member;
    QString sid;
    std::optional<QString> token;  // only when the answer carried one

    // DeviceVerification (mobile and e-mail as the server sent them: private-key encrypted Base64)
    QString mobileCipher;
    QString countryCode;           // "" when absent
    bool hasAuthWay = false;
    bool byEmail = false;          // "authWay_1" is 1
    QString emailCipher;
    QString uid;

    static LoginAnswer evaluate(const QJsonValue& answer);
};

// Text of a JSON value that may be a number or a string ("" for anything else).
QString loginJsonText(const QJsonValue& value);

} // namespace qv

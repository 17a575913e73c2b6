#pragma once

#include <QString>

namespace qv {

// The text rules of the one-time code panel: where the code goes (masked), which request type
// the member service is asked for, how the customer-service numbers read, and the count-down
// label.
class PairsFactorRules {
public:
    static inline const QString kSendPath = QStringLiteral("/passport/sms/auth-code/send");
    static inline const QString kUsePath = QStringLiteral("/passport/sms/auth-code/use");
    static inline const QString kBindPath = QStringLiteral("/member/device/bind");
    static constexpr int kCountDownStart = 59;
    static constexpr int kCodeLength = 6;

    // A phone number with its middle hidden (an 11-digit number shows 3 digits, 4 "*", 4 digits).
    static QString maskedPhone(const QString& phone);
    // An e-mail address with its local part hidden ("****" when empty or without "@").
    static QString maskedEmail(const QString& email);
    // "20" binding a verification method, "17" for a trade check with verify type "1", else "16".
    static QString requestType(bool isSetPairs, bool isTradeLogin, const QString& tradeVerifyType);
    // A Hong Kong service number of exactly 11 characters as "+ddd-dddd-dddd"; others unchanged.
    static QString hkServicePhone(const QString& phone);
    // "59S" ... "01S" for a counter value ("59s" in English).
    static QString countDownTitle(int counter);
    // At most the first six characters of a typed code.
    static QString clampCode(const QString& text);
};

} // namespace qv

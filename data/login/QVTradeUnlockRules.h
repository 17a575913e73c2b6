#pragma once

#include <QString>

namespace qv {

// What the trade password panel does with an answer, without widgets: the unlock answer
// (request 13) by trade type, the password check (request 101), and which request the sixth
// digit sends. The panel (ui/login) carries the outcome out.
struct TradeUnlockOutcome {
    enum class Alert { None, FuturesLocked, ResetPassword };

    bool initialPassword = false;  // switch to the initial-password view, nothing else
    bool setStock = false;         // hasLoginStockAccount = YES
    bool setFutures = false;       // hasLoginStockSpAccount = YES
    bool clearTimeOut = false;     // loginDealTimeOut = NO
    bool askPermission = false;    // the trade permission query after a securities unlock
    bool resetEntry = false;       // dots emptied as well as the digits
    bool clearDigits = false;      // digits emptied, dots left as they are
    bool hidePrompt = false;
    QString redMessage;            // shown in red in the prompt line
    QString pairsMessage;          // shown in the second-factor panel's error line
    QString secondFactor;          // "0" or "1": show the second-factor panel with this verify type
    bool close = false;            // close the window now
    bool closeUnlessNewDevice = false; // full unlock: close unless the new-device check is pending
    Alert alert = Alert::None;
    QString alertText;
    bool callHost = false;
    bool restartClock = false;
    bool postOrderBuySell = false;
};

class TradeUnlockRules {
public:
    static constexpr int kHongKong = 0;
    static constexpr int kFutures = 3;
    static constexpr int kAllAccounts = 4;
    static constexpr int kInitialPasswordCode = 20026;
    static constexpr int kLongUnusedCode = 20037;
    static constexpr int kTimeoutMs = 15000;

    static inline const QString kTimeoutText = QStringLiteral("密码验证超时，请稍候再试！");
    static inline const QString kLongUnusedText = QStringLiteral("因您长期未登录，为确保您的账户安全，请重新设置交易密码。");
    static inline const QString kUpgradingText = QStringLiteral("正在升级融资账户,请稍后重试！");
    static inline const QString kFuturesLockedText =
        QStringLiteral("检测到你期货账户由于密码输入错误次数已达上限，账户已被锁定。请联系客服进行解锁账户。客服电话：%@");
    static inline const QString kBadVerifyTypeText = QStringLiteral("交易验证方式无效，请在安全设置中重新选择");

    // The fields of a StockLoginResponse.
    struct LoginFields {
        QString stockLoginCode, stockLoginMsg, futuresLoginCode, futuresLoginMsg;
    };

    // The unlock answer. servicePhone fills the futures-locked alert.
    static TradeUnlockOutcome unlockAnswer(int responseCode, const QString& responseMsg, const LoginFields& fields,
                                           int tradeType, bool secondFactorShown, const QString& servicePhone = {});
    // The password check answer (request 101) in check-only or unlock mode.
    struct CheckOutcome {
        bool resetAlert = false;     // show the reset alert (in unlock mode close first)
        bool close = false;
        bool reportToHost = false;   // check mode: passWordCheckResult(success)
        bool secondFactor = false;   // unlock mode: SMS code next
        bool resetEntry = false;
        QString redMessage;
    };
    static CheckOutcome checkAnswer(int responseCode, const QString& responseMsg, bool success, bool checkMode);

    // What the sixth digit sends; the futures-password reset mode sends the new password (177).
    enum class Send { Nothing, Check, LoginWithDevice, BadVerifyType, SpPwdReset };
    static Send sendFor(bool checkMode, const QString& tradeVerifyType, bool spPwdReset = false);

    // The futures-password reset answer (request 177): success tells the host; a refusal empties
    // the entry and shows the server's message in red.
    static constexpr int kSpPwdResetRequest = 177;
    struct SpResetOutcome {
        bool success = false;
        bool resetEntry = false;
        QString redMessage;
    };
    static SpResetOutcome spResetAnswer(int responseCode, const QString& responseMsg);

    // The password-age prompt (a trade password older than 90 days).
    static inline const QString kPwdAgeTitle = QStringLiteral("密码风险提示");
    static inline const QString kPwdAgeText =
        QStringLiteral("当前交易密码使用已超过90天，为了提高密码安全性，建议您定期修改密码。");

    // The typed text as digits only, at most six, and how many digits were typed (the dots).
    static QString digitsOf(const QString& text, int* typed = nullptr);
};

} // namespace qv

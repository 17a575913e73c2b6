#pragma once

#include "net/trade/QVDealDataDelegate.h"
#include "ui/common/WeakDelegate.h"
#include "ui/login/QVPairsFactorVC.h"

#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class PBResponse;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QVTradeDataRequestBase;

// The hosts of the trade password panel. All optional.
class loginTradeVCDelegate {
public:
    virtual ~loginTradeVCDelegate() = default;
    // After every unlock answer with response code 0.
    virtual void loginPwdIsNotCorrect(const PBResponse& response, const QString& callBackMsg)
    {
        Q_UNUSED(response);
        Q_UNUSED(callBackMsg);
    }
    // Check-only mode: whether the password was right.
    virtual void passWordCheckResult(bool success) { Q_UNUSED(success); }
    virtual void removeLoginBoxCallBack() {}
    virtual void spPwdResetCallBack(bool success) { Q_UNUSED(success); }
};

// What the panel needs of the layers above it (the main window's idle clock, the trade alerts,
// the signed-in web pages). The shell installs them; each left empty does nothing.
struct QVTradePwdHooks {
    // The trading lock's idle clock starts again (activity).
    std::function<void()> restartIdleClock;
    // The futures-locked warning (one "确认" button).
    std::function<void(const QString& text)> showWarning;
    // The reset alert ("重置密码" / "忽略"); true when "重置密码" was chosen.
    std::function<bool(const QString& text)> askResetPassword;
    // Opens a signed-in web page by target ("11002" change password, "11003" forgotten password).
    std::function<void(const QString& target)> openWebTarget;
    // The main window starts the unlock again for a trade type (its password window).
    std::function<void(int tradeType)> unlockAgain;
};

// The trade password panel: six digits typed into a hidden entry and shown as painted dots; the
// sixth digit sends at once. In unlock mode it unlocks the member's securities and futures
// accounts on the platform connection (request 13) and drives the second factor when the server
// asks for it; in check-only mode (inside the risk disclosure) it only checks the password
// (request 101) and tells its host yes or no. The digits travel only RSA-encrypted; every buffer
// that held them is wiped after each answer, and nothing logs them.
class QVTradePwdVC : public QWidget, public QVDealDataDelegate, public QVPairsFactorDelegate {
    Q_OBJECT
public:
    static QVTradePwdVC* initWithDealPwdVCIsDefTheme(bool isDefTheme, bool isPwdCheck, QWidget* parent = nullptr);
    ~QVTradePwdVC() override;

    static QVTradePwdHooks& hooks();
    static inline const QString kNewDevicesLoginKey = QStringLiteral("SSHNewDevicesLoginKey");
    static inline const QString kReSetDealPwdKey = QStringLiteral("QVPerReSetDealPwdKey");

    bool isDefTheme() const { return m_isDefTheme; }
    bool isPwdCheck() const { return m_isPwdCheck; }
    bool isOverallUnlock() const { return m_isOverallUnlock; }
    void setIsOverallUnlock(bool on);
    int tradeType() const { return m_tradeType; }
    void setTradeType(int type) { m_tradeType = type; }
    void setPwdDelegate(loginTradeVCDelegate* d) { m_pwdDelegate.set(d); }
    // Futures-password reset mode: the six digits are the new futures password (request 177).
    bool isSpPwdReset() const { return m_isSpPwdReset; }
    void setIsSpPwdReset(bool on);
    bool isLoginSucess() const { return m_isLoginSucess; }

    void setErrorPromptTips(const QString& text, const QColor& color, bool needHidden);
    QString errorPromptText() const;
    bool isErrorPromptShown() const;
    QColor errorPromptColor() const;

    // The digits as typed (for the host's checks; never logged).
    int filledDots() const { return m_filledDots; }
    QLineEdit* entryField() const { return m_tempTextFied; }
    bool isInitialPasswordView() const { return m_initialView; }
    QVPairsFactorVC* pairsFactorVC() const { return m_pairsFactorVC; }
    // The answer time-out (15 s; tests shorten it).
    void setAnswerTimeoutMs(int ms) { m_timeoutMs = ms; }

    void loginAction();
    void mouseDownClick();
    void resetEntry();
    void isHiddenTxtLabel(bool hidden);
    void InitializeAction();
    void forgetPwdAction();
    // The password did not fit the account: unlockAgain asks the main window to unlock again for
    // the panel's trade type; otherwise the change-password page ("11002") opens.
    void spAccountPassWordInconformity(bool unlockAgain);
    void removePoairsFactor();
    void spTradeLoginPassWordReset();
    // The password-age prompt: a small window over the panel's window ("马上修改" opens the
    // forgotten-password page, "暂不修改" lets the member go on). Returns it (owned by that window).
    QWidget* showChangePwdTipsWindow();
    QWidget* changePwdTipsWindow() const { return m_changePwdTips; }
    // The password box's background (the skin's or the fixed palette's until set).
    void changePwdViewBgColor(const QColor& color);

    // QVDealDataDelegate
    void loginIsNotSuccess(const PBResponse& response, const QString& callBackMsg) override;
    void reqGetPrefWithMemberType(const QString& type, const QString& value) override;
    // QVPairsFactorDelegate
    void poairsFactorLoginSucess(const QString& token) override;
    void poairsFactorCancelLogin() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVTradePwdVC(bool isDefTheme, bool isPwdCheck, QWidget* parent);
    void applyLook();
    void layoutControls();
    void entryChanged();
    void sendCheck();
    void tradeLoginAuthType(const QString& authType, const QString& authParam);
    void checkAnswered(const PBResponse& response, quint64 attempt);
    void spResetAnswered(const PBResponse& response, quint64 attempt);
    void createPairsFactorVC(const QString& verifyType);
    void dropPairsFactor();
    void closeHostWindow();
    void wipeDigits();
    void forgetCipher();
    void encryptDigits();
    void startAnswerTimer(quint64 attempt);
    void showRed(const QString& textKey);
    QColor color(const char* themeName, const QColor& fixed) const;
    QRect pwdBoxRect() const;
    int titleColumnWidth() const;
    int leadMargin() const;

    bool m_isDefTheme = false;
    bool m_isPwdCheck = false;
    bool m_isOverallUnlock = false;
    bool m_isSpPwdReset = false;
    QColor m_pwdBoxBg;
    QPointer<QWidget> m_changePwdTips;
    bool m_isLoginSucess = false;
    bool m_initialView = false;
    int m_tradeType = 0;
    int m_filledDots = 0;
    int m_timeoutMs = 15000;
    quint64 m_attempt = 0;        // the newest request: its time-out is the one that counts
    // The newest request went out on a platform connection that had finished its init: its answer
    // is on the way, so the init notice does not send the digits once more.
    bool m_sentOnReadyConnection = false;
    QByteArray m_passWord;        // the six digits being sent; wiped as soon as they are encrypted
    // The encrypted digits, kept only while a second factor may need them sent again; forgotten
    // with the unlock, a refusal, a cancel or the time-out.
    QString m_cipher;
    qv::WeakDelegate<loginTradeVCDelegate> m_pwdDelegate;
    std::unique_ptr<QVTradeDataRequestBase> m_dataRequest;
    QPointer<QVPairsFactorVC> m_pairsFactorVC;

    QWidget* m_topView = nullptr;
    QLabel* m_loginTitle = nullptr;
    QToolButton* m_removeBtn = nullptr;
    QLabel* m_userTitle = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_tradePwdTitle = nullptr;
    QLineEdit* m_tempTextFied = nullptr;
    QLabel* m_forgetPwdBtn = nullptr;
    QLabel* m_errorPrompt = nullptr;
    QLabel* m_InitializeTxt = nullptr;
    QLabel* m_InitializeBtn = nullptr;
};

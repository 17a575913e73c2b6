#pragma once

#include "ui/common/WeakDelegate.h"

#include "ui/controls/QVButton.h"

#include <QJsonValue>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class DrawViewBgColor;
class QTimer;
class QVPassWordView;

// What the code panel tells its host. Both optional; the panel calls neither without a host.
class QVPairsFactorDelegate {
public:
    virtual ~QVPairsFactorDelegate() = default;
    // The code was accepted (and, with verify type "0", this device bound); the check's token.
    virtual void poairsFactorLoginSucess(const QString& token) { Q_UNUSED(token); }
    // The member gave up.
    virtual void poairsFactorCancelLogin() {}
};

// The one-time code panel of the member's second factor. It asks the member service to send a
// code to the member's mobile (SMS) or mailbox, takes the code, checks it and, when asked to,
// binds this device, then hands the check's token to its host. Two looks: login mode (a prompt,
// six digit boxes filled from a hidden entry, the sixth digit checks) on the login window's fixed
// light palette, and trade mode (one code field with send, confirm and cancel) in skin colours.
// The host owns the panel and removes it; the panel never sees a password.
class QVPairsFactorVC : public QWidget {
    Q_OBJECT
public:
    // isTradeLogin fixes the mode for the panel's life.
    static QVPairsFactorVC* pairsFactorInitWithTradeLogin(bool isTradeLogin, QWidget* parent = nullptr);
    ~QVPairsFactorVC() override;

    bool isTradeLogin() const { return m_isTradeLogin; }
    bool isSetPairs() const { return m_isSetPairs; }
    void setIsSetPairs(bool on) { m_isSetPairs = on; }
    bool isMailBoxVerif() const { return m_isMailBoxVerif; }
    void setIsMailBoxVerif(bool on);
    QString mailBox() const { return m_mailBox; }
    void setMailBox(const QString& mail);
    QString uid() const { return m_uid; }
    void setUid(const QString& uid) { m_uid = uid; }
    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString& code) { m_countryCode = code; }
    QString verifyType() const { return m_verifyType; }
    void setVerifyType(const QString& type) { m_verifyType = type; }
    QString token() const { return m_token; }
    void setDelegate(QVPairsFactorDelegate* delegate) { m_delegate.set(delegate); }
    QVPairsFactorDelegate* delegate() const { return m_delegate.get(); }
    bool isClick() const { return m_isClick; }
    bool beingValidated() const { return m_beingValidated; }

    // Sends a code now, as the send button does.
    void gainAuthCode();
    // Actions.
    void sendAuthCodeAction();
    void loginAction();
    void loginCancelAction();
    void cancelActionBtn();
    // The typed code changed (login mode entry or trade mode field).
    void controlTextDidChange(QLineEdit* field);
    // Error line of the mode.
    void showError(const QString& textKey);
    void hideError();
    QString errorText() const;
    bool isErrorShown() const;

    // The masked destination shown in the titles (copies the user model's phone number first).
    QString maskedDestination();
    // Re-applies the texts of the mode (titles, buttons, service numbers).
    void applyTexts();

    // Count-down: one tick (the timer's work) and the interval between ticks (1 s; tests slow
    // it down and tick by hand).
    void countDownTick();
    void setCountDownInterval(int ms);
    bool isCountingDown() const;
    void stopCountDown();

    // Controls (for the host and tests).
    QLabel* titleLabel() const { return m_isTradeLogin ? m_tradeTit : m_loginTit; }
    QLineEdit* codeField() const { return m_isTradeLogin ? m_validateBox : m_loginAuthCode; }
    QVButton* sendButton() const { return m_isTradeLogin ? m_tradeSendCodeBtn : m_sendAuthCodeBtn; }
    QVButton* gainAuthCodeBtn() const { return m_gainAuthCodeBtn; }
    QVButton* confirmButton() const { return m_tradeFixBtn; }
    QVButton* cancelButton() const { return m_isTradeLogin ? m_tradeCancelBtn : m_qvBtn; }
    const QList<QVPassWordView*>& digitBoxes() const { return m_boxes; }
    QLabel* tipsLabel() const { return m_tipsTit; }
    QLabel* servicePhoneLabel() const { return m_lblServicePhone; }
    QLabel* errorLabel() const { return m_isTradeLogin ? m_errorTxt : m_loginErrTxt; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit QVPairsFactorVC(bool isTradeLogin, QWidget* parent);
    void buildLoginMode();
    void buildTradeMode();
    void layoutControls();
    void buildDigitBoxes();
    void fillDigitBoxes();
    void startCountDown();
    void bindDevice();
    QString destinationPhone();
    QVButton* countDownButton() const;
    void setCountDownTitle(const QString& title, bool counting);

    bool m_isTradeLogin = false;
    bool m_isSetPairs = false;
    bool m_isMailBoxVerif = false;
    QString m_mailBox, m_uid, m_countryCode, m_verifyType, m_token, m_mobile;
    qv::WeakDelegate<QVPairsFactorDelegate> m_delegate;
    bool m_isClick = false;
    bool m_beingValidated = false;
    bool m_codeSent = false;
    int m_counter = 0;
    QTimer* m_countDown = nullptr;
    // Answers of requests that a newer request, or the panel's end, made stale are dropped.
    quint64 m_checkGeneration = 0;

    // Trade mode
    QPointer<QLabel> m_tradeTit;
    QPointer<DrawViewBgColor> m_tradeCodeBgView;
    QPointer<QLineEdit> m_validateBox;
    QPointer<QVButton> m_tradeSendCodeBtn, m_tradeFixBtn, m_tradeCancelBtn;
    QPointer<QLabel> m_errorTxt;
    // Login mode
    QPointer<QLabel> m_loginTit, m_loginErrTxt, m_tipsTit, m_lblServicePhone;
    QPointer<QLineEdit> m_loginAuthCode;
    QPointer<QVButton> m_gainAuthCodeBtn, m_sendAuthCodeBtn, m_qvBtn;
    QList<QVPassWordView*> m_boxes;
};

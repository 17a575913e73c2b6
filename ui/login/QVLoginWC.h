#pragma once

#include "data/login/QVLoginAccountStore.h"
#include "data/login/QVLoginAnswer.h"
#include "data/member/QVRegionObj.h"
#include "data/session/QVReloginSecret.h"
#include "ui/controls/CursorSecureTxtField.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/login/QVLoginHooks.h"
#include "ui/login/QVLoginListVC.h"
#include "ui/login/QVPairsFactorVC.h"
#include "ui/windows/QMSimpleWindow.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class DrawViewBgColor;
class QCheckBox;
class QLabel;
class QTimer;
class QToolButton;
class QValidator;
class QVButton;
class QVLoginRegionMenu;
class QVUserMemberQueries;

// The login window: the member signs in with a mobile number and its dialling code, or with an
// account number or e-mail address, and a password. It sends "/passport/login", watches it
// with an 11-second time-out, hosts the device verification code panel when the member service
// asks for it, and on success fills the user session, records the account among the remembered
// ones and hands over to the main window through the shell's hooks. One per process, made by
// the application delegate and kept for the process's life. It keeps its fixed light look in
// both skins.
//
// Passwords: the typed one stays in the password field and goes out RSA-encrypted only; a
// remembered one is kept in the system keyring (never in the settings file); the one kept for
// an automatic re-login lives in the user session's QVReloginSecret.
class QVLoginWC : public QMSimpleWindow,
                  public QVPairsFactorDelegate,
                  public QVLoginListDelegate,
                  public QVPopWindowDelegate,
                  public TextFiledCursorSetResponderDelegate,
                  public SecurityTxtFieldResponderDelegate {
    Q_OBJECT
public:
    static inline const QString kAccountTypeKey = QStringLiteral("QVLoginAccountType");
    static inline const QString kIsAutoLoginKey = QStringLiteral("isAutoLogin");
    static inline const QString kIsRememberPwdKey = QStringLiteral("isRememberPwd");
    static inline const QString kRegionListPath = QStringLiteral("/dict/country/getTelCodeListV2");
    static constexpr int kHandOverFirstDelayMs = 10;
    static constexpr int kHandOverSecondDelayMs = 60;
    static constexpr int kAutoLoginDelayMs = 200;

    explicit QVLoginWC(QWidget* parent = nullptr);
    ~QVLoginWC() override;

    QVLoginHooks& hooks() { return m_hooks; }
    void setHooks(QVLoginHooks hooks) { m_hooks = std::move(hooks); }

    // ---- Login (request, time-out, answer, hand-over) ----
    void loginAction();
    void reqForAutoLogin();
    // Logs in again with the fields, or with the password of the session's re-login secret when
    // the field is empty; with neither, the window shows itself with "请输入密码".
    void relogin(QVReloginSecret secret = {});
    void handleTimer();
    void stopTimer();
    bool isTimerRunning() const { return m_timer != nullptr; }
    // The time-out tick's interval (1 s; tests stretch it and tick by hand).
    void setTimeoutTickInterval(int ms) { m_tickMs = ms; }
    void parseLoginData(const QJsonValue& answer, bool isThirdPartLogin);
    void verifyDeviceNumber(const QString& countryCode, const qv::LoginAnswer& answer);
    void poairsFactorLoginSucess(const QString& token) override;
    void poairsFactorCancelLogin() override;
    void loginSuccess();
    void _readUserPreferenceCofig();
    void _requestInitialData();
    void _saveAccountInfo(const QString& account, bool rememberedPassword);
    void _closeMainWindow();
    // The shell's logout: the password field is emptied (a remembered password stays in the
    // keyring and comes back when its account is chosen).
    void didLogout();

    // ---- Window ----
    void setEnable(bool enable);
    bool isEnable() const { return m_enabled; }
    void showErrorTips(const QString& textKey);
    void showNoPageTips(const char* textKey);
    QString errorTips() const;
    bool isErrorTipsShown() const;
    void cleanPwd();
    void reqForRegiones();
    void setRegionesList(const QList<QVRegionObj>& regions);
    const QList<QVRegionObj>& regionesList() const { return m_regionesList; }
    void _updateCountryCode(const QString& code);
    const std::optional<QVRegionObj>& currentRegion() const { return m_currentRegion; }
    QString telRegionCode() const { return m_telRegionCode; }
    void otherWayLoginBtnClick();
    void hkAreaBtnClick();
    // The region menu's choice.
    void popMenuDidClickItem(int index);
    void rememberPwdAction();
    void autoLoginAction();
    void registerAction();
    void forgetPwdAction();
    qint64 loginAccountType() const { return m_loginAccountType; }
    // The broker's web site, for registration and find-password pages that are not configured.
    void setBrokerWebSite(const QString& url) { m_brokerWebSite = url; }
    // Replaces the region menu (tests).
    void setRegionMenu(std::unique_ptr<QVLoginRegionMenu> menu);
    QVLoginRegionMenu* regionMenu() const { return m_hkAreaCodeMenu.get(); }

    // ---- Remembered accounts ----
    void _getAccountList();
    void _fillDefaultTxtAccount();
    void synPreferencePlist();
    void _synAccountList();
    void moreAccount();
    void setupPopWindow(QWidget* anchor, int rows);
    QVLoginListVC* loginListVC();
    QVPopWindow* popWindow() const { return m_popWindow; }
    const qv::LoginAccountList& accountList() const { return m_accountList; }
    void loginListVcDidSelectedAccount(QVLoginListVC* vc, const QString& account) override;
    void loginListVcDidSelectedDeleteBtn(QVLoginListVC* vc, const QString& account) override;
    void accountTextDidChange();
    void qvPopWindowWillClosed(QVPopWindow* window) override;

    // ---- Controls ----
    TextFiledCursorSet* txtAccount() const { return m_txtAccount; }
    CursorSecureTxtField* txtPwd() const { return m_txtPwd; }
    QVButton* btnLogin() const { return m_btnLogin; }
    QVButton* anotherWayLogin() const { return m_anotherWayLogin; }
    QVButton* hkAreaBtn() const { return m_hkAreaBtn; }
    QLabel* areaCodeTextField() const { return m_areaCodeTextField; }
    QCheckBox* btnRememberPwd() const { return m_btnRememberPwd; }
    QCheckBox* btnAutoLogin() const { return m_btnAutoLogin; }
    QToolButton* btnMoreAccount() const { return m_btnMoreAccount; }
    QToolButton* btnCleanPwd() const { return m_btnCleanPwd; }
    QLabel* txtErrorTips() const { return m_txtErrorTips; }
    DrawViewBgColor* deviceBgView() const { return m_deviceBgView; }
    QVPairsFactorVC* verifyDeviceView() const { return m_verifyDeviceView; }
    int txtAccountLeftMargin() const { return m_txtAccountLeftMargin; }

    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    void securityTxtFieldDidBecomeFirstResponder(CursorSecureTxtField* field) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void focusEntryField();
    void buildWindow();
    void layoutControls();
    void placeErrorTips();
    void asyncUpdateAccountUI();
    void applyAccountFilter();
    void applyTexts();
    void sendLogin(const QString& passwordOverride);
    void loginFailed(quint64 generation, const QString& message);
    void dropVerifyDeviceView();
    QString accountText() const;

    QVLoginHooks m_hooks;
    // Login state
    qint64 m_timeCount = 0;
    QTimer* m_timer = nullptr;
    int m_tickMs = 1000;
    bool m_loginCompete = false;
    bool m_isOverTimeLogin = false;
    bool m_enabled = true;
    bool m_rememberAtSend = false;
    quint64 m_loginGeneration = 0;     // the newest login; older answers are dropped
    quint64 m_handOverGeneration = 0;  // a newer login stops a hand-over that has not finished
    QVReloginSecret m_sendingSecret;   // the password of the login in flight, when it came from a secret
    QPointer<QVPairsFactorVC> m_verifyDeviceView;
    std::unique_ptr<QVUserMemberQueries> m_memberQueries;
    // Window state
    qint64 m_loginAccountType = 0;
    QString m_telRegionCode;
    QList<QVRegionObj> m_regionesList;
    std::optional<QVRegionObj> m_currentRegion;
    std::optional<std::pair<QString, QString>> m_dicLastAccountPwd;
    std::unique_ptr<QVLoginRegionMenu> m_hkAreaCodeMenu;
    QString m_brokerWebSite;
    int m_txtAccountLeftMargin = 105;
    QValidator* m_mobileValidator = nullptr;
    bool m_refocusField = false; // the fields held the keyboard when a login disabled them
    // Remembered accounts
    qv::LoginAccountStore m_store;
    qv::LoginAccountList m_accountList;
    QString m_preTextStr;
    QPointer<QVPopWindow> m_popWindow;
    QPointer<QVLoginListVC> m_loginListVC;

    // Controls
    QLabel* m_appLogoImgView = nullptr;
    QWidget* m_accountCircle = nullptr;
    QWidget* m_pwdCircle = nullptr;
    TextFiledCursorSet* m_txtAccount = nullptr;
    CursorSecureTxtField* m_txtPwd = nullptr;
    QVButton* m_hkAreaBtn = nullptr;
    QLabel* m_areaCodeTextField = nullptr;
    QToolButton* m_btnMoreAccount = nullptr;
    QToolButton* m_btnCleanPwd = nullptr;
    QVButton* m_btnLogin = nullptr;
    QCheckBox* m_btnRememberPwd = nullptr;
    QCheckBox* m_btnAutoLogin = nullptr;
    QVButton* m_btnRegister = nullptr;
    QVButton* m_btnFogetPwd = nullptr;
    QVButton* m_anotherWayLogin = nullptr;
    QLabel* m_txtErrorTips = nullptr;
    DrawViewBgColor* m_deviceBgView = nullptr;
};

// The login window's login: sending, the time-out, the answer and the hand-over.
#include "ui/login/QVLoginWC.h"

#include "data/login/QVLoginForm.h"

#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/clock/QVTimestamper.h"
#include "data/member/QVUserMemberQueries.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/DrawViewBgColor.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

// The account as it is stored and compared. Blanks are stripped so that a number typed with spaces
// finds the same remembered entry.
QString QVLoginWC::accountText() const
{
    return qv::LoginForm::stripBlanks(m_txtAccount->text());
}

void QVLoginWC::loginAction()
{
    sendLogin(QString());
}

// Checks the form, locks it, starts the time-out and posts the request. An empty override means
// the password field is used; relogin passes the kept password instead. A form that fails the
// check returns before the controls are locked, the generation is raised or the timer is started.
void QVLoginWC::sendLogin(const QString& passwordOverride)
{
    m_txtErrorTips->hide();
    m_txtErrorTips->clear();
    qv::LoginFields fields;
    fields.account = m_txtAccount->text();
    fields.password = passwordOverride.isEmpty() ? m_txtPwd->text() : passwordOverride;
    fields.autoLogin = m_btnAutoLogin->isChecked();
    fields.mode = int(m_loginAccountType);
    // Points into this window's own region, or is null when none is chosen. The fields live only
    // for this call, so the pointer is not kept in them any longer.
    fields.region = m_currentRegion ? &*m_currentRegion : nullptr;
    const qv::LoginRequest request = qv::LoginForm::build(fields);
    // Overwrites this local copy, and must come after build(), which reads it. The text in the
    // password field is not changed by this.
    fields.password.fill(QLatin1Char('\0'));
    if (!request.ok()) {
        showErrorTips(request.error);
        return;
    }
    m_rememberAtSend = m_btnRememberPwd->isChecked();
    setEnable(false);
    m_timeCount = qint64(qv::LoginForm::kTimeoutTicks);
    m_loginCompete = false;
    m_isOverTimeLogin = false;
    // A newer login takes over: older answers and an unfinished hand-over are dropped.
    const quint64 generation = ++m_loginGeneration;
    ++m_handOverGeneration;
    // A timer still running from an earlier attempt is kept, because its count has just been reset
    // above. After stopTimer the pointer is null and a new timer is made.
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(m_tickMs);
        connect(m_timer, &QTimer::timeout, this, &QVLoginWC::handleTimer);
        m_timer->start();
    }
    QPointer<QVLoginWC> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), qv::LoginForm::kLoginPath,
        qv::HttpParameters(request.parameters),
        [self, generation](const QJsonValue& answer) {
            // Drops an answer that comes after the window is gone, after a newer login was sent,
            // or after the time-out has been reported.
            if (!self || generation != self->m_loginGeneration || self->m_isOverTimeLogin)
                return;
            const qv::LoginAnswer a = qv::LoginAnswer::evaluate(answer);
            // The account is accepted only once this device is verified. The timer stops because
            // entering a code may take longer than the time-out. The form stays locked until the
            // panel reports success, which logs in again, or cancel, which unlocks it.
            if (a.kind == qv::LoginAnswer::Kind::DeviceVerification) {
                self->stopTimer();
                self->m_loginCompete = true;
                // Must be stored before the panel is set up, because the panel reads the phone
                // number from UserModel for its prompt and its requests.
                UserModel::currentUser().setPhoneNum(CommonTools::rsaDecryptWithPrivateKey(a.mobileCipher));
                self->_updateCountryCode(a.countryCode);
                self->m_deviceBgView->show();
                self->m_deviceBgView->raise();
                self->verifyDeviceNumber(a.countryCode, a);
                return;
            }
            // The timer is not stopped here: handleTimer sees this flag at its next tick and stops
            // itself.
            self->m_loginCompete = true;
            self->parseLoginData(answer, false);
        },
        [self, generation](const qv::HttpError& error) {
            if (self && generation == self->m_loginGeneration)
                self->loginFailed(generation, qv::LoginForm::transportErrorText(error));
        });
}

// Ends a login that failed in transport. The caller has already compared the generation, so the
// parameter is unused. After a time-out the message is held back, to leave the time-out text
// standing.
void QVLoginWC::loginFailed(quint64 generation, const QString& message)
{
    Q_UNUSED(generation);
    m_loginCompete = true;
    stopTimer();
    setEnable(true);
    if (!m_isOverTimeLogin)
        showErrorTips(message);
    cleanPwd();
    m_sendingSecret.wipe();
    _closeMainWindow();
}

void QVLoginWC::reqForAutoLogin()
{
    loginAction();
}

// Chooses where the password comes from. A filled field wins and the kept secret is wiped; with an
// empty field the secret is sent if it fits; with neither, the window comes to the front with an
// error. The notification at the end goes out in all three cases.
void QVLoginWC::relogin(QVReloginSecret secret)
{
    UserModel& user = UserModel::currentUser();
    user.setHasLoginStockAccount(false);
    user.setHasLoginStockSpAccount(false);
    const bool fieldEmpty = m_txtPwd->text().isEmpty();
    // A secret that names account A does not fit while the field shows B, so A's password is not
    // sent for B. A secret without an account name fits whatever is shown.
    const bool secretFits = !secret.password().isEmpty()
        && (secret.account().isEmpty() || secret.account() == accountText());
    if (fieldEmpty && !secretFits) {
        // Nothing to log in with: say so where the member can act on it.
        m_sendingSecret.wipe();
        showErrorTips(qv::LoginForm::kEmptyPassword);
        show();
        raise();
        activateWindow();
    } else if (fieldEmpty) {
        // Kept in the member until the outcome is known: parseLoginData passes it on to UserModel
        // after a success, while a refusal, a transport failure or a time-out wipes it.
        m_sendingSecret = std::move(secret);
        sendLogin(QString::fromUtf8(m_sendingSecret.password()));
    } else {
        secret.wipe();
        loginAction();
    }
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(QVDealLockScreenKey),
        QVariantMap{{QStringLiteral("QVDealLockType"), 0},
                    {QStringLiteral("IsUnlock"), false},
                    {QStringLiteral("Timeout"), false}});
}

// Counts a pending login down, one step per tick. The test comes before the decrement: from a
// count of 3, ticks one to three bring it to 0 and the fourth reports the time-out.
void QVLoginWC::handleTimer()
{
    if (m_loginCompete) {
        stopTimer();
        return;
    }
    if (m_timeCount <= 0) {
        m_isOverTimeLogin = true;
        stopTimer();
        // The request in flight is dropped; its answer, if one still comes, is ignored.
        QVNetworking::sharedRequest().cancelAllRequestsWithType(QVNetworking::Cancel);
        // The error block compares this number as well, so a cancelled request that reports an
        // error cannot run loginFailed on top of the time-out handling.
        ++m_loginGeneration;
        setEnable(true);
        showErrorTips(QStringLiteral("登录超时，请重新登录"));
        cleanPwd();
        m_sendingSecret.wipe();
        _closeMainWindow();
        return;
    }
    --m_timeCount;
}

// handleTimer calls this from the timer's own signal, hence deleteLater instead of delete. Setting
// the pointer to null makes a second call harmless and lets sendLogin build a fresh timer.
void QVLoginWC::stopTimer()
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

// Turns an answer into a logged-in user. The order matters: UserModel is filled first, then the
// account is remembered, and loginSuccess comes last because its requests work on that user. For a
// third-party login the token, session id and time-out flag are left untouched here.
void QVLoginWC::parseLoginData(const QJsonValue& answer, bool isThirdPartLogin)
{
    const qv::LoginAnswer a = qv::LoginAnswer::evaluate(answer);
    if (a.kind != qv::LoginAnswer::Kind::Success) {
        showErrorTips(a.message);
        setEnable(true);
        m_sendingSecret.wipe();
        return;
    }
    UserModel& user = UserModel::currentUser();
    user.refreshUserModel(a.member);
    if (!isThirdPartLogin) {
        // The token is optional in the answer; without one the user keeps the token already set,
        // whereas the session id is replaced in any case.
        if (a.token)
            user.setToken(*a.token);
        user.setSid(a.sid);
        user.setIsTimeOut(false);
    }
    // The password for an automatic re-login after a session time-out: memory only.
    const QString account = accountText();
    // After a re-login the field was empty, so the secret that was sent is the one to keep.
    // Otherwise a new one is made from the account and the field.
    if (!m_sendingSecret.isEmpty())
        user.setReloginSecret(std::move(m_sendingSecret));
    else
        user.setReloginSecret(QVReloginSecret(account, m_txtPwd->text().toUtf8()));
    // A moved-from object has no dependable content. A fresh empty one makes the isEmpty test
    // right for the next login.
    m_sendingSecret = QVReloginSecret();
    m_txtErrorTips->hide();
    synPreferencePlist();
    loginSuccess();
}

// Shows the code panel over m_deviceBgView, creating it on first need and reusing it until
// dropVerifyDeviceView. An answer without an authentication way means verification by phone.
void QVLoginWC::verifyDeviceNumber(const QString& countryCode, const qv::LoginAnswer& answer)
{
    if (!m_verifyDeviceView) {
        m_verifyDeviceView = QVPairsFactorVC::pairsFactorInitWithTradeLogin(false, m_deviceBgView);
        m_verifyDeviceView->setDelegate(this);
    }
    if (answer.hasAuthWay) {
        const QString mail = answer.emailCipher.isEmpty() ? QString() : CommonTools::rsaDecryptWithPrivateKey(answer.emailCipher);
        m_verifyDeviceView->setMailBox(mail);
        m_verifyDeviceView->setUid(answer.uid);
        m_verifyDeviceView->setIsMailBoxVerif(answer.byEmail);
    } else {
        m_verifyDeviceView->setIsMailBoxVerif(false);
    }
    // An answer without a country code falls back to "0086".
    m_verifyDeviceView->setCountryCode(countryCode.isEmpty() ? QStringLiteral("0086") : countryCode);
    m_verifyDeviceView->setGeometry(m_deviceBgView->rect());
    m_verifyDeviceView->applyTexts();
    m_verifyDeviceView->show();
    m_verifyDeviceView->setFocus();
}

// Reached from the panel's own delegate call, when the panel's code is still on the stack, so it
// is deleted later rather than at once. The null pointer marks it as gone.
void QVLoginWC::dropVerifyDeviceView()
{
    m_deviceBgView->hide();
    if (m_verifyDeviceView) {
        m_verifyDeviceView->hide();
        m_verifyDeviceView->deleteLater();
        m_verifyDeviceView = nullptr;
    }
}

// The first login answer only asked for verification, so the login is sent again now that the
// device is known. A second report finds no panel and sends nothing.
void QVLoginWC::poairsFactorLoginSucess(const QString&)
{
    if (!m_verifyDeviceView)
        return;
    dropVerifyDeviceView();
    loginAction();
}

void QVLoginWC::poairsFactorCancelLogin()
{
    setEnable(true);
    dropVerifyDeviceView();
}

// The dictionary serves as a set: the account is the key and its value is an empty map. The first
// login of A inserts it and sets the first-login preference to true; the next finds A and sets it
// to false.
void QVLoginWC::_saveAccountInfo(const QString& account, bool rememberedPassword)
{
    if (account.isEmpty())
        return;
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    const QString dictKey = QString::fromLatin1(QVPreferenceManager::kAccountDictKey);
    QVariantMap accounts = defaults.dictionaryForKey(dictKey);
    const QString firstLoginKey = QString::fromLatin1(QVPreferenceManager::kIsFirstLogin);
    // Whether the account logged in on this computer before decides whether the main window
    // reopens on its last place; a login counts whether its password is remembered or not (the
    // account list keeps the account either way), else the place would never come back.
    if (accounts.contains(account)) {
        QVPreferenceManager::setPreferenceValue(false, firstLoginKey);
    } else {
        accounts.insert(account, QVariantMap());
        defaults.setObjectForKey(accounts, dictKey);
        QVPreferenceManager::setPreferenceValue(true, firstLoginKey);
    }
    // Without a remembered password the two switches keep their stored values, but the account
    // entry and the first-login mark are still flushed.
    if (!rememberedPassword) {
        defaults.synchronize();
        return;
    }
    defaults.setBool(m_btnRememberPwd->isChecked(), kIsRememberPwdKey);
    defaults.setInteger(m_btnAutoLogin->isChecked() ? 1 : 0, kIsAutoLoginKey);
    defaults.synchronize();
}

// Applies theme, price colours and push frequency from the preferences. loginSuccess calls it
// first, so they are in force before the main window is set up.
void QVLoginWC::_readUserPreferenceCofig()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kSetterChangeThemeKey)).toInt());
    skin.updateRedGreenColor(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kColorSureKey)).toBool());
    const QVariant frequency =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kSetterOfferFrequencyKey));
    QVClientConfig::shareClientConfig().setPushFrequencyNum(qv::LoginForm::pushIntervalForFrequency(frequency.toInt()));
}

void QVLoginWC::_requestInitialData()
{
    if (m_hooks.requestServerIPList)
        m_hooks.requestServerIPList();
    UserModel& user = UserModel::currentUser();
    user.marketPermission().aggregationQueryHqPermission();
    user.marketPermission().checkDepthBookActivedState();
    // Created at the first login and reused afterwards. The socket manager is passed again each
    // time, before the two queries go out.
    if (!m_memberQueries)
        m_memberQueries = std::make_unique<QVUserMemberQueries>(user);
    m_memberQueries->setSocketManager(&QVSocketManager::shareSocketManager());
    m_memberQueries->_queryMyInfoState();
    m_memberQueries->requestQueryPreference();
}

// Hands over to the main window in two delayed steps: the first connects the socket and sets the
// main window up, the second unlocks this form, closes it and shows the main window. Hooks that
// are not set are skipped.
void QVLoginWC::loginSuccess()
{
    _readUserPreferenceCofig();
    _requestInitialData();
    if (m_hooks.initOptionalData)
        m_hooks.initOptionalData();
    // Read once here, so a change to the box during the delays does not alter what happens to the
    // password.
    const bool remember = m_btnRememberPwd->isChecked();
    // sendLogin raises this number, so both steps of an older hand-over stop at their test as soon
    // as another login is sent.
    const quint64 handOver = m_handOverGeneration;
    QPointer<QVLoginWC> self(this);
    QTimer::singleShot(kHandOverFirstDelayMs, this, [self, remember, handOver] {
        if (!self || handOver != self->m_handOverGeneration)
            return;
        QVTimestamper::shareTimestamper().reqForSystemTime();
        QVSocketManager::shareSocketManager().buildSocketConnect();
        if (self->m_verifyDeviceView)
            self->dropVerifyDeviceView();
        if (self->m_hooks.setUpMainWindow)
            self->m_hooks.setUpMainWindow();
        QTimer::singleShot(kHandOverSecondDelayMs, self, [self, remember, handOver] {
            if (!self || handOver != self->m_handOverGeneration)
                return;
            self->setEnable(true);
            if (!remember)
                self->cleanPwd();
            UserModel& user = UserModel::currentUser();
            // The user may have been logged out during the delays, for example by
            // _closeMainWindow. The form is then unlocked but stays open, and the main window is
            // not shown.
            if (!user.hasLogin())
                return;
            QVZHelper::defaultHelper().sa_bindingUserId(user.qvNo());
            self->close();
            if (self->m_hooks.showMainWindow)
                self->m_hooks.showMainWindow();
            if (self->m_hooks.handleLoginSuccessAction)
                self->m_hooks.handleLoginSuccessAction();
        });
    });
}

// quitLogin runs first, so the user is already logged out when the hook closes the main window.
void QVLoginWC::_closeMainWindow()
{
    UserModel::currentUser().quitLogin();
    if (m_hooks.closeMainWindow)
        m_hooks.closeMainWindow();
}

void QVLoginWC::didLogout()
{
    cleanPwd();
}

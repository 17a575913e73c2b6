// The login window against the local back end: the hand-over, the refusals, the time-out, the
// remembered accounts and the modes.
#include "tests/ui/login/LoginTestSupport.h"

#include "core/base/QVLaunchSettings.h"
#include "core/config/QVClientConfig.h"
#include "core/base/QVUserDefaults.h"
#include "core/env/SecretStore.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "ui/controls/QVButton.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/TestEnvironment.h"
#include "ui/login/QVLoginRegionMenu.h"
#include "ui/menu/QVMenuWindowCtr.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using logintest::LoginFixture;

namespace {
QByteArray settingsFile()
{
    QVUserDefaults::standardUserDefaults().synchronize();
    QFile f(QVUserDefaults::standardUserDefaults().storageFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST_F(LoginFixture, PhoneLoginHandsOverAndLaterRequestsCarryTheSession)
{
    fill(QStringLiteral("138 0000 0001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->btnRememberPwd()->setChecked(true);
    QTest::keyClick(wc->txtPwd(), Qt::Key_Return);
    EXPECT_FALSE(wc->isEnable());
    EXPECT_EQ(wc->btnLogin()->title(), u"正在登录...");
    EXPECT_FALSE(wc->txtAccount()->isEnabled());
    // Return while waiting sends nothing more.
    QTest::keyClick(wc.get(), Qt::Key_Return);

    ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(wc->isVisible());
    EXPECT_TRUE(wc->isEnable());
    EXPECT_EQ(backendLogins(), 1);
    const UserModel& user = UserModel::currentUser();
    ASSERT_TRUE(user.hasLogin());
    EXPECT_EQ(user.qvNo(), u"80000001");
    EXPECT_FALSE(user.token().isEmpty());
    EXPECT_EQ(memberOfSession(user.sid()), u"80000001");
    EXPECT_TRUE(user.hasReloginSecret());
    // The password stays for the next login; it is in the keyring, never in the settings file.
    EXPECT_EQ(wc->txtPwd()->text(), u"Demo1234");
    ASSERT_FALSE(wc->accountList().isEmpty());
    EXPECT_EQ(wc->accountList().first().account, u"13800000001");
    EXPECT_TRUE(wc->accountList().first().hasPassword);
    EXPECT_TRUE(keyring->contains(qv::SecretStore::kLoginPasswordService,
                                  qv::LoginAccountStore::secretKey(qv::kLoginPhoneMode, QStringLiteral("+86"), QStringLiteral("13800000001"))));
    EXPECT_FALSE(settingsFile().contains("Demo1234"));
    EXPECT_TRUE(QVUserDefaults::standardUserDefaults().boolForKey(QVLoginWC::kIsRememberPwdKey));
    // The first queries after the hand-over are signed with the new session; the sockets come up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen(QVMarketPermission::kAggregationPath).isEmpty(); }, qvtest::deadlineMs(10000)));
    EXPECT_EQ(seen(QVMarketPermission::kAggregationPath).value(u"base").toObject().value(u"sid").toString(),
              backend::servedSid(user.sid()));
    EXPECT_TRUE(QTest::qWaitFor([] { return QVSocketManager::shareSocketManager().ptInited(); }, qvtest::deadlineMs(10000)));
}

TEST_F(LoginFixture, EmailLoginWithoutRememberingEmptiesThePassword)
{
    fill(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345"));
    wc->btnRememberPwd()->setChecked(false);
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(UserModel::currentUser().qvNo(), u"80000002");
    EXPECT_TRUE(wc->txtPwd()->text().isEmpty());
    ASSERT_FALSE(wc->accountList().isEmpty());
    EXPECT_FALSE(wc->accountList().first().hasPassword);
    EXPECT_FALSE(keyring->contains(qv::SecretStore::kLoginPasswordService,
                                   qv::LoginAccountStore::secretKey(qv::kLoginAccountMode, {}, QStringLiteral("demo2@example.com"))));
    EXPECT_FALSE(QVUserDefaults::standardUserDefaults().containsKey(QVLoginWC::kIsRememberPwdKey));
    EXPECT_FALSE(seen(QStringLiteral("/passport/login")).value(u"buzz").toObject().contains(u"countryCode"));
}

// A login with "记住密码" off still counts: the account's next login is not its first, so the
// main window reopens on the place it kept.
TEST_F(LoginFixture, ALoginWithoutRememberingThePasswordMakesTheNextOneNotTheFirst)
{
    const QString firstLogin = QString::fromLatin1(QVPreferenceManager::kIsFirstLogin);
    // The preferences are the logged-in member's, as the shell installs them.
    QVPreferenceManager::setCurrentAccountProvider([] { return UserModel::currentUser().qvNo(); });
    fill(QStringLiteral("13800000006"), QStringLiteral("Margin67"), QStringLiteral("+86"));
    wc->btnRememberPwd()->setChecked(false);
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, qvtest::deadlineMs(15000)));
    ASSERT_EQ(UserModel::currentUser().qvNo(), u"80000006");
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(firstLogin).toBool());
    // The next login of the same account records it the same way.
    wc->txtAccount()->setText(QStringLiteral("13800000006"));
    wc->synPreferencePlist();
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(firstLogin).toBool());
    // Nothing about the password was written.
    EXPECT_FALSE(QVUserDefaults::standardUserDefaults().containsKey(QVLoginWC::kIsRememberPwdKey));
}

// The back end's refusals come in simplified Chinese; the window reads them in the interface
// language, the frozen member's with the number to call.
TEST_F(LoginFixture, RefusalsReadInTheInterfaceLanguage)
{
    struct Case {
        int language;
        const char* account;
        const char* password;
        const char* message;
    } cases[] = {
        {QVLocalizer::English, "13800000003", "Lock3456", "The account is frozen. Please call customer service: 400-000-0000"},
        {QVLocalizer::English, "13800000001", "wrong-one", "Wrong account or password"},
        {QVLocalizer::TraditionalChinese, "13800000003", "Lock3456", "賬戶已凍結，請聯繫客服：400-000-0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const qvtest::InterfaceLanguage language(c.language);
        fill(QString::fromUtf8(c.account), QString::fromUtf8(c.password), QStringLiteral("+86"));
        wc->loginAction();
        ASSERT_TRUE(QTest::qWaitFor([&] { return wc->isEnable() && wc->isErrorTipsShown(); }, qvtest::deadlineMs(15000)));
        EXPECT_EQ(wc->errorTips().toStdString(), std::string(c.message));
    }
    EXPECT_EQ(backendLogins(), 0);
}

TEST_F(LoginFixture, RefusalsShowTheirMessageAndKeepThePassword)
{
    struct Case {
        const char* account;
        const char* password;
        const char* region;
        const char* message;
        bool sent;
    } cases[] = {
        {"13800000001", "wrong-one", "+86", "账号或密码错误", true},
        {"13800000003", "Lock3456", "+86", "账户已冻结，请联系客服：400-000-0000", true},
        {"13800000001", "Demo1234", "+852", "账号或密码错误", true}, // a number of another region
        {"   ", "Demo1234", "+86", "请输入手机/邮箱/瑞曦号", false},
        {"13800000001", "", "+86", "请输入密码", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const QJsonObject before = seen(QStringLiteral("/passport/login"));
        fill(QString::fromUtf8(c.account), QString::fromUtf8(c.password), QString::fromUtf8(c.region));
        wc->loginAction();
        ASSERT_TRUE(QTest::qWaitFor([&] { return wc->isEnable() && wc->isErrorTipsShown(); }, qvtest::deadlineMs(15000)));
        EXPECT_EQ(wc->errorTips(), QString::fromUtf8(c.message));
        EXPECT_EQ(wc->txtPwd()->text(), QString::fromUtf8(c.password));
        EXPECT_FALSE(UserModel::currentUser().hasLogin());
        EXPECT_EQ(seen(QStringLiteral("/passport/login")) != before, c.sent);
    }
    EXPECT_EQ(backendLogins(), 0);
    EXPECT_EQ(handOvers, 0);
    // A server that answers "0000" without a member must not leave the window disabled.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/passport/login")},
                                                    {QStringLiteral("respCode"), QStringLiteral("0000")}});
    fill(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc->isEnable(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(wc->errorTips(), u"登录失败");
    EXPECT_FALSE(UserModel::currentUser().hasLogin());
    // A transport failure: "网络出错", the password emptied.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/passport/login")},
                                                    {QStringLiteral("status"), 500}});
    fill(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc->isEnable(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(wc->errorTips(), u"网络出错");
    EXPECT_TRUE(wc->txtPwd()->text().isEmpty());
    EXPECT_GE(closes, 1);
    // A server that says it is overloaded: busy, to be tried again.
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), QStringLiteral("/passport/login")},
                                                    {QStringLiteral("status"), 503}});
    fill(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->loginAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc->isEnable(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(wc->errorTips(), u"服务器繁忙，请稍后再试");
}

TEST_F(LoginFixture, AServerCertificateOfAnotherAuthorityIsSaidNotTrusted)
{
    const QString savedCa = QVLaunchSettings::current().caFile;
    QVLaunchSettings::current().caFile = qvtest::tlsDir() + QStringLiteral("/other-ca.pem");
    fill(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->loginAction();
    const bool done = QTest::qWaitFor([&] { return wc->isEnable(); }, qvtest::deadlineMs(15000));
    QVLaunchSettings::current().caFile = savedCa;
    ASSERT_TRUE(done);
    EXPECT_EQ(wc->errorTips(), u"网络出错，服务器证书不受信任");
    EXPECT_EQ(backendLogins(), 0);
    EXPECT_FALSE(UserModel::currentUser().hasLogin());
    // Trusted again, the same window logs in.
    fill(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->loginAction();
    EXPECT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, qvtest::deadlineMs(15000)));
}

TEST_F(LoginFixture, AnUnansweredLoginTimesOutOnTheEleventhTick)
{
    backend.control(QStringLiteral("/http/fault"),
                    {{QStringLiteral("path"), QStringLiteral("/passport/login")}, {QStringLiteral("silent"), true}});
    wc->setTimeoutTickInterval(3600 * 1000);
    fill(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->loginAction();
    ASSERT_TRUE(wc->isTimerRunning());
    for (int i = 0; i < 10; ++i)
        wc->handleTimer();
    EXPECT_FALSE(wc->isEnable());
    EXPECT_FALSE(wc->isErrorTipsShown());
    wc->handleTimer();
    EXPECT_TRUE(wc->isEnable());
    EXPECT_FALSE(wc->isTimerRunning());
    EXPECT_EQ(wc->errorTips(), u"登录超时，请重新登录");
    EXPECT_TRUE(wc->txtPwd()->text().isEmpty());
    EXPECT_EQ(closes, 1);
    // Nothing that arrives later changes the message.
    QTest::qWait(200);
    EXPECT_EQ(wc->errorTips(), u"登录超时，请重新登录");
}

TEST_F(LoginFixture, OnlyTheNewestOfTwoLoginsHandsOver)
{
    fill(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->loginAction();
    // The re-login is not blocked by the disabled window; it sends the fields as they stand.
    fill(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345"));
    wc->relogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers >= 1; }, qvtest::deadlineMs(15000)));
    QTest::qWait(300);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(UserModel::currentUser().qvNo(), u"80000002");
}

TEST_F(LoginFixture, ReloginWithoutAPasswordShowsTheWindowAndUsesTheSecretWhenThereIsOne)
{
    fill(QStringLiteral("13800000001"), QString(), QStringLiteral("+86"));
    wc->hide();
    UserModel::currentUser().setHasLoginStockAccount(true);
    wc->relogin();
    EXPECT_TRUE(wc->isVisible());
    EXPECT_EQ(wc->errorTips(), u"请输入密码");
    EXPECT_FALSE(UserModel::currentUser().hasLoginStockAccount());
    EXPECT_EQ(backendLogins(), 0);

    wc->relogin(QVReloginSecret(QStringLiteral("13800000001"), QByteArray("Demo1234")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, qvtest::deadlineMs(15000)));
    EXPECT_TRUE(wc->txtPwd()->text().isEmpty());
    EXPECT_TRUE(UserModel::currentUser().hasReloginSecret());
    EXPECT_EQ(UserModel::currentUser().takeReloginSecret().password(), QByteArray("Demo1234"));
}

TEST_F(LoginFixture, RememberedAccountsFillTheFieldsAndSwitchingModesKeepsTypedPairs)
{
    wc->btnRememberPwd()->setChecked(true);
    for (const auto& [account, password] : {std::pair{"13800000001", "Demo1234"}, std::pair{"13800000005", "Verify56"}}) {
        fill(QString::fromLatin1(account), QString::fromLatin1(password), QStringLiteral("+86"));
        wc->show();
        const int before = handOvers;
        wc->loginAction();
        // The second needs a code first; it is still remembered only after a successful login.
        (void)QTest::qWaitFor([&] { return handOvers > before || wc->verifyDeviceView(); }, qvtest::deadlineMs(15000));
        if (wc->verifyDeviceView())
            wc->verifyDeviceView()->cancelActionBtn();
    }
    ASSERT_EQ(wc->accountList().size(), 1);
    // A window made later starts from the head of the list, its password from the keyring.
    makeWindow();
    EXPECT_EQ(wc->txtAccount()->text(), u"13800000001");
    EXPECT_EQ(wc->txtPwd()->text(), u"Demo1234");
    wc->moreAccount();
    ASSERT_TRUE(wc->popWindow());
    EXPECT_EQ(wc->popWindow()->height(), 32);
    wc->txtPwd()->clear();
    wc->loginListVcDidSelectedAccount(wc->loginListVC(), QStringLiteral("13800000001"));
    EXPECT_EQ(wc->txtPwd()->text(), u"Demo1234");

    // Mode switches bring back what was typed in the other mode.
    wc->txtAccount()->setText(QStringLiteral("138 0000 9999"));
    wc->txtPwd()->setText(QStringLiteral("typed-phone"));
    wc->otherWayLoginBtnClick();
    EXPECT_EQ(wc->loginAccountType(), qv::kLoginAccountMode);
    EXPECT_TRUE(wc->hkAreaBtn()->isHidden());
    EXPECT_EQ(wc->txtAccountLeftMargin(), 40);
    EXPECT_TRUE(wc->txtAccount()->text().isEmpty());
    wc->txtAccount()->setText(QStringLiteral("me@example.com"));
    wc->txtPwd()->setText(QStringLiteral("typed-mail"));
    wc->otherWayLoginBtnClick();
    EXPECT_EQ(wc->txtAccount()->text(), u"13800009999");
    EXPECT_EQ(wc->txtPwd()->text(), u"typed-phone");
    wc->otherWayLoginBtnClick();
    EXPECT_EQ(wc->txtAccount()->text(), u"me@example.com");
    EXPECT_EQ(wc->txtPwd()->text(), u"typed-mail");
    EXPECT_EQ(QVUserDefaults::standardUserDefaults().integerForKey(QVLoginWC::kAccountTypeKey), qv::kLoginAccountMode);
}

// A window closed while its account field has the keyboard (in the phone mode, whose field checks
// what is typed against the region): the focus the field gives up as the window goes reaches
// nothing of the window.
TEST_F(LoginFixture, AWindowClosedWithTheAccountFieldFocusedGoesQuietly)
{
    fill(QStringLiteral("138 0000 0001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->show();
    wc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.get()));
    wc->txtAccount()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == wc->txtAccount(); }, qvtest::deadlineMs(3000)));
    ASSERT_NE(wc->txtAccount()->validator(), nullptr);
    wc.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

// Shown again (after a logout) with the account filled, the window gives the keyboard to the
// password; with no account, to the account.
TEST_F(LoginFixture, TheKeyboardStartsInTheFieldTheMemberTypesNext)
{
    const auto holds = [&](QWidget* expected) {
        return QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }, qvtest::deadlineMs(3000));
    };
    const auto holder = [] {
        return std::string(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    };
    // A first start: nothing typed yet.
    wc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.get()));
    ASSERT_TRUE(wc->txtAccount()->text().isEmpty());
    EXPECT_TRUE(holds(wc->txtAccount())) << holder() << " has the keyboard";
    // After a logout a new window opens with the account filled.
    wc.reset();
    wc = std::make_unique<QVLoginWC>();
    wc->txtAccount()->setText(QStringLiteral("13800000001"));
    wc->show();
    wc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.get()));
    EXPECT_TRUE(holds(wc->txtPwd())) << holder() << " has the keyboard, not the password";
}

// The mobile number takes digits only, 15 at most (blanks between them as typed); the other mode
// takes member numbers and e-mail addresses as they are.
TEST_F(LoginFixture, TheMobileFieldTakesDigitsOnly)
{
    wc->show();
    ASSERT_EQ(wc->loginAccountType(), qv::kLoginPhoneMode);
    wc->txtAccount()->clear();
    QTest::keyClicks(wc->txtAccount(), QStringLiteral("13800000001Demo1234246810"));
    const QString typed = wc->txtAccount()->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9 ]*$")).match(typed).hasMatch()) << typed.toStdString();
    EXPECT_LE(QString(typed).remove(u' ').size(), 15) << typed.toStdString();
    EXPECT_TRUE(typed.startsWith(u"13800000001")) << typed.toStdString();
    wc->txtAccount()->clear();
    QTest::keyClicks(wc->txtAccount(), QStringLiteral("138 0000 9999"));
    EXPECT_EQ(wc->txtAccount()->text(), u"138 0000 9999");
    wc->otherWayLoginBtnClick();
    ASSERT_EQ(wc->loginAccountType(), qv::kLoginAccountMode);
    wc->txtAccount()->clear();
    QTest::keyClicks(wc->txtAccount(), QStringLiteral("demo2@example.com"));
    EXPECT_EQ(wc->txtAccount()->text(), u"demo2@example.com");
    wc->otherWayLoginBtnClick();
}

// "注册账号" and "忘记密码" open their pages when the configuration gives them; with no page to open
// they tell the member where to turn instead of doing nothing.
TEST_F(LoginFixture, RegisterAndForgottenPasswordOpenTheirPageOrSayWhereToTurn)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QString phone = config.customerServicePhone();
    QStringList opened;
    wc->hooks().showCommonWebWin = [&](const QString& url, const QString& title, int, int) {
        opened << title + u'|' + url;
    };
    wc->show();
    config.urls().setValueForKey(QJsonValue(QString()), QStringLiteral("registerAccount"));
    config.urls().setValueForKey(QJsonValue(QString()), QStringLiteral("findLoginPwd"));
    config.setCustomerServicePhone(QStringLiteral("400-000-0000"));
    wc->registerAction();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(wc->isErrorTipsShown());
    EXPECT_TRUE(wc->errorTips().contains(QStringLiteral("注册"))) << wc->errorTips().toStdString();
    EXPECT_TRUE(wc->errorTips().endsWith(QStringLiteral("400-000-0000"))) << wc->errorTips().toStdString();
    wc->forgetPwdAction();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(wc->errorTips().contains(QStringLiteral("密码"))) << wc->errorTips().toStdString();

    config.urls().setValueForKey(QJsonValue(QStringLiteral("https://127.0.0.1/pages/findLoginPwd")),
                                 QStringLiteral("findLoginPwd"));
    wc->forgetPwdAction();
    EXPECT_EQ(opened, QStringList{QStringLiteral("忘记密码|https://127.0.0.1/pages/findLoginPwd")});
    config.urls().setValueForKey(QJsonValue(QString()), QStringLiteral("findLoginPwd"));
    config.setCustomerServicePhone(phone);
}

TEST_F(LoginFixture, RegionsCheckBoxesAndTheDialingCodeMenu)
{
    // "自动登录" turns "记住密码" on; turning "记住密码" off leaves "自动登录" on.
    wc->btnRememberPwd()->setChecked(false);
    wc->btnAutoLogin()->click();
    EXPECT_TRUE(wc->btnRememberPwd()->isChecked());
    wc->btnRememberPwd()->click();
    EXPECT_TRUE(wc->btnAutoLogin()->isChecked());
    // The menu lists every region, "+01" style for one-digit codes, the chosen one ticked.
    if (wc->loginAccountType() != qv::kLoginPhoneMode)
        wc->otherWayLoginBtnClick();
    wc->hkAreaBtnClick();
    const QList<QVLoginRegionItem> items = wc->regionMenu()->items();
    ASSERT_EQ(items.size(), wc->regionesList().size());
    int ticked = 0, usIndex = -1;
    for (int i = 0; i < items.size(); ++i) {
        ticked += items.at(i).selected ? 1 : 0;
        if (items.at(i).title == u"+01")
            usIndex = i;
    }
    EXPECT_EQ(ticked, 1);
    ASSERT_GE(usIndex, 0);
    // Chosen with the keyboard in the menu window itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc->regionMenu()->isShown(); }, qvtest::deadlineMs(2000)));
    auto* menu = qobject_cast<QVMenuWindowCtr*>(wc->regionMenu()->menuWindow());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->menuItems().size(), items.size());
    menu->highlightMenuItemAtIndex(usIndex);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(wc->regionMenu()->isShown());
    EXPECT_EQ(wc->telRegionCode(), u"+01");
    EXPECT_EQ(wc->areaCodeTextField()->text(), u"+01");
    ASSERT_TRUE(wc->currentRegion().has_value());
    EXPECT_EQ(wc->currentRegion()->telCode(), u"1");
    EXPECT_TRUE(wc->txtAccount()->placeholderText().endsWith(u"手机号"));
    // An unknown code leaves the region as it was.
    wc->_updateCountryCode(QStringLiteral("+999"));
    EXPECT_EQ(wc->currentRegion()->telCode(), u"1");
}

TEST_F(LoginFixture, TheKeyboardRestsInThePasswordAfterALoginAndTheMobileFieldTakesItsDigits)
{
    // The mobile field takes digits (blanks between them too), at most as many as a number of the
    // region has; letters and a pasted form never reach it.
    struct Case {
        const char* region;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"+86", "13800000001Demo1234246810", "13800000001"},
        {"+86", "138 0000 0001", "138 0000 0001"},
        {"+852", "6123456789", "61234567"},
        {"+852", "6123abc", "6123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        fill(QString(), QString(), QString::fromUtf8(c.region));
        QTest::keyClicks(wc->txtAccount(), QString::fromUtf8(c.typed));
        EXPECT_EQ(wc->txtAccount()->text(), QString::fromUtf8(c.kept));
    }
    // A member number or an e-mail address takes letters.
    fill(QString(), QString());
    QTest::keyClicks(wc->txtAccount(), QStringLiteral("demo2@example.com"));
    EXPECT_EQ(wc->txtAccount()->text(), u"demo2@example.com");

    // A login started from the password field and handed over: the window shown again (a logout)
    // has the keyboard in the password field, not in the check box the disabled fields passed it to.
    fill(QStringLiteral("13800000001"), QStringLiteral("Demo1234"), QStringLiteral("+86"));
    wc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.get()));
    wc->txtPwd()->setFocus();
    QTest::keyClick(wc->txtPwd(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, qvtest::deadlineMs(15000)));
    EXPECT_FALSE(wc->isVisible());
    wc->show();
    wc->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wc.get()));
    EXPECT_EQ(QApplication::focusWidget(), wc->txtPwd())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    // A refused login gives the keyboard back to the field too.
    wc->txtPwd()->setText(QStringLiteral("wrong-one"));
    QTest::keyClick(wc->txtPwd(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wc->isEnable() && wc->isErrorTipsShown(); }, qvtest::deadlineMs(15000)));
    EXPECT_EQ(QApplication::focusWidget(), wc->txtPwd());
}

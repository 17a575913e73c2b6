// The security page against the back end: the notice option (requests 116/117 and the risk
// disclosure), the second factor (preference 26 after a one-time code) and the password pages.
#include "tests/ui/settings/SettingsTestSupport.h"

#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVStckInfoConfigWin.h"
#include "ui/settings/QVSafeSetter.h"
#include "ui/settings/QVSettingsRequests.h"

#include "ui/login/QVPairsFactorVC.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QRadioButton>
#include <QTextBrowser>

using settingstest::SettingsBackendFixture;

namespace {

class SafePageFixture : public SettingsBackendFixture {
protected:
    void SetUp() override
    {
        SettingsBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        page = std::make_unique<QVSafeSetter>();
        page->resize(508, 300);
    }
    void TearDown() override
    {
        page.reset();
        SettingsBackendFixture::TearDown();
    }
    void settle() { ASSERT_TRUE(waitFor([&] { return page->socketClient().pendingCount() == 0; })); }
    int serverOption() { return memberSettings().value(u"notifyOption").toInt(); }
    bool shown(int option) { return page->notifyButton(option)->isChecked(); }

    std::unique_ptr<QVSafeSetter> page;
};

} // namespace

TEST_F(SafePageFixture, TheNoticeOptionIsReadAndChangedOnTheServer)
{
    memberSettings({{QStringLiteral("notifyOption"), 2}});
    EXPECT_TRUE(shown(3)) << "both notices until the server answers";
    page->show();
    EXPECT_TRUE(waitFor([&] { return shown(2); }));
    settle();

    // "Both" goes out at once, every time.
    page->notifyButton(3)->click();
    EXPECT_TRUE(waitFor([&] { return serverOption() == 3; }));
    settle();
    const int sent = socketRequests(116);
    page->notifyButton(3)->click();
    settle();
    EXPECT_EQ(socketRequests(116), sent + 1);

    // Fewer notices only after the disclosure was confirmed.
    page->notifyButton(1)->click();
    ASSERT_TRUE(page->riskDisclosureWc());
    EXPECT_TRUE(page->riskDisclosureWc()->isVisible());
    EXPECT_LE((page->riskDisclosureWc()->geometry().center()
               - page->riskDisclosureWc()->screen()->availableGeometry().center()).manhattanLength(), 12)
        << "the disclosure opens centred";
    EXPECT_FALSE(page->riskDisclosureWc()->txtTips()->toPlainText().isEmpty());
    EXPECT_EQ(serverOption(), 3);
    page->riskDisclosureWc()->passWordCheckResult(true);
    EXPECT_TRUE(waitFor([&] { return serverOption() == 1; }));
    settle();

    // The option shown again: no disclosure, nothing sent.
    const int before = socketRequests(116);
    page->notifyButton(1)->click();
    EXPECT_FALSE(page->riskDisclosureWc()->isVisible());
    EXPECT_EQ(socketRequests(116), before);

    // A cancelled disclosure shows the previous option again.
    page->notifyButton(2)->click();
    EXPECT_TRUE(page->riskDisclosureWc()->isVisible());
    page->riskDisclosureWc()->close();
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(serverOption(), 1);
}

TEST_F(SafePageFixture, ARefusedNoticeOptionShowsThePreviousOneAgain)
{
    memberSettings({{QStringLiteral("notifyOption"), 1}});
    page->show();
    EXPECT_TRUE(waitFor([&] { return shown(1); }));
    settle();
    failNextSocket(116);
    page->notifyButton(3)->click();
    settle();
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(page->errorText().isEmpty());
    EXPECT_EQ(serverOption(), 1);
}

TEST_F(SafePageFixture, TheSecondFactorChangesOnlyAfterTheCodeAndWhenTheServerTookIt)
{
    seedPref(26, QStringLiteral("0"));
    UserModel::currentUser().setTradeVerifyType(QStringLiteral("0"));
    int doubleFactors = 0;
    QObject observer;
    QVSocketNotifyCenter::defaultCenter().addObserver(&observer, [&](const QVNotification&) { ++doubleFactors; },
                                                      QStringLiteral("DoubleFactors"));
    // The member's phone, where the back end sends the code that confirms the change.
    UserModel::currentUser().setPhoneNum(QStringLiteral("13800000001"));
    const auto codesSent = [&] {
        static const QRegularExpression re(QStringLiteral("auth code type 20 for member \\d+: (\\d{6})"));
        QStringList found;
        for (auto it = re.globalMatch(QString::fromUtf8(backend.log())); it.hasNext();)
            found << it.next().captured(1);
        return found;
    };
    page->show();
    page->selectSegWithIdx(2);
    EXPECT_TRUE(page->extraButton(1)->isChecked());

    // The factor the member has: nothing happens.
    page->extraButton(1)->click();
    EXPECT_FALSE(page->configWC());
    // The other one: the code window opens and a code goes out; the server is told only after
    // the code, and refuses the change without it.
    page->extraButton(2)->click();
    ASSERT_TRUE(page->configWC());
    EXPECT_TRUE(page->configWC()->isVisible());
    EXPECT_EQ(page->configWC()->windowTitle(), u"动态验证码");
    EXPECT_EQ(page->configWC()->size(), QSize(200, 200));
    const QPoint screenCentre = page->configWC()->screen()->availableGeometry().center();
    // Within its frame margins of the screen's centre (it would be at the origin otherwise).
    EXPECT_LE((page->configWC()->geometry().center() - screenCentre).manhattanLength(), 12) << "the code window is centred";
    EXPECT_TRUE(waitFor([&] { return codesSent().size() == 1; }));
    EXPECT_EQ(serverPref(26), u"0");
    page->poairsFactorLoginSucess(QStringLiteral("token"));
    EXPECT_TRUE(waitFor([&] { return !page->configWC()->isVisible(); }));
    EXPECT_FALSE(page->errorText().isEmpty());
    EXPECT_TRUE(page->extraButton(1)->isChecked());
    EXPECT_EQ(UserModel::currentUser().tradeVerifyType(), u"0");
    EXPECT_EQ(serverPref(26), u"0");
    EXPECT_EQ(doubleFactors, 0);

    // Opened again at once: the window asks for a new code, which the server does not send so
    // soon after the unused one; its refusal is shown, and the code sent before, typed into the
    // window, makes the change.
    page->extraButton(2)->click();
    ASSERT_TRUE(page->configWC()->isVisible());
    QVPairsFactorVC* panel = page->verifyDeviceView();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(waitFor([&] { return panel->isErrorShown(); }));
    EXPECT_TRUE(panel->errorText().startsWith(u"验证码发送过于频繁")) << panel->errorText().toStdString();
    EXPECT_EQ(codesSent().size(), 1);
    QTest::keyClicks(panel->codeField(), codesSent().constLast());
    QTest::keyClick(panel->codeField(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return serverPref(26) == u"1"; }));
    EXPECT_TRUE(waitFor([&] { return UserModel::currentUser().tradeVerifyType() == u"1"; }));
    EXPECT_EQ(doubleFactors, 1);
    EXPECT_FALSE(page->configWC()->isVisible());

    // Cancelling the code shows the factor the member has.
    page->extraButton(1)->click();
    EXPECT_TRUE(page->configWC()->isVisible());
    page->poairsFactorCancelLogin();
    EXPECT_TRUE(page->extraButton(2)->isChecked());
    EXPECT_FALSE(page->configWC()->isVisible());

    // A refused save keeps the old factor everywhere, so the unlock asks for the right one.
    for (const char* code : {"10001", ""}) {
        SCOPED_TRACE(code);
        failNextHttp(QStringLiteral("/memberpref/setPref"), QString::fromLatin1(code));
        page->extraButton(1)->click();
        ASSERT_TRUE(page->configWC()->isVisible());
        page->poairsFactorLoginSucess(QStringLiteral("token"));
        EXPECT_TRUE(waitFor([&] { return !page->configWC()->isVisible(); }));
        EXPECT_EQ(UserModel::currentUser().tradeVerifyType(), u"1");
        EXPECT_TRUE(page->extraButton(2)->isChecked());
        EXPECT_FALSE(page->errorText().isEmpty());
        EXPECT_EQ(serverPref(26), u"1");
    }
    EXPECT_EQ(doubleFactors, 1);
}

TEST_F(SafePageFixture, PasswordButtonsOpenTheirWebTargets)
{
    QStringList opened;
    QVSettingsHooks::current().openWebTarget = [&](const QString& target, const QString& fallback) {
        opened << target + u'|' + fallback;
    };
    QVSettingsHooks::current().brokerSiteUrl = [] { return QStringLiteral("https://broker.example/"); };
    page->show();
    page->selectSegWithIdx(1);
    page->loginPswBtn()->click();
    page->tradePswBtn()->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("11001|https://broker.example/"),
                                   QStringLiteral("11002|https://broker.example/")}));
}

TEST(SettingsSafePage, RiskTextsExistForEveryLanguage)
{
    for (int option : {1, 2})
        for (int language : {0, 1, 2})
            EXPECT_FALSE(QVSafeSetter::riskText(option, language).trimmed().isEmpty()) << option << " " << language;
    EXPECT_TRUE(QVSafeSetter::riskResourceName(1, 2).endsWith(u"_en"));
    EXPECT_TRUE(QVSafeSetter::riskResourceName(2, 1).endsWith(u"_ft"));
}

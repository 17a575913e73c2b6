// The panel layout across logins of the whole program: a member's layout, written while logged
// in through the program's own login window against the local back end, reads back identically
// after a logout and a new login of the same member; another member in between sees none of it.
#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "app/shell/QVShellController.h"
#include "app/shell/QVSocketInitHandler.h"
#include "core/env/MemoryKeyring.h"
#include "data/login/QVLoginForm.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "net/socket/QVSocketManager.h"
#include "quote/model/PanelLayoutDocument.h"
#include "quote/model/QVPanelModel.h"
#include "quote/model/QVPanelPreConverter.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "ui/login/QVLoginWC.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace panellogintest {

class PanelLayoutLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        qv::Keyring::setSharedForTesting(std::make_unique<qv::MemoryKeyring>());
        QVAppDelegate::Options o;
        o.monitorReachability = false;
        o.enableCrashGuard = false;
        o.schedule = [](int, std::function<void()>) {};
        delegate = std::make_unique<QVAppDelegate>(o);
        delegate->applicationDidFinishLaunching();
        ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->reqConfigSucess(); }, 30000));
    }
    void TearDown() override
    {
        if (UserModel::currentUser().hasLogin())
            UserModel::currentUser().quitLogin();
        delegate.reset();
        QVSocketManager::shareSocketManager().cutOffSocket();
        qv::Keyring::resetForTesting();
        launch.reset();
    }

    bool login(const QString& account, const QString& password)
    {
        auto* wc = qobject_cast<QVLoginWC*>(delegate->loginWc()->window());
        if (!wc)
            return false;
        const bool phone = !account.contains(u'@');
        if ((wc->loginAccountType() == qv::kLoginPhoneMode) != phone)
            wc->otherWayLoginBtnClick();
        wc->btnRememberPwd()->setChecked(false);
        wc->txtAccount()->setText(account);
        wc->txtPwd()->setText(password);
        wc->loginAction();
        return QTest::qWaitFor(
            [&] {
                return UserModel::currentUser().hasLogin() && delegate->mainWindow() && delegate->mainWindow()->isVisible()
                    && QVUserDataDBManager::userDBManager().hasLoad();
            },
            30000);
    }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVAppDelegate> delegate;
};

} // namespace panellogintest

using panellogintest::PanelLayoutLogin;

TEST_F(PanelLayoutLogin, LayoutReadsBackAfterLogoutAndLoginOfTheSameMember)
{
    using qv::PanelLayoutDocument;
    ASSERT_TRUE(login(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345")));
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData(), QJsonObject()) << "a new member has no layout";
    QVPanelModel hk;
    hk.setCustomPanelType(PanelLayoutDocument::KindTradeHK);
    hk.setPanelName(QStringLiteral("港股交易"));
    ASSERT_TRUE(PanelLayoutDocument::addCard({QStringLiteral("港股交易")}, 0, &hk));
    ASSERT_TRUE(PanelLayoutDocument::addCard({QStringLiteral("港股交易"), QStringLiteral("自定义")}, 1, nullptr));
    ASSERT_TRUE(PanelLayoutDocument::saveModuleFrame(0, 3, QRectF(300, 320, 560, 400), {{"level", 1}, {"broker", 1}}));
    const std::optional<QJsonObject> written = QVPanelPreConverter::converterOldPreDataToNewData();
    ASSERT_TRUE(written && PanelLayoutDocument::cards(*written).size() == 2);

    delegate->exitLoginState();
    ASSERT_FALSE(QVUserDataDBManager::userDBManager().hasLoad());
    ASSERT_TRUE(login(QStringLiteral("13800000001"), QStringLiteral("Demo1234")));
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData(), QJsonObject()) << "another member's layout is its own";

    delegate->exitLoginState();
    ASSERT_TRUE(login(QStringLiteral("demo2@example.com"), QStringLiteral("Demo2345")));
    EXPECT_EQ(QVPanelPreConverter::converterOldPreDataToNewData(), written);
}

// The panel layout across logins of the whole program: a member's layout, written while logged
// in through the program's own login window against the local back end, reads back identically
// after a logout and a new login of the same member; another member in between sees none of it.
#include "app/QVMainWindowCtr.h"
#include "app/shell/QVShellController.h"
#include "app/shell/QVSocketInitHandler.h"
#include "data/storage/QVUserDataDBManager.h"
#include "models/panels/PanelLayoutDocument.h"
#include "models/panels/QVPanelModel.h"
#include "models/panels/QVPanelPreConverter.h"
#include "tests/app/ProgramLoginFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace panellogintest {

class PanelLayoutLogin : public applogintest::ProgramLoginFixture {
protected:
    // Logs in through the login window; true once the member's own database is loaded.
    bool login(const QString& account, const QString& password)
    {
        return submitLogin(account, password) && QTest::qWaitFor([&] { return memberSessionReady(); }, qvtest::deadlineMs(30000));
    }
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

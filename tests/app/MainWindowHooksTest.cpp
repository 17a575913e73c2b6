// The hooks through which the lower layers reach the main window are the program's own once the
// application delegate has made its window: the tool kit's module switch and page addresses, the
// search's current module and the socket manager's "main window set up" gate.
#include "app/QVAppDelegate.h"
#include "app/QVMainWindowCtr.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/search/SearchContext.h"
#include "data/security/QVStockModel.h"
#include "models/market/QVBaseMarketListModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "quote/QVStockModuleView.h"
#include "ui/common/CommonToolsUI.h"

#include <gtest/gtest.h>

TEST(MainWindowHooks, TheShellInstallsTheMainWindowsOwn)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return UserModel::currentUser().qvNo(); });
    auto gate = [] {
        const auto& f = QVSocketManager::shareSocketManager().services().initialState;
        return f ? f() : true;
    };
    {
        QVAppDelegate::Options o;
        o.monitorReachability = false;
        o.enableCrashGuard = false;
        o.schedule = [](int, std::function<void()>) {};
        QVAppDelegate delegate(o);
        delegate.setUpWindow();
        QVMainWindowCtr* w = delegate.mainWindow();
        ASSERT_TRUE(w);
        EXPECT_FALSE(gate()) << "no replies or pushes before the main window is set up";

        UserModel& user = UserModel::currentUser();
        user.setQvNo(QStringLiteral("80000001"));
        user.setSid(QStringLiteral("session"));
        delegate.setUpMainWindowForLogin();
        EXPECT_TRUE(gate());

        // The kit's module switch, with each form a screen may hand it.
        ASSERT_TRUE(CommonToolsUI::hooks().switchToModule);
        CommonToolsUI::swithToModule(1, QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                                                    {QStringLiteral("name"), QStringLiteral("腾讯控股")},
                                                    {QStringLiteral("dataType"), QStringLiteral("10000")}});
        EXPECT_EQ(w->currentTabType(), 1);
        auto* detail = qobject_cast<QVStockModuleView*>(w->module(QVMainModule::StockDetail)->view());
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->stockItem().securityCode(), u"00700.HK");
        CommonToolsUI::swithToModule(1, QStringLiteral("00005.HK"));
        EXPECT_EQ(detail->stockItem().securityCode(), u"00005.HK");
        EXPECT_EQ(qv::SearchContext::readCurrentTabType(), 1);
        CommonToolsUI::swithToModule(3, QVariant());
        EXPECT_EQ(qv::SearchContext::readCurrentTabType(), 3);

        QVClientConfig::shareClientConfig().urls().setValueForKey(QStringLiteral("https://127.0.0.1/mall"),
                                                                  QStringLiteral("VIP_QUOTES_MALL"));
        ASSERT_TRUE(CommonToolsUI::hooks().webPageAddress);
        EXPECT_EQ(CommonToolsUI::hooks().webPageAddress(QStringLiteral("VIP_QUOTES_MALL")), u"https://127.0.0.1/mall");

        // A list's selection reaches the main window for its hot keys.
        ASSERT_TRUE(qv::MarketListServices::current().setOptionalGroupInfo);
        auto row = std::make_shared<QVStockModel>();
        row->setSecurityCode(QStringLiteral("00005.HK"));
        row->setDataType(QStringLiteral("10000"));
        qv::MarketListServices::current().setOptionalGroupInfo(
            {{QStringLiteral("selectItems"), QVariantList{QVariant::fromValue(row)}},
             {QStringLiteral("isOptionMarketType"), false}});
        EXPECT_EQ(w->optionalGroupInfo().value(QStringLiteral("selectItems")).toList().size(), 1);
        // A list leaving the screen takes it back.
        ASSERT_TRUE(qv::MarketListServices::current().clearCurrentStockInfo);
        qv::MarketListServices::current().clearCurrentStockInfo();
        EXPECT_TRUE(w->optionalGroupInfo().isEmpty());

        // A failed login closes the window and releases its content: the gate closes again.
        delegate.releaseMainWindow();
        EXPECT_FALSE(w->initialState());
        EXPECT_FALSE(gate());
        user.setSid(QString());
    }
    // Without a main window nothing is held back.
    EXPECT_TRUE(gate());
    CommonToolsUI::swithToModule(1, QStringLiteral("00700.HK")); // reaches nothing, breaks nothing
    UserModel::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider({});
}

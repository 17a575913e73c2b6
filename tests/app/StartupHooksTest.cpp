// The application shell installs the real rules into the data layer's hooks.
#include "app/QVAppDelegate.h"
#include "chart/model/ChartHelperServices.h"
#include "data/push/QVPushServices.h"
#include "data/security/SecurityServices.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/UserModel.h"
#include "watchlist/model/QVOptionalStocksManager.h"

#include <gtest/gtest.h>

TEST(StartupHooks, TheShellInstallsTheChartHelperRules)
{
    qv::SecurityServices::resetForTesting();
    qv::PushServices::resetForTesting();
    qv::resetEntitlementServicesForTesting();
    ASSERT_FALSE(qv::chartHelperServicesInstalled());
    QVAppDelegate delegate;
    EXPECT_TRUE(qv::chartHelperServicesInstalled());
    // The push hooks are not reset between tests by themselves.
    qv::PushServices::resetForTesting();
    qv::resetEntitlementServicesForTesting();
}

TEST(StartupHooks, TheSessionMakesTheRealWatchlistManager)
{
    QVAppDelegate delegate;
    EXPECT_NE(QVOptionalStocksManager::current(), nullptr);
    qv::PushServices::resetForTesting();
    qv::resetEntitlementServicesForTesting();
}

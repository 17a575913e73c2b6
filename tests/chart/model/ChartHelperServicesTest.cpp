// The data layer's hooks answer with the chart helper's rules once they are installed.
#include "chart/model/ChartHelperServices.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/push/QVPushServices.h"
#include "data/security/SecurityServices.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartHelperServices, InstalledRulesReplaceTheFallbacksAndKeepTheRest)
{
    qv::SecurityServices::resetForTesting();
    qv::PushServices::resetForTesting();
    qv::resetEntitlementServicesForTesting();
    // Something installed before stays.
    qv::SecurityServices kept;
    kept.futuresMainContractMonth = [](const QString&) { return QStringLiteral("2412"); };
    qv::SecurityServices::install(kept);
    EXPECT_FALSE(qv::chartHelperServicesInstalled());

    qv::installChartHelperServices();
    EXPECT_TRUE(qv::chartHelperServicesInstalled());
    const auto security = qv::SecurityServices::current();
    EXPECT_EQ(security->futuresMainContractMonth("X"), "2412");
    int decimals = 0;
    EXPECT_EQ(security->formatPrice(98.123456789, 2, 2212, "ZN", &decimals), "98.12345679");
    EXPECT_EQ(decimals, 8);
    charttest::setLanguage(0);
    EXPECT_EQ(security->fourSignificantFigures(-12345), "-1.234万");
    EXPECT_EQ(security->stockTradeStatusDesc(13), "开市前议价");

    QVClientConfig::shareClientConfig().setPreIpoList({QStringLiteral("09999.HK")});
    EXPECT_TRUE(security->isGreyMarketStock("09999.HK"));
    EXPECT_TRUE(qv::entitlementServices().isGreyMarketStock("09999.HK"));

    // The push managers' capability tests now read the entitlements.
    charttest::permission().hkPermission = QStringLiteral("BMP");
    const auto push = qv::PushServices::current();
    EXPECT_FALSE(push->supportHQPush(charttest::security(0, 0, "00700.HK")));
    EXPECT_FALSE(push->supportAutoRefresh(charttest::security(0, 0, "00700.HK")));
    EXPECT_EQ(push->changeValuePattern(123456789, 2), "1.23亿");

    // A snapshot's status text goes through the installed table.
    QVStockModel s;
    s.setStatus("22");
    EXPECT_EQ(s.statusDescr(), "已过最后交易时间");
    // The push hooks are not reset between tests by themselves.
    qv::PushServices::resetForTesting();
    qv::resetEntitlementServicesForTesting();
}

} // namespace

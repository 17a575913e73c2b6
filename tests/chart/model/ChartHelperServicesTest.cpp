// The data layer's hooks answer with the chart helper's rules once they are installed.
#include "chart/model/ChartHelperServices.h"
#include "core/common/CommonTools.h"
#include "data/push/QVStockSubscribePushManager.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/push.pb.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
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

// The single-stock manager reads a security's basic quote and its pushes with the quote parsing
// once the chart helper is installed: the quote's own names reach their snapshot fields (the
// 52-week marks, the earnings per share, the active buy and sell volumes, the
// quote's day) and the change percent is written as that parsing writes it.
TEST(ChartHelperServices, TheStockManagersQuoteAndPushesGoThroughTheQuoteParsing)
{
    qv::PushServices::resetForTesting();
    qv::installChartHelperServices();
    QVSocketManager::resetForTesting();
    QVSocketSubscribeManager::resetForTesting();
    QVSocketManager::shareSocketManager().setHqPushInited(true);
    QVSocketSubscribeManager::sharedInstance().setSender([](bool, qint64, const QString&, const QString&, const QString&) {});
    auto snapshot = std::make_shared<QVStockModel>();
    snapshot->initWithCode("00700.HK", QString(), "10000");
    qv::PushServices services = *qv::PushServices::current();
    services.stockModel = [snapshot](const QString&, const QString&) { return snapshot; };
    services.supportHQPush = [](const QVStockItem&) { return true; }; // whatever the session's rights
    qv::PushServices::install(services);

    QVStockSubscribePushManager manager;
    manager.requestBasicDataWithItem(QVStockItem::itemWithCode("00700.HK", QString(), "10000"));
    ASSERT_EQ(manager.stockEntity(), snapshot);

    HqQueryBasicResponse answer;
    HqBasicDataVo* vo = answer.mutable_data();
    vo->set_securitycode("00700.HK");
    vo->set_lastprice("380.2");
    vo->set_precloseprice("376.0");
    vo->set_highprice("382.0");
    vo->set_lowprice("375.0");
    vo->set_high52("420.000");
    vo->set_low52("260.000");
    vo->set_perprofit("18.500");
    vo->set_buycount("120000");
    vo->set_sellcount("95000");
    vo->set_tradingday("2026-12-30 15:59:58");
    auto response = std::make_shared<PBResponse>();
    response->set_requestid(CommonTools::generalRequestID(&manager).toStdString());
    qv::QVAnyPacking::pack(answer, response->mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqBasicDataQueryBasicRequestMsgType),
        QVariant::fromValue(QVPBResponsePtr(response)));

    EXPECT_EQ(snapshot->lastPrice(), "380.2");
    EXPECT_EQ(snapshot->highest52(), "420.000");
    EXPECT_EQ(snapshot->lowest52(), "260.000");
    EXPECT_EQ(snapshot->eps(), "18.500");
    EXPECT_EQ(snapshot->outVol(), "120000");
    EXPECT_EQ(snapshot->inVol(), "95000");
    EXPECT_EQ(snapshot->time(), "2026-12-30 15:59:58");
    EXPECT_EQ(snapshot->highAndLowLimited(), "1.12%");

    StatisticsNotify push;
    push.set_stockcode("00700.HK");
    push.set_lastprice("379.76");
    auto any = std::make_shared<google::protobuf::Any>();
    qv::QVAnyPacking::pack(push, any.get());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 0), QVariant::fromValue(QVPBAnyPtr(any)));
    EXPECT_EQ(snapshot->lastPrice(), "379.76");
    EXPECT_EQ(snapshot->highAndLowLimited(), "1.00%");
    manager.unSubscribeStockInfo();
    qv::PushServices::resetForTesting();
    QVSocketSubscribeManager::resetForTesting();
    QVSocketManager::resetForTesting();
}

} // namespace

// Capability tests over a small entitlement fixture, the US session mapping, status texts and
// price colours.
#include "models/chart/KLineCommon.h"
#include "models/chart/UsSession.h"
#include "tests/chart/model/ChartTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using charttest::permission;
using charttest::security;

// Every test here starts from the same shared configuration, then changes single rights through
// permission() and asks the KLineCommon functions again. The rights have to be set before the
// question, because the answer depends on the state at the moment of the call.
class ChartCapability : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The configuration is one shared object, so both lists are written again before each
        // test. For the night table only the key matters here: the model stored under AAPL is left
        // at its defaults.
        QVClientConfig& config = QVClientConfig::shareClientConfig();
        config.setPreIpoList({QStringLiteral("09999.HK")});
        QVClientConfig::NightStockTable night;
        night.insert(QStringLiteral("AAPL"), std::make_shared<QVStockModel>());
        config.setUsNightStockDict(night);
    }
    // A delayed Hong Kong user: basic price only.
    static void delayedHongKong() { permission().hkPermission = QStringLiteral("BMP"); }
    // The default for display is true, so a plain usLevel(101) also switches the display right
    // back on after a case that took it away.
    static void usLevel(qint64 level, bool display = true)
    {
        permission().usHqPermission = level;
        permission().displayUSMarket = display;
    }
};

TEST_F(ChartCapability, DelayedHongKongUserPollsStocksButNotIndicesOrGreyMarket)
{
    // The three models are built once and reused after the right changes to LV1 below. That the
    // stock then turns from refused to accepted shows that the right is not frozen into the model.
    delayedHongKong();
    const QVStockModel stock = security(0, 0, "00700.HK");
    const QVStockModel index = security(0, 1, "HSI.HK");
    const QVStockModel grey = security(0, 0, "09999.HK");
    EXPECT_FALSE(KLineCommon::supportAutoRefresh(stock));
    EXPECT_FALSE(KLineCommon::supportHQPush(stock));
    EXPECT_TRUE(KLineCommon::supportAutoRefresh(index));
    EXPECT_TRUE(KLineCommon::supportHQPush(index));
    EXPECT_TRUE(KLineCommon::supportAutoRefresh(grey));
    EXPECT_TRUE(KLineCommon::supportHQPush(grey));
    EXPECT_TRUE(KLineCommon::isGreyMarketStock("09999.HK"));
    // The grey-market list is matched on the full code, so the same digits without the .HK suffix
    // do not count.
    EXPECT_FALSE(KLineCommon::isGreyMarketStock("09999"));

    permission().hkPermission = QStringLiteral("LV1");
    EXPECT_TRUE(KLineCommon::supportAutoRefresh(stock));
    EXPECT_TRUE(KLineCommon::supportHQPush(stock));
}

TEST_F(ChartCapability, UsLevelsDecidePrePostDataAndPushes)
{
    struct Case {
        qint64 level;
        bool display;
        qint64 type;
        bool beforeAfter, push;
    };
    // The levels are not a ladder: type 200 is accepted at 101 but refused at both 100 and 103.
    // The last row separates the two answers, since with the display right off type 200 at level
    // 101 loses its pre/post data and still gets pushes.
    const Case cases[] = {
        {100, true, 0, true, true},    {100, true, 4, true, true},    {100, true, 201, true, true},
        {100, true, 200, false, false}, {101, true, 200, true, true}, {103, true, 200, false, false},
        {101, true, 202, false, false}, {103, false, 0, false, false}, {101, false, 200, false, true},
    };
    for (const Case& c : cases) {
        usLevel(c.level, c.display);
        const QVStockModel s = security(2, c.type, "AAPL", "20000");
        EXPECT_EQ(KLineCommon::supportBeforeAfter(2, c.type), c.beforeAfter) << c.level << " type " << c.type;
        EXPECT_EQ(KLineCommon::supportHQPush(s), c.push) << c.level << " type " << c.type;
    }
    usLevel(101);
    EXPECT_FALSE(KLineCommon::supportBeforeAfter(0, 0));
    // Type 202 was refused at level 101 in the table above. The level is the same here, so the
    // push comes from this separate right.
    permission().usCodeIndicesPermission = QStringLiteral("1");
    EXPECT_TRUE(KLineCommon::supportHQPush(security(2, 202, "VIX", "20000")));
    // Without the option right pushes stop, yet automatic refresh stays allowed: the two functions
    // must not be folded into one.
    permission().usOptionPermission = false;
    EXPECT_FALSE(KLineCommon::supportHQPush(security(2, 801, "OPT", "20000")));
    EXPECT_TRUE(KLineCommon::supportAutoRefresh(security(2, 801, "OPT", "20000")));
}

TEST_F(ChartCapability, OvernightFollowsTheOvernightRightOnly)
{
    // Level 103 with the display right off refuses the regular session, so the push accepted for
    // -3 below can only come from the overnight right.
    usLevel(103, false);
    const QVStockModel listed = security(2, 0, "AAPL", "20000");
    const QVStockModel unlisted = security(2, 0, "MSFT", "20000");
    permission().usNightPermission = true;
    EXPECT_TRUE(KLineCommon::isUSOverNightStock(listed));
    EXPECT_FALSE(KLineCommon::isUSOverNightStock(unlisted));
    EXPECT_TRUE(KLineCommon::supportHQPush(listed, -3));
    EXPECT_FALSE(KLineCommon::supportHQPush(listed, 1)); // regular session: the display right
    permission().usNightPermission = false;
    EXPECT_FALSE(KLineCommon::supportHQPush(listed, -3));
    // The opposite combination: no overnight right, but the display right is on, and session 1
    // pushes again.
    usLevel(100, true);
    EXPECT_TRUE(KLineCommon::supportHQPush(listed, 1));
}

TEST_F(ChartCapability, FuturesFollowTheirMarketsRightAndEmptyDataTypeNeverPushes)
{
    // The Hong Kong stock right is granted first, so the refusals below are due to the futures
    // right alone.
    permission().hkPermission = QStringLiteral("LV2");
    permission().hkFuturesPermission = false;
    permission().SGPFuturesPermission = true;
    EXPECT_FALSE(KLineCommon::supportHQPush(security(0, 1000, "HSI2412")));
    EXPECT_FALSE(KLineCommon::supportAutoRefresh(security(0, 1000, "HSI2412")));
    EXPECT_TRUE(KLineCommon::supportHQPush(security(3, 4200, "CN2412")));
    EXPECT_TRUE(KLineCommon::supportHQPush(security(1, 1000, "X"))); // futures type elsewhere: common rules
    EXPECT_FALSE(KLineCommon::supportHQPush(security(0, 0, "00700.HK", QString())));
    EXPECT_FALSE(KLineCommon::isStockSupportTradeTagToChart(security(0, 1000)));
    EXPECT_FALSE(KLineCommon::isStockSupportTradeTagToChart(security(3, 4200)));
    EXPECT_TRUE(KLineCommon::isStockSupportTradeTagToChart(security(0, 0)));
    EXPECT_TRUE(KLineCommon::isStockSupportTradeTagToChart(security(2, 801)));
}

TEST_F(ChartCapability, SessionMappingStatusTextsAndColours)
{
    // Pairs of market time type and expected session number. Values without a session of their
    // own, such as 5 and -4, fall back to 1.
    const std::pair<qint64, qint64> sessions[] = {{-3, 3}, {-2, 2}, {-1, 0}, {0, 1}, {1, 1}, {2, 4}, {5, 1}, {-4, 1}};
    for (const auto& [type, session] : sessions)
        EXPECT_EQ(qv::usSessionNumber(qv::usSessionFromMarketTime(type)), session) << type;

    EXPECT_EQ(KLineCommon::stockTradeStatusDesc(2), KLineCommon::stockTradeStatusDesc(6));
    EXPECT_EQ(KLineCommon::stockTradeStatusDesc(2), QStringLiteral("竞价中"));
    // A code without a text gives a null string, which is stricter than an empty one.
    EXPECT_TRUE(KLineCommon::stockTradeStatusDesc(20).isNull());
    for (int code = 10; code <= 21; ++code)
        EXPECT_TRUE(KLineCommon::stockStatusDesc(code).isNull()) << code;
    EXPECT_EQ(KLineCommon::stockStatusDesc(22), QStringLiteral("已过最后交易时间"));
    EXPECT_EQ(KLineCommon::stockStatusDesc(1), QStringLiteral("停牌"));

    EXPECT_EQ(KLineCommon::colorNameWithPrice(10, 10), "kTheme_main_stop");
    EXPECT_EQ(KLineCommon::colorNameWithPrice(10.5, 10), "kTheme_main_rise");
    EXPECT_EQ(KLineCommon::colorNameWithPrice(9.5, 10), "kTheme_main_fall");
    // A comparison with NaN is false, so a NaN price is neither equal nor higher and ends in the
    // fall colour.
    EXPECT_EQ(KLineCommon::colorNameWithPrice(std::numeric_limits<double>::quiet_NaN(), 10), "kTheme_main_fall");
    EXPECT_TRUE(KLineCommon::colorWithPrice(10.5, 10).isValid());

    for (const char* skipped : {"X", "M", "D", "Y", "P"})
        EXPECT_FALSE(KLineCommon::shouldEachTradeCalculated(QString::fromLatin1(skipped)));
    EXPECT_TRUE(KLineCommon::shouldEachTradeCalculated(QString()));
    EXPECT_TRUE(KLineCommon::shouldEachTradeCalculated("A"));

    QVStockModel row;
    EXPECT_FALSE(KLineCommon::judgeStockHadRefreshed(row));
    row.setLastPrice("1.0");
    row.setHighAndLow("0.1");
    EXPECT_TRUE(KLineCommon::judgeStockHadRefreshed(row));
}

} // namespace

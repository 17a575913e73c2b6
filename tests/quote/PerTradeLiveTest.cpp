// The tick list against the local back end: a Hong Kong list fills from the newest page, grows
// with the pushes of the market's trades and shows the compact statistics of request 10116; a US
// list switched to the pre-market from its period menu shows that session's ticks with their
// New York times.
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/push/QVPerTradeSubscribePushSubManager.h"
#include "quote/model/PerTradeRules.h"
#include "quote/ticks/PerTradeVC.h"
#include "quote/ticks/QVSimpleDealsStatisticsVC.h"
#include "tests/support/TradeBackendFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PerTradeLive : public qvtest::TradeBackendFixture {
protected:
    // The market clock starts there: moving it back later would leave the day's tape, made up to
    // the machine's time, ahead of the clock, and new trades would take that later time.
    virtual QString clockTime() const { return QStringLiteral("2026-12-16T10:30:00+08:00"); }
    QStringList backendArguments() const override { return {QStringLiteral("--clock-time"), clockTime()}; }

    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000105"); });
        QVPreferenceManager::removePreferenceValueByKey(qv::ticks::kPerDealSettingKey);
        auto& p = UserModel::currentUser().marketPermission();
        p.hkPermission = QStringLiteral("LV2");
        p.displayUSMarket = true;
        p.usHqPermission = 101;
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    }

    static QVStockItem liveStock(const char* code, const char* dataType)
    {
        return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
    }
};

class PerTradeLiveUS : public PerTradeLive {
protected:
    QString clockTime() const override { return QStringLiteral("2026-12-16T08:30:00-05:00"); }
};

} // namespace

TEST_F(PerTradeLive, HongKongListFillsGrowsAndShowsStatistics)
{
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:30:00+08:00")));
    auto list = std::unique_ptr<PerTradeVC>(
        PerTradeVC::initWithMarketType(0, false, false, liveStock("00700.HK", "10000")));
    list->resize(420, 24 + 6 * 20);
    list->show();
    list->setItem(liveStock("00700.HK", "10000"));
    EXPECT_EQ(list->titleText(), QStringLiteral("逐笔交易"));
    ASSERT_TRUE(list->dealsStaticsShown());
    EXPECT_EQ(list->columnNum(), 1);
    // The clock was just moved to the morning: the day's first ticks, then the market's.
    ASSERT_TRUE(waitFor([&] { return !list->dataArray().isEmpty(); }));
    backend.control(QStringLiteral("/market/trade"),
                    {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("count"), 8}});
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 6; }));
    // A saved big-trade rule asks the newest page again: six ticks with the day's shares per trade.
    list->settingPerferenceChangedNotyEvent();
    ASSERT_TRUE(waitFor([&] { return !list->criticalValue().isEmpty() && !list->dataArray().last().tradenumber().empty(); }));
    const QRegularExpression hms(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    for (int r = 0; r < 6; ++r) {
        const PerTradeCell::Content c = list->cellAt(0, r)->content();
        EXPECT_TRUE(hms.match(c.time).hasMatch()) << c.time.toStdString();
        EXPECT_NE(c.arrow, PerTradeCell::Arrow::None); // every tick has its direction
    }
    // New trades arrive as pushes and take the newest rows.
    const std::string newest = list->dataArray().last().tradenumber();
    backend.control(QStringLiteral("/market/trade"),
                    {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("count"), 3}});
    ASSERT_TRUE(waitFor([&] { return list->dataArray().last().tradenumber() != newest; })); // pushed ticks
    EXPECT_EQ(list->dataArray().size(), 6);
    // The compact statistics: rows by share from 10116, the largest first.
    // The first answer came before the day's first trade; the host's next refresh asks again at
    // once while there are no rows.
    QVSimpleDealsStatisticsVC* stats = list->simpleDealsStaticVC();
    list->refreshPerTradeData(liveStock("00700.HK", "10000"));
    ASSERT_TRUE(waitFor([&] { return !stats->feed().rows().isEmpty(); }));
    const auto& rows = stats->feed().rows();
    for (int i = 1; i < rows.size(); ++i)
        EXPECT_GE(std::stod(rows[i - 1].rate()), std::stod(rows[i].rate()));
}

TEST_F(PerTradeLiveUS, USPreMarketFromThePeriodMenu)
{
    ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T08:30:00-05:00")));
    auto list = std::unique_ptr<PerTradeVC>(PerTradeVC::initWithMarketType(2, false, false, liveStock("AAPL", "20000")));
    list->resize(420, 24 + 8 * 20);
    list->show();
    list->setItem(liveStock("AAPL", "20000"));
    ASSERT_TRUE(list->periodButtonShown());
    list->swithToBfAftType(-1);
    EXPECT_EQ(list->titleText(), QStringLiteral("盘前逐笔"));
    EXPECT_FALSE(list->dealsStaticsShown()); // the statistics need the regular hours
    ASSERT_TRUE(waitFor([&] { return list->manager().orderedItem().has_value(); })); // the page came
    backend.control(QStringLiteral("/market/trade"),
                    {{QStringLiteral("code"), QStringLiteral("AAPL")}, {QStringLiteral("count"), 3}});
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() >= 3; }));
    QCoreApplication::processEvents();
    list->delayModel().delaySelector(); // draw what a throttled push left
    const QString time = list->cellAt(0, 0)->content().time;
    ASSERT_EQ(time.size(), 8) << time.toStdString();
    // A New York pre-market time, between 04:00 and 09:30.
    EXPECT_GE(time, QStringLiteral("04:00:00"));
    EXPECT_LT(time, QStringLiteral("09:30:00"));
    EXPECT_EQ(QString::fromStdString(list->dataArray().first().time()).size(), 17);
}

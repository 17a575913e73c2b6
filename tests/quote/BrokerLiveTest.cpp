// The broker screens against the local back end: 00700.HK's queue in the side-by-side panel
// following trades made through the control endpoint, a click on a broker opening the monitor
// on that seat with where it stands (request 10051), and the top-10 estimate of the day's trades
// in the analysis tab's form and in its window with the live price line.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/push.pb.h"
#include "quote/broker/DealBrokerTable.h"
#include "quote/broker/QVBroMonitorCell.h"
#include "quote/broker/QVBrokerMonitorServices.h"
#include "quote/broker/QVBrokerMonitorVC.h"
#include "quote/broker/QVBrokerTradeEstimation.h"
#include "quote/broker/TradingBrokersVC.h"
#include "quote/model/SubStockPriceFeed.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QVStockItem brokerLiveItem(const char* code)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QStringLiteral("10000"));
}

class BrokerLive : public qvtest::TradeBackendFixture {
protected:
    // The Hong Kong lunch break: the morning has traded, nothing trades until the test does.
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T12:30:00+08:00")};
    }
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        QVBrokerMonitorServices::resetForTesting();
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        QVBrokerMonitorServices::resetForTesting();
        launch.reset();
        TradeBackendFixture::TearDown();
    }
    void trade(const char* code, int count)
    {
        backend.control(QStringLiteral("/market/trade"),
                        {{QStringLiteral("code"), QString::fromLatin1(code)}, {QStringLiteral("count"), count}});
    }
    static QStringList numbers(const DealBrokerTable* t)
    {
        QStringList out;
        for (const auto& c : t->cells())
            out << c.code.text;
        return out;
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

TEST_F(BrokerLive, QueueFollowsTradesAndABrokerClickOpensTheMonitorOnItsSeat)
{
    // The router's part: the monitor on the clicked broker.
    QVBrokerMonitorVC monitor;
    QVBrokerMonitorServices::current().showBrokerMonitor = [&](const QVariantMap& info, const QVStockItem& stock) {
        ASSERT_EQ(stock.securityCode(), u"00700.HK");
        monitor.loadBroderName();
        monitor.setIsPreIpo(info.value(QStringLiteral("isPreIpo")).toBool());
        monitor.setSeaIdent(info.value(QStringLiteral("name")).toString());
        monitor.setSelectSeatsRow(info.value(QStringLiteral("code")).toString());
    };
    TradingBrokersVC panel;
    panel.resize(400, 144);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The name tables come with the panel (requests 80 and 10042).
    ASSERT_TRUE(waitFor([&] { return !QVClientConfig::shareClientConfig().tradeBrokers().tradeBrokersVo().isEmpty(); }, 10000));
    panel.setStockItem(brokerLiveItem("00700.HK"));
    DealBrokerTable* bids = panel.buyTableView();
    ASSERT_TRUE(waitFor([&] { return bids->numberOfRows() > 0 && panel.sellTableView()->numberOfRows() > 0; }));
    EXPECT_EQ(bids->cells().first().level, QStringLiteral("买1"));
    EXPECT_FALSE(bids->cells().first().name.text.isEmpty());
    ASSERT_TRUE(panel.feed().isSubscribed());
    qvtest::saveShot(panel, QStringLiteral("broker-live-queue.png"));

    // Trades move the book; the queue follows through its pushes.
    const QStringList before = numbers(bids) + numbers(panel.sellTableView());
    ASSERT_TRUE(waitFor([&] {
        trade("00700.HK", 3);
        QTest::qWait(300);
        return numbers(bids) + numbers(panel.sellTableView()) != before;
    }, 20000));

    // A click on the best bid's number opens the monitor on that seat: the seat is chosen and
    // the lists say where it stands, 00700 among them.
    const QString seat = bids->cells().first().code.text;
    QTest::mouseClick(bids->viewport(), Qt::LeftButton, {}, bids->labelRect(0, 0).center());
    ASSERT_FALSE(monitor.seatsArray().isEmpty());
    ASSERT_GE(monitor.selectRow(), 0);
    EXPECT_EQ(QString::fromStdString(monitor.seatsArray()[monitor.selectRow()]->code()), seat);
    ASSERT_TRUE(waitFor([&] {
        for (int r = 0; r < monitor.firBuyTab()->rows().size(); ++r)
            if (monitor.firBuyTab()->rowTexts(r)[1] == u"00700")
                return true;
        return false;
    }));
    EXPECT_EQ(monitor.firBuyTab()->rowTexts(0)[0].left(1), QStringLiteral("买"));
    EXPECT_NE(monitor.updateTimeLbl()->text(), u"----:--:-- 00:00:00");
    EXPECT_TRUE(monitor.buyNumTxt()->text().startsWith(QStringLiteral("经纪买盘(")));
}

TEST_F(BrokerLive, EstimateShowsTheDaysNetBuyersAndSellersAndTheWindowItsLivePrice)
{
    QVBrokerTradeEstimation embedded(0);
    embedded.resize(600, 328);
    int finished = -1;
    embedded.updatedDataFinished = [&](int n) { finished = n; };
    embedded.refreshWithStock(brokerLiveItem("00700.HK"));
    ASSERT_TRUE(waitFor([&] { return finished > 0; }));
    EXPECT_EQ(embedded.count(), std::max(embedded.buyTable()->numberOfRows(), embedded.sellTable()->numberOfRows()));
    EXPECT_LE(embedded.count(), 10);
    // Net buyers positive, net sellers too (as amounts); the larger of the two firsts fills its bar.
    const double top = std::max(embedded.buyTable()->arrDatas().value(0).fProgress,
                                embedded.sellTable()->arrDatas().value(0).fProgress);
    EXPECT_DOUBLE_EQ(top, 1.0);

    QVBrokerTradeEstimationWC window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.refreshWithStock(brokerLiveItem("00700.HK"));
    QVBrokerTradeEstimation* est = window.brokerTradeInfo();
    ASSERT_TRUE(waitFor([&] { return est->count() > 0 && !est->lblPrice()->text().trimmed().isEmpty()
                                     && est->lblPrice()->text() != u"0.000 "; }));
    EXPECT_TRUE(est->lblTitle()->text().startsWith(u"00700"));
    // The price line follows the statistics pushes of trades made now.
    ASSERT_TRUE(waitFor([&] { return est->priceFeed()->orderedItem().has_value(); }));
    const QString price = est->lblPrice()->text();
    ASSERT_TRUE(waitFor([&] {
        trade("00700.HK", 5);
        QTest::qWait(400);
        return est->lblPrice()->text() != price;
    }, 20000));
    qvtest::saveShot(window, QStringLiteral("broker-live-estimate.png"));
}

} // namespace

namespace {

// The grey-market session (16:15 to 18:30) of the day before a listing.
class BrokerGreyLive : public BrokerLive {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T17:00:00+08:00")};
    }
};

} // namespace

TEST_F(BrokerGreyLive, StatisticsOfAGreyMarketSecurityArePushedUnderTheirOwnType)
{
    // The grey-market security of the day, as the back end lists it.
    const QJsonObject grey = backend.controlGet(QStringLiteral("/market/quote?code=02598.HK"));
    ASSERT_TRUE(grey.contains(u"code")) << "02598.HK is not in the live market";
    QObject owner;
    QStringList seen;
    for (const int type : {0, 20})
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &owner, [&seen, type](const QVNotification& n) {
                StatisticsNotify push;
                const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
                if (any && any->UnpackTo(&push))
                    seen << QStringLiteral("%1:%2").arg(type).arg(QString::fromStdString(push.stockcode()));
            },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type));
    const QVariantList params{QVariant(QVariantList{QStringLiteral("02598.HK"), QStringLiteral("10000")}),
                              QVariant(QVariantList{QStringLiteral("00700.HK"), QStringLiteral("10000")})};
    sockets->subscribePbPushWithSocketType(0, QStringLiteral("11"), params, CommonTools::generalRequestID(&owner), &owner);
    ASSERT_TRUE(waitFor([&] {
        trade("02598.HK", 2);
        trade("00700.HK", 2);
        QTest::qWait(300);
        return seen.contains(u"20:02598.HK") && seen.contains(u"0:00700.HK");
    }, 20000)) << seen.join(u' ').toStdString();
    EXPECT_FALSE(seen.contains(u"0:02598.HK"));
    EXPECT_FALSE(seen.contains(u"20:00700.HK"));
    sockets->cancelPbSubscribeWithSocketType(0, QStringLiteral("11"), params, CommonTools::generalRequestID(&owner), &owner);
    QVSocketNotifyCenter::defaultCenter().removeObserver(&owner);
}

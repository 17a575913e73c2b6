// The chart module's appearance and disappearance on a time-sharing chart without a server: the
// chart's quote pushes are taken while the module is in sight and given up while it is away.
#include "chart/QVTimeChart.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "proto/chart_data.pb.h"
#include "tests/chart/ChartPushFixture.h"
#include "tests/support/ChartCodesPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace chartmoduleappearancetest {

HqMinuteLineDataResponse morning()
{
    HqMinuteLineDataResponse day;
    day.set_precloseprice("300.000");
    for (int i = 0; i < 60; ++i) {
        HqMinuteLineDataVO* minute = day.add_data();
        const QDateTime at(QDate(2026, 12, 16), QTime(9, 31).addSecs(60 * i), QTimeZone(8 * 3600));
        minute->set_klinedatetime(at.toString(QStringLiteral("yyyyMMddHHmm")).toStdString());
        minute->set_timestamp(std::to_string(at.toMSecsSinceEpoch()));
        minute->set_price(std::to_string(300 + i % 3));
        minute->set_volume("1000");
        minute->set_turnover("300000");
    }
    return day;
}

class ChartModuleAppearance : public qvtest::ChartPushFixture {
protected:
    void SetUp() override
    {
        ChartPushFixture::SetUp();
        QVDataCenter::resetForTesting();
        qv::ChartModuleServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000105"); });
    }
    void TearDown() override
    {
        QVPreferenceManager::setCurrentAccountProvider({});
        qv::ChartModuleServices::resetForTesting();
        QVDataCenter::resetForTesting();
        ChartPushFixture::TearDown();
    }
    static bool subscribed(const QString& code)
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return !QVSocketSubscribeManager::sharedInstance().stockHandlers(0, QStringLiteral("11"), code).isEmpty();
    }
    // A time-sharing module of the security in the parent, on the fixture's clock, asking nothing.
    KlineTimeChartSwitchView* module(const QString& code, QWidget* parent)
    {
        auto* m = new KlineTimeChartSwitchView(QVStockItem(code, {}, QStringLiteral("10000")), 0, true, true, 0, parent);
        m->driver().setPort(std::make_shared<qvtest::ChartCodesPort>());
        m->driver().setClock([this] { return clock; });
        m->updateChartsDelayer().setClock([this] { return clock; });
        m->recordEvent = [](const QString&) {};
        m->setGeometry(0, 0, 1000, 600);
        return m;
    }
    QDateTime clock{QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc()};
};

TEST_F(ChartModuleAppearance, TheTimeSharingChartsPushesFollowTheModulesSight)
{
    const QString code = QStringLiteral("00700.HK");
    QWidget top;
    top.resize(1100, 700);
    KlineTimeChartSwitchView* m = module(code, &top);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    m->layoutNow();
    m->reloadData();
    HqBasicDataVo base;
    base.set_securitycode(code.toStdString());
    base.set_name("Tencent");
    base.set_lastprice("301.000");
    base.set_precloseprice("300.000");
    m->driver().chartDataHandlerDidRecvStockDetail(&m->driver().reqHandle(), base);
    m->driver().chartDataHandlerDidReceiveFsChartData(&m->driver().reqHandle(), morning(), code, false);
    clock = clock.addSecs(1);
    m->_updateChartViews();
    QVTimeChart* chart = m->timeChartView();
    ASSERT_TRUE(chart);
    ASSERT_TRUE(chart->orderedItem()) << "the chart in sight takes its pushes";
    EXPECT_TRUE(subscribed(code));

    m->hide();
    EXPECT_FALSE(chart->orderedItem()) << "a module out of sight gives up its chart's pushes";
    EXPECT_FALSE(subscribed(code));
    EXPECT_FALSE(chart->isMinuteTimerRunning());

    m->show();
    EXPECT_TRUE(chart->orderedItem()) << "back in sight it takes them again";
    EXPECT_TRUE(subscribed(code));
    EXPECT_TRUE(chart->isMinuteTimerRunning());
}

// The stock page's time-sharing chart draws the depth map as its switch on the settings page
// reads: on while nothing is stored (the page shows it ticked, and a panel's chart stores it so on
// its first use), else as stored, and again as stored once the switch changes.
TEST_F(ChartModuleAppearance, TheDepthMapFollowsItsSwitchAsTheSettingsShowIt)
{
    const QString key = QStringLiteral("QVStockTimeDeptTagsSwitch");
    const struct {
        const char* name;
        QVariant stored;
        bool shown;
    } cases[] = {{"nothing stored", QVariant(), true}, {"stored on", QVariant(true), true}, {"stored off", QVariant(false), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored.isValid())
            QVPreferenceManager::setPreferenceValue(c.stored, key);
        else
            QVPreferenceManager::removePreferenceValueByKey(key);
        QWidget top;
        top.resize(1100, 700);
        KlineTimeChartSwitchView* m = module(QStringLiteral("00700.HK"), &top);
        m->layoutNow();
        m->reloadData();
        m->_updateChartViews();
        ASSERT_TRUE(m->timeChartView());
        EXPECT_EQ(m->timeChartView()->showDepth(), c.shown);
        // The switch turned the other way on the settings page.
        QVPreferenceManager::setPreferenceValue(!c.shown, key);
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVStockTimeDeptTagsSwitchNoty"));
        EXPECT_EQ(m->timeChartView()->showDepth(), !c.shown);
    }
    QVPreferenceManager::removePreferenceValueByKey(key);
}

// A module made inside a folded box (a parent that is hidden before the module was ever shown)
// is handed a security and its data: it never appears, so it is never told to disappear either,
// and its time-sharing chart must not take the pushes on its own. It takes them once in sight, and
// data drawn while it is away again do not take them back.
TEST_F(ChartModuleAppearance, AModuleNeverInSightTakesNoPushesFromItsData)
{
    const QString code = QStringLiteral("00700.HK");
    QWidget top;
    top.resize(1100, 700);
    auto* fold = new QWidget(&top);
    fold->setGeometry(0, 0, 1000, 600);
    fold->hide();
    KlineTimeChartSwitchView* m = module(code, fold);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    HqBasicDataVo base;
    base.set_securitycode(code.toStdString());
    base.set_name("Tencent");
    base.set_lastprice("301.000");
    base.set_precloseprice("300.000");
    const auto feed = [&] {
        m->layoutNow();
        m->reloadData();
        m->driver().chartDataHandlerDidRecvStockDetail(&m->driver().reqHandle(), base);
        m->driver().chartDataHandlerDidReceiveFsChartData(&m->driver().reqHandle(), morning(), code, false);
        clock = clock.addSecs(1);
        m->_updateChartViews();
    };
    feed();
    QVTimeChart* chart = m->timeChartView();
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->orderedItem()) << "a module never in sight takes no pushes";
    EXPECT_FALSE(subscribed(code));

    fold->show();
    EXPECT_TRUE(chart->orderedItem()) << "unfolded, it takes them";
    EXPECT_TRUE(subscribed(code));

    fold->hide();
    EXPECT_FALSE(subscribed(code));
    feed();
    EXPECT_FALSE(chart->orderedItem()) << "data drawn while away do not take the pushes again";
    EXPECT_FALSE(subscribed(code));
}

} // namespace chartmoduleappearancetest

// The market chart cards: the name of the shown security, reloads for the same code and for none,
// remark changes, the day-K card's return to the day chart, and both skins on screen.
#include "chart/QVTimeChart.h"
#include "chart/model/ChartDataDriver.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/QVMarketDayKView.h"
#include "chart/module/QVMarketFenshiView.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "tests/chart/ChartSkin.h"
#include "ui/controls/QVLabel.h"
#include "tests/support/ChartCodesPort.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace cardstest {

using CountingPort = qvtest::ChartCodesPort;

void nameInCentre(const QString& code, const QString& name)
{
    auto m = std::make_shared<QVStockModel>();
    m->initWithCode(code, name, QStringLiteral("10000"));
    QVDataCenter::shareInstance().setStock(m, code);
}

QVStockItem hk(const char* code) { return QVStockItem(QString::fromLatin1(code), QString(), QStringLiteral("10000")); }

class MarketChartCardsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        nameInCentre(QStringLiteral("00700.HK"), QStringLiteral("Tencent"));
        nameInCentre(QStringLiteral("09988.HK"), QStringLiteral("Alibaba"));
    }
    void TearDown() override { QVDataCenter::resetForTesting(); }
    std::shared_ptr<CountingPort> portOf(QVMarketChartCard& card)
    {
        auto port = std::make_shared<CountingPort>();
        card.klineView()->driver().setPort(port);
        return port;
    }
};

TEST_F(MarketChartCardsTest, NamesAndReloads)
{
    std::unique_ptr<QVMarketFenshiView> fs(QVMarketFenshiView::marketFenshiView());
    EXPECT_EQ(fs->klineView()->chartViewType(), 0);
    EXPECT_EQ(fs->klineView()->pageType(), 1);
    EXPECT_FALSE(fs->klineView()->isNeedTabbar());
    EXPECT_EQ(fs->fenshiTF()->text(), QString::fromUtf8("分时图"));
    const auto port = portOf(*fs);
    QDateTime now = QDateTime::currentDateTimeUtc();
    fs->klineView()->driver().setClock([&now] { return now; });

    fs->setItem(hk("00700.HK"));
    EXPECT_EQ(fs->titleTF()->text(), QStringLiteral("Tencent"));
    const qsizetype asked = port->codes.size();
    EXPECT_GE(asked, 1);

    // The same code again (a second later, past the request throttle): the name stays (even when
    // the centre renamed it), the chart reloads.
    nameInCentre(QStringLiteral("00700.HK"), QStringLiteral("Renamed"));
    now = now.addSecs(1);
    fs->setItem(hk("00700.HK"));
    EXPECT_EQ(fs->titleTF()->text(), QStringLiteral("Tencent"));
    EXPECT_GT(port->codes.size(), asked);

    // None: item and name stay, the chart gets no security and asks nothing.
    const qsizetype before = port->codes.size();
    fs->setItem(nullptr);
    ASSERT_TRUE(fs->item());
    EXPECT_EQ(fs->item()->securityCode(), QStringLiteral("00700.HK"));
    EXPECT_EQ(fs->titleTF()->text(), QStringLiteral("Tencent"));
    EXPECT_TRUE(fs->klineView()->stockItem().securityCode().isEmpty());
    EXPECT_EQ(port->codes.size(), before);

    // Remarks: another security's changes nothing; none, or the shown code, renames.
    auto post = [](const QVariantMap& info) {
        QVNotificationCenter::defaultCenter().postNotification(QVStockRemarkCache::KStockRemarkChangedNotification,
                                                               nullptr, info);
    };
    post({{QStringLiteral("object"), QStringLiteral("09988.HK")}});
    EXPECT_EQ(fs->titleTF()->text(), QStringLiteral("Tencent"));
    post({});
    EXPECT_EQ(fs->titleTF()->text(), QStringLiteral("Renamed"));

    // Another security; a snapshot without a name gives an empty title.
    fs->setItem(hk("09988.HK"));
    EXPECT_EQ(fs->titleTF()->text(), QStringLiteral("Alibaba"));
    EXPECT_EQ(port->codes.last(), QStringLiteral("09988.HK"));
    nameInCentre(QStringLiteral("00005.HK"), QString());
    fs->setItem(hk("00005.HK"));
    EXPECT_EQ(fs->titleTF()->text(), QString());
}

TEST_F(MarketChartCardsTest, TimeSharingCardNeverKeepsTheSecurityBefore)
{
    std::unique_ptr<QVMarketFenshiView> fs(QVMarketFenshiView::marketFenshiView());
    fs->resize(340, 260);
    portOf(*fs);
    qv::ChartDataDriver& driver = fs->klineView()->driver();
    QVTimeChart* chart = fs->klineView()->timeChartView();
    ASSERT_TRUE(chart);
    const auto answer = [&](const char* code, int minutes) {
        HqBasicDataVo basic;
        basic.set_securitycode(code);
        basic.set_precloseprice("100");
        driver.chartDataHandlerDidRecvStockDetail(&driver.reqHandle(), basic);
        HqMinuteLineDataResponse day;
        day.set_precloseprice("100");
        for (int i = 0; i < minutes; ++i) {
            HqMinuteLineDataVO* m = day.add_data();
            // 09:30 onwards on a Hong Kong day, one minute each.
            const QDateTime at(QDate(2026, 12, 16), QTime(9, 30).addSecs(60 * i), QTimeZone(8 * 3600));
            m->set_klinedatetime(at.toString(QStringLiteral("yyyyMMddHHmm")).toStdString());
            m->set_timestamp(std::to_string(at.toMSecsSinceEpoch()));
            m->set_price("100.5");
            m->set_high("100.6");
            m->set_low("100.4");
            m->set_avgprice("100.2");
            m->set_volume("1000");
            m->set_turnover("100500");
        }
        driver.chartDataHandlerDidReceiveFsChartData(&driver.reqHandle(), day, QString::fromLatin1(code), false);
    };
    const auto drawn = [&] {
        const auto& e = chart->timeChartEntity();
        return e && e->stockModel ? e->stockModel->securityCode() : QString();
    };
    fs->setItem(hk("00700.HK"));
    answer("00700.HK", 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn() == QStringLiteral("00700.HK"); }, qvtest::deadlineMs(5000)));
    ASSERT_FALSE(chart->timeChartEntity()->records.isEmpty());

    // Another security: until its day comes the chart waits; a day without minutes (a contract
    // month that has not traded) is drawn empty, not as the security before.
    fs->setItem(hk("09988.HK"));
    answer("09988.HK", 0);
    // (Redraws come at most every so often.)
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn() == QStringLiteral("09988.HK"); }, qvtest::deadlineMs(5000)))
        << "the chart still shows " << drawn().toStdString();
    EXPECT_TRUE(chart->timeChartEntity()->records.isEmpty());
}

TEST_F(MarketChartCardsTest, DayKCardComesBackToTheDayChart)
{
    std::unique_ptr<QVMarketDayKView> day(QVMarketDayKView::marketDayKView());
    EXPECT_EQ(day->klineView()->chartViewType(), 2);
    EXPECT_EQ(day->dayKTextField()->text(), QString::fromUtf8("日K图"));
    portOf(*day);
    day->setItem(hk("00700.HK"));
    day->klineView()->setChartViewType(3);
    day->setItem(hk("00700.HK"));
    // The return runs on a later turn of the event loop, after the reload.
    EXPECT_EQ(day->klineView()->chartViewType(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return day->klineView()->chartViewType() == 2; }, qvtest::deadlineMs(5000)));

    // A card gone before its turn comes does nothing.
    day->setItem(hk("09988.HK"));
    day.reset();
    QCoreApplication::processEvents();
}

TEST_F(MarketChartCardsTest, BothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        std::unique_ptr<QVMarketFenshiView> fs(QVMarketFenshiView::marketFenshiView());
        fs->resize(340, 260);
        portOf(*fs);
        fs->setItem(hk("00700.HK"));
        const QImage shot = qvtest::saveShot(*fs, QStringLiteral("market-fenshi-card-%1.png").arg(skin));
        // The title band and the divider in the skin's colours.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, 5), qvtest::skinColor("kTheme_kline_subtitle_bg"))) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, QVMarketChartCard::kTitleHeight - 1),
                                    qvtest::skinColor("kTheme_f_main")))
            << skin;
        EXPECT_EQ(fs->klineView()->geometry(), QRect(0, 0, 340, 260 - QVMarketChartCard::kTitleHeight));
    }
}

TEST_F(MarketChartCardsTest, CompactTimeChartHasNoCrosshairTagsBeforeThePointerAndNoIndicatorPane)
{
    QVPreferenceManager::setPreferenceValue(true, QStringLiteral("QVShowCrossCurveLine"));
    std::unique_ptr<QVMarketFenshiView> fs(QVMarketFenshiView::marketFenshiView());
    fs->resize(340, 260);
    portOf(*fs);
    fs->setItem(hk("00700.HK"));
    fs->show();
    KlineTimeChartSwitchView* m = fs->klineView();
    // A minute of data and the quote: the chart is drawn.
    for (int i = 0; i < 30; ++i) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->date = QStringLiteral("2026-12-18 09:%1").arg(30 + i);
        r->price = r->avgPrice = r->high = r->low = QString::number(300.0 + i * 0.1);
        r->volume = QStringLiteral("1000");
        m->currentChartEntity()->records.append(r);
    }
    m->driver().hooks.stockDetailReceived(QStringLiteral("00700.HK"));
    m->driver().hooks.redraw();
    QVTimeChart* chart = m->timeChartView();
    ASSERT_TRUE(chart);
    ASSERT_TRUE(chart->showLines());
    // The chart has its own volume area; the compact card adds no indicator pane under it.
    EXPECT_TRUE(chart->needVol());
    EXPECT_TRUE(chart->volChartViews().isEmpty());
    // No value or date tag while the pointer has never been in the chart.
    for (QVLabel* tag : {chart->crossLeftTag(), chart->crossRightTag(), chart->crossDateTag()})
        EXPECT_TRUE(!tag || !tag->isVisible());
    EXPECT_FALSE(chart->isMouseEnter());

    // The pointer in the price area brings them; out again, they go.
    const QRectF pf = chart->frames().priceFrame;
    chart->pointerMovedTo(QPointF(pf.x() + 20, pf.y() + pf.height() / 2));
    ASSERT_TRUE(chart->crossLeftTag());
    EXPECT_TRUE(chart->crossLeftTag()->isVisible());
    chart->pointerExited();
    EXPECT_FALSE(chart->crossLeftTag());
    // The setting switched off and on again with the pointer outside: still nothing.
    chart->updateTipsLine(false);
    chart->updateTipsLine(true);
    EXPECT_FALSE(chart->crossLeftTag());
}

} // namespace cardstest

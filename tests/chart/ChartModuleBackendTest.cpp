// The chart module against the local back end: 00700.HK and AAPL through all thirteen chart types
// by tabs, the minute menu and hot keys, each drawn from the back end's data; pictures in both
// skins of "60分" selected, of the K-line face with a legend and of the US strip in pre-market.
#include "chart/QVTimeChart.h"
#include "core/common/TextNumber.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartHelperServices.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/KlineToolBarVC.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/chart/ChartModuleBackendFixture.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"

#include <QLabel>
#include <QMenu>

#include "ui/controls/HoverButton.h"
#include "ui/controls/QVLabel.h"

#include <gtest/gtest.h>

namespace chartmodulebackendtest {

using qvtest::skinColor;
using qvtest::useSkin;

class ChartModuleBackend : public qvtest::ChartModuleBackendFixture {
protected:
    // The chart of the module's current type holds the back end's data (and K-lines are drawn).
    static bool chartHasData(KlineTimeChartSwitchView& m)
    {
        const qint64 type = m.chartViewType();
        if (type == 0)
            return m.timeEntity() && !m.timeEntity()->records.isEmpty();
        if (type == 1)
            return !m.currentChartEntity()->fiveDayRecords.isEmpty();
        QVKlineChart* k = m.currentKlineView();
        return k && k->kLineEntity() && k->kLineEntity()->records.size() > 1 && k->reloadCount() > 0;
    }
    static QAction* minuteItem(KlineTimeChartSwitchView& m, qint64 type)
    {
        m.moreKlineMenuAction(false);
        for (QAction* a : m.minutesKMenu()->actions())
            if (a->data().toLongLong() == type)
                return a;
        return nullptr;
    }
    static QRect chartRect(KlineTimeChartSwitchView& m)
    {
        return m.chartFrame().adjusted(4, 4, -70, -24);
    }
};

TEST_F(ChartModuleBackend, EveryChartTypeByTabsMenuAndKeys)
{
    // 21:00 in New York: the US day is complete, Hong Kong trades its Thursday morning.
    restartAt("2026-12-16T21:00:00-05:00");
    if (HasFatalFailure())
        return;
    QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    struct Security {
        const char* code;
        const char* dataType;
    };
    for (const Security& s : {Security{"00700.HK", "10000"}, Security{"AAPL", "20000"}}) {
        SCOPED_TRACE(s.code);
        KlineTimeChartSwitchView m(QVStockItem(QString::fromLatin1(s.code), QString(), QString::fromLatin1(s.dataType)), 0,
                                   true, true, 0);
        m.resize(1400, 760);
        m.show();
        m.reloadData();
        ASSERT_TRUE(waitFor([&] { return chartHasData(m); }, 60000)) << "time-sharing";
        // Tabs 1 to 6 (five-day, day, week, month, 1 and 5 minutes).
        for (int tab = 1; tab <= 6; ++tab) {
            m.tabMenu()->selectSeg(tab);
            ASSERT_EQ(m.chartViewType(), tab);
            EXPECT_TRUE(waitFor([&] { return chartHasData(m); }, 60000)) << "tab " << tab;
        }
        // The minute menu: 15, 30, 60, 120 minutes, quarter, year.
        for (qint64 type = 7; type <= 12; ++type) {
            QAction* item = minuteItem(m, type);
            ASSERT_TRUE(item);
            item->trigger();
            ASSERT_EQ(m.chartViewType(), type);
            EXPECT_TRUE(waitFor([&] { return chartHasData(m); }, 60000)) << "menu " << type;
        }
        // Hot keys: F5 to time-sharing and back to day K; Ctrl+B re-asks the day K-line.
        m.hotKeyAction(QStringLiteral("hotKeysForF5"));
        ASSERT_EQ(m.chartViewType(), 0);
        EXPECT_TRUE(waitFor([&] { return chartHasData(m); }, 60000)) << "F5 to time-sharing";
        m.hotKeyAction(QStringLiteral("hotKeysForF5"));
        ASSERT_EQ(m.chartViewType(), 2);
        EXPECT_TRUE(waitFor([&] { return chartHasData(m); }, 60000)) << "F5 to day K";
        const qint64 fq = m.klineFqType();
        m.hotKeyAction(QStringLiteral("hotKeysForCtrB"));
        EXPECT_NE(m.klineFqType(), fq);
        EXPECT_TRUE(waitFor([&] { return chartHasData(m) && m.currentKlineView()->kLineEntity()->klineFqType == m.klineFqType(); },
                            60000))
            << "Ctrl+B";
    }
}

TEST_F(ChartModuleBackend, PicturesInBothSkins)
{
    restartAt("2026-12-17T14:00:00+08:00");
    if (HasFatalFailure())
        return;
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skin);
        const QString tone = skin == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
        KlineTimeChartSwitchView m(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")),
                                   2, true, true, 0);
        m.resize(1400, 760);
        m.show();
        m.reloadData();
        ASSERT_TRUE(waitFor([&] { return chartHasData(m); }, 60000));
        // "60分" selected.
        QAction* sixty = minuteItem(m, 9);
        ASSERT_TRUE(sixty);
        sixty->trigger();
        ASSERT_TRUE(waitFor([&] { return chartHasData(m); }, 60000));
        QTest::qWait(300);
        QImage shot = qvtest::saveShot(m, QStringLiteral("chart_module_60min_%1.png").arg(tone));
        EXPECT_EQ(m.tabMenu()->currentIndex(), 7);
        EXPECT_TRUE(qvtest::hasColor(shot, chartRect(m), skinColor("kTheme_main_rise"))) << tone.toStdString();
        EXPECT_TRUE(qvtest::hasColor(shot, chartRect(m), skinColor("kTheme_main_fall"))) << tone.toStdString();
        // The selected tab's background.
        const QRect tab7(m.tabMenu()->buttonWithIndex(7)->mapTo(&m, QPoint(0, 0)), m.tabMenu()->buttonWithIndex(7)->size());
        EXPECT_TRUE(qvtest::hasColor(shot, tab7, skinColor("kTheme_btnc_down2"), 12)) << tone.toStdString();

        // The K-line face with a legend: day K, the adjustment chooser, zoom buttons, one legend.
        m.tabMenu()->selectSeg(2);
        ASSERT_TRUE(waitFor([&] { return chartHasData(m); }, 60000));
        m.toolBar()->setArrSuperimposeItems(
            {std::make_shared<QVStockItem>(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001"))});
        QTest::qWait(300);
        shot = qvtest::saveShot(m, QStringLiteral("chart_module_kline_legend_%1.png").arg(tone));
        const QWidget* bar = m.toolBar()->currentView();
        const QRect barRect(bar->mapTo(&m, QPoint(0, 0)), bar->size());
        EXPECT_TRUE(qvtest::hasColor(shot, barRect, QColor(QStringLiteral("#D979B7")), 30)) << "legend colour";
        EXPECT_TRUE(m.toolBar()->btnMinus()->isVisible());
        EXPECT_FALSE(m.toolBar()->lblFq()->text().isEmpty());
        m.toolBar()->setArrSuperimposeItems({});
    }
}

TEST_F(ChartModuleBackend, TheUsStripInPreMarket)
{
    // 08:00 in New York: pre-market, and the configured session follows it.
    restartAt("2026-12-16T08:00:00-05:00");
    if (HasFatalFailure())
        return;
    QVClientConfig::shareClientConfig().setBefAfterMarketType(-1);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skin);
        const QString tone = skin == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
        KlineTimeChartSwitchView m(QVStockItem(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")), 0, true, true, 0);
        m.resize(1400, 760);
        m.show();
        m.reloadData();
        ASSERT_TRUE(waitFor([&] { return chartHasData(m); }, 60000));
        m.toolBar()->selectBfAftMenuItem(0);
        ASSERT_TRUE(waitFor([&] { return m.toolBar()->isBfAftStripShown() && m.timeEntity() && !m.timeEntity()->records.isEmpty(); },
                            60000));
        QTest::qWait(300);
        const QImage shot = qvtest::saveShot(m, QStringLiteral("chart_module_us_premarket_%1.png").arg(tone));
        EXPECT_TRUE(m.toolBar()->isBfAftSwitchShown());
        EXPECT_EQ(m.toolBar()->fsBfAftTipsArr().value(0)->text(), u"盘前行情");
        EXPECT_NE(m.toolBar()->fsBfAftValuesArr().value(0)->text(), u"0");
        const QWidget* bar = m.toolBar()->currentView();
        const QRect barRect(bar->mapTo(&m, QPoint(0, 0)), bar->size());
        EXPECT_GT(qvtest::hasColor(shot, barRect, skinColor("kTheme_t_main"), 40) ? 1 : 0, 0);
    }
}


// A warrant listed today has no previous close: its chart's base is its own first trade (the
// day's open, as its quote's 今开), not the close the security shown before left, nor a close it
// never had.
TEST_F(ChartModuleBackend, AListingOfTodayKeepsNoBaseOfTheSecurityBefore)
{
    restartAt("2026-12-16T14:30:00+08:00");
    if (HasFatalFailure())
        return;
    KlineTimeChartSwitchView m(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), 0, true, true, 0);
    m.resize(1400, 760);
    m.show();
    m.reloadData();
    ASSERT_TRUE(waitFor([&] { return chartHasData(m); }, 60000));
    ASSERT_GT(m.timeChartView()->yCloseValue(), 100);
    // 55113.HK lists on the market's day (the back end says so with its minutes).
    m.setStockItem(QVStockItem(QStringLiteral("55113.HK"), QString(), QStringLiteral("10004")));
    m.reloadData();
    ASSERT_TRUE(waitFor([&] {
        const auto e = m.timeEntity();
        return e && e->stockModel && e->stockModel->securityCode() == u"55113.HK" && !e->records.isEmpty()
               && m.timeChartView()->isTodayListing();
    }, 60000));
    const auto e = m.timeEntity();
    const double open = qv::textDoubleValue(e->stockModel->openPrice());
    ASSERT_GT(open, 0);
    EXPECT_DOUBLE_EQ(m.timeChartView()->yCloseValue(), open);
    EXPECT_TRUE(e->stockModel->preClosePrice().isEmpty());
    // The range stands around that base: the day's prices inside it.
    EXPECT_LT(m.timeChartView()->maxValue(), open * 2);
    EXPECT_GT(m.timeChartView()->minValue(), 0);
}

} // namespace chartmodulebackendtest

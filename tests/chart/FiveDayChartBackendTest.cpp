// The five-day chart in the chart module against the local back end: a Hong Kong and a US
// security's five days in both skins (pictures probed: the price line at the newest minute, a day
// border, a rising volume bar, a superimposed line), the last day held to the day's time-sharing
// minutes, and the newest minute following the back end's pushes.
#include "chart/QVTimeChartTipsView.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartHelperServices.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/chart/ChartModuleBackendFixture.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"

#include <gtest/gtest.h>

namespace fivedaybackendtest {

using qvtest::skinColor;
using qvtest::useSkin;

class FiveDayChartBackend : public qvtest::ChartModuleBackendFixture {
protected:
    QString chartAccount() const override { return QStringLiteral("70000098"); }
    void SetUp() override
    {
        ChartModuleBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    }
    static QVFiveDayTimeChart* chartOf(KlineTimeChartSwitchView& m)
    {
        return qobject_cast<QVFiveDayTimeChart*>(m.fiveDayTimeChartView());
    }
    static bool drawn(KlineTimeChartSwitchView& m)
    {
        QVFiveDayTimeChart* f = chartOf(m);
        return f && f->timeChartEntity() && f->timeChartEntity()->fiveDayRecords.size() == 5 && !f->pointArray().empty();
    }
};

TEST_F(FiveDayChartBackend, HongKongAndUsFiveDaysInBothSkins)
{
    // 14:00 in Hong Kong: its afternoon trades; the US week is complete.
    restartAt("2026-12-17T14:00:00+08:00");
    if (HasFatalFailure())
        return;
    struct Security {
        const char* code;
        const char* name;
        const char* dataType;
        const char* overlay;
        const char* overlayName;
        const char* overlayType;
    };
    for (const Security& s : {Security{"00700.HK", "腾讯控股", "10000", "HSI.HK", "恒生指数", "10001"},
                              Security{"AAPL", "AAPL", "20000", "MSFT", "MSFT", "20000"}}) {
        for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
            useSkin(skin);
            const QString tone = skin == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
            SCOPED_TRACE(std::string(s.code) + " " + tone.toStdString());
            KlineTimeChartSwitchView m(QVStockItem(QString::fromLatin1(s.code), QString::fromUtf8(s.name),
                                                   QString::fromLatin1(s.dataType)),
                                       1, true, true, 0);
            m.resize(1400, 760);
            m.show();
            m.reloadData();
            ASSERT_TRUE(waitFor([&] { return drawn(m); }, 60000));
            // One superimposed security, asked through the module's data road.
            m.driver().setArrSuperimpose(
                1, {qv::ChartDataDriver::drawObjForStock(QVStockItem(QString::fromLatin1(s.overlay),
                                                                     QString::fromUtf8(s.overlayName),
                                                                     QString::fromLatin1(s.overlayType)))});
            m.driver().reqSuperimposeStockChartData();
            QVFiveDayTimeChart* f = chartOf(m);
            ASSERT_TRUE(waitFor([&] { return f->superimposePoints().size() == 1 && !f->superimposePoints()[0].empty(); },
                                60000));
            QTest::qWait(200);
            const QImage shot = qvtest::saveShot(m, QStringLiteral("five_day_%1_%2.png").arg(QString::fromLatin1(s.code), tone));
            const QPoint o = f->mapTo(&m, QPoint(0, 0));
            const double h = f->height();
            const QRectF pf = f->frames().priceFrame;
            const QRectF vf = f->frames().volumeFrame;
            // The price line at the newest minute.
            const auto& days = f->pointArray();
            const qv::TimeChartPoint* newest = nullptr;
            for (const auto& p : days.back())
                if (!p.empty)
                    newest = &p;
            ASSERT_TRUE(newest);
            const QPoint at(o.x() + int(pf.x() + newest->price.x()), o.y() + int(h - pf.y() - newest->price.y()));
            EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(at - QPoint(3, 3), QSize(5, 7)), skinColor("kTheme_l_kline_price")));
            // A day border, just under the top edge (the shaded area may lie over it lower down).
            const int border = o.x() + int(pf.x() + pf.width() / 5);
            EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(border - 1, o.y() + int(h - pf.y() - pf.height()) + 3, 3, 3),
                                            skinColor("kTheme_l_kgrid_split"), 40));
            // Volume tags beside the bars.
            EXPECT_TRUE(f->leftTag(qv::kVolumeRowKeyBase) && f->leftTag(qv::kVolumeRowKeyBase)->isVisible());
            // No tips panel while the pointer is elsewhere.
            EXPECT_FALSE(f->tipsView() && f->tipsView()->isVisible());
            // A rising volume bar somewhere in the volume area.
            const QRect volume(o.x() + int(vf.x()), o.y() + int(h - vf.y() - vf.height()), int(vf.width()), int(vf.height()));
            EXPECT_TRUE(qvtest::hasColor(shot, volume, skinColor("kTheme_main_rise"), 30));
            // The superimposed line in its colour.
            const QRect plot(o.x() + int(pf.x()), o.y() + int(h - pf.y() - pf.height()), int(pf.width()), int(pf.height()));
            EXPECT_TRUE(qvtest::lineColorIn(shot, plot, f->priceLineColorForIndex(1), 60));
            // Five date labels under the columns.
            for (QVLabel* l : f->timeTipsLabels())
                EXPECT_FALSE(l->text().isEmpty());
        }
    }
}

TEST_F(FiveDayChartBackend, TheLastDayIsTheDaysTimeSharingAndFollowsPushes)
{
    restartAt("2026-12-17T10:30:00+08:00");
    if (HasFatalFailure())
        return;
    useSkin(QVSkinThemeManager::kWhiteSkinID);
    const QVStockItem stock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    KlineTimeChartSwitchView m(stock, 0, true, true, 0);
    m.resize(1200, 700);
    m.show();
    m.reloadData();
    ASSERT_TRUE(waitFor([&] { return m.timeEntity() && m.timeEntity()->records.size() > 30; }, 60000));
    const auto minutes = m.timeEntity()->records;
    m.tabMenu()->selectSeg(1);
    ASSERT_EQ(m.chartViewType(), 1);
    ASSERT_TRUE(waitFor([&] { return drawn(m); }, 60000));
    QVFiveDayTimeChart* f = chartOf(m);
    const auto& last = f->timeChartEntity()->fiveDayRecords.last()->records;
    // Every minute the time-sharing chart had, except the running one, is the same minute here.
    ASSERT_GE(last.size(), minutes.size() - 1);
    for (qsizetype i = 0; i + 1 < minutes.size(); ++i) {
        EXPECT_EQ(last[i]->timestamp, minutes[i]->timestamp) << i;
        EXPECT_EQ(qv::textDoubleValue(last[i]->price), qv::textDoubleValue(minutes[i]->price)) << i;
        EXPECT_EQ(qv::textLongLongValue(last[i]->volume), qv::textLongLongValue(minutes[i]->volume)) << i;
    }
    // Live: the newest minute follows the pushes and the host asks for new minutes.
    ASSERT_TRUE(f->orderedItem());
    const QString before = f->timeChartEntity()->fiveDayRecords.last()->records.last()->price;
    const qsizetype count = f->timeChartEntity()->fiveDayRecords.last()->records.size();
    EXPECT_TRUE(waitFor(
        [&] {
            const auto& day = f->timeChartEntity()->fiveDayRecords.last()->records;
            return day.size() > count || day.last()->price != before;
        },
        90000));
}

} // namespace fivedaybackendtest

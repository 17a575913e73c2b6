// The depth distribution chart drawn in both skins: the bid curve's fill on the left, the ask
// curve's on the right, the crosshair on the point under the mouse; kept as pictures.
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/QVDepthTradeDisChartVC.h"
#include "tests/support/WidgetProbe.h"

#include <gtest/gtest.h>

namespace {

FiveLevModel level(double price, qint64 quantity)
{
    FiveLevModel m;
    m.price = QString::number(price, 'f', 2);
    m.aggregateQuantity = QString::number(quantity);
    return m;
}

TEST(QVDepthTradeDisChartVC, CurvesAndCrosshairInBothSkins)
{
    QList<FiveLevModel> bids, asks;
    for (int i = 0; i < 30; ++i) {
        bids << level(180.00 - 0.05 * i, 100 + (i * 37) % 400);
        asks << level(180.05 + 0.05 * i, 100 + (i * 53) % 400);
    }
    for (int s : {0, 1}) {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(s);
        SCOPED_TRACE(s ? "dark" : "white");
        QVDepthTradeDisChartVC chart;
        chart.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        chart.resize(480, 200);
        chart.show();
        chart.updateDepthTradeDisChartData(bids, asks);
        const auto& series = chart.series();
        ASSERT_EQ(series.bids.size(), 30);
        chart.mouseAt(series.asks[10].at);
        EXPECT_EQ(chart.crossIndex(), 30 + 10);
        const QImage image = qvtest::saveShot(chart, QStringLiteral("depth_distribution_%1.png").arg(s ? "dark" : "white"));
        // Fills just above the base line: bids left of the middle, asks right of it.
        const int row = chart.height() - 24;
        EXPECT_TRUE(qvtest::hasColor(image, QRect(60, row, 100, 2), qv::skinColor(QStringLiteral("kTheme_Bid_Chart")), 40));
        EXPECT_TRUE(qvtest::hasColor(image, QRect(300, row, 100, 2), qv::skinColor(QStringLiteral("kTheme_Ask_Chart")), 40));
        EXPECT_FALSE(qvtest::hasColor(image, QRect(300, row, 100, 2), qv::skinColor(QStringLiteral("kTheme_Bid_Chart")), 4));
        // The crosshair's vertical line through the hit point.
        const int x = int(series.asks[10].at.x());
        EXPECT_GT(qvtest::countColor(image, QRect(x - 1, 20, 3, 100), qv::skinColor(QStringLiteral("kTheme_l_cross")), 30), 10);
    }
}

} // namespace

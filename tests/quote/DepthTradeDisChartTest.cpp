// The depth distribution chart drawn in both skins: the bid curve's fill on the left, the ask
// curve's on the right, the crosshair on the point under the mouse; kept as pictures.
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/QVDepthTradeDisChartVC.h"
#include "tests/support/WidgetProbe.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>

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

// The end prices under the base line never run into each other, whatever the book's shape: a
// side of one level, both best prices a tick apart, a narrow chart.
TEST(QVDepthTradeDisChartVC, EndPricesStandApartAndWhole)
{
    struct Case {
        const char* what;
        int width;
        QList<FiveLevModel> bids, asks;
    };
    QList<FiveLevModel> manyBids, manyAsks, farAsks;
    for (int i = 0; i < 40; ++i) {
        manyBids << level(189.13 - 0.01 * i, 100);
        manyAsks << level(189.14 + 0.01 * i, 100);
        farAsks << level(189.14 + 1.5 * i, 100);
    }
    const Case cases[] = {
        {"one bid level beside a deep ask side", 320, {level(189.13, 500)}, farAsks},
        {"one ask level beside a deep bid side", 320, manyBids, {level(189.14, 500)}},
        {"one level each", 320, {level(189.13, 500)}, {level(189.14, 300)}},
        {"deep sides a tick apart", 320, manyBids, manyAsks},
        {"a narrow chart", 120, manyBids, manyAsks},
        {"bids only", 320, manyBids, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVDepthTradeDisChartVC chart;
        chart.resize(c.width, 160);
        chart.updateDepthTradeDisChartData(c.bids, c.asks);
        QFont f = chart.font();
        qv::setFontPixels(f, 10);
        const QFontMetricsF fm(f);
        const auto labels = chart.priceLabels();
        ASSERT_FALSE(labels.isEmpty());
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const auto& [r, text] = labels[i];
            EXPECT_GE(r.width(), fm.horizontalAdvance(text)) << text.toStdString();
            EXPECT_GE(r.left(), 0);
            EXPECT_LE(r.right(), c.width);
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_FALSE(r.intersects(labels[j].first)) << text.toStdString() << " over " << labels[j].second.toStdString();
        }
        // The best bid comes first and stays.
        EXPECT_EQ(labels.first().second, c.bids.first().price);
    }
}

} // namespace

// The quantity labels of the grid stay readable where a curve's fill covers them: the deep bid
// side fills the left edge up to the top line, under all three labels.
TEST(QVDepthTradeDisChartVC, QuantityLabelsAreDrawnOverTheFill)
{
    QList<FiveLevModel> bids, asks;
    for (int i = 0; i < 40; ++i) {
        bids << level(180.00 - 0.05 * i, 40000);
        asks << level(180.05 + 0.05 * i, 1000);
    }
    for (int s : {0, 1}) {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(s);
        SCOPED_TRACE(s ? "dark" : "white");
        QVDepthTradeDisChartVC chart;
        chart.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        chart.resize(404, 160);
        chart.show();
        chart.updateDepthTradeDisChartData(bids, asks);
        const QImage image = chart.grab().toImage();
        const QColor text = qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value"));
        const QColor fill = qv::skinColor(QStringLiteral("kTheme_Bid_Chart"));
        // Each label's box: 50 x 20 from x = 5, its line 20 + i x (H - 36) / 3 above the bottom.
        const double plot = chart.height() - 20 - 16;
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const int top = int(chart.height() - (20 + i * plot / 3) - 5);
            const QRect box(5, top, 50, 20);
            ASSERT_TRUE(qvtest::hasColor(image, box, fill, 40)) << "the fill reaches the label";
            EXPECT_GT(qvtest::countColor(image, box, text, 40), 8) << "the label is hidden under the fill";
        }
    }
}

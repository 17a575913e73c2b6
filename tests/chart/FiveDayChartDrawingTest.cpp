// Drawings on the five-day chart: a segment placed with the mouse on two days, its spots naming
// day and minute, the stroke painted in both skins, and the drawing dropped from view once its
// day has left the five days.
#include "chart/drawing/QVDrawLayer.h"
#include "chart/drawing/QVDrawView.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/model/FiveDayDrawMapping.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/WidgetProbe.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

namespace fivedaydrawingtest {

// Five days of 200 minutes from 09:30, starting on December `firstDay`, around 10.
std::shared_ptr<KLineChartEntity> fddEntity(int firstDay)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("00700.HK"));
    model->setDataType(QStringLiteral("10000"));
    model->setMarketType(0);
    model->setStockType(3);
    model->setPreClosePrice(QStringLiteral("10"));
    entity->stockModel = model;
    entity->entityType = 1;
    for (int d = firstDay; d < firstDay + 5; ++d) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->date = QStringLiteral("202612%1").arg(d);
        day->yClose = QStringLiteral("10");
        for (int i = 0; i < 200; ++i) {
            auto r = std::make_shared<TimeChartRecordEntity>();
            const int t = 9 * 60 + 30 + i;
            const QDateTime at(QDate(2026, 12, d), QTime(t / 60, t % 60), QTimeZone(8 * 3600));
            r->timestamp = QString::number(at.toMSecsSinceEpoch());
            r->date = QStringLiteral("12/%1 %2:%3").arg(d).arg(t / 60, 2, 10, QLatin1Char('0')).arg(t % 60, 2, 10, QLatin1Char('0'));
            r->price = QString::number(10 + 0.3 * std::sin((i + d * 7) / 9.0), 'f', 2);
            r->avgPrice = QStringLiteral("10.000");
            r->volume = QString::number(1000 + (i * 37) % 900);
            day->records << r;
        }
        entity->fiveDayRecords << day;
    }
    return entity;
}

class FiveDayChartDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserModel::resetForTesting();
        qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setPreferenceValue(QVariant(), QString::fromLatin1(QVKDrawItem::kDrawPreKey));
        chart = std::make_unique<QVFiveDayTimeChart>();
        // Wide enough that every minute of the five days has a pixel column of its own (330 x 5).
        chart->resize(1800, 500);
        chart->show();
        chart->drawFiveDayTimeChart(fddEntity(10), true, true);
        layer = QVDrawLayer::installOnFiveDayChart(chart.get());
        layer->setSecurity(QStringLiteral("00700.HK"), QStringLiteral("10000"), 1);
        layer->setDrawDragFinishedBlock([this] { ++finished; });
        (void)qvtest::renderWidget(*chart);
    }
    void TearDown() override
    {
        chart.reset();
        qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
    QPoint minute(qsizetype day, qsizetype m, double price) const
    {
        return chart->pointForMinute(day, m, price).value_or(QPointF()).toPoint();
    }

    std::unique_ptr<QVFiveDayTimeChart> chart;
    QVDrawLayer* layer = nullptr;
    int finished = 0;
};

TEST_F(FiveDayChartDrawing, ASegmentIsPlacedOnTwoDaysAndPaintedInBothSkins)
{
    EXPECT_EQ(QVDrawLayer::installOnFiveDayChart(chart.get()), layer) << "one layer per chart";
    const auto item = layer->addDrawingForTool(QVKDrawItem::kSegment);
    (void)qvtest::renderWidget(*chart);
    const QPoint from = minute(1, 40, 10.2);
    const QPoint to = minute(3, 150, 9.8);
    QTest::mouseClick(chart.get(), Qt::LeftButton, {}, from);
    QTest::mouseClick(chart.get(), Qt::LeftButton, {}, to);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(item->spotsArray.size(), 2);
    // Day date followed by the minute's date; the price to a cent of the click.
    EXPECT_EQ(item->spotsArray[0].x(), "2026121112/11 10:10");
    EXPECT_EQ(item->spotsArray[1].x(), "2026121312/13 12:00");
    EXPECT_NEAR(std::stod(item->spotsArray[0].y()), 10.2, 0.01);
    EXPECT_NEAR(std::stod(item->spotsArray[1].y()), 9.8, 0.01);
    EXPECT_EQ(item->spotsCoords[1].index, 3 * qv::kFiveDayIndexStride + 150);
    // A click right of today's last minute lands on that minute; the half-placed drawing goes at
    // the clean-up.
    const auto late = layer->addDrawingForTool(QVKDrawItem::kSegment);
    (void)qvtest::renderWidget(*chart);
    const QRectF frame = layer->host().drawViewFrame();
    QTest::mouseClick(chart.get(), Qt::LeftButton, {}, QPoint(int(frame.right()) - 2, int(frame.center().y())));
    ASSERT_EQ(late->spotsArray.size(), 1);
    EXPECT_EQ(late->spotsArray[0].x(), "2026121412/14 12:49");
    layer->cleanDrawingViews();
    ASSERT_EQ(layer->drawItems().size(), 1);

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        chart->reloadData();
        const char* name = skin == QVSkinThemeManager::kWhiteSkinID ? "white" : "dark";
        const QImage shot = qvtest::saveShot(*chart, QStringLiteral("five_day_drawing_segment_%1.png").arg(QLatin1String(name)));
        // The stroke in the drawing's red at a third and at two thirds of the way.
        for (double t : {1.0 / 3, 2.0 / 3}) {
            const QPoint p = from + (to - from) * t;
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(p - QPoint(3, 3), QSize(7, 7)), QColor(255, 0, 0), 60)) << name << t;
        }
        // Nothing red far off the segment, above it in the first day.
        const QPoint off = minute(0, 100, 10.25);
        EXPECT_FALSE(qvtest::hasColor(shot, QRect(off - QPoint(3, 3), QSize(7, 7)), QColor(255, 0, 0), 30)) << name;
    }
}

TEST_F(FiveDayChartDrawing, ADrawingWhoseDayLeftIsNoLongerShown)
{
    const auto item = layer->addDrawingForTool(QVKDrawItem::kSegment);
    (void)qvtest::renderWidget(*chart);
    QTest::mouseClick(chart.get(), Qt::LeftButton, {}, minute(0, 20, 10.1));
    QTest::mouseClick(chart.get(), Qt::LeftButton, {}, minute(0, 120, 9.9));
    ASSERT_EQ(item->spotsArray.size(), 2);
    EXPECT_TRUE(layer->viewForItem(item.get()));
    // The next day comes in: the 10th leaves, the drawing's spots stay as they were.
    const std::string first = item->spotsArray[0].x();
    chart->drawFiveDayTimeChart(fddEntity(11), true, true);
    EXPECT_FALSE(layer->viewForItem(item.get()));
    EXPECT_EQ(item->spotsArray[0].x(), first);
    const QImage shot = qvtest::renderWidget(*chart);
    const QPoint mid = minute(0, 70, 10.0);
    EXPECT_FALSE(qvtest::hasColor(shot, QRect(mid - QPoint(3, 3), QSize(7, 7)), QColor(255, 0, 0), 30));
    // Without days there is no view at all.
    chart->drawFiveDayTimeChart(std::make_shared<KLineChartEntity>(), true, true);
    EXPECT_TRUE(layer->drawViews().empty());
}

} // namespace fivedaydrawingtest

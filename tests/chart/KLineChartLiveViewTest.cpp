// The K-line chart's newest bar on the widget: a pushed quote folds into the last bar and the
// redraw it brings shows the new values, also in the crosshair's tips box and value label while
// the pointer rests on that bar.
#include "chart/kline/QVKLineTipsView.h"
#include "chart/kline/QVKlineChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/push.pb.h"
#include "tests/chart/ChartSkin.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace klinechartliveviewtest {

class RecordingPort : public qv::KlineLivePort {
public:
    QStringList subscribed;
    void subscribe(const QVStockItem& item) override { subscribed << item.securityCode(); }
    void unsubscribe(const QVStockItem&) override {}
    void reqBaseStockInfo(const QString&, const QString&) override {}
};

// 120 day bars of 00700.HK, the newest one the day in progress.
std::shared_ptr<KLineChartEntity> dayChart()
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->initWithCode(QStringLiteral("00700.HK"), QStringLiteral("00700"), QStringLiteral("10000"));
    model->setMarketType(0);
    model->setStockType(3);
    entity->stockModel = model;
    entity->entityType = 2;
    for (int i = 0; i < 120; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        const double open = 300 + (i % 9) * 2;
        const double close = open + ((i % 2) ? 3 : -3);
        b->yClose = QString::number(open, 'f', 3);
        b->open = QString::number(open, 'f', 3);
        b->price = QString::number(close, 'f', 3);
        b->high = QString::number(std::max(open, close) + 2, 'f', 3);
        b->low = QString::number(std::min(open, close) - 2, 'f', 3);
        b->volume = QStringLiteral("1000000");
        b->amount = QStringLiteral("300000000");
        b->date = QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        b->timestamp = QString::number(QDateTime(QDate(2026, 1, 1).addDays(i), QTime(16, 0)).toMSecsSinceEpoch());
        entity->records.append(b);
    }
    return entity;
}

// The day chart shown at 900 x 560 with the lasting crosshair switched on.
std::shared_ptr<KLineChartEntity> showWithLastingCrosshair(QVKlineChart& chart)
{
    chart.liveBar().setPort(std::make_shared<RecordingPort>());
    chart.resize(900, 560);
    chart.show();
    const std::shared_ptr<KLineChartEntity> entity = dayChart();
    chart.drawKLineChart(entity, false);
    chart.reloadLimitData();
    chart.updateTipsLine(true);
    return entity;
}

void move(QVKlineChart& chart, const QPointF& at)
{
    QMouseEvent e(QEvent::MouseMove, at, chart.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &e);
}

TEST(KLineChartLive, APushRedrawsTheNewestBarAndTheTipsOfTheBarUnderTheCrosshair)
{
    UserModel::currentUser().marketPermission() = QVMarketPermission();
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);

    QVKlineChart chart;
    auto port = std::make_shared<RecordingPort>();
    chart.liveBar().setPort(port);
    chart.resize(900, 560);
    chart.show();
    const std::shared_ptr<KLineChartEntity> entity = dayChart();
    chart.drawKLineChart(entity, false);
    chart.reloadLimitData();
    ASSERT_EQ(port->subscribed, QStringList{QStringLiteral("00700.HK")});
    ASSERT_TRUE(chart.liveBar().orderedItem());

    // The pointer rests on the newest bar with the crosshair on.
    chart.updateTipsLine(true);
    const qsizetype last = entity->records.size() - 1;
    const std::optional<double> x = chart.viewportXOfBar(last);
    ASSERT_TRUE(x);
    move(chart, QPointF(*x, 200));
    ASSERT_TRUE(chart.crosshairShown());
    ASSERT_EQ(chart.tipsRecord(), entity->records.last());
    QVKLineTipsView* tips = chart.tipsView();
    ASSERT_TRUE(tips);
    const QString valueBefore = chart.crosshairValueLabel()->lblText()->text();

    // A trade far above the visible bars: the bar's close, high and volume follow, and the
    // redraw (the first push draws at once) shows them in the tips box; the price range grows,
    // so the value at the resting pointer's height changes too.
    StatisticsNotify push;
    push.set_stockcode("00700.HK");
    push.set_lastprice("399.800");
    push.set_high("400.000");
    push.set_low("290.000");
    push.set_volume("2345678");
    push.set_turnover("812345678");
    chart.liveBar().pushCallback(push);

    const auto& bar = static_cast<const KLineChartRecordEntity&>(*entity->records.last());
    EXPECT_EQ(bar.price, QStringLiteral("399.800"));
    EXPECT_EQ(bar.high, QStringLiteral("400.000"));
    EXPECT_EQ(bar.volume, QStringLiteral("2345678"));
    EXPECT_GE(chart.visiblePriceRange().maxValue, 400.0);
    EXPECT_EQ(tips->valueLabels()[1]->text(), QStringLiteral("400.000"));
    EXPECT_EQ(tips->valueLabels()[3]->text(), QStringLiteral("399.800"));
    EXPECT_EQ(tips->valueLabels()[6]->text(), QStringLiteral("234.6万"));
    EXPECT_NE(chart.crosshairValueLabel()->lblText()->text(), valueBefore);
    // The crosshair stays on the newest bar.
    EXPECT_EQ(chart.tipsRecord(), entity->records.last());
    EXPECT_NEAR(chart.crosshairViewportPoint().x(), *x, 1);
}

// The value label on the axis and the date label under the crosshair read on their tag in both
// skins, also after a switch while they are shown.
TEST(KLineChartLive, TheCrosshairsAxisTagsReadInBothSkins)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVKlineChart chart;
    const std::shared_ptr<KLineChartEntity> entity = showWithLastingCrosshair(chart);
    move(chart, QPointF(*chart.viewportXOfBar(entity->records.size() - 3), 200));
    ASSERT_TRUE(chart.crosshairShown());
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID,
                           QVSkinThemeManager::kWhiteSkinID}) {
        qvtest::useSkin(skin);
        QCoreApplication::processEvents();
        const QColor tag = qvtest::skinColor("kTheme_kline_cross_bg");
        const QColor value = chart.crosshairValueLabel()->lblText()->textColor();
        const QColor date = chart.crosshairDateLabel()->textColor();
        EXPECT_GE(qv::contrastRatio(value, tag), 3.0) << skin << " " << value.name().toStdString() << " on " << tag.name().toStdString();
        EXPECT_GE(qv::contrastRatio(date, tag), 3.0) << skin << " " << date.name().toStdString() << " on " << tag.name().toStdString();
        EXPECT_FALSE(chart.crosshairValueLabel()->lblText()->text().isEmpty());
    }
}

// Leaving the chart takes the crosshair's tips box and axis tags away; coming back brings them
// again with the lines, filled from the bar under the pointer.
TEST(KLineChartLive, TheTipsBoxAndAxisTagsComeBackWhenThePointerReturns)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVKlineChart chart;
    const std::shared_ptr<KLineChartEntity> entity = showWithLastingCrosshair(chart);
    const QPointF at(*chart.viewportXOfBar(entity->records.size() - 5), 220);
    move(chart, at);
    ASSERT_TRUE(chart.tipsView() && chart.tipsView()->isVisible());

    QCursor::setPos(chart.viewport()->mapToGlobal(QPoint(-300, -300)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    ASSERT_EQ(chart.tipsView(), nullptr);
    ASSERT_FALSE(chart.crosshairShown());

    QEnterEvent enter(at, at, chart.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(&chart, &enter);
    move(chart, at);
    EXPECT_TRUE(chart.crosshairShown());
    ASSERT_TRUE(chart.tipsView());
    EXPECT_TRUE(chart.tipsView()->isVisible());
    ASSERT_TRUE(chart.crosshairValueLabel());
    EXPECT_TRUE(chart.crosshairValueLabel()->isVisible());
    EXPECT_FALSE(chart.crosshairValueLabel()->lblText()->text().isEmpty());
    ASSERT_TRUE(chart.crosshairDateLabel());
    EXPECT_EQ(chart.crosshairDateLabel()->text(), entity->records[entity->records.size() - 5]->date);
    EXPECT_EQ(chart.tipsView()->lblTime()->text(), entity->records[entity->records.size() - 5]->date);
}

} // namespace klinechartliveviewtest

// The K-line chart view: the document and the user's place across reloads, zoom by keys, paging
// near the left end, and a painted day chart in both skins.
#include "chart/kline/QVKlineChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/QVTechIdxRequestHandler.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/TestEnvironment.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace klinechartviewtest {

// A day chart of n bars: a deterministic walk around 300 with rising and falling days.
std::shared_ptr<KLineChartEntity> dayChart(int n, int firstDay = 0, const char* code = "00700")
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QString::fromLatin1(code));
    model->setMarketType(0);
    model->setStockType(3);
    entity->stockModel = model;
    entity->entityType = 2;
    double close = 300;
    for (int i = 0; i < n; ++i) {
        const int day = firstDay + i;
        const double open = close;
        close = open * (1 + 0.02 * std::sin(day * 0.7) + 0.004 * std::cos(day * 1.3));
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->yClose = QString::number(open, 'f', 2);
        b->open = QString::number(open, 'f', 2);
        b->price = QString::number(close, 'f', 2);
        b->high = QString::number(std::max(open, close) * 1.01, 'f', 2);
        b->low = QString::number(std::min(open, close) * 0.99, 'f', 2);
        b->volume = QString::number(1000000 + (day % 7) * 150000);
        b->date = QDate(2020, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
        entity->records.append(b);
    }
    return entity;
}

struct Host : QVKlineChartProtocol {
    int olderWanted = 0;
    double level = 0;
    std::shared_ptr<QVChartRecord> overlayRecord;
    void kLineChartDidScrollToLeftTop(QVKlineChart*) override { ++olderWanted; }
    void kLineChartKlineLvlDidChanged(QVKlineChart*, double l) override { level = l; }
    void fsKChartUpdateMaValue(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record) override
    {
        overlayRecord = record;
    }
};

// An 800 x 500 chart of 400 day bars that reports to a host, shown with the newest bars.
struct HostedChart {
    Host host;
    QVKlineChart chart;
    std::shared_ptr<KLineChartEntity> entity = dayChart(400);

    HostedChart()
    {
        chart.setChartDelegate(&host);
        chart.resize(800, 500);
        chart.show();
        chart.drawKLineChart(entity, false);
        chart.reloadLimitData();
    }
};

TEST(QVKlineChartView, TheDocumentKeepsTheUsersPlace)
{
    QVKlineChart chart;
    chart.resize(1000, 600);
    chart.show();
    chart.setScaleTagsType(2);
    chart.drawKLineChart(dayChart(300), false);
    chart.reloadLimitData();
    // 300 bars at level 4 with the percentage axis: 1800 + 6 + 68 + 24, the newest bars in view.
    EXPECT_DOUBLE_EQ(chart.rightMargin(), 68);
    EXPECT_DOUBLE_EQ(chart.orgDocumentWidth(), 1898);
    EXPECT_EQ(chart.contentOffset().x(), 1898 - chart.viewport()->width());
    EXPECT_EQ(chart.visibleBarFramesRange().location + chart.visibleBarFramesRange().length, 300u);

    // 500 older bars prepended: the same bars stay on screen.
    const int before = chart.contentOffset().x();
    const auto firstShown = chart.visibleBarFramesRange().location;
    auto longer = dayChart(800, -500);
    chart.drawKLineChart(longer, false);
    chart.reloadLimitData();
    EXPECT_EQ(chart.contentOffset().x(), before + 3000);
    EXPECT_EQ(chart.visibleBarFramesRange().location, firstShown + 500);
}

TEST(QVKlineChartView, BarsLoadedBeforeTheChartHasItsSizeShowTheNewest)
{
    // A chart restored with a page gets its bars before its first layout: nothing fits yet, so
    // no bar was ever in view. Once it has its size (and when older bars come in after that)
    // the newest bars stand at the right edge, as on a chart that had its size first.
    struct Case {
        QSize early;
        bool olderAfter;
    };
    for (const Case& c : {Case{QSize(100, 30), false}, Case{QSize(0, 0), false}, Case{QSize(100, 30), true}}) {
        QVKlineChart chart;
        chart.resize(c.early);
        chart.drawKLineChart(dayChart(300), true);
        chart.reloadLimitData();
        chart.resize(1000, 600);
        chart.show();
        QCoreApplication::sendPostedEvents();
        chart.reloadLimitData();
        EXPECT_EQ(chart.visibleBarFramesRange().location + chart.visibleBarFramesRange().length, 300u)
            << c.early.width() << "x" << c.early.height();
        if (c.olderAfter) {
            const auto firstShown = chart.visibleBarFramesRange().location;
            chart.drawKLineChart(dayChart(800, -500), true);
            chart.reloadLimitData();
            EXPECT_EQ(chart.visibleBarFramesRange().location, firstShown + 500);
        }
    }
}

TEST(QVKlineChartView, KeysZoomAndTheLeftEndAsksForOlderBars)
{
    HostedChart hosted;
    Host& host = hosted.host;
    QVKlineChart& chart = hosted.chart;
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &up);
    EXPECT_DOUBLE_EQ(chart.kLineLvl(), 5);
    EXPECT_DOUBLE_EQ(host.level, 5);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &down);
    QCoreApplication::sendEvent(&chart, &down);
    EXPECT_DOUBLE_EQ(chart.kLineLvl(), 3);
    // The indicator request handler is the chart's own, made once.
    EXPECT_EQ(chart.idxReqHandler(), chart.idxReqHandler());
    EXPECT_EQ(chart.idxReqHandler()->parent(), &chart);
    // Bad levels are clamped.
    chart.setKLineLvl(12);
    EXPECT_DOUBLE_EQ(chart.kLineLvl(), 10);
    chart.setKLineLvl(0);
    EXPECT_DOUBLE_EQ(chart.kLineLvl(), 4);
    chart.reloadLimitData();

    // Scrolling near the left end asks for older bars only with the pointer inside.
    chart.setContentOffset(QPoint(100, 0));
    EXPECT_EQ(host.olderWanted, 0);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(&chart, &enter);
    chart.setContentOffset(QPoint(50, 0));
    EXPECT_GE(host.olderWanted, 1);
}

TEST(QVKlineChartView, AnEmptyEntityOrBarsWithoutAHighDrawNothing)
{
    QVKlineChart chart;
    chart.resize(600, 400);
    chart.show();
    auto entity = dayChart(5);
    for (auto& r : entity->records)
        r->high = QStringLiteral("0");
    chart.drawKLineChart(entity, false);
    chart.reloadLimitData();
    EXPECT_TRUE(chart.kLineEntity()->records.isEmpty());
    EXPECT_FALSE(chart.visibleBarFramesRange().found());
    const QImage shot = chart.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    // Nothing to scale: the axis shows no made-up figures (a range of a hundredth around 0).
    EXPECT_EQ(chart.axisLayout().shownTags(), 0);
    chart.drawKLineChart(std::make_shared<KLineChartEntity>(), false);
    chart.reloadLimitData();
    EXPECT_EQ(chart.axisLayout().shownTags(), 0) << "a share that has not traded yet";
    // Bars bring the figures.
    chart.drawKLineChart(dayChart(30), false);
    chart.reloadLimitData();
    EXPECT_GT(chart.axisLayout().shownTags(), 2);
}

TEST(QVKlineChartView, ADayChartPaintsItsCandlesAndExtremesInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        QVKlineChart chart;
        chart.resize(1200, 600);
        chart.show();
        chart.drawKLineChart(dayChart(150), false);
        chart.reloadLimitData();
        const QImage shot = qvtest::saveShot(chart, QStringLiteral("kline-day-%1.png").arg(skin));
        const QRect price = chart.viewport()->rect().adjusted(0, 0, -60, -20);
        EXPECT_TRUE(qvtest::hasColor(shot, price, qvtest::skinColor("kTheme_main_rise"))) << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, price, qvtest::skinColor("kTheme_main_fall"))) << skin;
        // The highest label stands beside the highest bar.
        const auto& range = chart.visiblePriceRange();
        ASSERT_GE(range.maxValueIndex, 0);
        const auto barX = chart.viewportXOfBar(qsizetype(chart.visibleBarFramesRange().location) + range.maxValueIndex);
        ASSERT_TRUE(barX);
        const QRectF label = chart.highestLabelRect();
        ASSERT_FALSE(label.isEmpty());
        EXPECT_LT(std::min(std::abs(label.left() - *barX), std::abs(label.right() - *barX)), 40);
        EXPECT_LT(label.top(), 40); // near the top of the price area
        // Axis tags are laid out in the column on the right.
        EXPECT_GT(chart.axisLayout().shownTags(), 2);
    }
}

// The indicator overlay bar lies over the top of the price area once it has more than one row
// (a superimposed security, several main indicators): the highest price steps out from under it
// and is read whole below it; with the bar gone it goes back beside its bar.
TEST(QVKlineChartView, TheHighestPriceStepsOutFromUnderTheOverlayBar)
{
    QWidget host;
    host.resize(1200, 600);
    QVKlineChart chart(true, &host);
    chart.setGeometry(host.rect());
    QWidget cover(&host);
    cover.setGeometry(0, 0, 1000, 41);
    cover.setAutoFillBackground(true);
    cover.raise();
    chart.setCoveringView(&cover);
    host.show();
    chart.drawKLineChart(dayChart(150), false);
    chart.reloadLimitData();
    const auto coverInViewport = [&] {
        return QRect(chart.viewport()->mapFrom(&host, cover.pos()), cover.size());
    };
    const auto label = [&] {
        chart.viewport()->repaint();
        return chart.highestLabelRect();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !label().isEmpty(); }, qvtest::deadlineMs(5000)));
    EXPECT_FALSE(label().intersects(QRectF(coverInViewport()))) << "under the bar";
    EXPECT_GE(label().top(), coverInViewport().bottom() + 1);
    EXPECT_LT(label().top(), coverInViewport().bottom() + 8) << "just below the bar";

    cover.hide();
    EXPECT_LT(label().top(), coverInViewport().bottom()) << "beside its bar again";
}

TEST(QVKlineChartView, TheOverlayBarShowsTheNewestVisibleBarAtEveryRedrawWithThePointerOutside)
{
    HostedChart hosted;
    const Host& host = hosted.host;
    QVKlineChart& chart = hosted.chart;
    const auto& entity = hosted.entity;
    const auto lastVisible = [&] {
        const auto& r = chart.visibleBarFramesRange();
        return entity->records[qsizetype(r.location + r.length) - 1];
    };
    EXPECT_EQ(host.overlayRecord, entity->records.constLast());
    // Scrolled back: the bar at the right edge, not the newest one; and again after a zoom.
    for (const int x : {600, 120}) {
        chart.setContentOffset(QPoint(x, 0));
        ASSERT_TRUE(host.overlayRecord);
        EXPECT_EQ(host.overlayRecord, lastVisible()) << x;
        EXPECT_NE(host.overlayRecord, entity->records.constLast()) << x;
    }
    chart.setKLineLvl(2);
    chart.reloadLimitData();
    EXPECT_EQ(host.overlayRecord, lastVisible());
}

// With the crosshair switched off the pointer over the chart changes nothing: a scroll still shows
// the bar at the right edge in the overlay bar. With the crosshair on, the bar under it.
TEST(QVKlineChartView, WithTheCrosshairOffTheOverlayBarFollowsTheRightEdgeUnderThePointerToo)
{
    HostedChart hosted;
    const Host& host = hosted.host;
    QVKlineChart& chart = hosted.chart;
    const auto& entity = hosted.entity;
    const auto lastVisible = [&] {
        const auto& r = chart.visibleBarFramesRange();
        return entity->records[qsizetype(r.location + r.length) - 1];
    };
    const QPointF at(300, 200);
    QMouseEvent move(QEvent::MouseMove, at, chart.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    chart.updateTipsLine(false);
    QCoreApplication::sendEvent(chart.viewport(), &move);
    for (const int x : {600, 120}) {
        chart.setContentOffset(QPoint(x, 0));
        ASSERT_TRUE(host.overlayRecord);
        EXPECT_EQ(host.overlayRecord->date, lastVisible()->date) << x;
    }
    chart.updateTipsLine(true);
    QCoreApplication::sendEvent(chart.viewport(), &move);
    ASSERT_TRUE(chart.tipsRecord());
    EXPECT_EQ(host.overlayRecord, chart.tipsRecord());
    chart.setContentOffset(QPoint(300, 0));
    chart.viewport()->grab();
    EXPECT_EQ(host.overlayRecord, chart.tipsRecord());
    EXPECT_NE(host.overlayRecord, lastVisible());
}

} // namespace klinechartviewtest

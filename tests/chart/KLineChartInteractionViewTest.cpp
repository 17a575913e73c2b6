// The K-line chart's interaction on the widget: crosshair and tips by mouse and keys, hand panning,
// double clicks, range zoom and range statistics with the mask, event icons, trade tags,
// superimposed securities, and the trade tag marker.
#include "chart/KTimeTradeInfoView.h"
#include "chart/kline/QVExtentMaskView.h"
#include "chart/kline/QVKLineTipsView.h"
#include "chart/kline/QVKlineChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/ChartEventVos.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/RepurchaseDataVo.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/TestEnvironment.h"
#include "ui/controls/QVLabel.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace klineinteractionviewtest {

std::shared_ptr<KLineChartEntity> dayChart(int n, double start = 300, const char* code = "00700", qint64 stockType = 3)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QString::fromLatin1(code));
    model->setMarketType(0);
    model->setStockType(stockType);
    entity->stockModel = model;
    entity->entityType = 2;
    double close = start;
    for (int i = 0; i < n; ++i) {
        const double open = close;
        close = open * (1 + 0.02 * std::sin(i * 0.7) + 0.004 * std::cos(i * 1.3));
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->yClose = QString::number(open, 'f', 2);
        b->open = QString::number(open, 'f', 2);
        b->price = QString::number(close, 'f', 2);
        b->high = QString::number(std::max(open, close) * 1.01, 'f', 2);
        b->low = QString::number(std::min(open, close) * 0.99, 'f', 2);
        b->volume = QString::number(1000000 + (i % 7) * 150000);
        b->date = QDate(2020, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        entity->records.append(b);
    }
    return entity;
}

struct Host : QVKlineChartProtocol {
    int begins = 0, ends = 0, changes = 0, chooses = 0, closes = 0, hoverIns = 0, hoverOuts = 0, negatives = 0;
    int tagIns = 0, tagOuts = 0;
    bool takesDoubleClick = false;
    bool lastHandClose = false;
    qint64 lastKind = 0;
    std::shared_ptr<QVChartRecord> changed, doubleClicked;
    qv::Range chosen;
    void kLineChartBeginLongPressed(QVKlineChart*) override { ++begins; }
    void kLineChartEndLongPressed(QVKlineChart*) override { ++ends; }
    void kLineChartLongPressedChanged(QVKlineChart*, const std::shared_ptr<QVChartRecord>& r) override
    {
        ++changes;
        changed = r;
    }
    bool klineChartDidDoubleClickAtRecord(QVKlineChart*, const std::shared_ptr<QVChartRecord>& r) override
    {
        doubleClicked = r;
        return takesDoubleClick;
    }
    void klineChartDidChooseExtent(QVKlineChart*, const qv::Range& r) override
    {
        ++chooses;
        chosen = r;
    }
    void klineChartDidCloseExctent(QVKlineChart*, bool hand) override
    {
        ++closes;
        lastHandClose = hand;
    }
    void klineChartDidHoverIntoInfoMines(QVKlineChart*, const std::shared_ptr<QVChartRecord>&, qint64 kind,
                                         const QPoint&) override
    {
        ++hoverIns;
        lastKind = kind;
    }
    void klineChartDidHoverOutInfoMines(QVKlineChart*) override { ++hoverOuts; }
    void kLineLogCoordsValueNegative(QVKlineChart*) override { ++negatives; }
    int olderAsks = 0;
    void kLineChartDidScrollToLeftTop(QVKlineChart*) override { ++olderAsks; }
    int clicks = 0;
    bool takesClick = false;
    bool klineChartClickInfoMines(QVKlineChart*, const std::shared_ptr<QVChartRecord>&, qint64 kind) override
    {
        ++clicks;
        lastKind = kind;
        return takesClick;
    }
    void klineChartHoverInEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>&, const QRect&) override
    {
        ++tagIns;
    }
    void klineChartHoverOutEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>&) override { ++tagOuts; }
};

void move(QVKlineChart& chart, const QPointF& at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent e(QEvent::MouseMove, at, chart.viewport()->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &e);
}

bool send(QVKlineChart& chart, QEvent::Type type, const QPointF& at)
{
    QMouseEvent e(type, at, chart.viewport()->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart.viewport(), &e);
    return e.isAccepted();
}

void key(QVKlineChart& chart, Qt::Key k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &e);
}

// The viewport x of visible bar k (the bars are laid from the price area's left edge).
double barX(const QVKlineChart& chart, qsizetype k)
{
    return *chart.viewportXOfBar(qsizetype(chart.visibleBarFramesRange().location) + k);
}

struct Chart {
    Host host;
    QVKlineChart chart;
    std::shared_ptr<KLineChartEntity> entity;
    explicit Chart(int bars = 300, int width = 1000)
    {
        qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        chart.setChartDelegate(&host);
        chart.resize(width, 600);
        chart.show();
        // The window in its place before the pointer is mapped into it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart));
        entity = dayChart(bars);
        chart.drawKLineChart(entity, false);
        chart.reloadLimitData();
    }
};

TEST(KLineCrosshairView, FollowsThePointerSnapsAndFallsBackOnLeaving)
{
    Chart c;
    QVKlineChart& chart = c.chart;
    chart.updateTipsLine(true);
    const qsizetype n = qsizetype(chart.visibleBarFramesRange().length);
    ASSERT_GT(n, 50);

    // Within a bar width of bar 10's centre: that bar, its date and record.
    move(chart, QPointF(barX(chart, 10) + 4, 200));
    EXPECT_EQ(chart.visibleTipsIdx(), 10);
    EXPECT_TRUE(chart.crosshairShown());
    EXPECT_FALSE(chart.crosshairFree());
    EXPECT_EQ(c.host.begins, 1);
    const auto expected = c.entity->records[qsizetype(chart.visibleBarFramesRange().location) + 10];
    EXPECT_EQ(chart.tipsRecord(), expected);
    EXPECT_EQ(c.host.changed, expected);
    EXPECT_EQ(chart.crosshairDateLabel()->text(), expected->date);
    EXPECT_NEAR(chart.crosshairViewportPoint().x(), barX(chart, 10), 1);
    ASSERT_TRUE(chart.tipsView() && chart.tipsView()->isVisible());
    // The tips box moved to the right, away from the pointer near the left edge.
    EXPECT_GT(chart.tipsView()->geometry().x(), 500);
    // The value label sits on the axis beside the horizontal line.
    EXPECT_NEAR(chart.crosshairValueLabel()->geometry().center().y(), 200, 2);
    EXPECT_FALSE(chart.crosshairValueLabel()->lblText()->text().isEmpty());

    // Right of the newest bar the lines stay free; the tips show the newest visible bar.
    const double right = chart.areaFrames().priceFrame.right() - chart.contentOffset().x() - 3;
    move(chart, QPointF(right, 200));
    EXPECT_EQ(chart.visibleTipsIdx(), -1);
    EXPECT_TRUE(chart.crosshairFree());
    EXPECT_NEAR(chart.crosshairViewportPoint().x(), right, 1);
    EXPECT_EQ(chart.tipsRecord(), c.entity->records.last());
    // The tips box went left.
    EXPECT_LT(chart.tipsView()->geometry().x(), 10);

    // Over the date band the elements hide.
    move(chart, QPointF(300, chart.viewport()->height() - 5));
    EXPECT_FALSE(chart.crosshairShown());

    // Leaving for good: the elements go, the newest bar fills the tips, the owner hears of it.
    move(chart, QPointF(300, 200));
    QCursor::setPos(chart.viewport()->mapToGlobal(QPoint(-200, -200)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    EXPECT_FALSE(chart.crosshairShown());
    EXPECT_EQ(chart.tipsView(), nullptr);
    EXPECT_EQ(chart.visibleTipsIdx(), -1);
    EXPECT_EQ(chart.tipsRecord(), c.entity->records.last());
    EXPECT_EQ(c.host.ends, 1);

    // Switched off: nothing follows the pointer.
    chart.updateTipsLine(false);
    move(chart, QPointF(barX(chart, 5), 200));
    EXPECT_FALSE(chart.crosshairShown());
}

// The crosshair stays on the bar under it while the bars scroll, also after a page of older bars
// came in at the left (the bars on screen do not move, their indices do), and another security
// clears it.
TEST(KLineCrosshairView, TheHoveredBarKeepsTheCrosshairAcrossOlderBarsAndScrolls)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    Host host;
    QVKlineChart chart;
    chart.setChartDelegate(&host);
    chart.resize(1000, 600);
    chart.show();
    const std::shared_ptr<KLineChartEntity> all = dayChart(500);
    const auto withRecords = [&](const QList<std::shared_ptr<QVChartRecord>>& records) {
        auto e = std::make_shared<KLineChartEntity>();
        e->stockModel = all->stockModel;
        e->entityType = all->entityType;
        e->records = records;
        return e;
    };
    const auto newest = withRecords(all->records.mid(200));
    chart.drawKLineChart(newest, false);
    chart.reloadLimitData();
    chart.updateTipsLine(true);
    const double pitch = chart.barGeometry().pitch();
    // The bar the crosshair's index names in the shown records.
    const auto underCrosshair = [&]() -> std::shared_ptr<QVChartRecord> {
        const qsizetype i = qsizetype(chart.visibleBarFramesRange().location) + chart.visibleTipsIdx();
        const auto& records = chart.kLineEntity()->records;
        return chart.visibleTipsIdx() >= 0 && i < records.size() ? records[i] : nullptr;
    };
    const auto scrollBy = [&](int bars) {
        chart.setContentOffset(QPoint(chart.contentOffset().x() + int(bars * pitch), 0));
        chart.viewport()->grab(); // the paint that puts the crosshair back on its bar
    };
    move(chart, QPointF(barX(chart, 60), 200));
    const std::shared_ptr<QVChartRecord> hovered = chart.tipsRecord();
    ASSERT_TRUE(hovered);
    scrollBy(-3);
    ASSERT_EQ(chart.tipsRecord(), hovered) << "a scroll alone";
    ASSERT_EQ(underCrosshair(), hovered);
    const auto dateOf = [](const std::shared_ptr<QVChartRecord>& r) { return r ? r->date : QStringLiteral("none"); };

    // 200 older bars prepended: the same bars stay on screen, and a scroll still carries the bar.
    chart.drawKLineChart(withRecords(all->records), false);
    chart.reloadLimitData();
    chart.viewport()->grab();
    EXPECT_EQ(chart.tipsRecord(), hovered);
    for (const int bars : {-4, 2}) {
        scrollBy(bars);
        EXPECT_EQ(chart.tipsRecord(), hovered) << bars;
        EXPECT_EQ(chart.crosshairDateLabel()->text(), hovered->date) << bars;
        EXPECT_EQ(dateOf(underCrosshair()), hovered->date) << bars;
        EXPECT_EQ(dateOf(chart.kLineEntity()->records.value(chart.hoverRecordIdx())), hovered->date) << bars;
    }

    // Another security: the hovered bar is forgotten; the pointer resting on the chart takes the
    // new security's bar under it.
    const auto other = dayChart(500, 50, "00005");
    chart.drawKLineChart(other, false);
    chart.reloadLimitData();
    ASSERT_GE(chart.hoverRecordIdx(), 0);
    EXPECT_EQ(other->records.value(chart.hoverRecordIdx()), chart.tipsRecord());
    EXPECT_TRUE(other->records.contains(chart.tipsRecord()));
}

TEST(KLineCrosshairView, LeavingThroughTheMarginKeepsTheCrosshair)
{
    Chart c;
    c.chart.updateTipsLine(true);
    move(c.chart, QPointF(c.chart.viewport()->width() - 100, 200));
    ASSERT_TRUE(c.chart.crosshairShown());
    // The pointer rests 2 points right of the chart: inside the 4-point margin.
    const QPoint margin = c.chart.viewport()->mapToGlobal(QPoint(c.chart.viewport()->width() + 2, 200));
    QCursor::setPos(margin);
    if (QCursor::pos() != margin)
        GTEST_SKIP() << "the platform does not move the pointer";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&c.chart, &leave);
    EXPECT_TRUE(c.chart.crosshairShown());
    EXPECT_EQ(c.host.ends, 0);
}

// The chart's parent hears of the double clicks the chart leaves alone.
struct Parent : QWidget {
    int doubleClicks = 0;
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

TEST(KLineCrosshairView, DoubleClickIsTakenOnlyByAnOwnerThatWantsIt)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    Parent parent;
    parent.resize(1000, 600);
    Host host;
    QVKlineChart& chart = *new QVKlineChart(false, &parent);
    chart.setChartDelegate(&host);
    chart.resize(1000, 600);
    parent.show();
    struct {
        Host& host;
        std::shared_ptr<KLineChartEntity> entity;
    } c{host, dayChart(300)};
    chart.drawKLineChart(c.entity, false);
    chart.reloadLimitData();
    chart.updateTipsLine(true);
    const auto point = chart.viewportPointOfPriceArea(QPointF(0, 0));
    // The middle of bar 20's high-low extent.
    const auto& rec = c.entity->records[qsizetype(chart.visibleBarFramesRange().location) + 20];
    const double mid = (qv::textDoubleValue(rec->high) + qv::textDoubleValue(rec->low)) / 2;
    const auto& range = chart.visiblePriceRange();
    const double drawable = chart.areaFrames().priceFrame.height() - 36;
    const double y = point.y() - (18 + (mid - range.minValue) / (range.maxValue - range.minValue) * drawable);
    const QPointF at(barX(chart, 20), y);
    const double low = qv::textDoubleValue(rec->low);
    const double belowLow = point.y() - (18 + (low - range.minValue) / (range.maxValue - range.minValue) * drawable) + 15;
    move(chart, at);
    ASSERT_EQ(chart.visibleTipsIdx(), 20);

    struct Case {
        bool takes;
        QPointF where;
        bool consumed;
    };
    for (const Case& k : {Case{false, at, false}, Case{true, at, true}, Case{true, QPointF(at.x(), belowLow), false}}) {
        c.host.takesDoubleClick = k.takes;
        c.host.doubleClicked.reset();
        move(chart, k.where);
        const int before = parent.doubleClicks;
        send(chart, QEvent::MouseButtonDblClick, k.where);
        EXPECT_EQ(parent.doubleClicks == before, k.consumed) << k.takes << " " << k.where.y();
        if (k.where == at)
            EXPECT_EQ(c.host.doubleClicked, rec);
    }
}

TEST(KLineCrosshairView, DraggingPansHorizontallyOnly)
{
    Chart c;
    QVKlineChart& chart = c.chart;
    const int before = chart.contentOffset().x();
    send(chart, QEvent::MouseButtonPress, QPointF(600, 300));
    move(chart, QPointF(500, 100), Qt::LeftButton);
    move(chart, QPointF(450, 550), Qt::LeftButton);
    send(chart, QEvent::MouseButtonRelease, QPointF(450, 550));
    EXPECT_EQ(chart.contentOffset().x(), before); // already at the newest bars
    EXPECT_EQ(chart.contentOffset().y(), 0);
    // Towards older bars: dragging right moves the view left.
    send(chart, QEvent::MouseButtonPress, QPointF(300, 300));
    move(chart, QPointF(500, 20), Qt::LeftButton);
    send(chart, QEvent::MouseButtonRelease, QPointF(500, 20));
    EXPECT_EQ(chart.contentOffset().x(), before - 200);
    EXPECT_EQ(chart.contentOffset().y(), 0);
}

// A mouse with only a vertical wheel: turning it scrolls the bars sideways, as the horizontal
// wheel does; a turn toward the user goes back to the newer bars.
TEST(KLineCrosshairView, TheVerticalWheelScrollsTheBarsSideways)
{
    Chart c;
    QVKlineChart& chart = c.chart;
    const int newest = chart.contentOffset().x();
    ASSERT_GT(newest, 0);
    const auto wheel = [&](QPoint angle) {
        const QPointF at(400, 300);
        QWheelEvent e(at, chart.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(chart.viewport(), &e);
    };
    wheel(QPoint(0, 120));
    const int older = chart.contentOffset().x();
    EXPECT_LT(older, newest) << "turned away from the user: toward older bars";
    EXPECT_EQ(chart.contentOffset().y(), 0);
    // The same step as the horizontal wheel's.
    wheel(QPoint(0, -120));
    EXPECT_EQ(chart.contentOffset().x(), newest);
    wheel(QPoint(120, 0));
    EXPECT_EQ(chart.contentOffset().x(), older);
}

// Zooming in or out with the crosshair on a bar keeps that bar under the crosshair (within a
// pitch: the bar's near edge takes the crosshair's place, and the bars are drawn from the price
// area's edge).
TEST(KLineCrosshairView, AZoomKeepsTheHoveredBarUnderTheCrosshair)
{
    Chart c(600);
    QVKlineChart& chart = c.chart;
    chart.updateTipsLine(true);
    for (const double x : {150.0, 800.0}) { // left and right of the price area's middle
        SCOPED_TRACE(x);
        // Amid the history, where the document has room on both sides at every level below.
        chart.setKLineLvl(4);
        chart.reloadLimitData();
        chart.setContentOffset(QPoint(1500, 0));
        move(chart, QPointF(x, 200));
        const qsizetype hovered = chart.hoverRecordIdx();
        ASSERT_GE(hovered, 0);
        double at = *chart.viewportXOfBar(hovered);
        for (const bool in : {true, false, false}) {
            const double level = chart.kLineLvl();
            const int reloads = chart.reloadCount();
            in ? chart.expandKline() : chart.shrinkKline();
            // The reload runs at once or, within a burst, when the burst ends.
            ASSERT_TRUE(QTest::qWaitFor([&] { return chart.reloadCount() > reloads; }, qvtest::deadlineMs(5000)));
            chart.grab();
            ASSERT_NE(chart.kLineLvl(), level);
            EXPECT_EQ(chart.hoverRecordIdx(), hovered);
            EXPECT_EQ(chart.tipsRecord(), c.entity->records[hovered]);
            const auto now = chart.viewportXOfBar(hovered);
            ASSERT_TRUE(now.has_value()) << chart.kLineLvl();
            EXPECT_NEAR(*now, at, chart.barGeometry().pitch() + 1) << chart.kLineLvl();
            EXPECT_NEAR(chart.crosshairViewportPoint().x(), *now, 1);
            at = *now;
        }
    }
}

TEST(KLineCrosshairView, ArrowKeysStepABarAndStopAtTheEdges)
{
    Chart c(300, 800);
    QVKlineChart& chart = c.chart;
    chart.updateTipsLine(true);
    move(chart, QPointF(barX(chart, 5), 200));
    const qsizetype start = chart.hoverRecordIdx();
    key(chart, Qt::Key_Left);
    EXPECT_EQ(chart.hoverRecordIdx(), start - 1);
    EXPECT_EQ(chart.tipsRecord(), c.entity->records[start - 1]);
    key(chart, Qt::Key_Right);
    key(chart, Qt::Key_Right);
    EXPECT_EQ(chart.hoverRecordIdx(), start + 1);
    EXPECT_NEAR(chart.crosshairViewportPoint().x(), barX(chart, chart.visibleTipsIdx()), 1);

    // At the newest bar Right stops.
    for (int i = 0; i < 400; ++i)
        key(chart, Qt::Key_Right);
    EXPECT_EQ(chart.hoverRecordIdx(), 299);
    EXPECT_EQ(chart.tipsRecord(), c.entity->records.last());
    // Left walks the view back to the oldest bar and stops there.
    for (int i = 0; i < 400; ++i)
        key(chart, Qt::Key_Left);
    EXPECT_EQ(chart.hoverRecordIdx(), 0);
    EXPECT_EQ(chart.tipsRecord(), c.entity->records.first());
    EXPECT_EQ(chart.visibleBarFramesRange().location, 0u);
}

TEST(KLineRangeView, RangeZoomStatisticsMaskAndClose)
{
    // A 654-point chart: the price area is 600 wide at the arithmetic axis (54).
    Chart c(300, 654);
    QVKlineChart& chart = c.chart;
    ASSERT_DOUBLE_EQ(chart.areaFrames().priceFrame.width(), 600);

    // Nothing shown: closing sends nothing.
    chart.cleanExtentMaskState(false);
    EXPECT_EQ(c.host.closes, 0);

    // Statistics over a dragged rectangle (from the centre of bar j to the centre of bar j + 9 of the
    // document, level 4: bar i at 1 + 6i): the mask and the owner's report.
    const qsizetype j = qsizetype(chart.visibleBarFramesRange().location) + 10;
    auto docX = [&](qsizetype i) { return 1.0 + 6.0 * double(i) + 2.5 - chart.contentOffset().x(); };
    chart.extentStatWithRect(QRectF(docX(j), 50, 54, 200));
    ASSERT_TRUE(chart.shownExtentMask());
    EXPECT_TRUE(chart.shownExtentMask()->isVisible());
    EXPECT_EQ(c.host.chooses, 1);
    EXPECT_EQ(c.host.chosen, (qv::Range{quint64(j), 10}));

    // A band move of one point reports nothing; a real move reports the new range.
    QVExtentMaskView* mask = chart.shownExtentMask();
    const QRectF band = mask->drawRect();
    auto press = [&](const QPointF& maskPoint, QEvent::Type type) {
        const QPointF w(maskPoint.x(), mask->height() - maskPoint.y());
        QMouseEvent e(type, w, mask->mapToGlobal(w), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(mask, &e);
    };
    const QPointF inside(band.center().x(), band.center().y() + 40);
    press(inside, QEvent::MouseButtonPress);
    press(inside, QEvent::MouseButtonRelease); // back where it started
    EXPECT_EQ(c.host.chooses, 1);
    press(inside, QEvent::MouseButtonPress);
    press(inside + QPointF(1, 0), QEvent::MouseMove);
    press(inside + QPointF(1, 0), QEvent::MouseButtonRelease);
    EXPECT_EQ(c.host.chooses, 1);
    press(inside, QEvent::MouseButtonPress);
    press(inside + QPointF(30, 0), QEvent::MouseMove);
    press(inside + QPointF(30, 0), QEvent::MouseButtonRelease);
    EXPECT_EQ(c.host.chooses, 2);
    EXPECT_NEAR(double(c.host.chosen.location), double(j + 5), 1);
    EXPECT_EQ(c.host.chosen.length, 10u);
    // The left handle dragged past the right edge ends the drag without a report.
    const QRectF b2 = mask->drawRect();
    const QPointF left = mask->handles().areaLeft.center();
    press(left, QEvent::MouseButtonPress);
    press(QPointF(b2.right() + 20, left.y()), QEvent::MouseMove);
    press(QPointF(b2.right() + 20, left.y()), QEvent::MouseButtonRelease);
    EXPECT_EQ(c.host.chooses, 2);
    EXPECT_EQ(mask->drawRect(), b2);

    // The close button ends the selection by the user's hand.
    press(mask->handles().closeRect.center(), QEvent::MouseButtonPress);
    EXPECT_EQ(c.host.closes, 1);
    EXPECT_TRUE(c.host.lastHandClose);
    EXPECT_EQ(chart.shownExtentMask(), nullptr);

    // The newest 5 bars by count: shown without a report.
    chart.extentStatWithKCount(5);
    EXPECT_EQ(chart.extentRange(), (qv::Range{295, 5}));
    EXPECT_TRUE(chart.shownExtentMask());
    EXPECT_EQ(c.host.chooses, 2);
    for (qsizetype bad : {0, -3, 301}) {
        chart.extentStatWithKCount(bad);
        EXPECT_EQ(chart.extentRange(), (qv::Range{295, 5})) << bad;
    }

    // Range zoom over 30 bars in 600 points: level 8, the selection in view.
    chart.cleanExtentMaskState(false);
    chart.setContentOffset(QPoint(600, 0));
    const qsizetype z = qsizetype(chart.visibleBarFramesRange().location) + 3;
    chart.extentZoomWithRect(QRectF(docX(z), 0, 29 * 6, 100));
    EXPECT_DOUBLE_EQ(chart.kLineLvl(), 8);
    chart.reloadLimitData();
    const auto sel = chart.extentRange();
    EXPECT_EQ(sel, (qv::Range{quint64(z), 30}));
    EXPECT_LE(chart.visibleBarFramesRange().location, sel.location);
    EXPECT_GE(chart.visibleBarFramesRange().location + chart.visibleBarFramesRange().length, sel.location + 30);
    // Over 700 bars no level fits: the default level.
    Chart wide(800, 654);
    wide.chart.setKLineLvl(0.5);
    wide.chart.reloadLimitData();
    wide.chart.extentZoomWithRect(QRectF(0, 0, 400, 100));
    if (wide.chart.extentRange().length > 600)
        EXPECT_DOUBLE_EQ(wide.chart.kLineLvl(), 4);
}

// The chosen range is shaded on the chart in both skins: inside the band the chart's pixels
// change visibly, outside it they stay as they were.
TEST(KLineRangeView, TheChosenRangeIsShadedInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        Chart c(300, 654);
        qvtest::useSkin(skin);
        QVKlineChart& chart = c.chart;
        chart.viewport()->update();
        const QImage before = chart.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        chart.extentStatWithRect(QRectF(200, 50, 120, 200));
        QVExtentMaskView* mask = chart.shownExtentMask();
        ASSERT_TRUE(mask);
        const QImage after = chart.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(before.size(), after.size());
        const QRect band = mask->toWidget(mask->drawRect()).toRect().translated(mask->pos()).adjusted(6, 6, -6, -6);
        ASSERT_GT(band.width(), 40);
        const auto changed = [&](const QRect& area) {
            int n = 0, all = 0;
            for (int y = area.top(); y <= area.bottom(); y += 3)
                for (int x = area.left(); x <= area.right(); x += 3) {
                    const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
                    ++all;
                    if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) >= 18)
                        ++n;
                }
            return all ? double(n) / all : 0.0;
        };
        EXPECT_GT(changed(band), 0.8) << "the band is not shaded";
        EXPECT_LT(changed(QRect(20, band.top(), 100, band.height())), 0.05) << "outside the band the chart changed";
    }
}

// A skin switch while the band is shown gives it the new skin's fill and outline; colours an
// owner set stay.
TEST(KLineRangeView, TheBandTakesTheNewSkinsColoursOnASkinSwitch)
{
    Chart c(300, 800);
    c.chart.extentStatWithRect(QRectF(200, 50, 120, 200));
    QVExtentMaskView* mask = c.chart.shownExtentMask();
    ASSERT_TRUE(mask);
    QVExtentMaskView own;
    own.setLineColor(QColor(Qt::green));
    const QColor whiteLine = qvtest::skinColor("kTheme_t_kinterval_item_dashline");
    EXPECT_EQ(mask->lineColor(), whiteLine);

    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    const QColor darkLine = qvtest::skinColor("kTheme_t_kinterval_item_dashline");
    QColor darkFill = qvtest::skinColor("kTheme_t_kinterval_item_bg");
    darkFill.setAlphaF(0.07f);
    ASSERT_NE(darkLine, whiteLine);
    EXPECT_EQ(mask->lineColor(), darkLine);
    EXPECT_EQ(mask->bgColor(), darkFill);
    EXPECT_EQ(own.lineColor(), QColor(Qt::green));
    EXPECT_EQ(own.bgColor(), darkFill);
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// With the band shown the pointer's moves over the price area still reach the chart, which
// follows them with the crosshair and the band's cursors; a drag of the right handle, pressed
// where the platform would send it, widens the selection.
TEST(KLineRangeView, OverTheBandTheCrosshairFollowsAndTheHandlesDrag)
{
    Chart c(300, 800);
    QVKlineChart& chart = c.chart;
    chart.updateTipsLine(true);
    chart.extentStatWithRect(QRectF(200, 50, 120, 200));
    QVExtentMaskView* mask = chart.shownExtentMask();
    ASSERT_TRUE(mask);
    ASSERT_EQ(c.host.chooses, 1);
    const qv::Range first = c.host.chosen;
    // To the widget under the pointer, as the platform sends it.
    const auto routed = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
        QWidget* target = chart.viewport()->childAt(at.toPoint());
        if (!target)
            target = chart.viewport();
        const QPointF local = target->mapFrom(chart.viewport(), at);
        QMouseEvent e(type, local, chart.viewport()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
        return target;
    };
    for (const double x : {250.0, 450.0}) { // inside and outside the band
        EXPECT_EQ(routed(QEvent::MouseMove, QPointF(x, 150), Qt::NoButton), mask) << x;
        EXPECT_TRUE(chart.crosshairShown()) << x;
        EXPECT_NEAR(chart.crosshairViewportPoint().y(), 150, 1) << x;
        EXPECT_NEAR(chart.crosshairViewportPoint().x(), x, chart.barGeometry().pitch()) << x;
    }
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::ArrowCursor);
    routed(QEvent::MouseMove, QPointF(250, 150), Qt::NoButton);
    EXPECT_EQ(chart.viewport()->cursor().shape(), Qt::OpenHandCursor);

    // The right handle, 60 points to the right.
    const QRectF handle = mask->toWidget(mask->handles().areaRight).translated(mask->pos());
    ASSERT_EQ(routed(QEvent::MouseButtonPress, handle.center(), Qt::LeftButton), mask);
    for (const double dx : {20.0, 40.0, 60.0}) {
        const QPointF at = handle.center() + QPointF(dx, 0);
        QMouseEvent e(QEvent::MouseMove, mask->mapFrom(chart.viewport(), at), chart.viewport()->mapToGlobal(at),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(mask, &e); // the pressed widget keeps the pointer
        // The chart repaints meanwhile (under the band, or for a push): the band stays as dragged.
        chart.viewport()->grab();
        EXPECT_NEAR(mask->toWidget(mask->handles().areaRight).translated(mask->pos()).center().x(), at.x(), 0.5) << dx;
    }
    const QPointF end = handle.center() + QPointF(60, 0);
    QMouseEvent up(QEvent::MouseButtonRelease, mask->mapFrom(chart.viewport(), end), chart.viewport()->mapToGlobal(end),
                   Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(mask, &up);
    EXPECT_EQ(c.host.chooses, 2);
    EXPECT_EQ(c.host.chosen.location, first.location);
    EXPECT_NEAR(double(c.host.chosen.length), double(first.length) + 60 / chart.barGeometry().pitch(), 1.5);
}

TEST(KLineRangeView, ACountOnAnEmptyChartWaitsForBars)
{
    Host host;
    QVKlineChart chart;
    chart.setChartDelegate(&host);
    chart.resize(800, 500);
    chart.show();
    chart.extentStatWithKCount(3);
    EXPECT_TRUE(chart.isExtenting());
    EXPECT_EQ(chart.shownExtentMask(), nullptr);
    chart.drawKLineChart(dayChart(100), false);
    chart.reloadLimitData();
    EXPECT_FALSE(chart.isExtenting());
    EXPECT_EQ(chart.extentRange(), (qv::Range{97, 3}));
    EXPECT_TRUE(chart.shownExtentMask());
}

TEST(KLineMarksView, EventIconsHoverAndTradeTags)
{
    Chart c(300, 1000);
    QVKlineChart& chart = c.chart;
    const qsizetype loc = qsizetype(chart.visibleBarFramesRange().location);
    auto at = [&](qsizetype k) { return std::static_pointer_cast<KLineChartRecordEntity>(c.entity->records[loc + k]); };
    at(10)->bulletinArr.append(std::make_shared<ChartBulletinVo>());
    at(10)->dividendtArr.append(std::make_shared<ChartDividendVo>());
    at(20)->dividendtArr.append(std::make_shared<ChartDividendVo>());
    at(30)->splittArr = QList<std::shared_ptr<ChartDividendVo>>{std::make_shared<ChartDividendVo>()};
    at(30)->repurchaseArr.append(std::make_shared<RepurchaseDataVo>());
    chart.setSupportInfoMines(true);
    chart.setDividendSwitch(true);
    chart.setSplitSwitch(true);
    chart.reloadLimitData();
    std::vector<std::pair<qint64, qint64>> kinds;
    for (const auto& v : chart.infoMineViews())
        kinds.push_back({v->index(), v->infoMinesType()});
    EXPECT_EQ(kinds, (std::vector<std::pair<qint64, qint64>>{{10, 1}, {10, 256}, {20, 256}, {30, 4096}}));
    EXPECT_FALSE(chart.infoMineViews()[1]->image().isNull());

    // Hover the dividend of bar 10, then the one of bar 20: one hover-in each, one hover-out.
    chart.updateTipsLine(true);
    const double bottomRow = chart.viewportPointOfPriceArea(QPointF(0, 8)).y();
    move(chart, QPointF(barX(chart, 10), bottomRow));
    EXPECT_EQ(c.host.lastKind, 256);
    EXPECT_TRUE(chart.infoMineViews()[1]->hoverIn());
    EXPECT_FALSE(chart.crosshairShown()); // hidden over an icon
    const int ins = c.host.hoverIns;
    move(chart, QPointF(barX(chart, 20), bottomRow));
    EXPECT_EQ(c.host.hoverIns, ins + 1);
    EXPECT_EQ(c.host.hoverOuts, 1);
    EXPECT_FALSE(chart.infoMineViews()[1]->hoverIn());
    EXPECT_TRUE(chart.infoMineViews()[2]->hoverIn());
    EXPECT_EQ(chart.infoMineViews()[2]->imageName(), QStringLiteral("QVStock_K_Dividend_hover"));
    move(chart, QPointF(barX(chart, 25), 200));
    EXPECT_EQ(c.host.hoverOuts, 2);

    // A click on the selected bar's bulletin icon goes to the owner.
    const QPointF bulletin(barX(chart, 10), chart.viewportPointOfPriceArea(QPointF(0, chart.areaFrames().priceFrame.height() - 8)).y());
    move(chart, bulletin);
    ASSERT_EQ(chart.visibleTipsIdx(), 10);
    send(chart, QEvent::MouseButtonPress, bulletin);
    send(chart, QEvent::MouseButtonRelease, bulletin);
    EXPECT_EQ(c.host.clicks, 1);
    EXPECT_EQ(c.host.lastKind, 1);

    // Trade tags at level 10: 31-point markers, a buy hanging below its bar's low.
    auto trade = std::make_shared<KTimeTradeInfoObj>();
    trade->tradeFlag = QStringLiteral("B");
    auto sale = std::make_shared<KTimeTradeInfoObj>();
    sale->tradeFlag = QStringLiteral("S");
    std::static_pointer_cast<KLineChartRecordEntity>(c.entity->records.last())->tradeInfoArr =
        QList<std::shared_ptr<KTimeTradeInfoObj>>{trade, sale};
    chart.setSupportTradeTag(true);
    chart.setKLineLvl(10);
    chart.reloadLimitData();
    chart.grab();
    ASSERT_EQ(chart.tradeTagFrames().size(), 2u);
    const QRectF buy = chart.tradeTagFrames()[0];
    EXPECT_EQ(buy.size(), QSizeF(31, 31));
    const double lowY = chart.viewportPointOfPriceArea(QPointF(0, chart.tradeTags()[0].anchor.y() -
                                                                  chart.areaFrames().priceFrame.y()))
                            .y();
    EXPECT_NEAR(buy.top(), lowY, 1);
    EXPECT_NEAR(chart.tradeTagFrames()[1].bottom(), chart.tradeTagFrames()[1].top() + 31, 0.01);
    EXPECT_LT(chart.tradeTagFrames()[1].bottom(), buy.top()); // the sell stands over the high
    move(chart, buy.center());
    EXPECT_EQ(c.host.tagIns, 1);
    move(chart, QPointF(100, 100));
    EXPECT_EQ(c.host.tagOuts, 1);
    chart.setKLineLvl(3);
    chart.reloadLimitData();
    chart.grab();
    ASSERT_FALSE(chart.tradeTagFrames().empty());
    EXPECT_EQ(chart.tradeTagFrames()[0].size(), QSizeF(9, 9));
}

// A notice icon over a bar whose sell tag reaches up into the notice row: hovering the icon
// opens the icon's pop-up and no trade-tag pop-up, and a click on it reaches the owner, with the
// crosshair lines on or off (off, no bar is selected by the pointer).
TEST(KLineMarksView, ANoticeIconTakesThePointerFromATradeTagUnderIt)
{
    for (const bool lines : {false, true}) {
        SCOPED_TRACE(lines ? "crosshair lines on" : "crosshair lines off");
        Chart c(300, 1000);
        QVKlineChart& chart = c.chart;
        chart.setKLineLvl(10);
        chart.reloadLimitData();
        const auto range = chart.visibleBarFramesRange();
        // The visible bar with the highest high: its sell tag stands over the high, under the notice row.
        qsizetype top = 0;
        for (qsizetype k = 1; k < qsizetype(range.length) - 1; ++k)
            if (qv::textDoubleValue(c.entity->records[qsizetype(range.location) + k]->high) >
                qv::textDoubleValue(c.entity->records[qsizetype(range.location) + top]->high))
                top = k;
        auto bar = std::static_pointer_cast<KLineChartRecordEntity>(c.entity->records[qsizetype(range.location) + top]);
        bar->bulletinArr.append(std::make_shared<ChartBulletinVo>());
        auto sale = std::make_shared<KTimeTradeInfoObj>();
        sale->tradeFlag = QStringLiteral("S");
        bar->tradeInfoArr = QList<std::shared_ptr<KTimeTradeInfoObj>>{sale};
        chart.setSupportInfoMines(true);
        chart.setSupportTradeTag(true);
        chart.updateTipsLine(lines);
        chart.reloadLimitData();
        chart.grab();
        ASSERT_EQ(chart.tradeTagFrames().size(), 1u);
        const QPointF icon(barX(chart, top),
                           chart.viewportPointOfPriceArea(QPointF(0, chart.areaFrames().priceFrame.height() - 8)).y());
        ASSERT_TRUE(chart.tradeTagFrames()[0].contains(icon)) << "the tag does not reach the icon: no overlap to test";

        // Onto the tag below the icon: its pop-up; then up onto the icon: the tag lets go.
        const QPointF tagOnly(icon.x(), chart.tradeTagFrames()[0].bottom() - 3);
        move(chart, tagOnly);
        EXPECT_EQ(c.host.tagIns, 1);
        move(chart, icon);
        EXPECT_EQ(c.host.tagOuts, 1);
        EXPECT_EQ(c.host.lastKind, 1);
        EXPECT_GE(c.host.hoverIns, 1);
        // Straight onto the icon from elsewhere: no tag pop-up at all.
        move(chart, QPointF(5, 300));
        const int tagIns = c.host.tagIns;
        move(chart, icon);
        EXPECT_EQ(c.host.tagIns, tagIns);
        EXPECT_EQ(chart.visibleTipsIdx(), lines ? top : -1);

        // The click opens the notice.
        c.host.takesClick = true;
        send(chart, QEvent::MouseButtonPress, icon);
        EXPECT_TRUE(send(chart, QEvent::MouseButtonRelease, icon));
        EXPECT_EQ(c.host.clicks, 1);
        EXPECT_EQ(c.host.lastKind, 1);
        // A click beside the icon (same bar, below the row) is not the icon's.
        send(chart, QEvent::MouseButtonPress, QPointF(icon.x(), 300));
        send(chart, QEvent::MouseButtonRelease, QPointF(icon.x(), 300));
        EXPECT_EQ(c.host.clicks, 1);
    }
}

// On narrow bars a notice icon (12 points wide) spans several bars: a click anywhere on it opens
// it, whichever bar the pointer snaps to, with the crosshair lines on or off.
TEST(KLineMarksView, AClickAnywhereOnANoticeIconOpensItOnNarrowBars)
{
    for (const bool lines : {false, true}) {
        SCOPED_TRACE(lines ? "crosshair lines on" : "crosshair lines off");
        Chart c(600, 1000);
        QVKlineChart& chart = c.chart;
        chart.setKLineLvl(1);
        chart.reloadLimitData();
        const auto range = chart.visibleBarFramesRange();
        ASSERT_GT(range.length, 150u) << "the bars are not narrow";
        const qsizetype k = qsizetype(range.length) / 2;
        auto bar = std::static_pointer_cast<KLineChartRecordEntity>(c.entity->records[qsizetype(range.location) + k]);
        bar->bulletinArr.append(std::make_shared<ChartBulletinVo>());
        chart.setSupportInfoMines(true);
        chart.updateTipsLine(lines);
        chart.reloadLimitData();
        chart.grab();
        const double pitch = barX(chart, k + 1) - barX(chart, k);
        ASSERT_LT(pitch, 6.0);
        const double y = chart.viewportPointOfPriceArea(QPointF(0, chart.areaFrames().priceFrame.height() - 8)).y();
        c.host.takesClick = true;
        int clicks = 0;
        for (const double dx : {0.0, -4.5, 4.5}) {
            const QPointF at(barX(chart, k) + dx, y);
            move(chart, at);
            send(chart, QEvent::MouseButtonPress, at);
            EXPECT_TRUE(send(chart, QEvent::MouseButtonRelease, at)) << "offset " << dx;
            EXPECT_EQ(c.host.clicks, ++clicks) << "offset " << dx;
            EXPECT_EQ(c.host.lastKind, 1);
        }
        // Beside the icon, on the same row: nothing.
        const QPointF beside(barX(chart, k) + 9, y);
        move(chart, beside);
        send(chart, QEvent::MouseButtonPress, beside);
        send(chart, QEvent::MouseButtonRelease, beside);
        EXPECT_EQ(c.host.clicks, clicks);
    }
}

TEST(KLineSuperimposeView, PercentageScaleOnlyCommonRangeAndTips)
{
    Chart c(300, 1000);
    QVKlineChart& chart = c.chart;
    auto obj = [&](double start, const char* code, qint64 type) {
        auto o = std::make_shared<QVKlineTimeDrawObj>();
        o->chartEntity = dayChart(300, start, code, type);
        // The superimposed security doubles its move.
        for (auto& r : o->chartEntity->records) {
            auto* b = static_cast<KLineChartRecordEntity*>(r.get());
            for (QString* v : {&b->open, &b->high, &b->low, &b->price})
                *v = QString::number((qv::textDoubleValue(*v) - start) * 2 + start, 'f', 2);
        }
        return o;
    };
    chart.setArrSuperimpose({obj(50, "HSI", 7), obj(80, "00005", 3)});
    const auto plain = chart.visiblePriceRange();
    chart.reloadLimitData();
    EXPECT_DOUBLE_EQ(chart.visiblePriceRange().maxValue, plain.maxValue); // arithmetic: not counted
    chart.grab();
    EXPECT_TRUE(chart.superimposePoints().empty());

    chart.setScaleTagsType(2);
    chart.reloadLimitData();
    chart.grab();
    const auto& range = chart.visiblePriceRange();
    const double base = range.yCloseValue;
    ASSERT_GT(base, 0);
    const auto& s = chart.arrSuperimpose()[0];
    EXPECT_NEAR((range.maxValue - base) / base, (s->maxValue - s->yClose) / s->yClose, 1e-6);
    EXPECT_NEAR((range.minValue - base) / base, (s->minValue - s->yClose) / s->yClose, 1e-6);
    ASSERT_EQ(chart.superimposePoints().size(), 2u);
    EXPECT_FALSE(chart.superimposePoints()[0].empty());

    // The crosshair on bar 40 of the first superimposed security: one tips box (an index: 161).
    chart.updateTipsLine(true);
    const auto& e = chart.superimposePoints()[0][40];
    const QPointF at = chart.viewportPointOfPriceArea(QPointF(e.low.x(), (e.low.y() + e.high.y()) / 2));
    move(chart, at);
    ASSERT_EQ(chart.visibleTipsIdx(), 40);
    ASSERT_GE(chart.superimposeTipsViewArr().size(), 1);
    QVKLineTipsView* box = chart.superimposeTipsViewArr()[0];
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->height(), 161);
    EXPECT_GT(box->x(), at.x()); // right of the pointer
    // Away from the bar: the box leaves the screen but stays for the next hit.
    move(chart, QPointF(at.x(), 30));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(chart.superimposeTipsViewArr()[0], box);
}

// A superimposed security's box is as wide as its widest row (the longer English wording and a
// long name), as the chart's own box is, with every caption and value whole.
// Zooming out asks for older bars when the chart's own no longer fill the view, or when a
// superimposed security's own records do not.
TEST(KLineSuperimposeView, ZoomingOutAsksForOlderBarsOfASuperimposedSecurityThatNoLongerFillsTheView)
{
    Chart c(600, 1000);
    QVKlineChart& chart = c.chart;
    ASSERT_EQ(chart.kLineLvl(), 4);
    auto o = std::make_shared<QVKlineTimeDrawObj>();
    o->chartEntity = dayChart(600, 80, "00005", 3);
    o->originRecordDatas = o->chartEntity->records;
    chart.setArrSuperimpose({o});
    // At level 3 (pitch 4) the chart's 600 bars and the security's own 600 fill 110 % of the view.
    chart.shrinkKline();
    chart.reloadLimitData();
    ASSERT_EQ(chart.kLineLvl(), 3);
    EXPECT_EQ(c.host.olderAsks, 0);
    // At level 2 (pitch 2) the chart's still do (1,264 points), the security's own 100 do not.
    o->originRecordDatas = o->chartEntity->records.mid(500);
    chart.shrinkKline();
    chart.reloadLimitData();
    ASSERT_EQ(chart.kLineLvl(), 2);
    EXPECT_EQ(c.host.olderAsks, 1);
}

TEST(KLineSuperimposeView, TheTipsBoxIsAsWideAsItsWording)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        Chart c(300, 1000);
        QVKlineChart& chart = c.chart;
        auto o = std::make_shared<QVKlineTimeDrawObj>();
        o->chartEntity = dayChart(300, 80, "00005", 3);
        o->chartEntity->stockModel->setName(QStringLiteral("HSBC Holdings Public Limited Company"));
        chart.setArrSuperimpose({o});
        chart.setScaleTagsType(2);
        chart.reloadLimitData();
        chart.grab();
        ASSERT_EQ(chart.superimposePoints().size(), 1u);
        chart.updateTipsLine(true);
        const auto& e = chart.superimposePoints()[0][40];
        move(chart, chart.viewportPointOfPriceArea(QPointF(e.low.x(), (e.low.y() + e.high.y()) / 2)));
        ASSERT_GE(chart.superimposeTipsViewArr().size(), 1);
        QVKLineTipsView* box = chart.superimposeTipsViewArr()[0];
        ASSERT_TRUE(box->isVisible());
        EXPECT_GT(box->requiredWidth(), 130) << "the long name and the English captions";
        EXPECT_GE(box->width(), box->requiredWidth());
        ASSERT_TRUE(box->lblName());
        EXPECT_LE(box->lblName()->fontMetrics().horizontalAdvance(box->lblName()->text()), box->lblName()->width());
        for (int i = 0; i < 9; ++i) {
            const QVLabel* value = box->valueLabels()[i];
            if (value->isVisible())
                EXPECT_LE(value->fontMetrics().horizontalAdvance(value->text()), value->width()) << value->text().toStdString();
        }
        EXPECT_LE(box->geometry().right(), chart.viewport()->width()) << "inside the chart";
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The pointer resting on the chart while another security comes: the tips box shows no bar while
// the chart is blank, and the new security's bar under the pointer once its bars come, without
// a move of the pointer.
TEST(KLineCrosshairView, ARestingPointerTakesTheNewSecuritysBar)
{
    Chart c;
    QVKlineChart& chart = c.chart;
    chart.updateTipsLine(true);
    move(chart, QPointF(barX(chart, 10) + 2, 200));
    ASSERT_TRUE(chart.tipsView() && chart.tipsView()->isVisible());
    const QString before = chart.tipsView()->lblTime()->text();
    ASSERT_FALSE(before.isEmpty());

    auto blank = std::make_shared<KLineChartEntity>();
    blank->stockModel = std::make_shared<QVStockModel>();
    blank->stockModel->setSecurityCode(QStringLiteral("AAPL"));
    blank->entityType = 2;
    chart.drawKLineChart(blank, false);
    chart.reloadLimitData();
    EXPECT_FALSE(chart.tipsView() && chart.tipsView()->isVisible()) << "the old bar stays over a blank chart";
    EXPECT_FALSE(chart.tipsRecord());

    auto other = dayChart(200, 180, "AAPL");
    for (qsizetype i = 0; i < other->records.size(); ++i)
        other->records[i]->date = QDate(2024, 3, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
    chart.drawKLineChart(other, false);
    chart.reloadLimitData();
    ASSERT_TRUE(chart.tipsView() && chart.tipsView()->isVisible());
    ASSERT_TRUE(chart.tipsRecord());
    EXPECT_TRUE(other->records.contains(chart.tipsRecord())) << "the box holds a bar of the security before";
    EXPECT_NE(chart.tipsView()->lblTime()->text(), before);
    EXPECT_EQ(chart.crosshairDateLabel()->text(), chart.tipsRecord()->date);
}

// A price area shorter than the crosshair box holds the box inside it: the rows it has no room
// for are hidden, not drawn over the date band and the panes under it.
TEST(KLineCrosshairView, TheTipsBoxStaysInsideAShortPriceArea)
{
    Chart c(300, 1000);
    QVKlineChart& chart = c.chart;
    chart.resize(1000, 170);
    chart.reloadLimitData();
    chart.grab();
    const QRectF pf = chart.areaFrames().priceFrame;
    ASSERT_LT(pf.height(), QVKLineTipsView::heightFor(false, false)) << "the fixture's price area is short";
    chart.updateTipsLine(true);
    move(chart, QPointF(barX(chart, 10) + 2, pf.center().y()));
    ASSERT_TRUE(chart.tipsView() && chart.tipsView()->isVisible());
    const QRect box = chart.tipsView()->geometry();
    const double y0 = chart.viewportPointOfPriceArea(QPointF(0, 0)).y();
    const double y1 = chart.viewportPointOfPriceArea(QPointF(0, pf.height())).y();
    EXPECT_GE(box.top(), int(std::min(y0, y1)) - 1) << "the box's top inside the price area";
    EXPECT_LE(box.bottom(), int(std::ceil(std::max(y0, y1))) + 1) << "the box's bottom inside the price area, above the panes under it";
    for (int i = 0; i < 9; ++i) {
        const QVLabel* value = chart.tipsView()->valueLabels()[i];
        if (value->isVisible())
            EXPECT_LE(value->geometry().bottom(), box.height()) << "row " << i << " whole";
    }
}

TEST(KLineSuperimposeView, ANegativeSuperimposedMinimumRaisesTheLogNoticeOnce)
{
    Chart c(100, 800);
    QVKlineChart& chart = c.chart;
    auto o = std::make_shared<QVKlineTimeDrawObj>();
    o->chartEntity = dayChart(100, 300, "CL", 3);
    for (auto& r : o->chartEntity->records) {
        auto* b = static_cast<KLineChartRecordEntity*>(r.get());
        for (QString* v : {&b->open, &b->high, &b->low, &b->price})
            *v = QString::number(-qv::textDoubleValue(*v) / 100, 'f', 2);
        std::swap(b->high, b->low);
    }
    chart.setArrSuperimpose({o});
    chart.setScaleTagsType(2);
    chart.setCoordsType(1);
    chart.reloadLimitData();
    chart.setContentOffset(QPoint(10, 0));
    EXPECT_EQ(c.host.negatives, 1);

    // A security with a base of 0 or without records draws and reports nothing.
    auto zero = std::make_shared<QVKlineTimeDrawObj>();
    zero->chartEntity = dayChart(100, 300, "ZERO", 3);
    for (auto& r : zero->chartEntity->records)
        static_cast<KLineChartRecordEntity*>(r.get())->open = QStringLiteral("0");
    auto none = std::make_shared<QVKlineTimeDrawObj>();
    none->chartEntity = std::make_shared<KLineChartEntity>();
    Chart d(100, 800);
    d.chart.setArrSuperimpose({zero, none});
    d.chart.setScaleTagsType(2);
    d.chart.setCoordsType(1);
    d.chart.reloadLimitData();
    d.chart.grab();
    EXPECT_EQ(d.host.negatives, 0);
    ASSERT_EQ(d.chart.superimposePoints().size(), 2u);
    EXPECT_TRUE(d.chart.superimposePoints()[0].empty());
    EXPECT_TRUE(d.chart.superimposePoints()[1].empty());
}

TEST(TradeTagMarker, KindsColoursAndTransparency)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    auto shot = [](qint64 kind, int h) {
        QImage img(h, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        KTimeTradeInfoView::Colours c;
        c.fill = KTimeTradeInfoView::kindFillColor(kind);
        KTimeTradeInfoView::paintMarker(p, QRectF(0, 0, h, h), kind, c);
        return img;
    };
    const QImage t = shot(8, 30);
    EXPECT_EQ(t.pixelColor(7, 13).name(), QStringLiteral("#fd55c5")); // the circle sits high
    // The letter reads on its fill at 3:1 and more, white where white does, in both skins (white
    // on the dark skin's light sell blue and on the pink read 2.2:1 and 2.5:1).
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        for (qint64 kind : {2, 3, 6, 7, 8}) {
            const QImage m = shot(kind, 30);
            const QColor fill = KTimeTradeInfoView::kindFillColor(kind);
            QColor letter;
            double best = 1;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x)
                    if (const QColor px = m.pixelColor(x, y); px.alpha() == 255 && qvtest::contrastRatio(px, fill) > best) {
                        best = qvtest::contrastRatio(px, fill);
                        letter = px;
                    }
            EXPECT_GE(best, 3.0) << "kind " << kind << " on " << fill.name().toStdString() << " in skin " << skin;
            if (kind != 6 && kind != 7 && qvtest::contrastRatio(Qt::white, fill) >= 3.0)
                EXPECT_EQ(letter, QColor(Qt::white)) << "kind " << kind << " in skin " << skin;
        }
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    for (qint64 kind : {-1, 9}) {
        const QImage none = shot(kind, 16);
        bool any = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                any = any || qAlpha(none.pixel(x, y)) != 0;
        EXPECT_FALSE(any) << kind;
    }
    // A 16-point filled buy on the light skin is an orange block (what the road test looks for on the
    // time-sharing chart).
    {
        QImage b(16, 16, QImage::Format_RGB32);
        b.fill(qvtest::skinColor("kTheme_kmain_bg"));
        {
            QPainter p(&b);
            KTimeTradeInfoView::Colours c;
            c.fill = KTimeTradeInfoView::kindFillColor(2);
            KTimeTradeInfoView::paintMarker(p, QRectF(0, 0, 16, 16), 2, c);
        }
        auto orange = [](QRgb p) { return qAlpha(p) > 0 && qRed(p) > 180 && qRed(p) - qGreen(p) > 60 && qGreen(p) > 80 && qGreen(p) < 190 && qBlue(p) < 90; };
        int best = 0;
        for (int y0 = 0; y0 + 10 <= 16; ++y0)
            for (int x0 = 0; x0 + 10 <= 16; ++x0) {
                int count = 0;
                for (int y = y0; y < y0 + 10; ++y)
                    for (int x = x0; x < x0 + 10; ++x)
                        count += orange(b.pixel(x, y)) ? 1 : 0;
                best = std::max(best, count);
            }
        EXPECT_GE(best, 45) << qvtest::skinColor("kTheme_t_buy").name().toStdString();
    }
    // A buy in the strong buy colour, pointing up (its circle low).
    const QImage buy = shot(2, 16);
    EXPECT_EQ(buy.pixelColor(8, 3), qvtest::skinColor("kTheme_t_buy")); // the pointer

    KTimeTradeInfoView view;
    EXPECT_EQ(view.tradeType(), -1);
    view.setTradeType(2);
    EXPECT_EQ(view.fillColor(), qvtest::skinColor("kTheme_t_buy"));
    view.setFillColor(Qt::green);
    view.setTradeType(2); // the same kind keeps the fill
    EXPECT_EQ(view.fillColor(), QColor(Qt::green));
    view.setTradeType(9); // a kind without a drawing keeps it too
    EXPECT_EQ(view.fillColor(), QColor(Qt::green));
    EXPECT_TRUE(KTimeTradeInfoView::isBuy(6));
    EXPECT_FALSE(KTimeTradeInfoView::isBuy(8));
    view.resize(16, 16);
    view.setTradeType(3);
    EXPECT_EQ(view.circleRect(), QRectF(2.5, 1.75, 11, 11)); // a sell's circle sits high
}

} // namespace klineinteractionviewtest

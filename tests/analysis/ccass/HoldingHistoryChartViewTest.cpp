// The holding history chart as a widget: it opens on the newest dates, draws its bars and lines
// in the skin's colours, the crosshair follows the pointer and reports the record under it,
// leaving reports the newest one, a double click switches the crosshair off and on (kept per
// account), a scroll stop near the oldest date asks for more, and the controller keeps the chart
// when it is too narrow.
#include "analysis/ccass/QVHoldingHistoryChartVC.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QApplication>
#include <QDate>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using HistoryGeom = QVHoldingHistoryChartModel;

// n records, oldest first, rising prices, increases and decreases in turn.
QList<Shareholding> hhChartRecords(int n)
{
    QList<Shareholding> out;
    for (int i = 0; i < n; ++i) {
        Shareholding s;
        s.set_holdingdate(QDate(2025, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        s.set_closeprice(QString::number(300 + i % 17).toStdString());
        s.set_precloseprice("300");
        s.set_holdingpercent(QString::number(4 + (i % 9) * 0.1).toStdString());
        s.set_change(QString::number(i % 2 ? 20000 : -30000).toStdString());
        out << s;
    }
    return out;
}

struct HhChartReports : QVHoldingHistoryChartVCDelegate {
    QStringList movedIn;
    QStringList movedOut; // "" for none
    int loadMore = 0;
    void chartViewMoveInModel(const Shareholding& r) override { movedIn << QString::fromStdString(r.holdingdate()); }
    void chartViewMoveOutModel(const Shareholding* r) override
    {
        movedOut << (r ? QString::fromStdString(r->holdingdate()) : QString());
    }
    void chartViewShouldLoadMoreData() override { ++loadMore; }
};

class HoldingHistoryChartView : public ::testing::Test {
protected:
    QVHoldingHistoryChartVC vc;
    HhChartReports reports;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000153"); });
        QVPreferenceManager::removePreferenceValueByKey(QVHoldingHistoryChart::kHiddenLinesKey);
        vc.setDelegate(&reports);
        vc.resize(600, 300);
        vc.show();
    }
    QVHoldingHistoryChart* chart() const { return vc.historyChart(); }
    void move(const QPointF& at)
    {
        QWidget* v = chart()->viewport();
        QMouseEvent e(QEvent::MouseMove, at, v->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    void doubleClick(const QPointF& at)
    {
        QWidget* v = chart()->viewport();
        QMouseEvent e(QEvent::MouseButtonDblClick, at, v->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &e);
    }
    // The viewport position of record i's slot centre at a height above the bottom edge.
    QPointF recordAt(qsizetype i, double chartY) const
    {
        return chart()->toViewport(QPointF(HistoryGeom::kLeftMargin + HistoryGeom::plotX(i) - chart()->contentOffset().x(), chartY));
    }
};

} // namespace

TEST_F(HoldingHistoryChartView, OpensOnTheNewestDatesAndDrawsInBothSkins)
{
    ASSERT_EQ(chart()->size(), QSize(600, 300));
    QList<Shareholding> newestFirst = hhChartRecords(200);
    std::reverse(newestFirst.begin(), newestFirst.end());
    vc.setHoldingList(newestFirst);
    // Given newest first, shown oldest first; the newest is reported at the reload.
    EXPECT_EQ(chart()->holdingList().first().holdingdate(), "2025-01-01");
    ASSERT_FALSE(reports.movedOut.isEmpty());
    EXPECT_EQ(reports.movedOut.last(), QStringLiteral("2025-07-19"));
    EXPECT_EQ(chart()->contentOffset().x(), chart()->documentSize().width() - chart()->viewport()->width());
    EXPECT_EQ(chart()->model().range().location + chart()->model().range().length, 200);

    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        const QImage shot = qvtest::saveShot(*chart(), QStringLiteral("holding_history_chart_%1.png").arg(skin));
        // A bar of the newest record (an increase) just above the zero line; the background
        // beside the plot.
        const QPointF bar = recordAt(199, HistoryGeom::kBottomMargin + HistoryGeom::kHalfChange + 4);
        EXPECT_TRUE(qvtest::colorAt(shot, bar.toPoint(), controltest::skin("kTheme_l_proportion"), 24));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(4, shot.height() - 4), controltest::skin("kTheme_kmain_bg")));
        // The price line somewhere in the main box.
        bool priceLine = false;
        const QRect box = chart()->toViewport(QRectF(HistoryGeom::kLeftMargin, HistoryGeom::kMainBottom, chart()->model().xWidth(),
                                                     chart()->model().yHeight())).toRect();
        for (int y = box.top(); y <= box.bottom() && !priceLine; ++y)
            for (int x = box.left(); x <= box.right() && !priceLine; x += 2)
                priceLine = qvtest::colorDistance(shot.pixelColor(x, y), controltest::skin("kTheme_l_nline_close")) < 24;
        EXPECT_TRUE(priceLine);
    }
}

TEST_F(HoldingHistoryChartView, CrosshairFollowsThePointerAndLeavingReportsTheNewest)
{
    vc.setHoldingList(hhChartRecords(200));
    reports.movedOut.clear();
    EXPECT_FALSE(chart()->hoverElementsShown());
    move(recordAt(190, 200));
    EXPECT_TRUE(chart()->isMouseEnter());
    EXPECT_TRUE(chart()->hoverElementsShown());
    ASSERT_FALSE(reports.movedIn.isEmpty());
    EXPECT_EQ(reports.movedIn.last(), QString::fromStdString(chart()->holdingList().at(190).holdingdate()));
    ASSERT_TRUE(chart()->snap());
    EXPECT_EQ(chart()->snap()->index, 190);
    ASSERT_TRUE(chart()->horizontalLineY());
    EXPECT_NEAR(*chart()->horizontalLineY(), 200, 1);
    EXPECT_NE(chart()->closeTipText(), QStringLiteral("--"));
    EXPECT_TRUE(chart()->ratioTipText().endsWith(u'%'));
    // The crosshair shows in the picture: the date tip's background under the plot.
    const QImage shot = qvtest::renderWidget(*chart());
    const QRectF tip = chart()->toViewport(chart()->snap()->dateTipFrame);
    EXPECT_TRUE(qvtest::colorAt(shot, QPoint(int(tip.left()) + 1, int(tip.center().y())), controltest::skin("kTheme_kline_cross_bg"), 16));

    // Over the change strip: the vertical line still snaps, the horizontal one stays.
    move(recordAt(185, 50));
    EXPECT_EQ(chart()->snap()->index, 185);
    EXPECT_NEAR(*chart()->horizontalLineY(), 200, 1);

    // Out of the tracking area: hidden, and the newest record is reported.
    move(QPointF(10, 150));
    EXPECT_FALSE(chart()->isMouseEnter());
    EXPECT_FALSE(chart()->hoverElementsShown());
    ASSERT_EQ(reports.movedOut.size(), 1);
    EXPECT_EQ(reports.movedOut.last(), QStringLiteral("2025-07-19"));
}

TEST_F(HoldingHistoryChartView, DoubleClickSwitchesTheCrosshairAndKeepsTheChoice)
{
    vc.setHoldingList(hhChartRecords(200));
    move(recordAt(190, 200));
    reports.movedIn.clear();
    reports.movedOut.clear();
    doubleClick(recordAt(190, 200));
    EXPECT_TRUE(chart()->hiddenLines());
    EXPECT_FALSE(chart()->hoverElementsShown());
    EXPECT_TRUE(QVPreferenceManager::getPreferenceValueByKey(QVHoldingHistoryChart::kHiddenLinesKey).toBool());
    // While off, moves report nothing.
    move(recordAt(180, 200));
    EXPECT_TRUE(reports.movedIn.isEmpty());
    EXPECT_TRUE(reports.movedOut.isEmpty());
    // On again: placed at the pointer, the hovered record reported, then the newest.
    doubleClick(recordAt(180, 200));
    EXPECT_FALSE(chart()->hiddenLines());
    EXPECT_TRUE(chart()->hoverElementsShown());
    EXPECT_EQ(reports.movedIn, QStringList{QString::fromStdString(chart()->holdingList().at(180).holdingdate())});
    EXPECT_EQ(reports.movedOut, QStringList{QStringLiteral("2025-07-19")});
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVHoldingHistoryChart::kHiddenLinesKey).toBool());

    // A new chart reads the choice.
    doubleClick(recordAt(180, 200));
    QVHoldingHistoryChart other;
    EXPECT_TRUE(other.hiddenLines());
}

TEST_F(HoldingHistoryChartView, ScrollStopNearTheOldestDateAsksForMore)
{
    vc.setHoldingList(hhChartRecords(300));
    chart()->scrollViewScrollDidEnd(chart());
    EXPECT_EQ(reports.loadMore, 0) << "opens on the newest dates";
    // Dragging to the far left scrolls the chart; the stop asks for older data.
    QWidget* v = chart()->viewport();
    const QPointF from(300, 150);
    QMouseEvent press(QEvent::MouseButtonPress, from, v->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &press);
    const QPointF to(300 + 5000, 150);
    QMouseEvent drag(QEvent::MouseMove, to, v->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v, &drag);
    QMouseEvent release(QEvent::MouseButtonRelease, to, v->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v, &release);
    EXPECT_EQ(chart()->contentOffset().x(), 0);
    EXPECT_EQ(chart()->model().range().location, 0);
    QTRY_COMPARE_WITH_TIMEOUT(reports.loadMore >= 1, true, 5000);

    // 250 older records arrive: the view moves right by their width and the left margin.
    QList<Shareholding> longer = hhChartRecords(550);
    vc.setHoldingList(longer);
    EXPECT_EQ(chart()->contentOffset().x(), 250 * 8 + 58);
}

TEST_F(HoldingHistoryChartView, EmptyListAndNarrowController)
{
    reports.movedOut.clear();
    vc.setHoldingList({});
    EXPECT_EQ(reports.movedOut, QStringList{QString()}) << "nothing to report but the reload";
    move(QPointF(300, 100));
    move(QPointF(5, 100));
    EXPECT_EQ(reports.movedOut.size(), 1) << "leaving an empty chart reports nothing";
    EXPECT_TRUE(reports.movedIn.isEmpty());
    const QSize before = chart()->size();
    vc.resize(8, 300);
    EXPECT_EQ(chart()->size(), before);
}

TEST_F(HoldingHistoryChartView, WheelScrollsTheDatesUnderARestingPointer)
{
    vc.setHoldingList(hhChartRecords(200));
    const QPointF rest = recordAt(190, 200);
    move(rest);
    ASSERT_EQ(chart()->snap()->index, 190);
    reports.movedIn.clear();
    const int before = chart()->contentOffset().x();
    // One notch towards older dates: three records move under the pointer.
    QWheelEvent wheel(rest, chart()->viewport()->mapToGlobal(rest), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart()->viewport(), &wheel);
    EXPECT_EQ(chart()->contentOffset().x(), before - 24);
    ASSERT_TRUE(chart()->snap());
    EXPECT_EQ(chart()->snap()->index, 187);
    ASSERT_FALSE(reports.movedIn.isEmpty());
    EXPECT_EQ(reports.movedIn.last(), QString::fromStdString(chart()->holdingList().at(187).holdingdate()));
}

// The chart module's range tools (range zoom, range statistics, pattern picking), the statistics
// panel, the chip panel and the module's wiring of its bars, panes, event switches and the
// past-day minute window; offscreen, without a server (the requests go nowhere).
#include "chart/QVHistoryMinutesWC.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/QVDragMaskView.h"
#include "chart/overlays/KLineStatisticsVC.h"
#include "chart/overlays/QVStockChipChart.h"
#include "chart/overlays/QVStockChipVC.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVMarketTool.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/chart_data.pb.h"
#include "tests/chart/ChartSkin.h"
#include "tests/chart/model/ChartTestSupport.h"
#include "tests/support/WidgetProbe.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace rangetoolstest {

// Builds n weekday bars, oldest first, the last on Wednesday 16 December 2026. Bar i opens at 300
// + i, closes one higher and has its previous close at 300 + i, which is the close of bar i - 1.
// Expected prices in the tests follow from a bar's index alone.
HqHistoryQueryKlineResponse rangeBars(int n)
{
    QList<QDate> days;
    // Walks back from the last day and prepends, which leaves the list ascending. Days 6 and 7,
    // the weekend, are skipped: for n = 4 the days are Friday 11, Monday 14, Tuesday 15 and
    // Wednesday 16. Holidays are not left out.
    for (QDate d(2026, 12, 16); days.size() < n; d = d.addDays(-1))
        if (d.dayOfWeek() <= 5)
            days.prepend(d);
    HqHistoryQueryKlineResponse answer;
    double price = 300;
    for (const QDate& d : days) {
        HqKlineDataVo* b = answer.add_data();
        b->set_klinedate(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        // The time is 16:00 at UTC+8, in milliseconds since the epoch, written as text. The fixed
        // offset keeps it the same in whatever time zone the test runs.
        b->set_timestamp(std::to_string(QDateTime(d, QTime(16, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
        b->set_open(std::to_string(price));
        b->set_high(std::to_string(price + 2));
        b->set_low(std::to_string(price - 2));
        b->set_close(std::to_string(price + 1));
        b->set_preclose(std::to_string(price));
        b->set_volume("1000");
        b->set_turnover("300000");
        price += 1;
    }
    return answer;
}

// What the module last handed to the pattern window. The close block is kept so that a test can
// play that window closing, and times tells "never called" from "called with no bars".
struct Handed {
    QString begin, end;
    qsizetype count = 0;
    std::function<void()> close;
    int times = 0;
};

// Runs the module with no server: bars are fed straight into its driver, the clock stands still,
// and alerts, hand-overs and close notifications are collected in the fields for the tests to
// compare.
class RangeTools : public ::testing::Test {
protected:
    // 02:00 UTC is 10:00 at UTC+8, on the same day as the last bar of rangeBars.
    QDateTime clock = QDateTime(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    QStringList alerts;
    Handed handed;
    int similarCloses = 0;
    // Serves only as the identity under which the notification is registered and later removed.
    QObject observer;

    // The data center, market tool and chart services are process-wide, so they are reset first to
    // keep out what an earlier test left. The hooks set afterwards would be lost if the reset came
    // later.
    void SetUp() override
    {
        QVDataCenter::resetForTesting();
        QVMarketTool::resetForTesting();
        qv::ChartModuleServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000097"); });
        // The expected alerts, titles and notices in these tests are the Simplified Chinese texts.
        charttest::setLanguage(0);
        // Stands in for the pattern window. It keeps the date range, the number of records and the
        // module's close block, and opens nothing.
        qv::ChartModuleServices::current().beginSimilarFormatK =
            [this](const QVStockItem&, const QString& b, const QString& e,
                   const QList<std::shared_ptr<QVChartRecord>>& records, std::function<void()> close) {
                handed.begin = b;
                handed.end = e;
                handed.count = records.size();
                handed.close = std::move(close);
                ++handed.times;
            };
        QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("QVSimilarKlineWinCloseNotify"),
                                                          [this](const QVNotification&) { ++similarCloses; });
    }
    // The observer and the service hook capture the fixture, so both must be gone before it is
    // destroyed; a later notification would otherwise call into a dead object.
    void TearDown() override
    {
        QVNotificationCenter::defaultCenter().removeObserver(&observer);
        qv::ChartModuleServices::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider({});
        QVDataCenter::resetForTesting();
    }

    // Builds a shown 1000 by 600 module and, for the K-line types, loads it through the same
    // driver callback that takes an answer from the server. Type 0, time-sharing, gets no bars.
    // Type 3, the week chart, gets the same daily bars, which is enough for tests that don't look
    // at the periods.
    std::unique_ptr<KlineTimeChartSwitchView> make(qint64 type, int bars = 300)
    {
        auto m = std::make_unique<KlineTimeChartSwitchView>(
            QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")), type, true, true, 0);
        // The module's clock lambdas and alert hook point to the fixture, so a module must not
        // outlive the test body that holds it.
        m->driver().setClock([this] { return clock; });
        m->updateChartsDelayer().setClock([this] { return clock; });
        m->recordEvent = [](const QString&) {};
        m->rangeAlert = [this](const QString& text) { alerts << text; };
        m->resize(1000, 600);
        m->show();
        // No event loop is running, so posted events are delivered by hand before the layout is
        // forced. Otherwise the charts could still lack their final geometry when a test drags on
        // them.
        QCoreApplication::sendPostedEvents();
        m->layoutNow();
        if (type >= 2 && bars > 0) {
            m->driver().chartDataHandlerDidReceiveKLineData(&m->driver().reqHandle(), rangeBars(bars),
                                                            m->stockItem().securityCode(), false);
            // Brings the views up to date with the new bars now, without waiting for a delayed
            // update, so that the caller can turn pixels into bars right away.
            m->_updateChartsViewsLimit();
            if (QVKlineChart* k = m->currentKlineView())
                k->reloadLimitData();
        }
        return m;
    }
    // The chart's report of bars [from, from + count) in a range state.
    static void choose(KlineTimeChartSwitchView& m, qint64 state, quint64 from, quint64 count)
    {
        // Neither from nor count is checked against the records, which lets a test report a range
        // that runs past the end.
        QVKlineChart* k = m.currentKlineView();
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(k);
        k->extentMaskView(); // the chart's range mask, as its own selection would make it
        k->setKlineExtentState(state);
        m.klineChartDidChooseExtent(k, qv::Range{from, count});
    }
    // Gives the date of bar i in the compact form that the hand-over uses: 2026-12-16 becomes
    // 20261216. The index must lie within the records.
    static QString dayOf(KlineTimeChartSwitchView& m, qsizetype i)
    {
        return m.currentChartEntity()->records.at(i)->date.remove(QLatin1Char('-'));
    }
};

// Plays a left-button drag as press, one move to the midpoint and release. sendEvent delivers each
// event before it returns, so the result can be checked straight after the call. A drag from (300,
// 100) to (420, 300) moves through (360, 200). The widget is not touched after the release, since
// a drag mask leaves on it.
void dragOn(QWidget* w, const QPoint& from, const QPoint& to)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), w->mapToGlobal(QPointF(from)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    const QPointF mid((from + to) / 2);
    // A move names no button as its cause but reports the left one as held; the release below does
    // the reverse.
    QMouseEvent move(QEvent::MouseMove, mid, w->mapToGlobal(mid), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// ---------------------------------------------------------------- pattern picking

TEST_F(RangeTools, PatternPickingTakesTwoTo120Bars)
{
    // One reported bar count, the alert it should raise (empty for none) and the number of bars
    // that should reach the pattern window (0 for no hand-over).
    struct Case {
        quint64 count;
        const char* alert;
        qsizetype handed;
    };
    // The values sit on both sides of each limit. One bar is refused, while 121 bars raise the
    // alert and are still handed over, cut to 120.
    const Case cases[] = {{1, "最少需要选择2根以上k线", 0}, {2, "", 2}, {120, "", 120}, {121, "最多只能选择120根K线", 120}};
    for (const Case& c : cases) {
        alerts.clear();
        // Starts every case from an empty record, so a count left by the case before cannot pass
        // for this one.
        handed = {};
        auto m = make(2);
        choose(*m, 3, 10, c.count);
        EXPECT_EQ(alerts, c.alert[0] ? QStringList{QString::fromUtf8(c.alert)} : QStringList{}) << c.count;
        EXPECT_EQ(handed.count, c.handed) << c.count;
        if (c.handed) {
            EXPECT_EQ(handed.begin, dayOf(*m, 10));
            EXPECT_EQ(handed.end, dayOf(*m, 10 + c.handed - 1)) << c.count; // the 120th bar's date
            // The module keeps the count as reported: for 121 bars it says 121, although the
            // pattern window got 120.
            EXPECT_EQ(m->extentKCount(), qint64(c.count));
        } else {
            EXPECT_FALSE(m->currentKlineView()->shownExtentMask()); // cleared
            EXPECT_EQ(m->currentKlineView()->klineExtentState(), 0);
        }
    }
    // A report past the records is ignored.
    handed = {};
    auto m = make(2);
    const quint64 n = quint64(m->currentChartEntity()->records.size());
    // With 300 bars this reports 290 to 309, ten past the last one.
    choose(*m, 3, n - 10, 20);
    EXPECT_EQ(handed.times, 0);
}

TEST_F(RangeTools, ClosingEitherSideOfPatternPicking)
{
    auto m = make(2);
    QVKlineChart* k = m->currentKlineView();
    // A drag on the armed mask: the chart's band and the hand-over.
    m->beginRangeTool(KlineTimeChartSwitchView::kRangePattern);
    EXPECT_EQ(m->klineState(), 3);
    ASSERT_TRUE(m->shownDragMask());
    // The drag mask lies exactly over the chart, so points on the mask are also points on the
    // chart.
    EXPECT_EQ(m->shownDragMask()->geometry(), k->geometry());
    dragOn(m->shownDragMask(), QPoint(300, 100), QPoint(420, 300));
    EXPECT_FALSE(m->shownDragMask());
    // The tool serves one drag: the release takes the mask away and puts the state back to 0,
    // while the chart's own band stays.
    EXPECT_EQ(m->klineState(), 0);
    ASSERT_TRUE(k->shownExtentMask());
    EXPECT_EQ(handed.times, 1);
    // How many bars 120 pixels cover depends on the bar width, so only the lower limit of two is
    // checked.
    EXPECT_GE(handed.count, 2);
    // The pattern window closes: the mask goes, no notification.
    handed.close();
    EXPECT_FALSE(k->shownExtentMask());
    EXPECT_EQ(similarCloses, 0);
    EXPECT_EQ(m->extentKCount(), 0);
    EXPECT_TRUE(m->orgBeginMatchingDate().isEmpty());
    // The mask closed by hand: the pattern window is told.
    m->beginRangeTool(KlineTimeChartSwitchView::kRangePattern);
    // The second drag replaces the stored close block with the one for the new selection.
    dragOn(m->shownDragMask(), QPoint(300, 100), QPoint(420, 300));
    ASSERT_TRUE(k->shownExtentMask());
    k->cleanExtentMaskState(true);
    EXPECT_EQ(similarCloses, 1);
    EXPECT_EQ(k->klineExtentState(), 0);
    // A close block after the selection ended does nothing.
    handed.close();
    EXPECT_EQ(similarCloses, 1);
    // Pattern picking is offered on the day chart only.
    auto week = make(3);
    week->beginRangeTool(KlineTimeChartSwitchView::kRangePattern);
    EXPECT_EQ(week->klineState(), 0);
    EXPECT_FALSE(week->shownDragMask());
}

// ---------------------------------------------------------------- drag mask

TEST_F(RangeTools, TheDragMaskSpansEitherDirectionAndLeavesOnTimeSharing)
{
    EXPECT_EQ(QVDragMaskView::spannedRect(QPoint(400, 300), QPoint(100, 50)),
              QVDragMaskView::spannedRect(QPoint(100, 50), QPoint(400, 300)));
    // The width is the plain difference, 400 - 100 = 300. A QRect made from two corner points
    // counts both of them and would be 301 by 251.
    EXPECT_EQ(QVDragMaskView::spannedRect(QPoint(400, 300), QPoint(100, 50)), QRect(100, 50, 300, 250));

    // Bottom-right to top-left picks the same bars as the opposite drag.
    QList<qv::Range> picked;
    for (bool reverse : {false, true}) {
        auto m = make(2);
        m->beginRangeTool(KlineTimeChartSwitchView::kRangeStatistics);
        const QPoint a(250, 80), b(400, 320);
        dragOn(m->shownDragMask(), reverse ? b : a, reverse ? a : b);
        ASSERT_TRUE(m->currentKlineView()->shownExtentMask());
        // The range is read before the panel is closed, since closing the panel clears the mask
        // and its range with it.
        picked << m->currentKlineView()->extentRange();
        ASSERT_TRUE(m->statisticsViewIfMade());
        m->statisticsViewIfMade()->closeStatisticsView();
    }
    EXPECT_EQ(picked[0], picked[1]);
    // Two empty ranges would also be equal, so the range must hold more than one bar for the
    // comparison to mean something.
    EXPECT_GT(picked[0].length, 1u);

    // Armed, then time-sharing: the mask goes.
    auto m = make(2);
    m->beginRangeTool(KlineTimeChartSwitchView::kRangeZoom);
    ASSERT_TRUE(m->shownDragMask());
    m->setChartViewType(0);
    EXPECT_FALSE(m->shownDragMask());
    EXPECT_EQ(m->klineState(), 0);
    // Range zoom: the chart zooms, no mask and no panel.
    auto z = make(2);
    // The zoom level is taken before the drag; the test asks only that it changes, not by how much
    // or in which direction.
    const double level = z->currentKlineView()->kLineLvl();
    z->beginRangeTool(KlineTimeChartSwitchView::kRangeZoom);
    dragOn(z->shownDragMask(), QPoint(100, 80), QPoint(300, 300));
    EXPECT_NE(z->currentKlineView()->kLineLvl(), level);
    EXPECT_FALSE(z->currentKlineView()->shownExtentMask());
    EXPECT_FALSE(z->statisticsViewIfMade());
}

// ---------------------------------------------------------------- statistics

TEST_F(RangeTools, StatisticsPanelAndTheRangeMaskCloseEachOther)
{
    auto m = make(2);
    QVKlineChart* k = m->currentKlineView();
    // One bar.
    choose(*m, 2, 20, 1);
    // Closing the panel hides it and does not destroy it. The same pointer is used through all the
    // openings and closings below.
    KLineStatisticsVC* panel = m->statisticsViewIfMade();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(panel->window()->size(), QSize(210, 230));
    EXPECT_EQ(panel->window()->windowTitle(), u"00700.HK 区间统计");
    EXPECT_EQ(panel->lblPeriodCount()->text(), u"1");
    EXPECT_EQ(panel->lblStartDate()->text(), panel->lblEndDate()->text());
    EXPECT_EQ(panel->lblZdf()->text(), u"1.00(0.31%)"); // close 320 against 319
    // Escape closes the panel and the mask.
    k->setKlineExtentState(2);
    // Here the chart itself turns a 60-pixel-wide band into bars and reports them, where choose()
    // hands the module the bar numbers directly. The state is set first because it decides which
    // tool gets the range.
    k->extentStatWithRect(QRectF(200, 0, 60, 100));
    ASSERT_TRUE(k->shownExtentMask());
    ASSERT_TRUE(panel->isShown());
    EXPECT_TRUE(m->cancelRangeTools());
    EXPECT_FALSE(panel->isShown());
    EXPECT_FALSE(k->shownExtentMask());

    // The panel's close clears the mask; the mask's close closes the panel.
    k->setKlineExtentState(2);
    k->extentStatWithRect(QRectF(200, 0, 60, 100));
    ASSERT_TRUE(panel->isShown());
    // Closes the window itself, the way its title bar would, so the path runs from the panel to
    // the mask; the block after it goes the other way.
    panel->window()->close();
    EXPECT_FALSE(k->shownExtentMask());
    EXPECT_EQ(m->extentKCount(), 0);
    k->setKlineExtentState(2);
    k->extentStatWithRect(QRectF(200, 0, 60, 100));
    ASSERT_TRUE(panel->isShown());
    k->cleanExtentMaskState(true);
    EXPECT_FALSE(panel->isShown());
    // The same cleaning call sends the close notification in state 3. In state 2 it must not, as
    // no pattern window is concerned.
    EXPECT_EQ(similarCloses, 0);

    // A moved band recomputes the same panel.
    k->setKlineExtentState(2);
    k->extentStatWithRect(QRectF(200, 0, 60, 100));
    const QString count = panel->lblPeriodCount()->text();
    // The band grows from 60 to 200 pixels without being closed in between, so the count must
    // change while the panel stays the same object.
    k->extentStatWithRect(QRectF(100, 0, 200, 100));
    EXPECT_NE(panel->lblPeriodCount()->text(), count);
    EXPECT_EQ(m->statisticsViewIfMade(), panel);
}

TEST_F(RangeTools, StatisticsPanelTextsColoursAndTurnover)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        // The panel stands alone here, without a module. Both the range and the share count are
        // put in by hand, which makes every figure predictable.
        KLineStatisticsVC panel(nullptr);
        KLineStatisticsItem item;
        item.stockCode = QStringLiteral("00700.HK");
        item.startDate = QStringLiteral("2026-11-18");
        item.endDate = QStringLiteral("2026-12-16");
        item.periodCount = 20;
        item.volume = 9876;
        item.amount = 123456789;
        // The signs choose the colours checked below: a negative change takes the falling colour
        // and an exact zero the neutral one.
        item.zde = -1.23;
        item.zdf = -4.56;
        item.zf = 0;
        panel.refreshData(item);
        panel.showStatisticsView();
        EXPECT_EQ(panel.lblZdf()->text(), u"-1.23(-4.56%)");
        EXPECT_EQ(panel.lblVolume()->text(), u"9876"); // a whole count of shares
        // The amount is given in units of 100 million with two decimals: 123456789 / 100000000
        // reads 1.23.
        EXPECT_EQ(panel.lblAmout()->text(), u"1.23亿");
        EXPECT_EQ(panel.lblZf()->text(), u"0.00%");
        EXPECT_EQ(panel.lblTurnOver()->text(), u"--");
        // Turnover is volume over total shares: 9876 / 98760 = 10.00%. Until this answer comes the
        // label shows "--".
        panel.chartDataHandlerDidRecvFlowStockIssue(nullptr, QStringLiteral("98760"));
        EXPECT_EQ(panel.lblTurnOver()->text(), u"10.00%");
        // The pixel probes below use fixed places in the window, so its size is set explicitly
        // before the picture is taken.
        panel.window()->resize(210, 230);
        const QImage shot = qvtest::saveShot(*panel.window(), skin ? "range_statistics_dark.png" : "range_statistics_white.png");
        // The picture is in device pixels: at a ratio of 2 it measures 420 by 460.
        EXPECT_EQ(shot.size(), QSize(210, 230) * shot.devicePixelRatio());
        const QRect zdf(panel.lblZdf()->mapTo(panel.window(), QPoint(0, 0)), panel.lblZdf()->size());
        EXPECT_TRUE(qvtest::hasColor(shot, zdf, qvtest::skinColor("kTheme_main_fall"), 60));
        const QRect zf(panel.lblZf()->mapTo(panel.window(), QPoint(0, 0)), panel.lblZf()->size());
        EXPECT_TRUE(qvtest::hasColor(shot, zf, qvtest::skinColor("kTheme_main_stop"), 60));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, 200), qvtest::skinColor("kTheme_pop_bg"), 6));
        // A second range keeps the old turnover until its own answer; a share count of 0 gives "--".
        item.zf = 2.5;
        panel.refreshData(item);
        EXPECT_EQ(panel.lblTurnOver()->text(), u"10.00%");
        // The rising colour is looked up in the label's style sheet, so no second picture is
        // needed. The sheet holds it in the form with alpha, which is why HexArgb is asked for.
        EXPECT_EQ(panel.lblZf()->styleSheet().contains(qvtest::skinColor("kTheme_main_rise").name(QColor::HexArgb)), true);
        panel.chartDataHandlerDidRecvFlowStockIssue(nullptr, QStringLiteral("0"));
        EXPECT_EQ(panel.lblTurnOver()->text(), u"--");
        // A zero volume gives "--" even with a valid share count, not "0.00%".
        item.volume = 0;
        panel.refreshData(item);
        panel.chartDataHandlerDidRecvFlowStockIssue(nullptr, QStringLiteral("98760"));
        EXPECT_EQ(panel.lblTurnOver()->text(), u"--");
    }
    // The skin is shared by the whole process, so the white one is put back for the tests that
    // follow.
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// ---------------------------------------------------------------- chip panel

HqChipResponse chipAnswer(const char* date)
{
    HqChipResponse r;
    r.set_securitycode("00700.HK");
    r.set_datatype("10000");
    r.set_date(date);
    // 21 prices from 300 to 320 with volumes in a triangle: 1000 at both ends, rising by 300 a
    // step to 4000 at 310. The peak is thus at the average price.
    for (int i = 0; i <= 20; ++i) {
        HqChipDetailVo* e = r.add_data();
        e->set_price(std::to_string(300 + i));
        e->set_volume(std::to_string(1000 + 300 * (10 - std::abs(10 - i))));
    }
    HqChipDetailVo* above = r.add_data(); // above the visible range
    // Far outside the 300 to 320 range and with a huge volume. If it were counted, it would set
    // the scale and shrink all the other bars to almost nothing.
    above->set_price("900");
    above->set_volume("99999999");
    r.set_avgprice("310");
    r.set_profitratio("0.5");
    r.set_avgdailyturnoverratio("0.01");
    // The 90 band is 16 wide and the 70 band 10, so their ratio is 10 / 16 = 62.50%, the figure
    // checked in the tips.
    r.set_chipcenterlow90("302");
    r.set_chipcenterhigh90("318");
    r.set_chipcenterlow70("305");
    r.set_chipcenterhigh70("315");
    return r;
}

TEST_F(RangeTools, ChipPanelHistogramNoticeAndRoom)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        QVStockChipVC panel;
        QStringList sent;
        // Takes the place of the real request and notes only the date asked for, so the test can
        // tell both what was sent and that nothing was.
        panel.feed().send = [&](const QString&, const QString&, const QString& d) { sent << d; };
        panel.resize(200, 500);
        panel.setChartAreaTop(20);
        // 374 high: exactly 106 points of room below.
        panel.setMainChipChartHeight(374);
        // Day K with adjustment type 1 is the combination for which the panel asks for data; the
        // last part of the test changes the period and gets the notice instead.
        panel.setKChartType(2);
        panel.setKFqType(1);
        QVStockItem stock(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
        stock.setStockType(0);
        QVStockChipChart* chart = panel.chipChart();
        // The price range and the reference price come from the K-line chart in the module. Here
        // they are set by hand, before the answer, because they decide which entries become bars
        // and in which colour.
        chart->setKlineMaxPrice(320);
        chart->setKlineMinPrice(300);
        chart->setLastKPrice(QStringLiteral("310"));
        panel.updateWithStock(stock, QStringLiteral("20261216"));
        EXPECT_EQ(sent, QStringList{"20261216"});
        panel.chartDataHandlerDidRecvStockChip(nullptr, chipAnswer("20261216"));
        EXPECT_TRUE(panel.lblNoData()->text().isEmpty());
        EXPECT_TRUE(panel.tipsShown());
        EXPECT_TRUE(panel.bottomBgView()->isHidden()); // 106 points of room: under the chart
        // The tips begin where the chart ends, at 20 + 374 = 394, and fill the 106 points down to
        // 500.
        EXPECT_EQ(panel.tipsScrollView()->geometry().top(), 20 + 374);
        EXPECT_EQ(panel.tipsValue(3)->text(), u"302.000~318.000");
        EXPECT_EQ(panel.tipsValue(5)->text(), u"62.50%");
        // Bars: the entry above the range left out; the longest just short of the width.
        const auto& g = chart->geometryNow();
        EXPECT_EQ(g.bars.size(), 21u);
        // The scale is the largest visible volume plus one, 4000 + 1, so the longest bar gets
        // 4000/4001 of the width.
        EXPECT_EQ(g.maxVolume, 4001);
        EXPECT_FALSE(chart->avgPriceBox().isNull());

        const QImage shot = qvtest::saveShot(panel, skin ? "chip_panel_dark.png" : "chip_panel_white.png");
        const double dpr = shot.devicePixelRatio();
        const QPoint origin = chart->mapTo(&panel, QPoint(0, 0));
        // Turns a price into a row of the panel, with 18 pixels kept free at the top and bottom of
        // the chart. In a chart 374 high, 310 lies 18 + 338 / 2 = 187 above the bottom. It must
        // follow the chart's own scale, or the probes miss the bars.
        auto rowY = [&](double price) { return origin.y() + int(chart->height() - (18 + (chart->height() - 36) * (price - 300) / 20)); };
        // Searches a strip 60 wide and 3 high near the left edge, where even the shortest bars
        // reach. The extra row on either side absorbs rounding, and the strip is scaled to device
        // pixels like the picture.
        auto probe = [&](double price, const char* colour) {
            const QRect row(QPoint(origin.x() + 2, rowY(price) - 1) * dpr, QSize(60, 3) * dpr);
            return qvtest::lineColorIn(shot, row, qvtest::skinColor(colour), 60);
        };
        EXPECT_TRUE(probe(305, "kTheme_main_rise"));  // below the bar's close
        EXPECT_TRUE(probe(315, "kTheme_main_fall"));  // above it
        // At the reference price: the neutral colour, with the dashed average line on the same row.
        EXPECT_TRUE(probe(310, "kTheme_main_stop"));
        const QRect avgRow(QPoint(origin.x() + int(chart->width() * 0.5), rowY(310) - 1) * dpr, QSize(40, 3) * dpr);
        EXPECT_TRUE(qvtest::lineColorIn(shot, avgRow, qvtest::skinColor("kTheme_l_kline_average_price"), 60));

        // Less room: the tips block over the chart with its toggle.
        panel.setMainChipChartHeight(400);
        EXPECT_FALSE(panel.bottomBgView()->isHidden());
        EXPECT_EQ(panel.tipsScrollView()->height(), 106);
        // The tips stayed open through the change of height, so the first call closes them and the
        // second opens them again.
        panel.openCloseTipsAction();
        EXPECT_FALSE(panel.tipsShown());
        panel.openCloseTipsAction();
        EXPECT_TRUE(panel.tipsShown());

        // Week K: the notice, no request, nothing drawn, tips hidden.
        sent.clear();
        panel.setKChartType(3);
        panel.updateWithStock(stock, QStringLiteral("20261215"));
        EXPECT_TRUE(sent.isEmpty());
        EXPECT_EQ(panel.lblNoData()->text(), u"筹码分布只支持股票日K周期下的前复权数据");
        EXPECT_FALSE(panel.tipsShown());
        // The bars of the earlier day answer must go too; left in place they would stand beside a
        // week chart they don't belong to.
        EXPECT_TRUE(chart->geometryNow().bars.empty());
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The tips block reads whole under the chart and over it, in the panel's own width and a
// narrower one: every caption and figure in full inside the block's visible area, apart from
// each other and from the block's close button.
TEST_F(RangeTools, ChipTipsAreWholeAndClearOfTheirCloseButton)
{
    // Four layouts: each width once with 106 points of room below the chart, where the tips just
    // fit, and once with 80, where they lie over it.
    for (int width : {200, 180})
        for (int chartHeight : {374, 400}) {
            SCOPED_TRACE(testing::Message() << width << " wide, chart " << chartHeight);
            QVStockChipVC panel;
            panel.feed().send = [](const QString&, const QString&, const QString&) {};
            panel.resize(width, 500);
            panel.show();
            panel.setChartAreaTop(20);
            panel.setMainChipChartHeight(chartHeight);
            panel.setKChartType(2);
            panel.setKFqType(1);
            QVStockItem stock(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
            stock.setStockType(0);
            panel.updateWithStock(stock, QStringLiteral("20261216"));
            panel.chartDataHandlerDidRecvStockChip(nullptr, chipAnswer("20261216"));
            if (!panel.tipsShown())
                panel.openCloseTipsAction(); // over the chart: opened with its toggle
            // Lets pending layout events run before anything is measured; label positions read
            // earlier could be out of date.
            QApplication::processEvents();
            ASSERT_TRUE(panel.tipsShown());
            QWidget* viewport = panel.tipsScrollView()->viewport();
            const QRect visible(QPoint(), viewport->size());
            // Gives the box of the text itself, not of its label, in viewport coordinates. A
            // right-aligned text starts at right() + 1 - w, as right() is the last pixel inside: a
            // label at 100 with width 80 and a text of 50 gives 179 + 1 - 50 = 130. The labels
            // must be direct children of tipsBgView, because geometry() is relative to the parent.
            const auto textBox = [&](QLabel* l) {
                const int w = l->fontMetrics().horizontalAdvance(l->text());
                const QRect r = l->geometry();
                const int left = l->alignment() & Qt::AlignRight ? r.right() + 1 - w : r.left();
                return QRect(panel.tipsBgView()->mapTo(viewport, QPoint(left, r.top())), QSize(w, r.height()));
            };
            QList<QRect> boxes;
            QList<QString> texts;
            for (QLabel* l : panel.tipsBgView()->findChildren<QLabel*>()) {
                if (l->text().isEmpty())
                    continue;
                // The label must be at least as wide as its text. This is checked apart from the
                // box, which is computed from the full text and would not show a cut.
                EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString() << " is cut";
                const QRect box = textBox(l);
                EXPECT_TRUE(visible.contains(box)) << l->text().toStdString() << " runs out of the block";
                boxes << box;
                texts << l->text();
            }
            // Fixes the number of captions and figures, so a missing label cannot make the overlap
            // checks pass by leaving them less to compare.
            EXPECT_EQ(boxes.size(), 12);
            for (qsizetype i = 0; i < boxes.size(); ++i)
                for (qsizetype j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersects(boxes[j])) << texts[i].toStdString() << " over " << texts[j].toStdString();
            if (panel.btnCloseTips()->isVisible()) {
                // Mapped to the viewport like the text boxes, so that the two can be compared
                // directly.
                const QRect close(panel.btnCloseTips()->mapTo(viewport, QPoint()), panel.btnCloseTips()->size());
                EXPECT_TRUE(visible.contains(close));
                for (qsizetype i = 0; i < boxes.size(); ++i)
                    EXPECT_FALSE(close.intersects(boxes[i])) << "the close button over " << texts[i].toStdString();
            }
        }
}

// ---------------------------------------------------------------- wiring

TEST_F(RangeTools, ChipToggleAndThePanelsOwnClose)
{
    // The fixture sets no selector bar, so this test supplies one, and does so before make()
    // because the module asks for the bar while it is being set up.
    qv::ChartModuleServices::current().makeSelectorBar = [](QWidget* p, qint64 type) -> QWidget* {
        return new QVTechIdxMenuView(type, dynamic_cast<QVTechIdxMenuViewDelegate*>(p), p);
    };
    auto m = make(2);
    QVTechIdxMenuView* menu = m->techMenu();
    ASSERT_TRUE(menu);
    menu->setStockChipSelected(true);
    ASSERT_TRUE(m->hasStockChipShowed());
    QVStockChipVC* chip = m->stockChipIfMade();
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->width(), 200);
    // The chip panel takes its 200 pixels from the charts: 1000 - 200 = 800. The full width must
    // come back whenever the panel goes.
    EXPECT_EQ(m->chartFrame().width(), 800);
    // The panel follows the last bar (no crosshair).
    EXPECT_EQ(chip->feed().strDate(), m->currentChartEntity()->records.last()->date);
    // The panel's own close unmarks the selector and removes the panel.
    chip->btnClose()->click();
    EXPECT_FALSE(menu->stockChipSelected());
    EXPECT_FALSE(m->hasStockChipShowed());
    EXPECT_EQ(m->chartFrame().width(), 1000);
    // Back on, then time-sharing: the panel goes.
    menu->setStockChipSelected(true);
    ASSERT_TRUE(m->hasStockChipShowed());
    m->setChartViewType(0);
    // The panel is removed with a deferred delete, which needs an event loop to take effect. None
    // is running, so those events are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m->stockChipIfMade());
    EXPECT_EQ(m->chartFrame().width(), 1000);
    // Back to the day chart: its new selector bar reads the stored toggle and the panel returns.
    m->setChartViewType(2);
    ASSERT_TRUE(m->techMenu());
    EXPECT_TRUE(m->techMenu()->stockChipSelected());
    EXPECT_TRUE(m->hasStockChipShowed());
    // Switches the stored toggle off again, so a later test does not start with the chip panel
    // open.
    m->techMenu()->setStockChipSelected(false);
    EXPECT_FALSE(m->hasStockChipShowed());
}

TEST_F(RangeTools, EventSwitchesAdjustmentAndThePastDayWindow)
{
    // A fresh account: repurchases hidden, the other three shown.
    EXPECT_TRUE(KlineTimeChartSwitchView::klineInfoMinePreferenceSwitch(4096));
    EXPECT_TRUE(KlineTimeChartSwitchView::klineInfoMinePreferenceSwitch(256));
    EXPECT_TRUE(KlineTimeChartSwitchView::klineInfoMinePreferenceSwitch(16));
    EXPECT_FALSE(KlineTimeChartSwitchView::klineInfoMinePreferenceSwitch(65536));
    // A code that belongs to none of the four switches counts as shown.
    EXPECT_TRUE(KlineTimeChartSwitchView::klineInfoMinePreferenceSwitch(7));
    // Each of the two switches is set against its default, which shows that the stored value wins
    // and that 65536 reads the repurchase key and 256 the dividend key.
    QVPreferenceManager::setPreferenceValue(true, QString::fromLatin1(QVPreferenceManager::kInfomineRepurchaseSwitchState));
    QVPreferenceManager::setPreferenceValue(false, QString::fromLatin1(QVPreferenceManager::kInfomineDividendSwitchState));
    EXPECT_TRUE(KlineTimeChartSwitchView::klineInfoMinePreferenceSwitch(65536));
    EXPECT_FALSE(KlineTimeChartSwitchView::klineInfoMinePreferenceSwitch(256));
    // The keys are removed, not set back, so the account is again one that never chose and gets
    // the defaults.
    QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kInfomineRepurchaseSwitchState));
    QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kInfomineDividendSwitchState));

    // Adjustment on a week chart clears the bars and reloads; on time-sharing it is only stored.
    auto week = make(3);
    // Without bars to begin with, the check for cleared records below would prove nothing.
    ASSERT_FALSE(week->currentChartEntity()->records.isEmpty());
    // Picks a type that differs from the current one, 2 if it is 1 and otherwise 1, so that the
    // call is a real change.
    const qint64 other = week->klineFqType() == 1 ? 2 : 1;
    week->klineToolBarChooseRevertRightType(nullptr, other);
    EXPECT_EQ(week->klineFqType(), other);
    EXPECT_TRUE(week->currentChartEntity()->records.isEmpty());
    auto fs = make(0);
    const int redraws = fs->redrawCount();
    fs->klineToolBarChooseRevertRightType(nullptr, other);
    EXPECT_EQ(fs->klineFqType(), other);
    // The redraw count staying put shows that the choice is stored without touching the
    // time-sharing chart.
    EXPECT_EQ(fs->redrawCount(), redraws);
    // The same US session again reloads nothing.
    fs->driver().timeTradingType = 1;
    const auto entity = fs->currentChartEntity();
    fs->klineToolBarSelTimeTradeType(nullptr, 1);
    // Compares the entity pointers: a reload would put a new entity in place, even one with equal
    // contents.
    EXPECT_EQ(fs->currentChartEntity(), entity);

    // A double click on a day bar opens the past-day window at the window's bottom-right corner;
    // on a week chart nothing.
    auto day = make(2);
    day->show();
    const auto bar = day->currentChartEntity()->records.value(100);
    EXPECT_TRUE(day->klineChartDidDoubleClickAtRecord(day->currentKlineView(), bar));
    ASSERT_TRUE(day->historyMinuteWin());
    EXPECT_EQ(day->historyMinuteWin()->record(), std::dynamic_pointer_cast<KLineChartRecordEntity>(bar));
    // The first opening shows the day at once (its placeholder minutes at the bar's previous close
    // until the day's minutes come), not an empty chart of "--".
    ASSERT_FALSE(day->historyMinuteWin()->chartEntity()->records.isEmpty()) << "opened without its day";
    // Bar 100 of rangeBars has a previous close of 300 + 100 = 400, which the first placeholder
    // minute must show.
    EXPECT_EQ(day->historyMinuteWin()->chartEntity()->records.first()->price,
              std::dynamic_pointer_cast<KLineChartRecordEntity>(bar)->yClose);
    // Both rectangles include the window frame, so it is the outer edges that have to meet.
    const QRect w = day->window()->frameGeometry();
    const QRect h = day->historyMinuteWin()->frameGeometry();
    EXPECT_EQ(h.right(), w.right());
    EXPECT_EQ(h.bottom(), w.bottom());
    day->closeHistoryMinuteWin();
    // The change of adjustment above emptied the week chart's records, so value(5) gives a null
    // bar here, where at(5) would be out of range. The call must return false and open no window.
    EXPECT_FALSE(week->klineChartDidDoubleClickAtRecord(week->currentKlineView(), week->currentChartEntity()->records.value(5)));
    EXPECT_FALSE(week->historyMinuteWin());
}

} // namespace rangetoolstest

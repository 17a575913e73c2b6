// The chart module's drawings without a server: the drawing button opens the module's palette (closed when the module hides), a segment placed on the day chart is saved (one request under way), Delete removes
// the selected drawing, and another security empties the chart's drawings.
#include "chart/drawing/QVDrawLayer.h"
#include "chart/drawing/QVKDrawTypesWin.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/model/FiveDayDrawMapping.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "models/indicator/QVTechIndexItems.h"
#include "chart/kline/QVKlineChart.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "chart/module/KlineTimeChartDrawing.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/storage/QVUserDataDBManager.h"
#include "proto/chart_data.pb.h"
#include "tests/support/WidgetProbe.h"

#include <QKeyEvent>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace chartmoduledrawingtest {

// Answers that the quote connection is ready and swallows each request, so no chart data arrives
// on its own. The tests play the server by calling the driver's chartDataHandlerDidReceive...
// methods themselves.
class SilentPort : public qv::ChartDataRequestPort {
public:
    bool quoteReady() const override { return true; }
    void reqForChartData(const QString&, qint64, qint64, qint64, const QString&, const QString&, const QString&,
                         bool) override {}
    void reqUSFsData(const QVStockItem&, qint64, const QString&) override {}
    void reqBaseStockInfo(const QString&, const QString&) override {}
    void reqSpecifiedSection(const QString&, const QString&) override {}
    void reqWarrantRelatedStock(const QString&) override {}
};

// Builds n weekday bars, oldest first, from Monday 2026-06-01. With n = 120 that is 24 full weeks
// ending on Friday 2026-11-13, before the 2026-12-16 the test clocks show.
HqHistoryQueryKlineResponse moduleDayBars(int n)
{
    HqHistoryQueryKlineResponse answer;
    double price = 300;
    QDate d(2026, 6, 1);
    // The loop header moves only the date; i counts bars and goes up in the body once a weekday is
    // found. Friday 5 June is bar 5, the 6th and 7th are skipped, and Monday 8 June is bar 6.
    for (int i = 0; i < n; d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        ++i;
        HqKlineDataVo* b = answer.add_data();
        b->set_klinedate(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        // Stamped at 16:00 in a fixed UTC+8 zone, so the milliseconds are the same whatever time
        // zone the machine runs in.
        b->set_timestamp(std::to_string(QDateTime(d, QTime(16, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
        // Odd days rise by 1 from open to close, even days fall by 1. 1 June opens at 300 and
        // closes at 301, and the price moves on to 300.5; 2 June opens at 301.5 and closes at
        // 300.5. High and low, 2 either side of the price, enclose both.
        const bool up = d.day() % 2;
        b->set_open(std::to_string(up ? price : price + 1));
        b->set_high(std::to_string(price + 2));
        b->set_low(std::to_string(price - 2));
        b->set_close(std::to_string(up ? price + 1 : price));
        b->set_preclose(std::to_string(price));
        b->set_volume("1000000");
        price += up ? 0.5 : -0.3;
    }
    return answer;
}

// Takes one segment through its whole life on the day chart (type 2). The steps build on each
// other: the segment placed by the clicks is the one Delete removes, and the same layer is then
// used for the change of security.
TEST(ChartModuleDrawing, TheButtonTheSaveTheDeleteKeyAndAnotherSecurity)
{
    QVDataCenter::resetForTesting();
    qv::ChartModuleServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000101"); });
    // 10:00 on a Wednesday at UTC+8. The driver and the redraw throttle read this variable by
    // reference, so one assignment moves time for both, and it must stay declared outside the
    // inner scope to outlive the module.
    QDateTime clock(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    {
        KlineTimeChartSwitchView m(QVStockItem(QStringLiteral("00700.HK"), {}, QStringLiteral("10000")), 2, true, true, 0);
        m.driver().setPort(std::make_shared<SilentPort>());
        m.driver().setClock([&clock] { return clock; });
        m.updateChartsDelayer().setClock([&clock] { return clock; });
        // An empty handler keeps usage events out of the test.
        m.recordEvent = [](const QString&) {};
        m.setSupportKDraw(true);
        m.resize(1000, 600);
        m.show();
        m.layoutNow();
        // Delivered with the driver's own request handle and the security now on the module, as an
        // answer to its own request would be.
        m.driver().chartDataHandlerDidReceiveKLineData(&m.driver().reqHandle(), moduleDayBars(120),
                                                       m.stockItem().securityCode(), false);
        // Steps past the redraw throttle, which puts off a redraw that follows the last one within
        // 500 ms. Without the step the next call might only schedule a redraw, and the checks
        // below would run before it.
        clock = clock.addSecs(1);
        m._updateChartViews();
        QVKlineChart* k = m.currentKlineView();
        ASSERT_TRUE(k);
        k->reloadLimitData();
        ASSERT_TRUE(m.drawing());
        QVDrawLayer* layer = m.drawing()->currentLayer();
        ASSERT_TRUE(layer) << "the day chart carries the module's drawings once it has data";
        EXPECT_EQ(m.drawing()->store().chartViewType(), 2);

        // The drawing button opens the module's palette.
        m.btnDrawingAction();
        ASSERT_TRUE(m.drawing()->drawTypesWin());
        EXPECT_TRUE(m.drawing()->drawTypesWin()->isVisible());

        // A segment placed with the mouse goes to the server at once.
        layer->addDrawingForTool(QVKDrawItem::kSegment);
        (void)qvtest::renderWidget(*k);
        // The points are given in the price area's own coordinates and mapped to the viewport, so
        // they stay inside that area wherever the chart's layout puts it.
        const QPoint a = k->viewportPointOfPriceArea(QPointF(200, 100)).toPoint();
        const QPoint b = k->viewportPointOfPriceArea(QPointF(400, 200)).toPoint();
        // One click for each end of the segment. The events go to the viewport, the widget that
        // takes the mouse in a scrolling view, and not to the chart around it.
        QTest::mouseClick(k->viewport(), Qt::LeftButton, {}, a);
        (void)qvtest::renderWidget(*k);
        QTest::mouseClick(k->viewport(), Qt::LeftButton, {}, b);
        ASSERT_EQ(layer->drawItems().size(), 1);
        EXPECT_EQ(layer->drawItems()[0]->spotsArray.size(), 2);
        // The drawing takes the data type of the module's security, the third argument of the
        // QVStockItem above.
        EXPECT_EQ(layer->drawItems()[0]->dataType, QStringLiteral("10000"));
        // Read straight after the second click, while the test has handed in no answer to the
        // save.
        EXPECT_TRUE(m.drawing()->store().kDrawSaveReqing()) << "the save is under way";
        EXPECT_FALSE(m.drawing()->drawTypesWin()->typesView()->indexPath()) << "the palette clears";

        // Delete on the module removes the selected drawing.
        ASSERT_TRUE(layer->isSelectedDrawView());
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // Sent to the module and not to the chart, which checks that the module passes the key on.
        // sendEvent delivers before it returns, so the event can live on the stack and the result
        // is checked on the next line.
        QApplication::sendEvent(&m, &del);
        EXPECT_TRUE(layer->drawItems().isEmpty());

        // Another security: the chart's drawings go at once.
        layer->setDrawItems({QVKDrawItem::create()});
        // The drawing set just before was put straight into the layer, without mouse or save, so
        // the layer is known to hold something when the security changes.
        m.setStockItem(QVStockItem(QStringLiteral("00005.HK"), {}, QStringLiteral("10000")));
        m.drawing()->refresh();
        EXPECT_TRUE(layer->drawItems().isEmpty());
        EXPECT_EQ(m.drawing()->store().stockCode(), QStringLiteral("00005.HK"));
    }
    // The inner scope has ended, so the module is destroyed before the account provider and the
    // shared services it used are taken away.
    QVPreferenceManager::setCurrentAccountProvider({});
    qv::ChartModuleServices::resetForTesting();
    QVDataCenter::resetForTesting();
}

// The drawing button: the palette hangs under the right end of the tool bar as a window of the
// module's window, a second click closes it, and a drawing under way is dropped first.
TEST(ChartModuleDrawing, ThePaletteHangsUnderTheToolBarsRightEndAndASecondClickClosesIt)
{
    // Reset at the start as well as at the end: a failed ASSERT leaves the test body at once, and
    // the resets at the end are then not reached.
    QVDataCenter::resetForTesting();
    qv::ChartModuleServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000101"); });
    QDateTime clock(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    {
        QWidget top;
        top.resize(1100, 700);
        // Owned by top, which deletes it at the end of the inner scope.
        auto* m = new KlineTimeChartSwitchView(QVStockItem(QStringLiteral("00700.HK"), {}, QStringLiteral("10000")), 2,
                                               true, true, 0, &top);
        m->driver().setPort(std::make_shared<SilentPort>());
        m->driver().setClock([&clock] { return clock; });
        m->updateChartsDelayer().setClock([&clock] { return clock; });
        m->recordEvent = [](const QString&) {};
        m->setSupportKDraw(true);
        // Leaves 50 points free left and right, 40 above and 60 below inside the 1100 x 700
        // window, so the position checks can tell the module's edges from the window's.
        m->setGeometry(50, 40, 1000, 600);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        m->layoutNow();
        m->driver().chartDataHandlerDidReceiveKLineData(&m->driver().reqHandle(), moduleDayBars(120),
                                                        m->stockItem().securityCode(), false);
        clock = clock.addSecs(1);
        m->_updateChartViews();
        QVDrawLayer* layer = m->drawing()->currentLayer();
        ASSERT_TRUE(layer);
        layer->addDrawingForTool(QVKDrawItem::kSegment);
        // The layer holds the new item as soon as the tool is chosen, before any point is placed.
        // This is the unfinished drawing the button has to drop.
        ASSERT_EQ(layer->drawItems().size(), 1);

        m->btnDrawingAction();
        QVKDrawTypesWin* win = m->drawing()->drawTypesWin();
        ASSERT_TRUE(win);
        EXPECT_TRUE(win->isVisible());
        EXPECT_TRUE(layer->drawItems().isEmpty()) << "the drawing under way is dropped";
        EXPECT_EQ(win->parentWidget(), &top);
        // Under the tool bar's right end, kept over the module: nothing of it covers the quote
        // beside the chart or the header above it.
        QWidget* bar = m->midBgView();
        // In screen coordinates, because the geometry of a window such as the palette is given in
        // them. QRect::right() is left + width - 1: a module whose left edge is at 150 on the
        // screen ends at 1149.
        const QRect module(m->mapToGlobal(QPoint(0, 0)), m->size());
        EXPECT_GE(win->geometry().top(), bar->mapToGlobal(QPoint(0, bar->height())).y());
        EXPECT_LE(win->geometry().left(), bar->mapToGlobal(QPoint(bar->width() - 55, 0)).x());
        // Together with the right-edge check this leaves a narrow band. With the module ending at
        // 1149 the palette's left edge must be at least 963, and at 974 a frameless palette 176
        // wide ends exactly at 1149.
        EXPECT_GE(win->geometry().left(), module.right() - 176 - 10) << "the palette leaves the tool bar's right end";
        EXPECT_EQ(win->width(), 176);
        EXPECT_LE(win->frameGeometry().right(), module.right()) << "the palette passes the module's right edge";
        EXPECT_GE(win->frameGeometry().top(), bar->mapToGlobal(QPoint(0, 0)).y()) << "the palette covers what lies above";

        m->btnDrawingAction();
        // The pointer is read after the palette closes, here and below, so closing has to hide the
        // window and not delete it on the spot.
        EXPECT_FALSE(win->isVisible());

        // The palette goes with the module: another page taking its place closes it, tool unmarked.
        m->btnDrawingAction();
        ASSERT_TRUE(win->isVisible());
        // Marks a tool, so that hiding the module has a mark to clear.
        win->typesView()->clickType({0, 1});
        ASSERT_TRUE(win->typesView()->indexPath());
        // Only the module is hidden; top stays on screen. The palette is a child of top, so Qt
        // does not hide it along with the module: the module has to close it itself.
        m->hide();
        EXPECT_FALSE(win->isVisible()) << "a hidden module leaves no palette over the page that replaced it";
        EXPECT_FALSE(win->typesView()->indexPath());
        m->show();
        EXPECT_FALSE(win->isVisible()) << "showing the module again does not bring it back by itself";
    }
    QVPreferenceManager::setCurrentAccountProvider({});
    qv::ChartModuleServices::resetForTesting();
    QVDataCenter::resetForTesting();
}

// The palette is the module's: it stays open across a switch of chart type with no tool marked,
// and a tool picked after the switch draws on the chart now shown.
TEST(ChartModuleDrawing, ThePaletteOutlivesAChartTypeSwitchAndDrawsOnTheChartShown)
{
    QVDataCenter::resetForTesting();
    qv::ChartModuleServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000103"); });
    QDateTime clock(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    {
        QWidget top;
        top.resize(1100, 700);
        auto* m = new KlineTimeChartSwitchView(QVStockItem(QStringLiteral("00700.HK"), {}, QStringLiteral("10000")), 2,
                                               true, true, 0, &top);
        m->driver().setPort(std::make_shared<SilentPort>());
        m->driver().setClock([&clock] { return clock; });
        m->updateChartsDelayer().setClock([&clock] { return clock; });
        m->recordEvent = [](const QString&) {};
        m->setSupportKDraw(true);
        m->setGeometry(50, 40, 1000, 600);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        m->layoutNow();
        // Answers the chart now shown and redraws it. It runs again after the switch because the
        // new chart has no bars of its own until an answer comes; the same daily bars serve for
        // the week chart, as their spacing does not matter here.
        const auto showBars = [&] {
            m->driver().chartDataHandlerDidReceiveKLineData(&m->driver().reqHandle(), moduleDayBars(120),
                                                            m->stockItem().securityCode(), false);
            clock = clock.addSecs(1);
            m->_updateChartViews();
        };
        showBars();
        QVDrawLayer* day = m->drawing()->currentLayer();
        ASSERT_TRUE(day);
        // Collects the palettes visible anywhere under top, which would also reveal a second one
        // or one left behind by the old chart. Pending deletions are carried out first, since
        // without a running event loop a window given to deleteLater would still be found.
        const auto palettes = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QList<QVKDrawTypesWin*> shown;
            for (QVKDrawTypesWin* w : top.findChildren<QVKDrawTypesWin*>())
                if (w->isVisible())
                    shown << w;
            return shown;
        };

        m->btnDrawingAction();
        ASSERT_EQ(palettes().size(), 1);
        QVKDrawTypesWin* win = palettes().first();
        win->typesView()->clickType({0, 1});
        ASSERT_EQ(day->drawItems().size(), 1) << "a segment awaits its points on the day chart";

        m->setChartViewType(3);
        showBars();
        QVDrawLayer* week = m->drawing()->currentLayer();
        ASSERT_TRUE(week);
        // The switch releases the old chart, so from here on the day layer's pointer may be stale.
        // It is compared as an address and not followed again.
        ASSERT_NE(week, day);
        ASSERT_EQ(palettes().size(), 1) << "the palette stays open over the week chart";
        // Fetched again, since the test asks only that one palette is open and not that it is the
        // same window object as before.
        win = palettes().first();
        EXPECT_FALSE(win->typesView()->indexPath()) << "no tool stays marked across the switch";

        win->typesView()->clickType({0, 6});
        // Exactly one item: the segment left unfinished on the day chart has not come along.
        ASSERT_EQ(week->drawItems().size(), 1) << "the rectangle goes to the chart shown";
        EXPECT_EQ(week->drawItems()[0]->drawType, QVKDrawItem::kRectangle);
        EXPECT_EQ(week->drawItems()[0]->chartType, 3);

        m->btnDrawingAction();
        EXPECT_TRUE(palettes().isEmpty()) << "the drawing button still closes it";
    }
    QVPreferenceManager::setCurrentAccountProvider({});
    qv::ChartModuleServices::resetForTesting();
    QVDataCenter::resetForTesting();
}

// Five trading days of 120 minutes each. 10 to 16 December 2026 runs from Thursday to Wednesday,
// and without the weekend of the 12th and 13th the indexes 0 to 4 stand for the 10th, 11th, 14th,
// 15th and 16th.
HqFiveDayDataResponse moduleFiveDays()
{
    HqFiveDayDataResponse answer;
    int k = 0;
    for (int day = 10; day <= 16; ++day) {
        const QDate d(2026, 12, day);
        if (d.dayOfWeek() > 5)
            continue;
        HqFiveDayDataVO* vo = answer.add_data();
        vo->set_date(d.toString(QStringLiteral("yyyyMMdd")).toStdString());
        vo->set_zsj("300");
        // Minutes run from 9:30 to 11:29, while k runs on across the days so that they do not all
        // start alike. The second day starts at k = 120 with a price of 300.5 (120 % 7 = 1) and a
        // volume of 2000 (120 % 11 = 10).
        for (int i = 0; i < 120; ++i, ++k) {
            HqMinuteLineDataVO* m = vo->add_data();
            m->set_timestamp(std::to_string(QDateTime(d, QTime(9, 30).addSecs(60 * i), QTimeZone(8 * 3600)).toMSecsSinceEpoch()));
            m->set_price(std::to_string(300 + (k % 7) * 0.5));
            m->set_volume(std::to_string(1000 + (k % 11) * 100));
            m->set_turnover("300000");
        }
    }
    return answer;
}

// The five-day chart in two modules of one security: it carries the module's drawings once it
// has data, a segment placed on one reaches the other, Delete removes it in both; its VOL pane
// has its averages.
TEST(ChartModuleDrawing, FiveDayDrawingsPassBetweenModules)
{
    QVDataCenter::resetForTesting();
    qv::ChartModuleServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000102"); });
    QDateTime clock(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    {
        // Both modules stay alive together, since a drawing can only pass between modules that
        // exist at the same time. Each gets its own port and its own five-day answer, but they
        // share the clock.
        std::vector<std::unique_ptr<KlineTimeChartSwitchView>> modules;
        for (int i = 0; i < 2; ++i) {
            auto m = std::make_unique<KlineTimeChartSwitchView>(
                QVStockItem(QStringLiteral("00700.HK"), {}, QStringLiteral("10000")), 1, true, true, 0);
            m->driver().setPort(std::make_shared<SilentPort>());
            m->driver().setClock([&clock] { return clock; });
            m->updateChartsDelayer().setClock([&clock] { return clock; });
            m->recordEvent = [](const QString&) {};
            m->setSupportKDraw(true);
            m->resize(1000, 600);
            m->show();
            m->layoutNow();
            m->driver().chartDataHandlerDidReceiveFiveDayData(&m->driver().reqHandle(), moduleFiveDays(),
                                                             m->stockItem().securityCode());
            clock = clock.addSecs(1);
            m->_updateChartViews();
            modules.push_back(std::move(m));
        }
        auto* chart = qobject_cast<QVFiveDayTimeChart*>(modules[0]->currentChartView());
        ASSERT_TRUE(chart);
        ASSERT_EQ(chart->timeChartEntity()->fiveDayRecords.size(), 5);
        QVDrawLayer* layer = modules[0]->drawing()->currentLayer();
        QVDrawLayer* other = modules[1]->drawing()->currentLayer();
        ASSERT_TRUE(layer && other) << "the five-day chart carries the module's drawings once it has data";
        EXPECT_EQ(modules[0]->drawing()->store().chartViewType(), 1);

        // The VOL pane's averages are computed over the minutes.
        const auto& minutes = chart->timeChartEntity()->fiveDayRecords[2]->records;
        // Every minute's volume is between 1000 and 2000, so an average that was really computed
        // cannot be 0.
        ASSERT_TRUE(minutes[60]->volMaObj());
        EXPECT_GT(minutes[60]->volMaObj()->ma1.text().toDouble(), 0);

        layer->addDrawingForTool(QVKDrawItem::kSegment);
        (void)qvtest::renderWidget(*chart);
        // Day index 1 is 11 December. The prices clicked, 301 and 302, lie within the 300 to 303
        // the minutes cover, so both points fall in the chart's price range.
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointForMinute(1, 30, 301).value().toPoint());
        (void)qvtest::renderWidget(*chart);
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointForMinute(3, 90, 302).value().toPoint());
        ASSERT_EQ(layer->drawItems().size(), 1);
        const auto& spots = layer->drawItems()[0]->spotsArray;
        ASSERT_EQ(spots.size(), 2);
        // A spot's x starts with its day as yyyyMMdd, 20261211 for this click, which ties the
        // point to the day and not to a pixel.
        EXPECT_EQ(QString::fromStdString(spots[0].x()).left(8), chart->timeChartEntity()->fiveDayRecords[1]->date);
        EXPECT_EQ(layer->drawItems()[0]->chartType, 1);
        // Read without running the event loop or giving the second module new data, so the drawing
        // has to be passed on within the click itself.
        ASSERT_EQ(other->drawItems().size(), 1) << "the other module shows it too";
        EXPECT_EQ(other->drawItems()[0]->spotsArray[1].x(), spots[1].x());
        // Two separate objects: a change to one module's item does not reach the other by way of a
        // shared pointer.
        EXPECT_NE(other->drawItems()[0], layer->drawItems()[0]) << "as a copy";

        ASSERT_TRUE(layer->isSelectedDrawView());
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // Only the first module gets the key; the second has to be emptied by what the first
        // passes on.
        QApplication::sendEvent(modules[0].get(), &del);
        EXPECT_TRUE(layer->drawItems().isEmpty());
        EXPECT_TRUE(other->drawItems().isEmpty()) << "the last one deleted empties the other module";
    }
    QVPreferenceManager::setCurrentAccountProvider({});
    qv::ChartModuleServices::resetForTesting();
    QVDataCenter::resetForTesting();
}

// Coming back to a module reads its drawings again: one stored elsewhere while it was away (another
// window of the account, another machine) shows without a change of security or chart.
TEST(ChartModuleDrawing, EachAppearanceReadsTheDrawingsAgain)
{
    QVDataCenter::resetForTesting();
    qv::ChartModuleServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000104"); });
    QDateTime clock(QDate(2026, 12, 16), QTime(2, 0), QTimeZone::utc());
    {
        const QString code = QStringLiteral("00700.HK");
        QWidget top;
        top.resize(1100, 700);
        auto* m = new KlineTimeChartSwitchView(QVStockItem(code, {}, QStringLiteral("10000")), 1, true, true, 0, &top);
        m->driver().setPort(std::make_shared<SilentPort>());
        m->driver().setClock([&clock] { return clock; });
        m->updateChartsDelayer().setClock([&clock] { return clock; });
        m->recordEvent = [](const QString&) {};
        m->setSupportKDraw(true);
        m->setGeometry(0, 0, 1000, 600);
        top.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
        m->layoutNow();
        m->driver().chartDataHandlerDidReceiveFiveDayData(&m->driver().reqHandle(), moduleFiveDays(), code);
        clock = clock.addSecs(1);
        m->_updateChartViews();
        auto* chart = qobject_cast<QVFiveDayTimeChart*>(m->currentChartView());
        ASSERT_TRUE(chart);
        QVDrawLayer* layer = m->drawing()->currentLayer();
        ASSERT_TRUE(layer);

        // A segment drawn and stored, its stored form kept, then deleted here.
        layer->addDrawingForTool(QVKDrawItem::kSegment);
        (void)qvtest::renderWidget(*chart);
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointForMinute(1, 30, 301).value().toPoint());
        (void)qvtest::renderWidget(*chart);
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->pointForMinute(3, 90, 302).value().toPoint());
        ASSERT_EQ(layer->drawItems().size(), 1);
        auto& db = QVUserDataDBManager::userDBManager();
        std::optional<QVariantList> stored;
        // The drawing is read back straight after the second click, so it must already be in the
        // local database by then. The null arguments are outputs this test does not ask for.
        ASSERT_TRUE(db.selectKTimeDrawData(code, nullptr, &stored, nullptr, 1));
        ASSERT_TRUE(stored && stored->size() == 1);
        // A copy of its own, which keeps the stored form after Delete has removed the drawing.
        const QVariantList elsewhere = *stored;
        ASSERT_TRUE(layer->isSelectedDrawView());
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(m, &del);
        ASSERT_TRUE(layer->drawItems().isEmpty());

        // Away; meanwhile the drawing is stored again by another window, which tells this one nothing.
        m->hide();
        // Writes to the database directly, past the module's store, and puts the list back in the
        // same position it was read from. Only a fresh read can bring the drawing onto the chart.
        ASSERT_TRUE(db.updateKTimeDrawData(code, {}, elsewhere, {}, 1));
        m->show();
        // Hiding and showing must keep the same chart layer; the checks below go on using the
        // pointer taken before.
        ASSERT_EQ(m->drawing()->currentLayer(), layer);
        EXPECT_EQ(layer->drawItems().size(), 1) << "the module shown again reads the stored drawings";

        // Shown again with nothing changed: the same drawing, not a second copy.
        m->hide();
        // This read finds a drawing the layer already holds, so the read has to replace the
        // layer's items and not add to them.
        m->show();
        EXPECT_EQ(layer->drawItems().size(), 1);
    }
    QVPreferenceManager::setCurrentAccountProvider({});
    qv::ChartModuleServices::resetForTesting();
    QVDataCenter::resetForTesting();
}

} // namespace chartmoduledrawingtest

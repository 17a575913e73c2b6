// The analyzer's condition column and first-day chart: presets applied as an automatic change,
// the user's typed bounds and reset reported with the right conditions, the focus passed round
// the range rows, the column's height; the chart's probability cards and bars from an answer,
// its asking while it has no buckets, the hover box and the bar colours in both skins.
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartInfoView.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartView.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerMenuVc.h"
#include "tests/analysis/ipo/NewStockAnalyzerTestSupport.h"

#include "data/clock/QVTimestamper.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One condition report as the menu sent it. The lists are held by value, so a test can still read
// an early report after the menu has moved on to later conditions.
struct AnalyzerMenuReport {
    QStringList ids;
    QList<PickerConditionParam> params;
    bool automatic = false;
};

// Stands in for the menu's owner. Condition reports go to both lists, while a reset goes to heard
// alone, so heard gives the order of the two kinds of call and reports gives the contents of the
// changes.
class AnalyzerMenuListener : public QVNewStockAnalyzerMenuVcDelegate {
public:
    QList<AnalyzerMenuReport> reports;
    QStringList heard; // "change" and "reset" in order
    void menuVcDidConditionChangedWithParams(const QList<PickerConditionParam>& params, const QStringList& ids,
                                             bool automatic) override
    {
        reports << AnalyzerMenuReport{ids, params, automatic};
        heard << QStringLiteral("change");
    }
    void menuVcDidClickResetBtn() override { heard << QStringLiteral("reset"); }
};

// Fixes the two pieces of process-wide state the tests depend on, the skin and the clock, before
// each test and puts them back afterwards.
class NewStockAnalyzerMenuChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        // With the clock held in 2026, the "last year" preset must come out as 2025 whatever day
        // the tests run.
        QVTimestamper::shareTimestamper().setClockFields(2026, 12, 16, 17, 0, 0);
    }
    void TearDown() override
    {
        QVTimestamper::resetForTesting();
        // The colour test ends with the dark skin in use, so white has to be set again here or it
        // would remain for whatever runs next in the process.
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
};

// Finds a condition by its key, returning nullptr when the report lacks it. The pointer leads into
// r.params, so it is good only as long as that report is. Callers that dereference it directly
// rely on a check of the ids or an ASSERT made just before.
const PickerConditionParam* analyzerParamOf(const AnalyzerMenuReport& r, const char* key)
{
    for (const PickerConditionParam& p : r.params)
        if (p.key() == key)
            return &p;
    return nullptr;
}

// Builds an answer whose total is the sum of its buckets, so expected shares can be worked out
// from the table passed in. The rise rate is set in every answer, even one without buckets; the
// fall rate is left unset on purpose of the "--" check in the chart test.
NewIpoPickResultResponse analyzerBucketsAnswer(const std::vector<std::pair<const char*, int>>& buckets)
{
    NewIpoPickResultResponse a;
    int total = 0;
    for (const auto& [range, count] : buckets) {
        PreIpoHighLowRangeDataVO* b = a.add_preipohighlowrangevolist();
        b->set_range(range);
        b->set_count(count);
        total += count;
    }
    a.set_totalcount(total);
    a.set_uprate("58.33%");
    return a;
}

// Nine buckets from the deepest fall to the highest rise, adding up to 40. Tests address bars by
// position here: 3 is low0_10 with 6, 5 is high0_10 with 12, the largest, and 6 is high10_40 with
// 9. Changing a count or the order changes the expected axis tops, shares and colours below.
const std::vector<std::pair<const char*, int>> kAnalyzerNineBuckets = {
    {"low40", 1}, {"low20_40", 2}, {"low10_20", 4}, {"low0_10", 6}, {"zero", 1},
    {"high0_10", 12}, {"high10_40", 9}, {"high40_70", 3}, {"high70", 2}};

} // namespace

TEST_F(NewStockAnalyzerMenuChart, PresetsSetTheirRowsAndReportAsAnAutomaticChange)
{
    QVNewStockAnalyzerMenuVc menu;
    AnalyzerMenuListener listener;
    menu.setDelegate(&listener);
    menu.resize(300, 700);
    // This preset names a real row but a value the row does not offer, whereas "nothing" further
    // down names no row at all. Neither may appear in the report or stop the other presets from
    // being applied.
    QVNewStockAnalyzerPreset industry{QStringLiteral("industryCode"), {QStringLiteral("no-such-board")}};
    QVNewStockAnalyzerPreset board{QStringLiteral("marketCode"), {QStringLiteral("GEM")}};
    // A range preset with only a lower bound: the open upper end must be reported as an empty
    // string, not as zero or a copy of the minimum.
    QVNewStockAnalyzerPreset corners{QStringLiteral("proportionOfCorners"), {}, true, QStringLiteral("0.01"), QString()};
    QVNewStockAnalyzerPreset year{QStringLiteral("year"), {QStringLiteral("kAnalyzerSSNF_LY")}};
    QVNewStockAnalyzerPreset stray{QStringLiteral("nothing"), {QStringLiteral("x")}};
    menu.filtrateWithConditionInfoes({industry, board, corners, year, stray});
    // Five presets go in with one call and must cause one report, not one for each row they set.
    ASSERT_EQ(listener.reports.size(), 1);
    const AnalyzerMenuReport& r = listener.reports.first();
    EXPECT_TRUE(r.automatic);
    // Drop-downs first, then range rows, each in catalogue order; the unknown industry leaves
    // its row at "全部".
    EXPECT_EQ(r.ids, (QStringList{"marketCode", "year", "proportionOfCorners"}));
    ASSERT_NE(analyzerParamOf(r, "marketCode"), nullptr);
    EXPECT_EQ(analyzerParamOf(r, "marketCode")->value(0), "GEM");
    EXPECT_EQ(analyzerParamOf(r, "year")->minval(), "2025");
    EXPECT_EQ(analyzerParamOf(r, "year")->maxval(), "2025");
    EXPECT_EQ(analyzerParamOf(r, "proportionOfCorners")->minval(), "0.01");
    EXPECT_EQ(analyzerParamOf(r, "proportionOfCorners")->maxval(), "");

    // Presets replace what was set before, and the next report is the user's again.
    menu.filtrateWithConditionInfoes({board});
    // The year and the corners bound from the first call are gone, which shows that a call starts
    // from cleared rows and does not add to them. This is the second report, so the typed one
    // awaited below is the third.
    EXPECT_EQ(listener.reports.last().ids, QStringList{"marketCode"});
    auto* money = qobject_cast<QVStrategyConditionTextFieldView*>(menu.rowView(QStringLiteral("rasingMoney")));
    ASSERT_NE(money, nullptr);
    menu.show();
    QTest::keyClicks(money->startValueTF(), QStringLiteral("12"));
    // The row reports typed text after a delay, so the test has to wait. The comparison is >=
    // because a report for each key would also do; what counts is that the last one holds the full
    // "12".
    ASSERT_TRUE(analyzertest::waitUntil([&] { return listener.reports.size() >= 3; }))
        << money->model()->minStr().toStdString() << " / " << money->startValueTF()->text().toStdString();
    const AnalyzerMenuReport& typed = listener.reports.last();
    EXPECT_FALSE(typed.automatic);
    EXPECT_EQ(typed.ids, (QStringList{"marketCode", "rasingMoney"}));
    EXPECT_EQ(analyzerParamOf(typed, "rasingMoney")->minval(), "12");
    // The typed number is not multiplied out: "12" goes as the bound and 100000000 travels beside
    // it as the unit. A drop-down condition such as marketCode carries an empty unit.
    EXPECT_EQ(analyzerParamOf(typed, "rasingMoney")->unitval(), "100000000");
    EXPECT_EQ(analyzerParamOf(typed, "marketCode")->unitval(), "");

    // Reports of bounds already reported (keys typed faster than the row's delay) screen once.
    const qsizetype reports = listener.reports.size();
    menu.conditionTextViewValueDidChanged(money, money->model());
    EXPECT_EQ(listener.reports.size(), reports);
    money->model()->setMaxStr(QStringLiteral("40"));
    menu.conditionTextViewValueDidChanged(money, money->model());
    menu.conditionTextViewValueDidChanged(money, money->model());
    ASSERT_EQ(listener.reports.size(), reports + 1);
    EXPECT_EQ(analyzerParamOf(listener.reports.last(), "rasingMoney")->maxval(), "40");
}

TEST_F(NewStockAnalyzerMenuChart, ResetTellsTheDelegateFirstThenReportsNoConditions)
{
    QVNewStockAnalyzerMenuVc menu;
    AnalyzerMenuListener listener;
    menu.setDelegate(&listener);
    menu.filtrateWithConditionInfoes({QVNewStockAnalyzerPreset{QStringLiteral("marketCode"), {QStringLiteral("MAIN")}}});
    // Applying the preset has already logged a "change", which would otherwise stand before the
    // "reset" in the order checked below.
    listener.heard.clear();
    menu.resetBtnClick();
    EXPECT_EQ(listener.heard, (QStringList{"reset", "change"}));
    EXPECT_TRUE(listener.reports.last().ids.isEmpty());
    EXPECT_TRUE(listener.reports.last().params.isEmpty());
    EXPECT_FALSE(listener.reports.last().automatic);
    // An empty report alone would not show that the rows were cleared, so each drop-down is asked
    // as well.
    for (QVStrategyDropDrowMenuView* v : menu.dropViews())
        EXPECT_FALSE(v->hasChanged()) << v->viewID().toStdString();
}

TEST_F(NewStockAnalyzerMenuChart, ColumnScrollsOnShortWindowsAndTabGoesRoundTheRangeRows)
{
    QWidget window;
    // The window is the menu's parent and deletes it, so the menu needs no delete of its own.
    auto* menu = new QVNewStockAnalyzerMenuVc(&window);
    EXPECT_DOUBLE_EQ(menu->scrollTotalHeight(), 19 * 34);
    window.resize(300, 400);
    menu->resize(300, 400);
    window.show();
    // The rows need 19 * 34 = 646, more than a 400-high column can show, so the content keeps its
    // full height and scrolls. At 900 there is room to spare, and the content is stretched to fill
    // everything above the bottom strip.
    EXPECT_EQ(menu->scrollContentView()->height(), 646);
    EXPECT_EQ(menu->rowView(QStringLiteral("marketCode"))->geometry().top(), 44);
    EXPECT_EQ(menu->scrollView()->contentOffset().y(), 0);
    menu->resize(300, 900);
    EXPECT_EQ(menu->scrollContentView()->height(), 900 - QVNewStockAnalyzerMenuVc::kBottomHeight);

    // A widget gets keyboard focus only in the active window, and activation may arrive late,
    // which is why the focus checks below wait instead of reading hasFocus() once.
    window.activateWindow();
    const auto& rows = menu->conditionViews();
    ASSERT_EQ(rows.size(), 12);
    // From the last of the twelve rows, index 11, the focus wraps to index 0; from index 3 it
    // simply moves on to index 4.
    EXPECT_TRUE(menu->textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(rows.last()));
    ASSERT_TRUE(analyzertest::waitUntil([&] { return rows.first()->startValueTF()->hasFocus(); }));
    EXPECT_TRUE(menu->textFieldViewShouldLetNextViewBecomeFirstResponderWithTfView(rows.at(3)));
    ASSERT_TRUE(analyzertest::waitUntil([&] { return rows.at(4)->startValueTF()->hasFocus(); }));
}

TEST_F(NewStockAnalyzerMenuChart, ChartDrawsTheCardsAndBarsOfEachAnswerAndAsksUntilItHasBuckets)
{
    QVNewStockAnalyzerChartVc chart;
    analyzertest::Requests sent;
    sent.attach(chart.shareInfo());
    chart.resize(1167, 350);
    chart.show();
    // The periodic tick is called by hand, so the test needs no real timer. The count of one also
    // covers resizing and showing the chart: together with the tick they may send only a single
    // request.
    chart.threeSecondRefreshEvent();
    ASSERT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), 1);
    EXPECT_EQ(sent.lastScreening()->orderby(), "preIpoHighLowLimited");
    EXPECT_EQ(sent.lastScreening()->order(), "DESC");
    // An answer without buckets draws nothing and the tick asks again.
    const NewIpoPickResultResponse empty = analyzerBucketsAnswer({});
    chart.newStockAnalyzerInfoRequestListDataCallBackWithResonse(&empty);
    EXPECT_EQ(chart.chartView()->barCount(), 0);
    chart.threeSecondRefreshEvent();
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), 2);

    const NewIpoPickResultResponse answer = analyzerBucketsAnswer(kAnalyzerNineBuckets);
    chart.newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    EXPECT_EQ(chart.upRateLabel()->text(), u"58.33%");
    EXPECT_EQ(chart.dwonRateLabel()->text(), u"--");
    // The card column takes a seventh of the width in whole points: 1167 / 7 gives 166.
    EXPECT_EQ(chart.leftBgRect().width(), 1167 / 7);
    QVNewStockAnalyzerChartView* view = chart.chartView();
    ASSERT_EQ(view->barCount(), 9);
    // The axis ends above the largest count: 12 gives a top of 15, so bar 5 fills 12/15, or 80%,
    // of the plot height. The total of 40 is kept apart from this and serves the shares.
    EXPECT_EQ(view->showMaxCount(), 15);
    EXPECT_EQ(view->totalCount(), 40);
    const auto g = view->geometryNow();
    EXPECT_NEAR(view->targetBarRect(5).height(), g.coordHeight * 12 / 15, 1e-6);
    // The bars grow to their heights.
    ASSERT_TRUE(analyzertest::waitUntil([&] { return view->shownBarRect(5) == view->targetBarRect(5); }));
    chart.threeSecondRefreshEvent();
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), 2);

    // A condition change asks with the conditions; the bars then change in place.
    PickerConditionParam board;
    board.set_key("marketCode");
    board.add_value("GEM");
    chart.conditionsChangedWithParams({board});
    EXPECT_EQ(sent.lastScreening()->condition_size(), 1);
    // Cutting bucket 5 from 12 to 2 makes the 9 of high10_40 the largest count, so the axis top
    // falls from 15 to 10 and bar 5 must shrink to 2/10 of the height. The geometry taken earlier
    // still serves, as the chart has not been resized.
    std::vector<std::pair<const char*, int>> fewer = kAnalyzerNineBuckets;
    fewer[5].second = 2;
    const NewIpoPickResultResponse smaller = analyzerBucketsAnswer(fewer);
    chart.newStockAnalyzerInfoRequestListDataCallBackWithResonse(&smaller);
    EXPECT_EQ(view->showMaxCount(), 10);
    ASSERT_TRUE(analyzertest::waitUntil([&] { return view->shownBarRect(5) == view->targetBarRect(5); }));
    EXPECT_NEAR(view->shownBarRect(5).height(), g.coordHeight * 2 / 10, 1e-6);
    // Once buckets have come, a later answer without them does not make the tick ask again.
    chart.newStockAnalyzerInfoRequestListDataCallBackWithResonse(&empty);
    // The condition change above sent a request of its own, so the count is read afresh here and
    // only the tick's effect is compared.
    const int asked = sent.count(HqQueryNewIpoPickResultCodeRequestMsgType);
    chart.threeSecondRefreshEvent();
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), asked);
}

// On a narrow page (the small screen's analyzer) the cards' column stays wide enough for the
// widest share: the rates are drawn whole inside their cards.
TEST_F(NewStockAnalyzerMenuChart, NarrowChartKeepsTheSharesWholeInTheirCards)
{
    QVNewStockAnalyzerChartVc chart;
    analyzertest::Requests sent;
    sent.attach(chart.shareInfo());
    chart.resize(634, 231);
    chart.show();
    const NewIpoPickResultResponse answer = analyzerBucketsAnswer(kAnalyzerNineBuckets);
    chart.newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    // The answer brings only 58.33%; the widest possible rate, 100.00%, is put straight into the
    // label to check that the column has room for it too.
    for (const QString& rate : {QStringLiteral("58.33%"), QStringLiteral("100.00%")}) {
        chart.upRateLabel()->setText(rate);
        const QVLabel* label = chart.upRateLabel();
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(rate)) << rate.toStdString();
        EXPECT_TRUE(chart.leftBgRect().contains(label->geometry())) << rate.toStdString();
    }
    // An upper limit, so that the column cannot pass by taking over the chart: at most 634 / 3 =
    // 211 points. A plain seventh of this width would be 90.
    EXPECT_LE(chart.leftBgRect().width(), 634 / 3);
}

TEST_F(NewStockAnalyzerMenuChart, HoverBoxShowsTheBucketShareAndTurnsLeftAtTheRightEdge)
{
    QVNewStockAnalyzerChartView view;
    view.resize(500, 300);
    view.show();
    QVNewStockAnalyzerDistribution d;
    const NewIpoPickResultResponse answer = analyzerBucketsAnswer(kAnalyzerNineBuckets);
    view.drawWithDataArr(d.dataArray(), d.takeAnswer(answer));
    // The same data is drawn again with 12, the largest count, given by hand. The share below is
    // still 12 / 40 = 30.00%, so it is worked out from the total and not from this figure.
    view.drawWithDataArr(d.dataArray(), 12);
    const auto g = view.geometryNow();
    view.hoverAtPoint(QPointF(g.barCentre(5), 150));
    EXPECT_EQ(view.hoveredIndex(), 5);
    ASSERT_NE(view.infoView(), nullptr);
    EXPECT_TRUE(view.infoView()->isVisible());
    EXPECT_EQ(view.infoView()->countValueLabel()->text(), QStringLiteral("12只(30.00%)"));
    EXPECT_EQ(view.infoView()->zdfValueLabel()->text(), u"0%~10%");
    EXPECT_EQ(view.tipRangeLabel()->text(), u"0%~10%");
    // Bar 5 stands too far right in a 500-wide view for the box to open rightwards, so its left
    // edge lies 180 points left of the bar's centre. Bar 1 has room, and there the box begins at
    // the centre itself. The int() matches the whole-number widget position.
    EXPECT_EQ(view.infoView()->x(), int(g.barCentre(5)) - 180);
    view.hoverAtPoint(QPointF(g.barCentre(1), 150));
    EXPECT_EQ(view.infoView()->x(), int(g.barCentre(1)));
    // Between two bars nothing changes; outside the plot everything goes.
    view.hoverAtPoint(QPointF((g.barCentre(1) + g.barCentre(2)) / 2, 150));
    EXPECT_EQ(view.hoveredIndex(), 1);
    // At x = 10 the pointer is in the margin of the axis labels, left of the plot.
    view.hoverAtPoint(QPointF(10, 150));
    EXPECT_FALSE(view.infoView()->isVisible());
    EXPECT_FALSE(view.tipRangeLabel()->isVisible());
}

TEST_F(NewStockAnalyzerMenuChart, BarsTakeTheRiseAndFallColoursOfEachSkin)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        QVNewStockAnalyzerChartView view;
        view.resize(600, 300);
        view.show();
        QVNewStockAnalyzerDistribution d;
        const NewIpoPickResultResponse answer = analyzerBucketsAnswer(kAnalyzerNineBuckets);
        const qint64 largest = d.takeAnswer(answer);
        view.drawWithDataArr(d.dataArray(), largest);
        // The colours are sampled at the centres of the bars as shown, so the picture is taken
        // only after both sampled bars have finished growing.
        ASSERT_TRUE(analyzertest::waitUntil([&] { return view.shownBarRect(0) == view.targetBarRect(0)
                                     && view.shownBarRect(5) == view.targetBarRect(5); }));
        const QImage shot = qvtest::renderWidget(view);
        auto centreOf = [&](int i) { return view.shownBarRect(i).center().toPoint(); };
        auto skinColour = [](const char* n) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(n)); };
        // Bar 5 is the first rising bucket and bar 3 the last falling one, either side of the
        // "zero" bucket. The colours are looked up inside the loop, so they belong to the skin now
        // in use.
        EXPECT_TRUE(qvtest::colorAt(shot, centreOf(5), skinColour("kTheme_main_rise"))) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, centreOf(3), skinColour("kTheme_main_fall"))) << skin;

        // The risk notice's mark beside the title is drawn in every skin.
        QVNewStockAnalyzerChartVc chart;
        chart.resize(900, 320);
        chart.show();
        const QImage page = qvtest::renderWidget(chart);
        const QRect mark = chart.titleTipBtn()->geometry();
        ASSERT_FALSE(mark.isEmpty());
        // Counts the pixels inside the mark that differ from the page background; more than 4
        // means that something was really drawn there. The check for an empty rectangle comes
        // first, since the comparison would say nothing useful about a button without a size.
        EXPECT_GT(mark.width() * mark.height() - qvtest::countColor(page, mark, skinColour("kTheme_kmain_bg")), 4) << skin;
    }
}

TEST_F(NewStockAnalyzerMenuChart, HoverBoxKeepsEveryTextWholeBesideItsTitle)
{
    QVNewStockAnalyzerChartInfoView box;
    box.show();
    QVNewStockAnalyzerChartModel bucket;
    bucket.title = QStringLiteral("-40%~-20%");
    // An ordinary share (8 of 16 is half), a long count with the longest percentage (1234 of
    // 1234), and an empty result, where the total of 0 must not upset the share or the layout.
    for (const auto& [count, total] : {std::pair<qint64, qint64>{8, 16}, {1234, 1234}, {0, 0}}) {
        bucket.count = count;
        box.updateWithModel(bucket, total);
        for (const auto& [title, value] : {std::pair{box.zdfTitleLabel(), box.zdfValueLabel()},
                                           std::pair{box.countTitleLabel(), box.countValueLabel()}}) {
            EXPECT_FALSE(title->geometry().intersects(value->geometry())) << value->text().toStdString();
            for (QVLabel* l : {title, value}) {
                // Text advances are fractional while label widths are whole, so half a point is
                // allowed for rounding.
                EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(l->text()), l->width() + 0.5) << l->text().toStdString();
                EXPECT_LE(l->geometry().right(), box.width()) << l->text().toStdString();
            }
        }
    }
}

TEST_F(NewStockAnalyzerMenuChart, HoveredBucketLabelReadsOnItsTagInBothSkins)
{
    QVNewStockAnalyzerChartView view;
    view.resize(600, 300);
    view.show();
    QVNewStockAnalyzerDistribution d;
    const NewIpoPickResultResponse answer = analyzerBucketsAnswer(kAnalyzerNineBuckets);
    view.drawWithDataArr(d.dataArray(), d.takeAnswer(answer));
    view.hoverAtPoint(QPointF(view.geometryNow().barCentre(6), 150));
    ASSERT_NE(view.tipRangeLabel(), nullptr);
    // The label is hovered once, under the white skin, and must then follow live skin changes. The
    // second white pass checks that it also finds its way back from dark.
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        controltest::useSkin(skin);
        // Lets any queued work from the skin change run before the label's colour is read.
        QApplication::processEvents();
        const QColor tag = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_kline_cross_bg"));
        EXPECT_GE(qv::contrastRatio(view.tipRangeLabel()->textColor(), tag), 3.0) << skin;
    }
}

TEST_F(NewStockAnalyzerMenuChart, HoverBoxUnderAStillPointerTakesTheNextAnswersFigures)
{
    QVNewStockAnalyzerChartView view;
    view.resize(600, 300);
    view.show();
    QVNewStockAnalyzerDistribution d;
    const NewIpoPickResultResponse first = analyzerBucketsAnswer(kAnalyzerNineBuckets);
    view.drawWithDataArr(d.dataArray(), d.takeAnswer(first));
    view.hoverAtPoint(QPointF(view.geometryNow().barCentre(5), 150));
    ASSERT_EQ(view.infoView()->countValueLabel()->text(), QStringLiteral("12只(30.00%)"));
    // A condition change answers while the pointer rests on the same bar.
    const NewIpoPickResultResponse second = analyzerBucketsAnswer(
        {{"low40", 0}, {"low20_40", 1}, {"low10_20", 1}, {"low0_10", 2}, {"zero", 0},
         {"high0_10", 3}, {"high10_40", 2}, {"high40_70", 1}, {"high70", 0}});
    view.drawWithDataArr(d.dataArray(), d.takeAnswer(second));
    EXPECT_EQ(view.infoView()->countValueLabel()->text(), QStringLiteral("3只(30.00%)"));
    EXPECT_EQ(view.infoView()->zdfValueLabel()->text(), u"0%~10%");
}

TEST_F(NewStockAnalyzerMenuChart, AxisLabelsOfLargeCountsStayInsideTheChart)
{
    QVNewStockAnalyzerChartView view;
    view.resize(800, 300);
    view.show();
    QVNewStockAnalyzerDistribution d;
    // A small result keeps the plot 30 points from the left edge.
    const NewIpoPickResultResponse small = analyzerBucketsAnswer(kAnalyzerNineBuckets);
    view.drawWithDataArr(d.dataArray(), d.takeAnswer(small));
    EXPECT_EQ(view.geometryNow().left, 30);
    // The plot runs from 30 to 780, leaving 20 points free on the right of the 800-wide view.
    EXPECT_EQ(view.geometryNow().coordWidth, 750);
    // The whole market: counts in the hundreds and thousands.
    for (const int largest : {330, 2604}) {
        // Only three of the nine buckets are named, and the largest count is raised to make the
        // axis labels wider.
        const NewIpoPickResultResponse big = analyzerBucketsAnswer({{"low40", 12}, {"zero", 40}, {"high10_40", largest}});
        view.drawWithDataArr(d.dataArray(), d.takeAnswer(big));
        const auto g = view.geometryNow();
        EXPECT_GE(g.labelRight() - view.widestAxisLabel(), 0) << largest;
        EXPECT_EQ(g.plotRect().left(), g.left) << largest;
        // The right end stays at 780, so any room the wider labels need is taken from the plot's
        // left side: a left edge of 50, for example, would leave a width of 730. The first bar
        // must move along with that edge.
        EXPECT_DOUBLE_EQ(g.left + g.coordWidth, 780) << largest;
        EXPECT_GE(g.barX(0), g.left) << largest;
    }
}

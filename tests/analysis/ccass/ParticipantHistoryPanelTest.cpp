// The participant history pane as a widget on captured requests: the fold state (stored as
// expanded on first use without telling the host, then toggled), the ranking menu and its
// request, the answer filling legend and chart, a legend click redrawing only the lines left on,
// the pointer's values in the legend and their return, a new participant emptying the pane at
// once, and the chart's lines and title bar in both skins.
#include "analysis/ccass/QVParticipantHistoryViewController.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/ccass.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVTipsButton.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Runs the whole pane without a server: requests land in a log, and a test answers one by passing
// a response with the same id to the model's callback. Setting a participant and date sends the
// request, and the answer fills the model, from which the legend and the chart take their lines.
// Legend clicks then decide which lines the chart draws, and the pointer on the chart decides
// which date's values the legend shows. The fold state lives in the preferences and outlasts a
// pane, so it is removed before each test. These six dates serve as the trade days of every
// answer.
const QStringList kHistoryDays{"2024-03-01", "2024-03-04", "2024-04-01", "2024-04-02", "2024-05-02", "2024-05-10"};

// Three securities with a record on each day, already ordered from the largest holding to the
// smallest.
BrokerShareholdingTopListResponse historyAnswer()
{
    BrokerShareholdingTopListResponse a;
    const QList<QPair<const char*, double>> stocks{{"00700", 4.0}, {"00005", 2.0}, {"00388", 1.0}};
    for (const auto& [code, base] : stocks) {
        TopShareholding* t = a.add_shareholding();
        t->set_sharecode(code);
        for (qsizetype i = 0; i < kHistoryDays.size(); ++i) {
            TopShareholdingDetail* d = t->add_detail();
            d->set_tradedate(kHistoryDays.at(i).toStdString());
            // The percentage grows by 0.1 a day: 00700 runs from 4.00 to 4.50 and 00005 from 2.00
            // to 2.50. First and last day differ, so a test can tell which date the legend shows.
            d->set_holdingpercent(QString::number(base + 0.1 * double(i), 'f', 2).toStdString());
            d->set_stake("0.10");
            // The market value grows by a million a day: 00700 ends at 1e6 x (4 + 5) = 9000000.00.
            d->set_marketvalue(QString::number(1e6 * (base + double(i)), 'f', 2).toStdString());
        }
    }
    return a;
}

// Only a press is sent, and it has been handled by the time this returns, so the chart can be
// checked straight away.
void clickItem(QWidget* w)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

class ParticipantHistoryPanel : public ::testing::Test {
protected:
    // The log and hostCalls are declared before the pane and so outlive it; the pane's callback
    // appends to hostCalls.
    ccasstest::SentLog log;
    QList<bool> hostCalls;
    std::unique_ptr<QVParticipantHistoryViewController> pane;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        // Must come before makePane, because the pane reads the stored state while loading and a
        // value left by another test would not count as first use.
        QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVParticipantHistoryModel::kExpandStatusKey));
        // The answers carry codes only, so the name expected in the legend comes from this entry.
        ccasstest::addStock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
        pane = makePane();
    }
    std::unique_ptr<QVParticipantHistoryViewController> makePane()
    {
        auto p = std::make_unique<QVParticipantHistoryViewController>();
        // The sender and the host callback are set before viewDidLoad, since loading a pane with a
        // stored state calls the host at once. A callback set later would miss that call.
        p->model()->setSender(log.sender());
        p->setExpandBtnClickBlock([this](bool expanded) { hostCalls.append(expanded); });
        p->resize(760, 400);
        p->viewDidLoad();
        return p;
    }
    static QVParticipantModel broker()
    {
        return QVParticipantModel::participantWithCode(QStringLiteral("C00019"), QString(), QStringLiteral("汇丰"));
    }
    void answerLast()
    {
        // Answers the newest request under its own id, and the lines are in when the callback
        // returns. A failed ASSERT here leaves only this helper; the test itself goes on.
        const ccasstest::Sent* s = log.last(BrokerShareholdingTopListRequestMsgType);
        ASSERT_TRUE(s);
        pane->model()->pbRequestChartInfoCallback(ccasstest::answer(historyAnswer(), s->id));
    }
    void loaded()
    {
        // The date is the last of kHistoryDays, so the latest values are those of index 5.
        pane->setParticipantDate(broker(), QDate(2024, 5, 10));
        answerLast();
    }
};

} // namespace

TEST_F(ParticipantHistoryPanel, FirstUseStoresExpandedAndTheButtonTogglesThePane)
{
    EXPECT_TRUE(hostCalls.isEmpty()) << "first use: the host is not told";
    // The state is an optional, which keeps "nothing stored yet" apart from a stored false.
    EXPECT_EQ(QVParticipantHistoryModel::expandStatus(), std::optional<bool>(true));
    EXPECT_EQ(pane->expendBtn()->text(), u"收起历史走势图");
    EXPECT_EQ(pane->topTitleLabel()->text(), u"历史走势图");
    // The legend's box starts 9 below the 36 high title bar and is inset by 10 on both sides: 760
    // - 20 = 740.
    EXPECT_EQ(pane->stockIndicatorView()->parentWidget()->geometry(), QRect(10, 36 + 9, 740, 52));

    pane->expendBtnClick();
    EXPECT_EQ(hostCalls, QList<bool>{false}) << "the first click collapses";
    EXPECT_EQ(pane->expendBtn()->text(), u"展开历史走势图");
    EXPECT_EQ(pane->stockIndicatorView()->parentWidget()->geometry().height(), 0);
    // Collapsing also drops the gap of 9, so the empty box sits right under the title bar.
    EXPECT_EQ(pane->stockIndicatorView()->parentWidget()->geometry().top(), 36);

    // A pane made later reads the stored state and tells its host at load.
    hostCalls.clear();
    // Both panes write to the same hostCalls, but the first is not clicked again, so the calls
    // that follow belong to this one.
    auto again = makePane();
    EXPECT_EQ(hostCalls, QList<bool>{false});
    EXPECT_TRUE(again->legendCollapsed());
    again->expendBtnClick();
    EXPECT_EQ(hostCalls, (QList<bool>{false, true}));
    EXPECT_FALSE(again->legendCollapsed());
}

TEST_F(ParticipantHistoryPanel, TheRankingMenuAsksAgainAndTheLinesStayUntilTheAnswer)
{
    QMenu* menu = pane->typeMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(0)->text(), u"持股比例前5");
    EXPECT_EQ(menu->actions().at(1)->text(), u"变动比例前5");
    EXPECT_EQ(menu->actions().at(2)->text(), u"持股市值前5");
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    EXPECT_EQ(pane->menuBtn()->text(), u"持股比例前5");
    const QPoint at = pane->menuPopupPoint(150);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to reach the edge
    // itself. The 150 is the width assumed for the menu.
    EXPECT_EQ(at.x() + 150, pane->menuBtn()->geometry().right() + 1) << "the menu's right edge on the button's";
    EXPECT_EQ(at.y(), pane->menuBtn()->geometry().bottom() + 1);

    loaded();
    ASSERT_EQ(log.count(BrokerShareholdingTopListRequestMsgType), 1);
    EXPECT_EQ(pane->lineChartView()->chartLayout().infoModels().size(), 3);

    menu->actions().at(2)->trigger();
    EXPECT_EQ(pane->menuBtn()->text(), u"持股市值前5");
    EXPECT_FALSE(menu->actions().at(0)->isChecked());
    EXPECT_TRUE(menu->actions().at(2)->isChecked());
    ASSERT_EQ(log.count(BrokerShareholdingTopListRequestMsgType), 2);
    // The menu counts rankings from 0 and the request from 1, so entry 2 asks with orderby 3.
    EXPECT_EQ(log.last(BrokerShareholdingTopListRequestMsgType)->as<BrokerShareholdingTopListRequest>().orderby(), 3);
    EXPECT_EQ(pane->lineChartView()->chartLayout().infoModels().size(), 3) << "the old lines until the answer";
    // The draw type changes together with the lines when the answer arrives, not on the menu
    // click.
    EXPECT_EQ(pane->lineChartView()->drawType(), 0);
    answerLast();
    EXPECT_EQ(pane->lineChartView()->drawType(), 2);
    // The answer is the same as before; only the field shown has changed, from the percentage to
    // the market value.
    EXPECT_EQ(pane->stockIndicatorView()->items().at(0)->valueText(), u"9000000.00");
    EXPECT_EQ(pane->lineChartView()->chartLayout().valueLabels().first().text.right(1), u"0") << "no %";
}

TEST_F(ParticipantHistoryPanel, LegendAndChartFollowTheLinesThePointerAndTheUser)
{
    loaded();
    QVStockIndicatorView* legend = pane->stockIndicatorView();
    QVParticipantQueryHistoryLineChartView* chart = pane->lineChartView();
    ASSERT_EQ(legend->items().size(), 3);
    EXPECT_EQ(legend->items().at(0)->nameText(), u"00700 腾讯控股");
    // The latest day: 4.0 + 0.1 x 5 = 4.50.
    EXPECT_EQ(legend->items().at(0)->valueText(), u"4.50%");

    // The user switches the second line off: the chart gets the other two only.
    clickItem(legend->items().at(1));
    ASSERT_EQ(chart->chartLayout().infoModels().size(), 2);
    // The chart's list has no gap for the line switched off, so its index 1 is the legend's entry
    // 2. The two positions are not interchangeable.
    EXPECT_EQ(chart->chartLayout().infoModels().at(1)->code(), u"00388");

    // The pointer over the first date: the lines passed in take that date's values.
    chart->mouseEnteredChart();
    chart->handleMouseMovedActionWithPoint(QPointF(1, 100));
    EXPECT_EQ(chart->hoverIndex(), 0);
    // One dot for each line the chart draws, so none for the line switched off.
    EXPECT_EQ(chart->dotCenters().size(), 2);
    ASSERT_TRUE(chart->tipDateLabel());
    EXPECT_EQ(chart->tipDateLabel()->text(), u"2024-03-01");
    EXPECT_GE(chart->tipDateLabel()->geometry().left(), 0) << "kept inside at the left edge";
    EXPECT_EQ(legend->items().at(0)->valueText(), u"4.00%");
    EXPECT_FALSE(legend->items().at(1)->valueShown()) << "the switched-off line stays off";
    ASSERT_TRUE(chart->verticalCrosshair());
    EXPECT_DOUBLE_EQ(chart->verticalCrosshair()->x1(), 1);

    // Beyond the right edge: the cross-hair at the edge, the last date.
    chart->handleMouseMovedActionWithPoint(QPointF(chart->width() + 50, 100));
    // A pointer 50 pixels outside is held half a pixel inside the right edge.
    EXPECT_DOUBLE_EQ(chart->verticalCrosshair()->x1(), chart->width() - 0.5);
    EXPECT_EQ(chart->tipDateLabel()->text(), u"2024-05-10");
    EXPECT_LE(chart->tipDateLabel()->geometry().right(), chart->width());
    // Back to the first date before leaving: the last date's value is already 4.50%, so leaving
    // from there could not show that the latest values were restored.
    chart->handleMouseMovedActionWithPoint(QPointF(1, 100));

    chart->mouseExitedChart();
    // Leaving takes the cross-hair and the tags away, so pointers to them must be fetched again
    // after the next move.
    EXPECT_FALSE(chart->verticalCrosshair());
    EXPECT_FALSE(chart->tipDateLabel());
    EXPECT_EQ(legend->items().at(0)->valueText(), u"4.50%") << "the latest values again";
    EXPECT_EQ(legend->items().at(1)->valueText(), u"2.50%") << "also for the line switched off";
    EXPECT_FALSE(pane->model()->infoModels().at(1).isSelect()) << "the user's choice stays";
    EXPECT_EQ(chart->chartLayout().infoModels().size(), 2);
}

TEST_F(ParticipantHistoryPanel, ANewParticipantEmptiesThePaneAtOnceAndTheTickAsksWhileEmpty)
{
    pane->threeSecondEvent();
    EXPECT_EQ(log.count(BrokerShareholdingTopListRequestMsgType), 0) << "no participant yet";
    loaded();
    pane->threeSecondEvent();
    EXPECT_EQ(log.count(BrokerShareholdingTopListRequestMsgType), 1) << "lines exist";

    // The participant is the same and only the day differs; that alone empties the pane and asks
    // again.
    pane->setParticipantDate(broker(), QDate(2024, 5, 9));
    EXPECT_TRUE(pane->stockIndicatorView()->items().isEmpty());
    EXPECT_TRUE(pane->lineChartView()->chartLayout().infoModels().isEmpty());
    EXPECT_TRUE(pane->lineChartView()->chartLayout().monthMarks().isEmpty());
    EXPECT_EQ(log.last(BrokerShareholdingTopListRequestMsgType)->as<BrokerShareholdingTopListRequest>().enddate(),
              "2024-05-09");
    pane->threeSecondEvent();
    // One request from loaded(), one from the new date and one from this tick, which asks although
    // the second is still unanswered.
    EXPECT_EQ(log.count(BrokerShareholdingTopListRequestMsgType), 3);
}

TEST_F(ParticipantHistoryPanel, LinesGridAndTitleBarDrawInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        controltest::useSkin(skinId);
        loaded();
        pane->show();
        const QImage shot = qvtest::saveShot(*pane, QStringLiteral("ccass_participant_history_%1.png").arg(skinId));
        const QRect chart = pane->lineChartView()->geometry();
        // The inset leaves out the chart's borders and 20 pixels at top and bottom, so the colour
        // has to be found in the plot.
        EXPECT_TRUE(qvtest::hasColor(shot, chart.adjusted(2, 20, -2, -20), QColor(0x60, 0xB4, 0xF9), 24))
            << "the first line";
        EXPECT_TRUE(qvtest::hasColor(shot, chart.adjusted(2, 20, -2, -20), QColor(0x6B, 0x75, 0xE8), 24))
            << "the second line";
        // Half the height of the 36 high bar and a third of the way across the pane.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(pane->width() / 3, 18), controltest::skin("kTheme_kmain_bg2"), 12))
            << "the title bar";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(chart.center().x() + 100, chart.bottom() - 19), controltest::skin("kTheme_kmain_bg2"), 24))
            << "the date axis line";
        pane->hide();
    }
}

// A security that came into the participant's holdings within the year: its line starts at its
// first record, not at 0 % on the days before it, and those days do not pull the scale to 0.
TEST_F(ParticipantHistoryPanel, ALineStartsAtItsFirstRecord)
{
    pane->setParticipantDate(broker(), QDate(2024, 5, 10));
    BrokerShareholdingTopListResponse a = historyAnswer();
    TopShareholding* late = a.add_shareholding();
    late->set_sharecode("06593");
    // Starting at index 3 gives records for the last three days only, with 28.7 + 0.3 = 29.00 as
    // the first and 29.20 as the latest.
    for (qsizetype i = 3; i < kHistoryDays.size(); ++i) {
        TopShareholdingDetail* d = late->add_detail();
        d->set_tradedate(kHistoryDays.at(i).toStdString());
        d->set_holdingpercent(QString::number(28.7 + 0.1 * double(i), 'f', 2).toStdString());
        d->set_stake("0.10");
        d->set_marketvalue("1000000.00");
    }
    const ccasstest::Sent* s = log.last(BrokerShareholdingTopListRequestMsgType);
    ASSERT_TRUE(s);
    pane->model()->pbRequestChartInfoCallback(ccasstest::answer(a, s->id));
    const QList<QVHistoryStockItemModel>& lines = pane->model()->infoModels();
    ASSERT_EQ(lines.size(), 4);
    // Added last to the answer but first in the model: the lines are ordered by their latest
    // value, and 29.20 beats 4.50.
    ASSERT_EQ(lines.at(0).code(), u"06593");
    EXPECT_EQ(lines.at(0).minHoldingPercent(), u"29.00") << "the days without a record are no minimum";
    // The lowest record is 1.00 of 00388 on the first day. A floor above 0.5 leaves room for a
    // margin below it, while missing days counted as 0 would fail.
    EXPECT_GT(pane->lineChartView()->chartLayout().minPercent(), 0.5) << "the scale's floor is the lowest record";

    pane->show();
    const QImage shot = qvtest::renderWidget(*pane);
    const QVParticipantQueryHistoryLineChartView* chart = pane->lineChartView();
    // The image is of the whole pane, so the chart's rectangle is mapped into the pane's
    // coordinates before pixels are looked up.
    const QRect plot(chart->mapTo(pane.get(), QPoint(0, 0)), chart->size());
    const double firstX = plot.x() + chart->chartLayout().xForIndex(3);
    const QColor first = QVParticipantHistoryModel::lineColor(0);
    // This area stops 4 pixels short of the first record, which keeps the line's own start out of
    // the check.
    EXPECT_FALSE(qvtest::hasColor(shot, QRect(plot.x() + 2, plot.y() + 2, int(firstX) - plot.x() - 6, plot.height() - 4),
                                  first, 24))
        << "nothing of the line before its first record";
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(int(firstX) + 2, plot.y() + 2, plot.right() - int(firstX) - 4, plot.height() - 4),
                                 first, 24))
        << "the line from its first record on";
}

TEST_F(ParticipantHistoryPanel, ThePointerRedrawsTheMarksOverTheKeptPlot)
{
    loaded();
    pane->show();
    QVParticipantQueryHistoryLineChartView* chart = pane->lineChartView();
    (void)chart->grab();
    // The grab before this forces a first paint, so the count is a baseline that already includes
    // the plot.
    const int drawn = chart->plotPaintCount();
    chart->mouseEnteredChart();
    for (double x : {10.5, 200.5, 400.5}) {
        chart->handleMouseMovedActionWithPoint(QPointF(x, 120));
        const QImage shot = qvtest::saveShot(*chart, QStringLiteral("ccass_history_hover_%1.png").arg(int(x)));
        // Three pixels wide around the cross-hair: for 10.5 the columns 9 to 11.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(int(x) - 1, 30, 3, chart->height() - 60), controltest::skin("kTheme_l_cross"), 24))
            << "the vertical cross-hair at " << x;
    }
    EXPECT_EQ(chart->plotPaintCount(), drawn) << "moves keep the plot";
    chart->mouseExitedChart();
    // Ties the entry to the model's own record, so the click that follows switches that record.
    pane->stockIndicatorView()->items().at(0)->setModel(pane->model()->lineRefs().at(0));
    clickItem(pane->stockIndicatorView()->items().at(0));
    (void)chart->grab();
    // The click changes the lines drawn, and the plot is painted exactly once more for it.
    EXPECT_EQ(chart->plotPaintCount(), drawn + 1) << "a reload draws it again";
}

TEST_F(ParticipantHistoryPanel, TheHoverTagsReadInBothSkins)
{
    // The white skin's date grey on its slate tag reads about 1:1; the tags fall back to white.
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        controltest::useSkin(skinId);
        loaded();
        QVParticipantQueryHistoryLineChartView* chart = pane->lineChartView();
        chart->mouseEnteredChart();
        chart->handleMouseMovedActionWithPoint(QPointF(200, 120));
        // Read inside the loop because the tag colour belongs to the skin just set.
        const QColor tag = controltest::skin("kTheme_kline_cross_bg");
        for (QVLabel* label : {chart->tipDateLabel(), chart->tipPercentLabel()}) {
            ASSERT_TRUE(label);
            // A ratio of 1 means text and background are equally bright, so 3 asks for a clear
            // difference on both tags.
            EXPECT_GE(qv::contrastRatio(label->textColor(), tag), 3.0) << label->text().toStdString();
        }
        // Leaving removes the tags, so the next pass gets new ones made under its own skin.
        chart->mouseExitedChart();
    }
}

// The rise/fall distribution: the bar chart's geometry and scale (the worked example, small
// maxima, zero counts), its clicks and cursor, labels made again after a reset; the panel's
// requests, totals, the delayed-quote rule, late answers, picker jumps, tab titles and pictures.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/hot/QVHotMarketBarChartVC.h"
#include "market/model/QVHotMarketServices.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/WidgetProbe.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QTest>

#include <limits>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Fills band texts in order, falling bands first and the unchanged band at index 4. A list shorter
// than the bands leaves the rest with the text distributionBands gave them, and surplus counts are
// ignored, so neither case indexes out of range.
QList<QVHotMarketChartModel> bandsWith(const QStringList& counts)
{
    QList<QVHotMarketChartModel> bands = qv::hotmarket::distributionBands(Qt::green, Qt::gray, Qt::red);
    for (int i = 0; i < bands.size() && i < counts.size(); ++i)
        bands[i].yCountStr = counts[i];
    return bands;
}

// Stands in for the panel as the chart's delegate and keeps the index of each band clicked, so a
// test can check both which band was reported and how many times.
struct BandRecorder : QVHotMarketBarChartDelegate {
    QList<qint64> clicked;
    void chartViewDidClickWithClickModel(const QVHotMarketChartModel& model) override { clicked << model.index; }
};

// Builds a server answer from nine counts ordered from the deepest fall to the strongest rise,
// with the unchanged count at index 4. The counts travel as text, and value(i) gives 0 for a
// position the list lacks.
HqDistributionIndexDataResponse distribution(const QList<int>& nine)
{
    HqDistributionIndexDataResponse out;
    auto* d = out.mutable_data();
    const auto t = [&](int i) { return std::to_string(nine.value(i)); };
    d->set_down7_(t(0));
    d->set_down5_7(t(1));
    d->set_down3_5(t(2));
    d->set_down0_3(t(3));
    d->set_avgcount(t(4));
    d->set_up0_3(t(5));
    d->set_up3_5(t(6));
    d->set_up5_7(t(7));
    d->set_up7_(t(8));
    // A value no test expects, so reading this field would show: with counts 1 to 9 the rising
    // total is 6+7+8+9 = 30, and adding 99 would make it 129.
    d->set_up7_10("99"); // not used
    return out;
}

} // namespace

TEST(HotBarChart, TheWorkedExample)
{
    QVHotMarketBarChart chart(0, 4);
    chart.resize(431, 200);
    chart.setChartModels(bandsWith({"12", "30", "80", "600", "50", "900", "150", "40", "20"}));
    // The scale comes from this argument and not from the band texts, so it has to match the
    // largest count set above. 900 is rounded up to 1000, which splits into four even steps of
    // 250.
    chart.reloadDataWithRealMaxValue(900);
    chart.layoutForDraw();
    const auto& l = chart.layout();
    EXPECT_EQ(l.maxValue, 1000);
    EXPECT_EQ(l.axisTexts, (QStringList{"0", "250", "500", "750", "1000"}));
    EXPECT_DOUBLE_EQ(l.axisFrames[0].y(), 178);
    // The zero line lies at y 180 and the top of the scale at 0. Each label frame starts 2 above
    // its line, so the top one begins at -2, and the four steps between them are 45 apart.
    EXPECT_DOUBLE_EQ(l.axisFrames[4].y(), -2);
    // The bars start at x 31, leaving 431 - 31 = 400 for nine slots, or 44.444 each. A bar is its
    // slot less 24, and band 5 is centred at 31 + 5.5 * 44.444 = 275.444.
    EXPECT_NEAR(l.slot, 44.444, 0.001);
    EXPECT_NEAR(l.barWidth, 20.444, 0.001);
    EXPECT_NEAR(l.barCentres[5], 275.444, 0.001);
    // 900 of 1000 takes 162 of the 180 available, so the bar's top is at 180 - 162 = 18. The
    // count's frame is 50 wide about the bar's centre, and its y of 1 leaves 3 between its 14-high
    // frame and the bar.
    EXPECT_NEAR(l.barTops[5], 18, 0.001);
    EXPECT_NEAR(l.countFrames[5].x(), 250.444, 0.001);
    EXPECT_NEAR(l.countFrames[5].y(), 1, 0.001);
    EXPECT_EQ(l.countFrames[5].size(), QSizeF(50, 14));
    // The clickable frame is as wide as the bar but reaches 20 above its top, from 18 up to -2,
    // and ends on the zero line: 162 + 20 = 182 high. It is stored in the chart's own copy of the
    // model during layout.
    const QRectF hit = chart.chartModels()[5].frame;
    EXPECT_NEAR(hit.x(), 265.222, 0.001);
    EXPECT_NEAR(hit.y(), -2, 0.001);
    EXPECT_NEAR(hit.width(), 20.444, 0.001);
    EXPECT_NEAR(hit.height(), 182, 0.001);
    EXPECT_EQ(l.gridLines, (QList<double>{45, 90, 135}));
    // Captions take a whole slot rather than the bar's width, and sit 5 below the zero line.
    EXPECT_EQ(l.captionFrames[0], QRectF(31, 185, l.slot, 14));
}

TEST(HotBarChart, SmallMaximaAndZeroCounts)
{
    struct Case {
        qint64 largest, maxValue;
        QStringList labels;
    };
    // A maximum of 3 becomes 4 and gives whole steps. 2 becomes 3 with steps of 0.75, so the
    // labels need one decimal: 0.75 shows as 0.8 and 2.25 as 2.2, since both are exact ties and go
    // to the even digit. Zero stays a plain "0".
    const Case cases[] = {{3, 4, {"0", "1", "2", "3", "4"}},
                          {2, 3, {"0", "0.8", "1.5", "2.2", "3.0"}},
                          {1, 2, {"0", "0.5", "1.0", "1.5", "2.0"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        const auto l = qv::hotmarket::layoutBarChart(431, 200, {"1"}, 4, c.largest);
        EXPECT_EQ(l.maxValue, c.maxValue);
        EXPECT_EQ(l.axisTexts, c.labels);
    }

    // Nothing is drawn before a non-zero maximum; a maximum of 0 keeps the scale held.
    QVHotMarketBarChart chart(1, 4);
    chart.resize(431, 200);
    chart.setChartModels(bandsWith({"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // Each grab() forces a synchronous paint of the hidden widget, so draws() can be read straight
    // after it. With no maximum held yet, this paint must not count as a draw.
    chart.reloadDataWithRealMaxValue(0);
    (void)chart.grab();
    EXPECT_EQ(chart.draws(), 0);
    chart.reloadDataWithRealMaxValue(7);
    (void)chart.grab();
    EXPECT_EQ(chart.draws(), 1);
    chart.reloadDataWithRealMaxValue(0);
    (void)chart.grab();
    // The later 0 replaces neither the maximum of 7 nor the scale of 8 derived from it, so an
    // all-zero answer cannot lead to a division by zero in the bar heights.
    EXPECT_EQ(chart.realMaxValue(), 7);
    EXPECT_EQ(chart.layout().maxValue, 8);
    // Flat bars are still clickable: 20 points above the zero line.
    const QRectF zero = chart.chartModels()[4].frame;
    EXPECT_NEAR(zero.height(), 20, 1e-9);
    EXPECT_NEAR(zero.bottom(), 180, 1e-9);
    BandRecorder rec;
    chart.setDelegate(&rec);
    // The second argument is the click count. Of these three presses just the first is reported,
    // so a double click opens one picker and not two.
    chart.clickAt(zero.center(), 1);
    chart.clickAt(zero.center(), 2); // a double click's second press
    chart.clickAt(QPointF(5, 5), 1); // outside every band
    EXPECT_EQ(rec.clicked, QList<qint64>{4});
    chart.mouseMovedTo(zero.center());
    EXPECT_TRUE(chart.isHandCursor());
    EXPECT_EQ(chart.cursor().shape(), Qt::PointingHandCursor);
    // Leaving the band has to restore the arrow, otherwise the hand would stay over parts of the
    // chart that do nothing.
    chart.mouseMovedTo(QPointF(5, 5));
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor);
}

// Thousands of stocks in a band give four-digit axis labels, and a narrow dashboard narrow slots:
// every value-axis label, caption and count still stands whole inside the chart.
TEST(HotBarChart, EveryLabelStandsWholeInsideTheChart)
{
    struct Case {
        int width, height;
        QStringList counts;
    };
    const Case cases[] = {
        // A whole A-share market at the window's default size.
        {590, 190, {"0", "3", "26", "1467", "203", "2662", "134", "3", "2"}},
        // The same market in the narrowest dashboard.
        {330, 150, {"0", "3", "26", "1467", "203", "2662", "134", "3", "2"}},
        // Five-digit counts (a market of real size at its busiest).
        {430, 190, {"12", "30", "80", "600", "50", "12900", "150", "40", "20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QVHotMarketBarChart chart(1, 4);
        chart.resize(c.width, c.height);
        chart.setChartModels(bandsWith(c.counts));
        // The chart is handed its maximum, so it is worked out here from the same texts: 2662 for
        // the first two cases and 12900 for the third. That keeps the axis labels as wide as such
        // a market would make them.
        qint64 largest = 0;
        for (const QString& n : c.counts)
            largest = std::max<qint64>(largest, n.toLongLong());
        chart.reloadDataWithRealMaxValue(largest);
        chart.layoutForDraw();
        const auto& l = chart.layout();
        // Axis labels end at x 29 and must not run past the chart's left edge.
        const QFontMetricsF axis(chart.axisFont());
        // A label frame may begin left of the chart, where text would be cut off. Taking the
        // larger of 0 and the frame's left counts just the visible part: a frame from -5 to 29
        // offers 29, not 34.
        for (int i = 0; i < l.axisTexts.size(); ++i)
            EXPECT_LE(axis.horizontalAdvance(l.axisTexts[i]), l.axisFrames[i].right() - std::max(0.0, l.axisFrames[i].left()))
                << l.axisTexts[i].toStdString();
        const QFontMetricsF caption(chart.captionFont());
        for (int i = 0; i < chart.captionTexts().size(); ++i)
            EXPECT_LE(caption.horizontalAdvance(chart.captionTexts()[i]), l.captionFrames[i].width())
                << chart.captionTexts()[i].toStdString();
        const QFontMetricsF count(chart.countFont());
        for (int i = 0; i < c.counts.size(); ++i)
            EXPECT_LE(count.horizontalAdvance(c.counts[i]), l.countFrames[i].width()) << c.counts[i].toStdString();
        // Nothing grows past the size the chart is specified at.
        for (const QFont* f : {&chart.axisFont(), &chart.captionFont(), &chart.countFont()})
            EXPECT_LE(qv::fontPixels(*f), 10.0);
    }
}

TEST(HotBarChart, UsChartsAndLabelResets)
{
    // The permission is switched on the same chart between two clicks, which shows that it is read
    // at each click and not stored when the chart is built.
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    QVHotMarketBarChart us(2, 4);
    us.resize(431, 200);
    us.setChartModels(bandsWith({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    us.reloadDataWithRealMaxValue(9);
    us.layoutForDraw();
    BandRecorder rec;
    us.setDelegate(&rec);
    us.clickAt(us.chartModels()[8].frame.center(), 1);
    EXPECT_TRUE(rec.clicked.isEmpty());
    UserModel::currentUser().marketPermission().displayUSMarket = true;
    us.clickAt(us.chartModels()[8].frame.center(), 1);
    EXPECT_EQ(rec.clicked, QList<qint64>{8});
    us.mouseMovedTo(us.chartModels()[8].frame.center());
    EXPECT_FALSE(us.isHandCursor()) << "no hand cursor on a US chart";

    // Captions keep their texts until the labels are reset.
    auto renamed = us.chartModels();
    // The copy keeps the frames from the last layout and changes one caption. Setting it alone
    // does not touch the labels already made.
    renamed[0].xTitle = QStringLiteral("X");
    us.setChartModels(renamed);
    us.layoutForDraw();
    EXPECT_EQ(us.captionTexts().first(), QStringLiteral("<-7"));
    us.setShouldResetLabels(true);
    us.layoutForDraw();
    EXPECT_EQ(us.captionTexts().first(), QStringLiteral("X"));
    // Layout clears the flag once it has rebuilt the labels, so a reset is good for one layout and
    // must be asked for again at the next change.
    EXPECT_FALSE(us.shouldResetLabels());
}

// Runs the panel without a network: requests land in sent, picker openings in jumps, and reply()
// feeds answers back in. Permissions, language and services are process-wide, so SetUp and
// TearDown both put them in a known state.
class HotDistribution : public ::testing::Test {
protected:
    std::vector<Sent> sent;
    QList<std::pair<int, QVariantMap>> jumps;
    void SetUp() override
    {
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        qv::HotMarketServices::current().jumpToModule = [this](int module, const QVariantMap& info) {
            jumps.append({module, info});
        };
    }
    void TearDown() override
    {
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        // Dropping the services also drops the lambda that captured this fixture. Left in place,
        // it would append to a destroyed list when a later test opened a picker.
        qv::HotMarketServices::current() = {};
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
    // Returns a loaded, visible panel that has already sent one request, for its first tab. The
    // sender captures this fixture, so the panel must not outlive the test.
    std::unique_ptr<QVHotMarketBarChartVC> make(qint64 market)
    {
        auto panel = std::make_unique<QVHotMarketBarChartVC>(market);
        // Installed before viewDidLoad so that the panel's first request is caught too. The
        // message arrives by reference to its base type, so New() makes an object of the same
        // concrete type and CopyFrom fills it, leaving a copy that tests can read later.
        panel->setRequestSender([this](int connection, int type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({connection, type, copy, id});
        });
        panel->resize(460, 260);
        panel->viewDidLoad();
        panel->show();
        return panel;
    }
    // Answers the latest request unless an earlier one is named, which is how a late answer is
    // played. Answers are matched by request id, so at least one request must have been sent.
    void reply(QVHotMarketBarChartVC& panel, const QList<int>& nine, const Sent* to = nullptr)
    {
        const auto payload = distribution(nine);
        panel.handleAnswer(answer((to ? *to : sent.back()).id, &payload));
    }
    const HqRealTimeFluctuationDistributionRequest& last() const
    {
        return as<HqRealTimeFluctuationDistributionRequest>(sent.back());
    }
    // Gives a point 20 in from the left of one third of the totals strip, at mid height, in panel
    // coordinates. For a strip at x 10 and 300 wide, group 2 gives 10 + 200 + 20 = 230. Groups 0,
    // 1 and 2 are falling, unchanged and rising.
    QPointF centreOfGroup(const QVHotMarketBarChartVC& panel, int group) const
    {
        const QRect tips = panel.barTipsView()->geometry();
        return QPointF(tips.x() + group * (tips.width() / 3) + 20, tips.center().y());
    }
};

TEST_F(HotDistribution, WholeMarketRequestsTotalsAndTheDelayedRule)
{
    for (qint64 market : {0, 1, 2}) {
        SCOPED_TRACE(market);
        sent.clear();
        auto panel = make(market);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.back().type, 62);
        EXPECT_EQ(last().securitycode(), "");
        // An empty security code together with a market's data type asks for the whole market.
        // Index tabs send their own code instead.
        EXPECT_EQ(last().datatype(), market == 0 ? "10000" : market == 1 ? "30000" : "20000");
        EXPECT_FALSE(panel->isEmptyData());
    }
    setHkLevel("BMP");
    sent.clear();
    auto hk = make(0);
    reply(*hk, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(hk->totals(), (QStringList{"0", "0", "0"}));
    // The argument forces a request. Nine zeros do not count as figures held, so even an unforced
    // refresh asks again here.
    hk->refreshStockUpDownBarChart(false);
    EXPECT_EQ(sent.size(), 2u) << "no figures held: asked again";
    reply(*hk, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Falling is 1+2+3+4 = 10, unchanged 5, rising 6+7+8+9 = 30. The chart's maximum is the
    // largest single band, 9, and not one of these totals.
    EXPECT_EQ(hk->totals(), (QStringList{"10", "5", "30"}));
    EXPECT_EQ(hk->barChart()->chartModels()[8].yCountStr, QStringLiteral("9"));
    EXPECT_EQ(hk->barChart()->realMaxValue(), 9);
    hk->refreshStockUpDownBarChart(false);
    // With figures held at the BMP level, an unforced refresh sends nothing and the count stays at
    // 2. A forced refresh and a change of tab each still send one.
    EXPECT_EQ(sent.size(), 2u);
    hk->refreshStockUpDownBarChart(true);
    EXPECT_EQ(sent.size(), 3u);
    hk->tabView()->selectTab(1);
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_TRUE(hk->barChart()->shouldResetLabels());
}

// The totals' captions (下跌, 平价, 上涨; in English "Down", "Unchanged", "Up") stand whole and each
// count starts after its caption, in every language.
TEST_F(HotDistribution, TheTotalsCaptionsStandWholeBeforeTheirCounts)
{
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        QVClientConfig::shareClientConfig().setLocalizedType(language);
        // The configuration and the localizer each hold a language, so both are set, and before
        // the panel is made, so that its captions are built in that language.
        QVLocalizer::setLanguage(language);
        auto panel = make(2);
        reply(*panel, {0, 0, 10, 85, 9, 634, 853, 996, 2298});
        // Direct children come back in the order they were added, here a caption followed by its
        // count for each group. The code below relies on those pairs, so adding a label to the
        // strip or reordering it breaks the indexing.
        const QList<QVLabel*> labels = panel->barTipsView()->findChildren<QVLabel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_EQ(labels.size(), 6);
        for (int g = 0; g < 3; ++g) {
            const QVLabel* caption = labels[2 * g];
            const QVLabel* count = labels[2 * g + 1];
            SCOPED_TRACE(caption->text().toStdString());
            EXPECT_GE(caption->width(), QFontMetricsF(caption->font()).horizontalAdvance(caption->text()));
            // QRect's right() is x + width - 1, so a count that starts exactly at the caption's
            // edge still passes.
            EXPECT_GT(count->x(), caption->geometry().right()) << "the count runs into its caption";
            EXPECT_GE(count->width(), QFontMetricsF(count->font()).horizontalAdvance(count->text()));
        }
        if (language == 2)
            EXPECT_EQ(labels[2]->text(), QStringLiteral("Unchanged"));
    }
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    // TearDown resets the configuration's language but not the localizer's, so this line keeps
    // later tests from running in English.
    QVLocalizer::setLanguage(0);
}

TEST_F(HotDistribution, AnAnswerForAnotherTabIsDropped)
{
    auto panel = make(1);
    // Taken by value, because the next request is pushed onto the same vector and may move its
    // elements.
    const Sent first = sent.back();
    panel->tabView()->selectTab(2);
    // This answer belongs to the first tab, while tab 2 is now selected. Had it been accepted, the
    // totals would read 4, 1 and 4.
    reply(*panel, {1, 1, 1, 1, 1, 1, 1, 1, 1}, &first);
    EXPECT_EQ(panel->totals(), (QStringList{"0", "0", "0"}));
    reply(*panel, {0, 0, 0, 2, 1, 3, 0, 0, 0});
    EXPECT_EQ(panel->totals(), (QStringList{"2", "1", "3"}));
    // Foreign ids and errors change nothing.
    const auto other = distribution({9, 9, 9, 9, 9, 9, 9, 9, 9});
    panel->handleAnswer(answer(QStringLiteral("someone__tab2"), &other));
    // The id is right this time but the answer carries an error code, so its payload is ignored
    // and the earlier totals of 2, 1 and 3 stay.
    panel->handleAnswer(answer(sent.back().id, &other, 2));
    EXPECT_EQ(panel->totals(), (QStringList{"2", "1", "3"}));
}

// Count texts from the server that are no counts read as 0 (a leading number is read), and a
// total past the largest integer stays at it rather than wrapping round to a negative figure.
TEST_F(HotDistribution, CountTextsThatAreNoCountsAndTotalsPastTheLargestInteger)
{
    auto panel = make(0);
    HqDistributionIndexDataResponse odd;
    auto* d = odd.mutable_data();
    d->set_down7_("");
    d->set_down5_7("abc");
    // A negative count reads as 0 and is not subtracted: the falling total is 0+0+0+12 = 12, not
    // 8.
    d->set_down3_5("-4");
    d->set_down0_3("12abc");
    d->set_avgcount("7");
    // This is already the largest qint64, so each count added after it has to be clamped. A plain
    // sum with the next one would overflow, which is undefined for signed integers.
    d->set_up0_3("9223372036854775807");
    d->set_up3_5("9223372036854775807");
    d->set_up5_7("1");
    d->set_up7_("99999999999999999999");
    panel->handleAnswer(answer(sent.back().id, &odd));
    EXPECT_EQ(panel->totals(), (QStringList{"12", "7", "9223372036854775807"}));
    // The bands keep the texts as they came.
    EXPECT_EQ(panel->barChart()->chartModels()[1].yCountStr, QStringLiteral("abc"));
    EXPECT_EQ(panel->barChart()->realMaxValue(), std::numeric_limits<qint64>::max());
}

TEST_F(HotDistribution, BandsAndTotalsOpenThePicker)
{
    auto panel = make(0);
    reply(*panel, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    panel->chartViewDidClickWithClickModel(panel->barChart()->chartModels()[0]);
    ASSERT_EQ(jumps.size(), 1);
    EXPECT_EQ(jumps[0].first, 2);
    // The limits lie three maps deep, and the keys must match letter for letter,
    // kStrategyConditonInfoKey included. A missing key gives an empty map, so a renamed one shows
    // up as a failed comparison.
    const QVariantMap detail = jumps[0].second.value(QStringLiteral("kStrategyDetailInfoKey")).toMap();
    EXPECT_EQ(jumps[0].second.value(QStringLiteral("kStrategyTypeKey")).toInt(), 1);
    EXPECT_EQ(detail.value(QStringLiteral("kStockPickerTypeKey")).toInt(), 0);
    const QVariantMap conditions = detail.value(QStringLiteral("kStrategyConditonInfoKey")).toMap();
    // The pair is lower limit, then upper limit, with an empty text for an open end. The lowest
    // band starts past -7, so its upper limit is -7.01 and a stock at exactly -7.00 stays out.
    EXPECT_EQ(conditions.value(QStringLiteral("highAndLowLimited")).toList(), (QVariantList{QString(), QStringLiteral("-7.01")}));
    EXPECT_FALSE(conditions.contains(QStringLiteral("indexCode"))) << "the whole market names no index";

    // The rising total, then an index tab: its code joins the conditions.
    panel->clickAt(centreOfGroup(*panel, 2));
    ASSERT_EQ(jumps.size(), 2);
    EXPECT_EQ(jumps[1].second.value(QStringLiteral("kStrategyDetailInfoKey"))
                  .toMap()
                  .value(QStringLiteral("kStrategyConditonInfoKey"))
                  .toMap()
                  .value(QStringLiteral("highAndLowLimited"))
                  .toList(),
              (QVariantList{QStringLiteral("0.01"), QString()}));
    // Bands run from 0 to 8. An index past them gives a pair with no limits rather than reading
    // outside the table.
    EXPECT_EQ(qv::hotmarket::bandRange(9), (QStringList{QString(), QString()}));
}

// Only the primary button clicks a total: a right or middle press opens no picker.
TEST_F(HotDistribution, OnlyTheLeftButtonOpensThePickerFromATotal)
{
    auto panel = make(0);
    reply(*panel, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const QPoint rising = centreOfGroup(*panel, 2).toPoint();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(panel.get(), button, {}, rising);
    // These presses go through Qt's event delivery, unlike clickAt, so the panel's own check of
    // the button is exercised. The left click at the same point then proves that the spot does
    // open the picker.
    EXPECT_TRUE(jumps.isEmpty());
    QTest::mouseClick(panel.get(), Qt::LeftButton, {}, rising);
    EXPECT_EQ(jumps.size(), 1);
}

TEST_F(HotDistribution, IndexTabsTitlesTechIndicesAndUsPermission)
{
    // The store's indices: names of the store, English short titles in the English interface.
    int n = 0;
    // The names I0 to I7 follow the order of the codes, so a title shows which stock it was looked
    // up from: HSI.HK is I0. They go into the shared data centre, where the panel finds them.
    for (const char* code : {"HSI.HK", "HSCEI.HK", "HSCCI.HK", "HSTECH.HK", "000001.SH", "399001.SZ", "399006.SZ", "000688.SH"}) {
        auto model = std::make_shared<QVStockModel>();
        model->initWithCode(QString::fromLatin1(code), QStringLiteral("I%1").arg(n++), QStringLiteral("10001"));
        QVDataCenter::shareInstance().setStock(model, QString::fromLatin1(code));
    }
    const auto items = QVHotMarketBarChartVC::tabItemsFor(0);
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[1].securityCode(), QStringLiteral("HSI.HK"));
    EXPECT_EQ(QVHotMarketBarChartVC::tabTitlesFor(0, items, false)[1], QStringLiteral("I0"));
    // Tab 0 is the whole market and has no index title to check, so mid(1) skips it and compares
    // the four index tabs.
    EXPECT_EQ(QVHotMarketBarChartVC::tabTitlesFor(0, items, true).mid(1),
              (QStringList{"HSI", "HSCEI", "HSCCI", "HSTECH"}));
    EXPECT_EQ(QVHotMarketBarChartVC::tabTitlesFor(1, QVHotMarketBarChartVC::tabItemsFor(1), true).mid(1),
              (QStringList{"SSE", "SZSE", "ChiNext", "STAR 50"}));

    // The technology indices open no picker; the hand cursor still shows over the totals.
    auto hk = make(0);
    hk->tabView()->selectTab(4);
    EXPECT_EQ(last().securitycode(), "HSTECH.HK");
    reply(*hk, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    // The band and the total are both tried because each has its own way to the picker, and the
    // rule for technology indices has to hold on both.
    hk->chartViewDidClickWithClickModel(hk->barChart()->chartModels()[3]);
    hk->clickAt(centreOfGroup(*hk, 0));
    EXPECT_TRUE(jumps.isEmpty());
    hk->mouseMovedTo(centreOfGroup(*hk, 0));
    EXPECT_TRUE(hk->isHandCursor());

    // A double click on an index tab opens it; the whole market opens nothing.
    QList<QVariant> opened;
    CommonToolsUI::hooks().switchToModule = [&](int, const QVariant& stock) { opened << stock; };
    hk->tableViewDoubleClickIndex(hk->tabView(), 4);
    hk->tabView()->selectTab(0);
    hk->tableViewDoubleClickIndex(hk->tabView(), 0);
    // The hook refers to the local list opened, so it is removed before the ASSERT below, which
    // could leave the test early with the hook still set.
    CommonToolsUI::hooks().switchToModule = nullptr;
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value<QVStockItem>().securityCode(), QStringLiteral("HSTECH.HK"));

    // A US user without US quotes: totals and moves do nothing, tabs still ask.
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    auto us = make(2);
    reply(*us, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    us->clickAt(centreOfGroup(*us, 1));
    us->mouseMovedTo(centreOfGroup(*us, 1));
    EXPECT_TRUE(jumps.isEmpty());
    EXPECT_FALSE(us->isHandCursor());
    // Counted after the panel's first request, so the difference of 1 is due to the change of tab
    // alone.
    const size_t before = sent.size();
    us->tabView()->selectTab(1);
    EXPECT_EQ(sent.size(), before + 1);
}

class HotDistributionPicture : public HotDistribution, public ::testing::WithParamInterface<int> {};

TEST_P(HotDistributionPicture, BarsAndLabelsInBothSkins)
{
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    skins.switchThemeStyleByID(GetParam());
    // Fixes which of red and green means a rise. The skin and this setting are applied before the
    // panel is made and before the expected colours are looked up, so both sides use the same
    // palette.
    skins.updateRedGreenColor(false);
    auto panel = make(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    reply(*panel, {3, 5, 12, 160, 40, 220, 30, 9, 4});
    panel->repaint();
    const QImage shot = qvtest::saveShot(*panel, QStringLiteral("hot-distribution-skin%1.png").arg(GetParam()));
    // The layout is in chart coordinates but the picture is of the whole panel, so every probe
    // below is shifted by the chart's position in it.
    const QPoint origin = panel->barChart()->mapTo(panel.get(), QPoint(0, 0));
    const auto& l = panel->barChart()->layout();
    const QColor rise = skins.colorForName(QStringLiteral("kTheme_main_rise"));
    const QColor fall = skins.colorForName(QStringLiteral("kTheme_main_fall"));
    // Band 5 (220) rises, band 3 (160) falls: probed in the middle of each bar.
    EXPECT_TRUE(qvtest::colorAt(shot, origin + QPoint(int(l.barCentres[5]), int(l.lineHeight - 10)), rise));
    EXPECT_TRUE(qvtest::colorAt(shot, origin + QPoint(int(l.barCentres[3]), int(l.lineHeight - 10)), fall));
    // The count above the tallest bar is drawn in the label colour.
    const QColor label = skins.colorForName(QStringLiteral("kTheme_t_ksidebar_value"));
    // Text covers just some of its frame's pixels, so the whole frame is searched for the colour
    // instead of testing one point as for the bars.
    EXPECT_TRUE(qvtest::hasColor(shot, l.countFrames[5].toRect().translated(origin), label, 60));
}

// The parameter is the skin's id and also goes into the picture's file name, so the two runs do
// not overwrite each other's picture.
INSTANTIATE_TEST_SUITE_P(Skins, HotDistributionPicture, ::testing::Values(0, 1));

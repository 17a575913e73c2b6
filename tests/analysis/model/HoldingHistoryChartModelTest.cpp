// The holding history bar chart without widgets: which records it keeps, the document width and
// where the view opens, the slots in view, the three scales and their axis texts, the bars and
// lines, and the crosshair's line, tips and snapped record.
#include "analysis/model/ccass/QVHoldingHistoryChartModel.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using ChartModel = QVHoldingHistoryChartModel;

Shareholding hhRecord(const QString& date, const QString& close, const QString& percent, const QString& change)
{
    Shareholding s;
    s.set_holdingdate(date.toStdString());
    s.set_closeprice(close.toStdString());
    s.set_holdingpercent(percent.toStdString());
    s.set_change(change.toStdString());
    return s;
}

// n records, oldest first, one a day from 2025-01-01, with the values the functions give.
QList<Shareholding> hhDays(int n, const std::function<double(int)>& close = [](int) { return 10.0; },
                         const std::function<double(int)>& percent = [](int) { return 5.0; },
                         const std::function<qint64(int)>& change = [](int) { return 0; })
{
    QList<Shareholding> out;
    for (int i = 0; i < n; ++i)
        out << hhRecord(QDate(2025, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd")), QString::number(close(i)),
                      QString::number(percent(i)), QString::number(change(i)));
    return out;
}

// A chart 600 x 300: plot 492 wide, main box 185 high.
ChartModel hhChartOf(const QList<Shareholding>& records, double width = 600, double height = 300)
{
    ChartModel m;
    m.setChartSize(width, height);
    m.setHoldingList(records);
    return m;
}

} // namespace

TEST(HoldingHistoryChartModel, RecordsWithoutAClosingPriceAreDroppedAndTheDatesFollowTheRest)
{
    QList<Shareholding> list{hhRecord("2025-01-02", "", "1", "0"), hhRecord("2025-01-03", "12.5", "1", "0"),
                             hhRecord("2025-01-04", "0", "1", "0"),  hhRecord("2025-01-05", "0.000", "1", "0"),
                             hhRecord("2025-01-06", "abc", "1", "0"), hhRecord("2025-01-07", "13", "1", "0"),
                             hhRecord("2025-01-08", "12.9", "1", "0")};
    list.first().clear_closeprice();
    ChartModel m = hhChartOf(list);
    ASSERT_EQ(m.holdingList().size(), 3);
    EXPECT_EQ(m.startDateText(), QStringLiteral("2025-01-03"));
    EXPECT_EQ(m.endDateText(), QStringLiteral("2025-01-08"));
    EXPECT_EQ(m.lastRecord()->holdingdate(), "2025-01-08");

    // One record left: the date texts stay as they were ("--" at first).
    ChartModel single = hhChartOf({hhRecord("2025-01-03", "12.5", "1", "0"), hhRecord("2025-01-04", "0", "1", "0")});
    EXPECT_EQ(single.holdingList().size(), 1);
    EXPECT_EQ(single.startDateText(), QStringLiteral("--"));
    EXPECT_EQ(single.endDateText(), QStringLiteral("--"));
    m.setHoldingList({hhRecord("2025-02-01", "1", "1", "0")});
    EXPECT_EQ(m.startDateText(), QStringLiteral("2025-01-03")) << "kept from the list before";

    // The controller's order: by holding date text, oldest first.
    const QList<Shareholding> sorted = ChartModel::sortedByDate(
        {hhRecord("2025-01-09", "1", "1", "0"), hhRecord("2025-01-02", "1", "1", "0"), hhRecord("2025-01-05", "1", "1", "0")});
    EXPECT_EQ(sorted.at(0).holdingdate(), "2025-01-02");
    EXPECT_EQ(sorted.at(2).holdingdate(), "2025-01-09");
}

TEST(HoldingHistoryChartModel, DocumentWidthAndWhereTheViewOpens)
{
    ChartModel m = hhChartOf(hhDays(200));
    EXPECT_DOUBLE_EQ(m.documentWidth(), 1713.5);
    // The first list into an empty chart (its document as wide as the chart) opens at the right end.
    EXPECT_DOUBLE_EQ(m.offsetAfterRebuild(0, 600), 1113.5);
    // 250 older records while the view is at 0: the view moves by the growth and the left margin.
    const double before = m.documentWidth();
    m.setHoldingList(hhDays(450));
    EXPECT_DOUBLE_EQ(m.documentWidth() - before, 2000);
    EXPECT_DOUBLE_EQ(m.offsetAfterRebuild(0, before), 2058);
    // The same list again: nothing moves.
    EXPECT_DOUBLE_EQ(m.offsetAfterRebuild(700, m.documentWidth()), 700);
    // A short list: the document is the chart's width and does not scroll.
    ChartModel shortList = hhChartOf(hhDays(50));
    EXPECT_DOUBLE_EQ(shortList.documentWidth(), 600);
    EXPECT_DOUBLE_EQ(shortList.offsetAfterRebuild(0, 600), 0);
}

TEST(HoldingHistoryChartModel, VisibleSlotsAndTheLoadMoreRule)
{
    ChartModel m = hhChartOf(hhDays(300));
    // At offset 0 the first slot (x 58) is in view; the slot before the first overlap is taken.
    ChartModel::Range r = m.visibleRange(0, 600);
    EXPECT_EQ(r.location, 0);
    EXPECT_EQ(r.length, 68) << "slots 0..67 start before x 600";
    r = m.visibleRange(800, 600);
    EXPECT_EQ(r.location, (800 - 58) / 8) << "one before the first slot at or right of x 800";
    EXPECT_EQ(r.location + r.length, (800 + 600 - 58 + 7) / 8);

    // The load-more rule reads the range of the last layout: slot 50 asks, slot 51 does not.
    for (const auto& [x, asks] : std::vector<std::pair<double, bool>>{{58 + 8 * 51, true}, {58 + 8 * 52, false}, {0, true}}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(m.layoutVisible(x, 600));
        EXPECT_EQ(m.loadMoreAtScrollEnd(), asks) << "range starts at " << m.range().location;
    }
    // Nothing in view, or no records: no layout, the scales stay.
    const double top = m.maxClosePrice();
    EXPECT_FALSE(m.layoutVisible(1e6, 600));
    EXPECT_DOUBLE_EQ(m.maxClosePrice(), top);
    ChartModel empty = hhChartOf({});
    EXPECT_FALSE(empty.layoutVisible(0, 600));
    EXPECT_FALSE(empty.visibleRange(0, 600).found());
    EXPECT_EQ(empty.maxChangeText(), QStringLiteral("--"));
}

TEST(HoldingHistoryChartModel, ScalesKeepATenthOfTheirSpreadAboveAndBelowNeverUnderZero)
{
    struct Case {
        double low, high, bottom, top;
    };
    for (const Case& c : {Case{1.0, 10.0, 0.1, 10.9}, Case{0.5, 10.0, 0.0, 10.95}, Case{20, 20, 20, 20}}) {
        SCOPED_TRACE(c.low);
        ChartModel m = hhChartOf(hhDays(5, [&](int i) { return i == 2 ? c.high : c.low; }, [&](int i) { return i == 3 ? c.high : c.low; }));
        ASSERT_TRUE(m.layoutVisible(0, 600));
        EXPECT_NEAR(m.minClosePrice(), c.bottom, 1e-5);
        EXPECT_NEAR(m.maxClosePrice(), c.top, 1e-5);
        EXPECT_NEAR(m.minRatio(), c.bottom, 1e-5);
        EXPECT_NEAR(m.maxRatio(), c.top, 1e-5);
    }
    // Equal prices: every point on the bottom edge and all five price labels alike.
    ChartModel flat = hhChartOf(hhDays(5));
    ASSERT_TRUE(flat.layoutVisible(0, 600));
    for (const ChartModel::Point& p : flat.visiblePoints())
        EXPECT_EQ(p.closeY, 0);
    EXPECT_EQ(flat.closeLabelTexts(), QList<QString>(5, QStringLiteral("10.000")));
    EXPECT_EQ(flat.ratioLabelTexts().first(), QStringLiteral("5.00%"));

    // Points: the highest price on the top of the main box, the lowest on its bottom.
    ChartModel m = hhChartOf(hhDays(3, [](int i) { return 10.0 + i; }, [](int i) { return 2.0 - i * 0.5; }));
    ASSERT_TRUE(m.layoutVisible(0, 600));
    const auto& pts = m.visiblePoints();
    ASSERT_EQ(pts.size(), 3);
    EXPECT_DOUBLE_EQ(pts.at(0).x, 2.5);
    EXPECT_DOUBLE_EQ(pts.at(2).x, 18.5);
    EXPECT_NEAR(pts.at(2).closeY, 185.0 * (12 - 9.8) / (12.2 - 9.8), 1e-3);
    EXPECT_NEAR(pts.at(0).ratioY, 185.0 * (2 - 0.9) / (2.1 - 0.9), 1e-3);
    // Labels: percentages from the bottom of the scale, prices from one fifth up; the top pair.
    EXPECT_EQ(m.ratioLabelTexts().at(0), QStringLiteral("0.90%"));
    EXPECT_EQ(m.ratioLabelTexts().at(5), QStringLiteral("2.10%"));
    EXPECT_EQ(m.closeLabelTexts().at(4), QStringLiteral("12.200"));
    EXPECT_DOUBLE_EQ(m.ratioLabelFrame(0).y(), 107 - 6);
    EXPECT_DOUBLE_EQ(m.ratioLabelFrame(5).y(), 107 + 185 - 12);
    EXPECT_DOUBLE_EQ(m.closeLabelFrame(4).y(), 107 + 185 - 12);
    EXPECT_DOUBLE_EQ(m.closeLabelFrame(0).y(), 107 + 37 - 6);
}

TEST(HoldingHistoryChartModel, ChangeBarsAndTheSymmetricChangeAxis)
{
    struct Case {
        qint64 largest;
        QString top, bottom, unit;
    };
    for (const Case& c : {Case{9999, "9999", "-9999", "股"}, Case{12345, "1.23", "-1.23", "万股"}, Case{0, "0", "-0", "股"}}) {
        SCOPED_TRACE(c.largest);
        ChartModel m = hhChartOf(hhDays(4, [](int) { return 10.0; }, [](int) { return 5.0; },
                               [&](int i) { return i == 1 ? c.largest : i == 2 ? -c.largest / 2 : 0; }));
        ASSERT_TRUE(m.layoutVisible(0, 600));
        EXPECT_EQ(m.maxChangeText(), c.top);
        EXPECT_EQ(m.minChangeText(), c.bottom);
        EXPECT_EQ(m.changeUnitText(), c.unit);
        for (const ChartModel::Point& p : m.visiblePoints())
            EXPECT_LE(std::abs(p.barHeight), ChartModel::kHalfChange);
    }
    // A decrease as large as the largest increase: equal bars touching both edges of the box;
    // the lower end always comes first.
    ChartModel m = hhChartOf(hhDays(3, [](int) { return 10.0; }, [](int) { return 5.0; },
                           [](int i) { return i == 0 ? 5000 : i == 1 ? -5000 : 0; }));
    ASSERT_TRUE(m.layoutVisible(0, 600));
    const QList<QLineF> bars = m.bars(0, 600);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_EQ(bars.at(0), QLineF(2.5, 38.5, 2.5, 77));
    EXPECT_EQ(bars.at(1), QLineF(10.5, 0, 10.5, 38.5));
    EXPECT_EQ(bars.at(2), QLineF(18.5, 38.5, 18.5, 38.5));
    // Scrolled: points left of the visible x are not drawn, the rest move left by it.
    ChartModel scrolled = hhChartOf(hhDays(300));
    ASSERT_TRUE(scrolled.layoutVisible(800, 600));
    const QList<QPointF> line = scrolled.closeLine(800, 600);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_GE(line.first().x(), 0);
    EXPECT_LT(line.first().x(), 8);
    EXPECT_EQ(scrolled.ratioLine(800, 600).size(), line.size());
}

TEST(HoldingHistoryChartModel, GridHasTenLinesAroundBothBoxes)
{
    ChartModel m = hhChartOf(hhDays(3));
    const QList<QLineF> grid = m.gridLines();
    ASSERT_EQ(grid.size(), 10);
    EXPECT_EQ(grid.at(1), QLineF(58, 68.5, 550, 68.5));
    EXPECT_EQ(grid.at(7), QLineF(58, 292, 550, 292)) << "the top of the main box";
    EXPECT_EQ(grid.at(9), QLineF(550, 30, 550, 292));
}

TEST(HoldingHistoryChartModel, CrosshairLevelOverTheMainBoxOnly)
{
    ChartModel m = hhChartOf(hhDays(3, [](int i) { return 10.0 + i; }, [](int i) { return 1.0 + i; }));
    ASSERT_TRUE(m.layoutVisible(0, 600));
    // At the bottom edge of the main box the tips show the scale bottoms, at its top the tops.
    auto bottom = m.levelAt(77);
    ASSERT_TRUE(bottom);
    EXPECT_DOUBLE_EQ(bottom->lineY, 107);
    EXPECT_EQ(bottom->closeText, ChartModel::priceText(m.minClosePrice()));
    EXPECT_EQ(bottom->ratioText, ChartModel::ratioText(m.minRatio()));
    EXPECT_DOUBLE_EQ(bottom->tipY, 101);
    auto top = m.levelAt(77 + 185);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->closeText, QStringLiteral("12.200"));
    EXPECT_EQ(top->ratioText, QStringLiteral("3.20%"));
    // 3 points under the top: the tips stand at the top less their height.
    EXPECT_DOUBLE_EQ(m.levelAt(77 + 185 - 3)->tipY, 292 - 12);
    EXPECT_FALSE(m.levelAt(76.5));
    EXPECT_FALSE(m.levelAt(77 + 185.5));
    EXPECT_DOUBLE_EQ(m.ratioTipFrame(0).x(), 550);
    // Equal bounds: that scale's tip is left alone.
    ChartModel flat = hhChartOf(hhDays(3, [](int) { return 10.0; }, [](int i) { return 1.0 + i; }));
    ASSERT_TRUE(flat.layoutVisible(0, 600));
    EXPECT_FALSE(flat.levelAt(100)->closeText);
    EXPECT_TRUE(flat.levelAt(100)->ratioText);
}

TEST(HoldingHistoryChartModel, CrosshairSnapsToTheRecordWithinHalfAStep)
{
    ChartModel m = hhChartOf(hhDays(300));
    ASSERT_TRUE(m.layoutVisible(0, 600));
    struct Case {
        double pointer;
        qsizetype index; // -1: none
    };
    // Record i stands at 8i + 2.5: 4 points off still snaps; half way takes the earlier one.
    for (const Case& c : {Case{10.5, 1}, Case{14.5, 1}, Case{6.5, 0}, Case{-1.5, 0}, Case{-1.6, -1}, Case{4000, -1}}) {
        SCOPED_TRACE(c.pointer);
        const auto s = m.snapAt(c.pointer, 0);
        ASSERT_EQ(s.has_value(), c.index >= 0);
        if (s) {
            EXPECT_EQ(s->index, c.index);
            EXPECT_EQ(s->date, QString::fromStdString(m.holdingList().at(c.index).holdingdate()));
        }
    }
    // The date tip stays within the plot: at the left edge, centred, at the right edge.
    EXPECT_DOUBLE_EQ(m.snapAt(18.5, 0)->dateTipFrame.x(), 58);
    EXPECT_DOUBLE_EQ(m.snapAt(202.5, 0)->dateTipFrame.x(), 58 + 202.5 - 38);
    ASSERT_TRUE(m.layoutVisible(300, 600));
    const auto right = m.snapAt(300 + 462.5, 300);
    ASSERT_TRUE(right);
    EXPECT_DOUBLE_EQ(right->x, 462.5);
    EXPECT_DOUBLE_EQ(right->dateTipFrame.right(), 58 + 492);
    EXPECT_EQ(right->closeCentre, QPointF(462.5, m.visiblePoints().at(right->index - m.range().location).closeY));
    // No records: nothing to snap to.
    EXPECT_FALSE(hhChartOf({}).snapAt(2.5, 0));
}

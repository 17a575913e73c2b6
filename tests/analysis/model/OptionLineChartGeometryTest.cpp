// The volatility index chart's geometry without widgets: the value grid and its labels (a flat
// range repeats its bottom value), the pointer readout, which points join a line (gaps do not
// break it), where the last date goes, which intraday time labels are drawn, the visible window
// and scales for a scroll offset, the pointer's snap, the zoom table and the session time grid.
#include "analysis/model/volatility/QVOptLineChartGeometry.h"
#include "analysis/model/volatility/QVVolatiIndexChartGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv;

namespace optlinetest {

QVOptionModelList records(int count, double vixBase = 20)
{
    QVOptionModelList out;
    for (int i = 0; i < count; ++i) {
        auto m = std::make_shared<QVOptionModel>();
        m->klineDate = QStringLiteral("2026-01-%1").arg(i % 28 + 1, 2, 10, QChar(u'0'));
        m->vix = QString::number(vixBase + i * 0.5);
        m->vix20 = QStringLiteral("18.5");
        m->vix30 = QStringLiteral("19");
        m->skewIndex = QStringLiteral("4.25");
        m->closePrice = QString::number(200 + i);
        out << m;
    }
    return out;
}

vixchart::Window dayWindow(double width = 650, double height = 300)
{
    vixchart::Window w;
    w.viewWidth = width;
    w.viewHeight = height;
    w.switches = {true, true, true, true, true};
    return w;
}

} // namespace optlinetest

using namespace optlinetest;

TEST(OptionLineChartGeometry, GridLabelsAndReadout)
{
    // 0 to 50 % over five rows of a 240-point chart: rows 40 apart from y = 20.
    const auto rows = optlinechart::gridLines(240, 5, 0, 50, 100, 200);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_DOUBLE_EQ(rows[0].y, 20);
    EXPECT_DOUBLE_EQ(rows[5].y, 220);
    EXPECT_EQ(rows[1].percentText, u"10.00%");
    EXPECT_EQ(rows[5].priceText, u"200.00");
    // A flat or inverted range shows its bottom value on every line.
    for (const auto& row : optlinechart::gridLines(240, 5, 12, 12, 30, 10)) {
        EXPECT_EQ(row.percentText, u"12.00%");
        EXPECT_EQ(row.priceText, u"30.00");
    }
    EXPECT_EQ(optlinechart::readoutText(120, 240, 5, 0, 50), QStringLiteral("25.00% "));
    EXPECT_EQ(optlinechart::readoutText(150, 240, 5, 12, 12), QStringLiteral("12.00% "));
    EXPECT_FALSE(optlinechart::readoutText(20, 240, 5, 0, 50)) << "no readout at a height of 20 or less";
}

TEST(OptionLineChartGeometry, LinesSkipPointsOffThePlotWithoutBreaking)
{
    const double nan = std::nan("");
    const QList<QPointF> points = {{3, 50}, {9, -1}, {15, 200.7}, {21, 201.2}, {27, nan}, {33, 80}};
    const QList<QPointF> drawn = optlinechart::drawablePoints(points, 200.9);
    EXPECT_EQ(drawn, (QList<QPointF>{{3, 50}, {15, 200.7}, {33, 80}}))
        << "below 0, above the height by whole part, and no number are left out; the rest join";
    EXPECT_TRUE(optlinechart::drawablePoints({}, 100).isEmpty());
    EXPECT_DOUBLE_EQ(optlinechart::lastDateBoxX(100), 75) << "never over the first date";
    EXPECT_DOUBLE_EQ(optlinechart::lastDateBoxX(300), 262.5);
}

TEST(OptionLineChartGeometry, HoverOnlyOnTheExactSnappedRecord)
{
    QList<QVOptionKLineChartModel> recs(3);
    recs[0].point = {2.5, 10};
    recs[1].point = {8.5, 10};
    recs[2].point = {14.5, 10};
    EXPECT_EQ(optlinechart::hoveredIndex(recs, 8.5), 1);
    EXPECT_EQ(optlinechart::hoveredIndex(recs, 9), -1);
    EXPECT_EQ(optlinechart::hoveredIndex({}, 2.5), -1);
}

TEST(OptionLineChartGeometry, TimeLabelsSkipCrowdedOnesButNeverTheLast)
{
    auto entry = [](double x, const char* label) {
        return QVOptLineChartTimeEntry{{x, 20}, {x, 280}, QString::fromLatin1(label)};
    };
    // 10:00 crowds 09:30 (box at 25, previous right edge 30); 10:30 follows a skipped label.
    const QList<QVOptLineChartTimeEntry> entries = {entry(0, "09:30"), entry(40, "10:00"), entry(70, "10:30"),
                                                    entry(90, ""), entry(95, "16:00")};
    const auto labels = optlinechart::timeLabels(entries, 20);
    ASSERT_EQ(labels.size(), 5);
    EXPECT_TRUE(labels[0].drawn);
    EXPECT_FALSE(labels[1].drawn);
    EXPECT_TRUE(labels[2].drawn) << "drawn after a skipped label even when touching";
    EXPECT_FALSE(labels[3].drawn) << "an empty label";
    EXPECT_TRUE(labels[4].drawn) << "the last is always drawn";
    EXPECT_EQ(labels[0].box, QRectF(0, 1.5, 30, 17));
    EXPECT_EQ(labels[2].box, QRectF(55, 1.5, 30, 17));
}

TEST(VolatilityIndexChartGeometry, VisibleWindowScalesAndPoints)
{
    // Fewer records than fit: the whole list from the left edge.
    const QVOptionModelList few = records(10);
    vixchart::Frame f = vixchart::compute(few, dayWindow());
    EXPECT_EQ(f.visible.size(), 10);
    EXPECT_DOUBLE_EQ(f.points[0].point.x(), 2.5);
    EXPECT_DOUBLE_EQ(vixchart::documentWidth(10, dayWindow()), 650) << "at least the view width";
    EXPECT_EQ(few[0]->klineDate, u"2026/01/01") << "dates rewritten in the shared record";
    EXPECT_DOUBLE_EQ(f.startScale, 4) << "floor of the skew index";
    EXPECT_DOUBLE_EQ(f.endScale, 25) << "ceiling of 24.5";
    EXPECT_DOUBLE_EQ(f.priStartScale, 200);
    EXPECT_DOUBLE_EQ(f.priEndScale, 209);
    // Value 4.25 on a 4..25 scale of a 300-point view: (260 * 0.25 / 21) + 20.
    EXPECT_NEAR(f.points[0].point3.y(), 260 * 0.25 / 21 + 20, 1e-9);

    // A long list at offset 0: the window starts at record 1 (the computation adds one).
    const QVOptionModelList many = records(300);
    f = vixchart::compute(many, dayWindow());
    EXPECT_EQ(f.first, 1);
    EXPECT_EQ(f.length, 100);
    EXPECT_EQ(f.visible.first(), many[1]);
    // Scrolled to the right end: the last 100.
    vixchart::Window end = dayWindow();
    end.offset = vixchart::documentWidth(300, end) - end.viewWidth;
    f = vixchart::compute(many, end);
    EXPECT_EQ(f.visible.last(), many.last());
    EXPECT_EQ(f.visible.size(), 100);
}

TEST(VolatilityIndexChartGeometry, DegenerateRanges)
{
    // No records: both bottoms 0, no points.
    vixchart::Frame f = vixchart::compute({}, dayWindow());
    EXPECT_TRUE(f.points.isEmpty());
    EXPECT_DOUBLE_EQ(f.startScale, 0);
    EXPECT_DOUBLE_EQ(f.priStartScale, 0);
    // One record: the price range is zero, so its point has no height (left out of the line).
    f = vixchart::compute(records(1), dayWindow());
    ASSERT_EQ(f.points.size(), 1);
    EXPECT_TRUE(std::isnan(f.points[0].point4.y()));
    // Equal whole values on every series: floor equals ceiling, no height either.
    QVOptionModelList flat = records(3);
    for (const auto& r : flat)
        r->vix = r->vix20 = r->vix30 = r->skewIndex = QStringLiteral("20");
    f = vixchart::compute(flat, dayWindow());
    EXPECT_DOUBLE_EQ(f.startScale, 20);
    EXPECT_DOUBLE_EQ(f.endScale, 20);
    EXPECT_TRUE(std::isnan(f.points[1].point.y()));
    // Only the close price on: the percent scale falls back to 0..100 instead of an empty range.
    vixchart::Window priceOnly = dayWindow();
    priceOnly.switches = {false, false, false, false, true};
    f = vixchart::compute(records(5), priceOnly);
    EXPECT_DOUBLE_EQ(f.startScale, 0);
    EXPECT_DOUBLE_EQ(f.endScale, 100);
    EXPECT_FALSE(std::isnan(f.points[2].point4.y()));
    // A text that is no number, or a figure beyond single precision, reads as 0.
    for (const char* text : {"abc", "1e39", "-1e40"}) {
        QVOptionModelList bad = records(2);
        bad[0]->vix = QString::fromLatin1(text);
        f = vixchart::compute(bad, dayWindow());
        EXPECT_DOUBLE_EQ(f.startScale, 0) << text;
        EXPECT_DOUBLE_EQ(f.endScale, 21) << text;
    }
}

TEST(VolatilityIndexChartGeometry, SnapZoomTableAndZoomOffset)
{
    const vixchart::Window w = dayWindow();
    EXPECT_EQ(vixchart::snap(1, w, 10).index, 0) << "left of the first slot's middle";
    EXPECT_DOUBLE_EQ(vixchart::snap(1, w, 10).x, 2.5);
    EXPECT_EQ(vixchart::snap(14, w, 10).index, 1) << "the slot that starts at or left of the pointer";
    EXPECT_DOUBLE_EQ(vixchart::snap(14, w, 10).x, 8.5);
    EXPECT_EQ(vixchart::snap(5000, w, 10).index, 9);

    const std::pair<double, double> table[] = {{1, 0}, {1, 1}, {3, 1}, {5, 1}, {5, 3},
                                               {9, 3}, {9, 5}, {13, 5}, {23, 5}, {33, 5}};
    for (int level = 0; level <= 11; ++level) {
        double width = -1, padding = -1;
        QVOptionModel::updateKlineWidth(&width, &padding, level);
        const auto& expected = table[std::clamp(level, 1, 10) - 1];
        EXPECT_EQ(width, expected.first) << level;
        EXPECT_EQ(padding, expected.second) << level;
    }
    // Zooming in from the right end of 300 records (window 200..300) to step 8 keeps 300 at the
    // right edge: 75 records from 225.
    vixchart::Window zoomed = w;
    zoomed.slotWidth = 5;
    zoomed.padding = 3;
    const auto z = vixchart::zoomOffset(200, 100, 300, zoomed);
    EXPECT_EQ(z.first, 225);
    EXPECT_EQ(z.length, 75);
    ASSERT_TRUE(z.offset);
    EXPECT_DOUBLE_EQ(*z.offset, 8 * 300 - 650 + 50);
}

TEST(VolatilityIndexChartGeometry, RegularSessionTimeGrid)
{
    // 09:30 to 16:00 over an 800-point plot: 30-minute labels, 10:30 to 15:30 doubled.
    const auto grid = vixchart::timeGrid({{9, 30, 16, 0}}, 390, 850, 300);
    QStringList labels;
    for (const auto& e : grid)
        labels << e.label;
    EXPECT_EQ(labels.first(), u"09:30");
    EXPECT_EQ(labels[1], u"10:00");
    EXPECT_EQ(labels[2], u"") << "an unlabelled line before each labelled one";
    EXPECT_EQ(labels[3], u"10:30");
    EXPECT_EQ(labels.last(), u"16:00");
    EXPECT_EQ(labels.count(QStringLiteral("15:30")), 1);
    EXPECT_EQ(grid.size(), 2 + 11 * 2 + 1);
    EXPECT_DOUBLE_EQ(grid.last().start.x(), 800);
    EXPECT_NEAR(grid[1].start.x(), 800.0 / 390 * 30, 1e-9);
    EXPECT_DOUBLE_EQ(grid[0].end.y(), 280);
    EXPECT_TRUE(vixchart::timeGrid({}, 390, 850, 300).isEmpty());
    EXPECT_TRUE(vixchart::timeGrid({{9, 30, 16, 0}}, 0, 850, 300).isEmpty());
}

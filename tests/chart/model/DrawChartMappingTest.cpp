// Spots to view points and back through a chart's mapping, and which drawings get a view: a
// small chart of ten records 10 points apart whose shown part and price range each case sets.
#include "models/chart/KLineChartGeometry.h"
#include "chart/model/QVDrawChartMapping.h"
#include "chart/model/QVDrawTracker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TenBarChart final : public qv::DrawChartMapping {
public:
    qv::DrawPriceScale scale{110, 90, 200, 18, 18, false};
    double left = 0, right = 100;
    double missingX = 0; // the K-line chart's: a missing index stands at the document's start
    int n = 10;

    quint64 recordsCount() const override { return quint64(n); }
    qint64 indexWithDate(const QString& x) const override
    {
        for (int i = 0; i < n; ++i)
            if (x == QStringLiteral("d%1").arg(i))
                return i;
        return QVDrawCoord::kNoIndex;
    }
    std::optional<QString> spotTextForIndex(qint64 index) const override
    {
        if (n == 0)
            return std::nullopt;
        const qint64 i = index < 0 || index == QVDrawCoord::kNoIndex ? 0 : std::min<qint64>(index, n - 1);
        return QStringLiteral("d%1").arg(i);
    }
    double offsetAtIndex(qint64 i) const override { return i >= 0 && i < n ? 5 + 10.0 * double(i) : 0; }
    qint64 indexWithOffset(double x) const override
    {
        return std::clamp<qint64>(qint64(std::llround((x - 5) / 10)), 0, n - 1);
    }
    double maxXLocation() const override { return offsetAtIndex(n - 1); }
    double barWidth() const override { return 8; }
    std::pair<double, double> priceRange() const override { return {scale.maxValue, scale.minValue}; }
    double yForPrice(double p) const override { return scale.y(p); }
    std::optional<double> priceForY(double y) const override { return scale.price(y); }
    double priceAreaHeight() const override { return scale.height; }
    std::pair<double, double> visibleXRange() const override { return {left, right}; }
    double offsetOfMissingIndex() const override { return missingX; }
};

QVKDrawItem drawing(qint64 type, std::initializer_list<std::pair<const char*, const char*>> spots)
{
    QVKDrawItem item;
    item.drawType = type;
    for (const auto& [x, y] : spots) {
        Spot s;
        s.set_x(x);
        s.set_y(y);
        item.spotsArray << s;
    }
    return item;
}

} // namespace

TEST(DrawChartMapping, WhichDrawingsGetAView)
{
    struct Case {
        const char* what;
        qint64 type;
        std::initializer_list<std::pair<const char*, const char*>> spots;
        double left, right;
        bool shown;
    };
    const Case cases[] = {
        // Both spots left of the shown bars (d0, d1 at x 5 and 15; the view starts at 40).
        {"segment left of the view", QVKDrawItem::kSegment, {{"d0", "100"}, {"d1", "105"}}, 40, 100, false},
        {"straight line through the same spots", QVKDrawItem::kLine, {{"d0", "100"}, {"d1", "105"}}, 40, 100, true},
        {"segment reaching into the view", QVKDrawItem::kSegment, {{"d0", "100"}, {"d6", "105"}}, 40, 100, true},
        // A note's box may reach into the view; only its spot counts.
        {"note just left of the view", QVKDrawItem::kText, {{"d3", "100"}}, 36, 100, false},
        {"note in the view", QVKDrawItem::kText, {{"d4", "100"}}, 36, 100, true},
        // y above the price area (200) for prices over 113.6; 111 lies in the top gap.
        {"rectangle above the price area", QVKDrawItem::kRectangle, {{"d2", "130"}, {"d3", "140"}}, 0, 100, false},
        {"rectangle with a spot in the top gap", QVKDrawItem::kRectangle, {{"d2", "111"}, {"d3", "140"}}, 0, 100, true},
        {"mark below the price area", QVKDrawItem::kUp, {{"d2", "80"}}, 0, 100, false},
        {"no spot loaded", QVKDrawItem::kSegment, {{"x1", "100"}, {"x2", "100"}}, 0, 100, false},
        {"unplaced tool", QVKDrawItem::kSegment, {}, 0, 100, true},
    };
    for (const Case& c : cases) {
        TenBarChart chart;
        chart.left = c.left;
        chart.right = c.right;
        QVKDrawItem item = drawing(c.type, c.spots);
        qv::drawChangePointWith(chart, item);
        EXPECT_EQ(qv::drawGetsView(chart, item), c.shown) << c.what;
    }
}

TEST(DrawChartMapping, AMissingSpotOnTheKLineChartStandsAtTheDocumentStart)
{
    TenBarChart chart;
    QVKDrawItem item = drawing(QVKDrawItem::kSegment, {{"gone", "100"}, {"d5", "100"}});
    qv::drawChangePointWith(chart, item);
    ASSERT_EQ(item.spotsCoords.size(), 2);
    EXPECT_EQ(item.spotsCoords[0].index, QVDrawCoord::kNoIndex);
    EXPECT_EQ(item.spotsCoords[0].x, 0);
    chart.left = 0;
    EXPECT_TRUE(qv::drawGetsView(chart, item)) << "shown while the view starts at the document's left edge";
    chart.left = 20;
    EXPECT_FALSE(qv::drawGetsView(chart, item)) << "the missing spot counts as x 0 on the K-line chart";
    chart.missingX = std::numeric_limits<double>::max();
    EXPECT_TRUE(qv::drawGetsView(chart, item)) << "on the minute charts a missing spot never hides it";
}

TEST(DrawChartMapping, AFlatRangeDrawsInTheMiddleAndStoresTheMinimum)
{
    TenBarChart chart;
    chart.scale.maxValue = chart.scale.minValue = 50;
    QVKDrawItem item = drawing(QVKDrawItem::kHorzLine, {{"d2", "77.5"}});
    qv::drawChangePointWith(chart, item);
    EXPECT_DOUBLE_EQ(item.spotsCoords[0].y, 18 + (200 - 36) / 2.0);
    item.spotsCoords[0].y = 100;
    qv::drawChangeSpots(chart, item);
    EXPECT_EQ(item.spotsArray[0].y(), "50.000");
}

TEST(DrawChartMapping, SpotsRoundTripAndStayUntouchedWithoutRecordsOrHeight)
{
    TenBarChart chart;
    QVKDrawItem item = drawing(QVKDrawItem::kSegment, {{"d2", "95.250"}, {"d7", "108.000"}});
    qv::drawChangePointWith(chart, item);
    EXPECT_EQ(item.spotsCoords[1].index, 7);
    EXPECT_DOUBLE_EQ(item.spotsCoords[1].x, 75);
    qv::drawChangeSpots(chart, item);
    EXPECT_EQ(item.spotsArray[0].x(), "d2");
    EXPECT_EQ(item.spotsArray[0].y(), "95.250");
    EXPECT_EQ(item.spotsArray[1].y(), "108.000");

    QVKDrawItem moved = item;
    moved.spotsCoords[0].y = 9999;
    TenBarChart low;
    low.scale.height = 36; // no usable height between the gaps
    qv::drawChangeSpots(low, moved);
    EXPECT_EQ(moved.spotsArray[0].y(), "95.250");
    TenBarChart empty;
    empty.n = 0;
    qv::drawChangeSpots(empty, moved);
    EXPECT_EQ(moved.spotsArray[0].y(), "95.250");
    // Unequal lists change nothing either.
    moved.spotsCoords.removeLast();
    qv::drawChangeSpots(chart, moved);
    EXPECT_EQ(moved.spotsArray[0].y(), "95.250");
}

TEST(DrawChartMapping, ADragReAnchorsASpotThatWasNotLoaded)
{
    TenBarChart chart;
    auto item = std::make_shared<QVKDrawItem>(drawing(QVKDrawItem::kSegment, {{"gone", "100"}, {"d5", "100"}}));
    qv::drawChangePointWith(chart, *item);
    qv::DrawTracker tracker;
    tracker.setItem(item);
    tracker.maxXLocation = chart.maxXLocation();
    tracker.recordsCount = chart.recordsCount();
    tracker.indexForX = [&chart](double x) { return chart.indexWithOffset(x); };
    tracker.changeSpots = [&chart](QVKDrawItem& i) { qv::drawChangeSpots(chart, i); };
    item->selected = true;
    // Grab the body half-way and move it 10 points to the right.
    const QPointF mid((item->spotsCoords[0].x + item->spotsCoords[1].x) / 2, item->spotsCoords[0].y);
    ASSERT_EQ(tracker.press(mid), qv::DrawTracker::Press::Grabbed);
    tracker.drag(mid + QPointF(10, 0));
    tracker.release(mid + QPointF(10, 0));
    // The missing spot sat at x 0; moved to x 10 it is anchored on the record there (d1's
    // centre is at 15, halves round away from zero).
    EXPECT_EQ(item->spotsArray[0].x(), "d1");
    EXPECT_EQ(item->spotsArray[1].x(), "d6");
}

TEST(DrawChartMapping, OnTheLogarithmicAxisDrawingsStayOnTheirBars)
{
    // The chart's own mapping of a price on the logarithmic axis, and the drawings' one.
    qv::KLinePriceMap bars{400, 100, 200 - 36, 18, true};
    qv::DrawPriceScale drawings{400, 100, 200, 18, 18, true};
    for (double price : {100.0, 150.0, 200.0, 333.3, 400.0}) {
        EXPECT_NEAR(drawings.y(price), bars.y(price), 1e-9) << price;
        EXPECT_NEAR(*drawings.price(drawings.y(price)), price, 1e-9) << price;
    }
    // 200 lies half-way up on that axis, not a third of the way as a linear mapping puts it.
    EXPECT_NEAR(drawings.y(200), 18 + 164 / 2.0, 1e-9);
    qv::DrawPriceScale linear = drawings;
    linear.logarithmic = false;
    EXPECT_NEAR(linear.y(200), 18 + 164 / 3.0, 1e-9);
    // A range reaching 0 or below falls back to the linear mapping.
    qv::DrawPriceScale negative{400, -5, 200, 18, 18, true};
    EXPECT_NEAR(negative.y(197.5), 18 + 164 / 2.0, 1e-9);
}

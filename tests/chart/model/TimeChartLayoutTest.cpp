// The time-sharing chart's frames, price range and minute mapping, without widgets.
#include "chart/model/TimeChartLayout.h"
#include "models/chart/TimeChartRecordEntity.h"

#include <gtest/gtest.h>

namespace {

using Records = QList<std::shared_ptr<QVChartRecord>>;

// Builds one traded minute from text, the form in which the record keeps its numbers. An omitted
// average stays an empty string.
std::shared_ptr<QVChartRecord> minute(const char* price, const char* volume = "100", const char* avg = "")
{
    auto r = std::make_shared<TimeChartRecordEntity>();
    r->price = QString::fromLatin1(price);
    r->volume = QString::fromLatin1(volume);
    r->avgPrice = QString::fromLatin1(avg);
    // The same time goes on each minute, so a slot in the mapping test can come only from the
    // position in the list.
    r->date = QStringLiteral("09:31");
    return r;
}

std::shared_ptr<QVChartRecord> placeholder()
{
    auto r = std::make_shared<TimeChartRecordEntity>();
    // Only the flag is set. Price and volume stay unset, and code that ignored the flag would read
    // them as 0.
    r->emptyRecord = true;
    return r;
}

// A usable height of 200 in rows of 20 gives ten rows, five on each side of 10.0. At one tick of
// 0.01 per row the narrowest half-span is therefore 0.05.
qv::TimeChartRangeInput rangeInput(bool full)
{
    qv::TimeChartRangeInput in;
    in.yCloseValue = 10.0;
    in.isFullCoordinate = full;
    in.tick = 0.01;
    in.usableHeight = 200;
    in.pricePad = 20;
    return in;
}

TEST(TimeChartRange, CentredOnTheReferenceAndWidenedToOneTickPerRow)
{
    struct Case {
        const char* what;
        Records records;
        bool full;
        double max, min;
    };
    // Without full coordinate the larger distance from the reference sets both ends: 9.2 lies 0.8
    // below 10 and outweighs 10.5, giving 10.8 and 9.2. The move of 0.01 in the sub-tick day is
    // less than 0.05, so the floor applies. Full coordinate does no widening, and a flat day there
    // has a zero span.
    const Case cases[] = {
        // One grid row spans exactly one tick: h = U * t / (2 * pricePad) = 0.05.
        {"flat day", {minute("10"), minute("10"), minute("10")}, false, 10.05, 9.95},
        {"flat day, full coordinate", {minute("10"), minute("10")}, true, 10, 10},
        {"sub-tick day", {minute("10.01"), minute("9.995")}, false, 10.05, 9.95},
        {"a day that moves keeps its widest move", {minute("10.5"), minute("9.2")}, false, 10.8, 9.2},
        {"full coordinate takes the extremes", {minute("10.5"), minute("9.2")}, true, 10.5, 9.2},
        // Without data: the reference +- 0.5 %, widened as usual.
        {"no records", {}, false, 10.05, 9.95},
        {"no records, full coordinate", {}, true, 0, 0},
        {"placeholders only count as no data", {placeholder()}, false, 10.05, 9.95},
    };
    for (const Case& c : cases) {
        const qv::TimeChartRange r = qv::timeChartRange(c.records, rangeInput(c.full));
        EXPECT_NEAR(r.maxValue, c.max, 1e-9) << c.what;
        EXPECT_NEAR(r.minValue, c.min, 1e-9) << c.what;
        EXPECT_EQ(r.minVolume, 0) << c.what;
        // Full coordinate is left out because its extremes need not surround the reference evenly:
        // 10.5 and 9.2 have their middle at 9.85.
        if (!c.full && !c.records.isEmpty())
            EXPECT_NEAR((r.maxValue + r.minValue) / 2, 10.0, 1e-9) << c.what << ": the reference stays in the middle";
    }
    // A placeholder's empty price does not pull the low to 0.
    const qv::TimeChartRange withGap = qv::timeChartRange({minute("10.2"), placeholder(), minute("10.1")}, rangeInput(true));
    // Full coordinate is used here because it shows the low itself; the symmetric range would put
    // the minimum at 9.8, mirrored from 10.2.
    EXPECT_DOUBLE_EQ(withGap.minValue, 10.1);
    // Volumes must be compared as numbers: as text, "90" would rank above "700".
    EXPECT_EQ(qv::timeChartRange({minute("10", "700"), minute("10", "90")}, rangeInput(false)).maxVolume, 700);

    // A reference of 0 centres the range on 0.
    qv::TimeChartRangeInput zero = rangeInput(false);
    zero.yCloseValue = 0;
    const qv::TimeChartRange r0 = qv::timeChartRange({minute("1")}, zero);
    EXPECT_DOUBLE_EQ(r0.maxValue, -r0.minValue);
}

TEST(TimeChartRange, SuperimposedSeriesShareOnePercentageScaleUnlessTheirTagsShow)
{
    // With no series there is nothing to share. The flag prevents sharing for one series but not
    // for two.
    EXPECT_FALSE(qv::usesSharedPercentageScale(0, false));
    EXPECT_FALSE(qv::usesSharedPercentageScale(1, true));
    EXPECT_TRUE(qv::usesSharedPercentageScale(1, false));
    EXPECT_TRUE(qv::usesSharedPercentageScale(2, true));

    qv::TimeChartRange chart;
    chart.yCloseValue = 10;
    chart.maxValue = 11; // +10 %
    chart.minValue = 9;  // -10 %
    // The fields are maximum, minimum and reference, in that order.
    qv::SeriesRange a{24, 19, 20};  // +20 %, -5 %
    qv::SeriesRange zero{5, 1, 0};  // no reference: no say
    QList<qv::SeriesRange*> series{&a, &zero};
    // The widest move each way wins: +20 % from the series and -10 % from the chart. Each range is
    // then rewritten in place from its own reference, so the chart gets 12 and 9 and the series 24
    // and 18.
    qv::sharePercentageScale(chart, series);
    EXPECT_DOUBLE_EQ(chart.maxValue, 12);
    EXPECT_DOUBLE_EQ(chart.minValue, 9);
    EXPECT_DOUBLE_EQ(a.maxValue, 24);
    EXPECT_DOUBLE_EQ(a.minValue, 18);
    // The old maximum of 5 is overwritten too, since any percentage of a reference of 0 is 0.
    EXPECT_DOUBLE_EQ(zero.maxValue, 0);
}

TEST(TimeChartFrames, PanesTakeTheirShareAndTheRestSplitsIntoRows)
{
    const double h = 600;
    struct Case {
        int panes;
        double paneHeight;
    };
    // The share per pane shrinks as panes are added: 168 for one, 120 each for two, 100 each for
    // three. Four is beyond the supported count and gets no pane space at all.
    for (const Case& c : {Case{0, 0}, Case{1, h * 0.28}, Case{2, h / 5}, Case{3, h / 6}, Case{4, 0}}) {
        const qv::TimeChartFrames f = qv::timeChartFrames(800, h, c.panes, true, 54, 54, 16);
        EXPECT_DOUBLE_EQ(f.techIdxHeight, c.paneHeight) << c.panes;
        const double panes = c.panes <= 3 ? c.panes * c.paneHeight : 0;
        EXPECT_EQ(f.drawHeight, int(h - 16 - panes)) << c.panes;
        EXPECT_DOUBLE_EQ(f.techIdxFrame.height(), panes) << c.panes;
        // The frames stack by growing y: a gap of 16, the panes, the volume, then the price.
        EXPECT_DOUBLE_EQ(f.volumeFrame.y(), 16 + panes) << c.panes;
        EXPECT_DOUBLE_EQ(f.volumeFrame.height(), f.volPadCount * f.volPad) << c.panes;
        EXPECT_DOUBLE_EQ(f.priceFrame.y(), f.volumeFrame.y() + f.volumeFrame.height()) << c.panes;
        // Volume takes whole rows and price the remainder, so together they fill the draw height
        // with no gap.
        EXPECT_DOUBLE_EQ(f.priceFrame.y() + f.priceFrame.height(), 16 + panes + f.drawHeight) << c.panes;
        EXPECT_DOUBLE_EQ(f.xWidth, 800 - 108) << c.panes;
    }
    const qv::TimeChartFrames noVolume = qv::timeChartFrames(800, h, 0, false, 54, 54, 16);
    EXPECT_DOUBLE_EQ(noVolume.volumeFrame.height(), 0);
    EXPECT_DOUBLE_EQ(noVolume.priceFrame.height(), noVolume.drawHeight);
}

TEST(TimeChartMapping, MinutesLandOnTheirSlotsAndHeights)
{
    // The price height of 236 less a gap of 18 at both ends leaves 200 for the span from 9 to 11.
    // Larger values get a larger y.
    qv::TimeChartMapping m;
    m.maxValue = 11;
    m.minValue = 9;
    m.maxVolume = 1000;
    m.priceTopGap = 18;
    m.volBarWidth = 2;
    m.priceHeight = 236; // usable 200
    m.volumeHeight = 112; // usable 100
    const qv::TimeChartPoints points =
        qv::mapTimeChartPoints({minute("10", "500", "10.5"), placeholder(), minute("11", "1000", "0")}, m);
    // This one must stop the test on failure, because the lines below index up to the third point.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FALSE(points[0].empty);
    // 10 is half-way up the span, so 100 above the gap; the average of 10.5 is three quarters up,
    // so 150. The volume bar has no such gap: 500 of 1000 gives 50.
    EXPECT_EQ(points[0].price, QPointF(0, 18 + 100));
    EXPECT_EQ(points[0].average, QPointF(0, 18 + 150));
    EXPECT_EQ(points[0].volume, QPointF(0, 50));
    EXPECT_EQ(points[0].date, QStringLiteral("09:31"));
    // A placeholder keeps its slot: the next minute is two slots on.
    EXPECT_TRUE(points[1].empty);
    EXPECT_DOUBLE_EQ(points[2].price.x(), 4);
    // An average of 0 stands at the price.
    EXPECT_EQ(points[2].average, points[2].price);
    EXPECT_DOUBLE_EQ(points[2].price.y(), 18 + 200);

    // A zero span puts the lines in the middle and the bars at zero height.
    m.maxValue = m.minValue = 10;
    // With a maximum of 0 there is no ratio to take, so even a volume of 300 must give a finite
    // height.
    m.maxVolume = 0;
    const qv::TimeChartPoints flat = qv::mapTimeChartPoints({minute("10", "300")}, m);
    EXPECT_DOUBLE_EQ(flat[0].price.y(), 18 + 100);
    EXPECT_DOUBLE_EQ(flat[0].volume.y(), 0);
    EXPECT_TRUE(qv::mapTimeChartPoints({}, m).empty());
}

TEST(TimeChartMapping, MarkerShowsBetweenTheFirstMinuteAndTheDaysEnd)
{
    const QRectF frame(54, 100, 331, 200);
    struct Case {
        qsizetype count;
        double x;
        bool visible;
    };
    // Both limits are tested from each side: the marker needs more than one minute and fewer than
    // the full 331.
    const Case cases[] = {
        {1, 0, false},      // the day's first minute
        {2, 1, true},
        {330, 329, true},
        {331, 330, false},  // the day is complete
    };
    for (const Case& c : cases) {
        const qv::MarkerPlace p = qv::timeChartMarkerPlace(frame, c.count, 331, 1.0, QPointF(c.x, 40));
        EXPECT_EQ(p.visible, c.visible) << c.count;
        // The centre is the point moved by the frame's origin, so y is 100 + 40. It is checked
        // only for a visible marker.
        if (c.visible)
            EXPECT_EQ(p.center, QPointF(54 + c.x, 140)) << c.count;
    }
    EXPECT_FALSE(qv::timeChartMarkerPlace(frame, 0, 331, 1.0, {}).visible);
}

TEST(TimeChartMapping, BoardAndTagKinds)
{
    for (qint64 t : {300, 301, 302, 303, 304})
        EXPECT_EQ(qv::isKcbCyb(t), t == 301 || t == 303) << t;
    // The loop runs past both ends of the range 4 to 7, so a shifted limit would show.
    for (qint64 t = 0; t <= 9; ++t)
        EXPECT_EQ(qv::isEntrustTagType(t), t >= 4 && t <= 7) << t;
}

} // namespace

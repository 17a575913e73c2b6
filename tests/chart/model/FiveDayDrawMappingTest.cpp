// Five-day drawings: spots named by day date + minute date, the packed day/minute index, which
// drawings get a view, and a drawing whose day left the five days. A small fixture: days of four
// minutes on a price area 500 wide (100 per day, minutes 10 apart) and 200 high, prices 90..110.
#include "chart/model/FiveDayDrawMapping.h"
#include "models/chart/TimeChartRecordEntity.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kD = qv::kFiveDayIndexStride;

qv::FiveDays fdmDays(std::initializer_list<const char*> dates, int minutes = 4)
{
    qv::FiveDays days;
    for (const char* date : dates) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->date = QString::fromLatin1(date);
        for (int m = 0; m < minutes; ++m) {
            auto r = std::make_shared<TimeChartRecordEntity>();
            r->date = QStringLiteral("%1/%2 09:3%3").arg(day->date.mid(4, 2), day->date.mid(6, 2)).arg(m);
            day->records << r;
        }
        days << day;
    }
    return days;
}

struct FdmChart {
    qv::FiveDayDrawState state;
    qv::FiveDayDrawMapping map{[this] { return state; }};
    FdmChart()
    {
        state.days = fdmDays({"20261214", "20261215", "20261216", "20261217", "20261218"});
        state.width = 500;
        state.height = 200;
        state.volBarWidth = 10;
        state.maxValue = 110;
        state.minValue = 90;
    }
};

QVKDrawItem fdmDrawing(qint64 type, std::initializer_list<std::pair<const char*, const char*>> spots)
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

TEST(FiveDayDrawMapping, SpotTextsNameADayAndAMinute)
{
    FdmChart chart;
    // Two days of the same date: only the first is ever matched.
    chart.state.days[3]->date = QStringLiteral("20261216");
    struct Case {
        const char* x;
        qint64 index;
    };
    const Case cases[] = {
        {"20261214", QVDrawCoord::kNoIndex},            // eight characters: not loaded
        {"2026121", QVDrawCoord::kNoIndex},
        {"", QVDrawCoord::kNoIndex},
        {"2026121412/14 09:30", 0},
        {"2026121512/15 09:32", 1 * kD + 2},
        {"2026121812/18 09:33", 4 * kD + 3},
        {"2026121612/16 09:31", 2 * kD + 1},             // the first of the two days of that date
        {"2026121612/17 09:31", QVDrawCoord::kNoIndex},  // the minute is on the second one only
        {"2026121512/15 10:00", QVDrawCoord::kNoIndex},  // no such minute on that day
        {"2026121112/11 09:30", QVDrawCoord::kNoIndex},  // the day left the five days
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart.map.indexWithDate(QString::fromLatin1(c.x)), c.index) << c.x;

    // Back from an index: the day clamped to the last, the minute to its day's last.
    EXPECT_EQ(chart.map.spotTextForIndex(1 * kD + 2), QStringLiteral("2026121512/15 09:32"));
    EXPECT_EQ(chart.map.spotTextForIndex(9 * kD + 1), QStringLiteral("2026121812/18 09:31"));
    EXPECT_EQ(chart.map.spotTextForIndex(0 * kD + 40), QStringLiteral("2026121412/14 09:33"));
    // -1 divides to day 0 (truncating), its minute -1 is out of range: the day's last minute.
    EXPECT_EQ(chart.map.spotTextForIndex(-1), QStringLiteral("2026121412/14 09:33"));
    // A day without minutes stops the conversion.
    chart.state.days[4]->records.clear();
    EXPECT_EQ(chart.map.spotTextForIndex(4 * kD), std::nullopt);
}

TEST(FiveDayDrawMapping, XAndIndexBothWays)
{
    FdmChart chart;
    EXPECT_DOUBLE_EQ(chart.map.offsetAtIndex(0), 0);
    EXPECT_DOUBLE_EQ(chart.map.offsetAtIndex(2 * kD + 3), 230);
    EXPECT_DOUBLE_EQ(chart.map.maxXLocation(), 430);
    struct Case {
        double x;
        qint64 index;
    };
    const Case cases[] = {
        {0, 0}, {14.9, 1}, {15, 2}, {231, 2 * kD + 3}, {400, 4 * kD}, {499, -1}, // 499: past the last minute
        {-1, 0}, {-6, -1}, {500, -1}, {36, -1},                                          // 36: minute 4 of a 4-minute day
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart.map.indexWithOffset(c.x), c.index) << c.x;
    // Fewer days than columns: x in an empty column answers -1.
    chart.state.days.removeLast();
    EXPECT_EQ(chart.map.indexWithOffset(410), -1);
    // A minute width of 0 maps to minute 0, a width of 0 to day 0.
    chart.state.volBarWidth = 0;
    EXPECT_EQ(chart.map.indexWithOffset(250), 2 * kD);
    chart.state.width = 0;
    EXPECT_EQ(chart.map.indexWithOffset(250), 0);
}

TEST(FiveDayDrawMapping, WhichDrawingsGetAViewAndRoundTrip)
{
    FdmChart chart;
    struct Case {
        const char* what;
        qint64 type;
        std::initializer_list<std::pair<const char*, const char*>> spots;
        bool shown;
    };
    const Case cases[] = {
        {"segment on two days", QVKDrawItem::kSegment, {{"2026121412/14 09:30", "95"}, {"2026121712/17 09:32", "105"}}, true},
        // Its day left the five days: no spot is loaded, no view; a straight line keeps one.
        {"segment of a day gone", QVKDrawItem::kSegment, {{"2026121112/11 09:30", "95"}, {"2026121112/11 09:31", "96"}}, false},
        {"line of a day gone", QVKDrawItem::kLine, {{"2026121112/11 09:30", "95"}, {"2026121112/11 09:31", "96"}}, true},
        // One spot gone: it stands far right, so the drawing still shows.
        {"segment half gone", QVKDrawItem::kSegment, {{"2026121112/11 09:30", "95"}, {"2026121612/16 09:31", "96"}}, true},
        {"short x texts", QVKDrawItem::kRectangle, {{"20261214", "95"}, {"20261215", "96"}}, false},
        {"above the price area", QVKDrawItem::kRectangle, {{"2026121412/14 09:30", "140"}, {"2026121512/15 09:30", "150"}}, false},
        {"below the price area", QVKDrawItem::kText, {{"2026121512/15 09:30", "60"}}, false},
        {"in the top gap", QVKDrawItem::kText, {{"2026121512/15 09:30", "112"}}, true},
        {"unplaced", QVKDrawItem::kSegment, {}, true},
    };
    for (const Case& c : cases) {
        QVKDrawItem item = fdmDrawing(c.type, c.spots);
        qv::drawChangePointWith(chart.map, item);
        EXPECT_EQ(qv::drawGetsView(chart.map, item), c.shown) << c.what;
    }

    QVKDrawItem item = fdmDrawing(QVKDrawItem::kSegment, {{"2026121412/14 09:30", "95"}, {"2026121712/17 09:32", "105"}});
    qv::drawChangePointWith(chart.map, item);
    ASSERT_EQ(item.spotsCoords.size(), 2);
    EXPECT_DOUBLE_EQ(item.spotsCoords[1].x, 320);
    EXPECT_DOUBLE_EQ(item.spotsCoords[1].y, 18 + 164 * 0.75);
    EXPECT_EQ(item.spotsCoords[1].index, 3 * kD + 2);
    // Moved one minute on, back to spots.
    item.spotsCoords[1] = {330, item.spotsCoords[1].y, chart.map.indexWithOffset(330)};
    qv::drawChangeSpots(chart.map, item);
    EXPECT_EQ(item.spotsArray[1].x(), "2026121712/17 09:33");
    EXPECT_EQ(item.spotsArray[1].y(), "105.000");
    EXPECT_EQ(item.spotsArray[0].x(), "2026121412/14 09:30");

    // Without days nothing gets a view and nothing changes.
    chart.state.days.clear();
    EXPECT_FALSE(chart.map.buildsViews());
    qv::drawChangeSpots(chart.map, item);
    EXPECT_EQ(item.spotsArray[1].x(), "2026121712/17 09:33");
}

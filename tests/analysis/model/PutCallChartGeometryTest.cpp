// The put/call chart's geometry without widgets: records on show for an offset (at the default
// zoom the first nine lie under the left margin), axis ranges that follow the switched-on lines,
// the pointer's record and its hover rows, the stacked bars of each expiry with their widths
// chosen from the view, bars of zero still one point high, and the hover box heights.
#include "analysis/model/volatility/QVTransactionHoldChartGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qv;

namespace pcrgeomtest {

QVPCRatioModelList days(int count)
{
    QVPCRatioModelList out;
    for (int i = 0; i < count; ++i) {
        auto m = std::make_shared<QVPCRatioModel>();
        m->tradeDate = QStringLiteral("2026-03-%1").arg(i % 28 + 1, 2, 10, QChar(u'0'));
        m->closePrice = QString::number(100.5 + i);
        m->volumeSellToBuyRatio = QString::number(0.5 + 0.01 * i);
        m->openInterestSellToBuyRatio = QStringLiteral("1.25");
        m->volume = QString::number(20000 + i);
        m->openInterestVolume = QString::number(90000 + i);
        out << m;
    }
    return out;
}

QVPCRatioModelList expiries(int count)
{
    QVPCRatioModelList out;
    for (int i = 0; i < count; ++i) {
        auto m = std::make_shared<QVPCRatioModel>();
        m->contractDate = QStringLiteral("2027-01-%1").arg(i + 1, 2, 10, QChar(u'0'));
        m->buyVolume = QStringLiteral("300");
        m->sellVolume = QStringLiteral("100");
        m->buyOpenInterest = QStringLiteral("0");
        m->sellOpenInterest = QStringLiteral("999.5");
        out << m;
    }
    return out;
}

pcrchart::Params lineParams(int type, double width = 700, double height = 220)
{
    pcrchart::Params p;
    p.chartType = type;
    p.viewWidth = width;
    p.viewHeight = height;
    return p;
}

} // namespace pcrgeomtest

using namespace pcrgeomtest;

TEST(PutCallChartGeometry, RecordsOnShowRangesAndHover)
{
    // 600 wide plot at step 6: n = 100; offset 0 starts at 9, as the computation adds the margin.
    const QVPCRatioModelList many = days(200);
    pcrchart::Params p = lineParams(0);
    pcrchart::Frame f = pcrchart::compute(many, p);
    EXPECT_EQ(f.start, 9);
    EXPECT_EQ(f.length, 100);
    EXPECT_EQ(f.visible.first(), many[9]);
    EXPECT_EQ(f.startDate, many[9]->tradeDate);
    EXPECT_TRUE(f.startDate.contains(u'/')) << "dates shown with /";
    EXPECT_DOUBLE_EQ(f.leftMin, 109);
    EXPECT_DOUBLE_EQ(f.leftMax, 209) << "ceiling of 208.5";
    EXPECT_DOUBLE_EQ(f.rightMin, 0);
    EXPECT_DOUBLE_EQ(f.rightMax, 2);
    // Scrolled to the right end: the last 100.
    p.offset = pcrchart::documentWidth(200, p) - p.viewWidth;
    f = pcrchart::compute(many, p);
    EXPECT_EQ(f.visible.last(), many.last());

    // The pointer left of the first point picks the first record; hover rows follow the switches.
    p.mouse = QPointF(10, 100);
    p.switches = {true, false, true};
    f = pcrchart::compute(many, p);
    EXPECT_EQ(f.mouseIndex, 0);
    ASSERT_EQ(f.rows.size(), 2);
    EXPECT_EQ(f.rows[0].first, u"收盘价1");
    EXPECT_EQ(f.rows[1].first, u"未平仓量沽购比");
    EXPECT_DOUBLE_EQ(f.rightMin, 1) << "the volume ratio off: the range is the open-interest ratio's";
    EXPECT_DOUBLE_EQ(f.rightMax, 2);
    p.mouse = QPointF(5000, 100);
    EXPECT_EQ(pcrchart::compute(many, p).mouseIndex, 99) << "limited to the last on show";

    // Type 1 reads the totals.
    f = pcrchart::compute(days(3), lineParams(1));
    EXPECT_DOUBLE_EQ(f.rightMin, 20000);
    EXPECT_DOUBLE_EQ(f.rightMax, 90002);
    ASSERT_EQ(f.rows.size(), 3);
    EXPECT_EQ(f.rows[1], (std::pair{QStringLiteral("期权成交量"), QStringLiteral("20000")}));
}

TEST(PutCallChartGeometry, EmptyAndSingleRecord)
{
    pcrchart::Frame f = pcrchart::compute({}, lineParams(0));
    EXPECT_TRUE(f.lines[0].isEmpty());
    EXPECT_DOUBLE_EQ(f.leftMin, 0);
    EXPECT_DOUBLE_EQ(f.leftMax, 0);
    EXPECT_DOUBLE_EQ(f.rightMin, 0);
    EXPECT_DOUBLE_EQ(f.rightMax, 0);
    EXPECT_TRUE(f.rows.isEmpty());
    EXPECT_TRUE(f.title.isEmpty());
    // One record: its date starts the axis, the end stays a placeholder; the close has no range.
    QVPCRatioModelList one = days(1);
    one[0]->closePrice = QStringLiteral("100");
    f = pcrchart::compute(one, lineParams(0));
    EXPECT_EQ(f.startDate, u"2026/03/01");
    EXPECT_EQ(f.endDate, u"----/--/--");
    ASSERT_EQ(f.lines[0].size(), 1);
    EXPECT_TRUE(std::isnan(f.lines[0][0].y())) << "floor equals ceiling: not placeable";
}

TEST(PutCallChartGeometry, ExpiryBarsAndTheirWidths)
{
    const auto b = pcrchart::barChartWidths(20, 700);
    EXPECT_DOUBLE_EQ(b.barWidth, 8);
    EXPECT_DOUBLE_EQ(b.slotWidth, 20);
    EXPECT_DOUBLE_EQ(b.padding, 12.5);
    const auto crowded = pcrchart::barChartWidths(200, 700);
    EXPECT_DOUBLE_EQ(crowded.barWidth, 2) << "no pair fits: the last stays";
    EXPECT_DOUBLE_EQ(crowded.slotWidth, 4);
    EXPECT_LT(crowded.padding, 0);

    QVPCRatioModelList list = expiries(3);
    list[1]->contractDate.clear(); // left out of the bars
    pcrchart::Params p = lineParams(2);
    p.slotWidth = b.slotWidth;
    p.padding = b.padding;
    p.barWidth = b.barWidth;
    const pcrchart::Frame f = pcrchart::compute(list, p);
    EXPECT_DOUBLE_EQ(f.rightMin, 0);
    EXPECT_DOUBLE_EQ(f.rightMax, 1000) << "the larger stacked sum, 999.5 + 0, rounded up";
    ASSERT_EQ(f.groups.size(), 2);
    const auto& g = f.groups[0];
    EXPECT_EQ(g.date, u"2027/01/01");
    EXPECT_DOUBLE_EQ(g.rects[0].x(), 6.25);
    EXPECT_DOUBLE_EQ(g.rects[0].y(), 20);
    EXPECT_DOUBLE_EQ(g.rects[0].height(), 200 * 300 / 1000.0);
    EXPECT_DOUBLE_EQ(g.rects[1].y(), 20 + 60) << "put volume on top of call volume";
    EXPECT_DOUBLE_EQ(g.rects[2].x(), 6.25 + 8 + 4);
    EXPECT_DOUBLE_EQ(g.rects[2].height(), 1) << "a zero bar is one point high";
    EXPECT_DOUBLE_EQ(f.groups[1].rects[0].x(), 6.25 + 20 + 12.5) << "the skipped expiry does not move x";
    ASSERT_EQ(f.rows.size(), 4);
    EXPECT_EQ(f.rows[3], (std::pair{QStringLiteral("认沽未平仓量"), QStringLiteral("999.5")}));

    for (const auto& [rows, height] : {std::pair{1, 45.0}, {2, 60.0}, {3, 85.0}, {4, 105.0}, {0, 105.0}})
        EXPECT_DOUBLE_EQ(pcrchart::tipHeight(rows), height) << rows;
}

TEST(PutCallChartGeometry, FiguresOutOfRangeOrNotNumbersReadAsZero)
{
    for (const char* bad : {"1e39", "-4e38", "abc", "", "nan"}) {
        QVPCRatioModelList list = days(3);
        list[1]->closePrice = QString::fromLatin1(bad);
        list[1]->volumeSellToBuyRatio = QString::fromLatin1(bad);
        const pcrchart::Frame f = pcrchart::compute(list, lineParams(0));
        EXPECT_TRUE(std::isfinite(f.leftMax) && std::isfinite(f.leftMin)) << bad;
        EXPECT_TRUE(std::isfinite(f.rightMax) && std::isfinite(f.rightMin)) << bad;
        EXPECT_DOUBLE_EQ(f.leftMin, 0) << bad;

        QVPCRatioModelList bars = expiries(2);
        bars[0]->buyVolume = bars[0]->sellVolume = QString::fromLatin1(bad);
        pcrchart::Params p = lineParams(2);
        p.barWidth = 8;
        p.slotWidth = 20;
        const pcrchart::Frame b = pcrchart::compute(bars, p);
        EXPECT_DOUBLE_EQ(b.rightMax, 1000) << bad;
        EXPECT_DOUBLE_EQ(b.groups[0].rects[0].height(), 1) << bad;
    }
}

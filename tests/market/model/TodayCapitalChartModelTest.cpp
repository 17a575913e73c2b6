// The minute capital-flow chart's rules: slots per market, the two scales, the plot points, the
// value tags and their bound at low plots, the time axis and the hover's minute.
#include "market/model/TodayCapitalChartModel.h"

#include <gtest/gtest.h>

using namespace qv::TodayCapitalChartModel;

namespace {

Minute m(const char* price, const char* capital, const char* date = "09:31")
{
    return Minute{QString::fromLatin1(price), QString::fromLatin1(capital), QString::fromLatin1(date)};
}

} // namespace

TEST(TodayCapitalChartModel, SlotsPerMarketFromTheSessionTables)
{
    struct Case {
        qint64 market, board;
        int count;
    };
    for (const Case& c : {Case{0, 0, 331}, Case{1, 101, 241}, Case{1, 301, 271}, Case{1, 303, 271}, Case{2, 0, 391},
                          Case{3, 0, 391}, Case{7, 0, 391}})
        EXPECT_EQ(slotCount(c.market, 0, c.board), c.count) << c.market << '/' << c.board;
    EXPECT_FALSE(isKcbCyb(302));
}

TEST(TodayCapitalChartModel, ScalesAroundThePreviousCloseAndZero)
{
    // No records: price 0 to twice the close, flows 0 to 0, no points.
    Layout l = layout({}, QStringLiteral("100"), 0, 0, 0, 360, 275);
    EXPECT_DOUBLE_EQ(l.priceFrame.height(), 251);
    EXPECT_DOUBLE_EQ(l.minPrice, 0);
    EXPECT_DOUBLE_EQ(l.maxPrice, 200);
    EXPECT_DOUBLE_EQ(l.maxCapital, 0);
    EXPECT_DOUBLE_EQ(l.minCapital, 0);
    EXPECT_TRUE(l.points.isEmpty());
    EXPECT_DOUBLE_EQ(l.volBarWidth, 340.0 / 331);
    // A zero close (and no records): the floor of the half range.
    l = layout({}, QStringLiteral("0"), 0, 0, 0, 360, 275);
    EXPECT_NEAR(l.maxPrice, (251 - 36) * 0.001 / 80, 1e-12);
    // One record: one point per curve at x 0; all-negative flows still symmetric.
    l = layout({m("101", "-500")}, QStringLiteral("100"), 2, 0, 0, 360, 275);
    ASSERT_EQ(l.points.size(), 1);
    EXPECT_DOUBLE_EQ(l.points[0].price.x(), 0);
    EXPECT_DOUBLE_EQ(l.maxCapital, 500);
    EXPECT_DOUBLE_EQ(l.minCapital, -500);
    EXPECT_DOUBLE_EQ(l.points[0].capital.y(), 18);
    EXPECT_DOUBLE_EQ(l.points[0].price.y(), 251 - 18);
    // A minute without capital: no value, counted 0 in the range.
    l = layout({m("100", ""), m("99", "200"), m("98", "")}, QStringLiteral("100"), 0, 0, 0, 360, 275);
    EXPECT_FALSE(l.points[0].hasCapital());
    EXPECT_TRUE(l.points[1].hasCapital());
    EXPECT_DOUBLE_EQ(l.points[1].capital.y(), 251 - 18);
    EXPECT_DOUBLE_EQ(l.points[2].price.x(), 2 * l.volBarWidth);
}

TEST(TodayCapitalChartModel, LowPlotsNeverDivideByZeroAndBoundTheTags)
{
    struct Case {
        double viewHeight; // plot = view - 24
        bool scaled, tagged;
    };
    for (const Case& c : {Case{24 + 36, false, false}, Case{24 + 37, true, false}, Case{24 + 72, true, false},
                          Case{24 + 73, true, true}, Case{10, false, false}}) {
        const Layout l = layout({m("101", "5"), m("99", "-5")}, QStringLiteral("100"), 0, 0, 0, 360, c.viewHeight);
        EXPECT_EQ(l.scaled(), c.scaled) << c.viewHeight;
        EXPECT_EQ(l.tagged(), c.tagged) << c.viewHeight;
        for (const Point& p : l.points) {
            EXPECT_TRUE(std::isfinite(p.price.y())) << c.viewHeight;
            EXPECT_TRUE(std::isfinite(p.capital.y())) << c.viewHeight;
        }
        const auto t = tags(l, 360, 10, 0, 0, QStringLiteral("00700.HK"));
        EXPECT_EQ(t.size(), c.tagged ? 3 : 0) << c.viewHeight;
    }
    // A tall plot: the middle row and one row at each end of both scales.
    const Layout l = layout({m("101", "5000"), m("99", "-2500")}, QStringLiteral("100"), 0, 0, 0, 360, 275);
    const auto t = tags(l, 360, 10, 0, 0, QStringLiteral("00700.HK"));
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].leftText, u"0");
    EXPECT_EQ(t[0].rightText, u"100.000");
    EXPECT_EQ(t[0].colorName, u"kTheme_main_stop");
    EXPECT_EQ(t[1].rightText, u"101.000");
    EXPECT_EQ(t[1].colorName, u"kTheme_main_rise");
    EXPECT_EQ(t[2].rightText, u"99.000");
    EXPECT_EQ(t[2].colorName, u"kTheme_main_fall");
    EXPECT_DOUBLE_EQ(t[1].right.x(), 360 - 10 - 66);
    EXPECT_DOUBLE_EQ(t[1].left.y(), std::trunc(l.priceFrame.center().y() + (251 - 36) / 2.0));
}

TEST(TodayCapitalChartModel, TimeAxisPerMarket)
{
    TimeAxis a = timeAxis(0, false);
    EXPECT_EQ(a.labels, (QStringList{"09:30", "12:00/13:00", "16:00"}));
    EXPECT_DOUBLE_EQ(a.dividerFraction, 2.5 / 5.5);
    EXPECT_DOUBLE_EQ(a.middleFraction, 2.5 / 5.5);
    a = timeAxis(2, false);
    EXPECT_EQ(a.labels[1], u"13:00");
    EXPECT_LT(a.dividerFraction, 0);
    EXPECT_DOUBLE_EQ(a.middleFraction, 3.5 / 6.5);
    a = timeAxis(1, true);
    EXPECT_EQ(a.labels[2], u"15:30");
    EXPECT_DOUBLE_EQ(a.dividerFraction, 2 / 4.5);
    a = timeAxis(1, false);
    EXPECT_EQ(a.labels[2], u"15:00");
    EXPECT_DOUBLE_EQ(a.dividerFraction, 0.5);
    EXPECT_DOUBLE_EQ(timeAxis(9, false).dividerFraction, 0.5);
}

TEST(TodayCapitalChartModel, HoverFindsTheMinuteUnderThePointer)
{
    QList<Minute> minutes;
    for (int i = 0; i < 10; ++i)
        minutes << m("100", "1");
    const Layout l = layout(minutes, QStringLiteral("100"), 0, 0, 0, 360, 275);
    const double w = l.volBarWidth;
    // Right of the last minute (later in the day or in the right margin): the last.
    EXPECT_EQ(hoverIndex(l, 10 + 9 * w + w / 2 + 50), 9);
    EXPECT_EQ(hoverIndex(l, 355), 9);
    // Left margin: nothing.
    EXPECT_EQ(hoverIndex(l, 2), -1);
    EXPECT_EQ(hoverIndex(l, 10 + 3 * w + w / 2), 3);
    EXPECT_EQ(hoverIndex({}, 100), -1);
    // The date tip stays within the plot's width.
    EXPECT_DOUBLE_EQ(dateTipX(l, 12), 10);
    EXPECT_DOUBLE_EQ(dateTipX(l, 349), 350 - 50);
}

// A sub-chart pane's value range per indicator type and the point entries it hands the series
// painter.
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/TechPaneSeries.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace techpaneseriestest {

using Records = QList<std::shared_ptr<QVChartRecord>>;
using qv::TechPaneRange;

// The y expected for a line point that has no value, as opposed to 0, which is a real height at
// the bottom of the pane. It is 2 to the 63rd, which a double holds exactly, so comparing it with
// EXPECT_DOUBLE_EQ loses nothing.
constexpr double kMissing = 9223372036854775808.0;

TechValue tv(const char* text)
{
    const QString s = QString::fromLatin1(text);
    return s.isEmpty() ? TechValue() : TechValue(s.toDouble());
}

// Open and price both start at 10, so a bar that sets neither is a flat one, and the volume starts
// at 100. The fill runs last so that it can override these defaults.
std::shared_ptr<KLineChartRecordEntity> bar(std::function<void(KLineChartRecordEntity&)> fill = {})
{
    auto b = std::make_shared<KLineChartRecordEntity>();
    b->open = QStringLiteral("10");
    b->price = QStringLiteral("10");
    b->volume = QStringLiteral("100");
    // A bar made without a fill holds an empty std::function, and calling that would throw.
    if (fill)
        fill(*b);
    return b;
}

// Built from the list's raw pointer and count. The tests pass named lists that outlive the call,
// never a temporary.
qv::TechPaneRecords span(const Records& r)
{
    return qv::TechPaneRecords(r.constData(), size_t(r.size()));
}

// Chart type 2 is the K-line host and 0 the time-sharing host. An empty optional means that the
// pane gets no new range for this type and host.
std::optional<TechPaneRange> rangeOf(qint64 type, const Records& r, qint64 chartType = 2)
{
    return qv::techPaneValueRange(type, chartType, span(r));
}

// Rounds an expected value through float, as the scanned ranges come back with float precision.
// For 1.10 the two differ by about 2.4e-8, far more than EXPECT_DOUBLE_EQ tolerates, so the plain
// literal would fail. Values such as 0.5, 1.25 or 18.5 are exact in float and pass through
// unchanged.
double f(double v)
{
    return double(float(v));
}

// One row of the range table. TechPaneRange takes the maximum first and then the minimum, and an
// empty expected value means that no range may be returned.
struct RangeCase {
    const char* what;
    qint64 type;
    qint64 chartType;
    Records records;
    std::optional<TechPaneRange> expected;
};

TEST(TechPaneRange, PerTypeAsOneTable)
{
    // These helpers each build a bar carrying one indicator's values from text, so that a table
    // row can leave a single value missing by passing empty text.
    const auto kdj = [](const char* k, const char* d, const char* j) {
        return bar([=](KLineChartRecordEntity& b) { b.setKdjObj(KDJItem::kdjWithK(tv(k), tv(d), tv(j), {})); });
    };
    const auto macd = [](const char* dif, const char* dea, const char* m) {
        return bar([=](KLineChartRecordEntity& b) { b.setMacdObj(MACDItem::macdWithDif(tv(dif), tv(dea), tv(m), {})); });
    };
    const auto mtm = [](const char* a, const char* b2) {
        return bar([=](KLineChartRecordEntity& b) { b.setMtmObj(MTMItem::mtmWith(tv(a), tv(b2))); });
    };
    const auto sxl = [](const char* own, const char* industry) {
        return bar([=](KLineChartRecordEntity& b) {
            b.SXL = QString::fromLatin1(own);
            b.industryPS = QString::fromLatin1(industry);
        });
    };
    const auto dmi = [](const char* a, const char* b2, const char* c, const char* d) {
        return bar([=](KLineChartRecordEntity& b) { b.setDmiObj(DMIItem::dmiItemWith(tv(a), tv(b2), tv(c), tv(d))); });
    };
    const auto atr = [](const char* tr, const char* a) {
        return bar([=](KLineChartRecordEntity& b) { b.setAtrObj(ATRItem::atrItemWith(tv(tr), tv(a))); });
    };
    const auto hv = [](const char* v) {
        return bar([=](KLineChartRecordEntity& b) { b.setHVObj(HVItem::HVItemWith(tv(v))); });
    };
    const auto iv = [](const char* v) {
        return bar([=](KLineChartRecordEntity& b) { b.setIVObj(IVItem::IVItemWith(tv(v))); });
    };
    // Both windows hold 19 bars whose item exists but has no value, followed by 18.5, 32 and 25.
    // The same numbers must give different minimums: HV ignores the missing values and gets 18.5,
    // while IV reads them as 0 and gets 0.
    Records hvWindow, ivWindow;
    for (int i = 0; i < 19; ++i) {
        hvWindow.append(hv(""));
        ivWindow.append(iv(""));
    }
    hvWindow << hv("18.5") << hv("32.0") << hv("25");
    ivWindow << iv("18.5") << iv("32.0") << iv("25");

    // How the less obvious ranges come about: KDJ is centred on 50, and 130 lies 80 away, so the
    // minimum is 50 - 80 = -30 although the lowest value is -10. MACD takes the largest magnitude,
    // 0.5, on both sides of zero. MTM keeps 0 as its maximum when its values are all negative. SXL
    // spans 10 to 50 and adds 2.5% of that spread, 1, at each end; its empty case pads 0 to 100
    // the same way. Volume adds 1 to its top, so even an empty window has a range that is not
    // empty.
    const std::vector<RangeCase> cases = {
        // No records.
        {"VOL empty", qv::kPaneVOL, 2, {}, TechPaneRange{1, 0}},
        {"MACD empty", qv::kPaneMACD, 2, {}, TechPaneRange{0, 0}},
        {"KDJ empty", qv::kPaneKDJ, 2, {}, TechPaneRange{100, 0}},
        {"RSI empty", qv::kPaneRSI, 2, {}, TechPaneRange{100, 0}},
        {"SYL empty", qv::kPaneSYL, 2, {}, TechPaneRange{100, 0}},
        {"SJL empty", qv::kPaneSJL, 2, {}, TechPaneRange{100, 0}},
        {"SXL empty", qv::kPaneSXL, 2, {}, TechPaneRange{102.5, -2.5}},
        {"ARBR empty", qv::kPaneARBR, 2, {}, TechPaneRange{0, 0}},
        {"DMI empty", qv::kPaneDMI, 2, {}, TechPaneRange{0, 0}},
        {"ATR empty", qv::kPaneATR, 2, {}, TechPaneRange{0, 0}},
        {"HV empty", qv::kPaneHV, 2, {}, TechPaneRange{0, 0}},
        {"IV empty", qv::kPaneIV, 2, {}, TechPaneRange{0, 0}},
        // Scanned windows.
        {"KDJ around 50", qv::kPaneKDJ, 2, {kdj("60", "55", "130"), kdj("40", "45", "-10")}, TechPaneRange{130, -30}},
        {"MACD symmetric", qv::kPaneMACD, 2, {macd("-0.2", "0.1", "0.5"), macd("0.3", "0", "-0.1")},
         TechPaneRange{f(0.5), -f(0.5)}},
        {"MTM all negative", qv::kPaneMTM, 2, {mtm("-3", "-2"), mtm("-5", "-1")}, TechPaneRange{0, -5}},
        {"SXL padded", qv::kPaneSXL, 2, {sxl("10", "30"), sxl("50", "20")}, TechPaneRange{51, 9}},
        {"VOL top plus one", qv::kPaneVOL, 2, {bar(), bar([](KLineChartRecordEntity& b) { b.volume = "350"; })},
         TechPaneRange{351, 0}},
        // Time-sharing hosts keep the range of types 4 and up.
        {"ARBR on time-sharing", qv::kPaneARBR, 0, {bar()}, std::nullopt},
        {"type 22", 22, 2, {bar()}, std::nullopt},
        // DMI, ATR, HV, IV.
        {"DMI all empty", qv::kPaneDMI, 2, {dmi("", "", "", ""), dmi("", "", "", "")}, TechPaneRange{0, 0}},
        {"ATR one bar", qv::kPaneATR, 2, {atr("1.25", "1.10")}, TechPaneRange{f(1.25), f(1.10)}},
        {"HV skips empty values", qv::kPaneHV, 2, hvWindow, TechPaneRange{f(32.0), f(18.5)}},
        {"IV counts empty as 0", qv::kPaneIV, 2, ivWindow, TechPaneRange{f(32.0), 0}},
        {"IV negative only", qv::kPaneIV, 2, {iv("-0.3")}, TechPaneRange{0, f(-0.3)}},
        {"IV constant", qv::kPaneIV, 2, {iv("20"), iv("20")}, TechPaneRange{20, 20}},
        {"HV without its object reads 0", qv::kPaneHV, 2, {bar(), hv("5")}, TechPaneRange{5, 0}},
    };
    for (const RangeCase& c : cases) {
        const auto got = rangeOf(c.type, c.records, c.chartType);
        // Presence is compared first because the values below are read through the optional. A
        // mismatch ends the whole test, so later rows are not run.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        // Both sides are empty here, so there are no values to compare.
        if (!got)
            continue;
        EXPECT_DOUBLE_EQ(got->maxValue, c.expected->maxValue) << c.what;
        EXPECT_DOUBLE_EQ(got->minValue, c.expected->minValue) << c.what;
    }
}

// With the default width 4 and gap 2, bars start 6 apart: the first is centred at x = 2, the
// second at 8 and the third at 14. Chart type comes before width and padding in the argument list.
qv::TechPanePlacement place(double yHeight, qint64 chartType = 2, double width = 4, double padding = 2)
{
    qv::TechPanePlacement p;
    p.yHeight = yHeight;
    p.kLineWidth = width;
    p.kLinePadding = padding;
    p.chartType = chartType;
    return p;
}

// Reads one point of one entry. The index is not checked here, so callers assert the entry count
// first.
QPointF pointAt(const QVariantList& entries, int entry, int element)
{
    return entries.at(entry).toList().at(element).toPointF();
}

TEST(TechPanePoints, ValueToHeightAndLineLayouts)
{
    // The arguments are value, minimum, maximum and height, the reverse of TechPaneRange's
    // maximum-first order. The height is (value - min) / (max - min) x (yHeight - 5), so a pane of
    // 105 over 0 to 100 maps each value to itself. Most tests below use 105 for that reason.
    EXPECT_DOUBLE_EQ(qv::techPanePointY(50.0, 0, 100, 105), 50);
    EXPECT_DOUBLE_EQ(qv::techPanePointY(120.0, 0, 100, 105), 120) << "no clamp";
    EXPECT_DOUBLE_EQ(qv::techPanePointY(std::nullopt, 0, 100, 105), kMissing);
    // With minimum equal to maximum the division has no meaning, so the result is 0 and not the
    // missing marker.
    EXPECT_DOUBLE_EQ(qv::techPanePointY(7.0, 3, 3, 105), 0) << "empty range";

    // CCI: an empty value is the marker; entries are (point, index, separator).
    const Records cci = {bar([](KLineChartRecordEntity& b) {
                             b.CCI = "";
                             b.sepType = 6;
                         }),
                         bar([](KLineChartRecordEntity& b) { b.CCI = "120"; })};
    const QVariantList p = qv::techPanePoints(qv::kPaneCCI, span(cci), {100, 0}, place(105));
    ASSERT_EQ(p.size(), 2);
    ASSERT_EQ(p.at(0).toList().size(), 3);
    EXPECT_DOUBLE_EQ(pointAt(p, 0, 0).y(), kMissing);
    EXPECT_DOUBLE_EQ(pointAt(p, 0, 0).x(), 2) << "half a bar";
    EXPECT_EQ(p.at(0).toList().at(2).toLongLong(), 6);
    // The second bar is at 1 x (4 + 2) + 4 / 2 = 8. Its 120 is above the range's 100 and stays so,
    // unlike volumes and their averages, which are capped.
    EXPECT_EQ(pointAt(p, 1, 0), QPointF(8, 120)) << "x + width + gap, unclamped";
    EXPECT_EQ(p.at(1).toList().at(1).toLongLong(), 1);

    // ARBR over an empty range: every point at 0.
    const Records arbr = {bar([](KLineChartRecordEntity& b) { b.setArbrObj(ArBrItem::itemWithAr(tv("3"), tv("4"))); })};
    // For this type an empty range still yields one entry per record, with the points flattened to
    // 0. The volume, MACD, KDJ and RSI panes return no entries at all in that case.
    const QVariantList flat = qv::techPanePoints(qv::kPaneARBR, span(arbr), {5, 5}, place(105));
    ASSERT_EQ(flat.size(), 1);
    EXPECT_DOUBLE_EQ(pointAt(flat, 0, 0).y(), 0);
    EXPECT_DOUBLE_EQ(pointAt(flat, 0, 1).y(), 0);
    // DMI carries four points, index and separator.
    EXPECT_EQ(qv::techPanePoints(qv::kPaneDMI, span(arbr), {5, 0}, place(105)).at(0).toList().size(), 6);

    // Empty records or empty ranges.
    for (qint64 type : {qv::kPaneVOL, qv::kPaneVOLV, qv::kPaneMACD, qv::kPaneKDJ, qv::kPaneRSI}) {
        EXPECT_TRUE(qv::techPanePoints(type, span(arbr), {3, 3}, place(105)).isEmpty()) << type;
        EXPECT_TRUE(qv::techPanePoints(type, {}, {100, 0}, place(105)).isEmpty()) << type;
    }
}

TEST(TechPanePoints, VolumeColumnsAveragesAndRisingFlags)
{
    Records r;
    // Price equal to open but open above 0: rising (the reference is above the previous price 0).
    r << bar([](KLineChartRecordEntity& b) {
        b.volume = "5000"; // above the range: capped
        // The three averages cover the three outcomes: missing, inside the range, and above it.
        b.setVolMaObj(VolMAItem::volItemWithMa1(TechValue(), tv("50"), tv("500")));
    });
    // Falling, then equal price with the reference below the previous price: falling.
    r << bar([](KLineChartRecordEntity& b) {
        b.open = "11";
        b.price = "9";
        b.volume = "50";
    });
    r << bar([](KLineChartRecordEntity& b) {
        b.open = "8";
        b.price = "8";
    });
    const QVariantList p = qv::techPanePoints(qv::kPaneVOL, span(r), {100, 0}, place(105));
    ASSERT_EQ(p.size(), 3);
    const QVariantList e0 = p.at(0).toList();
    // The entry holds the column's top and foot, three averages, the rising flag, the separator
    // and the index. Separator and index are in the opposite order to the CCI entry, so code
    // reading entries by position must know the type.
    ASSERT_EQ(e0.size(), 8);
    // Uncapped, 5000 over a range of 100 would land at a height of 5000.
    EXPECT_DOUBLE_EQ(e0.at(0).toPointF().y(), 100) << "volume capped at yHeight - 5";
    EXPECT_DOUBLE_EQ(e0.at(1).toPointF().y(), 0);
    EXPECT_DOUBLE_EQ(e0.at(2).toPointF().y(), kMissing) << "an empty average stays missing";
    EXPECT_DOUBLE_EQ(e0.at(3).toPointF().y(), 50);
    EXPECT_DOUBLE_EQ(e0.at(4).toPointF().y(), 100) << "an average above the range is capped";
    EXPECT_TRUE(e0.at(5).toBool());
    EXPECT_FALSE(p.at(1).toList().at(5).toBool());
    EXPECT_FALSE(p.at(2).toList().at(5).toBool()) << "8 = 8, reference 8 below the previous 9";
    EXPECT_EQ(p.at(2).toList().at(7).toLongLong(), 2);

    // Minutes: the reference is the previous close, no separators, bars from half a width.
    Records minutes;
    // Minute records have no open to compare with, so 10.5 against the previous close of 10
    // decides the rising flag. The width of 3 with no gap puts the first point at 1.5.
    auto m = std::make_shared<TimeChartRecordEntity>();
    m->yClose = "10";
    m->price = "10.5";
    m->volume = "40";
    minutes << m;
    const QVariantList mp = qv::techPanePoints(qv::kPaneVOL, span(minutes), {100, 0}, place(105, 0, 3, 0));
    ASSERT_EQ(mp.size(), 1);
    EXPECT_DOUBLE_EQ(mp.at(0).toList().at(0).toPointF().x(), 1.5);
    EXPECT_TRUE(mp.at(0).toList().at(5).toBool());
    EXPECT_EQ(mp.at(0).toList().at(6).toLongLong(), 0);
}

TEST(TechPanePoints, VolumeForecastCases)
{
    // The middle average is left missing, and the forecast is set on the item after it is created,
    // as the factory takes the averages only.
    const auto volv = [](const char* volume, const char* forecast) {
        return bar([=](KLineChartRecordEntity& b) {
            b.volume = QString::fromLatin1(volume);
            auto o = VOLVItem::volvItemWithMa1(tv("10"), tv(""), tv("20"));
            o->vvol = tv(forecast);
            b.setVolvObj(o);
        });
    };
    const Records r = {volv("1200", "1200"), volv("1200", ""), volv("40", "5000"), volv("40", "50")};
    const QVariantList p = qv::techPanePoints(qv::kPaneVOLV, span(r), {100, 0}, place(105));
    ASSERT_EQ(p.size(), 4);
    // The first eight elements follow the volume layout, and the forecast point is added at the
    // end as element 8.
    ASSERT_EQ(p.at(0).toList().size(), 9);
    EXPECT_DOUBLE_EQ(pointAt(p, 0, 8).y(), kMissing) << "forecast equal to the volume";
    EXPECT_DOUBLE_EQ(pointAt(p, 1, 8).y(), kMissing) << "no forecast";
    // A missing forecast gives the marker and not 0, which would place a point at the foot of the
    // pane.
    EXPECT_DOUBLE_EQ(pointAt(p, 2, 8).y(), 100) << "above the range: at the top";
    EXPECT_DOUBLE_EQ(pointAt(p, 3, 8).y(), 50);
    EXPECT_DOUBLE_EQ(pointAt(p, 3, 2).y(), 10);
    EXPECT_DOUBLE_EQ(pointAt(p, 3, 3).y(), kMissing) << "an empty average stays missing";
}

TEST(TechPanePoints, MacdKdjAndRsiLayouts)
{
    const Records r = {bar([](KLineChartRecordEntity& b) {
                           b.sepType = 5;
                           b.setMacdObj(MACDItem::macdWithDif(tv("0.25"), TechValue(), tv("-0.5"), {}));
                           b.setKdjObj(KDJItem::kdjWithK(tv("20"), tv(""), tv("80"), {}));
                       }),
                       bar([](KLineChartRecordEntity& b) {
                           b.setMacdObj(MACDItem::macdWithDif(tv("0"), tv("0"), tv("0.5"), {}));
                       })};
    // MACD over -0.5 .. 0.5 in 105: zero line at 50.
    const QVariantList macd = qv::techPanePoints(qv::kPaneMACD, span(r), {0.5, -0.5}, place(105));
    ASSERT_EQ(macd.size(), 2);
    const QVariantList m0 = macd.at(0).toList();
    ASSERT_EQ(m0.size(), 8);
    // (0.25 + 0.5) / 1 x 100 = 75.
    EXPECT_DOUBLE_EQ(m0.at(0).toPointF().y(), 75);
    EXPECT_DOUBLE_EQ(m0.at(1).toPointF().y(), 50) << "a missing dea lies on the zero line";
    // Because the missing value was given a real height on the zero line, this "0" is what tells
    // it from a true zero.
    EXPECT_EQ(m0.at(5).toString(), QStringLiteral("0"));
    // Elements 2 and 3 are the bar's lower and upper ends. At -0.5 the bar runs from 0 to 50, and
    // at +0.5 it runs from 50 to 100, so the zero line is the upper end in one case and the lower
    // end in the other.
    EXPECT_DOUBLE_EQ(m0.at(2).toPointF().y(), 0) << "falling bar from its value up to the zero line";
    EXPECT_DOUBLE_EQ(m0.at(3).toPointF().y(), 50);
    EXPECT_EQ(m0.at(7).toLongLong(), 5);
    const QVariantList m1 = macd.at(1).toList();
    EXPECT_DOUBLE_EQ(m1.at(2).toPointF().y(), 50);
    EXPECT_DOUBLE_EQ(m1.at(3).toPointF().y(), 100) << "a positive bar above the zero line";
    EXPECT_DOUBLE_EQ(m0.at(0).toPointF().x(), 2) << "half a bar on a K-line host";
    // Only the host differs from the call above. The volume pane does not follow this: on a
    // time-sharing host its points still start at half a width.
    EXPECT_DOUBLE_EQ(qv::techPanePoints(qv::kPaneMACD, span(r), {0.5, -0.5}, place(105, 0)).at(0).toList().at(0).toPointF().x(),
                     0)
        << "from 0 on a time-sharing host";

    const QVariantList kdj = qv::techPanePoints(qv::kPaneKDJ, span(r), {100, 0}, place(105));
    const QVariantList k0 = kdj.at(0).toList();
    ASSERT_EQ(k0.size(), 7);
    EXPECT_DOUBLE_EQ(k0.at(0).toPointF().y(), 20);
    // KDJ gives a missing value the marker, where MACD puts it on the zero line; both also set the
    // text "0" for it.
    EXPECT_DOUBLE_EQ(k0.at(1).toPointF().y(), kMissing);
    EXPECT_EQ(k0.at(4).toString(), QStringLiteral("0"));
    EXPECT_EQ(k0.at(6).toLongLong(), 5);

    // An empty slot (no record, as a short day leaves on the five-day chart) keeps its x and has
    // no line point; its histogram bar has no height.
    const Records gapped = {r.at(0), nullptr, r.at(1)};
    for (qint64 type : {qv::kPaneMACD, qv::kPaneKDJ, qv::kPaneRSI}) {
        const QVariantList points = qv::techPanePoints(type, span(gapped), {0.5, -0.5}, place(105));
        ASSERT_EQ(points.size(), 3) << type;
        const QVariantList empty = points.at(1).toList();
        EXPECT_DOUBLE_EQ(empty.at(0).toPointF().x(), (points.at(0).toList().at(0).toPointF().x() +
                                                      points.at(2).toList().at(0).toPointF().x()) / 2)
            << type;
        // MACD has two line points followed by the two ends of its bar, while KDJ and RSI have
        // three line points.
        const int lines = type == qv::kPaneMACD ? 2 : 3;
        for (int k = 0; k < lines; ++k)
            EXPECT_DOUBLE_EQ(empty.at(k).toPointF().y(), kMissing) << type << " line " << k;
        // Equal ends give the bar zero height. Unlike a missing dea in a real record, the lines of
        // an empty slot take the marker and do not lie on the zero line.
        if (type == qv::kPaneMACD)
            EXPECT_DOUBLE_EQ(empty.at(2).toPointF().y(), empty.at(3).toPointF().y());
    }
}

} // namespace techpaneseriestest

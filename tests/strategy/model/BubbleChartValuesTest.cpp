// The bubble chart's numbers and colours: sizes, placement, hit testing, display texts, dates,
// colour scales and the legend, and the screen's menu, segment and pop-up rules.
#include "core/config/QVClientConfig.h"
#include "proto/warrant_futures_quote.pb.h"
#include "models/strategy/QVBubbleChartValues.h"
#include "models/strategy/QVBubbleColors.h"
#include "models/strategy/QVBubbleScreenRules.h"

#include <gtest/gtest.h>

using namespace qv::bubble;

namespace {

QVBubbleModelPtr bubbleOf(const QString& code, const QVariantMap& fields)
{
    auto m = std::make_shared<QVBubbleModel>();
    m->setSecurityCodeDataType(code, QStringLiteral("10000"));
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        m->setValueForKey(it.value(), it.key());
    return m;
}

ColorChooser constantColors()
{
    return [](const QString&, const QVBubbleModel&) { return pairNamed(kConstantSuffix); };
}

PlacedBubbles place(const QVBubbleModels& stocks, const FieldIds& ids, const QRectF& plot = QRectF(60, 62, 500, 400))
{
    const Extremes e = changeWarrantMaxMinValue(stocks, ids);
    return changeValueToCoordinateFigure(stocks, ids, {e.minVer, e.maxVer, e.minHor, e.maxHor, e.minSize, e.maxSize},
                                         plot, constantColors());
}

const PlacedBubble* entryOf(const PlacedBubbles& points, qint64 index)
{
    for (const PlacedBubble& b : points)
        if (b.index == index)
            return &b;
    return nullptr;
}

// Issuers in the client configuration for one test.
class IssuerList {
public:
    explicit IssuerList(int count)
    {
        QVClientConfig& c = QVClientConfig::shareClientConfig();
        m_saved = c.warrantPublisherArr();
        m_lang = c.localizedType();
        QVClientConfig::WarrantIssuers list;
        for (int i = 0; i < count; ++i) {
            auto vo = std::make_shared<HqWarrantIssuerVO>();
            vo->set_code(QStringLiteral("I%1").arg(i).toStdString());
            vo->set_shortname(i == 0 ? "甲乙" : "甲乙丙");
            vo->set_shortnametd(i == 0 ? "甲乙" : "甲乙丙");
            list << vo;
        }
        c.setWarrantPublisherArr(list);
        resetIssuerColorsForTesting();
    }
    ~IssuerList()
    {
        QVClientConfig& c = QVClientConfig::shareClientConfig();
        c.setWarrantPublisherArr(m_saved);
        c.setLocalizedType(m_lang);
        resetIssuerColorsForTesting();
    }

private:
    QVClientConfig::WarrantIssuers m_saved;
    qint64 m_lang = 0;
};

} // namespace

TEST(BubbleValues, DiametersFollowTheSizeScale)
{
    struct Case {
        QString value;
        double max, min;
        bool uniform;
        double diameter;
    };
    const Case cases[] = {
        {"0", 38, 0, false, 6},    {"19", 38, 0, false, 44},  {"38", 38, 0, false, 80}, {"37.5", 38, 0, false, 80},
        {"5", 5, 5, false, 6},     {"", 38, 0, true, 13},      {"", 38, 0, false, 6},    {"-3", 38, 0, false, 6},
        {"abc", 38, 2, false, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getSizeForValue(c.value, c.max, c.min, c.uniform), c.diameter) << c.value.toStdString();

    // The premium-negated size: a warrant with premium -2 is bigger than one with premium 10.
    const QVBubbleModels warrants{bubbleOf("A", {{"premium", "-2"}, {"volume", "1"}, {"turnOver", "1"}}),
                                  bubbleOf("B", {{"premium", "10"}, {"volume", "2"}, {"turnOver", "2"}}),
                                  bubbleOf("C", {{"premium", "4"}, {"volume", "3"}, {"turnOver", "3"}})};
    const PlacedBubbles placed = place(warrants, {"volume", "turnOver", kUniformId, kPremiumSizeId});
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_GT(entryOf(placed, 0)->diameter, entryOf(placed, 1)->diameter);
    EXPECT_EQ(entryOf(placed, 0)->diameter, 80);
    EXPECT_EQ(entryOf(placed, 1)->diameter, 6);
    // The uniform size: every bubble 13.
    for (const PlacedBubble& b : place(warrants, {"volume", "turnOver", kUniformId, kUniformId}))
        EXPECT_EQ(b.diameter, 13);
}

TEST(BubbleValues, PlacementOrderEdgesAndZoom)
{
    // Equal sizes: the later security first (drawn under the earlier one); larger ones first.
    const QVBubbleModels stocks{bubbleOf("A", {{"volume", "0"}, {"turnOver", "0"}, {"swing", "1"}}),
                                bubbleOf("B", {{"volume", "5"}, {"turnOver", "5"}, {"swing", "1"}}),
                                bubbleOf("C", {{"volume", "10"}, {"turnOver", "10"}, {"swing", "3"}})};
    const FieldIds ids{"volume", "turnOver", kUniformId, "swing"};
    const QRectF plot(60, 62, 500, 400);
    const PlacedBubbles placed = place(stocks, ids, plot);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].index, 2); // the largest
    EXPECT_EQ(placed[1].index, 1); // equal sizes: later first
    EXPECT_EQ(placed[2].index, 0);
    // The minimum on the lower left corner, the maximum on the upper right edge, both placed.
    EXPECT_EQ(entryOf(placed, 0)->centre, QPointF(60, 62));
    EXPECT_EQ(entryOf(placed, 2)->centre, QPointF(560, 462));
    EXPECT_EQ(entryOf(placed, 1)->centre, QPointF(310, 262));

    // Zoomed in to 0..5 on both axes: the bubble at 10 leaves the list.
    const Extremes e = changeWarrantMaxMinValue(stocks, ids);
    const PlacedBubbles zoomed = changeValueToCoordinateFigure(
        stocks, ids, {QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("5"), e.minSize, e.maxSize},
        plot, constantColors());
    EXPECT_EQ(zoomed.size(), 2u);
    EXPECT_EQ(entryOf(zoomed, 2), nullptr);

    // A zero range: the bubbles on the minimum lie on the edge, the others are not placed.
    const QVBubbleModels same{bubbleOf("A", {{"volume", "3"}, {"turnOver", "1"}}), bubbleOf("B", {{"volume", "3"}, {"turnOver", "2"}})};
    const PlacedBubbles flat = place(same, {"volume", "turnOver", kUniformId, kUniformId}, plot);
    ASSERT_EQ(flat.size(), 2u);
    for (const PlacedBubble& b : flat)
        EXPECT_EQ(b.centre.y(), 62);

    // A zero-size plot: everything at its corner, nothing divides by zero.
    const PlacedBubbles none = place(stocks, ids, QRectF(60, 62, 0, 0));
    for (const PlacedBubble& b : none)
        EXPECT_EQ(b.centre, QPointF(60, 62));

    // A loss-making company (negative P/E) is plotted at 0.
    const QVBubbleModels pes{bubbleOf("A", {{"peTtm", "-4"}, {"volume", "1"}}), bubbleOf("B", {{"peTtm", "10"}, {"volume", "2"}})};
    const Extremes pe = changeWarrantMaxMinValue(pes, {"peTtm", "volume", kUniformId, kUniformId});
    EXPECT_EQ(floatOf(pe.minVer), 0.0f);
    const PlacedBubbles pePlaced = place(pes, {"peTtm", "volume", kUniformId, kUniformId}, plot);
    EXPECT_EQ(entryOf(pePlaced, 0)->centre.y(), 62);
}

TEST(BubbleValues, HitTestPrefersTheSmallestAndTheLaterOfEqualOnes)
{
    PlacedBubbles points{{QPointF(100, 100), {}, {}, 60, 0}, {QPointF(110, 100), {}, {}, 20, 1},
                         {QPointF(200, 200), {}, {}, 20, 3}, {QPointF(200, 200), {}, {}, 20, 2}};
    QPointF centre;
    EXPECT_EQ(stockIndexAtPoint(points, QPointF(112, 100), &centre), 1); // inside both: the smaller
    EXPECT_EQ(centre, QPointF(110, 100));
    EXPECT_EQ(stockIndexAtPoint(points, QPointF(130, 100)), 0);           // the big one's rim
    EXPECT_EQ(stockIndexAtPoint(points, QPointF(200, 210)), 3);           // equal: the earlier entry
    EXPECT_EQ(stockIndexAtPoint(points, QPointF(300, 300)), kNotFound);
    EXPECT_EQ(stockIndexAtPoint({}, QPointF(100, 100)), kNotFound);
}

TEST(BubbleValues, DisplayTexts)
{
    EXPECT_EQ(floatValueWithUnit("5.5", "premium"), "5.50%");
    EXPECT_EQ(floatValueWithUnit("1500", "swing"), "1500.0%");
    EXPECT_EQ(floatValueWithUnit("-12000", "highAndLowLimited"), "-12000%");
    EXPECT_EQ(floatValueWithUnit("998.999", "roe"), "999.00%");
    EXPECT_EQ(floatValueWithUnit("1", kUniformId), "");
    EXPECT_FALSE(floatValueWithUnit("123456", "volume").isEmpty());
    // Price levels: an index level is written in full, a share's price in four figures.
    const std::pair<const char*, const char*> levels[][2] = {
        {{"17924.22", "strikePrice"}, {"17924", ""}},  {{"21290", "recoveryPrice"}, {"21290", ""}},
        {{"10000", "breakevenPoint"}, {"10000", ""}}, {{"350.5", "strikePrice"}, {"350.5", ""}},
        {{"9.875", "recoveryPrice"}, {"9.875", ""}}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level[0].first);
        EXPECT_EQ(floatValueWithUnit(QString::fromLatin1(level[0].first), QString::fromLatin1(level[0].second)),
                  QString::fromLatin1(level[1].first));
        EXPECT_FALSE(floatValueWithUnit(QString::fromLatin1(level[0].first), QString::fromLatin1(level[0].second))
                         .contains(QString::fromUtf8("万")));
    }
    EXPECT_EQ(priceLevelText(17924.22), "17924");

    IssuerList issuers(3);
    QVClientConfig& c = QVClientConfig::shareClientConfig();
    c.setLocalizedType(0);
    EXPECT_EQ(floatValueWithUnit("I1", "issuer"), QString::fromUtf8("甲乙丙"));
    c.setLocalizedType(2);
    EXPECT_EQ(floatValueWithUnit("I1", "issuer"), "I1");
    EXPECT_EQ(floatValueWithUnit("XX", "issuer"), "");
    c.setLocalizedType(0);

    // Both expiry forms are one date; the axis text is "yy/MM/dd".
    EXPECT_EQ(convertDate("2025-03-28"), convertDate("2025/03/28"));
    EXPECT_EQ(convertDate("2025/03/28").time(), QTime(13, 2, 1));
    EXPECT_FALSE(convertDate("not a date").isValid());
    const auto w = bubbleOf("W", {{"dueDate", "2025-03-28"}});
    EXPECT_EQ(coorFloatValueStr(*w, kDueDateId), "25/03/28");
    EXPECT_EQ(dateStrFrom(QDateTime(), 3), "--");
    EXPECT_EQ(dateStrFrom(convertDate("2025/03/28"), 0.5), "2025/03/29");
    EXPECT_EQ(dateStrFrom(convertDate("2025/03/28"), 1.5), "2025/03/30");
    EXPECT_EQ(calcDaysFromBegin(convertDate("2025/03/28"), convertDate("2025/03/26")), -2);
    EXPECT_EQ(shortDate("--"), "--");
    // Tips on a zero-length axis show the minimum.
    EXPECT_EQ(axisValueText(QStringLiteral("2"), QStringLiteral("8"), 50, 0, "premium", false), "2.00%");
    const QStringList tags = axisTagTexts(QStringLiteral("0"), QStringLiteral("10"), 11, 400, "premium");
    ASSERT_EQ(tags.size(), 11);
    EXPECT_EQ(tags.first(), "0.00%");
    EXPECT_EQ(tags.last(), "10.00%");
}

TEST(BubbleValues, ExpiryAxisLeavesOutUnreadableExpiries)
{
    const QVBubbleModels warrants{bubbleOf("A", {{"dueDate", "2025-03-28"}, {"volume", "1"}}),
                                  bubbleOf("B", {{"dueDate", "2025/06/30"}, {"volume", "2"}}),
                                  bubbleOf("C", {{"dueDate", "--"}, {"volume", "3"}})};
    const FieldIds ids{kDueDateId, "volume", kUniformId, kUniformId};
    const Extremes e = changeWarrantMaxMinValue(warrants, ids);
    ASSERT_TRUE(isDate(e.maxVer));
    EXPECT_EQ(e.minVer.toDateTime(), convertDate("2025-03-28"));
    EXPECT_EQ(e.maxVer.toDateTime(), convertDate("2025-06-30"));
    EXPECT_EQ(warrants[0]->dateDue(), convertDate("2025-03-28")); // kept for later reloads
    const PlacedBubbles placed = place(warrants, ids);
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_EQ(entryOf(placed, 2), nullptr);
    // The date range is in whole days.
    EXPECT_EQ(axisRange(e.minVer, e.maxVer), 94);
}

TEST(BubbleColors, ChangeScaleInBothConventions)
{
    struct Case {
        double v;
        const char* red;
        const char* green;
    };
    const Case cases[] = {
        {3, "Price_Rise_Min", "Price_Fall_Max"},  {3.0000005, "Price_Rise_Min", "Price_Fall_Max"},
        {4, "Price_Rise_Med", "Price_Fall_Med"},  {6.5, "Price_Rise_Max", "Price_Fall_Min"},
        {-3, "Price_Fall_Max", "Price_Rise_Max"}, {-4, "Price_Fall_Med", "Price_Rise_Med"},
        {-7, "Price_Fall_Min", "Price_Rise_Min"}, {0, "Price_Stop", "Price_Stop"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zdfPriceInOutSuffix(c.v, 9, -3, true), c.red) << c.v;
        EXPECT_EQ(zdfPriceInOutSuffix(c.v, 9, -3, false), c.green) << c.v;
    }
    // The chart picks the names as with red rising: the skin already swaps the colours behind
    // them for green rising.
    EXPECT_TRUE(chartRedRises());
    const auto s = bubbleOf("A", {});
    EXPECT_EQ(bubbleColorPair("highAndLowLimited", "6.5", *s, QStringLiteral("9"), QStringLiteral("-3")).fill,
              "kTheme_Bubble_Price_Rise_Max");
    EXPECT_EQ(bubbleColorPair("highAndLowLimited", "abc", *s, QStringLiteral("9"), QStringLiteral("-3")).border,
              "kTheme_f_Bubble_Price_Stop");
}

TEST(BubbleColors, AmountStepsKindsAndIssuers)
{
    const std::pair<double, const char*> amounts[] = {{0, "Volume_Min"},   {9.9, "Volume_Min"},   {10, "Volume_Second"},
                                                      {55, "Volume_Sixth"}, {60, "Volume_Max"},   {70, "Volume_Max"}};
    for (const auto& [v, name] : amounts)
        EXPECT_EQ(volumeAmountSuffix(v, 70, 0), name) << v;
    EXPECT_EQ(volumeAmountSuffix(5, 5, 5), "Volume_Max");

    // Kinds: "1" call, "2" put, "3" bull and every other code, the empty one too, a bear.
    const std::pair<const char*, const char*> kinds[] = {{"1", "Kind_Sub"}, {"2", "Kind_Put"}, {"3", "Kind_Bull"},
                                                         {"4", "Kind_Bear"}, {"9", "Kind_Bear"}, {"", "Kind_Bear"}};
    for (const auto& [code, suffix] : kinds)
        EXPECT_EQ(warrantTypeSuffix(QString::fromLatin1(code)), suffix) << code;
    for (const char* code : {"4", "9", ""})
        EXPECT_EQ(warrantTypeName(QString::fromLatin1(code)), QString::fromUtf8("熊证")) << code;
    EXPECT_EQ(warrantTypeName("3"), QString::fromUtf8("牛证"));
    const auto unknown = bubbleOf("W", {{"warrantType", ""}});
    EXPECT_EQ(bubbleColorPair("warrantType", {}, *unknown, {}, {}).fill, "kTheme_Bubble_Kind_Bear");
    EXPECT_EQ(floatValueWithUnit(QStringLiteral("7"), QStringLiteral("warrantType")), QString::fromUtf8("熊证"));

    IssuerList issuers(11);
    EXPECT_EQ(warrantPublisherSuffix("I0"), "Issuer_Fx");
    EXPECT_EQ(warrantPublisherSuffix("I9"), "Issuer_Bkl");
    EXPECT_EQ(warrantPublisherSuffix("I10"), "Issuer_Fx"); // the eleventh repeats the first
    EXPECT_EQ(warrantPublisherSuffix("XX"), kConstantSuffix);
}

// A chart drawn before the issuer list arrives shows its issuers in the neutral colour until the
// list is there, then in their own; a colour once found stays when the list is loaded again.
TEST(BubbleColors, IssuersOfALateListGetTheirColours)
{
    IssuerList none(0); // restores the list and the remembered colours at the end
    EXPECT_EQ(warrantPublisherSuffix("I1"), kConstantSuffix);
    QVClientConfig::WarrantIssuers late;
    for (const char* code : {"I0", "I1", "I2"}) {
        auto vo = std::make_shared<HqWarrantIssuerVO>();
        vo->set_code(code);
        late << vo;
    }
    QVClientConfig::shareClientConfig().setWarrantPublisherArr(late);
    EXPECT_EQ(warrantPublisherSuffix("I1"), "Issuer_Fb");
    EXPECT_EQ(warrantPublisherSuffix("I5"), kConstantSuffix);
    QVClientConfig::shareClientConfig().setWarrantPublisherArr({});
    EXPECT_EQ(warrantPublisherSuffix("I1"), "Issuer_Fb") << "remembered for the process' life";
}

TEST(BubbleColors, LegendBoxes)
{
    IssuerList issuers(2);
    QVClientConfig& c = QVClientConfig::shareClientConfig();
    c.setLocalizedType(2);
    auto kinds = legendBoxes("warrantType", {}, {});
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[0].box, QRectF(56, 0, 68, 20));
    EXPECT_EQ(kinds[1].box.x(), 56 + 68 + 1);
    EXPECT_EQ(kinds[3].fill, "kTheme_Bubble_Kind_Bear");
    c.setLocalizedType(0);
    EXPECT_EQ(legendBoxes("warrantType", {}, {})[0].box.width(), 50);
    const auto issuerBoxes = legendBoxes("issuer", {}, {});
    ASSERT_EQ(issuerBoxes.size(), 2u);
    EXPECT_EQ(issuerBoxes[0].box.width(), 34); // two characters
    EXPECT_EQ(issuerBoxes[1].box.width(), 46);

    // Change strip with both extremes 0: seven boxes labelled 0.0%, coloured from -0.1 to 0.1.
    const auto zero = legendBoxes("highAndLowLimited", "0", "0");
    ASSERT_EQ(zero.size(), 7u);
    const char* redOrder[] = {"Price_Fall_Min", "Price_Fall_Med", "Price_Fall_Max", "Price_Stop",
                              "Price_Rise_Min", "Price_Rise_Med", "Price_Rise_Max"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(zero[size_t(i)].label, "0.0%");
        EXPECT_EQ(zero[size_t(i)].fill, QStringLiteral("kTheme_Bubble_") + redOrder[i]);
    }
    EXPECT_EQ(legendBoxes("priceInOut", "9", "-3")[0].label, "-9.0%");

    // Amount strip with equal extremes: every label the minimum, the full scale of colours.
    const auto equal = legendBoxes("volume", "1500", "1500");
    ASSERT_EQ(equal.size(), 7u);
    EXPECT_EQ(equal[0].fill, "kTheme_Bubble_Volume_Min");
    EXPECT_EQ(equal[6].fill, "kTheme_Bubble_Volume_Max");
    for (const LegendBox& b : equal) {
        EXPECT_EQ(b.label, equal[0].label);
        EXPECT_TRUE(b.labelBelow);
    }
    EXPECT_TRUE(legendBoxes(kUniformId, "1", "0").empty());
}

TEST(BubbleScreenRules, MenusSegmentsAndAllowances)
{
    using namespace qv::bubblescreen;
    EXPECT_EQ(axisFields(1).size(), 14);
    EXPECT_EQ(axisFields(2).size(), 25);
    EXPECT_EQ(colorFields(1).size(), 7);
    EXPECT_EQ(colorFields(6).size(), 11);
    EXPECT_EQ(sizeFields(1).size(), 7);
    EXPECT_EQ(sizeFields(3).size(), 9);
    EXPECT_EQ(initialSelections(1), (Selections{4, 8, 0, 0}));
    EXPECT_EQ(initialSelections(3), (Selections{0, 2, 0, 0}));

    // "无变量" for colour and size: only the axis keys (plus the underlying's price for warrants).
    EXPECT_EQ(filterKeys({0, 2, 0, 0}, 2), (QStringList{"totalMarketCap", "peTTM"}));
    EXPECT_EQ(filterKeys({4, 8, 0, 0}, 1), (QStringList{"streetGoodRatio", "strikePrice", "relationLastPrice"}));
    EXPECT_EQ(filterKeys({1, 2, 3, 6}, 1), (QStringList{"turnOver", "premium", "priceInOutRate", "premium",
                                                          "relationLastPrice"}));
    EXPECT_EQ(chartIds({1, 2, 3, 6}, 1).size, "ColID_YjFxg");
    EXPECT_EQ(filterKeys({-1, 99, 0, 0}, 2), QStringList{});

    // Hong Kong to US: turnover, float value and their colour and size entries move off.
    EXPECT_EQ(moveOffDisabled({5, 1, 3, 2}, 3), (Selections{0, 2, 0, 0}));
    EXPECT_EQ(moveOffDisabled({5, 1, 3, 2}, 2), (Selections{5, 1, 3, 2}));

    EXPECT_EQ(segmentsOf(2500), (QList<Segment>{{0, 0, 1000, 0}, {1, 1000, 2000, 0.2}, {2, 2000, 2500, 0.4}}));
    EXPECT_EQ(segmentsOf(2000), (QList<Segment>{{0, 0, 1000, 0}, {1, 1000, 2000, 0.2}}));
    EXPECT_TRUE(segmentsOf(0).isEmpty());

    QVBubbleModels models;
    for (int i = 0; i < 1500; ++i) {
        auto m = std::make_shared<QVBubbleModel>();
        m->setSecurityCodeDataType(QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QStringLiteral("10000"));
        models << m;
    }
    EXPECT_EQ(segmentRealTimeCount(models, {0, 0, 1000, 0}, false), QStringLiteral("20"));
    EXPECT_EQ(segmentRealTimeCount(models, {1, 1000, 1500, 0.2}, false), QStringLiteral("0"));
    EXPECT_EQ(segmentRealTimeCount(models, {0, 0, 1000, 0}, true), std::nullopt);
    EXPECT_EQ(warrantRealTimeCount(50, false), QStringLiteral("20"));
    EXPECT_EQ(warrantRealTimeCount(7, false), QStringLiteral("7"));

    EXPECT_EQ(keptResults(35, 2, false, 0), 20);
    EXPECT_EQ(keptResults(35, 2, true, 0), 35);
    EXPECT_EQ(keptResults(19, 2, false, 0), 19);
    EXPECT_EQ(keptResults(50, 1, false, 2), 20);

    EXPECT_FALSE(refreshReloadsSegments(100, 3, 3)); // complete
    EXPECT_FALSE(refreshReloadsSegments(5.5, 3, 2)); // 5.6 s not passed
    EXPECT_TRUE(refreshReloadsSegments(5.7, 3, 2));

    // The pop-up: above-left of the pointer; right of it near the left edge; below it near the top.
    const QRect screen(0, 0, 1920, 1080);
    const QSize pop(376, 185);
    EXPECT_EQ(hoverPopTopLeft({1000, 600}, pop, screen), QPoint(1000 - 376 - 8, 600 - 185 - 8));
    EXPECT_EQ(hoverPopTopLeft({300, 600}, pop, screen), QPoint(308, 407));
    EXPECT_EQ(hoverPopTopLeft({380, 600}, pop, screen), QPoint(396, 407));
    EXPECT_EQ(hoverPopTopLeft({1000, 100}, pop, screen), QPoint(616, 108));

    EXPECT_EQ(planKindOf(1), 1);
    EXPECT_EQ(planKindOf(0), 8);
    EXPECT_EQ(strategyTypeOfMarket(2), 3);
}

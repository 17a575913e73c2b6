// The short-selling chart's geometry and texts without a widget: record positions and bar width,
// flat series, bars left out when nothing was sold short, the bar band's unit, legend values and
// colours, and the hover step (nearest record, clamping, tips at the pointer's height).
#include "analysis/model/buyback/QVShortSellChartLayout.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/InterfaceLanguage.h"

#include <gtest/gtest.h>

namespace {

QVOpenShortModel day(const char* date, const char* close, const char* ratio, const char* num,
                     const char* open = "10", const char* preClose = "10")
{
    QVOpenShortModel m;
    m.setHollowDate(QString::fromLatin1(date));
    m.setHollowDateShow(QString::fromLatin1(date).replace(u'-', u'/'));
    m.setClosingPrice(QString::fromLatin1(close));
    m.setShortSellPercent(QString::fromLatin1(ratio));
    m.setShortSellNum(QString::fromLatin1(num));
    m.setOpenPrice(QString::fromLatin1(open));
    m.setPreClosePrice(QString::fromLatin1(preClose));
    return m;
}

QColor skin(const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); }

// The interface in simplified Chinese with its tables, as the terminal starts it, whatever an
// earlier test of the process left installed: the legend's keys read as the user sees them.
class ShortSellChartLayout : public ::testing::Test {
protected:
    void SetUp() override { qvtest::useInterfaceLanguage(QVLocalizer::SimplifiedChinese); }
    void TearDown() override { qvtest::useInterfaceLanguage(QVLocalizer::SimplifiedChinese); }
};

} // namespace

TEST_F(ShortSellChartLayout, OneRecordFillsTheMiddleThirdAndDrawsNoDates)
{
    QVShortSellChartLayout layout(0, false);
    layout.setDataSourceArray({day("2024-05-17", "301.2", "12.5", "1000")}, 508);
    EXPECT_DOUBLE_EQ(layout.perHistogramWidth(), 400.0 / 3);
    ASSERT_EQ(layout.pointXNumbers().size(), 1);
    EXPECT_DOUBLE_EQ(layout.pointXNumbers().first(), 254);
    EXPECT_FALSE(layout.dateTexts()) << "fewer than two records";
    ASSERT_TRUE(layout.countModel().pointArray());
    EXPECT_DOUBLE_EQ(layout.countModel().pointArray()->first().y(), 72) << "the largest bar reaches the separator";
    // One value is both the minimum and the maximum: the lines lie on the separator, no labels.
    EXPECT_DOUBLE_EQ(layout.priceModel().pointArray()->first().y(), 72);
    EXPECT_TRUE(layout.leftAxisTexts().isEmpty());
    EXPECT_TRUE(layout.rightAxisTexts().isEmpty());
}

TEST_F(ShortSellChartLayout, SeriesScaleBetweenTheirMinimumAndMaximum)
{
    QVShortSellChartLayout layout(0, false);
    // The middle day's close is missing: it reads 0 and becomes the minimum.
    layout.setDataSourceArray({day("2024-05-15", "10", "5", "100"), day("2024-05-16", "", "", "50"),
                               day("2024-05-17", "20", "25", "200")},
                              508);
    const auto& price = *layout.priceModel().pointArray();
    EXPECT_DOUBLE_EQ(price.at(0).y(), 72 + 133.0 / 2);
    EXPECT_DOUBLE_EQ(price.at(1).y(), 72);
    EXPECT_DOUBLE_EQ(price.at(2).y(), 205);
    EXPECT_DOUBLE_EQ(layout.minPrice(), 0);
    EXPECT_DOUBLE_EQ(layout.maxPrice(), 20);
    const auto& bars = *layout.countModel().pointArray();
    EXPECT_DOUBLE_EQ(bars.at(1).y(), 25 + 47.0 / 4);
    EXPECT_DOUBLE_EQ(bars.at(2).y(), 72);
    const auto left = layout.leftAxisTexts();
    ASSERT_EQ(left.size(), 5);
    EXPECT_EQ(left.first().text, u"4.000");
    EXPECT_EQ(left.last().text, u"20.000");
    EXPECT_DOUBLE_EQ(left.first().y, 72 + 26.6);
    EXPECT_EQ(layout.rightAxisTexts().last().text, u"25.00%");
    EXPECT_EQ(layout.histogramTopText(), u"200.00");
    EXPECT_TRUE(layout.unitStr().isEmpty());
    ASSERT_TRUE(layout.dateTexts());
    EXPECT_EQ(layout.dateTexts()->first, u"2024/05/15");

    // Wider: every x and the bar width follow, the value labels stay.
    layout.setDataSourceArray(layout.dataSourceArray(), 808);
    EXPECT_DOUBLE_EQ(layout.perHistogramWidth(), 100);
    EXPECT_DOUBLE_EQ(layout.pointXNumbers().last(), 54 + 5.5 * 100);
    EXPECT_EQ(layout.leftAxisTexts().last().text, u"20.000");

    // No records: nothing is recomputed, the previous picture stays.
    layout.setDataSourceArray({}, 300);
    EXPECT_DOUBLE_EQ(layout.perHistogramWidth(), 100);
    EXPECT_FALSE(layout.hoverStep({100, 100})) << "no records, no hover";
    // A repaint of that picture keeps its axis labels and dates with its lines.
    EXPECT_EQ(layout.leftAxisTexts().size(), 5);
    EXPECT_EQ(layout.rightAxisTexts().last().text, u"25.00%");
    EXPECT_EQ(layout.histogramTopText(), u"200.00");
    ASSERT_TRUE(layout.dateTexts());
    EXPECT_EQ(layout.dateTexts()->second, u"2024/05/17");
}

TEST_F(ShortSellChartLayout, NoBarsWhenNothingWasSoldShort)
{
    QVShortSellChartLayout layout(0, false);
    layout.setDataSourceArray({day("2024-05-16", "10", "5", "1000"), day("2024-05-17", "12", "6", "500")}, 508);
    ASSERT_GT(layout.maxCount(), 0);
    layout.setDataSourceArray({day("2024-05-16", "10", "0", "0"), day("2024-05-17", "12", "0", "")}, 508);
    EXPECT_FALSE(layout.countModel().pointArray());
    EXPECT_TRUE(layout.histogramTopText().isEmpty()) << "no label left over from the earlier data";
    EXPECT_EQ(layout.priceModel().pointArray()->size(), 2) << "the lines are still drawn";
}

TEST_F(ShortSellChartLayout, QuantitiesScaleFromElevenCharactersAndTheLegendFollowsTheLastRecord)
{
    QVShortSellChartLayout layout(0, true);
    layout.setDataSourceArray(
        {day("2024-05-16", "10", "5", "123456789"), day("2024-05-17", "12", "6", "123456789", "11", "10")}, 508);
    EXPECT_EQ(layout.histogramTopText(), u"1.23");
    EXPECT_EQ(layout.unitStr(), u"亿");
    EXPECT_EQ(layout.countModel().holdingPercentShow(), u"1.23亿股");
    EXPECT_EQ(layout.priceModel().holdingPercentShow(), u"12");
    EXPECT_EQ(layout.priceModel().percentColor(), skin("kTheme_main_rise"));
    EXPECT_EQ(layout.percentModel().holdingPercentShow(), u"6%");
    EXPECT_TRUE(layout.priceModel().hiddenPercent()) << "the compact legend shows names only";
    EXPECT_EQ(layout.dateTexts()->second, u"05/17") << "the compact chart drops the year";
    EXPECT_EQ(layout.countModel().name(), u"沽空数量");

    const struct {
        const char* num;
        const char* open;
        const char* close;
        const char* count;
        const char* price;
        const char* tone;
    } cases[] = {
        {"99999999", "10", "12", "99,999,999股", "12", "kTheme_main_fall"}, // open equals the previous close
        {"", "9", "", "0股", "--", "kTheme_main_fall"},
    };
    for (const auto& c : cases) {
        QVOpenShortModel last = day("2024-05-17", c.close, "6", c.num, c.open, "10");
        layout.applyLegendValuesFrom(last);
        EXPECT_EQ(layout.countModel().holdingPercentShow(), QString::fromUtf8(c.count)) << c.num;
        EXPECT_EQ(layout.priceModel().holdingPercentShow(), QString::fromUtf8(c.price)) << c.num;
        EXPECT_EQ(layout.priceModel().percentColor(), skin(c.tone)) << c.num;
    }
    QVShortSellChartLayout weekly(1, true);
    weekly.setDataSourceArray({day("2024-05-10", "10", "0.2", "5")}, 508);
    EXPECT_EQ(weekly.countModel().name(), u"未平仓沽空量");
    EXPECT_DOUBLE_EQ(weekly.infoHeight(), 86);
}

TEST_F(ShortSellChartLayout, HoverFindsTheNearestRecordAndTipsTheHeight)
{
    QVShortSellChartLayout layout(0, false);
    // W 508: w = 400/7, records at 54 + 1.5w, 3.5w, 5.5w.
    layout.setDataSourceArray({day("2024-05-15", "10", "5", "100"), day("2024-05-16", "15", "10", "50"),
                               day("2024-05-17", "20", "25", "200")},
                              508);
    const QList<double>& x = layout.pointXNumbers();
    const struct {
        QPointF pointer;
        int index;
    } cases[] = {
        {{(double(float(x[0])) + double(float(x[1]))) / 2, 100}, 0}, // midway: the earlier record
        {{x[1] + 1, 100}, 1},
        {{600, 100}, 2},               // right margin: the last record
        {{0, 100}, 0},
    };
    for (const auto& c : cases) {
        const auto step = layout.hoverStep(c.pointer);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->index, c.index) << c.pointer.x();
        EXPECT_DOUBLE_EQ(step->px, double(float(x[c.index])));
    }
    const auto right = layout.hoverStep({600, 100});
    EXPECT_DOUBLE_EQ(right->cx, 508 - 54);
    EXPECT_EQ(right->dateTip, u"2024/05/17");

    const auto top = layout.hoverStep({200, 204});
    EXPECT_DOUBLE_EQ(top->tipY, 190) << "tips stop below the top line";
    EXPECT_EQ(top->priceTip, QString::asprintf("%.3f", 10 + 10.0 / 133 * (204 - 72)));
    const auto clamped = layout.hoverStep({200, 400});
    EXPECT_DOUBLE_EQ(clamped->cy, 205);
    EXPECT_EQ(clamped->priceTip, u"20.000");
    EXPECT_EQ(clamped->percentTip, u"25.00%");
    EXPECT_DOUBLE_EQ(layout.hoverStep({200, 100})->tipY, 92.5);

    // All closes equal: the price tip shows that close at every height.
    QVShortSellChartLayout flat(0, false);
    flat.setDataSourceArray({day("2024-05-16", "8.5", "5", "1"), day("2024-05-17", "8.5", "6", "2")}, 508);
    for (double y : {30.0, 100.0, 200.0})
        EXPECT_EQ(flat.hoverStep({100, y})->priceTip, u"8.500");
}

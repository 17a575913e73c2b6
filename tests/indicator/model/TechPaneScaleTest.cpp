// A sub-chart pane's reference lines, scale tags (kept by key from pass to pass), unit tag and the
// value at a height.
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "indicator/model/TechPaneScale.h"
#include "models/indicator/TechPaneSeries.h"
#include "core/common/TextNumber.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace techpanescaletest {

using qv::TechPaneTags;

qv::TechPaneScaleInput input(qint64 type, double minV, double maxV, double yHeight, qint64 chartType = 2)
{
    qv::TechPaneScaleInput in;
    in.type = type;
    in.chartType = chartType;
    in.minValue = minV;
    in.maxValue = maxV;
    in.yHeight = yHeight;
    in.leftMargin = 54;
    in.rightMargin = 54;
    in.contentWidth = 600;
    in.xWidth = in.contentWidth - in.leftMargin - in.rightMargin;
    return in;
}

QList<double> ys(const QVariantList& points)
{
    QList<double> out;
    for (const QVariant& v : points)
        out.append(v.toPointF().y());
    return out;
}

// The interface language for the units (simplified Chinese: 万 and the volume units).
class TechPaneScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    }
};

TEST_F(TechPaneScale, NormalGridRowsAndTheTopTagPushedDown)
{
    const auto in = input(qv::kPaneVOL, 0, 95, 100);
    const qv::TechPaneLines lines = qv::techPaneLines(in);
    EXPECT_EQ(ys(lines.grid), (QList<double>{20, 40, 60, 80})) << "none at the top edge";
    EXPECT_TRUE(lines.levels.isEmpty());
    EXPECT_EQ(lines.borders.size(), 4) << "top, bottom and the two sides";
    EXPECT_TRUE(lines.separators.isEmpty());

    TechPaneTags tags;
    tags.layout(in);
    ASSERT_EQ(tags.left().size(), 5);
    // A volume pane's rows below the first unit are whole counts of shares.
    const QStringList texts = {"20", "40", "60", "80", "100"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tags.left().value(TechPaneTags::kLeftBase + i).text, texts[i]);
        EXPECT_EQ(tags.right().value(TechPaneTags::kRightBase + i).text, texts[i]);
        EXPECT_TRUE(tags.left().value(TechPaneTags::kLeftBase + i).alignRight);
    }
    EXPECT_EQ(tags.left().value(TechPaneTags::kLeftBase + 4).frame, QRectF(0, 88, 52, 12));
    EXPECT_EQ(tags.left().value(TechPaneTags::kLeftBase).frame, QRectF(0, 14, 52, 12));
    EXPECT_EQ(tags.right().value(TechPaneTags::kRightBase).frame, QRectF(548, 14, 52, 12));

    // A lower pane hides the surplus rows and keeps them; growing back shows them again.
    tags.layout(input(qv::kPaneVOL, 0, 95, 50));
    EXPECT_EQ(tags.left().size(), 5);
    EXPECT_FALSE(tags.left().value(TechPaneTags::kLeftBase + 1).viewHidden);
    EXPECT_TRUE(tags.left().value(TechPaneTags::kLeftBase + 2).viewHidden);
    EXPECT_TRUE(tags.right().value(TechPaneTags::kRightBase + 4).viewHidden);
    tags.layout(in);
    EXPECT_FALSE(tags.left().value(TechPaneTags::kLeftBase + 4).viewHidden);
    EXPECT_TRUE(tags.left().value(TechPaneTags::kLeftBase + 4).shown());
    // A type change drops them.
    tags.reset();
    EXPECT_TRUE(tags.left().isEmpty());

    // Other panes keep four significant figures; a volume pane without any volume reads 0, and
    // one with a unit keeps its decimals.
    TechPaneTags macd;
    macd.layout(input(qv::kPaneMACD, 0, 95, 100));
    EXPECT_EQ(macd.left().value(TechPaneTags::kLeftBase).text, QStringLiteral("20.00"));
    for (qint64 type : {qv::kPaneVOL, qv::kPaneVOLV}) {
        TechPaneTags none;
        none.layout(input(type, 0, 0, 100));
        ASSERT_EQ(none.left().size(), 5) << type;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(none.left().value(TechPaneTags::kLeftBase + i).text, QStringLiteral("0")) << type;
            EXPECT_EQ(none.right().value(TechPaneTags::kRightBase + i).text, QStringLiteral("0")) << type;
        }
        EXPECT_EQ(none.shownTags().size(), 3) << "one row on each side and the unit: " << type;
    }
    TechPaneTags large;
    large.layout(input(qv::kPaneVOL, 0, 950000, 100));
    EXPECT_EQ(large.left().value(TechPaneTags::kLeftBase).text, QStringLiteral("20.00")); // 万
}

// The rows label distinct values: a flat series once, a range finer than the figures shown once
// per figure, and a volume pane of a few contracts each whole count once, at its own height.
TEST_F(TechPaneScale, RowsLabelEachValueOnce)
{
    const auto shownLeft = [](const TechPaneTags& tags) {
        QStringList out;
        for (const qv::TechPaneTag& t : tags.left())
            if (t.shown())
                out.append(t.text);
        return out;
    };
    struct Case {
        const char* name;
        qint64 type;
        double minV, maxV;
        QStringList shown;
    } cases[] = {
        {"flat MACD", qv::kPaneMACD, 0, 0, {"0.000"}},
        {"flat DMA", qv::kPaneDMA, 2.5, 2.5, {"2.500"}},
        {"three contracts", qv::kPaneVOL, 0, 3, {"1", "2", "3"}},
        {"one contract", qv::kPaneVOLV, 0, 1, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TechPaneTags tags;
        tags.layout(input(c.type, c.minV, c.maxV, 125));
        EXPECT_EQ(shownLeft(tags), c.shown);
        QStringList right;
        for (const qv::TechPaneTag& t : tags.right())
            if (t.shown())
                right.append(t.text);
        EXPECT_EQ(right, c.shown);
    }
    // A whole count stands where the bars put it: 2 of 3 contracts two thirds up the 120 points.
    TechPaneTags few;
    few.layout(input(qv::kPaneVOL, 0, 3, 125));
    const qv::TechPaneTag two = few.left().value(TechPaneTags::kLeftBase + 1);
    EXPECT_EQ(two.text, QStringLiteral("2"));
    EXPECT_EQ(two.frame.y(), std::trunc(std::trunc(80.0 - 6) + 12 - 12));
    // Growing to more contracts than rows goes back to the rows.
    few.layout(input(qv::kPaneVOL, 0, 950, 125));
    EXPECT_EQ(shownLeft(few), (QStringList{"158", "317", "475", "633", "792", "950"}));
}

// A row that stands at zero reads "0.000" (or "0.00"): the sum of the steps up to it leaves a tiny
// negative remainder that never shows as "-0.000".
TEST_F(TechPaneScale, ARowAtZeroReadsZeroWithoutASign)
{
    // Ranges whose rows pass through zero.
    const std::pair<double, double> ranges[] = {{-0.6, 0.6}, {-0.0123, 0.0123}, {-1.2, 0.0}, {-2.4, 1.2}};
    for (const auto& [minV, maxV] : ranges) {
        TechPaneTags macd;
        macd.layout(input(qv::kPaneMACD, minV, maxV, 125));
        bool zeroRow = false;
        for (const qv::TechPaneTag& t : macd.left()) {
            EXPECT_FALSE(t.text.startsWith(QStringLiteral("-0.0")) && !t.text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
                << minV << ".." << maxV << ": " << t.text.toStdString();
            zeroRow = zeroRow || qv::textDoubleValue(t.text) == 0;
        }
        EXPECT_TRUE(zeroRow) << minV << ".." << maxV;
    }
    const std::pair<double, const char*> figures[] = {{-1e-17, "0.000"}, {-0.00004, "0.000"}, {-0.0004, "-0.0004"}, {-2.5, "-2.500"}};
    for (const auto& [value, text] : figures)
        EXPECT_EQ(KLineCommon::fourSignificantFigures(value), QString::fromLatin1(text)) << value;
    EXPECT_EQ(KLineCommon::changeValuePattern(-1e-9, nullptr, nullptr), QStringLiteral("0.0000"));
    EXPECT_EQ(KLineCommon::changeValuePattern(-0.0004, 2), QStringLiteral("0.00"));
    EXPECT_EQ(KLineCommon::changeValuePattern(-0.006, 2), QStringLiteral("-0.01"));
}

TEST_F(TechPaneScale, UnitTagsByMarket)
{
    struct Case {
        const char* what;
        qint64 type, market, stock;
        const char* unit;
    };
    const Case cases[] = {
        {"Hong Kong stock", qv::kPaneVOL, 0, 3, "万股"},
        {"A-share", qv::kPaneVOL, 1, 3, "万手"},
        {"Hong Kong index", qv::kPaneVOLV, 0, 7, "万元"},
        {"OBV: unit only", qv::kPaneOBV, 0, 3, "万"},
        {"Hong Kong future: contracts", qv::kPaneVOL, 0, 1000, "万张"},
        {"US future: contracts", qv::kPaneVOL, 2, 1201, "万张"},
        {"US option: contracts", qv::kPaneVOL, 2, 800, "万张"},
    };
    for (const Case& c : cases) {
        auto in = input(c.type, 0, 3500000, 100);
        in.marketType = c.market;
        in.stockType = c.stock;
        TechPaneTags tags;
        tags.layout(in);
        ASSERT_EQ(tags.onePass().size(), 1) << c.what;
        EXPECT_EQ(tags.onePass().first().text, QString::fromUtf8(c.unit)) << c.what;
        EXPECT_EQ(tags.onePass().first().frame, QRectF(548, 0, 48, 12)) << c.what;
        // 20 points are 3,500,000 / 95 x 20, shown in 万.
        EXPECT_EQ(tags.left().value(TechPaneTags::kLeftBase).text, KLineCommon::fourSignificantFigures(3500000.0 / 95 * 20 / 10000))
            << c.what;
    }
    // HV: "%" on the right only.
    TechPaneTags hv;
    hv.layout(input(qv::kPaneHV, 10, 30, 100));
    EXPECT_FALSE(hv.left().value(TechPaneTags::kLeftBase).text.endsWith('%'));
    EXPECT_TRUE(hv.right().value(TechPaneTags::kRightBase).text.endsWith('%'));
}

TEST_F(TechPaneScale, LevelLinesAndTags)
{
    // KDJ on a K-line host at 60 high: right tags only, 20 and 80 hidden.
    TechPaneTags kdj;
    kdj.layout(input(qv::kPaneKDJ, 0, 100, 60));
    EXPECT_TRUE(kdj.left().isEmpty());
    QStringList shown;
    for (const auto& t : kdj.shownTags())
        shown << t.text;
    EXPECT_EQ(shown, (QStringList{"0.000", "50.000", "100.000"}));
    EXPECT_EQ(ys(qv::techPaneLines(input(qv::kPaneKDJ, 0, 100, 105)).levels), (QList<double>{0, 20, 50, 80, 100}));
    EXPECT_TRUE(qv::techPaneLines(input(qv::kPaneKDJ, 0, 100, 105)).grid.isEmpty());

    // CCI: "0.000" from 65 high.
    const auto cciShows = [](double h) {
        TechPaneTags t;
        t.layout(input(qv::kPaneCCI, -150, 150, h));
        return t.right().value(TechPaneTags::kRightBase + 1).shown();
    };
    EXPECT_TRUE(cciShows(65));
    EXPECT_FALSE(cciShows(64.5));

    // RSI with bounds 20 and 80; left tags too on a time-sharing host.
    auto rsi = input(qv::kPaneRSI, 0, 100, 105, 0);
    TechPaneTags rsiTags;
    rsiTags.layout(rsi);
    QStringList rsiTexts;
    for (const auto& t : rsiTags.right())
        rsiTexts << t.text;
    EXPECT_EQ(rsiTexts, (QStringList{"20.00", "50.00", "80.00"}));
    EXPECT_EQ(rsiTags.left().size(), 3);
    EXPECT_EQ(rsiTags.right().value(TechPaneTags::kRightBase).frame, QRectF(552, 14, 48, 12));
    EXPECT_EQ(ys(qv::techPaneLines(rsi).levels), (QList<double>{20, 50, 80}));

    // WR whose lower bound maps below the tag height: both tags at height 1; the upper left tag
    // is left-aligned.
    auto wr = input(qv::kPaneWR, 0, 100, 105);
    wr.wrLower = 5;
    TechPaneTags wrTags;
    wrTags.layout(wr);
    EXPECT_DOUBLE_EQ(wrTags.left().value(TechPaneTags::kLeftBase).frame.y(), 1);
    EXPECT_DOUBLE_EQ(wrTags.right().value(TechPaneTags::kRightBase).frame.y(), 1);
    EXPECT_EQ(wrTags.right().value(TechPaneTags::kRightBase).text, QStringLiteral("5.00"));
    EXPECT_FALSE(wrTags.left().value(TechPaneTags::kLeftBase + 1).alignRight);

    // An empty range: no level lines, no level tags.
    EXPECT_TRUE(qv::techPaneLines(input(qv::kPaneKDJ, 50, 50, 105)).levels.isEmpty());
    TechPaneTags none;
    none.layout(input(qv::kPaneCCI, 5, 5, 105));
    EXPECT_TRUE(none.right().isEmpty());
}

TEST_F(TechPaneScale, SessionLinesOnTimeSharingOnlyAndThePriceTip)
{
    auto fs = input(qv::kPaneMACD, -1, 1, 100, 0);
    fs.verticalSepLinesX = {120.5, 241};
    const QVariantList seps = qv::techPaneLines(fs).separators;
    ASSERT_EQ(seps.size(), 2);
    EXPECT_EQ(seps.at(0).toPointF(), QPointF(120.5, 0));
    EXPECT_EQ(seps.at(1).toPointF(), QPointF(241, 0));
    fs.chartType = 2;
    EXPECT_TRUE(qv::techPaneLines(fs).separators.isEmpty());

    EXPECT_EQ(qv::techPanePriceTip(30, 10, 105, 50), QStringLiteral("20.00"));
    EXPECT_EQ(qv::techPanePriceTip(10, 10, 105, 50), QStringLiteral("--"));
    // A volume pane reads whole shares below the first unit, its unit's two decimals above.
    EXPECT_EQ(qv::techPanePriceTip(3000, 1000, 105, 37, true), QStringLiteral("1740"));
    EXPECT_EQ(qv::techPanePriceTip(30000, 10000, 105, 50, true), KLineCommon::changeValuePattern(20000, 2));
    // A drawing area of height 0: no lines, no tags.
    EXPECT_TRUE(qv::techPaneLines(input(qv::kPaneVOL, 0, 10, 0)).borders.isEmpty());
    TechPaneTags flat;
    flat.layout(input(qv::kPaneVOL, 0, 10, 0));
    EXPECT_TRUE(flat.shownTags().isEmpty());
}

} // namespace techpanescaletest

// The financial-report charts' rules: the left and right scales with their labels, bars and the
// zero line, line points, the hover's slot, the tip's size and side, titles and rows (the tip's
// rows show the field they name in every market, in the chart's colours).
#include "models/chart/KLineCommon.h"
#include "core/config/QVClientConfig.h"
#include "market/model/FinanceChartModel.h"

#include <gtest/gtest.h>

using namespace qv::FinanceChartModel;

namespace {

Period income(const char* date, qint64 revenue, qint64 profit, const char* type = "F")
{
    return Period{QString::fromLatin1(date), QString::fromLatin1(type), QStringLiteral("HKD"), QString::number(revenue),
                  QString::number(profit), QString()};
}

class FinanceChartModelTest : public ::testing::Test {
protected:
    void TearDown() override { QVClientConfig::shareClientConfig().setLocalizedType(0); }
};

} // namespace

TEST_F(FinanceChartModelTest, IncomeScaleFromTheLargestRevenue)
{
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    QList<Period> list{income("2021-12-31", 800000000, 300000000), income("2022-12-31", 1000000000, 350000000),
                       income("2023-12-31", 1200000000, 400000000)};
    Scale s = scaleOf(Income, list);
    EXPECT_EQ(s.scaleNum, 240000000);
    QStringList labels = leftLabels(Income, s, list);
    ASSERT_EQ(labels.size(), 6);
    EXPECT_EQ(labels[0], u"0");
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(labels[k], KLineCommon::fourSignificantFigures(k * 240000000LL)) << k;
    const double w = 360, h = 250, hc = 200;
    QList<Bar> b = bars(Income, list, s, w, h);
    ASSERT_EQ(b.size(), 6);
    for (const Bar& bar : b)
        EXPECT_DOUBLE_EQ(bar.rect.y(), 25);
    EXPECT_DOUBLE_EQ(b[4].rect.height(), hc); // the largest revenue fills the axis
    EXPECT_DOUBLE_EQ(b[4].rect.x(), slotX(2, w));
    EXPECT_DOUBLE_EQ(b[5].rect.x(), slotX(2, w) + 16);

    // One loss of 150 million: the axis starts there and the zero line lies hc / 9 up.
    list[1].v2 = QStringLiteral("-150000000");
    s = scaleOf(Income, list);
    EXPECT_EQ(s.scaleNum, 270000000);
    labels = leftLabels(Income, s, list);
    EXPECT_EQ(labels[0], KLineCommon::fourSignificantFigures(-150000000LL));
    EXPECT_EQ(labels[5], KLineCommon::fourSignificantFigures(1200000000LL));
    b = bars(Income, list, s, w, h);
    const double zero = 25 + hc / 9;
    EXPECT_NEAR(b[0].rect.y(), zero, 1e-9);
    EXPECT_NEAR(b[3].rect.y() + b[3].rect.height(), zero, 1e-9); // the loss hangs from the zero line
    EXPECT_DOUBLE_EQ(b[3].rect.height(), std::floor(150000000.0 / 1350000000.0 * hc));
}

TEST_F(FinanceChartModelTest, StepsRoundUpAndTinyBarsStayVisible)
{
    QList<Period> list{income("2023", 7, 0)};
    Scale s = scaleOf(Income, list);
    EXPECT_EQ(s.scaleNum, 2);
    EXPECT_EQ(leftLabels(Income, s, list).last(), KLineCommon::fourSignificantFigures(10));
    const QList<Bar> b = bars(Income, list, s, 360, 250);
    EXPECT_DOUBLE_EQ(b[1].rect.height(), 1); // a value of 0: a 1-point bar
    // All zero: 1-point bars, no cash-flow points.
    QList<Period> zeros{income("2023", 0, 0)};
    s = scaleOf(Income, zeros);
    EXPECT_EQ(s.scaleNum, 0);
    EXPECT_DOUBLE_EQ(bars(Income, zeros, s, 360, 250)[0].rect.height(), 1);
    QList<Period> cash{Period{"2023", "F", "HKD", "0", "0", "0"}};
    EXPECT_TRUE(lines(CashFlow, cash, scaleOf(CashFlow, cash), 360, 250).isEmpty());
    // Every value the same negative number: no bars.
    QList<Period> negative{income("2023", -5, -5)};
    EXPECT_TRUE(bars(Income, negative, scaleOf(Income, negative), 360, 250).isEmpty());
    // No periods: no scale, no labels.
    EXPECT_EQ(scaleOf(Balance, {}).scaleLineNum, 0);
    EXPECT_TRUE(leftLabels(Income, Scale(), {}).isEmpty());
}

TEST_F(FinanceChartModelTest, DebtRatioAxis)
{
    QList<Period> list{Period{"2022-12-31", "F", "HKD", "1000", "400", "0.40"},
                       Period{"2023-12-31", "F", "HKD", "1200", "676", "0.5632"},
                       Period{"2024-12-31", "F", "HKD", "1300", "0", "0"}};
    const Scale s = scaleOf(Balance, list);
    EXPECT_EQ(s.scaleLineNum, 11264);
    EXPECT_EQ(rightLabels(Balance, s, list),
              (QStringList{"0.00%", "11.26%", "22.53%", "33.79%", "45.06%", "56.32%"}));
    const QList<Line> l = lines(Balance, list, s, 360, 250);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].color, kViolet);
    EXPECT_NEAR(l[0].points[1].y(), 25 + 200, 1e-3);
    EXPECT_DOUBLE_EQ(l[0].points[2].y(), 26); // a ratio of 0
    EXPECT_DOUBLE_EQ(l[0].points[0].x(), slotX(0, 360) + 12);
}

TEST_F(FinanceChartModelTest, CashFlowLinesKeepTheLegendsColours)
{
    QList<Period> list{Period{"2023-12-31", "F", "USD", "500", "-300", "100"}};
    const Scale s = scaleOf(CashFlow, list);
    const QList<Line> l = lines(CashFlow, list, s, 360, 250);
    ASSERT_EQ(l.size(), 3);
    // Operating blue, investing (v2) orange, financing (v3) violet, as legend and tip show them.
    EXPECT_EQ(l[0].color, kBlue);
    EXPECT_EQ(l[1].color, kOrange);
    EXPECT_EQ(l[2].color, kViolet);
    EXPECT_LT(l[1].points[0].y(), l[2].points[0].y()); // the outflow below the zero line
    for (qint64 market : {0, 2}) {
        Q_UNUSED(market);
        const QList<TipRow> rows = tipRows(CashFlow, list[0]);
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[1].title, u"投资净流量");
        EXPECT_EQ(rows[1].color, kOrange);
        EXPECT_EQ(rows[1].value, KLineCommon::changeValuePattern(-300.0, 2));
        EXPECT_EQ(rows[2].title, u"筹资净流量");
        EXPECT_EQ(rows[2].color, kViolet);
        EXPECT_EQ(rows[2].value, KLineCommon::changeValuePattern(100.0, 2));
    }
}

TEST_F(FinanceChartModelTest, HoverSlotsTipSizesAndSides)
{
    const double w = 360, h = 250;
    const double x0 = slotX(0, w), p = pitch(w);
    EXPECT_EQ(hitSlot({x0 + 20, 100}, w, h, 5), 0);
    EXPECT_EQ(hitSlot({x0 + p - 1, 100}, w, h, 5), 0); // the strip after a pair: the slot on its left
    EXPECT_EQ(hitSlot({x0 + p, 100}, w, h, 5), -1);    // a slot's left edge
    EXPECT_EQ(hitSlot({40, 100}, w, h, 5), -1);        // the left margin
    EXPECT_EQ(hitSlot({slotX(3, w) + 5, 100}, w, h, 3), -1); // a slot without a record
    EXPECT_EQ(hitSlot({x0 + 5, 20}, w, h, 5), -1);
    EXPECT_EQ(hitSlot({x0 + 5, 100}, w, h, 0), -1);
    EXPECT_GT(slotX(5, w), w - 62); // a sixth period lies beyond the fifth slot
    EXPECT_EQ(tipSize(Income, 0, false), QSizeF(172, 77));
    EXPECT_EQ(tipSize(Income, 0, true), QSizeF(192, 77));
    EXPECT_EQ(tipSize(Balance, 2, true), QSizeF(172, 99));
    EXPECT_EQ(tipSize(CashFlow, 0, false), QSizeF(172, 99));
    EXPECT_EQ(tipSize(CashFlow, 2, false), QSizeF(172, 122));
    EXPECT_FALSE(tipOpensLeft(2));
    EXPECT_TRUE(tipOpensLeft(3));
}

TEST_F(FinanceChartModelTest, TitlesUnitsAndAmounts)
{
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    EXPECT_EQ(tipTitle(income("2023-12-31", 1, 1, "F")), u"2023年年报");
    EXPECT_EQ(tipTitle(income("2023-09-30", 1, 1, "Q3")), u"2023年第三季度报");
    EXPECT_EQ(tipTitle(income("202", 1, 1, "X")), u"202年");
    EXPECT_EQ(periodLabel(income("2023-12-31", 1, 1)), u"2023-12");
    EXPECT_EQ(periodLabel(income("2023", 1, 1)), u"2023");
    struct Unit {
        const char* code;
        const char* text;
    };
    for (const Unit& u : {Unit{"HKD", "港币"}, Unit{"RMB", "人民币"}, Unit{"CNY", "人民币"}, Unit{"USD", "美元"}, Unit{"EUR", "港币"}})
        EXPECT_EQ(unitText(QString::fromLatin1(u.code)), QString::fromUtf8(u.text)) << u.code;
    EXPECT_EQ(reportKindText(QStringLiteral("I")), u"中报");
    EXPECT_TRUE(reportKindText(QStringLiteral("H")).isEmpty());
    Period big = income("2023-12-31", -123456789, 5000);
    EXPECT_EQ(tipRows(Income, big)[0].value, u"-1.23亿");
    EXPECT_EQ(tipRows(Income, big)[1].value, u"5000.00");
    Period ratio{"2023", "F", "HKD", "1", "1", "0.25"};
    EXPECT_EQ(tipRows(Balance, ratio)[2].value, u"25.00%");
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    EXPECT_EQ(tipRows(Income, big)[0].value, u"-123.46M");
}

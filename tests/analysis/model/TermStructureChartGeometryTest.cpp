// The term structure chart's scales without a widget: the merged expiries of all lines in equal
// slots, a line lacking a date joined across it, date labels at least 120 points apart and kept
// inside the plot, snapping (halfway snaps to neither), the hover box's side, flat and empty
// data, a point without a date and a single expiry.
#include "analysis/model/volatility/QVVolatiStructChartGeometry.h"

#include <QDate>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using TsG = QVVolatiStructChartGeometry;

QVVolatiStructPriceModelPtr termLine(const char* strike, std::initializer_list<std::pair<const char*, const char*>> days)
{
    QList<QVVolatiStructDayModelPtr> list;
    for (const auto& [date, iv] : days)
        list << QVVolatiStructDayModel::modelWithDate(QString::fromLatin1(date), QString::fromLatin1(iv));
    return QVVolatiStructPriceModel::modelWithPrice(QString::fromLatin1(strike), list);
}

double termWidth(const QString& s)
{
    return 6.0 * double(s.size()); // "2027/01/15" is 60 points wide
}

} // namespace

TEST(TermStructureChart, LinesShareTheUnionOfTheirDatesInEqualSlots)
{
    auto a = termLine("200.00", {{"2027/01/15", "40"}, {"2027/01/22", "42"}, {"2027/02/19", "44"}});
    auto b = termLine("250.00", {{"2027/01/15", "50"}, {"2027/02/19", "48"}, {"2027/03/19", "46"}});
    TsG g;
    g.caculateChartDataOnCoordinate({a, b});
    g.caculatePointsInCoord({a, b}, QSizeF(368, 235)); // plot 300 x 200
    EXPECT_EQ(g.expireArr(), (QStringList{"2027/01/15", "2027/01/22", "2027/02/19", "2027/03/19"}));
    EXPECT_DOUBLE_EQ(g.perDayW(), 100);
    EXPECT_DOUBLE_EQ(g.minVo(), 40);
    EXPECT_DOUBLE_EQ(g.maxVo(), 50);
    ASSERT_EQ(b->pointArray.size(), 3) << "no place at the date it lacks";
    EXPECT_EQ(b->pointArray[0], QPointF(53, 220));
    EXPECT_EQ(b->pointArray[1], QPointF(253, 20 + 8 * 20.0));
    EXPECT_EQ(a->pointArray[1], QPointF(153, 20 + 2 * 20.0));
    EXPECT_FALSE(b->dayMap.contains(QStringLiteral("2027/01/22")));

    // Snapping: within half a slot; exactly halfway finds none.
    EXPECT_EQ(g.searchPointInfoWithCurrentX(190)->date, QStringLiteral("2027/01/22"));
    EXPECT_EQ(g.searchPointInfoWithCurrentX(240)->idx, 2);
    EXPECT_FALSE(g.searchPointInfoWithCurrentX(103));
    EXPECT_EQ(g.volatilityTextAt(120), QStringLiteral("45.00%"));
    const auto labels = g.volatilityLabels(235);
    ASSERT_EQ(labels.size(), 5);
    EXPECT_EQ(labels[0], std::make_pair(QStringLiteral("40.00%"), 20.0)) << "on the bottom line";
    EXPECT_EQ(labels[2], std::make_pair(QStringLiteral("45.00%"), 120.0 - 7));
    EXPECT_EQ(labels[4], std::make_pair(QStringLiteral("50.00%"), 220.0 - 14)) << "hanging from the top line";
}

TEST(TermStructureChart, DateLabelsStandAtLeast120PointsApartInsideThePlot)
{
    QList<QVVolatiStructDayModelPtr> list;
    for (int i = 0; i < 30; ++i)
        list << QVVolatiStructDayModel::modelWithDate(QDate(2027, 1, 1).addDays(7 * i).toString(QStringLiteral("yyyy/MM/dd")),
                                                      QString::number(30 + i));
    auto line = QVVolatiStructPriceModel::modelWithPrice(QStringLiteral("200.00"), list);
    TsG g;
    g.caculateChartDataOnCoordinate({line});
    g.caculatePointsInCoord({line}, QSizeF(468, 235));
    EXPECT_NEAR(g.perDayW(), 400.0 / 29, 1e-9);
    const auto shown = g.dateLabelLefts(termWidth, 468);
    QList<qsizetype> idx;
    for (const auto& [i, left] : shown)
        idx << i;
    EXPECT_EQ(idx, (QList<qsizetype>{0, 9, 18, 27}));
    EXPECT_DOUBLE_EQ(shown[0].second, 53) << "the first label starts at the left axis";

    // Few wide slots: every date, the last one ending 15 points before the right edge.
    auto four = termLine("200.00", {{"2027/01/15", "40"}, {"2027/01/22", "42"}, {"2027/02/19", "44"}, {"2027/03/19", "45"}});
    g.caculateChartDataOnCoordinate({four});
    g.caculatePointsInCoord({four}, QSizeF(468, 235));
    const auto all = g.dateLabelLefts(termWidth, 468);
    ASSERT_EQ(all.size(), 4);
    EXPECT_DOUBLE_EQ(all[1].second, 53 + 400.0 / 3 - 30);
    EXPECT_DOUBLE_EQ(all[3].second, 468 - 15 - 60);
}

TEST(TermStructureChart, TheHoverBoxAndLabelsGoToTheFarSideOfTheLine)
{
    struct Case {
        double lineX, current, left;
    };
    // View 468 wide: the box at the right end (263) up to x = 243, at the left end from 263 on.
    for (const Case& c : {Case{53, 53, 263}, Case{243, 53, 263}, Case{250, 53, 53}, Case{250, 263, 263},
                          Case{263, 263, 53}, Case{400, 263, 53}})
        EXPECT_DOUBLE_EQ(TsG::boxLeft(c.lineX, 468, c.current), c.left) << c.lineX;
    EXPECT_DOUBLE_EQ(TsG::dateLabelLeft(60, 60, 468), 53);
    EXPECT_DOUBLE_EQ(TsG::dateLabelLeft(440, 60, 468), 468 - 15 - 60);
    EXPECT_DOUBLE_EQ(TsG::dateLabelLeft(200, 60, 468), 170);
    EXPECT_DOUBLE_EQ(TsG::volatilityLabelY(10, 235), 20);
    EXPECT_DOUBLE_EQ(TsG::volatilityLabelY(300, 235), 221) << "never above the view's top edge";
}

TEST(TermStructureChart, FlatEmptyUndatedAndSingleExpiryData)
{
    TsG g;
    auto flat = termLine("200.00", {{"2027/01/15", "40"}, {"2027/01/22", "40"}});
    g.caculateChartDataOnCoordinate({flat});
    g.caculatePointsInCoord({flat}, QSizeF(468, 235));
    EXPECT_EQ(g.perVoH(), 0);
    EXPECT_DOUBLE_EQ(flat->pointArray[1].y(), 20);
    EXPECT_EQ(g.volatilityTextAt(100), QStringLiteral("--"));

    g.cleanData();
    const auto zero = g.volatilityLabels(235);
    ASSERT_EQ(zero.size(), 5);
    for (const auto& [text, y] : zero)
        EXPECT_EQ(text, QStringLiteral("0.00%"));
    EXPECT_TRUE(g.dateLabelLefts(termWidth, 468).isEmpty());

    // A point without a date counts for the scale but has no place.
    auto undated = termLine("200.00", {{"2027/01/15", "40"}, {"", "70"}, {"2027/01/22", "45"}});
    g.caculateChartDataOnCoordinate({undated});
    g.caculatePointsInCoord({undated}, QSizeF(468, 235));
    EXPECT_DOUBLE_EQ(g.maxVo(), 70);
    EXPECT_EQ(undated->pointArray.size(), 2);

    // A single expiry stands in the middle of the plot, and the pointer finds it there.
    auto one = termLine("200.00", {{"2027/01/15", "40"}});
    auto other = termLine("250.00", {{"2027/01/15", "44"}});
    g.caculateChartDataOnCoordinate({one, other});
    g.caculatePointsInCoord({one, other}, QSizeF(468, 235));
    ASSERT_EQ(one->pointArray.size(), 1);
    EXPECT_DOUBLE_EQ(one->pointArray[0].x(), 253);
    EXPECT_TRUE(std::isfinite(g.perDayW()));
    EXPECT_EQ(g.searchPointInfoWithCurrentX(300)->date, QStringLiteral("2027/01/15"));
    const auto label = g.dateLabelLefts(termWidth, 468);
    ASSERT_EQ(label.size(), 1);
    EXPECT_DOUBLE_EQ(label[0].second, 253 - 30);
}

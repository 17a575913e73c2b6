// The participant history chart's geometry without a widget: the value scale over all lines, the
// five bands and six labels, the month marks at every second month start (with the year written
// where it changes), the pointer's nearest date, tips kept inside the view, and the lines'
// values at the hovered date, with and without "%".
#include "analysis/model/ccass/QVParticipantHistoryChartLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using L = QVParticipantHistoryChartLayout;

// A line over dates with values (an empty text leaves the point empty).
QVHistoryStockItemModel historyLine(const QStringList& dates, const QStringList& values, const char* max,
                                    const char* min, bool select = true)
{
    QVHistoryStockItemModel line;
    line.setSelect(select);
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    for (qsizetype i = 0; i < dates.size(); ++i) {
        QVHistoryStockLineChartModel p;
        if (!values.at(i).isEmpty()) {
            p.setTradeDate(dates.at(i));
            p.setHoldPercent(values.at(i));
        }
        points->append(p);
    }
    line.setDataArray(points);
    line.setMaxHoldingPercent(QString::fromLatin1(max));
    line.setMinHoldingPercent(QString::fromLatin1(min));
    return line;
}

QStringList firstDays(const QStringList& months)
{
    // Two trading days in each month: the 3rd and the 17th.
    QStringList out;
    for (const QString& m : months)
        out << m + QStringLiteral("-03") << m + QStringLiteral("-17");
    return out;
}

} // namespace

TEST(ParticipantHistoryChartLayout, ScaleSpansAllLinesInFiveBandsWithSixLabels)
{
    const QStringList dates{"2024-05-02", "2024-05-03", "2024-05-06", "2024-05-07", "2024-05-08"};
    QVHistoryStockItemModel a = historyLine(dates, {"2", "4", "6", "8", "10"}, "10", "2");
    // Switched off in the legend but passed in: it still scales.
    QVHistoryStockItemModel b = historyLine(dates, {"30", "20", "", "20", "30"}, "30", "", false);
    L layout;
    layout.setSize(QSizeF(401, 239));
    layout.reloadDataWithModelArr({&a, &b}, dates);

    EXPECT_DOUBLE_EQ(layout.minPercent(), 0) << "an empty minimum reads 0";
    EXPECT_DOUBLE_EQ(layout.maxPercent(), 30);
    EXPECT_DOUBLE_EQ(layout.yPerPercentHeight(), 200.0 / 30);
    EXPECT_DOUBLE_EQ(layout.xPerDayWidth(), 100);
    EXPECT_EQ(layout.totalDateCount(), 4);
    EXPECT_DOUBLE_EQ(layout.bandHeight(), 40);
    EXPECT_EQ(layout.gridLineYs(), (QList<double>{59.5, 99.5, 139.5, 179.5}));

    const QList<L::Label> labels = layout.valueLabels();
    ASSERT_EQ(labels.size(), 6);
    const QStringList texts{"0.00%", "6.00%", "12.00%", "18.00%", "24.00%", "30.00%"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(labels.at(i).text, texts.at(i));
        EXPECT_NEAR(labels.at(i).y, 19.5 + 40 * i, 1e-9) << "just above grid line " << i;
        EXPECT_NEAR(labels.at(i).x + L::textWidth(labels.at(i).text, 10, 20) + 4, 400.5, 1e-9) << "right-aligned";
    }
    // Points: one per date; the empty point of b is drawn at 0.
    ASSERT_TRUE(b.pointArray());
    ASSERT_EQ(b.pointArray()->size(), 5);
    EXPECT_EQ(b.pointArray()->at(2), QPointF(200.5, 19.5));
    EXPECT_NEAR(a.pointArray()->at(4).y(), 19.5 + 10 * 200.0 / 30, 1e-9);
    EXPECT_TRUE(L::isDrawable(a));
    EXPECT_FALSE(L::isDrawable(b)) << "switched off: scaled but not drawn";

    layout.setDrawType(2);
    EXPECT_EQ(layout.valueLabels().last().text, u"30.00") << "market values carry no %";
}

TEST(ParticipantHistoryChartLayout, DegenerateScalesDrawNoLine)
{
    struct Case {
        const char* name;
        QStringList dates;
        QStringList values;
        const char* max;
        const char* min;
    };
    const QList<Case> cases{
        {"one date", {"2024-05-10"}, {"3"}, "3", "1"},
        {"all values equal", {"2024-05-09", "2024-05-10"}, {"3", "3"}, "3", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVHistoryStockItemModel line = historyLine(c.dates, c.values, c.max, c.min);
        L layout;
        layout.setSize(QSizeF(300, 200));
        layout.reloadDataWithModelArr({&line}, c.dates);
        EXPECT_FALSE(L::isDrawable(line));
        EXPECT_EQ(layout.gridLineYs().size(), 4) << "the grid stays";
    }
}

TEST(ParticipantHistoryChartLayout, MonthMarksFallOnEverySecondMonthStart)
{
    struct Case {
        const char* name;
        QStringList dates;
        QStringList texts;
        QList<qsizetype> atSlots; // the date slot each mark stands on
    };
    const QList<Case> cases{
        {"six months", firstDays({"2024-01", "2024-02", "2024-03", "2024-04", "2024-05", "2024-06"}),
         {"02", "04", "06"}, {2, 6, 10}},
        {"across a year", firstDays({"2024-10", "2024-11", "2024-12", "2025-01", "2025-02", "2025-03"}),
         {"11", "2025-01", "03"}, {2, 6, 10}},
        {"last month has one date", firstDays({"2024-03", "2024-04"}) << QStringLiteral("2024-05-02"),
         {"04"}, {2}},
        {"last month has one date, on a mark",
         firstDays({"2024-02", "2024-03", "2024-04"}) << QStringLiteral("2024-05-02"), {"03", "05"}, {2, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList values;
        for (qsizetype i = 0; i < c.dates.size(); ++i)
            values << QString::number(i + 1);
        QVHistoryStockItemModel line = historyLine(c.dates, values, "20", "1");
        L layout;
        layout.setSize(QSizeF(double(c.dates.size() - 1) * 10 + 1, 200));
        layout.reloadDataWithModelArr({&line}, c.dates);
        const QList<L::MonthMark> marks = layout.monthMarks();
        ASSERT_EQ(marks.size(), c.texts.size());
        for (qsizetype i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks.at(i).text, c.texts.at(i));
            EXPECT_DOUBLE_EQ(marks.at(i).x, layout.xForIndex(c.atSlots.at(i))) << "the month's first date";
        }
    }
    // Short texts take no part; an empty reload clears the axis.
    QVHistoryStockItemModel line = historyLine({"2024-01-03", "bad", "2024-03-04"}, {"1", "2", "3"}, "3", "1");
    L layout;
    layout.setSize(QSizeF(300, 200));
    layout.reloadDataWithModelArr({&line}, {"2024-01-03", "bad", "2024-03-04"});
    EXPECT_EQ(layout.monthArr(), (QStringList{"2024-01", "2024-03"}));
    layout.reloadDataWithModelArr({}, {});
    EXPECT_TRUE(layout.monthMarks().isEmpty());
    EXPECT_FALSE(layout.startDate().isValid());
}

TEST(ParticipantHistoryChartLayout, MonthLabelsStayInsideTheChart)
{
    struct Case {
        double mark, text, chart, left;
    };
    const Case table[] = {
        {30, 40, 300, 10},   // room on both sides: centred
        {4, 40, 300, 0},     // the first month near the left edge: not cut ("026-01")
        {295, 40, 300, 260}, // the last one near the right edge
        {10, 400, 300, 0},   // a text wider than the chart starts at its left edge
    };
    for (const Case& c : table)
        EXPECT_DOUBLE_EQ(L::monthLabelLeft(c.mark, c.text, c.chart), c.left) << c.mark;
}

TEST(ParticipantHistoryChartLayout, ThePointerPicksTheNearestDateAndWritesTheLinesValues)
{
    const QStringList dates{"2024-05-06", "2024-05-07", "2024-05-08"};
    QVHistoryStockItemModel a = historyLine(dates, {"1.5", "2.5", "3.5"}, "3.5", "1.5");
    QVHistoryStockItemModel b = historyLine(dates, {"7", "", "9"}, "9", "");
    L layout;
    layout.setSize(QSizeF(201, 139));
    layout.reloadDataWithModelArr({&a, &b}, dates);

    struct Slot {
        double px;
        qsizetype index;
    };
    for (const Slot& s : {Slot{50.5, 0}, Slot{50.6, 1}, Slot{-40, 0}, Slot{500, 2}, Slot{149.9, 1}}) {
        SCOPED_TRACE(s.px);
        EXPECT_EQ(layout.dateIndexForX(layout.clampedX(s.px)), s.index) << "halfway goes to the earlier date";
    }
    EXPECT_DOUBLE_EQ(layout.clampedX(500), 200.5);
    EXPECT_DOUBLE_EQ(layout.clampedY(-3), 19.5);
    EXPECT_DOUBLE_EQ(layout.clampedY(1000), 119.5);

    // The date tip: centred on the cross-hair, kept inside the view at both edges.
    EXPECT_EQ(layout.dateLabelFrame(60, 100), QRectF(70, 5.5, 60, 15));
    EXPECT_EQ(layout.dateLabelFrame(60, 10), QRectF(0, 5.5, 60, 15));
    EXPECT_EQ(layout.dateLabelFrame(60, 190), QRectF(141, 5.5, 60, 15));
    // The value tip at a y: value scale 0..9 over 100 points.
    EXPECT_EQ(layout.valueTipText(19.5 + 50), u"4.50%");

    layout.applyHoverValues(1);
    EXPECT_EQ(a.holdingPercent(), u"2.5");
    EXPECT_EQ(a.holdingPercentShow(), u"2.5%");
    EXPECT_TRUE(b.holdingPercentShow().isEmpty()) << "no record that day: the legend shows --";
    layout.setDrawType(2);
    layout.applyHoverValues(2);
    EXPECT_EQ(b.holdingPercentShow(), u"9") << "market values carry no %";
    EXPECT_EQ(layout.valueTipText(19.5), u"0.00");
}

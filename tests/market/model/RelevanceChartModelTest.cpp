// The pair chart's geometry: the common percentage range (snapshot high included), the grid and
// its tags, points of series of different lengths, what the crosshair picks, date texts, a base of
// 0 and a placeholder record.
#include "models/chart/KLineChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "market/model/QVRelevanceChartModel.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<KLineChartEntity> series(const QString& code, const QString& yClose, const QList<double>& closes,
                                         const QString& high = {}, const QString& firstDate = "2024-03-15")
{
    auto e = std::make_shared<KLineChartEntity>();
    e->stockModel = std::make_shared<QVStockModel>();
    e->stockModel->initWithCode(code, code, "10000");
    e->stockModel->setHighPrice(high);
    e->stockModel->setPreClosePrice(yClose);
    for (int i = 0; i < closes.size(); ++i) {
        auto r = std::make_shared<KLineChartRecordEntity>();
        r->price = QString::number(closes.at(i));
        r->yClose = i == 0 ? yClose : QString::number(closes.at(i - 1));
        r->date = i == 0 ? firstDate : QStringLiteral("2024-04-%1").arg(i, 2, 10, QChar(u'0'));
        e->records.append(r);
    }
    return e;
}

} // namespace

TEST(RelevanceChartModel, TwoSeriesShareOneRangeGridAndTags)
{
    QVRelevanceChartModel m;
    // The first rises 10 % at most and falls 10 %; the second's snapshot high is 20 % up.
    m.refreshData({series("A", "10", {10, 9, 10.5, 11}), series("B", "100", {100, 102, 99, 104}, "120")});
    m.setViewSize({254, 200});
    EXPECT_EQ(m.priceFrame(), QRectF(0, 20, 200, 178));
    ASSERT_EQ(m.series().size(), 2);
    EXPECT_NEAR(m.series().at(0).obj->minValue, 9, 1e-5);
    EXPECT_NEAR(m.series().at(0).obj->maxValue, 12, 1e-5);
    EXPECT_NEAR(m.series().at(1).obj->minValue, 90, 1e-4);
    EXPECT_NEAR(m.series().at(1).obj->maxValue, 120, 1e-4);
    EXPECT_EQ(m.gridLineYs(), QList<double>({20, 48, 76, 104, 132, 160}));
    QStringList texts;
    for (const auto& t : m.tags())
        texts << t.text;
    EXPECT_EQ(texts, QStringList({"-12.34%", "-6.88%", "-1.43%", "4.03%", "9.48%", "14.94%"}));
    // 9 lies on the band's bottom (plot y + 12), one step is the width over three gaps.
    const auto& a = m.series().at(0).points;
    EXPECT_NEAR(a.at(1).point.y(), 32, 1e-4);
    EXPECT_NEAR(a.at(0).point.x(), 0, 1e-9);
    EXPECT_NEAR(a.at(3).point.x(), 200, 1e-9);
    EXPECT_EQ(m.beginDateText(), "2024/03/15");
    EXPECT_EQ(m.endDateText(), "2024/04/03");
    // The crosshair date keeps the record's own form; the percentage is the last series'.
    const auto pick = m.pickAt(-50);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->index, 0);
    EXPECT_EQ(pick->date, "2024-03-15");
    EXPECT_EQ(m.percentTextAt(20 + 12), "-10.00%");
    EXPECT_EQ(m.percentTextAt(20 + 178 - 12), "20.00%");

    // A taller view: ten lines from 20 to 272.
    m.setViewSize({254, 300});
    const QList<double> ys = m.gridLineYs();
    ASSERT_EQ(ys.size(), 10);
    EXPECT_EQ(ys.last(), 272);
    EXPECT_FALSE(m.setViewSize({254, 300}));
}

TEST(RelevanceChartModel, CrosshairPicksAcrossLengthsAndPlaceholders)
{
    struct Case {
        const char* what;
        QList<double> first, last;
        double width;
        double mouseX;
        int index; // -1: nothing chosen
    };
    const Case cases[] = {
        // Plot 300 wide, four records: a step of 100.
        {"exactly halfway takes the left", {1, 2, 3, 4}, {1, 2, 3, 4}, 354, 50, 0},
        {"just past halfway", {1, 2, 3, 4}, {1, 2, 3, 4}, 354, 50.5, 1},
        {"right of the last point", {1, 2, 3, 4}, {1, 2, 3, 4}, 354, 1000, 3},
        // The shorter last series ends at x 100: the mouse right of it keeps its last point.
        {"shorter last series", {1, 2, 3, 4}, {1, 2}, 354, 250, 1},
        {"one record each", {1}, {5}, 354, 120, 0},
        {"no records in the last series", {1, 2}, {}, 354, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVRelevanceChartModel m;
        m.refreshData({series("A", "1", c.first), series("B", "1", c.last)});
        m.setViewSize({c.width, 200});
        const auto pick = m.pickAt(c.mouseX);
        EXPECT_EQ(pick ? pick->index : -1, c.index);
    }
    // One record: the step is the whole width and the point sits on the left edge.
    QVRelevanceChartModel one;
    one.refreshData({series("A", "1", {2}), series("B", "1", {3})});
    one.setViewSize({354, 200});
    EXPECT_EQ(one.volBarWidth(), 300);
    EXPECT_EQ(one.series().at(1).points.at(0).point.x(), 0);

    // A placeholder keeps its slot, breaks the line and is passed over by the crosshair.
    auto gap = series("B", "1", {1, 2, 3, 4});
    gap->records.at(1)->emptyRecord = true;
    gap->records.at(1)->price = QStringLiteral("500"); // not counted in the range
    QVRelevanceChartModel m;
    m.refreshData({series("A", "1", {1, 2, 3, 4}), gap});
    m.setViewSize({354, 200});
    EXPECT_TRUE(m.series().at(1).points.at(1).empty);
    EXPECT_EQ(m.series().at(1).points.at(2).point.x(), 200);
    EXPECT_FALSE(m.pickAt(100));
    EXPECT_EQ(m.pickAt(190)->index, 2);
    EXPECT_LT(m.series().at(1).obj->maxValue, 10);
}

TEST(RelevanceChartModel, EmptyAndZeroBaseSeries)
{
    QVRelevanceChartModel none;
    none.refreshData({});
    none.setViewSize({254, 200});
    EXPECT_EQ(none.gridLineYs().size(), 6);
    EXPECT_TRUE(none.tags().isEmpty());
    EXPECT_EQ(none.beginDateText(), "--");
    EXPECT_EQ(none.endDateText(), "--");
    EXPECT_EQ(none.percentTextAt(100), "0.00%");
    EXPECT_FALSE(none.pickAt(10));

    // A base of 0 adds nothing to the range, lies at mid-height and reads 0 %.
    QVRelevanceChartModel zero;
    zero.refreshData({series("A", "0", {0, 0, 0}), series("B", "0", {0, 0, 0})});
    zero.setViewSize({254, 200});
    EXPECT_EQ(zero.series().at(1).points.at(1).point.y(), 20 + 12 + 154 * 0.5);
    EXPECT_EQ(zero.percentTextAt(150), "0.00%");
    for (const auto& t : zero.tags())
        EXPECT_EQ(t.text, "0.00%");

    // Without records the base comes from the snapshot's previous close.
    QVRelevanceChartModel bare;
    bare.refreshData({series("A", "50", {})});
    EXPECT_EQ(bare.series().at(0).obj->yClose, 50);
    EXPECT_EQ(bare.beginDateText(), "--");
}

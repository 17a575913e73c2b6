// The K-line chart's zoom, document, placement after new data, area frames, visible bars, range
// and price mapping, without widgets.
#include "models/chart/KLineChartGeometry.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace klinegeomtest {

using Records = std::vector<std::shared_ptr<QVChartRecord>>;

std::shared_ptr<KLineChartRecordEntity> bar(const char* open, const char* high, const char* low, const char* close,
                                            const char* volume = "1000", const char* date = "2026-12-01")
{
    auto r = std::make_shared<KLineChartRecordEntity>();
    r->open = QString::fromLatin1(open);
    r->high = QString::fromLatin1(high);
    r->low = QString::fromLatin1(low);
    r->price = QString::fromLatin1(close);
    r->volume = QString::fromLatin1(volume);
    r->date = QString::fromLatin1(date);
    return r;
}

qv::KLineDocument document(qsizetype n, double level, double leftMargin = 0, double rightMargin = 54)
{
    qv::KLineDocument d;
    d.count = n;
    d.bars = qv::kLineBarGeometry(level);
    d.leftMargin = leftMargin;
    d.rightMargin = rightMargin;
    return d;
}

TEST(KLineZoom, LevelsAreNormalisedAndGiveTheTableGeometry)
{
    struct Case {
        double raw, stored;
    };
    for (const Case& c : {Case{0, 4}, Case{-3, 4}, Case{12, 10}, Case{0.0004, 0.001}, Case{5.9, 5}, Case{0.5, 0.5},
                          Case{std::numeric_limits<double>::quiet_NaN(), 4}})
        EXPECT_DOUBLE_EQ(qv::normaliseKLineLevel(c.raw), c.stored) << c.raw;

    struct Row {
        double level;
        qv::KLineBarGeometry g;
    };
    for (const Row& r : {Row{1, {1, 0, 9}}, Row{2, {1, 1, 9}}, Row{4, {5, 1, 16}}, Row{9, {23, 5, 23}},
                         Row{10, {33, 5, 31}}, Row{12, {33, 5, 31}}, Row{0.5, {0.5, 0, 9}}, Row{0.0001, {0.001, 0, 9}}})
        EXPECT_EQ(qv::kLineBarGeometry(r.level), r.g) << r.level;
}

TEST(KLineZoom, StepsInAndOutAreNotSymmetricAtOne)
{
    EXPECT_DOUBLE_EQ(qv::normaliseKLineLevel(*qv::kLineZoomInLevel(0.95, 10)), 1.0);
    EXPECT_DOUBLE_EQ(*qv::kLineZoomInLevel(1, 10), 2.0);
    EXPECT_DOUBLE_EQ(*qv::kLineZoomOutLevel(1, 10, 5000, 1000), 0.9);
    EXPECT_DOUBLE_EQ(*qv::kLineZoomOutLevel(4, 10, 5000, 1000), 3.0);
    EXPECT_FALSE(qv::kLineZoomInLevel(10, 10));
    EXPECT_FALSE(qv::kLineZoomInLevel(4, 0));
    EXPECT_FALSE(qv::kLineZoomOutLevel(4, 0, 5000, 1000));
    // The whole history already fits in 0.8 of the view below level 1.
    EXPECT_FALSE(qv::kLineZoomOutLevel(0.5, 10, 800, 1000));
    EXPECT_TRUE(qv::kLineZoomOutLevel(0.5, 10, 801, 1000));
    EXPECT_TRUE(qv::kLineZoomOutLevel(1, 10, 100, 1000)); // at 1 the fit test does not apply
}

TEST(KLineZoom, FullChartTestAndOlderDataAfterZoomingOut)
{
    const auto g = qv::kLineBarGeometry(4); // pitch 6
    // 567.3 points of view: 1.1 x 567.3 = 624.03 against (n + 4) x 6 + 54.
    EXPECT_TRUE(qv::kLineCouldFullChart(91, 567.3, g, 0, 54));
    EXPECT_FALSE(qv::kLineCouldFullChart(92, 567.3, g, 0, 54));
    const qsizetype emptySuperimposed[] = {0};
    EXPECT_TRUE(qv::kLineZoomOutWantsOlderData(1000, 1099, g, 0, 54, {}));
    EXPECT_FALSE(qv::kLineZoomOutWantsOlderData(1000, 1100, g, 0, 54, {}));
    const qsizetype fewRecords[] = {5000, 20};
    EXPECT_TRUE(qv::kLineZoomOutWantsOlderData(1000, 5000, g, 0, 54, fewRecords));
    EXPECT_TRUE(qv::kLineZoomOutWantsOlderData(1000, 5000, g, 0, 54, emptySuperimposed));
}

TEST(KLineDocumentLayout, WidthMarginsAndPanes)
{
    // 300 records at level 4 in a 1000-point chart with the percentage scale.
    const auto d = document(300, 4, 0, qv::kLineRightMargin(2, false));
    EXPECT_DOUBLE_EQ(d.rightMargin, 68);
    EXPECT_DOUBLE_EQ(d.width(), 1898);
    EXPECT_DOUBLE_EQ(d.barX(0), 1);
    EXPECT_DOUBLE_EQ(d.lastPointX(), 1800);
    EXPECT_DOUBLE_EQ(qv::kLineRightMargin(0, true), 78);
    EXPECT_DOUBLE_EQ(qv::kLineRightMargin(1, false), 54);

    struct Pane {
        qsizetype count;
        bool market;
        double height;
    };
    for (const Pane& p : {Pane{0, false, 0}, Pane{1, false, 210}, Pane{2, false, 150}, Pane{3, false, 120},
                          Pane{4, false, 100}, Pane{6, false, 100}, Pane{3, true, 210}})
        EXPECT_DOUBLE_EQ(qv::kLinePaneHeight(600, p.market, true, p.count), p.height) << p.count;
    EXPECT_DOUBLE_EQ(qv::kLinePaneHeight(600, false, false, 2), 0);
}

TEST(KLineDocumentLayout, AreaFramesFollowTheVisibleRectangle)
{
    const double h = qv::kLinePaneHeight(60, false, true, 1);
    const auto f = qv::kLineAreaFrames(60, 1, h, QRectF(300, 0, 1000, 60), 0, 54, 1000);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->priceFrame.height(), 19);
    EXPECT_EQ(f->priceFrame, QRectF(300, 41, 946, 19));
    EXPECT_EQ(f->volumeFrame, QRectF(300, 20, 946, 21));
    EXPECT_EQ(f->bottomFrame, QRectF(300, 0, 946, 20));
    EXPECT_DOUBLE_EQ(f->middleGapFrame.width(), 1000);
    // Four panes of 100 points leave no room; an empty visible rectangle draws nothing.
    EXPECT_FALSE(qv::kLineAreaFrames(60, 4, 100, QRectF(0, 0, 1000, 60), 0, 54, 1000));
    EXPECT_FALSE(qv::kLineAreaFrames(600, 1, 210, QRectF(0, 0, 0, 600), 0, 54, 1000));
}

TEST(KLineDocumentLayout, VisibleBarsComeFromTheIndexArithmetic)
{
    const auto d = document(300, 4); // bar i at 1 + 6i, 5 wide
    EXPECT_EQ(d.visibleBars(QRectF(300, 0, 300, 100), 100), (qv::Range{49, 51})); // bars 49 to 99
    // Left of the first bar: the first bar counts without a test, nothing more meets -50..0.5.
    EXPECT_EQ(d.visibleBars(QRectF(-50, 0, 50.5, 100), 100), (qv::Range{0, 1}));
    EXPECT_EQ(d.visibleBars(QRectF(-50, 0, 60, 100), 100), (qv::Range{0, 2}));
    // Right of the newest bar: the newest is the location, nothing meets.
    EXPECT_EQ(d.visibleBars(QRectF(5000, 0, 300, 100), 100), (qv::Range{299, 0}));
    // The whole history.
    EXPECT_EQ(d.visibleBars(QRectF(0, 0, 2000, 100), 100), (qv::Range{0, 300}));
    EXPECT_FALSE(document(0, 4).visibleBars(QRectF(0, 0, 100, 100), 100).found());
    // 100,000 bars at the smallest level: the search still lands on the right bars.
    const auto tiny = document(100000, 0.001);
    const auto r = tiny.visibleBars(QRectF(50, 0, 10, 100), 100);
    EXPECT_NEAR(double(r.location), 50000, 1);
    EXPECT_NEAR(double(r.length), 10001, 2);
}

TEST(KLineReload, BarsNeverInViewOpenOnTheNewest)
{
    // Bars that came before the chart had a height or a width: no bar was ever in view, so a later
    // reload (the chart's first layout) shows the newest, not the oldest.
    qv::KLineReloadInput in;
    in.leftChartWidth = 1000;
    in.visibleWidth = 1000;
    in.recordCount = 300;
    in.document = document(300, 4, 0, 68);
    in.oldFrameCount = 300;
    in.oldDocumentWidth = 1898;
    in.oldOffset = QPointF(79, 0);
    auto p = qv::kLineReloadPlacement(in);
    EXPECT_EQ(p.placement, qv::KLineReloadPlacement::ShowNewest);
    EXPECT_EQ(p.offset, QPointF(898, 0));
    // Once a bar was in view, its place is kept as before.
    in.lastVisibleIndex = 149;
    in.visibleRange = {0, 150};
    EXPECT_EQ(qv::kLineReloadPlacement(in).placement, qv::KLineReloadPlacement::KeepLastVisible);
}

TEST(KLineReload, TheViewKeepsTheUsersPlace)
{
    qv::KLineReloadInput in;
    in.leftChartWidth = 1000;
    in.visibleWidth = 1000;

    // First load of 300 bars, percentage scale: the newest bars, offset 898.
    in.recordCount = 300;
    in.document = document(300, 4, 0, 68);
    in.firstLoad = true;
    auto p = qv::kLineReloadPlacement(in);
    EXPECT_EQ(p.placement, qv::KLineReloadPlacement::ShowNewest);
    EXPECT_DOUBLE_EQ(p.documentWidth, 1898);
    EXPECT_EQ(p.offset, QPointF(898, 0));

    // One more record with the newest bar in view: still the newest.
    in.firstLoad = false;
    in.setChanged = true;
    in.lastWasVisible = true;
    in.oldFrameCount = 300;
    in.oldDocumentWidth = 1898;
    in.oldOffset = QPointF(898, 0);
    in.recordCount = 301;
    in.document = document(301, 4, 0, 68);
    p = qv::kLineReloadPlacement(in);
    EXPECT_EQ(p.placement, qv::KLineReloadPlacement::ShowNewest);
    EXPECT_EQ(p.offset, QPointF(904, 0));

    // The same record while the user looks at bars 100-249: the last visible bar stays at the right.
    in.lastWasVisible = false;
    in.lastVisibleIndex = 249;
    in.visibleRange = {100, 150};
    in.oldOffset = QPointF(600, 0);
    p = qv::kLineReloadPlacement(in);
    EXPECT_EQ(p.placement, qv::KLineReloadPlacement::KeepLastVisible);
    EXPECT_DOUBLE_EQ(p.offset.x(), 6 * 250 + 1 - 1000 + 68 + 24);

    // 500 older records prepended: the offset grows by their width, the same bars stay.
    in.recordCount = 800;
    in.document = document(800, 4, 0, 68);
    in.oldFrameCount = 300;
    in.oldOffset = QPointF(600, 0);
    p = qv::kLineReloadPlacement(in);
    EXPECT_EQ(p.placement, qv::KLineReloadPlacement::KeepBars);
    EXPECT_DOUBLE_EQ(p.offset.x(), 600 + 3000);
    in.document.leftMargin = 10;
    EXPECT_DOUBLE_EQ(qv::kLineReloadPlacement(in).offset.x(), 600 + 3000 + 10 + 10);

    // A last visible index past the records falls back to the visible range's end.
    in.setChanged = false;
    in.recordCount = 100;
    in.document = document(100, 4, 0, 54);
    in.lastVisibleIndex = 150;
    in.visibleRange = {20, 80};
    p = qv::kLineReloadPlacement(in);
    EXPECT_EQ(p.lastVisibleIndex, 99);
    EXPECT_DOUBLE_EQ(p.offset.x(), 0); // 600 + 6 - 1000 + 54 + 24 < 0

    // After a zoom with the crosshair on, the hovered bar stays under it.
    const QRectF area(100, 0, 900, 400);
    EXPECT_DOUBLE_EQ(qv::kLineCrosshairKeepingOffset(area, 300, QRectF(2000, 0, 9, 400), 9), 2000 - 200);
    EXPECT_DOUBLE_EQ(qv::kLineCrosshairKeepingOffset(area, 900, QRectF(500, 0, 9, 400), 9), 509 + 100 - 900);
    // Right of the middle and far right: half a bar more.
    EXPECT_DOUBLE_EQ(qv::kLineCrosshairKeepingOffset(area, 900, QRectF(2000, 0, 9, 400), 9), 2009 + 100 - 900 + 4.5);
}

TEST(KLineRange, ScanPicksTheOlderOfEqualExtremesAndSkipsEmptyBars)
{
    Records r{bar("10", "12", "9", "11", "500"), bar("11", "12", "10", "11", "800"), bar("0", "0", "0", "0", "9000"),
              bar("11", "11.5", "9", "10", "300")};
    auto range = qv::kLineVisibleRange(r, true);
    EXPECT_DOUBLE_EQ(range.maxValue, 12);
    EXPECT_DOUBLE_EQ(range.minValue, 9);
    EXPECT_EQ(range.maxValueIndex, 0);
    EXPECT_EQ(range.minValueIndex, 0);
    EXPECT_DOUBLE_EQ(range.maxVolume, 800);
    EXPECT_DOUBLE_EQ(range.minVolume, 300);
    EXPECT_DOUBLE_EQ(range.yCloseValue, 10);

    const auto empty = qv::kLineVisibleRange({}, false);
    EXPECT_EQ(empty.maxValueIndex, -1);
    EXPECT_DOUBLE_EQ(empty.maxValue, 0);

    // Overlays widen the range; a non-positive one never lowers a logarithmic range; NaN gives way.
    qv::widenKLineRangeWithOverlay(range, 12.5, 8.5, false);
    EXPECT_DOUBLE_EQ(range.maxValue, 12.5);
    EXPECT_DOUBLE_EQ(range.minValue, 8.5);
    qv::widenKLineRangeWithOverlay(range, std::nan(""), -1, true);
    EXPECT_DOUBLE_EQ(range.maxValue, 12.5);
    EXPECT_DOUBLE_EQ(range.minValue, 8.5);
    qv::widenKLineRangeWithOverlay(range, 13, std::nan(""), false);
    EXPECT_DOUBLE_EQ(range.minValue, 8.5);
    EXPECT_DOUBLE_EQ(range.maxValue, 13);

    // The percentage base: the previous close, the open when that is 0.
    r[0]->yClose = QStringLiteral("9.5");
    EXPECT_DOUBLE_EQ(qv::kLineFirstVisibleYClose(r), 9.5);
    r[0]->yClose = QStringLiteral("0");
    EXPECT_DOUBLE_EQ(qv::kLineFirstVisibleYClose(r), 10);
}

TEST(KLineRange, LogarithmicNoticeIsDueOnceForNegativeMinimums)
{
    const double superMins[] = {3.0, -0.5};
    EXPECT_TRUE(qv::kLineLogNegativeNoticeDue(1, false, -1, {}));
    EXPECT_TRUE(qv::kLineLogNegativeNoticeDue(1, false, 5, superMins));
    EXPECT_FALSE(qv::kLineLogNegativeNoticeDue(1, true, -1, superMins));
    EXPECT_FALSE(qv::kLineLogNegativeNoticeDue(0, false, -1, superMins));
    EXPECT_FALSE(qv::kLineLogNegativeNoticeDue(1, false, 0, {}));
}

TEST(KLineRange, PercentageStepIsTurnedBackIntoPrices)
{
    qv::KLineVisibleRange range;
    range.maxValue = 11;
    range.minValue = 9;
    qv::KLineAxisStep step;
    qv::KLineAxisInput in;
    in.marketType = 1;
    in.scaleTagsType = 2;
    in.drawableHeight = 400;
    in.percentageBase = 10;
    qv::kLineAxisStep(in, range, step);
    EXPECT_DOUBLE_EQ(range.maxValue, 11); // unwidened
    EXPECT_DOUBLE_EQ(range.minValue, 9);
    ASSERT_GT(step.pricePadCount, 0);
    EXPECT_GT(step.padPrice, 0.01); // a price step, not a fraction
    // Logarithmic coordinates with the geometric scale keep the previous step.
    qv::KLineAxisStep kept{12, 0.5, 7};
    in.coordsType = 1;
    in.scaleTagsType = 1;
    qv::kLineAxisStep(in, range, kept);
    EXPECT_DOUBLE_EQ(kept.padHeight, 12);
    EXPECT_EQ(kept.pricePadCount, 7);
}

// A percentage axis over a range of about a percent (a minute chart) steps at a percentage that
// matches the prices: its rows' height over the drawable height is its price step over the range,
// in every market, so each tag stands at the price it names.
TEST(KLineRange, NarrowPercentageStepMatchesThePrices)
{
    struct Case {
        qint64 market;
        double high, low, base;
    };
    const Case cases[] = {{2, 195.16, 192.96, 196.95}, {0, 367.4, 364.4, 364.9}, {1, 10.02, 9.98, 10.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        qv::KLineVisibleRange range;
        range.maxValue = c.high;
        range.minValue = c.low;
        qv::KLineAxisStep step;
        qv::KLineAxisInput in;
        in.marketType = c.market;
        in.scaleTagsType = 2;
        in.drawableHeight = 317;
        in.percentageBase = c.base;
        qv::kLineAxisStep(in, range, step);
        EXPECT_DOUBLE_EQ(range.maxValue, c.high); // unwidened
        EXPECT_DOUBLE_EQ(range.minValue, c.low);
        ASSERT_GT(step.padHeight, 0);
        EXPECT_GE(step.padHeight, 30 - 1e-6);
        EXPECT_LE(step.padHeight, 75 + 1e-6);
        EXPECT_NEAR(step.padPrice / step.padHeight, (c.high - c.low) / in.drawableHeight,
                    1e-6 * (c.high - c.low)) << "a row's price is its share of the range";
    }
}

TEST(KLinePriceMapping, NormalLogFlatAndBadRanges)
{
    qv::KLinePriceMap m{20, 10, 100, 18, false};
    EXPECT_DOUBLE_EQ(m.y(10), 18);
    EXPECT_DOUBLE_EQ(m.y(15), 68);
    EXPECT_DOUBLE_EQ(m.y(20), 118);
    m.logarithmic = true;
    EXPECT_NEAR(m.y(std::sqrt(200.0)), 68, 1e-9); // the geometric middle
    EXPECT_DOUBLE_EQ(m.y(0), 18);                 // no logarithm of 0
    // A flat range puts every price at mid height.
    qv::KLinePriceMap flat{10, 10, 100, 18, true};
    EXPECT_DOUBLE_EQ(flat.y(10), 68);
    // A logarithmic range reaching below 0 maps linearly, finite everywhere.
    qv::KLinePriceMap negative{20, -5, 100, 18, true};
    EXPECT_DOUBLE_EQ(negative.y(7.5), 68);
    EXPECT_TRUE(std::isfinite(negative.y(-5)));
}

TEST(KLinePriceMapping, PointEntriesDatesAndTradeTags)
{
    auto first = bar("10", "12", "9", "11", "100", "2026-12-01");
    auto placeholder = std::make_shared<KLineChartRecordEntity>();
    placeholder->emptyRecord = true;
    auto last = bar("11", "12", "10", "", "100", "2026-12-03");
    last->sepType = 3;
    auto buy = std::make_shared<KTimeTradeInfoObj>();
    buy->tradeFlag = QStringLiteral("B");
    auto sell = std::make_shared<KTimeTradeInfoObj>();
    sell->tradeFlag = QStringLiteral("S");
    auto other = std::make_shared<KTimeTradeInfoObj>();
    last->tradeInfoArr = QList<std::shared_ptr<KTimeTradeInfoObj>>{buy, sell, other};
    Records records{first, placeholder, last};

    const qv::KLinePriceMap map{12, 9, 300, 18, false};
    const QRectF priceFrame(500, 40, 900, 336);
    const auto pts = qv::kLinePoints(records, qv::kLineBarGeometry(4), map, true, true, priceFrame);
    ASSERT_EQ(pts.points.size(), 3u);
    EXPECT_EQ(pts.points[0].high, QPointF(2.5, 318));
    EXPECT_EQ(pts.points[0].low, QPointF(2.5, 18));
    EXPECT_EQ(pts.points[0].close, QPointF(2.5, 218));
    EXPECT_TRUE(pts.points[1].empty);
    EXPECT_DOUBLE_EQ(pts.points[1].high.x(), 8.5);
    EXPECT_EQ(pts.points[2].price, QStringLiteral("0"));
    EXPECT_EQ(pts.points[2].sepType, 3);
    EXPECT_EQ(pts.points[2].index, 2);
    EXPECT_EQ(pts.startDate, QStringLiteral("2026-12-01"));
    EXPECT_EQ(pts.endDate, QStringLiteral("2026-12-03"));
    ASSERT_EQ(pts.tradeTags.size(), 3u);
    EXPECT_EQ(pts.tradeTags[0].kind, 2);
    EXPECT_EQ(pts.tradeTags[0].anchor, QPointF(514.5, 40 + 118)); // at the low
    EXPECT_EQ(pts.tradeTags[1].kind, 3);
    EXPECT_EQ(pts.tradeTags[1].anchor, QPointF(514.5, 40 + 318)); // at the high
    EXPECT_EQ(pts.tradeTags[2].kind, 8);

    // A superimposed security: no separators, dates or tags.
    const auto other_ = qv::kLinePoints(records, qv::kLineBarGeometry(4), map, false, true, priceFrame);
    EXPECT_EQ(other_.points[2].sepType, 0);
    EXPECT_TRUE(other_.tradeTags.empty());
    EXPECT_TRUE(other_.startDate.isEmpty());
}

// A part of the walk gives the whole walk's entries to the bit (x at a pitch no double holds
// exactly), its indexes counted from the first record, and the part's own dates.
TEST(KLinePriceMapping, APartOfTheWalkGivesTheWholeWalksEntries)
{
    Records records;
    for (int i = 0; i < 40; ++i) {
        auto b = bar("10", "14", "9", "11");
        b->open = QString::number(10 + i % 3);
        b->date = QStringLiteral("2026-11-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        records.push_back(b);
    }
    const qv::KLinePriceMap map{14, 9, 300, 18, false};
    const QRectF priceFrame(0, 40, 900, 336);
    const qv::KLineBarGeometry g = qv::kLineBarGeometry(0.7);
    const auto whole = qv::kLinePoints(records, g, map, true, false, priceFrame, false);
    for (const auto& [from, to] : std::vector<std::pair<size_t, size_t>>{{0, 40}, {17, 40}, {5, 9}, {39, 100}, {30, 20}}) {
        SCOPED_TRACE(testing::Message() << from << ".." << to);
        const auto part = qv::kLinePoints(records, g, map, true, false, priceFrame, false, from, to);
        const size_t end = std::min<size_t>(to, 40);
        ASSERT_EQ(part.points.size(), end > from ? end - from : 0);
        for (size_t i = 0; i < part.points.size(); ++i) {
            EXPECT_EQ(part.points[i].index, qsizetype(from + i));
            EXPECT_EQ(std::memcmp(&part.points[i].high, &whole.points[from + i].high, sizeof(QPointF)), 0);
            EXPECT_EQ(std::memcmp(&part.points[i].close, &whole.points[from + i].close, sizeof(QPointF)), 0);
        }
        if (!part.points.empty()) {
            EXPECT_EQ(part.startDate, records[from]->date);
            EXPECT_EQ(part.endDate, records[end - 1]->date);
        } else {
            EXPECT_TRUE(part.startDate.isEmpty());
        }
    }
}

TEST(KLinePriceMapping, ExtremeLabelsFlipNearTheAxisAndKeepApart)
{
    std::vector<qv::KLinePointEntry> pts(3);
    pts[0].high = QPointF(2.5, 300);
    pts[0].low = QPointF(2.5, 250);
    pts[2].high = QPointF(14.5, 290);
    pts[2].low = QPointF(14.5, 20.7);
    // High on the left bar: its label on the right of the bar, 3 points above the high.
    auto l = qv::kLineExtremeLabels(pts, 0, 2, 40, 40, 500);
    ASSERT_TRUE(l.high && l.low);
    EXPECT_EQ(l.high->line, QRectF(2, 303, 32, 1));
    EXPECT_EQ(l.high->label, QRectF(32, 297, 50, 12));
    EXPECT_EQ(l.low->line, QRectF(14, 17, 32, 1));
    EXPECT_EQ(l.low->label, QRectF(44, 11, 50, 12));
    // Near the axis the label flips to the left of its bar.
    l = qv::kLineExtremeLabels(pts, 2, 2, 40, 40, 60);
    EXPECT_EQ(l.high->line.x(), std::trunc(14.5 - 32));
    EXPECT_EQ(l.high->label.x(), std::trunc(14.5 - 32) - 50 - 2);
    // Labels closer than 12 points are pushed 4 points apart each.
    pts[1].high = QPointF(8.5, 100);
    pts[1].low = QPointF(8.5, 95);
    l = qv::kLineExtremeLabels(pts, 1, 1, 40, 40, 500);
    EXPECT_DOUBLE_EQ(l.high->label.y(), 94 + 3 + 4);
    EXPECT_DOUBLE_EQ(l.low->label.y(), 89 - 3 - 4);
    // Indices out of the entries show nothing.
    EXPECT_FALSE(qv::kLineExtremeLabels(pts, -1, 0, 40, 40, 500).high);
    EXPECT_FALSE(qv::kLineExtremeLabels(pts, 0, 3, 40, 40, 500).low);
}

TEST(KLineKeys, ArrowKeysMoveTheCrosshairAndScrollAtTheEdges)
{
    qv::KLineArrowKeyInput in;
    in.visibleCount = 100;
    in.tipsIndex = 10;
    in.crosshairX = 200;
    in.priceMinX = 100;
    in.priceMaxX = 700;
    in.contentOffsetX = 50;
    in.pitch = 6;
    auto r = qv::kLineArrowKey(in);
    EXPECT_EQ(r.tipsIndex, 9);
    EXPECT_EQ(r.crosshairX, 194.0);
    EXPECT_FALSE(r.contentOffsetX);

    // Past the left edge: the view scrolls by one pitch, or, at the start, only the index moves.
    in.crosshairX = 103;
    r = qv::kLineArrowKey(in);
    EXPECT_EQ(r.contentOffsetX, 44.0);
    EXPECT_EQ(r.crosshairX, 97.0);
    in.contentOffsetX = 4;
    r = qv::kLineArrowKey(in);
    EXPECT_EQ(r.tipsIndex, 9);
    EXPECT_FALSE(r.crosshairX);
    EXPECT_FALSE(r.contentOffsetX);

    // No crosshair index: left starts from the newest, right stays on it.
    in.tipsIndex = -1;
    in.crosshairX = 400;
    EXPECT_EQ(qv::kLineArrowKey(in).tipsIndex, 98);
    in.left = false;
    EXPECT_EQ(qv::kLineArrowKey(in).tipsIndex, 99);
    in.crosshairX = 698;
    in.tipsIndex = 99;
    r = qv::kLineArrowKey(in);
    EXPECT_EQ(r.tipsIndex, 99);
    EXPECT_EQ(r.contentOffsetX, 10.0);
    in.visibleCount = 0;
    EXPECT_FALSE(qv::kLineArrowKey(in).crosshairX);
}

TEST(KLineKeys, ScrollingNearTheLeftEndWantsOlderData)
{
    EXPECT_TRUE(qv::kLineScrollWantsOlderData(200, qv::kLineBarGeometry(4)));
    EXPECT_FALSE(qv::kLineScrollWantsOlderData(200.5, qv::kLineBarGeometry(4)));
    EXPECT_TRUE(qv::kLineScrollWantsOlderData(100, qv::kLineBarGeometry(0.5)));
    EXPECT_FALSE(qv::kLineScrollWantsOlderData(101, qv::kLineBarGeometry(0.5)));
}

} // namespace klinegeomtest

// The K-line chart's interaction rules without widgets: crosshair snapping and placement, range
// selection and the mask's drags, event icons, trade tags, superimposed securities and the shape
// of the trade tag marker.
#include "chart/model/KLineChartInteraction.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/ChartEventVos.h"
#include "models/chart/RepurchaseDataVo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klineinteractiontest {

using Records = std::vector<std::shared_ptr<QVChartRecord>>;

std::shared_ptr<KLineChartRecordEntity> bar(double open, double high, double low, double close,
                                            const QString& date = QStringLiteral("2026-12-01"))
{
    auto r = std::make_shared<KLineChartRecordEntity>();
    r->open = QString::number(open);
    r->high = QString::number(high);
    r->low = QString::number(low);
    r->price = QString::number(close);
    r->date = date;
    return r;
}

std::vector<qv::KLinePointEntry> entries(qsizetype n, const qv::KLineBarGeometry& g)
{
    std::vector<qv::KLinePointEntry> out;
    for (qsizetype i = 0; i < n; ++i) {
        qv::KLinePointEntry e;
        const double x = g.width / 2 + double(i) * g.pitch();
        e.index = i;
        e.high = QPointF(x, 80);
        e.low = QPointF(x, 40);
        e.open = QPointF(x, 50);
        e.close = QPointF(x, 60);
        e.date = QStringLiteral("d%1").arg(i);
        out.push_back(e);
    }
    return out;
}

qv::KLineDocument document(qsizetype n, double level)
{
    qv::KLineDocument d;
    d.count = n;
    d.bars = qv::kLineBarGeometry(level);
    return d;
}

// ---------------------------------------------------------------- crosshair

TEST(KLineCrosshair, SnapsToTheBarUnderThePointerAndStaysFreeRightOfTheLast)
{
    // Level 4: bars 5 wide, pitch 6; the price area starts at 100, so bar k's centre is 102.5 + 6k.
    const auto g = qv::kLineBarGeometry(4);
    const auto pts = entries(10, g);
    struct Case {
        double x;
        qsizetype index;
    };
    for (const Case& c : {Case{102.5, 0}, Case{102, 0}, Case{106.9, 0}, Case{105.5, 0}, Case{108.2, 1},
                          Case{156.5, 9}, Case{160.9, 9}, Case{162.5, -1}, Case{400, -1}, Case{90, -1}})
        EXPECT_EQ(qv::kLineSnapIndex(pts, 100, c.x, g.width), c.index) << c.x;

    // Placeholders are never chosen.
    auto withGap = pts;
    withGap[0].empty = true;
    EXPECT_EQ(qv::kLineSnapIndex(pts, 100, 104, g.width), 0);
    EXPECT_EQ(qv::kLineSnapIndex(withGap, 100, 104, g.width), 1);

    // Free mode right of the last bar: the pointer's x with the newest visible bar.
    const auto free = qv::kLineCrosshairSpot(pts, -1, 100, 400);
    ASSERT_TRUE(free);
    EXPECT_TRUE(free->free);
    EXPECT_EQ(free->index, 9);
    EXPECT_DOUBLE_EQ(free->x, 400);
    const auto on = qv::kLineCrosshairSpot(pts, 3, 100, 125);
    EXPECT_FALSE(on->free);
    EXPECT_DOUBLE_EQ(on->x, 100 + 2.5 + 18);
    EXPECT_FALSE(qv::kLineCrosshairSpot({}, 0, 100, 125));
}

TEST(KLineCrosshair, TipsBoxSideDateLabelAndTrackingMargin)
{
    struct Case {
        double width, currentX, crossX, boxX;
    };
    // A wide area (1000 at 0): the box jumps right near the left edge, left near the right edge.
    // 360 points or less: the side opposite the pointer at the middle line.
    for (const Case& c : {Case{1000, 0, 200, 0}, Case{1000, 0, 154, 870}, Case{1000, 870, 700, 870},
                          Case{1000, 870, 846, 0}, Case{360, 0, 181, 0}, Case{360, 0, 179, 230},
                          Case{360, 230, 181, 0}, Case{361, 0, 181, 0}})
        EXPECT_DOUBLE_EQ(qv::kLineTipsBoxX(c.currentX, c.crossX, QRectF(0, 100, c.width, 400)), c.boxX)
            << c.width << " " << c.currentX << " " << c.crossX;

    const QRectF price(50, 120, 600, 400), band(0, 0, 800, 20);
    EXPECT_EQ(qv::kLineDateLabelFrame(300, price, band), QRectF(255, 3, 90, 17));
    EXPECT_EQ(qv::kLineDateLabelFrame(60, price, band).x(), 50);   // held inside on the left
    EXPECT_EQ(qv::kLineDateLabelFrame(640, price, band).x(), 560); // and 90 points inside on the right

    const QRectF track = qv::kLineTrackingRect(QRectF(0, 0, 100, 50));
    EXPECT_TRUE(track.contains(QPointF(-3, 20)));
    EXPECT_TRUE(track.contains(QPointF(103, 53)));
    EXPECT_FALSE(track.contains(QPointF(-5, 20)));
    EXPECT_EQ(qv::kLineActiveArea(QRectF(10, 0, 100, 300)), QRectF(10, 20, 100, 280));
}

TEST(KLineCrosshair, ValueAtHeightAndDoubleClickRectangle)
{
    // Price area 236 high: drawable 200 from 18.
    EXPECT_DOUBLE_EQ(qv::kLinePriceAtHeight(118, 236, 20, 10, false), 15);
    EXPECT_DOUBLE_EQ(qv::kLinePriceAtHeight(18, 236, 20, 10, false), 10);
    EXPECT_NEAR(qv::kLinePriceAtHeight(118, 236, 40, 10, true), 20, 1e-9);
    EXPECT_DOUBLE_EQ(qv::kLinePriceAtHeight(118, 30, 20, 10, false), 0); // no drawable height
    EXPECT_EQ(qv::kLinePercentText(11, 10), QStringLiteral("+10.00%"));
    EXPECT_EQ(qv::kLinePercentText(9.5, 10), QStringLiteral("-5.00%"));
    EXPECT_EQ(qv::kLinePercentText(9.5, 0), QStringLiteral("0.00%"));

    qv::KLinePointEntry e;
    e.high = QPointF(30, 90);
    e.low = QPointF(30, 40);
    const QRectF r = qv::kLineDoubleClickRect(e, 5);
    EXPECT_EQ(r, QRectF(27.5, 40, 5, 50));
    EXPECT_TRUE(r.contains(QPointF(29, 60)));
    EXPECT_FALSE(r.contains(QPointF(29, 95)));
}

// ---------------------------------------------------------------- range selection

TEST(KLineRange, RectanglesSelectWholeBars)
{
    // Level 4: bar i at 1 + 6i, 5 wide; 50 bars.
    const auto d = document(50, 4);
    struct Case {
        double x, w;
        quint64 location, length;
    };
    for (const Case& c : {Case{-40, 20, 0, 1},     // left of the first bar: the first
                          Case{-40, 70, 0, 5},     // from the first bar
                          Case{100, 2000, 16, 34}, // right of the last: up to the last
                          Case{62, 1, 9, 1},       // narrower than a bar: one bar
                          Case{63.5, 4, 10, 1},
                          Case{69, 0.2, 10, 1},    // a gap belongs to the bar on its left
                          Case{61, 12, 9, 3}})
        EXPECT_EQ(qv::kLineExtentRange(d, QRectF(c.x, 0, c.w, 100)), (qv::Range{c.location, c.length})) << c.x;
    EXPECT_FALSE(qv::kLineExtentRange(document(0, 4), QRectF(0, 0, 50, 10)).found());
}

TEST(KLineRange, ZoomLevelForTheSelectedBars)
{
    EXPECT_DOUBLE_EQ(qv::kLineExtentZoomLevel(600, 30), 8);  // pitch 18 <= 20
    EXPECT_DOUBLE_EQ(qv::kLineExtentZoomLevel(600, 700), 0); // nothing fits: the default level follows
    EXPECT_DOUBLE_EQ(qv::normaliseKLineLevel(qv::kLineExtentZoomLevel(600, 700)), 4);
    EXPECT_DOUBLE_EQ(qv::kLineExtentZoomLevel(600, 10), 10);
    EXPECT_DOUBLE_EQ(qv::kLineExtentZoomLevel(600, 0), 0);
}

TEST(KLineRange, CountSelectionsWithPreSelTimeAndMatchingDate)
{
    Records records;
    for (int i = 0; i < 20; ++i)
        records.push_back(bar(10, 11, 9, 10, QStringLiteral("2026-11-%1").arg(i + 1, 2, 10, QLatin1Char('0'))));
    struct Case {
        qsizetype n;
        const char* pre;
        const char* date;
        std::optional<std::pair<qsizetype, qsizetype>> sel;
    };
    const Case cases[] = {
        {5, "", "", std::pair<qsizetype, qsizetype>{15, 19}},
        {5, "3", "", std::pair<qsizetype, qsizetype>{12, 16}},
        {5, "16", "", std::pair<qsizetype, qsizetype>{15, 19}}, // more than c - n: unshifted
        {0, "", "", std::nullopt},
        {-2, "", "", std::nullopt},
        {21, "", "", std::nullopt},
        {4, "3", "20261110", std::pair<qsizetype, qsizetype>{6, 9}}, // 3 bars before the date
        {4, "30", "20261102", std::pair<qsizetype, qsizetype>{0, 3}}, // never before the first bar
        {4, "", "20261118", std::nullopt},                           // would run past the newest bar
        {4, "", "20261231", std::nullopt},                           // unknown date
    };
    for (const Case& c : cases) {
        const auto got = qv::kLineExtentKCount(records, c.n, QString::fromLatin1(c.pre), QString::fromLatin1(c.date));
        ASSERT_EQ(got.has_value(), c.sel.has_value()) << c.n << " " << c.pre << " " << c.date;
        if (got) {
            EXPECT_EQ(got->start, c.sel->first) << c.n << " " << c.pre << " " << c.date;
            EXPECT_EQ(got->end, c.sel->second) << c.n << " " << c.pre << " " << c.date;
        }
    }
    // A date with a time part matches on its first eight digits.
    records[7]->date = QStringLiteral("2026-11-08 09:30");
    EXPECT_EQ(qv::kLineExtentKCount(records, 2, QString(), QStringLiteral("20261108"))->start, 7);
}

TEST(KLineRange, MaskHandlesDragsAndReports)
{
    const QRectF band(100, -2, 60, 204);
    const auto h = qv::kLineExtentHandles(band);
    EXPECT_EQ(h.closeRect, QRectF(148, 175, 12, 12));
    EXPECT_EQ(h.areaLeft, QRectF(96, 96, 8, 8));
    EXPECT_EQ(h.areaRight, QRectF(156, 96, 8, 8));

    EXPECT_EQ(*qv::kLineExtentLeftDrag(band, 80), QRectF(80, -2, 80, 204));
    EXPECT_FALSE(qv::kLineExtentLeftDrag(band, 159.5)); // past the right edge: the drag ends
    EXPECT_EQ(*qv::kLineExtentRightDrag(band, 200), QRectF(100, -2, 100, 204));
    EXPECT_FALSE(qv::kLineExtentRightDrag(band, 100.5));

    const QRectF sel(100, 0, 60, 300);
    EXPECT_FALSE(qv::kLineExtentBandChanged(sel, sel));
    EXPECT_FALSE(qv::kLineExtentBandChanged(QRectF(101, 0, 59, 300), sel)); // a 1-point change
    EXPECT_TRUE(qv::kLineExtentBandChanged(QRectF(102, 0, 60, 300), sel));
    EXPECT_TRUE(qv::kLineExtentBandChanged(QRectF(100, 0, 62, 300), sel));

    // The band over the visible part of the selection.
    const auto pts = entries(10, qv::kLineBarGeometry(4));
    const auto b = qv::kLineExtentBand(qv::Range{22, 5}, qv::Range{20, 10}, pts, 200);
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, QRectF(2.5 + 12, -2, 24, 204));
    EXPECT_FALSE(qv::kLineExtentBand(qv::Range{2, 5}, qv::Range{20, 10}, pts, 200));
}

// ---------------------------------------------------------------- icons and tags

TEST(KLineInfoMines, IconsByKindAndSwitch)
{
    auto a = bar(10, 11, 9, 10), b = bar(10, 11, 9, 10), c = bar(10, 11, 9, 10);
    a->bulletinArr.append(std::make_shared<ChartBulletinVo>());
    a->dividendtArr.append(std::make_shared<ChartDividendVo>());
    b->splittArr = QList<std::shared_ptr<ChartDividendVo>>{std::make_shared<ChartDividendVo>()};
    b->repurchaseArr.append(std::make_shared<RepurchaseDataVo>());
    c->dividendtArr.append(std::make_shared<ChartDividendVo>());
    c->splittArr = QList<std::shared_ptr<ChartDividendVo>>{std::make_shared<ChartDividendVo>()};
    const Records visible{a, b, c};
    const auto pts = entries(3, qv::kLineBarGeometry(4));

    qv::KLineInfoMineSwitches all{true, true, true, true};
    auto icons = qv::kLineInfoMineIcons(visible, pts, 300, all);
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0].kind, 1); // the notice along the top
    EXPECT_EQ(icons[0].frame, QRectF(2.5 - 6, 300 - 14, 12, 12));
    EXPECT_EQ(icons[1].kind, 256); // the dividend along the bottom
    EXPECT_EQ(icons[1].frame, QRectF(2.5 - 6, 2, 12, 12));
    EXPECT_EQ(icons[2].kind, 4096 + 65536);
    EXPECT_EQ(icons[3].kind, 4352);
    EXPECT_EQ(qv::infoMineImageName(icons[3].kind, false), QStringLiteral("QVStock_K_coincide"));

    qv::KLineInfoMineSwitches splitOnly{false, false, true, false};
    icons = qv::kLineInfoMineIcons(visible, pts, 300, splitOnly);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[1].kind, 4096);
    EXPECT_EQ(icons[1].position, 1);
    qv::KLineInfoMineSwitches dividendOnly{false, true, false, false};
    icons = qv::kLineInfoMineIcons(visible, pts, 300, dividendOnly);
    EXPECT_EQ(icons.back().kind, 256);
    EXPECT_EQ(qv::infoMineImageName(icons.back().kind, false), QStringLiteral("QVStock_K_Dividend"));

    // Hit test: the last made first, only inside the two rows.
    icons = qv::kLineInfoMineIcons(visible, pts, 300, all);
    EXPECT_EQ(qv::kLineInfoMineAt(icons, QPointF(2, 290), 300, 500), 0);
    EXPECT_EQ(qv::kLineInfoMineAt(icons, QPointF(2, 8), 300, 500), 1);
    EXPECT_EQ(qv::kLineInfoMineAt(icons, QPointF(5, 8), 300, 500), 2);
    EXPECT_EQ(qv::kLineInfoMineAt(icons, QPointF(8.5, 8), 300, 500), 3);
    EXPECT_EQ(qv::kLineInfoMineAt(icons, QPointF(8.5, 150), 300, 500), -1);
    EXPECT_EQ(qv::kLineInfoMineAt(icons, QPointF(60, 8), 300, 500), -1);
    // A chart scrolled to its newest bars: the icons lie far right on the document, the rows span
    // the part in view.
    const std::vector<qv::KLineInfoMineIcon> far{{0, qv::kInfoMineBulletin, QRectF(1994, 286, 12, 12)},
                                                 {0, qv::kInfoMineDividend, QRectF(1994, 2, 12, 12)}};
    EXPECT_EQ(qv::kLineInfoMineAt(far, QPointF(2000, 290), 300, 500, 1600), 0);
    EXPECT_EQ(qv::kLineInfoMineAt(far, QPointF(2000, 8), 300, 500, 1600), 1);
    EXPECT_TRUE(qv::kLineInfoMineInTopRow(QPointF(2000, 290), 300, 500, 1600));
    EXPECT_EQ(qv::kLineInfoMineAt(far, QPointF(2000, 290), 300, 500, 1000), -1) << "outside the part in view";

    struct Name {
        qint64 kind;
        bool hover;
        const char* name;
    };
    for (const Name& n : {Name{1, false, "QVStock_K_Bulletin"}, Name{16, true, "QVStock_K_financial_hover"},
                          Name{4096, false, "QVStock_K_split"}, Name{65536, true, "QVStock_K_repurchase_hover"},
                          Name{272, true, "QVStock_K_coincide_hover"}})
        EXPECT_EQ(qv::infoMineImageName(n.kind, n.hover), QString::fromLatin1(n.name));
}

TEST(KLineTradeTags, SizedByZoomLevelUnderTheLowOrOverTheHigh)
{
    qv::KLineTradeTagEntry buy;
    buy.kind = 2;
    buy.anchor = QPointF(100.5, 60);
    qv::KLineTradeTagEntry sell = buy;
    sell.kind = 3;
    sell.anchor = QPointF(100.5, 90);
    EXPECT_DOUBLE_EQ(qv::kLineBarGeometry(10).tagSize, 31);
    EXPECT_DOUBLE_EQ(qv::kLineBarGeometry(3).tagSize, 9);
    EXPECT_EQ(qv::kLineTradeTagFrame(buy, 31), QRectF(85, 29, 31, 31)); // hangs below the low
    EXPECT_EQ(qv::kLineTradeTagFrame(buy, 9), QRectF(96, 51, 9, 9));
    EXPECT_EQ(qv::kLineTradeTagFrame(sell, 9), QRectF(96, 90, 9, 9)); // stands on the high
}

// ---------------------------------------------------------------- superimposed

TEST(KLineSuperimpose, CommonPercentageRange)
{
    // The chart's own security 100 to 105 on a base of 100; a superimposed one rose 20 %.
    Records s1{bar(50, 52, 49, 51), bar(51, 60, 50, 59)};
    std::vector<qv::KLineSuperimposeSeries> series(1);
    series[0].visible = s1;
    double maxV = 105, minV = 100;
    qv::kLineSuperimposeRange(maxV, minV, 100, series);
    EXPECT_DOUBLE_EQ(series[0].yClose, 50);
    EXPECT_NEAR(maxV, 120, 1e-9); // 1.2 x the base
    EXPECT_NEAR(minV, 98, 1e-9);  // the superimposed low of -2 %
    EXPECT_NEAR(series[0].maxValue, 60, 1e-9);
    EXPECT_NEAR(series[0].minValue, 49, 1e-9);

    // A base of 0: the start range 0..0 keeps only the superimposed percentages (scaled by 0).
    series.assign(1, {});
    series[0].visible = s1;
    maxV = 5;
    minV = 0;
    qv::kLineSuperimposeRange(maxV, minV, 0, series);
    EXPECT_DOUBLE_EQ(maxV, 0);
    EXPECT_DOUBLE_EQ(minV, 0);
    EXPECT_NEAR(series[0].maxValue, 60, 1e-9);

    // A superimposed security whose bars are placeholders or 0 adds nothing.
    auto empty = std::make_shared<KLineChartRecordEntity>();
    empty->emptyRecord = true;
    Records s2{empty, bar(0, 0, 0, 0)};
    series.assign(1, {});
    series[0].visible = s2;
    maxV = 105;
    minV = 100;
    qv::kLineSuperimposeRange(maxV, minV, 100, series);
    EXPECT_DOUBLE_EQ(maxV, 105);
    EXPECT_DOUBLE_EQ(minV, 100);
    EXPECT_TRUE(std::isfinite(series[0].maxValue));
}

TEST(KLineSuperimpose, HitsAndTheirTipsBoxes)
{
    const auto pts = entries(5, qv::kLineBarGeometry(4)); // bar 2 at x 14.5, low 40, high 80
    const std::vector<std::vector<qv::KLinePointEntry>> two{pts, pts};
    // An index and a share both hit: 161 + 199 points.
    auto hits = qv::kLineSuperimposeHits(two, {true, false}, 2, QPointF(14, 38), 5, 360);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_DOUBLE_EQ(hits[0].height, 161);
    EXPECT_DOUBLE_EQ(hits[1].height, 199);
    // A lower chart leaves the second without a box.
    hits = qv::kLineSuperimposeHits(two, {true, false}, 2, QPointF(14, 38), 5, 359);
    EXPECT_EQ(hits.size(), 1u);
    // Outside the bar's extent with its 4-point margin, or no bar: nothing.
    EXPECT_TRUE(qv::kLineSuperimposeHits(two, {true, false}, 2, QPointF(14, 35), 5, 1000).empty());
    EXPECT_TRUE(qv::kLineSuperimposeHits(two, {true, false}, 7, QPointF(14, 50), 5, 1000).empty());
    EXPECT_TRUE(qv::kLineSuperimposeHits(two, {true, false}, -1, QPointF(14, 50), 5, 1000).empty());

    hits = qv::kLineSuperimposeHits(two, {true, false}, 2, QPointF(14, 50), 5, 1000);
    auto frames = qv::kLineSuperimposeTipsFrames(hits, 300, 100, 1000);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], QRectF(305, 360 - 161, 130, 161)); // top at the boxes' total height
    EXPECT_EQ(frames[1], QRectF(305, 360 - 161 + 1 - 199, 130, 199));
    // Near the right edge the boxes go left of the pointer.
    frames = qv::kLineSuperimposeTipsFrames(hits, 900, 500, 1000);
    EXPECT_DOUBLE_EQ(frames[0].x(), 900 - 5 - 130);
    EXPECT_DOUBLE_EQ(frames[0].bottom(), 500);
}

// ---------------------------------------------------------------- marker

TEST(TradeMarker, ShapeByKindAndHeight)
{
    struct Case {
        qint64 kind;
        double h;
        qv::TradeMarkerShape::Style style;
        double d, s;
        bool letter;
        double size;
    };
    using S = qv::TradeMarkerShape;
    for (const Case& c : {Case{2, 16, S::Full, 11, 5, true, 10}, Case{3, 15, S::Full, 10, 5, false, 10},
                          Case{7, 15, S::Half, 10, 5, true, 10}, Case{2, 24, S::Full, 16, 8, true, 15},
                          Case{8, 30, S::Full, 20, 10, true, 20}, Case{0, 16, S::Dot, 0, 0, false, 10},
                          Case{-1, 16, S::None, 0, 0, false, 10}, Case{9, 16, S::None, 0, 0, false, 10}}) {
        const auto m = qv::tradeMarkerShape(c.kind, QSizeF(c.h, c.h));
        EXPECT_EQ(m.style, c.style) << c.kind << " " << c.h;
        if (c.style != S::Full && c.style != S::Half)
            continue;
        EXPECT_DOUBLE_EQ(m.circleDiameter, c.d) << c.kind << " " << c.h;
        EXPECT_DOUBLE_EQ(m.stem, c.s) << c.kind << " " << c.h;
        EXPECT_EQ(m.drawsLetter, c.letter) << c.kind << " " << c.h;
        EXPECT_DOUBLE_EQ(m.letterSize, c.size) << c.kind << " " << c.h;
    }
    // A buy's circle sits low with the pointer's tip at the top; kind 8 is drawn like a sell.
    const auto buy = qv::tradeMarkerShape(2, QSizeF(16, 16));
    EXPECT_EQ(buy.circle, QRectF(2.5, 1.75, 11, 11));
    EXPECT_EQ(buy.pointer.at(2), QPointF(8, 16));
    const auto t = qv::tradeMarkerShape(8, QSizeF(16, 16));
    EXPECT_FALSE(t.buy);
    EXPECT_EQ(t.letter, QStringLiteral("T"));
    EXPECT_EQ(t.pointer.at(2), QPointF(8, 0));
    EXPECT_DOUBLE_EQ(t.circle.y(), 16 - 1.75 - 11);

    EXPECT_EQ(qv::tradeMarkerFillName(8), QStringLiteral("#FD55C5"));
    EXPECT_EQ(qv::tradeMarkerFillName(2), QStringLiteral("kTheme_t_buy"));
    EXPECT_EQ(qv::tradeMarkerFillName(7), QStringLiteral("kTheme_t_sell"));
    EXPECT_EQ(qv::tradeMarkerFillName(4), QStringLiteral("#9EA9B8"));
    EXPECT_TRUE(qv::tradeMarkerFillName(9).isEmpty());
}

} // namespace klineinteractiontest

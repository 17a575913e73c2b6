// The five-day chart's picture after a reload: a reload that moves only part of the chart (a push
// on the newest minute, a new minute, an older day corrected) redraws only the columns it
// changes, and the result must be the picture a chart drawn afresh from the same data shows,
// pixel for pixel, in both skins.
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "indicator/painter/kLineRaster.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/WidgetProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <functional>
#include <random>

namespace fivedaypicturetest {

// Pixels of a partly painted picture (shown, over magenta) that differ from the whole picture
// inside the painted part, and pixels outside it that are not magenta any more.
template <typename Inside>
std::pair<qsizetype, qsizetype> fdpRegionDiff(const QImage& shown, const QImage& whole, Inside&& isInside)
{
    qsizetype inside = 0, outside = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (isInside(x, y))
                inside += shown.pixel(x, y) != whole.pixel(x, y);
            else
                outside += shown.pixel(x, y) != QColor(Qt::magenta).rgba();
        }
    return {inside, outside};
}


// Five days of 240 minutes around 10, the last day `lastDayMinutes` long.
std::shared_ptr<KLineChartEntity> fdpEntity(int lastDayMinutes)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("00700.HK"));
    model->setDataType(QStringLiteral("10000"));
    model->setMarketType(0);
    model->setStockType(3);
    model->setPreClosePrice(QStringLiteral("10"));
    entity->stockModel = model;
    entity->entityType = 1;
    for (int d = 0; d < 5; ++d) {
        auto day = std::make_shared<FiveDayTimeChartRecordEntity>();
        day->date = QStringLiteral("202612%1").arg(10 + d);
        day->yClose = QStringLiteral("10");
        const int minutes = d == 4 ? lastDayMinutes : 240;
        for (int i = 0; i < minutes; ++i) {
            auto r = std::make_shared<TimeChartRecordEntity>();
            r->price = QString::number(10 + 0.3 * std::sin((i + d * 11) / 7.0), 'f', 2);
            r->avgPrice = QString::number(10 + 0.1 * std::sin((i + d * 11) / 15.0), 'f', 3);
            r->volume = QString::number(1000 + (i * 53) % 900);
            r->date = QStringLiteral("12-%1 %2").arg(10 + d).arg(i);
            day->records << r;
        }
        entity->fiveDayRecords << day;
    }
    return entity;
}

std::shared_ptr<TimeChartRecordEntity> fdpRecord(const KLineChartEntity& e, int day, int minute)
{
    return e.fiveDayRecords[day]->records[minute];
}

struct PictureCase {
    const char* what;
    int lastDayMinutes;
    std::function<void(KLineChartEntity&)> change;
    // Where the redraw may start at the earliest and must start at the latest (the left margin
    // is 54 points: a rescale redraws from there).
    int earliest, latest;
};

// How many pixels two pictures differ in, and the first of them.
struct PictureDiff {
    qsizetype count = 0;
    QPoint first{-1, -1};
};
PictureDiff fdpDiff(const QImage& a, const QImage& b)
{
    PictureDiff d;
    if (a.size() != b.size()) {
        d.count = -1;
        return d;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && d.count++ == 0)
                d.first = QPoint(x, y);
    return d;
}

TEST(FiveDayChartPicture, APartialRedrawShowsWhatAFreshChartShows)
{
    UserModel::resetForTesting();
    const PictureCase cases[] = {
        {"newest minute's price moved", 180, [](KLineChartEntity& e) { fdpRecord(e, 4, 179)->price = "10.07"; }, 700, 800},
        {"newest minute's volume grew", 180, [](KLineChartEntity& e) { fdpRecord(e, 4, 179)->volume = "1500"; }, 700, 800},
        {"a new minute", 180,
         [](KLineChartEntity& e) {
             const auto& last = *fdpRecord(e, 4, 179);
             auto r = std::make_shared<TimeChartRecordEntity>();
             r->price = "9.95";
             r->avgPrice = last.avgPrice;
             r->volume = "700";
             r->date = last.date + "+";
             e.fiveDayRecords[4]->records << r;
         },
         700, 800},
        {"an older day's minute corrected", 180, [](KLineChartEntity& e) { fdpRecord(e, 2, 100)->price = "10.12"; }, 300, 500},
        {"a full last day's final minute", 240, [](KLineChartEntity& e) { fdpRecord(e, 4, 239)->price = "9.93"; }, 780, 900},
        {"the scale widened", 180, [](KLineChartEntity& e) { fdpRecord(e, 4, 179)->price = "11.50"; }, 0, 60},
    };
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, 1}) {
        qvtest::useSkin(skin);
        for (const PictureCase& c : cases) {
            QVFiveDayTimeChart updated, fresh;
            for (QVFiveDayTimeChart* chart : {&updated, &fresh}) {
                chart->resize(900, 480);
                chart->show();
            }
            updated.drawFiveDayTimeChart(fdpEntity(c.lastDayMinutes), true, true);
            (void)qvtest::renderWidget(updated);
            c.change(*updated.timeChartEntity());
            updated.reloadData();
            const QImage partial = qvtest::renderWidget(updated);
            EXPECT_GE(updated.pictureRedrawnFrom(), c.earliest) << c.what;
            EXPECT_LE(updated.pictureRedrawnFrom(), c.latest) << c.what;

            auto same = fdpEntity(c.lastDayMinutes);
            c.change(*same);
            fresh.drawFiveDayTimeChart(same, true, true);
            const QImage whole = qvtest::renderWidget(fresh);

            ASSERT_EQ(partial.size(), whole.size());
            qsizetype differing = 0;
            QPoint first(-1, -1);
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    if (partial.pixel(x, y) != whole.pixel(x, y) && differing++ == 0)
                        first = QPoint(x, y);
            EXPECT_EQ(differing, 0) << c.what << " (skin " << skin << "), first at " << first.x() << ","
                                    << first.y();
        }
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// One chart kept through a run of changes: its cached pictures (grid and bars, and the area and
// lines over them) must follow each change, so that it shows what a chart drawn afresh in the
// same state shows.
TEST(FiveDayChartPicture, TheCachedPicturesFollowWhatChangesThem)
{
    UserModel::resetForTesting();
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    struct State {
        int skin = QVSkinThemeManager::kWhiteSkinID;
        QSize size{900, 480};
        bool needVol = true;
        bool superimposed = false;
    };
    struct Step {
        const char* what;
        std::function<void(KLineChartEntity&, State&)> change;
    };
    const auto superimposed = [] {
        auto other = fdpEntity(240);
        other->stockModel->setSecurityCode(QStringLiteral("00005.HK"));
        for (const auto& day : other->fiveDayRecords)
            for (const auto& r : day->records)
                r->price = QString::number(20 - r->price.toDouble(), 'f', 2);
        return QVKlineTimeDrawObj::klineTimeDrawObjWithStock(other);
    }();
    const Step steps[] = {
        {"a new high rescales the prices", [](KLineChartEntity& e, State&) { fdpRecord(e, 4, 179)->price = "11.50"; }},
        // A push on a picture whose layer the rescale left to the paints, then one on the layer.
        {"a push after the rescale", [](KLineChartEntity& e, State&) { fdpRecord(e, 4, 179)->price = "11.45"; }},
        {"another push", [](KLineChartEntity& e, State&) { fdpRecord(e, 4, 179)->volume = "1890"; }},
        {"the scale narrows again", [](KLineChartEntity& e, State&) { fdpRecord(e, 4, 179)->price = "10.01"; }},
        {"a new low on an older day", [](KLineChartEntity& e, State&) { fdpRecord(e, 1, 30)->price = "9.20"; }},
        {"an older day's volume sets a new volume scale",
         [](KLineChartEntity& e, State&) { fdpRecord(e, 0, 10)->volume = "9000"; }},
        {"the skin changes", [](KLineChartEntity&, State& s) { s.skin = 1; }},
        {"the prices rescale in the other skin", [](KLineChartEntity& e, State&) { fdpRecord(e, 4, 179)->price = "8.70"; }},
        {"the chart grows", [](KLineChartEntity&, State& s) { s.size = QSize(1100, 560); }},
        {"the chart shrinks", [](KLineChartEntity&, State& s) { s.size = QSize(700, 400); }},
        {"the volume area goes", [](KLineChartEntity&, State& s) { s.needVol = false; }},
        {"the volume area comes back", [](KLineChartEntity&, State& s) { s.needVol = true; }},
        {"a superimposed stock", [](KLineChartEntity&, State& s) { s.superimposed = true; }},
        {"the skin changes back", [](KLineChartEntity&, State& s) { s.skin = QVSkinThemeManager::kWhiteSkinID; }},
    };
    const auto apply = [&](QVFiveDayTimeChart& chart, const std::shared_ptr<KLineChartEntity>& entity, const State& s) {
        if (s.superimposed && chart.arrSuperimpose().isEmpty())
            chart.setArrSuperimpose({superimposed});
        chart.resize(s.size);
        chart.drawFiveDayTimeChart(entity, s.needVol, true);
    };
    QVFiveDayTimeChart kept;
    kept.show();
    auto entity = fdpEntity(180);
    State state;
    apply(kept, entity, state);
    (void)qvtest::renderWidget(kept);
    for (size_t n = 0; n < std::size(steps); ++n) {
        const Step& step = steps[n];
        const int skinBefore = state.skin;
        step.change(*entity, state);
        if (state.skin != skinBefore)
            qvtest::useSkin(state.skin);
        apply(kept, entity, state);
        const QImage updated = qvtest::renderWidget(kept);
        // The first paint after a change may draw straight into its target and the next one
        // from the layer it then draws: both show the same.
        const PictureDiff repainted = fdpDiff(updated, qvtest::renderWidget(kept));
        EXPECT_EQ(repainted.count, 0) << step.what << " (painted again), first at " << repainted.first.x() << ","
                                      << repainted.first.y();

        QVFiveDayTimeChart fresh;
        fresh.show();
        // The same data: every change so far made to new days.
        auto same = fdpEntity(180);
        for (size_t k = 0; k <= n; ++k) {
            State ignored;
            steps[k].change(*same, ignored);
        }
        apply(fresh, same, state);
        const PictureDiff diff = fdpDiff(updated, qvtest::renderWidget(fresh));
        EXPECT_EQ(diff.count, 0) << step.what << ", first at " << diff.first.x() << "," << diff.first.y();
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// The chart drawn as part of a window (at an offset in the window's picture) and over part of
// itself only (a paint of a region), on the first paint after a new scale (straight into the
// target) and on the next one (from the layer): the window shows the chart's own picture where
// the chart is, and a partial paint changes nothing outside its region.
TEST(FiveDayChartPicture, APaintInsideAWindowOrOfARegionShowsTheChartsPicture)
{
    UserModel::resetForTesting();
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QWidget window;
    window.resize(1000, 560);
    auto* chart = new QVFiveDayTimeChart(&window);
    chart->setGeometry(37, 21, 900, 480);
    window.show();
    auto entity = fdpEntity(180);
    chart->drawFiveDayTimeChart(entity, true, true);
    (void)qvtest::renderWidget(*chart);
    const auto rescale = [&](const char* price) {
        fdpRecord(*entity, 4, 179)->price = price;
        chart->reloadData();
    };
    const auto inWindow = [&] {
        QImage shot(window.size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        window.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        return shot.copy(chart->geometry()).convertToFormat(QImage::Format_ARGB32);
    };
    const QRect part(120, 40, 300, 200);
    const auto ofPart = [&] {
        QImage partial(chart->size(), QImage::Format_ARGB32_Premultiplied);
        partial.fill(Qt::magenta);
        chart->render(&partial, part.topLeft(), QRegion(part), QWidget::DrawChildren);
        return partial.convertToFormat(QImage::Format_ARGB32);
    };

    rescale("11.50");
    int direct = chart->directPaintCount();
    const QImage first = inWindow();
    EXPECT_EQ(chart->directPaintCount(), direct + 1) << "the first paint goes straight into the window's picture";
    const QImage own = qvtest::renderWidget(*chart);
    PictureDiff d = fdpDiff(first, own);
    EXPECT_EQ(d.count, 0) << "first paint in the window, first at " << d.first.x() << "," << d.first.y();
    d = fdpDiff(inWindow(), own);
    EXPECT_EQ(d.count, 0) << "later paint in the window, first at " << d.first.x() << "," << d.first.y();

    for (const char* price : {"8.40", "11.70"}) {
        rescale(price);
        direct = chart->directPaintCount();
        const QImage partial = ofPart();
        EXPECT_EQ(chart->directPaintCount(), direct + 1) << price << ": the first paint goes straight into the picture";
        const QImage whole = qvtest::renderWidget(*chart);
        // The next paint of the region is the layer's.
        const QImage again = ofPart();
        for (const QImage* shown : {&partial, &again}) {
            const auto [inside, outside] = fdpRegionDiff(*shown, whole, [&](int x, int y) { return part.contains(x, y); });
            EXPECT_EQ(inside, 0) << price << (shown == &partial ? " first paint" : " later paint");
            EXPECT_EQ(outside, 0) << price << (shown == &partial ? " first paint" : " later paint");
        }
    }
}

// Rescales one after another, each painted once straight into its target and none followed by a
// turn of the event loop (so the kept pictures are never drawn for them), then pushes on the last
// scale: the push redraws only what it changes, and every paint shows what a chart drawn afresh
// from the same data shows.
TEST(FiveDayChartPicture, APushAfterRescalesPaintedStraightRedrawsOnlyItsColumns)
{
    UserModel::resetForTesting();
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, 1}) {
        qvtest::useSkin(skin);
        QVFiveDayTimeChart kept;
        kept.resize(900, 480);
        kept.show();
        auto entity = fdpEntity(180);
        kept.drawFiveDayTimeChart(entity, true, true);
        (void)qvtest::renderWidget(kept);
        // The scale follows an older day's minute; the pushes move the newest one inside it.
        struct Step {
            const char* what;
            int day, minute;
            const char* price;
            const char* volume;
            bool partial;
        };
        const Step steps[] = {
            {"a new high", 2, 100, "11.50", nullptr, false},
            {"a new low", 2, 100, "8.40", nullptr, false},
            {"a new high again", 2, 100, "11.70", nullptr, false},
            {"a push on that scale", 4, 179, "10.07", nullptr, true},
            {"the volume grows", 4, 179, nullptr, "1500", true},
        };
        for (const Step& step : steps) {
            if (step.price)
                fdpRecord(*entity, step.day, step.minute)->price = step.price;
            if (step.volume)
                fdpRecord(*entity, step.day, step.minute)->volume = step.volume;
            const int direct = kept.directPaintCount();
            kept.reloadData();
            if (step.partial)
                EXPECT_GE(kept.pictureRedrawnFrom(), 700) << step.what;
            const QImage shown = qvtest::renderWidget(kept);
            if (!step.partial)
                EXPECT_EQ(kept.directPaintCount(), direct + 1) << step.what << ": straight into the target";

            QVFiveDayTimeChart fresh;
            fresh.resize(900, 480);
            fresh.show();
            auto same = fdpEntity(180);
            for (const auto& [day, minute] : {std::pair{2, 100}, std::pair{4, 179}}) {
                fdpRecord(*same, day, minute)->price = fdpRecord(*entity, day, minute)->price;
                fdpRecord(*same, day, minute)->volume = fdpRecord(*entity, day, minute)->volume;
            }
            fresh.drawFiveDayTimeChart(same, true, true);
            const PictureDiff diff = fdpDiff(shown, qvtest::renderWidget(fresh));
            EXPECT_EQ(diff.count, 0) << step.what << " (skin " << skin << "), first at " << diff.first.x() << ","
                                     << diff.first.y();
        }
        const PictureDiff again = fdpDiff(qvtest::renderWidget(kept), qvtest::renderWidget(kept));
        EXPECT_EQ(again.count, 0) << "painted again (skin " << skin << ")";
    }
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

// A paint of a region of several rectangles, on the first paint after a new scale (the rows
// written straight, lines drawn per rectangle) and on the next one (from the layer): inside the
// region the chart's own picture, outside nothing changed.
TEST(FiveDayChartPicture, APaintOfSeveralRectanglesShowsTheChartsPictureInsideThemOnly)
{
    UserModel::resetForTesting();
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVFiveDayTimeChart chart;
    chart.resize(900, 480);
    chart.show();
    auto entity = fdpEntity(180);
    chart.drawFiveDayTimeChart(entity, true, true);
    (void)qvtest::renderWidget(chart);
    // Rectangles meeting edge to edge, one across the price lines' steepest parts, one a single
    // column and one a single row.
    QRegion region(QRect(60, 30, 211, 150));
    region += QRect(271, 30, 90, 300);
    region += QRect(500, 0, 1, 480);
    region += QRect(0, 250, 900, 1);
    ASSERT_GT(region.rectCount(), 2);
    const QRect bounds = region.boundingRect();
    for (const char* price : {"11.50", "8.40"}) {
        fdpRecord(*entity, 4, 179)->price = price;
        chart.reloadData();
        const auto ofRegion = [&] {
            QImage partial(chart.size(), QImage::Format_ARGB32_Premultiplied);
            partial.fill(Qt::magenta);
            chart.render(&partial, bounds.topLeft(), region.translated(-bounds.topLeft()), QWidget::DrawChildren);
            return partial.convertToFormat(QImage::Format_ARGB32);
        };
        const int direct = chart.directPaintCount();
        const QImage first = ofRegion();
        EXPECT_EQ(chart.directPaintCount(), direct + 1) << price;
        const QImage later = ofRegion();
        const QImage whole = qvtest::renderWidget(chart);
        for (const QImage* shown : {&first, &later}) {
            const auto [inside, outside] =
                fdpRegionDiff(*shown, whole, [&](int x, int y) { return region.contains(QPoint(x, y)); });
            EXPECT_EQ(inside, 0) << price << (shown == &first ? " first paint" : " later paint");
            EXPECT_EQ(outside, 0) << price << (shown == &first ? " first paint" : " later paint");
        }
    }
}

// The chart's lines are drawn in pieces (a paint's rectangles, the columns a push changes) that
// must give the pixels of one stroke: lines crossing the pieces' edges at every slope, points
// between pixels and on them, going back, straight across and up, partly off the picture.
TEST(FiveDayChartPicture, ALineDrawnInPiecesIsTheLineDrawnWhole)
{
    constexpr int kW = 160, kH = 120;
    std::vector<QPolygonF> lines = {
        QPolygonF({{-20, 30}, {40.5, 30.5}, {41, 110}, {41.3, 2}, {90, 60}, {200, 70}}),
        QPolygonF({{3.25, 100}, {50, 99.5}, {50.75, 20.125}, {120, 21}, {119, 90}, {155.5, 5}}),
        QPolygonF({{10, 10}, {10, 100}, {150, 100}, {80, -30}}),
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    QPolygonF walk;
    for (double x = 0; x < kW; x += 0.2 + u(rng))
        walk << QPointF(x, 5 + u(rng) * 110);
    lines.push_back(walk);
    const QColor colour(30, 110, 240);
    const auto draw = [&](const std::vector<QRect>& pieces) {
        QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgb(250, 250, 250));
        for (const QRect& piece : pieces)
            qv::kline::RasterTarget::ofPixels(image.bits(), image.bytesPerLine(), piece)
                .strokeThinExact(lines.data(), qsizetype(lines.size()), colour, 1.0);
        return image;
    };
    const QImage whole = draw({QRect(0, 0, kW, kH)});
    const struct {
        const char* what;
        std::vector<QRect> pieces;
    } cases[] = {
        {"columns", {QRect(0, 0, 41, kH), QRect(41, 0, 9, kH), QRect(50, 0, 1, kH), QRect(51, 0, 109, kH)}},
        {"rows", {QRect(0, 0, kW, 30), QRect(0, 30, kW, 1), QRect(0, 31, kW, 89)}},
        {"a grid of rectangles", {QRect(0, 0, 80, 60), QRect(80, 0, 80, 60), QRect(0, 60, 80, 60), QRect(80, 60, 80, 60)}},
        {"from a column on over the rest", {QRect(0, 0, 97, kH), QRect(97, 0, 63, kH)}},
    };
    for (const auto& c : cases) {
        const PictureDiff d = fdpDiff(draw(c.pieces), whole);
        EXPECT_EQ(d.count, 0) << c.what << ", first at " << d.first.x() << "," << d.first.y();
    }
    // Each piece draws only inside itself.
    const QImage one = draw({QRect(40, 20, 30, 50)});
    qsizetype outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!QRect(40, 20, 30, 50).contains(x, y))
                outside += one.pixel(x, y) != qRgb(250, 250, 250);
    EXPECT_EQ(outside, 0);
}

} // namespace fivedaypicturetest

// The series painter's line indicators, primitives, SAR dots and analysis series, painted and
// probed; the hand-over of points from another thread and the view wrapper.
#include "indicator/painter/kLineView.h"
#include "tests/indicator/KLineShot.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

using kline_test::elements;
using kline_test::shoot;

using kline_test::kNone;
// Tests that loop over these switch the skin first and look up their expected colours afterwards,
// because a colour fetched earlier would belong to the previous skin.
const int kLineSkins[] = {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID};

// An element of a line indicator: one point per line at x, then the position and separator type.
QVariantList lineElement(double x, std::initializer_list<double> ys, qint64 sepType = 0)
{
    // The points come first, in line order, and the separator type comes last. The length
    // therefore depends on the number of lines: {10, 15} gives four entries, while a single-line
    // indicator such as HV gets three.
    QVariantList el;
    for (double y : ys)
        el.append(QPointF(x, y));
    el.append(qint64(7));
    el.append(sepType);
    return el;
}

// Looked up on each call rather than kept in a constant, so the result follows the skin that is in
// use when a probe is checked.
QColor grid()
{
    return qvtest::skinColor("kTheme_l_kgrid_split");
}

class KLineLines : public testing::Test {
protected:
    // Runs after a failed ASSERT as well, so a test that stops while the dark skin is set does not
    // pass it on to the next one. Only the skin is put back: settings switches are not, so a test
    // has to set each switch its lines depend on.
    void TearDown() override { qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

// Positions are in the painter's points with y pointing up, the same coordinates the elements use,
// so a probe can be worked out directly from the element values.
struct LineProbe {
    double x, y;
    int line; // the line whose colour is expected; -1 the background, -2 the separator colour
};

// One picture to paint and the places to check in it. The order of the lines ties the fields
// together: the n-th y of an element, the n-th entry of colours and a probe's line number n mean
// the same line.
struct LineCase {
    const char* what;
    qint64 drawingType;
    const char* key;
    // Applied before painting. Each case lists the switches of its indicator's lines, on or off,
    // since an earlier case with the same key may have left them in another state.
    std::vector<std::pair<const char*, bool>> switches;
    std::vector<const char*> colours;
    std::vector<QVariantList> elements;
    std::vector<LineProbe> probes;
};

TEST_F(KLineLines, TheLineIndicatorFamily)
{
    // Twenty bars at x = 1, 3, ... 39, the first thirteen without a value. The fourteenth (i = 13)
    // is at x = 27, so x = 26 must still be background and x = 33 must be on the line. The first
    // bar alone carries a separator, to show that a bar without a value keeps it.
    std::vector<QVariantList> cci14;
    for (int i = 0; i < 20; ++i)
        cci14.push_back(lineElement(1 + 2 * i, {i < 13 ? kNone : 20.0}, i == 0 ? 1 : 0));
    // Most probes sit between two points of equal y, where a joined line has to pass. In the case
    // with an empty middle value, the line from (5, 10) to (25, 30) must cross (15, 20).
    // Separators are probed at y = 35, above the lines of those cases, so that a line cannot be
    // taken for a separator. The points at y 0 and 40 are probed 0.2 inside the edge, because half
    // of the stroke falls outside the picture.
    const LineCase cases[] = {
        {"SYL without a stock ratio draws neither line (guard); the separators stay",
         116,
         "市盈率ᵀᵀᴹ",
         {{"haveSYL", true}, {"haveIndustrySYL", true}},
         {"sylColor", "industrySYLColor"},
         {lineElement(5, {kNone, 20}, 1), lineElement(15, {kNone, 20}), lineElement(35, {kNone, 20})},
         {{10, 20, -1}, {25, 20, -1}, {5, 35, -2}}},
        {"SYL off and the industry on: the industry line is drawn while the stock has points",
         116,
         "市盈率ᵀᵀᴹ",
         {{"haveSYL", false}, {"haveIndustrySYL", true}},
         {"sylColor", "industrySYLColor"},
         {lineElement(5, {10, 20}), lineElement(35, {10, 20})},
         {{20, 10, -1}, {20, 20, 1}}},
        {"ATR without TR draws the ATR line (no guard)",
         119,
         "ATR",
         {{"haveTR", true}, {"haveATR", true}},
         {"trColor", "ATRColor"},
         {lineElement(5, {kNone, 20}), lineElement(35, {kNone, 20})},
         {{20, 20, 1}}},
        {"CCI with period 14 begins at the fourteenth bar; the first bars keep their separators",
         105,
         "CCI",
         {{"haveCCI", true}},
         {"cciColor"},
         cci14,
         {{26, 20, -1}, {33, 20, 0}, {1, 35, -2}}},
        {"an empty value in the middle is joined straight across",
         105,
         "CCI",
         {{"haveCCI", true}},
         {"cciColor"},
         {lineElement(5, {10}), lineElement(15, {kNone}), lineElement(25, {30}), lineElement(35, {30})},
         {{15, 20, 0}, {30, 30, 0}}},
        {"a four-entry element ends DMI: no line at all",
         107,
         "DMI",
         {{"havePDI", true}, {"haveMDI", true}, {"haveADX", true}, {"haveADXR", true}},
         {"pdiColor", "mdiColor", "adxColor", "adxrColor"},
         {lineElement(5, {10, 15, 20, 25}, 1), lineElement(15, {10, 15, 20, 25}), lineElement(25, {10, 15}),
          lineElement(35, {10, 15, 20, 25})},
         {{10, 10, -1}, {10, 20, -1}, {5, 35, -2}}},
        {"DMI: four lines, each drawn by itself",
         107,
         "DMI",
         {{"havePDI", true}, {"haveMDI", false}, {"haveADX", true}, {"haveADXR", true}},
         {"pdiColor", "mdiColor", "adxColor", "adxrColor"},
         {lineElement(5, {kNone, 15, 20, 30}), lineElement(35, {kNone, 15, 20, 30})},
         {{20, 15, -1}, {20, 20, 2}, {20, 30, 3}}},
        {"points at y 0 and at the painter's height are drawn",
         105,
         "CCI",
         {{"haveCCI", true}},
         {"cciColor"},
         {lineElement(5, {0}), lineElement(15, {0}), lineElement(25, {40}), lineElement(35, {40})},
         {{10, 0.2, 0}, {30, 39.8, 0}}},
        {"all switches off: only the separator lines",
         104,
         "ARBR",
         {{"haveAR", false}, {"haveBR", false}},
         {"arColor", "brColor"},
         {lineElement(5, {10, 20}, 1), lineElement(35, {10, 20})},
         {{20, 10, -1}, {20, 20, -1}, {5, 35, -2}}},
        {"HV reads the separator type from the element's last entry",
         120,
         "HV",
         {{"haveHV", true}},
         {"HVColor"},
         {lineElement(5, {10}, 1), lineElement(35, {10}, 0)},
         {{20, 10, 0}, {5, 35, -2}, {35, 35, -1}}},
    };
    for (int skin : kLineSkins) {
        qvtest::useSkin(skin);
        for (const LineCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " (" + kline_test::skinName(skin).toStdString() + ")");
            // The settings are shared by key and not held by the painter, so they must be in place
            // before the picture is taken.
            for (const auto& [name, on] : c.switches)
                kline_test::setSwitch(c.key, name, on);
            kLine line;
            line.setDrawingType(c.drawingType);
            line.setChartType(5);
            QVariantList points;
            // The QVariant wrapper keeps the element as one nested entry. Appending the list
            // itself would select QList's overload that joins lists, and the points would arrive
            // flattened, with no element borders.
            for (const QVariantList& el : c.elements)
                points.append(QVariant(el));
            line.setPoints(points);
            // c refers into the array, so &c - cases is the index of the case. Together with the
            // skin name it gives each picture a name of its own.
            const auto shot = shoot(line, 40, 40, QStringLiteral("kline_lines_%1_%2").arg(&c - cases).arg(
                                                      kline_test::skinName(skin)));
            for (const LineProbe& pr : c.probes) {
                // The negative markers are sorted out first, so colours is indexed only with a
                // real line number.
                const QColor expected = pr.line == -1   ? kline_test::background()
                                        : pr.line == -2 ? grid()
                                                        : kline_test::settingColor(line, c.key, c.colours[pr.line]);
                EXPECT_TRUE(shot.colorAt(pr.x, pr.y, expected, 40)) << "line " << pr.line;
            }
        }
    }
}

// A flat list of points, as the polyline, the barriers and the analysis line take it. Drawing
// types that need several values per bar get nested lists from elements() instead.
QVariantList plain(std::initializer_list<QPointF> points)
{
    QVariantList out;
    for (const QPointF& p : points)
        out.append(p);
    return out;
}

TEST_F(KLineLines, PolylineLeavesOutPointsOutsideTheHeight)
{
    for (int skin : kLineSkins) {
        qvtest::useSkin(skin);
        SCOPED_TRACE(kline_test::skinName(skin).toStdString());
        const QColor colour = qvtest::skinColor("kTheme_main_rise");
        kLine line;
        line.setDrawingType(kLine::kPlainLine);
        line.setColor(colour);
        // Only (10, 10) and (30, 20) survive: -1 is below the painter, 45 is above its height of
        // 40, and the middle point has no value. The two are joined directly, so the line passes
        // (20, 15).
        line.setPoints(plain({{0, -1}, {10, 10}, {20, kNone}, {30, 20}, {40, 45}}));
        auto shot = shoot(line, 50, 40);
        EXPECT_TRUE(qvtest::lineColorIn(shot.image, QRect(shot.at(20, 15.5), QSize(2, 8)), colour))
            << "the segment from 10 to 20";
        // Just before the last kept point, to show that the segment runs all the way to x = 30.
        EXPECT_TRUE(qvtest::lineColorIn(shot.image, QRect(shot.at(29.75, 20), QSize(2, 1)), colour));
        // This is the middle of the segment that would appear if (0, -1) were kept: y = (-1 + 10)
        // / 2 = 4.5. The next probe does the same for (30, 20) to (40, 45), whose middle is (35,
        // 32.5).
        EXPECT_TRUE(shot.colorAt(5, 4.5, kline_test::background())) << "no segment from the point below 0";
        EXPECT_TRUE(shot.colorAt(35, 32.5, kline_test::background())) << "no segment to the point above the height";

        // 100.6 high: a point at 100.9 is kept, one at 101 left out.
        for (double peak : {100.9, 101.0}) {
            SCOPED_TRACE(peak);
            // Both peaks are above the height of 100.6, yet the first must be kept, so the cut-off
            // is not the exact height. A plain comparison of y with the height would drop 100.9
            // too.
            line.setPoints(plain({{10, 50}, {20, peak}, {30, 50}}));
            shot = shoot(line, 40, 100.6);
            const bool kept = peak < 101;
            // For a peak of 100.9 this is 50 + 50.9 / 2 = 75.45 at x = 15.
            const double onRise = 50 + (peak - 50) / 2; // the middle of the first segment
            EXPECT_TRUE(shot.colorAt(15, onRise, kept ? colour : kline_test::background(), 60));
            // The opposite check: without the peak the two feet are joined straight across at y =
            // 50, so the colour shows here exactly when the rise is missing.
            EXPECT_TRUE(shot.colorAt(20, 50, kept ? kline_test::background() : colour, 60));
        }
    }
}

TEST_F(KLineLines, BarrierLinesAndDashesOfEightPoints)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    const QColor colour = qvtest::skinColor("kTheme_main_fall");
    // Qt measures a pen's dash pattern in units of the pen width. The dashes must stay eight
    // points long at both widths, so a pattern that ignored the width would pass at 1 and come out
    // doubled at 2.
    for (double width : {1.0, 2.0}) {
        SCOPED_TRACE(width);
        kLine line;
        line.setDrawingType(kLine::kHorizontalBarriers);
        line.setIsDash(true);
        line.setLineWidth(width);
        line.setColor(colour);
        // One point is enough for a barrier: only its y matters here, and the line starts at the
        // painter's left edge.
        line.setPoints(plain({{0, 10}}));
        const auto shot = shoot(line, 40, 20, QStringLiteral("kline_dashes_%1").arg(width));
        for (int x = 0; x < 40; ++x) {
            // Integer division numbers the eight-point stretches, and the even ones are drawn: x =
            // 7 is in stretch 0, x = 8 in stretch 1 (a gap), x = 39 in stretch 4. Probing at x +
            // 0.5 keeps clear of the exact borders between them.
            const bool drawn = (x / 8) % 2 == 0; // 0-8, 16-24, 32-40
            EXPECT_TRUE(shot.colorAt(x + 0.5, 10, drawn ? colour : kline_test::background())) << "x " << x;
        }
    }
    // The same three points across (124) and up (123) the whole painter.
    for (qint64 type : {kLine::kHorizontalBarriers, kLine::kVerticalBarriers}) {
        SCOPED_TRACE(type);
        kLine line;
        line.setDrawingType(type);
        line.setColor(colour);
        line.setPoints(plain({{10, 5}, {20, 10}, {30, 15}}));
        const auto shot = shoot(line, 40, 20);
        const bool across = type == kLine::kHorizontalBarriers;
        const QColor bg = kline_test::background();
        // The probes are 0.2 from the edges and far from the given points, so they show that a
        // barrier spans the painter and does not merely join or mark its points. Each probe is on
        // a line of one type and on bare background for the other.
        EXPECT_TRUE(shot.colorAt(0.2, 5, across ? colour : bg));
        EXPECT_TRUE(shot.colorAt(39.8, 15, across ? colour : bg));
        EXPECT_TRUE(shot.colorAt(10, 0.2, across ? bg : colour));
        EXPECT_TRUE(shot.colorAt(30, 19.8, across ? bg : colour));
    }
}

TEST_F(KLineLines, OutlinedRectangleIsInsetByHalfAPoint)
{
    for (int skin : kLineSkins) {
        qvtest::useSkin(skin);
        SCOPED_TRACE(kline_test::skinName(skin).toStdString());
        const QColor stroke = qvtest::skinColor("kTheme_main_rise");
        const QColor inside = qvtest::skinColor("kTheme_kmain_bg2");
        kLine line;
        line.setDrawingType(-1); // paints nothing by itself
        line.setBackgroundColor(inside);
        // The callback draws with the shot's own painter. The rectangle (0, 0, 10 x 6) gets centre
        // lines at 0.5 and 9.5 across and at 0.5 and 5.5 up, which the probes below follow.
        const auto shot = shoot(line, 20, 10, {}, [&](QPainter& p) {
            line.drawRectangle(p, QRectF(0, 0, 10, 6), stroke, false);
        });
        EXPECT_TRUE(shot.colorAt(5, 3, inside));
        EXPECT_TRUE(shot.colorAt(0.5, 3, stroke));
        EXPECT_TRUE(shot.colorAt(9.5, 3, stroke));
        EXPECT_TRUE(shot.colorAt(5, 5.5, stroke));
        EXPECT_TRUE(shot.colorAt(5, 0.5, stroke));
        // Inside the rectangle that was passed in but outside the inset outline. A stroke centred
        // on the rectangle's own edge would colour this strip.
        EXPECT_TRUE(shot.colorAt(0.1, 3, kline_test::background()));
        EXPECT_TRUE(shot.colorAt(5, 5.9, kline_test::background()));
        EXPECT_TRUE(shot.colorAt(9.9, 3, kline_test::background()));
    }
}

// On a screen of one pixel per point the half-point outline is the pixel under its centre line at
// the colour's full strength, in both skins (anti-aliased it read at half strength over two pixels).
TEST_F(KLineLines, OutlinedRectangleOnOnePixelPerPointIsOnePixelAtFullStrength)
{
    for (int skin : kLineSkins) {
        qvtest::useSkin(skin);
        SCOPED_TRACE(kline_test::skinName(skin).toStdString());
        const QColor stroke = qvtest::skinColor("kTheme_main_rise");
        const QColor inside = qvtest::skinColor("kTheme_kmain_bg2");
        kLine line;
        line.setDrawingType(-1);
        line.setBackgroundColor(inside);
        // The trailing 1.0 asks for one pixel per point, where a half-point line cannot fill a
        // pixel unless it is drawn without anti-aliasing.
        const auto shot = shoot(
            line, 20, 10, {}, [&](QPainter& p) { line.drawRectangle(p, QRectF(2, 1, 7, 6), stroke, false); }, 1.0);
        // Edges at 2.5 and 8.5 across, 1.5 and 6.5 up: columns 2 and 8, rows of y 1.5 and 6.5.
        for (double y : {2.0, 4.0, 6.0}) {
            EXPECT_TRUE(shot.colorAt(2.5, y, stroke, 4)) << y;
            EXPECT_TRUE(shot.colorAt(8.5, y, stroke, 4)) << y;
            // Columns 1 and 9 are the direct neighbours of the two edges. They must stay
            // untouched, which rules out a stroke spread over two pixels.
            EXPECT_TRUE(shot.colorAt(1.5, y, kline_test::background(), 4)) << y;
            EXPECT_TRUE(shot.colorAt(9.5, y, kline_test::background(), 4)) << y;
        }
        for (double x : {3.5, 5.5, 7.5}) {
            EXPECT_TRUE(shot.colorAt(x, 1.5, stroke, 4)) << x;
            EXPECT_TRUE(shot.colorAt(x, 6.5, stroke, 4)) << x;
            EXPECT_TRUE(shot.colorAt(x, 4.5, inside, 4)) << x;
        }
    }
}

TEST_F(KLineLines, SARRingsAndTrendColours)
{
    for (int skin : kLineSkins) {
        qvtest::useSkin(skin);
        SCOPED_TRACE(kline_test::skinName(skin).toStdString());
        kLine line;
        line.setDrawingType(kLine::kSAR);
        line.setColor(qvtest::skinColor("kTheme_l_kline_price"));
        const QColor bg = kline_test::background();

        // Radius 0.5: a dot; 3.5: a ring whose outer edge is at 3.5.
        line.setLineWidth(0.5);
        line.setPoints(elements({{QPointF(10, 10), -1}}));
        auto shot = shoot(line, 40, 20);
        EXPECT_TRUE(shot.colorAt(10, 10, line.asColor(), 60));
        EXPECT_TRUE(shot.colorAt(11.3, 10, bg));
        // For SAR the line width serves as the radius. The points stay as they are, so the second
        // picture differs from the first in size alone.
        line.setLineWidth(3.5);
        shot = shoot(line, 40, 20);
        EXPECT_TRUE(shot.colorAt(12.6, 10, line.asColor(), 60));
        EXPECT_TRUE(shot.colorAt(13.3, 10, line.asColor(), 60));
        EXPECT_TRUE(shot.colorAt(13.7, 10, bg, 20));
        // Still inside the ring, 1.5 from its centre: it has to be hollow, not a filled disc.
        EXPECT_TRUE(shot.colorAt(11.5, 10, bg, 20));

        // Trend 1 and 2 fall, -1 rises, 0 takes the painter's colour; a short element ends the dots.
        line.setPoints(elements({{QPointF(5, 10), 1}, {QPointF(15, 10), QStringLiteral("2")}, {QPointF(25, 10), -1},
                                 {QPointF(35, 10), 0}, {QPointF(35, 5)}, {QPointF(25, 5), 1}}));
        shot = shoot(line, 40, 20, QStringLiteral("kline_sar_%1").arg(kline_test::skinName(skin)));
        EXPECT_TRUE(shot.colorAt(8, 10, line.desColor(), 60));
        EXPECT_TRUE(shot.colorAt(18, 10, line.desColor(), 60));
        EXPECT_TRUE(shot.colorAt(28, 10, line.asColor(), 60));
        EXPECT_TRUE(shot.colorAt(38, 10, line.color(), 60));
        EXPECT_TRUE(shot.colorAt(28, 5, bg, 20)) << "nothing after the short element";
    }
}

TEST_F(KLineLines, AnalysisColumnsAndLine)
{
    for (int skin : kLineSkins) {
        qvtest::useSkin(skin);
        SCOPED_TRACE(kline_test::skinName(skin).toStdString());
        const QColor column = qvtest::skinColor("kTheme_l_proportion");
        const QColor bg = kline_test::background();
        kLine line;
        line.setDrawingType(kLine::kAnalyzeColumns);
        line.setLineWidth(6);
        // The column is centred on x with the line width as its width, 50 - 3 to 50 + 3, and goes
        // from the first y up to the second. The probes sit 0.2 on either side of its edges.
        line.setPoints(elements({{QPointF(50, 20), QPointF(50, 35)}}));
        auto shot = shoot(line, 100, 60);
        EXPECT_TRUE(shot.colorAt(47.2, 20.2, column)) << "the column fills (47, 20, 6 x 15)";
        EXPECT_TRUE(shot.colorAt(52.8, 34.8, column));
        EXPECT_TRUE(shot.colorAt(46.8, 25, bg));
        EXPECT_TRUE(shot.colorAt(53.2, 25, bg));
        EXPECT_TRUE(shot.colorAt(50, 35.2, bg));
        EXPECT_TRUE(shot.colorAt(50, 19.8, bg));
        // The upper end first: the column rises from it.
        line.setPoints(elements({{QPointF(50, 35), QPointF(50, 20)}}));
        shot = shoot(line, 100, 60);
        EXPECT_TRUE(shot.colorAt(50, 40, column));
        EXPECT_TRUE(shot.colorAt(50, 25, bg));

        // The analysis line: 2.0 wide through every point; one point strokes nothing visible.
        line.setDrawingType(kLine::kAnalyzeLine);
        line.setColor(qvtest::skinColor("kTheme_main_rise"));
        line.setPoints(plain({{10, 10}, {90, 10}}));
        shot = shoot(line, 100, 60);
        EXPECT_TRUE(shot.colorAt(50, 10.8, line.color()));
        EXPECT_TRUE(shot.colorAt(50, 11.2, bg));
        line.setPoints(plain({{10, 10}}));
        shot = shoot(line, 100, 60);
        // Counts the pixels that match the background exactly and expects the whole picture, so
        // even a faint anti-aliased speck fails.
        EXPECT_EQ(qvtest::countColor(shot.image, shot.image.rect(), bg, 0), shot.image.width() * shot.image.height());
    }
}

TEST_F(KLineLines, EmptyPointsAndUnknownTypesPaintNothing)
{
    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    const QVariantList candle{QPointF(20, 30), QPointF(20, 5), QPointF(20, 10), QPointF(20, 25), QString(),
                              QStringLiteral("0"), QStringLiteral("0"), 9};
    // The range goes past both ends of the known types and covers the gap between 1 and 100, so
    // negative and in-between values are tried too.
    for (qint64 type = -2; type <= 128; ++type) {
        kLine line;
        line.setDrawingType(type);
        line.setLineWidth(3);
        // Decides which input is the harder one to paint nothing from: a known type gets an empty
        // list, which it must survive, and an unknown type gets a complete candle, which it must
        // ignore.
        const bool known = type == 0 || type == 1 || (type >= 100 && type <= 126);
        // Unknown types ignore even a full element; known ones paint nothing from no points.
        line.setPoints(known ? QVariantList() : elements({candle}));
        const auto shot = shoot(line, 40, 40);
        EXPECT_EQ(qvtest::countColor(shot.image, shot.image.rect(), kline_test::background(), 0),
                  shot.image.width() * shot.image.height())
            << "drawing type " << type;
    }
}

TEST_F(KLineLines, PointsFromAnotherThreadArriveThroughTheMainLoop)
{
    kLine line;
    QSignalSpy repaint(&line, &kLine::needsDisplay);
    // Called on the thread that owns the painter, the update takes effect before the call returns,
    // with no event loop involved.
    line.updatePoints(elements({{QPointF(1, 1), 0}}));
    EXPECT_EQ(repaint.count(), 1) << "on the main thread at once";
    EXPECT_EQ(line.points().size(), 1);

    const QVariantList next = elements({{QPointF(1, 1), 0}, {QPointF(2, 2), 0}});
    std::thread worker([&] { line.updatePoints(next); });
    // Joining first makes the next two checks certain: the call has finished, so unchanged points
    // mean the update is waiting for the main loop and not that the worker was slow.
    worker.join();
    EXPECT_EQ(line.points().size(), 1) << "not before the main loop runs the hand-over";
    EXPECT_EQ(repaint.count(), 1);
    // QSignalSpy::wait runs an event loop, which is what lets the queued update be delivered. The
    // count is checked as well in case wait reports false although the signal has arrived.
    EXPECT_TRUE(repaint.wait(qvtest::deadlineMs(5000)) || repaint.count() == 2);
    EXPECT_EQ(line.points().size(), 2);

    // A painter gone before the hand-over runs is left alone.
    auto gone = std::make_unique<kLine>();
    // The thread is joined before the painter is destroyed, so the call itself works on a living
    // object. Only the queued hand-over outlives it.
    kLine* raw = gone.get();
    std::thread late([&] { raw->updatePoints(next); });
    late.join();
    gone.reset();
    // Gives the pending hand-over its chance to run. There is nothing left to compare, so the test
    // passes by getting through this without touching the destroyed painter.
    QCoreApplication::processEvents();
}

TEST_F(KLineLines, TheViewWrapperPaintsItsPainterAndFollowsItsSize)
{
    qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    kLineView view;
    view.setBackgroundColor(qvtest::skinColor("kTheme_kmain_bg"));
    view.resize(60, 40);
    view.line().setLineWidth(4);
    // The spy has to exist before the update, because on this thread the signal is sent during the
    // call.
    QSignalSpy repaint(&view.line(), &kLine::needsDisplay);
    view.line().updatePoints(elements({{QPointF(20, 30), QPointF(20, 5), QPointF(20, 10), QPointF(20, 25), QString(),
                                        QStringLiteral("0"), QStringLiteral("0"), 0}}));
    EXPECT_EQ(repaint.count(), 1);
    const QImage image = qvtest::saveShot(view, QStringLiteral("kline_view.png"));
    EXPECT_EQ(view.line().frame(), QRectF(0, 0, 60, 40));
    // The solid body (18, 10, 4 x 15) in y-up points is rows 15 to 29 of the view.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(19, 40 - 18), view.line().asColor()));
    // Image rows count downwards, so y = 18 is row 40 - 18 = 22, about the middle of the body. x =
    // 19 above is inside its 18 to 22 span, and x = 16 is just left of it.
    EXPECT_TRUE(qvtest::colorAt(image, QPoint(16, 40 - 18), qvtest::skinColor("kTheme_kmain_bg")));
}

} // namespace

// Every member of the family draws each of its lines, alone, in its own setting's colour; a field
// name the settings model does not know would leave that line never drawn.
TEST_F(KLineLines, EveryMemberDrawsEachLineByItsOwnSwitchAndColour)
{
    // switches[i], colours[i] and the i-th point of an element describe the same line, so the
    // order inside each row matters as much as the names.
    struct Member {
        qint64 drawingType;
        const char* key;
        std::vector<const char*> switches;
        std::vector<const char*> colours;
    };
    const Member members[] = {
        {104, "ARBR", {"haveAR", "haveBR"}, {"arColor", "brColor"}},
        {105, "CCI", {"haveCCI"}, {"cciColor"}},
        {106, "DMA", {"haveDIF", "haveDIFMA"}, {"difColor", "difmaColor"}},
        {107, "DMI", {"havePDI", "haveMDI", "haveADX", "haveADXR"}, {"pdiColor", "mdiColor", "adxColor", "adxrColor"}},
        {109, "EMV", {"haveEMV", "haveEMVA"}, {"emvColor", "emvaColor"}},
        {110, "WR", {"haveWR1", "haveWR2"}, {"wr1Color", "wr2Color"}},
        {111, "MTM", {"haveMTM", "haveMTMMA"}, {"mtmColor", "mtmmaColor"}},
        {112, "OBV", {"haveOBV", "haveMAOBV"}, {"obvColor", "maobvColor"}},
        {113, "PSY", {"havePSY", "havePSYMA"}, {"psyColor", "psymaColor"}},
        {114, "VR", {"haveVR", "haveVRMA"}, {"vrColor", "vrmaColor"}},
        {115, "换手率", {"haveHSL"}, {"hslColor"}},
        {116, "市盈率ᵀᵀᴹ", {"haveSYL", "haveIndustrySYL"}, {"sylColor", "industrySYLColor"}},
        {117, "市净率MRQ", {"haveSJL", "haveIndustrySJL"}, {"sjlColor", "industrySJLColor"}},
        {118, "市销率ᵀᵀᴹ", {"haveSXL", "haveIndustrySXL"}, {"sxlColor", "industrySXLColor"}},
        {119, "ATR", {"haveTR", "haveATR"}, {"trColor", "ATRColor"}},
        {120, "HV", {"haveHV"}, {"HVColor"}},
        {121, "IV", {"haveIV"}, {"IVColor"}},
    };
    for (int skin : kLineSkins) {
        qvtest::useSkin(skin);
        for (const Member& m : members) {
            const auto model = kline_test::settings(m.key);
            // An ASSERT and not an EXPECT, since the model is dereferenced below.
            ASSERT_TRUE(model) << m.key;
            for (std::size_t on = 0; on < m.switches.size(); ++on) {
                SCOPED_TRACE(std::string(m.key) + " " + m.switches[on] + " (" +
                             kline_test::skinName(skin).toStdString() + ")");
                // Every switch of the member is written in each round, which clears the one turned
                // on in the round before. The names are checked first, so a misspelt setting is
                // reported by name and not as a line that failed to appear.
                for (std::size_t i = 0; i < m.switches.size(); ++i) {
                    ASSERT_TRUE(model->valueForKey(QString::fromLatin1(m.switches[i])).isValid()) << m.switches[i];
                    ASSERT_TRUE(model->valueForKey(QString::fromLatin1(m.colours[i])).isValid()) << m.colours[i];
                    kline_test::setSwitch(m.key, m.switches[i], i == on);
                }
                // Line i lies at y 8 + 7i, the others switched off.
                std::vector<double> ys;
                // With four lines this gives y = 8, 15, 22 and 29, inside the 40-point painter and
                // far enough apart that a probe meets one line only.
                for (std::size_t i = 0; i < m.switches.size(); ++i)
                    ys.push_back(8 + 7.0 * double(i));
                // Both elements carry the points of the switched-off lines too. A line drawn under
                // the wrong switch thus has data to show itself with, and the industry lines can
                // appear, as they need the stock's points even when its own line is off.
                QVariantList a, b;
                for (double y : ys) {
                    a.append(QPointF(5, y));
                    b.append(QPointF(35, y));
                }
                for (QVariantList* el : {&a, &b}) {
                    // The two closing entries every element needs after its points. The last one
                    // is separator type 0, so no separator is drawn.
                    el->append(qint64(0));
                    el->append(qint64(0));
                }
                kLine line;
                line.setDrawingType(m.drawingType);
                line.setChartType(5);
                line.setPoints(elements({a, b}));
                const auto shot = shoot(line, 40, 40);
                // Probed halfway between the two elements. The other lines' places are checked for
                // background as well, so a switch that turns on a neighbouring line fails twice:
                // once where its own line is missing and once where the other appears.
                for (std::size_t i = 0; i < ys.size(); ++i) {
                    const QColor expected =
                        i == on ? kline_test::settingColor(line, m.key, m.colours[i]) : kline_test::background();
                    EXPECT_TRUE(shot.colorAt(20, ys[i], expected, 40)) << "line " << i;
                }
            }
        }
    }
}

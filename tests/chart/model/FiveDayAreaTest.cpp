// The five-day chart's own fill of the shaded area against the raster engine's: the rows it finds
// per column, and the picture composed from a base and the base with the area's gradient over
// it, must be the engine's polygon fill of that gradient except on pixels the 1-pixel antialiased
// price line is stroked over.
#include "chart/model/FiveDayArea.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace fivedayareatest {

constexpr int kW = 240, kH = 160;

struct AreaCase {
    const char* what;
    std::vector<QPolygonF> lines;
    double bottom;
};

// A base like the chart's: a background, vertical and horizontal grid lines, a few odd pixels.
QImage fdaBase()
{
    QImage base(kW, kH, QImage::Format_ARGB32_Premultiplied);
    base.fill(qRgb(24, 26, 30));
    QPainter p(&base);
    p.setPen(QColor(60, 64, 70));
    for (int x = 7; x < kW; x += 47)
        p.drawLine(x, 0, x, kH - 1);
    for (int y = 11; y < kH; y += 29)
        p.drawLine(0, y, kW - 1, y);
    p.setPen(QColor(200, 40, 40));
    p.drawPoint(100, 100);
    return base;
}

QBrush fdaBrush()
{
    QLinearGradient g(QPointF(0, 10), QPointF(0, 140));
    g.setColorAt(0.0, QColor(40, 120, 255, 48));
    g.setColorAt(0.5, QColor(40, 120, 255, 48));
    g.setColorAt(0.9, QColor(40, 120, 255, 26));
    g.setColorAt(1.0, QColor(40, 120, 255, 26));
    return QBrush(g);
}

// The pixels the lines' stroke touches.
QImage fdaLinePixels(const std::vector<QPolygonF>& lines)
{
    QImage ink(kW, kH, QImage::Format_ARGB32_Premultiplied);
    ink.fill(0);
    QPainter p(&ink);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::white, 1.0));
    for (const QPolygonF& line : lines)
        p.drawPolyline(line);
    return ink;
}

struct Outcome {
    int differing = 0;
    int outsideLines = 0;
    QPoint firstOutside{-1, -1};
};

// The engine's fill of the area against the columns worked out (as a mask).
Outcome fdaCompareMask(const AreaCase& c)
{
    QImage qt(kW, kH, QImage::Format_ARGB32_Premultiplied);
    qt.fill(0);
    {
        QPainter p(&qt);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(qv::fiveDayAreaPolygon(c.lines, c.bottom));
    }
    const qv::FiveDayAreaColumns area = qv::fiveDayAreaColumns(c.lines, c.bottom, kW, kH);
    const QImage ink = fdaLinePixels(c.lines);
    Outcome o;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool engine = qAlpha(qt.pixel(x, y)) > 0;
            const bool own = area.top[size_t(x)] <= y && y < area.end[size_t(x)];
            if (engine == own)
                continue;
            ++o.differing;
            if (qAlpha(ink.pixel(x, y)) == 0 && o.outsideLines++ == 0)
                o.firstOutside = QPoint(x, y);
        }
    return o;
}

// The engine's gradient polygon over the base against the composition of the base and the base
// with the gradient over a band of rows.
Outcome fdaCompareComposed(const AreaCase& c)
{
    const QImage base = fdaBase();
    QImage qt = base.copy();
    {
        QPainter p(&qt);
        p.setPen(Qt::NoPen);
        p.setBrush(fdaBrush());
        p.drawPolygon(qv::fiveDayAreaPolygon(c.lines, c.bottom));
    }
    QImage filled = base.copy();
    {
        QPainter p(&filled);
        p.fillRect(filled.rect(), fdaBrush());
    }
    const qv::FiveDayAreaColumns area = qv::fiveDayAreaColumns(c.lines, c.bottom, kW, kH);
    QImage own(kW, kH, QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::magenta);
    for (int y = 0; y < kH; ++y)
        qv::fiveDayComposeRow(reinterpret_cast<QRgb*>(own.scanLine(y)), reinterpret_cast<const QRgb*>(base.constScanLine(y)),
                              reinterpret_cast<const QRgb*>(filled.constScanLine(y)), area, y, 0, kW);
    const QImage ink = fdaLinePixels(c.lines);
    Outcome o;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (qt.pixel(x, y) == own.pixel(x, y))
                continue;
            ++o.differing;
            if (qAlpha(ink.pixel(x, y)) == 0 && o.outsideLines++ == 0)
                o.firstOutside = QPoint(x, y);
        }
    return o;
}

std::vector<AreaCase> fdaCases()
{
    const auto line = [](std::initializer_list<QPointF> points) { return QPolygonF(points); };
    std::vector<AreaCase> cases = {
        {"a single point encloses nothing", {line({{40.5, 30}})}, 120},
        {"two points on one x", {line({{40.5, 30}, {40.5, 90}})}, 120},
        {"flat", {line({{3, 50}, {200, 50}})}, 120.5},
        {"flat through pixel centres, ends on centres", {line({{3.5, 50.5}, {200.5, 50.5}})}, 120.5},
        {"steep up and down in one column", {line({{10, 10}, {10.01, 150}, {10.02, 5}, {50, 100}})}, 140},
        {"up and down within the columns", {line({{20.1, 80}, {20.3, 30}, {20.6, 110}, {20.9, 60}, {21.2, 20}, {60, 90}})},
         130},
        {"below the bottom shades up to it", {line({{10, 120}, {100, 155}, {150, 60}})}, 100},
        {"out of the picture left and right", {line({{-50, 20}, {120, 80}, {400, 30}})}, 140},
        {"above the top", {line({{10, -50}, {120, 80}, {200, -1000}})}, 140},
        {"huge values", {line({{10, 1e9}, {60, 40}, {120, -1e12}, {180, 30}, {1e13, 60}})}, 140},
        {"huge x", {line({{-1e12, 50}, {60, 40}, {100, 90}})}, 140},
        {"bottom on a pixel centre, ends a 128th off centres",
         {line({{30.5 - 1 / 128.0, 40}, {90, 70}, {150.5 + 1 / 128.0, 45}})},
         130.5},
        {"three days with gaps between", {line({{5, 60}, {60, 40}}), line({{80.25, 70}, {150.75, 20}}), line({{170, 90}, {235, 100}})},
         139},
    };
    // Lines like the chart's: minutes a fraction of a pixel apart, up to four kept per column.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(0, 1);
    for (int t = 0; t < 12; ++t) {
        AreaCase c{"random walk", {}, 120 + (t % 3 == 0 ? 0.5 : u(rng) * 20)};
        double x = 2 + u(rng) * 3;
        for (int d = 0; d < 3; ++d) {
            QPolygonF walk;
            double y = 20 + u(rng) * 100;
            const int n = 10 + int(u(rng) * 120);
            for (int i = 0; i < n && x < kW - 2; ++i) {
                walk << QPointF(x, y);
                x += t % 4 == 0 ? 0.25 : u(rng) * 1.5;
                y = std::clamp(y + (u(rng) - 0.5) * (t % 2 ? 40 : 8), 2.0, 150.0);
            }
            c.lines.push_back(walk);
            x += 4 + u(rng) * 6;
        }
        cases.push_back(c);
    }
    return cases;
}

TEST(FiveDayArea, TheOwnFillDiffersFromTheEnginesOnlyUnderTheLine)
{
    int differing = 0;
    for (const AreaCase& c : fdaCases()) {
        const Outcome mask = fdaCompareMask(c);
        EXPECT_EQ(mask.outsideLines, 0) << c.what << ": first at " << mask.firstOutside.x() << "," << mask.firstOutside.y();
        const Outcome composed = fdaCompareComposed(c);
        EXPECT_EQ(composed.outsideLines, 0)
            << c.what << " (composed): first at " << composed.firstOutside.x() << "," << composed.firstOutside.y();
        differing += mask.differing;
    }
    // The line pixels may differ, but hardly any do: the rule is the engine's.
    EXPECT_LT(differing, 200);
}

// The area written without the filled picture: each row of the base shaded where the area covers
// it with the gradient's colour of that row (as the engine fills the gradient over a clear
// pixel), or filled in one of two colours, must give the composition's pixels exactly, lines and
// all, and leave the pixels outside the columns asked for alone.
TEST(FiveDayArea, ShadedRowsAreTheCompositionOfTheBaseAndTheFilledPicture)
{
    QImage base = fdaBase();
    base.setPixel(150, 60, qPremultiply(qRgba(250, 250, 10, 90))); // a translucent pixel too
    QImage filled = base.copy();
    {
        QPainter p(&filled);
        p.fillRect(filled.rect(), fdaBrush());
    }
    QImage column(1, kH, QImage::Format_ARGB32_Premultiplied);
    column.fill(0);
    {
        QPainter p(&column);
        p.fillRect(column.rect(), fdaBrush());
    }
    // The engine's blend of the gradient over each pixel is the shade laid over it.
    int blendOff = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            blendOff += qv::fiveDayShadePixel(reinterpret_cast<const QRgb*>(base.constScanLine(y))[x],
                                              reinterpret_cast<const QRgb*>(column.constScanLine(y))[0]) !=
                        reinterpret_cast<const QRgb*>(filled.constScanLine(y))[x];
    EXPECT_EQ(blendOff, 0);
    const QRgb outside = qRgb(24, 26, 30), inside = qRgb(90, 20, 200);
    const QImage outsideRow = [&] {
        QImage row(kW, 1, QImage::Format_ARGB32_Premultiplied);
        row.fill(outside);
        return row;
    }();
    const QImage insideRow = [&] {
        QImage row(kW, 1, QImage::Format_ARGB32_Premultiplied);
        row.fill(inside);
        return row;
    }();
    constexpr QRgb kUntouched = 0xff00ff00;
    for (const AreaCase& c : fdaCases()) {
        const qv::FiveDayAreaColumns area = qv::fiveDayAreaColumns(c.lines, c.bottom, kW, kH);
        for (const auto& [x0, x1] : {std::pair{0, kW}, std::pair{5, kW - 3}, std::pair{17, 18}, std::pair{33, 95}}) {
            int shadedOff = 0, filledOff = 0, strayed = 0;
            for (int y = 0; y < kH; ++y) {
                const auto* b = reinterpret_cast<const QRgb*>(base.constScanLine(y));
                std::vector<QRgb> composed(size_t(kW), kUntouched), shaded(size_t(kW), kUntouched),
                    twoColours(size_t(kW), kUntouched), expectedTwo(size_t(kW), kUntouched);
                qv::fiveDayComposeRow(composed.data(), b, reinterpret_cast<const QRgb*>(filled.constScanLine(y)), area, y, x0, x1);
                std::copy(b + x0, b + x1, shaded.begin() + x0);
                qv::fiveDayShadeRow(shaded.data(), reinterpret_cast<const QRgb*>(column.constScanLine(y))[0], area, y, x0, x1);
                qv::fiveDayFillRow(twoColours.data(), outside, inside, area, y, x0, x1);
                qv::fiveDayComposeRow(expectedTwo.data(), reinterpret_cast<const QRgb*>(outsideRow.constScanLine(0)),
                                      reinterpret_cast<const QRgb*>(insideRow.constScanLine(0)), area, y, x0, x1);
                for (int x = 0; x < kW; ++x) {
                    shadedOff += shaded[size_t(x)] != composed[size_t(x)];
                    filledOff += twoColours[size_t(x)] != expectedTwo[size_t(x)];
                    if (x < x0 || x >= x1)
                        strayed += shaded[size_t(x)] != kUntouched || twoColours[size_t(x)] != kUntouched;
                }
            }
            EXPECT_EQ(shadedOff, 0) << c.what << " [" << x0 << ", " << x1 << ") shaded";
            EXPECT_EQ(filledOff, 0) << c.what << " [" << x0 << ", " << x1 << ") in two colours";
            EXPECT_EQ(strayed, 0) << c.what << " [" << x0 << ", " << x1 << ") outside the columns";
        }
    }
}

TEST(FiveDayArea, ColumnsKeptLeftOfAChangeMatchAFreshWorking)
{
    const std::vector<QPolygonF> before = {QPolygonF({{5, 60}, {60, 40}, {120, 80}}), QPolygonF({QPointF(130, 70), QPointF(200, 20)})};
    std::vector<QPolygonF> after = before;
    after[1].back() = QPointF(200, 120);
    after[1] << QPointF(230, 10);
    const qv::FiveDayAreaColumns kept = qv::fiveDayAreaColumns(before, 140, kW, kH);
    const qv::FiveDayAreaColumns partial = qv::fiveDayAreaColumns(after, 140, kW, kH, &kept, 127);
    const qv::FiveDayAreaColumns fresh = qv::fiveDayAreaColumns(after, 140, kW, kH);
    EXPECT_EQ(partial.top, fresh.top);
    EXPECT_EQ(partial.end, fresh.end);
    EXPECT_EQ(partial.rowsTop, fresh.rowsTop);
    EXPECT_EQ(partial.rowsEnd, fresh.rowsEnd);
    ASSERT_EQ(partial.blocks.size(), fresh.blocks.size());
    for (size_t k = 0; k < fresh.blocks.size(); ++k) {
        EXPECT_EQ(partial.blocks[k].minTop, fresh.blocks[k].minTop) << k;
        EXPECT_EQ(partial.blocks[k].maxEnd, fresh.blocks[k].maxEnd) << k;
    }
}

} // namespace fivedayareatest

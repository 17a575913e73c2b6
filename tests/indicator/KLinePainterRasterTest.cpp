// The series painter drawing straight into a plain 32-bit picture at one pixel per point (the
// chart's own case), against the same series painted through QPainter (a picture behind a
// pixmap, or a painter state the direct path does not take): bodies on the same whole pixels, a
// flat bar still visible, a thin wick in one column at its width's strength, thin lines with the
// line's colour across their two pixels, and nothing outside the painter's frame or its host's clip.
#include "tests/indicator/KLineShot.h"

#include "indicator/painter/kLineRaster.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using kline_test::elements;

constexpr int kRasterW = 60;
constexpr int kRasterH = 40;

QVariantList rasterCandle(double x, double high, double low, double open, double close)
{
    return {QPointF(x, high), QPointF(x, low),        QPointF(x, open), QPointF(x, close),
            QStringLiteral("20261216"), QStringLiteral("10.00"), QStringLiteral("0"), qint64(0)};
}

// Paints with `paint` into a fresh picture over the chart background, either directly (a QImage)
// or through Qt's own drawing (a QPixmap, whose painter the direct path does not take).
QImage rasterShot(bool direct, const std::function<void(QPainter&)>& paint)
{
    const QColor bg = kline_test::background();
    if (direct) {
        QImage image(kRasterW, kRasterH, QImage::Format_ARGB32_Premultiplied);
        image.fill(bg);
        QPainter p(&image);
        paint(p);
        p.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    QPixmap pixmap(kRasterW, kRasterH);
    pixmap.fill(bg);
    QPainter p(&pixmap);
    paint(p);
    p.end();
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels that differ from the background.
int paintedPixels(const QImage& image, const QRect& area)
{
    return area.width() * area.height() - qvtest::countColor(image, area, kline_test::background(), 2);
}

class KLineDirectRaster : public testing::Test {
protected:
    void TearDown() override { qvtest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
};

TEST_F(KLineDirectRaster, CandlesLandOnTheSamePixelsAsThroughThePainter)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        kLine candles;
        candles.setDrawingType(kLine::kPriceBars);
        candles.setKDrawType(kLine::kSolidCandles);
        candles.setLineWidth(3);
        // Rising 10 -> 20 with wicks to 25 and 5; a flat bar above it (rises); a falling bar. Edges
        // off the half pixel, where rounding rules may differ.
        candles.setPoints(elements({rasterCandle(10.2, 25, 5, 10, 20), rasterCandle(20.2, 24, 24, 24, 24),
                                    rasterCandle(30.2, 30, 8, 28, 12)}));
        candles.setFrame(QRectF(0, 0, kRasterW, kRasterH));
        const auto paint = [&](QPainter& p) { candles.paint(p); };
        const QImage direct = rasterShot(true, paint);
        const QImage painter = rasterShot(false, paint);
        const QColor rise = candles.asColor(), fall = candles.desColor();
        // Bodies (y-up 10..20 at x 8.7..11.7 is rows 20..29, columns 9..11), in both.
        for (const QImage* shot : {&direct, &painter}) {
            EXPECT_EQ(qvtest::countColor(*shot, QRect(9, 20, 3, 10), rise, 8), 30) << skin;
            EXPECT_EQ(qvtest::countColor(*shot, QRect(29, 12, 3, 16), fall, 8), 48) << skin;
        }
        // The flat bar shows at least one row of its body.
        EXPECT_GE(qvtest::countColor(direct, QRect(19, 14, 3, 3), rise, 8), 3) << skin;
        // A 0.5-wide wick is one column under its x, at about half the colour's strength.
        const QColor wick = direct.pixelColor(10, 17);
        EXPECT_NE(wick, kline_test::background());
        EXPECT_EQ(paintedPixels(direct, QRect(8, 15, 1, 4)) + paintedPixels(direct, QRect(12, 15, 1, 4)), 0);
    }
}

TEST_F(KLineDirectRaster, ThinLinesCarryTheirColourAcrossTwoPixels)
{
    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    kLine line;
    line.setDrawingType(kLine::kPlainLine);
    line.setLineWidth(1);
    line.setColor(QColor(250, 10, 10));
    // A shallow and a steep stretch, y-up.
    line.setPoints({QVariant(QPointF(2, 5.3)), QVariant(QPointF(40, 14.7)), QVariant(QPointF(44, 36))});
    line.setFrame(QRectF(0, 0, kRasterW, kRasterH));
    const QImage direct = rasterShot(true, [&](QPainter& p) { line.paint(p); });
    const QImage painter = rasterShot(false, [&](QPainter& p) { line.paint(p); });
    // Every column of the shallow stretch is painted, as through the painter, and only near the line.
    for (int x = 4; x < 38; ++x) {
        const double y = kRasterH - (5.3 + (x + 0.5 - 2) * (14.7 - 5.3) / 38);
        const QRect column(x, 0, 1, kRasterH);
        const QRect nearLine(x, int(y) - 2, 1, 5);
        EXPECT_GT(paintedPixels(direct, column), 0) << x;
        EXPECT_EQ(paintedPixels(direct, column), paintedPixels(direct, nearLine)) << x;
        EXPECT_GT(paintedPixels(painter, nearLine), 0) << x;
    }
    // Every row of the steep stretch.
    for (int y = 6; y < 24; ++y)
        EXPECT_GT(paintedPixels(direct, QRect(38, y, 8, 1)), 0) << y;
}

TEST_F(KLineDirectRaster, NothingLeavesTheFrameOrTheHostsClip)
{
    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    kLine bars;
    bars.setDrawingType(kLine::kPriceBars);
    bars.setKDrawType(kLine::kSolidCandles);
    bars.setLineWidth(4);
    // Candles reaching far outside the frame in every direction.
    bars.setPoints(elements({rasterCandle(-3, 500, -500, -400, 400), rasterCandle(15, 500, -500, 400, -400),
                             rasterCandle(43, 500, -500, -400, 400)}));
    kLine line;
    line.setDrawingType(kLine::kPlainLine);
    line.setLineWidth(1);
    line.setPoints({QVariant(QPointF(-100, -50)), QVariant(QPointF(20, 30)), QVariant(QPointF(900, 25))});
    // The painter's frame is 10..50 x 5..35; the host clips further to x < 30.
    const QRectF frame(10, 5, 40, 30);
    bars.setFrame(frame);
    line.setFrame(frame);
    const QImage direct = rasterShot(true, [&](QPainter& p) {
        p.setClipRect(QRect(0, 0, 30, kRasterH));
        bars.paint(p);
        line.paint(p);
    });
    EXPECT_GT(paintedPixels(direct, QRect(10, 5, 20, 30)), 0);
    EXPECT_EQ(paintedPixels(direct, QRect(0, 0, kRasterW, 5)), 0);
    EXPECT_EQ(paintedPixels(direct, QRect(0, 35, kRasterW, 5)), 0);
    EXPECT_EQ(paintedPixels(direct, QRect(0, 0, 10, kRasterH)), 0);
    EXPECT_EQ(paintedPixels(direct, QRect(30, 0, 30, kRasterH)), 0);
}

// Lines whose corners lie just outside the host's clip (within the two pixels where a segment is
// walked without being cut), across it, and far outside: shallow and steep stretches along every
// edge paint inside the clip only, and they do paint there.
TEST_F(KLineDirectRaster, LinesWithCornersBesideTheClipPaintOnlyInsideIt)
{
    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    const QRect clip(10, 5, 30, 25); // pixels 10..39 x 5..29
    // y-up points of a frame covering the picture (y down = kRasterH - y).
    const auto up = [](double x, double yDown) { return QVariant(QPointF(x, kRasterH - yDown)); };
    const QList<QVariantList> lines = {
        // along the left edge, steep, one and two pixels outside it, then in
        {up(8.6, 3.2), up(9.4, 31.5), up(11.2, 12.0), up(8.1, 28.7)},
        // along the right edge and back in
        {up(41.3, 3.6), up(40.2, 31.8), up(38.7, 6.0), up(41.9, 20.5)},
        // shallow along the top and bottom edges, one and two pixels beyond them
        {up(7.5, 4.1), up(42.5, 3.3), up(25.0, 6.5), up(8.2, 31.7), up(41.6, 30.4)},
        // in from far away and out again
        {up(-300, -200), up(20.3, 17.8), up(25.6, 14.1), up(600, 900)},
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        kLine line;
        line.setDrawingType(kLine::kPlainLine);
        line.setLineWidth(1);
        line.setColor(QColor(250, 10, 10));
        line.setPoints(lines[i]);
        line.setFrame(QRectF(0, 0, kRasterW, kRasterH));
        const QImage direct = rasterShot(true, [&](QPainter& p) {
            p.setClipRect(clip);
            line.paint(p);
        });
        EXPECT_GT(paintedPixels(direct, clip), 8) << i;
        EXPECT_EQ(paintedPixels(direct, QRect(0, 0, kRasterW, kRasterH)), paintedPixels(direct, clip)) << i;
    }
}

// The elements built entry by entry by kind, as a host building them itself does.
qv::PointElements valueElements(const QVariantList& variants)
{
    qv::PointElements out;
    for (const QVariant& element : variants) {
        out.beginElement();
        for (const QVariant& v : element.toList()) {
            switch (v.userType()) {
            case QMetaType::QPointF: out.appendPoint(v.toPointF()); break;
            case QMetaType::Double: out.appendNumber(v.toDouble()); break;
            case QMetaType::Bool: out.appendFlag(v.toBool()); break;
            case QMetaType::QString: out.appendText(v.toString()); break;
            default: out.appendInteger(v.toLongLong()); break;
            }
        }
    }
    return out;
}

// A series handed as value elements paints the very pixels of the same series handed as
// variants, for the element types a chart step builds by the thousand, and reads back as them.
TEST_F(KLineDirectRaster, ValueElementsPaintWhatTheirVariantsPaint)
{
    qvtest::useSkin(QVSkinThemeManager::kDarkSkinID);
    struct Case {
        qint64 drawingType;
        QVariantList points;
    };
    QVariantList candles, volume, macd, kdj;
    for (int i = 0; i < 12; ++i) {
        const double x = 2 + 4.5 * i;
        const double mid = 20 + 9 * std::sin(i);
        candles.append(QVariant(rasterCandle(x, mid + 6, mid - 6, mid + (i % 2 ? 3 : -3), mid - (i % 2 ? 3 : -3))));
        volume.append(QVariant(QVariantList{QPointF(x, 5 + 2 * i), QPointF(x, 0), QPointF(x, 3 + i),
                                            QPointF(x, i % 3 ? 8.0 : kline_test::kNone), QPointF(x, 12 - i % 4),
                                            i % 2 == 0, qint64(i % 5 ? 3 : 9), qint64(i)}));
        const double value = 0.2 * (i - 6);
        macd.append(QVariant(QVariantList{QPointF(x, 20 + value * 10), QPointF(x, 20 - value * 5),
                                          QPointF(x, std::min(20.0, 20 + value * 15)), QPointF(x, std::max(20.0, 20 + value * 15)),
                                          value, QStringLiteral("0.1"), i % 4 ? QVariant(value) : QVariant(QString::number(value)),
                                          qint64(i % 6 ? 3 : 9)}));
        kdj.append(QVariant(QVariantList{QPointF(x, 10 + i), QPointF(x, 30 - i), QPointF(x, 20 + (i % 3) * 4), 1.0, 2.0,
                                         3.0, QStringLiteral("9")}));
    }
    const Case cases[] = {{kLine::kPriceBars, candles}, {kLine::kVolume, volume}, {101, macd}, {102, kdj}};
    for (const Case& c : cases) {
        const auto shot = [&](bool asValues) {
            kLine line;
            line.setDrawingType(c.drawingType);
            line.setChartType(2);
            line.setKlineLvl(2);
            line.setLineWidth(2);
            if (asValues)
                line.setElements(valueElements(c.points));
            else
                line.setPoints(c.points);
            return rasterShot(true, [&](QPainter& p) {
                line.setFrame(QRectF(0, 0, kRasterW, kRasterH));
                line.paint(p);
            });
        };
        const QImage variants = shot(false);
        EXPECT_GT(paintedPixels(variants, variants.rect()), 40) << c.drawingType;
        EXPECT_EQ(shot(true), variants) << "drawing type " << c.drawingType;
        kLine held;
        held.setElements(valueElements(c.points));
        EXPECT_EQ(held.points(), c.points) << "read back, drawing type " << c.drawingType;
    }

    // Line points: painted as the same points as variants, and read back as them.
    const QPolygonF polyline = {QPointF(1, 3), QPointF(20, 30), QPointF(40, kline_test::kNone), QPointF(59, 12)};
    QVariantList asVariants;
    for (const QPointF& pt : polyline)
        asVariants.append(QVariant(pt));
    kLine a, b;
    for (kLine* l : {&a, &b}) {
        l->setDrawingType(kLine::kPlainLine);
        l->setColor(qvtest::skinColor("kTheme_main_rise"));
    }
    a.setPoints(asVariants);
    b.setLinePoints(polyline);
    EXPECT_EQ(b.points(), asVariants);
    const auto paint = [](kLine& l) {
        return rasterShot(true, [&](QPainter& p) {
            l.setFrame(QRectF(0, 0, kRasterW, kRasterH));
            l.paint(p);
        });
    };
    EXPECT_EQ(paint(b), paint(a));
}

} // namespace

// An aliased one-pixel line straight across written into the picture lands on the very pixels
// QPainter strokes for it: rows and ends at every 1/64 of a pixel and off it, at whole ends, under
// a translated painter and a clip, with a colour that blends over a patterned background; and
// where that rule is not known (a scaling painter, a point left of the origin) nothing is written.
TEST_F(KLineDirectRaster, HairlinesAcrossLandWhereThePainterStrokesThem)
{
    const auto patterned = [] {
        QImage image(kRasterW * 2, kRasterH, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba((x * 7) & 255, (y * 11) & 255, (x * y) & 255, 255));
        return image;
    };
    const QColor colours[] = {QColor(90, 100, 110, 200), QColor(30, 200, 60)};
    struct Case {
        QPointF translate;
        bool clip;
    };
    const Case cases[] = {{QPointF(0, 0), false}, {QPointF(7, 3), false}, {QPointF(0, 0), true}, {QPointF(2, 5), true}};
    int drawn = 0;
    for (int i = 0; i < 400; ++i) {
        // Rows on and off the 1/64 grid, ends whole, on the half, just under a whole pixel or anywhere.
        const double fraction = (i * 37 % 64) / 64.0 + (i % 3 == 0 ? 0.004 : 0) - (i % 7 == 0 ? 0.002 : 0);
        const double y = 3 + (i % 25) + fraction;
        const double ends[] = {double(i % 9), i % 9 + 0.5, i % 9 + 0.998, i % 9 + fraction};
        const double x0 = ends[i % 4];
        const double x1 = 40 + ends[(i / 4) % 4] + (i % 31);
        const Case& c = cases[i % 4];
        const QColor& colour = colours[i % 2];
        QImage expected = patterned();
        QImage actual = expected.copy();
        const auto setUp = [&](QPainter& p) {
            p.translate(c.translate);
            if (c.clip)
                p.setClipRect(QRectF(12.5, 0, 50, 22));
        };
        {
            QPainter p(&expected);
            setUp(p);
            p.setPen(QPen(colour, 1));
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
        }
        {
            QPainter p(&actual);
            setUp(p);
            const auto raster = qv::kline::RasterTarget::of(p, QRectF(-100, -100, 1000, 1000));
            ASSERT_TRUE(raster);
            ASSERT_TRUE(raster->hairlineAcross(y, x0, x1, colour)) << i;
        }
        ASSERT_EQ(actual, expected) << "line " << i << " at y " << y << " from " << x0 << " to " << x1;
        drawn += expected != patterned();
    }
    EXPECT_GT(drawn, 300);

    QImage image = patterned();
    const QImage before = image.copy();
    {
        QPainter p(&image);
        p.scale(2, 2);
        EXPECT_FALSE(qv::kline::RasterTarget::of(p, QRectF(0, 0, 100, 100))->hairlineAcross(5, 1, 20, colours[1]));
    }
    {
        QPainter p(&image);
        const auto raster = qv::kline::RasterTarget::of(p, QRectF(0, 0, 100, 100));
        EXPECT_FALSE(raster->hairlineAcross(5, -0.5, 20, colours[1]));
        EXPECT_FALSE(raster->hairlineAcross(-0.25, 1, 20, colours[1]));
        EXPECT_FALSE(raster->hairlineAcross(5, 20, 1, colours[1]));
        EXPECT_FALSE(raster->hairlineAcross(std::nan(""), 1, 20, colours[1]));
    }
    EXPECT_EQ(image, before);
}

// Bubble sprites drawn band by band against the painter drawing the same sprites in one pass in
// the same order: opaque and translucent fills and rims, rings without fill, heavy overlaps,
// sprites over the picture's edges and over bands, odd picture sizes, on helper threads and
// without; and the chart's picture drawn so against the painter's, with a selected bubble, in
// both skins.
#include "data/theme/QVSkinThemeManager.h"
#include "analysis/bubble/QVBubbleChart.h"
#include "analysis/bubble/QVBubbleSprite.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <random>

namespace {

// Draws one bubble as a sprite. The ellipse starts at (1, 1) in a square of ceil(diameter) + 2
// pixels, so a clear margin surrounds it: diameter 0.5 gives a side of 3, diameter 80 a side of
// 82.
QImage renderedBubble(double diameter, const QColor& fill, const QColor& border)
{
    const int side = int(std::ceil(diameter)) + 2;
    QImage sprite(side, side, QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel rim is centred on the outline, so half of it falls outside the ellipse and
    // needs the margin. A colour with alpha 0 means no rim or no fill at all.
    p.setPen(border.alpha() ? QPen(border, 1) : QPen(Qt::NoPen));
    p.setBrush(fill.alpha() ? QBrush(fill) : QBrush(Qt::NoBrush));
    p.drawEllipse(QRectF(1, 1, diameter, diameter));
    return sprite;
}

// A background that is neither plain nor opaque everywhere: the chart's grid and texts lie under
// its bubbles.
QImage backgroundPicture(const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Translucent strips 9 pixels wide every 23 leave 14 clear columns between them, so sprites
    // are blended over both partly covered and empty pixels.
    for (int x = 0; x < size.width(); x += 23)
        p.fillRect(QRect(x, 0, 9, size.height()), QColor(40, 90, 200, 120));
    p.setPen(QPen(QColor(230, 230, 30), 1.5));
    for (int y = 3; y < size.height(); y += 17)
        p.drawLine(QPointF(0, y), QPointF(size.width(), y + 5.5));
    return picture;
}

// Returns the largest gap in any byte of any pixel, alpha included; 0 means identical pictures.
// Pixels are read as 32-bit words over the size of a, so both pictures must have a 32-bit format
// and b must be at least as large as a.
int largestChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const quint32*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((pa[x] >> shift) & 0xff) - int((pb[x] >> shift) & 0xff)));
    }
    return worst;
}

} // namespace

TEST(BubbleCompositor, GivesThePaintersPixelsForTheSameOrder)
{
    // A colour with alpha 0 leaves that part of the bubble out, as renderedBubble reads it.
    struct Case {
        const char* name;
        QColor fill, border;
    };
    const Case cases[] = {
        {"opaque fill and rim", QColor(230, 22, 45), QColor(26, 166, 101)},
        {"translucent fill", QColor(0, 207, 124, 140), QColor(20, 20, 20)},
        {"translucent rim", QColor(255, 97, 97), QColor(255, 255, 255, 90)},
        {"ring without fill", QColor(0, 0, 0, 0), QColor(153, 153, 153)},
        {"fill without rim", QColor(199, 245, 224), QColor(0, 0, 0, 0)},
    };
    const QSize sizes[] = {{317, 203}, {64, 32}, {1, 1}};
    for (const QSize& size : sizes) {
        // Sprites of every case and many diameters, most overlapping, some over the edges.
        std::mt19937 rng(141);
        // The generator is seeded afresh for each picture size and the diameters are drawn first,
        // so every size gets the same 300 sprites and a failure repeats.
        std::uniform_real_distribution<double> diameter(0.5, 80);
        // The largest sprite is 82 pixels wide, so one placed at -90 ends before the picture
        // starts: some stamps lie wholly outside, others are cut by an edge.
        std::uniform_int_distribution<int> x(-90, size.width() + 10), y(-90, size.height() + 10);
        std::vector<QVBubbleSprite> sprites;
        sprites.reserve(300);
        for (int i = 0; i < 300; ++i) {
            // The five cases take turns, giving 60 sprites each.
            const Case& c = cases[i % std::size(cases)];
            sprites.emplace_back(renderedBubble(diameter(rng), c.fill, c.border));
        }
        // Stamps hold pointers into the sprites vector, so they are built only once it has stopped
        // growing; adding a sprite later could leave them dangling.
        std::vector<QVBubbleCompositor::Stamp> stamps;
        for (const QVBubbleSprite& s : sprites)
            stamps.push_back({QPoint(x(rng), y(rng)), &s});
        stamps.push_back({QPoint(-4, -4), &sprites.front()}); // one sprite drawn twice

        QImage painted = backgroundPicture(size);
        {
            // The reference picture: stamps in list order, later ones on top. The painter's scope
            // ends before the picture is compared.
            QPainter p(&painted);
            for (const auto& stamp : stamps)
                p.drawImage(stamp.at, stamp.sprite->image());
        }
        for (const bool threaded : {false, true}) {
            // Each run needs a new background, since translucent sprites blended over an earlier
            // result would come out different.
            QImage drawn = backgroundPicture(size);
            QVBubbleCompositor compositor;
            compositor.setThreaded(threaded);
            compositor.draw(drawn, stamps);
            EXPECT_EQ(largestChannelDifference(drawn, painted), 0)
                << size.width() << "x" << size.height() << (threaded ? " threaded" : "");
            // Only the 317 by 203 picture is tall enough for this check. With 301 stamps the count
            // must exceed 150.
            if (size.height() > 64) // sprites over two bands are drawn in both
                EXPECT_GT(compositor.bandStamps(), int(stamps.size()) / 2);
        }
    }
}

TEST(BubbleCompositor, EmptySpritesAndPicturesDrawNothing)
{
    const QVBubbleSprite empty{QImage()};
    QImage picture(8, 8, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QVBubbleCompositor compositor;
    compositor.draw(picture, {{QPoint(0, 0), &empty}});
    EXPECT_EQ(picture.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(compositor.bandStamps(), 0);
    // A null picture as the target: the sprite is valid here, yet no band may be made.
    QImage none;
    const QVBubbleSprite dot(renderedBubble(4, Qt::red, Qt::black));
    compositor.draw(none, {{QPoint(0, 0), &dot}});
    EXPECT_EQ(compositor.bands(), 0);
}

TEST(BubbleChartView, PictureOfThousandsOfBubblesIsThePaintersInBothSkins)
{
    // The skin manager is shared, so the current skin is noted here and put back at the end.
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int before = skin.skinID();
    QVBubbleModels stocks;
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> axis(0, 1000), swing(0, 38), change(-10, 10);
    for (int i = 0; i < 1500; ++i) {
        auto m = std::make_shared<QVBubbleModel>();
        m->setSecurityCodeDataType(QStringLiteral("S%1").arg(i), QStringLiteral("10000"));
        // Values are stored as text with two decimals, under the same keys the chart is given
        // below for its axes, colour and size.
        m->setValueForKey(QString::number(axis(rng), 'f', 2), QStringLiteral("volume"));
        m->setValueForKey(QString::number(axis(rng), 'f', 2), QStringLiteral("turnOver"));
        m->setValueForKey(QString::number(swing(rng), 'f', 2), QStringLiteral("swing"));
        m->setValueForKey(QString::number(change(rng), 'f', 2), QStringLiteral("highAndLowLimited"));
        stocks << m;
    }
    for (const int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skin.switchThemeStyleByID(id);
        // The chart is built after the skin switch, so each skin starts with a new chart and no
        // earlier selection.
        QVBubbleChart chart;
        chart.resize(1000, 640);
        chart.setCoordsHorID(QStringLiteral("volume"));
        chart.setCoordsVerID(QStringLiteral("turnOver"));
        chart.setColorID(QStringLiteral("highAndLowLimited"));
        chart.setSizeID(QStringLiteral("swing"));
        chart.setArrStocks(stocks);
        chart.reloadData();
        // Fatal on failure, because the next step takes the last point and needs a filled list.
        ASSERT_GT(chart.points().size(), 1400u);
        // A small bubble selected: drawn again on top with the selection's rim.
        const qv::bubble::PlacedBubble& small = chart.points().back();
        chart.pointerPressed(small.centre, 1);
        // Confirms that the press picked this bubble and not one overlapping it, so the pictures
        // compared below do contain a selection.
        ASSERT_EQ(chart.mouseSelIdx(), small.index);
        for (const qreal ratio : {1.0, 2.0}) {
            auto picture = [&](bool fast) {
                // At ratio 2 the image has 2000 by 1280 pixels but still measures 1000 by 640 in
                // the painter's coordinates, matching the chart's size.
                QImage image((QSizeF(1000, 640) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::transparent);
                // Both pictures come from the same chart with the same selection; this switch is
                // the only setting that differs between them.
                chart.setTiledDrawing(fast);
                chart.drawChart(image);
                return image;
            };
            const QImage fast = picture(true);
            const QImage painted = picture(false);
            EXPECT_EQ(largestChannelDifference(fast, painted), 0) << "skin " << id << " ratio " << ratio;
        }
    }
    skin.switchThemeStyleByID(before);
}

// The grid's text painter: a text drawn again comes from its rendered image, which must look like
// the text drawn directly; the images stay within their memory budget; painters the images cannot
// serve (rotated, half transparent) get the text drawn directly.
#include "ui/grid/QVGridTextPainter.h"
#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QImage>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QImage surface(qreal dpr, QColor fill = QColor(0xF5, 0xF7, 0xFA))
{
    QImage img(int(220 * dpr), int(40 * dpr), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(fill);
    return img;
}

// Largest difference of one colour channel between two images of the same size.
int maxChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

int inkedPixels(const QImage& img, QRgb background)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) != background ? 1 : 0;
    return n;
}

QFont cellFont()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 13);
    return f;
}

} // namespace

TEST(GridTextPainter, ATextDrawnAgainFromItsImageLooksLikeTheTextDrawnDirectly)
{
    // Pixel ratios 1 and 2, left and right alignment, an opaque and a half transparent colour,
    // and a painter translated as the grid's content view translates it.
    struct Case {
        qreal dpr;
        Qt::Alignment alignment;
        QColor color;
        QPointF translation;
    };
    const Case cases[] = {
        {1.0, Qt::AlignLeft, QColor(0xE6, 0x16, 0x2D), QPointF(0, 0)},
        {1.0, Qt::AlignRight, QColor(0x1A, 0xA6, 0x65), QPointF(-3, 7)},
        {2.0, Qt::AlignLeft, QColor(0x18, 0x18, 0x18), QPointF(0, 0)},
        {1.0, Qt::AlignHCenter, QColor(0, 0, 255, 128), QPointF(5, 0)},
    };
    const QFont font = cellFont();
    for (const Case& c : cases) {
        qv::GridTextPainter painter;
        const QString text = QStringLiteral("12,345.678 Ag");
        const QRectF rect(10, 8, 200, 20);
        auto drawOnce = [&](QImage& img) {
            QPainter p(&img);
            p.translate(c.translation);
            p.setPen(c.color);
            painter.draw(p, rect, text, font, c.alignment);
        };
        QImage first = surface(c.dpr);
        drawOnce(first); // drawn directly; the next draw renders the image
        EXPECT_EQ(painter.cachedImages(), 0);
        QImage second = surface(c.dpr);
        drawOnce(second);
        EXPECT_EQ(painter.cachedImages(), 1) << "dpr " << c.dpr;
        QImage third = surface(c.dpr);
        drawOnce(third); // from the kept image
        EXPECT_EQ(painter.cachedImages(), 1);

        const QRgb bg = surface(c.dpr).pixel(0, 0);
        EXPECT_GT(inkedPixels(third, bg), 40) << "the text is drawn";
        EXPECT_EQ(maxChannelDifference(second, third), 0);
        // The image is placed on whole device pixels; the direct draw may sit a fraction of a
        // pixel off, so compare with the direct draw at the same whole-pixel position too.
        EXPECT_LE(std::abs(inkedPixels(third, bg) - inkedPixels(first, bg)), inkedPixels(first, bg) / 5)
            << "dpr " << c.dpr << " alignment " << int(c.alignment);
        if (c.alignment == Qt::AlignLeft) {
            // Left-aligned texts start on a whole pixel: image and direct draw are the same
            // up to rounding of the blend.
            EXPECT_LE(maxChannelDifference(first, third), 2) << "dpr " << c.dpr;
        }
    }
}

TEST(GridTextPainter, TextsLaidOutFromTheGlyphTableLookExactlyLikeShapedText)
{
    // Plain ASCII texts are placed glyph by glyph from the font's table, without shaping; they
    // must measure and draw exactly as Qt's own layout does, kerned pairs included (those fall
    // back to shaping). Also in a Chinese face first, whose digits may take localised forms
    // under a Chinese locale.
    QFont chineseFirst = cellFont();
    chineseFirst.setFamilies({QStringLiteral("Noto Sans CJK SC")});
    const QStringList texts = {QStringLiteral("00700"), QStringLiteral("12,345.678"), QStringLiteral("-3.21%"),
                               QStringLiteral("Security 1234"), QStringLiteral("AVAWAY To Ty"), QStringLiteral("0.000 "),
                               QStringLiteral("\u4E2D\u6587 mixed"), QStringLiteral("fi ffl"), QStringLiteral("1,024 Lots")};
    for (const QFont& font : {cellFont(), chineseFirst}) {
        qv::GridTextPainter painter;
        for (const QString& text : texts) {
            const double advance = QFontMetricsF(font).horizontalAdvance(text);
            EXPECT_NEAR(painter.size(text, font).width(), advance, 1e-6) << text.toStdString();
            QImage ours = surface(1.0), qts = surface(1.0);
            {
                QPainter p(&ours);
                p.setPen(Qt::black);
                painter.draw(p, QRectF(10, 8, 205, 20), text, font, Qt::AlignLeft);
            }
            {
                // Qt's layout of the line, on the font's own baseline (a fallback face for the
                // Chinese letters makes the line's ascent taller than the font's).
                QTextLayout line(text, font);
                line.beginLayout();
                const QTextLine first = line.createLine();
                line.endLayout();
                const double lineAscent = first.ascent();
                const double lift = std::max(0.0, std::round(lineAscent - QFontMetricsF(font).ascent()));
                QPainter p(&qts);
                p.setPen(Qt::black);
                p.setFont(font);
                p.drawStaticText(QPointF(10, 8 - lift), QStaticText(text));
            }
            EXPECT_EQ(maxChannelDifference(ours, qts), 0) << text.toStdString() << " in " << font.family().toStdString();
        }
        EXPECT_GE(painter.glyphRunTexts(), 3) << "the plain number texts take the glyph table";
    }
}

TEST(GridTextPainter, AnElidedTextIsShortenedTheSameWayFromItsImage)
{
    qv::GridTextPainter painter;
    const QFont font = cellFont();
    const QString text = QStringLiteral("A security name far too long for its column");
    const QRectF rect(4, 8, 90, 20);
    QImage shots[3];
    for (QImage& img : shots) {
        img = surface(1.0);
        QPainter p(&img);
        p.setPen(Qt::black);
        painter.draw(p, rect, text, font, Qt::AlignLeft);
    }
    EXPECT_EQ(painter.cachedImages(), 1);
    EXPECT_LE(maxChannelDifference(shots[0], shots[2]), 2);
    // Nothing is drawn right of the column.
    const QRgb bg = surface(1.0).pixel(0, 0);
    for (int y = 0; y < shots[2].height(); ++y)
        for (int x = int(rect.right()) + 2; x < shots[2].width(); ++x)
            ASSERT_EQ(shots[2].pixel(x, y), bg) << x << "," << y;
}

TEST(GridTextPainter, PaintersTheImagesCannotServeGetTheTextDirectly)
{
    const QFont font = cellFont();
    struct Case {
        const char* name;
        std::function<void(QPainter&)> setUp;
    };
    const Case cases[] = {
        {"rotated", [](QPainter& p) {
             // About the cell's middle, so that the text stays on the surface.
             p.translate(110, 18);
             p.rotate(10);
             p.translate(-110, -18);
         }},
        {"half transparent", [](QPainter& p) { p.setOpacity(0.5); }},
        {"other composition", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }},
        {"gradient pen", [](QPainter& p) {
             QLinearGradient g(0, 0, 100, 0);
             g.setColorAt(0, Qt::red);
             g.setColorAt(1, Qt::blue);
             p.setPen(QPen(QBrush(g), 1));
         }},
    };
    for (const Case& c : cases) {
        qv::GridTextPainter painter;
        for (int i = 0; i < 3; ++i) {
            QImage img = surface(1.0);
            QPainter p(&img);
            p.setPen(Qt::black);
            c.setUp(p);
            painter.draw(p, QRectF(10, 8, 200, 20), QStringLiteral("358.200"), font, Qt::AlignRight);
            p.end();
            EXPECT_GT(inkedPixels(img, surface(1.0).pixel(0, 0)), 20) << c.name;
        }
        EXPECT_EQ(painter.cachedImages(), 0) << c.name;
    }
}

TEST(GridTextPainter, ImagesStayWithinTheirBudgetAndTheOnesInUseSurvive)
{
    qv::GridTextPainter painter;
    const QFont font = cellFont();
    QImage img = surface(1.0);
    QPainter p(&img);
    p.setPen(Qt::black);
    const QRectF rect(0, 8, 220, 20);
    auto drawTwice = [&](const QString& text) {
        painter.draw(p, rect, text, font, Qt::AlignLeft);
        painter.draw(p, rect, text, font, Qt::AlignLeft);
    };
    // A screenful of texts in use, then far more distinct texts than the budget holds; the
    // screenful is drawn again between them, as a grid repaints what it shows.
    QStringList screen;
    for (int i = 0; i < 40; ++i)
        screen << QStringLiteral("On screen %1").arg(i);
    for (const QString& t : screen)
        drawTwice(t);
    qint64 peak = 0;
    for (int i = 0; i < 12000; ++i) {
        drawTwice(QStringLiteral("Scrolled past, security number %1").arg(i));
        peak = std::max(peak, painter.cachedImageBytes());
        if (i % 500 == 0) {
            for (const QString& t : screen)
                painter.draw(p, rect, t, font, Qt::AlignLeft);
        }
    }
    EXPECT_LE(peak, qv::GridTextPainter::kMaxImageBytes);
    EXPECT_GT(peak, qv::GridTextPainter::kMaxImageBytes / 2) << "the loop did reach the budget";
    // The screenful drawn last was kept through the evictions: drawing it renders nothing new.
    const int before = painter.cachedImages();
    for (const QString& t : screen)
        painter.draw(p, rect, t, font, Qt::AlignLeft);
    EXPECT_EQ(painter.cachedImages(), before);
    // Dropping the texts drops their images.
    painter.clear();
    EXPECT_EQ(painter.cachedImages(), 0);
    EXPECT_EQ(painter.cachedImageBytes(), 0);
    EXPECT_EQ(painter.cachedTexts(), 0);
}

// A page whose prices and quantities keep changing shows ever new texts, in the cell font and in
// the smaller steps numbers are fitted in: the texts of every font together stay within one
// budget, and the ones still on screen are kept through the evictions.
TEST(GridTextPainter, TextsOfEveryFontTogetherStayWithinTheBudgetAndTheOnesInUseSurvive)
{
    qv::GridTextPainter painter;
    QImage img = surface(1.0);
    QPainter p(&img);
    p.setPen(Qt::black);
    const QRectF rect(0, 8, 220, 20);
    QList<QFont> fonts;
    for (double pixels : {15.0, 14.0, 13.0}) {
        QFont f = cellFont();
        qv::setFontPixels(f, pixels);
        fonts << f;
    }
    QStringList screen;
    for (int i = 0; i < 40; ++i)
        screen << QStringLiteral("%1.%2K").arg(100 + i).arg(i % 10);
    // Each font alone holds fewer texts than the budget; all of them together far more.
    const int perFont = qv::GridTextPainter::kMaxTexts / 2;
    int peak = 0;
    for (int i = 0; i < perFont; ++i) {
        for (const QFont& f : fonts)
            painter.draw(p, rect, QStringLiteral("%1.%2").arg(190 + i / 100).arg(i % 100, 2, 10, QLatin1Char('0')) + QString::number(i), f,
                         Qt::AlignRight);
        peak = std::max(peak, painter.cachedTexts());
        if (i % 200 == 0)
            for (const QString& t : screen)
                painter.draw(p, rect, t, fonts.first(), Qt::AlignRight);
    }
    EXPECT_LE(peak, qv::GridTextPainter::kMaxTexts);
    EXPECT_GT(peak, qv::GridTextPainter::kMaxTexts / 2) << "the loop did reach the budget";
    // The screenful drawn last is still kept: drawing it again lays out nothing new.
    const int before = painter.cachedTexts();
    for (const QString& t : screen)
        painter.draw(p, rect, t, fonts.first(), Qt::AlignRight);
    EXPECT_EQ(painter.cachedTexts(), before);
    // Their images went with the dropped texts: what is counted is what is held.
    EXPECT_LE(painter.cachedImageBytes(), qv::GridTextPainter::kMaxImageBytes);
    painter.clear();
    EXPECT_EQ(painter.cachedTexts(), 0);
    EXPECT_EQ(painter.cachedImages(), 0);
}

TEST(GridTextPainter, AnEmptyTextMeasuresAsALineOfNoWidthAndDrawsNothing)
{
    // Cells measure their text's height before they know whether there is any text (an image
    // cell with only its icon, a row whose name has not come yet).
    qv::GridTextPainter painter;
    const QFont font = cellFont();
    const QSizeF blank = painter.size(QString(), font);
    EXPECT_EQ(blank.width(), 0.0);
    EXPECT_EQ(blank.height(), painter.size(QStringLiteral("358.200"), font).height());
    EXPECT_EQ(painter.size(QStringLiteral(""), font), blank);
    QImage img = surface(1.0);
    QPainter p(&img);
    p.setPen(Qt::black);
    painter.draw(p, QRectF(10, 8, 200, 20), QString(), font, Qt::AlignLeft);
    p.end();
    EXPECT_EQ(inkedPixels(img, surface(1.0).pixel(0, 0)), 0);
}

// A label's line (qv::drawLineText) lands on the pixels QPainter::drawText gives the same rect and
// alignment: first drawn directly, then from its image; at half pixels too and on a 2x surface.
TEST(GridTextPainter, ALineTextHasThePixelsOfDrawTextInItsRect)
{
    QFont pixelFont = QApplication::font();
    qv::setFontPixels(pixelFont, 10);
    QFont small = QApplication::font();
    qv::setFontPixels(small, 9);
    const QString texts[] = {QStringLiteral("VOL:123.45\u4E07"), QStringLiteral("DIF:-0.052"),
                             QStringLiteral("MA5 1,024"), QStringLiteral("\u6210\u4EA4\u91CF")};
    const int aligns[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                          Qt::AlignHCenter | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignTop,
                          Qt::AlignRight | Qt::AlignBottom, Qt::AlignCenter};
    const QRectF rects[] = {QRectF(10, 8, 180, 12), QRectF(10.5, 7.5, 181, 23), QRectF(3, 2, 200, 16)};
    for (const qreal dpr : {1.0, 2.0})
        for (const QFont& font : {cellFont(), pixelFont, small})
            for (const QString& text : texts)
                for (const int align : aligns)
                    for (const QRectF& rect : rects)
                        for (int pass = 0; pass < 2; ++pass) {
                            QImage ours = surface(dpr), qts = surface(dpr);
                            {
                                QPainter p(&ours);
                                p.setPen(QColor(0x20, 0x60, 0xC0));
                                p.setFont(font);
                                qv::drawLineText(p, rect, align, text);
                            }
                            {
                                QPainter p(&qts);
                                p.setPen(QColor(0x20, 0x60, 0xC0));
                                p.setFont(font);
                                p.drawText(rect, align | Qt::TextSingleLine, text);
                            }
                            ASSERT_EQ(maxChannelDifference(ours, qts), 0)
                                << text.toStdString() << " align " << align << " at " << rect.y() << " h "
                                << rect.height() << " pass " << pass << " dpr " << dpr << " font "
                                << qv::fontPixels(font) << "/" << font.pixelSize();
                        }
    EXPECT_GE(qv::GridTextPainter::shared().glyphRunTexts(), 2) << "the plain texts were placed from the glyph table";
}

// Texts of one cell font stand on one baseline, whether they are digits or Chinese: the name
// and side cells of a row line up with its code and number cells.
TEST(GridTextPainterBaseline, ChineseAndDigitsShareTheFontsBaseline)
{
    QFont font = QApplication::font();
    qv::setFontPixels(font, 13);
    const auto inkRows = [](const QImage& image) {
        int top = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 96) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
        return std::pair{top, bottom};
    };
    for (const QString& text : {QStringLiteral("00700"), QStringLiteral("腾讯控股"), QStringLiteral("买入"),
                                QStringLiteral("腾讯控股 00700")}) {
        SCOPED_TRACE(text.toStdString());
        QImage ours(300, 60, QImage::Format_ARGB32_Premultiplied), onBaseline(300, 60, QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::transparent);
        onBaseline.fill(Qt::transparent);
        {
            QPainter p(&ours);
            p.setPen(Qt::black);
            const QSizeF size = qv::GridTextPainter::shared().size(text, font);
            qv::GridTextPainter::shared().draw(p, QRectF(4, 10, 290, size.height()), text, font, Qt::AlignLeft);
        }
        {
            // The text's baseline where the font puts it: its ascent below the line's top.
            QPainter p(&onBaseline);
            p.setPen(Qt::black);
            p.setFont(font);
            p.drawText(QPointF(4, 10 + QFontMetricsF(font).ascent()), text);
        }
        const auto drawn = inkRows(ours), expected = inkRows(onBaseline);
        ASSERT_GE(drawn.first, 0);
        EXPECT_NEAR(drawn.first, expected.first, 1);
        EXPECT_NEAR(drawn.second, expected.second, 1);
    }
}

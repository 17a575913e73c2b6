// The application font: Latin text takes a Latin face's metrics and glyphs whatever the locale,
// and Chinese text still draws, from a Chinese face.
#include "core/theme/QVAppFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

bool writes(const QRawFont& face, QFontDatabase::WritingSystem system)
{
    return QFontDatabase::writingSystems(face.familyName()).contains(system);
}

} // namespace

TEST(AppFont, LatinTextTakesALatinFaceAndChineseTextAChineseOne)
{
    // The test main installs the font as the terminal does.
    const QFont font = QGuiApplication::font();
    ASSERT_EQ(font.families(), qv::applicationFontFamilies());
    ASSERT_GE(font.families().size(), 2) << "a Latin and a Chinese face (scripts/install-deps installs both)";
    const QString latin = font.families().first();
    EXPECT_FALSE(QFontDatabase::writingSystems(latin).contains(QFontDatabase::SimplifiedChinese)) << latin.toStdString();

    // Every line is as tall as the Latin face's, Chinese characters or not.
    QFont latinOnly = font;
    latinOnly.setFamilies({latin});
    EXPECT_DOUBLE_EQ(QFontMetricsF(font).height(), QFontMetricsF(latinOnly).height());

    QTextLayout layout(QStringLiteral("\u4E2D\u6587 00700"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool chinese = false, digits = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        ASSERT_FALSE(run.glyphIndexes().contains(0u)) << "a character without a glyph in " << run.rawFont().familyName().toStdString();
        if (run.rawFont().familyName() == latin)
            digits = true;
        else
            chinese = chinese || writes(run.rawFont(), QFontDatabase::SimplifiedChinese);
    }
    EXPECT_TRUE(chinese) << "the Chinese characters come from a Chinese face";
    EXPECT_TRUE(digits) << "the digits come from the Latin face";
}

// Sizes are logical pixels, whole ones: the application's families at N pixels with the weight
// asked for; a size stepped down by a fraction still gets smaller; a point-sized font reads 4/3
// pixels a point.
TEST(AppFont, SizesAreWholeLogicalPixels)
{
    const QFont bold = qv::appFont(12, QFont::Bold);
    EXPECT_EQ(bold.pixelSize(), 12);
    EXPECT_EQ(QFontInfo(bold).pixelSize(), 12) << "what the font resolves to";
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(bold.families(), QGuiApplication::font().families());
    EXPECT_EQ(qv::appFont(0).pixelSize(), QGuiApplication::font().pixelSize()) << "its own size";

    QFont f = QGuiApplication::font();
    f.setItalic(true);
    f.setWeight(QFont::Medium);
    const struct {
        double asked;
        int pixels;
    } cases[] = {{13, 13}, {11.5, 11}, {11.99, 11}, {0.4, 1}, {-3, 1}};
    for (const auto& c : cases) {
        qv::setFontPixels(f, c.asked);
        EXPECT_EQ(f.pixelSize(), c.pixels) << c.asked;
        EXPECT_DOUBLE_EQ(qv::fontPixels(f), c.pixels) << c.asked;
    }
    EXPECT_TRUE(f.italic());
    EXPECT_EQ(f.weight(), QFont::Medium);
    qv::setFontPixels(f, 12);
    qv::setFontPixels(f, qv::fontPixels(f) - 0.5);
    EXPECT_EQ(f.pixelSize(), 11) << "half a pixel down is a pixel down";

    QFont points = QGuiApplication::font();
    points.setPointSizeF(9);
    EXPECT_DOUBLE_EQ(qv::fontPixels(points), 12);
}

// The application font: Latin text takes a Latin face's metrics and glyphs whatever the locale,
// and Chinese text still draws, from a Chinese face.
#include "core/theme/QVAppFont.h"

#include <QFontDatabase>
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

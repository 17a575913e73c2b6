/*
 * Compares measured text sizes with one another, so that most checks hold whatever font the
 * platform supplies. The CommonTools calls measure within a bounding size or width, while the
 * qv::CountString calls give one dimension under a limit on the other. The last test feeds one
 * text to both and uses its height on a single line as the yardstick.
 */
#include "core/common/CommonTools.h"
#include "core/common/CountString.h"
#include "core/theme/QVAppFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(TextMeasure, SizesGrowWithTextAndFont)
{
    const QSizeF small = CommonTools::getSizeWithStringSizeFontLineSpacing(QStringLiteral("行情 quote"),
                                                                           QSizeF(1000, 1000), 10, 0);
    const QSizeF large = CommonTools::getSizeWithStringSizeFontLineSpacing(QStringLiteral("行情 quote"),
                                                                           QSizeF(1000, 1000), 20, 0);
    EXPECT_GT(small.width(), 0);
    EXPECT_GT(large.width(), small.width());
    EXPECT_GT(large.height(), small.height());
    // An empty text measures exactly zero, without even the height of one line.
    EXPECT_EQ(CommonTools::getSizeWithStringSizeFontLineSpacing(QString(), QSizeF(100, 100), 12, 0), QSizeF(0, 0));
}

TEST(TextMeasure, FontSizeZeroMeansTwelveAndLineSpacingAddsHeight)
{
    const QString text = QStringLiteral("line one\nline two");
    EXPECT_EQ(CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(1000, 1000), 0, 0),
              CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(1000, 1000), 12, 0));
    const QSizeF tight = CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(1000, 1000), 12, 0);
    const QSizeF loose = CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(1000, 1000), 12, 10);
    // Two lines have one gap between them, so a spacing of 10 adds 10 in total, not 20.
    EXPECT_NEAR(loose.height() - tight.height(), 10.0, 0.01);
}

TEST(TextMeasure, WrappingAtAWidth)
{
    const QString text = QStringLiteral("a rather long text that has to wrap onto several lines");
    // The limit of 100000 is far wider than the text, which therefore stays on one line.
    const double oneLine = qv::CountString::heightWithTextFontSizeMaxWidth(text, 12, 100000);
    const double wrapped = qv::CountString::heightWithTextFontSizeMaxWidth(text, 12, 60);
    EXPECT_GT(wrapped, oneLine * 2);
    const QRectF rect = CommonTools::contentRectWithAttrStringSpecifiedWidth(text, 60);
    EXPECT_LE(rect.width(), 60.5);
    EXPECT_GT(rect.height(), oneLine);
    const double w10 = qv::CountString::widthWithTextFontSizeMaxHeight(text, 10, 20);
    const double w20 = qv::CountString::widthWithTextFontSizeMaxHeight(text, 20, 20);
    EXPECT_GT(w20, w10);
    QFont f = QGuiApplication::font();
    qv::setFontPixels(f, 10);
    // Passing a font set to 10 pixels must give the same width as passing the size 10.
    EXPECT_DOUBLE_EQ(qv::CountString::widthWithTextFontMaxHeight(text, f, 20), w10);
}

} // namespace

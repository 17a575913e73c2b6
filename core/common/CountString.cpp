/*
 * Measures the room a text takes and puts separators between thousands. Each measurement lays the
 * text out in a rectangle left practically open along the side being measured, so the limit on the
 * other side and, for heights, word wrap shape the result. Grouping edits the characters
 * themselves and uses the parsed number just to decide how many commas to insert.
 */
#include "core/common/CountString.h"

#include "core/common/TextNumber.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cstdlib>
#include <limits>

namespace qv {

namespace {
constexpr double kUnlimited = 1e7; // wide enough for any text, small enough for integer layout
} // namespace

double CountString::widthWithTextFontMaxHeight(const QString& text, const QFont& font, double maxHeight)
{
    const QFontMetricsF fm(font);
    return fm.boundingRect(QRectF(0, 0, kUnlimited, maxHeight), Qt::AlignLeft | Qt::AlignTop, text).width();
}

double CountString::widthWithTextFontSizeMaxHeight(const QString& text, double fontSize, double maxHeight)
{
    return widthWithTextFontMaxHeight(text, appFont(fontSize), maxHeight);
}

double CountString::heightWithTextFontSizeMaxWidth(const QString& text, double fontSize, double maxWidth)
{
    const QFontMetricsF fm(appFont(fontSize));
    return fm.boundingRect(QRectF(0, 0, maxWidth, kUnlimited), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
        .height();
}

QString CountString::thousandNum(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("");
    const qint64 value = textLongLongValue(text);
    int digits = 0;
    // Adding 1 before negating keeps the lowest qint64 from overflowing. Zero leaves digits at 0
    // and so gets no comma.
    for (quint64 v = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value); v > 0; v /= 10)
        ++digits;
    // Only the leading run of digits (after a sign) is grouped: what follows it, decimals or a
    // unit ("7265万"), stays as it is.
    qsizetype start = 0;
    if (text.front() == u'-' || text.front() == u'+')
        start = 1;
    qsizetype end = start;
    while (end < text.size() && text[end].isDigit())
        ++end;
    QString integer = text.left(end);
    const QString rest = text.mid(end);
    QString groups;
    if (digits >= 4) {
        // (digits - 1) / 3 avoids a comma in front: 123456 gives 5 / 3 = 1 and "123,456", while
        // 1234567 gives 2. The size check stops before a sign could be cut off.
        for (int i = 0; i < (digits - 1) / 3 && integer.size() - start >= 3; ++i) {
            groups.prepend(u',' + integer.right(3));
            integer.chop(3);
        }
    }
    return integer + groups + rest;
}

} // namespace qv

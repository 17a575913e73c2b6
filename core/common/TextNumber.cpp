#include "core/common/TextNumber.h"

#include <QLocale>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace qv {

namespace {
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

std::optional<qint64> integerPartOf(double d)
{
    // 2^63 is exactly representable; every double below it in magnitude truncates into range
    // (the conversion truncates towards zero, as std::trunc does, without its library call).
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(d) || d < -kLimit || d >= kLimit)
        return std::nullopt;
    return qint64(d);
}

qint64 textLongLongValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulate as a negative number so that the most negative value is representable.
    qint64 v = 0;
    bool saturated = false;
    for (; i < n && isDigit(text[i]); ++i) {
        const int d = text[i].unicode() - u'0';
        if (saturated)
            continue;
        if (v < (std::numeric_limits<qint64>::min() + d) / 10) {
            saturated = true;
            continue;
        }
        v = v * 10 - d;
    }
    if (saturated)
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    if (negative)
        return v;
    return v == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -v;
}

namespace {

// The numeric prefix of a text as the conversions read it: leading blanks skipped, an optional
// sign, digits, a fraction when some digit was seen, an exponent when it has digits. Written
// into out (ASCII); false when no digit was seen.
template <class Sink>
bool numericPrefix(QStringView text, Sink&& out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        out(char(text[i++].unicode()));
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        out(char(text[i++].unicode()));
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < n && isDigit(text[j])) {
            ++j;
            ++fraction;
        }
        digits += fraction;
        if (digits > 0) {
            for (qsizetype k = i; k < j; ++k)
                out(char(text[k].unicode()));
            i = j;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        const qsizetype expStart = j;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        qsizetype expDigits = 0;
        while (j < n && isDigit(text[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0) {
            out('e');
            for (qsizetype k = expStart; k < j; ++k)
                out(char(text[k].unicode()));
        }
    }
    return true;
}

// The general path: QByteArray's conversion, which ignores the process locale (strtod would
// not) and decides the out-of-range cases.
double prefixToDoubleSlow(QStringView text)
{
    QByteArray prefix;
    if (!numericPrefix(text, [&prefix](char c) { prefix += c; }))
        return 0.0;
    bool ok = false;
    const double v = prefix.toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

double textDoubleValue(QStringView text)
{
    // Quote values are read on every push: short prefixes are converted from a stack buffer by
    // the correctly rounded std::from_chars (the same value the general path gives); anything
    // unusual (long, out of range) takes the general path.
    constexpr qsizetype kMax = 64;
    char buffer[kMax];
    qsizetype length = 0;
    bool fits = true;
    const bool any = numericPrefix(text, [&](char c) {
        if (length < kMax)
            buffer[length++] = c;
        else
            fits = false;
    });
    if (!any)
        return 0.0;
    if (fits) {
        const char* begin = buffer;
        if (*begin == '+')
            ++begin; // from_chars takes no plus sign
        double v = 0;
        const auto [end, ec] = std::from_chars(begin, buffer + length, v, std::chars_format::general);
        if (ec == std::errc() && end == buffer + length)
            return v;
    }
    return prefixToDoubleSlow(text);
}

QString numberText(double d)
{
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

QString jsonScalarText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return numberText(v.toDouble());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

} // namespace qv

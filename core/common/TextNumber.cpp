#include "core/common/TextNumber.h"

#include <QLocale>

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
    // 2^63 is exactly representable; every double below it in magnitude truncates into range.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(d))
        return std::nullopt;
    const double whole = std::trunc(d);
    if (whole < -kLimit || whole >= kLimit)
        return std::nullopt;
    return qint64(whole);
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

double textDoubleValue(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    QByteArray prefix;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        prefix += char(text[i++].unicode());
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        prefix += char(text[i++].unicode());
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        QByteArray frac(".");
        while (j < n && isDigit(text[j])) {
            frac += char(text[j++].unicode());
            ++digits;
        }
        if (digits > 0) {
            prefix += frac;
            i = j;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        QByteArray exp("e");
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exp += char(text[j++].unicode());
        qsizetype expDigits = 0;
        while (j < n && isDigit(text[j])) {
            exp += char(text[j++].unicode());
            ++expDigits;
        }
        if (expDigits > 0)
            prefix += exp;
    }
    // QByteArray's conversion ignores the process locale (strtod would not).
    bool ok = false;
    const double v = prefix.toDouble(&ok);
    return ok ? v : 0.0;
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

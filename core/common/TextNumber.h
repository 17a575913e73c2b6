#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <climits>
#include <optional>

namespace qv {

// Text-to-number conversions with the terminal's one rule: leading blanks are skipped, then an
// optional sign and the longest numeric prefix are read; a text without such a prefix reads 0
// ("2.50%" reads 2.5, "abc" reads 0). Values out of range saturate.

// Integer prefix: sign and decimal digits ("12.7" reads 12).
qint64 textLongLongValue(QStringView text);
inline int textIntValue(QStringView text)
{
    const qint64 v = textLongLongValue(text);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}
// Decimal prefix: sign, digits, an optional fraction and an optional exponent ("1.5e3x" reads 1500).
double textDoubleValue(QStringView text);

// The whole part of a number (toward zero) when a 64-bit integer holds it; nothing for NaN, the
// infinities and magnitudes of 2^63 and more (a plain cast of those is undefined).
std::optional<qint64> integerPartOf(double d);

// Number-to-text: the shortest decimal text that reads back as the same number, never in
// exponent form ("1.5", "100", "0.0123", "1765000000000").
QString numberText(double d);
// The text of a JSON scalar as the servers send them: a string as it is, a number by numberText,
// a boolean "1" or "0"; a null text for null, lists and objects.
QString jsonScalarText(const QJsonValue& v);

} // namespace qv

/*
 * Holds a price as whole units of a power of ten, so that sums and rounding run on integers
 * instead of binary fractions. A double enters through its decimal text: "12.34" becomes 1234
 * units of scale 2. rescaled() is the one place that rounds, and both the arithmetic and the text
 * output go through it.
 */
#include "trade/model/rules/DecimalPrice.h"

#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

constexpr int kMaxScale = 12;
constexpr double kMaxMagnitude = 1e12;

} // namespace

// Stops at 10^18, the largest power of ten a qint64 holds; a negative n gives 1.
qint64 powerOfTen(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n && i < 18; ++i)
        p *= 10;
    return p;
}

std::optional<DecimalPrice> DecimalPrice::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= kMaxMagnitude)
        return std::nullopt;
    const QString text = numberText(value);
    const qsizetype point = text.indexOf(u'.');
    QString digits = text;
    int scale = 0;
    if (point >= 0) {
        scale = int(text.size() - point - 1);
        digits.remove(point, 1);
    }
    DecimalPrice d;
    if (scale > kMaxScale) {
        // More fraction digits than any price has (and so a magnitude below 10^6): 12 are kept.
        d.units = std::llround(value * 1e12);
        d.scale = kMaxScale;
        return d;
    }
    bool ok = false;
    // The conversion refuses a text that is more than sign and digits, such as one with an
    // exponent, and the result is then empty.
    d.units = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    d.scale = scale;
    return d;
}

std::optional<DecimalPrice> DecimalPrice::fromText(const QString& text)
{
    return fromDouble(textDoubleValue(text));
}

// Rounds half away from zero: 1.235 to two decimals is 1235 / 10 = 123 with remainder 5, so 124
// units, and -1.235 gives -124. Widening multiplies, so the widened units have to fit a qint64.
DecimalPrice DecimalPrice::rescaled(int decimals) const
{
    decimals = std::clamp(decimals, 0, 18);
    DecimalPrice out;
    out.scale = decimals;
    if (decimals >= scale) {
        out.units = units * powerOfTen(decimals - scale);
        return out;
    }
    const qint64 divisor = powerOfTen(scale - decimals);
    const qint64 magnitude = std::llabs(units);
    qint64 q = magnitude / divisor;
    if ((magnitude % divisor) * 2 >= divisor)
        ++q;
    out.units = units < 0 ? -q : q;
    return out;
}

DecimalPrice DecimalPrice::plus(const DecimalPrice& other) const
{
    // The larger scale loses no digits: 1.5 + 0.25 is 150 + 25 = 175 units of scale 2.
    const int s = std::max(scale, other.scale);
    return DecimalPrice{rescaled(s).units + other.rescaled(s).units, s};
}

DecimalPrice DecimalPrice::minus(const DecimalPrice& other) const
{
    const int s = std::max(scale, other.scale);
    return DecimalPrice{rescaled(s).units - other.rescaled(s).units, s};
}

double DecimalPrice::toDouble() const
{
    return textDoubleValue(toText());
}

QString DecimalPrice::toText(int decimals) const
{
    const DecimalPrice r = rescaled(decimals);
    const qint64 divisor = powerOfTen(r.scale);
    const qint64 magnitude = std::llabs(r.units);
    QString text = QString::number(magnitude / divisor);
    if (r.scale > 0)
        text += u'.' + QStringLiteral("%1").arg(magnitude % divisor, r.scale, 10, QLatin1Char('0'));
    // The sign is added by hand because the whole part of -0.5 is a plain 0. A value rounded to
    // zero gets none: -0.004 with two decimals reads "0.00".
    if (r.units < 0)
        text.prepend(u'-');
    return text;
}

QString fixedDecimalText(double value, int decimals)
{
    if (const auto d = DecimalPrice::fromDouble(value))
        return d->toText(decimals);
    return QString::number(value, 'f', std::max(0, decimals));
}

} // namespace qv

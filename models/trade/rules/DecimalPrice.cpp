#include "models/trade/rules/DecimalPrice.h"

#include "core/common/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qv {

namespace {

constexpr int kMaxScale = 12;
constexpr double kMaxMagnitude = 1e12;

} // namespace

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

DecimalPrice DecimalPrice::rescaled(int decimals) const
{
    decimals = std::clamp(decimals, 0, 18);
    DecimalPrice out;
    out.scale = decimals;
    if (decimals >= scale) {
        // Beyond the range of prices the value saturates (no overflow).
        if (__builtin_mul_overflow(units, powerOfTen(decimals - scale), &out.units))
            out.units = units < 0 ? -std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::max();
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
    const int s = std::max(scale, other.scale);
    DecimalPrice out{0, s};
    if (__builtin_add_overflow(rescaled(s).units, other.rescaled(s).units, &out.units))
        out.units = other.units < 0 ? -std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::max();
    out.units = std::max(out.units, -std::numeric_limits<qint64>::max());
    return out;
}

DecimalPrice DecimalPrice::minus(const DecimalPrice& other) const
{
    // Units never hold the one value without a negative (saturation stops one short of it).
    return plus(DecimalPrice{-other.units, other.scale});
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
    if (r.units < 0)
        text.prepend(u'-');
    return text;
}

QString fixedDecimalText(double value, int decimals)
{
    decimals = std::max(0, decimals);
    // Exact decimal rounding where the digits fit in 64 bits; the platform's rounding beyond.
    if (decimals <= 12 && std::fabs(value) * std::pow(10.0, decimals) < 1e17)
        if (const auto d = DecimalPrice::fromDouble(value))
            return d->toText(decimals);
    return QString::number(value, 'f', decimals);
}

} // namespace qv

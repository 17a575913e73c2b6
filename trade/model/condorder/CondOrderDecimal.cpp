/*
 * Puts prices on one whole-number scale of 10^8, so that comparing them is exact integer
 * comparison. Both fixedOf() versions go through DecimalPrice and share one rescaling step.
 */
#include "trade/model/condorder/CondOrderDecimal.h"

#include "models/trade/rules/DecimalPrice.h"

namespace qv::condorder {

namespace {

std::optional<Fixed> fromDecimal(const std::optional<DecimalPrice>& d)
{
    if (!d)
        return std::nullopt;
    const DecimalPrice r = d->rescaled(kFixedDecimals);
    return Fixed(r.units);
}

} // namespace

std::optional<Fixed> fixedOf(const QString& text)
{
    // "1,234.5" loses its comma and becomes 123450000000.
    QString t = text.trimmed();
    t.remove(u',');
    if (t.isEmpty())
        return std::nullopt;
    return fromDecimal(DecimalPrice::fromText(t));
}

std::optional<Fixed> fixedOf(double value)
{
    return fromDecimal(DecimalPrice::fromDouble(value));
}

std::optional<int> compareTexts(const QString& a, const QString& b)
{
    const auto x = fixedOf(a), y = fixedOf(b);
    if (!x || !y)
        return std::nullopt;
    return *x > *y ? 1 : *x < *y ? -1 : 0;
}

// For 1/3 against 2/5 it compares 1*5 with 2*3, and 5 <= 6 gives true.
bool ratioAtMost(Fixed num1, Fixed den1, Fixed num2, Fixed den2)
{
    // a/b <= c/d with b, d > 0  <=>  a*d <= c*b. Values below 10^20 keep the products in range.
    return num1 * den2 <= num2 * den1;
}

} // namespace qv::condorder

/*
 * Turns a shown book's summed bid and ask quantities into a signed percentage and its text, and
 * reads one level's quantity.
 */
#include "models/quote/ShownBookImbalance.h"

#include "models/quote/FiveLevRules.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::optional<double> bookImbalancePercent(double bid, double ask)
{
    // The negated comparisons also reject NaN, and the sum test prevents a division by zero.
    if (!(bid >= 0) || !(ask >= 0) || bid + ask <= 0)
        return std::nullopt;
    return (bid - ask) / (bid + ask) * 100.0;
}

QString bookImbalanceText(double percent)
{
    // Rounded half away from zero at two decimals, and never "-0.00".
    double r = std::round(percent * 100.0) / 100.0;
    if (r == 0)
        r = 0;
    return QString::number(r, 'f', 2) + u'%';
}

double levelQuantity(const QString& text)
{
    return double(std::max<qint64>(0, FiveLevRules::parseQuantity(text)));
}

} // namespace qv

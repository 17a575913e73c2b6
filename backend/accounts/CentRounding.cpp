#include "backend/accounts/CentRounding.h"

#include <cmath>

namespace backend::tocent {

double rounded(double v)
{
    if (!std::isfinite(v))
        return 0;
    const double cents = std::abs(v) * 100.0;
    // The nudge reaches past the error of a decimal figure held in binary at any size money has
    // (relative 1e-12) and of a product of a few of them, and stays far below a real tenth of a
    // cent.
    const double r = std::floor(cents + 0.5 + 1e-6 + cents * 1e-12) / 100.0;
    return v < 0 ? -r : r;
}

QString text(double v)
{
    const double r = rounded(v);
    return QString::number(r == 0 ? 0.0 : r, 'f', 2);
}

} // namespace backend::tocent

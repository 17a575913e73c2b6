#pragma once

#include <QString>

namespace backend::tocent {

// A money figure to the cent, half a cent and more away from 0 (half up): a product that lands a
// hair beside the half in binary (0.7 x 4,839.85 = 3,387.895, held as 3387.89499999...) counts as
// the half, so it reads 3,387.90. Every amount the accounts, fees and lists give goes through it.
double rounded(double v);
// The figure as the answers write it: rounded so, two decimals, never "-0.00".
QString text(double v);

} // namespace backend::tocent

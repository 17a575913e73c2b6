#pragma once
// The size of one trade of the simulated market in whole lots: a mean size times a heavy-tailed
// factor (a Pareto draw, capped), rounded half away from zero, at least one lot.
#include <QtGlobal>

namespace backend {

// The lots of a trade of `mean` lots on average at a uniform draw u in (0, 1]. Most draws are
// decided from a near value of the factor (a few parts in 10^8 off); where that leaves the rounding
// in doubt, from the factor in full. Either way the answer is tradeLotsAtExactly's.
qint64 tradeLotsAt(double mean, double u);
// The same lots from the factor worked out in double precision, every time.
qint64 tradeLotsAtExactly(double mean, double u);

} // namespace backend

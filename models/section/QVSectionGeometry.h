#pragma once

#include <cmath>

namespace qv {

// Heights and widths of the section table are whole points: the nearest one, halves away from
// zero, worked out in single precision (so 22.5 gives 23 and 80.49 gives 80).
inline double roundToPoint(double value)
{
    return double(std::round(float(value)));
}

} // namespace qv

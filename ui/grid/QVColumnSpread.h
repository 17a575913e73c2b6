#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

// A table wider than its columns: the room the columns leave free is shared among them, as a user
// expects of a table that fills its pane, instead of standing empty right of the last column.
namespace qv {

// The widths of columns that start at `base` (each at most `max`, a maximum below its base
// counting as the base) and share `room` - their sum: in whole points, equal shares of what is
// left, a column at its maximum passing its share on to the others. Columns wider than the room
// keep their bases (the table then scrolls sideways as before).
inline std::vector<double> spreadColumnWidths(const std::vector<double>& base, const std::vector<double>& max, double room)
{
    std::vector<double> widths = base;
    double used = 0;
    for (double w : base)
        used += w;
    double free = std::floor(room - used);
    if (!(free >= 1) || base.empty())
        return widths;
    const auto capOf = [&](std::size_t i) { return std::max(base[i], i < max.size() ? max[i] : base[i]); };
    // Water-filling: each round hands an equal whole share to every column below its cap.
    while (free >= 1) {
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < widths.size(); ++i)
            if (widths[i] + 0.5 < capOf(i))
                open.push_back(i);
        if (open.empty())
            break;
        const double share = std::max(1.0, std::floor(free / double(open.size())));
        bool gave = false;
        for (std::size_t i : open) {
            const double give = std::min({share, std::floor(capOf(i) - widths[i]), free});
            if (give < 1)
                continue;
            widths[i] += give;
            free -= give;
            gave = true;
            if (free < 1)
                break;
        }
        if (!gave)
            break;
    }
    return widths;
}

} // namespace qv

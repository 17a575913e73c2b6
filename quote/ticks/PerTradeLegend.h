#pragma once

#include <QString>

#include <utility>

namespace qv::ticks {

// The legend of the tick screens' help button for a security (futures "R", US options, other US,
// A-share arrows, Hong Kong), localised, and the pad the tip adds under its text; an empty text
// for other markets (no help button).
std::pair<QString, int> perTradeLegend(qint64 markType, qint64 stockType);

} // namespace qv::ticks

#pragma once

// The quote columns the dashboard's list panels share.

#include "market/model/QVHotRankingModel.h"

#include <QString>

namespace qv::hotmarket {

// Column 0: the code without its market suffix; 1: the name ("--" when empty), both in the
// watchlist colour for a security in the watchlist; 2: the last price coloured by the change's
// sign ("--" when empty); 3: the change. Any other column: "--".
CellText listQuoteCell(int column, const QString& code, const QString& name, const QString& price,
                       const QString& change);

} // namespace qv::hotmarket

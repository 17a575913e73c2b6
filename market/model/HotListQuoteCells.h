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
// The ranking column of the list panels, by its sort key: turnover in the terminal's amount text
// (万, 亿), turnover rate and amplitude as percentages, the order ratio signed, the volume ratio
// in two decimals; "--" when empty; always in the title colour.
CellText rankingValueCell(const QString& key, const QString& text);
// The fund in/out panel's net flow: the amount read in single precision in the terminal's amount
// text, coloured by its sign; "--" in the title colour when empty.
CellText fundFlowCell(const QString& flow);

} // namespace qv::hotmarket

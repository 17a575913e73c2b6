#pragma once

#include <QString>

namespace qv {

// The name a screen shows for a code: in the English or traditional Chinese interface the
// security master's name in that language when it has one, else `shown` (the name the quote or
// list carried, which the quote server gives in simplified Chinese).
QString securityDisplayName(const QString& code, const QString& shown);
// The same for a code as a trade row writes it: with its market's suffix or without it, the
// suffix then following from the row's exchange letter ("K" Hong Kong, "t" Shanghai, "v"
// Shenzhen).
QString securityDisplayName(const QString& code, const QString& exchangeType, const QString& shown);

// The security master's name of a code in the interface language (simplified, traditional or
// English, whichever the master has, the simplified one before the others), else `fallback`:
// for the securities a screen opens on by default, whose names the master knows better than a
// fixed text.
QString securityMasterName(const QString& code, const QString& fallback);

// An industry as a screen shows it: in the English or traditional Chinese interface the name the
// security master gives the industry's board (data type 10006) whose simplified name is `name`,
// in that language, else `name` (the quote server names industries in simplified Chinese).
QString industryDisplayName(const QString& name);

} // namespace qv

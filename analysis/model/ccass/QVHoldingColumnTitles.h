#pragma once

#include <QString>

namespace qv::ccass {

// The header titles of the holding columns the CCASS tables share (share counts, their change,
// holding ratio and its change, trade date, holding value, and the security's code and name), in
// the interface language; empty for any other identifier, which each table names itself.
QString holdingColumnTitle(const QString& identifier);

} // namespace qv::ccass

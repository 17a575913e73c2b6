#pragma once

#include <QString>
#include <QtGlobal>

// Decoding of the five-digit data type into market type and stock type, and the few stock-type
// predicates the security identity needs, in its 64-bit types. The table itself is the shared
// helper class's.
namespace qv {

// Market type 4 and stock type -1 for a data type outside the table; an empty data type sets
// the market type to 4 and leaves the stock type as it was.
void decodeDataType(qint64& marketType, qint64& stockType, const QString& dataType, const QString& code);

// True when the code is none of the fourteen best-known US exchange index codes.
bool isUSCboeIndexCode(const QString& code);
bool isUSOptionStockType(qint64 marketType, qint64 stockType);
bool isFuturesStockType(qint64 stockType);
bool isWarrantStockType(qint64 stockType);

// Integer value of a text the way the servers' numbers are read: leading blanks, an optional
// sign and the leading digits; 0 when there are none.
qint64 leadingInteger(const QString& text);
// Floating value of the leading numeric part of a text ("2.50%" reads 2.5); 0 when there is none.
double leadingDouble(const QString& text);

} // namespace qv

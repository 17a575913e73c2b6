/*
 * Gives a security's issued shares, from its data or its code's hash.
 */
#include "backend/ccass/IssuedShares.h"

#include "backend/FixedHash.h"
#include "backend/market/SimulatedMarket.h"

namespace backend::ccass {

qint64 issuedShares(const SimSecurity& security, const QDate& day)
{
    Q_UNUSED(day);
    if (security.sharesIssued > 0)
        return security.sharesIssued;
    // A remainder of 234 gives 1,234,000,000 shares.
    return (qint64(fixedTextHash(security.code) % 9000) + 1000) * 1000000;
}

} // namespace backend::ccass

/*
 * Holds the one shared hook set; resetting assigns over it, so references stay valid.
 */
#include "quote/model/FiveLevServices.h"

namespace qv {

FiveLevServices& FiveLevServices::current()
{
    static FiveLevServices services;
    return services;
}

void FiveLevServices::resetForTesting()
{
    current() = FiveLevServices();
}

} // namespace qv

/*
 * Holds one shared hook set; resetting assigns over it, so references already taken stay valid.
 */
#include "models/quote/StockDetailServices.h"

namespace qv {

StockDetailServices& StockDetailServices::current()
{
    static StockDetailServices services;
    return services;
}

void StockDetailServices::resetForTesting()
{
    current() = StockDetailServices();
}

} // namespace qv

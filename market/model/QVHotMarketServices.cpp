/*
 * Holds the one set of market callbacks that the whole process shares.
 */
#include "market/model/QVHotMarketServices.h"

namespace qv {

HotMarketServices& HotMarketServices::current()
{
    static HotMarketServices services;
    return services;
}

} // namespace qv

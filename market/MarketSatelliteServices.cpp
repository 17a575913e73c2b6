/*
 * Sorts securities into the classes the side panel decides by, and hands out panels through an
 * installable maker.
 */
#include "market/MarketSatelliteServices.h"

#include "core/common/CommonTools.h"

bool QVMarketSatellite::isWarrant(const QVStockItem& item)
{
    return CommonTools::isWarrantType(int(item.stockType()));
}

bool QVMarketSatellite::isUSOption(const QVStockItem& item)
{
    return CommonTools::isUSOptionTypeStockType(int(item.marketType()), int(item.stockType()));
}

// Only stock types 0 and 200 and the index types get a related list.
bool QVMarketSatellite::getsRelatedList(const QVStockItem& item)
{
    const int t = int(item.stockType());
    return t == 0 || CommonTools::isIndexType(t) || t == 200;
}

namespace qv {

MarketSatelliteServices& MarketSatelliteServices::current()
{
    static MarketSatelliteServices services;
    return services;
}

// Without an installed maker the result is null, so hosts must check it.
QVMarketSatellite* MarketSatelliteServices::make(int satelliteType, QWidget* parent)
{
    const auto& maker = current().makeSatellite;
    return maker ? maker(satelliteType, parent) : nullptr;
}

} // namespace qv

#include "app/QVAppSessionServices.h"

#include "watchlist/model/QVOptionalStocksManager.h"

std::unique_ptr<QVSessionHelper> QVAppSessionServices::makeOptionalStocksManager()
{
    return std::make_unique<QVOptionalStocksManager>();
}

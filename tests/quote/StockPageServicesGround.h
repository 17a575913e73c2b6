#pragma once
// The ground the single-stock page's widgets are tested on: the stock-page services fresh, the
// entitlement providers installed and a user who sees Hong Kong at level 2 and the US market
// (its quotes at level 101).
#include "data/entitlement/EntitlementServices.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/quote/StockDetailServices.h"

#include <QString>

namespace qvtest {

inline void resetStockPageServices()
{
    qv::StockDetailServices::resetForTesting();
    qv::installEntitlementProviders();
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    p.hkPermission = QStringLiteral("LV2");
    p.displayUSMarket = true;
    p.usHqPermission = 101;
}

} // namespace qvtest

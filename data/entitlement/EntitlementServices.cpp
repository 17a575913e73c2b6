#include "data/entitlement/EntitlementServices.h"

#include "core/common/CommonToolsContext.h"
#include "core/env/QVNetEnvironConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/session/UserModel.h"

namespace qv {

namespace {
EntitlementServices& slot()
{
    static EntitlementServices services = EntitlementServices::defaults();
    return services;
}
} // namespace

EntitlementServices EntitlementServices::defaults()
{
    EntitlementServices s;
    s.configSwitch = [](const QString&) { return 0; };
    s.hostUrl = [] { return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost")); };
    s.smartTrackingHostUrl = [] {
        return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kSmartWatchHost"));
    };
    s.isGreyMarketStock = [](const QString&) { return false; };
    s.reqAllFuturesMainContractMonthAndYear = [] {};
    s.requestBeforeAfterMarket = [] {};
    return s;
}

EntitlementServices& entitlementServices()
{
    return slot();
}

void resetEntitlementServicesForTesting()
{
    slot() = EntitlementServices::defaults();
}

void installEntitlementProviders()
{
    setHqPermissionsProvider([] { return UserModel::currentUser().marketPermission().hqPermissions(); });
    setServerClockProvider([] { return QVTimestamper::shareTimestamper().serverClockReading(); });
}

} // namespace qv

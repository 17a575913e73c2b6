#include "EntitlementServices.h"

#include "CommonToolsContext.h"
#include "QVNetEnvironConfig.h"
#include "QVTimestamper.h"
#include "UserModel.h"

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

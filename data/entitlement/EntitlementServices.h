#pragma once

#include <QString>

#include <functional>

namespace qv {

// What the entitlement, white-list and clock objects need from the neighbouring subsystems (the
// client configuration and the chart helper), each behind one function so that the real services
// plug in as they are built. The defaults read the environment table for the hosts, answer 0 for
// every configuration switch, know no grey-market codes and do nothing for the two refreshes.
struct EntitlementServices {
    // Client configuration: an integer switch by its key ("pcStockPickerSwitch" ...).
    std::function<int(const QString& key)> configSwitch;
    // Environment hosts: the main REST API ("kHost") and the smart-tracking host ("kSmartWatchHost").
    std::function<QString()> hostUrl;
    std::function<QString()> smartTrackingHostUrl;
    // Chart helper: whether a code is in the configured grey-market (pre-IPO) list.
    std::function<bool(const QString& code)> isGreyMarketStock;
    // Client configuration: refetch the futures main-contract table; ask for the US pre- and
    // after-market list.
    std::function<void()> reqAllFuturesMainContractMonthAndYear;
    std::function<void()> requestBeforeAfterMarket;

    static EntitlementServices defaults();
};

// The installed services (the defaults until something installs others).
EntitlementServices& entitlementServices();
void resetEntitlementServicesForTesting();

// Installs the providers through which the shared helpers read the user's quote entitlements and
// the server clock (CommonTools' permission and clock questions). The shell calls it once at start.
void installEntitlementProviders();

} // namespace qv

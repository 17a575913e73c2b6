#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>

// What the shared helpers read from layers above them (the user session, the server clock and
// the client configuration). Those layers install providers at start-up; until they do, the
// helpers answer as for a user without entitlements, with the local clock and no time windows.
namespace qv {

// The quote entitlements of the logged-in user.
struct HqPermissions {
    bool canReadLv2 = false;             // Hong Kong level is "LV1" or "LV2"
    bool SGPFuturesPermission = false;
    bool usOptionPermission = false;
    int usHqPermission = 103;            // 100 basic, 101 all real-time, 103 none
    bool usCboeIndexPermission = false;
    bool globalFuturesPermission = false;
    bool displayUSMarket = false;
    bool hkFuturesPermission = false;
};

// The server clock.
struct ServerClockReading {
    QString currentSysTimestamp;         // milliseconds since 1970, decimal; empty when unknown
    QString currentUSSysTimestamp;       // the same for the server's current US time
    int hour = 0;
    int minute = 0;
};

void setHqPermissionsProvider(std::function<HqPermissions()> provider);
HqPermissions currentHqPermissions();

void setServerClockProvider(std::function<ServerClockReading()> provider);
ServerClockReading currentServerClock();
// The reading the server would give at that moment (the stand-in while none came, and tests).
ServerClockReading serverClockReadingAt(const QDateTime& now);

// The configured condition-order time windows ("US", "US_HALF", "US_PRE_POST", "US_PRE_POST_HALF").
void setCondOrderLimitTimeDictProvider(std::function<QVariantMap()> provider);
QVariantMap currentCondOrderLimitTimeDict();

// Clears every provider (tests).
void resetCommonToolsContextForTesting();

// Replaces the clock that request ids read (seconds since 1970); null restores the system clock.
void setRequestIdClockForTesting(std::function<double()> secondsSince1970);

} // namespace qv

#pragma once

#include <QString>

// The logged-in user's market-data entitlements. This holds the values and their initial state;
// their refresh from the member service is added with the entitlement queries.
class QVMarketPermission {
public:
    QString hkPermission;              // level in force: "LV2", "LV1" or "BMP"
    QString hkHavePermission;          // level owned
    bool ASharePermission = false;
    bool usOptionOrgPermission = false;
    bool usOptionPermission = false;
    bool hkFuturesPermission = false;
    bool globalFuturesPermission = false;
    bool SGPFuturesPermission = false;
    QString usCodeIndicesPermission;   // "1": CBOE indices granted
    bool usOptionDeclaration = false;
    bool usAllDeclaration = false;
    QString depthOrderBookPermission;
    bool depthOrderBookActivedState = false;
    qint64 usRealHqPermission = 0;
    qint64 usHqPermission = 103;
    bool displayUSMarket = true;
    bool usNightPermission = false;
};

#pragma once

#include "data/security/QVStockItem.h"

#include <QVariantMap>

#include <functional>

// What the broker screens need of the program around them; the application shell installs them.
struct QVBrokerMonitorServices {
    // Opens the broker monitor window (the dialog router) with {"code", "name", "isPreIpo"} for a
    // Hong Kong security.
    std::function<void(const QVariantMap& info, const QVStockItem& stock)> showBrokerMonitor;

    static QVBrokerMonitorServices& current();
    static void resetForTesting();
};

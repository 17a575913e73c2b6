#pragma once

#include "data/security/QVStockItem.h"

#include <QVariantMap>

#include <functional>

// What the broker screens need of the program around them; the application shell installs them.
struct QVBrokerMonitorServices {
    // Opens the broker monitor window (the dialog router) with {"code", "name", "isPreIpo"} for a
    // Hong Kong security.
    std::function<void(const QVariantMap& info, const QVStockItem& stock)> showBrokerMonitor;
    // Opens a security picked in the monitor's bid or offer list on the stock tab, on its
    // single-stock page even where the tab shows the multi-stock panels.
    std::function<void(const QVStockItem& stock)> openStockFromMonitor;

    static QVBrokerMonitorServices& current();
    static void resetForTesting();
};

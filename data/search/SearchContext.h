#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

#include <functional>

namespace qv {

// What the search needs to know from the layers above it, installed at start-up (the main
// window's current module, the user's white list and quote permissions, the configured US option
// parent codes). Until installed the search answers as for a user on the market tab without
// entitlements.
struct SearchContext {
    // Main window's current module (0 market, 1 stock, ...). Read on the main thread only.
    std::function<qint64()> currentTabType;
    // White list allows futures contracts.
    std::function<bool()> supportFutureContract;
    // Hong Kong quotes at level 1 or 2.
    std::function<bool()> canReadLv2;
    // A-share quotes allowed.
    std::function<bool()> aSharePermission;
    // US codes with an option chain.
    std::function<QStringList()> usOptionParentCodes;
    // Today in New York: option contracts that expired before it are not offered (default: the
    // device's clock in New York's zone).
    std::function<QDate()> usMarketToday;
    // Today in Hong Kong (Singapore's day too): the Hong Kong and Singapore futures months that
    // expired before it are not offered (default: the device's clock in Hong Kong's zone).
    std::function<QDate()> hkMarketToday;
    // The Hong Kong futures' trading days around today, as the server's calendar gives them: a
    // Hong Kong futures month's last trading day counts them where they reach, weekdays beyond
    // (default: none).
    std::function<QList<QDate>()> hkFuturesTradingDays;

    static SearchContext current();
    // Functions left empty keep their defaults.
    static void install(const SearchContext& context);
    static void resetForTesting();

    // The current module, read on the main thread: directly there, by a blocking hop from any
    // other thread. Never call it from inside a database unit.
    static qint64 readCurrentTabType();
    // usMarketToday read on the main thread (the server's clock lives there), from any thread.
    static QDate readUsMarketToday();
    // hkMarketToday read the same way.
    static QDate readHkMarketToday();
    // hkFuturesTradingDays read the same way.
    static QList<QDate> readHkFuturesTradingDays();
};

} // namespace qv

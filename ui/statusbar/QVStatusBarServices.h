#pragma once

#include "data/security/QVStockItem.h"

#include <QString>

#include <functional>

// What the status bar and its windows ask of the main window; the main window fills these when
// it places the bar. Every hook may be empty (the action is then dropped).
struct QVStatusBarServices {
    // Opens the security in the stock module.
    std::function<void(const QVStockItem&)> openStock;
    // Opens the counting analysis of a security from start to end ("yyyy-MM-dd", empty when unknown).
    std::function<void(const QVStockItem&, const QString& start, const QString& end)> openCountingAnalysis;
    // Opens the marquee settings window.
    std::function<void()> showMarqueeSettings;
};

#pragma once

#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"
#include "data/security/QVStockItem.h"

#include <QList>

// Receives the jump from an IPO view into the new-stock analyzer: the security and its
// similar-IPO conditions. The IPO centre page and its subscription tab implement it.
class QVNewstockAnalyzeDelegate {
public:
    virtual ~QVNewstockAnalyzeDelegate() = default;
    virtual void jumpToNewStockWithStock(const std::optional<QVStockItem>& stock,
                                         const QList<QVNewStockAnalyzerPreset>& conditionInfoes) = 0;
};

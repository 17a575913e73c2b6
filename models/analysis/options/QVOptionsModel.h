// A value of option position analysis (computed by QVOptionsProfitTool).
#pragma once

#include "data/security/QVStockModel.h"

#include <QString>

#include <memory>

// One leg of a position; the same class holds the underlying stock leg.
class QVOptionsModel {
public:
    // A new leg on `stock`: long, quantity 0, no premium and no volatility.
    static std::shared_ptr<QVOptionsModel> modelWithModel(std::shared_ptr<QVStockModel> stock);

    std::shared_ptr<QVStockModel> stockModel; // the contract, or the underlying for the stock leg
    QString iv;                               // implied volatility in percent, "77.22"
    bool isBuy = true;
    qint64 holdCount = 0;     // contracts, or shares for the stock leg
    qint64 effectiveDays = 0; // calendar days from today to the leg's expiry
    QString selectPrice;      // premium of one unit, or the stock leg's entry price
    quint64 priceType = 0;    // the chain column it was picked from: 0 none, 1 bid, 2 ask
};

using QVOptionsModelPtr = std::shared_ptr<QVOptionsModel>;

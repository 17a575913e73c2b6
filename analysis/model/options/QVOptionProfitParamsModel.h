// The result figures of one option position for one parameter set: probability of profit,
// break-even prices, maximum profit and loss, expected profit and, for the combination table,
// the position's net greeks at the underlying price. Every price is evaluated by
// QVOptionsProfitTool; this decides which prices, how the figures follow from them and their texts.
#pragma once

#include "analysis/model/options/QVOptionProfitDetailModel.h"
#include "analysis/model/options/QVOptionProfitModel.h"
#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"

#include <QList>

#include <optional>

class QVOptionProfitParamsModel {
public:
    // The table's sources: 2 is the combination table, which shows the net greeks.
    static constexpr qint64 kCombinationSource = 2;

    struct Result {
        QVOptionProfitDetailModel detail;
        // The expiry choice the combination table keeps for its column titles (source 2 only).
        std::optional<bool> expiryFlag;
    };

    static constexpr int kGridPoints = 200;
    static constexpr int kExpectedProfitPoints = 500;
    static constexpr double kVeryHighPrice = 1000000.0;

    // The figures of the position made of the stock leg (or none) and the rows' legs, at expiry
    // (isExpiry) or at the analysis date.
    static Result configWithProfitStock(const QVOptionsModel* stock, const QList<QVOptsProfitStockModelPtr>& options,
                                        const QVOptionsProfitParam& param, bool isExpiry, qint64 source);

    // The 200-point grid from price x (1 - rate/100) to price x (1 + rate/100).
    static QList<double> _generatePointWithPrice(double price, double priceChangeRate);
    static bool _isEqualWithValue1(double value1, double value2);
};

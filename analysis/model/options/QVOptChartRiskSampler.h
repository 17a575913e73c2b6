// The samples of a greek curve of the risk tab: the position's greek (delta, gamma, vega or
// theta, summed over the stock leg and the option legs) at 200 prices of the price band the
// profit tab analyses, P (1 - r/100) upward in steps of 2 P r/100/200. Widget-free; the risk
// chart controller feeds its curve view with them.
#pragma once

#include "analysis/model/options/QVOptRiskModel.h"
#include "models/analysis/options/QVOptionsModel.h"
#include "models/analysis/options/QVOptionsProfitParam.h"
#include "models/analysis/options/QVOptsProfitStockModel.h"

#include <QList>

class QVOptChartRiskSampler {
public:
    static constexpr qint64 kSampleCount = 200;
    // The sample at the current price, the middle of the band.
    static constexpr qsizetype kCurrentPriceIndex = 100;

    // Whether a position can be sampled: a price text and at least one row.
    static bool canSample(const QVOptionsProfitParam& param, const QList<QVOptsProfitStockModelPtr>& options);
    // The legs of the rows, in row order (rows without a leg are left out).
    static QList<QVOptionsModelPtr> legsOf(const QList<QVOptsProfitStockModelPtr>& options);
    // The samples of greek `riskType` (0 delta, 1 gamma, 2 vega, 3 theta; any other is 0); the
    // band's rate is read at single precision, as the profit tab reads it.
    static QList<QVOptRiskModel> samples(qint64 riskType, const QVOptionsProfitParam& param,
                                         const QVOptionsModelPtr& stock,
                                         const QList<QVOptsProfitStockModelPtr>& options);
};

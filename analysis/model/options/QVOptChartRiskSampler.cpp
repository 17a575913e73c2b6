/*
 * Turns a position and its parameter set into the points of one greek curve: samples lays evenly
 * counted prices around the parent price, has QVOptionsProfitTool value all of them in one call
 * and pairs the two lists by index.
 */
#include "analysis/model/options/QVOptChartRiskSampler.h"

#include "analysis/model/options/QVOptionsProfitTool.h"

bool QVOptChartRiskSampler::canSample(const QVOptionsProfitParam& param, const QList<QVOptsProfitStockModelPtr>& options)
{
    return !options.isEmpty() && !param.parentPrice.isEmpty();
}

QList<QVOptionsModelPtr> QVOptChartRiskSampler::legsOf(const QList<QVOptsProfitStockModelPtr>& options)
{
    QList<QVOptionsModelPtr> legs;
    for (const auto& row : options)
        if (row && row->optionsModel)
            legs.append(row->optionsModel);
    return legs;
}

QList<QVOptRiskModel> QVOptChartRiskSampler::samples(qint64 riskType, const QVOptionsProfitParam& param,
                                                     const QVOptionsModelPtr& stock,
                                                     const QList<QVOptsProfitStockModelPtr>& options)
{
    const double P = QVOptionsProfitTool::number(param.parentPrice);
    // The percent becomes a fraction on each side of the price: a rate of 30 and a price of 100
    // give a band that starts at about 70 and reaches toward 130.
    const double r = double(float(param.priceChangeRate) / 100.0f);
    const QList<double> prices = QVOptionsProfitTool::generatePricePointsWithMinPrice((1 - r) * P, (1 + r) * P, kSampleCount);
    // The engine answers 0 for a type it does not know; a negative one is such a type too.
    const quint64 type = riskType < 0 ? quint64(4) : quint64(riskType);
    const QList<double> values =
        QVOptionsProfitTool::calculateRiskAnalysisWithPrices(prices, type, param, stock.get(), legsOf(options));
    QList<QVOptRiskModel> result;
    result.reserve(prices.size());
    // The price list sets the length; a price the engine returned no value for is plotted at 0.
    for (qsizetype i = 0; i < prices.size(); ++i)
        result.append({prices[i], i < values.size() ? values[i] : 0.0, {}});
    return result;
}

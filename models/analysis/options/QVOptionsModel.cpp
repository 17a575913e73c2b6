/*
 * Builds a leg around the given stock, leaving the header's defaults otherwise.
 */
#include "models/analysis/options/QVOptionsModel.h"

std::shared_ptr<QVOptionsModel> QVOptionsModel::modelWithModel(std::shared_ptr<QVStockModel> stock)
{
    auto leg = std::make_shared<QVOptionsModel>();
    leg->stockModel = std::move(stock);
    return leg;
}

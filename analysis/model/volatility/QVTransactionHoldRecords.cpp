/*
 * Copies the protobuf answers field by field into newly allocated shared records, keeping each
 * figure as the text received, so parsing numbers is left to whoever reads them.
 */
#include "analysis/model/volatility/QVTransactionHoldRecords.h"

#include "proto/us_option.pb.h"

// Sets only the daily-series fields; contractDate and the four buy and sell texts stay null
// strings.
std::shared_ptr<QVPCRatioModel> QVPCRatioModel::fromRatio(const UsOptionRatio& vo)
{
    auto m = std::make_shared<QVPCRatioModel>();
    m->closePrice = QString::fromStdString(vo.closeprice());
    m->tradeDate = QString::fromStdString(vo.tradedate());
    m->volumeSellToBuyRatio = QString::fromStdString(vo.volumeselltobuyratio());
    m->openInterestSellToBuyRatio = QString::fromStdString(vo.openinterestselltobuyratio());
    m->volume = QString::fromStdString(vo.volume());
    m->openInterestVolume = QString::fromStdString(vo.openinterestvolume());
    return m;
}

// The counterpart for one expiry: tradeDate, closePrice and the ratio fields stay null here.
std::shared_ptr<QVPCRatioModel> QVPCRatioModel::fromStatistics(const UsOptionStatisticsData& vo)
{
    auto m = std::make_shared<QVPCRatioModel>();
    m->contractDate = QString::fromStdString(vo.contractdate());
    m->buyVolume = QString::fromStdString(vo.buyvolume());
    m->sellVolume = QString::fromStdString(vo.sellvolume());
    m->buyOpenInterest = QString::fromStdString(vo.buyopeninterest());
    m->sellOpenInterest = QString::fromStdString(vo.sellopeninterest());
    return m;
}

#pragma once

#include <QList>
#include <QString>

#include <memory>

class UsOptionRatio;
class UsOptionStatisticsData;

// One record of the put/call pane: a trading day of the daily series (close, date, the two
// put/call ratios and the two totals) or one expiry of the per-expiry statistics (its date and
// the call and put volume and open interest). All texts as the server sends them; the chart
// rewrites the dates with "/" in place, so the records are shared.
class QVPCRatioModel {
public:
    QString closePrice;
    QString tradeDate;
    QString volumeSellToBuyRatio;
    QString openInterestSellToBuyRatio;
    QString volume;
    QString openInterestVolume;
    QString contractDate;
    QString buyVolume;
    QString sellVolume;
    QString buyOpenInterest;
    QString sellOpenInterest;

    static std::shared_ptr<QVPCRatioModel> fromRatio(const UsOptionRatio& vo);
    static std::shared_ptr<QVPCRatioModel> fromStatistics(const UsOptionStatisticsData& vo);
};

using QVPCRatioModelPtr = std::shared_ptr<QVPCRatioModel>;
using QVPCRatioModelList = QList<QVPCRatioModelPtr>;

#pragma once

// The positions and parameters the option chart tests sample: a leg of a 2027/01/15 option on
// an underlying at 100 (lot 100, 30 days left unless told, 30% volatility, one contract) and the chart's
// parameters over a band of 30% around it.
#include "analysis/model/options/QVOptionsProfitTool.h"

#include <QString>

#include <memory>

namespace optionchartlegs {

inline QVOptionsModelPtr chartLeg(bool call, double strike, double premium, bool buy, qint64 days = 30)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setIsCall(call);
    quote->setStrikePrice(QString::number(strike, 'g', 17));
    quote->setLotSize(QStringLiteral("100"));
    quote->setExpireDate(QStringLiteral("2027/01/15"));
    auto l = QVOptionsModel::modelWithModel(quote);
    l->selectPrice = QString::number(premium, 'g', 17);
    l->effectiveDays = days;
    l->iv = QStringLiteral("30");
    l->isBuy = buy;
    l->holdCount = 1;
    return l;
}

// Ten days past, at a 5% rate; the days left as the parameters leave them.
inline QVOptionsProfitParam chartParams()
{
    QVOptionsProfitParam p;
    p.parentPrice = QStringLiteral("100");
    p.riskFreeRate = 0.05;
    p.vix = 0.3;
    p.priceChangeRate = 30;
    p.pastDay = 10;
    return p;
}

} // namespace optionchartlegs

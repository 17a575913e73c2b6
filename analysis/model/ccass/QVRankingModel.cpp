#include "analysis/model/ccass/QVRankingModel.h"

#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "chart/model/KLineCommon.h"
#include "core/common/CountString.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/ccass.pb.h"

namespace {

QString qtext(const std::string& s) { return QString::fromStdString(s); }

// The security master's name of a bare CCASS code when it has a non-empty one, else the server's.
QString rankingStockName(const QString& code, const QString& serverName)
{
    const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code + QStringLiteral(".HK"));
    return stock && !stock->name().isEmpty() ? stock->name() : serverName;
}

} // namespace

QString QVRankingModel::ruleT(const QString& raw)
{
    return raw.isNull() ? QStringLiteral("") : qv::CountString::thousandNum(raw);
}

QString QVRankingModel::ruleA(const QString& raw)
{
    const float value = float(qv::textDoubleValue(raw));
    return ruleT(KLineCommon::fourSignificantFigures(value));
}

void QVRankingModel::setHollowAveragePrice(const QString& v)
{
    m_hollowAveragePrice = v;
    m_hollowAveragePriceShow = ruleT(v);
}

void QVRankingModel::setShortSellShares(const QString& v)
{
    m_shortSellShares = v;
    m_shortSellSharesShow = ruleT(v);
}

void QVRankingModel::setWeekShortSellAmount(const QString& v)
{
    m_weekShortSellAmount = v;
    m_weekShortSellAmountShow = ruleT(v);
}

void QVRankingModel::setRepoAveragePrice(const QString& v)
{
    m_repoAveragePrice = v;
    m_repoAveragePriceShow = ruleT(v);
}

void QVRankingModel::setHollowPrice(const QString& v)
{
    m_hollowPrice = v;
    m_hollowPriceShow = ruleA(v);
}

void QVRankingModel::setRepoPrice(const QString& v)
{
    m_repoPrice = v;
    m_repoPriceShow = ruleA(v);
}

QVRankingModel QVRankingModel::modelWithChange(const Change& change)
{
    QVRankingModel m;
    m.setSecurityCode(qtext(change.sharecode()));
    m.setParticipantCode(qtext(change.brokercode()));
    m.setChangeCount(qtext(change.change()));
    m.setChangePercent(qtext(change.stake()));
    m.setStockName(rankingStockName(m.securityCode(), qtext(change.sharename())));
    const QString shortName = QVCountingQueryParticipantHandle::searchRankingInfoWithParticipantCode(m.participantCode());
    m.setParticipantName(shortName.isEmpty() ? qtext(change.brokername()) : shortName);
    return m;
}

QVRankingModel QVRankingModel::modelWithConcentration(const Concentration& concentration)
{
    QVRankingModel m;
    m.setSecurityCode(qtext(concentration.sharecode()));
    m.setChangePercent(qtext(concentration.changepercent()));
    m.setCcassPercent(qtext(concentration.ccasspercent()));
    m.setTop5Percent(qtext(concentration.toppercent()));
    m.setStartDate(qtext(concentration.startdate()));
    m.setEndDate(qtext(concentration.enddate()));
    m.setStockName(rankingStockName(m.securityCode(), qtext(concentration.sharename())));
    return m;
}

QVRankingModel QVRankingModel::modelWithShortSell(const ShortSell& item)
{
    QVRankingModel m;
    m.setSecurityCode(qtext(item.sharecode()));
    m.setStockName(rankingStockName(m.securityCode(), qtext(item.sharename())));
    m.setHollowAveragePrice(qtext(item.shortsellavgprice()));
    m.setHollowPrice(qtext(item.shortsellamount()));
    m.setHollowPercent(qtext(item.shortsellpercent()));
    return m;
}

QVRankingModel QVRankingModel::modelWithNotClosePosition(const NotClosePositionShortSell& item)
{
    QVRankingModel m;
    m.setSecurityCode(qtext(item.sharecode()));
    m.setStockName(rankingStockName(m.securityCode(), qtext(item.sharename())));
    m.setIssuedSecuritiesPercent(qtext(item.issuedsecuritiespercent()));
    m.setShortSellShares(qtext(item.shortsellshares()));
    m.setWeekShortSellAmount(qtext(item.weekshortsellshares()));
    m.setNotClosePositionGainLoss(qtext(item.notclosepositiongainloss()));
    return m;
}

QVRankingModel QVRankingModel::modelWithBuyBack(const HkBuyBack& item)
{
    QVRankingModel m;
    m.setSecurityCode(qtext(item.sharecode()));
    m.setStockName(rankingStockName(m.securityCode(), qtext(item.sharename())));
    m.setRepoAveragePrice(qtext(item.buybackavgprice()));
    m.setRepoPrice(qtext(item.buybackamount()));
    m.setRepoPercent(qtext(item.buybackpercent()));
    return m;
}

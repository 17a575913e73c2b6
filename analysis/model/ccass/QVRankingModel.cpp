/*
 * Builds the rows of the ranking tables from the server's messages. Each factory starts from
 * rankingRowOf(), which sets the code and picks the name, then copies the texts its own message
 * carries and leaves the remaining fields untouched. Setters of fields with a display twin go
 * through setWithTwin(), so raw text and display are written together, by ruleT or by ruleA.
 */
#include "analysis/model/ccass/QVRankingModel.h"

#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "models/chart/KLineCommon.h"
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
    // The server's code comes without a suffix, so "00700" is looked up as "00700.HK". An unknown
    // security or one with an empty name falls back to the server's name.
    const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code + QStringLiteral(".HK"));
    return stock && !stock->name().isEmpty() ? stock->name() : serverName;
}

} // namespace

namespace qv::ccass {

// A row of the security `code`, named by the name rule.
QVRankingModel rankingRowOf(const std::string& code, const std::string& serverName)
{
    QVRankingModel m;
    m.setSecurityCode(QString::fromStdString(code));
    // Reads the code back from the model, so it must be set first.
    m.setStockName(rankingStockName(m.securityCode(), QString::fromStdString(serverName)));
    return m;
}

// A raw text and its display twin by `rule`.
void setWithTwin(QString& raw, QString& show, const QString& v, QString (*rule)(const QString&))
{
    // The rule is a plain function pointer, which is why the rules passed in must be static
    // members with this signature.
    raw = v;
    show = rule(v);
}

} // namespace qv::ccass

QString QVRankingModel::ruleT(const QString& raw)
{
    // A null text becomes an empty one. Other texts are grouped as they are, without the cut to an
    // integer that QVParticipantModel::shareCountShow() makes.
    return raw.isNull() ? QStringLiteral("") : qv::CountString::thousandNum(raw);
}

QString QVRankingModel::ruleA(const QString& raw)
{
    // Narrowing to float keeps about seven significant digits: 123456789 becomes 123456792. There
    // is no null check on the raw text here, so an absent one is converted and formatted as well.
    const float value = float(qv::textDoubleValue(raw));
    return ruleT(KLineCommon::fourSignificantFigures(value));
}

void QVRankingModel::setHollowAveragePrice(const QString& v)
{
    qv::ccass::setWithTwin(m_hollowAveragePrice, m_hollowAveragePriceShow, v, &ruleT);
}

void QVRankingModel::setShortSellShares(const QString& v)
{
    qv::ccass::setWithTwin(m_shortSellShares, m_shortSellSharesShow, v, &ruleT);
}

void QVRankingModel::setWeekShortSellAmount(const QString& v)
{
    qv::ccass::setWithTwin(m_weekShortSellAmount, m_weekShortSellAmountShow, v, &ruleT);
}

void QVRankingModel::setRepoAveragePrice(const QString& v)
{
    qv::ccass::setWithTwin(m_repoAveragePrice, m_repoAveragePriceShow, v, &ruleT);
}

void QVRankingModel::setHollowPrice(const QString& v)
{
    qv::ccass::setWithTwin(m_hollowPrice, m_hollowPriceShow, v, &ruleA);
}

void QVRankingModel::setRepoPrice(const QString& v)
{
    qv::ccass::setWithTwin(m_repoPrice, m_repoPriceShow, v, &ruleA);
}

QVRankingModel QVRankingModel::modelWithChange(const Change& change)
{
    QVRankingModel m = qv::ccass::rankingRowOf(change.sharecode(), change.sharename());
    m.setParticipantCode(qtext(change.brokercode()));
    m.setChangeCount(qtext(change.change()));
    m.setChangePercent(qtext(change.stake()));
    // The lookup needs the participant code set above. When it finds no short name, the broker
    // name of the message is used, whereas QVParticipantModel::modelWithBroker() leaves the name
    // absent for an unknown code.
    const QString shortName = QVCountingQueryParticipantHandle::searchRankingInfoWithParticipantCode(m.participantCode());
    m.setParticipantName(shortName.isEmpty() ? qtext(change.brokername()) : shortName);
    return m;
}

QVRankingModel QVRankingModel::modelWithConcentration(const Concentration& concentration)
{
    QVRankingModel m = qv::ccass::rankingRowOf(concentration.sharecode(), concentration.sharename());
    m.setChangePercent(qtext(concentration.changepercent()));
    m.setCcassPercent(qtext(concentration.ccasspercent()));
    m.setTop5Percent(qtext(concentration.toppercent()));
    m.setStartDate(qtext(concentration.startdate()));
    m.setEndDate(qtext(concentration.enddate()));
    return m;
}

QVRankingModel QVRankingModel::modelWithShortSell(const ShortSell& item)
{
    QVRankingModel m = qv::ccass::rankingRowOf(item.sharecode(), item.sharename());
    m.setHollowAveragePrice(qtext(item.shortsellavgprice()));
    // Holds the short-sell amount of the message, not a price per share; the average price has its
    // own field above.
    m.setHollowPrice(qtext(item.shortsellamount()));
    m.setHollowPercent(qtext(item.shortsellpercent()));
    return m;
}

QVRankingModel QVRankingModel::modelWithNotClosePosition(const NotClosePositionShortSell& item)
{
    QVRankingModel m = qv::ccass::rankingRowOf(item.sharecode(), item.sharename());
    m.setIssuedSecuritiesPercent(qtext(item.issuedsecuritiespercent()));
    m.setShortSellShares(qtext(item.shortsellshares()));
    // Filled from the message's weekly share count, despite the word amount in the field's name.
    m.setWeekShortSellAmount(qtext(item.weekshortsellshares()));
    m.setNotClosePositionGainLoss(qtext(item.notclosepositiongainloss()));
    return m;
}

QVRankingModel QVRankingModel::modelWithBuyBack(const HkBuyBack& item)
{
    QVRankingModel m = qv::ccass::rankingRowOf(item.sharecode(), item.sharename());
    m.setRepoAveragePrice(qtext(item.buybackavgprice()));
    // As with the hollow price, this is the total amount, here of the buyback, and is shown by
    // ruleA.
    m.setRepoPrice(qtext(item.buybackamount()));
    m.setRepoPercent(qtext(item.buybackpercent()));
    return m;
}

#pragma once

#include <QString>

class Change;
class Concentration;
class HkBuyBack;
class NotClosePositionShortSell;
class ShortSell;

// One row of a CCASS ranking panel: a stock's entry in a ranking of holding increases or
// decreases with the participant that moved (kinds 1-4), of top-5 concentration change (5), of
// daily short selling (6), outstanding short positions (7) or buybacks (8). The server's texts
// stay as they are (null while absent); six amount and count fields get a display twin when set:
// rule T groups the integer part by "," (an absent text gives ""), rule A reads the text as a
// single-precision number, writes it with four significant figures and its unit, then applies
// rule T. A twin set directly stays until its raw field is set again.
class QVRankingModel {
public:
    // The rules, for the setters and the tables.
    static QString ruleT(const QString& raw);
    static QString ruleA(const QString& raw);

    // A row of the holding-change answer (10069, kinds 1-4) and of the concentration answer
    // (10071, kind 5), with the name rule (the security master's name of code + ".HK" when it
    // has a non-empty one) and, for changes, the participant rule (the directory's short name of
    // the broker code, else the answer's broker name).
    static QVRankingModel modelWithChange(const Change& change);
    static QVRankingModel modelWithConcentration(const Concentration& concentration);
    // Rows of the daily short-selling (10086, kind 6), outstanding short position (10087, kind 7)
    // and buyback (10088, kind 8) answers, with the name rule.
    static QVRankingModel modelWithShortSell(const ShortSell& item);
    static QVRankingModel modelWithNotClosePosition(const NotClosePositionShortSell& item);
    static QVRankingModel modelWithBuyBack(const HkBuyBack& item);

    QString securityCode() const { return m_securityCode; }
    void setSecurityCode(const QString& v) { m_securityCode = v; }
    QString stockName() const { return m_stockName; }
    void setStockName(const QString& v) { m_stockName = v; }
    QString dataType() const { return m_dataType; }
    void setDataType(const QString& v) { m_dataType = v; }
    QString participantCode() const { return m_participantCode; }
    void setParticipantCode(const QString& v) { m_participantCode = v; }
    QString participantName() const { return m_participantName; }
    void setParticipantName(const QString& v) { m_participantName = v; }
    QString changeCount() const { return m_changeCount; }
    void setChangeCount(const QString& v) { m_changeCount = v; }
    QString changePercent() const { return m_changePercent; }
    void setChangePercent(const QString& v) { m_changePercent = v; }
    QString ccassPercent() const { return m_ccassPercent; }
    void setCcassPercent(const QString& v) { m_ccassPercent = v; }
    QString top5Percent() const { return m_top5Percent; }
    void setTop5Percent(const QString& v) { m_top5Percent = v; }
    QString hollowAveragePrice() const { return m_hollowAveragePrice; }
    // Also writes hollowAveragePriceShow by rule T.
    void setHollowAveragePrice(const QString& v);
    QString hollowAveragePriceShow() const { return m_hollowAveragePriceShow; }
    void setHollowAveragePriceShow(const QString& v) { m_hollowAveragePriceShow = v; }
    QString hollowPrice() const { return m_hollowPrice; }
    // Also writes hollowPriceShow by rule A.
    void setHollowPrice(const QString& v);
    QString hollowPriceShow() const { return m_hollowPriceShow; }
    void setHollowPriceShow(const QString& v) { m_hollowPriceShow = v; }
    QString hollowPercent() const { return m_hollowPercent; }
    void setHollowPercent(const QString& v) { m_hollowPercent = v; }
    QString shortSellShares() const { return m_shortSellShares; }
    // Also writes shortSellSharesShow by rule T.
    void setShortSellShares(const QString& v);
    QString shortSellSharesShow() const { return m_shortSellSharesShow; }
    void setShortSellSharesShow(const QString& v) { m_shortSellSharesShow = v; }
    QString issuedSecuritiesPercent() const { return m_issuedSecuritiesPercent; }
    void setIssuedSecuritiesPercent(const QString& v) { m_issuedSecuritiesPercent = v; }
    QString weekShortSellAmount() const { return m_weekShortSellAmount; }
    // Also writes weekShortSellAmountShow by rule T.
    void setWeekShortSellAmount(const QString& v);
    QString weekShortSellAmountShow() const { return m_weekShortSellAmountShow; }
    void setWeekShortSellAmountShow(const QString& v) { m_weekShortSellAmountShow = v; }
    QString notClosePositionGainLoss() const { return m_notClosePositionGainLoss; }
    void setNotClosePositionGainLoss(const QString& v) { m_notClosePositionGainLoss = v; }
    QString repoAveragePrice() const { return m_repoAveragePrice; }
    // Also writes repoAveragePriceShow by rule T.
    void setRepoAveragePrice(const QString& v);
    QString repoAveragePriceShow() const { return m_repoAveragePriceShow; }
    void setRepoAveragePriceShow(const QString& v) { m_repoAveragePriceShow = v; }
    QString repoPrice() const { return m_repoPrice; }
    // Also writes repoPriceShow by rule A.
    void setRepoPrice(const QString& v);
    QString repoPriceShow() const { return m_repoPriceShow; }
    void setRepoPriceShow(const QString& v) { m_repoPriceShow = v; }
    QString repoPercent() const { return m_repoPercent; }
    void setRepoPercent(const QString& v) { m_repoPercent = v; }
    QString startDate() const { return m_startDate; }
    void setStartDate(const QString& v) { m_startDate = v; }
    QString endDate() const { return m_endDate; }
    void setEndDate(const QString& v) { m_endDate = v; }

private:
    QString m_securityCode;
    QString m_stockName;
    QString m_dataType;
    QString m_participantCode;
    QString m_participantName;
    QString m_changeCount;
    QString m_changePercent;
    QString m_ccassPercent;
    QString m_top5Percent;
    QString m_hollowAveragePrice;
    QString m_hollowAveragePriceShow;
    QString m_hollowPrice;
    QString m_hollowPriceShow;
    QString m_hollowPercent;
    QString m_shortSellShares;
    QString m_shortSellSharesShow;
    QString m_issuedSecuritiesPercent;
    QString m_weekShortSellAmount;
    QString m_weekShortSellAmountShow;
    QString m_notClosePositionGainLoss;
    QString m_repoAveragePrice;
    QString m_repoAveragePriceShow;
    QString m_repoPrice;
    QString m_repoPriceShow;
    QString m_repoPercent;
    QString m_startDate;
    QString m_endDate;
};

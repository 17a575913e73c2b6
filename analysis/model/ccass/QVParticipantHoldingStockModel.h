#pragma once

#include <QString>

class ShareholdingData;

// One row of a participant's holdings table: a security the participant holds on the holding
// date, raw texts as the holdings answer (10082) sends them and their display texts. A field is a
// null QString when the source has no value.
class QVParticipantHoldingStockModel {
public:
    // code and codeShow (the code up to its first "."), the name (the security master's for
    // code + ".HK" when the interface language is not simplified Chinese and it has one, else the
    // server's), counts and value with "," every three digits, percentages with "%" ("" when
    // missing), average price and trade date as sent; tradeDateShow is left to the table.
    static QVParticipantHoldingStockModel modelWithData(const ShareholdingData& data);

    QString code() const { return m_code; }
    void setCode(const QString& v) { m_code = v; }
    QString codeShow() const { return m_codeShow; }
    void setCodeShow(const QString& v) { m_codeShow = v; }
    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString holdingCount() const { return m_holdingCount; }
    void setHoldingCount(const QString& v) { m_holdingCount = v; }
    QString holdingCountShow() const { return m_holdingCountShow; }
    void setHoldingCountShow(const QString& v) { m_holdingCountShow = v; }
    QString holdingChangeCount() const { return m_holdingChangeCount; }
    void setHoldingChangeCount(const QString& v) { m_holdingChangeCount = v; }
    QString holdingChangeCountShow() const { return m_holdingChangeCountShow; }
    void setHoldingChangeCountShow(const QString& v) { m_holdingChangeCountShow = v; }
    QString holdingPercent() const { return m_holdingPercent; }
    void setHoldingPercent(const QString& v) { m_holdingPercent = v; }
    QString holdingPercentShow() const { return m_holdingPercentShow; }
    void setHoldingPercentShow(const QString& v) { m_holdingPercentShow = v; }
    QString changePercent() const { return m_changePercent; }
    void setChangePercent(const QString& v) { m_changePercent = v; }
    QString changePercentShow() const { return m_changePercentShow; }
    void setChangePercentShow(const QString& v) { m_changePercentShow = v; }
    QString holdingValue() const { return m_holdingValue; }
    void setHoldingValue(const QString& v) { m_holdingValue = v; }
    QString holdingValueShow() const { return m_holdingValueShow; }
    void setHoldingValueShow(const QString& v) { m_holdingValueShow = v; }
    QString averagePrice() const { return m_averagePrice; }
    void setAveragePrice(const QString& v) { m_averagePrice = v; }
    QString tradeDate() const { return m_tradeDate; }
    void setTradeDate(const QString& v) { m_tradeDate = v; }
    QString tradeDateShow() const { return m_tradeDateShow; }
    void setTradeDateShow(const QString& v) { m_tradeDateShow = v; }

private:
    QString m_code;
    QString m_codeShow;
    QString m_name;
    QString m_holdingCount;
    QString m_holdingCountShow;
    QString m_holdingChangeCount;
    QString m_holdingChangeCountShow;
    QString m_holdingPercent;
    QString m_holdingPercentShow;
    QString m_changePercent;
    QString m_changePercentShow;
    QString m_holdingValue;
    QString m_holdingValueShow;
    QString m_averagePrice;
    QString m_tradeDate;
    QString m_tradeDateShow;
};

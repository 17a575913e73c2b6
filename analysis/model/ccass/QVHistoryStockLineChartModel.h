#pragma once

#include <QString>

// One point of a history chart line: its date (as the chart that made it writes dates), its value
// as a decimal text without unit sign, and the security's price on that date for price lines.
// A point with neither date nor value is an empty point; readers take an empty value as 0.
class QVHistoryStockLineChartModel {
public:
    QString tradeDate() const { return m_tradeDate; }
    void setTradeDate(const QString& v) { m_tradeDate = v; }
    QString holdPercent() const { return m_holdPercent; }
    void setHoldPercent(const QString& v) { m_holdPercent = v; }
    QString price() const { return m_price; }
    void setPrice(const QString& v) { m_price = v; }

private:
    QString m_tradeDate;
    QString m_holdPercent;
    QString m_price;
};

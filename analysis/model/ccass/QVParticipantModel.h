#pragma once

#include <QString>

class Broker;

// A CCASS participant and, in the holders of a stock, its holding of that stock on one date. Every
// field is a text as the server gives it (a null QString while absent); the display twins (names
// ending in "Show") are written by whoever writes their raw field, with the three rules below.
// The holders' table reads the raw fields to decide on "--".
class QVParticipantModel {
public:
    QVParticipantModel() = default;
    static QVParticipantModel participantWithCode(const QString& code, const QString& name, const QString& shortName);
    // A holder row of the answer to the holders request (10070): the raw fields and their twins;
    // the names are the directory's for a non-empty code (absent when it does not know the
    // code), else the row's own name as the full name.
    static QVParticipantModel modelWithBroker(const Broker& broker);

    // Share counts: the integer part of the text (0 for an absent text or one without a number),
    // grouped by "," every three digits: "1234567.89" -> "1,234,567", "-35000" -> "-35,000".
    static QString shareCountShow(const QString& raw);
    // Percentages: the text followed by "%"; an absent text stays absent.
    static QString percentShow(const QString& raw);
    // Dates: "yyyy-MM-dd" written "yyyy/MM/dd"; a text that does not read gives an absent display.
    static QString dateShow(const QString& raw);

    QString participantCode() const { return m_participantCode; }
    void setParticipantCode(const QString& v) { m_participantCode = v; }
    QString participantName() const { return m_participantName; }
    void setParticipantName(const QString& v) { m_participantName = v; }
    QString participantShortName() const { return m_participantShortName; }
    void setParticipantShortName(const QString& v) { m_participantShortName = v; }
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
    QString holdingDate() const { return m_holdingDate; }
    void setHoldingDate(const QString& v) { m_holdingDate = v; }
    QString holdingDateShow() const { return m_holdingDateShow; }
    void setHoldingDateShow(const QString& v) { m_holdingDateShow = v; }
    QString averagePrice() const { return m_averagePrice; }
    void setAveragePrice(const QString& v) { m_averagePrice = v; }
    QString tradeDate() const { return m_tradeDate; }
    void setTradeDate(const QString& v) { m_tradeDate = v; }
    QString tradeDateShow() const { return m_tradeDateShow; }
    void setTradeDateShow(const QString& v) { m_tradeDateShow = v; }

private:
    QString m_participantCode;
    QString m_participantName;
    QString m_participantShortName;
    QString m_holdingCount;
    QString m_holdingCountShow;
    QString m_holdingChangeCount;
    QString m_holdingChangeCountShow;
    QString m_holdingPercent;
    QString m_holdingPercentShow;
    QString m_changePercent;
    QString m_changePercentShow;
    QString m_holdingDate;
    QString m_holdingDateShow;
    QString m_averagePrice;
    QString m_tradeDate;
    QString m_tradeDateShow;
};

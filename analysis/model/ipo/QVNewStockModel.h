#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class HqNewIpoPickResultDetailVO;

// One row of the new-stock analyzer's result list: a past Hong Kong IPO that passed the filter.
// Made from a screening answer's code, filled later from the detail answer and the alert-mark
// answer (through the analyzer data service); every figure stays the text the server sent. A
// plain value; the result list keeps one per code for as long as it lives.
class QVNewStockModel {
public:
    // The eighteen fields the detail answer fills, by their names in the answer (also the keys of
    // the key/value form, with "warningSign" and "isRealTime").
    static const QStringList& detailFieldNames();
    // A record made at a screening answer: the code and the Hong Kong data type "10000".
    static QVNewStockModel recordWithCode(const QString& securityCode);

    const QString& securityCode() const { return m_securityCode; }
    // Stores the code; a code of exactly two parts around "." also gives codeShowed its first
    // part ("00700.HK" gives "00700"); any other code leaves codeShowed as it was.
    void setSecurityCode(const QString& v);
    const QString& codeShowed() const { return m_codeShowed; }
    const QString& dataType() const { return m_dataType; }
    void setDataType(const QString& v) { m_dataType = v; }
    const QString& warningSign() const { return m_warningSign; }
    void setWarningSign(const QString& v) { m_warningSign = v; }
    // Whether the user keeps a stock alert on it (a mark other than empty or "0").
    bool hasWarning() const { return !m_warningSign.isEmpty() && m_warningSign != u"0"; }
    const QString& isRealTime() const { return m_isRealTime; }
    void setIsRealTime(const QString& v) { m_isRealTime = v; }

    // A field by its name (the detail fields, "warningSign", "isRealTime", "codeShowed",
    // "dataType"); a null string for an unknown name or a field never set.
    QString value(const QString& key) const;
    // Sets a field by its name; false for a name that is no field of the record.
    bool setValue(const QString& key, const QString& value);

    // Every field of a detail row, a field the server left unset as an empty text.
    void setValuesWithDetail(const HqNewIpoPickResultDetailVO& detail);
    // Key/value copy: every key that names a field sets it (other keys are ignored); the map of
    // the fields that are set (the list's local sort compares records through it).
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    QVariantMap dictionaryWithValues() const;

    bool operator==(const QVNewStockModel&) const = default;

private:
    QString* field(const QString& key);
    const QString* field(const QString& key) const;

    QString m_securityCode;
    QString m_codeShowed;
    QString m_securityName;
    QString m_dataType;
    QString m_marketCode;
    QString m_industryCode;
    QString m_year;
    QString m_sponsor;
    QString m_preIpoHighLowLimited;
    QString m_preIpoHighLowLimitedHighest;
    QString m_closeChg;
    QString m_openChg;
    QString m_entranceFee;
    QString m_ipoStockIncome;
    QString m_successRate;
    QString m_subscriptionRate;
    QString m_ipoInitialPrice;
    QString m_rangeOfTheIpoPrice;
    QString m_proportionOfCorners;
    QString m_rasingMoney;
    QString m_warningSign;
    QString m_isRealTime;
};

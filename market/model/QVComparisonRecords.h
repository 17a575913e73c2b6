#pragma once

#include "models/market/QVMarketListBlinkModel.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

namespace google::protobuf {
class Message;
}

// One row of a comparison list as the server sends it: every property a text, set by field
// name (names that are no property of the row are ignored). Setting a code also sets its
// display code, the code cut before its market suffix.
class QVComparisonRecord {
public:
    virtual ~QVComparisonRecord() = default;
    // The row's properties (the display codes are derived, not set).
    virtual const QSet<QString>& properties() const = 0;
    QString value(const QString& key) const;
    void setValueForKey(const QString& value, const QString& key);
    // Every non-empty text field of a server row, by name.
    void setValuesFromMessage(const google::protobuf::Message& message);

    QString hkSecurityCode() const { return value(QStringLiteral("hkSecurityCode")); }
    QString hkSecurityName() const { return value(QStringLiteral("hkSecurityName")); }
    QString hkDataType() const { return value(QStringLiteral("hkDataType")); }
    QString hkCodeShowed() const { return m_hkCodeShowed; }
    QString isRealTime() const { return value(QStringLiteral("isRealTime")); }

    // "00700.HK" -> "00700": cut before ".HK", then ".hk", then ".SH", then ".SZ".
    static QString codeShowedOf(const QString& code);

protected:
    QHash<QString, QString> m_fields;
    QString m_hkCodeShowed;
    QString m_ashareCodeShowed;
};

// A row of the AH list: an H share beside the A share of the same company.
class QVMarketAHListModel : public QVComparisonRecord {
public:
    const QSet<QString>& properties() const override;
    QString ashareSecurityCode() const { return value(QStringLiteral("ashareSecurityCode")); }
    QString ashareSecurityName() const { return value(QStringLiteral("ashareSecurityName")); }
    QString ashareDataType() const { return value(QStringLiteral("ashareDataType")); }
    QString ashareCodeShowed() const { return m_ashareCodeShowed; }
};

// A row of the ADR list: a Hong Kong share beside the company's US depositary receipt.
class QVMarketADRModel : public QVComparisonRecord {
public:
    const QSet<QString>& properties() const override;
    QString usSecurityCode() const { return value(QStringLiteral("usSecurityCode")); }
    QString usDataType() const { return value(QStringLiteral("usDataType")); }
};

// A list row of a comparison list: the server's record, and as the row's security the Hong
// Kong share (code, name, data type, real-time flag and remind sign), which the list's shared
// parts (remind signs, the name cell, the row menu, the right-hand panel) work on.
class QVComparisonRow : public QVMarketListBlinkModel {
public:
    using Ptr = std::shared_ptr<QVComparisonRow>;
    static Ptr rowWithRecord(std::shared_ptr<QVComparisonRecord> record);
    const std::shared_ptr<QVComparisonRecord>& record() const { return m_record; }
    // Takes a newer record of the same security; the security keeps its remind sign.
    void replaceRecord(std::shared_ptr<QVComparisonRecord> record);

private:
    void applyToStock();
    std::shared_ptr<QVComparisonRecord> m_record;
};

namespace qv::comparison {

// The client order of two ADR rows under a sort key (texts for the code and name keys, numbers
// for the figures, market values with their "万"/"亿" units; an empty figure counts as the
// largest when ascending and the smallest when descending, so such rows end up last; any other
// key: equal). Negative when a goes first.
int compareAdrRows(const QString& key, bool ascending, const QVComparisonRecord& a, const QVComparisonRecord& b);

// The sign colour role of a text read as a number: 1 above 0, -1 below, 0 equal, empty or not
// a number.
int signOf(const QString& text);

} // namespace qv::comparison

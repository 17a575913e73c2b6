/*
 * Holds one holding's record as texts in m_texts, slotted by the order of textFields(), beside an
 * integer security type and a settlement flag. Both JSON and map input end in setValueForKey,
 * which sends the stock code through setStockCode so that the display code is derived with it.
 */
#include "QVHoldListModel.h"

namespace {
const QString kStockCode = QStringLiteral("stockCode");
const QString kSecurityType = QStringLiteral("securityType");
const QString kSettlementTypeIsAM = QStringLiteral("settlementTypeIsAM");
} // namespace

const qv::RecordTextFields& QVHoldListModel::textFields()
{
    static const qv::RecordTextFields fields({QV_HOLD_LIST_TEXT_FIELDS(QV_RECORD_TEXT_NAME, QV_RECORD_TEXT_NAME)});
    return fields;
}

QString QVHoldListModel::displayCode(const QString& code)
{
    // The cut is at the first dot: "700.HK" shows as "700", and a code without a dot is shown
    // whole.
    const qsizetype dot = code.indexOf(QLatin1Char('.'));
    return dot < 0 ? code : code.left(dot);
}

void QVHoldListModel::setStockCode(const QString& code)
{
    m_texts[size_t(TextField::stockCode)] = code;
    // A null code clears the display code to null as well, so no earlier code stays on show.
    setCodeShowed(code.isNull() ? QString() : displayCode(code));
}

void QVHoldListModel::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == kSecurityType) {
        m_securityType = qv::recordInteger(value);
        return;
    }
    if (key == kSettlementTypeIsAM) {
        m_settlementTypeIsAM = qv::recordBool(value);
        return;
    }
    const int i = textFields().indexOf(key);
    if (i < 0)
        return;
    // A value that yields no text leaves the field with what it held before.
    const auto text = qv::recordText(value);
    if (!text)
        return;
    if (key == kStockCode)
        setStockCode(*text);
    else
        m_texts[size_t(i)] = *text;
}

void QVHoldListModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    // The code first, so that a display code given beside it is the one that stays.
    if (const auto it = values.constFind(kStockCode); it != values.constEnd())
        setValueForKey(it.value(), kStockCode);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (it.key() != kStockCode)
            setValueForKey(it.value(), it.key());
}

QVHoldListModel QVHoldListModel::modelWithJSON(const QJsonObject& object)
{
    QVHoldListModel model;
    model.setValuesForKeysWithDictionary(object.toVariantMap());
    return model;
}

QVariantMap QVHoldListModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    out.insert(kSecurityType, m_securityType);
    out.insert(kSettlementTypeIsAM, m_settlementTypeIsAM);
    return out;
}

#include "models/trade/accounts/QVRiskControlModel.h"

const qv::RecordTextFields& QVRiskControlModel::textFields()
{
    static const qv::RecordTextFields fields({QV_RISK_CONTROL_TEXT_FIELDS(QV_RECORD_TEXT_NAME)});
    return fields;
}

void QVRiskControlModel::setValueForKey(const QVariant& value, const QString& key)
{
    qv::setRecordText(textFields(), m_texts, key, value);
}

void QVRiskControlModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    qv::applyRecordDictionary(*this, values);
}

QVRiskControlModel QVRiskControlModel::modelWithJSON(const QJsonObject& object)
{
    return qv::recordWithJSON<QVRiskControlModel>(object);
}

QVariantMap QVRiskControlModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    return out;
}

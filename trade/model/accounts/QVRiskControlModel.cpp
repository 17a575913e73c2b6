/*
 * Keeps one record as an array of texts whose slots follow a macro-generated name table, filled
 * from JSON or a map and written back as a map. A key is resolved to its slot through that table,
 * so names and slots must stay in the same order.
 */
#include "QVRiskControlModel.h"

const qv::RecordTextFields& QVRiskControlModel::textFields()
{
    static const qv::RecordTextFields fields({QV_RISK_CONTROL_TEXT_FIELDS(QV_RECORD_TEXT_NAME)});
    return fields;
}

void QVRiskControlModel::setValueForKey(const QVariant& value, const QString& key)
{
    const int i = textFields().indexOf(key);
    if (i < 0)
        return;
    // A value that yields no text leaves the slot's earlier content in place.
    if (const auto text = qv::recordText(value))
        m_texts[size_t(i)] = *text;
}

void QVRiskControlModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        setValueForKey(it.value(), it.key());
}

QVRiskControlModel QVRiskControlModel::modelWithJSON(const QJsonObject& object)
{
    QVRiskControlModel model;
    model.setValuesForKeysWithDictionary(object.toVariantMap());
    return model;
}

QVariantMap QVRiskControlModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    return out;
}

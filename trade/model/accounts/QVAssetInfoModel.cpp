/*
 * Holds an asset record as texts in m_texts, where a key's position in textFields() is its slot,
 * with the showTodayProfit flag kept apart as a bool. JSON enters pair by pair through
 * setValueForKey, and dictionaryValue() builds a map from the same two stores.
 */
#include "QVAssetInfoModel.h"

namespace {
const QString kShowTodayProfit = QStringLiteral("showTodayProfit");
}

const qv::RecordTextFields& QVAssetInfoModel::textFields()
{
    static const qv::RecordTextFields fields({QV_ASSET_INFO_TEXT_FIELDS(QV_RECORD_TEXT_NAME)});
    return fields;
}

void QVAssetInfoModel::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == kShowTodayProfit) {
        m_showTodayProfit = qv::recordBool(value);
        return;
    }
    const int i = textFields().indexOf(key);
    // A key outside the field list is dropped, so a reply may carry extra members.
    if (i < 0)
        return;
    if (const auto text = qv::recordText(value))
        m_texts[size_t(i)] = *text;
}

void QVAssetInfoModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        setValueForKey(it.value(), it.key());
}

QVAssetInfoModel QVAssetInfoModel::modelWithJSON(const QJsonObject& object)
{
    QVAssetInfoModel model;
    model.setValuesForKeysWithDictionary(object.toVariantMap());
    return model;
}

QVariantMap QVAssetInfoModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    out.insert(kShowTodayProfit, m_showTodayProfit);
    return out;
}

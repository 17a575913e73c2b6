#include "models/trade/accounts/QVAssetInfoModel.h"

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
    qv::setRecordText(textFields(), m_texts, key, value);
}

void QVAssetInfoModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    qv::applyRecordDictionary(*this, values);
}

QVAssetInfoModel QVAssetInfoModel::modelWithJSON(const QJsonObject& object)
{
    return qv::recordWithJSON<QVAssetInfoModel>(object);
}

QVariantMap QVAssetInfoModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    out.insert(kShowTodayProfit, m_showTodayProfit);
    return out;
}

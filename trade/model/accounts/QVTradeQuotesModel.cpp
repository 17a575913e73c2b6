/*
 * Stores a quote record as texts in table order, plus one flag outside the table, and converts it
 * from JSON and back to a map.
 */
#include "QVTradeQuotesModel.h"

namespace {
const QString kSettlementTypeIsAM = QStringLiteral("settlementTypeIsAM");
}

const qv::RecordTextFields& QVTradeQuotesModel::textFields()
{
    static const qv::RecordTextFields fields({QV_TRADE_QUOTES_TEXT_FIELDS(QV_RECORD_TEXT_NAME)});
    return fields;
}

bool QVTradeQuotesModel::settlementTypeIsAM() const
{
    // Derived from the text on each call: exactly "Y" is true, while "y" or an empty text is
    // false.
    return settlementDateType() == QLatin1String("Y");
}

void QVTradeQuotesModel::setValueForKey(const QVariant& value, const QString& key)
{
    // Caught before the table lookup because this value is a bool with its own member, not a text
    // slot.
    if (key == kSettlementTypeIsAM) {
        m_settlementTypeIsAMSet = qv::recordBool(value);
        return;
    }
    const int i = textFields().indexOf(key);
    if (i < 0)
        return;
    if (const auto text = qv::recordText(value))
        m_texts[size_t(i)] = *text;
}

void QVTradeQuotesModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        setValueForKey(it.value(), it.key());
}

QVTradeQuotesModel QVTradeQuotesModel::modelWithJSON(const QJsonObject& object)
{
    QVTradeQuotesModel model;
    model.setValuesForKeysWithDictionary(object.toVariantMap());
    return model;
}

QVariantMap QVTradeQuotesModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    // The derived answer is written, so the map agrees with the settlementDateType it carries.
    out.insert(kSettlementTypeIsAM, settlementTypeIsAM());
    return out;
}

/*
 * Keeps the quote's texts in one array reached through a name table, and derives the settlement
 * flag from those texts on each read. The table and the array size expand from the same macro
 * list, so a new field belongs there.
 */
#include "models/trade/accounts/QVTradeQuotesModel.h"

namespace {
const QString kQuotesSettlementTypeIsAM = QStringLiteral("settlementTypeIsAM");
}

const qv::RecordTextFields& QVTradeQuotesModel::textFields()
{
    static const qv::RecordTextFields fields({QV_TRADE_QUOTES_TEXT_FIELDS(QV_RECORD_TEXT_NAME)});
    return fields;
}

bool QVTradeQuotesModel::settlementTypeIsAM() const
{
    return settlementDateType() == QLatin1String("Y");
}

void QVTradeQuotesModel::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == kQuotesSettlementTypeIsAM) {
        m_settlementTypeIsAMSet = qv::recordBool(value);
        return;
    }
    qv::setRecordText(textFields(), m_texts, key, value);
}

void QVTradeQuotesModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    qv::applyRecordDictionary(*this, values);
}

QVTradeQuotesModel QVTradeQuotesModel::modelWithJSON(const QJsonObject& object)
{
    return qv::recordWithJSON<QVTradeQuotesModel>(object);
}

QVariantMap QVTradeQuotesModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    // Writes the derived flag, not the stored one: with settlementDateType "N", a flag set to true
    // still goes out as false.
    out.insert(kQuotesSettlementTypeIsAM, settlementTypeIsAM());
    return out;
}

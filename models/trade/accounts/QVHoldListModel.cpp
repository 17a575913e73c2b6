#include "models/trade/accounts/QVHoldListModel.h"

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
    const qsizetype dot = code.indexOf(QLatin1Char('.'));
    return dot < 0 ? code : code.left(dot);
}

void QVHoldListModel::setStockCode(const QString& code)
{
    m_texts[size_t(TextField::stockCode)] = code;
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
    if (key == kStockCode) {
        if (const auto text = qv::recordText(value))
            setStockCode(*text);
        return;
    }
    qv::setRecordText(textFields(), m_texts, key, value);
}

void QVHoldListModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    // The code first, so that a display code given beside it is the one that stays.
    qv::applyRecordDictionary(*this, values, kStockCode);
}

QVHoldListModel QVHoldListModel::modelWithJSON(const QJsonObject& object)
{
    return qv::recordWithJSON<QVHoldListModel>(object);
}

QVariantMap QVHoldListModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    out.insert(kSecurityType, m_securityType);
    out.insert(kSettlementTypeIsAM, m_settlementTypeIsAM);
    return out;
}

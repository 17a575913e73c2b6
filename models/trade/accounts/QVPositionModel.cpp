#include "models/trade/accounts/QVPositionModel.h"

#include "data/center/QVDataCenter.h"
#include "models/trade/accounts/QVHoldListModel.h"
#include "proto/QVMessageFields.h"

#include "proto/futures_trade.pb.h"

namespace {
const QString kStockCode = QStringLiteral("stockCode");
const QString kSecurityType = QStringLiteral("securityType");
const QString kContractSize = QStringLiteral("contractSize");
const QString kReplaceTodayProfit = QStringLiteral("replaceTodayProfit");
const QString kSettlementTypeIsAM = QStringLiteral("settlementTypeIsAM");

// The row's field for a futures message field. The message spells a few names with an
// upper-case abbreviation ("closeProfitHKD") where the row camel-cases it ("closeProfitHkd").
QString positionKeyForMessageField(const QString& name)
{
    static const QHash<QString, QString> byLowerName = [] {
        QHash<QString, QString> h;
        for (const QString& field : QVPositionModel::textFields().names())
            h.insert(field.toLower(), field);
        return h;
    }();
    if (QVPositionModel::textFields().indexOf(name) >= 0)
        return name;
    return byLowerName.value(name.toLower());
}
} // namespace

QVPositionModel::QVPositionModel()
{
    setIsRealTime(QStringLiteral("1"));
}

const qv::RecordTextFields& QVPositionModel::textFields()
{
    static const qv::RecordTextFields fields({QV_POSITION_TEXT_FIELDS(QV_RECORD_TEXT_NAME, QV_RECORD_TEXT_NAME)});
    return fields;
}

void QVPositionModel::setStockCode(const QString& code)
{
    m_texts[size_t(TextField::stockCode)] = code;
    setCodeShowed(code.isNull() ? QString() : QVHoldListModel::displayCode(code));
}

bool QVPositionModel::settlementTypeIsAM() const
{
    return settlementDateType() == QLatin1String("Y");
}

void QVPositionModel::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == kSecurityType) {
        m_securityType = qv::recordInteger(value);
        return;
    }
    if (key == kContractSize) {
        m_contractSize = qint32(qv::recordInteger(value));
        return;
    }
    if (key == kReplaceTodayProfit) {
        m_replaceTodayProfit = qv::recordBool(value);
        return;
    }
    if (key == kSettlementTypeIsAM) {
        m_settlementTypeIsAMSet = qv::recordBool(value);
        return;
    }
    if (key == kStockCode) {
        if (const auto text = qv::recordText(value))
            setStockCode(*text);
        return;
    }
    qv::setRecordText(textFields(), m_texts, key, value);
}

void QVPositionModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    // The code first, so that a display code given beside it is the one that stays.
    qv::applyRecordDictionary(*this, values, kStockCode);
}

QVPositionModel QVPositionModel::modelWithJSON(const QJsonObject& object)
{
    return qv::recordWithJSON<QVPositionModel>(object);
}

QVariantMap QVPositionModel::dictionaryValue() const
{
    QVariantMap out;
    qv::putRecordTexts(out, textFields(), m_texts);
    out.insert(kSecurityType, m_securityType);
    out.insert(kContractSize, m_contractSize);
    out.insert(kReplaceTodayProfit, m_replaceTodayProfit);
    out.insert(kSettlementTypeIsAM, settlementTypeIsAM());
    return out;
}

QVPositionModel QVPositionModel::positionWithHolding(const QVHoldListModel& holding)
{
    QVPositionModel position;
    position.setValuesForKeysWithDictionary(holding.dictionaryValue());
    return position;
}

QVPositionModel QVPositionModel::positionWithFuturesHolding(const SpHoldsVo& holding)
{
    const QVariantMap fields = qv::QVMessageFields::toVariantMap(holding);
    QVariantMap values;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const QString key = positionKeyForMessageField(it.key());
        if (!key.isEmpty())
            values.insert(key, it.value());
    }
    QVPositionModel position;
    position.setValuesForKeysWithDictionary(values);

    // The security master's name and data type win over the message's when it has them.
    if (const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(position.stockCode())) {
        const QString name = stock->name();
        if (!name.isEmpty())
            position.setStockName(name);
        const QString dataType = stock->dataType();
        if (!dataType.isEmpty())
            position.setDataType(dataType);
    }
    return position;
}

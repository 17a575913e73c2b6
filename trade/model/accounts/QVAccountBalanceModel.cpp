/*
 * Reads and writes one account row by field name. setValueForKey() converts a value to its field's
 * type, and dictionaryValue() uses the same keys, so a row's map can be applied to another row.
 */
#include "trade/model/accounts/QVAccountBalanceModel.h"

#include "models/trade/accounts/AccountRecordFields.h"

void QVAccountBalanceModel::setValueForKey(const QVariant& value, const QString& key)
{
    if (key == QLatin1String("title") || key == QLatin1String("detailInfo")) {
        // The text is set only when the conversion yields one; otherwise the field keeps its old
        // value.
        if (const auto text = qv::recordText(value))
            key == QLatin1String("title") ? setTitle(*text) : setDetailInfo(*text);
    } else if (key == QLatin1String("fundInfoType")) {
        setFundInfoType(uint(qv::recordInteger(value)));
    } else if (key == QLatin1String("fontSize")) {
        if (value.canConvert<double>())
            setFontSize(value.toDouble());
    } else if (key == QLatin1String("textColor")) {
        // Takes a QColor, as dictionaryValue() supplies it, or a string such as "#FF0000"; a value
        // of another type leaves the colour unchanged.
        if (value.typeId() == QMetaType::QColor)
            setTextColor(value.value<QColor>());
        else if (value.typeId() == QMetaType::QString)
            setTextColor(QColor::fromString(value.toString()));
    }
}

void QVAccountBalanceModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    qv::applyRecordDictionary(*this, values);
}

QVariantMap QVAccountBalanceModel::dictionaryValue() const
{
    return {{QStringLiteral("title"), m_title},
            {QStringLiteral("detailInfo"), m_detailInfo},
            {QStringLiteral("fundInfoType"), m_fundInfoType},
            {QStringLiteral("fontSize"), m_fontSize},
            {QStringLiteral("textColor"), m_textColor}};
}

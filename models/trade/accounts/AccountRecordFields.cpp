#include "models/trade/accounts/AccountRecordFields.h"

#include "data/security/ModelValueTexts.h"
#include "data/security/SecurityKinds.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace qv {

RecordTextFields::RecordTextFields(QStringList names)
    : m_names(std::move(names))
{
    for (int i = 0; i < m_names.size(); ++i)
        m_index.insert(m_names[i], i);
}

namespace {

// A JSON value wrapped in a variant is looked at as the variant of its content.
QVariant unwrapped(const QVariant& value)
{
    if (value.typeId() == QMetaType::QJsonValue)
        return value.toJsonValue().toVariant();
    return value;
}

bool isNil(const QVariant& value)
{
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

} // namespace

std::optional<QString> recordText(const QVariant& input)
{
    const QVariant value = unwrapped(input);
    if (isNil(value))
        return QString();
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonDocument: return std::nullopt;
    default: break;
    }
    QString text = variantText(value);
    if (text.isNull() && value.typeId() != QMetaType::QString)
        return std::nullopt;
    return text;
}

qint64 recordInteger(const QVariant& input)
{
    const QVariant value = unwrapped(input);
    if (isNil(value))
        return 0;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? 1 : 0;
    case QMetaType::QString: return leadingInteger(value.toString());
    case QMetaType::QByteArray: return leadingInteger(QString::fromUtf8(value.toByteArray()));
    case QMetaType::Double:
    case QMetaType::Float: return qint64(value.toDouble());
    default: return value.canConvert<qlonglong>() ? value.toLongLong() : 0;
    }
}

bool recordBool(const QVariant& input)
{
    const QVariant value = unwrapped(input);
    return isNil(value) ? false : variantBool(value);
}

std::optional<QVariantMap> recordDictionary(const QVariant& input)
{
    const QVariant value = unwrapped(input);
    switch (value.typeId()) {
    case QMetaType::QVariantMap: return value.toMap();
    case QMetaType::QVariantHash: {
        QVariantMap map;
        const QVariantHash hash = value.toHash();
        for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    case QMetaType::QJsonObject: return value.toJsonObject().toVariantMap();
    default: return std::nullopt;
    }
}

std::optional<QVariantList> recordList(const QVariant& input)
{
    const QVariant value = unwrapped(input);
    switch (value.typeId()) {
    case QMetaType::QVariantList: return value.toList();
    case QMetaType::QJsonArray: return value.toJsonArray().toVariantList();
    default: return std::nullopt;
    }
}

} // namespace qv

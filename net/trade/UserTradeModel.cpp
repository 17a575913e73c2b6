#include "net/trade/UserTradeModel.h"

#include "core/common/CommonTools.h"

#include <QMetaProperty>

std::shared_ptr<UserTradeModel> UserTradeModel::itemWithCode(const QString& code, const QString& name)
{
    auto model = std::make_shared<UserTradeModel>();
    model->setStockCode(code);
    model->setStockName(name);
    return model;
}

void UserTradeModel::setStockCode(const QString& code)
{
    m_stockCode = code;
    m_codeShowed = CommonTools::rangeOfString(code);
}

bool UserTradeModel::setValue(const QString& key, const QVariant& value)
{
    const QMetaObject& meta = staticMetaObject;
    const int index = meta.indexOfProperty(key.toLatin1().constData());
    if (index < 0) {
        setValueForUndefinedKey(key, value);
        return false;
    }
    const QMetaProperty property = meta.property(index);
    if (key == u"fareVo") {
        if (value.metaType() == QMetaType::fromType<FareModel>())
            m_fareVo = value.value<FareModel>();
        else if (value.canConvert<QVariantMap>())
            m_fareVo = FareModel::fromMap(value.toMap());
        else
            return false;
        return true;
    }
    QVariant converted = value;
    if (!converted.convert(property.metaType()))
        return false;
    return property.writeOnGadget(this, converted);
}

void UserTradeModel::setValuesForKeysWithDictionary(const QVariantMap& values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        setValue(it.key(), it.value());
}

void UserTradeModel::setValueForUndefinedKey(const QString&, const QVariant&)
{
    // Records carry more fields than the row keeps; those are dropped without an error.
}

QVariant UserTradeModel::value(const QString& key) const
{
    const QMetaObject& meta = staticMetaObject;
    const int index = meta.indexOfProperty(key.toLatin1().constData());
    return index < 0 ? QVariant() : meta.property(index).readOnGadget(this);
}

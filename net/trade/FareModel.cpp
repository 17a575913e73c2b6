/*
 * Fills the fees by matching map keys to property names; absent keys leave empty texts.
 */
#include "net/trade/FareModel.h"

#include <QMetaProperty>

FareModel FareModel::fromMap(const QVariantMap& values)
{
    FareModel fare;
    const QMetaObject& meta = staticMetaObject;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int index = meta.indexOfProperty(it.key().toLatin1().constData());
        if (index < 0)
            continue;
        // Values become text here: the number 5 is stored as "5".
        meta.property(index).writeOnGadget(&fare, QVariant(it.value().toString()));
    }
    return fare;
}

/*
 * Keeps page addresses under a fixed set of names and turns the tip-position answer into a table
 * that is looked up by id.
 */
#include "core/config/H5UrlsConfiger.h"

#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonObject>

const QStringList& H5UrlsConfiger::keys()
{
#define QV_H5_URL_NAME(name) QStringLiteral(#name),
    // Expanded from the same macro list as the getters in the header, so a name added there
    // becomes storable and readable together.
    static const QStringList k = {QV_H5_URL_KEYS(QV_H5_URL_NAME)};
#undef QV_H5_URL_NAME
    return k;
}

void H5UrlsConfiger::setValueForKey(const QJsonValue& value, const QString& key)
{
    if (!value.isString() || !keys().contains(key))
        return;
    m_values.insert(key, value.toString());
}

std::optional<QVHandoutsItem> H5UrlsConfiger::positionItem(const QString& id) const
{
    // A table not yet set and an unknown id look the same to the caller.
    if (!m_cmsPositionDict)
        return std::nullopt;
    const auto it = m_cmsPositionDict->constFind(id);
    if (it == m_cmsPositionDict->constEnd())
        return std::nullopt;
    return *it;
}

H5UrlsConfiger::PositionTable H5UrlsConfiger::positionTableFromData(const QJsonValue& data)
{
    PositionTable table;
    const QJsonArray items = data.toArray();
    for (const QJsonValue& v : items) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        const QJsonValue idValue = o.value(u"id");
        QString id;
        // Numeric ids are cut to their whole part and stored as text, so 12 is found under "12".
        if (idValue.isString())
            id = idValue.toString();
        else if (const auto n = idValue.isDouble() ? qv::integerPartOf(idValue.toDouble()) : std::nullopt)
            id = QString::number(*n);
        else
            continue; // no id, or a number no id can be
        table.insert(id, QVHandoutsItem::fromJson(o));
    }
    return table;
}

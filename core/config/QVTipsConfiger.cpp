/*
 * Parses quote-switch tips that arrive as JSON text inside configuration values, and later picks
 * one language's text from them. A new value can replace a map, but a text once found is cached
 * apart from it, so the language must be settled before the first read that finds a tip.
 */
#include "core/config/QVTipsConfiger.h"

#include "core/config/QVClientConfig.h"
#include "core/base/QVLogging.h"

#include <QJsonDocument>
#include <QJsonObject>

void QVTipsConfiger::setValueForKey(const QJsonValue& value, const QString& key)
{
    if (!key.contains(kTipsKeyMark) || !value.isString())
        return;
    std::optional<QJsonObject>* member = nullptr;
    if (key == u"tipsOfSwitchHQ_Futures_HK")
        member = &m_futuresHK;
    else if (key == u"tipsOfSwitchHQ_Futures_US")
        member = &m_futuresUS;
    else if (key == u"tipsOfSwitchHQ_Futures_SGP")
        member = &m_futuresSGP;
    else if (key == u"tipsOfSwitchHQ_Options_US")
        member = &m_optionsUS;
    if (!member)
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcCore) << "quote-switch tips" << key << "are not a JSON object; the tip is cleared";
        // Only the map is cleared; a text already cached is still returned.
        member->reset();
        return;
    }
    *member = doc.object();
}

QString QVTipsConfiger::lanKey(qint64 localizedType)
{
    if (localizedType == 1)
        return QStringLiteral("HK");
    if (localizedType == 2)
        return QStringLiteral("EN");
    return QStringLiteral("CN");
}

QString QVTipsConfiger::cached(QString& cache, const std::optional<QJsonObject>& map)
{
    // A null cache means not found yet: without a map or a text under the language key it stays
    // null, and the next read tries again.
    if (cache.isNull() && map) {
        const QJsonValue v = map->value(lanKey(QVClientConfig::shareClientConfig().localizedType()));
        if (v.isString())
            cache = v.toString();
    }
    return cache;
}

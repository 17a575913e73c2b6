/*
 * Builds a tip position from one JSON object and picks, for each of its three values, the text of
 * the interface language. The language is read from the shared client configuration at every call,
 * so a change of language shows at the next read.
 */
#include "core/config/QVHandoutsItem.h"

#include "core/config/QVClientConfig.h"
#include "core/common/TextNumber.h"

namespace {
// Texts and numbers; anything else (booleans included) gives no text.
QString textOf(const QJsonValue& v)
{
    return v.isBool() ? QString() : qv::jsonScalarText(v);
}
} // namespace

QVHandoutsItem QVHandoutsItem::fromJson(const QJsonObject& o)
{
    QVHandoutsItem item;
    item.m_redirectUrl = textOf(o.value(u"redirectUrl"));
    item.m_redirectUrlTc = textOf(o.value(u"redirectUrlTc"));
    item.m_redirectUrlEn = textOf(o.value(u"redirectUrlEn"));
    item.m_content = textOf(o.value(u"content"));
    item.m_contentTc = textOf(o.value(u"contentTc"));
    item.m_contentEn = textOf(o.value(u"contentEn"));
    item.m_position = textOf(o.value(u"position"));
    item.m_positionTc = textOf(o.value(u"positionTc"));
    item.m_positionEn = textOf(o.value(u"positionEn"));
    return item;
}

QString QVHandoutsItem::currentValue(qint64 localizedType, const QString& cn, const QString& tc, const QString& en)
{
    QString chosen;
    switch (localizedType) {
    case 0: chosen = cn; break;
    case 1: chosen = tc; break;
    case 2: chosen = en; break;
    // Returns before the fallback below, so type 3 gives empty text even when cn is filled.
    default: return QString(QLatin1String(""));
    }
    // Type 1 with cn "A" and an empty tc gives "A".
    return chosen.isEmpty() ? cn : chosen;
}

QString QVHandoutsItem::current(const QString& cn, const QString& tc, const QString& en) const
{
    return currentValue(QVClientConfig::shareClientConfig().localizedType(), cn, tc, en);
}

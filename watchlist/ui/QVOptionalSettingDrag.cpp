/*
 * Turns a drag payload into compact JSON and back, and carries it in a QMimeData object under
 * kMimeType. toMime and fromMime are the outer pair, built on encode and decode, so the key names
 * written by one side must stay equal to those read by the other.
 */
#include "watchlist/ui/QVOptionalSettingDrag.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace qv::optionaldrag {

QByteArray encode(const Payload& payload)
{
    QJsonObject o{{QStringLiteral("type"), payload.type}};
    QJsonArray indexes;
    for (int i : payload.indexes)
        indexes.append(i);
    o.insert(QStringLiteral("indexes"), indexes);
    // The key is left out when there is no security; decode then reads an empty object and leaves
    // stock unset.
    if (payload.stock)
        o.insert(QStringLiteral("stock"), QJsonObject{{QStringLiteral("securityCode"), payload.stock->securityCode()},
                                                      {QStringLiteral("name"), payload.stock->name()},
                                                      {QStringLiteral("dataType"), payload.stock->dataType()}});
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Payload> decode(const QByteArray& data)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    // Broken text or a top-level array gives nothing, while an object with missing keys still
    // gives a payload with empty fields.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    Payload p;
    p.type = o.value(QStringLiteral("type")).toString();
    // Entries that are not numbers are skipped: [0, "x", 2] gives the rows 0 and 2.
    for (const QJsonValue& v : o.value(QStringLiteral("indexes")).toArray())
        if (v.isDouble())
            p.indexes << v.toInt();
    const QJsonObject s = o.value(QStringLiteral("stock")).toObject();
    if (!s.isEmpty())
        p.stock = QVStockItem::itemWithCode(s.value(QStringLiteral("securityCode")).toString(),
                                            s.value(QStringLiteral("name")).toString(),
                                            s.value(QStringLiteral("dataType")).toString());
    return p;
}

std::optional<Payload> fromMime(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(kMimeType))
        return std::nullopt;
    return decode(mime->data(kMimeType));
}

QMimeData* toMime(const Payload& payload)
{
    // It has no parent, so the caller owns it until it is passed on, for instance to a QDrag.
    auto* mime = new QMimeData;
    mime->setData(kMimeType, encode(payload));
    return mime;
}

} // namespace qv::optionaldrag

/*
 * Turns request parameters of any kind into text pairs by way of one JSON object. With no
 * parameters, the result is empty.
 */
#include "net/http/HttpParameters.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace qv {

QList<QPair<QString, QString>> HttpParameters::toPairs() const
{
    QJsonObject o = m_object;
    // Text that does not parse as an object yields no pairs.
    if (m_kind == Kind::Members)
        o = QJsonDocument::fromJson(QByteArray("{") + m_members.toUtf8() + QByteArray("}")).object();
    QList<QPair<QString, QString>> pairs;
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        const QJsonValue v = it.value();
        QString text;
        if (v.isString())
            text = v.toString();
        else if (v.isBool())
            text = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else if (v.isDouble())
            text = QString::number(v.toDouble(), 'g', 17);
        else if (v.isObject())
            text = QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
        else if (v.isArray())
            text = QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
        pairs.append({it.key(), text});
    }
    return pairs;
}

} // namespace qv

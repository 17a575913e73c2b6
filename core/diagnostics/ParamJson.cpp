/*
 * Writes parameters as JSON member text with fixed spacing, parses JSON, reduces variants and
 * objects to plain values, and keeps non-finite points out of painter paths. The toFormatJson
 * forms all end in one recursive writer working on ordered member lists. The reduction is a
 * separate recursion: idFromObject walks containers, qv_noNullKeyValues walks objects, and both
 * hand their elements to cleanElement. No state is kept between calls.
 */
#include "core/diagnostics/ParamJson.h"

#include "core/diagnostics/GuardReport.h"
#include "core/base/QVLogging.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QMetaProperty>

#include <cmath>
#include <exception>

namespace qv {

namespace {

// One scalar written by the JSON writer (inside a one-element array, whose brackets are cut).
QString writeScalar(const QJsonValue& value)
{
    // A number 5 becomes [5] and is cut to 5; a text keeps its quotes and escapes, which is why
    // keys are written through here too.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

bool isText(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar)
        return true;
    if (id == QMetaType::QJsonValue)
        return v.toJsonValue().isString();
    return false;
}

// Declared ahead because the writers call each other: members and lists write their values through
// it, and it calls them back for nested containers.
QString writeValue(const QVariant& v);

// Spacing depends on the value: a colon before text is bare, before anything else it has a space
// on each side, except for the first member when firstIsCompact is set. With it set, a=1, b=2,
// c="x" gives "a":1,"b" : 2,"c":"x".
QString writeMembers(const QList<QPair<QString, QVariant>>& members, bool firstIsCompact)
{
    QString out;
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first)
            out += u',';
        out += writeScalar(QJsonValue(key));
        out += (isText(value) || (first && firstIsCompact)) ? QStringLiteral(":") : QStringLiteral(" : ");
        out += writeValue(value);
        first = false;
    }
    return out;
}

QList<QPair<QString, QVariant>> membersOf(const QVariantMap& map)
{
    QList<QPair<QString, QVariant>> members;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        members.append({it.key(), it.value()});
    return members;
}

QList<QPair<QString, QVariant>> membersOf(const QJsonObject& object)
{
    QList<QPair<QString, QVariant>> members;
    // Each value stays wrapped as a QJsonValue, so isText can look inside it and a JSON null
    // remains a null.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        members.append({it.key(), QVariant::fromValue(QJsonValue(it.value()))});
    return members;
}

QString writeList(const QVariantList& list)
{
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += u',';
        out += writeValue(list.at(i));
    }
    return out + u']';
}

// Nested elements go back through writeValue, so the spacing rules hold at every depth;
// firstIsCompact is false here because only the outermost level uses it.
QString writeJsonValue(const QJsonValue& v)
{
    if (v.isObject())
        return u'{' + writeMembers(membersOf(v.toObject()), false) + u'}';
    if (v.isArray()) {
        QVariantList list;
        for (const QJsonValue& e : v.toArray())
            list.append(QVariant::fromValue(e));
        return writeList(list);
    }
    return writeScalar(v);
}

QString writeValue(const QVariant& v)
{
    const int id = v.metaType().id();
    if (!v.isValid() || id == QMetaType::Nullptr)
        return QStringLiteral("null");
    // Keeps the caller's member order, whereas a QVariantMap is written in key order.
    if (v.metaType() == QMetaType::fromType<OrderedParams>())
        return u'{' + writeMembers(v.value<OrderedParams>(), false) + u'}';
    if (id == QMetaType::QJsonValue)
        return writeJsonValue(v.toJsonValue());
    if (id == QMetaType::QJsonObject)
        return writeJsonValue(v.toJsonObject());
    if (id == QMetaType::QJsonArray)
        return writeJsonValue(v.toJsonArray());
    if (id == QMetaType::QVariantMap)
        return u'{' + writeMembers(membersOf(v.toMap()), false) + u'}';
    if (id == QMetaType::QVariantList || id == QMetaType::QStringList)
        return writeList(v.toList());
    // Bytes are read as UTF-8, so invalid sequences come out as replacement characters.
    if (id == QMetaType::QByteArray)
        return writeScalar(QJsonValue(QString::fromUtf8(v.toByteArray())));
    // Types not handled above rely on Qt's conversion; where it yields nothing, null is written so
    // that the member still has a value.
    const QJsonValue json = QJsonValue::fromVariant(v);
    if (json.isNull() || json.isUndefined()) {
        qCWarning(lcCore) << "parameter value without a JSON form written as null:" << v.metaType().name();
        return QStringLiteral("null");
    }
    if (json.isDouble() && !std::isfinite(json.toDouble())) {
        qCWarning(lcCore) << "parameter number that is not finite written as null";
        return QStringLiteral("null");
    }
    return writeJsonValue(json);
}

} // namespace

// The result has no surrounding braces, unlike nested objects, so it is a member list and not a
// complete JSON document.
QString toFormatJson(const OrderedParams& params)
{
    if (params.isEmpty())
        return QStringLiteral("");
    return writeMembers(params, true);
}

QString toFormatJson(const QVariantMap& params)
{
    return params.isEmpty() ? QStringLiteral("") : writeMembers(membersOf(params), true);
}

QString toFormatJson(const QJsonObject& params)
{
    return params.isEmpty() ? QStringLiteral("") : writeMembers(membersOf(params), true);
}

QJsonDocument JSONObjectWithData(const QByteArray& data, QJsonParseError* error)
{
    // Only a null array stops here; an empty but non-null one goes on to the parser, which fills
    // in the error. On this path error is left untouched, so callers must check the returned
    // document as well.
    if (data.isNull()) {
        reportCaughtFault(QStringLiteral("InvalidArgument"), QStringLiteral("data parameter is nil"),
                          QStringLiteral("JSON parse of absent data returned nothing instead"));
        return QJsonDocument();
    }
    try {
        return QJsonDocument::fromJson(data, error);
    } catch (const std::exception& e) {
        reportCaughtFault(QStringLiteral("std::exception"), QString::fromLocal8Bit(e.what()),
                          QStringLiteral("JSON parse returned nothing instead"));
    } catch (...) {
    }
    return QJsonDocument();
}

namespace {
// Decides what one element becomes. Containers and QObject pointers are reduced recursively, so an
// object graph must have no cycles. An invalid variant falls through to the end: a list of 1 and
// an invalid value becomes 1 and an empty map.
QVariant cleanElement(const QVariant& v, bool keepEmptyText)
{
    const int id = v.metaType().id();
    if (id == QMetaType::QString)
        return v;
    if (id == QMetaType::QVariantList || id == QMetaType::QVariantMap || id == QMetaType::QStringList)
        return idFromObject(v);
    // Enumerations have type ids of their own, which the switch below does not list; without this
    // test they would end as an empty map.
    if (v.metaType().flags() & QMetaType::IsEnumeration)
        return v;
    switch (id) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float: case QMetaType::Long:
    case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        return v;
    default:
        break;
    }
    Q_UNUSED(keepEmptyText);
    if (v.metaType().flags() & QMetaType::PointerToQObject)
        return qv_noNullKeyValues(v.value<QObject*>());
    return QVariantMap(); // any other object: its (empty) property map
}
} // namespace

QVariantMap qv_noNullKeyValues(const QObject* object)
{
    QVariantMap map;
    if (!object)
        return map;
    const QMetaObject* meta = object->metaObject();
    // Starting at propertyOffset leaves out inherited properties, such as objectName from QObject.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QVariant v = p.read(object);
        if (!v.isValid())
            continue;
        // Empty texts are dropped only as direct properties; inside a list or map property they
        // are kept.
        if (v.metaType().id() == QMetaType::QString) {
            if (!v.toString().isEmpty())
                map.insert(QString::fromLatin1(p.name()), v);
            continue;
        }
        map.insert(QString::fromLatin1(p.name()), cleanElement(v, false));
    }
    return map;
}

QVariant idFromObject(const QVariant& value)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QVariantList || id == QMetaType::QStringList) {
        const QVariantList list = value.toList();
        // An empty container is returned unchanged, type included, while a non-empty QStringList
        // comes back as a QVariantList.
        if (list.isEmpty())
            return value;
        QVariantList out;
        for (const QVariant& e : list)
            out.append(cleanElement(e, true));
        return out;
    }
    if (id == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        if (map.isEmpty())
            return value;
        QVariantMap out;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out.insert(it.key(), cleanElement(it.value(), true));
        return out;
    }
    // A value that is not a list or map, such as a plain 5, gives a nullptr variant, which
    // writeValue would print as null. Scalars inside containers do not reach this line because
    // cleanElement returns them first.
    return QVariant::fromValue(nullptr);
}

namespace {
bool finitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}
} // namespace

// After an ignored move the path keeps its position, so a following line starts from the old
// point. One non-finite coordinate is enough to reject the point.
void guardedMoveTo(QPainterPath& path, const QPointF& point)
{
    if (!finitePoint(point)) {
        reportCaughtFault(QStringLiteral("InvalidArgument"), QStringLiteral("invalid point"),
                          QStringLiteral("moveTo (%1, %2) ignored").arg(point.x(), 0, 'f', 2).arg(point.y(), 0, 'f', 2));
        return;
    }
    path.moveTo(point);
}

// A skipped point leaves no gap: after a move to (0,0), a line to (NaN,1) and one to (2,2), the
// path holds a single line from (0,0) to (2,2).
void guardedLineTo(QPainterPath& path, const QPointF& point)
{
    if (!finitePoint(point)) {
        reportCaughtFault(QStringLiteral("InvalidArgument"), QStringLiteral("invalid point"),
                          QStringLiteral("lineTo (%1, %2) ignored").arg(point.x(), 0, 'f', 2).arg(point.y(), 0, 'f', 2));
        return;
    }
    path.lineTo(point);
}

} // namespace qv

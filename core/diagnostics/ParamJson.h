#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>

namespace qv {

// Parameters in the order they are written (a QVariantMap would sort its keys). Values are
// texts, numbers, booleans, null (an invalid QVariant or nullptr), lists, maps, JSON values and
// nested OrderedParams.
using OrderedParams = QList<QPair<QString, QVariant>>;

// The business-parameter text of signed requests: the members without the outer braces, joined
// by ","; the first member and every member whose value is a text read "key":value, any other
// member "key" : value; nested lists and objects are compact with the same two rules inside.
//   count 20, market "HK", list [1,2]  ->  "count":20,"market":"HK","list" : [1,2]
// Keys and values are written by the JSON writer and are never altered afterwards (spaces and
// " : " inside a value stay as they are). Empty parameters give "".
QString toFormatJson(const OrderedParams& params);
QString toFormatJson(const QVariantMap& params);
QString toFormatJson(const QJsonObject& params);

// The guarded JSON parse: the parsed document, or a null document. Absent data (a null byte
// array) is reported to the crash guard; malformed text leaves the parser's error and is not
// reported.
QJsonDocument JSONObjectWithData(const QByteArray& data, QJsonParseError* error = nullptr);

// Moves the items at `indexes` (positions before the move) to the drop position `toIndex`
// (counted before the move); beyond the end appends. Indexes out of range are ignored.
template <class T>
void moveObjectsAtIndexesToIndex(QList<T>& list, QList<qsizetype> indexes, qsizetype toIndex)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [&](qsizetype i) { return i < 0 || i >= list.size(); }),
                  indexes.end());
    if (indexes.isEmpty())
        return;
    QList<T> moved;
    moved.reserve(indexes.size());
    for (qsizetype i : indexes)
        moved.append(list.at(i));
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        list.removeAt(*it);
    const qsizetype k = std::count_if(indexes.cbegin(), indexes.cend(), [&](qsizetype i) { return i < toIndex; });
    qsizetype position = std::max<qsizetype>(0, toIndex - k + (k > 0 ? 1 : 0));
    if (position >= list.size()) {
        list.append(moved);
        return;
    }
    for (const T& item : moved)
        list.insert(position++, item);
}

// The declared properties of the object's own class (not its ancestors'), cleaned: absent
// values and empty texts are left out, numbers kept, lists and maps cleaned with idFromObject,
// objects replaced by their own property map (null by an empty map).
QVariantMap qv_noNullKeyValues(const QObject* object);
// A list or map cleaned as above (texts, empty ones too, and numbers kept); anything else gives
// the null value (QVariant holding nullptr).
QVariant idFromObject(const QVariant& value);

// Path operations that refuse a point with a coordinate that is not finite: the fault is
// reported and the point is not added.
void guardedMoveTo(QPainterPath& path, const QPointF& point);
void guardedLineTo(QPainterPath& path, const QPointF& point);

} // namespace qv

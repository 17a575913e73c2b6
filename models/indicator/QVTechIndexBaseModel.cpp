/*
 * Gives indicator parameter models access to their fields by name, and turns them into JSON
 * entries and back. Three common fields are handled by name directly, while the rest go through
 * the table from the virtual ownFields(), whose pointers lead into the model itself, so one loop
 * serves every subclass. Reading and encoding first let the model settle its derived values.
 * Decoding picks a maker by class name, fills the blank model it returns, and then gives the
 * subclass a last step over the raw entries.
 */
#include "models/indicator/QVTechIndexBaseModel.h"

#include "models/indicator/QVTechIndexModels.h"

#include <QHash>
#include <QJsonValue>

#include <functional>

namespace {

// These texts serve both as by-name keys and as archive entry names. With a changed text, entries
// already archived under the old one would count as missing.
const QString kIndexNameKey = QStringLiteral("indexName");
const QString kInfoKey = QStringLiteral("info");
const QString kShowKey = QStringLiteral("showTechIdx");

// Colours travel as "#AARRGGBB" text inside an archive.
QString colourEntry(const QColor& c)
{
    // HexArgb keeps the alpha channel, which the default name format drops: opaque red becomes
    // "#ffff0000".
    return c.name(QColor::HexArgb);
}

// An entry that is missing, not text or not parseable gives an invalid colour, which the models
// treat as absent.
QColor colourFromEntry(const QJsonValue& v)
{
    if (!v.isString())
        return {};
    const QColor c = QColor::fromString(v.toString());
    return c.isValid() ? c : QColor();
}

// Returning the base pointer gives every instantiation the same signature, so all of them fit one
// table.
template <class T>
std::shared_ptr<QVTechIndexBaseModel> makeOf()
{
    return std::make_shared<T>();
}

const QHash<QString, std::function<std::shared_ptr<QVTechIndexBaseModel>()>>& modelMakers()
{
    // Built once, on the first call, and returned by reference so that lookups don't copy the
    // table. A class without a row here cannot be decoded, because makeBlank() finds no maker for
    // it.
    static const QHash<QString, std::function<std::shared_ptr<QVTechIndexBaseModel>()>> makers{
        {QStringLiteral("QVTechIndexBaseModel"), makeOf<QVTechIndexBaseModel>},
        {QStringLiteral("QVTechIndexVOLModel"), makeOf<QVTechIndexVOLModel>},
        {QStringLiteral("QVTechIndexMACDModel"), makeOf<QVTechIndexMACDModel>},
        {QStringLiteral("QVTechIndexKDJModel"), makeOf<QVTechIndexKDJModel>},
        {QStringLiteral("QVTechIndexRSIModel"), makeOf<QVTechIndexRSIModel>},
        {QStringLiteral("QVTechIndexARBRModel"), makeOf<QVTechIndexARBRModel>},
        {QStringLiteral("QVTechIndexCCIModel"), makeOf<QVTechIndexCCIModel>},
        {QStringLiteral("QVTechIndexDMAModel"), makeOf<QVTechIndexDMAModel>},
        {QStringLiteral("QVTechIndexDMIModel"), makeOf<QVTechIndexDMIModel>},
        {QStringLiteral("QVTechIndexVOLVModel"), makeOf<QVTechIndexVOLVModel>},
        {QStringLiteral("QVTechIndexEMVModel"), makeOf<QVTechIndexEMVModel>},
        {QStringLiteral("QVTechIndexWRModel"), makeOf<QVTechIndexWRModel>},
        {QStringLiteral("QVTechIndexMTMModel"), makeOf<QVTechIndexMTMModel>},
        {QStringLiteral("QVTechIndexOBVModel"), makeOf<QVTechIndexOBVModel>},
        {QStringLiteral("QVTechIndexPSYModel"), makeOf<QVTechIndexPSYModel>},
        {QStringLiteral("QVTechIndexVRModel"), makeOf<QVTechIndexVRModel>},
        {QStringLiteral("QVTechIndexHSLModel"), makeOf<QVTechIndexHSLModel>},
        {QStringLiteral("QVTechIndexSYLModel"), makeOf<QVTechIndexSYLModel>},
        {QStringLiteral("QVTechIndexSJLModel"), makeOf<QVTechIndexSJLModel>},
        {QStringLiteral("QVTechIndexSXLModel"), makeOf<QVTechIndexSXLModel>},
        {QStringLiteral("QVTechIndexATRModel"), makeOf<QVTechIndexATRModel>},
        {QStringLiteral("QVTechIndexHVModel"), makeOf<QVTechIndexHVModel>},
        {QStringLiteral("QVTechIndexIVModel"), makeOf<QVTechIndexIVModel>},
        {QStringLiteral("QVTechIndexMAModel"), makeOf<QVTechIndexMAModel>},
        {QStringLiteral("QVTechIndexEMAModel"), makeOf<QVTechIndexEMAModel>},
        {QStringLiteral("QVTechIndexBOLLModel"), makeOf<QVTechIndexBOLLModel>},
        {QStringLiteral("QVTechIndexSARModel"), makeOf<QVTechIndexSARModel>},
        {QStringLiteral("QVTechIndexVWAPModel"), makeOf<QVTechIndexVWAPModel>},
        {QStringLiteral("QVTechIndexBBIModel"), makeOf<QVTechIndexBBIModel>},
    };
    return makers;
}

} // namespace

std::shared_ptr<QVTechIndexBaseModel> QVTechIndexBaseModel::defaultTechIdxModel()
{
    auto m = std::make_shared<QVTechIndexBaseModel>();
    m->setIndexName(QStringLiteral(""));
    m->setInfo(QStringLiteral(""));
    return m;
}

QVariant QVTechIndexBaseModel::valueForKey(const QString& name) const
{
    if (name == kIndexNameKey)
        return m_indexName;
    if (name == kInfoKey)
        return m_info;
    if (name == kShowKey)
        return m_showTechIdx;
    // Must run before the table's pointers are read, or a value derived on reading would still
    // show its raw content.
    normaliseBeforeRead();
    for (const FieldSlot& f : constFields()) {
        if (f.name != name)
            continue;
        switch (f.kind) {
        case FieldKind::Integer:
            return qlonglong(*f.integer);
        case FieldKind::Switch:
            return *f.flag;
        case FieldKind::Colour:
            // An absent colour returns the same empty QVariant as an unknown name, so a caller
            // can't tell the two apart.
            return f.colour->isValid() ? QVariant(*f.colour) : QVariant();
        }
    }
    return {};
}

void QVTechIndexBaseModel::setValueForKey(const QVariant& value, const QString& name)
{
    if (name == kIndexNameKey) {
        m_indexName = value.toString();
        return;
    }
    if (name == kInfoKey) {
        m_info = value.toString();
        return;
    }
    if (name == kShowKey) {
        m_showTechIdx = value.toBool();
        return;
    }
    for (const FieldSlot& f : ownFields()) {
        if (f.name != name)
            continue;
        switch (f.kind) {
        // A value that doesn't convert stores 0 instead of keeping the old number: the text "abc"
        // sets the field to 0.
        case FieldKind::Integer:
            *f.integer = value.toLongLong();
            break;
        case FieldKind::Switch:
            *f.flag = value.toBool();
            break;
        // An unconvertible value clears the colour, so an empty QVariant, as valueForKey() returns
        // for an absent colour, makes it absent here too.
        case FieldKind::Colour:
            *f.colour = value.canConvert<QColor>() ? value.value<QColor>() : QColor();
            break;
        }
        return;
    }
}

QStringList QVTechIndexBaseModel::fieldNames() const
{
    QStringList names;
    for (const FieldSlot& f : constFields())
        names << QString(f.name);
    return names;
}

QJsonObject QVTechIndexBaseModel::encodeEntries() const
{
    QJsonObject o;
    o.insert(kIndexNameKey, m_indexName);
    o.insert(kInfoKey, m_info);
    o.insert(kShowKey, m_showTechIdx ? 1 : 0);
    // The archive therefore holds the derived values, not the raw ones behind them.
    normaliseBeforeRead();
    for (const FieldSlot& f : constFields()) {
        const QString key(f.name);
        switch (f.kind) {
        case FieldKind::Integer:
            o.insert(key, qint64(*f.integer));
            break;
        case FieldKind::Switch:
            o.insert(key, *f.flag ? 1 : 0);
            break;
        case FieldKind::Colour:
            if (f.colour->isValid()) // an absent colour writes no entry
                o.insert(key, colourEntry(*f.colour));
            break;
        }
    }
    return o;
}

std::shared_ptr<QVTechIndexBaseModel> QVTechIndexBaseModel::makeBlank(const QString& className)
{
    // For an unknown name the hash returns an empty std::function, which tests false, so nothing
    // is called and the result is null.
    const auto maker = modelMakers().value(className);
    return maker ? maker() : nullptr;
}

// Starts from a blank model, so a skipped entry keeps the blank value.
std::shared_ptr<QVTechIndexBaseModel> QVTechIndexBaseModel::decode(const QString& className, const QJsonObject& entries)
{
    std::shared_ptr<QVTechIndexBaseModel> m = makeBlank(className);
    if (!m)
        return nullptr;
    // An entry of the wrong kind counts as missing.
    const QJsonValue name = entries.value(kIndexNameKey);
    if (name.isString())
        m->m_indexName = name.toString();
    const QJsonValue info = entries.value(kInfoKey);
    if (info.isString())
        m->m_info = info.toString();
    // Accepts the 1 or 0 that encodeEntries() writes as well as a JSON boolean; any non-zero
    // number means shown. Without a usable entry the flag stays true, unlike the model's own
    // switches, which stay off.
    const QJsonValue shown = entries.value(kShowKey);
    if (shown.isDouble() || shown.isBool())
        m->m_showTechIdx = shown.isBool() ? shown.toBool() : shown.toDouble() != 0;
    for (const FieldSlot& f : m->ownFields()) {
        const QJsonValue v = entries.value(QString(f.name));
        switch (f.kind) {
        case FieldKind::Integer:
            // toInteger() yields 0 for a number that is not whole, so 14 reads as 14 but 2.5 reads
            // as 0.
            if (v.isDouble())
                *f.integer = v.toInteger();
            break;
        case FieldKind::Switch:
            if (v.isDouble() || v.isBool())
                *f.flag = v.isBool() ? v.toBool() : v.toDouble() != 0;
            break;
        case FieldKind::Colour:
            *f.colour = colourFromEntry(v);
            break;
        }
    }
    // Comes last so that the subclass sees filled fields. It also gets the raw entries, because a
    // missing integer and a stored 0 look the same in the fields.
    m->afterDecode(entries);
    return m;
}

#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// Shared machinery of the account records: their text fields are declared once in an X-macro
// list X(getter, Setter) and kept in an array indexed by an enum made from the same list, so
// that setting by name, the typed accessors and the dictionary form cannot drift apart.

// Inside a record's class: the enum of its text fields.
#define QV_RECORD_TEXT_ENUM(getter, Setter) getter,
// Inside a record's class: the stringised names, for the name table.
#define QV_RECORD_TEXT_NAME(getter, Setter) QStringLiteral(#getter),
// Inside a record's class: getter and plain setter of a text field.
#define QV_RECORD_TEXT_ACCESSORS(getter, Setter)                                                                        \
    QString getter() const { return m_texts[size_t(TextField::getter)]; }                                            \
    void set##Setter(const QString& value) { m_texts[size_t(TextField::getter)] = value; }
// Inside a record's class: only the getter (the record writes its own setter).
#define QV_RECORD_TEXT_GETTER(getter, Setter)                                                                           \
    QString getter() const { return m_texts[size_t(TextField::getter)]; }

namespace qv {

// The names of a record's text fields in declared order, and the index of each name.
class RecordTextFields {
public:
    explicit RecordTextFields(QStringList names);
    // Index of the field named by key, or -1 when the key names no text field.
    int indexOf(const QString& key) const { return m_index.value(key, -1); }
    const QStringList& names() const { return m_names; }
    int count() const { return int(m_names.size()); }

private:
    QStringList m_names;
    QHash<QString, int> m_index;
};

// What a text field takes from a key-value input: a nil or null value clears the field
// (a null text), a number or boolean gives its decimal text, a text stays as it is, and a
// value that cannot be text (a list, a dictionary) gives std::nullopt: the field is left alone.
std::optional<QString> recordText(const QVariant& value);
// What an integer field takes: numbers truncated, texts by their leading integer, booleans 0/1,
// anything else 0.
qint64 recordInteger(const QVariant& value);
// What a boolean field takes (the reading of qv::variantBool; nil and null give false).
bool recordBool(const QVariant& value);

// The dictionary inside a value (a QVariantMap, QVariantHash or JSON object), or std::nullopt.
std::optional<QVariantMap> recordDictionary(const QVariant& value);
// The list inside a value (a QVariantList or JSON array), or std::nullopt.
std::optional<QVariantList> recordList(const QVariant& value);

// Sets the text field named by key from a key-value input (see recordText); false when the key
// names no text field.
template <class Texts>
bool setRecordText(const RecordTextFields& fields, Texts& texts, const QString& key, const QVariant& value)
{
    const int i = fields.indexOf(key);
    if (i < 0)
        return false;
    if (const auto text = recordText(value))
        texts[size_t(i)] = *text;
    return true;
}

// Applies every key of a dictionary through the record's setValueForKey; firstKey, when the
// dictionary has it, goes before the others (so that a value derived from it can be overridden).
template <class Record>
void applyRecordDictionary(Record& record, const QVariantMap& values, const QString& firstKey = {})
{
    const auto first = firstKey.isEmpty() ? values.constEnd() : values.constFind(firstKey);
    if (first != values.constEnd())
        record.setValueForKey(first.value(), first.key());
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        if (it != first)
            record.setValueForKey(it.value(), it.key());
}

// A new record filled from a JSON object key by key (the JSON-to-object mapping).
template <class Record>
Record recordWithJSON(const QJsonObject& object)
{
    Record record;
    record.setValuesForKeysWithDictionary(object.toVariantMap());
    return record;
}

// Adds every text that was given (a non-null text) under its field name.
template <class Texts>
void putRecordTexts(QVariantMap& out, const RecordTextFields& fields, const Texts& texts)
{
    for (int i = 0; i < fields.count(); ++i)
        if (!texts[size_t(i)].isNull())
            out.insert(fields.names()[i], texts[size_t(i)]);
}

} // namespace qv

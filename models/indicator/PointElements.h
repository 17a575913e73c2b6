#pragma once

// The series painter's point elements held as plain values: what a host otherwise hands as a
// QVariantList of elements (each a QVariantList of QPointF entries followed by numbers, flags or
// texts). Each entry keeps every reading the painter takes of it, made by the same rules as the
// painter's reading of a QVariant entry (a point; an integer toward zero; a number; a flag), so
// that a walk over the table reads what it would read from the variants. A chart step builds a
// thousand elements per series: held this way they cost no allocation per element.

#include "core/common/TextNumber.h"

#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

// Reading the entries of the series painter's point elements (an element is a QVariantList of
// points followed by numbers or texts; an entry of the wrong kind reads as (0, 0) or 0, a number
// held as text by the terminal's one text-to-number rule).
namespace qv::kline {

// The element an entry of `points` holds; an empty element when it holds no list.
inline const QVariantList& elementOf(const QVariant& v)
{
    static const QVariantList empty;
    if (v.userType() == QMetaType::QVariantList)
        return *static_cast<const QVariantList*>(v.constData());
    return empty;
}

inline QPointF pointOf(const QVariant& v)
{
    if (v.userType() == QMetaType::QPointF)
        return *static_cast<const QPointF*>(v.constData());
    return v.toPointF();
}

// A number entry as an integer (toward zero), a text by its integer prefix.
inline qint64 integerOf(const QVariant& v)
{
    switch (v.userType()) {
    case QMetaType::QString: return qv::textLongLongValue(*static_cast<const QString*>(v.constData()));
    case QMetaType::Double:
    case QMetaType::Float: return qv::integerPartOf(v.toDouble()).value_or(0);
    default: return v.toLongLong();
    }
}

// A number entry as a 32-bit float, a text by its decimal prefix ("abc" reads 0).
inline float floatOf(const QVariant& v)
{
    if (v.userType() == QMetaType::QString)
        return float(qv::textDoubleValue(*static_cast<const QString*>(v.constData())));
    return float(v.toDouble());
}

// A number entry as a flag: set when not 0.
inline bool flagOf(const QVariant& v)
{
    if (v.userType() == QMetaType::QString)
        return qv::textDoubleValue(*static_cast<const QString*>(v.constData())) != 0;
    return v.toBool();
}

} // namespace qv::kline

namespace qv {

class PointElements {
public:
    struct Entry {
        enum Kind : quint8 { Point, Number, Integer, Flag, Text, Converted };
        QPointF point;
        double number = 0; // read as a 32-bit float
        qint64 integer = 0;
        bool flag = false;
        Kind kind = Converted;
        qint32 text = -1; // Text: its index in the table's texts (read only when asked)
    };

    // One element: its entries and their readings (k below size()).
    class Element {
    public:
        Element(const PointElements* table, const Entry* entries, qsizetype count)
            : m_table(table), m_entries(entries), m_count(count)
        {
        }
        qsizetype size() const { return m_count; }
        QPointF point(qsizetype k) const { return m_entries[k].point; }
        qint64 integer(qsizetype k) const;
        float number(qsizetype k) const;
        bool flag(qsizetype k) const;

    private:
        const PointElements* m_table;
        const Entry* m_entries;
        qsizetype m_count;
    };

    PointElements() = default;
    // The elements of a variant list (an entry that is no list is an element without entries;
    // texts are kept and read when asked).
    explicit PointElements(const QVariantList& elements);

    void reserve(qsizetype elements, qsizetype entriesPerElement);
    void clear();
    // Starts the next element; the entries appended after it are its own.
    void beginElement();
    void appendPoint(const QPointF& p);
    void appendNumber(double d);
    void appendInteger(qint64 i);
    void appendFlag(bool b);
    void appendText(const QString& text);

    qsizetype size() const { return qsizetype(m_starts.size()); }
    bool isEmpty() const { return m_starts.empty(); }
    Element at(qsizetype i) const
    {
        const qsizetype start = m_starts[size_t(i)];
        const qsizetype end = size_t(i) + 1 < m_starts.size() ? m_starts[size_t(i) + 1] : qsizetype(m_entries.size());
        return Element(this, m_entries.data() + start, end - start);
    }

    // The same elements as variants: points as QPointF, numbers as double, integers as qint64,
    // flags as bool, texts as QString (entries converted from variants other than texts keep their
    // readings only: each comes back as its point).
    QVariantList toVariantList() const;

private:
    void append(const Entry& e) { m_entries.push_back(e); }
    // The next entry, made in place: an element's entries go in without a call each while the
    // reserved room lasts.
    [[gnu::always_inline]] Entry& nextEntry()
    {
        if (m_entries.size() == m_entries.capacity()) [[unlikely]]
            grow();
        m_entries.emplace_back();
        return m_entries.back();
    }
    void grow();

    std::vector<Entry> m_entries;
    std::vector<qsizetype> m_starts;
    std::vector<QString> m_texts;
};

// The appends a host makes for every entry of every element of a step, inline.
inline void PointElements::beginElement()
{
    m_starts.push_back(qsizetype(m_entries.size()));
}

inline void PointElements::appendPoint(const QPointF& p)
{
    Entry& e = nextEntry();
    e.kind = Entry::Point;
    e.point = p;
}

inline void PointElements::appendInteger(qint64 i)
{
    Entry& e = nextEntry();
    e.kind = Entry::Integer;
    e.integer = i;
    e.number = double(i);
    e.flag = i != 0;
}

inline void PointElements::appendFlag(bool b)
{
    Entry& e = nextEntry();
    e.kind = Entry::Flag;
    e.integer = b ? 1 : 0;
    e.number = b ? 1 : 0;
    e.flag = b;
}

} // namespace qv

/*
 * Keeps the point elements in three flat arrays: all entries in a row, the index where each
 * element starts, and the texts that entries refer to by index. beginElement records a start and
 * the appends that follow belong to it, so it has to be called before the first entry of an
 * element. Number entries have their readings worked out when added, while texts are converted on
 * each read.
 */
#include "models/indicator/PointElements.h"

#include <algorithm>

namespace qv {

// The readings of each kind are those of the variant that kind comes back as (see toVariantList):
// a point reads 0 and false otherwise, a number reads its whole part and "not 0", an integer and a
// flag read as themselves, a text by its prefixes (read when asked).

qint64 PointElements::Element::integer(qsizetype k) const
{
    // m_entries points into the table's storage, so an Element must not be used after further
    // appends or a clear.
    const Entry& e = m_entries[k];
    if (e.kind == Entry::Text)
        return textLongLongValue(m_table->m_texts[size_t(e.text)]);
    return e.integer;
}

float PointElements::Element::number(qsizetype k) const
{
    const Entry& e = m_entries[k];
    if (e.kind == Entry::Text)
        return float(textDoubleValue(m_table->m_texts[size_t(e.text)]));
    return float(e.number);
}

bool PointElements::Element::flag(qsizetype k) const
{
    const Entry& e = m_entries[k];
    if (e.kind == Entry::Text)
        return textDoubleValue(m_table->m_texts[size_t(e.text)]) != 0;
    return e.flag;
}

PointElements::PointElements(const QVariantList& elements)
{
    m_starts.reserve(size_t(elements.size()));
    for (const QVariant& v : elements) {
        beginElement();
        for (const QVariant& entry : kline::elementOf(v)) {
            // A text is read only when asked (its point is (0, 0), as the variant's).
            if (entry.userType() == QMetaType::QString) {
                // Goes through appendText so that the string lands in m_texts; the other entries
                // are converted right here.
                appendText(*static_cast<const QString*>(entry.constData()));
                continue;
            }
            // The kind stays Converted, which makes toVariantList return just the point.
            Entry e;
            e.point = kline::pointOf(entry);
            e.integer = kline::integerOf(entry);
            e.number = double(kline::floatOf(entry));
            e.flag = kline::flagOf(entry);
            append(e);
        }
    }
}

void PointElements::reserve(qsizetype elements, qsizetype entriesPerElement)
{
    m_starts.reserve(size_t(elements));
    m_entries.reserve(size_t(elements * entriesPerElement));
}

void PointElements::grow()
{
    // Doubling keeps the number of reallocations low when nothing was reserved: 16, 32, 64 and so
    // on.
    m_entries.reserve(std::max<size_t>(16, m_entries.capacity() * 2));
}

void PointElements::clear()
{
    // The three arrays are emptied together because starts and text indexes refer to the other
    // two. Their capacity remains for the next fill.
    m_entries.clear();
    m_starts.clear();
    m_texts.clear();
}

void PointElements::appendNumber(double d)
{
    Entry e;
    e.kind = Entry::Number;
    e.number = d;
    // A number without an integer part that can be given reads as 0.
    e.integer = integerPartOf(d).value_or(0);
    // NaN is not equal to 0, so it sets the flag.
    e.flag = !(d == 0);
    append(e);
}

void PointElements::appendText(const QString& text)
{
    Entry e;
    e.kind = Entry::Text;
    // Taken before the push, when the size is the index the text is about to get.
    e.text = qint32(m_texts.size());
    m_texts.push_back(text);
    append(e);
}

QVariantList PointElements::toVariantList() const
{
    QVariantList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) {
        const qsizetype start = m_starts[size_t(i)];
        // An element ends where the next one starts, the last one at the end of the entries. With
        // starts 0 and 3 and five entries, the elements hold entries 0 to 2 and 3 to 4.
        const qsizetype end = size_t(i) + 1 < m_starts.size() ? m_starts[size_t(i) + 1] : qsizetype(m_entries.size());
        QVariantList element;
        element.reserve(end - start);
        for (qsizetype k = start; k < end; ++k) {
            const Entry& e = m_entries[size_t(k)];
            switch (e.kind) {
            case Entry::Number: element.append(QVariant(e.number)); break;
            case Entry::Integer: element.append(QVariant(qlonglong(e.integer))); break;
            case Entry::Flag: element.append(QVariant(e.flag)); break;
            case Entry::Text: element.append(QVariant(m_texts[size_t(e.text)])); break;
            case Entry::Point:
            case Entry::Converted: element.append(QVariant(e.point)); break;
            }
        }
        out.append(QVariant(element));
    }
    return out;
}

} // namespace qv

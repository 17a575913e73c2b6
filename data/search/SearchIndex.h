#pragma once

#include "data/security/QVStockModel.h"
#include "data/storage/DataTypeFilter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

class SqliteDatabase;
struct SearchCondition;

// An in-memory copy of the security master table of the stock-info database, laid out for the
// keystroke search: every row once in the table's weight order as a line of text ids (each
// distinct text, a name, a code, a data type, held once for the whole table), each searched column
// sorted for equal and begins-with comparisons, and, per character, the rows whose searched texts
// hold it for the comparisons that must look inside texts. A query gives exactly what the
// table's query of the same conditions gives (SQL LIKE semantics: ASCII letters compare without
// case, every other character as it is; a missing value never matches), in weight order.
//
// Built from the table in one read and not changed afterwards, so any thread may query it (the
// sorted reversed columns for ends-with comparisons are made once, on first use).
class SearchIndex {
public:
    // The searched columns, in the order of the table's search key.
    enum Column { CodeShow, Code, CnSpellAbbr, EnName, CnSpell, CnName, FtName, SecName, Name, ColumnCount };

    // Reads the table (which must exist) in weight order. Null when the read fails.
    static std::shared_ptr<SearchIndex> build(SqliteDatabase& db, const QString& table);

    // Rows matching any condition, the market and the filter, by weight, at most maxCount (the
    // search's one query). No value when a condition names an unknown column, has no column or
    // a missing value, or there are no conditions.
    std::optional<QVStockModel::ModelList> match(const QList<SearchCondition>& conditions, qint64 marketType,
                                                 qint64 maxCount, bool searchIndustry,
                                                 const std::optional<DataTypeFilter>& filter) const;

    qsizetype size() const { return qsizetype(m_market.size()); }
    // The column of a table column name, or -1.
    static int columnOf(const QString& name);
    // SQLite's CAST(text AS REAL): the longest leading number, else 0.
    static double castReal(const QString& text);

private:
    // A text of the index: its place among m_texts (each distinct text held once), kNull for a
    // value the table holds as NULL.
    using TextId = quint32;
    static constexpr TextId kNull = 0xffffffffu;
    // A row's cells, in this order: its texts as stored by column, its data type and its weight.
    static constexpr int kDataType = ColumnCount;
    static constexpr int kWeight = ColumnCount + 1;
    static constexpr int kCells = ColumnCount + 2;
    // An upper-cased value of a sorted column, the text itself at hand (a search's binary
    // searches read it at every step; through its text id each step was two misses, not one).
    struct Sorted {
        const QChar* data;
        quint32 size;
        int row;
        QStringView value() const { return QStringView(data, qsizetype(size)); }
    };
    struct Reversed {
        QString value;
        int row;
    };
    // The rows holding a character in a column, in row order (empty when none does).
    struct Postings {
        const int* from = nullptr;
        const int* to = nullptr;
        size_t size() const { return size_t(to - from); }
        bool empty() const { return from == to; }
        const int* begin() const { return from; }
        const int* end() const { return to; }
    };

    // A row: its searched texts upper-cased (ASCII letters only), views of m_texts (null for
    // NULL), which the comparisons inside texts read for every candidate row with no look-up
    // between; then its texts as the entries it gives carry them, copies of m_texts (their one
    // text each). Side by side in one line: a candidate that matches is made an entry from the
    // memory its comparisons just read, not from a second array (a fresh miss a row, some tenth
    // of a busy keystroke's time).
    struct Row {
        std::array<QStringView, ColumnCount> upper;
        std::array<QString, kCells> texts;
    };
    const QString& cell(int row, int c) const { return m_rows[size_t(row)].texts[size_t(c)]; }
    QStringView upper(int row, int column) const { return m_rows[size_t(row)].upper[size_t(column)]; }
    const QString& textOf(TextId id) const { return id == kNull ? nullText() : m_texts[id]; }
    static const QString& nullText();

    // Bits 0-2: the data type of a Hong Kong, A-share or US security; 3-5: an industry or concept
    // board of that market; 6: a board of any market.
    static quint8 marketBits(const QString& type);
    bool rowPasses(int row, qint64 marketType, bool searchIndustry, const std::optional<DataTypeFilter>& filter) const;
    // Whether the table's search key of the row (its upper-cased columns joined by U+0001, in
    // column order) holds the text; the key itself is not kept.
    bool keyContains(int row, const QString& text) const;
    Postings postings(int column, char16_t unit) const;
    // The column's values reversed (less their last character when dropLast), sorted: an
    // ends-with comparison becomes a begins-with range.
    const std::vector<Reversed>& reversed(int column, bool dropLast) const;

    std::vector<QString> m_texts;
    std::vector<Row> m_rows;
    std::vector<quint8> m_market; // marketBits of each row's data type
    std::array<std::vector<Sorted>, ColumnCount> m_sorted;
    mutable std::array<std::vector<Reversed>, ColumnCount * 2> m_reversed;
    mutable std::array<std::once_flag, ColumnCount * 2> m_reversedOnce;
    // The rows of every (column, character) one after another in m_postingRows: an ASCII
    // character's from m_asciiStart[column][unit] to the next start; any other's by its unit.
    std::vector<int> m_postingRows;
    std::array<std::array<quint32, 129>, ColumnCount> m_asciiStart{};
    std::array<QHash<char16_t, std::pair<quint32, quint32>>, ColumnCount> m_otherPostings;
};

} // namespace qv

#pragma once

#include "data/security/QVStockModel.h"
#include "data/storage/DataTypeFilter.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

class SqliteDatabase;
struct SearchCondition;

// An in-memory copy of the security master table of the stock-info database, laid out for the
// keystroke search: every row once in the table's weight order, sorted copies of each searched
// column for equal and begins-with comparisons, and, per character, the rows whose searched texts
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

    qsizetype size() const { return qsizetype(m_rows.size()); }
    // The column of a table column name, or -1.
    static int columnOf(const QString& name);
    // SQLite's CAST(text AS REAL): the longest leading number, else 0.
    static double castReal(const QString& text);

private:
    struct Row {
        QString dataType;
        QString weight;
        std::array<QString, ColumnCount> text;  // as stored (null when the table holds NULL); the code is text[Code]
        std::array<QString, ColumnCount> upper; // ASCII letters upper-cased, null kept (shares text when equal)
        quint8 market = 0;                      // marketBits of the data type
    };
    struct Sorted {
        QString value; // upper-cased
        int row;
    };

    // Bits 0-2: the data type of a Hong Kong, A-share or US security; 3-5: an industry or concept
    // board of that market; 6: a board of any market.
    static quint8 marketBits(const QString& type);
    bool rowPasses(const Row& r, qint64 marketType, bool searchIndustry,
                   const std::optional<DataTypeFilter>& filter) const;
    // Whether the table's search key of the row (its upper-cased columns joined by U+0001, in
    // column order) holds the text; the key itself is not kept.
    static bool keyContains(const Row& r, const QString& text);
    // The rows whose column holds the character, in row order; null when none does.
    const std::vector<int>* postings(int column, char16_t unit) const;
    // The column's values reversed (less their last character when dropLast), sorted: an
    // ends-with comparison becomes a begins-with range.
    const std::vector<Sorted>& reversed(int column, bool dropLast) const;

    std::vector<Row> m_rows;
    std::array<std::vector<Sorted>, ColumnCount> m_sorted;
    mutable std::array<std::vector<Sorted>, ColumnCount * 2> m_reversed;
    mutable std::array<std::once_flag, ColumnCount * 2> m_reversedOnce;
    std::array<std::array<std::vector<int>, 128>, ColumnCount> m_asciiPostings;
    std::array<QHash<char16_t, std::vector<int>>, ColumnCount> m_otherPostings;
};

} // namespace qv

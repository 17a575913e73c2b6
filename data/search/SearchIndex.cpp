/*
 * Holds one database table in memory and answers text searches on its columns without further
 * queries. Building reads the rows by falling weight, so a row's number is also its rank, and
 * derives from the upper-cased texts a sorted list for each column and a list of rows for each
 * column and character. A search turns its conditions, of which a row needs to meet just one, into
 * candidate rows from those lists. It tests the doubtful candidates, applies the market and data
 * type filters and returns the first rows in rank order. After building, only the reversed lists
 * for ends-with searches are added, each at its first use.
 */
#include "data/search/SearchIndex.h"

#include "data/search/SearchMarkets.h"

#include "data/storage/DataBaseManager.h"
#include "data/storage/SqliteDatabase.h"

#include <QStringView>

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <iterator>

namespace qv {

namespace {

// SQLite's upper() and LIKE fold only the ASCII letters.
QString asciiUpper(const QString& text)
{
    if (text.isNull())
        return text;
    // Looks for the first letter that needs changing, so a text without one is returned without
    // making a copy.
    qsizetype first = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'a' && c <= u'z') {
            first = i;
            break;
        }
    }
    if (first < 0)
        return text; // shares the stored text
    // What stands before the first lower-case letter is already right, so "60a" is changed from
    // position 2 on. Letters outside a to z, such as é, stay as they are.
    QString out = text;
    for (qsizetype i = first; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            out[i] = QChar(char16_t(c - u'a' + u'A'));
    }
    return out;
}

// The position in this list is the column's number. kSelected in build() follows the same order,
// so the two must be changed together.
const char* const kColumnNames[SearchIndex::ColumnCount] = {"codeShow", "code",   "cnSpellAbbr", "enName", "cnSpell",
                                                           "cnName",   "ftName", "secName",     "name"};

} // namespace

// The comparison is exact, case included. match() takes the -1 of an unknown name as a query that
// finds nothing.
int SearchIndex::columnOf(const QString& name)
{
    for (int c = 0; c < ColumnCount; ++c) {
        if (name == QLatin1String(kColumnNames[c]))
            return c;
    }
    return -1;
}

// Reads the longest numeric start of the text, as SQLite's cast to REAL does: "12.5abc" gives
// 12.5, ".5" gives 0.5, and "abc" or a lone "-" gives 0.
double SearchIndex::castReal(const QString& text)
{
    if (text.isNull())
        return 0;
    const QByteArray bytes = text.toUtf8();
    const char* s = bytes.constData();
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v'))
        ++i;
    const qsizetype start = i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent is read ahead with j and taken only when a digit follows, so "1e" and "1e+"
        // both give 1.
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < n && s[j] >= '0' && s[j] <= '9') {
            while (j < n && s[j] >= '0' && s[j] <= '9')
                ++j;
            i = j;
        }
    }
    // Only the checked part goes to strtod, which by itself would also accept forms such as
    // hexadecimal: "0x10" is cut to "0" and gives 0, not 16.
    return std::strtod(std::string(s + start, size_t(i - start)).c_str(), nullptr);
}

const QString& SearchIndex::nullText()
{
    // Lives as long as the program, so a reference to it can be handed out wherever a text is
    // missing.
    static const QString none;
    return none;
}

// Returns null when the query cannot be prepared, for instance because the table or one of its
// columns does not exist. An empty table gives a valid index without rows.
std::shared_ptr<SearchIndex> SearchIndex::build(SqliteDatabase& db, const QString& table)
{
    // The order of the table's weight index; rows of equal weight keep that index's order.
    const QString sql =
        QStringLiteral("SELECT code, dataType, weight, codeShow, cnSpellAbbr, enName, cnSpell, cnName, ftName, "
                       "secName, name FROM %1 "
                       "ORDER BY weight IS NULL, CAST(weight AS REAL) DESC, dataType, searchKey, rowid")
            .arg(SqliteDatabase::quoteIdentifier(table));
    SqliteStatement st = db.prepare(sql);
    if (!st.isValid())
        return nullptr;
    auto built = std::make_shared<SearchIndex>();
    SearchIndex& index = *built;
    {
        // The rows are made in place: a vector grown by doubling would keep up to twice their size.
        SqliteStatement count = db.prepare(
            QStringLiteral("SELECT count(*) FROM %1").arg(SqliteDatabase::quoteIdentifier(table)));
        // The count only sizes the vector. If it fails or is out of date, the rows are still read
        // in full and the vector grows as needed.
        if (count.isValid() && count.next())
            index.m_rows.reserve(size_t(std::max<qint64>(0, count.int64(0))));
    }
    // Each distinct text once: the names, codes and data types the rows share (a text and its
    // upper-cased form too, where they are equal). NULL stays apart from the empty text.
    QHash<QString, TextId> ids;
    // Gives a text's position in m_texts, adding the text when it is new. NULL gets kNull and is
    // never stored, which lets later steps tell it from an empty text by the id alone.
    const auto intern = [&](const QString& text) -> TextId {
        if (text.isNull())
            return kNull;
        const auto found = ids.constFind(text);
        if (found != ids.cend())
            return found.value();
        const TextId id = TextId(index.m_texts.size());
        ids.insert(text, id);
        index.m_texts.push_back(text);
        return id;
    };
    // The table's column of each cell of a texts' part of the row.
    static constexpr int kSelected[ColumnCount] = {3, 0, 4, 5, 6, 7, 8, 9, 10};
    std::array<TextId, kCells> line;
    // Laid out row after row: with nine columns, column 1 of row 2 is at 2 * 9 + 1 = 19.
    std::vector<TextId> upperIds; // ColumnCount a row: the upper-cased texts (the text's own where equal)
    upperIds.reserve(index.m_rows.capacity() * ColumnCount);
    while (st.next()) {
        for (int c = 0; c < ColumnCount; ++c) {
            const QString text = st.text(kSelected[c]);
            line[size_t(c)] = intern(text);
            upperIds.push_back(intern(asciiUpper(text)));
        }
        const QString dataType = st.text(1);
        line[kDataType] = intern(dataType);
        line[kWeight] = intern(st.text(2));
        std::array<QString, kCells>& texts = index.m_rows.emplace_back().texts;
        // Fills the row from the interned texts rather than from the statement, so equal cells
        // share one stored text.
        for (int c = 0; c < kCells; ++c)
            texts[size_t(c)] = index.textOf(line[size_t(c)]);
        // One entry for each row, in step with m_rows; its size later serves as the number of
        // rows.
        index.m_market.push_back(marketBits(dataType));
    }
    // The lookup table is needed only while reading, so it is freed before the search lists are
    // built.
    ids = {};
    index.m_rows.shrink_to_fit(); // rows added between the count and the read
    index.m_market.shrink_to_fit();
    index.m_texts.shrink_to_fit();
    // The texts stay as they are from here on: views of them hold.
    for (size_t i = 0; i < index.m_rows.size(); ++i)
        for (size_t c = 0; c < size_t(ColumnCount); ++c) {
            // A NULL cell gets a null view while an empty text gets an empty one that is not null.
            // containsMatch in match() depends on that difference.
            const TextId id = upperIds[i * ColumnCount + c];
            index.m_rows[i].upper[c] = id == kNull ? QStringView() : QStringView(index.m_texts[id]);
        }

    const int rows = int(index.m_market.size());
    for (int c = 0; c < ColumnCount; ++c) {
        auto& sorted = index.m_sorted[c];
        size_t valued = 0;
        for (int i = 0; i < rows; ++i)
            valued += upperIds[size_t(i) * ColumnCount + size_t(c)] != kNull;
        sorted.reserve(valued);
        for (int i = 0; i < rows; ++i) {
            const TextId id = upperIds[size_t(i) * ColumnCount + size_t(c)];
            // NULL cells stay out of the sorted lists, so no comparison answered from them can
            // find such a row, just as a comparison with NULL is not true in SQL.
            if (id != kNull)
                sorted.push_back({index.m_texts[id].constData(), quint32(index.m_texts[id].size()), i});
        }
        // The order is by plain character values, the same comparison the binary search in match()
        // makes. A locale-aware order here would break its ranges.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Sorted& a, const Sorted& b) { return a.value() < b.value(); });
    }

    // Per column and character, the rows whose column holds it, in row order: counted first,
    // then written into one list.
    std::vector<char16_t> others;
    // Reports each different UTF-16 unit of a cell once: "AABA" gives A and B. ASCII units are
    // collected in a bit set, the rest by sorting and removing repeats. It runs once to count and
    // once to write, and both runs must report the same units, since the second fills exactly the
    // places the first counted.
    const auto eachUnit = [&](int c, int i, auto&& take) {
        std::bitset<128> ascii;
        others.clear();
        for (QChar ch : index.upper(i, c)) {
            const char16_t u = ch.unicode();
            if (u < 128)
                ascii.set(u);
            else
                others.push_back(u);
        }
        for (size_t u = 0; u < 128; ++u) {
            if (ascii.test(u))
                take(char16_t(u));
        }
        std::sort(others.begin(), others.end());
        others.erase(std::unique(others.begin(), others.end()), others.end());
        for (char16_t u : others)
            take(u);
    };
    size_t total = 0;
    std::array<std::array<quint32, 128>, ColumnCount> asciiCount{};
    std::array<QHash<char16_t, quint32>, ColumnCount> otherCount;
    for (int c = 0; c < ColumnCount; ++c)
        for (int i = 0; i < rows; ++i)
            eachUnit(c, i, [&](char16_t u) {
                ++total;
                if (u < 128)
                    ++asciiCount[size_t(c)][u];
                else
                    ++otherCount[size_t(c)][u];
            });
    // Holds the rows of all columns and characters one after another; the starts worked out below
    // divide it into ranges.
    index.m_postingRows.resize(total);
    quint32 at = 0;
    std::array<std::array<quint32, 128>, ColumnCount> asciiNext{};
    std::array<QHash<char16_t, quint32>, ColumnCount> otherNext;
    for (int c = 0; c < ColumnCount; ++c) {
        // Each range starts where the one before ends. If at is 10 and a column has A in 3 rows
        // and B in 2, A gets 10 to 13 and B gets 13 to 15, the end not included.
        for (size_t u = 0; u < 128; ++u) {
            index.m_asciiStart[size_t(c)][u] = at;
            asciiNext[size_t(c)][u] = at;
            at += asciiCount[size_t(c)][u];
        }
        // The extra 129th entry closes the range of unit 127, so postings() can read the start of
        // unit + 1 without a special case.
        index.m_asciiStart[size_t(c)][128] = at;
        // A hash has no useful order, so these ranges cannot borrow their end from a neighbour and
        // store both start and end.
        for (auto it = otherCount[size_t(c)].cbegin(); it != otherCount[size_t(c)].cend(); ++it) {
            index.m_otherPostings[size_t(c)].insert(it.key(), {at, at + it.value()});
            otherNext[size_t(c)].insert(it.key(), at);
            at += it.value();
        }
    }
    for (int c = 0; c < ColumnCount; ++c)
        for (int i = 0; i < rows; ++i)
            eachUnit(c, i, [&](char16_t u) {
                // The reference moves on with each row written. Rows are visited in ascending
                // order, so every range comes out ascending, which the set intersections in
                // match() require.
                quint32& next = u < 128 ? asciiNext[size_t(c)][u] : otherNext[size_t(c)][u];
                index.m_postingRows[next++] = i;
            });
    return built;
}

// Returns a range that points into m_postingRows, without copying. The unit must be upper-cased
// like the indexed texts; one that the column never holds gives an empty range.
SearchIndex::Postings SearchIndex::postings(int column, char16_t unit) const
{
    const int* rows = m_postingRows.data();
    if (unit < 128)
        return {rows + m_asciiStart[size_t(column)][unit], rows + m_asciiStart[size_t(column)][unit + 1u]};
    const auto it = m_otherPostings[size_t(column)].constFind(unit);
    if (it == m_otherPostings[size_t(column)].cend())
        return {};
    return {rows + it->first, rows + it->second};
}

// Turns an ends-with search into a begins-with search by storing the texts backwards in sorted
// order. With dropLast the final character is left out first: "ABCD" is stored as "CBA", so the
// reversed value "CB" finds BC followed by exactly one more character.
const std::vector<SearchIndex::Reversed>& SearchIndex::reversed(int column, bool dropLast) const
{
    // Two slots for each column, the plain one and the shortened one: column 2 with dropLast uses
    // slot 5.
    const size_t slot = size_t(column) * 2 + (dropLast ? 1 : 0);
    // The list is built at the first request for its slot, and threads asking at the same time
    // wait for that one build. The returned reference stays good because a filled slot is not
    // written again.
    std::call_once(m_reversedOnce[slot], [&] {
        std::vector<Reversed> out;
        out.reserve(m_sorted[column].size());
        for (const Sorted& s : m_sorted[column]) {
            QString text = s.value().toString();
            if (dropLast) {
                // An empty text has no last character to drop, so it cannot have one more
                // character after the value.
                if (text.isEmpty())
                    continue;
                const qsizetype n = text.size();
                // A character outside the basic plane takes two units; both go together, since it
                // counts as one character.
                const bool pair = n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate();
                text.chop(pair ? 2 : 1);
            }
            // Reversing goes unit by unit and so swaps the halves of surrogate pairs. match()
            // reverses its value in the same way, so the two still agree.
            std::reverse(text.begin(), text.end());
            out.push_back({std::move(text), s.row});
        }
        std::sort(out.begin(), out.end(), [](const Reversed& a, const Reversed& b) { return a.value < b.value; });
        m_reversed[slot] = std::move(out);
    });
    return m_reversed[slot];
}

quint8 SearchIndex::marketBits(const QString& type)
{
    // The table compares the data type with LIKE, blind to the case of letters; the patterns are
    // digits, so a plain comparison gives the same answer.
    using namespace searchmarket;
    if (type.isNull())
        return 0;
    quint8 bits = 0;
    // Bits 0 to 2 mark a data type with the prefix of market 0, 1 or 2, and bits 3 to 5 mark the
    // industry or concept type of that market. One type may set several bits.
    for (int m = 0; m < 3; ++m) {
        if (type.startsWith(QLatin1String(kTypePrefix[m])))
            bits |= quint8(1u << m);
        if (type == QLatin1String(kIndustryType[m]) || type == QLatin1String(kConceptType[m]))
            bits |= quint8(1u << (3 + m));
    }
    // Bit 6 marks an industry or concept type of any market, for searches that name no known
    // market.
    if (type.endsWith(QLatin1String(kAnyIndustrySuffix)) || type.endsWith(QLatin1String(kAnyConceptSuffix)))
        bits |= quint8(1u << 6);
    return bits;
}

// Tells whether the row's columns, joined by the character 1, contain the text. A text without
// that separator can only lie inside a single column, so the columns are tested one by one and the
// joined key need not be built.
bool SearchIndex::keyContains(int row, const QString& text) const
{
    if (text.contains(QChar(u'\x01'))) {
        // Only the key as one text can hold a value across the columns' separators.
        QString key;
        for (int c = 0; c < ColumnCount; ++c) {
            if (c > 0)
                key += QChar(u'\x01');
            // A NULL column adds nothing, but its separator stays, so the positions of the other
            // columns in the key do not shift.
            key += upper(row, c);
        }
        return key.contains(text);
    }
    for (int c = 0; c < ColumnCount; ++c) {
        if (upper(row, c).contains(text))
            return true;
    }
    return false;
}

bool SearchIndex::rowPasses(int row, qint64 marketType, bool searchIndustry,
                            const std::optional<DataTypeFilter>& filter) const
{
    const quint8 market = m_market[size_t(row)];
    // A market outside 0 to 2 means no restriction by market; an industry search then falls back
    // to bit 6.
    const bool known = marketType >= 0 && marketType <= 2;
    if (searchIndustry) {
        // For market 1 this tests bit 4, so ordinary securities of that market do not pass an
        // industry search.
        if (!(market & (known ? (1u << (3 + marketType)) : (1u << 6))))
            return false;
    } else if (known && !(market & (1u << marketType))) {
        return false;
    }
    return !filter || filter->matches(cell(row, kDataType));
}

// Gives no value when there are no conditions or one has an empty column name or a null value. It
// gives an empty list when maxCount is not positive, a column is unknown or nothing matches.
// Otherwise the rows come in rank order, at most maxCount of them.
std::optional<QVStockModel::ModelList> SearchIndex::match(const QList<SearchCondition>& conds, qint64 marketType,
                                                          qint64 maxCount, bool searchIndustry,
                                                          const std::optional<DataTypeFilter>& filter) const
{
    if (conds.isEmpty())
        return std::nullopt;
    // The table's quick first test: every column is part of the search key, so when one value
    // lies inside all the others the key must hold it (compared as the table compares it).
    QString common = conds.first().value;
    for (const SearchCondition& c : conds) {
        if (c.value.size() < common.size())
            common = c.value;
    }
    // The values "ab" and "abc" give "AB", and rows without it in their key can be skipped. With
    // "ab" and "cd" the shortest value is not inside the other, so keyed turns false and the key
    // is not tested.
    common = common.toUpper();
    bool keyed = !common.isEmpty();
    for (const SearchCondition& c : conds)
        keyed = keyed && columnOf(c.column) >= 0 && c.value.toUpper().contains(common);

    struct Test {
        int column;
        QString value;
        int direction;
    };
    std::vector<Test> tests;
    for (const SearchCondition& c : conds) {
        if (c.column.isEmpty() || c.value.isNull())
            return std::nullopt;
        // Upper-cased by the same function as the indexed texts, so from here on plain comparisons
        // ignore the case of ASCII letters.
        tests.push_back({columnOf(c.column), asciiUpper(c.value), c.direction});
    }
    QVStockModel::ModelList out;
    if (maxCount <= 0)
        return out;
    // One unknown column empties the whole result, even if other conditions could match.
    for (const Test& t : tests) {
        if (t.column < 0)
            return out; // the table has no such column: its query fails and finds nothing
    }

    // Candidate rows. Equal, begins-with and ends-with comparisons are answered by ranges of the
    // sorted columns: those rows match. A contains comparison takes the rows whose column holds
    // every one of the value's (up to three rarest) characters: those rows may match.
    const int rowCount = int(m_market.size());
    bool everyRow = false;
    std::vector<int> sure;
    std::vector<std::vector<int>> owned;
    // A test adds at most one list, so this capacity is not outgrown.
    owned.reserve(tests.size()); // maybe points into it
    std::vector<Postings> maybe;
    // The rows of a sorted list whose value begins with (or equals) the value.
    const auto prefixRange = [&](const auto& sorted, const QString& value, bool whole, auto&& valueOf) {
        // For the sorted texts "AB", "ABC", "B" and the value "AB", the search starts at "AB"; a
        // begins-with comparison takes the first two, an equal one only the first.
        const auto less = [&](const auto& a, const QString& v) { return valueOf(a) < v; };
        const auto from = std::lower_bound(sorted.begin(), sorted.end(), value, less);
        // The values beginning with (or equal to) the value follow one another from there.
        const auto to = std::partition_point(from, sorted.end(), [&](const auto& a) {
            return whole ? valueOf(a) == value : valueOf(a).startsWith(value);
        });
        // Rows arrive in the order of their texts, and several tests may add the same row. The
        // steps at the end restore row order and drop repeats.
        for (auto it = from; it != to; ++it)
            sure.push_back(it->row);
    };
    const auto sortedText = [](const Sorted& s) { return s.value(); };
    const auto reversedText = [](const Reversed& s) { return QStringView(s.value); };
    for (const Test& t : tests) {
        if (t.direction == SearchCondition::BeginsWith) {
            prefixRange(m_sorted[t.column], t.value, false, sortedText);
        } else if (t.direction == SearchCondition::EndsWith || t.direction == SearchCondition::EndsWithOneMore) {
            QString back = t.value;
            std::reverse(back.begin(), back.end());
            prefixRange(reversed(t.column, t.direction == SearchCondition::EndsWithOneMore), back, false,
                        reversedText);
        } else if (t.direction == SearchCondition::Contains) {
            if (t.value.isEmpty()) {
                // The loop still goes on, because rows found by the other tests must be marked as
                // sure.
                everyRow = true;
                continue;
            }
            std::vector<Postings> held;
            bool absent = false;
            for (QChar ch : t.value) {
                const Postings p = postings(t.column, ch.unicode());
                if (p.empty()) {
                    // No row has this character in the column, so this one comparison cannot
                    // match. The other conditions still count.
                    absent = true;
                    break;
                }
                // A repeated character gives the very same range, and different ranges that are
                // not empty start at different places, so comparing the starts is enough: "AA"
                // keeps one list.
                if (std::find_if(held.begin(), held.end(), [&p](const Postings& h) { return h.from == p.from; }) ==
                    held.end())
                    held.push_back(p);
            }
            if (absent)
                continue;
            // Intersecting the shortest lists first keeps the work small: of lists with 5000, 40
            // and 900 rows, 40 meets 900 and only what is left meets 5000.
            std::sort(held.begin(), held.end(), [](const Postings& a, const Postings& b) { return a.size() < b.size(); });
            if (held.size() == 1) {
                maybe.push_back(held.front());
                continue;
            }
            // These rows hold the characters but perhaps not in the right order or side by side,
            // so they remain candidates to be tested.
            std::vector<int> both;
            std::set_intersection(held[0].begin(), held[0].end(), held[1].begin(), held[1].end(),
                                  std::back_inserter(both));
            if (held.size() > 2) {
                std::vector<int> three;
                std::set_intersection(both.begin(), both.end(), held[2].begin(), held[2].end(),
                                      std::back_inserter(three));
                both.swap(three);
            }
            owned.push_back(std::move(both));
            maybe.push_back({owned.back().data(), owned.back().data() + owned.back().size()});
        } else {
            // Any direction not named above is treated as a comparison for equality.
            prefixRange(m_sorted[t.column], t.value, true, sortedText);
        }
    }

    // A candidate that may match is tested with the contains comparisons (the others were
    // answered by their ranges).
    const auto containsMatch = [&](int row) {
        for (const Test& t : tests) {
            // The null check matters for an empty value, which a null view would otherwise seem to
            // contain.
            if (t.direction == SearchCondition::Contains && !upper(row, t.column).isNull() &&
                upper(row, t.column).contains(t.value))
                return true;
        }
        return false;
    };
    // Takes row i into the result if it passes. A known row skips the contains test but not the
    // market, data type and key tests, and a model is created only for a row that passes them all.
    const auto accept = [&](int i, bool known) {
        if (!known && !containsMatch(i))
            return;
        if (!rowPasses(i, marketType, searchIndustry, filter) || (keyed && !keyContains(i, common)))
            return;
        auto model = std::make_shared<QVStockModel>();
        model->setSecurityCode(cell(i, Code));
        model->setDataType(cell(i, kDataType));
        model->setCnName(cell(i, CnName));
        model->setEnName(cell(i, EnName));
        model->setCnSpell(cell(i, CnSpell));
        model->setCnSpellAbbr(cell(i, CnSpellAbbr));
        model->setFtName(cell(i, FtName));
        model->setSecName(cell(i, SecName));
        model->setOther0(cell(i, Name));
        model->setSearchWeight(cell(i, kWeight));
        model->localizedName();
        if (searchIndustry)
            model->setSearchType(1);
        out.append(std::move(model));
    };

    if (everyRow) {
        // An empty contains value holds every row whose column has a value.
        std::vector<char> known(size_t(rowCount), 0);
        // A row found by a range may have NULL in the column of the empty contains value, so it is
        // marked here and not rejected by that test.
        for (int i : sure)
            known[size_t(i)] = 1;
        for (int i = 0; i < rowCount && out.size() < maxCount; ++i)
            accept(i, known[size_t(i)] != 0);
        return out;
    }
    // Counts a row once for each list it is in, so this is an upper bound on the number of
    // different rows.
    size_t total = sure.size();
    for (const Postings& l : maybe)
        total += l.size();
    // For few candidates, sorting them is cheaper than filling and scanning an array with an entry
    // for every row of the table.
    if (total <= 512) {
        // Rows with their state: sure ones sort before the same row's maybe.
        std::vector<std::pair<int, int>> rows;
        rows.reserve(total);
        for (int i : sure)
            rows.push_back({i, 0});
        for (const Postings& l : maybe)
            for (int i : l)
                rows.push_back({i, 1});
        std::sort(rows.begin(), rows.end());
        for (size_t k = 0; k < rows.size() && out.size() < maxCount; ++k) {
            // Only the first entry of a row counts. Row 7 found both ways stands as (7, 0), (7,
            // 1), so it is taken as sure and not tested again.
            if (k > 0 && rows[k].first == rows[k - 1].first)
                continue;
            accept(rows[k].first, rows[k].second == 0);
        }
        return out;
    }
    // A single list is already ascending and free of repeats, so it can be read directly and left
    // as soon as maxCount is reached.
    if (sure.empty() && maybe.size() == 1) {
        for (int i : maybe.front()) {
            if (out.size() >= maxCount)
                break;
            accept(i, false);
        }
        return out;
    }
    std::vector<char> state(size_t(rowCount), 0); // 1 may match, 2 matches
    for (const Postings& l : maybe)
        for (int i : l)
            state[size_t(i)] = 1;
    // Written after the maybe rows on purpose: a row found both ways must end as 2, or it would be
    // put through the contains test and could be lost.
    for (int i : sure)
        state[size_t(i)] = 2;
    // Scanning by row number brings back the rank order, so stopping at maxCount keeps the rows
    // that come first by weight.
    for (int i = 0; i < rowCount && out.size() < maxCount; ++i) {
        if (state[size_t(i)])
            accept(i, state[size_t(i)] == 2);
    }
    return out;
}

} // namespace qv

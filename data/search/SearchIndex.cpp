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
    QString out = text;
    for (qsizetype i = first; i < out.size(); ++i) {
        const char16_t c = out.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            out[i] = QChar(char16_t(c - u'a' + u'A'));
    }
    return out;
}

const char* const kColumnNames[SearchIndex::ColumnCount] = {"codeShow", "code",   "cnSpellAbbr", "enName", "cnSpell",
                                                           "cnName",   "ftName", "secName",     "name"};

} // namespace

int SearchIndex::columnOf(const QString& name)
{
    for (int c = 0; c < ColumnCount; ++c) {
        if (name == QLatin1String(kColumnNames[c]))
            return c;
    }
    return -1;
}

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
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < n && s[j] >= '0' && s[j] <= '9') {
            while (j < n && s[j] >= '0' && s[j] <= '9')
                ++j;
            i = j;
        }
    }
    return std::strtod(std::string(s + start, size_t(i - start)).c_str(), nullptr);
}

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
        if (count.isValid() && count.next())
            index.m_rows.reserve(size_t(std::max<qint64>(0, count.int64(0))));
    }
    while (st.next()) {
        Row r;
        r.text[Code] = st.text(0);
        r.dataType = st.text(1);
        r.weight = st.text(2);
        r.text[CodeShow] = st.text(3);
        r.text[CnSpellAbbr] = st.text(4);
        r.text[EnName] = st.text(5);
        r.text[CnSpell] = st.text(6);
        r.text[CnName] = st.text(7);
        r.text[FtName] = st.text(8);
        r.text[SecName] = st.text(9);
        r.text[Name] = st.text(10);
        r.market = marketBits(r.dataType);
        for (int c = 0; c < ColumnCount; ++c)
            r.upper[c] = asciiUpper(r.text[c]);
        index.m_rows.push_back(std::move(r));
    }
    index.m_rows.shrink_to_fit(); // rows added between the count and the read

    const int rows = int(index.m_rows.size());
    for (int c = 0; c < ColumnCount; ++c) {
        auto& sorted = index.m_sorted[c];
        sorted.reserve(size_t(rows));
        for (int i = 0; i < rows; ++i) {
            if (!index.m_rows[size_t(i)].upper[c].isNull())
                sorted.push_back({index.m_rows[size_t(i)].upper[c], i});
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) { return a.value < b.value; });
    }

    // Per column and character, the rows whose column holds it, in row order.
    std::vector<char16_t> others;
    for (int c = 0; c < ColumnCount; ++c) {
        for (int i = 0; i < rows; ++i) {
            std::bitset<128> ascii;
            others.clear();
            for (QChar ch : index.m_rows[size_t(i)].upper[c]) {
                const char16_t u = ch.unicode();
                if (u < 128)
                    ascii.set(u);
                else
                    others.push_back(u);
            }
            for (size_t u = 0; u < 128; ++u) {
                if (ascii.test(u))
                    index.m_asciiPostings[c][u].push_back(i);
            }
            std::sort(others.begin(), others.end());
            others.erase(std::unique(others.begin(), others.end()), others.end());
            for (char16_t u : others)
                index.m_otherPostings[c][u].push_back(i);
        }
    }
    return built;
}

const std::vector<int>* SearchIndex::postings(int column, char16_t unit) const
{
    if (unit < 128)
        return &m_asciiPostings[column][unit];
    const auto it = m_otherPostings[column].constFind(unit);
    return it == m_otherPostings[column].cend() ? nullptr : &it.value();
}

const std::vector<SearchIndex::Sorted>& SearchIndex::reversed(int column, bool dropLast) const
{
    const size_t slot = size_t(column) * 2 + (dropLast ? 1 : 0);
    std::call_once(m_reversedOnce[slot], [&] {
        std::vector<Sorted> out;
        out.reserve(m_sorted[column].size());
        for (const Sorted& s : m_sorted[column]) {
            QString text = s.value;
            if (dropLast) {
                if (text.isEmpty())
                    continue;
                const qsizetype n = text.size();
                const bool pair = n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate();
                text.chop(pair ? 2 : 1);
            }
            std::reverse(text.begin(), text.end());
            out.push_back({std::move(text), s.row});
        }
        std::sort(out.begin(), out.end(), [](const Sorted& a, const Sorted& b) { return a.value < b.value; });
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
    for (int m = 0; m < 3; ++m) {
        if (type.startsWith(QLatin1String(kTypePrefix[m])))
            bits |= quint8(1u << m);
        if (type == QLatin1String(kIndustryType[m]) || type == QLatin1String(kConceptType[m]))
            bits |= quint8(1u << (3 + m));
    }
    if (type.endsWith(QLatin1String(kAnyIndustrySuffix)) || type.endsWith(QLatin1String(kAnyConceptSuffix)))
        bits |= quint8(1u << 6);
    return bits;
}

bool SearchIndex::keyContains(const Row& r, const QString& text)
{
    if (text.contains(QChar(u'\x01'))) {
        // Only the key as one text can hold a value across the columns' separators.
        QString key;
        for (int c = 0; c < ColumnCount; ++c) {
            if (c > 0)
                key += QChar(u'\x01');
            key += r.upper[c];
        }
        return key.contains(text);
    }
    for (int c = 0; c < ColumnCount; ++c) {
        if (r.upper[c].contains(text))
            return true;
    }
    return false;
}

bool SearchIndex::rowPasses(const Row& r, qint64 marketType, bool searchIndustry,
                            const std::optional<DataTypeFilter>& filter) const
{
    const bool known = marketType >= 0 && marketType <= 2;
    if (searchIndustry) {
        if (!(r.market & (known ? (1u << (3 + marketType)) : (1u << 6))))
            return false;
    } else if (known && !(r.market & (1u << marketType))) {
        return false;
    }
    return !filter || filter->matches(r.dataType);
}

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
        tests.push_back({columnOf(c.column), asciiUpper(c.value), c.direction});
    }
    QVStockModel::ModelList out;
    if (maxCount <= 0)
        return out;
    for (const Test& t : tests) {
        if (t.column < 0)
            return out; // the table has no such column: its query fails and finds nothing
    }

    // Candidate rows. Equal, begins-with and ends-with comparisons are answered by ranges of the
    // sorted columns: those rows match. A contains comparison takes the rows whose column holds
    // every one of the value's (up to three rarest) characters: those rows may match.
    const int rowCount = int(m_rows.size());
    bool everyRow = false;
    std::vector<int> sure;
    std::vector<std::vector<int>> owned;
    owned.reserve(tests.size()); // maybe points into it
    std::vector<const std::vector<int>*> maybe;
    const auto prefixRange = [&](const std::vector<Sorted>& sorted, const QString& value, bool whole) {
        const auto less = [](const Sorted& a, const QString& v) { return a.value < v; };
        const auto from = std::lower_bound(sorted.begin(), sorted.end(), value, less);
        // The values beginning with (or equal to) the value follow one another from there.
        const auto to = std::partition_point(from, sorted.end(), [&](const Sorted& a) {
            return whole ? a.value == value : a.value.startsWith(value);
        });
        for (auto it = from; it != to; ++it)
            sure.push_back(it->row);
    };
    for (const Test& t : tests) {
        if (t.direction == SearchCondition::BeginsWith) {
            prefixRange(m_sorted[t.column], t.value, false);
        } else if (t.direction == SearchCondition::EndsWith || t.direction == SearchCondition::EndsWithOneMore) {
            QString back = t.value;
            std::reverse(back.begin(), back.end());
            prefixRange(reversed(t.column, t.direction == SearchCondition::EndsWithOneMore), back, false);
        } else if (t.direction == SearchCondition::Contains) {
            if (t.value.isEmpty()) {
                everyRow = true;
                continue;
            }
            std::vector<const std::vector<int>*> held;
            bool absent = false;
            for (QChar ch : t.value) {
                const std::vector<int>* p = postings(t.column, ch.unicode());
                if (!p || p->empty()) {
                    absent = true;
                    break;
                }
                if (std::find(held.begin(), held.end(), p) == held.end())
                    held.push_back(p);
            }
            if (absent)
                continue;
            std::sort(held.begin(), held.end(), [](auto* a, auto* b) { return a->size() < b->size(); });
            if (held.size() == 1) {
                maybe.push_back(held.front());
                continue;
            }
            std::vector<int> both;
            std::set_intersection(held[0]->begin(), held[0]->end(), held[1]->begin(), held[1]->end(),
                                  std::back_inserter(both));
            if (held.size() > 2) {
                std::vector<int> three;
                std::set_intersection(both.begin(), both.end(), held[2]->begin(), held[2]->end(),
                                      std::back_inserter(three));
                both.swap(three);
            }
            owned.push_back(std::move(both));
            maybe.push_back(&owned.back());
        } else {
            prefixRange(m_sorted[t.column], t.value, true);
        }
    }

    // A candidate that may match is tested with the contains comparisons (the others were
    // answered by their ranges).
    const auto containsMatch = [&](const Row& r) {
        for (const Test& t : tests) {
            if (t.direction == SearchCondition::Contains && !r.upper[t.column].isNull() &&
                r.upper[t.column].contains(t.value))
                return true;
        }
        return false;
    };
    const auto accept = [&](int i, bool known) {
        const Row& r = m_rows[size_t(i)];
        if (!known && !containsMatch(r))
            return;
        if (!rowPasses(r, marketType, searchIndustry, filter) || (keyed && !keyContains(r, common)))
            return;
        auto model = std::make_shared<QVStockModel>();
        model->setSecurityCode(r.text[Code]);
        model->setDataType(r.dataType);
        model->setCnName(r.text[CnName]);
        model->setEnName(r.text[EnName]);
        model->setCnSpell(r.text[CnSpell]);
        model->setCnSpellAbbr(r.text[CnSpellAbbr]);
        model->setFtName(r.text[FtName]);
        model->setSecName(r.text[SecName]);
        model->setOther0(r.text[Name]);
        model->setSearchWeight(r.weight);
        model->localizedName();
        if (searchIndustry)
            model->setSearchType(1);
        out.append(std::move(model));
    };

    if (everyRow) {
        // An empty contains value holds every row whose column has a value.
        std::vector<char> known(size_t(rowCount), 0);
        for (int i : sure)
            known[size_t(i)] = 1;
        for (int i = 0; i < rowCount && out.size() < maxCount; ++i)
            accept(i, known[size_t(i)] != 0);
        return out;
    }
    size_t total = sure.size();
    for (const auto* l : maybe)
        total += l->size();
    if (total <= 512) {
        // Rows with their state: sure ones sort before the same row's maybe.
        std::vector<std::pair<int, int>> rows;
        rows.reserve(total);
        for (int i : sure)
            rows.push_back({i, 0});
        for (const auto* l : maybe)
            for (int i : *l)
                rows.push_back({i, 1});
        std::sort(rows.begin(), rows.end());
        for (size_t k = 0; k < rows.size() && out.size() < maxCount; ++k) {
            if (k > 0 && rows[k].first == rows[k - 1].first)
                continue;
            accept(rows[k].first, rows[k].second == 0);
        }
        return out;
    }
    if (sure.empty() && maybe.size() == 1) {
        for (int i : *maybe.front()) {
            if (out.size() >= maxCount)
                break;
            accept(i, false);
        }
        return out;
    }
    std::vector<char> state(size_t(rowCount), 0); // 1 may match, 2 matches
    for (const auto* l : maybe)
        for (int i : *l)
            state[size_t(i)] = 1;
    for (int i : sure)
        state[size_t(i)] = 2;
    for (int i = 0; i < rowCount && out.size() < maxCount; ++i) {
        if (state[size_t(i)])
            accept(i, state[size_t(i)] == 2);
    }
    return out;
}

} // namespace qv

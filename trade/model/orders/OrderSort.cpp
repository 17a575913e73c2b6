/*
 * Orders rows by several keys and manages the lists of keys the user picks. Column entries, kept
 * as maps in the preference store, are translated into triples by the today and history functions,
 * and sortRows applies those triples to the rows. The column identifier is not always the field
 * sorted on, so the translation has to come before sorting. OrderCombSortStore ties an entry list
 * to a page and trade type, while DealSortState holds the single key of a deal grid in memory. The
 * earlier a triple stands in its list, the higher its priority.
 */
#include "trade/model/orders/OrderSort.h"

#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"
#include "trade/model/orders/OrderColumnModel.h"

#include <QMetaProperty>
#include <QVariantMap>

#include <algorithm>
#include <numeric>
#include <vector>

namespace qv {

namespace {

// These names are part of the stored entries; changing one makes lists that are already saved
// unreadable.
const QString kIdentifier = QStringLiteral("identifier");
const QString kIsAsc = QStringLiteral("isAsc");
const QString kTitleName = QStringLiteral("titleName");

// One sort value of one row. Either number or text is filled for a whole column, and the asText
// flag from keysOf tells which one to compare.
struct Key {
    double number = 0;
    QString text;
};

// Extracts one triple's key of every row once, so the comparisons touch plain values only.
std::vector<Key> keysOf(const QList<UserTradeModel>& rows, const OrderSort::Triple& t, bool* asText)
{
    std::vector<Key> keys(size_t(rows.size()));
    QString field = t.keyPath;
    bool fee = false;
    // "fareVo.fare0" loses its seven-character prefix and is looked up as "fare0" in FareModel
    // instead of the row model.
    if (field.startsWith(u"fareVo.")) {
        field = field.mid(7);
        fee = true;
    }
    const QMetaObject& meta = fee ? FareModel::staticMetaObject : UserTradeModel::staticMetaObject;
    const int index = meta.indexOfProperty(field.toLatin1().constData());
    if (index < 0) {
        *asText = false; // an unknown field compares equal everywhere
        // The keys are all still zero here, so this triple ties for every pair and the next one
        // decides.
        return keys;
    }
    const QMetaProperty property = meta.property(index);
    // The numeric flag matters for text fields alone; a field of another type is compared as a
    // number whatever the triple says.
    const bool textField = property.metaType().id() == QMetaType::QString;
    *asText = textField && !t.numeric;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant v = fee ? property.readOnGadget(&rows.at(i).fareVo()) : property.readOnGadget(&rows.at(i));
        if (!textField)
            keys[size_t(i)].number = v.toDouble();
        else if (t.numeric)
            keys[size_t(i)].number = textDoubleValue(v.toString());
        else
            keys[size_t(i)].text = v.toString();
    }
    return keys;
}

// The direction is stored as 1 or 0 and read back with toInt() != 0, so an entry without it counts
// as descending.
QVariantMap entry(const QString& identifier, bool asc, const QString& title)
{
    return {{kIdentifier, identifier}, {kIsAsc, asc ? 1 : 0}, {kTitleName, title}};
}

// The title of a sort column: the history's "date" column shows the order time's title.
QString sortTitle(const QString& identifier)
{
    return identifier == u"date" ? OrderColumnModel::title(QStringLiteral("entrustTime"))
                                 : OrderColumnModel::title(identifier);
}

QVariantList offered(std::initializer_list<const char*> ids)
{
    QVariantList list;
    for (const char* id : ids)
        list << entry(QString::fromLatin1(id), false, sortTitle(QString::fromLatin1(id)));
    return list;
}

// Decides which keys get the "fareVo." path. A fee missing from this list would be looked up on
// the row itself, where sorting treats an unknown name as a tie.
bool isFee(const QString& key)
{
    static const QStringList kFees{"fare0", "fare1", "fare2", "fare3", "fare4", "fare5",
                                   "fare6", "fare7", "fare8", "farex", "faret"};
    return kFees.contains(key);
}

} // namespace

void OrderSort::sortRows(QList<UserTradeModel>& rows, const QList<Triple>& triples)
{
    if (triples.isEmpty() || rows.size() < 2)
        return;
    std::vector<std::vector<Key>> keys;
    std::vector<bool> asText;
    // Keys are laid out as keys[triple][row], and asText has one flag for each triple.
    for (const Triple& t : triples) {
        bool text = false;
        keys.push_back(keysOf(rows, t, &text));
        asText.push_back(text);
    }
    // order[i] is the old index of the row that belongs at position i. Sorting indexes leaves the
    // rows and their keys in place until the final order is known.
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        for (size_t k = 0; k < size_t(triples.size()); ++k) {
            const Key& x = keys[k][size_t(a)];
            const Key& y = keys[k][size_t(b)];
            int c = 0;
            if (asText[k])
                c = x.text.compare(y.text);
            else
                c = x.number < y.number ? -1 : y.number < x.number ? 1 : 0;
            // Descending reverses the comparison, not the finished list, so tied rows keep their
            // previous order in both directions.
            if (c != 0)
                return triples.at(qsizetype(k)).ascending ? c < 0 : c > 0;
        }
        return false;
    });
    // Rows are moved into place along the cycles of the permutation: each row moves once, none
    // is copied and no second list is made.
    UserTradeModel* data = rows.data();
    // With rows A, B, C and order {2, 0, 1}, A is held, C moves to 0, B moves to 2, and the held A
    // lands at 1, giving C, A, B. The loop ends a cycle when the source index is its start, whose
    // row has already been moved out.
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] < 0 || size_t(order[start]) == start)
            continue;
        UserTradeModel held = std::move(data[start]);
        size_t at = start;
        for (;;) {
            const size_t from = size_t(order[at]);
            // Marks the position as filled, so the outer loop does not walk the same cycle again
            // from a later start.
            order[at] = -1;
            if (from == start) {
                data[at] = std::move(held);
                break;
            }
            data[at] = std::move(data[from]);
            at = from;
        }
    }
}

bool OrderSort::neverSorts(Page page, const QString& identifier)
{
    if (identifier == u"entrustType" || identifier == u"beforeAndAfterSupport")
        return true;
    return page == Page::Today
           && (identifier == u"canBeCanceled" || identifier == u"hasAdditionalOrder" || identifier == u"condOrder");
}

// Maps a column to the row field it sorts on. For trade type 2 the two time columns use the
// original times, and outside trade type 3 the dealt amount column sorts by dealt price.
QString OrderSort::todaySortKey(const QString& identifier, qint64 tradeType)
{
    if (identifier == u"businessAmount")
        return tradeType == 3 ? identifier : QStringLiteral("businessPrice");
    if (identifier == u"condOrder")
        return QStringLiteral("fromSourceType");
    if (identifier == u"businessTime" && tradeType == 2)
        return QStringLiteral("originalBusinessTime");
    if (identifier == u"entrustTime" && tradeType == 2)
        return QStringLiteral("originalEntrustTime");
    if (identifier == u"entrustBs")
        return QStringLiteral("entrustBsDesc");
    return identifier;
}

// These fields may hold text, where "10" would sort before "9"; the flag makes sortRows compare
// their numbers.
bool OrderSort::todayIsNumeric(const QString& identifier)
{
    static const QStringList kNumeric{"entrustAmount", "businessAmount", "entrustPrice", "businessPrice",
                                      "businessBalance"};
    return kNumeric.contains(identifier);
}

// The names are where saved lists live, so changing one abandons the list stored under it. Any
// trade type other than 1 to 3 shares the default key.
QString OrderSort::todayPreferenceKey(qint64 tradeType)
{
    switch (tradeType) {
    case 1:
        return QStringLiteral("QVCombSortHSKey");
    case 2:
        return QStringLiteral("QVCombSortUSKey");
    case 3:
        return QStringLiteral("QVCombSortSPKey");
    default:
        return QStringLiteral("QVCombSortHKKey");
    }
}

// Besides filling the set-up window, this list decides what OrderCombSortStore::load keeps: an
// identifier removed here disappears from saved lists at the next load.
QVariantList OrderSort::todayOffered(qint64 tradeType)
{
    if (tradeType == 3)
        return offered({"stockCode", "stockName", "entrustBs", "statusDesc", "validTypeDesc", "entrustAmount",
                        "entrustPrice", "businessAmount", "businessPrice", "entrustTime"});
    return offered({"stockCode", "stockName", "entrustBs", "statusDesc", "entrustAmount", "entrustPrice",
                    "businessAmount", "businessPrice", "entrustTime"});
}

QList<OrderSort::Triple> OrderSort::todayTriples(const QVariantList& entries, qint64 tradeType)
{
    QList<Triple> triples;
    for (const QVariant& v : entries) {
        const QVariantMap e = v.toMap();
        const QString id = e.value(kIdentifier).toString();
        // The numeric test uses the column, not the translated field. The result is the same for
        // businessAmount, because businessPrice is numeric too.
        triples << Triple{todaySortKey(id, tradeType), e.value(kIsAsc).toInt() != 0, todayIsNumeric(id)};
    }
    return triples;
}

QList<OrderSort::Triple> OrderSort::todayDealTriples(const QString& sortKey1, const QString& sortAsc1,
                                                     qint64 tradeType)
{
    // An empty key with "DESC" and trade type 2 gives originalBusinessTime descending, then
    // businessTime descending. Any direction text other than "ASC" means descending.
    const QString field = todaySortKey(sortKey1.isEmpty() ? QStringLiteral("businessTime") : sortKey1, tradeType);
    return {Triple{field, sortAsc1 == u"ASC", todayIsNumeric(field)},
            Triple{QStringLiteral("businessTime"), false, false}};
}

// When the first row has no deal time, the deal time column falls back to "date", except for trade
// type 3. Unlike today's lists, the dealt amount maps to the dealt price for every trade type.
QString OrderSort::historySortKey(const QString& identifier, qint64 tradeType, bool firstRowHasBusinessTime)
{
    if (identifier == u"businessTime" && tradeType != 3 && !firstRowHasBusinessTime)
        return QStringLiteral("date");
    if (identifier == u"entrustBs")
        return QStringLiteral("entrustBsDesc");
    if (identifier == u"businessAmount")
        return QStringLiteral("businessPrice");
    return identifier;
}

// Expects the bare key: "fareVo.fare0" would not be recognised as a fee, so callers test the key
// before historyKeyPath adds the prefix. The fee fare7 is compared as text.
bool OrderSort::historyIsNumeric(const QString& key)
{
    return todayIsNumeric(key) || (isFee(key) && key != u"fare7");
}

QString OrderSort::historyKeyPath(const QString& key)
{
    return isFee(key) ? QStringLiteral("fareVo.") + key : key;
}

QString OrderSort::historyPreferenceKey(qint64 tradeType)
{
    switch (tradeType) {
    case 1:
        return QStringLiteral("QVHisListCombSortHSKey");
    case 2:
        return QStringLiteral("QVHisListCombSortUSKey");
    case 3:
        return QStringLiteral("QVHisListCombSortSPKey");
    default:
        return QStringLiteral("QVHisListCombSortHKKey");
    }
}

QVariantList OrderSort::historyOffered(qint64 tradeType)
{
    if (tradeType == 3)
        return offered({"stockCode", "stockName", "entrustBs", "statusDesc", "validTypeDesc", "entrustAmount",
                        "entrustPrice", "businessAmount", "date"});
    return offered({"stockCode", "stockName", "entrustBs", "statusDesc", "entrustAmount", "entrustPrice",
                    "businessAmount", "date"});
}

QList<OrderSort::Triple> OrderSort::historyOrderTriples(const QVariantList& entries, qint64 tradeType)
{
    QList<Triple> triples;
    // Orders of the same date are separated by this time field, which depends on the trade type.
    const QString secondTime = tradeType == 3   ? QStringLiteral("businessTime")
                               : tradeType == 2 ? QStringLiteral("originalEntrustTime")
                                                : QStringLiteral("entrustTime");
    for (const QVariant& v : entries) {
        const QVariantMap e = v.toMap();
        const QString id = e.value(kIdentifier).toString();
        const QString key = historySortKey(id, tradeType);
        const bool asc = e.value(kIsAsc).toInt() != 0;
        const bool numeric = historyIsNumeric(id);
        // One "date" entry yields two triples. For trade type 2, ascending, they are date and
        // originalEntrustTime, both ascending, so a later entry matters only when both are equal.
        triples << Triple{historyKeyPath(key), asc, numeric};
        if (key == u"date")
            triples << Triple{secondTime, asc, numeric};
    }
    if (triples.isEmpty())
        triples = {Triple{QStringLiteral("date"), false, false},
                   Triple{tradeType == 3 ? QStringLiteral("businessTime") : QStringLiteral("entrustTime"), false,
                          false}};
    return triples;
}

QList<OrderSort::Triple> OrderSort::historyDealTriples(const QString& sortKey1, const QString& sortAsc1,
                                                       qint64 tradeType, bool firstRowHasBusinessTime)
{
    // An empty result makes sortRows return at once, so the rows stay in the order they came in.
    if (sortKey1.isEmpty())
        return {};
    const QString key = historySortKey(sortKey1, tradeType, firstRowHasBusinessTime);
    const bool ascending = sortAsc1 == u"ASC";
    // A deal's time of day orders it only within its day: the list spans many days.
    if (key == u"businessTime")
        return {Triple{QStringLiteral("date"), ascending, false}, Triple{QStringLiteral("businessTime"), ascending, false}};
    // For trade type 1, "fare0" with "ASC" gives fareVo.fare0 ascending as a number, then
    // businessTime descending. For trade type 3 such a key stands alone, and ties keep their
    // order.
    const Triple first{historyKeyPath(key), ascending, historyIsNumeric(key)};
    QList<Triple> triples{first};
    if (tradeType != 3)
        triples << Triple{QStringLiteral("businessTime"), false, false};
    else if (first.keyPath == u"businessTime")
        triples << Triple{QStringLiteral("businessTime"), first.ascending, first.numeric};
    return triples;
}

QVariantList OrderSort::clickHeader(const QVariantList& entries, const QString& identifier, const QString& title)
{
    QVariantList result = entries;
    bool found = false;
    for (QVariant& v : result) {
        QVariantMap e = v.toMap();
        if (e.value(kIdentifier).toString() != identifier)
            continue;
        e.insert(kIsAsc, e.value(kIsAsc).toInt() != 0 ? 0 : 1);
        // toMap returned a copy, so the changed map has to be written back into the list.
        v = e;
        found = true;
    }
    // A new entry goes last and so has the lowest priority: clicking "date" with stockCode already
    // listed sorts by stockCode first.
    if (!found)
        result << entry(identifier, false, title);
    return result;
}

QVariantList OrderSort::removeFirst(const QVariantList& entries, const QString& identifier)
{
    QVariantList result = entries;
    for (qsizetype i = 0; i < result.size(); ++i)
        if (result.at(i).toMap().value(kIdentifier).toString() == identifier) {
            result.removeAt(i);
            // Stops after one removal, so a second entry of the same identifier stays. Without a
            // match the list comes back unchanged.
            break;
        }
    return result;
}

// The order of entries is their sort priority, so the loop runs over entries and not over the
// offered fields.
QVariantList OrderSort::prune(const QVariantList& entries, const QVariantList& offeredFields)
{
    QStringList ids;
    for (const QVariant& v : offeredFields)
        ids << v.toMap().value(kIdentifier).toString();
    QVariantList result;
    for (const QVariant& v : entries)
        if (ids.contains(v.toMap().value(kIdentifier).toString()))
            result << v;
    return result;
}

// A saved title is in the language of the day it was saved. Identifier, direction and order stay
// as they are.
QVariantList OrderSort::withCurrentTitles(const QVariantList& entries)
{
    QVariantList result;
    for (const QVariant& v : entries) {
        QVariantMap e = v.toMap();
        e.insert(kTitleName, sortTitle(e.value(kIdentifier).toString()));
        result << e;
    }
    return result;
}

// ---------------------------------------------------------------- stored lists

OrderCombSortStore::OrderCombSortStore(OrderSort::Page page, qint64 tradeType)
    : m_page(page), m_tradeType(tradeType)
{
}

QString OrderCombSortStore::key() const
{
    return m_page == OrderSort::Page::Today ? OrderSort::todayPreferenceKey(m_tradeType)
                                            : OrderSort::historyPreferenceKey(m_tradeType);
}

QVariantList OrderCombSortStore::stored() const
{
    return QVPreferenceManager::getPreferenceValueByKey(key()).toList();
}

void OrderCombSortStore::store(const QVariantList& entries) const
{
    QVPreferenceManager::setPreferenceValue(QVariant(entries), key());
}

QVariantList OrderCombSortStore::load() const
{
    const QVariantList offeredFields = m_page == OrderSort::Page::Today ? OrderSort::todayOffered(m_tradeType)
                                                                        : OrderSort::historyOffered(m_tradeType);
    const QVariantList pruned = OrderSort::prune(stored(), offeredFields);
    // Writes back even when nothing was pruned, so loading is not a pure read although the method
    // is const.
    store(pruned);
    return pruned;
}

// ---------------------------------------------------------------- deal grid key

bool DealSortState::click(const QString& identifier)
{
    if (OrderSort::neverSorts(m_page, identifier) || identifier.isEmpty())
        return false;
    // The first click on a column sets its starting flag: false for businessTime, true for the
    // others. headerAscending repeats this rule for columns not yet clicked, so the two must
    // change together.
    if (!m_ascending.contains(identifier))
        m_ascending.insert(identifier, identifier != u"businessTime");
    if (!m_order.isEmpty() && m_order.first() == identifier) {
        m_ascending[identifier] = !m_ascending.value(identifier);
    } else {
        // Removing before prepending keeps an identifier in the list once. The column's flag is
        // not flipped here, so returning to a column brings back its last direction.
        m_order.removeAll(identifier);
        m_order.prepend(identifier);
    }
    m_sortKey1 = identifier;
    m_sortAsc1 = m_ascending.value(identifier) ? QStringLiteral("DESC") : QStringLiteral("ASC");
    return true;
}

bool DealSortState::headerAscending(const QString& identifier) const
{
    return m_ascending.value(identifier, identifier != u"businessTime");
}

} // namespace qv

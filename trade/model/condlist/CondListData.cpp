/*
 * Holds the condition orders and the placed orders they triggered, and turns both into the rows
 * and columns of two grids. A reply fills m_all through takeReply; rebuildRows then filters it by
 * tab into m_rowIdx, a list of positions in m_all, and sortRows reorders only those positions. The
 * lower grid has no such index: takeTriggered replaces m_triggered and the sort moves the rows
 * themselves. Because m_rowIdx points into m_all, it has to be rebuilt whenever m_all changes.
 * Column layouts come from static tables, with a saved upper layout used only where it passes its
 * checks.
 */
#include "trade/model/condlist/CondListData.h"

#include "core/base/QVLocalized.h"
#include "data/sort/QVSortMethod.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

Q_LOGGING_CATEGORY(lcCondListData, "qv.trade.condlist")

namespace qv::condlist {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Titles are stored as localisation keys and translated in columnOf, so the static tables do not
// freeze the language in which they were first used.
struct Def {
    const char* id;
    const char* title;
    double width;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

const QList<Def>& upperDefs()
{
    static const QList<Def> defs{
        {"securityCode", "代码", 100, kLeft},      {"stockName", "名称", 116, kLeft},
        {"statusDesc", "状态", 84, kLeft},         {"buyOrSellDesc", "方向1", 45, kCentre},
        {"toggle", "触发条件", 300, kLeft},        {"canBeModify", "操作", 68, kCentre},
        {"volume", "委托数量", 73, kRight},        {"entrustPrice", "委托价格", 120, kRight},
        {"entrustTime", "触发时间", 110, kCentre}, {"createTime", "更新时间", 110, kCentre},
        {"endTime", "有效期", 120, kLeft},         {"condType", "条件单类型", 120, kCentre}};
    return defs;
}

// Picked by position in defaultUpperColumns: entries 0 and 1 for trade type 2, entry 2 for trade
// type 3. Reordering this table changes which market gets which column.
const QList<Def>& upperExtras()
{
    static const QList<Def> defs{{"beforeAndAfterSupport", "盘前盘后", 90, kCentre},
                                 {"supportShortDeal", "沽空", 55, kCentre},
                                 {"supportT1", "夜市交易", 110, kCentre}};
    return defs;
}

Column columnOf(const Def& d)
{
    Column c;
    c.identifier = QString::fromLatin1(d.id);
    c.title = QVLocalizedString(d.title);
    c.width = d.width;
    c.alignment = d.alignment;
    return c;
}

std::optional<Def> upperDef(const QString& id)
{
    // Searches both tables whatever the market, so a hit proves only that the identifier exists,
    // not that the current market shows it.
    for (const auto* list : {&upperDefs(), &upperExtras()})
        for (const Def& d : *list)
            if (id == QLatin1String(d.id))
                return d;
    return std::nullopt;
}

// A condition order read as a sort row: its fields by their names.
class CondSortRow final : public QVSortRow {
public:
    // Keeps a reference, not a copy: the record must stay in place for as long as the adapter is
    // used.
    explicit CondSortRow(const CondOrder& record) : m_record(record) {}
    std::optional<QVariant> sortValueForKey(const QString& key) const override
    {
        using namespace google::protobuf;
        // The field of each key, looked up once (sorting asks for it at every comparison).
        static QHash<QString, const FieldDescriptor*> fields;
        // A name that is no field is cached as null too, so it is looked up only once and then
        // yields no value at each comparison.
        auto it = fields.constFind(key);
        if (it == fields.constEnd())
            it = fields.insert(key, CondOrder::descriptor()->FindFieldByName(key.toStdString()));
        const FieldDescriptor* f = *it;
        // The single-value getters below are not valid on a repeated field, so such a field counts
        // as having no value.
        if (!f || f->is_repeated())
            return std::nullopt;
        const Reflection* r = m_record.GetReflection();
        switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_STRING: return QVariant(text(r->GetString(m_record, f)));
        case FieldDescriptor::CPPTYPE_INT32: return QVariant(r->GetInt32(m_record, f));
        // The cast picks one QVariant constructor: where int64 is a plain long, the call would be
        // ambiguous.
        case FieldDescriptor::CPPTYPE_INT64: return QVariant(qlonglong(r->GetInt64(m_record, f)));
        default: return std::nullopt;
        }
    }

private:
    const CondOrder& m_record;
};

class TradeSortRow final : public QVSortRow {
public:
    explicit TradeSortRow(const UserTradeModel& row) : m_row(row) {}
    std::optional<QVariant> sortValueForKey(const QString& key) const override
    {
        const QVariant v = m_row.value(key);
        if (!v.isValid())
            return std::nullopt;
        return v;
    }

private:
    const UserTradeModel& m_row;
};

// Sorts through adapters that refer to the elements of rows, so rows must not change until the
// order is known. The order lists old positions: {2, 0, 1} puts the old third row first. The
// result is built in a second list and moved in at the end.
template <class Row, class Adapter>
void sortByTriples(QList<Row>& rows, const QVariantList& triples)
{
    std::vector<Adapter> adapters;
    adapters.reserve(size_t(rows.size()));
    for (const Row& r : rows)
        adapters.emplace_back(r);
    const auto order = QVSortMethod::keyTripleOrder(size_t(rows.size()), triples,
                                                    [&](size_t i) -> const QVSortRow& { return adapters[i]; });
    // Without an order the rows stay exactly as they were.
    if (!order)
        return;
    QList<Row> sorted;
    sorted.reserve(rows.size());
    for (size_t i : *order)
        sorted.push_back(rows[qsizetype(i)]);
    rows = std::move(sorted);
}

} // namespace

// Gives 12 columns, 14 for trade type 2 and 13 for trade type 3. upperColumns compares saved
// layouts with this count, so a column added here makes older saved layouts fall back to the
// defaults. Limits are not applied yet.
QList<Column> defaultUpperColumns(qint64 tradeType)
{
    QList<Column> out;
    for (const Def& d : upperDefs())
        out << columnOf(d);
    if (tradeType == 2) {
        out << columnOf(upperExtras()[0]) << columnOf(upperExtras()[1]);
    } else if (tradeType == 3) {
        out << columnOf(upperExtras()[2]);
    }
    return out;
}

QList<Column> lowerColumns(qint64 tradeType)
{
    static const QList<Def> defs{
        {"securityCode", "代码", 100, kLeft},        {"stockName", "名称", 116, kLeft},
        {"statusDesc", "状态", 84, kLeft},           {"buyOrSellDesc", "方向1", 45, kCentre},
        {"canBeModify", "操作", 50, kCentre},        {"volume", "委托数量", 70, kRight},
        {"entrustPrice", "委托价格", 70, kRight},    {"businessAmount", "成交数量", 70, kRight},
        {"businessPrice", "成交均价", 70, kRight},   {"createTime", "下单时间", 160, kCentre},
        {"condType", "订单类型", 110, kCentre}};
    QList<Column> out;
    for (const Def& d : defs)
        out << columnOf(d);
    if (tradeType == 2)
        out << columnOf({"beforeAndAfterSupport", "盘前盘后", 71, kCentre});
    // Limits come last because they may replace the table's width: entrustPrice is 70 in the table
    // but ends at 100 for every trade type except 3.
    for (Column& c : out)
        applyLimits(c, Grid::Lower, tradeType);
    return out;
}

// Unknown identifiers are dropped, so the result can be shorter than the input. upperColumns
// relies on that difference in length to reject such titles.
QStringList screenListTitArray(const QStringList& identifiers)
{
    QStringList out;
    for (const QString& id : identifiers)
        if (const auto d = upperDef(id))
            out << QVLocalizedString(d->title);
    return out;
}

// The range follows the width the column has on entry: 116 gives 96 to 216, and a saved width of
// 150 gives 130 to 250. The width must therefore be set before this call.
void applyLimits(Column& c, Grid grid, qint64 tradeType)
{
    const double w = c.width;
    c.maxWidth = w + 100;
    c.minWidth = w - 20;
    if (c.identifier == u"toggle")
        c.maxWidth = w + 200;
    if (c.identifier == u"canBeModify") {
        // Fixed so that the icons always fit: four squares in the upper grid reach 4 + 3 * 22 + 18
        // = 88, within 100. The lower grid keeps its table width.
        const double fixed = grid == Grid::Upper ? 100 : w;
        c.width = c.minWidth = c.maxWidth = fixed;
    }
    if (grid == Grid::Lower && tradeType != 3 && c.identifier == u"entrustPrice")
        c.width = c.minWidth = c.maxWidth = 100;
}

// Element 0 of colmnArray holds the identifiers and element 1 the widths, in display order.
// Widths, titles and identifiers are each checked on their own against the default count, and one
// that fails keeps its default. A fast list ignores the saved layout entirely.
QList<Column> upperColumns(qint64 tradeType, bool isFast, const QVariantList& colmnArray)
{
    const QList<Column> defaults = defaultUpperColumns(tradeType);
    QStringList ids, titles;
    QList<double> widths;
    for (const Column& c : defaults) {
        ids << c.identifier;
        titles << c.title;
        widths << c.width;
    }
    if (!isFast && colmnArray.size() >= 2) {
        QStringList savedIds = colmnArray.at(0).toStringList();
        const QStringList savedWidths = colmnArray.at(1).toStringList();
        QStringList savedTitles;
        // The placeholder entries must go before the comparison with the column count, or a saved
        // list containing them would never match it.
        if (savedIds.size() >= 11) {
            savedIds.removeAll(QStringLiteral("hideCloum"));
            savedIds.removeAll(QStringLiteral("hideCloum1"));
            savedTitles = screenListTitArray(savedIds);
        }
        const qsizetype n = defaults.size();
        if (savedWidths.size() == n) {
            QList<double> parsed;
            bool allRead = true;
            for (const QString& w : savedWidths) {
                bool ok = false;
                const double v = w.toDouble(&ok);
                allRead = allRead && ok && v > 0;
                parsed << v;
            }
            // Widths are taken all together or not at all: one text that is not a number, or one
            // that is zero or negative, keeps every default width.
            if (allRead)
                widths = parsed;
        }
        if (savedTitles.size() == n)
            titles = savedTitles;
        // Every saved identifier must be one of this market's columns, each once.
        if (savedIds.size() == n) {
            bool known = true;
            for (const QString& id : savedIds)
                known = known && ids.contains(id) && savedIds.count(id) == 1;
            // With the count equal, each identifier known and none repeated, the saved list is a
            // reordering of the defaults, so no column can be lost.
            if (known)
                ids = savedIds;
        }
    }
    QList<Column> out;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        Column c;
        c.identifier = ids[i];
        c.title = titles.value(i);
        c.width = widths.value(i);
        const auto d = upperDef(c.identifier);
        c.alignment = d ? d->alignment : kLeft;
        applyLimits(c, Grid::Upper, tradeType);
        out << c;
    }
    return out;
}

// Asked by clickHeader before a sort is stored and again by sortRows before it is applied.
bool isSortable(const QString& id, Grid grid, qint64 tradeType)
{
    static const QStringList kFixed{QStringLiteral("statusDesc"),  QStringLiteral("toggle"),
                                    QStringLiteral("canBeModify"), QStringLiteral("condType"),
                                    QStringLiteral("entrustPrice"), QStringLiteral("supportShortDeal")};
    if (kFixed.contains(id))
        return false;
    // The records carry no field behind these two: their rows keep their order.
    if (grid == Grid::Upper && tradeType == 3 && id == u"supportT1")
        return false;
    if (grid == Grid::Lower && id == u"beforeAndAfterSupport")
        return false;
    return true;
}

// An identifier missing from these maps counts as true, which clickHeader turns into DESC.
// createTime is entered as false so that it starts from the opposite side.
CondListData::CondListData(qint64 tradeType) : m_tradeType(tradeType)
{
    m_upperFlags.insert(QStringLiteral("createTime"), false);
    m_lowerFlags.insert(QStringLiteral("createTime"), false);
}

// Trade type 1 covers two exchange letters in one comma-separated text. Any value outside 1 to 3
// is treated as "K".
QString CondListData::exchangeTypeOf(qint64 tradeType)
{
    switch (tradeType) {
    case 1: return QStringLiteral("v,t");
    case 2: return QStringLiteral("P");
    case 3: return QStringLiteral("F");
    default: return QStringLiteral("K");
    }
}

StockCondOrderGetRequest CondListData::listRequest() const
{
    StockCondOrderGetRequest r;
    r.set_exchangetype(exchangeTypeOf(m_tradeType).toStdString());
    r.set_securitycode(std::string());
    // The page number never advances, which fits takeReply: it replaces the list instead of
    // appending to it.
    r.set_pageno("0");
    r.set_pagesize(std::to_string(kPageSize));
    r.set_apiversion(3);
    r.set_stocktradesupplier(m_tradeType == 3 ? 1 : 0);
    return r;
}

// A tab outside 0 to 2 keeps the current one, but the rows are rebuilt in either case.
void CondListData::setTab(int tab)
{
    if (tab >= 0 && tab <= 2)
        m_tab = tab;
    rebuildRows();
}

// Tab 0 takes every record, 1 the waiting ones, 2 the rest. For waiting, ended, waiting the
// positions are {0, 2} on tab 1 and {1} on tab 2. A closed gate also discards the records
// themselves, so reopening it shows nothing until the next reply.
void CondListData::rebuildRows()
{
    if (!gateOpen())
        m_all.clear();
    m_rowIdx.clear();
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        const bool waiting = isWaiting(m_all[i].status());
        if (m_tab == 0 || (m_tab == 1 && waiting) || (m_tab == 2 && !waiting))
            m_rowIdx << i;
    }
    sortRows(Grid::Upper);
}

// Reads m_all directly, so the result keeps the order of the reply and ignores the tab and the
// sort.
QList<CondOrder> CondListData::waitList() const
{
    QList<CondOrder> out;
    for (const CondOrder& r : m_all)
        if (isWaiting(r.status()))
            out << r;
    return out;
}

QList<CondOrder> CondListData::endList() const
{
    QList<CondOrder> out;
    for (const CondOrder& r : m_all)
        if (!isWaiting(r.status()))
            out << r;
    return out;
}

// Copies the records in displayed order, after filter and sort.
QList<CondOrder> CondListData::rows() const
{
    QList<CondOrder> out;
    out.reserve(m_rowIdx.size());
    for (qsizetype i : m_rowIdx)
        out << m_all[i];
    return out;
}

// Returns true only when a selected row exists in the current tab. Records that the tab filters
// out completely give false, although they are stored.
bool CondListData::takeReply(const StockCondOrderPageResponse& reply)
{
    m_rowIdx.clear();
    m_all.clear();
    m_all.reserve(reply.data_size());
    for (const CondOrder& in : reply.data()) {
        m_all << in;
        // The reference stays valid for this pass because nothing is appended to m_all until the
        // next one.
        CondOrder& record = m_all.last();
        // Only a record without a data type is completed from the lookup, and its name is replaced
        // only together with that type.
        if (record.datatype().empty() && m_lookup) {
            if (const auto known = m_lookup(text(record.securitycodewithsuffix())); known && !known->dataType.isEmpty()) {
                record.set_datatype(known->dataType.toStdString());
                if (!known->name.isEmpty())
                    record.set_stockname(known->name.toStdString());
            }
        }
    }
    rebuildRows();
    // The selection is a row number, not an order: row 5 becomes row 2 when three rows are left,
    // and -1 when none are.
    if (m_selectRow >= m_rowIdx.size())
        m_selectRow = m_rowIdx.size() - 1;
    // An empty reply left no row selected; the first records after it start from the first row
    // (else no row would be selected, nor the tracked orders' refresh posted, until a click).
    if (m_selectRow < 0 && !m_rowIdx.isEmpty())
        m_selectRow = 0;
    return !m_all.isEmpty() && m_selectRow >= 0 && m_selectRow < m_rowIdx.size();
}

// m_all is kept, so the next rebuildRows can bring the upper rows back without a new reply.
void CondListData::removeScreenData()
{
    m_rowIdx.clear();
    m_triggered.clear();
}

// The pointer leads into m_all and must not be kept past the next reply. Sorting does not disturb
// it, since only positions move.
const CondOrder* CondListData::rowAt(qint64 row) const
{
    return row >= 0 && row < m_rowIdx.size() ? &m_all[m_rowIdx[row]] : nullptr;
}

// Unlike rowAt, a sort of the lower grid moves the rows themselves, so the pointer has to be
// fetched again after one.
const UserTradeModel* CondListData::triggeredAt(qint64 row) const
{
    return row >= 0 && row < m_triggered.size() ? &m_triggered[row] : nullptr;
}

// Searches only the rows of the current tab: an order hidden by the filter gives -1 as well.
qint64 CondListData::rowOfId(const QString& id) const
{
    const std::string wanted = id.toStdString();
    for (qsizetype i = 0; i < m_rowIdx.size(); ++i)
        if (m_all[m_rowIdx[i]].id() == wanted)
            return i;
    return -1;
}

// Joins the non-empty order numbers, each with its suffix: A and B become "A|1,B|1". With none
// there is nothing to ask, hence no query.
std::optional<CondListData::TriggerQuery> CondListData::triggerQuery(const CondOrder& record)
{
    QStringList parts;
    for (const std::string& no : record.entrustno())
        if (!no.empty())
            parts << text(no) + QStringLiteral("|1");
    if (parts.isEmpty())
        return std::nullopt;
    TriggerQuery query;
    query.entrustNos = parts.join(u',');
    query.exchangeType = text(record.exchangetype());
    QString time = text(record.entrusttime());
    // Dashes go first, then eight characters are kept, so yyyy-MM-dd followed by a time becomes
    // yyyyMMdd. A text shorter than nine characters leaves the date unset.
    if (time.size() >= 9)
        query.entrustDate = time.remove(u'-').left(8);
    return query;
}

// A refused or malformed answer returns false and leaves the previous rows on screen. A valid
// answer with an empty array returns true and clears them.
bool CondListData::takeTriggered(const QJsonValue& answer)
{
    const QJsonObject o = answer.toObject();
    const QJsonObject ro = o.value(u"ro").toObject();
    if (o.isEmpty() || ro.isEmpty() || ro.value(u"respCode").toString() != u"0000")
        return false;
    const QJsonValue data = o.value(u"data");
    if (!data.isArray()) {
        qCWarning(lcCondListData) << "Error: 'data' is not an NSArray";
        return false;
    }
    QList<UserTradeModel> rows;
    for (const QJsonValue& element : data.toArray()) {
        const QJsonObject item = element.toObject();
        // Elements that are not objects, or are empty, are skipped so they cannot become blank
        // rows.
        if (!element.isObject() || item.isEmpty())
            continue;
        UserTradeModel row;
        row.setValuesForKeysWithDictionary(item.toVariantMap());
        // Here a known name or data type replaces the row's own even when it already has one, and
        // each is taken independently of the other.
        if (m_lookup) {
            if (const auto known = m_lookup(row.stockCode())) {
                if (!known->name.isEmpty())
                    row.setStockName(known->name);
                if (!known->dataType.isEmpty())
                    row.setDataType(known->dataType);
            }
        }
        rows << row;
    }
    m_triggered = rows;
    sortRows(Grid::Lower);
    return true;
}

// Translates a column identifier into the field its rows are sorted by. The upper createTime
// column sorts by updateTime, the lower one by zonedEntrustTime. Identifiers without an entry are
// used as the field name unchanged.
QString CondListData::sortField(Grid grid, const QString& key)
{
    if (grid == Grid::Upper) {
        if (key == u"createTime")
            return QStringLiteral("updateTime");
        if (key == u"entrustPrice")
            return QStringLiteral("realEntrustPrice");
        if (key == u"securityCode")
            return QStringLiteral("securityCode");
        return key;
    }
    if (key == u"securityCode")
        return QStringLiteral("stockCode");
    if (key == u"buyOrSellDesc")
        return QStringLiteral("entrustBs");
    if (key == u"volume")
        return QStringLiteral("entrustAmount");
    if (key == u"createTime")
        return QStringLiteral("zonedEntrustTime");
    return key;
}

bool CondListData::descriptorAscending(Grid grid, const QString& id) const
{
    const auto& flags = grid == Grid::Upper ? m_upperFlags : m_lowerFlags;
    return flags.value(id, true);
}

// The direction flips only when the clicked column is already in front. Starting from another
// column, volume sorts DESC on the first click and ASC on the second; after a click elsewhere,
// returning to it gives ASC again, because its flag is remembered.
bool CondListData::clickHeader(Grid grid, const QString& id)
{
    if (!isSortable(id, grid, m_tradeType))
        return false;
    auto& flags = grid == Grid::Upper ? m_upperFlags : m_lowerFlags;
    QString& front = grid == Grid::Upper ? m_upperFront : m_lowerFront;
    bool flag = flags.value(id, true);
    if (front == id)
        flag = !flag;
    flags.insert(id, flag);
    front = id;
    SortState& state = grid == Grid::Upper ? m_upperSort : m_lowerSort;
    state.key = id;
    state.direction = flag ? QStringLiteral("DESC") : QStringLiteral("ASC");
    sortRows(grid);
    return true;
}

// Reapplies the stored sort and does nothing without a sortable key, so it can follow every
// rebuild or new answer. Each triple holds the field, ascending or not, and numeric or not; any
// direction other than "ASC" sorts descending.
void CondListData::sortRows(Grid grid)
{
    const SortState& state = sortState(grid);
    if (!isSortable(state.key, grid, m_tradeType) || state.key.isEmpty())
        return;
    const bool ascending = state.direction == u"ASC";
    const bool numeric = state.key == u"volume" || state.key == u"entrustPrice";
    QVariantList triples{QVariant(QVariantList{sortField(grid, state.key), ascending, numeric})};
    if (grid == Grid::Upper) {
        // Rows equal in the chosen column are ordered by update time, descending. createTime
        // already sorts by that field, so it needs no second key.
        if (state.key != u"createTime")
            triples << QVariant(QVariantList{QStringLiteral("updateTime"), false, false});
        // Adapters are built in the present row order, so the returned indexes are positions in
        // m_rowIdx, not in m_all, and are mapped through it below.
        std::vector<CondSortRow> adapters;
        adapters.reserve(size_t(m_rowIdx.size()));
        for (qsizetype i : m_rowIdx)
            adapters.emplace_back(m_all[i]);
        const auto order = QVSortMethod::keyTripleOrder(size_t(m_rowIdx.size()), triples,
                                                        [&](size_t i) -> const QVSortRow& { return adapters[i]; });
        if (!order)
            return;
        QList<qsizetype> sorted;
        sorted.reserve(m_rowIdx.size());
        for (size_t i : *order)
            sorted << m_rowIdx[qsizetype(i)];
        m_rowIdx = std::move(sorted);
    } else {
        // Amounts arrive as texts: compare them as numbers too.
        if (state.key == u"businessAmount" || state.key == u"businessPrice")
            triples[0] = QVariantList{sortField(grid, state.key), ascending, true};
        sortByTriples<UserTradeModel, TradeSortRow>(m_triggered, triples);
    }
}

} // namespace qv::condlist

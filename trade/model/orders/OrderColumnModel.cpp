/*
 * Describes the columns of the order and deal grids and builds them from defaults or from a saved
 * layout. One catalogue holds what a column is in any market, while a table for each market and
 * grid holds which columns appear, in what order and how wide. build joins the two, pairing
 * identifiers and widths by index. A saved layout is taken whole or not at all, and the defaults
 * stand in when it does not fit.
 */
#include "trade/model/orders/OrderColumnModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"

#include <QVariantMap>

namespace qv {

namespace {
using Cell = OrderColumnModel::Cell;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCenter = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

struct Def {
    const char* id;
    int width;
};

// Reads the same table in the same order as widthsOf, so entry i of both results belongs to the
// same column.
QStringList idsOf(std::initializer_list<Def> defs)
{
    QStringList ids;
    for (const Def& d : defs)
        ids << QString::fromLatin1(d.id);
    return ids;
}

QList<int> widthsOf(std::initializer_list<Def> defs)
{
    QList<int> widths;
    for (const Def& d : defs)
        widths << d.width;
    return widths;
}

// These lists live at namespace scope, so their contents last as long as the program and
// defaultsOf can hand out pointers to them. The US table is the Hong Kong one plus
// "beforeAndAfterSupport", 14 columns against 13.
const std::initializer_list<Def> kUsOrders{
    {"stockCode", 100},     {"stockName", 110},     {"statusDesc", 70},          {"entrustBs", 70},
    {"canBeCanceled", 110}, {"entrustAmount", 96},  {"entrustPrice", 96},        {"businessAmount", 96},
    {"businessPrice", 96},  {"entrustTime", 96},    {"entrustType", 90},         {"hasAdditionalOrder", 90},
    {"beforeAndAfterSupport", 90}, {"condOrder", 90}};
const std::initializer_list<Def> kHkOrders{
    {"stockCode", 100},    {"stockName", 110},   {"statusDesc", 70},   {"entrustBs", 70},
    {"canBeCanceled", 110}, {"entrustAmount", 96}, {"entrustPrice", 96}, {"businessAmount", 96},
    {"businessPrice", 96}, {"entrustTime", 96},   {"entrustType", 90},  {"hasAdditionalOrder", 90},
    {"condOrder", 90}};
// Futures add "validTypeDesc" and go without the additional order and conditional order columns.
const std::initializer_list<Def> kFuturesOrders{
    {"stockCode", 100},    {"stockName", 110},      {"statusDesc", 70},    {"entrustBs", 70},
    {"validTypeDesc", 70}, {"canBeCanceled", 110},  {"entrustAmount", 96}, {"entrustPrice", 96},
    {"businessAmount", 96}, {"businessPrice", 96},  {"entrustTime", 96},   {"entrustType", 96}};
const std::initializer_list<Def> kHkDeals{
    {"stockCode", 100},     {"stockName", 110},      {"entrustBs", 45},     {"businessAmount", 70},
    {"businessPrice", 70},  {"businessBalance", 70}, {"businessTime", 134}, {"opponentSeat", 70}};
const std::initializer_list<Def> kDeals{
    {"stockCode", 100},    {"stockName", 110},      {"entrustBs", 45},    {"businessAmount", 70},
    {"businessPrice", 70}, {"businessBalance", 70}, {"businessTime", 134}};
const std::initializer_list<Def> kFuturesDeals{
    {"stockCode", 100},     {"stockName", 110},   {"entrustBs", 45},
    {"businessAmount", 70}, {"businessPrice", 100}, {"businessTime", 134}};

// Fast trade has no default deal columns, which the null pointer tells; its order columns are the
// usual ones. Order types other than 2 and 3 share the Hong Kong table.
const std::initializer_list<Def>* defaultsOf(OrderColumnModel::Grid grid, qint64 tradeType, bool fastTrade)
{
    if (grid == OrderColumnModel::Grid::Orders)
        return tradeType == 2 ? &kUsOrders : tradeType == 3 ? &kFuturesOrders : &kHkOrders;
    if (fastTrade)
        return nullptr;
    return tradeType == 0 ? &kHkDeals : tradeType == 3 ? &kFuturesDeals : &kDeals;
}

// Saved widths are texts such as "96.00", the form layoutOf writes.
int widthOfText(const QVariant& v)
{
    return int(textLongLongValue(v.toString()));
}
} // namespace

// The two cell kinds at the end of an entry are for the order grid and the deal grid, in that
// order. The table is built once and holds title keys, not translated titles; the translation
// happens when a title is asked for.
const QList<OrderColumnModel::ColumnInfo>& OrderColumnModel::catalogue()
{
    static const QList<ColumnInfo> kCatalogue{
        {"stockCode", "代码", "stockCode", kLeft, Cell::StatusIcon, Cell::Text},
        {"stockName", "名称", "stockName", kLeft},
        {"statusDesc", "状态", "statusDesc", kLeft, Cell::StatusIcon, Cell::StatusIcon},
        {"entrustBs", "方向1", "entrustBsDesc", kCenter},
        {"canBeCanceled", "操作", "canBeCanceled", kCenter, Cell::Action, Cell::Action},
        {"validTypeDesc", "时效", "validTypeDesc", kCenter},
        {"entrustAmount", "委托数量", "entrustAmount", kRight},
        {"entrustPrice", "委托价格", "entrustPrice", kRight, Cell::Action, Cell::Text},
        {"businessAmount", "成交数量", "businessAmount", kRight},
        {"businessPrice", "成交均价", "businessPrice", kRight},
        {"entrustTime", "下单时间", "entrustTime", kCenter},
        {"entrustType", "订单类型", "entrustTypeNum", kCenter},
        {"businessBalance", "成交金额", "businessBalance", kRight},
        {"businessTime", "成交时间", "businessTime", kCenter},
        {"hasAdditionalOrder", "附加订单", "hasAdditionalOrder", kCenter, Cell::Action, Cell::Action},
        {"beforeAndAfterSupport", "交易时段", "sessionType", kCenter, Cell::Action, Cell::Action},
        {"opponentSeat", "对手经纪", "opponentSeat", kRight},
        {"condOrder", "条件单", "fromSourceType", kCenter, Cell::Action, Cell::Action},
    };
    return kCatalogue;
}

std::optional<OrderColumnModel::ColumnInfo> OrderColumnModel::info(const QString& identifier)
{
    for (const ColumnInfo& c : catalogue())
        if (c.identifier == identifier)
            return c;
    return std::nullopt;
}

bool OrderColumnModel::isKnown(const QString& identifier)
{
    return info(identifier).has_value();
}

// An unknown identifier gives an empty title, which screenListTitArray uses to leave it out.
QString OrderColumnModel::title(const QString& identifier)
{
    const auto c = info(identifier);
    return c ? QVLocalizedString(c->titleKey) : QString();
}

// The result can be shorter than the input, so its positions need not match those of the
// identifiers.
QStringList OrderColumnModel::screenListTitArray(const QStringList& identifiers)
{
    QStringList titles;
    for (const QString& id : identifiers) {
        const QString t = title(id);
        if (!t.isEmpty())
            titles << t;
    }
    return titles;
}

// The map is ordered by identifier, so the catalogue's order is not kept.
QVariantMap OrderColumnModel::currentListTab()
{
    QVariantMap tab;
    for (const ColumnInfo& c : catalogue())
        tab.insert(c.identifier, QVLocalizedString(c.titleKey));
    return tab;
}

// An unknown column is aligned right.
Qt::Alignment OrderColumnModel::alignment(const QString& identifier)
{
    const auto c = info(identifier);
    return c ? c->alignment : kRight;
}

QStringList OrderColumnModel::defaultIdentifiers(Grid grid, qint64 tradeType, bool fastTrade)
{
    const auto* defs = defaultsOf(grid, tradeType, fastTrade);
    return defs ? idsOf(*defs) : QStringList();
}

QList<int> OrderColumnModel::defaultWidths(Grid grid, qint64 tradeType, bool fastTrade)
{
    const auto* defs = defaultsOf(grid, tradeType, fastTrade);
    return defs ? widthsOf(*defs) : QList<int>();
}

// For fast trade deals both lists are empty, and so is the result.
QList<OrderColumnModel::Column> OrderColumnModel::defaultColumns(Grid grid, qint64 tradeType, bool fastTrade)
{
    return build(grid, tradeType, defaultIdentifiers(grid, tradeType, fastTrade),
                 defaultWidths(grid, tradeType, fastTrade));
}

// Combines the catalogue entry with a width and then applies the fixed cases, which override
// whatever width was passed in, default or saved.
OrderColumnModel::Column OrderColumnModel::makeColumn(Grid grid, qint64 tradeType, const QString& identifier,
                                                      int width)
{
    Column c;
    c.identifier = identifier;
    c.title = title(identifier);
    c.width = width;
    // The user's range follows the starting width: 96 can go from 76 to 196.
    c.minWidth = width - 20;
    c.maxWidth = width + 100;
    c.alignment = alignment(identifier);
    const auto i = info(identifier);
    c.cell = !i ? Cell::Text : grid == Grid::Orders ? i->orderCell : i->dealCell;
    // Equal limits pin the column at 50, whatever the 110 in the default tables says.
    if (identifier == u"canBeCanceled")
        c.width = c.minWidth = c.maxWidth = 50;
    // In the order grid of the stock markets the price is an action cell pinned at 100; for
    // futures orders and in deals it is plain text with a normal width range.
    if (identifier == u"entrustPrice") {
        if (grid == Grid::Orders && tradeType != 3)
            c.width = c.minWidth = c.maxWidth = 100;
        else
            c.cell = Cell::Text;
    }
    if (grid == Grid::Deals && identifier == u"stockCode")
        c.cell = Cell::Text;
    return c;
}

QList<OrderColumnModel::Column> OrderColumnModel::build(Grid grid, qint64 tradeType, const QStringList& ids,
                                                        const QList<int>& widths)
{
    QList<Column> columns;
    // Stops at the shorter list, so an identifier without a width gets no column.
    for (qsizetype i = 0; i < ids.size() && i < widths.size(); ++i)
        columns << makeColumn(grid, tradeType, ids.at(i), widths.at(i));
    return columns;
}

// The saved array holds the order layout at index 0 and the deal layout at index 1; each is a list
// of identifiers followed by a list of widths.
QList<OrderColumnModel::Column> OrderColumnModel::columnsFromSavedLayout(Grid grid, qint64 tradeType,
                                                                         const QVariantList& colmnArray)
{
    const QStringList defaults = defaultIdentifiers(grid, tradeType);
    const qsizetype entry = grid == Grid::Orders ? 0 : 1;
    const QVariantList layout = colmnArray.size() > entry ? colmnArray.at(entry).toList() : QVariantList();
    if (layout.size() < 2)
        return defaultColumns(grid, tradeType);
    const QStringList ids = layout.at(0).toStringList();
    const QVariantList widthTexts = layout.at(1).toList();
    // The number of columns must equal the market's default, 13 for Hong Kong orders, and each
    // identifier must be in the catalogue. A layout saved with another set size is thus dropped
    // for the defaults. Surplus widths are ignored.
    const bool usable = ids.size() == defaults.size() && widthTexts.size() >= ids.size()
                        && std::all_of(ids.begin(), ids.end(), [](const QString& id) { return isKnown(id); });
    if (!usable || defaults.isEmpty())
        return defaultColumns(grid, tradeType);
    QList<int> widths;
    for (qsizetype i = 0; i < ids.size(); ++i)
        widths << widthOfText(widthTexts.at(i));
    return build(grid, tradeType, ids, widths);
}

// The stored value has another shape than the normal layout: its second element is a list of maps,
// each with "identif" and perhaps "width". Anything that does not fit leaves the default order
// columns.
QList<OrderColumnModel::Column> OrderColumnModel::columnsFromFastTradeLayout(qint64 tradeType,
                                                                             const QVariant& preferenceValue)
{
    QStringList ids = defaultIdentifiers(Grid::Orders, tradeType);
    QList<int> widths = defaultWidths(Grid::Orders, tradeType);
    const QVariantList entries = preferenceValue.toList();
    if (entries.size() >= 2) {
        QStringList savedIds;
        QList<int> savedWidths;
        bool known = true;
        for (const QVariant& v : entries.at(1).toList()) {
            const QVariantMap column = v.toMap();
            const QString id = column.value(QStringLiteral("identif")).toString();
            // One unknown identifier rejects the whole layout, even if the later ones are known.
            known = known && isKnown(id);
            savedIds << id;
            if (column.contains(QStringLiteral("width")))
                savedWidths << int(column.value(QStringLiteral("width")).toDouble());
        }
        if (known && savedIds.size() == ids.size()) {
            ids = savedIds;
            // Widths follow the identifiers they were saved with, or the defaults do.
            widths = savedWidths.size() == ids.size() ? savedWidths : defaultWidths(Grid::Orders, tradeType);
            // With 13 identifiers but only 12 widths the pairing is lost, so the identifiers go
            // back to the defaults together with the widths.
            if (savedWidths.size() != ids.size())
                ids = defaultIdentifiers(Grid::Orders, tradeType);
        }
    }
    return build(Grid::Orders, tradeType, ids, widths);
}

// Each stock market has its own key; type 3 and any other value share the last one.
QString OrderColumnModel::fastTradeLayoutKey(qint64 tradeType)
{
    switch (tradeType) {
    case 0:
        return QStringLiteral("QVHKFastDealColKey");
    case 1:
        return QStringLiteral("QVHSFastDealColKey");
    case 2:
        return QStringLiteral("QVUSFastDealColKey");
    default:
        return QStringLiteral("QVSPFastDealColKey");
    }
}

// Gives the layout of one grid in the shape columnsFromSavedLayout reads for an entry:
// identifiers, then widths as texts with two decimals, 96 as "96.00". The caller has to put it at
// the index of its grid.
QVariantList OrderColumnModel::layoutOf(const QList<Column>& columns)
{
    QStringList ids;
    QStringList widths;
    for (const Column& c : columns) {
        ids << c.identifier;
        widths << QString::number(double(c.width), 'f', 2);
    }
    return {ids, widths};
}

} // namespace qv

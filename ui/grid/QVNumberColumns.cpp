/*
 * Picks sample texts for a column and turns them into a width in points. For trade lists the
 * control runs from identifier and trade type through tradeColumnPatterns to numberColumnWidth,
 * which leaves the measuring to widestNumberWidth; fixed words and header titles are measured
 * directly. Nothing is kept between calls, so a change of font or language needs a new call. An
 * empty pattern list becomes width 0, which widenToWidestValue refuses for a column that already
 * has a positive width.
 */
#include "ui/grid/QVNumberColumns.h"

#include "core/base/QVUnitFigures.h"

#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QFontMetricsF>

namespace qv {

double numberColumnWidth(const QStringList& patterns, const QFont& font, double inset, double extra)
{
    // Without this return the padding alone would give an empty list a width, 18 for an inset of
    // 8.
    if (patterns.isEmpty())
        return 0;
    // A widest pattern of 61 with inset 8 and extra 14 gives 61 + 16 + 14 + 2 = 93.
    return std::ceil(widestNumberWidth(patterns, font) + 2 * inset + extra + 2);
}

double numberColumnWidth(const QVGridColumn& column, const QStringList& patterns, double extra)
{
    const QVTableGridCell* cell = column.dataCell();
    if (!cell || patterns.isEmpty())
        return 0;
    // A margin of 0 reads as not set, so a cell cannot ask for no inset this way. textColumnWidth
    // follows the same rule.
    const double inset = cell->rightMargin() == 0 ? 8.0 : cell->rightMargin();
    return numberColumnWidth(patterns, cell->font(), inset, extra);
}

double textColumnWidth(const QVGridColumn& column, const QStringList& texts)
{
    const QVTableGridCell* cell = column.dataCell();
    if (!cell || texts.isEmpty())
        return 0;
    const QFontMetricsF metrics(cell->font());
    double widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, metrics.horizontalAdvance(t));
    const double inset = cell->rightMargin() == 0 ? 8.0 : cell->rightMargin();
    return std::ceil(widest + 2 * inset + 2);
}

double headerTitleWidth(const QVGridColumn& column)
{
    const QVTableGridHeaderCell* header = column.headerCell();
    if (!header)
        return 0;
    // The header fills its cells' strings as it draws: before its first drawing the column's
    // title is what it will show.
    const QString title = header->stringValue().isEmpty() ? column.title() : header->stringValue();
    if (title.isEmpty())
        return 0;
    // The title's insets of 8 points, the sort arrow's 7 and the column's rule.
    return std::ceil(QFontMetricsF(header->font()).horizontalAdvance(title) + 16 + 7 + 2);
}

TradeNumber tradeNumberOfColumn(const QString& identifier)
{
    if (identifier == u"entrustPrice" || identifier == u"businessPrice")
        return TradeNumber::Price;
    if (identifier == u"entrustAmount" || identifier == u"businessAmount")
        return TradeNumber::Quantity;
    if (identifier == u"businessBalance")
        return TradeNumber::Money;
    if (identifier == u"entrustTime" || identifier == u"businessTime" || identifier == u"date")
        return TradeNumber::Time;
    return TradeNumber::None;
}

// Type 3 is priced as an index here, while priceKindOf gives market 3 the Hong Kong kind, so the
// two mappings cannot stand in for each other. Any unlisted type falls to Hong Kong.
PriceKind priceKindOfTradeType(qint64 tradeType)
{
    switch (tradeType) {
    case 1: return PriceKind::AShare;
    case 2: return PriceKind::US;
    case 3: return PriceKind::Index;
    default: return PriceKind::HongKong;
    }
}

QStringList tradeColumnPatterns(const QString& identifier, qint64 tradeType, TradeGrid grid)
{
    // Shares up to 99,999,999; the lists that hold options (US) or futures also count contracts, in
    // the unit of the interface language ("0,000,000 contracts" in English).
    QStringList quantities{QStringLiteral("00,000,000")};
    if (tradeType == 2 || tradeType == 3)
        quantities << units::contractsText(QStringLiteral("0,000,000"));
    switch (tradeNumberOfColumn(identifier)) {
    case TradeNumber::Price:
        return widestNumberPatterns(NumberKind::Price, {priceKindOfTradeType(tradeType)});
    case TradeNumber::Quantity:
        // Each quantity is paired with each price form, because which pair is widest is known only
        // once the font measures them. Type 2 has two quantities and two price forms, so four
        // texts such as "00,000,000@000,000.00".
        if (grid == TradeGrid::HistoryOrders && identifier == u"businessAmount") {
            QStringList out;
            for (const QString& quantity : quantities)
                for (const QString& price : widestNumberPatterns(NumberKind::Price, {priceKindOfTradeType(tradeType)}))
                    out << quantity + u'@' + price;
            return out;
        }
        return quantities;
    case TradeNumber::Money:
        // The loss has a sign where the gain has one more digit; the font decides which is wider.
        return {QStringLiteral("000,000,000.00"), QStringLiteral("-00,000,000.00")};
    case TradeNumber::Time:
        if (grid == TradeGrid::Today)
            return {QStringLiteral("00/00 00:00:00")};
        return {QStringLiteral("0000/00/00 00:00:00"), QStringLiteral("0000-00-00 00:00:00")};
    case TradeNumber::None:
        break;
    }
    return {};
}

} // namespace qv

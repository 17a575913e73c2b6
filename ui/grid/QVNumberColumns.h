#pragma once

#include "ui/grid/QVNumberFit.h"

#include <QFont>
#include <QStringList>

#include <algorithm>
#include <cmath>

class QVGridColumn;

// Numeric columns sized from the widest value their kind can show: every list that shows prices,
// changes, volumes or money amounts (market lists, order and deal lists, their history, the
// section tables) takes a column's width from here, so that a number is whole in the width the
// column starts with and shrinks to a smaller font step only where the user narrowed it.
namespace qv {

// The width a column needs for the widest of the patterns (see widestNumberPatterns) in font:
// the text, `inset` on each side, `extra` for what else the cell draws beside the number (icons)
// and a point for the column's rule.
double numberColumnWidth(const QStringList& patterns, const QFont& font, double inset, double extra = 0);
// The same for a grid column, in its data cell's font and inset (the cell's right margin, 8 points
// when it sets none); 0 for no patterns or no data cell.
double numberColumnWidth(const QVGridColumn& column, const QStringList& patterns, double extra = 0);

// The width a grid column needs for the widest of these texts (the words a column of a fixed set
// shows) in its data cell's font and inset; 0 for none.
double textColumnWidth(const QVGridColumn& column, const QStringList& texts);
// The width a grid column needs for its header title whole beside the sort arrow, in the header
// cell's font (0 without a title).
double headerTitleWidth(const QVGridColumn& column);

// A column at its default width (the user has not resized it: the saved width is the default)
// takes the fit when it is narrower; a column the user narrowed or widened keeps its width. The
// column's maximum grows to the fit where it was below it, and a fixed-width column (minimum =
// maximum) stays fixed at the fit. True when the width changed. For grid and section table
// columns alike.
template <class Column>
bool widenToWidestValue(Column& column, double defaultWidth, double fit)
{
    const double current = column.currentWidth();
    if (!(fit > current) || std::abs(current - defaultWidth) > 0.5)
        return false;
    const bool fixed = column.minWidth() >= column.maxWidth();
    const double width = std::ceil(fit);
    if (column.maxWidth() < width)
        column.setMaxWidth(width);
    if (fixed)
        column.setMinWidth(width);
    column.setCurrentWidth(width);
    return true;
}

// ---- The trade lists: today's orders and deals, their history, the fast trade window ----
// The kinds of number the columns of the order and deal lists show, by identifier:
//   entrustPrice, businessPrice       the price of the trade market's kind
//   entrustAmount, businessAmount     a whole share count with group separators (the history's
//                                     orders: the filled count "@" the average price)
//   businessBalance                   a money amount with group separators and two decimals
//   entrustTime, businessTime, date   today's lists: the time, with month and day for an order of
//                                     another day; the history: date and time
// Codes, names, sides, states and order types have no fixed form.
enum class TradeNumber { None, Price, Quantity, Money, Time };
TradeNumber tradeNumberOfColumn(const QString& identifier);
// The price kind of a trade market (0 Hong Kong, 1 A shares, 2 US, 3 futures priced like an index;
// Singapore like Hong Kong).
PriceKind priceKindOfTradeType(qint64 tradeType);
// Which list a column belongs to: the same identifiers show other texts in the history.
enum class TradeGrid { Today, HistoryOrders, HistoryDeals };
// The widest texts of a trade list column of a trade market: prices with their decimals and group
// separators, quantities up to 99,999,999 (and contracts in the interface language's unit where
// the market's list holds options or futures), money amounts up to
// 999,999,999.99 (the sign of a loss included), times as the list shows them; empty for a column
// of no fixed form.
QStringList tradeColumnPatterns(const QString& identifier, qint64 tradeType, TradeGrid grid = TradeGrid::Today);

} // namespace qv

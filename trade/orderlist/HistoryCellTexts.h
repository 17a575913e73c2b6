#pragma once

#include "net/trade/UserTradeModel.h"
#include "trade/orders/OrderCellTexts.h"

#include <QDate>
#include <QString>

namespace qv {

// What a cell of the history page's order and deal grids shows for a row: the text and, for the
// side column, the skin colour name of the text. Past rows differ from today's in their order
// time (a time stamp, US orders in New York time), the deal time (date and time joined), the
// futures deal amount, "张" for options only, and the fee columns. Pure readings of the row.
namespace historycells {

using ordercells::CellText;

// The order time of a row: US rows (trade type 2) in New York time, other stock rows in Hong Kong
// time (the time their deals carry), whatever the machine's zone, both "yyyy/MM/dd HH:mm:ss"; futures rows show their
// order time alone when their date is today, else date and time.
QString orderTimeText(const UserTradeModel& row, qint64 tradeType, const QDate& today);
// Thousands separators, and "张" after a non-zero quantity of an option.
QString quantityText(const UserTradeModel& row, const QString& value);
// The fee text of a fee column of a deal: fare1 as received, the others with thousands
// separators, "--" when missing; fare7 and identifiers outside the fees give nothing.
QString feeText(const UserTradeModel& row, const QString& identifier);
bool isFeeColumn(const QString& identifier);

CellText orderCell(const UserTradeModel& row, const QString& identifier, qint64 tradeType, const QDate& today);
CellText dealCell(const UserTradeModel& row, const QString& identifier, qint64 tradeType);

} // namespace historycells
} // namespace qv

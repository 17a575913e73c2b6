#pragma once

#include "net/trade/UserTradeModel.h"

#include <QString>
#include <QStringList>

namespace qv {

// What a cell of today's order and deal grids shows for a row: its text and, where the row
// decides it, the skin colour name of the text. Pure readings of the row (and the server clock
// for "today"), so the grids' value callback stays a lookup.
namespace ordercells {

struct CellText {
    QString text;
    QString colorName; // empty: the grid's text colour
    bool present = true; // false: a "when present" value was missing; the cell does no set-up
};

// "--" for an empty value.
QString unempty(const QString& value);
// The row's security named in the interface language (the server's name when the master has none).
QString securityNameText(const UserTradeModel& row);
// The row's side text: entrustBsDesc when given, else 买入 for "1" and "3", 卖出 otherwise.
QString sideText(const UserTradeModel& row);
// The side colour: buy for 1 and 3, sell for 2 and 4, none otherwise.
QString sideColorName(const UserTradeModel& row);
// The code without its market suffix; an option shows its name.
QString codeText(const UserTradeModel& row);
// Thousands separators, and 张 after a non-zero quantity of an option or a futures row.
QString quantityText(const UserTradeModel& row, const QString& value);
// The order or deal time: US rows with a time stamp in US Eastern time, the others with their
// date when it is not today.
QString timeText(qint64 tradeType, const QString& time, const QString& date, qint64 stamp);
// The marker code of the row's source: fromSourceType - 1900000 for condition orders, else "".
QString sourceMarkerCode(const UserTradeModel& row);

// Every order type text of a trade market (what the 订单类型 column can show).
QStringList orderTypeTexts(qint64 tradeType);
// Every side name the 方向 column can show: the list's own and those the server writes (a
// short's cover, "买入平仓").
QStringList sideTexts();
// Every validity the futures 时效 column can show: the server's names ("当日有效" ...) and a last
// day, each also with the night-session mark the list adds.
QStringList validityTexts();
// Every order status the 状态 column can show, in the interface language.
QStringList statusTexts();
// Every session the US 交易时段 column can show, in the interface language.
QStringList sessionTexts();

// A price of the row in the form the positions beside them write it: the server's decimals,
// grouped by thousands; a futures price in its contract's decimals (orderrows::futuresPriceText).
QString priceText(const UserTradeModel& row, const QString& value, qint64 tradeType);
CellText orderCell(const UserTradeModel& row, const QString& identifier, qint64 tradeType);
CellText dealCell(const UserTradeModel& row, const QString& identifier, qint64 markType, qint64 tradeType);

} // namespace ordercells
} // namespace qv

#pragma once

#include "net/trade/UserTradeModel.h"
#include "proto/cond_order.pb.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>

#include <functional>

// The texts of the condition-order list: every cell of the upper grid (one condition order a
// row) and of the lower grid (the orders a condition order placed), the trigger condition of
// each condition type, the read-back price types, the time columns and the row heights.
// Headless; everything is computed from the record and the inputs given.
namespace qv::condlist {

struct CellText {
    QString text;
    QString colorName; // empty: the grid's text colour
    // Parts of the text in other colours (the first occurrence of each), for two-coloured cells.
    QList<QPair<QString, QString>> accents;
};

struct TextContext {
    qint64 tradeType = 0; // 0 Hong Kong, 1 A-share, 2 US, 3 futures
    // The user's white list allows grey-market condition orders.
    bool greyMarketAllowed = false;
    // The current moment (injectable); unset: the server clock.
    std::function<QDateTime()> now;
};

// "--" for an empty text.
QString unempty(const QString& text);
QString q(const std::string& text);

// The text of a read-back price-type code with its level value: 1 "最新价", 2 "买一价",
// 3 "卖一价", 4 the level value itself, 5 / 6 levels 1, 5, 10 of the bid / ask, 8 "市价单",
// anything else the empty text.
QString escapeEntrustPriceType(int code, const QString& levelValue);
// The local name of a condition code ("1" price ... "11" rebound); empty for others.
QString localTypeName(const QString& condType);

// The market type, stock type and code of a record's own security (from its data type).
struct SecurityKind {
    qint64 marketType = 0;
    qint64 stockType = 0;
    QString code;
};
SecurityKind securityKindOf(const CondOrder& record);
// The list's trade type of a record: 3 futures, else 1 A-share, 2 US, 0 Hong Kong.
qint64 tradeTypeOf(const CondOrder& record);

// A price under the list's price rule (the trade market's decimals; futures by the record's own
// contract).
QString priceText(double price, const CondOrder& record, qint64 tradeType);
// A price on its security's tick: the tick at or below it, at or above it for up (a futures
// contract steps by the last decimal of its price rule).
QString tickPriceText(double price, const CondOrder& record, qint64 tradeType, bool up);
// A grid order's current level: the price its last step moved to, else the base price given.
QString gridLevelText(const CondOrder& record, qint64 tradeType);
// The trigger price of a trailing stop or rebound buy from its reference (high or low).
QString trailingPrice(const QString& reference, const CondOrder& record, qint64 tradeType);

// The trigger condition of a record ("toggle" column); "--" when nothing results.
QString conditionText(const CondOrder& record, const TextContext& context);
// The four-line text of a grid order.
QString gridText(const CondOrder& record, const TextContext& context);
// The upper grid's price column; grid orders carry accents.
CellText entrustPriceText(const CondOrder& record);
// The price rule a fired order's price mark explains; empty when there is no mark.
QString priceRuleTip(const CondOrder& record);
// The status cell's failure or sleep reason; empty when none is shown.
QString statusTip(const CondOrder& record);

// Time texts: the trigger time, the update time or validity end, and a placed order's time.
QString triggerTimeText(const CondOrder& record, qint64 tradeType);
QString dayTimeText(const QString& time, const CondOrder& record, const TextContext& context);
QString placedTimeText(const UserTradeModel& row, const TextContext& context);

// A line of a two-coloured cell in pieces: plain text (accent -1) and the first occurrence of each
// accent word not yet used (accent: its index in words; used marks it), case aside. A Latin word
// counts only standing as a word of its own ("All" not inside "Falls").
struct AccentPiece {
    QString text;
    qsizetype accent = -1;
};
QList<AccentPiece> accentPieces(const QString& line, const QStringList& words, QList<bool>& used);

CellText upperCell(const CondOrder& record, const QString& identifier, const TextContext& context);
CellText lowerCell(const UserTradeModel& row, const QString& identifier, const TextContext& context);

// Row heights of the upper grid: 70 grid orders, 40 trailing stops and rebound buys, else 24.
int upperRowHeight(const CondOrder& record);

} // namespace qv::condlist

#pragma once

// The rules of the stock picker's result grid and screening inputs that need no widget: the
// bound fields' input filter, the date bounds kept in order, the screening generations carried in
// request ids, the rows whose quotes a detail request asks for, the real-time allowance of Hong
// Kong basic-price users, the condition columns, the server sort keys and the picker column list
// edits of a header drag or swap.
#include "models/market/MarketListRange.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace qv::picker {

// ---- bound fields of a number range
// The characters a bound may hold: digits, "-" when minus is allowed, "." and "。" when the
// format has decimals.
QString allowedBoundCharacters(bool canInputMinus, qint64 decimalDigits);

struct TypedBound {
    QString text;  // what the field shows after the keystroke
    bool accepted; // false: a second "." or "-" was typed and taken out; the bound is not touched
};
// One keystroke's filter over the field's whole text: at most 8 characters (9 with a point or a
// minus, 10 with both), a second "." or "-" removed, characters outside the allowed set dropped,
// decimals beyond the format cut.
TypedBound filterTypedBound(const QString& text, bool canInputMinus, qint64 decimalDigits);
// A given bound cut (never rounded) to the format's decimals; empty stays empty.
QString cutToDecimalDigits(const QString& text, qint64 decimalDigits);

// ---- date bounds ("yyyy/MM/dd")
inline const QString kBoundDateFormat = QStringLiteral("yyyy/MM/dd");
struct DateBounds {
    QString minStr;
    QString maxStr;
    bool operator==(const DateBounds&) const = default;
};
// A day picked for the lower (or upper) bound; the other bound follows when it would cross.
DateBounds pickDateBound(const DateBounds& current, const QDate& picked, bool lowerBound);
// The date a bound button opens the calendar on: its title, or today when that is no date.
QDate calendarDateOfTitle(const QString& title, const QDate& today);

// ---- screenings: a generation in each request id; only the latest one's answer is taken
class ScreeningGenerations {
public:
    // The request id of a new screening: the owner's id with "__s<generation>".
    QString nextRequestId(const QString& ownerRequestId);
    // Whether an answer's request id is the latest screening's.
    bool isLatest(const QString& requestId) const { return !m_latest.isEmpty() && requestId == m_latest; }
    static std::optional<quint64> generationOf(const QString& requestId);
    quint64 generation() const { return m_generation; }

private:
    quint64 m_generation = 0;
    QString m_latest;
};

// ---- detail requests (10104)
// The rows around the visible ones: from 10 rows above, the visible rows and 10 below, or to the
// last row when fewer than 21 follow.
marketlist::RowRange detailWindow(marketlist::RowRange visible, qint64 rows);

// Market codes: screening exchangeType ("K", "A", "P") and detail marketType ("HK", "ASHARE", "US", "").
QString detailMarketType(int market);
// dataType of a result row: "10000", "30000", "20000", or empty for no market.
QString rowDataType(int market);

// ---- columns
// The column identifiers the chosen conditions add in the result-set view.
QStringList conditionColumns(const QStringList& conditionIds, int market,
                             const std::function<bool(const QString&)>& isPickerColumn);
inline const QStringList kBaseColumns = {QStringLiteral("num"),      QStringLiteral("securityCode"),
                                         QStringLiteral("name"),     QStringLiteral("lastPrice"),
                                         QStringLiteral("highAndLowLimited"), QStringLiteral("bidPrice"),
                                         QStringLiteral("askPrice"), QStringLiteral("volume")};
// The sort field the server knows for a column and the order a header's ascending flag stands for.
QString serverSortKey(const QString& columnIdentifier);
inline QString serverSortOrder(bool ascending) { return ascending ? QStringLiteral("DESC") : QStringLiteral("ASC"); }

using ColumnRecords = QList<QVariantMap>;
// A header drag in the result-set view: the dragged grid column's entry moves to just before the
// entry of the grid column at the drop index (just after the last grid column's entry when the
// drop index is the column count). Nothing for indexes outside the grid or entries not found.
std::optional<ColumnRecords> moveColumnEntry(const ColumnRecords& pickerList, const QStringList& gridColumns,
                                             qint64 dragged, qint64 dropIndex);
// A swap from the header menu: the two grid columns' entries change places.
std::optional<ColumnRecords> swapColumnEntries(const ColumnRecords& pickerList, const QStringList& gridColumns,
                                               qint64 first, qint64 second);

} // namespace qv::picker

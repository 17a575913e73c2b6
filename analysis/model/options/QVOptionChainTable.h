// The option chain's tables without widgets: the column arrangement of the two side tables (the
// defaults of the T layout and of one side, the stored arrangement of each host and layout, the
// mirrored put side of the T layout, column moves), the text and tone of a contract cell, and the
// strike-count custom field's input rule. Main thread only.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <set>

class QVStockModel;

namespace QVOptionChainTable {

inline constexpr double kStrikeColumnWidth = 150;

// The strike column's width in the T layout of a chain `chainWidth` wide, whose side columns are
// `fromStrike` wide, nearest the strike first: kStrikeColumnWidth, or less (down to `least`, what
// the strike texts and their pick marks need) where that lets each side show one more of its
// nearest columns whole.
double strikeColumnWidth(double chainWidth, const QList<double>& fromStrike, double least);
inline const QString kStrikeIdentifier = QStringLiteral("strikePrice");
inline const QString kPreferenceKey = QStringLiteral("QVStrategyUSOptionColumnsNewKey");

// 0 left, 1 right, 2 centred.
struct ColumnInfo {
    QString identifier;
    QString title;
    double width = 86;
    int alignment = 0;
    bool operator==(const ColumnInfo&) const = default;
};
using Columns = QList<ColumnInfo>;

// The default arrangement: the T layout (callOrPutType 0) shows the one-side list reversed.
Columns defaultColumns(quint64 callOrPutType);
// Where a host keeps its arrangement (source 2 the quote page, 0 and 1 the strategy centre,
// 3 the combination builder).
QString preferenceKey(quint64 source, quint64 callOrPutType);
// Whether stored records differ from the defaults: another count, or a default identifier they
// lack (order and widths are not compared).
bool differsFromDefaults(const QVariantList& stored, const Columns& defaults);
// The arrangement to use under a key: the stored order and widths with the defaults' titles and
// alignments, or the defaults when nothing usable is stored.
Columns columnsForKey(const QString& key, quint64 callOrPutType);
// Stores {identifier, currentWidth} per column when the columns match the defaults.
bool saveColumns(const Columns& columns, const QString& key, quint64 callOrPutType);
// The put side of the T layout: reversed, left and right alignments swapped.
Columns mirrored(const Columns& columns);
// Moves the records at the indexes before the record at `to` (a move as a table reports it);
// from a mirrored table the indexes are first turned into the arrangement's order.
void moveColumns(Columns& columns, const std::set<int>& indexes, int to, bool fromMirroredTable);
// Swaps two records (the header menu); from a mirrored table both indexes are turned first.
void exchangeColumns(Columns& columns, int from, int to, bool fromMirroredTable);

enum class Tone { Main, Rise, Same, Fall };
// A value against a reference: main unless both are readable texts other than "--".
Tone toneOf(const QString& value, const QString& reference);
// A contract cell's text ("--" when empty) and its tone.
QString cellText(const QVStockModel* quote, const QString& identifier);
Tone cellTone(const QVStockModel* quote, const QString& identifier);

// The custom strike count as typed: digits only, no leading 0, at most two.
QString filterCustomCount(const QString& typed);

} // namespace QVOptionChainTable

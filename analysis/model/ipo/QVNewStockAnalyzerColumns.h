#pragma once

#include "analysis/model/ipo/QVNewStockModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The analyzer result list's columns: which ones each mode shows, their alignment and width
// limits, the text and tone of every cell and how two records compare under a sort column.
// Column dictionaries are those of the list's column manager ("identifier", "titleKey",
// "currentWidth"). Stateless.
class QVNewStockAnalyzerColumns {
public:
    using Column = QVariantMap;
    using Columns = QList<Column>;

    // The column manager's list type of the analyzer and its three frozen columns.
    static constexpr quint64 kColumnsType = 20;
    static constexpr int kFrozenColumns = 3;
    static constexpr double kMinWidth = 66;

    // How a cell is coloured.
    enum class Tone { Plain, Focus, Watchlist, Rise, Fall, Same };

    // Every column of the catalogue in default order (the full list of a new account).
    static const QStringList& catalogueIdentifiers();
    static Qt::Alignment alignmentOf(const QString& identifier);
    static double maxWidthOf(const QString& identifier);
    // The four change columns, coloured by their sign.
    static bool isChangeColumn(const QString& identifier);
    // Every column but "num" sorts.
    static bool isSortable(const QString& identifier) { return identifier != u"num"; }

    // The result set's key columns, those the map holds, in their fixed order.
    static Columns baseColumns(const QHash<QString, Column>& map);
    // Result set: the key columns, then one column per condition set (in the menu's order), the
    // key columns' own conditions left out and the listing year shown as the listing date.
    static Columns resultSetColumns(const Columns& base, const QHash<QString, Column>& map,
                                    const QStringList& changedIds);

    // A cell's text: the row number, the record's field for its column, "--" when that is empty;
    // an unknown column gives an empty text.
    static QString cellText(const QVNewStockModel& record, const QString& identifier, qint64 row);
    // A cell's tone: the whole row of the highlighted stock in focus; else code and name in the
    // watchlist tone for a watched stock; else the change columns by their sign.
    static Tone cellTone(const QVNewStockModel& record, const QString& identifier, bool highlighted, bool inWatchlist);

    // Compares two records under a sort key: as texts for the text columns, as numbers (a
    // missing value reads 0) otherwise; "name" and "listingDate" name no field and compare
    // equal. Negative, 0 or positive, for the order asked for.
    static int compare(const QString& sortKey, bool ascending, const QVNewStockModel& a, const QVNewStockModel& b);
};

#pragma once

#include <QList>
#include <QString>
#include <Qt>

#include <optional>

// One column of an IPO list: its identifier (the key its cells are filled by), localised title,
// width in points and text alignment (0 left, 1 right, 2 centre; none: centred).
struct QVIpoColumnInfo {
    QString identifier;
    QString title;
    int width = 0;
    std::optional<int> alignment;
    bool operator==(const QVIpoColumnInfo&) const = default;
};

// The column tables of the IPO subscription lists (recent IPOs, filed companies, IPO
// performance), the performance list's server sort keys and the help texts of their header
// icons. Widget-free: the lists build their grid columns from these tables.
class QVIpoListColumns {
public:
    // The twelve columns of an IPO list; the recent IPOs list shows them unchanged.
    static QList<QVIpoColumnInfo> recentColumns();
    static QList<QVIpoColumnInfo> filedColumns();
    static QList<QVIpoColumnInfo> performanceColumns();

    // Header and cells alike: left, right or (also without an alignment) centred.
    static Qt::Alignment alignmentOf(const QVIpoColumnInfo& column);

    // The record property the server sorts the performance list by for a column; an identifier
    // without an entry ("num" included) falls through to "totalMarketCap".
    static QString performanceSortKey(const QString& identifier);
    // The server's direction for the grid's ascending flag (the grid's flag is the reverse).
    static QString performanceOrder(bool gridAscending) { return gridAscending ? QStringLiteral("desc") : QStringLiteral("asc"); }
    // Whether a performance column starts ascending in the grid ("涨跌幅" alone starts descending).
    static bool performanceStartsAscending(const QString& identifier);

    // Formula tips of the four performance help headers; empty for any other column.
    static QString performanceHeaderTip(const QString& identifier);
    // Tips of the recent list's two help headers; empty for any other column.
    static QString recentHeaderTip(const QString& identifier);
    // Left edge of a performance help icon from its header cell's right edge: 12 + 21 for the
    // grid's primary sort column (its arrow is shown), 12 + 4 otherwise.
    static int performanceHelpIconInset(bool isPrimarySortColumn) { return 12 + (isPrimarySortColumn ? 21 : 4); }
};

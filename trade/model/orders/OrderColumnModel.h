#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <Qt>

#include <optional>

namespace qv {

// The column catalogue of the order and deal grids (today's lists and the history share the
// identifiers): header texts, the row field behind each column, alignment and cell kind, the
// default columns and widths per grid and trade market, width limits and the acceptance of
// saved layouts.
class OrderColumnModel {
public:
    enum class Grid { Orders, Deals };
    enum class Cell { Text, StatusIcon, Action };

    struct ColumnInfo {
        QString identifier;
        QString titleKey;  // localisation key of the header text
        QString rowField;  // the row field the column shows
        Qt::Alignment alignment = Qt::AlignRight;
        Cell orderCell = Cell::Text;
        Cell dealCell = Cell::Text;
    };

    struct Column {
        QString identifier;
        QString title;
        int width = 0;
        int minWidth = 0;
        int maxWidth = 0;
        Qt::Alignment alignment = Qt::AlignRight;
        Cell cell = Cell::Text;
        bool operator==(const Column&) const = default;
    };

    // Sort state the grids start with.
    static inline const QString kOrderSortKey = QStringLiteral("entrustTime");
    static inline const QString kDealSortKey = QStringLiteral("businessTime");
    static constexpr int kFrozenColumns = 2;
    static constexpr int kFallbackWidth = 86;
    static constexpr int kRowHeight = 24;

    // The 18 identifiers in catalogue order.
    static const QList<ColumnInfo>& catalogue();
    static std::optional<ColumnInfo> info(const QString& identifier);
    static bool isKnown(const QString& identifier);
    // Localised header text of an identifier; empty outside the catalogue.
    static QString title(const QString& identifier);
    // Header texts of the identifiers in their order, leaving out those without a text.
    static QStringList screenListTitArray(const QStringList& identifiers);
    // identifier -> header text for the whole catalogue.
    static QVariantMap currentListTab();
    static Qt::Alignment alignment(const QString& identifier);

    // Default identifiers and widths (fast-trade mode has no deal grid: empty).
    static QStringList defaultIdentifiers(Grid grid, qint64 tradeType, bool fastTrade = false);
    static QList<int> defaultWidths(Grid grid, qint64 tradeType, bool fastTrade = false);

    // Form 1, the order panel's saved texts: [[identifiers, widths] (orders), [identifiers,
    // widths] (deals)], widths as texts such as "96.00". Form 2, the fast trade window's
    // preference value: three lists of {"colName", "width", "identif"}; entry 2 is the order grid.
    // Either gives the grid's columns; a layout with another number of identifiers than the
    // defaults, an identifier outside the catalogue, or fewer widths than identifiers is
    // ignored and the defaults stand.
    static QList<Column> columnsFromSavedLayout(Grid grid, qint64 tradeType, const QVariantList& colmnArray);
    static QList<Column> columnsFromFastTradeLayout(qint64 tradeType, const QVariant& preferenceValue);
    static QList<Column> defaultColumns(Grid grid, qint64 tradeType, bool fastTrade = false);

    // Preference key of the fast trade window's layouts per trade market.
    static QString fastTradeLayoutKey(qint64 tradeType);

    // One column set up from an identifier and a width text: width = integer part, limits
    // width - 20 .. width + 100; fixed widths for the action columns.
    static Column makeColumn(Grid grid, qint64 tradeType, const QString& identifier, int width);
    // The layout texts the order panel saves back: [identifiers, widths as "%.2f" texts].
    static QVariantList layoutOf(const QList<Column>& columns);

private:
    static QList<Column> build(Grid grid, qint64 tradeType, const QStringList& ids, const QList<int>& widths);
};

} // namespace qv

#pragma once

#include "models/trade/accounts/QVPositionModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The columns of a positions list: the catalogue of identifiers and titles, the default set of a
// stock list (trade types 0-2) and of the futures list (3), which saved layout a list takes, the
// layout record it reports, the text and colour of every cell and the local sorting of stock
// lists. Widget-free; the list view draws what these answer. Main thread only (the texts read
// the shared number rules).
namespace qv::positions {

struct Column {
    QString identifier;
    QString title; // localised
    double width = 0;
};

// The catalogue title key (simplified Chinese) of an identifier; empty when it is not listed.
QString titleKey(const QString& identifier);
// The localised title; "%@(HKD)" titles filled.
QString columnTitle(const QString& identifier);
bool isFuturesList(int tradeType);
// The default columns of a list kind, in display order.
QList<Column> defaultColumns(int tradeType);
// The titles of identifiers: a first entry that is empty or "0" is dropped; identifiers without
// a title add nothing, so the result may be shorter.
QStringList screenListTitArray(const QStringList& identifiers);
// The layout a list shows: the saved one when it has exactly as many columns as the default
// set, every one from the catalogue and (futures) "currency" among them; else the default set.
// Widths are kept as saved (the grid takes their whole part). A stock layout saved in the order
// the stock set first had, never rearranged, takes the present order with its saved widths.
QList<Column> chooseLayout(int tradeType, const QStringList& savedIdentifiers, const QList<double>& savedWidths);
// The fast trade window's saved layout of the positions list (element 0 of the preference
// value): identifiers and widths in order.
void fastWindowLayout(const QVariant& preference, QStringList& identifiers, QList<double>& widths);
// The preference key of the fast trade window's layouts of a list kind.
QString fastWindowLayoutKey(int tradeType, int markType);
// {"extraInfo": "a,b,c", "cloumWidth": "100.00,110.00,70.00"}; both empty without columns.
QVariantMap userBehaviorInfo(const QList<std::pair<QString, double>>& columns);
// The whole-number width and the width bounds of a column saved at w: (w - 20, w + 100).
inline double minWidthFor(double w) { return w - 20; }
inline double maxWidthFor(double w) { return w + 100; }
// The widths of columns that share room: each its full width where the room holds them all;
// else each its natural width (what its title and widest value need) and the spare room shared
// alike, none beyond its full width; the natural widths when even they do not fit (the list
// then scrolls sideways). `full` is at least `natural`, column by column.
QList<double> shareRoom(double room, const QList<double>& natural, const QList<double>& full);
// What a trader reads of a holding without scrolling: code, name, the held quantity, the price,
// the market value and the P/L of the day and in all (futures: code, name, price, quantity and
// the unrealised P/L).
bool isMustShow(const QString& identifier, int tradeType);
// Widths (in list order) after a narrow list gave its code and name columns less where the
// columns up to the last one a trader must read would not fit otherwise: each of the two narrows
// in proportion to what it has over its floor (kCodeFloor, kNameFloor), never below it; a name
// it cuts ends in an ellipsis. A code is never cut (a cut code reads as another security's): the
// code column's floor is at least what its widest code needs (of a US option's code, what
// codeLeast keeps whole), `needs` (in list order; a column
// without an entry needs nothing beyond its floor). `resizable` marks the columns this may
// narrow (those the user did not size). Where even the floors leave the last must-read column
// cut (English titles are long), the two narrow further the same way down to what their header
// titles need whole, `titles` (in list order), the code never below its codes' need and the name
// never below kNameLeast, where that brings the last must-read column into sight (else they keep
// their floors: the list scrolls to it either way).
inline constexpr double kCodeFloor = 64;
inline constexpr double kNameFloor = 80;
inline constexpr double kNameLeast = 48;
QList<double> fitMustShow(double room, const QStringList& identifiers, const QList<double>& widths,
                          const QList<bool>& resizable, int tradeType, const QList<double>& needs = {},
                          const QList<double>& titles = {});
// Left-aligned columns (codes, names and the futures "@" pairs); the rest are right-aligned.
bool isLeftAligned(const QString& identifier);

// What a cell needs besides its row.
struct CellContext {
    int tradeType = 0;
    bool isPosiPrice = true;     // cost columns on keepCostPrice
    bool showTodayProfit = true; // today's P/L may be shown
    QString unifiedAssets;       // the account total of the position ratio
};
struct Cell {
    QString text;
    QString colorName; // a kTheme_ name
    bool valid = true; // false: an identifier outside the catalogue
};
Cell cell(const QVPositionModel& row, const QString& identifier, const CellContext& context);
// What of a row's code cell must read whole however narrow the list: a US option's root ("AAPL"
// of "AAPL 270115 C 185.00": a narrow list cuts the rest after a whole word, with "…", the name
// beside it naming the contract too); any other code is never cut, so all of it.
QString codeLeast(const QVPositionModel& row);

// Helpers of the cell texts.
// The field when it is a non-empty text, else "--".
QString unempty(const QString& text);
// Decimal grouping with n decimals ("--" unchanged, unreadable text reads 0).
QString addPercentile(const QString& text, int decimals);
// The cell of the position ratio: "0", "<0.01%", ">-0.01%" or "12.35%".
QString positionRatioCell(const QString& marketValue, const QString& lastPrice, const QString& unifiedAssets);
// kTheme_main_rise / fall / stop by the sign of a value.
QString signColorName(double value);

// Sorting of stock lists: never by these three.
bool isUnsortable(const QString& identifier);
// The rows in the order of key (ascending exactly when order is "ASC"); futures lists, an empty
// or unsortable key keep the given order. "incomeRatio" sorts by marketValueRate, codes and
// names as text, everything else by value.
QList<QVPositionModel> sortRows(const QList<QVPositionModel>& rows, const QString& key, const QString& order,
                                int tradeType);

} // namespace qv::positions

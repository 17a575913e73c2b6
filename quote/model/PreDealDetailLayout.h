#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QVariant>

// The arithmetic of the full tick page that needs no widget: the newspaper grid (rows per column,
// columns for the ticks and the width, where a tick stands), the automatic scroll to the newest
// column, older pages when the user scrolls back, the in-flight rule of the page requests, the
// redraw interval, where a tick cell draws its parts, the legend of the big-trade colours and the
// count format of the deal statistics. Pure functions; quote/ticks calls them.
namespace qv::ticks {

inline constexpr double kDetailColumnWidth = 190;
inline constexpr double kDetailRowHeight = 20;
inline constexpr double kDetailHeaderHeight = 18;
// The view follows the newest column while it ends this close to the content's right end.
inline constexpr double kDetailAtEndSlack = 57;
// Scrolled back to this horizontal offset or less, the page asks for an older page.
inline constexpr double kDetailOlderPageOffset = 380;
// An unanswered page request blocks the next one this long.
inline constexpr double kDetailRequestTimeout = 2.0;

// Rows per column: floor((grid height - header height) / 20), never negative.
int detailRowCount(double gridHeight, double headerHeight = kDetailHeaderHeight);
// ceil(ticks / rows): the columns the ticks fill (0 without rows).
int detailFilledColumns(qsizetype ticks, int rows);
// The whole columns the tick area shows: floor(width / 190), at least one.
int detailVisibleColumns(double areaWidth);
// The width of a column: the area's width shared by its whole columns (190 at least), so that
// the view scrolled to the newest column shows every column whole.
double detailColumnWidth(double areaWidth);
// The grid's columns: max(filled, visible), so it never has fewer than fill its width.
int detailColumnCount(qsizetype ticks, int rows, double areaWidth);
// The ticks fill at least the visible columns.
bool detailNeedScroll(qsizetype ticks, int rows, double areaWidth);
// Oldest tick top-left, down each column: column x rows + row.
inline qsizetype detailTickIndex(qint64 column, qint64 row, int rows) { return qsizetype(column * rows + row); }
// Column and row of a tick index (rows > 0).
inline qint64 detailColumnOfTick(qsizetype index, int rows) { return rows > 0 ? qint64(index / rows) : 0; }
inline qint64 detailRowOfTick(qsizetype index, int rows) { return rows > 0 ? qint64(index % rows) : 0; }
// The visible part ends within 57 points of the content's right end.
bool detailViewAtEnd(double contentWidth, double visibleX, double visibleWidth);
// After an older page of n ticks: ceil(n / rows) - 1 keeps the ticks seen before near the left
// edge; -1 (nothing to scroll to) for an empty page or no rows.
qint64 detailOlderPageColumn(qsizetype n, int rows);
// Whether a scroll to offsetX asks for an older page.
bool detailOlderPageDue(double offsetX, bool firstPageArrived, bool programmaticScroll);
// A page request is in flight while unanswered and younger than 2 s.
bool detailRequestInFlight(const QDateTime& lastReqDate, const QDateTime& now, bool answered);
// Redraws of the page at most once per max(pushFrequencyNum, 0.4) s.
double detailRedrawInterval(double pushFrequencyNum);
// The price highlight matches the price text exactly ("12.50" is not "12.5").
inline bool detailPriceHighlighted(bool on, const QString& equalPrice, const QString& price)
{
    return on && price == equalPrice;
}

// Where a tick cell draws its parts in a row frame. The layout is fixed for a 190-point column:
// a type code of two or more characters narrows the time and widens the code.
struct DetailCellLayout {
    QRectF time, type, price, quantity, icon;
    double priceFontSize = 12;
};
// typeLength: characters of the type code; priceLength: of the price text (0: none drawn);
// quantityWidth: the measured width of the quantity text at priceFontSize.
DetailCellLayout detailCellLayout(const QRectF& frame, qsizetype typeLength, qsizetype priceLength,
                                  double quantityWidth);
// The header's three titles: time, price and quantity (the last ends 4 points before the
// column's right edge; quantityTitleWidth is its measured width).
struct DetailHeaderLayout {
    QRectF time, price, quantity;
};
DetailHeaderLayout detailHeaderLayout(const QRectF& frame, double quantityTitleWidth);

// The legend of the big-trade colours for the stored settings and the security type, localised.
// measure and threshold fill its template.
struct DetailLegend {
    QString measure, threshold, text;
};
DetailLegend detailLegend(const QVariant& settings, qint64 stockType);

// The deal statistics' count text: up to 9,999 in magnitude the leading integer itself, above
// that four significant figures with the interface language's unit.
QString dealsCountText(const QString& text);

} // namespace qv::ticks

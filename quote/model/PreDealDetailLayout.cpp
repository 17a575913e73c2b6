/*
 * Turns the sizes, tick counts and scroll positions of the full tick page into rows, columns and
 * rectangles, and builds the legend and count texts. The grid functions build on each other: the
 * row count taken from the heights gives the filled columns, and these are compared with the
 * visible columns to get the column count and the need to scroll. Nothing is stored between calls,
 * so a caller must pass the same row count and width to functions whose results it combines.
 */
#include "quote/model/PreDealDetailLayout.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/TextNumber.h"
#include "quote/model/PerTradeRules.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace qv::ticks {

int detailRowCount(double gridHeight, double headerHeight)
{
    // A height of 618 with the 18-point header gives 600 / 20 = 30 rows; a grid lower than its
    // header gives a negative quotient, returned as 0.
    const double rows = std::floor((gridHeight - headerHeight) / kDetailRowHeight);
    return rows > 0 ? int(rows) : 0;
}

int detailFilledColumns(qsizetype ticks, int rows)
{
    if (rows <= 0 || ticks <= 0)
        return 0;
    // 61 ticks in 30 rows give 2.03, so 3 columns, the last holding a single tick.
    return int(std::ceil(double(ticks) / double(rows)));
}

int detailVisibleColumns(double areaWidth)
{
    // The negated comparison catches NaN as well as zero and negative widths.
    if (!(areaWidth > 0))
        return 0;
    return std::max(1, int(std::floor(areaWidth / kDetailColumnWidth)));
}

double detailColumnWidth(double areaWidth)
{
    // This guard keeps the divisor below at 1 or more. A width of 500 holds 2 whole columns, so
    // each becomes 250 wide.
    if (!(areaWidth >= kDetailColumnWidth))
        return kDetailColumnWidth;
    return areaWidth / detailVisibleColumns(areaWidth);
}

int detailColumnCount(qsizetype ticks, int rows, double areaWidth)
{
    return std::max(detailFilledColumns(ticks, rows), detailVisibleColumns(areaWidth));
}

bool detailNeedScroll(qsizetype ticks, int rows, double areaWidth)
{
    return detailFilledColumns(ticks, rows) >= detailVisibleColumns(areaWidth);
}

bool detailViewAtEnd(double contentWidth, double visibleX, double visibleWidth)
{
    return contentWidth - (visibleX + visibleWidth) <= kDetailAtEndSlack;
}

qint64 detailOlderPageColumn(qsizetype n, int rows)
{
    if (n <= 0 || rows <= 0)
        return -1;
    // With 61 older ticks in 30 rows the result is 2: the tick that was first now has index 61 and
    // stands in column 2, row 1.
    return qint64(std::ceil(double(n) / double(rows))) - 1;
}

bool detailOlderPageDue(double offsetX, bool firstPageArrived, bool programmaticScroll)
{
    // The page's own scrolls must not count: placing the view near the left edge after an older
    // page could otherwise ask for the next one at once.
    return firstPageArrived && !programmaticScroll && offsetX <= kDetailOlderPageOffset;
}

bool detailRequestInFlight(const QDateTime& lastReqDate, const QDateTime& now, bool answered)
{
    if (answered || !lastReqDate.isValid())
        return false;
    return double(lastReqDate.msecsTo(now)) / 1000.0 < kDetailRequestTimeout;
}

double detailRedrawInterval(double pushFrequencyNum)
{
    return std::max(pushFrequencyNum, 0.4);
}

DetailCellLayout detailCellLayout(const QRectF& frame, qsizetype typeLength, qsizetype priceLength,
                                  double quantityWidth)
{
    // Whole points, rounded in single precision as the row frames come.
    const double x0 = std::round(float(frame.x()));
    const double y0 = std::round(float(frame.y()));
    const double h = std::round(float(frame.height()));
    const bool wideType = typeLength >= 2;
    // Time, code and gap total 77 for a wide code (56 + 18 + 3) and 74 otherwise (60 + 10 + 4), so
    // the price starts 81 or 78 points in; the header's price title uses 78.
    const double tw = wideType ? 56 : 60;
    const double yw = wideType ? 18 : 10;
    const double g = wideType ? 3 : 4;
    DetailCellLayout l;
    l.time = QRectF(x0 + 4, y0 + (h - 17) / 2, tw, 17);
    l.type = QRectF(x0 + tw + g, y0 + (h - 17) / 2, yw, 17);
    const double s = priceLength > 0 ? tickPriceFontSize(priceLength) : 12;
    l.priceFontSize = s;
    l.price = QRectF(x0 + 4 + tw + yw + g, y0 + (h - (s + 5)) / 2, 71, s + 5);
    // The quantity ends at one right edge whatever its length; the gap does not enter it.
    l.quantity = QRectF(x0 + 4 + tw + yw + 71 + 30 - quantityWidth, y0 + (h - (s + 5)) / 2, quantityWidth, s + 5);
    l.icon = QRectF(x0 + 4 + tw + yw + 71 + 32, y0 + (h - 10) / 2, 10, 10);
    return l;
}

DetailHeaderLayout detailHeaderLayout(const QRectF& frame, double quantityTitleWidth)
{
    const double y = frame.y() + (frame.height() - 17) / 2;
    DetailHeaderLayout l;
    l.time = QRectF(frame.x() + 4, y, 60, 17);
    l.price = QRectF(frame.x() + 78, y, 71, 17);
    // Fixed for the 190-point column, not the frame's width.
    l.quantity = QRectF(frame.x() + 186 - quantityTitleWidth, y, 50, 17);
    return l;
}

namespace {

// The amount threshold the user typed in 万: as typed in Chinese, the same amount in K or M in
// English.
QString thresholdText(const QString& count)
{
    if (qv::units::chineseUnits())
        return count + QVLocalizedString("万");
    const qsizetype dot = count.indexOf(u'.');
    // "12.5" gives 1 decimal and "150" gives 0.
    const int decimals = dot < 0 ? 0 : int(count.size() - dot - 1);
    return qv::units::figureText(textDoubleValue(count), 1e4, "万", decimals);
}

} // namespace

DetailLegend detailLegend(const QVariant& settings, qint64 stockType)
{
    // Anything but a non-empty map counts as type 3, the default isBigTrade documents, so the
    // legend matches the colours.
    const QVariantMap map = settings.typeId() == QMetaType::QVariantMap ? settings.toMap() : QVariantMap();
    const int type = map.isEmpty() ? 3 : textIntValue(map.value(QStringLiteral("type")).toString());
    const QString count = map.value(QStringLiteral("count")).toString();
    DetailLegend legend;
    switch (type) {
    case 1:
        legend.measure = QVLocalizedString("成交额");
        legend.threshold = thresholdText(count);
        break;
    case 2:
        legend.measure = QVLocalizedString("成交量");
        legend.threshold = count + QVLocalizedString("股");
        break;
    case 3:
        legend.measure = QVLocalizedString("成交量");
        legend.threshold = (stockType == 2 || stockType == 3) ? QVLocalizedString("10倍近3个交易日的平均每笔成交量")
                                                             : QVLocalizedString("10倍近1个月的平均每笔成交量");
        break;
    default:
        legend.measure = QVLocalizedString("成交额");
        legend.threshold = QVLocalizedString("100万");
        break;
    }
    legend.text = QVLocalizedString("青色和紫色的数量分别表示%@大于等于%@的内外盘分时成交");
    // The template's two places, filled in order.
    const qsizetype first = legend.text.indexOf(QStringLiteral("%@"));
    if (first >= 0)
        legend.text.replace(first, 2, legend.measure);
    // The search resumes behind the inserted measure, so that text cannot be taken for the second
    // place.
    const qsizetype second = legend.text.indexOf(QStringLiteral("%@"), first >= 0 ? first + legend.measure.size() : 0);
    if (second >= 0)
        legend.text.replace(second, 2, legend.threshold);
    return legend;
}

QString dealsCountText(const QString& text)
{
    // The leading integer part (an optional sign and digits) decides.
    const qint64 lead = textLongLongValue(text);
    // The fraction is dropped here: "9999.7" gives "9999", while "10000" goes on to the unit
    // format.
    if (lead >= -9999 && lead <= 9999)
        return QString::number(lead);
    return KLineCommon::fourSignificantFigures(static_cast<long double>(textDoubleValue(text)));
}

} // namespace qv::ticks

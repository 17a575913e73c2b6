/*
 * Maps prices to x and values to y on an options chart by linear scales inside fixed margins, and
 * works out where tips, titles and curve pieces go. Values grow upwards from kBottom, so the
 * smallest value lies at kBottom and the largest at the height less kTopInset. Both scales divide
 * by their range, so the minimum and maximum must differ before a point is mapped. The static
 * helpers need no chart and work on their arguments alone.
 */
#include "analysis/model/options/QVOptChartGeometry.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/trade/rules/QVDealCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

QVOptChartGeometry::QVOptChartGeometry(const QSizeF& size, double minPrice, double maxPrice, double minValue,
                                       double maxValue)
    : m_size(size), m_minPrice(minPrice), m_maxPrice(maxPrice), m_minValue(minValue), m_maxValue(maxValue)
{
}

double QVOptChartGeometry::xOfPrice(double price) const
{
    return (price - m_minPrice) * (width() - kLeft - kRightInset) / (m_maxPrice - m_minPrice) + kLeft;
}

double QVOptChartGeometry::yOfValue(double value) const
{
    return (value - m_minValue) * (height() - kBottom - kTopInset) / (m_maxValue - m_minValue) + kBottom;
}

// The y from which profit and loss are measured. If all values are above zero it is the bottom of
// the plot, if all are below zero it is the top. Otherwise it equals yOfValue(0): with values from
// -50 to 150 it lies a quarter of the way up.
double QVOptChartGeometry::zeroBaseline() const
{
    if (m_minValue > 0 || !canMapValues())
        return kBottom;
    if (m_maxValue < 0)
        return plotTop();
    return std::fabs(m_minValue) * (height() - kBottom - kTopInset) / (m_maxValue - m_minValue) + kBottom;
}

double QVOptChartGeometry::divisionX(int k, int parts) const
{
    return (width() - kLeft - kRightInset) / parts * k + kLeft;
}

// Division 0 is the lowest price and division parts the highest: from 10 to 20 in 4 parts, k = 1
// gives 12.5. The product is a double before it is divided, so no fraction is lost.
double QVOptChartGeometry::divisionPrice(int k, int parts) const
{
    return m_minPrice + k * (m_maxPrice - m_minPrice) / parts;
}

bool QVOptChartGeometry::keepsPoint(const QPointF& p) const
{
    if (std::isnan(p.y()) || p.y() < 0)
        return false;
    // Whole parts compared, as 32-bit integers (a huge y is no longer a number there either).
    const double whole = std::trunc(p.y());
    // Tested before the conversion below, because converting a double outside the 32-bit range is
    // undefined. This also drops infinity.
    if (whole > double(std::numeric_limits<qint32>::max()))
        return false;
    // With a height of 200.5, a y of 200.9 is kept and 201 is dropped.
    return qint32(whole) <= qint32(std::trunc(height()));
}

// Centres a tip of width w on x and pushes it back inside the plot. A tip 80 wide whose x is 30
// right of kLeft would stick out by 10, so it starts at kLeft.
double QVOptChartGeometry::tipLeft(double x, double w) const
{
    if (w / 2 > x - kLeft)
        return kLeft;
    if (x + w / 2 > plotRight())
        return plotRight() - w;
    return x - w / 2;
}

double QVOptChartGeometry::probStripLeft(double x, double stripWidth) const
{
    const double half = stripWidth / 2;
    if (x - half < kLeft)
        return kLeft;
    if (x + half > plotRight())
        return plotRight() - stripWidth;
    return x - half;
}

int QVOptChartGeometry::titleTop(int titleHeight)
{
    // The title sits at 12, moves up when it is too tall for the top inset, and stops at 0.
    return std::max(0, std::min(12, int(kTopInset) - titleHeight));
}

int QVOptChartGeometry::nearestIndex(int count, const std::function<double(int)>& xAt, double x)
{
    if (count <= 0)
        return -1;
    int best = 0;
    double bestDistance = std::fabs(xAt(0) - x);
    for (int i = 1; i < count; ++i) {
        const double d = std::fabs(xAt(i) - x);
        // Strictly nearer, so a tie keeps the lower index: for points at 10 and 20, x = 15 gives
        // index 0.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Cuts the curve at its break-even points. With 5 points and a break at 2 the pieces are 0-1-2 and
// 2-3-4; the shared point keeps the drawn line joined. The callback is asked twice for each index
// and must answer the same both times.
QList<QList<int>> QVOptChartGeometry::segments(int count, const std::function<bool(int)>& isBreakEven)
{
    int flagged = 0;
    for (int i = 0; i < count; ++i)
        flagged += isBreakEven(i) ? 1 : 0;
    QList<QList<int>> result(flagged + 1);
    int current = 0;
    for (int i = 0; i < count; ++i) {
        result[current].append(i);
        if (isBreakEven(i)) {
            ++current;
            if (current < result.size())
                result[current].append(i);
        }
    }
    return result;
}

QString QVOptChartGeometry::priceTipText(double price, double percent)
{
    return QString::asprintf("%.2f (%.2f%%)", price, percent);
}

double QVOptChartGeometry::percentFrom(double price, double last)
{
    // Without a usable last price there is no percentage, and 0 is returned instead of dividing by
    // zero.
    if (last == 0 || !std::isfinite(last))
        return 0;
    return (price - last) / last * 100;
}

double QVOptChartGeometry::percentFromAtSinglePrecision(double price, double last)
{
    if (QVDealCommon::decimalNumber(price, last) == 0)
        return 0;
    return percentFrom(price, last);
}

double QVOptChartGeometry::lastPriceValue(const QString& lastPrice)
{
    const float value = float(qv::textDoubleValue(lastPrice));
    // A number too large for single precision becomes infinite and is returned as 0, which
    // percentFrom() then treats as no last price.
    return std::isfinite(value) ? double(value) : 0.0;
}

QString QVOptChartGeometry::profitLabel(double value)
{
    if (!std::isfinite(value))
        return QString();
    const double magnitude = std::trunc(std::fabs(value));
    // Values near the 64-bit limit are capped, because converting a larger double is undefined.
    const qint64 whole = magnitude >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(magnitude);
    const QString text = CommonTools::convertUnitNumberToString(whole);
    // The unit text is made from the magnitude and the sign put in front afterwards, so -1234.7 is
    // formatted as 1234 with a leading "-".
    return value < 0 ? QStringLiteral("-") + text : text;
}

/*
 * Turns the skew curves' shown points into axis ranges, point positions and labels, and turns
 * pointer positions back into values. The order matters: filtrateDrawData chooses the points,
 * caculateChartDataOnCoordinate takes the ranges and the sorted x values from them, and
 * caculatePointsInCoord derives the pixel scales for a view size. The position and pointer lookups
 * then use those stored scales, so they need both steps done with the same coordType they are
 * given. Value 1 selects the linear delta axis, any other value the slotted strike axis.
 */
#include "analysis/model/volatility/QVVolatiSkeChartGeometry.h"

#include <QSet>

#include <algorithm>
#include <cmath>


void QVVolatiSkeChartGeometry::caculateChartDataOnCoordinate(const QList<QVOptVolatiSkeModelPtr>& curves,
                                                            unsigned coordType)
{
    // The minima start from the first curve's first point, or from 0 when that curve is empty,
    // while the maxima start from 0. Deltas of -0.9 and -0.2 therefore give a range from -0.9 to
    // 0.
    double minX = 0, minVo = 0, maxX = 0, maxVo = 0;
    if (!curves.isEmpty() && curves.first() && !curves.first()->drawArr.isEmpty()) {
        minX = QVVolatiSkeCurves::floatValue(curves.first()->drawArr.first()->pointX);
        minVo = QVVolatiSkeCurves::floatValue(curves.first()->drawArr.first()->impliedVix);
    }
    QSet<QString> xs;
    for (const QVOptVolatiSkeModelPtr& curve : curves) {
        if (!curve)
            continue;
        for (const QVOptVolatiSkeVoPtr& vo : std::as_const(curve->drawArr)) {
            const double x = QVVolatiSkeCurves::floatValue(vo->pointX), v = QVVolatiSkeCurves::floatValue(vo->impliedVix);
            maxX = std::max(maxX, x);
            maxVo = std::max(maxVo, v);
            minX = std::min(minX, x);
            minVo = std::min(minVo, v);
            // Values are told apart by their text. Strikes are all written with "%.2f", so the
            // same strike on several curves shares one entry and one slot.
            xs.insert(vo->pointX);
        }
    }
    // Returning here also keeps the middle lookup below from indexing an empty list.
    if (xs.isEmpty()) {
        m_pointXValueArr.clear();
        m_locationDict.clear();
        return;
    }
    m_pointXValueArr = QStringList(xs.cbegin(), xs.cend());
    // The set has no defined order. Equal numbers written differently are ordered by text, so the
    // slots come out the same each time.
    std::sort(m_pointXValueArr.begin(), m_pointXValueArr.end(), [](const QString& a, const QString& b) {
        const double x = QVVolatiSkeCurves::floatValue(a), y = QVVolatiSkeCurves::floatValue(b);
        return x != y ? x < y : a < b;
    });
    m_locationDict.clear();
    for (qsizetype i = 0; i < m_pointXValueArr.size(); ++i)
        m_locationDict.insert(m_pointXValueArr[i], i);
    m_minX = minX;
    m_maxX = maxX;
    m_minVo = minVo;
    m_maxVo = maxVo;
    // The delta axis takes the arithmetic middle, which need not be a point: 0.1 and 0.9 give
    // "0.500". The strike axis takes an existing strike, the lower of the two middle ones for an
    // even count: index 1 of four, index 2 of five.
    m_middleX = coordType == 1 ? QString::asprintf("%.3f", (minX + maxX) * 0.5)
                               : m_pointXValueArr[(m_pointXValueArr.size() - 1) / 2];
}

void QVVolatiSkeChartGeometry::clearData()
{
    m_minVo = m_maxVo = m_minX = m_maxX = 0;
    m_middleX.clear();
}

void QVVolatiSkeChartGeometry::caculatePointsInCoord(const QList<QVOptVolatiSkeModelPtr>& curves, const QSizeF& size,
                                                    unsigned coordType)
{
    if (curves.isEmpty() || (size.width() == 0 && size.height() == 0))
        return;
    const double plotW = size.width() - kLeft - kRightInset, plotH = size.height() - kBottom - kTopInset;
    // A range without extent gets scale 0, which avoids a division by zero and puts all points on
    // the plot's bottom line.
    m_perVoH = m_maxVo != m_minVo ? plotH / (m_maxVo - m_minVo) : 0;
    if (coordType == 1)
        m_perPriceW = m_maxX != m_minX ? plotW / (m_maxX - m_minX) : 0;
    else
        m_perPriceW = m_maxX != m_minX && !m_pointXValueArr.isEmpty() ? plotW / double(m_pointXValueArr.size()) : 0;
    for (const QVOptVolatiSkeModelPtr& curve : curves) {
        if (!curve)
            continue;
        // One place is added per point of drawArr, so both lists can be read with the same index.
        QList<QPointF> points;
        points.reserve(curve->drawArr.size());
        for (const QVOptVolatiSkeVoPtr& vo : std::as_const(curve->drawArr))
            points.append(QPointF(xOfValue(vo->pointX, coordType),
                                  (QVVolatiSkeCurves::floatValue(vo->impliedVix) - m_minVo) * m_perVoH + kBottom));
        curve->pointArray = points;
    }
}

double QVVolatiSkeChartGeometry::xOfValue(const QString& value, unsigned coordType) const
{
    if (coordType == 1)
        return (m_maxX - QVVolatiSkeCurves::floatValue(value)) * m_perPriceW + kLeft;
    const qsizetype idx = indexOf(value);
    if (idx < 0)
        return std::nan("");
    return double(idx) * m_perPriceW + kLeft;
}

std::optional<double> QVVolatiSkeChartGeometry::middleLineX(unsigned coordType) const
{
    if (m_middleX.isEmpty())
        return std::nullopt;
    // Measured from the minimum although the axis is reversed: the middle is equally far from both
    // ends, so the place is the same.
    if (coordType == 1)
        return (QVVolatiSkeCurves::floatValue(m_middleX) - m_minX) * m_perPriceW + kLeft;
    const double x = xOfValue(m_middleX, coordType);
    if (std::isnan(x))
        return std::nullopt;
    return x;
}

std::optional<double> QVVolatiSkeChartGeometry::lastPriceX(const QString& lastPrice, unsigned skeType,
                                                          unsigned coordType) const
{
    if (lastPrice.isEmpty())
        return std::nullopt;
    // On the delta axis the price only has to be present; its number plays no part in the marker's
    // place.
    if (coordType == 1) {
        const double d = skeType == 1 ? 0.5 : -0.5;
        if (m_minX <= d && d <= m_maxX)
            return (m_maxX - d) * m_perPriceW + kLeft;
        return std::nullopt;
    }
    const qsizetype exact = indexOf(lastPrice);
    if (exact >= 0)
        return double(exact) * m_perPriceW + kLeft;
    // Between two strikes the marker moves in proportion to the price, within a slot whose width
    // ignores the values. For 104 between 100 at index 2 and 110, with slots of 100, x is 2 * 100
    // + 53 + 4 * 100 / 10 = 293. The strict comparisons also guarantee that q - p is above 0.
    const double l = QVVolatiSkeCurves::floatValue(lastPrice);
    for (qsizetype i = 0; i + 1 < m_pointXValueArr.size(); ++i) {
        const double p = QVVolatiSkeCurves::floatValue(m_pointXValueArr[i]), q = QVVolatiSkeCurves::floatValue(m_pointXValueArr[i + 1]);
        if (p < l && l < q)
            return double(i) * m_perPriceW + kLeft + (l - p) * m_perPriceW / (q - p);
    }
    return std::nullopt;
}

QStringList QVVolatiSkeChartGeometry::volatilityLabels() const
{
    QStringList out;
    if (m_pointXValueArr.isEmpty() || m_maxVo - m_minVo < 0)
        return out;
    // A range of 20 to 30 gives 20.00%, 22.50%, 25.00%, 27.50% and 30.00%; a single volatility
    // gives the same label five times.
    for (int i = 0; i < 5; ++i)
        out << QString::asprintf("%.2f%%", m_minVo + i * (m_maxVo - m_minVo) / 4);
    return out;
}

std::pair<QString, QString> QVVolatiSkeChartGeometry::xEndLabels(unsigned coordType) const
{
    // The axis is reversed, so the maximum is the left label. Signs are dropped: a minimum of -0.8
    // reads "0.800" at the right.
    if (coordType == 1)
        return {QString::asprintf("%.3f", std::fabs(m_maxX)), QString::asprintf("%.3f", std::fabs(m_minX))};
    return {QString::asprintf("%.2f", m_minX), QString::asprintf("%.2f", m_maxX)};
}

QString QVVolatiSkeChartGeometry::middleLabel(unsigned coordType) const
{
    const double v = QVVolatiSkeCurves::floatValue(m_middleX);
    return QString::asprintf("%.3f", coordType == 1 ? std::fabs(v) : v);
}

QString QVVolatiSkeChartGeometry::searchPointInfoWithCurrentX(double px, unsigned coordType) const
{
    if (coordType == 1) {
        // Reverses xOfValue, then looks for the nearest x value. The search starts from the
        // distance to 0, so a value is taken only when it is nearer to the pointer than 0 is;
        // otherwise the result is empty.
        const double v = m_maxX - (px - kLeft) / m_perPriceW;
        QString best;
        double bestDistance = std::fabs(v);
        for (const QString& x : m_pointXValueArr) {
            const double d = std::fabs(v - QVVolatiSkeCurves::floatValue(x));
            if (d < bestDistance) {
                best = x;
                bestDistance = d;
            }
        }
        return best;
    }
    // Each strike answers for half a slot on both sides, ends excluded: with slots of 100 the
    // strike at 153 is found between 103 and 203.
    for (qsizetype i = 0; i < m_pointXValueArr.size(); ++i)
        if (std::fabs(double(i) * m_perPriceW + kLeft - px) < m_perPriceW * 0.5)
            return m_pointXValueArr[i];
    return QString();
}

QString QVVolatiSkeChartGeometry::volatilityTextAt(double py, unsigned coordType) const
{
    // With one volatility in all there is no scale: the crosshair reads that one.
    const double v = m_perVoH != 0 ? (py - kBottom) / m_perVoH + m_minVo : m_minVo;
    return QString::asprintf(coordType == 1 ? "%.3f%%" : "%.2f%%", v);
}

double QVVolatiSkeChartGeometry::boxLeft(double px, double width, double boxWidth, double currentLeft)
{
    // Between the two limits the box keeps its side, so it doesn't jump with small pointer moves.
    // For a view of 468 and a box of 120, a pointer left of 173 puts it at 333, one right of 348
    // puts it at 53.
    if (px < kLeft + boxWidth)
        return width - kRightInset - boxWidth;
    if (px > width - boxWidth)
        return kLeft;
    return currentLeft;
}

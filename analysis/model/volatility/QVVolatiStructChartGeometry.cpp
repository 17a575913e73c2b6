/*
 * Lays out volatility lines over a shared axis of expiry dates and reads pointer positions back
 * into dates and volatilities. caculateChartDataOnCoordinate comes first: it collects the range
 * and the sorted dates of all lines and gives each line a lookup by date. caculatePointsInCoord
 * then stores the plot width and the scales that slotX, the labels and the pointer search depend
 * on, so it has to run again after new data or a new size. Heights are counted upward from the
 * view's bottom.
 */
#include "analysis/model/volatility/QVVolatiStructChartGeometry.h"

#include "core/common/TextNumber.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

double vixValue(const QString& text)
{
    return double(float(qv::textDoubleValue(text)));
}

} // namespace

void QVVolatiStructChartGeometry::caculateChartDataOnCoordinate(const QList<QVVolatiStructPriceModelPtr>& lines)
{
    // The maximum starts from 0 and the minimum from the first line's first point, so the minimum
    // is 0 or lower only if the data, or an empty first line, makes it so.
    double minVo = 0, maxVo = 0;
    if (!lines.isEmpty() && lines.first() && !lines.first()->dayArray.isEmpty())
        minVo = vixValue(lines.first()->dayArray.first()->impliedVix);
    QSet<QString> dates;
    for (const QVVolatiStructPriceModelPtr& line : lines) {
        if (!line)
            continue;
        QHash<QString, QVVolatiStructDayModelPtr> map;
        for (const QVVolatiStructDayModelPtr& day : std::as_const(line->dayArray)) {
            const double v = vixValue(day->impliedVix);
            maxVo = std::max(v, maxVo);
            minVo = std::min(minVo, v);
            // A point without a date counts for the scale only.
            if (day->expireDate.isEmpty())
                continue;
            dates.insert(day->expireDate);
            // Of several points with one date the last replaces the others in the lookup, and so
            // is the one drawn; all of them still count for the scale.
            map.insert(day->expireDate, day);
        }
        line->dayMap = map;
    }
    m_minVo = minVo;
    m_maxVo = maxVo;
    m_expireArr = QStringList(dates.cbegin(), dates.cend());
    // The set is unordered and the sort compares text, so the dates come out in time order only
    // when written year first with leading zeros.
    std::sort(m_expireArr.begin(), m_expireArr.end());
}

void QVVolatiStructChartGeometry::cleanData()
{
    // With both limits equal, volatilityTextAt answers "--" until new data is taken in.
    m_maxVo = m_minVo = 0;
    m_expireArr.clear();
}

void QVVolatiStructChartGeometry::caculatePointsInCoord(const QList<QVVolatiStructPriceModelPtr>& lines,
                                                       const QSizeF& size)
{
    if (size.width() == 0 || size.height() == 0)
        return;
    // Has to be set before the points are built, since slotX reads it for a single date. Several
    // dates are spread over the gaps between them: a plot of 400 with five dates puts them 100
    // apart, the first and last on its ends.
    m_plotWidth = size.width() - kLeft - kRightInset;
    m_perVoH = m_maxVo != m_minVo ? (size.height() - kBottom - kTopInset) / (m_maxVo - m_minVo) : 0;
    const qsizetype n = m_expireArr.size();
    // One date has no neighbour to measure a slot by: it takes the whole plot, centred.
    m_perDayW = n > 1 ? m_plotWidth / double(n - 1) : n == 1 ? m_plotWidth : 0;
    for (const QVVolatiStructPriceModelPtr& line : lines) {
        if (!line)
            continue;
        QList<QPointF> points;
        // A line without a point on some date skips it, so pointArray can be shorter than the date
        // list and its indexes are not date indexes.
        for (qsizetype j = 0; j < n; ++j)
            if (const QVVolatiStructDayModelPtr day = line->dayMap.value(m_expireArr[j]))
                points.append(QPointF(slotX(j), kBottom + (vixValue(day->impliedVix) - m_minVo) * m_perVoH));
        line->pointArray = points;
    }
}

double QVVolatiStructChartGeometry::slotX(qsizetype j) const
{
    if (m_expireArr.size() == 1)
        return kLeft + m_plotWidth / 2;
    return kLeft + double(j) * m_perDayW;
}

QList<std::pair<QString, double>> QVVolatiStructChartGeometry::volatilityLabels(double height) const
{
    QList<std::pair<QString, double>> out;
    if (m_maxVo - m_minVo < 0)
        return out;
    for (int i = 0; i < 5; ++i) {
        const double y = kBottom + i * (height - kBottom - kTopInset) / 4;
        // The lowest label stands on its grid line, the highest hangs below its own so that it
        // stays inside the plot, and the others start 7 below theirs.
        const double bottom = i == 0 ? y : i == 4 ? y - kLabelHeight : y - 7;
        out.append({QString::asprintf("%.2f%%", m_minVo + (m_maxVo - m_minVo) * 0.25 * i), bottom});
    }
    return out;
}

QList<std::pair<qsizetype, double>>
QVVolatiStructChartGeometry::dateLabelLefts(const std::function<double(const QString&)>& widthOf, double width) const
{
    QList<std::pair<qsizetype, double>> out;
    // A slot width of 0 would make the step below a division by zero.
    if (m_expireArr.isEmpty() || !(m_perDayW > 0))
        return out;
    // Labels are thinned until they are at least kLabelSpacing apart. If a slot is 0.4 of that
    // spacing, the step is ceil(2.5) = 3 and dates 0, 3, 6 and so on are labelled.
    const qsizetype step = m_perDayW >= kLabelSpacing ? 1 : qsizetype(std::ceil(kLabelSpacing / m_perDayW));
    for (qsizetype i = 0; i < m_expireArr.size(); i += step) {
        const double w = widthOf(m_expireArr[i]);
        double x = slotX(i) - w / 2;
        if (x < kLeft)
            x = kLeft;
        else if (x + w > width - kRightInset)
            x = width - kRightInset - w;
        out.append({i, x});
    }
    return out;
}

std::optional<QVVolatiStructChartGeometry::Snap> QVVolatiStructChartGeometry::searchPointInfoWithCurrentX(double x) const
{
    // A single date has the whole plot as its slot, so it is found up to half the plot's width to
    // either side. A pointer exactly halfway between two dates finds neither.
    for (qsizetype i = 0; i < m_expireArr.size(); ++i)
        if (std::fabs(slotX(i) - x) < m_perDayW / 2)
            return Snap{m_expireArr[i], i};
    return std::nullopt;
}

QString QVVolatiStructChartGeometry::volatilityTextAt(double y) const
{
    // Equal limits leave m_perVoH at 0, so this return also prevents the division below.
    if (m_maxVo == m_minVo)
        return QStringLiteral("--");
    return QString::asprintf("%.2f%%", m_minVo + (y - kBottom) / m_perVoH);
}

double QVVolatiStructChartGeometry::volatilityLabelY(double y, double height)
{
    // The label starts 7 below the pointer and is then kept between the plot's bottom and the
    // view's top.
    const double v = y - 7;
    if (v < kBottom)
        return kBottom;
    return std::min(v, height - kLabelHeight);
}

double QVVolatiStructChartGeometry::boxLeft(double lineX, double width, double currentLeft, double boxWidth)
{
    // The box goes to the side away from the line and, between the two limits, stays where it was,
    // which avoids flicker as the line moves.
    if (lineX <= kLeft + boxWidth)
        return width - kRightInset - boxWidth;
    if (lineX >= width - kRightInset - boxWidth)
        return kLeft;
    return currentLeft;
}

double QVVolatiStructChartGeometry::dateLabelLeft(double lineX, double w, double width)
{
    const double x = lineX - w / 2;
    if (x < kLeft)
        return kLeft;
    if (x > width - w)
        return width - kRightInset - w;
    return x;
}

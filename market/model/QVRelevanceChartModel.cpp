/*
 * Turns the price records of several securities into points on one shared percentage scale.
 * refreshData builds the series and their bases, changeMaxMinValue finds the widest rise and fall
 * among them, and reclaculatePoint places the points from those limits and the view size. A new
 * size repeats only the last step. Tags and date texts read the first series, while the
 * crosshair's pick and percentage read the last one.
 */
#include "market/model/QVRelevanceChartModel.h"

#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"

#include <cfloat>
#include <cmath>

namespace {

float relevanceFloat(const QString& text)
{
    return float(qv::textDoubleValue(text));
}

QString relevancePercentText(double value)
{
    return QString::asprintf("%.2f%%", value);
}

} // namespace

void QVRelevanceChartModel::refreshData(const EntityList& entities)
{
    m_series.clear();
    m_maxCount = 0;
    // Null entities are skipped, so a series index can be lower than the entity's index in the
    // given list.
    for (const EntityPtr& e : entities) {
        if (!e)
            continue;
        m_maxCount = std::max<qint64>(m_maxCount, e->records.size());
        Series s;
        s.obj = QVKlineTimeDrawObj::klineTimeDrawObjWithStock(e);
        // The base is the close before the first record, so percentages count from the start of
        // the period; the quote's previous close stands in only when there is no first record.
        if (!e->records.isEmpty() && e->records.first())
            s.obj->yClose = relevanceFloat(e->records.first()->yClose);
        else
            s.obj->yClose = e->stockModel ? relevanceFloat(e->stockModel->preClosePrice()) : 0.f;
        m_series.append(s);
    }
    // The limits must be ready first, because the points are scaled between them.
    changeMaxMinValue();
    reclaculatePoint();
}

bool QVRelevanceChartModel::setViewSize(const QSizeF& size)
{
    if (size == m_size)
        return false;
    m_size = size;
    reclaculatePoint();
    return true;
}

void QVRelevanceChartModel::changeMaxMinValue()
{
    // Both start just above 0, so the range always holds the base line.
    double rise = DBL_MIN, fall = DBL_MIN;
    // With base 10 and prices 9.5 to 11 the span is -5% to +10%; with base 200 and 180 to 210 it
    // is -10% to +5%. The common range is then -10% to +10%, giving limits 9 to 11 and 180 to 220,
    // so equal percentages lie at equal heights.
    for (Series& s : m_series) {
        const auto& e = s.obj->chartEntity;
        double hi = e->stockModel ? relevanceFloat(e->stockModel->highPrice()) : 0.f;
        double lo = e->stockModel ? relevanceFloat(e->stockModel->lowPrice()) : 0.f;
        // A low of 0 counts as missing; left in, it would pull the range down to -100%.
        if (lo == 0)
            lo = FLT_MAX;
        for (const auto& r : e->records) {
            // A placeholder record carries no price.
            if (!r || r->emptyRecord)
                continue;
            const double p = relevanceFloat(r->price);
            hi = std::max(hi, p);
            lo = std::min(lo, p);
        }
        s.obj->maxValue = hi;
        s.obj->minValue = lo;
        const double base = s.obj->yClose;
        double up = 0, down = 0;
        // A series without a base has no percentage; it adds 0 to the range and both its limits
        // end as 0.
        if (base != 0) {
            up = (hi - base) / std::fabs(base);
            down = (lo - base) / std::fabs(base);
        }
        fall = std::min(fall, down);
        rise = std::max(up, rise);
    }
    // Needs a second pass, since the common rise and fall are known only after every series has
    // been measured.
    for (Series& s : m_series) {
        const double base = s.obj->yClose;
        s.obj->maxValue = base + std::fabs(base) * rise;
        s.obj->minValue = base + std::fabs(base) * fall;
    }
}

void QVRelevanceChartModel::reclaculatePoint()
{
    // A view of 454 by 322 gives a frame 400 wide and 300 high starting at y 20. With 101 records
    // the step is 4, and a price midway between the limits lands at 276 * 0.5 + 12 + 20 = 170.
    const double xWidth = m_size.width() - kLMargin - kRMargin;
    m_priceFrame = QRectF(kLMargin, 20, xWidth, m_size.height() - 20 - 2);
    // The longest series sets the step, so shorter ones end before the right edge; a single record
    // would otherwise divide by 0.
    m_volBarWidth = m_maxCount > 1 ? m_priceFrame.width() / double(m_maxCount - 1) : xWidth;
    const double band = m_priceFrame.height() - 2 * kBandInset;
    for (Series& s : m_series) {
        s.points.clear();
        s.obj->pointArray.clear();
        const double max = s.obj->maxValue, min = s.obj->minValue;
        double x = kLMargin;
        for (const auto& r : s.obj->chartEntity->records) {
            Point p;
            if (r && !r->emptyRecord) {
                const double price = relevanceFloat(r->price);
                const double ratio = max != min ? (price - min) / (max - min) : 0.5;
                p.empty = false;
                p.point = QPointF(x, band * ratio + kBandInset + m_priceFrame.y());
                p.date = r->date;
                s.obj->pointArray.append(p.point);
            }
            // Empty records are added too, which keeps the index in points equal to the index in
            // records; pointArray leaves them out.
            s.points.append(p);
            x += m_volBarWidth;
        }
    }
}

QList<double> QVRelevanceChartModel::gridLineYs() const
{
    // The bound is the plot's height itself, not its top edge.
    QList<double> out;
    // A frame 300 high starting at 20 gets ten lines, from 20 to 272.
    for (double y = m_priceFrame.y(); y < m_priceFrame.height(); y += kGridStep)
        out.append(y);
    return out;
}

void QVRelevanceChartModel::scaleOf(const Series& s, double* k, double* bottom) const
{
    // k is the value per unit of height. For limits 9 to 11 and a band of 276 it is about 0.00725,
    // and the bottom edge, 12 units below the lower limit, stands for about 8.913.
    const double band = m_priceFrame.height() - 2 * kBandInset;
    *k = band != 0 ? (s.obj->maxValue - s.obj->minValue) / band : 0;
    *bottom = s.obj->minValue - kBandInset * *k;
}

QList<QVRelevanceChartModel::Tag> QVRelevanceChartModel::tags() const
{
    QList<Tag> out;
    if (m_series.isEmpty())
        return out;
    const Series& s = m_series.first();
    double k = 0, bottom = 0;
    scaleOf(s, &k, &bottom);
    const double base = s.obj->yClose;
    const QList<double> ys = gridLineYs();
    for (int i = 0; i < ys.size(); ++i) {
        // Line i lies 28 * i above the frame's lower edge. With base 10 and the limits 9 to 11
        // above, the first tags read -10.87% and -8.84%.
        const double v = bottom + kGridStep * k * i;
        out.append({ys.at(i), relevancePercentText(base != 0 ? (v - base) / std::fabs(base) * 100 : 0)});
    }
    return out;
}

QString QVRelevanceChartModel::beginDateText() const
{
    if (m_series.isEmpty() || m_series.first().obj->chartEntity->records.isEmpty())
        return QStringLiteral("--");
    const auto& r = m_series.first().obj->chartEntity->records.first();
    const QString d = r ? r->date : QString();
    return d.isEmpty() ? QStringLiteral("--") : QString(d).replace(u'-', u'/');
}

QString QVRelevanceChartModel::endDateText() const
{
    if (m_series.isEmpty() || m_series.first().obj->chartEntity->records.isEmpty())
        return QStringLiteral("--");
    const auto& r = m_series.first().obj->chartEntity->records.last();
    const QString d = r ? r->date : QString();
    return d.isEmpty() ? QStringLiteral("--") : QString(d).replace(u'-', u'/');
}

std::optional<QVRelevanceChartModel::Pick> QVRelevanceChartModel::pickAt(double mouseX) const
{
    if (m_series.isEmpty())
        return std::nullopt;
    // Before a usable size is set the frame's right edge can lie left of its left edge, and
    // std::clamp requires ordered bounds.
    const double x = std::clamp(mouseX, m_priceFrame.left(), std::max(m_priceFrame.left(), m_priceFrame.right()));
    const QList<Point>& points = m_series.last().points;
    if (points.isEmpty() || points.last().empty)
        return std::nullopt;
    // Right of the last point the crosshair stays on it, which matters when this series is shorter
    // than the longest.
    if (points.last().point.x() <= x)
        return Pick{int(points.size() - 1), points.last().point, points.last().date};
    // The first point within half a step (the left one when the mouse lies exactly halfway);
    // placeholders are passed over.
    for (int i = 0; i < points.size(); ++i) {
        // With a step of 4 and the mouse at 10, the points at 8 and 12 are both 2 away, and index
        // 2 at x 8 is taken.
        const Point& p = points.at(i);
        if (!p.empty && std::fabs(x - p.point.x()) <= m_volBarWidth * 0.5)
            return Pick{i, p.point, p.date};
    }
    return std::nullopt;
}

QString QVRelevanceChartModel::percentTextAt(double mouseY) const
{
    if (m_series.isEmpty())
        return relevancePercentText(0);
    const Series& s = m_series.last();
    double k = 0, bottom = 0;
    scaleOf(s, &k, &bottom);
    const double base = s.obj->yClose;
    if (base == 0)
        return relevancePercentText(0);
    // mouseY counts upwards like the points and is not clamped, so heights outside the frame
    // continue the same scale.
    const double v = bottom + (mouseY - m_priceFrame.y()) * k;
    const double pct = (v - base) / std::fabs(base) * 100;
    return relevancePercentText(std::isfinite(pct) ? pct : 0);
}

std::shared_ptr<QVChartRecord> QVRelevanceChartModel::recordAt(int series, int index) const
{
    if (series < 0 || series >= m_series.size())
        return nullptr;
    const auto& records = m_series.at(series).obj->chartEntity->records;
    // Accepts the index of a Pick directly, since points and records share their positions.
    return index >= 0 && index < records.size() ? records.at(index) : nullptr;
}

/*
 * Turns a list of trading days into chart figures: a value scale, percentage lines, day slots and
 * axis texts. setDays stores the days and derives the scale, which valueHeight and valueLabel then
 * read, so a value and its grid line agree only while both come from the same setDays call. The
 * slot geometry depends only on the number of stored days and the width passed in. The date,
 * number and tip-position helpers are static and keep no state.
 */
#include "analysis/model/warrant/QVRecMonMarketChart.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"

#include <cfloat>
#include <cmath>

namespace T = QVWarrantMarketTexts;

void QVRecMonMarketChart::setDays(const QList<T::Day>& days, const QList<int>& hidden)
{
    if (days.isEmpty())
        return;
    m_days = days;
    // A tiny positive start makes the ceiling below at least 1, so all-zero days still get a
    // usable scale.
    double largest = DBL_MIN;
    m_points.clear();
    if (m_bigMarket) {
        for (const T::Day& d : days)
            largest = std::max(largest, T::number(d.marketTurnover));
    } else {
        QList<QStringList> lines(6);
        for (const T::Day& d : days) {
            double base = T::number(d.marketTurnover);
            // Without a market turnover the six lines are measured against their own sum, rounded
            // to two decimals. A sum that rounds to 0.00 leaves the day without percentages.
            if (base == 0) {
                float sum = 0;
                for (int l = 0; l < 6; ++l)
                    sum += float(T::lineValue(d, l));
                base = QString::asprintf("%.2f", double(sum)).toDouble();
            }
            for (int l = 0; l < 6; ++l) {
                if (base == 0) {
                    // Kept in place so that the later days stay under their dates.
                    lines[l] << QString();
                    continue;
                }
                const QString v = QString::asprintf("%f", T::lineValue(d, l) / base * 100.0);
                lines[l] << v;
                // A hidden line still gets its texts in m_points; it only stops stretching the
                // scale.
                if (!hidden.contains(l))
                    largest = std::max(largest, v.toDouble());
            }
        }
        m_points = lines;
    }
    const qint64 m = qint64(std::ceil(largest));
    // Rounds up to a whole step per band: a largest value of 37 gives 37 / 5 = 7 plus 1, so the
    // step is 8 and the axis ends at 40.
    m_scaleNum = std::max<qint64>(1, m / kBands + (m % kBands != 0 ? 1 : 0));
}

double QVRecMonMarketChart::gap(double w) const
{
    // Shares the width left over by the columns: with w = 465 and 20 days, (465 - 65 - 160) / 20 =
    // 12, so a slot is 20 wide.
    const double n = double(m_days.size());
    return n > 0 ? (w - kLeft - kRight - kColumnWidth * n) / n : 0;
}

double QVRecMonMarketChart::valueHeight(double v, double h) const
{
    return v / (double(m_scaleNum) * kBands) * plotHeight(h);
}

int QVRecMonMarketChart::hoveredDay(double x, double y, double w, double h, const QList<int>& hidden) const
{
    if (!(x > kLeft && y > kBottom && x < w - kRight && y < h - kTop) || m_days.isEmpty())
        return -1;
    if (!m_bigMarket && hidden.size() >= 6) {
        // The size test alone is not enough, since a list with repeated indexes can hold six
        // entries and still leave a line visible.
        bool allHidden = true;
        for (int l = 0; l < 6; ++l)
            allHidden = allHidden && hidden.contains(l);
        if (allHidden)
            return -1;
    }
    // Both borders are excluded: with slots 20 wide, x = 70 lies in day 1 (65 to 85), while x = 65
    // belongs to no day.
    for (int k = 0; k < m_days.size(); ++k)
        if (x > slotLeft(k, w) && x < slotLeft(k + 1, w))
            return k;
    return -1;
}

QString QVRecMonMarketChart::valueLabel(int k) const
{
    const QString text = changeValuePattern(double(m_scaleNum) * k, 0);
    return !m_bigMarket && k >= 1 ? text + u'%' : text;
}

QString QVRecMonMarketChart::dateLabel(const QString& tradeDate)
{
    if (tradeDate.isEmpty())
        return QStringLiteral("--/--");
    return QString(tradeDate).replace(u'-', u'/').mid(5);
}

QString QVRecMonMarketChart::dateTag(const QString& tradeDate)
{
    return QString(tradeDate).replace(u'-', u'/');
}

QString QVRecMonMarketChart::changeValuePattern(double v, int decimals)
{
    const double a = std::fabs(v);
    double x = a;
    const char* unit = nullptr;
    double size = 1.0;
    // The steps run upwards and the last one that holds wins: 25,000,000 becomes 2500 万 and then
    // 2.5 千万, and 300,000,000 ends as a bare 3.
    if (a >= 10000) {
        unit = "万";
        size = 1e4;
        x = a / 10000;
    }
    if (std::trunc(v) >= 10000001) {
        unit = "千万";
        size = 1e7;
        x = v / 10000000;
    }
    if (a > 100000000) {
        unit = nullptr;
        size = 1.0;
        x = a / 100000000;
    }
    const QString text = qv::units::figureText(x, size, unit, decimals);
    return v < 0 ? u'-' + text : text;
}

double QVRecMonMarketChart::shareTipLeft(double x, double w, double last)
{
    constexpr double kTipWidth = 230;
    // Between the two limits the box stays where it was, so it does not jump back and forth. With
    // w = 800 it goes right (550) for x below 295, left (45) for x above 530, and keeps its last
    // place otherwise.
    if (x < 295)
        return w - kTipWidth - kRight;
    if (x > w - kTipWidth - kRight - 20)
        return kLeft;
    return last;
}

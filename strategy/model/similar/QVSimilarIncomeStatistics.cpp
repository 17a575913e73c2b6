/*
 * Turns the gains of the matched rows into bar chart geometry. The range comes first, from rows
 * already sorted by gain; zeroY, layoutBars and gridLabel then take that same range, so bars, zero
 * line and labels agree. layoutBars stores its result in each row's barFrame, and nearestBar reads
 * it back, so a hit search is meaningful only after a layout.
 */
#include "strategy/model/similar/QVSimilarIncomeStatistics.h"

#include <cmath>

namespace qv {

float QVSimilarIncomeStatistics::gainOf(const QVSimilarKLineModel& row)
{
    return row.forecastPercentageGain.toFloat();
}

SimilarIncomeRange QVSimilarIncomeStatistics::rangeForSortedRows(const SimilarRows& rows,
                                                                 const SimilarIncomeRange& previous)
{
    if (rows.isEmpty())
        return previous;
    SimilarIncomeRange r;
    if (rows.size() == 1) {
        const float g = rows.first() ? gainOf(*rows.first()) : 0.f;
        if (g > 0)
            r = {g, -g};
        else if (g < 0)
            r = {-g, g};
        else
            r = {10, -10};
        return r;
    }
    float maxRate = rows.last() ? gainOf(*rows.last()) : 0.f;
    float minRate = rows.first() ? gainOf(*rows.first()) : 0.f;
    // When all gains share a sign, the far end is mirrored so that 0 lies inside: gains 4 and 8
    // give 8 to -8. A smallest gain of exactly 0 skips this and meets the ratio rule below: 0 and
    // 6 give 6 to -2.
    if (maxRate > 0 && minRate > 0)
        minRate = -maxRate;
    else if (maxRate < 0 && minRate < 0)
        maxRate = -minRate;
    const float a = std::fabs(maxRate);
    const float b = std::fabs(minRate);
    if (a > 3 * b)
        minRate = maxRate / -3.f;
    else if (b > 3 * a)
        maxRate = minRate / -3.f;
    else if (a > b)
        minRate = -maxRate;
    else
        maxRate = -minRate;
    if (maxRate == 0 && minRate == 0)
        return {10, -10};
    return {maxRate, minRate};
}

double QVSimilarIncomeStatistics::zeroY(const SimilarIncomeRange& range, double coodHeight)
{
    const double span = range.span();
    // A range without height would divide by zero, so the zero line falls back to the plot's
    // bottom. Otherwise 10 to -10 over a height of 200 gives 20 + 10 / 20 * 200 = 120.
    if (span <= 0)
        return kPlotBottom;
    return kPlotBottom + std::fabs(range.minRate) / span * coodHeight;
}

void QVSimilarIncomeStatistics::layoutBars(const SimilarRows& rows, double width, double coodHeight,
                                           const SimilarIncomeRange& range)
{
    const double span = range.span();
    const double zero = zeroY(range, coodHeight);
    const qsizetype n = rows.size();
    const double centre = kPlotLeft + (width - kPlotLeft - kPlotRight) / 2;
    for (qsizetype i = 0; i < n; ++i) {
        const auto& row = rows.at(i);
        if (!row)
            continue;
        // An even count straddles the centre (two bars at -7.5 and +7.5), an odd one puts its
        // middle bar on it (three at -15, 0 and +15). A null row keeps its slot, which stays
        // empty.
        const double x = n % 2 == 0 ? centre + (double(i) - double(n) / 2 + 0.5) * kBarPitch
                                    : centre + (double(i) - double(n - 1) / 2) * kBarPitch;
        const double g = gainOf(*row);
        const double h = span > 0 ? std::fabs(g) / span * coodHeight : 0;
        row->barFrame = QRectF(x - kBarWidth / 2, g >= 0 ? zero : zero - h, kBarWidth, h);
    }
}

QString QVSimilarIncomeStatistics::gridLabel(const SimilarIncomeRange& range, int i)
{
    return QString::asprintf("%.2f%%", range.minRate + i * range.span() / (kGridLines - 1));
}

int QVSimilarIncomeStatistics::nearestBar(const SimilarRows& rows, double x)
{
    int best = -1;
    double bestDistance = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows.at(i))
            continue;
        const double d = std::fabs(rows.at(i)->barFrame.x() + kBarWidth / 2 - x);
        // The strict comparison keeps the earlier index when two bars are equally far away.
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

} // namespace qv

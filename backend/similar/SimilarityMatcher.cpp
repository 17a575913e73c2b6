/*
 * Slides a source stretch along price series and scores each window by correlation. bestMatches
 * uses running sums to find each series' best window, then has pearsonDegree score that winner
 * again from the means; degreeAt scores one fixed window through the same function. No state is
 * kept between calls.
 */
#include "backend/similar/SimilarityMatcher.h"

#include <algorithm>
#include <cmath>

namespace backend::similar {

namespace {

// Correlation from the sums of a window against the source's; 0 when either side is flat.
double degreeFromSums(double n, double sx, double sxx, double sy, double syy, double sxy)
{
    // Both variances and the covariance carry the same factor n * n, which cancels in r. For 1, 2,
    // 3 against 2, 4, 6: vx = 6, vy = 24, the covariance term is 12, so r = 1 and the degree is
    // 100.
    const double vx = n * sxx - sx * sx;
    const double vy = n * syy - sy * sy;
    // A flat window (or source) has no shape to compare: rounding can leave a tiny variance.
    if (vx <= 1e-12 * std::max(1.0, n * sxx) || vy <= 1e-12 * std::max(1.0, n * syy))
        return 0;
    const double r = (n * sxy - sx * sy) / std::sqrt(vx * vy);
    // Opposite moves give a negative r, which is cut to 0.
    return std::clamp(r, 0.0, 1.0) * 100.0;
}

} // namespace

double pearsonDegree(const double* a, const double* b, int n)
{
    if (n < 2)
        return 0;
    double ma = 0, mb = 0;
    for (int i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double cov = 0, va = 0, vb = 0;
    for (int i = 0; i < n; ++i) {
        cov += (a[i] - ma) * (b[i] - mb);
        va += (a[i] - ma) * (a[i] - ma);
        vb += (b[i] - mb) * (b[i] - mb);
    }
    if (va <= 1e-12 * std::max(1.0, ma * ma * n) || vb <= 1e-12 * std::max(1.0, mb * mb * n))
        return 0;
    return std::clamp(cov / std::sqrt(va * vb), 0.0, 1.0) * 100.0;
}

QList<SeriesMatch> bestMatches(const QList<double>& source, const QList<const QList<double>*>& series, int later,
                               int limit)
{
    const int n = int(source.size());
    QList<SeriesMatch> out;
    if (n < 2 || limit <= 0)
        return out;
    later = std::max(later, 0);
    double sx = 0, sxx = 0;
    for (double x : source) {
        sx += x;
        sxx += x * x;
    }
    const double* src = source.constData();
    for (int s = 0; s < int(series.size()); ++s) {
        const QList<double>& ys = *series[s];
        // With 10 bars, n = 3 and later = 2 there are 6 windows; the last covers bars 5 to 7 and
        // leaves 8 and 9.
        const int windows = int(ys.size()) - n - later + 1;
        if (windows <= 0)
            continue;
        const double* y = ys.constData();
        double sy = 0, syy = 0;
        for (int i = 0; i < n; ++i) {
            sy += y[i];
            syy += y[i] * y[i];
        }
        SeriesMatch best;
        for (int start = 0; start < windows; ++start) {
            // The first window is already summed; each further one drops a bar and takes one in.
            if (start > 0) {
                const double gone = y[start - 1], come = y[start + n - 1];
                sy += come - gone;
                syy += come * come - gone * gone;
            }
            double sxy = 0;
            const double* w = y + start;
            for (int i = 0; i < n; ++i)
                sxy += src[i] * w[i];
            const double d = degreeFromSums(n, sx, sxx, sy, syy, sxy);
            // The first window is taken even at degree 0, so best.start is a valid index
            // afterwards. Equal degrees keep the earlier window.
            if (best.start < 0 || d > best.degree) {
                best.start = start;
                best.degree = d;
            }
        }
        // Rolling sums drift over a long series: the winner's degree is taken afresh.
        best.degree = pearsonDegree(src, y + best.start, n);
        best.series = s;
        const double last = y[best.start + n - 1];
        // A close of 10 followed by 12 gives 20; a base that is not positive gives 0.
        best.gain = last > 0 ? (y[best.start + n - 1 + later] - last) / last * 100.0 : 0;
        out.append(best);
    }
    std::stable_sort(out.begin(), out.end(), [](const SeriesMatch& a, const SeriesMatch& b) { return a.degree > b.degree; });
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

double degreeAt(const QList<double>& source, const QList<double>& series, int end)
{
    const int n = int(source.size());
    // -1 stays distinct from 0, which means no likeness.
    if (n < 2 || end >= series.size() || end - n + 1 < 0)
        return -1;
    return pearsonDegree(source.constData(), series.constData() + end - n + 1, n);
}

} // namespace backend::similar

#include "chart/model/FiveDayArea.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

// A coordinate in 64ths of a pixel, rounded to the nearest as the raster engine takes it; values
// beyond a bound far outside any picture are held at it (a whole number of 64ths, exact in a
// double).
double fdaFixed(double v)
{
    constexpr double kBound = 1e12;
    const double s = v * 64;
    if (!(s > -kBound))
        return -kBound;
    if (!(s < kBound))
        return kBound;
    return std::floor(s + 0.5);
}

// The first pixel whose centre lies past a coordinate in 64ths (centre > v), which is also the
// count of pixels whose centre does not, clamped to [lo, hi].
int fdaFirstAfter(double v, int lo, int hi)
{
    const double first = std::floor((v - 32) / 64) + 1;
    return int(std::clamp(first, double(lo), double(hi)));
}

// Pixels [a, b) of `out` from `from` (x indexes both rows alike).
void fdaCopy(QRgb* out, const QRgb* from, int a, int b)
{
    int x = a;
#if defined(__SSE2__)
    for (; x + 4 <= b; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
#endif
    for (; x < b; ++x)
        out[x] = from[x];
}

// Pixels [a, b) of `out`: from `over` where top[x] <= y < end[x], else from `under`.
void fdaSelect(QRgb* out, const QRgb* under, const QRgb* over, const int* top, const int* end, int y, int a, int b)
{
    int x = a;
#if defined(__SSE2__)
    const __m128i row = _mm_set1_epi32(y);
    for (; x + 4 <= b; x += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end + x));
        const __m128i in = _mm_andnot_si128(_mm_cmpgt_epi32(t, row), _mm_cmpgt_epi32(e, row));
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + x));
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_and_si128(in, o), _mm_andnot_si128(in, u)));
    }
#endif
    for (; x < b; ++x)
        out[x] = top[x] <= y && y < end[x] ? over[x] : under[x];
}

// x * a / 255 per channel of a premultiplied pixel, rounded as the raster engine does.
inline QRgb fdaByteMul(QRgb x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return QRgb(t) | QRgb(t >> 24);
}

// Pixels [a, b) of `row` where top[x] <= y < end[x]: shade + pixel * rest / 255.
void fdaShade(QRgb* row, QRgb shade, quint32 rest, const int* top, const int* end, int y, int a, int b)
{
    int x = a;
#if defined(__SSE2__)
    const __m128i at = _mm_set1_epi32(y);
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(short(rest));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i colour = _mm_set1_epi32(int(shade));
    for (; x + 4 <= b; x += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end + x));
        const __m128i in = _mm_andnot_si128(_mm_cmpgt_epi32(t, at), _mm_cmpgt_epi32(e, at));
        if (_mm_movemask_epi8(in) == 0)
            continue;
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        // Per 8-bit channel in 16-bit lanes: (p * rest + (p * rest >> 8) + 128) >> 8.
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), factor);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), factor);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
        const __m128i shaded = _mm_add_epi32(_mm_packus_epi16(lo, hi), colour);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_or_si128(_mm_and_si128(in, shaded), _mm_andnot_si128(in, px)));
    }
#endif
    for (; x < b; ++x)
        if (top[x] <= y && y < end[x])
            row[x] = shade + fdaByteMul(row[x], rest);
}

// Pixels [a, b) of `out`: `inside` where top[x] <= y < end[x], else `outside`.
void fdaFillSelect(QRgb* out, QRgb outside, QRgb inside, const int* top, const int* end, int y, int a, int b)
{
    int x = a;
#if defined(__SSE2__)
    const __m128i row = _mm_set1_epi32(y);
    const __m128i o = _mm_set1_epi32(int(outside));
    const __m128i i = _mm_set1_epi32(int(inside));
    for (; x + 4 <= b; x += 4) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end + x));
        const __m128i in = _mm_andnot_si128(_mm_cmpgt_epi32(t, row), _mm_cmpgt_epi32(e, row));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_and_si128(in, i), _mm_andnot_si128(in, o)));
    }
#endif
    for (; x < b; ++x)
        out[x] = top[x] <= y && y < end[x] ? inside : outside;
}

} // namespace

QPolygonF fiveDayAreaPolygon(const std::vector<QPolygonF>& lines, double bottom)
{
    QPolygonF area;
    qsizetype n = 0;
    for (const QPolygonF& line : lines)
        n += line.isEmpty() ? 0 : line.size() + 2;
    area.reserve(n);
    for (const QPolygonF& line : lines)
        if (!line.isEmpty())
            area << QPointF(line.first().x(), bottom) << line << QPointF(line.last().x(), bottom);
    return area;
}

FiveDayAreaColumns fiveDayAreaColumns(const std::vector<QPolygonF>& lines, double bottom, int width, int height,
                                      const FiveDayAreaColumns* kept, int from)
{
    FiveDayAreaColumns area;
    width = std::max(0, width);
    height = std::max(0, height);
    if (!kept || kept->top.size() != size_t(width) || kept->end.size() != size_t(width))
        from = 0;
    from = std::clamp(from, 0, width);
    if (from > 0) {
        area.top.assign(kept->top.begin(), kept->top.begin() + from);
        area.end.assign(kept->end.begin(), kept->end.begin() + from);
    }
    area.top.resize(size_t(width), height);
    area.end.resize(size_t(width), height);
    const double yb = fdaFixed(bottom);
    std::vector<double> xs, ys;
    for (const QPolygonF& line : lines) {
        const qsizetype n = line.size();
        if (n < 2 || width == 0 || line.last().x() < from - 1)
            continue;
        xs.resize(size_t(n));
        ys.resize(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            xs[size_t(i)] = fdaFixed(line[i].x());
            ys[size_t(i)] = fdaFixed(line[i].y());
        }
        // The columns whose centre lies in (first x, last x].
        const int first = std::max(from, fdaFirstAfter(xs.front(), 0, width));
        const int last = fdaFirstAfter(xs.back(), 0, width); // past the last centre <= last x
        size_t i = 0;
        for (int px = first; px < last; ++px) {
            const double cx = px * 64.0 + 32;
            // The segment across the centre: x[i] < cx <= x[i + 1].
            while (i + 2 < size_t(n) && xs[i + 1] < cx)
                ++i;
            const double x0 = xs[i], x1 = xs[i + 1];
            double y = ys[i + 1];
            if (x1 > x0)
                y = ys[i] + (ys[i + 1] - ys[i]) * ((cx - x0) / (x1 - x0));
            // The rows whose centre lies in (upper, lower].
            const double upper = std::min(y, yb), lower = std::max(y, yb);
            const int t = fdaFirstAfter(upper, 0, height);
            const int e = std::max(t, fdaFirstAfter(lower, 0, height));
            area.top[size_t(px)] = t;
            area.end[size_t(px)] = e;
        }
    }
    // Columns without area keep top == end == height.
    area.rowsTop = height;
    area.rowsEnd = 0;
    const int blocks = (width + FiveDayAreaColumns::kBlock - 1) / FiveDayAreaColumns::kBlock;
    area.blocks.resize(size_t(blocks));
    for (int k = 0; k < blocks; ++k) {
        FiveDayAreaColumns::Block& b = area.blocks[size_t(k)];
        b.minTop = b.minEnd = height;
        b.maxTop = b.maxEnd = 0;
        bool any = false;
        for (int x = k * FiveDayAreaColumns::kBlock; x < std::min(width, (k + 1) * FiveDayAreaColumns::kBlock); ++x) {
            const int t = area.top[size_t(x)], e = area.end[size_t(x)];
            b.minTop = std::min(b.minTop, t);
            b.maxTop = std::max(b.maxTop, t);
            b.minEnd = std::min(b.minEnd, e);
            b.maxEnd = std::max(b.maxEnd, e);
            if (t < e) {
                any = true;
                area.rowsTop = std::min(area.rowsTop, t);
                area.rowsEnd = std::max(area.rowsEnd, e);
            }
        }
        if (!any)
            b = {height, height, 0, 0};
    }
    if (area.rowsTop >= area.rowsEnd)
        area.rowsTop = area.rowsEnd = 0;
    return area;
}

namespace {

// Calls run(kind, from, to) for the runs of [x0, x1) in row y whose blocks are of one kind:
// none of a block's pixels in the area (0), all of them (1), or some (2).
template <typename Run>
void fdaRuns(const FiveDayAreaColumns& area, int y, int x0, int x1, Run&& run)
{
    constexpr int kBlock = FiveDayAreaColumns::kBlock;
    int runStart = x0;
    int runKind = -1;
    const auto flush = [&](int to) {
        if (runStart < to)
            run(runKind, runStart, to);
    };
    for (int k = x0 / kBlock; k * kBlock < x1; ++k) {
        const FiveDayAreaColumns::Block& b = area.blocks[size_t(k)];
        int kind = 2;
        if (y < b.minTop || y >= b.maxEnd)
            kind = 0;
        else if (y >= b.maxTop && y < b.minEnd)
            kind = 1;
        if (kind != runKind) {
            const int at = std::max(x0, k * kBlock);
            flush(at);
            runStart = at;
            runKind = kind;
        }
    }
    flush(x1);
}

} // namespace

void fiveDayComposeRow(QRgb* out, const QRgb* under, const QRgb* over, const FiveDayAreaColumns& area, int y, int x0,
                       int x1)
{
    x1 = std::min(x1, int(area.top.size()));
    if (x0 >= x1)
        return;
    if (y < area.rowsTop || y >= area.rowsEnd) {
        fdaCopy(out, under, x0, x1);
        return;
    }
    const int* top = area.top.data();
    const int* end = area.end.data();
    fdaRuns(area, y, x0, x1, [&](int kind, int from, int to) {
        if (kind == 0)
            fdaCopy(out, under, from, to);
        else if (kind == 1)
            fdaCopy(out, over, from, to);
        else
            fdaSelect(out, under, over, top, end, y, from, to);
    });
}

void fiveDayShadeRow(QRgb* row, QRgb shade, const FiveDayAreaColumns& area, int y, int x0, int x1)
{
    x1 = std::min(x1, int(area.top.size()));
    if (x0 >= x1 || y < area.rowsTop || y >= area.rowsEnd || shade == 0)
        return;
    const quint32 rest = 255 - qAlpha(shade);
    constexpr int kBlock = FiveDayAreaColumns::kBlock;
    const int* top = area.top.data();
    const int* end = area.end.data();
    // Runs of blocks the row crosses the area in (blocks it misses are left as they are).
    int runStart = -1;
    for (int k = x0 / kBlock; k * kBlock < x1; ++k) {
        const FiveDayAreaColumns::Block& b = area.blocks[size_t(k)];
        const bool crosses = y >= b.minTop && y < b.maxEnd;
        const int at = std::max(x0, k * kBlock);
        if (crosses && runStart < 0)
            runStart = at;
        else if (!crosses && runStart >= 0) {
            fdaShade(row, shade, rest, top, end, y, runStart, at);
            runStart = -1;
        }
    }
    if (runStart >= 0)
        fdaShade(row, shade, rest, top, end, y, runStart, x1);
}

QRgb fiveDayShadePixel(QRgb pixel, QRgb shade)
{
    return shade + fdaByteMul(pixel, 255 - qAlpha(shade));
}

void fiveDayFillRow(QRgb* row, QRgb outside, QRgb inside, const FiveDayAreaColumns& area, int y, int x0, int x1)
{
    x1 = std::min(x1, int(area.top.size()));
    if (x0 >= x1)
        return;
    if (y < area.rowsTop || y >= area.rowsEnd || inside == outside) {
        std::fill(row + x0, row + x1, outside);
        return;
    }
    fdaRuns(area, y, x0, x1, [&](int kind, int from, int to) {
        if (kind == 2)
            fdaFillSelect(row, outside, inside, area.top.data(), area.end.data(), y, from, to);
        else
            std::fill(row + from, row + to, kind == 1 ? inside : outside);
    });
}

bool fiveDaySamePixels(const QRgb* a, const QRgb* b, int count)
{
    return count <= 0 || std::memcmp(a, b, size_t(count) * sizeof(QRgb)) == 0;
}

} // namespace qv

// Direct drawing into a raster QPainter's picture for the series painter's plain primitives.
#include "indicator/painter/kLineRaster.h"

#include "indicator/painter/kLineEntries.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

namespace {

// x * a / 255 per 8-bit channel of a premultiplied pixel, rounded as Qt's raster engine does.
inline quint32 rasterByteMul(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

inline quint32 rasterPremultiplied(const QColor& c)
{
    return qPremultiply(c.rgba());
}

// A premultiplied colour rasterWeakened to a stroke width under one pixel (Qt: opacity 256 * width).
inline quint32 rasterWeakened(quint32 premultiplied, double deviceWidth)
{
    if (deviceWidth >= 1.0)
        return premultiplied;
    const int opacity = std::clamp(int(256 * deviceWidth), 0, 255);
    return rasterByteMul(premultiplied, quint32(opacity));
}

// Device coordinates are kept far inside int range before rounding.
inline double rasterBounded(double v)
{
    return std::clamp(v, -1.0e7, 1.0e7);
}

// std::floor, std::ceil and std::llround for finite values of at most 2^62 in magnitude (every
// coordinate here is bounded first), without the library calls the target's baseline instruction
// set needs for them: truncation towards zero is exact in that range.
inline double rasterFloor(double v)
{
    const double t = double(qint64(v));
    return t > v ? t - 1 : t;
}

inline double rasterCeil(double v)
{
    const double t = double(qint64(v));
    return t < v ? t + 1 : t;
}

inline qint64 rasterLround(double v) // halves away from zero
{
    qint64 t = qint64(v);
    const double rest = v - double(t); // exact: |rest| < 1 and v, t share their high bits
    if (rest >= 0.5)
        ++t;
    else if (rest <= -0.5)
        --t;
    return t;
}

// The pixel rectangle QPainter fills or clips to for a device rectangle (edges rounded).
QRect rasterRoundedRect(const QRectF& device)
{
    const int x1 = qRound(rasterBounded(device.left()));
    const int y1 = qRound(rasterBounded(device.top()));
    const int x2 = qRound(rasterBounded(device.right()));
    const int y2 = qRound(rasterBounded(device.bottom()));
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

namespace qv::kline {

std::optional<RasterTarget> RasterTarget::of(QPainter& p, const QRectF& clip)
{
    if (!p.isActive())
        return std::nullopt;
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return std::nullopt;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    if ((image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32) ||
        !image->isDetached() || image->isNull())
        return std::nullopt;
    if (p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0)
        return std::nullopt;

    RasterTarget target;
    target.m_sx = t.m11();
    target.m_sy = t.m22();
    target.m_dx = t.dx();
    target.m_dy = t.dy();
    QRect area = image->rect();
    // The engine's system clip (the region a widget repaints) is in device pixels.
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() > 1)
            return std::nullopt;
        area &= system.boundingRect();
    }
    if (p.hasClipping()) {
        if (p.clipRegion().rectCount() > 1)
            return std::nullopt;
        area &= rasterRoundedRect(t.mapRect(p.clipBoundingRect()));
    }
    area &= rasterRoundedRect(t.mapRect(clip));
    target.m_clip = area;
    // The picture is not shared (checked above): its bits are the ones the engine paints.
    target.m_bits = const_cast<uchar*>(image->constBits());
    target.m_bytesPerLine = image->bytesPerLine();
    return target;
}

namespace {

// The picture a raster painter paints on, when it is one of 32 bits per pixel that is not shared
// and the painter's device transform only translates and scales alike.
QImage* plainPicture(QPainter& p)
{
    if (!p.isActive())
        return nullptr;
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if ((image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32) ||
        !image->isDetached() || image->isNull())
        return nullptr;
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m11() != t.m22())
        return nullptr;
    return image;
}

} // namespace

QImage RasterTarget::pictureFor(QPainter& p, const QRectF& rect)
{
    QImage* image = plainPicture(p);
    if (!image || rect.isEmpty())
        return {};
    const QTransform& t = p.deviceTransform();
    const QRectF device = t.mapRect(rect);
    const QRect pixels(int(std::lround(device.x())), int(std::lround(device.y())), int(std::lround(device.width())),
                       int(std::lround(device.height())));
    constexpr double kEps = 1e-6;
    if (std::abs(device.x() - pixels.x()) > kEps || std::abs(device.y() - pixels.y()) > kEps ||
        std::abs(device.width() - pixels.width()) > kEps || std::abs(device.height() - pixels.height()) > kEps ||
        !image->rect().contains(pixels))
        return {};
    const QRegion system = p.paintEngine()->systemClip();
    if (!system.isEmpty() && system.intersected(pixels) != QRegion(pixels))
        return {};
    if (p.hasClipping() && QRegion(t.map(p.clipRegion())).intersected(pixels) != QRegion(pixels))
        return {};
    // The picture is not shared (checked above): its bits are the ones the engine paints.
    QImage out(const_cast<uchar*>(image->constBits()), image->width(), image->height(), image->bytesPerLine(),
               image->format());
    out.setDevicePixelRatio(t.m11());
    return out;
}

const uchar* RasterTarget::pixelAddress(QPainter& p, const QPointF& point)
{
    QImage* image = plainPicture(p);
    if (!image)
        return nullptr;
    const QPointF d = p.deviceTransform().map(point);
    const int x = int(std::floor(d.x())), y = int(std::floor(d.y()));
    if (x < 0 || y < 0 || x >= image->width() || y >= image->height())
        return nullptr;
    return image->constBits() + qsizetype(y) * image->bytesPerLine() + qsizetype(x) * 4;
}

void RasterTarget::fillDeviceRect(int x1, int y1, int x2, int y2, quint32 c) const
{
    // [x1, x2) x [y1, y2) in pixels.
    x1 = std::max(x1, m_clip.left());
    x2 = std::min(x2, m_clip.right() + 1);
    y1 = std::max(y1, m_clip.top());
    y2 = std::min(y2, m_clip.bottom() + 1);
    if (x1 >= x2 || y1 >= y2 || c == 0)
        return;
    const quint32 alpha = qAlpha(c);
    const qsizetype stride = m_bytesPerLine / 4;
    quint32* row = reinterpret_cast<quint32*>(m_bits + qsizetype(y1) * m_bytesPerLine);
    const int w = x2 - x1;
    if (w == 1) { // a column, the common case of thin bars and lines
        quint32* px = row + x1;
        if (alpha == 255) {
            for (int y = y1; y < y2; ++y, px += stride)
                *px = c;
        } else {
            for (int y = y1; y < y2; ++y, px += stride)
                *px = c + rasterByteMul(*px, 255 - alpha);
        }
        return;
    }
    for (int y = y1; y < y2; ++y, row += stride) {
        if (alpha == 255) {
            std::fill(row + x1, row + x2, c);
        } else {
            for (int x = x1; x < x2; ++x)
                row[x] = c + rasterByteMul(row[x], 255 - alpha);
        }
    }
}

quint32 RasterTarget::premultiplied(const QColor& color)
{
    return rasterPremultiplied(color);
}

void RasterTarget::fillRect(const QRectF& r, const QColor& color) const
{
    fillRectPremultiplied(r, rasterPremultiplied(color));
}

void RasterTarget::fillRectPremultiplied(const QRectF& r, quint32 c) const
{
    const QRect px = rasterRoundedRect(QRectF(r.x() * m_sx + m_dx, r.y() * m_sy + m_dy, r.width() * m_sx, r.height() * m_sy));
    if (px.isEmpty())
        return;
    fillDeviceRect(px.left(), px.top(), px.right() + 1, px.bottom() + 1, c);
}

void RasterTarget::fillVertical(double x, double y0, double y1, double width, const QColor& color,
                                bool atLeastOnePixel) const
{
    fillVerticalPremultiplied(x, y0, y1, width, rasterPremultiplied(color), atLeastOnePixel);
}

void RasterTarget::fillVerticalPremultiplied(double x, double y0, double y1, double width, quint32 c,
                                             bool atLeastOnePixel) const
{
    const double xd = rasterBounded(x * m_sx + m_dx);
    const double wd = width * m_sx;
    const double yd0 = rasterBounded(std::min(y0, y1) * m_sy + m_dy);
    const double yd1 = rasterBounded(std::max(y0, y1) * m_sy + m_dy);
    int top = qRound(yd0);
    int bottom = qRound(yd1);
    if (bottom <= top && atLeastOnePixel && yd1 > yd0) {
        top = int(rasterFloor((yd0 + yd1) / 2));
        bottom = top + 1;
    }
    if (bottom <= top || wd <= 0)
        return;
    if (wd >= 1.0)
        fillDeviceRect(qRound(xd - wd / 2), top, qRound(xd + wd / 2), bottom, c);
    else {
        const int column = int(rasterFloor(xd));
        fillDeviceRect(column, top, column + 1, bottom, rasterWeakened(c, wd));
    }
}

void RasterTarget::fillHorizontal(double y, double x0, double x1, double width, const QColor& color) const
{
    const double yd = rasterBounded(y * m_sy + m_dy);
    const double wd = width * m_sy;
    const int left = qRound(rasterBounded(std::min(x0, x1) * m_sx + m_dx));
    const int right = qRound(rasterBounded(std::max(x0, x1) * m_sx + m_dx));
    if (right <= left || wd <= 0)
        return;
    const quint32 c = rasterPremultiplied(color);
    if (wd >= 1.0)
        fillDeviceRect(left, qRound(yd - wd / 2), right, qRound(yd + wd / 2), c);
    else {
        const int row = int(rasterFloor(yd));
        fillDeviceRect(left, row, right, row + 1, rasterWeakened(c, wd));
    }
}

bool RasterTarget::hairlineAcross(double y, double x0, double x1, const QColor& color) const
{
    if (m_sx != 1 || m_sy != 1)
        return false;
    const double yd = y + m_dy;
    const double xd0 = x0 + m_dx;
    const double xd1 = x1 + m_dx;
    // Finite, at the origin or right of and below it, and far inside int range.
    const auto usable = [](double v) { return v >= 0 && v <= 1.0e7; };
    if (!usable(yd) || !usable(xd0) || !usable(xd1) || xd1 < xd0)
        return false;
    const auto pixel = [](double v) { return int(qint64(v * 64) >> 6); };
    const int row = pixel(yd);
    fillDeviceRect(pixel(xd0), row, pixel(xd1) + 1, row + 1, rasterPremultiplied(color));
    return true;
}

bool RasterTarget::isThinPen(double width) const
{
    return width * std::sqrt(m_sx * m_sy) <= 1.0;
}

// A line colour at every coverage, premultiplied, with what is left of the background under it.
struct RasterTarget::Shades {
    quint32 colour[256];
    quint32 rest[256];
#if defined(__SSE2__)
    // For a step whose lower pixel takes `lower`: the factors of what is left of both pixels
    // (rest[255 - lower] for the first, rest[lower] for the second, in 16-bit lanes), and both
    // shades side by side. Looked up once per step instead of assembled from the tables above.
    __m128i pairRest[256];
    quint64 pairColour[256];
#endif

    explicit Shades(quint32 c)
    {
        for (quint32 k = 0; k < 256; ++k) {
            colour[k] = k == 255 ? c : rasterByteMul(c, k);
            rest[k] = 255 - qAlpha(colour[k]);
        }
#if defined(__SSE2__)
        for (quint32 lower = 0; lower < 256; ++lower) {
            const quint32 k0 = 255 - lower;
            pairRest[lower] =
                _mm_unpacklo_epi64(_mm_set1_epi16(short(rest[k0])), _mm_set1_epi16(short(rest[lower])));
            pairColour[lower] = quint64(colour[k0]) | (quint64(colour[lower]) << 32);
        }
#endif
    }
    void blend(quint32* d, quint32 coverage) const { *d = colour[coverage] + rasterByteMul(*d, rest[coverage]); }
#if defined(__SSE2__)
    // Both pixels of a step, held as the two low 32-bit lanes of px: d0 takes 255 - lower, d1
    // lower (at lower 0 that leaves d1 as it is: coverage 0 is the colour 0 over all of the
    // pixel). The same sums as blend, two at once.
    __m128i blendPairOf(__m128i px, quint32 lower) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i wide = _mm_unpacklo_epi8(px, zero); // 8 channels in 16 bits
        __m128i t = _mm_mullo_epi16(wide, pairRest[lower]); // at most 255 * 255
        t = _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80));
        t = _mm_srli_epi16(t, 8);
        const __m128i kept = _mm_packus_epi16(t, zero);
        return _mm_add_epi32(kept, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&pairColour[lower])));
    }
#endif
    void blendPair(quint32* d0, quint32* d1, quint32 lower) const
    {
#if defined(__SSE2__)
        const __m128i px = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(*d0)), _mm_cvtsi32_si128(int(*d1)));
        const __m128i out = blendPairOf(px, lower);
        *d0 = quint32(_mm_cvtsi128_si32(out));
        *d1 = quint32(_mm_cvtsi128_si32(_mm_srli_si128(out, 4)));
#else
        blend(d0, 255 - lower);
        blend(d1, lower);
#endif
    }
    // Two neighbouring pixels of a row, d and d + 1.
    void blendAdjacent(quint32* d, quint32 lower) const
    {
#if defined(__SSE2__)
        const __m128i out = blendPairOf(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), lower);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), out);
#else
        blendPair(d, d + 1, lower);
#endif
    }
};

void RasterTarget::segmentAA(QPointF a, QPointF b, const Shades& shades, bool last) const
{
    // Only the part near the clip is walked (far points cost nothing).
    const QRectF nearClip(m_clip.left() - 2, m_clip.top() - 2, m_clip.width() + 4, m_clip.height() + 4);
    const auto inside = [&nearClip](const QPointF& pt) {
        return pt.x() >= nearClip.left() && pt.x() <= nearClip.right() && pt.y() >= nearClip.top() &&
               pt.y() <= nearClip.bottom();
    };
    double t0 = 0, t1 = 1;
    if (!inside(a) || !inside(b)) {
        if (!clipSegment(a, b, nearClip, t0, t1))
            return;
    }
    const QPointF p = a + (b - a) * t0;
    const QPointF q = a + (b - a) * t1;
    segmentCore(p, q, shades, last || t1 < 1);
}

void RasterTarget::walkPixels(int from, int to, qint64 m, qint64 step, bool xMajor, int minorLo, int minorHi,
                              const Shades& shades) const
{
    const qsizetype stride = m_bytesPerLine / 4;
    auto* bits = reinterpret_cast<quint32*>(m_bits);
    // The minor coordinate moves one way only: when both pixels of every step lie inside the clip
    // (the common case), the steps need no clip tests.
    const qint64 mLast = m + step * (to - from);
    if (std::min(m, mLast) >> 16 >= minorLo && (std::max(m, mLast) >> 16) + 1 <= minorHi) {
        if (xMajor) {
            for (int i = from; i <= to; ++i, m += step) {
                quint32* px = bits + qsizetype(int(m >> 16)) * stride + i;
                shades.blendPair(px, px + stride, quint32((m >> 8) & 0xff));
            }
        } else {
            quint32* row = bits + qsizetype(from) * stride;
            for (int i = from; i <= to; ++i, m += step, row += stride)
                shades.blendAdjacent(row + int(m >> 16), quint32((m >> 8) & 0xff));
        }
        return;
    }
    if (xMajor) {
        for (int i = from; i <= to; ++i, m += step) {
            const int j = int(m >> 16);
            const quint32 lower = quint32((m >> 8) & 0xff);
            const qsizetype at = qsizetype(j) * stride + i;
            if (j >= minorLo && j <= minorHi)
                shades.blend(bits + at, 255 - lower);
            if (j + 1 >= minorLo && j + 1 <= minorHi && lower)
                shades.blend(bits + at + stride, lower);
        }
    } else {
        for (int i = from; i <= to; ++i, m += step) {
            const int j = int(m >> 16);
            const quint32 lower = quint32((m >> 8) & 0xff);
            const qsizetype at = qsizetype(i) * stride + j;
            if (j >= minorLo && j <= minorHi)
                shades.blend(bits + at, 255 - lower);
            if (j + 1 >= minorLo && j + 1 <= minorHi && lower)
                shades.blend(bits + at + 1, lower);
        }
    }
}

void RasterTarget::segmentCore(QPointF p, QPointF q, const Shades& shades, bool last) const
{
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    // Pixel centres along the major axis from p towards q, q's own left out unless last (the next
    // segment starts there); across it, the two pixels nearest the line share the coverage.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const double major0 = xMajor ? p.x() : p.y();
    const double major1 = xMajor ? q.x() : q.y();
    const double minor0 = xMajor ? p.y() : p.x();
    const double d = major1 - major0;
    if (d == 0)
        return;
    const double slope = (xMajor ? dy : dx) / d; // at most 1 either way
    int from, to;
    if (d > 0) {
        from = int(rasterCeil(major0 - 0.5));
        to = last ? int(rasterFloor(major1 - 0.5)) : int(rasterCeil(major1 - 0.5)) - 1;
    } else {
        from = last ? int(rasterCeil(major1 - 0.5)) : int(rasterFloor(major1 - 0.5)) + 1;
        to = int(rasterFloor(major0 - 0.5));
    }
    // The minor coordinate (less half a pixel) in 16.16 fixed point at the segment's first pixel,
    // stepped per pixel (to the clip's first one too): the pixel at its integer part takes
    // 1 - fraction of the coverage, the next one the fraction; every pixel gets the same value
    // whatever the clip, so a line painted in pieces is the line painted whole.
    qint64 m = qint64(rasterFloor((minor0 + (from + 0.5 - major0) * slope - 0.5) * 65536.0));
    const qint64 step = rasterLround(slope * 65536.0);
    const int majorLo = xMajor ? m_clip.left() : m_clip.top();
    const int majorHi = xMajor ? m_clip.right() : m_clip.bottom();
    const int minorLo = xMajor ? m_clip.top() : m_clip.left();
    const int minorHi = xMajor ? m_clip.bottom() : m_clip.right();
    if (from < majorLo) {
        m += step * (majorLo - from);
        from = majorLo;
    }
    to = std::min(to, majorHi);
    if (from > to)
        return;
    walkPixels(from, to, m, step, xMajor, minorLo, minorHi, shades);
}

quint32 RasterTarget::thinPenColour(const QColor& color, double width) const
{
    // A pen of width 0 is one pixel wide.
    const double deviceWidth = width == 0 ? 1.0 : width * std::sqrt(m_sx * m_sy);
    return rasterWeakened(rasterPremultiplied(color), deviceWidth);
}

void RasterTarget::strokeThin(const QPointF* points, qsizetype count, const QColor& color, double width,
                              bool asLines) const
{
    if (count < 2)
        return;
    const quint32 c = thinPenColour(color, width);
    if (c == 0)
        return;
    // Straight segments across or up (guide lines, borders, their dashes) are axis-aligned.
    const auto straight = [&](const QPointF& a, const QPointF& b) {
        if (a.y() == b.y())
            fillHorizontal(a.y(), a.x(), b.x(), width == 0 ? 1.0 / m_sy : width, color);
        else if (a.x() == b.x())
            fillVertical(a.x(), a.y(), b.y(), width == 0 ? 1.0 / m_sx : width, color);
        else
            return false;
        return true;
    };
    if (count == 2 && straight(points[0], points[1]))
        return;
    const Shades shades(c);
    const auto device = [this](const QPointF& pt) { return QPointF(pt.x() * m_sx + m_dx, pt.y() * m_sy + m_dy); };
    if (asLines) {
        for (qsizetype i = 0; i + 1 < count; i += 2)
            if (!straight(points[i], points[i + 1]))
                segmentExact(device(points[i]), device(points[i + 1]), shades, true);
        return;
    }
    polyline(points, count, shades);
}

RasterTarget RasterTarget::ofPixels(uchar* bits, qsizetype bytesPerLine, const QRect& clip, QPoint offset)
{
    RasterTarget target;
    target.m_bits = bits;
    target.m_bytesPerLine = bytesPerLine;
    target.m_dx = offset.x();
    target.m_dy = offset.y();
    target.m_clip = clip;
    return target;
}

void RasterTarget::segmentExact(QPointF p, QPointF q, const Shades& shades, bool last) const
{
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(q.x()) || !std::isfinite(q.y()))
        return;
    // Far off the clip: nothing of it is drawn.
    if (std::max(p.x(), q.x()) < m_clip.left() - 2 || std::min(p.x(), q.x()) > m_clip.right() + 2 ||
        std::max(p.y(), q.y()) < m_clip.top() - 2 || std::min(p.y(), q.y()) > m_clip.bottom() + 2)
        return;
    constexpr double kFar = 1.0e7;
    if (std::abs(p.x()) > kFar || std::abs(p.y()) > kFar || std::abs(q.x()) > kFar || std::abs(q.y()) > kFar) {
        segmentAA(p, q, shades, last);
        return;
    }
    segmentCore(p, q, shades, last);
}

void RasterTarget::polyline(const QPointF* points, qsizetype count, const Shades& shades) const
{
    if (count < 2)
        return;
    const auto device = [this](const QPointF& pt) { return QPointF(pt.x() * m_sx + m_dx, pt.y() * m_sy + m_dy); };
    // A segment whose ends both lie within two pixels of the clip passes segmentExact's tests, so
    // it goes to the walk at once; the others take segmentExact. Either way it is walked uncut
    // where the clip lets it be, so that a line painted in pieces (bands, a paint's rectangles) is
    // the line painted whole.
    const double nearLeft = m_clip.left() - 2, nearRight = m_clip.right() + 2;
    const double nearTop = m_clip.top() - 2, nearBottom = m_clip.bottom() + 2;
    const auto near = [&](const QPointF& pt) {
        return pt.x() >= nearLeft && pt.x() <= nearRight && pt.y() >= nearTop && pt.y() <= nearBottom;
    };
    QPointF from = device(points[0]);
    bool fromNear = near(from);
    for (qsizetype i = 1; i < count; ++i) {
        const QPointF to = device(points[i]);
        const bool toNear = near(to);
        const bool last = i == count - 1;
        if (fromNear && toNear)
            segmentCore(from, to, shades, last);
        else
            segmentExact(from, to, shades, last);
        from = to;
        fromNear = toNear;
    }
}

void RasterTarget::strokeThinExact(const QPointF* points, qsizetype count, const QColor& color, double width) const
{
    if (count < 2 || m_clip.isEmpty())
        return;
    const quint32 c = thinPenColour(color, width);
    if (c == 0)
        return;
    polyline(points, count, Shades(c));
}

void RasterTarget::strokeThinExact(const QPolygonF* lines, qsizetype lineCount, const QColor& color, double width) const
{
    if (lineCount <= 0 || m_clip.isEmpty())
        return;
    const quint32 c = thinPenColour(color, width);
    if (c == 0)
        return;
    const Shades shades(c);
    for (qsizetype k = 0; k < lineCount; ++k)
        polyline(lines[k].constData(), lines[k].size(), shades);
}

} // namespace qv::kline

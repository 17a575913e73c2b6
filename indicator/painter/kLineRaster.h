#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QVarLengthArray>

#include <optional>

class QPainter;

namespace qv::kline {

// Direct drawing into the 32-bit picture a raster QPainter paints on, for the series painter's
// plain primitives: solid rectangles on whole pixels and antialiased lines at most one pixel wide.
// Qt's raster engine pays a high fixed price per call for these (a thousand bars cost more in
// call overhead than in pixels); written here they cost their pixels.
//
// Only offered when nothing in the painter's state needs Qt's general pipeline: a raster engine
// on an ARGB32 premultiplied or RGB32 picture that is not shared, a device transform that only
// translates and scales (positive factors), full opacity, source-over composition and a clip that
// is one rectangle. Otherwise the caller paints through QPainter.
class RasterTarget {
public:
    // The target of painter as it stands, further clipped to clip (in the painter's logical
    // coordinates, rounded to pixels as QPainter::setClipRect rounds it).
    static std::optional<RasterTarget> of(QPainter& painter, const QRectF& clip);

    // The painter's picture as a picture of its own over the same memory, for painting the pixels
    // under rect (logical coordinates) on another thread while this painter paints elsewhere (never
    // both at once on the same pixels); its device pixel ratio is the painter's scale, so that the
    // painter's logical coordinates, moved by the device transform's offset, give the same device
    // pixels. Null unless the painter's target is a raster picture of 32 bits per pixel that is
    // not shared, its device transform only translates and scales alike, and rect lands on whole
    // device pixels inside the picture, the system clip and the painter's clip.
    static QImage pictureFor(QPainter& painter, const QRectF& rect);
    // Where the painter's picture keeps the pixel under the logical point, for telling whether
    // two paints land on the same pixels; null when the painter's target is not such a picture.
    static const uchar* pixelAddress(QPainter& painter, const QPointF& point);

    // Fills r (logical) as QPainter::fillRect does without antialiasing: each edge is rounded to
    // the nearest pixel boundary in device space. color is blended source-over.
    void fillRect(const QRectF& r, const QColor& color) const;
    // Fills a vertical stroke of the given logical width from y0 to y1 at x without antialiasing:
    // edges rounded as fillRect; a stroke under one device pixel wide takes the one pixel column
    // under x with its colour weakened by the width (as Qt strokes pens under a pixel wide).
    // With atLeastOnePixel a stroke shorter than a pixel takes the pixel row under its middle.
    void fillVertical(double x, double y0, double y1, double width, const QColor& color,
                      bool atLeastOnePixel = false) const;
    // The same two fills in a colour already premultiplied (premultiplied()), for callers that
    // fill many rectangles in one colour.
    static quint32 premultiplied(const QColor& color);
    void fillRectPremultiplied(const QRectF& r, quint32 premultiplied) const;
    void fillVerticalPremultiplied(double x, double y0, double y1, double width, quint32 premultiplied,
                                   bool atLeastOnePixel = false) const;

    // The same across: a horizontal stroke from x0 to x1 at y.
    void fillHorizontal(double y, double x0, double x1, double width, const QColor& color) const;

    // A line straight across from x0 to x1 (x0 <= x1) at y, as QPainter strokes it with an aliased
    // solid pen one pixel wide (QPen(color, 1), no antialiasing): the row and both ends taken in
    // 26.6 fixed point, truncated, and both end pixels drawn. False, drawing nothing, where that
    // rule is not known to hold (a scaling transform, a point left of or above the picture's
    // origin, a value out of range): the caller then draws through QPainter.
    bool hairlineAcross(double y, double x0, double x1, const QColor& color) const;

    // Whether a pen of this logical width strokes as one pixel wide line in device space (Qt's
    // cosmetic stroker case): only such lines are drawn here.
    bool isThinPen(double width) const;
    // An antialiased polyline (or separate segments when asLines: pairs of points), logical
    // coordinates, of a thin pen (see isThinPen): its colour weakened by the width under one
    // pixel. A joint's pixels are blended once. A single segment or separate segments that run
    // straight across or up are axis-aligned: filled as fillHorizontal/fillVertical, without
    // antialiasing.
    void strokeThin(const QPointF* points, qsizetype count, const QColor& color, double width,
                    bool asLines = false) const;

    // A target over 32-bit premultiplied (or RGB32) pixels without a painter: logical coordinates
    // are device pixels moved by offset, and only pixels inside clip (device pixels, which must
    // lie inside the picture) are written. Two targets over one picture may be drawn from two
    // threads when their clips do not overlap.
    static RasterTarget ofPixels(uchar* bits, qsizetype bytesPerLine, const QRect& clip, QPoint offset = {});
    // An antialiased polyline as strokeThin draws it, except that the pixels of each segment do
    // not depend on the clip: a clip only chooses which of them are written. A picture drawn in
    // pieces (columns side by side, or again from some column on) is then the one drawn whole.
    // Segments across or up are antialiased like the others; a point beyond 10^7 pixels takes
    // strokeThin's walk.
    void strokeThinExact(const QPointF* points, qsizetype count, const QColor& color, double width) const;
    // The same for several polylines of one pen, in order.
    void strokeThinExact(const QPolygonF* lines, qsizetype lineCount, const QColor& color, double width) const;

private:
    RasterTarget() = default;
    void fillDeviceRect(int x1, int y1, int x2, int y2, quint32 premultiplied) const;
    struct Shades;
    // A segment with huge coordinates (finite, near the clip: checked by segmentExact), cut to the
    // clip before its walk.
    void segmentAA(QPointF a, QPointF b, const Shades& shades, bool last) const;
    // The walk of a segment from p to q (finite, of sane size), its pixels inside the clip the same
    // whatever the clip.
    void segmentCore(QPointF p, QPointF q, const Shades& shades, bool last) const;
    // The pixel walk of a segment's steps from to to along its major axis (16.16 fixed-point minor
    // coordinate m, moving by step), blending inside the clip's minor range [minorLo, minorHi].
    void walkPixels(int from, int to, qint64 m, qint64 step, bool xMajor, int minorLo, int minorHi,
                    const Shades& shades) const;
    // A segment's checks (finite ends, far off the clip, huge coordinates: cut by segmentAA), then
    // segmentCore.
    void segmentExact(QPointF p, QPointF q, const Shades& shades, bool last) const;
    // The segments of a polyline in logical coordinates, each walked as segmentExact walks it.
    void polyline(const QPointF* points, qsizetype count, const Shades& shades) const;
    // A thin pen's colour, premultiplied and weakened by a width under one device pixel.
    quint32 thinPenColour(const QColor& color, double width) const;

    uchar* m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    double m_sx = 1, m_sy = 1, m_dx = 0, m_dy = 0;
    QRect m_clip; // device pixels, inside the picture
};

} // namespace qv::kline

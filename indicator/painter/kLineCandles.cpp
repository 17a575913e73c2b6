// Drawing type 0: the price bars in the style kDrawType (candles hollow or solid, OHLC bars, the
// close line), each bar over its separator line.
#include "indicator/painter/kLine.h"

#include "indicator/painter/kLineEntries.h"
#include "indicator/painter/kLineRaster.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

// What one walk strokes, gathered by colour and stroked at its end: bodies (strokes `width` wide
// with flat ends, the same rectangles as filled ones), and wicks and bar lines (0.5 wide). A bar's
// separator line, drawn as the walk reaches the bar, still lies under it; bars do not overlap.
struct kLine::CandleStrokes {
    QColor rise, fall;
    double width = 0;
    std::vector<QLineF> bodies[2]; // [rising]
    std::vector<QLineF> thin[2];

    CandleStrokes(const kLine& line, double bodyWidth) : rise(line.asColor()), fall(line.desColor()), width(bodyWidth)
    {
    }
    void reserve(qsizetype bars)
    {
        for (int r = 0; r < 2; ++r) {
            bodies[r].reserve(size_t(bars));
            thin[r].reserve(size_t(2 * bars));
        }
    }
    void flush(QPainter& p, const qv::kline::RasterTarget* raster = nullptr)
    {
        if (raster) {
            flushInto(*raster, p);
            return;
        }
        // Bodies are axis-aligned: drawn without antialiasing they take the raster engine's
        // aliased span path, and their edges land on whole pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int r = 0; r < 2; ++r) {
            const QColor& c = r ? rise : fall;
            if (!bodies[r].empty()) {
                p.setPen(qv::kline::pen(c, width));
                p.drawLines(bodies[r].data(), int(bodies[r].size()));
                bodies[r].clear();
            }
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        for (int r = 0; r < 2; ++r) {
            const QColor& c = r ? rise : fall;
            if (!thin[r].empty()) {
                p.setPen(qv::kline::pen(c, 0.5));
                p.drawLines(thin[r].data(), int(thin[r].size()));
                thin[r].clear();
            }
        }
    }
    // The same strokes written into the picture: bodies and wicks are vertical, so each is a
    // rectangle on whole pixels (a body at least one pixel tall, so that a flat bar shows); the
    // few other lines (the ticks of OHLC bars) go through the painter.
    void flushInto(const qv::kline::RasterTarget& raster, QPainter& p)
    {
        for (int r = 0; r < 2; ++r) {
            const quint32 c = qv::kline::RasterTarget::premultiplied(r ? rise : fall);
            for (const QLineF& l : bodies[r])
                raster.fillVerticalPremultiplied(l.x1(), l.y1(), l.y2(), width, c, true);
            bodies[r].clear();
        }
        for (int r = 0; r < 2; ++r) {
            const QColor& c = r ? rise : fall;
            const quint32 premultiplied = qv::kline::RasterTarget::premultiplied(c);
            std::vector<QLineF> other;
            for (const QLineF& l : thin[r]) {
                if (l.x1() == l.x2())
                    raster.fillVerticalPremultiplied(l.x1(), l.y1(), l.y2(), 0.5, premultiplied);
                else
                    other.push_back(l);
            }
            thin[r].clear();
            if (!other.empty()) {
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(qv::kline::pen(c, 0.5));
                p.drawLines(other.data(), int(other.size()));
            }
        }
    }
};

namespace {

// A flat bar rises when its open lies above the previous close (the first bar's is 0).
bool candleRises(const QPointF& open, const QPointF& close, double preCloseY)
{
    if (close.y() != open.y())
        return close.y() > open.y();
    return open.y() > preCloseY;
}

} // namespace

void kLine::drawKLineWithContext(QPainter& p)
{
    const qint64 style = m_kDrawType;
    CandleStrokes pens(*this, m_lineWidth);
    if (style != kCloseLine)
        pens.reserve(m_walk->size());
    const double h = height();
    QPainterPath path;
    bool first = true;
    double preCloseY = 0;
    for (qsizetype i = 0; i < m_walk->size(); ++i) {
        const qv::PointElements::Element el = m_walk->at(i);
        if (el.size() < 8) { // a gap: the close line breaks, the bar is left out
            if (style == kCloseLine) {
                drawLine(path, p);
                path = QPainterPath();
                first = true;
            }
            continue;
        }
        const QPointF high = el.point(0);
        const QPointF low = el.point(1);
        const QPointF open = el.point(2);
        const QPointF close = el.point(3);
        // A bar clear of the painted span is left out (its close still sets the next one's
        // colour); the close line is one path and is drawn whole.
        if (style != kCloseLine && !inPaintedSpan(low.x(), std::max(m_lineWidth, 1.0) / 2)) {
            preCloseY = close.y();
            continue;
        }
        drawGridLineSepType(p, el.integer(7), QPointF(low.x(), 0), QPointF(low.x(), h));
        if (style == kCloseLine) {
            if (first) {
                path.moveTo(viewPoint(close));
                first = false;
            } else {
                path.lineTo(viewPoint(close));
            }
        } else if (style == kHollowCandles || style == kSolidCandles) {
            drawCandle(p, pens, style, high, low, open, close, m_lineWidth, preCloseY);
        } else {
            drawBar(pens, high, low, open, close, m_lineWidth, preCloseY);
        }
        preCloseY = close.y();
    }
    if (style == kCloseLine)
        drawLine(path, p);
    else
        pens.flush(p, m_raster);
}

void kLine::drawKLineCandlestick(qint64 style, QPainter& p, QPointF high, QPointF low, QPointF open, QPointF close,
                                 double width, double preCloseY)
{
    const qv::kline::PenKeeper keep(p);
    CandleStrokes pens(*this, width);
    drawCandle(p, pens, style, high, low, open, close, width, preCloseY);
    pens.flush(p);
}

void kLine::drawCandle(QPainter& p, CandleStrokes& pens, qint64 style, QPointF high, QPointF low, QPointF open,
                       QPointF close, double width, double preCloseY)
{
    // Hollow rising bodies start at the low at the lowest and end at the high at the highest.
    if (style == kHollowCandles && close.y() >= open.y()) {
        if (open.y() < low.y())
            open = low;
        if (close.y() > high.y())
            high = close;
    }
    const bool rising = candleRises(open, close, preCloseY);
    if (close.y() > open.y()) {
        if (style == kHollowCandles) // outlined, the inside painted with the background
            drawRectangle(p, QRectF(open.x() - width / 2, open.y(), width, close.y() - open.y()),
                          rising ? pens.rise : pens.fall, false);
        else
            pens.bodies[rising].emplace_back(viewPoint(open), viewPoint(open.x(), close.y()));
    } else {
        // A body under half a point tall is raised so that it shows.
        if (std::abs(open.y() - close.y()) < 0.5)
            close.ry() += m_lineWidth > 2.0 ? 1.0 : 0.5;
        pens.bodies[rising].emplace_back(viewPoint(open.x(), close.y()), viewPoint(open));
    }
    const double top = std::max(close.y(), open.y());
    if (high.y() > top)
        pens.thin[rising].emplace_back(viewPoint(high), viewPoint(high.x(), top));
    const double bottom = std::min(open.y(), close.y());
    if (bottom > low.y())
        pens.thin[rising].emplace_back(viewPoint(low.x(), bottom), viewPoint(low));
}

void kLine::drawKLineBAR(QPainter& p, QPointF high, QPointF low, QPointF open, QPointF close, double width,
                         double preCloseY)
{
    const qv::kline::PenKeeper keep(p);
    CandleStrokes pens(*this, width);
    drawBar(pens, high, low, open, close, width, preCloseY);
    pens.flush(p);
}

void kLine::drawBar(CandleStrokes& pens, QPointF high, QPointF low, QPointF open, QPointF close,
                    double width, double preCloseY)
{
    std::vector<QLineF>& lines = pens.thin[candleRises(open, close, preCloseY)];
    lines.emplace_back(viewPoint(open.x() - width / 2, open.y()), viewPoint(open));
    lines.emplace_back(viewPoint(close.x() + width / 2, close.y()), viewPoint(close));
    lines.emplace_back(viewPoint(high), viewPoint(low));
}

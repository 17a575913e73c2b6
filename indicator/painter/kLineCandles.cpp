// Drawing type 0: the price bars in the style kDrawType (candles hollow or solid, OHLC bars, the
// close line), each bar over its separator line.
#include "indicator/painter/kLine.h"

#include "indicator/painter/kLineEntries.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

// The pens of one walk, made once rather than for every bar.
struct kLine::CandlePens {
    QColor rise, fall;
    QPen riseThin, fallThin; // wicks and bar lines, 0.5 wide

    explicit CandlePens(const kLine& line)
        : rise(line.asColor()), fall(line.desColor()), riseThin(qv::kline::pen(rise, 0.5)),
          fallThin(qv::kline::pen(fall, 0.5))
    {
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
    const CandlePens pens(*this);
    const double h = height();
    QPainterPath path;
    bool first = true;
    double preCloseY = 0;
    for (const QVariant& entry : std::as_const(m_points)) {
        const QVariantList& el = qv::kline::elementOf(entry);
        if (el.size() < 8) { // a gap: the close line breaks, the bar is left out
            if (style == kCloseLine) {
                drawLine(path, p);
                path = QPainterPath();
                first = true;
            }
            continue;
        }
        const QPointF high = qv::kline::pointOf(el.at(0));
        const QPointF low = qv::kline::pointOf(el.at(1));
        const QPointF open = qv::kline::pointOf(el.at(2));
        const QPointF close = qv::kline::pointOf(el.at(3));
        drawGridLineSepType(p, qv::kline::integerOf(el.at(7)), QPointF(low.x(), 0), QPointF(low.x(), h));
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
            drawBar(p, pens, high, low, open, close, m_lineWidth, preCloseY);
        }
        preCloseY = close.y();
    }
    if (style == kCloseLine)
        drawLine(path, p);
}

void kLine::drawKLineCandlestick(qint64 style, QPainter& p, QPointF high, QPointF low, QPointF open, QPointF close,
                                 double width, double preCloseY)
{
    const qv::kline::PenKeeper keep(p);
    drawCandle(p, CandlePens(*this), style, high, low, open, close, width, preCloseY);
}

void kLine::drawCandle(QPainter& p, const CandlePens& pens, qint64 style, QPointF high, QPointF low, QPointF open,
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
    const QColor& colour = rising ? pens.rise : pens.fall;
    if (close.y() > open.y()) {
        drawRectangle(p, QRectF(open.x() - width / 2, open.y(), width, close.y() - open.y()), colour,
                      style != kHollowCandles);
    } else {
        // A body under half a point tall is raised so that it shows; the body is a stroke `width`
        // wide from open to close with flat ends, that is this rectangle.
        if (std::abs(open.y() - close.y()) < 0.5)
            close.ry() += m_lineWidth > 2.0 ? 1.0 : 0.5;
        const double y0 = std::min(open.y(), close.y());
        const double y1 = std::max(open.y(), close.y());
        if (width > 0 && y1 > y0)
            p.fillRect(viewRect(QRectF(open.x() - width / 2, y0, width, y1 - y0)), colour);
    }
    p.setPen(rising ? pens.riseThin : pens.fallThin);
    const double top = std::max(close.y(), open.y());
    if (high.y() > top)
        p.drawLine(viewPoint(high), viewPoint(high.x(), top));
    const double bottom = std::min(open.y(), close.y());
    if (bottom > low.y())
        p.drawLine(viewPoint(low.x(), bottom), viewPoint(low));
}

void kLine::drawKLineBAR(QPainter& p, QPointF high, QPointF low, QPointF open, QPointF close, double width,
                         double preCloseY)
{
    const qv::kline::PenKeeper keep(p);
    drawBar(p, CandlePens(*this), high, low, open, close, width, preCloseY);
}

void kLine::drawBar(QPainter& p, const CandlePens& pens, QPointF high, QPointF low, QPointF open, QPointF close,
                    double width, double preCloseY)
{
    p.setPen(candleRises(open, close, preCloseY) ? pens.riseThin : pens.fallThin);
    const QLineF lines[] = {
        QLineF(viewPoint(open.x() - width / 2, open.y()), viewPoint(open)),
        QLineF(viewPoint(close.x() + width / 2, close.y()), viewPoint(close)),
        QLineF(viewPoint(high), viewPoint(low)),
    };
    p.drawLines(lines, 3);
}

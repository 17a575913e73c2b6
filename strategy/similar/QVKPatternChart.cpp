/*
 * Turns the records of one K-line entity into a thumbnail in two stages. A reload takes the price
 * range from the highs and lows, widens it by the foreign limits and turns every record into four
 * points. Painting later flips the painter to the same y-up direction and draws those points as
 * candles or as a line through the closes, without reading the records again. The drawing style
 * affects both stages, so it has to be set before the reload.
 */
#include "strategy/similar/QVKPatternChart.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Prices are kept as decimal texts; the chart reads them at single precision.
double barValue(const QString& text)
{
    // A text that is no number gives 0, the failure value of toFloat, and such a low would pull
    // the whole price range down to 0.
    return double(text.toFloat());
}

QPen patternPen(const QColor& color, double width)
{
    // Falling bodies are drawn as one thick line, so the caps must be flat: a square cap would
    // lengthen the body by half the pen width at each end.
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

QVKPatternChart::QVKPatternChart(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVKPatternChart"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QVKPatternChart::QVKPatternChart(const QRect& frame, QWidget* parent) : QVKPatternChart(parent)
{
    setGeometry(frame);
}

QVKPatternChart::~QVKPatternChart() = default;

void QVKPatternChart::drawKLineChart(std::shared_ptr<KLineChartEntity> entity)
{
    m_entity = std::move(entity);
    reloadData();
}

// With the automatic style the bar count decides: 30 records still give candles, 31 give a line.
// Without an entity the count is 0, which also means candles.
bool QVKPatternChart::isCandlestick() const
{
    if (m_kDrawType == kDrawAuto) {
        const qsizetype n = m_entity ? m_entity->records.size() : 0;
        return n <= kMaxAutoCandles;
    }
    return m_kDrawType == kDrawHollowCandles || m_kDrawType == kDrawFilledCandles;
}

void QVKPatternChart::reloadData()
{
    m_priceFrame = QRectF(m_leftMargin, 0, width() - m_leftMargin - m_rightMargin, height());
    double max = std::numeric_limits<double>::min();
    double min = double(std::numeric_limits<float>::max());
    if (m_entity) {
        for (const auto& record : m_entity->records) {
            // Null records take no part in the range, though changeKPoint still gives them points.
            if (!record)
                continue;
            max = std::max(max, barValue(record->high));
            min = std::min(min, barValue(record->low));
        }
    }
    m_maxValue = max;
    m_minValue = min;
    // The foreign limits can only widen the range: bars from 10 to 12 with limits 8 and 15 are
    // scaled to 8..15. Their defaults, 0 and the largest double, leave the bars' own range as it
    // is. Charts of equal height and gaps that get the same wide limits share one scale.
    changeKPoint(std::max(m_foreignMax, m_maxValue), std::min(m_minValue, m_foreignMin));
    update();
}

void QVKPatternChart::changeKPoint(double max, double min)
{
    m_points.clear();
    const qsizetype n = m_entity ? m_entity->records.size() : 0;
    const bool candles = isCandlestick();
    const double frameWidth = m_priceFrame.width();
    // Candles advance by width plus padding, 5 + 1 = 6 by default. The line spreads its points
    // from edge to edge, so 60 closes in a 118 wide frame are 118 / 59 = 2 apart; fewer than two
    // closes would divide by zero and get step 0.
    double step = candles ? m_kLineWidth + m_kLinePadding : (n < 2 ? 0.0 : frameWidth / double(n - 1));
    // Here the bars share the full width and the gap shrinks with the step: 12 bars in 120 give
    // step 10, gap 2 and width 8. The results overwrite the width and padding set from outside, so
    // these must be set again once this mode is turned off.
    if (m_drawOverspread) {
        double gap = 1.0;
        step = 6.0;
        if (n > 0) {
            step = frameWidth / double(n);
            gap = step >= 8.0 ? 2.0 : step >= 3.0 ? 1.0 : 0.0;
        }
        m_kLinePadding = gap;
        m_kLineWidth = step - gap;
    }
    m_step = step;

    // A candle's x is its centre, hence the half width before the first one.
    double x = candles ? m_kLineWidth * 0.5 : 0.0;
    if (m_alignCenter) {
        const double m = candles ? double(n) : double(n - 1);
        // Half of the unused width goes before the first bar, cut to a whole number: 10 candles of
        // step 6 in 100 leave 40, so the first centre is at 20 + 2.5 = 22.5.
        x = std::trunc((frameWidth - m * step) * 0.5) + (candles ? m_kLineWidth * 0.5 : 0.0);
    }
    const double h = m_priceFrame.height() - m_topGap - m_bottomGap;
    auto yOf = [&](double v) {
        // A range of one single price would divide by zero; it is drawn at half height instead.
        if (max == min)
            return h * 0.5 + m_bottomGap;
        return (v - min) / (max - min) * h + m_bottomGap;
    };
    if (!m_entity)
        return;
    m_points.reserve(n);
    for (const auto& record : m_entity->records) {
        // A null record is laid out with zero prices rather than skipped, so that point i keeps
        // belonging to record i.
        const KLineChartRecordEntity* bar = record ? record->asKLineBar() : nullptr;
        const double high = record ? barValue(record->high) : 0.0;
        const double low = record ? barValue(record->low) : 0.0;
        const double open = bar ? barValue(bar->open) : 0.0;
        const double close = record ? barValue(record->price) : 0.0;
        m_points.append(BarPoints{QPointF(x, yOf(high)), QPointF(x, yOf(low)), QPointF(x, yOf(open)),
                                  QPointF(x, yOf(close))});
        x += step;
    }
}

void QVKPatternChart::paintContent(QPainter& painter)
{
    if (m_points.isEmpty())
        return;
    painter.save();
    // The points are laid out with y growing upwards from the bottom edge.
    painter.translate(0, height());
    // Translate comes first, then the flip: y = 0 of the stored points lands on the bottom edge.
    // The save and restore around it keep the flip away from whatever is painted next.
    painter.scale(1, -1);
    painter.setRenderHint(QPainter::Antialiasing);
    int style = m_kDrawType;
    if (style == kDrawAuto)
        style = isCandlestick() ? kDrawHollowCandles : kDrawLine;
    if (style == kDrawHollowCandles || style == kDrawFilledCandles)
        drawCandles(painter, style);
    else
        drawLine(painter);
    painter.restore();
}

void QVKPatternChart::drawLine(QPainter& p) const
{
    QPainterPath path;
    bool first = true;
    for (const BarPoints& bar : m_points) {
        if (first)
            path.moveTo(bar[3]);
        else
            path.lineTo(bar[3]);
        first = false;
    }
    QPen pen(priceLineColor(), 2.0);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void QVKPatternChart::drawCandles(QPainter& p, int style) const
{
    const double w = m_kLineWidth;
    const QColor rise = asColor();
    const QColor fall = desColor();
    const QColor back = backgroundColor();
    double previousClose = 0;
    for (const BarPoints& bar : m_points) {
        const double x = bar[0].x();
        double high = bar[0].y();
        const double low = bar[1].y();
        double open = bar[2].y();
        const double close = bar[3].y();
        // A rising hollow body may not reach past its own high and low, so the open is lifted to
        // the low and the high to the close.
        if (style == kDrawHollowCandles && close >= open) {
            if (open < low)
                open = low;
            if (close > high)
                high = close;
        }
        QColor color;
        if (close > open)
            color = rise;
        else if (close < open)
            color = fall;
        else
            color = open > previousClose ? rise : fall;
        previousClose = close;

        if (close > open) {
            const QRectF body(x - w * 0.5, open, w, close - open);
            if (style == kDrawFilledCandles) {
                p.fillRect(body, color);
            } else {
                // The half pixel inset keeps the outline inside the candle's width; the fill in
                // the background colour makes the body look hollow.
                p.fillRect(body.adjusted(0.5, 0.5, -0.5, -0.5), back);
                p.setPen(patternPen(color, 0.5));
                p.setBrush(Qt::NoBrush);
                p.drawRect(body.adjusted(0.5, 0.5, -0.5, -0.5));
            }
        } else if (open - close >= 0.5) {
            p.setPen(patternPen(color, w));
            p.drawLine(QPointF(x, close), QPointF(x, open));
        } else {
            // A body lower than half a pixel would vanish, so the line is carried 0.5 beyond the
            // close: open and close both at 50 give a dash from 50 to 50.5.
            p.setPen(patternPen(color, w));
            p.drawLine(QPointF(x, open), QPointF(x, close + 0.5));
        }
        const double top = std::max(open, close);
        const double bottom = std::min(open, close);
        p.setPen(patternPen(color, 0.5));
        // The wicks start at the body's ends instead of running through it, which would show
        // inside a hollow candle.
        if (high > top)
            p.drawLine(QPointF(x, top), QPointF(x, high));
        if (low < bottom)
            p.drawLine(QPointF(x, bottom), QPointF(x, low));
    }
}

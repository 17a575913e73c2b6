/*
 * Paints the chart from values its owner has already computed; nothing here loads or scales data.
 * Setters store state, and setVLinePoints comes last because it derives the hovered record and
 * asks for the repaint. paintEvent then works in layers: grid, time grid, curves with the
 * crosshair, and the scale texts on top. Geometry is kept bottom-up, and flip converts it to Qt's
 * top-down coordinates at the moment of drawing.
 */
#include "analysis/volatility/QVOptionKLine.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor klineColor(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

} // namespace

QVOptionKLine::QVOptionKLine(QWidget* parent) : QVBaseView(parent)
{
    // The surface lies over the scrolling viewport, so mouse events have to pass through it to
    // reach the owner's pointer handling.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    qv::followTheme(this);
}

QColor QVOptionKLine::seriesColor(int series)
{
    static const char* kColors[] = {"#F5A623", "#4781FF", "#FD55C5", "#38C2C3", "#81CE6D", "#8165FF"};
    // Out-of-range series take the nearest end: -1 gives the first colour and 9 the sixth.
    return QColor(QString::fromLatin1(kColors[std::clamp(series, 0, 5)]));
}

void QVOptionKLine::setVLinePoints(const QList<QVOptionKLineChartModel>& points)
{
    m_vLinePoints = points;
    // The owner sets the pointer before the records; the hovered record follows from both.
    m_currentBarIndex = qv::optlinechart::hoveredIndex(m_vLinePoints, m_mousePoint.x());
    update();
}

void QVOptionKLine::paintEvent(QPaintEvent* event)
{
    QVBaseView::paintEvent(event);
    QPainter p(this);
    drawHLayLine(p);
    drawVLayLine(p);
    drawLineChart(p);
    // The scales' texts over the curves and the price area, which would otherwise hide them.
    drawScaleTexts(p);
}

// Takes a bottom-up box and flips it here, so callers must not pass view coordinates. Alignment 2
// centres the text, any other value sets it left; pointSize is applied in pixels.
void QVOptionKLine::drawText(QPainter& p, const QString& text, const QRectF& rect, int alignment, bool readout,
                             double pointSize)
{
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, pointSize);
    p.setFont(font);
    QRectF r = flip(rect);
    if (alignment == 2) {
        // A centred text wider than its box (a time under the intraday grid) is shown whole:
        // the box widens about its centre and stays inside the view.
        const double textWidth = std::ceil(p.fontMetrics().horizontalAdvance(text)) + 2;
        if (textWidth > r.width()) {
            r = QRectF(r.center().x() - textWidth / 2, r.y(), textWidth, r.height());
            // A text 90 wide in a 75 box at x 0 would start at -7.5 and is moved to 0. The inner
            // max keeps the upper bound from falling below the lower one, which std::clamp does
            // not allow, when the text is wider than the view.
            r.moveLeft(std::clamp(r.left(), 0.0, std::max(0.0, width() - r.width())));
        }
    }
    // The ground covers the text's own width from the box's left edge, which matches because
    // readouts are drawn left-aligned.
    if (readout)
        p.fillRect(QRectF(r.topLeft(), QSizeF(p.fontMetrics().horizontalAdvance(text), r.height())),
                   klineColor("kTheme_kline_cross_bg"));
    p.setPen(klineColor("kTheme_t_ksidebar_value"));
    const Qt::Alignment a = alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(r, int(a | Qt::AlignVCenter), text);
}

void QVOptionKLine::drawHLayLine(QPainter& p)
{
    const double w = width(), h = height();
    const QColor grid = klineColor("kTheme_l_kgrid_split");
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto rows = qv::optlinechart::gridLines(h, m_HLayLineNum, m_startScale, m_endScale, m_priStartScale,
                                                  m_priEndScale);
    for (const auto& row : rows) {
        p.setPen(QPen(grid, 1));
        p.drawLine(flip(QPointF(0, row.y)), flip(QPointF(w - m_rightMargin, row.y)));
    }
    // The plot's right border. The pen is set again because the loop above sets none when there
    // are no rows.
    p.setPen(QPen(grid, 1));
    p.drawLine(flip(QPointF(w - m_rightMargin, m_bottonMargin)), flip(QPointF(w - m_rightMargin, h - m_topMagrin)));
}

// Boxes are worked out bottom-up and stored flipped, in view coordinates. The fonts used for
// measuring here must match those drawText sets, or texts would outgrow their boxes.
QList<QVOptionKLine::ScaleText> QVOptionKLine::scaleTexts() const
{
    QList<ScaleText> out;
    const double w = width(), h = height();
    const auto rows = qv::optlinechart::gridLines(h, m_HLayLineNum, m_startScale, m_endScale, m_priStartScale,
                                                  m_priEndScale);
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, 10);
    const QFontMetricsF metrics(font);
    // Finds the outermost lines by value, so the result does not depend on the order in which
    // gridLines returns them.
    double top = 0, bottom = h;
    for (const auto& row : rows) {
        top = std::max(top, row.y);
        bottom = std::min(bottom, row.y);
    }
    for (const auto& row : rows) {
        // Each value beside its line; the top one under it and the bottom one over it, so that
        // neither runs into the title above the plot or the dates below it.
        const double y = row.y == top && rows.size() > 1 ? row.y - 17 : row.y == bottom && rows.size() > 1 ? row.y : row.y - 8.5;
        // A percentage wider than the margin ("117.35%") takes a smaller type, or drops a
        // decimal, rather than losing its sign at the view's edge.
        qv::NumberFit fit = qv::fitNumber(row.percentText, font, 50);
        // Tries one decimal, then none, stopping at the first text that fits whole; "117.35%" ends
        // as "117%" at the shortest. If even that is too wide, it is kept as it is.
        for (int decimals = 1; !fit.whole && decimals >= 0; --decimals)
            fit = qv::fitNumber(QString::number(row.percentText.chopped(1).toDouble(), 'f', decimals) + u'%', font, 50);
        out.append({fit.text, flip(QRectF(w - m_rightMargin, y, 50, 17)), false, qv::fontPixels(fit.font)});
        if (m_needPrice)
            out.append({row.priceText, flip(QRectF(0, y, std::ceil(metrics.horizontalAdvance(row.priceText)) + 2, 17)), true});
    }
    // The price title stands in the top margin, just above the plot, and is left out of the
    // intraday chart.
    if (!m_isFsView && m_needPrice) {
        const QString title = QVLocalizedString("收盘价(USD)");
        out.append({title, flip(QRectF(5, h - m_topMagrin, std::ceil(metrics.horizontalAdvance(title)) + 2, 18)), false});
    }
    return out;
}

void QVOptionKLine::drawScaleTexts(QPainter& p)
{
    const double h = height();
    const QColor ground = klineColor("kTheme_kmain_bg");
    for (const ScaleText& t : scaleTexts()) {
        // The prices sit inside the plot: on the chart's ground, over the lines behind them.
        if (t.onGround) {
            QFont font = QGuiApplication::font();
            qv::setFontPixels(font, 10);
            // The patch is as high as the type, not the 17-high box, so it covers less of the
            // curves behind the price.
            const QRectF box(t.box.left(), t.box.center().y() - QFontMetricsF(font).height() / 2, t.box.width(),
                             QFontMetricsF(font).height());
            p.fillRect(box, ground);
        }
        // The stored box is already flipped. Flipping is its own inverse, so this restores the
        // bottom-up box that drawText expects.
        drawText(p, t.text, flip(t.box), 0, false, t.pointSize);
    }
    // Drawn after the percentages so that the readout's ground covers those it overlaps. No text
    // comes back for some pointer positions, and then nothing is drawn.
    if (m_mouseEnter) {
        if (const auto text = qv::optlinechart::readoutText(m_mousePoint.y(), h, m_HLayLineNum, m_startScale,
                                                            m_endScale))
            drawText(p, *text, QRectF(width() - 50, m_mousePoint.y() - 8.5, 50, 17), 0, true);
    }
}

void QVOptionKLine::drawVLayLine(QPainter& p)
{
    if (!m_isFsView || m_fsVLinePoints.isEmpty())
        return;
    const QColor grid = klineColor("kTheme_l_kgrid_split");
    p.setRenderHint(QPainter::Antialiasing, false);
    // Labels are read by the index of their line, so timeLabels must return one entry per line,
    // with those to be left out marked as not drawn.
    const auto labels = qv::optlinechart::timeLabels(m_fsVLinePoints, m_bottonMargin);
    for (qsizetype k = 0; k < m_fsVLinePoints.size(); ++k) {
        p.setPen(QPen(grid, 1));
        p.drawLine(flip(m_fsVLinePoints[k].start), flip(m_fsVLinePoints[k].end));
        if (labels[k].drawn)
            drawText(p, labels[k].text, labels[k].box, 2);
    }
}

void QVOptionKLine::drawLineChart(QPainter& p)
{
    if (m_vLinePoints.isEmpty())
        return;
    // One point per record goes into each list, finite or not, so that the hovered record's index
    // holds for all five series.
    QList<QPointF> lists[5];
    for (const QVOptionKLineChartModel& m : m_vLinePoints) {
        lists[0] << m.point;
        lists[1] << m.point1;
        lists[2] << m.point2;
        lists[3] << m.point3;
        lists[4] << m.point4;
    }
    if (!m_isFsView) {
        const double y = (m_bottonMargin - 17) / 2;
        drawText(p, m_vLinePoints.first().dateTime, QRectF(0, y, 75, 17), 2);
        // With a single record the first and last date are the same, so it is written once.
        if (m_vLinePoints.size() >= 2)
            drawText(p, m_vLinePoints.last().dateTime,
                     QRectF(qv::optlinechart::lastDateBoxX(m_vLinePoints.last().point.x()), y, 75, 17), 2);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    // The price goes first so that the percent curves lie over its area.
    if (m_needPrice) {
        drawPriceArea(p, lists[4], klineColor("kTheme_Vix_bg"));
        drawSeries(p, lists[4], klineColor("kTheme_l_Vix"));
    }
    // The order must match lists and seriesColor, since k picks the switch, the points and the
    // colour alike.
    const bool on[4] = {m_needDrawVix, m_needDrawVix20, m_needDrawVix30, m_needAngle};
    for (int k = 0; k < 4; ++k)
        if (on[k])
            drawSeries(p, lists[k], seriesColor(k));
    if (m_mouseEnter) {
        QPen pen(klineColor("kTheme_l_cross"), 1, Qt::CustomDashLine);
        pen.setDashPattern({4, 4});
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        // The x comes from the owner, which snaps it to a record, while the y follows the pointer
        // freely.
        p.drawLine(flip(QPointF(m_mousePoint.x(), m_bottonMargin)),
                   flip(QPointF(m_mousePoint.x(), height() - m_topMagrin)));
        p.drawLine(flip(QPointF(0, m_mousePoint.y())), flip(QPointF(width() - m_rightMargin, m_mousePoint.y())));
    }
}

void QVOptionKLine::drawSeries(QPainter& p, const QList<QPointF>& points, const QColor& color)
{
    // The dot is read from the unfiltered points, because the index counts records and
    // drawablePoints may return fewer. A record without a finite value gets no dot.
    if (m_mouseEnter && m_currentBarIndex >= 0 && m_currentBarIndex < points.size()) {
        const QPointF dot = points[m_currentBarIndex];
        if (std::isfinite(dot.y())) {
            p.setPen(QPen(color, 1.5));
            p.setBrush(color);
            p.drawEllipse(flip(QRectF(dot.x() - 4, dot.y() - 4, 8, 8)));
            p.setBrush(Qt::NoBrush);
        }
    }
    const QList<QPointF> drawn = qv::optlinechart::drawablePoints(points, height());
    // One drawable point makes no line, though its dot may already be painted.
    if (drawn.size() < 2)
        return;
    QPainterPath path(flip(drawn.first()));
    for (qsizetype i = 1; i < drawn.size(); ++i)
        path.lineTo(flip(drawn[i]));
    p.setPen(QPen(color, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void QVOptionKLine::drawPriceArea(QPainter& p, const QList<QPointF>& points, const QColor& areaColor)
{
    // Points without a price are dropped, so the area's edge runs straight across a gap.
    QList<QPointF> finite;
    for (const QPointF& pt : points)
        if (std::isfinite(pt.y()))
            finite << pt;
    if (finite.size() < 2)
        return;
    QPainterPath area(flip(finite.first()));
    for (qsizetype i = 1; i < finite.size(); ++i)
        area.lineTo(flip(finite[i]));
    // Closes the shape along y 0, the view's bottom edge, so the area also reaches behind the
    // dates.
    area.lineTo(flip(QPointF(finite.last().x(), 0)));
    area.lineTo(flip(QPointF(finite.first().x(), 0)));
    area.closeSubpath();
    QLinearGradient g(0, 0, 0, height());
    // The same colour at zero alpha makes the fade change opacity alone. In a view 200 high the
    // area has its full colour down to 60, half its opacity at 120 and none from 180.
    QColor clear = areaColor;
    clear.setAlpha(0);
    g.setColorAt(0, areaColor);
    g.setColorAt(0.3, areaColor);
    g.setColorAt(0.9, clear);
    g.setColorAt(1, clear);
    p.fillPath(area, g);
}

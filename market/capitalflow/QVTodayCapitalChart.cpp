/*
 * Turns an entity's minute records into a cached layout, value tags and time axis, and paints from
 * those caches. reloadData is the one place that rebuilds them, so a new entity, a new size or a
 * mouse press all end there, and paintEvent only reads. Layout coordinates run upwards from the
 * widget's lower edge and are flipped by toWidget when something is drawn or handed out. Pointer
 * events go a separate way: they pick a minute, showEntry stores its line, dots and tip text, and
 * the delegate receives that minute's figures as texts.
 */
#include "market/capitalflow/QVTodayCapitalChart.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace qv::TodayCapitalChartModel;

namespace {

QColor chartColor(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

QFont chartFont()
{
    QFont f;
    qv::setFontPixels(f, 10);
    return f;
}

constexpr double kChartLineWidth = 1.0;

} // namespace

QVTodayCapitalChart::QVTodayCapitalChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTodayCapitalChart"));
    // Without tracking, Qt sends move events only while a button is held, and the hover line would
    // not follow a free pointer.
    setMouseTracking(true);
    qv::followTheme(this);
    reloadData();
}

QList<Minute> QVTodayCapitalChart::minutes() const
{
    QList<Minute> out;
    if (!m_entity)
        return out;
    // Gives one Minute per record in the same order, so a position in the list is also a position
    // in the records. A record of another type keeps its place with an empty capital text instead
    // of being left out.
    for (const auto& r : m_entity->records) {
        const auto* t = dynamic_cast<const TimeChartRecordEntity*>(r.get());
        out << Minute{r->price, t ? t->capital : QString(), r->date};
    }
    return out;
}

void QVTodayCapitalChart::drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity)
{
    if (!entity)
        return;
    // An entity without a stock model counts as market 0 and stock type 0.
    const qint64 market = entity->stockModel ? entity->stockModel->marketType() : 0;
    // Compared before m_marketType is overwritten, and the flag is set before reloadData, which
    // uses it up.
    if (market != m_marketType)
        m_shouldResetTags = true;
    m_marketType = market;
    m_stockType = entity->stockModel ? entity->stockModel->stockType() : 0;
    // The entity is shared with the caller, not copied. Changing its records in place does not
    // show until something calls reloadData, so the caller passes the entity in again after
    // filling it.
    m_entity = entity;
    reloadData();
}

void QVTodayCapitalChart::reloadData()
{
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the method. It is null without an entity, and the calls below then fall back to
    // empty texts and a board of 0.
    const auto& model = m_entity ? m_entity->stockModel : nullptr;
    const qint64 board = model ? model->aBlockType() : 0;
    m_layout = qv::TodayCapitalChartModel::layout(minutes(), model ? model->preClosePrice() : QString(), m_marketType, m_stockType, board, width(),
                      height(), m_margin);
    // The flag only moves the counter on. Tags and axis are rebuilt below on each reload, whether
    // it was set or not.
    if (m_shouldResetTags) {
        ++m_tagResets;
        m_shouldResetTags = false;
    }
    m_tags = tags(m_layout, width(), m_margin, m_marketType, m_stockType, model ? model->securityCode() : QString());
    m_axis = timeAxis(m_marketType, isKcbCyb(board));
    updateHoverState();
    update();
}

void QVTodayCapitalChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize event with an unchanged size costs no rebuild. m_currentViewSize starts as an
    // invalid QSize, so the first real event gets through.
    if (size() == m_currentViewSize)
        return;
    m_currentViewSize = size();
    m_shouldResetTags = true;
    reloadData();
}

void QVTodayCapitalChart::updateHoverState()
{
    // The constructor gets here through reloadData, so isHoverState() equals m_hoverShown from
    // then on. QVTodayCapitalChartVC relies on that to know whether the pointer currently owns the
    // figures in its labels.
    m_hoverMade = true;
    m_hoverShown = m_supportHoverTips && m_pointerInside;
}

void QVTodayCapitalChart::pointerMoved(const QPointF& at)
{
    if (!m_supportHoverTips)
        return;
    m_pointer = at;
    // The outermost pixel on each side counts as outside. In a widget 300 wide, x from 1 to 299 is
    // inside and 0.5 is not.
    m_pointerInside = QRectF(rect()).adjusted(1, 1, -1, -1).contains(at);
    updateHoverState();
    // Outside the chart one repaint removes the line. The last index is kept, and paintEvent skips
    // it because m_hoverShown is false.
    if (!m_hoverShown) {
        update();
        return;
    }
    const int index = hoverIndex(m_layout, at.x());
    // A negative index means no minute belongs to this x, so the previous entry stays and the
    // delegate hears nothing.
    if (index >= 0)
        showEntry(index);
}

void QVTodayCapitalChart::pointerLeft()
{
    // Cleared even when tips are switched off, so switching them on later does not bring up a line
    // for a pointer that has gone.
    m_pointerInside = false;
    if (!m_supportHoverTips)
        return;
    // A pointer that has left is past the edge: the crosshair goes, as it does on a move there,
    // and the last minute is reported.
    updateHoverState();
    update();
    if (m_layout.points.isEmpty())
        return;
    // With 120 points this reports index 119. The line itself stays hidden, since m_hoverShown was
    // just set to false.
    showEntry(int(m_layout.points.size()) - 1);
}

void QVTodayCapitalChart::showEntry(int index)
{
    // The index is not checked here: callers pass a non-negative result of hoverIndex or the last
    // position of a non-empty list.
    const Point& p = m_layout.points[index];
    const double w = m_layout.volBarWidth;
    const double minX = m_layout.priceFrame.left();
    const double bottom = m_layout.priceFrame.top(); // y up: the plot's lower edge
    m_hoverIndex = index;
    // With the frame's left edge at 10, a bar width of 2 and a price x of 50, the line stands at
    // 61 and the price dot at 60.5. With a capital x of 50 too, the capital dot lands on 61. A
    // minute without capital stores kNoValue as its y, which paintEvent tests before drawing the
    // dot.
    m_hoverX = minX + w / 2 + p.price.x();
    m_dateTipX = dateTipX(m_layout, m_hoverX);
    m_priceDot = QPointF(m_hoverX - kChartLineWidth / 2, p.price.y() + bottom);
    m_capitalDot = QPointF(minX + p.capital.x() + kChartLineWidth, p.hasCapital() ? p.capital.y() + bottom : kNoValue);
    QString price, net, minute;
    // The layout is a snapshot and the records are shared, so the index is checked against the
    // records too. Without a record both texts go out empty and the tip shows "--".
    if (m_entity && index < m_entity->records.size()) {
        const auto& r = m_entity->records[index];
        const auto* t = dynamic_cast<const TimeChartRecordEntity*>(r.get());
        price = KLineCommon::floatPriceToString(double(float(qv::textDoubleValue(r->price))), m_marketType, m_stockType,
                                                m_entity->stockModel ? m_entity->stockModel->securityCode() : QString());
        net = KLineCommon::changeValuePattern(t ? qv::textDoubleValue(t->capital) : 0.0, 2);
        minute = r->date;
    }
    m_dateTipText = minute.isEmpty() ? QStringLiteral("--") : minute;
    update();
    if (m_delegate)
        m_delegate->capitalChart(this, net, price);
}

QRectF QVTodayCapitalChart::dateTipRect() const
{
    return QRectF(m_dateTipX, height() - 24, 50, 24);
}

QPointF QVTodayCapitalChart::priceDot() const
{
    return QPointF(m_priceDot.x(), toWidget(m_priceDot.y()));
}

QPointF QVTodayCapitalChart::capitalDot() const
{
    // A missing value comes back as the negated marker instead of being flipped, so callers can
    // recognise it whatever the widget's height.
    return QPointF(m_capitalDot.x(), m_capitalDot.y() == kNoValue ? -kNoValue : toWidget(m_capitalDot.y()));
}

void QVTodayCapitalChart::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    pointerMoved(event->position());
}

void QVTodayCapitalChart::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    reloadData();
}

void QVTodayCapitalChart::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    pointerLeft();
}

void QVTodayCapitalChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), chartColor("kTheme_kmain_bg"));
    const QRectF f = m_layout.priceFrame;
    // The plot area in widget coordinates.
    const QRectF plot(f.left(), toWidget(f.bottom()), f.width(), f.height());
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    if (m_layout.scaled()) {
        p.setPen(QPen(chartColor("kTheme_l_kline_close"), 1));
        p.drawLine(QPointF(plot.left(), plot.center().y()), QPointF(plot.right(), plot.center().y()));
    }
    p.setPen(QPen(chartColor("kTheme_l_kgrid_split"), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps the frame sharp
    // under antialiasing.
    p.drawRect(plot.adjusted(0.5, 0.5, -0.5, -0.5));
    if (!m_layout.scaled())
        return; // no room for a scale: the frame only
    // A negative fraction means the market's axis has no divider.
    if (m_axis.dividerFraction >= 0) {
        const double x = plot.left() + plot.width() * m_axis.dividerFraction;
        p.setPen(QPen(chartColor("kTheme_l_kmins_grid_v"), 1));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    // The curves, plot-local points moved into the widget.
    auto at = [&](const QPointF& local, int index) {
        // Only the very last slot is moved right by a bar width, so a full day's curve reaches
        // further towards the edge. With maxCount 240 that is index 239, and a shorter day is
        // drawn unshifted.
        const double x = local.x() + (index == m_layout.maxCount - 1 ? m_layout.volBarWidth : 0);
        return QPointF(plot.left() + x, plot.bottom() - local.y());
    };
    QPainterPath price, capital;
    bool capitalStarted = false;
    for (int i = 0; i < m_layout.points.size(); ++i) {
        const Point& pt = m_layout.points[i];
        if (i == 0)
            price.moveTo(at(pt.price, i));
        else
            price.lineTo(at(pt.price, i));
        // Minutes without capital are skipped, not drawn as zero. With values at 0, 1 and 4, the
        // curve runs straight from 1 to 4. The flag is needed because the first valid minute need
        // not be index 0.
        if (!pt.hasCapital())
            continue;
        if (!capitalStarted)
            capital.moveTo(at(pt.capital, i));
        else
            capital.lineTo(at(pt.capital, i));
        capitalStarted = true;
    }
    p.setPen(QPen(chartColor("kTheme_l_kline_price"), kChartLineWidth));
    p.drawPath(price);
    p.setPen(QPen(chartColor("kTheme_l_capitalLine"), kChartLineWidth));
    p.drawPath(capital);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(chartFont());
    for (const Tag& t : m_tags) {
        p.setPen(qv::skinColor(t.colorName));
        // A tag's point is its lower left corner with y up, so the top edge is 15 higher before
        // the flip: y 24 in a height of 275 gives a box from 236 to 251.
        const QRectF l(t.left.x(), toWidget(t.left.y() + 15), 66, 15);
        const QRectF r(t.right.x(), toWidget(t.right.y() + 15), 66, 15);
        p.drawText(l, Qt::AlignLeft | Qt::AlignVCenter, t.leftText);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, t.rightText);
    }
    // The time labels in the band under the plot.
    p.setPen(chartColor("kTheme_t_ksidebar_value"));
    // The band is 12 high and ends 6 above the widget's lower edge, so at a height of 275 it runs
    // from 257 to 269.
    const double labelTop = toWidget(6 + 12);
    if (m_axis.labels.size() == 3) {
        p.drawText(QRectF(plot.left(), labelTop, 46, 12), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, m_axis.labels[0]);
        p.drawText(QRectF(plot.right() - 46, labelTop, 46, 12), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                   m_axis.labels[2]);
        // Half of the 92 wide box is taken off to centre it on the fraction, then the result is
        // cut to a whole pixel: left 10, width 340 and fraction 0.5 give 134.
        const double mx = std::trunc(plot.left() + plot.width() * m_axis.middleFraction - 46);
        p.drawText(QRectF(mx, labelTop, 92, 12), Qt::AlignCenter | Qt::TextDontClip, m_axis.labels[1]);
    }
    // The hover parts are painted last so that they lie over curves and labels. An index of -1
    // means no minute has been chosen yet, even if the pointer is inside.
    if (!m_hoverShown || m_hoverIndex < 0)
        return;
    QPen dash(chartColor("kTheme_l_cross"), kChartLineWidth);
    // Qt measures dash lengths in pen widths, so at width 1 this is 6 pixels drawn and 6 left out.
    dash.setDashPattern({6, 6});
    p.setPen(dash);
    // Starts at the upper edge of the date tip, which is 24 high, so line and tip meet without
    // overlapping.
    p.drawLine(QPointF(m_hoverX, toWidget(24)), QPointF(m_hoverX, plot.top()));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(chartColor("kTheme_l_kline_price"));
    p.drawEllipse(priceDot(), 5, 5);
    if (m_capitalDot.y() != kNoValue) {
        p.setBrush(chartColor("kTheme_l_kline_average_price"));
        p.drawEllipse(capitalDot(), 5, 5);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF tip = dateTipRect();
    p.fillRect(tip, chartColor("kTheme_kline_cross_bg"));
    p.setPen(chartColor("kTheme_t_kline_date"));
    p.drawText(tip, Qt::AlignCenter, m_dateTipText);
}

/*
 * Draws the chart on the viewport of a scroll view that is its own delegate, while the model holds
 * the records and works out all geometry in coordinates that run upwards from the bottom left. New
 * records or a new size go through reloadData, which sets the model's size, the document and the
 * offset; each scroll then lays out only the visible dates through drawVisible. Pointer events
 * arrive in viewportEvent and become a stored level and snap, which painting only reads.
 * Everything drawn passes through toViewport, which turns the y axis over.
 */
#include "analysis/ccass/QVHoldingHistoryChart.h"

#include "data/prefs/QVPreferenceManager.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cmath>

using HHGeom = QVHoldingHistoryChartModel;

namespace {

QColor historyChartColor(const char* name) { return qv::skinColor(QString::fromLatin1(name)); }

QFont historyChartFont()
{
    // Sizes are in logical pixels, as the rest of the charts.
    QFont f = QGuiApplication::font();
    qv::setFontPixels(f, 10);
    return f;
}

} // namespace

QVHoldingHistoryChart::QVHoldingHistoryChart(QWidget* parent) : QVScrollView(parent)
{
    setObjectName(QStringLiteral("QVHoldingHistoryChart"));
    setDelegate(this);
    setAlwaysAutoHideScrollBar(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollerHidden(true);
    // Only the background and the scroller knobs store a colour, so they are set again on each
    // theme change. The other colours are looked up while painting, for which the repaint is
    // enough.
    const auto restyle = [this] {
        setBackgroundColor(historyChartColor("kTheme_kmain_bg"));
        QColor knob = historyChartColor("kTheme_src_nor");
        knob.setAlphaF(0.5);
        for (QVScroller* s : {horizontalScroller(), verticalScroller()})
            if (s)
                s->setBarColor(knob);
        viewport()->update();
    };
    restyle();
    qv::followTheme(this, restyle);
    // Without tracking, Qt sends move events only while a button is held, and the crosshair would
    // follow the pointer only during a drag.
    viewport()->setMouseTracking(true);
    setDocumentSize(QSize(std::max(1, width()), std::max(1, height())));
    // The crosshair as the user left it; no element exists yet, so only the switch changes.
    m_hiddenLines = QVPreferenceManager::getPreferenceValueByKey(kHiddenLinesKey).toBool();
    // No delegate is set yet at this point, so this first rebuild reports to no one.
    reloadData();
}

QVHoldingHistoryChart::~QVHoldingHistoryChart() = default;

void QVHoldingHistoryChart::setHoldingList(const QList<Shareholding>& records)
{
    m_model.setHoldingList(records);
    reloadData();
}

void QVHoldingHistoryChart::reloadData()
{
    const QSize view = viewport()->size();
    // The model gets its size first, because the document width and the offset below are asked of
    // it afterwards.
    m_model.setChartSize(view.width(), view.height());
    reportMoveOut();
    // Read before setDocumentSize replaces it: the model needs the old width to place the scroll
    // position in the rebuilt document.
    const double previousWidth = documentSize().width();
    // Rounded up so that a fraction of the last slot stays within reach: 812.3 becomes 813.
    const int docWidth = int(std::ceil(m_model.documentWidth()));
    setDocumentSize(QSize(std::max(1, docWidth), std::max(1, view.height())));
    const double x = m_model.offsetAfterRebuild(visibleX(), previousWidth);
    setContentOffset(QPoint(std::max(0, int(std::lround(x))), 0));
    // Called directly as well, because an offset that comes out unchanged need not cause a scroll
    // callback, yet the records or the height may be new.
    drawVisible();
}

void QVHoldingHistoryChart::resizeEvent(QResizeEvent* event)
{
    QVScrollView::resizeEvent(event);
    // The widget's own size is compared, so an event that repeats the size handled last does not
    // rebuild the chart.
    if (size() == m_currentViewSize)
        return;
    const QSize view = viewport()->size();
    // The document is widened to at least the view first, and reloadData then reads this as the
    // previous width: 600 in a view of 800 counts as 800.
    setDocumentSize(QSize(std::max({1, view.width(), documentSize().width()}), std::max(1, view.height())));
    reloadData();
    m_currentViewSize = size();
}

void QVHoldingHistoryChart::drawVisible()
{
    const QSize view = viewport()->size();
    if (view.width() <= 0 || view.height() <= 0)
        return;
    // Lays the model out for the range now in view; painting relies on this having run for the
    // current offset.
    m_model.layoutVisible(visibleX(), view.width());
    viewport()->update();
}

void QVHoldingHistoryChart::scrollViewDidScroll(QVScrollView*)
{
    // The layout comes before the crosshair step, so that level and snap are read from a model
    // that already matches the new offset.
    if (m_model.xWidth() > 0)
        drawVisible();
    // The pointer rests while the records move under it.
    if (m_isMouseEnter) {
        // The pointer's place in the plot is unchanged but the document has moved under it: at 50
        // in the plot, a scroll from 200 to 230 takes the document position from 250 to 280.
        m_mouseDocumentX = visibleX() + m_mousePoint.x();
        mouseMoveEvent();
    }
}

void QVHoldingHistoryChart::scrollViewScrollDidEnd(QVScrollView*)
{
    if (m_model.loadMoreAtScrollEnd())
        if (auto* d = m_moveDelegate.get())
            d->chartViewShouldLoadMoreData();
}

void QVHoldingHistoryChart::reportMoveOut()
{
    if (auto* d = m_moveDelegate.get())
        d->chartViewMoveOutModel(m_model.lastRecord());
}

QPointF QVHoldingHistoryChart::toViewport(const QPointF& p) const { return {p.x(), viewport()->height() - p.y()}; }

QRectF QVHoldingHistoryChart::toViewport(const QRectF& r) const
{
    // A chart rectangle starts at its lower edge, a Qt one at its upper, so the height is
    // subtracted too: in a viewport 300 high, y 20 with height 100 gets its top at 180.
    return {r.x(), viewport()->height() - r.y() - r.height(), r.width(), r.height()};
}

QRectF QVHoldingHistoryChart::trackingRect() const
{
    return toViewport(QRectF(HHGeom::kLeftMargin, 0, m_model.xWidth(), HHGeom::kMainBottom + m_model.yHeight()));
}

// ---------------------------------------------------------------- crosshair

void QVHoldingHistoryChart::updateTipsLine(bool hidden)
{
    // Set before mouseMoveEvent, which returns at once while the lines are hidden. Switched on
    // with the pointer outside the plot, the crosshair stays invisible until the pointer enters.
    m_hiddenLines = hidden;
    m_hoverVisible = !hidden && m_isMouseEnter;
    mouseMoveEvent();
    if (!hidden)
        reportMoveOut();
    viewport()->update();
}

void QVHoldingHistoryChart::mouseEntered()
{
    m_isMouseEnter = true;
    // Stays true from the first entry on; from then on m_hoverVisible alone decides whether the
    // crosshair is painted.
    m_hoverCreated = true;
    m_hoverVisible = !m_hiddenLines;
    viewport()->update();
}

void QVHoldingHistoryChart::mouseExited()
{
    // The last level and snap are kept and merely not painted; the next move inside the plot
    // brings them up to date.
    m_isMouseEnter = false;
    m_hoverVisible = false;
    viewport()->update();
    if (!m_model.holdingList().isEmpty())
        reportMoveOut();
}

void QVHoldingHistoryChart::pointerMoved(const QPointF& pos)
{
    m_lastViewportPos = pos;
    // Entering and leaving are worked out from the plot area, not the widget, so crossing into the
    // axis margins already ends the hover.
    const bool inside = trackingRect().contains(pos);
    if (inside && !m_isMouseEnter)
        mouseEntered();
    else if (!inside && m_isMouseEnter)
        mouseExited();
    if (!inside)
        return;
    // Measured from the plot's lower left corner with y upwards, as the model expects. Positions
    // outside the plot never get here, so the last one inside is kept.
    m_mousePoint = QPointF(pos.x() - HHGeom::kLeftMargin, viewport()->height() - pos.y() - HHGeom::kBottomMargin);
    m_mouseDocumentX = visibleX() + m_mousePoint.x();
    mouseMoveEvent();
}

void QVHoldingHistoryChart::mouseMoveEvent()
{
    if (m_hiddenLines)
        return;
    // Level and snap are looked up separately, and each keeps its former value when the model
    // returns nothing. A level without one of the texts likewise leaves that tip's old text in
    // place.
    if (const auto level = m_model.levelAt(m_mousePoint.y())) {
        m_hLineY = level->lineY;
        m_tipY = level->tipY;
        if (level->closeText)
            m_closeTip = *level->closeText;
        if (level->ratioText)
            m_ratioTip = *level->ratioText;
    }
    const auto snap = m_model.snapAt(m_mouseDocumentX, visibleX());
    // Requested before the snap is checked, since the horizontal line may have moved even where no
    // record is found.
    viewport()->update();
    if (!snap)
        return;
    m_snap = snap;
    if (auto* d = m_moveDelegate.get())
        d->chartViewMoveInModel(m_model.holdingList().at(snap->index));
}

void QVHoldingHistoryChart::wheelEvent(QWheelEvent* event)
{
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // Sideways movement is left to the base class; only a vertical wheel is turned into date
    // scrolling below.
    if (angle.x() != 0 || (pixels.x() != 0 && pixels.y() == 0)) {
        QVScrollView::wheelEvent(event);
        return;
    }
    // Three records a notch, or the touchpad's own distance.
    const int dy = !pixels.isNull() ? pixels.y() : int(std::lround(angle.y() / 120.0 * 3 * HHGeom::kStep));
    // A step of zero, such as a tiny turn that rounds away, is passed on, so a parent widget can
    // use the event.
    if (dy == 0) {
        event->ignore();
        return;
    }
    // A positive step moves towards older dates on the left: offset 100 with a step of 30 becomes
    // 70, and 20 stops at 0.
    setContentOffset(QPoint(std::max(0, contentOffset().x() - dy), 0));
    event->accept();
}

bool QVHoldingHistoryChart::viewportEvent(QEvent* event)
{
    // Returning true keeps the handled mouse events from the base class; the other types, Leave
    // included, still reach it.
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The offset is always counted from the press, so rounding does not add up: pressed at 300
        // with offset 500, a pointer at 260 gives 540. The button state is tested too, in case the
        // release never arrived.
        if (m_dragging && (e->buttons() & Qt::LeftButton))
            setContentOffset(QPoint(std::max(0, int(std::lround(m_pressOffset + m_pressX - e->position().x()))), 0));
        // Runs after the drag has moved the document, so the crosshair snaps against the new
        // offset.
        pointerMoved(e->position());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_dragging = true;
            m_pressX = e->position().x();
            m_pressOffset = contentOffset().x();
            viewport()->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        viewport()->setCursor(Qt::ArrowCursor);
        return true;
    case QEvent::MouseButtonDblClick: {
        // Qt sends this event in place of the second press, so no drag starts. updateTipsLine
        // changes m_hiddenLines first, which makes the value stored next the new state.
        updateTipsLine(!m_hiddenLines);
        QVPreferenceManager::setPreferenceValue(QVariant(m_hiddenLines), kHiddenLinesKey);
        return true;
    }
    case QEvent::Leave:
        // The pointer can leave the viewport without a last move outside the plot, so the hover is
        // ended here as well.
        if (m_isMouseEnter)
            mouseExited();
        break;
    default:
        break;
    }
    return QVScrollView::viewportEvent(event);
}

// ---------------------------------------------------------------- painting

void QVHoldingHistoryChart::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QSize view = viewport()->size();
    // Filled before the size check, so a chart too small for a plot still shows a clean
    // background.
    p.fillRect(QRect(QPoint(0, 0), view), historyChartColor("kTheme_kmain_bg"));
    const double xw = m_model.xWidth(), yh = m_model.yHeight();
    if (xw <= 0 || yh <= 0)
        return;

    p.setPen(QPen(historyChartColor("kTheme_l_kgrid_split"), 1));
    for (const QLineF& l : m_model.gridLines())
        p.drawLine(QLineF(toViewport(l.p1()), toViewport(l.p2())));

    p.setFont(historyChartFont());
    p.setPen(historyChartColor("kTheme_t_ksidebar_value"));
    const auto text = [&](const QRectF& chartRect, Qt::Alignment a, const QString& s) {
        const QRectF r = toViewport(chartRect);
        // Text too long for its frame is cut with an ellipsis instead of running into its
        // neighbour.
        p.drawText(r, int(a | Qt::AlignVCenter), p.fontMetrics().elidedText(s, Qt::ElideRight, int(r.width())));
    };
    text(m_model.startDateFrame(), Qt::AlignLeft, m_model.startDateText());
    text(m_model.endDateFrame(), Qt::AlignRight, m_model.endDateText());
    text(HHGeom::maxChangeFrame(), Qt::AlignRight, m_model.maxChangeText());
    text(HHGeom::maxChangeUnitFrame(), Qt::AlignRight, m_model.changeUnitText());
    text(HHGeom::minChangeFrame(), Qt::AlignRight, m_model.minChangeText());
    text(HHGeom::minChangeUnitFrame(), Qt::AlignRight, m_model.changeUnitText());
    for (int i = 0; i < 6; ++i)
        text(m_model.ratioLabelFrame(i), Qt::AlignLeft, m_model.ratioLabelTexts().at(i));
    for (int j = 0; j < 5; ++j)
        text(m_model.closeLabelFrame(j), Qt::AlignRight, m_model.closeLabelTexts().at(j));

    const double vx = visibleX(), vw = view.width();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Bars: one colour for increases and decreases, from the zero line of the change box.
    p.save();
    // Bars of records cut by the edge of the view would otherwise run into the axis margins.
    p.setClipRect(toViewport(QRectF(HHGeom::kLeftMargin, HHGeom::kBottomMargin, xw, HHGeom::kChangeViewH)));
    const QColor barColor = historyChartColor("kTheme_l_proportion");
    for (const QLineF& bar : m_model.bars(vx, vw)) {
        // The bar's x is its centre: with a width of 4, a centre at 50 fills 48 to 52.
        const QRectF r(HHGeom::kLeftMargin + bar.x1() - HHGeom::kBarWidth / 2, HHGeom::kBottomMargin + bar.y1(), HHGeom::kBarWidth,
                       bar.y2() - bar.y1());
        p.fillRect(toViewport(r), barColor);
    }
    p.restore();
    // Lines: the price line under the percentage line, 2 points wide.
    p.save();
    // A second clip for the upper box, as a line may run on to points beyond the visible edge. Its
    // points are relative to this box, hence the added margins below.
    p.setClipRect(toViewport(QRectF(HHGeom::kLeftMargin, HHGeom::kMainBottom, xw, yh)));
    for (const auto& [points, colorName] :
         {std::pair{m_model.closeLine(vx, vw), "kTheme_l_nline_close"}, std::pair{m_model.ratioLine(vx, vw), "kTheme_l_proportion"}}) {
        if (points.isEmpty())
            continue;
        QPolygonF poly;
        for (const QPointF& pt : points)
            poly << toViewport(QPointF(HHGeom::kLeftMargin + pt.x(), HHGeom::kMainBottom + pt.y()));
        p.setPen(QPen(historyChartColor(colorName), 2));
        p.drawPolyline(poly);
    }
    p.restore();
    // Drawn last, over bars and lines, and after the clip is lifted, so its labels may lie outside
    // the plot.
    if (hoverElementsShown())
        paintCrosshair(p);
}

void QVHoldingHistoryChart::paintCrosshair(QPainter& p)
{
    const double xw = m_model.xWidth(), yh = m_model.yHeight();
    QPen dashed(historyChartColor("kTheme_l_cross"), 1);
    // Qt counts dashes in pen widths, so with a pen of 1 both dash and gap are 8 long.
    dashed.setDashPattern({8, 8});
    // Off for the straight lines, to keep them one sharp pixel wide; it is switched on again for
    // the round markers.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor tipBg = historyChartColor("kTheme_kline_cross_bg");
    const QColor tipText = historyChartColor("kTheme_t_ksidebar_value");
    // Changes the painter's pen to the text colour, which is why the vertical line below has to
    // set the dashed pen again.
    const auto tip = [&](const QRectF& chartRect, Qt::Alignment a, const QString& s) {
        const QRectF r = toViewport(chartRect);
        p.fillRect(r, tipBg);
        p.setPen(tipText);
        p.drawText(r, int(a | Qt::AlignVCenter), p.fontMetrics().elidedText(s, Qt::ElideRight, int(r.width())));
    };
    // Empty until the pointer has first met a level. The tips have their own y, as the model may
    // place them apart from the line.
    if (m_hLineY) {
        p.setPen(dashed);
        p.drawLine(QLineF(toViewport(QPointF(HHGeom::kLeftMargin, *m_hLineY)), toViewport(QPointF(HHGeom::kLeftMargin + xw, *m_hLineY))));
        tip(m_model.closeTipFrame(m_tipY), Qt::AlignRight, m_closeTip);
        tip(m_model.ratioTipFrame(m_tipY), Qt::AlignLeft, m_ratioTip);
    }
    // Line, markers and date tip all come from the one stored snap, so they belong to the same
    // record.
    if (m_snap) {
        const double x = HHGeom::kLeftMargin + m_snap->x;
        p.setPen(dashed);
        p.drawLine(QLineF(toViewport(QPointF(x, HHGeom::kBottomMargin)), toViewport(QPointF(x, HHGeom::kMainBottom + yh))));
        p.setRenderHint(QPainter::Antialiasing, true);
        // The markers are plain filled discs; an active pen would add an outline and make them
        // larger than their diameter.
        p.setPen(Qt::NoPen);
        const double d = HHGeom::kMarkerDiameter;
        for (const auto& [centre, colorName] :
             {std::pair{m_snap->closeCentre, "kTheme_l_nline_close"}, std::pair{m_snap->ratioCentre, "kTheme_l_proportion"}}) {
            p.setBrush(historyChartColor(colorName));
            const QPointF c(HHGeom::kLeftMargin + centre.x(), HHGeom::kMainBottom + centre.y());
            p.drawEllipse(toViewport(QRectF(c.x() - d / 2, c.y() - d / 2, d, d)));
        }
        p.setBrush(Qt::NoBrush);
        tip(m_snap->dateTipFrame, Qt::AlignCenter, m_snap->date);
    }
}

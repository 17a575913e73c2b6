// The K-line chart's interaction: the crosshair with its tips box, date and value labels, hand
// panning, clicks and double clicks, the arrow keys, range zoom and range statistics with the
// mask, the corporate-event icons, the trade tags and the superimposed securities.

#include "chart/KTimeTradeInfoView.h"
#include "chart/QVTechIdxPaneStack.h"
#include "chart/kline/QVExtentMaskView.h"
#include "chart/kline/QVKLineTipsView.h"
#include "chart/kline/QVKlineChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "indicator/painter/kLine.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QColor ixThemed(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

// Packs one bar for the kLine painter, which takes its values by position, so the order here is
// part of the contract. An empty bar becomes a single point that carries its x alone.
QVariantList ixPointElement(const qv::KLinePointEntry& e)
{
    if (e.empty)
        return {QVariant(QPointF(e.high.x(), 0))};
    return {QVariant(e.high), QVariant(e.low),   QVariant(e.open),   QVariant(e.close),
            QVariant(e.date), QVariant(e.price), QVariant(QString::number(e.index)), QVariant(qint64(0))};
}

// Crosshair widgets never take the pointer from the chart.
void ixPassPointer(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->hide();
}

// One cap for the range, the minimums and the painting of superimposed securities. It matches the
// three colour slots of setSuperimposeColor, so raising it needs more slots too.
constexpr qsizetype kMaxSuperimposed = 3;

} // namespace

// ---------------------------------------------------------------- helpers

std::span<const std::shared_ptr<QVChartRecord>> QVKlineChart::ixVisibleRecords() const
{
    // A range that runs past the records gives an empty span, not a shortened one: location 90
    // with length 20 over 100 records ends at 110 and is refused.
    if (!m_entity || !m_visibleRange.found() || m_visibleRange.length == 0 ||
        m_visibleRange.location + m_visibleRange.length > quint64(m_entity->records.size()))
        return {};
    // The const view keeps the implicitly shared list from detaching. The span does not own the
    // records' list, so it ends with the next change to that list.
    return std::span<const std::shared_ptr<QVChartRecord>>(std::as_const(m_entity->records))
        .subspan(m_visibleRange.location, m_visibleRange.length);
}

qv::KLinePriceMap QVKlineChart::ixPriceMap() const
{
    // The height that prices may use, without the gaps above and below. ixPaintUnderCandles works
    // out the same value, so the superimposed bars share the candles' vertical space.
    const double drawable = m_frames.priceFrame.height() - qv::kKLinePriceTopGap - qv::kKLinePriceBottomGap;
    return qv::KLinePriceMap{m_priceRange.maxValue, m_priceRange.minValue, drawable, qv::kKLinePriceBottomGap,
                             m_coordsType == 1};
}

qv::KLinePoints QVKlineChart::ixPoints() const
{
    return qv::kLinePoints(ixVisibleRecords(), m_bars, ixPriceMap(), true, m_ix.supportTradeTag, m_frames.priceFrame);
}

// Document y grows upward while viewport y grows downward. With chart height 400 and offset 120,
// viewport (30, 100) becomes document (150, 300). In document coordinates the bottom() of a frame
// is therefore its upper edge on screen.
QPointF QVKlineChart::ixToDocument(const QPointF& p) const
{
    return {p.x() + contentOffset().x(), chartHeight() - p.y()};
}

// Relative to the price area's own origin, still with y upward. The icon and double-click hit
// tests take points in this form.
QPointF QVKlineChart::ixPriceAreaPoint(const QPointF& viewportPoint) const
{
    const QPointF d = ixToDocument(viewportPoint);
    return {d.x() - m_frames.priceFrame.x(), d.y() - m_frames.priceFrame.y()};
}

QPointF QVKlineChart::crosshairViewportPoint() const
{
    return toViewport(m_ix.crossPoint);
}

// ---------------------------------------------------------------- crosshair

void QVKlineChart::updateTipsLine(bool on)
{
    // Stored first, since the helpers called below read the flag to decide what to show.
    m_ix.showLines = on;
    if (!on)
        ixDropCrosshairElements();
    else
        ixMouseMoveHandle();
    // Runs for both states. With the lines off it makes the dropped widgets again but leaves them
    // hidden, because ixUpdateTipsHidden sees showLines false.
    ixUpdateLongPressTipsState();
    viewport()->update();
}

void QVKlineChart::ixDropCrosshairElements()
{
    // Hidden now and deleted later: a leave can come while Qt walks the chart's children (the
    // chart hidden under the pointer), where deleting one of them at once breaks that walk.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ix.tipsView, m_ix.dateLabel, m_ix.valueLabel})
        if (w) {
            w->hide();
            w->deleteLater();
        }
    // Cleared at once although the widgets live until the event loop deletes them: a null pointer
    // is the sign for ixUpdateLongPressTipsState to build a new widget.
    m_ix.tipsView = nullptr;
    m_ix.dateLabel = nullptr;
    m_ix.valueLabel = nullptr;
    m_ix.crossVisible = false;
}

// Makes whichever of the three crosshair widgets is missing and leaves the others alone, so
// repeated calls are fine. It then sets their visibility and, with the pointer inside, places
// them.
void QVKlineChart::ixUpdateLongPressTipsState()
{
    const qv::ThemeColor bg = qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg"));
    // The skin's date grey where it reads on the tag (the dark skin), else white (the white skin's
    // grey on its slate tag reads 1.1:1); worked out again at a skin switch.
    const auto readable = [] {
        return qv::ThemeColor(qv::readableTextColor(qv::skinColor(QStringLiteral("kTheme_kline_cross_bg")),
                                                    qv::skinColor(QStringLiteral("kTheme_t_kline_date")),
                                                    QColor(Qt::white)));
    };
    const qv::ThemeColor fg = readable();
    QFont f = font();
    qv::setFontPixels(f, 10);
    if (!m_ix.dateLabel) {
        m_ix.dateLabel = new QVLabel(QStringLiteral("--"), viewport());
        m_ix.dateLabel->setBackgroundColor(bg);
        m_ix.dateLabel->setTextColor(fg);
        m_ix.dateLabel->setFont(f);
        m_ix.dateLabel->setAlignment(Qt::AlignCenter);
        qv::followTheme(m_ix.dateLabel, [l = m_ix.dateLabel, readable] { l->setTextColor(readable()); });
        ixPassPointer(m_ix.dateLabel);
    }
    if (!m_ix.valueLabel) {
        m_ix.valueLabel = new QVKLineTimeTipsLabel(viewport());
        m_ix.valueLabel->setLeftGap(2);
        m_ix.valueLabel->setBackgroundColor(bg);
        m_ix.valueLabel->lblText()->setBackgroundColor(bg);
        m_ix.valueLabel->lblText()->setTextColor(fg);
        m_ix.valueLabel->lblText()->setFont(f);
        m_ix.valueLabel->lblText()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        qv::followTheme(m_ix.valueLabel->lblText(),
                        [l = m_ix.valueLabel->lblText(), readable] { l->setTextColor(readable()); });
        ixPassPointer(m_ix.valueLabel);
    }
    if (!m_ix.tipsView) {
        m_ix.tipsView = new QVKLineTipsView(false, viewport());
        ixPassPointer(m_ix.tipsView);
    }
    // Comes before the snap, because ixMovedToVisibleTipsIdx shows or hides the tips box by the
    // crossVisible worked out here.
    ixUpdateTipsHidden();
    if (m_ix.showLines && m_ix.mouseEnter)
        ixSnapToPointer();
}

void QVKlineChart::ixMouseMoveHandle()
{
    // Until a pointer position has been stored by a move or an arrow key there is nothing to
    // follow.
    if (!m_ix.hasMousePoint)
        return;
    const QPointF doc = ixToDocument(m_ix.mousePoint);
    const QRectF visible(contentOffset().x(), 0, viewport()->width(), chartHeight());
    // The entry steps run on the change from outside to inside. After that mouseEnter stays set
    // even when the pointer is out of the active area, and ixEndHover clears it; the widgets are
    // hidden separately by ixUpdateTipsHidden.
    if (qv::kLineActiveArea(visible).contains(doc) && !m_ix.mouseEnter) {
        m_ix.mouseEnter = true;
        // Taken off by Escape with the pointer on the chart: made again to follow it.
        if (m_ix.showLines && !m_ix.tipsView)
            ixUpdateLongPressTipsState();
        if (m_ix.showLines) {
            // The panes' tips follow the crosshair from now on.
            if (m_techIdxPanes)
                m_techIdxPanes->hoverEntered();
            if (auto* d = m_delegate.get())
                d->kLineChartBeginLongPressed(this);
        }
    }
    // Visibility is settled before the snap, which reads crossVisible while it places the widgets.
    ixUpdateTipsHidden();
    if (m_ix.showLines && m_ix.mouseEnter)
        ixSnapToPointer();
}

void QVKlineChart::ixUpdateTipsHidden()
{
    // The crosshair needs the lines switched on, a hover under way and a known pointer position;
    // the tests below can only add reasons to hide it.
    bool hidden = !m_ix.showLines || !m_ix.mouseEnter || !m_ix.hasMousePoint;
    if (m_ix.hasMousePoint) {
        const QPointF doc = ixToDocument(m_ix.mousePoint);
        const QRectF visible(contentOffset().x(), 0, viewport()->width(), chartHeight());
        hidden = hidden || !qv::kLineActiveArea(visible).contains(doc);
        // A pane's title bar (its name, menu and buttons) is no place for the crosshair.
        if (!hidden)
            for (QVKlineTechIdxView* pane : volChartViews()) {
                // The bar lives in the pane's coordinates and the pointer in the viewport's, so
                // the bar's corner is mapped over before the comparison.
                const QWidget* bar = pane->topBar();
                if (bar && pane->isVisible() && bar->isVisibleTo(pane) &&
                    QRectF(QPointF(bar->mapTo(viewport(), QPoint(0, 0))), QSizeF(bar->size())).contains(m_ix.mousePoint)) {
                    hidden = true;
                    break;
                }
            }
        // The icon test also runs the icons' hover handling.
        if (m_ix.mouseEnter && ixPointInInfoMines(doc))
            hidden = true;
    }
    const bool shown = !hidden;
    // ixPaint draws the lines by crossVisible, so a repaint is asked for when that value flips.
    if (shown != m_ix.crossVisible)
        viewport()->update();
    m_ix.crossVisible = shown;
    for (QWidget* w : {static_cast<QWidget*>(m_ix.tipsView), static_cast<QWidget*>(m_ix.dateLabel),
                       static_cast<QWidget*>(m_ix.valueLabel)})
        if (w)
            w->setVisible(shown);
}

void QVKlineChart::ixSnapToPointer()
{
    const qv::KLinePoints points = ixPoints();
    const QPointF doc = ixToDocument(m_ix.mousePoint);
    // The index found counts from the first visible bar, and a negative one means that no bar was
    // found.
    const qsizetype i = qv::kLineSnapIndex(points.points, m_frames.priceFrame.x(), doc.x(), m_bars.width);
    m_ix.visibleTipsIdx = i;
    // The same bar counted over all records: with the view starting at record 200, visible bar 15
    // is record 215. This index survives a scroll, and ixPaint uses it to find the bar again.
    m_ix.hoverRecordIdx = i >= 0 ? qsizetype(m_visibleRange.location) + i : -1;
    m_ix.hoverRecordDate = i >= 0 ? points.points[size_t(i)].date : QString();
    ixMovedToVisibleTipsIdx();
}

// Expects visibleTipsIdx to be set by its caller: the pointer snap, an arrow key or a paint after
// scrolling. From it come the crosshair's position, the date, the labels, the tips and the boxes
// of the superimposed securities.
void QVKlineChart::ixMovedToVisibleTipsIdx()
{
    const qv::KLinePoints points = ixPoints();
    const QPointF doc = ixToDocument(m_ix.mousePoint);
    // With no spot for the index the method stops, and the crosshair, labels and tips stay as they
    // were.
    const auto spot = qv::kLineCrosshairSpot(points.points, m_ix.visibleTipsIdx, m_frames.priceFrame.x(), doc.x());
    if (!spot)
        return;
    m_ix.crossFree = spot->free;
    // The x comes from the spot that was found, while the y follows the pointer.
    m_ix.crossPoint = QPointF(spot->x, doc.y());
    if (m_ix.dateLabel)
        m_ix.dateLabel->setText(points.points[size_t(spot->index)].date);
    ixPlaceElements(m_ix.crossPoint);
    // Points are built from these same visible records, so one index serves both lists; the size
    // test guards the read.
    const auto records = ixVisibleRecords();
    if (spot->index < qsizetype(records.size()))
        ixUpdateKTips(records[size_t(spot->index)]);
    // The owner may have shown the tips box (it lifts it into its own view): it stays hidden
    // where the crosshair is.
    if (m_ix.tipsView)
        m_ix.tipsView->setVisible(m_ix.crossVisible);
    ixSuperimposeTips(m_ix.crossPoint);
    viewport()->update();
}

void QVKlineChart::ixPlaceElements(const QPointF& docPoint)
{
    const QRectF& pf = m_frames.priceFrame;
    const double x = docPoint.x();
    // A y that is not finite would spoil every rectangle below, so it is taken as 0.
    const double y = std::isfinite(docPoint.y()) ? docPoint.y() : 0;
    // The tips box keeps away from the crosshair.
    const bool isIndex = CommonTools::isIndexType(int(m_stockType));
    // A price area shorter than the box holds it whole: the rows it has no room for are hidden.
    const double full = QVKLineTipsView::heightFor(isIndex, false, m_marketType == 0);
    // For a full height of 180 in a price area 120 high, T is 120. An area without height yet
    // leaves the full height in use.
    const double T = pf.height() > 0 ? std::min(full, pf.height()) : full;
    // The box widens where its wording needs more room (English captions).
    const double W = m_ix.tipsView ? std::max(qv::kKLineTipsBoxWidth, double(m_ix.tipsView->requiredWidth()))
                                   : qv::kKLineTipsBoxWidth;
    // The box's last x goes into the choice of the new one; before the first placement the left
    // edge of the price area stands in for it.
    const double boxX = qv::kLineTipsBoxX(m_ix.tipsFrame.isNull() ? pf.left() : m_ix.tipsFrame.x(), x, pf, W);
    // As y grows upward, bottom() - T hangs the box from the upper edge of the price area. Whole
    // numbers keep its frame on full points.
    m_ix.tipsFrame = QRectF(std::trunc(boxX), std::trunc(pf.bottom() - T), W, std::trunc(T));
    if (m_ix.tipsView && m_ix.showLines) {
        m_ix.tipsView->setGeometry(toViewport(m_ix.tipsFrame).toRect());
        m_ix.tipsView->raise();
    }
    if (m_ix.dateLabel) {
        m_ix.dateLabel->setGeometry(toViewport(qv::kLineDateLabelFrame(x, pf, m_frames.bottomFrame)).toRect());
        m_ix.dateLabel->raise();
    }
    if (m_ix.valueLabel) {
        // The label sits in the margin that holds the scale. A left margin of 60 puts it there
        // with width 60; one below 20 is too narrow, so the label starts at the price area's right
        // edge and takes the right margin's width.
        const double labelX = m_document.leftMargin < 20 ? pf.right() : pf.left() - m_document.leftMargin;
        const double width = m_document.leftMargin < 20 ? m_document.rightMargin : m_document.leftMargin;
        // The value at the crosshair's height: above the price area the text stays as it was.
        if (y <= pf.bottom() && y > pf.top()) {
            // Height above the lower edge of the price area, the form that the inverse price
            // mapping takes.
            const double localY = y - pf.y();
            const bool log = m_coordsType == 1;
            const double v =
                qv::kLinePriceAtHeight(localY, pf.height(), m_priceRange.maxValue, m_priceRange.minValue, log);
            // A percentage, measured from the first visible bar's yClose, appears when both the
            // logarithmic axis and the percentage scale are on; otherwise the value is written as
            // a price of this security.
            QString text;
            if (log && m_scaleTagsType == 2)
                text = qv::kLinePercentText(v, qv::kLineFirstVisibleYClose(ixVisibleRecords()));
            else
                text = KLineCommon::floatPriceToString(float(v), m_marketType, m_stockType, m_stockCode);
            m_ix.valueLabel->lblText()->setText(text);
        } else if (y <= pf.top()) {
            // Over the panes: the value of the pane under the line at that height.
            if (const auto text = techIdxValueTextAt(toViewport(QPointF(x, y))))
                m_ix.valueLabel->lblText()->setText(*text);
        }
        // The label is 17 high and centred on the horizontal line: at y 200 it spans 191.5 to
        // 208.5.
        m_ix.valueLabel->setGeometry(toViewport(QRectF(labelX, y - 8.5, width, 17)).toRect());
        m_ix.valueLabel->raise();
    }
}

void QVKlineChart::ixUpdateKTips(const std::shared_ptr<QVChartRecord>& record)
{
    if (!record)
        return;
    // Remembered even with the lines off, since ixDoubleClickedRecord hands this record to the
    // delegate. The steps after the next test are for a crosshair that is switched on.
    m_ix.tipsRecord = record;
    if (!m_ix.showLines)
        return;
    if (auto* d = m_delegate.get()) {
        d->fsKChartUpdateMaValue(this, record);
        d->kLineChartLongPressedChanged(this, record);
    }
    if (m_ix.tipsView && m_entity)
        m_ix.tipsView->updateData(*record, *m_entity);
    if (m_techIdxPanes)
        m_techIdxPanes->hoverToRecord(record);
}

bool QVKlineChart::dismissCrosshair()
{
    // False tells the caller that there was nothing to take off. Any one of the three signs is
    // enough, because a hover can be under way with the crosshair hidden.
    if (!m_ix.mouseEnter && !m_ix.crossVisible && !(m_ix.tipsView && m_ix.tipsView->isVisible()))
        return false;
    // As when the pointer leaves: the pointer's next move over the price area (or the next
    // arrow key) brings the crosshair back.
    ixEndHover();
    return true;
}

void QVKlineChart::ixLeave()
{
    // Leaving through the 4-point margin keeps the crosshair until the pointer is really away.
    const QPointF at = viewport()->mapFromGlobal(QCursor::pos());
    if (qv::kLineTrackingRect(QRectF(viewport()->rect())).contains(at) && !QRectF(viewport()->rect()).contains(at)) {
        // Looks again after 100 ms, and again for as long as the pointer rests in the margin. A
        // pointer back over the chart ends the chain without ending the hover.
        QPointer<QVKlineChart> self(this);
        QTimer::singleShot(100, this, [self] {
            if (self && !self->underMouse())
                self->ixLeave();
        });
        return;
    }
    ixEndHover();
}

void QVKlineChart::ixEndHover()
{
    m_ix.pressed = false;
    // Kept because the flag is cleared next, and the delegate is told of the end at the bottom of
    // the method only if a hover was under way.
    const bool wasInside = m_ix.mouseEnter;
    m_ix.mouseEnter = false;
    ixDropCrosshairElements();
    m_ix.visibleTipsIdx = -1;
    m_ix.hoverRecordIdx = -1;
    m_ix.hoverRecordDate.clear();
    // With the lines on, this puts the delegate's values and the panes back on the newest record.
    // The tips box is gone by now, so it is not filled.
    if (m_entity && !m_entity->records.isEmpty())
        ixUpdateKTips(m_entity->records.last());
    // The panes' tips follow their newest bar again.
    if (m_techIdxPanes)
        m_techIdxPanes->hoverExited();
    // These boxes are hidden and kept for the next hover, unlike the chart's own box, which is
    // dropped above.
    ixDismissSuperimposeTips();
    // Icons and tags lose their hover state.
    if (!m_ix.hoverInInfoMineViews.empty()) {
        for (QVKInfoMinesImgView* v : m_ix.hoverInInfoMineViews)
            v->setHoverIn(false);
        m_ix.hoverInInfoMineViews.clear();
        m_ix.preHoverInfoView = nullptr;
        if (auto* d = m_delegate.get())
            d->klineChartDidHoverOutInfoMines(this);
    }
    // A point far outside every tag frame makes the hover test find nothing, which reports the
    // hover-out of a tag that was still hovered.
    ixHoverTradeTags(QPointF(-1e9, -1e9));
    if (wasInside)
        if (auto* d = m_delegate.get())
            d->kLineChartEndLongPressed(this);
    viewport()->update();
}

// ---------------------------------------------------------------- mouse and keys

void QVKlineChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if (m_ix.pressed && (event->buttons() & Qt::LeftButton)) {
        // Hand panning: horizontal only, whatever the vertical movement.
        const double dx = pos.x() - m_ix.pressPoint.x();
        // One point of sideways movement turns the press into a drag. From then on it stays a
        // drag, even when the pointer returns to where it started, so the release is not taken for
        // a click.
        if (std::abs(dx) >= 1 || m_ix.dragged) {
            m_ix.dragged = true;
            // Counted from the values stored at the press, not from the last move, so rounding
            // does not add up. Pressed at x 300 with offset 500, a pointer at 260 gives dx -40 and
            // offset 540.
            setContentOffset(QPoint(int(std::lround(m_ix.pressOffsetX - dx)), 0));
        }
    }
    // Stored after the pan, so that the mapping to document coordinates below already uses the new
    // offset.
    m_ix.mousePoint = pos;
    m_ix.hasMousePoint = true;
    ixMouseMoveHandle();
    // An event icon keeps the pointer: a trade tag it overlaps (a sell tag over the highest bar
    // reaches into the notice row) neither opens its pop-up nor stays hovered.
    const bool overEventIcon = m_ix.mouseEnter && m_ix.preHoverInfoView;
    ixHoverTradeTags(overEventIcon ? QPointF(-1e9, -1e9) : pos);
    // Over the range mask the cursor tells which part of it is under the pointer; during a press
    // the closed hand stays.
    if (m_ix.mask && m_ix.mask->isVisible() && !m_ix.pressed)
        viewport()->setCursor(m_ix.mask->cursorAt(m_ix.mask->mapFrom(viewport(), pos.toPoint())));
    event->accept();
}

bool QVKlineChart::eventFilter(QObject* watched, QEvent* event)
{
    // Over a pane's title bar the crosshair hears of the pointer too (and hides there); over the
    // rest of a pane the moves come on to the viewport by themselves.
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        auto* bar = static_cast<QWidget*>(watched);
        auto* e = static_cast<QMouseEvent*>(event);
        // Moves with the left button held are left out, so a drag that began on the title bar does
        // not steer the crosshair.
        if (!(e->buttons() & Qt::LeftButton) && viewport()->isAncestorOf(bar))
            for (QVKlineTechIdxView* pane : volChartViews())
                if (pane->topBar() == bar) {
                    m_ix.mousePoint = bar->mapTo(viewport(), e->position());
                    m_ix.hasMousePoint = true;
                    ixMouseMoveHandle();
                    ixHoverTradeTags(QPointF(-1e9, -1e9));
                    break;
                }
    }
    // The event is watched and not consumed here: the base class still decides what becomes of it.
    return QVScrollView::eventFilter(watched, event);
}

void QVKlineChart::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    const QPoint pixels = event->pixelDelta();
    // A wheel that already turns sideways, one without a vertical step and one with a modifier key
    // held go to the base class unchanged.
    if (angle.x() != 0 || angle.y() == 0 || event->modifiers() != Qt::NoModifier) {
        QVScrollView::wheelEvent(event);
        return;
    }
    // Turned toward the user (a negative step) moves on to newer bars, as a horizontal wheel
    // turned right does.
    QWheelEvent sideways(event->position(), event->globalPosition(), QPoint(pixels.y(), 0), QPoint(angle.y(), 0),
                         event->buttons(), event->modifiers(), event->phase(), event->inverted(), Qt::MouseEventNotSynthesized,
                         event->pointingDevice());
    QVScrollView::wheelEvent(&sideways);
    // The base class answered on the copy, so its answer is carried back to the real event.
    event->setAccepted(sideways.isAccepted());
}

void QVKlineChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QVScrollView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Press point and offset are stored together, as mouseMoveEvent derives the pan from both.
    // Nothing scrolls until the pointer moves.
    m_ix.pressed = true;
    m_ix.dragged = false;
    m_ix.pressPoint = event->position();
    m_ix.pressOffsetX = contentOffset().x();
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void QVKlineChart::mouseReleaseEvent(QMouseEvent* event)
{
    // A release whose press was not taken here, or was cancelled by ixEndHover, is left to the
    // base class.
    if (event->button() != Qt::LeftButton || !m_ix.pressed) {
        QVScrollView::mouseReleaseEvent(event);
        return;
    }
    m_ix.pressed = false;
    viewport()->setCursor(Qt::ArrowCursor);
    const bool dragged = m_ix.dragged;
    m_ix.dragged = false;
    // A drag that ends over an icon does not open it. Without a drag, the event is consumed if the
    // icon's click was handled.
    if (!dragged && ixClickedInfoMines(ixPriceAreaPoint(event->position()))) {
        event->accept();
        return;
    }
    // Left unaccepted so that the release can go on to the parent widget.
    event->ignore();
}

void QVKlineChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Needs a bar under the crosshair; when the delegate declines the bar, the double click goes
    // on to the owner as well.
    if (m_ix.visibleTipsIdx >= 0 && ixDoubleClickedRecord(ixPriceAreaPoint(event->position()))) {
        event->accept();
        return;
    }
    // On to the owner (which may toggle the crosshair): the scroll area does not pass it up itself.
    event->ignore();
    if (QWidget* owner = parentWidget()) {
        const QPointF at = owner->mapFromGlobal(event->globalPosition());
        // The copy carries the position in the owner's own coordinates, since the original's is
        // relative to this widget.
        QMouseEvent up(event->type(), at, event->globalPosition(), event->button(), event->buttons(),
                       event->modifiers());
        QCoreApplication::sendEvent(owner, &up);
    }
}

bool QVKlineChart::ixArrowKey(bool left)
{
    const qsizetype n = qsizetype(m_visibleRange.found() ? m_visibleRange.length : 0);
    const qsizetype count = m_entity ? m_entity->records.size() : 0;
    if (!m_ix.showLines || n <= 0 || count <= 0)
        return false;
    const qsizetype loc = qsizetype(m_visibleRange.location);
    // Without a hovered record the walk starts from the last visible bar: with location 200 and 50
    // bars visible that is 249, so the left key goes to 248.
    const qsizetype current = m_ix.hoverRecordIdx >= 0 ? m_ix.hoverRecordIdx : loc + n - 1;
    const qsizetype next = std::clamp<qsizetype>(current + (left ? -1 : 1), 0, count - 1);
    // The bar steps one pitch; the view follows when the bar leaves the price area.
    if (next < loc) {
        // One pitch is enough to bring in the bar just left of the view; the offset stops at 0.
        setContentOffset(QPoint(std::max(0, int(std::floor(contentOffset().x() - m_bars.pitch()))), 0));
    } else if (next >= loc + n - 1 && next > current) {
        // The last visible bar may be cut off at the edge, so its right side decides whether the
        // view has to move.
        const double right = m_document.barX(next) + m_bars.width;
        if (right > m_frames.priceFrame.right())
            setContentOffset(QPoint(int(std::ceil(contentOffset().x() + m_bars.pitch())), 0));
    }
    // The offset may have changed, and the index k below is only right against the new visible
    // range.
    computeVisibleState();
    // Turns the record index into a visible one. If the bar is still out of view the key counts as
    // handled, but the crosshair does not move.
    const qsizetype k = next - qsizetype(m_visibleRange.location);
    if (!m_visibleRange.found() || k < 0 || k >= qsizetype(m_visibleRange.length))
        return true;
    if (!m_ix.mouseEnter) {
        // Keyboard only: the crosshair takes the middle of the price area.
        m_ix.mouseEnter = true;
        if (!m_ix.hasMousePoint)
            m_ix.mousePoint = toViewport(m_frames.priceFrame.center());
        m_ix.hasMousePoint = true;
        if (m_techIdxPanes)
            m_techIdxPanes->hoverEntered();
        if (auto* d = m_delegate.get())
            d->kLineChartBeginLongPressed(this);
    }
    m_ix.visibleTipsIdx = k;
    m_ix.hoverRecordIdx = next;
    // The centre of visible bar k, counted from the price area's left edge: with width 8 and pitch
    // 10, bar 3 lies at 4 + 30 = 34 from it.
    const double x = m_frames.priceFrame.x() + m_bars.width / 2 + double(k) * m_bars.pitch();
    // Moving the remembered pointer matters because the next call snaps to it again; left where it
    // was, it would pull the crosshair back to the old bar.
    m_ix.mousePoint.setX(toViewport(QPointF(x, 0)).x());
    ixUpdateLongPressTipsState();
    ixMovedToVisibleTipsIdx();
    return true;
}

// ---------------------------------------------------------------- corporate-event icons

bool QVKlineChart::ixPointInInfoMines(const QPointF& doc)
{
    if (!m_ix.supportInfoMines)
        return false;
    // Points left of the view, or more than half a pitch past the newest bar, cannot be on an
    // icon.
    const double visibleX = contentOffset().x();
    if (doc.x() < visibleX || doc.x() > m_document.lastPointX() + m_bars.pitch() / 2)
        return false;
    const QPointF q(doc.x() - m_frames.priceFrame.x(), doc.y() - m_frames.priceFrame.y());
    const double ph = m_frames.priceFrame.height();
    // Built in the order of infoMineViews, so the index that the hit test returns is valid in both
    // lists.
    std::vector<qv::KLineInfoMineIcon> icons;
    icons.reserve(m_ix.infoMineViews.size());
    for (const auto& v : m_ix.infoMineViews)
        icons.push_back({qsizetype(v->index()), v->infoMinesType(), v->frame()});
    // The icons sit on the document; the rows span what is in view.
    const double left = visibleX - m_frames.priceFrame.x();
    const qsizetype found = qv::kLineInfoMineAt(icons, q, ph, viewport()->width(), left);
    bool changed = false;
    QVKInfoMinesImgView* hit = found >= 0 ? m_ix.infoMineViews[size_t(found)].get() : nullptr;
    // mouseMoveEvent reads this to keep the trade tags quiet while an icon has the pointer.
    m_ix.preHoverInfoView = hit;
    if (hit) {
        if (!hit->hoverIn())
            changed = true;
        hit->setHoverIn(true);
        if (std::find(m_ix.hoverInInfoMineViews.begin(), m_ix.hoverInInfoMineViews.end(), hit) ==
            m_ix.hoverInInfoMineViews.end())
            m_ix.hoverInInfoMineViews.push_back(hit);
        // An icon's index counts from the first visible bar, so it is looked up in the visible
        // records and not in the whole list.
        const auto records = ixVisibleRecords();
        if (hit->index() >= 0 && hit->index() < qint64(records.size()))
            if (auto* d = m_delegate.get()) {
                // The anchor lies 14 points inside the edge of the icon's row: for a price area
                // 300 high, y is 286 in the top row and 14 in the bottom one, measured upward.
                const double ay = qv::kLineInfoMineInTopRow(q, ph, viewport()->width(), left) ? ph - 14 : 14;
                const QPointF anchor = viewportPointOfPriceArea(QPointF(hit->frame().center().x(), ay));
                d->klineChartDidHoverIntoInfoMines(this, records[size_t(hit->index())], hit->infoMinesType(),
                                                   viewport()->mapToGlobal(anchor.toPoint()));
            }
    }
    // Each icon still marked as hovered, other than the one hit, is reset and removed. erase
    // returns the next position, so the iterator advances in the else branch alone.
    bool removed = false;
    for (auto it = m_ix.hoverInInfoMineViews.begin(); it != m_ix.hoverInInfoMineViews.end();) {
        if (*it != hit) {
            (*it)->setHoverIn(false);
            it = m_ix.hoverInInfoMineViews.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (removed)
        if (auto* d = m_delegate.get())
            d->klineChartDidHoverOutInfoMines(this);
    if (changed || removed)
        viewport()->update();
    return hit != nullptr;
}

bool QVKlineChart::ixClickedInfoMines(const QPointF& q)
{
    if (!m_ix.supportInfoMines)
        return false;
    // The announcement icon under the click, found as the hover finds it: an icon is 12 points
    // wide and on narrow bars spans several of them, so the bar the pointer snaps to (the
    // selected one with the crosshair lines on) need not be the icon's.
    const double ph = m_frames.priceFrame.height();
    std::vector<qv::KLineInfoMineIcon> icons;
    icons.reserve(m_ix.infoMineViews.size());
    for (const auto& v : m_ix.infoMineViews)
        icons.push_back({qsizetype(v->index()), v->infoMinesType(), v->frame()});
    const double left = contentOffset().x() - m_frames.priceFrame.x();
    const qsizetype found = qv::kLineInfoMineAt(icons, q, ph, viewport()->width(), left);
    if (found < 0)
        return false;
    const QVKInfoMinesImgView* v = m_ix.infoMineViews[size_t(found)].get();
    // Clicks are for announcement icons; the other kinds respond to hovering, and a click on them
    // returns false like a click on empty space.
    if (v->infoMinesType() != qv::kInfoMineBulletin)
        return false;
    const auto records = ixVisibleRecords();
    const qsizetype i = qsizetype(v->index());
    auto* d = m_delegate.get();
    // The delegate's answer is the result. False makes mouseReleaseEvent leave the event to the
    // parent.
    return d && i >= 0 && i < qsizetype(records.size()) && d->klineChartClickInfoMines(this, records[size_t(i)], v->infoMinesType());
}

bool QVKlineChart::ixDoubleClickedRecord(const QPointF& q)
{
    const qv::KLinePoints points = ixPoints();
    const qsizetype i = m_ix.visibleTipsIdx;
    if (i < 0 || i >= qsizetype(points.points.size()))
        return false;
    // Being in the bar's column is not enough: the point has to lie in the rectangle belonging to
    // the bar under the crosshair.
    if (!qv::kLineDoubleClickRect(points.points[size_t(i)], m_bars.width).contains(q))
        return false;
    auto* d = m_delegate.get();
    // Passes the record last given to the tips, and reports the double click as handled only if
    // the delegate says so.
    return d && m_ix.tipsRecord && d->klineChartDidDoubleClickAtRecord(this, m_ix.tipsRecord);
}

// ---------------------------------------------------------------- trade tags

void QVKlineChart::ixHoverTradeTags(const QPointF& viewportPoint)
{
    // Frames are searched from the end, because tags painted later lie on top of earlier ones
    // where they overlap.
    qsizetype found = -1;
    if (m_ix.supportTradeTag)
        for (qsizetype i = qsizetype(m_ix.tradeTagFrames.size()) - 1; i >= 0; --i)
            if (m_ix.tradeTagFrames[size_t(i)].contains(viewportPoint)) {
                found = i;
                break;
            }
    // The delegate hears of changes alone, not of each move inside the same tag.
    if (found == m_ix.hoverTradeTag)
        return;
    auto* d = m_delegate.get();
    const qsizetype old = m_ix.hoverTradeTag;
    m_ix.hoverTradeTag = found;
    // ixPaint rebuilds the tag list, so the old index may be past its end by now; the size test
    // then skips the call.
    if (d && old >= 0 && old < qsizetype(m_ix.tradeTags.size()))
        d->klineChartHoverOutEntrustTag(this, m_ix.tradeTags[size_t(old)].trade);
    if (d && found >= 0 && found < qsizetype(m_ix.tradeTags.size())) {
        const QRectF f = m_ix.tradeTagFrames[size_t(found)];
        d->klineChartHoverInEntrustTag(this, m_ix.tradeTags[size_t(found)].trade,
                                       QRect(viewport()->mapToGlobal(f.topLeft().toPoint()), f.size().toSize()));
    }
}

// ---------------------------------------------------------------- superimposed securities

void QVKlineChart::setArrSuperimpose(const QList<std::shared_ptr<QVKlineTimeDrawObj>>& list)
{
    m_ix.arrSuperimpose = list;
    // Placements of the old list would be paired by position with the new securities, so they are
    // emptied until the next paint fills them.
    m_ix.superimposePoints.clear();
    m_live.arrSuperimpose = list;
    // The newest bars of the new list follow the market too.
    if (m_entity && m_entity->stockModel && m_entity->entityType >= 2 && !m_entity->records.isEmpty())
        m_live.handlePushLogic(true);
    computeVisibleState();
    viewport()->update();
}

QColor QVKlineChart::priceLineColorForIndex(qsizetype i) const
{
    // Colours are numbered from 1, and the painter passes k + 1 for list position k. Any other
    // number gets the grid colour.
    if (i >= 1 && i <= 3)
        return m_ix.superimposeColor[i - 1];
    return ixThemed("kTheme_l_kgrid_split");
}

void QVKlineChart::setSuperimposeColor(qsizetype i, const QColor& c)
{
    if (i >= 1 && i <= 3)
        m_ix.superimposeColor[i - 1] = c;
}

void QVKlineChart::ixAfterVisibleRecords()
{
    // Superimposed securities: aligned to the visible bars and on one percentage range, only in
    // the percentage scale.
    // A chart without bars yet (the list may come before them) trims nothing.
    if (m_scaleTagsType == 2 && !m_ix.arrSuperimpose.isEmpty() && m_entity && !m_entity->records.isEmpty()) {
        const qsizetype n = m_entity->records.size();
        std::vector<qv::KLineSuperimposeSeries> series;
        std::vector<QVKlineTimeDrawObj*> objs;
        for (qsizetype k = 0; k < std::min(kMaxSuperimposed, m_ix.arrSuperimpose.size()); ++k) {
            QVKlineTimeDrawObj* s = m_ix.arrSuperimpose[k].get();
            if (!s || !s->chartEntity)
                continue;
            auto& recs = s->chartEntity->records;
            // Surplus records go from the front, which keeps the newest: 520 against the chart's
            // 500 lose the oldest 20. The list is trimmed in the security's own entity, not in a
            // copy.
            if (recs.size() > n)
                recs.remove(0, recs.size() - n);
            // The visible slice is cut by position, which matches the chart's bars when both lists
            // have the same length.
            if (recs.size() == n && m_visibleRange.found() &&
                m_visibleRange.location + m_visibleRange.length <= quint64(n))
                s->visibleDatas = recs.mid(qsizetype(m_visibleRange.location), qsizetype(m_visibleRange.length));
            if (s->visibleDatas.isEmpty())
                continue;
            // The spans point into visibleDatas, so those lists have to stay unchanged until the
            // common range is worked out. series and objs grow together, one entry each, for the
            // copy back below.
            qv::KLineSuperimposeSeries one;
            one.visible = std::span<const std::shared_ptr<QVChartRecord>>(s->visibleDatas.cbegin(), s->visibleDatas.cend());
            one.yClose = s->yClose;
            series.push_back(one);
            objs.push_back(s);
        }
        qv::kLineSuperimposeRange(m_priceRange.maxValue, m_priceRange.minValue, m_priceRange.yCloseValue, series);
        for (size_t k = 0; k < objs.size(); ++k) {
            // Written back to the securities because ixPaintUnderCandles and
            // ixSuperimposedMinimums read the base and the range from there.
            objs[k]->yClose = series[k].yClose;
            objs[k]->maxValue = series[k].maxValue;
            objs[k]->minValue = series[k].minValue;
        }
    }

    // The corporate-event icons of the visible bars are made anew (their x only needs the bars).
    m_ix.infoMineViews.clear();
    // These hold plain pointers to the icon views that were just destroyed, so they have to be
    // emptied along with the list that owns them.
    m_ix.hoverInInfoMineViews.clear();
    m_ix.preHoverInfoView = nullptr;
    if (m_ix.supportInfoMines) {
        const auto visible = ixVisibleRecords();
        const qv::KLinePoints points =
            qv::kLinePoints(visible, m_bars, qv::KLinePriceMap{}, false, false, m_frames.priceFrame);
        for (const qv::KLineInfoMineIcon& icon :
             qv::kLineInfoMineIcons(visible, points.points, m_frames.priceFrame.height(), m_ix.switches)) {
            auto v = std::make_unique<QVKInfoMinesImgView>();
            v->setInfoMinesType(icon.kind);
            v->setFrame(icon.frame);
            // A position among the visible bars. It goes stale as soon as the visible range moves,
            // which is why the icons are made again.
            v->setIndex(icon.position);
            m_ix.infoMineViews.push_back(std::move(v));
        }
    }
}

std::vector<double> QVKlineChart::ixSuperimposedMinimums() const
{
    std::vector<double> out;
    if (m_scaleTagsType != 2)
        return out;
    for (qsizetype k = 0; k < std::min(kMaxSuperimposed, m_ix.arrSuperimpose.size()); ++k) {
        const QVKlineTimeDrawObj* s = m_ix.arrSuperimpose[k].get();
        // Leaves out a security that has nothing in view or has no base to measure from, so the
        // result can be shorter than the list and its positions do not match the list's.
        if (s && s->chartEntity && !s->chartEntity->records.isEmpty() && !s->visibleDatas.isEmpty() && s->yClose != 0)
            out.push_back(s->minValue);
    }
    return out;
}

void QVKlineChart::ixPaintUnderCandles(QPainter& p)
{
    m_ix.superimposePoints.clear();
    if (m_scaleTagsType != 2 || m_ix.arrSuperimpose.isEmpty())
        return;
    const QRectF priceView = toViewport(m_frames.priceFrame);
    const double drawable = m_frames.priceFrame.height() - qv::kKLinePriceTopGap - qv::kKLinePriceBottomGap;
    for (qsizetype k = 0; k < std::min(kMaxSuperimposed, m_ix.arrSuperimpose.size()); ++k) {
        const QVKlineTimeDrawObj* s = m_ix.arrSuperimpose[k].get();
        // Added before the skip below, so each position holds the points of the security at the
        // same position in arrSuperimpose; ixSuperimposeTips pairs the two lists by index.
        m_ix.superimposePoints.emplace_back();
        // Nothing for a security without bars in view or without a base.
        if (!s || !s->chartEntity || s->visibleDatas.isEmpty() || s->yClose == 0)
            continue;
        // Each security has its own top and bottom value but shares the chart's drawable height
        // and axis type.
        const qv::KLinePriceMap map{s->maxValue, s->minValue, drawable, qv::kKLinePriceBottomGap, m_coordsType == 1};
        const std::span<const std::shared_ptr<QVChartRecord>> recs(s->visibleDatas.cbegin(), s->visibleDatas.cend());
        const qv::KLinePoints pts = qv::kLinePoints(recs, m_bars, map, false, false, m_frames.priceFrame);
        m_ix.superimposePoints.back() = pts.points;
        const QColor c = priceLineColorForIndex(k + 1);
        kLine painter;
        painter.setFrame(priceView);
        painter.setDrawingType(kLine::kPriceBars);
        painter.setKDrawType(m_kDrawType);
        painter.setKlineLvl(m_level);
        painter.setChartType(s->chartEntity->entityType);
        // OHLC bars are drawn with a fixed stroke of 2, the other types with the full bar width.
        painter.setLineWidth(m_kDrawType == kLine::kOHLCBars ? 2 : m_bars.width);
        painter.setColor(c);
        painter.setAsColor(c);
        painter.setDesColor(c);
        QVariantList elements;
        elements.reserve(qsizetype(pts.points.size()));
        for (const auto& e : pts.points)
            elements.append(QVariant(ixPointElement(e)));
        painter.setPoints(elements);
        painter.paint(p);
    }
}

void QVKlineChart::ixSuperimposeTips(const QPointF& docPoint)
{
    std::vector<qv::KLineSuperimposeHit> hits;
    // Gets one entry per set of points, so its positions follow the securities, also where one is
    // null or has no model.
    std::vector<bool> isIndex;
    if (m_scaleTagsType == 2 && !m_ix.superimposePoints.empty()) {
        for (qsizetype k = 0; k < qsizetype(m_ix.superimposePoints.size()) && k < m_ix.arrSuperimpose.size(); ++k) {
            const auto& s = m_ix.arrSuperimpose[k];
            const QVStockModel* model = s && s->chartEntity ? s->chartEntity->stockModel.get() : nullptr;
            isIndex.push_back(model && CommonTools::isIndexType(int(model->stockType())));
        }
        const QPointF q(docPoint.x() - m_frames.priceFrame.x(), docPoint.y() - m_frames.priceFrame.y());
        hits = qv::kLineSuperimposeHits(m_ix.superimposePoints, isIndex, m_ix.visibleTipsIdx, q, m_bars.width,
                                        chartHeight());
    }
    // The boxes take their data first: the stack is as wide as its widest wording, as the
    // chart's own box is.
    const qsizetype n = std::max(qsizetype(hits.size()), m_ix.superimposeTipsViewArr.size());
    std::vector<bool> filled(size_t(n), false);
    double width = qv::kKLineTipsBoxWidth;
    for (qsizetype k = 0; k < n; ++k) {
        if (k >= m_ix.superimposeTipsViewArr.size()) {
            auto* v = new QVKLineTipsView(true, viewport());
            ixPassPointer(v);
            m_ix.superimposeTipsViewArr.append(v);
        }
        QVKLineTipsView* v = m_ix.superimposeTipsViewArr[k];
        if (k >= qsizetype(hits.size()) || !m_ix.showLines) {
            v->hide();
            continue;
        }
        // Hits need not come in list order, so each names the security it belongs to, while box k
        // goes with hit k.
        const auto& s = m_ix.arrSuperimpose[hits[size_t(k)].series];
        const qsizetype i = m_ix.visibleTipsIdx;
        if (i < 0 || i >= s->visibleDatas.size() || !s->visibleDatas[i])
            continue;
        v->updateData(*s->visibleDatas[i], *s->chartEntity);
        width = std::max(width, double(v->requiredWidth()));
        filled[size_t(k)] = true;
    }
    // Placed in a second pass, because the common width is known only after every box has taken
    // its data.
    const std::vector<QRectF> frames =
        qv::kLineSuperimposeTipsFrames(hits, docPoint.x(), docPoint.y(), m_frames.priceFrame.right(), width);
    for (qsizetype k = 0; k < qsizetype(hits.size()); ++k) {
        // A hit without a bar at this index has no new data, so its box is not shown.
        if (!filled[size_t(k)])
            continue;
        QVKLineTipsView* v = m_ix.superimposeTipsViewArr[k];
        v->setGeometry(toViewport(frames[size_t(k)]).toRect());
        v->show();
        v->raise();
    }
}

void QVKlineChart::ixDismissSuperimposeTips()
{
    // Hides the boxes but leaves them in the array, where ixSuperimposeTips finds them again.
    for (QVKLineTipsView* v : std::as_const(m_ix.superimposeTipsViewArr)) {
        v->hide();
        v->dismissWindow();
    }
}

// ---------------------------------------------------------------- range selection

void QVKlineChart::extentZoomWithRect(const QRectF& viewportRect)
{
    // Only the sideways extent selects bars, so the rectangle takes the full chart height whatever
    // was dragged vertically.
    const QRectF doc(viewportRect.x() + contentOffset().x(), 0, viewportRect.width(), chartHeight());
    const qv::Range r = qv::kLineExtentRange(m_document, doc);
    if (!r.found() || r.length == 0)
        return;
    const double level = qv::kLineExtentZoomLevel(m_frames.priceFrame.width(), qsizetype(r.length));
    // Outlives the reload: ixAfterReload scrolls to its first bar when it finds the flag set
    // below.
    m_ix.extentRange = r;
    levelDidChange(level);
    m_ix.reloadByExtentExpansion = true;
    reloadData();
}

QVExtentMaskView* QVKlineChart::extentMaskView()
{
    if (!m_ix.mask) {
        auto* mask = new QVExtentMaskView(viewport());
        mask->hide();
        // The mask's callbacks can outlast the chart, so they hold a guarded pointer and test it
        // before use.
        QPointer<QVKlineChart> self(this);
        mask->dragBlock = [self](const QRectF& band) {
            if (!self)
                return;
            // The band in document coordinates: the mask lies on the price area.
            const QRectF& pf = self->m_frames.priceFrame;
            const QRectF b(band.x() + pf.x(), self->m_ix.extentDragRect.y(), band.width(),
                           self->m_ix.extentDragRect.height());
            // Compared with the band as the mask last showed it (whole bars) and with the selection.
            if (!qv::kLineExtentBandChanged(b, self->m_ix.placedBand) || b == self->m_ix.extentDragRect)
                return;
            self->m_ix.extentDragRect = b;
            // The range follows the dragged band in whole bars, and the refresh then lays the band
            // out from that range and reports it.
            self->m_ix.extentRange = qv::kLineExtentRange(self->m_document, b);
            self->ixRefreshDragExtent();
        };
        mask->closeBlock = [self] {
            if (self)
                self->cleanExtentMaskState(true);
        };
        m_ix.mask = mask;
    }
    return m_ix.mask;
}

void QVKlineChart::extentStatWithRect(const QRectF& viewportRect)
{
    // Kept in document coordinates, so the selection stays on its bars when the view scrolls.
    m_ix.extentDragRect = QRectF(viewportRect.x() + contentOffset().x(), 0, viewportRect.width(), chartHeight());
    QVExtentMaskView* mask = extentMaskView();
    mask->setGeometry(toViewport(m_frames.priceFrame).toRect());
    mask->show();
    m_ix.extentRange = qv::kLineExtentRange(m_document, m_ix.extentDragRect);
    ixRefreshDragExtent();
}

void QVKlineChart::ixRefreshDragExtent()
{
    ixPlaceMask(ixPoints());
    viewport()->update();
    const qv::Range& r = m_ix.extentRange;
    if (!r.found() || r.length == 0 || !m_visibleRange.found())
        return;
    // The delegate is told if part of the selection is in view: bars 100 to 119 against 110 to 159
    // overlap from 110 up to 120. It receives the whole range, not the overlap.
    const quint64 from = std::max(r.location, m_visibleRange.location);
    const quint64 to = std::min(r.location + r.length, m_visibleRange.location + m_visibleRange.length);
    if (from < to)
        if (auto* d = m_delegate.get())
            d->klineChartDidChooseExtent(this, r);
}

void QVKlineChart::extentStatWithKCount(qsizetype count)
{
    // Stored so that a request made before the bars arrive can be repeated by ixAfterReload, for
    // which isExtenting is the mark.
    m_ix.extentKCount = count;
    if (m_document.count <= 0 || !m_entity || m_entity->records.isEmpty()) {
        m_ix.isExtenting = true;
        return;
    }
    const auto sel = qv::kLineExtentKCount(std::span<const std::shared_ptr<QVChartRecord>>(m_entity->records), count,
                                           m_ix.preSelTime, m_ix.orgBeginMatchingDate);
    if (!sel)
        return;
    const double a = m_document.barCentre(sel->start);
    const double b = m_document.barCentre(sel->end);
    m_ix.extentDragRect = QRectF(a - m_bars.width / 2, 0, b - a, chartHeight());
    QVExtentMaskView* mask = extentMaskView();
    mask->setGeometry(toViewport(m_frames.priceFrame).toRect());
    mask->show();
    // Both end bars count: start 30 and end 49 give a length of 20.
    m_ix.extentRange = qv::Range{quint64(sel->start), quint64(sel->end - sel->start + 1)};
    setContentOffset(QPoint(int(std::lround(m_ix.extentDragRect.x())), 0));
    // Needed before the mask is placed, since ixPoints covers the visible bars and the scroll has
    // just changed them.
    computeVisibleState();
    ixPlaceMask(ixPoints());
    viewport()->update();
}

void QVKlineChart::cleanExtentMaskState(bool handClose)
{
    if (!m_ix.mask)
        return;
    QVExtentMaskView* mask = m_ix.mask;
    // Cleared before the delegate is told, so a call back into this method returns at once and
    // extentMaskView would build a new mask.
    m_ix.mask = nullptr;
    mask->hide();
    mask->deleteLater(); // the close button's own press may be running
    if (auto* d = m_delegate.get())
        d->klineChartDidCloseExctent(this, handClose);
}

void QVKlineChart::ixPlaceMask(const qv::KLinePoints& points)
{
    if (!m_ix.mask)
        return;
    const QRectF box = toViewport(m_frames.priceFrame);
    m_ix.mask->setGeometry(box.toRect());
    // A paint during a drag (beneath the band, or for a push) leaves the dragged band alone.
    if (m_ix.mask->isDragging()) {
        m_ix.mask->show();
        m_ix.mask->raise();
        return;
    }
    const double h = m_frames.priceFrame.height();
    // The band is laid on the bars of the range where it can be; otherwise the next lines use the
    // raw drag rectangle, reaching 2 points beyond the area at each end.
    auto band = qv::kLineExtentBand(m_ix.extentRange, m_visibleRange, points.points, h);
    if (!band)
        band = QRectF(m_ix.extentDragRect.x() - m_frames.priceFrame.x(), -2, m_ix.extentDragRect.width(), h + 4);
    m_ix.mask->setMarginFrame(*band);
    // The band as shown, back in document coordinates. The drag callback compares with it to tell
    // a real move from the mask's own snapping to whole bars.
    m_ix.placedBand = QRectF(band->x() + m_frames.priceFrame.x(), m_ix.extentDragRect.y(), band->width(),
                             m_ix.extentDragRect.height());
    m_ix.mask->show();
    m_ix.mask->raise();
}

void QVKlineChart::ixRetakeHoverAfterReload()
{
    if (m_document.count <= 0 || !m_visibleRange.found()) {
        // Nothing drawn yet: no bar to show, so no box until the bars come.
        if (m_ix.tipsView)
            m_ix.tipsView->hide();
        // Forgotten so that a double click cannot hand out a record from before the reload.
        m_ix.tipsRecord.reset();
        return;
    }
    ixMouseMoveHandle();
}

void QVKlineChart::ixAfterReload()
{
    if (m_ix.reloadByExtentExpansion) {
        m_ix.reloadByExtentExpansion = false;
        // The reload may have brought fewer bars, so the start of the range is tested before it is
        // used as an index.
        if (m_ix.extentRange.found() && qsizetype(m_ix.extentRange.location) < m_document.count) {
            // Scrolls to the left edge of the first selected bar, less the padding, so the bar is
            // not flush with the border; the offset stops at 0.
            const double x = m_document.barX(qsizetype(m_ix.extentRange.location)) - m_bars.padding;
            setContentOffset(QPoint(int(std::lround(std::max(0.0, x))), 0));
            computeVisibleState();
        }
    }
    if (m_ix.isExtenting && m_document.count > 0) {
        // Cleared before the call, because extentStatWithKCount sets it again if it still finds no
        // bars.
        m_ix.isExtenting = false;
        extentStatWithKCount(m_ix.extentKCount);
    }
}

// ---------------------------------------------------------------- painting

void QVKlineChart::ixPaint(QPainter& p)
{
    // The visible bars' placements, only when something below needs them (a plain chart pays nothing).
    const bool reselect = m_ix.showLines && m_ix.mouseEnter && m_ix.hoverRecordIdx >= 0 && m_visibleRange.found();
    const bool needPoints = m_ix.supportTradeTag || (m_ix.mask && m_ix.mask->isVisible()) || reselect;
    const qv::KLinePoints points = needPoints ? ixPoints() : qv::KLinePoints{};
    const QRectF priceView = toViewport(m_frames.priceFrame);

    // Corporate-event icons.
    if (m_ix.supportInfoMines)
        for (const auto& v : m_ix.infoMineViews) {
            // The icon's frame has y growing upward, so its upper left corner on screen is at y
            // plus height.
            const QPointF topLeft =
                viewportPointOfPriceArea(QPointF(v->frame().x(), v->frame().y() + v->frame().height()));
            const QRectF r(topLeft, v->frame().size());
            if (!v->image().isNull())
                p.drawPixmap(r, v->image(), QRectF(v->image().rect()));
        }

    // Trade tags: one marker per trade of the visible bars, painted here (no widget per tag).
    m_ix.tradeTags = m_ix.supportTradeTag ? points.tradeTags : std::vector<qv::KLineTradeTagEntry>{};
    // Filled in step with tradeTags, one frame per tag. ixHoverTradeTags looks the pointer up in
    // these frames and takes the trade from the same position.
    m_ix.tradeTagFrames.clear();
    if (!m_ix.tradeTags.empty()) {
        p.save();
        // Markers near the edge are cut at the price area instead of running into the panes or the
        // scale.
        p.setClipRect(priceView);
        for (const qv::KLineTradeTagEntry& tag : m_ix.tradeTags) {
            const QRectF frame = toViewport(qv::kLineTradeTagFrame(tag, m_bars.tagSize));
            m_ix.tradeTagFrames.push_back(frame);
            KTimeTradeInfoView::Colours c;
            c.fill = KTimeTradeInfoView::kindFillColor(tag.kind);
            KTimeTradeInfoView::paintMarker(p, frame, tag.kind, c);
        }
        p.restore();
    }

    // The range mask follows the bars.
    if (m_ix.mask && m_ix.mask->isVisible())
        ixPlaceMask(points);

    // The crosshair stays on the hovered record after a scroll or a reload.
    if (reselect) {
        // The record keeps its index while its place in the view changes: record 215 with the view
        // now starting at 210 is visible bar 5. A record scrolled out of view leaves the crosshair
        // alone.
        const qsizetype k = m_ix.hoverRecordIdx - qsizetype(m_visibleRange.location);
        if (k >= 0 && k < qsizetype(points.points.size()) && k != m_ix.visibleTipsIdx) {
            m_ix.visibleTipsIdx = k;
            // The remembered pointer goes along with the bar, so the crosshair spot worked out
            // next comes from the bar's new x.
            m_ix.mousePoint.setX(toViewport(QPointF(m_frames.priceFrame.x() + points.points[size_t(k)].close.x(), 0)).x());
            ixMovedToVisibleTipsIdx();
        }
    }

    // Crosshair lines: the vertical one spans the panes and the price area.
    if (m_ix.crossVisible) {
        QPen pen(ixThemed("kTheme_l_cross"), 1);
        pen.setDashPattern({4, 3});
        p.setPen(pen);
        const QPointF c = toViewport(m_ix.crossPoint);
        const double top = priceView.top();
        // Without a volume frame the vertical line ends at the price area's lower edge.
        const double bottom = m_frames.volumeFrame.height() > 0 ? toViewport(m_frames.volumeFrame).bottom()
                                                                 : priceView.bottom();
        // Half a point puts a line of width 1 in the middle of a pixel column, so it stays sharp:
        // 120.7 becomes 120.5.
        const double x = std::floor(c.x()) + 0.5;
        p.drawLine(QPointF(x, top), QPointF(x, bottom));
        // The horizontal line is left out where the pointer is above the price area or below the
        // last pane; the vertical line remains.
        if (c.y() >= top && c.y() <= bottom) {
            const double y = std::floor(c.y()) + 0.5;
            p.drawLine(QPointF(priceView.left(), y), QPointF(priceView.right(), y));
        }
    }
}

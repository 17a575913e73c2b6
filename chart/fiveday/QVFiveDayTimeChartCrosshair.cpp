// The five-day chart's crosshair: dashed lines through the minute nearest the pointer and the
// pointer's height, value tags at both ends, the minute's time under the plot, dots on its price
// and average, and the tips panel as a pop-up window beside the plot; Left and Right step it.
#include "chart/fiveday/QVFiveDayTimeChart.h"

#include "chart/QVTechIdxPaneStack.h"
#include "chart/QVTimeChartTipsView.h"
#include "chart/TimeChartCrossTags.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "chart/model/TimeChartCrosshair.h"
#include "chart/model/TimeChartShared.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/CommonTools.h"
#include "ui/controls/QVLabel.h"

#include <QFontMetricsF>

#include <cmath>

// Turns a pointer position in chart coordinates (y up) into crosshair geometry, tag texts and a
// minute record. Pointer moves and the arrow keys change one shared point, m_pressPoint, which
// updateLongPressTips snaps to a minute and placeOnMinute passes on to the panes, the delegate and
// the panel. The lines and dots are only stored in m_cross and appear at the repaint that update()
// asks for, while the tags and the panel are child widgets, created when the crosshair comes up
// and deleted when it goes. The labels and the panel are held in QPointers, which turn null on
// deletion, so the null checks tell whether the crosshair is up.
QVLabel* QVFiveDayTimeChart::crossLeftTag() const { return m_crossLeft.data(); }
QVLabel* QVFiveDayTimeChart::crossRightTag() const { return m_crossRight.data(); }
QVLabel* QVFiveDayTimeChart::crossDateTag() const { return m_crossDate.data(); }
QVTimeChartTipsView* QVFiveDayTimeChart::tipsView() const { return m_tipsView.data(); }

// Switching on reuses the last stored pointer position, so the crosshair can come up without a new
// mouse move. Switching off clears m_cross before hideDatesUnderCrossTime, which then shows every
// date again.
void QVFiveDayTimeChart::updateTipsLine(bool show)
{
    m_showLines = show;
    if (show) {
        initLongPressTips();
        mouseMoveHandle();
        return;
    }
    m_isMouseEnter = false;
    m_isMouseExit = true;
    m_cross = {};
    qv::deleteCrossTags(qv::CrossTags{m_crossLeft, m_crossRight, m_crossDate});
    hideDatesUnderCrossTime();
    delete m_tipsView.data();
    update();
}

void QVFiveDayTimeChart::dismissTipsWin()
{
    if (m_tipsView)
        m_tipsView->dismissWindow();
}

// The point is stored even while the crosshair is off, because updateTipsLine(true) starts from
// it.
void QVFiveDayTimeChart::pointerMovedTo(const QPointF& chartPoint)
{
    m_pressPoint = chartPoint;
    if (m_showLines)
        mouseMoveHandle();
}

void QVFiveDayTimeChart::pointerExited() { mouseExitHandle(); }

// Works as a two-state switch: m_isMouseEnter and m_isMouseExit are set as opposites, so the begin
// and exit steps run once per crossing, not on every move. The volume area counts as inside only
// when volumes are shown.
void QVFiveDayTimeChart::mouseMoveHandle()
{
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& vf = m_frames.volumeFrame;
    const bool inside = pf.contains(m_pressPoint) || (m_needVol && vf.contains(m_pressPoint));
    if (inside && !m_isMouseEnter) {
        m_isMouseEnter = true;
        m_isMouseExit = false;
        if (auto* d = m_delegate.get())
            d->fiveDayTimeChartBeginLongPressed(this);
        // This already ends in updateLongPressTips, hence the return: falling through would do the
        // same work twice.
        initLongPressTips();
        return;
    }
    if (m_isMouseEnter && inside)
        updateLongPressTips();
    if (!inside && !m_isMouseExit)
        mouseExitHandle();
}

void QVFiveDayTimeChart::mouseExitHandle()
{
    // Read before the flags are reset, so that a repeated exit does not send the delegate a second
    // end call. The call itself comes last, when the crosshair's own state is already cleared.
    const bool wasUp = !m_isMouseExit;
    m_isMouseEnter = false;
    m_isMouseExit = true;
    m_cross = {};
    qv::deleteCrossTags(qv::CrossTags{m_crossLeft, m_crossRight, m_crossDate});
    hideDatesUnderCrossTime();
    delete m_tipsView.data();
    if (m_panes)
        m_panes->hoverExited();
    update();
    if (wasUp)
        if (auto* d = m_delegate.get())
            d->fiveDayTimeChartEndLongPressed(this);
}

// Called both when the crosshair is switched on and when the pointer enters. With the pointer
// outside, it only prepares the widgets and returns; the panel stays hidden until placeOnMinute
// has a record to show.
void QVFiveDayTimeChart::initLongPressTips()
{
    qv::ensureCrossTags(this, qv::CrossTags{m_crossLeft, m_crossRight, m_crossDate});
    if (!m_tipsView) {
        m_tipsView = new QVTimeChartTipsView(m_marketType, m_stockType, window());
        m_tipsView->hide();
    }
    if (!m_isMouseEnter)
        return;
    qv::showCrossTags(qv::CrossTags{m_crossLeft, m_crossRight, m_crossDate});
    m_cross.visible = true;
    // The panes are told of the entry before updateLongPressTips sends them a record.
    if (m_panes)
        m_panes->hoverEntered();
    updateLongPressTips();
}

void QVFiveDayTimeChart::updateLongPressTips()
{
    if (!m_isMouseEnter || !m_crossLeft || !m_crossRight)
        return;
    const QRectF& pf = m_frames.priceFrame;
    const double L = pf.x(), R = pf.x() + pf.width();
    // An arrow key or a drag can leave the point beyond the plot; clamping keeps it between the
    // edges before the nearest minute is looked up.
    m_pressPoint.setX(std::clamp(m_pressPoint.x(), L, R));
    double x = m_pressPoint.x();
    if (const auto snap = qv::fiveDayCrosshairSnap(m_points, x, L, m_volBarWidth)) {
        // The snapped x is stored back, so the next arrow key steps from the minute shown and not
        // from where the pointer was.
        m_pressPoint.setX(x);
        placeOnMinute(snap->day, snap->index);
    }
    const double y = m_pressPoint.y();
    m_cross.visible = true;
    m_cross.horizontal = m_isFullScreen ? QLineF(L, y, R, y) : QLineF(L + m_leftMargin, y, R - m_leftMargin, y);
    // The tags are 15 high and centred on the line: at y = 200 they span 192.5 to 207.5, in the
    // gutters left and right of the plot.
    m_crossLeft->setGeometry(toView(QRectF(L - m_leftMargin, y - 7.5, m_leftMargin, 15)));
    m_crossRight->setGeometry(toView(QRectF(R, y - 7.5, m_rightMargin, 15)));

    const qv::CrosshairValue v =
        qv::crosshairValue(y, qv::crosshairValueInput(m_frames, priceTopGap(), m_range, m_range.yCloseValue, m_isFullCoordinate));
    // Over the volume bars the reading is a count of shares (or lots), not a price.
    const bool overVolumes = !v.inPriceArea && y > m_frames.volumeFrame.y();
    const QString valueText = overVolumes
        ? KLineCommon::volumeFourSignificantFigures(v.value)
        : KLineCommon::floatPriceToString(v.value, m_marketType, m_stockType, securityCode());
    m_crossLeft->setText(valueText);
    // Only a rise needs its sign added: 1.234 reads "+1.23%", 0 reads "0.00%" and -0.5 reads
    // "-0.50%". Outside the price area there is no percentage, so both tags show the same text.
    m_crossRight->setText(v.inPriceArea ? (v.percent > 0 ? QString::asprintf("+%.2f%%", v.percent)
                                                         : QString::asprintf("%.2f%%", v.percent))
                                        : valueText);
    update();
}

// day and index must be valid in m_points, as they are not checked here. The points are relative
// to the price frame's corner, so its origin is added to each.
void QVFiveDayTimeChart::placeOnMinute(qsizetype day, qsizetype index)
{
    const qv::TimeChartPoint& p = m_points[size_t(day)][size_t(index)];
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& vf = m_frames.volumeFrame;
    const QRectF& bf = m_frames.bottomFrame;
    const double L = pf.x(), R = pf.x() + pf.width();
    const double x = L + p.price.x();
    m_cross.minute = true;
    m_cross.day = day;
    m_cross.index = index;
    m_cross.vertical = QLineF(x, vf.y(), x, pf.y() + pf.height());
    m_cross.priceDot = QPointF(x - 0.5, pf.y() + p.price.y());
    m_cross.averageDot = QPointF(L + p.average.x() + 1, pf.y() + p.average.y());
    const auto placeDate = [&](const QString& text) {
        if (!m_crossDate)
            return;
        // 65 points, or as wide as a longer minute text needs: the time is never cut.
        const double w = std::max(65.0, std::ceil(QFontMetricsF(m_crossDate->font()).horizontalAdvance(text)) + 6);
        // The left edge is kept between L and R - 50. With L = 54 and R = 554, x = 60 gives 54, x
        // = 300 gives 275 and x = 550 gives 504.
        m_crossDate->setGeometry(
            toView(QRectF(std::min(std::max(x - 25, L), R - 50), bf.y() + bf.height() - bottomGap(), w, bottomGap())));
        hideDatesUnderCrossTime();
    };
    // Placed first with the text it already has, so the tag follows the vertical line even when a
    // return below is taken. It is placed again after the new text is set, since its width depends
    // on that text.
    placeDate(m_crossDate ? m_crossDate->text() : QString());
    if (!m_entity || day >= m_entity->fiveDayRecords.size() || !m_entity->fiveDayRecords[day])
        return;
    const auto& minutes = m_entity->fiveDayRecords[day]->records;
    if (minutes.isEmpty())
        return;
    // The remainder keeps the index within one day, with a divisor of at least 1, and the minimum
    // keeps it within the minutes present: index 200 in a day of 120 minutes reads minute 119.
    const qsizetype i = std::min<qsizetype>(index % std::max<qint64>(m_pointCount, 1), minutes.size() - 1);
    // Held by value, so the record outlives the calls to the panes and the delegate below.
    const std::shared_ptr<QVChartRecord> record = minutes[i];
    if (!record)
        return;
    if (m_crossDate) {
        m_crossDate->setText(record->date);
        placeDate(record->date);
    }
    if (m_panes)
        m_panes->hoverToRecord(record);
    const QString ref = KLineCommon::floatPriceToString(m_range.yCloseValue, m_marketType, m_stockType, securityCode());
    if (auto* d = m_delegate.get())
        d->fiveDayTimeChartDidPressedChange(this, record, ref);
    if (!m_showLines || !m_tipsView)
        return;
    // The panel keeps its side until the crosshair comes near it.
    const double h = CommonTools::isExchangeIndexType(int(m_stockType)) ? 126 : 146;
    // The panel is a child of the window, so its left edge is mapped through global coordinates
    // into the chart's. A hidden panel counts as standing at the left edge.
    const double current = m_tipsView->isVisible() ? mapFromGlobal(m_tipsView->mapToGlobal(QPoint(0, 0))).x() : L;
    const double left = std::trunc(qv::tipsPanelLeft(x, current, pf));
    const QRect local = toView(QRectF(left, std::trunc(pf.y() + pf.height() - h), 140, std::trunc(h)));
    QWidget* win = window();
    const QRect inWindow(mapTo(win, local.topLeft()), local.size());
    m_tipsView->updateData(*record, m_range.yCloseValue, *m_entity);
    if (win == this || !win) {
        m_tipsView->setGeometry(local);
        m_tipsView->show();
    } else {
        // The chart may have moved to another window since the panel was made. Changing the parent
        // hides a widget, so show() has to come after it.
        m_tipsView->setParent(win);
        m_tipsView->setGeometry(inWindow);
        m_tipsView->show();
        m_tipsView->raise();
    }
}

// Both rectangles are in the chart's coordinates, so they compare directly. Without a chosen
// minute or a time tag, all dates are shown.
void QVFiveDayTimeChart::hideDatesUnderCrossTime()
{
    // The time is wider than a date and stands where the pointer is, so it can cover part of a
    // date; the digits left beside it would read as part of the time.
    const bool up = m_crossDate && m_cross.minute;
    const QRect time = up ? m_crossDate->geometry() : QRect();
    for (const auto& l : m_dateLabels)
        if (l)
            l->setVisible(!up || !l->geometry().intersects(time));
}

// Steps by one bar width at an unchanged height. The clamp in updateLongPressTips stops the step
// at the plot's edge.
void QVFiveDayTimeChart::leftKeyDown()
{
    m_pressPoint.rx() -= m_volBarWidth;
    updateLongPressTips();
}

void QVFiveDayTimeChart::rightKeyDown()
{
    m_pressPoint.rx() += m_volBarWidth;
    updateLongPressTips();
}

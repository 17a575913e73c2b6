// The crosshair of the time-sharing chart: dashed lines through the minute under the pointer and
// the pointer's height, value tags on both price axes, the time tag under the axis, circles on the
// price and average lines and the tips panel; the arrow keys step it by one minute.
#include "chart/QVTimeChart.h"

#include "chart/QVTechIdxPaneStack.h"

#include "chart/QVTimeChartTipsView.h"
#include "chart/TimeChartCrossTags.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVChartRecord.h"
#include "chart/model/TimeChartCrosshair.h"
#include "chart/model/TimeChartShared.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "ui/controls/QVLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

qv::ThemeColor crosshairColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

} // namespace

QVTimeChartTipsView* QVTimeChart::tipsView() const { return m_tipsView.data(); }

void QVTimeChart::dismissTipsWin()
{
    if (m_tipsView)
        m_tipsView->dismissWindow();
}
QVLabel* QVTimeChart::crossLeftTag() const { return m_crossLeftTag.data(); }
QVLabel* QVTimeChart::crossRightTag() const { return m_crossRightTag.data(); }
QVLabel* QVTimeChart::crossDateTag() const { return m_crossDateTag.data(); }

void QVTimeChart::updateTipsLine(bool show)
{
    m_showLines = m_timeChartType == 2 ? false : show;
    if (m_showLines) {
        // The tags and the panel come with the pointer: switched on while it is outside (a chart
        // just set up, the pointer never in it), nothing shows until it enters.
        _mouseMoveHandle();
        return;
    }
    // Switched off: the elements go without a callback.
    m_isMouseEnter = false;
    m_isMouseExit = true;
    m_cross = {};
    delete m_tipsView.data();
    qv::deleteCrossTags(qv::CrossTags{m_crossLeftTag, m_crossRightTag, m_crossDateTag});
    update();
}

void QVTimeChart::mouseMoveEvent(QMouseEvent* event)
{
    QVBaseView::mouseMoveEvent(event);
    const QPointF p = event->position();
    pointerMovedTo(QPointF(p.x(), height() - p.y()));
}

bool QVTimeChart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        auto* bar = static_cast<QWidget*>(watched);
        const auto* e = static_cast<QMouseEvent*>(event);
        if (!(e->buttons() & Qt::LeftButton) && isAncestorOf(bar))
            for (QVKlineTechIdxView* pane : volChartViews())
                if (pane->topBar() == bar) {
                    const QPointF p = bar->mapTo(this, e->position());
                    pointerMovedTo(QPointF(p.x(), height() - p.y()));
                    break;
                }
    }
    return QVBaseView::eventFilter(watched, event);
}

void QVTimeChart::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    pointerExited();
}

void QVTimeChart::pointerMovedTo(const QPointF& chartPoint)
{
    m_pressPoint = chartPoint;
    if (m_showLines)
        _mouseMoveHandle();
    mouseMoveWithEntrust();
}

void QVTimeChart::pointerExited()
{
    // The pointer has no place in the chart any more: switching the lines on later shows nothing.
    m_pressPoint = QPointF(qQNaN(), qQNaN());
    _mouseExitHandle();
}

void QVTimeChart::_mouseMoveHandle()
{
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& bf = m_frames.bottomFrame;
    const double bottom = bf.y() + bf.height();
    const QRectF active(pf.x(), bottom, pf.width(), pf.y() + pf.height() - bottom);
    bool inside = !std::isnan(m_pressPoint.x()) && !std::isnan(m_pressPoint.y()) && active.contains(m_pressPoint);
    // An indicator pane's header (its name and settings) is no place for the crosshair.
    if (inside) {
        const QPointF viewPoint(m_pressPoint.x(), height() - m_pressPoint.y());
        for (QVKlineTechIdxView* pane : volChartViews()) {
            const QWidget* bar = pane->topBar();
            if (bar && pane->isVisible() && QRectF(bar->mapTo(this, QPoint(0, 0)), QSizeF(bar->size())).contains(viewPoint)) {
                inside = false;
                break;
            }
        }
    }
    if (inside && !m_isMouseEnter) {
        m_isMouseEnter = true;
        m_isMouseExit = false;
        if (auto* d = m_delegate.get())
            d->timeChartBeginLongPressed(this);
        _initLongPressTips();
    }
    if (inside && m_isMouseEnter)
        _updateLongPressTips();
    if (!inside && !m_isMouseExit)
        _mouseExitHandle();
}

void QVTimeChart::_mouseExitHandle()
{
    m_isMouseEnter = false;
    m_isMouseExit = true;
    m_cross = {};
    delete m_tipsView.data();
    qv::deleteCrossTags(qv::CrossTags{m_crossLeftTag, m_crossRightTag, m_crossDateTag});
    update();
    if (auto* d = m_delegate.get())
        d->timeChartEndLongPressed(this);
}

void QVTimeChart::_initLongPressTips()
{
    qv::ensureCrossTags(this, qv::CrossTags{m_crossLeftTag, m_crossRightTag, m_crossDateTag});
    if (!m_tipsView) {
        m_tipsView = new QVTimeChartTipsView(m_marketType, m_stockType, this);
        m_tipsView->hide();
    }
    qv::showCrossTags(qv::CrossTags{m_crossLeftTag, m_crossRightTag, m_crossDateTag});
    m_cross.visible = true;
    _updateLongPressTips();
}

void QVTimeChart::_updateLongPressTips()
{
    if (!m_crossLeftTag || !m_crossRightTag)
        return;
    const QRectF& pf = m_frames.priceFrame;
    const double L = pf.x(), R = pf.x() + pf.width();
    const double y = m_pressPoint.y();
    if (const auto i = qv::crosshairSnapIndex(m_points, m_pressPoint.x(), L, m_volBarWidth)) {
        _updateVLineTipsWithPoint(*i);
        m_pressPoint.setX(qv::crosshairSnapX(m_points, *i, L, m_volBarWidth));
    }
    m_cross.horizontal = QLineF(L, y, R, y);
    m_crossLeftTag->setGeometry(toView(QRectF(L - m_leftMargin, y - 8.5, m_leftMargin, 17)));
    m_crossRightTag->setGeometry(toView(QRectF(R, y - 8.5, m_rightMargin, 17)));

    const double preClose =
        m_entity && m_entity->stockModel ? qv::textDoubleValue(m_entity->stockModel->preClosePrice()) : 0;
    const qv::CrosshairValue v =
        qv::crosshairValue(y, qv::crosshairValueInput(m_frames, priceTopGap(), m_range, preClose, m_isFullCoordinate));
    double value = v.value;
    // An indicator pane's reading is its own text, formatted by its rule (units from 10000 up):
    // read back as a number it would lose them ("1.23万" is no 1.230).
    QString paneText;
    const QRectF& vf = m_frames.volumeFrame;
    if (y <= vf.y()) {
        // Below the volume area: the reading of the indicator pane under the pointer. The panes
        // stack upward from the bottom in reverse list order; off every pane the tags keep their texts.
        const QList<QVKlineTechIdxView*> panes = volChartViews();
        const double paneHeight = m_frames.techIdxHeight;
        if (!panes.isEmpty() && paneHeight != 0) {
            const double n = std::trunc(y / paneHeight);
            if (!(n >= 0 && n < double(panes.size()))) {
                update();
                return;
            }
            QVKlineTechIdxView* pane = panes[panes.size() - 1 - qsizetype(n)];
            const QPointF viewPoint(m_pressPoint.x(), height() - y);
            if (!QRectF(pane->geometry()).contains(viewPoint)) {
                update();
                return;
            }
            const QPointF local = viewPoint - QPointF(pane->geometry().topLeft());
            paneText = pane->priceTipsWithPoint(QPointF(local.x(), pane->height() - local.y()));
        }
    }
    // Over the volume bars the reading is a count of shares (or lots), not a price.
    const bool overVolumes = !v.inPriceArea && y > vf.y();
    const QString valueText = !paneText.isEmpty() ? paneText
        : overVolumes ? KLineCommon::volumeFourSignificantFigures(value)
                      : KLineCommon::floatPriceToString(value, m_marketType, m_stockType, securityCode());
    m_crossLeftTag->setText(valueText);
    m_crossRightTag->setText(y > vf.y() + vf.height() ? QString::asprintf("%.2f%%", v.percent) : valueText);
    update();
}

void QVTimeChart::_updateVLineTipsWithPoint(qsizetype i)
{
    const qv::TimeChartPoint& p = m_points[size_t(i)];
    const QRectF& pf = m_frames.priceFrame;
    const QRectF& bf = m_frames.bottomFrame;
    const double L = pf.x(), R = pf.x() + pf.width();
    const double x = L + p.price.x();
    m_cross.index = i;
    m_cross.vertical = QLineF(x, bf.y() + bf.height(), x, pf.y() + pf.height());
    m_cross.priceCircle = QPointF(x - 0.5, pf.y() + p.price.y());
    m_cross.averageCircle = QPointF(x - 0.5, pf.y() + p.average.y());
    if (m_crossDateTag) {
        const double left = std::min(std::max(x - 25, L), R - 50);
        m_crossDateTag->setGeometry(toView(QRectF(left, 0, 50, bottomGap())));
    }
    if (!m_entity || m_entity->records.isEmpty() || i >= m_entity->records.size() || !m_entity->records.at(i))
        return;
    const QVChartRecord& record = *m_entity->records.at(i);
    if (m_techIdxPanes)
        m_techIdxPanes->hoverToRecord(m_entity->records.at(i));
    if (m_crossDateTag)
        m_crossDateTag->setText(record.date.isEmpty() ? QStringLiteral("--") : record.date);
    if (auto* d = m_delegate.get())
        d->timeChartLongPressedChange(this, i, m_range.yCloseValue);
    if (!m_tipsView || !m_showLines)
        return;
    const double h = QVTimeChartTipsView::heightFor(m_stockType);
    const double currentLeft = m_tipsView->isVisible() ? m_tipsView->x() : L;
    const double left = std::trunc(qv::tipsPanelLeft(x, currentLeft, pf));
    m_tipsView->setGeometry(toView(QRectF(left, std::trunc(pf.y() + pf.height() - h), 140, std::trunc(h))));
    m_tipsView->updateData(record, m_range.yCloseValue, *m_entity);
    m_tipsView->raise();
    m_tipsView->show();
}

void QVTimeChart::leftKeyDown()
{
    if (!m_showLines)
        return;
    const double L = m_frames.priceFrame.x();
    // From a minute the crosshair sits on, one minute left (the plain arithmetic would land on a
    // zone boundary, where rounding decides).
    if (m_cross.index > 0 && m_cross.index < qsizetype(m_points.size())) {
        m_pressPoint.setX(qv::crosshairSnapX(m_points, m_cross.index - 1, L, m_volBarWidth));
        _updateLongPressTips();
        return;
    }
    const double e = m_points.empty() ? L : L + m_points.back().price.x();
    const double ey = m_points.empty() ? 0 : m_points.back().price.y();
    if (!(e == 0 && ey == 0))
        m_pressPoint.setX(std::isnan(m_pressPoint.x()) ? e : std::min(m_pressPoint.x(), e));
    m_pressPoint.rx() -= m_volBarWidth;
    _updateLongPressTips();
}

void QVTimeChart::rightKeyDown()
{
    if (!m_showLines)
        return;
    m_pressPoint.rx() += m_volBarWidth;
    _updateLongPressTips();
}

void QVTimeChart::drawCrosshair(QPainter& p) const
{
    if (!m_cross.visible || !m_isMouseEnter)
        return;
    const double h = height();
    const auto flip = [h](const QPointF& pt) { return QPointF(pt.x(), h - pt.y()); };
    QPen pen(crosshairColor("kTheme_l_cross").color(), 1.0);
    pen.setDashPattern({6, 6});
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (m_cross.index >= 0)
        p.drawLine(flip(m_cross.vertical.p1()), flip(m_cross.vertical.p2()));
    p.drawLine(flip(m_cross.horizontal.p1()), flip(m_cross.horizontal.p2()));
    if (m_cross.index < 0 || m_cross.index >= qsizetype(m_points.size()) || m_points[size_t(m_cross.index)].empty)
        return;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(m_priceLineColor.color());
    p.drawEllipse(flip(m_cross.priceCircle), 5, 5);
    p.setBrush(m_avgPriceColor.color());
    p.drawEllipse(flip(m_cross.averageCircle), 5, 5);
}

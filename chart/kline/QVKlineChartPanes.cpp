// The K-line chart's indicator panes: one QVKlineTechIdxView per entry of the entity's volCharts,
// stacked from the date band upwards (the first type on top, right under the price area), as wide
// as the view and fed the visible bars with the chart's bar geometry so that their bars line up
// with the candles. They are brought in line on every redraw of the visible part.
#include "chart/kline/QVKlineChart.h"

#include "chart/QVTechIdxPaneStack.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "chart/model/RecordWindow.h"
#include "models/indicator/TechPaneSeries.h"

#include <cmath>

void QVKlineChart::TechIdxPanesDeleter::operator()(QVTechIdxPaneStack* stack) const
{
    delete stack;
}

QVTechIdxPaneStack& QVKlineChart::techIdxPanes()
{
    if (!m_techIdxPanes)
        m_techIdxPanes.reset(new QVTechIdxPaneStack(this, false, [this] { return m_entity; }));
    return *m_techIdxPanes;
}

void QVKlineChart::setTechIdxDelegate(QVFsKlineTechIdxDelegate* delegate)
{
    techIdxPanes().setDelegate(delegate);
}

void QVKlineChart::hideTechIdxConfigButton()
{
    techIdxPanes().hideConfigButton();
}

QList<QVKlineTechIdxView*> QVKlineChart::volChartViews() const
{
    QList<QVKlineTechIdxView*> out;
    if (m_techIdxPanes)
        for (const auto& pane : m_techIdxPanes->panes())
            if (pane)
                out.append(pane);
    return out;
}

double QVKlineChart::volumeBoxHeight() const
{
    const qsizetype panes = m_entity ? m_entity->volCharts.size() : 0;
    return qv::kLinePaneHeight(chartHeight(), m_isMarketKline, m_needVol, panes);
}

void QVKlineChart::configTechIdxView(QVKlineTechIdxView* pane, qint64 type)
{
    configTechIdxView(pane, type, visiblePaneRecords());
}

const QList<std::shared_ptr<QVChartRecord>>& QVKlineChart::visiblePaneRecords()
{
    if (ixVisibleRecords().empty()) {
        m_paneRecords.clear();
        m_paneRecordsFrom = -1;
    } else {
        qv::slideRecordWindow(m_paneRecords, m_paneRecordsFrom, qv::TechPaneRecords(std::as_const(m_entity->records)),
                              qsizetype(m_visibleRange.location), qsizetype(m_visibleRange.length));
    }
    return m_paneRecords;
}

void QVKlineChart::configTechIdxView(QVKlineTechIdxView* pane, qint64 type,
                                     const QList<std::shared_ptr<QVChartRecord>>& visible)
{
    pane->setVolChartType(type);
    pane->setLeftMargin(m_document.leftMargin);
    pane->setRightMargin(m_document.rightMargin);
    pane->setKLineWidth(m_bars.width);
    pane->setKLinePadding(m_bars.padding);
    pane->setKLineLvl(m_level);
    pane->setChartType(m_entity ? m_entity->entityType : 2);
    pane->redrawChartWithData(visible);
}

void QVKlineChart::_drawVolTechIdxView()
{
    const QList<qint64> types = m_entity ? m_entity->volCharts : QList<qint64>();
    if (types.isEmpty() && !m_techIdxPanes)
        return;
    const qsizetype k = types.size();
    const double paneHeight = volumeBoxHeight();
    const double offset = contentOffset().x();
    const double chartH = chartHeight();
    const bool containsLast = m_entity && m_visibleRange.found() &&
        m_visibleRange.location + m_visibleRange.length == quint64(m_entity->records.size());
    // One list of the visible bars for every pane (shared, not copied per pane). The panes let go
    // of the last pass's first, so that it changes in place.
    for (QVKlineTechIdxView* pane : volChartViews())
        pane->releaseRecords();
    const QList<std::shared_ptr<QVChartRecord>>& visible = visiblePaneRecords();
    techIdxPanes().sync(types, viewport(), [&](QVKlineTechIdxView* pane, qint64 type, qsizetype i) {
        configTechIdxView(pane, type, visible);
        // The crosshair follows the pointer over the panes: their moves go on to the viewport, and
        // the title bar's (which it keeps) are watched.
        pane->setMouseTracking(true);
        if (QWidget* bar = pane->topBar())
            bar->installEventFilter(this);
        pane->setMarketType(m_marketType);
        pane->setStockType(m_stockType);
        pane->setIsContainLastKIdx(containsLast);
        // Document frame (y up from the date band), shown in the viewport.
        const double x = std::trunc(std::max(0.0, offset));
        const double y = std::trunc(qv::kKLineDateBandHeight + paneHeight * double(k - 1 - i));
        const double h = std::trunc(paneHeight);
        pane->setFrame(QRect(int(x - offset), int(chartH - y - h), int(m_leftChartWidth), int(h)));
        pane->setVisible(h > 0);
        pane->setIsMarketKline(m_isMarketKline);
    });
}

std::optional<QString> QVKlineChart::techIdxValueTextAt(const QPointF& viewportPoint) const
{
    for (QVKlineTechIdxView* pane : volChartViews()) {
        if (!pane->isVisible() || !pane->geometry().contains(viewportPoint.toPoint()))
            continue;
        const QPointF local = viewportPoint - pane->geometry().topLeft();
        // Heights in a pane count up from its bottom edge.
        const QString text = pane->priceTipsWithPoint(QPointF(local.x(), pane->height() - local.y()));
        const qint64 type = pane->volChartType();
        if ((type == qv::kPaneHV || type == qv::kPaneIV) && text != QLatin1String("--") &&
            pane->maxValue() != pane->minValue() &&
            pane->minValue() + (pane->maxValue() - pane->minValue()) * (pane->height() - local.y()) /
                    (pane->yHeight() - 5) > 0)
            return text + QLatin1Char('%');
        return text;
    }
    return std::nullopt;
}

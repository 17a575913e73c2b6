// The time-sharing chart's indicator panes: one QVKlineTechIdxView per entry of the entity's
// volCharts in the pane slots above the time labels (the first type on top, right under the volume
// area), as wide as the chart, fed every minute of the day with the volume bar width, and
// repeating the chart's vertical rules. Only types 0 to 3 draw on a time-sharing chart.
#include "chart/QVTimeChart.h"

#include "chart/QVTechIdxPaneStack.h"
#include "models/chart/KLineChartEntity.h"
#include "data/security/QVStockModel.h"

#include <cmath>

void QVTimeChart::TechIdxPanesDeleter::operator()(QVTechIdxPaneStack* stack) const
{
    delete stack;
}

QVTechIdxPaneStack& QVTimeChart::techIdxPanes()
{
    if (!m_techIdxPanes) {
        m_techIdxPanes.reset(new QVTechIdxPaneStack(this, true, [this] { return m_entity; }));
        m_techIdxPanes->setDelegate(m_techDelegate.get());
    }
    return *m_techIdxPanes;
}

void QVTimeChart::setTechIdxDelegate(QVFsKlineTechIdxDelegate* delegate)
{
    m_techDelegate = delegate;
    techIdxPanes().setDelegate(delegate);
}

void QVTimeChart::hideTechIdxConfigButton()
{
    techIdxPanes().hideConfigButton();
}

QList<QVKlineTechIdxView*> QVTimeChart::volChartViews() const
{
    QList<QVKlineTechIdxView*> out;
    if (m_techIdxPanes)
        for (const auto& pane : m_techIdxPanes->panes())
            if (pane)
                out.append(pane);
    return out;
}

void QVTimeChart::configTechIdxView(QVKlineTechIdxView* pane, qint64 type)
{
    const QVStockModel* model = m_entity ? m_entity->stockModel.get() : nullptr;
    pane->setMarketType(model ? model->marketType() : m_marketType);
    pane->setStockType(model ? model->stockType() : m_stockType);
    pane->setVolChartType(type);
    pane->setLeftMargin(m_leftMargin);
    pane->setRightMargin(m_rightMargin);
    pane->setKLineWidth(m_volBarWidth);
    pane->setKLinePadding(0);
    pane->setChartType(m_entity ? m_entity->entityType : 0);
    QList<double> rules(m_axis.ruleOffsets.begin(), m_axis.ruleOffsets.end());
    if (m_axis.separatorOffset)
        rules.append(*m_axis.separatorOffset);
    pane->setVerticalSepLinesX(rules);
    pane->redrawChartWithData(m_entity ? m_entity->records : QList<std::shared_ptr<QVChartRecord>>());
}

void QVTimeChart::_drawTechIdxView()
{
    const QList<qint64> types = m_entity ? m_entity->volCharts : QList<qint64>();
    if (types.isEmpty() && !m_techIdxPanes)
        return;
    const qsizetype n = types.size();
    const double paneHeight = m_frames.techIdxHeight;
    techIdxPanes().sync(types, this, [&](QVKlineTechIdxView* pane, qint64 type, qsizetype i) {
        configTechIdxView(pane, type);
        // The crosshair follows the pointer over the panes: their moves go on to the chart (a
        // widget that does not track the pointer swallows them).
        pane->setMouseTracking(true);
        if (QWidget* bar = pane->topBar())
            bar->installEventFilter(this);
        const double y = std::trunc(bottomGap() + paneHeight * double(n - 1 - i));
        const double h = std::trunc(paneHeight);
        pane->setFrame(QRect(0, int(height() - y - h), width(), int(h)));
        pane->setVisible(h > 0);
        pane->setIsMarketKline(false);
    });
}

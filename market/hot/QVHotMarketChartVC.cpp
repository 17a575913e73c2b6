/*
 * Hosts one time chart stretched over the whole widget; chartVc() makes it once and keeps trying
 * on later calls while there is none.
 */
#include "market/hot/QVHotMarketChartVC.h"

#include "market/hot/HotChartServices.h"

#include <QResizeEvent>

QVHotMarketChartVC::QVHotMarketChartVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVHotMarketChartVC"));
    chartVc();
}

QVHotMarketChartVC::~QVHotMarketChartVC() = default;

qv::HotTimeChart* QVHotMarketChartVC::chartVc()
{
    if (!m_chartVc && qv::HotChartServices::current().makeTimeChart) {
        m_chartVc = qv::HotChartServices::current().makeTimeChart(this);
        if (m_chartVc)
            m_chartVc->chartWidget()->setGeometry(rect());
    }
    return m_chartVc;
}

void QVHotMarketChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Going through chartVc() lets a factory installed after construction supply its chart at the
    // next resize.
    if (qv::HotTimeChart* chart = chartVc())
        chart->chartWidget()->setGeometry(rect());
}

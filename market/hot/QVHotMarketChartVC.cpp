#include "market/hot/QVHotMarketChartVC.h"

#include "analysis/ccass/QVCountingTimeChartViewController.h"

#include <QResizeEvent>

QVHotMarketChartVC::QVHotMarketChartVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVHotMarketChartVC"));
    chartVc();
}

QVHotMarketChartVC::~QVHotMarketChartVC() = default;

QVCountingTimeChartViewController* QVHotMarketChartVC::chartVc()
{
    if (!m_chartVc) {
        m_chartVc = new QVCountingTimeChartViewController(this);
        m_chartVc->setGeometry(rect());
    }
    return m_chartVc;
}

void QVHotMarketChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chartVc()->setGeometry(rect());
}

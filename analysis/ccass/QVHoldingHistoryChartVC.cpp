/*
 * Wraps a bar chart in a plain widget: records go down to the chart sorted by date, and the
 * chart's three calls come back up to the widget's own delegate, when one is set.
 */
#include "analysis/ccass/QVHoldingHistoryChartVC.h"

#include <QResizeEvent>

QVHoldingHistoryChartVC::QVHoldingHistoryChartVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVHoldingHistoryChartVC"));
    resize(100, 100);
    m_historyChart = new QVHoldingHistoryChart(this);
    m_historyChart->setGeometry(0, 0, 0, 0);
    m_historyChart->setMoveDelegate(this);
}

QVHoldingHistoryChartVC::~QVHoldingHistoryChartVC() = default;

void QVHoldingHistoryChartVC::setHoldingList(const QList<Shareholding>& records)
{
    m_historyChart->setHoldingList(QVHoldingHistoryChartModel::sortedByDate(records));
    m_historyChart->setMoveDelegate(this);
}

void QVHoldingHistoryChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A narrow size is not stored: going from 200 to 5 and back to 200 at the same height returns
    // here both times, and the chart's kept frame still fits.
    if (size() == m_currentViewSize || width() < 10)
        return;
    m_historyChart->setGeometry(rect());
    m_currentViewSize = size();
}

void QVHoldingHistoryChartVC::chartViewMoveInModel(const Shareholding& record)
{
    if (auto* d = m_delegate.get())
        d->chartViewMoveInModel(record);
}

void QVHoldingHistoryChartVC::chartViewMoveOutModel(const Shareholding* record)
{
    if (auto* d = m_delegate.get())
        d->chartViewMoveOutModel(record);
}

void QVHoldingHistoryChartVC::chartViewShouldLoadMoreData()
{
    if (auto* d = m_delegate.get())
        d->chartViewShouldLoadMoreData();
}

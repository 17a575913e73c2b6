/*
 * Stacks the chart over the result list and relays the list's events to the callbacks supplied by
 * the owner. The list is wired up and loaded before the chart is created, so a callback during
 * loading runs while m_chartVc is still null.
 */
#include "analysis/ipo/analyzer/QVNewStockAnalyzerMiddleVc.h"

#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerListVc.h"

#include <cmath>

QVNewStockAnalyzerMiddleVc::QVNewStockAnalyzerMiddleVc(FilteredFinishedBlock filtered, SelectStockChangedBlock selected,
                                                       QWidget* parent)
    : QWidget(parent), m_filteredFinishedBlock(std::move(filtered)), m_selectStockChangedBlock(std::move(selected))
{
    setObjectName(QStringLiteral("QVNewStockAnalyzerMiddleVc"));
    m_listVc = new QVNewStockAnalyzerListVc(this);
    // The wrapper reads the member at call time, so a callback replaced later through the setter
    // takes effect. An empty std::function would throw when called, hence the test.
    m_listVc->setFilteredFinishedBlock([this](qint64 count) {
        if (m_filteredFinishedBlock)
            m_filteredFinishedBlock(count);
    });
    m_listVc->setSelectStockChangedBlock([this](const QVStockItem& stock) {
        if (m_selectStockChangedBlock)
            m_selectStockChangedBlock(stock);
    });
    m_listVc->loadList();
    m_chartVc = new QVNewStockAnalyzerChartVc(this);
}

QVNewStockAnalyzerMiddleVc::~QVNewStockAnalyzerMiddleVc() = default;

void QVNewStockAnalyzerMiddleVc::threeSecondRefreshEvent()
{
    m_listVc->threeSecondRefreshEvent();
    m_chartVc->threeSecondRefreshEvent();
}

void QVNewStockAnalyzerMiddleVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    // The chart takes the remainder, so rounding leaves no gap: a height of 501 gives 301 to the
    // list and 200 to the chart.
    const int listHeight = int(std::round(0.6 * height()));
    m_chartVc->setGeometry(0, 0, width(), height() - listHeight);
    m_listVc->setGeometry(0, height() - listHeight, width(), listHeight);
}

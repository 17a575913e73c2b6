#pragma once

#include "data/security/QVStockItem.h"

#include <QWidget>

#include <functional>

class QVNewStockAnalyzerChartVc;
class QVNewStockAnalyzerListVc;

// The analyzer page's right-hand area: the first-day distribution chart above the result list,
// the list taking 0.6 of the height. It passes the list's match count and selected stock on to
// the page and the page's 3-second tick to the list, then the chart. Owned by the page.
class QVNewStockAnalyzerMiddleVc : public QWidget {
    Q_OBJECT
public:
    using FilteredFinishedBlock = std::function<void(qint64 count)>;
    using SelectStockChangedBlock = std::function<void(const QVStockItem&)>;

    // The callbacks are in place before the list loads (it reports a count of 0 at once).
    QVNewStockAnalyzerMiddleVc(FilteredFinishedBlock filtered, SelectStockChangedBlock selected, QWidget* parent = nullptr);
    ~QVNewStockAnalyzerMiddleVc() override;

    void threeSecondRefreshEvent();
    QVNewStockAnalyzerListVc* listVc() const { return m_listVc; }
    QVNewStockAnalyzerChartVc* chartVc() const { return m_chartVc; }
    void setFilteredFinishedBlock(FilteredFinishedBlock block) { m_filteredFinishedBlock = std::move(block); }
    void setSelectStockChangedBlock(SelectStockChangedBlock block) { m_selectStockChangedBlock = std::move(block); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    FilteredFinishedBlock m_filteredFinishedBlock;
    SelectStockChangedBlock m_selectStockChangedBlock;
    QVNewStockAnalyzerListVc* m_listVc = nullptr;
    QVNewStockAnalyzerChartVc* m_chartVc = nullptr;
    QSize m_currentSize;
};

#pragma once

#include "analysis/ccass/QVHoldingHistoryChart.h"
#include "ui/common/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

// What the chart's controller passes on to the holding history page: the same three calls as
// the chart's own.
class QVHoldingHistoryChartVCDelegate {
public:
    virtual ~QVHoldingHistoryChartVCDelegate() = default;
    virtual void chartViewMoveInModel(const Shareholding& record) { (void)record; }
    virtual void chartViewMoveOutModel(const Shareholding* record) { (void)record; }
    virtual void chartViewShouldLoadMoreData() {}
};

// The controller of the holding history bar chart: a plain view holding the chart at its full
// size (a view narrower than 10 points keeps the chart's last frame), handing it the page's
// records in holding-date order and passing its calls to the page. The page owns it.
class QVHoldingHistoryChartVC : public QWidget, public QVHoldingHistoryChartDelegate {
    Q_OBJECT
public:
    explicit QVHoldingHistoryChartVC(QWidget* parent = nullptr);
    ~QVHoldingHistoryChartVC() override;

    void setDelegate(QVHoldingHistoryChartVCDelegate* delegate) { m_delegate.set(delegate); }
    QVHoldingHistoryChartVCDelegate* delegate() const { return m_delegate.get(); }
    QVHoldingHistoryChart* historyChart() const { return m_historyChart; }

    // The page's whole list (any order): sorted by holding date, oldest first, for the chart.
    void setHoldingList(const QList<Shareholding>& records);

    void chartViewMoveInModel(const Shareholding& record) override;
    void chartViewMoveOutModel(const Shareholding* record) override;
    void chartViewShouldLoadMoreData() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qv::WeakDelegate<QVHoldingHistoryChartVCDelegate> m_delegate;
    QPointer<QVHoldingHistoryChart> m_historyChart;
    QSize m_currentViewSize;
};

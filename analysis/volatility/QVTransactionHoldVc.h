#pragma once

#include "analysis/model/volatility/QVTransactionHoldService.h"
#include "analysis/volatility/QVDealHoldAnalyseView.h"
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "ui/controls/QVChartZoomVC.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QLabel>
#include <QPointer>
#include <array>

// The put/call pane of the volatility analysis page ("成交持仓分析"): three tabs over the
// underlying's option market, the daily put/call ratios of volume and open interest against the
// close, the daily option volume and open interest against the close, and the call and put
// volume and open interest of each expiry as stacked bars. A legend names and switches the
// lines, a zoom control changes the day slots. The service holds the records and sends the
// requests; the chart draws them. Created by the page, which sets the underlying and ticks it.
class QVTransactionHoldVc : public QVOptionAnalyzeBaseVc,
                            public QVSegmentViewDelegate,
                            public QVChartZoomDelegate,
                            public QVIndicatorPickViewDelegate,
                            public QVDealHoldAnalyseDelegate {
    Q_OBJECT
public:
    explicit QVTransactionHoldVc(QWidget* parent = nullptr);
    ~QVTransactionHoldVc() override;

    void setStockItem(const std::optional<QVStockItem>& stockItem) override;
    void requestData() override;
    void refreshEvent(bool minute) override;

    QVTransactionHoldService& service() { return m_service; }
    int currentIndex() const { return m_service.currentIndex(); }
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    QVChartZoomVC* chartZoomVC() const { return m_chartZoomVC; }
    QVIndicatorPickView* pickView() const { return m_pickView; }
    QVDealHoldAnalyseView* dealHoldAnalyseView() const { return m_dealHoldAnalyseView; }
    QLabel* unitLab() const { return m_unitLab; }
    QLabel* closePriceLab() const { return m_closePriceLab; }
    const QList<QVIndicatorModelPtr>& legendItems(int tab) const { return m_legendItems[size_t(tab)]; }

    // Hands the chart the list of the selected tab.
    void reloadData();

    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;
    void clickZoomAction(bool zoomIn) override;
    void indicatorViewSelectChangeWithDataArr(QVIndicatorPickView* view,
                                              const QList<QVIndicatorModelPtr>& dataArr) override;
    void kLineChartDidScrollToLeft(QVDealHoldAnalyseView* view) override;
    void kLineChartDidScrollToRight(QVDealHoldAnalyseView* view) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpUI();
    void initTabData();
    void setDrawLineModel();
    void reSetLayout();

    QVTransactionHoldService m_service;
    QVSegmentView* m_tabMenu = nullptr;
    QVChartZoomVC* m_chartZoomVC = nullptr;
    QVIndicatorPickView* m_pickView = nullptr;
    QVDealHoldAnalyseView* m_dealHoldAnalyseView = nullptr;
    QLabel* m_unitLab = nullptr;
    QLabel* m_closePriceLab = nullptr;
    std::array<QList<QVIndicatorModelPtr>, 3> m_legendItems;
};

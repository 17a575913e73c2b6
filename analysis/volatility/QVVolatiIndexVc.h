#pragma once

#include "analysis/model/volatility/QVVolatiIndexService.h"
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"
#include "analysis/volatility/QVOptionVIXView.h"
#include "ui/controls/QVChartZoomVC.h"
#include "ui/controls/QVSegmentView.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QPointer>

// The volatility index pane of the volatility analysis page: the volatility index, the 20- and
// 30-day historical volatility and the skew index over today's minutes ("分时") or over trading
// days ("日K", the default, with the close price), a legend that names, switches and reads out
// the series, and a zoom control for the day slots. The service holds the records and sends the
// requests; the pane shows them. Created by the page, which sets the underlying and ticks it.
class QVVolatiIndexVc : public QVOptionAnalyzeBaseVc,
                        public QVSegmentViewDelegate,
                        public QVVIXViewDelegate,
                        public QVChartZoomDelegate,
                        public QVIndicatorPickViewDelegate {
    Q_OBJECT
public:
    explicit QVVolatiIndexVc(QWidget* parent = nullptr);
    ~QVVolatiIndexVc() override;

    void setStockItem(const std::optional<QVStockItem>& stockItem) override;
    void refreshEvent(bool minute) override;
    // Both requests for the underlying (and the day records unless older pages are wanted).
    void refreshData();

    QVVolatiIndexService& service() { return m_service; }
    int currentIndex() const { return m_service.currentIndex(); }
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    QVOptionVIXView* optionVIXView();
    QVChartZoomVC* chartZoomVC();
    QVIndicatorPickView* pickView();

    // Rebuilds the legend (no items) or shows the given items; the chart draws by the same items.
    void setDrawLineModel(const QList<QVIndicatorModelPtr>& items);
    // Hands the chart the held list of the shown tab.
    void reloadData();

    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;
    void kLineChartDidScrollToLeft(QVOptionVIXView* view) override;
    void kLineChartDidScrollToRight(QVOptionVIXView* view) override;
    void upDateMouseHoverVixInfo(const QList<QVIndicatorModelPtr>& items) override;
    void clickZoomAction(bool zoomIn) override;
    void indicatorViewSelectChangeWithDataArr(QVIndicatorPickView* view,
                                              const QList<QVIndicatorModelPtr>& dataArr) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setUpUI();
    void layoutParts();

    QVVolatiIndexService m_service;
    QVSegmentView* m_tabMenu = nullptr;
    QPointer<QVOptionVIXView> m_optionVIXView;
    QPointer<QVChartZoomVC> m_chartZoomVC;
    QPointer<QVIndicatorPickView> m_pickView;
};

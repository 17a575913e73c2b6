#pragma once

#include "chart/module/KlineTimeChartSwitchView.h"
#include "market/hot/QVHotMarketTabView.h"
#include "market/model/QVHotIndexListModel.h"

#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QVBaseView;
class QVLabel;
class QVRealTimePriceView;

// The dashboards' index panel: a tab strip of the market's main indices, a title line with the
// chosen index's name and live price, change and change percent, and its time-sharing chart with
// volume. The indices come from the quote server once (asked on every refresh until a list for
// the market has come); before that a fixed list is shown. A double click in the chart hands the
// index to the dashboard. Market type 0 Hong Kong, 1 A-share, 2 US.
class QVHotMarketTimeChartVC : public QWidget,
                               public QVHotMarketTabViewDelegate,
                               public KlineTimeChartSwitchViewDelegate {
    Q_OBJECT
public:
    using ClickBlock = std::function<void(const QVStockItem& stock)>;
    static constexpr int kTopHeight = 24;
    static constexpr int kTitleHeight = 22;

    explicit QVHotMarketTimeChartVC(qint64 marketType, QWidget* parent = nullptr);
    ~QVHotMarketTimeChartVC() override;

    qint64 marketType() const { return m_requests->marketType(); }
    int currentIndex() const { return m_currentIndex; }
    void setClickBlock(ClickBlock block) { m_clickBlock = std::move(block); }
    QVHotIndexListRequests& requests() const { return *m_requests; }
    void setRequestSender(QVHotIndexListRequests::RequestSender sender) { m_requests->setRequestSender(std::move(sender)); }
    const QVHotIndexListRequests::List& currentStockList() const { return m_requests->currentStockList(); }
    const std::shared_ptr<QVStockModel>& currentStockItem() const { return m_currentStockItem; }

    // Refreshes the price line and the chart, and asks for the index list while the market's has
    // not come.
    void refreshTimeChart(bool force = false);

    QVHotMarketTabView* tabView() const { return m_tabView; }
    KlineTimeChartSwitchView* timeChart() const { return m_timeChart; }
    QVLabel* stockNameLabel() const { return m_stockNameLabel; }
    QVRealTimePriceView* realTimeView() const { return m_realTimeView; }
    QWidget* topView() const { return m_topView; }
    QWidget* indexTitleView() const { return m_indexTitleView; }
    QWidget* timeChartView() const { return m_timeChartView; }

    void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tabView, int index) override;
    void klineTimeChartSwitchViewDidDoubleClick(KlineTimeChartSwitchView* view) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupTopView();
    void setupStockView();
    void setupTimeChartView();
    void layoutPanel();
    void layoutSubViews();
    void refreshForStock(const std::shared_ptr<QVStockModel>& entry);
    void updateIndexData();

    std::unique_ptr<QVHotIndexListRequests> m_requests;
    int m_currentIndex = 0;
    std::shared_ptr<QVStockModel> m_currentStockItem;
    QSize m_currentSize;
    ClickBlock m_clickBlock;
    QVBaseView* m_topView = nullptr;
    QVBaseView* m_marginLineView = nullptr;
    QVBaseView* m_indexTitleView = nullptr;
    QWidget* m_timeChartView = nullptr;
    QVHotMarketTabView* m_tabView = nullptr;
    QVLabel* m_stockNameLabel = nullptr;
    QVRealTimePriceView* m_realTimeView = nullptr;
    KlineTimeChartSwitchView* m_timeChart = nullptr;
};

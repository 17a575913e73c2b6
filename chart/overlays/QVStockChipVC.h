#pragma once

// The chip distribution panel in the 200-point column right of the day K-line: a header
// "筹码分布" with its close button, the histogram (QVStockChipChart) over the K-line's price
// area, the notice for charts without chips, and the tips block (date, profit ratio, average
// daily turnover, the 90 % and 70 % ranges and their overlap) below the chart, or over its lower
// part with a toggle when the room below is under 106 points. Data: request 10106 through
// qv::StockChipFeed (0.15 s throttle, latest date wins, late replies dropped).

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "chart/model/StockChipFeed.h"

#include <QWidget>

#include <functional>
#include <memory>

class ChartVIewDataRequestHandel;
class QLabel;
class QPushButton;
class QScrollArea;
class QVStockChipChart;

class QVStockChipVC : public QWidget, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 20;
    static constexpr int kBottomBarHeight = 20;
    static constexpr int kTipsHeight = 106;
    static inline const char* const kNoChipNotice = "筹码分布只支持股票日K周期下的前复权数据";

    static QVStockChipVC* stockChipVc(QWidget* parent = nullptr);
    explicit QVStockChipVC(QWidget* parent = nullptr);
    ~QVStockChipVC() override;

    void updateWithStock(const QVStockItem& stock, const QString& date);
    void setKFqType(qint64 type) { m_feed.setKFqType(type); }
    void setKChartType(qint64 type) { m_feed.setKChartType(type); }
    // The chart area's height (the K-line's price area) and its top in the panel.
    void setMainChipChartHeight(double height);
    void setChartAreaTop(int top);
    QVStockChipChart* chipChart();
    bool isSupportChip() const { return m_feed.isSupportChip(); }
    std::function<void()> closeChipBlock;

    void closeAction();
    void openCloseTipsAction();
    bool tipsShown() const;
    void refreshData();

    qv::StockChipFeed& feed() { return m_feed; }
    ChartVIewDataRequestHandel* reqHandle();
    void setReqHandle(std::unique_ptr<ChartVIewDataRequestHandel> handle);
    QLabel* lblNoData() const { return m_lblNoData; }
    QLabel* lblHeader() const { return m_lblHeader; }
    QPushButton* btnClose() const { return m_btnClose; }
    QWidget* chartBgView() const { return m_chartBgView; }
    QWidget* tipsBgView() const { return m_tipsBgView; }
    QScrollArea* tipsScrollView() const { return m_tipsScroll; }
    QWidget* bottomBgView() const { return m_bottomBgView; }
    QPushButton* btnOpenCloseTips() const { return m_btnOpenCloseTips; }
    QPushButton* btnCloseTips() const { return m_btnCloseTips; }
    // Value labels: 0 date, 1 profit, 2 turnover, 3 90 %, 4 70 %, 5 overlap.
    QLabel* tipsValue(int i) const { return m_values[i]; }
    int chartBgHeight() const { return m_chartBgHeight; }

    void chartDataHandlerDidRecvStockChip(ChartVIewDataRequestHandel*, const HqChipResponse& reply) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void applyColours();
    void layoutTipsScrollDocument(int chartHeight);
    void updateBottomViewHidden(int chartHeight);
    void updateTipsInfo();
    void fitTips();
    void updateToggleImage();
    int roomBelowChart(int chartHeight) const;

    qv::StockChipFeed m_feed;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    QVStockChipChart* m_chipChart = nullptr;
    QWidget* m_headerBgView = nullptr;
    QLabel* m_lblHeader = nullptr;
    QPushButton* m_btnClose = nullptr;
    QWidget* m_chartBgView = nullptr;
    QLabel* m_lblNoData = nullptr;
    QScrollArea* m_tipsScroll = nullptr;
    QWidget* m_tipsBgView = nullptr;
    QPushButton* m_btnCloseTips = nullptr;
    QLabel* m_captions[6] = {};
    QLabel* m_values[6] = {};
    QWidget* m_bottomBgView = nullptr;
    QPushButton* m_btnOpenCloseTips = nullptr;
    int m_chartBgHeight = -1;
    int m_chartTop = kHeaderHeight;
    QSize m_currentSize;
};

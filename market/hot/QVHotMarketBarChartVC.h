#pragma once

#include "net/socket/QVPendingRequests.h"
#include "market/hot/QVHotMarketBarChart.h"
#include "market/hot/QVHotMarketTabView.h"
#include "models/market/QVBaseMarketListModel.h"

#include <QList>
#include <QWidget>

class PBResponse;
class QVBaseView;
class QVLabel;
class QVStockItem;

// The rise/fall distribution panel of the dashboards: tabs for the whole market and its main
// indices over the nine-band bar chart, and the totals of falling, unchanged and rising stocks.
// A click on a band or a total opens the stock picker preset to that change range (and index); a
// double click on an index tab opens the index on the stock page. Market type 0 Hong Kong,
// 1 A-share, 2 US.
class QVHotMarketBarChartVC : public QWidget, public QVHotMarketTabViewDelegate, public QVHotMarketBarChartDelegate {
    Q_OBJECT
public:
    using RequestSender = QVBaseMarketListModel::RequestSender;
    static constexpr int kTitleHeight = 24;
    static constexpr int kTipsHeight = 24;

    explicit QVHotMarketBarChartVC(qint64 marketType, QWidget* parent = nullptr);
    ~QVHotMarketBarChartVC() override;

    qint64 marketType() const { return m_marketType; }
    int currentIndex() const { return m_currentIndex; }
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }

    // Builds the panel and asks for the first distribution; done when first shown unless before.
    void viewDidLoad();
    void refreshStockUpDownBarChart(bool force = false) { requestStockUpAvgDown(force); }
    bool isEmptyData() const { return !m_barChart || m_barChart->chartModels().isEmpty(); }

    // The tab entries (the whole market first) and the one selected.
    const QList<QVStockItem>& tabItems() const { return m_items; }
    QVStockItem getCurrentIndexItem() const;
    static QList<QVStockItem> tabItemsFor(qint64 marketType);
    static QStringList tabTitlesFor(qint64 marketType, const QList<QVStockItem>& items, bool english);

    void requestStockUpAvgDown(bool force);
    void handleAnswer(const PBResponse& response);

    QVHotMarketBarChart* barChart() const { return m_barChart; }
    QVHotMarketTabView* tabView() const { return m_tabView; }
    QWidget* barTipsView() const { return m_barTipsView; }
    // The totals as shown (falling, unchanged, rising).
    QStringList totals() const;
    // The summary group under a point of the panel (0 falling, 1 unchanged, 2 rising; -1 none).
    int groupAt(const QPointF& point) const;
    void clickAt(const QPointF& point);
    void mouseMovedTo(const QPointF& point);
    bool isHandCursor() const { return m_isHandCursor; }
    // Opens the stock picker on a change range.
    void jumpToStrateryWithInfo(const QStringList& range);

    void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tabView, int index) override;
    void tableViewDoubleClickIndex(QVHotMarketTabView* tabView, int index) override;
    void chartViewDidClickWithClickModel(const QVHotMarketChartModel& model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layoutPanel();
    bool holdsData() const;

    qint64 m_marketType;
    int m_currentIndex = 0;
    bool m_loaded = false;
    bool m_isHandCursor = false;
    QList<QVStockItem> m_items;
    QColor m_fallColor, m_stopColor, m_riseColor;
    QVHotMarketBarChart* m_barChart = nullptr;
    QVHotMarketTabView* m_tabView = nullptr;
    QVBaseView* m_topView = nullptr;
    QVBaseView* m_marginLineView = nullptr;
    QWidget* m_barChartView = nullptr;
    QWidget* m_barTipsView = nullptr;
    QList<QVBaseView*> m_swatches;
    QList<QVLabel*> m_captions;
    QList<QVLabel*> m_counts;
    RequestSender m_sender;
    // Requests on their way, so that one asked twice at once goes out once.
    qv::PendingRequests m_pending;
};

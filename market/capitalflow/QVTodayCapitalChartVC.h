#pragma once

#include "data/security/QVStockItem.h"
#include "market/capitalflow/QVTodayCapitalChart.h"

#include <QWidget>

#include <memory>

class KLineChartEntity;
class QVLabel;
struct QVNotification;

// The minute capital-flow chart of the capital-flow tab: asks today's minutes and minute net
// inflows of its security (10031) whenever the tab tells it to reload, hands them to its chart
// and shows, beside the legend, the net inflow and price of the minute under the pointer or of
// the latest one. A request carries the security's code in its id; an answer asked for another
// security is dropped.
class QVTodayCapitalChartVC : public QWidget, public QVTodayCapitalChartProtocol {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 30;

    QVTodayCapitalChartVC(const QVStockItem& stock, QWidget* parent = nullptr);
    ~QVTodayCapitalChartVC() override;

    void setStockItem(const QVStockItem& stock);
    void reloadData();
    void clearData();
    void capitalChart(QVTodayCapitalChart* chart, const QString& turnover, const QString& price) override;

    const QVStockItem& stockItem() const { return m_stockItem; }
    const std::shared_ptr<KLineChartEntity>& chartEntity() const { return m_chartEntity; }
    bool isTodayListing() const { return m_isTodayListing; }
    bool firstCallback() const { return m_firstCallback; }
    QVTodayCapitalChart* capitalChartView() const { return m_capitalChart; }
    QVLabel* lblTurnOver() const { return m_lblTurnOver; }
    QVLabel* lblPrice() const { return m_lblPrice; }
    int sentCount() const { return m_sent; }
    QString lastRequestId() const { return m_lastId; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void capitalDataCallback(const QVNotification& n);
    void place();

    QVStockItem m_stockItem;
    bool m_hasStock = false;
    qint64 m_marketType = 0, m_stockType = 0;
    std::shared_ptr<KLineChartEntity> m_chartEntity;
    bool m_isTodayListing = false;
    bool m_firstCallback = false;
    QVTodayCapitalChart* m_capitalChart = nullptr;
    QVLabel* m_lblTipsHeader = nullptr;
    QVLabel* m_lblTips1 = nullptr;
    QVLabel* m_lblTips2 = nullptr;
    QWidget* m_capticalLine = nullptr;
    QWidget* m_stockPriceLine = nullptr;
    QVLabel* m_lblTurnOver = nullptr;
    QVLabel* m_lblPrice = nullptr;
    int m_sent = 0;
    QString m_lastId;
};

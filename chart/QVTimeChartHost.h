#pragma once

// A small host for one time-sharing chart on the chart module's data road (qv::ChartDataDriver):
// given a security the driver asks for its quote and the minutes of its day, merges them and
// hands the host a chart entity, which the host lays on the axis of the security's market (US
// securities show the whole day of pre-market, regular and after-hours trading when the user may
// see it) and gives its QVTimeChart. While the chart is live the chart's minute timer asks the
// driver for the minutes since the last one; the host lays the user's orders of the day on the
// chart and keeps the superimposed securities' days. It serves the compact box's hover (the stock
// page hosts the chart module, chart/module/KlineTimeChartSwitchView).

#include "chart/QVTimeChartProtocol.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

#include <memory>

class ChartVIewDataRequestHandel;
class KLineChartEntity;
class KTimeEntrustInfoObj;
class QVChartRecord;
class QVStockItem;
class QVTimeChart;
struct ChartDataRequestFailure;
namespace qv {
class ChartDataDriver;
}

class QVTimeChartHost : public QWidget, public QVTimeChartProtocol {
    Q_OBJECT
public:
    explicit QVTimeChartHost(QWidget* parent = nullptr);
    ~QVTimeChartHost() override;

    // Shows the security's day; answers for a security shown before are dropped.
    void showStock(const QVStockItem& stock);
    // Lays these securities' days over the chart (an empty list removes them all).
    void setSuperimposeStocks(const QList<QVStockItem>& stocks);
    // Asks for the user's orders of the day again (after an order changed).
    void reqEntrustData();
    // Minute requests of the shown security sent so far (whole days and increments).
    int minuteRequests() const { return m_minuteRequests; }
    QVTimeChart* chart() const { return m_chart; }
    qv::ChartDataDriver& driver() { return *m_driver; }
    ChartVIewDataRequestHandel& requestHandler();
    // The day as the chart shows it (the driver's minutes laid on the axis).
    const std::shared_ptr<KLineChartEntity>& entity() const { return m_entity; }

signals:
    // The chart has been handed the day.
    void chartShown();
    // The day could not be loaded (the reason is for the log).
    void loadFailed(const QString& reason);

private:
    void timeChartForceCleanData(QVTimeChart*) override;
    void timeChartStepOverMinute(QVTimeChart*) override;

    void requestDay();
    void driverRedraw();
    void stockDetailIn(const QString& code);
    void entrustDataIn(const QJsonValue& data);
    void failed(const ChartDataRequestFailure& failure);
    void present();
    void applyOrders();

    QVTimeChart* m_chart = nullptr;
    std::unique_ptr<qv::ChartDataDriver> m_driver;
    int m_minuteRequests = 0;
    QList<std::shared_ptr<KTimeEntrustInfoObj>> m_orders;
    std::shared_ptr<KLineChartEntity> m_entity;
    // The driver's minutes last laid on the axis (a redraw without new minutes only reloads).
    const QVChartRecord* m_presentedLast = nullptr;
    qsizetype m_presentedCount = -1;
    bool m_quoteIn = false;
    bool m_minutesIn = false;
    bool m_ordersAsked = false;
};

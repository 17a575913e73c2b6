#pragma once

// A small host for one time-sharing chart: given a security it asks the servers for the
// security's quote and the minutes of its day, merges them into a chart entity and hands that to
// its QVTimeChart with the axis of the security's market (US securities show the whole day of
// pre-market, regular and after-hours trading when the user may see it). It stands in for the
// chart module, which will host the chart on the stock pages.

#include "chart/QVTimeChartProtocol.h"
#include "chart/model/ChartViewDataRequestHandelDelegate.h"

#include <QWidget>

#include <memory>

class ChartVIewDataRequestHandel;
class HqMinuteLineDataVO;
namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}
class KLineChartEntity;
class QVStockItem;
class QVTimeChart;

class QVTimeChartHost : public QWidget, public ChartViewDataRequestHandelDelegate, public QVTimeChartProtocol {
    Q_OBJECT
public:
    explicit QVTimeChartHost(QWidget* parent = nullptr);
    ~QVTimeChartHost() override;

    // Shows the security's day; answers for a security shown before are dropped.
    void showStock(const QVStockItem& stock);
    QVTimeChart* chart() const { return m_chart; }
    ChartVIewDataRequestHandel& requestHandler() { return *m_handler; }
    const std::shared_ptr<KLineChartEntity>& entity() const { return m_entity; }

    // US session view of a security for this user: the whole day when pre-market and after-hours
    // data may be shown, else the regular session.
    static qint64 usTradeTypeFor(qint64 marketType, qint64 stockType);
    // Lays the day's minutes on the slots of the chart's axis (the US day starts with the
    // after-hours session), carrying the last price through minutes without trades.
    static void alignRecordsToAxis(KLineChartEntity& entity, qint64 timeTradeType, bool isPreIpo,
                                   bool isEarlyClose);

signals:
    // The chart has been handed the day.
    void chartShown();
    // The day could not be loaded (the reason is for the log).
    void loadFailed(const QString& reason);

private:
    bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data) override;
    void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*, const HqMinuteLineDataResponse& answer,
                                               const QString& stockCode, bool isPreIpo) override;
    void chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel*, const HqUsMinuteLineDataResponse& answer,
                                              const QString& stockCode) override;
    void chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& failure) override;
    void timeChartForceCleanData(QVTimeChart*) override;

    void requestDay();
    void takeMinutes(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes, const QString& preClose);
    void present();

    QVTimeChart* m_chart = nullptr;
    std::unique_ptr<ChartVIewDataRequestHandel> m_handler;
    std::unique_ptr<QVStockItem> m_stock;
    std::shared_ptr<KLineChartEntity> m_entity;
    bool m_quoteIn = false;
    bool m_minutesIn = false;
    QString m_tradeDateStatus;
    bool m_todayListing = false;
};

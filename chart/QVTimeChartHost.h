#pragma once

// A small host for one time-sharing chart: given a security it asks the servers for the
// security's quote and the minutes of its day, merges them into a chart entity and hands that to
// its QVTimeChart with the axis of the security's market (US securities show the whole day of
// pre-market, regular and after-hours trading when the user may see it). While the chart is live
// it answers the chart's minute timer with the minutes since its last one, lays the user's orders
// of the day on the chart and keeps the superimposed securities' days. It stands in for the
// chart module, which will host the chart on the stock pages.

#include "chart/QVTimeChartProtocol.h"
#include "chart/model/ChartRequestThrottle.h"
#include "chart/model/ChartViewDataRequestHandelDelegate.h"

#include <QElapsedTimer>
#include <QList>
#include <QWidget>

#include <memory>

class ChartVIewDataRequestHandel;
class HqMinuteLineDataVO;
namespace google::protobuf {
template <typename Element>
class RepeatedPtrField;
}
class KLineChartEntity;
class KTimeEntrustInfoObj;
class QVKlineTimeDrawObj;
class QVStockItem;
class QVTimeChart;

class QVTimeChartHost : public QWidget, public ChartViewDataRequestHandelDelegate, public QVTimeChartProtocol {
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
    void timeChartStepOverMinute(QVTimeChart*) override;
    void chartDataHandlerDidRecvEntrustData(ChartVIewDataRequestHandel*, const QJsonValue& data) override;

    void requestDay();
    void takeMinutes(const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes, const QString& preClose,
                     bool increase);
    void takeSuperimposeMinutes(const QString& code,
                                const google::protobuf::RepeatedPtrField<HqMinuteLineDataVO>& minutes,
                                const QString& preClose);
    void present();
    void applyOrders();

    QVTimeChart* m_chart = nullptr;
    std::unique_ptr<ChartVIewDataRequestHandel> m_handler;
    // Increments of the day and the superimposed securities' days come through their own
    // handlers, so an answer says by its handler what it is.
    std::unique_ptr<ChartVIewDataRequestHandel> m_increaseHandler;
    std::unique_ptr<ChartVIewDataRequestHandel> m_superHandler;
    bool m_increasePending = false;
    // Spaces the minute requests of the shown security (whole days and increments) by 0.8 s.
    qv::ChartRequestThrottle m_throttle;
    QElapsedTimer m_clock;
    static constexpr qint64 kIncrementAnswerWaitMs = 15000;
    qint64 m_increaseSentMs = 0;
    int m_minuteRequests = 0;
    // The day's minutes as the server sent them (the chart's records are these laid on the axis).
    std::shared_ptr<KLineChartEntity> m_raw;
    QList<std::shared_ptr<KTimeEntrustInfoObj>> m_orders;
    QList<std::shared_ptr<QVKlineTimeDrawObj>> m_superimposed;
    std::unique_ptr<QVStockItem> m_stock;
    std::shared_ptr<KLineChartEntity> m_entity;
    bool m_quoteIn = false;
    bool m_minutesIn = false;
    QString m_tradeDateStatus;
    bool m_todayListing = false;
};

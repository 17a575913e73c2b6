#pragma once

// The newest bar of a K-line chart following the market, without widgets: the chart holds one.
// It subscribes the pushed quote statistics (topic "11", notify 0; 20 more for a grey-market
// security) of the chart's own and superimposed securities, folds every push into the last record
// of the matching entity by the rules of its period, throttles the redraws to one per
// max(push frequency, 0.9 s) while the newest bar is visible, and runs the one-second timer that
// asks the chart's host for increments while the market trades. A backward-adjusted chart is never
// subscribed; its timer calls the host every fourth second.
//
// The socket side goes through a port (the default: the shared quote-push connection), the
// redraw, the visible-range test, the host callbacks, the server second and the trading test
// through hooks, and the throttle's clock is injectable. Main thread only.

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class KLineChartRecordEntity;
class StatisticsNotify;
struct QVNotification;

namespace qv {

class KlineLivePort {
public:
    virtual ~KlineLivePort() = default;
    // Topic "11" of one security on the quote-push connection (and its grey-market statistics).
    virtual void subscribe(const QVStockItem& item) = 0;
    virtual void unsubscribe(const QVStockItem& item) = 0;
    // Request 31 of one security.
    virtual void reqBaseStockInfo(const QString& code, const QString& dataType) = 0;
};

struct KlineLiveBarHooks {
    std::function<void()> reDrawView;
    // The last visible bar is the chart's last bar (default: yes).
    std::function<bool()> lastVisibleIdxIsLastPoint;
    std::function<void()> klineChartStepOverMinute;
    std::function<void()> klineChart4SecCallbackInTrading;
    std::function<void(const QString& code)> didReceivedStockBaseInfo;
    // The server clock's second (default: QVTimestamper).
    std::function<qint64()> serverSecond;
    // An entity's market trades now (default: its sessions and today's trading-day flag).
    std::function<bool(const KLineChartEntity&)> isTradeTime;
    // The chart is on screen (default: yes): the timer asks nothing for a chart hidden with the
    // page the user left.
    std::function<bool()> onScreen;
};

class KlineLiveBar : public QObject, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr double kMinRedrawSeconds = 0.9;

    explicit KlineLiveBar(QObject* parent = nullptr);
    ~KlineLiveBar() override;

    // ---- The chart's state ----
    std::shared_ptr<KLineChartEntity> kLineEntity;
    QVStockItem stockItem;
    qint64 marketType = 0;
    qint64 stockType = 0;
    bool isPreIpo = false;
    bool isAppeared = false;
    QList<std::shared_ptr<QVKlineTimeDrawObj>> arrSuperimpose;
    KlineLiveBarHooks hooks;
    // The configured push frequency in seconds (default: the client configuration's).
    std::optional<double> pushFrequencyNum;

    void setPort(std::shared_ptr<KlineLivePort> port) { m_port = std::move(port); }
    KlineLivePort& port();
    DelayTimeModel& pushDelayer() { return m_pushDelayer; }

    // ---- Subscription ----
    // The market-state and permission observers and the running timer.
    void setupKlinePush();
    void handlePushLogic(bool force);
    void cancelPushLogic();
    // A market-state change (no open type: always).
    void fetchPushBaseStockInfo(std::optional<int> openType);
    void hqPermissionSwitch(qint64 permissionMask);
    void reqBaseStockInfo(const QString& code, const QString& dataType);
    void reqOrderStockInfo(const QString& code, const QString& dataType, const QString& name);
    void reqUnOrderStockInfo(const QString& code, const QString& dataType);
    void unSubscribeStockInfo();
    void subscribeSuperimposeStocks();
    void unSubscribeSuperimposeStocks();
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    const QList<QVStockItem>& arrOrderedItems() const { return m_arrOrderedItems; }

    // ---- Timer ----
    void setupTimer();
    void timerHandler();
    bool isTimerRunning() const { return m_timer.isActive(); }
    bool isTrading() const;
    bool isTradeTimeForStock(const KLineChartEntity& entity) const;

    // ---- Pushes ----
    void pushCallback(const QVNotification& notification);
    void pushCallback(const StatisticsNotify& push);
    std::shared_ptr<KLineChartEntity> isSuperimposeData(const QString& code) const;
    void adjustLastDayKlineRecordForKEntity(KLineChartEntity* entity);
    // The minute rule for the entity's last record (chartMarket: the chart's market).
    static void resetLastRecordNew(const KLineChartEntity& source, KLineChartEntity& entity, qint64 chartMarket);
    static void updateRecord(KLineChartRecordEntity& last, KLineChartEntity& entity, const KLineChartEntity& source,
                             qint64 chartMarket);
    // The redraw throttle.
    void beginDelayAction();

    bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data) override;

private:
    bool backwardAdjusted() const { return kLineEntity && kLineEntity->klineFqType == 2; }
    void pauseTimer();
    void resumeTimer();
    void reDrawView();

    std::shared_ptr<KlineLivePort> m_port;
    QTimer m_timer;
    DelayTimeModel m_pushDelayer;
    std::optional<QVStockItem> m_orderedItem;
    QList<QVStockItem> m_arrOrderedItems;
    bool m_observing = false;
};

} // namespace qv

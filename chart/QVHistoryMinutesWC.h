#pragma once

// The small window with the minute chart of one past trading day of a security: the day's close,
// change, high, low and volume in a header, the crosshair (double click, arrow keys) and the
// user's fills of that day as tags with a pop-up that can cancel a working order. The chart
// module opens it for the day under its K-line crosshair and re-points it with refreshStock.
// Live only when the day is today. Owned by its opener.

#include "chart/QVTimeChartProtocol.h"
#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/security/QVStockItem.h"

#include <QPointer>
#include <QWidget>

#include <QDateTime>
#include <functional>
#include <memory>

class HqKlineDataVo;
class KLineChartEntity;
class KLineChartRecordEntity;
class KTimeEntrustEditWc;
class KTimeEntrustInfoObj;
class KTimeTradeInfoObj;
class QLabel;
class QPushButton;
class QVLabel;
class QVTimeChart;
class ChartVIewDataRequestHandel;
struct QVNotification;

class QVHistoryMinutesWC : public QWidget, public QVTimeChartProtocol, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kMinutesRequest = 10006;

    QVHistoryMinutesWC(const QVStockItem& stock, std::shared_ptr<KLineChartRecordEntity> record,
                       QWidget* parent = nullptr);
    ~QVHistoryMinutesWC() override;

    // Switches to that security's day: an empty placeholder day at once when the day changed,
    // then the day's minutes when they arrive.
    void refreshStock(const QVStockItem& stock, std::shared_ptr<KLineChartRecordEntity> record);
    void reqMinutesData();
    // Asks for the user's trades of the day (also on "dealOrderBuySell").
    void tradeOrderStateChangeNotify();

    QVTimeChart* timeChart() const { return m_chart; }
    const std::shared_ptr<KLineChartEntity>& chartEntity() const { return m_entity; }
    const std::shared_ptr<KLineChartRecordEntity>& record() const { return m_record; }
    ChartVIewDataRequestHandel& requestHandler() { return *m_reqHandle; }
    QVLabel* lblClose() const { return m_values[0]; }
    QVLabel* lblUpPercent() const { return m_values[1]; }
    QVLabel* lblHighest() const { return m_values[2]; }
    QVLabel* lblLowest() const { return m_values[3]; }
    QVLabel* lblVolume() const { return m_values[4]; }
    // The pop-up of the tag under the pointer (made on first hover).
    KTimeEntrustEditWc* tradeTagEditWc();
    // Cancels a working order after the user's confirmation: sends the cancel when a securities
    // account is logged in, else asks for the trade unlock. `confirm` stands in for the alert.
    void cancelOrder(const std::shared_ptr<KTimeEntrustInfoObj>& order);
    std::function<bool()> confirm;
    // The main window's trade unlock (trade type), until that window offers it.
    std::function<void(qint64 tradeType)> tradeUnlock;
    // Hands a working order to the main window's amendment ticket.
    void modifyOrder(const std::shared_ptr<KTimeEntrustInfoObj>& order);
    // Opens the main window's order list on the trade's day (today's tab or the history tab).
    void showTradeDetails(const std::shared_ptr<KTimeTradeInfoObj>& trade);
    // The US and the local date and time, by the server clock unless set.
    std::function<QDateTime()> usNow;
    std::function<QDate()> localToday;

signals:
    void dayShown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void _setupBaseData();
    void _updateTimeChartView();
    void updateData();
    void minutesCallBack(const QVNotification& n);
    void chartDataHandlerDidRecvKTradeData(ChartVIewDataRequestHandel*, const QJsonValue& data) override;
    void timeCharHoverInEntrustTag(QVTimeChart*, KTimeTradeInfoView* view, bool inPriceLine) override;
    void timeCharHoverOutEntrustTag(QVTimeChart*, const std::shared_ptr<KTimeEntrustInfoObj>& order) override;
    void completeMinData();
    qint64 tradeType() const;
    QString exchangeType() const;
    // Whether the trade account's fills of the day may be shown for the security's trade type.
    bool shouShowDealData() const;

    QVStockItem m_stock;
    std::shared_ptr<KLineChartRecordEntity> m_record;
    std::shared_ptr<KLineChartEntity> m_entity;
    std::unique_ptr<HqKlineDataVo> m_kDataVo;
    QVTimeChart* m_chart = nullptr;
    QList<QVLabel*> m_captions;
    QList<QVLabel*> m_values;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    KTimeEntrustEditWc* m_tradeTagEditWc = nullptr;
    bool m_showLines = false;
};

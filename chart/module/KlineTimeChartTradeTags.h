#pragma once

// The user's order and trade tags of a chart host, with widgets: the request flow
// (qv::ChartTradeTagFlow) pointed at the host's request handler, the answers turned into records
// and attached to the host's chart entity, the order events ("dealOrderBuySell") that refetch at
// once, and the hover pop-up (KTimeEntrustEditWc) with its cancel, modify and order-list
// actions through the chart module's services. The chart module and the single-chart factory
// each own one and forward their charts' hover calls and data answers to it. Main thread.

#include "chart/model/ChartTradeTags.h"
#include "models/chart/KTimeTradeInfoObj.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ChartVIewDataRequestHandel;
class KLineChartEntity;
class KTimeEntrustEditWc;
class KTimeTradeInfoView;

class KlineTimeChartTradeTags : public QObject {
    Q_OBJECT
public:
    // `host` is the widget whose window the pop-up stays above.
    explicit KlineTimeChartTradeTags(QWidget* host, QObject* parent = nullptr);
    ~KlineTimeChartTradeTags() override;

    qv::ChartTradeTagFlow flow;

    // Points the flow's requests at a handler (the host's; it may change with the host's data road).
    void setRequestHandler(ChartVIewDataRequestHandel* handler);
    // The chart entity the host shows (asked on every pass and answer).
    std::function<std::shared_ptr<KLineChartEntity>()> currentEntity;
    // The US session the time-sharing chart shows (the factory: always 1).
    std::function<qint64()> timeTradeType;
    // The host redraws its charts with the new tags.
    std::function<void()> redraw;
    // An order event came in: the host compares its charts' flags (step before the forced refetch).
    std::function<void()> orderEventArrived;
    // The cancel confirmation (default: the shared two-button alert); true to go on.
    std::function<bool()> confirmCancel;
    // Whether the security is before its listing (no modify button).
    std::function<bool()> isPreIpo;
    // The server clock for the order list's tab (default: the shared timestamper).
    std::function<QDateTime()> usNow;
    std::function<QDate()> localToday;

    // ---- Requests ----
    void refetchEntrustTradeData(bool force);
    void reqKTradeDateRange() { flow.reqKTradeDateRange(); }
    // Act on the order events while the host is shown; one that came while it was hidden is
    // acted on when it is shown again.
    void setObservingOrderEvents(bool on);
    bool missedOrderEvent() const { return m_missedOrderEvent; }
    void tradeOrderStateChangeNotify();

    // ---- Answers ----
    // Today's orders (kept for the host's time-sharing entity; see orders()).
    void entrustDataIn(const QJsonValue& data);
    const QList<std::shared_ptr<KTimeEntrustInfoObj>>& orders() const { return m_orders; }
    void clearOrders() { m_orders.clear(); }
    // The five days' trades and a page of K-line trades, attached to the current entity.
    void fiveDayTradesIn(const QJsonValue& data);
    void kTradesIn(const QJsonValue& data);
    void dateRangeIn(const QString& minDate, const QString& maxDate);

    // ---- Pop-up ----
    KTimeEntrustEditWc* tradeTagEditWc();
    bool hasTradeTagEditWc() const { return m_editWc != nullptr; }
    // The time-sharing chart's tag (or a working order's price line: inPriceLine, placed at the
    // mouse); a K-line or five-day trade with its marker's centre in global coordinates.
    void timeCharHoverInEntrustTag(KTimeTradeInfoView* view, bool inPriceLine);
    void hoverInFiveTimeKlineTradeTag(const std::shared_ptr<KTimeTradeInfoObj>& trade, const QPoint& globalCentre);
    void hoverOutEntrustTag();
    void closeTradeTagEditWin();

    // ---- The pop-up's actions ----
    void cancelEntrust(const std::shared_ptr<KTimeEntrustInfoObj>& order);
    void modifyEntrust(const std::shared_ptr<KTimeEntrustInfoObj>& order);
    void showTradeDetails(const std::shared_ptr<KTimeTradeInfoObj>& trade);
    bool hasLoginSecurityAccount() const;

private:
    void showTradeTagEditWin(const QPoint& globalPoint);

    QPointer<QWidget> m_host;
    QPointer<ChartVIewDataRequestHandel> m_handler;
    KTimeEntrustEditWc* m_editWc = nullptr;
    QList<std::shared_ptr<KTimeEntrustInfoObj>> m_orders;
    bool m_observing = false;
    bool m_missedOrderEvent = false;
};

#pragma once

#include "net/trade/QVDealDataDelegate.h"
#include "trade/model/condorder/GridCondRules.h"

#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class QVTradeDataRequest;

// What happens when the grid form's order is placed: the ten checks, the immediate-trigger
// question ("4-11"/"4-12"), the market-order reminder, the confirmation, and the create or modify
// call with its answer. A change whose base was left as shown reads the grid's level with the
// list's request first, so that its confirmation shows the level the grid stands at. One submission at a time: from a press that passes the checks until the
// answer (or its time-out) further presses are refused. Tips and questions go through
// qv::TradeServices; main thread only.
class GridCondSubmission : public QObject, public QVDealDataDelegate {
    Q_OBJECT
public:
    explicit GridCondSubmission(QVTradeDataRequest* facade, QObject* parent = nullptr);
    ~GridCondSubmission() override;

    struct Hooks {
        // The market-order reminder; true: the user did not go on.
        std::function<bool(int tradeType, bool marketOrder)> marketOrderReminder;
        // The preference "OrderConfirmation".
        std::function<bool()> orderConfirmation;
        // The confirmation window; it calls confirm() or confirmationClosed().
        std::function<void(const QVariantMap& body)> showConfirmation;
        // Usage events: key and attributes.
        std::function<void(const QString& key, const QVariantMap& attributes)> dataCollect;
        // The order stands: the window holding the form closes.
        std::function<void()> closeWindow;
    };
    Hooks hooks;
    GridCondForm form;
    void setAnswerTimeoutMs(int ms) { m_timeout.setInterval(ms); }
    static constexpr int kAnswerTimeoutMs = 10000;
    // How long the confirmation of a change waits for the grid's level to be read.
    void setLevelReadTimeoutMs(int ms) { m_levelRead.setInterval(ms); }
    static constexpr int kLevelReadTimeoutMs = 3000;

    // The place button (after the host's own checks).
    void placeAnOrderClickAction();
    // The immediate-trigger question; true when the user stops.
    bool judgeCondAndCollectInfo();
    // Sends the order (the confirmation's confirm).
    void conditionOrderTrade();
    void confirmationClosed();

    bool inFlight() const { return m_stage != Stage::Idle; }
    const QVariantMap& lastSent() const { return m_lastSent; }
    int sentCount() const { return m_sent; }

    // ---- QVDealDataDelegate ----
    void gridCondPlaceOrderCallBack(bool success) override;
    void gridCondPlaceOrderDidFail(const QString& respCode, bool transport) override;
    void condOrderListCallBack(int responseCode, const QString& responseMsg, const StockCondOrderPageResponse* page) override;

signals:
    void finished(bool accepted);
    // The stored grid being changed as read again before its confirmation.
    void levelRead(const CondOrder& fresh);

private:
    enum class Stage { Idle, Confirming, Sending };
    void end(bool accepted);
    // A change whose base was left as shown: the confirmation opens once the grid's level is read.
    void readLevelThenConfirm();
    void confirmWithLevel(bool known);

    QVTradeDataRequest* m_facade = nullptr;
    Stage m_stage = Stage::Idle;
    QTimer m_timeout;
    QTimer m_levelRead;
    QVariantMap m_lastSent;
    int m_sent = 0;
};

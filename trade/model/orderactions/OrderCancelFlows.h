#pragma once

#include "net/trade/UserTradeModel.h"
#include "proto/stock_order.pb.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace qv {

// The two cancel flows of today's order list: cancelling one order and cancelling every
// cancellable order of the market. A stock cancel first asks the server which orders of the
// exchange can be cancelled now (request 20) and acts on that answer only; a futures cancel goes
// straight out. Each request 20 carries a token of the flow that sent it, so an answer drives
// only its own flow: a single cancel and a cancel-all in flight never steer one another.
//
// Headless: everything the flows show or send goes through Port, which the list's action
// controller fills with its windows and requests and tests fill with recorders. Main thread only.
class OrderCancelFlows {
public:
    struct AlertAnswer {
        bool confirmed = false;
        bool boxTicked = false;
    };
    struct Port {
        // The trade-login guard (shows the unlock itself when it answers false).
        std::function<bool()> tradeUnlocked;
        // The view's repeat guard: true when the action comes within half a second of the last.
        std::function<bool()> repeatBlocked;
        // A modal alert with "确认" and "取消", optionally the "不再提醒" box.
        std::function<AlertAnswer(const QString& title, const QString& text, bool withBox)> alert;
        // The rule book's warning: title, text, message, one button "确认".
        std::function<void(const QString& title, const QString& text, const QString& message)> warning;
        // Request 20 for an exchange letter; its answer comes back through cancellableListAnswered.
        std::function<void(quint64 token, const QString& exchangeType)> queryCancellable;
        // The facade's cancel (30, or 161 for trade type 3).
        std::function<void(const QString& entrustId, const QString& entrustPrice, const QString& entrustAmount,
                           const QString& stockCode, const QString& exchangeType, qint64 tradeType)>
            cancelOne;
        // The grid order's cancel ("/condstock/common/cancel").
        std::function<void(const QString& exchangeType, const QString& gridOrderId)> cancelGrid;
        // Request 15; its answer comes back through batchAnswered.
        std::function<void(quint64 token, const QList<BatchCancelEntrustVo>& batch)> cancelBatch;
        // Member preference on the server ("/memberpref/setPref").
        std::function<void(const QString& prefType, const QString& value)> setMemberPref;
        std::function<void(const QString& event)> analytics;
        // "dealOrderBuySell" after a delay.
        std::function<void(int delayMs)> refreshLater;
    };

    static constexpr int kBatchPartFailed = 20023;
    static constexpr int kGridSourceType = 1900010;
    static constexpr int kMaxFailureLines = 5;
    static inline const QString kCancelRemindKey = QStringLiteral("CancellationsToRemind");
    static inline const QString kAllCancelRemindKey = QStringLiteral("AllCancellationsToRemind");

    OrderCancelFlows(qint64 tradeType, Port port);

    qint64 tradeType() const { return m_tradeType; }

    // One order (the cancel icon, the menu's "撤单").
    // By value: the confirmation runs the event loop, during which the list the caller's row
    // came from may be replaced.
    void cancelOrder(UserTradeModel row);
    // Every cancellable order of the exchange; shownRows is the count under the current filter.
    void cancelAll(qsizetype shownRows);

    // Answers. Tokens that no flow is waiting for are dropped.
    void cancellableListAnswered(quint64 token, int code, const QList<OrderVo>& list);
    void batchAnswered(quint64 token, int code, const QList<ErrorEntrustVo>& errors);

    // Flows waiting for an answer (for tests and the controller's bookkeeping).
    int pendingSingleCancels() const { return int(m_single.size()); }
    int pendingCancelAlls() const { return int(m_all.size() + m_batches.size()); }

    // The batch failure text: the heading, one line per failed order found in the cancellable
    // list (first five failures), each with the server's reason, and "..." beyond five.
    static QString failureText(const QList<ErrorEntrustVo>& errors, const QList<OrderVo>& cancellable);
    // The cancel-all exchange letter of a trade type ("K", "P"); empty where there is none.
    static QString cancelAllExchange(qint64 tradeType);

private:
    struct Single {
        QString entrustId;
        QString exchangeType;
        qint64 gridOrderId = 0; // 0: not grid-linked
    };
    void cancelAllConfirmed(quint64 token, const QList<OrderVo>& list);

    qint64 m_tradeType;
    Port m_port;
    quint64 m_nextToken = 1;
    QHash<quint64, Single> m_single;
    QHash<quint64, bool> m_all;
    // Batch token -> the cancellable list it was built from (the failure lines read it).
    QHash<quint64, QList<OrderVo>> m_batches;
};

} // namespace qv

#pragma once

#include "net/trade/QVDealDataDelegate.h"
#include "proto/cond_order.pb.h"
#include "proto/stock_order.pb.h"
#include "trade/model/condorder/CondOrderForm.h"
#include "trade/model/condorder/CondOrderTimeRules.h"
#include "trade/model/gates/QVRiskDisclosureRouter.h"
#include "trade/model/ticket/QVTicketRules.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QVTradeDataRequest;

// What happens between a press of the condition-order form's place button and the order standing
// on the server: the input checks, the repeat guard, the first-order disclosure, the dates, the
// grid hand-over, the immediate-trigger question, the warnings, the market-order reminder, the
// confirmation, the server's pre-check of the security and request 113 with its answer. The form
// keeps its state in `form` and `time`; tips and questions go through qv::TradeServices, the
// windows the form owns through the hooks.
//
// One submission at a time: from the press that passes the checks until the answer (or its
// time-out) further presses are refused. Main thread only.
class CondOrderSubmission : public QObject, public QVDealDataDelegate {
    Q_OBJECT
public:
    explicit CondOrderSubmission(QVTradeDataRequest* facade, QObject* parent = nullptr);
    ~CondOrderSubmission() override;

    // What the form provides. Every hook is optional; a missing one goes on (or, for the
    // questions, answers "go on").
    struct Hooks {
        // The trading login of the market is missing: the trade unlock opens instead.
        std::function<bool(int tradeType)> hasTradeLogin;
        std::function<void(int tradeType)> dealUnlock;
        // The derivatives and virtual-asset experience checks; true: a window was shown, stop.
        std::function<bool(const CondOrderForm& form, bool buy)> experienceStops;
        // The first-order disclosure of a US OTC security; the form calls disclosureAccepted().
        std::function<void(QVRiskDisclosureRouter::Kind kind)> showDisclosure;
        // A fresh last price for the checks of take-profit/stop-loss, trailing and rebound; the
        // form calls lastPriceArrived() with it.
        std::function<void()> requestLastPrice;
        // Grid orders go on in the grid form (placing mode and session permission given).
        std::function<void(qint64 palceOrderType, bool supportAfBfOrGrayDeal)> gridHandOver;
        // The market-order reminder; true: the user cancelled.
        std::function<bool(int tradeType, bool marketOrder)> marketOrderReminder;
        // The preference "OrderConfirmation".
        std::function<bool()> orderConfirmation;
        // The confirmation window (the form calls confirm() or confirmationClosed()).
        std::function<void(const StockEntrustRequest& order, const QString& title)> showConfirmation;
        // The trigger time is remembered for the market (time condition).
        std::function<void()> rememberArriveTime;
        // A trigger time outside the sessions of its day: the picker goes back to this time.
        std::function<void(const QString& resetTime)> timeWarning;
        // Usage events ("Trade_cond_submit").
        std::function<void(const QString& key)> dataCollect;
        // The order stands: the window holding the form closes.
        std::function<void()> closeWindow;
        // The market's current time "yyyy/MM/dd HH:mm:ss" for the warnings.
        std::function<QString()> now;
    };
    Hooks hooks;

    CondOrderForm form;
    CondOrderTimeRules time;
    // The first order on a US OTC security waits for its disclosure.
    bool otcFirstOrder = false;
    // The repeat guard of the place button (0.5 s between presses, injectable clock).
    qv::TicketClickGuard guard;
    // No answer to the pre-check or to request 113 within this time ends the submission with a
    // message that its outcome is unknown.
    void setAnswerTimeoutMs(int ms) { m_timeout.setInterval(ms); }
    static constexpr int kAnswerTimeoutMs = 10000;

    // ---- The form's entry points ----
    // The place button.
    void press();
    // The quote asked for by requestLastPrice arrived (its last price given).
    void lastPriceArrived(const QString& lastPrice);
    // The disclosure was accepted: the press goes on.
    void disclosureAccepted();
    // The confirmation window's confirm button, and its closing without confirming.
    void confirm();
    void confirmationClosed();

    // Whether a submission is under way (the place button is refused meanwhile).
    bool inFlight() const { return m_stage != Stage::Idle; }
    // The request the last submission sent (tests, the confirmation's cross-check).
    const std::optional<StockCondOrderSetRequest>& lastSent() const { return m_lastSent; }
    // Request 113 as it would be sent now.
    StockCondOrderSetRequest buildRequest() const;

    // The message shown when an answer is missing.
    static QString unknownStateMessage();

    // ---- QVDealDataDelegate ----
    bool entrustSuccessRefreshData() override;
    bool entrustFailureWithRespObj(const PBResponse& response) override;
    void checkCondStockFailWithErrorCode(const QString& errorCode, const QString& errorMsg) override;
    void checkCondStockDidFail(const QString& errorCode, bool transport) override;
    void condOrderSetDidFail(int responseCode) override;

signals:
    // The submission ended: sent and accepted (true), or stopped, refused or unanswered (false).
    void finished(bool accepted);

private:
    enum class Stage { Idle, Checking, WaitingPrice, Disclosure, Confirming, PreCheck, Sending };
    static bool isZero(const QString& text);
    bool tip(const QString& text);
    bool ask(const QString& message, const QStringList& buttons) const;
    void stageOneTypeChecks();
    bool takeProfitStopLossErrors();
    void stageTwo(bool afterDisclosure = false);
    void checkCondStock();
    void placeOrderToServer();
    void endSubmission(bool accepted);
    void startTimeout();
    void onTimeout();
    bool holds() const;

    QVTradeDataRequest* m_facade = nullptr;
    Stage m_stage = Stage::Idle;
    QTimer m_timeout;
    std::optional<StockCondOrderSetRequest> m_lastSent;
    // The market the last accepted order was on (the success notification's object).
    int m_sentTradeType = 0;
};

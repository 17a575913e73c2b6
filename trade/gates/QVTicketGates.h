#pragma once

#include "data/security/QVStockItem.h"
#include "proto/stock_order.pb.h"
#include "trade/gates/QVOrderValidator.h"
#include "trade/model/gates/QVOrderGateRules.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QVAttachedOrderBox;
class QVRiskDisclosureGate;

// Everything an order of the stock ticket passes between its click and the confirmation window,
// in the ticket's order: the attached-order side check (first thing of a click), the first-OTC-
// order disclosure and the order validator (the overnight agreement) before the ticket's input
// checks, then the ticket's prompts (knowledge checks, the at-auction buy-to-cover hint, the
// short-selling checks, the first US option notice) and the attached road (the order goes to the
// attached take-profit/stop-loss form) or the ticket's own confirmation. It also owns the ticket's
// attached-order controls, its risk disclosures and the US option waiting for its agreement. The
// ticket makes one, tells it its state through stateProvider and calls the steps.
class QVTicketGates : public QObject {
    Q_OBJECT
public:
    struct TicketState {
        QVTicketPromptRules::State prompt;
        std::optional<QVStockItem> stock;
    };

    explicit QVTicketGates(QWidget* ticket);
    ~QVTicketGates() override;

    std::function<TicketState()> stateProvider;

    QVAttachedOrderBox* attachedBox() const { return m_box; }
    QVRiskDisclosureGate* disclosures() const { return m_disclosures; }
    QVOrderValidator* validator() const { return m_validator; }

    // ---- The steps of a click, as the ticket runs them ----
    // The attached-order side check; true when the click ends here.
    bool sideCheck(bool isBuy);
    // Whether order clicks are ignored now (the disclosure sheet is up).
    bool blocksClick() const;
    // The first order on a US OTC security waits for its disclosure (signing it resumes this
    // same call); otherwise the validator checks the order that `order` builds, and `submit`
    // runs when it may go on.
    void checkBeforePlaceOrder(std::function<StockEntrustRequest()> order, std::function<void()> submit);
    // The ticket's prompts in the order of its road (pricelessRoad: at-auction and market orders);
    // true when the order must stop.
    bool prompts(bool pricelessRoad);
    // The attached road: true when the attached form took the order (a US limit order first
    // shows the one-time notice on the extended sessions).
    bool takeAttachedRoad(const StockEntrustRequest& order);
    // All the gates in a row for an order the caller has checked itself: side check, validator,
    // prompts, attached road; proceed runs when the order goes on to the confirmation.
    void submit(const StockEntrustRequest& order, std::function<void()> proceed);

    // ---- Loading ----
    // At load: the first-OTC-order flag from the per-account preference (on by default) and,
    // while it is on, the server's answer.
    void getOTCPreference();
    bool otcFirstOrder() const { return m_otcFirOrder; }
    // A US option loaded outside the fast trade window waits for its trading agreement: the
    // option is held and its state asked; true when the caller must not load it now.
    // loadHeldOption loads it once signed (also after the agreement page's close asks again).
    bool holdOptionForAgreement(const QVStockItem& item, bool fastTrade);
    const std::optional<QVStockItem>& optionDealItem() const { return m_optionDealItem; }
    std::function<void(const QVStockItem& item)> loadHeldOption;

    // What the maximum-quantity answer tells the gates (positions 0 none, 1 long, 2 short); the
    // attached form is re-attached or dropped after each answer.
    struct Quantities {
        int positionStatus = 0;
        QString maxSellNum;
        QString shortOpenAvailable;
    };
    const Quantities& quantities() const { return m_quantities; }
    void quantitiesArrived(const Quantities& q);
    // The order type or layout style changed: the attached legs are dropped.
    void typeChanged();

    // Lays the box out on its row and the form at the ticket's right edge.
    void layoutInTicket(const QRect& boxRow, int formTop);
    // Width the ticket leaves to the attached form.
    int reservedWidth() const;

private:
    TicketState state() const { return stateProvider ? stateProvider() : TicketState{}; }
    void showOptionAgreement();

    QPointer<QWidget> m_ticket;
    QVRiskDisclosureGate* m_disclosures = nullptr;
    QVAttachedOrderBox* m_box = nullptr;
    QPointer<QVOrderValidator> m_validator;
    Quantities m_quantities;
    bool m_otcFirOrder = true;
    // The click waiting for the OTC disclosure.
    std::function<void()> m_otcWaitingClick;
    std::optional<QVStockItem> m_optionDealItem;
    QPointer<QWidget> m_optionAgreement;
};

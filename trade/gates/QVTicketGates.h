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

// Everything an order of the stock ticket passes between its click and the confirmation window:
// the attached-order side check, the order validator (the overnight agreement), the knowledge
// checks, the at-auction buy-to-cover hint, the short-selling checks and the first US option
// notice; then the attached road (the order goes to the attached take-profit/stop-loss form) or
// the ticket's own confirmation. It also owns the ticket's attached-order controls and risk
// disclosures. The ticket makes one, tells it its state through stateProvider and calls submit.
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

    // The click's gates for the order; proceed runs when the order goes on to the ticket's
    // confirmation (not when the attached form took it or a gate stopped it).
    void submit(const StockEntrustRequest& order, std::function<void()> proceed);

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
    void afterValidator(const StockEntrustRequest& order, const std::function<void()>& proceed);
    // The prompts of the ticket; true when the order must stop.
    bool prompts(const TicketState& s);

    QPointer<QWidget> m_ticket;
    QVRiskDisclosureGate* m_disclosures = nullptr;
    QVAttachedOrderBox* m_box = nullptr;
    QPointer<QVOrderValidator> m_validator;
    Quantities m_quantities;
};

#pragma once

#include "data/security/QVStockItem.h"
#include "proto/stock_order.pb.h"
#include "trade/model/gates/QVOrderGateRules.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QVRiskDisclosureGate;
class QVTakeProfitStopLossForm;

// The ticket's attached-order controls: the "附加订单" check box, which embeds the attached
// take-profit/stop-loss form at the ticket's right edge behind the condition-order disclosure,
// and the "条件单入口" button to the condition-order window. The box decides when it is offered,
// drops the legs when the order can no longer carry them, asks before a side that cannot carry
// them, hands the order to the form on the attached road and reports the size a panel card
// gives the ticket.
class QVAttachedOrderBox : public QWidget {
    Q_OBJECT
public:
    // What the box reads of its ticket.
    struct TicketState {
        QVAttachedOrderRules::State rules;
        int tradeType = 0;
        bool isFastTrade = false;
        bool supportAfBf = false;
        QString price;               // the price field, without separators
        QString cashAvailableAmount; // from the maximum quantities
        std::optional<QVStockItem> stock;
    };

    QVAttachedOrderBox(QWidget* ticket, QVRiskDisclosureGate* disclosures);
    ~QVAttachedOrderBox() override;

    std::function<TicketState()> stateProvider;
    // The standard question; answers 1000 for the first button.
    std::function<int(const QString& text, const QString& headline, const QStringList& buttons)> ask;
    // The condition-order window with the security and its base data.
    std::function<void(const QVStockItem& item, const QVariantMap& baseData)> showCondOrder;
    // The host shows today's orders after the form placed one.
    std::function<void()> placedOrder;
    // Where the form's view sits: below the ticket's top bar (y), and the cross line's x in the
    // fast trade window.
    int formTop = 0;
    int crossLineX = 0;

    bool checked() const { return m_checked; }
    QPushButton* checkButton() const { return m_extConditionBtn; }
    QPushButton* entranceButton() const { return m_firCondBtn; }
    QVTakeProfitStopLossForm* form() const { return m_form.get(); }

    // Whether an order of the ticket may carry legs now.
    bool allowed() const;
    // Shown when allowed; otherwise unchecked with the form removed.
    void setHiddenExtraBtn();
    // Unchecked and hidden or shown, the form removed: at load and every type or style change.
    void initExtraCondition();
    // After the maximum quantities arrive or the side or style changes.
    void setExtOrderAction();
    // The check box's click: behind the condition-order disclosure.
    void extraConditionAction();
    // Toggles attaching (the disclosure passed).
    void addOrderClickAction();
    // The entrance's click: behind the condition-order disclosure.
    void condOrderAction();
    void creatCondOrderPopWindow();
    // Styles 1 and 2, at the click: true when the click ends here.
    bool pairDirectionExtCondCheck(bool clickedBuy);
    // Checked and the form holds legs.
    bool supportProfitLossDeal() const;
    // The attached road: true when the order went to the form.
    bool takeAttachedRoad(const StockEntrustRequest& order);
    // The ticket's price followed by the form while checked.
    void setStopProfitLossInitData();
    // Width the form takes at the ticket's right edge (0 while unchecked).
    int formWidthShown() const;
    // Lays the form out in the ticket.
    void placeForm();
    // The ticket's security changed since the form last saw it: the form takes the new one with
    // its inputs reset (and, while attached, its session switch and dates evaluated again).
    void followStock();

signals:
    // The size a panel card gives the ticket.
    void moduleSizeChanged(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintCheckBox();
    // The check box and the entrance share the row: a language whose words are longer than the
    // row takes smaller type for both, so that neither loses letters at its edges.
    void fitTexts();
    void attachForm(bool reattach);
    void removeForm();
    void styleChangeCallBack();
    QVTakeProfitStopLossForm* ensureForm();
    TicketState state() const;

    QPointer<QWidget> m_ticket;
    QPointer<QVRiskDisclosureGate> m_disclosures;
    QPushButton* m_extConditionBtn = nullptr;
    QPushButton* m_firCondBtn = nullptr;
    std::unique_ptr<QVTakeProfitStopLossForm> m_form;
    bool m_checked = false;
    bool m_formShown = false;
    QString m_formCode; // the security the form was last given
    int m_formWidth = QVAttachedOrderRules::kFormWidth;
    double m_textPoints = 0; // the buttons' own type size
    double m_fitPoints = 0;  // the size the row holds
};

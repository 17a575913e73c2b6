#pragma once

#include "data/security/QVStockItem.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/futures_trade.pb.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/futures/QVSpTicketModel.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

struct QVNotification;

// What the futures ticket asks the servers and what it hears back, on its state: the quote
// snapshot (66), product information (169) and maximum quantities (185) of the contract shown,
// the snapshot and order-book pushes while the price follows the market (topics "11" and "17",
// their renewal on a market open-type change), the price lock shared with the other tickets
// ("spPriceTitleSetKey"), the order (158) with the wait for its answer, and the quantities asked
// again after every accepted order ("dealOrderBuySell"). Main thread; the view shows the state and
// calls press() and confirm().
class QVSpTicketRequests : public QObject, public QVDealDataDelegate {
    Q_OBJECT
public:
    static inline const QString kPriceTitleNotification = QStringLiteral("spPriceTitleSetKey");

    // services: the ones of the state the application gives (preferences, clock, dates, account,
    // checks); subscriptions, quote requests and the shared lock are this object's.
    QVSpTicketRequests(int layout, qv::SpTicketModel::Services services, QObject* parent = nullptr);
    ~QVSpTicketRequests() override;

    qv::SpTicketModel& model() { return m_model; }
    QVTradeDataRequest& facade() { return m_facade; }

    // Shows a contract: its quote, product information and (while the account may show data)
    // maximum quantities are asked; the pushes follow while the lock follows.
    void showContract(const QVStockItem& item);
    const std::optional<QVStockItem>& contract() const { return m_item; }
    // A main code ("...MAIN", "...main", stock type 1000) is never shown as such: the ticket is
    // emptied and the real contract the server names (10113) is shown instead.
    static bool isMainCode(const QVStockItem& item);
    // The trading day an order for the contract placed now belongs to, from its sessions and the
    // server's clock on its exchange's wall clock; invalid when its sessions are unknown.
    static QDate orderTradingDayNow(const QVStockItem& item);
    // A continuous month code ("999010.HK", "999051.HK": an index future of the current or the
    // next month) is a quote, not a contract: the ticket trades the month contract it quotes,
    // which the server names (10113) as it does a main code's.
    static bool isContinuousMonthCode(const QVStockItem& item);
    // Either of the two: the ticket shows the contract the server names for it.
    static bool standsForAnotherContract(const QVStockItem& item)
    {
        return isMainCode(item) || isContinuousMonthCode(item);
    }
    // The last maximum-quantity answer of the contract shown (185).
    const std::optional<SpTradeQueryBuySellAmountResponse>& lastAmount() const { return m_amount; }
    // The contract's snapshot and order-book pushes are subscribed (only for a contract whose
    // live quotes the user may see).
    bool pushesSubscribed() const { return m_orderedItem.has_value(); }
    // Empties the ticket: no contract, no subscriptions.
    void removeContract();
    // Asks the maximum quantities again (the view on showing, "dealOrderBuySell").
    void requestMaxAmount();
    // The view appears / disappears: observers of the notifications it needs while shown.
    void viewWillAppear();
    void viewWillDisappear();

    // The code field's search: tradable futures whose code, name or spelling match, at most 20,
    // searched off the main thread; the answer that arrives last is shown. Empty text: no rows.
    static constexpr int kSearchLimit = 20;
    void search(const QString& text);
    std::function<void(const QList<QVStockItem>& rows)> onSearchResults;
    // The recent contracts ("SPDealSearchCodeKey"), newest first, of the codes the security data
    // know (stored names and data types fill what the data lack).
    QList<QVStockItem> recentContracts() const;
    // A row chosen in the drop-down: remembered among the recent contracts and shown.
    void chooseContract(const QVStockItem& item);

    // A press and the confirmation: the order leaves when the outcome is Send.
    qv::SpTicketModel::Outcome press(qv::SpTicketModel::Button button, bool confirmationOn, bool tabIsBuy = true);
    qv::SpTicketModel::Outcome confirm();

    // The state changed (a push, an answer): the view redraws.
    std::function<void()> onChanged;
    // The product information of the contract shown arrived (the view moves the keyboard).
    std::function<void()> onProductInfo;
    // An order was accepted (the host refreshes its trade modules).
    std::function<void()> onOrderAccepted;
    // The order's answer did not come within 10 s: the view tells the user the state is unknown.
    std::function<void(const QString& messageKey)> onOrderStateUnknown;

    // QVDealDataDelegate
    bool entrustSuccessRefreshData() override;
    void spEntrustAnswered(int responseCode) override;
    void spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& list) override;
    void spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* answer) override;
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;
    void usFuturesMainCodeTransCallBack(const QVStockItem* item) override;

private:
    qv::SpTicketModel::Services wire(qv::SpTicketModel::Services services);
    void requestQuote();
    void subscribe(bool on);
    void snapshotPush(const QVNotification& n);
    void bookPush(const QVNotification& n);
    void openTypeChanged(const QVNotification& n);
    void sharedLock(const QVNotification& n);
    void send(const qv::SpTicketModel::Outcome& outcome);
    void armThrottle();
    void changed()
    {
        if (onChanged)
            onChanged();
    }

    QVTradeDataRequest m_facade;
    qv::SpTicketModel::Services m_services;
    qv::SpTicketModel m_model;
    std::optional<QVStockItem> m_item;
    std::optional<QVStockItem> m_orderedItem;
    std::optional<SpTradeQueryBuySellAmountResponse> m_amount;
    QTimer m_throttleTimer;
    QTimer m_answerTimer;
    bool m_shown = false;
    // The account may show data now (futures account unlocked, no device check pending).
    static bool accountDataAllowed();
};

#pragma once

#include "app/dialogs/QVFastDealAccountInfoWC.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "app/dialogs/QVFastDealOrderVC.h"
#include "trade/workspace/QVOpenNewAccountVC.h"
#include "trade/workspace/QVTradeAccountStatus.h"
#include "trade/futures/QVSpTradeVC.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// The content of the fast trade window for one security and trade market. From the user's
// account states it shows the account placeholder (no securities account), the open-account page
// (no account for the market) or the trading layout: the account summary (230 points), the stock
// order ticket (order-book style, fast-trade flag, 430 points) and the order panel side by side.
// It passes directions, order-book and list fills and hot keys to the ticket and the panel, keeps
// them refreshed, and asks for the trade unlock when the market's account data may not be shown.
// Futures take the futures order ticket (order-book layout, fast flag) in the ticket's place.
// content() wraps one as the window's content with the operations the window calls.
class QVFastDealVC : public QWidget, public BuyOrSellTradeViewDelegate, public QVFastDealOrderDelegate {
    Q_OBJECT
public:
    static constexpr int kSummaryWidth = 230;
    static constexpr int kTicketWidth = 430;
    // The futures ticket's column is narrower.
    static constexpr int kFuturesTicketWidth = 410;

    // What the content shows.
    enum class Layout { None, AccountPlaceholder, OpenAccount, Trading, Futures };

    explicit QVFastDealVC(QWidget* parent = nullptr);
    ~QVFastDealVC() override;

    // The window content made around a new QVFastDealVC; its unlock requests go to the window.
    static QVFastDealAccountInfoWC::Content content(QWidget* parent);

    // The window's security (and the trade market it picked).
    void setStockItem(const std::optional<QVStockItem>& stock, int tradeType);
    // A market chosen in the window's market menu; the security is kept.
    void dealTypeChange(int tradeType);
    // 1 buy, 2 sell.
    void changeDealDirection(int direction);
    // An order-book level's prepared order: "price", "number", "isBuyLev" (and "stockItem").
    void convenientlyTradeClick(const QVariantMap& info);
    // The window's 3-second refresh (and trade data changed).
    void refreshDate();
    void handleHotKeyEventWithKeyId(const QString& keyId, bool needDeal);
    // Asks for the trade unlock of the shown market (a user with an opened securities account).
    void passWordViewTanKuang();
    // Whether the account of a trade market is open for the current user.
    static bool marketAccountOpen(int tradeType);

    // Where unlock requests go (the window sets it; unset: nowhere).
    void setUnlockRequester(std::function<void(int tradeType)> requester) { m_askUnlock = std::move(requester); }
    // Whether account data of a trade market may be shown (the rule book's test unless set).
    void setGate(std::function<bool(int tradeType)> gate) { m_gate = std::move(gate); }

    int tradeType() const { return m_tradeType; }
    int marketType() const { return m_marketType; }
    Layout layout() const { return m_layout; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QVBuyAndSellTradeVC* dealVC() const { return m_dealVC; }
    QVAccountInfoVC* fastInfoVC() const { return m_fastInfoVC; }
    QVFastDealOrderVC* fastOrderVC() const { return m_fastOrderVC; }
    QVTradeAccountStatus* openStatus() const { return m_openStatus; }
    QVOpenNewAccountVC* openNewAccountVC() const { return m_openNewAccountVC; }
    QVSpTradeVC* spTradeVC() const { return m_spVC; }
    // The x of the line right of the ticket (the order panel starts after it).
    int ticketLineX() const;
    // Whether a security load waits for the event loop (a prepared order may still replace it).
    bool loadPending() const { return m_loadPending; }

    // BuyOrSellTradeViewDelegate
    void comboBoxEditVC(QVBuyAndSellTradeVC* ticket, const QVStockItem& stock) override;
    void dealChangeOrderTab(QVBuyAndSellTradeVC* ticket, bool typeIsConditionOrder) override;
    // QVFastDealOrderDelegate
    void mouseRightFillPlaceOrderInfo(const QVariantMap& info) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void clearChildren();
    void openAStatus();
    void initUI();
    void layoutChildren();
    void loadStock();
    bool canShowData() const;

    std::optional<QVStockItem> m_stockItem;
    int m_tradeType = -1;
    int m_marketType = 0;
    bool m_loadPending = false;
    // Whether the market's data could be shown at the last refresh.
    bool m_wasShowable = false;
    Layout m_layout = Layout::None;
    std::function<void(int)> m_askUnlock;
    std::function<bool(int)> m_gate;
    QPointer<QVAccountInfoVC> m_fastInfoVC;
    QPointer<QVBuyAndSellTradeVC> m_dealVC;
    QPointer<QVFastDealOrderVC> m_fastOrderVC;
    QPointer<QVTradeAccountStatus> m_openStatus;
    QPointer<QVOpenNewAccountVC> m_openNewAccountVC;
    QPointer<QVSpTradeVC> m_spVC;
};

#pragma once

#include "data/security/QVStockItem.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QVAccountInfoVC;
class QVAccountsListView;
class QVDealChartsVC;
class QVFasterOptionalVC;
class QVSpTradeVC;

// The trading page of one market in the trade workspace: the compact watchlist at the left, the
// order ticket (the futures ticket on the futures page) above the chart in the middle, and the
// account summary above the positions above the order list at the right. It lays its modules out
// from its own size, passes a chosen security between them, refreshes them when the workspace
// asks, and keeps per market the chart's last security and the lists' layouts.
class QVTradeRegularVC : public QWidget, public BuyOrSellTradeViewDelegate, public QVOrderListDelegate {
    Q_OBJECT
public:
    // Trade type (0 Hong Kong, 1 A-share, 2 US, 3 futures) and the market its modules quote;
    // pageData: [positions layout, order-list layout] as saved.
    static QVTradeRegularVC* loadTradeReglarVCWithTradeType(int tradeType, int marketType, const QVariantList& pageData,
                                                            QWidget* parent = nullptr);
    ~QVTradeRegularVC() override;
    // While set (the shell's skin switch tears the main window down), a page that goes keeps its
    // ticket's security, and the page of the same member and trade type built next (at once or
    // when its tab is first shown) takes it back. Setting it clears what an earlier switch left.
    static void keepTicketsAcrossRebuild(bool keep);

    // ---- The workspace's calls ----
    void refreshJumpTradeData(const std::optional<QVStockItem>& stock, bool timeRefresh);
    void jumpTradePanel(int section);
    void handleHotKeyEventWithKeyId(const QString& keyId);
    bool hasOpenAccount() const;
    // A watchlist row's trade and details actions, handed to the main window.
    std::function<void(int module, const QVStockItem& stock)> switchToModule;

    int tradeType() const { return m_tradeType; }
    int marketType() const { return m_marketType; }
    double chartHeight() const { return m_chartHeight; }
    bool wideWatchlist() const { return m_wideWatchlist; }
    void setWideWatchlist(bool wide);

    QVFasterOptionalVC* fasterOptionalVC() const { return m_watchlist; }
    QVDealChartsVC* chartsVC() const { return m_chart; }
    QVBuyAndSellTradeVC* ticket() const { return m_ticket; }
    QVSpTradeVC* spTicket() const { return m_spTicket; }
    QVAccountInfoVC* accountInfoVC() const { return m_summary; }
    QVAccountsListView* positionsVC() const { return m_positions; }
    QVOrderListVC* orderListVC() const { return m_orderList; }
    // The ticket of the page (the futures ticket on the futures page).
    QWidget* ticketView() const;

    // ---- From the modules ----
    void comboBoxEditVC(QVBuyAndSellTradeVC* ticket, const QVStockItem& stock) override;
    void ticketNeedsHeight(QVBuyAndSellTradeVC* ticket, int height) override;
    void dealChangeOrderTab(QVBuyAndSellTradeVC* ticket, bool typeIsConditionOrder) override;
    void mouseRightFillPlaceOrderInfo(const QVariantMap& info) override;
    void getOrderListUserBehaviorCallBack(QVOrderListVC* panel, const QVariantMap& record) override;
    void chartsDidClickWithPackUp(bool packedUp, double baseInfoHeight);
    void searchStockItemWithCharts(const QVStockItem& stock);
    void watchlistSelected(const QVStockItem& stock);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVTradeRegularVC(int tradeType, int marketType, const QVariantList& pageData, QWidget* parent);
    void layoutModules(bool force);
    void saveUserBehavior();
    // The ticket's security kept for the page built in this one's place (a skin switch), and
    // taken back by that page.
    void keepHeldTicket();
    void restoreHeldTicket();

    int m_tradeType = 0;
    int m_marketType = 0;
    double m_chartHeight = 400;
    int m_ticketNeeds = 0; // the height the ticket asked for (0: its standard one)
    bool m_wideWatchlist = false;
    QSize m_laidOut;
    QVFasterOptionalVC* m_watchlist = nullptr;
    QVDealChartsVC* m_chart = nullptr;
    QVBuyAndSellTradeVC* m_ticket = nullptr;
    QVSpTradeVC* m_spTicket = nullptr;
    QVAccountInfoVC* m_summary = nullptr;
    QVAccountsListView* m_positions = nullptr;
    QVOrderListVC* m_orderList = nullptr;
    std::array<QWidget*, 6> m_separators{};
    bool m_observing = false;
};

#pragma once

#include "data/security/QVStockItem.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QPushButton;

// The trade module's workspace in the main window until the trade workspace exists: a market
// strip (Hong Kong, US, A-shares) over one order ticket per market in the order-book style, with
// that market's order panel under it. A security the main window hands over goes to the ticket
// of its market. The main window owns it.
class QVTradeModuleView : public QWidget, public BuyOrSellTradeViewDelegate, public QVOrderListDelegate {
    Q_OBJECT
public:
    explicit QVTradeModuleView(QWidget* parent = nullptr);

    // Shows the security in the order ticket (timeRefresh: the 3-second refresh, no security).
    void refreshJumpTradeData(const QVStockItem& stock, bool timeRefresh);
    // The tab came on screen: refreshes the shown ticket.
    void clickLoginTrade();

    const QVStockItem& stockItem() const { return m_stock; }
    int refreshCount() const { return m_refreshCount; }
    QString title() const;
    // The ticket of a trade market (0 Hong Kong, 1 A-share, 2 US).
    QVBuyAndSellTradeVC* ticket(int tradeType) const { return m_tickets.at(size_t(tradeType)); }
    // The order panel under the ticket of a trade market.
    QVOrderListVC* orderPanel(int tradeType) const { return m_panels.at(size_t(tradeType)); }
    int currentTradeType() const { return m_current; }
    void showTradeType(int tradeType);
    // The preference key of a market's saved page record.
    static QString pageRecordKey(int tradeType);

    // From the tickets and the panels.
    void dealChangeOrderTab(QVBuyAndSellTradeVC* ticket, bool typeIsConditionOrder) override;
    void mouseRightFillPlaceOrderInfo(const QVariantMap& info) override;
    void getOrderListUserBehaviorCallBack(QVOrderListVC* panel, const QVariantMap& record) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVStockItem m_stock;
    int m_refreshCount = 0;
    int m_current = 0;
    std::array<QVBuyAndSellTradeVC*, 3> m_tickets{};
    std::array<QVOrderListVC*, 3> m_panels{};
    std::array<QPushButton*, 3> m_tabs{};
};

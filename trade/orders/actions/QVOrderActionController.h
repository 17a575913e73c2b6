#pragma once

#include "data/security/QVStockModel.h"
#include "net/trade/QVDealDataDelegate.h"
#include "net/trade/UserTradeModel.h"
#include "trade/model/orderactions/AttachedOrders.h"
#include "trade/model/orderactions/FastPriceChange.h"
#include "trade/model/orderactions/OrderCancelFlows.h"
#include "trade/orders/actions/QVFastChangeOrderWC.h"
#include "trade/orders/actions/QVStopProLossAddOrderWC.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

class OrderActionRequests;
class QVOrderListView;

// What today's order list does with its rows: cancel one order or all of them, step an order's
// price by a tick or move it to the best price (with its confirmation window), the right-click
// menus of both grids, and the attached take-profit/stop-loss orders (their cache, details
// window, removal, and the amendment opened with them). The host of the list makes one per list
// and attaches it; the controller is driven by the list's signals and by the answers of its own
// trade request facade. Main thread only.
class QVOrderActionController : public QObject, public QVDealDataDelegate, public QVFastChangeOrderDelegate {
    Q_OBJECT
public:
    explicit QVOrderActionController(QObject* parent = nullptr);
    ~QVOrderActionController() override;

    // Connects the list's action signals (cancel, cancel-all, price arrows, right-clicks,
    // attached-order clicks, amend) and its order refreshes (the attached-order cache).
    void attach(QVOrderListView* view);
    QVOrderListView* view() const { return m_view; }
    qint64 tradeType() const { return m_tradeType; }

    // The list's hot keys ("KeyId_OrderPriceMinus", "KeyId_OrderPricePlus", "KeyID_CancelAllOrders");
    // false when the key is not one of them.
    bool handleHotKey(const QString& keyId);

    // ---- Cancel ----
    // Rows are taken by value: a confirmation or unlock dialog runs the event loop, and an orders
    // answer arriving meanwhile replaces the list the view's row lived in.
    void cancelOrder(UserTradeModel row);
    void cancelAll();

    // ---- Fast price change ----
    void clickMinOrAddFastChange(UserTradeModel row, bool down);
    // The menu's "改至卖一价/买一价" for the selected order row.
    void fastChangeToBestPrice();
    bool judgeCurrentDealLoginType();
    // QVDealDataDelegate: the quote of the security being changed.
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;
    // QVFastChangeOrderDelegate
    void enturstChangeOrderCallBack(const QString& entrustPrice) override;
    void fastChangeOrderAction(const QString& entrustPrice);
    QVFastChangeOrderWC* fastChangeOrderWC() const { return m_fastWindow; }

    // ---- Menus ----
    // A double-clicked row fills the ticket; in the fast trade window it also opens the stock page.
    void rowDoubleClicked(bool orderGrid, qint64 row);
    void rightMouseDown(bool orderGrid, qint64 row, const QPoint& globalPos);
    QMenu* orderRightClickMenu() const { return m_orderMenu; }
    QMenu* transactionRightClickMenu() const { return m_dealMenu; }

    // ---- Attached take-profit/stop-loss orders ----
    void reqForStopProfitLossOrder(UserTradeModel row, qv::AttachedOrders::Mode mode);
    // The amendment of a row (fetching its attached order first when it has one).
    void amendOrder(UserTradeModel row);
    void changeSingleAction(const UserTradeModel& row, const CondOrder* attached);
    void refreshAttachedCache();
    const qv::AttachedOrders& attachedOrders() const { return m_attached; }
    QVStopProLossAddOrderWC* stopProLossAddOrderWC() const { return m_detailsWindow; }

    OrderActionRequests& requests() { return *m_requests; }
    qv::OrderCancelFlows& cancelFlows() { return *m_cancels; }

signals:
    // "买入" / "卖出" of a menu: {"kStockItemKey", "kStockDireKey", "kStockDealAllKey", "kStockTradeTypeKey"}.
    void fillPlaceOrderRequested(const QVariantMap& info);
    // "查看报价" of a menu.
    void jumpStockRequested(const QVStockItem& stock);

private:
    void buildCancelFlows();
    void wireRequests();
    const UserTradeModel* currentRow(const QString& entrustId) const;
    const UserTradeModel* selectedOrderRow() const;
    qint64 rowIndexOf(const QString& entrustId) const;
    QVStockItem stockItemOf(const UserTradeModel& row) const;
    void startChange(const UserTradeModel& row, qv::fastchange::Kind kind);
    void reLoadData(const QVStockModel& quote);
    bool menuChangeAllowed(const QString& newPrice, const UserTradeModel& row, const QString& name);
    void popFastChangeWindow(const QString& title, const QVStockModel& quote, const UserTradeModel& row,
                             bool isOption, const QString& price);
    void menuAction(const QString& action, bool orderGrid);
    void attachedAnswered(const QString& suffix, int code, const QString& message, const CondOrder* order);
    void showDetails(const CondOrder& order, const UserTradeModel& row);
    int warn(const QString& title, const QString& text, const QString& message, const QString& icon,
             const QStringList& buttons);

    QPointer<QVOrderListView> m_view;
    qint64 m_tradeType = 0;
    OrderActionRequests* m_requests = nullptr; // child
    std::unique_ptr<qv::OrderCancelFlows> m_cancels;
    std::unique_ptr<qv::fastchange::RepeatGuard> m_repeat;
    qv::AttachedOrders m_attached;
    quint64 m_nextAttachedToken = 1;

    // The change waiting for its quote: its kind and the order (by number).
    qv::fastchange::Kind m_changeKind = qv::fastchange::Up;
    QString m_changeEntrustId;
    // The order whose new price the window (or the switched-off confirmation) sends, and the
    // quote the price came from.
    QString m_sendEntrustId;
    std::optional<QVStockModel> m_sendQuote;

    QPointer<QVFastChangeOrderWC> m_fastWindow;
    QPointer<QVStopProLossAddOrderWC> m_detailsWindow;
    QPointer<QMenu> m_orderMenu;
    QPointer<QMenu> m_dealMenu;
};

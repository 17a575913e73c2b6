#pragma once

#include "trade/condlist/QVCondiOrderListVC.h"
#include "trade/orders/QVOrderListView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVSegmentView.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QVAccountsListView;
class QVOrderActionController;
class QVTableGrid;

// What the order panel of the fast trade window passes up to the window's content.
class QVFastDealOrderDelegate {
public:
    virtual ~QVFastDealOrderDelegate() = default;
    // An order-fill record from one of the lists ({"kStockItemKey", "kStockDireKey", ...}).
    virtual void mouseRightFillPlaceOrderInfo(const QVariantMap& info) { Q_UNUSED(info); }
};

// The right-hand panel of the fast trade window for one market: the tabs 账户持仓 / 今日订单 /
// 条件单 over one list at a time (the positions, today's orders in their compact fast-trade form
// with the cancel and price-change actions, the condition-order page). It remembers the chosen
// tab per trade market, reloads today's orders at most once per configured holdings interval on
// the window's refresh and at once when trade data changed, and hands row fills up to the
// content. The content makes one per trade market and drops it when the market changes.
class QVFastDealOrderVC : public QWidget, public QVOrderDelegate, public QVCondiOrderDelegate, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 30;
    static constexpr int kTabStripWidth = 200; // the tab strip's width where its titles fit

    static QVFastDealOrderVC* creatFastDealOrderMarketType(qint64 marketType, qint64 tradeType, QWidget* parent = nullptr);
    ~QVFastDealOrderVC() override;

    // The per-account preference of the selected tab of a trade market.
    static QString tabPreferenceKey(qint64 tradeType);
    // The per-account preference of the three lists' columns of a trade market.
    static QString columnPreferenceKey(qint64 tradeType);
    // A grid's columns as stored: {"colName", "width", "identif"} each, in the grid's order.
    static QVariantList columnRecords(const QVTableGrid* grid);
    // The stored columns after a close: entries 0 (positions), 1 (today's orders) and 2
    // (condition orders) replaced by the new arrays that are not empty; a stored value without
    // entries becomes the three new arrays; missing entries of a shorter one are kept empty.
    static QVariantList mergedColumnLayout(const QVariant& stored, const QList<QVariantList>& lists);
    // Stores the three lists' columns under the trade market's key (done as the panel hides).
    void saveColumns();

    void setFastOrderDelegate(QVFastDealOrderDelegate* delegate) { m_delegate.set(delegate); }
    // Whether account data of a trade market may be shown (the rule book's test unless set);
    // passed to the lists.
    void setGate(std::function<bool(qint64 tradeType)> gate);
    // The reload interval in seconds as configured (the client configuration unless set).
    void setIntervalProvider(std::function<QString(qint64 tradeType)> provider) { m_interval = std::move(provider); }

    qint64 marketType() const { return m_marketType; }
    qint64 tradeType() const { return m_tradeType; }
    int currentIndex() const { return m_currentIndex; }
    qint64 hkRefTime() const { return m_hkRefTime; }
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    QVAccountsListView* positionsView() const { return m_positions; }
    QVOrderListView* orderListView() const { return m_orderListView; }
    QVCondiOrderListVC* condiOrderView() const { return m_condPage; }
    QWidget* contentBgVC() const { return m_contentBgVC; }
    // How often the condition-order list was asked to reload.
    int conditionReloads() const { return m_condReloads; }

    // The window's refresh: the current tab, today's orders throttled to the holdings interval.
    void refreshFastOrderListVC();
    // The current tab's list at once.
    void removeFastOrderListDate();
    // Price and cancel-all keys for today's orders; ignored on the other tabs.
    void handleHotKeyEventWithKeyId(const QString& keyId);

    // QVSegmentViewDelegate
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;
    // QVOrderDelegate
    void currentOrderMappingCondOrder(const QString& condOrderId) override;
    // QVCondiOrderDelegate
    void mouseRightFillPlaceOrderInfo(const QVariantMap& info) override { passFill(info); }
    void condOrderSearchStockMarket(QVCondiOrderListVC* list, const QVStockItem& stock) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVFastDealOrderVC(qint64 marketType, qint64 tradeType, QWidget* parent);
    void layoutParts();
    void passFill(const QVariantMap& info);
    void followAccount();
    int intervalSeconds() const;

    qint64 m_marketType;
    qint64 m_tradeType;
    int m_currentIndex = 0;
    qint64 m_hkRefTime = 0;
    int m_condReloads = 0;
    qv::WeakDelegate<QVFastDealOrderDelegate> m_delegate;
    std::function<QString(qint64)> m_interval;
    QVSegmentView* m_tabMenu = nullptr;
    int m_tabStripWidth = kTabStripWidth; // the tab strip, wide enough for each title whole
    QWidget* m_currentView = nullptr;
    QVAccountsListView* m_positions = nullptr;
    QVOrderListView* m_orderListView = nullptr;
    QPointer<QVOrderActionController> m_orderActions;
    QVCondiOrderListVC* m_condPage = nullptr;
    QPointer<QWidget> m_contentBgVC;
};

#pragma once

#include "data/security/QVStockItem.h"
#include "trade/condlist/QVCondiOrderListVC.h"
#include "trade/orderlist/QVHistoryOrderListVC.h"
#include "trade/orders/QVOrderListView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVSegmentView.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QVOrderListVC;
class QVTipsButton;

// What the order panel asks of its host. Every operation is optional.
class QVOrderActionController;

class QVOrderListDelegate {
public:
    virtual ~QVOrderListDelegate() = default;
    // A list asked to fill the order ticket from a row (the dictionary is passed on unchanged).
    virtual void mouseRightFillPlaceOrderInfo(const QVariantMap& info) { Q_UNUSED(info); }
    // A list's columns were resized or moved: the panel's identifier as an integer.
    virtual void orderListDidAdjustColumnWidthAndLocation(qint64 identifier) { Q_UNUSED(identifier); }
    // Open this stock; false when the host does not (the main window then shows its detail page).
    virtual bool orderListJumpStockMarketInfo(QVOrderListVC* panel, const QVStockItem& stock)
    {
        Q_UNUSED(panel);
        Q_UNUSED(stock);
        return false;
    }
    // Store this saved layout record.
    virtual void getOrderListUserBehaviorCallBack(QVOrderListVC* panel, const QVariantMap& record)
    {
        Q_UNUSED(panel);
        Q_UNUSED(record);
    }
};

// The order module of the trade screens: for one trade market a top bar (market tag, the tabs
// 今日订单 / 条件单 / 交易历史, the close button of a workspace card) over today's orders and
// deals, the condition-order page and the trade history. It owns the saved layout record of its
// lists, decides when the shown list reloads (a tick of the 3-second main timer at a time) and
// passes the lists' requests on to its host. Hosts: the trade module page, the order list window.
class QVOrderListVC : public QWidget,
                      public QVOrderDelegate,
                      public HistoryOrderDelegate,
                      public QVCondiOrderDelegate,
                      public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static inline const QString kDealOrderBuySell = QStringLiteral("dealOrderBuySell");
    static inline const QString kRefreshDealLockKey = QStringLiteral("QVRefreshDealLockKey");
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");
    static constexpr int kTopBarHeight = 30;
    // The ten keys of the column texts, in the order of the record.
    static const QStringList& columnTextKeys();

    static QVOrderListVC* createOrderInfoVCWithMarketType(qint64 markType, qint64 tradeType, bool isFastDeal,
                                                          const QVariantMap& dictInfo, QWidget* parent = nullptr);
    ~QVOrderListVC() override;

    // Set by the host before the view loads.
    void setDelegate(QVOrderListDelegate* delegate) { m_delegate.set(delegate); }
    QVOrderListDelegate* delegate() const { return m_delegate.get(); }
    void setReferenceType(qint64 type) { m_referenceType = type; }
    qint64 referenceType() const { return m_referenceType; }
    void setBehaviorDict(const QVariant& record) { m_behaviorDict = record; }
    QVariant behaviorDict() const { return m_behaviorDict; }
    void setIsShowDelBtn(bool show) { m_isShowDelBtn = show; }
    void setNeedCopyMenu(bool need) { m_needCopyMenu = need; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    QString identifier() const { return m_identifier; }
    void setShieldDataPopWc(bool shield);
    bool shieldDataPopWc() const { return m_shieldDataPopWc; }
    void setOrderVCBlock(std::function<void(QVOrderListVC*)> block) { m_orderVCBlock = std::move(block); }
    // Whether account data may be shown for a trade market (the rule book's test unless set).
    void setGate(std::function<bool(qint64 tradeType)> gate) { m_gate = std::move(gate); }
    // The reload interval in seconds as configured (the client configuration unless set).
    void setIntervalProvider(std::function<QString(qint64 tradeType)> provider) { m_interval = std::move(provider); }
    // Lets tests answer for the server: called with today's data and the history page whenever
    // the panel makes them.
    void setListSetUp(std::function<void(QVOrderListVC*)> setUp);

    // Builds the top bar and the three lists and restores the saved tab.
    void viewDidLoad();
    bool isViewLoaded() const { return m_loaded; }

    qint64 markType() const { return m_markType; }
    qint64 tradeType() const { return m_tradeType; }
    bool isFast() const { return m_isFast; }
    void setTradeType(qint64 tradeType);
    void setInfoDict(const QVariantMap& info);
    QVariantMap infoDict() const { return m_infoDict; }
    QVariantList colmnArray() const { return m_colmnArray; }
    // The column layouts of the five grids from a creation dictionary: empty when none of the five
    // pairs is there, else [today, condition orders, history] (see the record's keys).
    static QVariantList columnArrayFromInfo(const QVariantMap& info);

    // Outside request to show the orders of one stock ({"todayOrderTab", "tradeType", ...}).
    void fillScreenInfo(const QVariantMap& info, const std::optional<QVStockItem>& stock);

    // Refresh: one tick of the counter, a reload now, and the counter reset first.
    void refreshOrderListVC();
    void refreData();
    void manualRefreshData();
    qint64 hkRefTime() const { return m_hkRefTime; }

    QVariantMap getOrderListUserBehavior() const;
    QString getTableViewGridColumnsExtraInfo(const QString& key) const;
    void userBehaviorAction();
    void reloadUI(int index);
    void handleHotKeyEventWithKeyId(const QString& keyId);
    void removeSelfAction();
    void initLockIconUI();
    // The trading account today's lists are of: the session's stock account, else the member's
    // number.
    static QString currentTradeAccount();

    int currentIndex() const { return m_currentIndex; }
    QWidget* currentView() const { return m_currentView; }
    QVOrderListView* orderListView() const { return m_orderListView; }
    QVHistoryOrderListVC* historyOrderListVC() const { return m_historyOrderListVC; }
    QVCondiOrderListVC* condiOrderListView() const { return m_condPage; }
    QVSegmentView* tabMenu() const { return m_tabMenu; }
    QLabel* tagTitle() const { return m_tagTit; }
    QWidget* topBar() const { return m_topMenuBg; }
    QWidget* contentView() const { return m_content; }
    QPushButton* delButton() const { return m_delBtn; }
    QVTipsButton* lockScreenBtn() const { return m_lockScreenBtn; }
    // How often the condition-order list was asked to reload.
    int conditionReloads() const { return m_condReloads; }

    // From the hosted lists.
    void orderDidAdjustColumnWidthAndLocation() override;
    void orderListUserBehaviorSave() override;
    void currentOrderMappingCondOrder(const QString& condOrderId) override;
    void historyOrderDidAdjustColumnWidthAndLocation() override;
    void condiOrderDidAdjustColumnWidthAndLocation() override;
    void condOrderSearchStockMarket(QVCondiOrderListVC* list, const QVStockItem& stock) override;
    void condUserBehaviorAction() override;
    void historyOrderSearchStockMarket(QVHistoryOrderListVC* page, const QVStockItem& stock) override;
    void historyOrderUserBehaviorAction() override;
    void mouseRightFillPlaceOrderInfo(const QVariantMap& info) override;
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;
    // Opens a stock: the host when it does, else the single-stock page of the main window.
    void orderListJumpStockMarketInfo(const QVStockItem& stock);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVOrderListVC(qint64 markType, qint64 tradeType, bool isFast, QWidget* parent);
    void updateTabMenu();
    void makeTodayView();
    void makeCondView();
    // The one place where today's view meets the cancel, amend and attached-order flows.
    void attachOrderActions(QVOrderListView* view);
    void updateTagTitle();
    void layoutParts();
    bool gateOpen() const;
    int intervalSeconds() const;

    qint64 m_markType;
    qint64 m_tradeType;
    bool m_isFast;
    QVariantMap m_infoDict;
    QVariantList m_colmnArray;
    qv::WeakDelegate<QVOrderListDelegate> m_delegate;
    // The order-action controller of the current today's view (owned by that view).
    QPointer<QVOrderActionController> m_orderActions;
    qint64 m_referenceType = 0;
    QVariant m_behaviorDict;
    bool m_isShowDelBtn = false;
    bool m_needCopyMenu = false;
    QString m_identifier;
    bool m_shieldDataPopWc = false;
    std::function<void(QVOrderListVC*)> m_orderVCBlock;
    std::function<bool(qint64)> m_gate;
    std::function<QString(qint64)> m_interval;
    std::function<void(QVOrderListVC*)> m_listSetUp;
    bool m_loaded = false;

    int m_currentIndex = 0;
    qint64 m_hkRefTime = 0;
    int m_condReloads = 0;
    DrawViewBgColor* m_topMenuBg = nullptr;
    QWidget* m_content = nullptr;
    QPushButton* m_delBtn = nullptr;
    QLabel* m_tagImage = nullptr;
    QLabel* m_tagTit = nullptr;
    QVSegmentView* m_tabMenu = nullptr;
    QVTipsButton* m_lockScreenBtn = nullptr;
    QPointer<QWidget> m_currentView;
    QVOrderListView* m_orderListView = nullptr;
    QVHistoryOrderListVC* m_historyOrderListVC = nullptr;
    QVCondiOrderListVC* m_condPage = nullptr;
};

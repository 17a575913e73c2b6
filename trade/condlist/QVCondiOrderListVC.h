#pragma once

#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "net/trade/QVDealDataDelegate.h"
#include "trade/model/condlist/CondListData.h"
#include "trade/model/orderactions/FastPriceChange.h"
#include "trade/orders/actions/QVFastChangeOrderWC.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"

#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QSplitter;
class QTimer;
class QVCondiOrderListVC;
class QVTradeDataRequest;

// What the condition-order list tells its host (the order panel, the fast trade window). Every
// operation is optional.
class QVCondiOrderDelegate {
public:
    virtual ~QVCondiOrderDelegate() = default;
    // Fill the order ticket: {"kStockItemKey", "kStockDireKey", "kStockDealAllKey", "kStockTradeTypeKey"}.
    virtual void mouseRightFillPlaceOrderInfo(const QVariantMap& info) { Q_UNUSED(info); }
    virtual void condiOrderDidAdjustColumnWidthAndLocation() {}
    // "查看报价".
    virtual void condOrderSearchStockMarket(QVCondiOrderListVC* list, const QVStockItem& stock)
    {
        Q_UNUSED(list);
        Q_UNUSED(stock);
    }
    // The user changed the filter tab.
    virtual void condUserBehaviorAction() {}
};

// The condition-order tab of the trade screens for one trade market: a filter bar (全部 / 待触发
// / 已终止) over the user's condition orders (request 114) and, below a divider, the orders the
// selected one placed ("/condstock/common/queryTriggerEntrust"). Its rows modify, copy, cancel
// and wake condition orders, and amend, reprice and cancel the placed orders; both grids fill the
// ticket and open quotes from their menus. State and texts come from qv::condlist (headless).
// Main thread only.
class QVCondiOrderListVC : public QWidget,
                           public QVTableGridDataSource,
                           public QVTableGridDelegate,
                           public QVTableGridScrollViewDelegate,
                           public QVDealDataDelegate,
                           public QVFastChangeOrderDelegate {
    Q_OBJECT
public:
    static inline const QString kTrackRefreshNotification = QStringLiteral("QVTimerRefreshTrackOrderCondKey");
    static constexpr int kBarHeight = 25;
    static constexpr int kLowerTitleHeight = 24;

    QVCondiOrderListVC(qint64 marketType, qint64 tradeType, bool isFastDeal, const QVariantList& colmnArray,
                       QWidget* parent = nullptr);
    ~QVCondiOrderListVC() override;

    // The grid-order summary a click on a grid condition's "全部" opens, with the record and the
    // cell's rectangle on screen. Installed by the application once that window exists; unset, the
    // click opens nothing.
    using GridOrderInfoOpener = std::function<void(QVCondiOrderListVC* list, const CondOrder& record, const QRect& cell)>;
    static void setGridOrderInfoOpener(GridOrderInfoOpener opener);
    static const GridOrderInfoOpener& gridOrderInfoOpener();

    // Set by the host.
    void setCondiOrderDelegate(QVCondiOrderDelegate* delegate) { m_delegate.set(delegate); }
    void setReferenceType(qint64 type) { m_referenceType = type; }
    qint64 referenceType() const { return m_referenceType; }
    // The host's saved behaviour: "secIndex1" 1 opens on 待触发, 2 on 已终止.
    void setBehaviorDict(const QVariant& record);
    void setCondOrderBlock(std::function<void(QVCondiOrderListVC*)> block) { m_condOrderBlock = std::move(block); }
    // Whether account data may be shown (the rule book's test unless set).
    void setGate(std::function<bool(qint64 tradeType)> gate);

    qint64 marketType() const { return m_marketType; }
    qint64 tradeType() const { return m_tradeType; }
    bool isFast() const { return m_isFast; }
    qv::condlist::CondListData& listData() { return m_data; }
    const qv::condlist::CondListData& listData() const { return m_data; }

    // ---- Frame and data ----
    void refreshCondiOrder();
    void removeScreenData();
    void selectMappingOrderIdRow(const QString& condOrderId);
    qint64 condListSecTabSelectIndex() const { return m_data.tab(); }
    // The filter buttons' action (0 all, 1 waiting, 2 ended); user: analytics and the delegate.
    void conditionListScreenAction(int tag, bool byUser = true);
    void reloadData();
    // Loads the lower grid for a row of the upper grid.
    void refreshCurrentCondListWithEnturst(qint64 row);
    // The upper grid's column identifiers and widths in display order (the host saves them).
    QStringList upperIdentifiers() const;
    QStringList upperWidths() const;

    // ---- Actions ----
    void handleHotKeyEventWithKeyId(const QString& keyId);
    void modifyOrderAction(qint64 row);
    void copyOrderAction(qint64 row);
    void delOrderAction(qint64 row);
    void wakeOrderAction(qint64 row);
    // Placed orders (lower grid rows).
    void changeSingleAction(qint64 row);
    void entrustOrderChilckAction(qint64 row);
    void clickMinOrAddFastChangeAction(bool down);
    void fastChangeToBestPrice();
    bool doubleClickIntervalTime();
    bool judgeCurrentDealLoginType();
    std::optional<QVStockItem> getCurrentRowStockItem(bool lowerGrid) const;
    void mouseRightFillDealScreen(int direction, bool lowerGrid);
    // The menu for the selected row of a grid (rebuilt each time).
    QMenu* createMenu(bool lowerGrid);
    QMenu* menu() const { return m_menu; }
    void menuAction(const QString& action, bool lowerGrid);

    // Fast price change: the quote's answer and the confirmation window's.
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;
    void enturstChangeOrderCallBack(const QString& entrustPrice) override;
    void fastChangeOrderAction(const QString& entrustPrice);
    QVFastChangeOrderWC* fastChangeOrderWC() const { return m_fastWindow; }

    // Facade answers.
    void condOrderListCallBack(int responseCode, const QString& responseMsg, const StockCondOrderPageResponse* page) override;
    void condTriggerEntrustCallBack(const QJsonObject& answer) override;

    // ---- Parts, for hosts and tests ----
    QVTableGrid* tableGrid() const { return m_upper; }
    QVTableGrid* entrustTableGrid() const { return m_lower; }
    QAbstractButton* filterButton(int tag) const { return m_filters.value(tag); }
    QWidget* barView() const { return m_bar; }
    QSplitter* splitView() const { return m_split; }
    TipsWindow* tipWindow() const { return m_tip; }
    QVTradeDataRequest* tradeReq() const { return m_tradeReq; }
    const std::shared_ptr<QVGridColumnArray>& upperColumns() const { return m_upperColumns; }
    const std::shared_ptr<QVGridColumnArray>& lowerColumns() const { return m_lowerColumns; }
    void popWindowWithRect(QVTableGrid* grid, const QRectF& rect, const QString& message);
    void closeTipWindow();

    // ---- Grid callbacks ----
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QVTableGridCell* tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    std::optional<QString> tableGridKeyForRow(QVTableGrid* grid, qint64 row) override;
    std::optional<double> tableGridHeightOfRow(QVTableGrid* grid, qint64 row) override;
    // The first selected row of either grid is the row the list acts on (refreshes, menus, keys).
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;
    void tableGridDidMoveColumns(const QVNotification& notification) override;
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridCanMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    // A title dragged sideways moves its column (the grid carries the columns in its own format).
    bool tableGridWriteColumnsWithIndexes(QVTableGrid* grid, const qv::IndexSet& columns, QMimeData* data) override;
    int tableGridValidateDrop(QVTableGrid* grid, const QMimeData* data, qint64 column, qint64 row) override;
    bool tableGridAcceptDrop(QVTableGrid* grid, const QMimeData* data, qint64 column, qint64 row) override;
    // A scroll's start closes the tip window.
    void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildBar();
    void buildGrids(const QVariantList& colmnArray);
    std::shared_ptr<QVGridColumnArray> makeColumns(qv::condlist::Grid grid, const QList<qv::condlist::Column>& columns);
    // Widens the code and name columns the user has not resized to the longest of the rows shown
    // (an option's code, a firm's English name), up to a bound, and back; true when one changed.
    bool fitLongTexts(QVTableGrid* grid);
    void layoutParts();
    void updateHeaderArrows(qv::condlist::Grid grid);
    void selectUpperRow();
    void queryTriggered(const CondOrder& record);
    QPointF gridPoint(QVTableGrid* grid, QMouseEvent* event) const;
    // Cell blocks.
    void condActionDown(qint64 row, QMouseEvent* event, const QRectF& frame);
    void condActionMoved(qint64 row, QMouseEvent* event, const QRectF& frame);
    void conditionDown(qint64 row, QMouseEvent* event, const QRectF& frame);
    void statusMoved(qint64 row, QMouseEvent* event, const QRectF& frame);
    void priceMarkMoved(qint64 row, QMouseEvent* event, const QRectF& frame);
    void placedActionDown(qint64 row, QMouseEvent* event, const QRectF& frame);
    void placedActionMoved(qint64 row, QMouseEvent* event, const QRectF& frame);
    void placedPriceDown(qint64 row, QMouseEvent* event, const QRectF& frame);
    void startFastChange(const UserTradeModel& row, qv::fastchange::Kind kind);
    void popFastChangeWindow(const QString& title, const QVStockModel& quote, const UserTradeModel& row, bool isOption,
                             const QString& price);
    int warn(const QString& message, const QStringList& buttons);
    void openCondWindow(qint64 row, bool modify);

    qint64 m_marketType;
    qint64 m_tradeType;
    bool m_isFast;
    qv::condlist::CondListData m_data;
    qv::WeakDelegate<QVCondiOrderDelegate> m_delegate;
    qint64 m_referenceType = 0;
    QVariant m_behaviorDict;
    std::function<void(QVCondiOrderListVC*)> m_condOrderBlock;
    std::function<bool(qint64)> m_gate;
    QVTradeDataRequest* m_tradeReq = nullptr; // child

    QWidget* m_bar = nullptr;
    QList<QAbstractButton*> m_filters;
    QSplitter* m_split = nullptr;
    QWidget* m_lowerPane = nullptr;
    QWidget* m_lowerTitle = nullptr;
    QVTableGrid* m_upper = nullptr;
    QVTableGrid* m_lower = nullptr;
    std::shared_ptr<QVGridColumnArray> m_upperColumns;
    // Per grid, by identifier: the code and name columns' widths as built, and the widths the list
    // last gave them (a column at another width was sized by the user).
    struct LongTextWidths {
        QHash<QString, double> built;
        QHash<QString, double> given;
    };
    LongTextWidths m_upperLong;
    LongTextWidths m_lowerLong;
    std::shared_ptr<QVGridColumnArray> m_lowerColumns;
    // Per-row cells of the upper grid's price column (the multi-line cell of grid orders).
    std::unique_ptr<QVTableGridCell> m_multiLinePrice;

    QPointer<TipsWindow> m_tip;
    QTimer* m_tipCloser = nullptr;
    QPointer<QMenu> m_menu;
    std::unique_ptr<qv::fastchange::RepeatGuard> m_repeat;

    // The fast price change: what started it and the order (by number) waiting for its quote;
    // the order the confirmation window shows and the quote its price came from.
    qv::fastchange::Kind m_changeKind = qv::fastchange::Up;
    QString m_changeEntrustId;
    QString m_sendEntrustId;
    std::optional<QVStockModel> m_sendQuote;
    QPointer<QVFastChangeOrderWC> m_fastWindow;
};

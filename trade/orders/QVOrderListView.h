#pragma once

#include "trade/model/orders/OrderColumnModel.h"
#include "trade/model/orders/OrderListData.h"
#include "trade/orders/QVOrderCombSortVC.h"
#include "ui/common/WeakDelegate.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGrideHeaderViewDelegate.h"

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QTimer;
#include "ui/controls/TipsWindow.h"
class QVTableGridDealActionCell;

// What today's order list tells its host (the order panel, the fast trade window). Every
// operation is optional: the defaults do nothing.
class QVOrderDelegate {
public:
    virtual ~QVOrderDelegate() = default;
    virtual void orderDidAdjustColumnWidthAndLocation() {}
    virtual void orderListUserBehaviorSave() {}
    // The "查看" link of an order a condition order placed: the condition order's id.
    virtual void currentOrderMappingCondOrder(const QString& condOrderId) { Q_UNUSED(condOrderId); }
};

// Today's orders and deals of one trade market: the 25-point bar (全部 / 已成交 / 待成交, the
// multi-key sort button, 一键撤单 for Hong Kong and US), the order grid above the deal grid
// (the order grid alone in fast-trade mode), the cells' texts, colours and action icons, and
// the hover tips. The rows come from its OrderListData; amend, cancel and cancel-all go out as
// signals to whoever runs those flows. Main thread only.
class QVGridPopWC;
class QVOrderListView : public QWidget,
                        public QVTableGridDataSource,
                        public QVTableGridDelegate,
                        public QVTableGrideHeaderViewDelegate {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 25;
    static inline const QString kFirstGridOrderKey = QStringLiteral("QVEntrustListFirPlaceOrderKey");

    QVOrderListView(qint64 markType, qint64 tradeType, double screenBtnFontSize, bool isFastTrade,
                    const QVariantList& colmnArray, const QVariant& behaviorDict, QWidget* parent = nullptr);
    ~QVOrderListView() override;

    qv::OrderListData& listData() { return *m_data; }
    qint64 markType() const { return m_markType; }
    // The market type: stored (the deal cells follow it), then the lists are fetched when account
    // data may be shown for the view's market.
    void setMarkType(qint64 markType);
    // The trading account shown: stored (another account's rows go at once), then the lists are
    // fetched.
    QString account() const { return m_data->account(); }
    void setAccount(const QString& account);
    // Fetches the lists of the view's market; refreshOrderListView is the hosts' entry.
    void requestData();
    void refreshOrderListView() { requestData(); }
    qint64 tradeType() const { return m_tradeType; }
    bool isFastTrade() const { return m_fastTrade; }

    QVOrderDelegate* orderDelegate() const { return m_delegate.get(); }
    // The host: 1 a page of the trade tab, 2 a card of a user-arranged panel, 0 any other.
    qint64 referenceType() const { return m_referenceType; }
    void setReferenceType(qint64 type) { m_referenceType = type; }
    void setOrderDelegate(QVOrderDelegate* delegate) { m_delegate.set(delegate); }

    // 1 已成交, 2 待成交, else 0: what the host saves under "secIndex".
    qint64 orderListSecTabSelectIndex() const;
    void selectScreen(qint64 index);
    // Shows the orders of one security, from elsewhere (a chart's trade tag): the lists are fetched
    // again and the filter button of the jump is the one shown.
    void selectScreenBtn(const QVariantMap& jump, const QString& securityCode);
    void removeScreenData();
    void getCombSortPopBtnTitle();
    QString combSortTitle() const;

    // The multi-key sort set-up under the sort button (made once, reused), and its closing.
    void combSortAction();
    void closeGroupSortWindow();
    QVOrderCombSortWC* combSortWindow() const { return m_combSortWindow; }

    // The hover tip: closed first, shown under rect (grid coordinates of grid), closed after 5 s.
    void popWindowWithRect(QVTableGrid* grid, const QRectF& rect, const QString& message);
    void closeTipWindow();
    TipsWindow* tipWindow() const { return m_tip; }
    // The once-per-account tip of grid orders; false when it was not shown.
    bool popGridFirstPlaceOrder(const QRectF& markerRect);
    QWidget* gridOrderTip() const;

    // Parts, for the host and tests.
    QVTableGrid* orderTableGrid() const { return m_orderGrid; }
    QVTableGrid* transactionTableGrid() const { return m_dealGrid; }
    QAbstractButton* screenButton(int index) const { return m_screenButtons.value(index); }
    QAbstractButton* combSortBtn() const { return m_combSortBtn; }
    QAbstractButton* clearSortBtn() const { return m_clearSortBtn; }
    QAbstractButton* cancelAllButton() const { return m_cancelAllBtn; }
    QWidget* barView() const { return m_bar; }
    const std::shared_ptr<QVGridColumnArray>& orderColumns() const { return m_orderColumns; }
    const std::shared_ptr<QVGridColumnArray>& dealColumns() const { return m_dealColumns; }
    // The width a layout records for a column of one of the grids: its full width where the list
    // sized it (whatever share a narrow list gave it), the user's width where the user sized it.
    double recordedWidth(const QVTableGrid* grid, const QVGridColumn& column) const;

    // Grid callbacks.
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QVTableGridCell* tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    std::optional<QString> tableGridKeyForRow(QVTableGrid* grid, qint64 row) override;
    void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    // A right click on an order header drops that column from the multi-key sort.
    void gridHeaderDidRightClicked(QVTableGridHeaderView* header, qint64 column) override;

signals:
    void cancelOrderRequested(const UserTradeModel& order);
    // withAttached: the order has take-profit/stop-loss orders the amendment opens with.
    void amendOrderRequested(const UserTradeModel& order, bool withAttached);
    void attachedOrdersRequested(const UserTradeModel& order);
    void cancelAllRequested();
    // The price arrows of an order (down: the left one).
    void fastChangeRequested(const UserTradeModel& order, bool down);
    // A right-click on a row, selected first (orderGrid false: the deal grid).
    void rowRightClicked(bool orderGrid, qint64 row, const QPoint& globalPos);
    // A double click on a row, selected first (orderGrid false: the deal grid).
    void rowDoubleClicked(bool orderGrid, qint64 row);
    void combSortRequested();
    void screenChanged(qint64 index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildBar(double fontSize);
    void buildGrids(const QVariantList& colmnArray);
    std::shared_ptr<QVGridColumnArray> makeColumns(qv::OrderColumnModel::Grid grid, const QVariantList& colmnArray);
    void layoutGrids();
    // The columns of a grid the user has not resized share its width (see fitColumns in the
    // source); true when a width changed.
    bool fitColumns(QVTableGrid* grid);
    void reloadOrders();
    void reloadDeals();
    void updateHeaderSort();
    void updateDealHeaders();
    bool combSortWindowShown() const;
    void setUpActionCell(QVTableGridDealActionCell* cell, const QString& identifier, const UserTradeModel& row);
    void actionMouseDown(const QString& identifier, qint64 row, QMouseEvent* event, const QRectF& frame);
    void actionMouseMoved(const QString& identifier, qint64 row, QMouseEvent* event, const QRectF& frame);
    void markerMouseMoved(const QString& identifier, qint64 row, QMouseEvent* event, const QRectF& frame);
    const UserTradeModel* orderAt(qint64 row) const;

    qint64 m_markType;
    qint64 m_tradeType;
    qint64 m_referenceType = 0;
    bool m_fastTrade;
    qv::OrderListData* m_data; // child
    qv::WeakDelegate<QVOrderDelegate> m_delegate;
    QWidget* m_bar = nullptr;
    QList<QAbstractButton*> m_screenButtons;
    QAbstractButton* m_combSortBtn = nullptr;
    QAbstractButton* m_clearSortBtn = nullptr;
    QAbstractButton* m_cancelAllBtn = nullptr;
    QVTableGrid* m_orderGrid = nullptr;
    QVTableGrid* m_dealGrid = nullptr; // none in fast-trade mode
    std::shared_ptr<QVGridColumnArray> m_orderColumns;
    std::shared_ptr<QVGridColumnArray> m_dealColumns;
    // Per grid, by identifier: the widths the list gave the columns it sizes (a column whose width
    // differs was sized by the user), and their full widths (the layout's, widened to the widest
    // value of their kind).
    struct ListSizedWidths {
        QHash<QString, double> given;
        QHash<QString, double> full;
    };
    ListSizedWidths m_orderWidths;
    ListSizedWidths m_dealWidths;
    QPointer<TipsWindow> m_tip;
    QTimer* m_tipCloser = nullptr;
    QPointer<QVGridPopWC> m_gridOrderTip;
    QPointer<QVOrderCombSortWC> m_combSortWindow;
};

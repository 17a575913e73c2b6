#pragma once

#include "trade/model/accounts/QVAccountsListModel.h"
#include "trade/model/accounts/QVPositionColumns.h"
#include "trade/model/accounts/QVPositionReminders.h"
#include "ui/common/NameFit.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/TipsWindow.h"
#include "ui/dialogs/QVCustomAlertWC.h"
#include "trade/futures/QVSpChangeOrderVC.h"
#include "ui/grid/QVTableGrid.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>

class DrawViewBgColor;
class QLabel;
class QMenu;
class QTimer;
class QVCustomAlertWC;
class QVRiskDisclosureGate;
class QVSpChangeOrderWC;
class QVTipsButton;
class QVTableGridDealImgCell;
class TipsWindow;
class QAbstractButton;

// The positions list of one trade market (0 Hong Kong, 1 A-shares, 2 US, 3 futures): a 31-point
// top bar (market tag, "当前持仓", the close button of a custom-page module, the delayed-quote
// prompt of Hong Kong lists) over the table grid of the positions (stock or futures columns, two
// frozen, saved layouts, local sorting of stock lists), the tips of two headers and of the name
// cells' icons, the row menu (ticket fills, take-profit/stop-loss, quote page, futures close-out)
// and the reminders after each stock refresh (expiring derivatives, last trading day, stocks
// taken off the Connect list). Its data is the QVAccountsListModel it owns. In the fast trade
// window it has no top bar and no menu. Main thread only.
class QVAccountsListView : public QWidget,
                           public QVTableGridDataSource,
                           public QVTableGridDelegate,
                           public QVTableGridScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 31;
    static constexpr int kRowHeight = 24;
    static constexpr int kTipCloseMs = 15000;

    // Escaped text marked in the skin's accent orange, in the shade that reads as body text (4.5:1)
    // on the skin's alert background: the reminders' names and dates.
    static QString accentSpan(const QString& html);
    static QVAccountsListView* createPositionVCWithMarketType(int markType, int tradeType, bool fastTrade,
                                                             const QVariantMap& dictInfo, QWidget* parent = nullptr);
    QVAccountsListView(int markType, int tradeType, bool fastTrade, const QVariantMap& dictInfo,
                       QWidget* parent = nullptr, bool showDelBtn = false, bool needCopyMenu = false);
    ~QVAccountsListView() override;

    QVAccountsListModel& listModel() const { return *m_model; }
    int tradeType() const { return m_tradeType; }
    int markType() const { return m_markType; }
    bool isFastTrade() const { return m_fastTrade; }
    bool isMargin() const { return m_isMargin; }
    const QList<QVPositionModel>& chiCangInfo() const { return m_model->chiCangInfo(); }
    QVTableGrid* tableGrid() const { return m_grid; }
    const std::shared_ptr<QVGridColumnArray>& arrColumns() const { return m_columns; }
    DrawViewBgColor* topView() const { return m_top; }
    QVTipsButton* promptBtn() const { return m_promptBtn; }
    QAbstractButton* delBtn() const { return m_delBtn; }
    TipsWindow* tipWindow() const { return m_tip; }
    QTimer* tipCloser() const { return m_tipCloser; }
    QVSpChangeOrderWC* spChangeOrderWC() const { return m_spChange; }
    QVCustomAlertWC* customAlertWC() const { return m_customAlert.data(); }
    QVRiskDisclosureGate* riskGate() const { return m_riskGate; }
    const QStringList& codeArray() const { return m_codeArray; }
    QString sortKey() const { return m_sortKey; }
    QString sortAsc() const { return m_sortAsc; }
    qint64 selectRow() const { return m_selectRow; }
    void setSelectRow(qint64 row);

    // ---- Hosts ----
    void refreshPositionsList() { m_model->refreshPositionsList(); }
    void manualRefreshData() { m_model->manualRefreshData(); }
    // Whether account data of a trade market may be shown (the rule book's test unless set).
    void setGate(std::function<bool(int tradeType)> gate);
    // Called on a single click on a row (the custom page makes the module active).
    std::function<void(QVAccountsListView*)> accountBlock;
    // The quote page of a row; unset: the main window's stock page.
    std::function<void(QVAccountsListView*, const QVStockItem&)> jumpStockMarketInfo;
    // A column was resized or moved: the list's identifier as a number.
    std::function<void(qint64 identifier)> columnsAdjusted;

    // ---- Columns (saved layout record, rebuild) ----
    void setIdent(const QList<QStringList>& colmnArray);
    QVariantMap getUserBehaviorInfo() const;
    // The copy menu's module description: {"control": [class, sample, markType, 0, tradeType, record]}.
    QVariantMap panelCardData() const;
    qv::positions::CellContext cellContext() const;

    // ---- Row actions (the menu's tags, the double click) ----
    QMenu* rightClickMenu();
    void menuItemClickAction(int tag);
    void mouseRightFillDataToPlaceOrderScreen(int direction, bool isTradeAll);
    std::optional<QVStockItem> getCurrentSelectRowStockItem() const;
    void stopProfitLossAction();
    void stopProfitLossTradeAction();
    void searchPriceAction();
    void spCloseOutPlaceOrder();

    // ---- Reminders (after each stock refresh) ----
    void runReminders();
    void judgeCurrentPositionRemove();
    void hsgtFlagPopTipAction();
    void optionTradeDateEndTimeRemind();
    void currentStockHasArriveEndTime();
    void popEndDateWindow(const QString& text);
    qv::reminders::ExpiryContext expiryContext() const;

    // ---- Tips ----
    // The hot rectangle of a header cell (grid coordinates).
    QRectF handleClickCellFrame(const QRectF& cellFrame, double imageMargin) const;
    void popWindowWithRect(const QRectF& gridRect, bool needCustomSize, const QSizeF& customSize, const QString& text);
    void closeTipWindow();
    // The icon slots of a name cell frame, right to left (each with its tip), for a row.
    QList<std::pair<QRectF, QString>> nameCellIconTips(const QRectF& cellFrame, qint64 row) const;

    // ---- Grid ----
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QVTableGridCell* tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    double tableGridSetWidthForColumn(QVTableGrid* grid, qint64 column) override;
    std::optional<QString> tableGridKeyForRow(QVTableGrid* grid, qint64 row) override;
    bool tableGridCanMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridWriteColumnsWithIndexes(QVTableGrid* grid, const qv::IndexSet& columns, QMimeData* data) override;
    int tableGridValidateDrop(QVTableGrid* grid, const QMimeData* data, qint64 column, qint64 row) override;
    bool tableGridAcceptDrop(QVTableGrid* grid, const QMimeData* data, qint64 column, qint64 row) override;
    bool tableGridShouldEditColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& old, qint64 column) override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;
    void tableGridDidMoveColumns(const QVNotification& notification) override;
    void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView) override;

    // The rows of a double click at a grid point; -1 below the last row.
    qint64 rowAtGridPoint(const QPointF& gridPoint) const;
    void doubleClickRow(qint64 row);

signals:
    // An order-fill record for the host's ticket ({"kStockItemKey", "kStockDireKey", ...}).
    void fillPlaceOrderRequested(const QVariantMap& info);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initUI();
    void initTableGrid(const QList<qv::positions::Column>& columns);
    void setUpColumn(QVGridColumn& column, const QString& identifier, double width);
    void reloadRows();
    void fitColumnsToValues();
    void paintScrollers();
    void updateSortMarks(QVGridColumn* clicked);
    void prepareNameCell(QVTableGridDealImgCell* cell, const QVPositionModel& row);
    void enableAmountMoved(QMouseEvent* event, const QRectF& cellFrame);
    bool costPriceMouseDown(QMouseEvent* event, const QRectF& cellFrame);
    void nameCellMoved(qint64 row, QMouseEvent* event, const QRectF& cellFrame);
    // The code cell's text and font in a column of the width; a cut one shows itself whole in a tip.
    qv::NameFit fitCode(const QVPositionModel& row, const QString& text, double columnWidth) const;
    void codeCellMoved(qint64 column, qint64 row, QMouseEvent* event, const QRectF& cellFrame);
    QPointF gridPointOf(QMouseEvent* event) const;
    void refreshPromptVisibility();
    void layoutParts();
    void writeStoredCodes(const QString& key, const QStringList& codes);
    QStringList storedCodes(const QString& key) const;

    int m_markType;
    int m_tradeType;
    bool m_fastTrade;
    bool m_showDelBtn;
    bool m_needCopyMenu;
    bool m_isMargin = false;
    std::unique_ptr<QVAccountsListModel> m_model;
    DrawViewBgColor* m_top = nullptr;
    QLabel* m_tagTit = nullptr;
    QLabel* m_tipsTit = nullptr;
    QAbstractButton* m_delBtn = nullptr;
    QVTipsButton* m_promptBtn = nullptr;
    QVTableGrid* m_grid = nullptr;
    std::shared_ptr<QVGridColumnArray> m_columns;
    QString m_sortKey;
    QString m_sortAsc = QStringLiteral("DESC");
    qint64 m_selectRow = -1;
    QPointer<TipsWindow> m_tip;
    QTimer* m_tipCloser = nullptr;
    QPointer<QVSpChangeOrderWC> m_spChange;
    QVRiskDisclosureGate* m_riskGate = nullptr;
    QPointer<QVCustomAlertWC> m_customAlert;
    QPointer<QMenu> m_menu;
    QStringList m_codeArray;
    // The widths the list gave the columns itself (not the user's), by identifier.
    QHash<QString, double> m_autoWidths;
    // The widths of the list's layout, which a column the list sizes keeps where there is room.
    QHash<QString, double> m_layoutWidths;
    // The width each column the list sizes takes where the list holds them all (what the record
    // keeps, whatever share a narrow list gives it).
    QHash<QString, double> m_fullWidths;
    bool m_showUSWarrant = false;
};

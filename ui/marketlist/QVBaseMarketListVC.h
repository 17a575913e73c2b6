#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"
#include "ui/grid/QVTableGrideHeaderViewDelegate.h"

#include <QColor>
#include <QDateTime>
#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
#include "ui/marketlist/QVBMPSwithVC.h"
class QVTableGrid;
#include "ui/controls/TipsWindow.h"

// The controller of every server-sorted stock list on screen: a grid with three frozen columns
// over the list data of QVBaseMarketListModel (which it owns and which subclasses may replace),
// the grid's columns built from the list's column records, the cell texts and colours, header
// sorting that asks the server again, column moves and widths saved at once, keys, double and
// right clicks, the header's column menu, hover tips of the name cell's marks and up to two
// banner slots above the grid. Pushes and blink ends repaint only the rows they concern.
// Pages (market, sector, margin lists) create it, set its list type and forward their tick.
class QVBaseMarketListVC : public QWidget,
                           public QVTableGridDataSource,
                           public QVTableGridDelegate,
                           public QVTableGridScrollViewDelegate,
                           public QVTableGrideHeaderViewDelegate,
                           public QVMarketListGrid {
    Q_OBJECT
public:
    using Row = QVBaseMarketListModel::Row;
    using StockBlock = std::function<void(const std::shared_ptr<QVStockModel>& stock)>;

    static constexpr double kRowHeight = 24.0;
    static constexpr int kBannerHeight = 50;
    static constexpr qint64 kFreezedColumns = 3;
    static constexpr double kMinColumnWidth = 66.0;
    static constexpr double kMaxColumnWidth = 186.0;
    static constexpr double kMaxNameWidth = 350.0;
    // Double clicks this soon after the list appeared are ignored.
    static constexpr qint64 kDoubleClickGuardMs = 500;
    // The row menu opens this long after the right click.
    static constexpr int kRowMenuDelayMs = 200;
    // The name cell's mark slots: 14 points square, 17 points apart from the right edge.
    static constexpr double kMarkSize = 14.0;
    static constexpr double kMarkStep = 17.0;
    static constexpr qint64 kNoColumn = -1;

    // Menu item identifiers the enabling rules know (their actions belong to the row menu).
    static inline const QString kMenuItemDealID = QStringLiteral("kMenuItemDealID");
    static inline const QString kMenuItemWarmingID = QStringLiteral("kMenuItemWarmingID");
    static inline const QString kMenuItemViewOfferID = QStringLiteral("kMenuItemViewOfferID");

    explicit QVBaseMarketListVC(QWidget* parent = nullptr, std::unique_ptr<QVBaseMarketListModel> model = nullptr);

    // The widest-value form of a column's numbers (none for names, codes, dates and numbers of
    // no fixed form).
    static std::optional<qv::NumberKind> numberKindOfColumn(const QString& identifier);
    // The security kinds whose prices the list shows (every kind in a watchlist).
    virtual QList<qv::PriceKind> priceKindsOfList() const;
    // The width a column needs for the widest value of its kind in its cell's font, margins
    // included; 0 for a column of no such kind.
    double numberColumnWidth(const QVGridColumn& column) const;
    ~QVBaseMarketListVC() override;

    QVBaseMarketListModel& listModel() const { return *m_model; }
    QVTableGrid* tableGrid() const { return m_tableGrid; }
    const std::shared_ptr<QVGridColumnArray>& arrColumns() const { return m_arrColumns; }

    // ---- Page-facing operations (the list data does the work)
    void setStockListType(qint64 type);
    qint64 stockListType() const { return m_model->stockListType(); }
    void setSecondItem(const Row& item) { m_model->setSecondItem(item); }
    void setIsSecondList(bool v) { m_model->setIsSecondList(v); }
    void setIsFirstIn(bool v) { m_model->setIsFirstIn(v); }
    void setDelegate(MarketSendDataDelegate* page) { m_model->setDelegate(page); }
    void threeSecondEvent() { m_model->threeSecondEvent(); }
    void requestStockFundationInfoList() { m_model->requestStockFundationInfoList(); }
    void tableViewTypeChanged() { m_model->tableViewTypeChanged(); }

    // ---- Hand-offs to the main window (the hosting page sets them)
    // Opens a security's quote page; trades a security.
    void setOpenStockBlock(StockBlock block) { m_openStock = std::move(block); }
    void setTradeStockBlock(StockBlock block) { m_tradeStock = std::move(block); }
    StockBlock tradeStockBlock() const { return m_tradeStock; }
    StockBlock openStockBlock() const { return m_openStock; }

    // ---- Life cycle (driven by showing and hiding; public for pages and tests)
    void viewWillAppear();
    virtual void viewDidAppear();
    void viewDidDisappear();
    QDateTime appearDate() const { return m_appearDate; }

    // ---- Banners: at most one shown, at the top, 50 points high
    bool needShowBmpSwitchView() const { return m_needShowBmp; }
    bool needShowusDelaySwitchView() const { return m_needShowUsDelay; }
    void setNeedShowBmpSwitchView(bool v) { m_needShowBmp = v; }
    void setNeedShowusDelaySwitchView(bool v) { m_needShowUsDelay = v; }
    void updateUI();
    int layoutPasses() const { return m_layoutPasses; }
    // The two banners, made on first use: Hong Kong basic market price (type 1) and US (type 4
    // on the OTC list, 2 elsewhere). Their refresh buttons ask for the list (Hong Kong) or the
    // visible rows (US) again.
    QVBMPSwithVC* bmpVC();
    QVBMPSwithVC* usDelayVC();
    bool hasBmpVC() const { return bool(m_bmpView); }
    // The market pages' banner rules: the Hong Kong banner while the user has no real-time Hong
    // Kong quotes; the US banner while US quotes (all-US quotes on the OTC list) are not permitted.
    void updateBmpLv2View();
    void updatePermissionUI();
    void hideBanners();
    // A market page reacts to a change of the quote permissions of its market: banner rule, rows
    // and cache emptied, the list asked for again. Pages switch it on.
    void setReactsToPermissionChanges(bool on) { m_pageReactions = on; }
    void pagePermissionChanged(int mask);
    // The notification "KQVNotificationHqPermissionSwitch" while the list is on screen with page
    // reactions on; pages override it with their market's bits.
    virtual void hqPermissionSwitch(int mask) { pagePermissionChanged(mask); }
    // The reaction itself: pushes cancelled, the market's banner rule (Hong Kong or US), rows and
    // quote cache emptied, the grid reloaded and the list asked for again.
    void reactToPermissionChange(bool hongKong);

    // ---- What a rebuilt window (a skin switch) brings back of the list as the user left it
    struct ViewState {
        QString sortKey;
        QString sortAsc;
        QString selectedCode;
        QPoint offset;
    };
    ViewState viewState() const;
    // The sort at once (the list asked for again in it when it differs), the selection and the
    // scroll with the next rows answered. A watchlist keeps its own order: only its selection and
    // scroll come back.
    void restoreViewState(const ViewState& state);

    // ---- Columns
    // Builds the grid columns from the list's column records (titles, widths, alignment, cells,
    // sort marks) and gives the header a fresh column menu.
    void configGridColumns();
    virtual void _setUpColumnWidth(QVGridColumn& column, const QString& identifier);
    void updateHeaderCellSortLogoBySortedKey(const QString& key, const QString& sortedAsc);
    virtual QVariantList getColumnInfoesForPreference() const;
    virtual void exchangeColumnsLocationWithStartIndex(qint64 start, qint64 toIndex);

    // ---- Keys, clicks, menus and tips
    // The header's column menu: one item per titled column, tagged with its index.
    QMenu* setupMenu();
    void columnMenuItemClick(qint64 tag);
    qint64 rightClickColumnIdx() const { return m_rightClickColumnIdx; }
    // Whether an item of the header menu (by its tag) or of the row menu (by its identifier) is
    // enabled.
    bool validateMenuItem(QAction* item) const;
    QAction* _creatMenuItemWithTitle(const QString& title, const QString& itemId, QObject* parent);
    // The row menu shown 0.2 s after a right click on a row, rebuilt at every opening from the
    // selection, the watchlist and the user's settings.
    virtual QMenu* rightClickRowMenu();
    // Its item identifiers in order ("kMenuItemIDLine" a separator).
    virtual QStringList rowMenuItemIds() const;
    static QString rowMenuTitle(const QString& itemId);
    void rightMenuItemClickEvent(const QString& itemId);
    // Row actions on the selection.
    void _handleTradeMenuItemAction();
    void _showWarningWc();
    virtual void _handleAddStockToOptional();
    virtual void _handleDeleteStockFromOptional();
    void copyToOtherGroupEvent();
    void moveToOtherGroup();
    void moveOutFromCurrentGroup();
    void remarkStockItemClickAction();
    // Reorders the selected stock in its group; nothing here (watchlist lists do it).
    virtual void handleMoveActionWithItemID(const QString&) {}
    void popTipsWindowWithRect(const QRectF& gridRect, const QString& message);
    TipsWindow* tipWindow() const { return m_tipWindow; }
    void closeTipWindow();
    // Opens the quote page of the first selected stock.
    virtual void jumpToDetailStock();
    // Opens company data (F10) of the first selected stock; nothing without a selection.
    void showF10ForSelection();

    // Hooks for subclasses (empty here).
    virtual void showAddOptionStockWindow() {}
    virtual void dismissAddOptionStockWindow() {}
    virtual void recoverSortByDefault() {}

    // ---- Cells
    // The text of a cell; null for rows and columns outside the list. Sets the column's data
    // cell text colour (and the name and row-number cells' marks and button) for that row.
    virtual QVariant cellText(qint64 column, qint64 row);
    void _handleClickStockRemark(const std::shared_ptr<QVStockModel>& stock);
    void handleClickEventsCallBackColIdxRowIdx(qint64 row);
    // The name cell's mark slots for a row: remark, bell, status, delay (null when not shown).
    struct MarkSlots {
        QRectF remark, bell, status, delay;
    };
    MarkSlots markSlotsForRow(qint64 row, const QRectF& cellFrame) const;
    QString delayTipStr() const { return m_delayTipStr; }
    QColor txtColor() const { return m_txtColor; }
    QColor yellowColor() const { return m_yellowColor; }

    // ---- QVMarketListGrid
    qv::marketlist::RowRange rowsInVisibleRect() const override;
    void reloadData() override;
    void reloadVisibleLimited() override;
    void reloadRowLimited(qint64 row) override;
    void columnsDidChange() override;
    QList<qint64> selectedRowIndexes() const override;
    void setSelectedRowIndexes(const QList<qint64>& rows) override;
    bool qvIsDrawing() const override;
    bool isInVisibleWindow() const override;

    // ---- Grid data source
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBlinkBgColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    bool tableGridWriteColumnsWithIndexes(QVTableGrid* grid, const qv::IndexSet& columns, QMimeData* data) override;
    bool tableGridCanMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridWriteRowsWithIndexes(QVTableGrid* grid, const qv::IndexSet& rows, QMimeData* data) override;
    bool tableGridCanMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex) override;

    // ---- Grid delegate
    bool tableGridShouldSelectRowsAtIndexPath(QVTableGrid* grid, const qv::IndexSet& rows) override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;
    // The pointer left a cell (for another, or out of the list): a mark's tip closes with it.
    void tableGridHoverExitRow(QVTableGrid* grid, qint64 row, qint64 column) override;

    // ---- Scroll delegate
    void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;

    // ---- Header delegate
    bool gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView* header, qint64 column) override;
    void validateMenuForGridColumn(QMenu* menu, QVGridColumn* column) override;

signals:
    // The row menu is about to pop up (tests and pages).
    void rowMenuWillPopUp(QMenu* menu);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Narrows the columns a row must show to the list's width where they do not fit; true when a
    // width changed.
    bool fitMustShowColumns();
    void keyPressEvent(QKeyEvent* event) override;
    // Pops the row menu up (tests replace the pop-up with a record).
    virtual void popUpRowMenu(QMenu* menu, const QPoint& globalPos);
    // The watchlist colour of a code and name; the name cell's marks and their actions.
    QColor codeColorFor(const QVStockModel& stock) const;
    void configNameCell(QVGridColumn& column, const QVStockModel& stock);
    qint64 rowOfEvent(QMouseEvent* event) const;

private:
    void initColor();
    void setupTableView();
    void saveColumnPreference();
    void nameCellMouseMoved(qint64 row, QMouseEvent* event, const QRectF& cellFrame);
    void nameCellClicked(qint64 row, QMouseEvent* event, const QRectF& cellFrame);
    QString ownCellText(const QString& identifier, QVGridColumn& column, const QVStockModel& stock, qint64 row);

    std::unique_ptr<QVBaseMarketListModel> m_model;
    QVTableGrid* m_tableGrid = nullptr;
    std::shared_ptr<QVGridColumnArray> m_arrColumns;
    // The widths the list gave its columns (by identifier) and those it narrowed them to.
    QHash<QString, double> m_naturalWidths, m_fittedWidths;
    QPointer<QMenu> m_headerMenu;
    QPointer<QMenu> m_rowMenu;
    QPointer<TipsWindow> m_tipWindow;
    QPointer<QVBMPSwithVC> m_bmpView;
    QPointer<QVBMPSwithVC> m_usDelayView;
    bool m_needShowBmp = false;
    bool m_needShowUsDelay = false;
    QSize m_currentSize;
    std::optional<QPoint> m_offsetToRestore;
    int m_layoutPasses = 0;
    QDateTime m_appearDate;
    bool m_appeared = false;
    qint64 m_rightClickColumnIdx = kNoColumn;
    bool m_pageReactions = false;
    quint64 m_permissionObserver = 0;
    StockBlock m_openStock;
    StockBlock m_tradeStock;

    QColor m_txtColor, m_yellowColor, m_ascendColor, m_descendColor, m_sameColor, m_asBgColor, m_desBgColor;
    QColor m_oddColor, m_eventColor, m_selTableColor, m_hoverTableColor, m_tableBgColor, m_gridColor;
    QColor m_arrowColor, m_headerBgColor, m_headerTxtColor, m_headerLineColor;
    QIcon m_addImage;
    QString m_delayTipStr;
};

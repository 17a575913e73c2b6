#pragma once

#include "data/security/QVStockItem.h"
#include "models/market/QVBaseMarketListModel.h"
#include "ui/controls/RestartableTimer.h"
#include "ui/table/QVTableView.h"
#include "watchlist/QVFasterOptionalCells.h"
#include "watchlist/model/QVFasterOptionalStockListModel.h"

#include <QHash>
#include <QPointer>
#include <QRegion>
#include <QVariantMap>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QMimeData;
class QVTableHeaderView;
class QVFasterOptionalTable;
class QVFasterOptionalTableModel;

// The compact watchlist list: one watchlist group in a narrow three-column table (name and code
// with an optional intraday thumbnail, last price, change), over the data side of
// QVFasterOptionalStockListModel (rows, quotes, pushes). This side owns the table: row views and
// cells, the selection that settles after 0.15 s, the three-state header sort, the percent /
// amount switch of the change column, paging and the move hot keys, the price blink, the
// thumbnails, the row menu, moves by menu, key and drag, and the remarks. Main thread only.
class QVFasterOptionalStockListBaseVC : public QWidget,
                                        public QVMarketListGrid,
                                        public QVTableViewEventDelegate,
                                        public QVFastOptionalZdfCellViewDelegate {
    Q_OBJECT
public:
    using Row = QVFasterOptionalStockListModel::Row;
    using GroupPtr = QVFasterOptionalStockListModel::GroupPtr;
    using StockPtr = QVFasterOptionalStockListModel::StockPtr;
    using Stocks = QVFasterOptionalStockListModel::Stocks;

    static constexpr int kRowHeight = 50;
    static constexpr int kHeaderHeight = 24;
    static constexpr double kSelectSettleSeconds = 0.15;
    static constexpr int kScrollEndMs = 250;
    static constexpr double kScrollIntoViewSeconds = 0.5;
    static inline const QString kCodeColumn = QStringLiteral("securityCode");
    static inline const QString kPriceColumn = QStringLiteral("lastPrice");
    static inline const QString kZdColumn = QStringLiteral("kColumnID_Zd");
    // What a row drag of this list carries (the watchlist's private in-process drag format).
    static inline const QString kDragSource = QStringLiteral("MyTableCellViewDataType");

    explicit QVFasterOptionalStockListBaseVC(QWidget* parent = nullptr);
    ~QVFasterOptionalStockListBaseVC() override;

    QVFasterOptionalStockListModel& feed() { return *m_feed; }
    QVTableView* tableView() const;
    QVTableHeaderView* headerView() const { return m_header; }

    // ---- Fields
    GroupPtr currentGroup() const { return m_feed->currentGroup(); }
    void setCurrentGroup(const GroupPtr& group) { m_feed->setCurrentGroup(group); }
    const QList<Row>& dataArray() const { return m_feed->dataArray(); }
    qint64 currentStyle() const { return m_feed->currentStyle(); }
    bool showZdfColumn() const { return m_showZdfColumn; }
    bool showBgColor() const { return m_showBgColor; }
    void setShowBgColor(bool on);
    bool showPrePrice() const { return m_showPrePrice; }
    void setShowPrePrice(bool on);
    QString sortKey() const { return m_feed->sortKey(); }
    QString sortAsc() const { return m_feed->sortAsc(); }
    // The first sort descriptor's direction: 1 descending, -1 ascending, 0 none.
    int sortDirection() const { return m_sortDirection; }
    QString clickColumnID() const { return m_clickColumnID; }
    QList<qint64> selectRowIndexSet() const { return m_feed->selectRowIndexSet(); }
    const QVStockItem& selectItem() const { return m_selectItem; }
    bool isSelectSettling() const;
    DelayTimeModel& tableSelTimer() { return *m_tableSelTimer; }
    bool isDragCell() const { return m_isDragCell; }
    const QHash<QString, QPointer<QVOptionChartView>>& thumbnailDict() const { return m_thumbnailDict; }

    // ---- Callbacks (called only while set)
    std::function<void(const StockPtr& stock)> stockListSelectChangedHandle;
    std::function<void(const StockPtr& stock)> stockListDetailsHandle;
    std::function<void(const StockPtr& stock)> stockListDealHanle;
    std::function<void(QVFasterOptionalStockListBaseVC* list)> selectStockChangedBlock;
    std::function<void()> loadDataFinishedBlock;
    std::function<void()> listStyleDidChangedBlock;

    // ---- Data (the feed's)
    void loadLocalStcokData() { m_feed->loadLocalStcokData(); }
    void reloadOptionData() { m_feed->reloadOptionData(); }
    void threeSecondRefresh() { m_feed->threeSecondRefresh(); }
    void BMPManualRefresh() { m_feed->BMPManualRefresh(); }

    // ---- Programmatic selection
    qint64 rowWithStock(const QVStockItem& stock) const;
    void selectStock(const QVStockItem& stock, bool shouldScrollToVisible);
    void deselectAllRow();
    void changeSelectForRow(qint64 row, bool isRemoveFasterOptional);
    Stocks _getSelectStocks() const;
    Stocks getStockArr() const;

    // ---- Selection reports
    // The table's selection became `rows`; `immediate` stands for a notification with user info.
    void tableViewSelectionDidChange(const QList<qint64>& rows, bool immediate = false);
    void _qvTableViewSelectDidEnd();
    StockPtr sendDataToMainWindow();

    // ---- Mouse (the table's events)
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidRightMouseDown(QVTableView* table, QInputEvent* event) override;
    // A single click at a viewport point (the click's row and column decide).
    void clickAt(const QPoint& viewportPos);
    // A right mouse down at a viewport point; answers the menu shown, or null.
    QMenu* rightMouseDownAt(const QPoint& viewportPos);

    // ---- Columns and sorting
    QList<QVariantMap> _getCurrentColumnsInfoes() const;
    QString _getZdColumnId() const;
    void configTableView();
    // A click on the header of a column (the sort cycle, then the indicators).
    void headerClicked(int column);
    void sortDescriptorsDidChange(const QString& descriptorKey);
    void didClickTableColumn(int column);
    void _sortDataArray();
    void _loadSortedData();
    void _recoverDefaultSort();
    void _recoverDefaultSortEvent();

    // ---- The change column and the list style
    void zdCellView(QVFastOptionalZdfCellView* cell, qint64 row) override;
    void zdColumnTypeBtnClick();
    void handleZdSwitchEvent();
    // The list style (0 with thumbnails, 1 without) was switched in the settings.
    void handleListStyleSwitchEvent(qint64 style);
    // The watchlist settings changed the list style, colour blocks or extended-hours prices.
    void displaySettingsChanged();

    // ---- Keys
    qint64 rowsPerPage() const;
    void pageUpTableData();
    void pageDownTableData();
    void hotKeyEventForMoveupOptional();
    void hotKeyEventForMoveDownOptional();

    // ---- Scrolling
    void scrollViewBeginScroll();
    void scrollViewScrollDidEnd();
    bool isScrolling() const { return m_feed->isScrolling(); }
    void setScrollViewContentOffset(qint64 row);

    // ---- Cells and the blink
    QVFastOptionBaseCell* tableViewForColumnRow(int column, qint64 row);
    QVOptionChartView* makeViewWithCode(const QVStockModel& model);
    static QString bfAftOverNightTipsOrValue(const QVStockModel& model, int type);
    static QString _plusOrMinusString(const QString& number, int bitCount);
    void drawRowViewColor(qint64 row, const Row& rowModel);
    QVOptioanalRowView* rowViewAtRow(qint64 row, bool make = true);
    // The delegate painted (row, column) in that frame: kept when the repaint covered it whole.
    void cellPainted(int column, qint64 row, const QRect& frame);
    // The rows of the visible rectangle (cells are built for them when painted).
    QVFastOptionalCodeNameCellView& nameCell() { return m_nameCell; }
    QVFastOptionalLastPriceCellView& priceCell() { return m_priceCell; }
    QVFastOptionalZdfCellView& zdCell() { return m_zdCell; }
    // Puts the thumbnails of the visible rows into their cells (style 0). While scrolling only
    // the charts already made move; the others are made once the scroll ends.
    void layoutThumbnails();
    // Rows laid out without their chart because the list was scrolling (for checks).
    qint64 thumbnailsDeferred() const { return m_thumbnailsDeferred; }

    // ---- Row menu
    QStringList rowMenuItemIds() const;
    QMenu* rightClickMenu();
    bool validateMenuItem(const QString& itemId) const;
    void menuItemClickEvent(const QString& itemId);
    void searchDetailWithIndex(qint64 index);
    void addItemClickAction();
    void deleteStockClickAction();
    void tradeItemClickAction();
    void warningItemClickAction();
    void moveActionWithItemID(const QString& itemId);
    void copyToOtherGroupItemClickAction();
    void moveToOtherGroupItemClickAction();
    void moveOutFromCurrentGroupItemClickAction();
    void remarkStockItemClickAction();
    // Menus are shown here (tests record instead).
    using MenuPopper = std::function<void(QMenu* menu, const QPoint& globalPos)>;
    void setMenuPopper(MenuPopper popper) { m_popper = std::move(popper); }

    // ---- Drag and drop of rows inside the list
    // The payload of a drag of these rows (the drag of this list starts).
    QMimeData* writeRowsWithIndexes(const QList<qint64>& rows);
    // Whether a drop of that data may land here: only this list's own running drag.
    bool validateDrop(const QMimeData* data, const QObject* source) const;
    // A drop at proposed row r (between rows; a drop onto a row lands above it).
    bool acceptDrop(const QMimeData* data, qint64 row, const QObject* source);
    void dragEnded() { m_isDragCell = false; }

    // ---- Remarks
    void _stockRemarkNameNotify(const QString& code);
    // Whether the row's stock has a remark name or, failing that, a remark note.
    static bool haveRemarkInfo(const Row& row);
    // Asks "是否删除备注" and, on 删除, deletes the stock's remark (server and memory).
    void deleteStockRemarkData(const StockPtr& stock);
    // A modal alert with the question icon: 1000 for the first button, 1001 for the second.
    static int runAlertWithTitle(const QString& title, const QString& informTxt, const QString& button1,
                                 const QString& button2);

    // ---- QVMarketListGrid
    qv::marketlist::RowRange rowsInVisibleRect() const override;
    void reloadData() override;
    void reloadVisibleLimited() override;
    void reloadRowLimited(qint64 row) override;
    QList<qint64> selectedRowIndexes() const override;
    void setSelectedRowIndexes(const QList<qint64>& rows) override;
    bool isInVisibleWindow() const override;

    // The window counts as visible for the main window's reports (tests of hidden lists set it).
    void setWindowVisibleProbe(std::function<bool()> probe) { m_windowVisible = std::move(probe); }
    // The clock of the selection settle (the feed's clock is set apart).
    void setClock(DelayTimeModel::Clock clock);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class QVFasterOptionalTable;
    friend class QVFasterOptionalTableModel;
    void tableSelectionChanged();
    void redrawRow(qint64 row);
    void selectTableRows(const QList<qint64>& rows);
    void setupRowView(QVOptioanalRowView& view, int row);
    // What a cell of the list shows, as far as a redraw goes: the cells just filled for (row,
    // column), its frame and the skin. A push draws again only the cells it changed.
    struct ShownCell {
        QString code;
        QRect frame;
        qint64 skin = 0;
        QStringList texts;
        QList<QColor> colors;
        QList<double> numbers;
        bool operator==(const ShownCell&) const = default;
    };
    ShownCell shownCell(int column, qint64 row, const QRect& frame) const;
    QRect cellFrame(int column, qint64 row) const;

    void applyRowChosen(qint64 row, bool chosen);
    void readDisplaySettings();
    void readSkinColors();
    void restoreVisibleSubscriptions();
    void popMenu(QMenu* menu, const QPoint& globalPos);
    static QList<qint64> sortedRows(QList<qint64> rows);

    std::unique_ptr<QVFasterOptionalStockListModel> m_feed;
    QVFasterOptionalTable* m_table = nullptr;
    QVFasterOptionalTableModel* m_model = nullptr;
    QVTableHeaderView* m_header = nullptr;
    bool m_showZdfColumn = true;
    bool m_showBgColor = false;
    bool m_showPrePrice = false;
    int m_sortDirection = 0;
    QString m_clickColumnID;
    QVStockItem m_selectItem;
    std::unique_ptr<DelayTimeModel> m_tableSelTimer;
    bool m_isRemovingColumn = false;
    bool m_isDragCell = false;
    bool m_selectingProgrammatically = false;
    bool m_tearingDown = false;
    int m_shownRowCount = 0;
    QHash<QString, QPointer<QVOptionChartView>> m_thumbnailDict;
    qint64 m_thumbnailsDeferred = 0;
    QVFastOptionalCodeNameCellView m_nameCell;
    QVFastOptionalLastPriceCellView m_priceCell;
    QVFastOptionalZdfCellView m_zdCell;
    // The viewport's region being repainted (empty outside a paint), and what each cell was last
    // painted showing.
    QRegion m_paintRegion;
    QHash<qint64, std::array<std::optional<ShownCell>, 3>> m_shownCells;
    std::unique_ptr<qv::RestartableTimer> m_scrollEnd;
    QPointer<QMenu> m_rightClickMenu;
    QVariantMap m_menuItemInfo;
    MenuPopper m_popper;
    std::function<bool()> m_windowVisible;
    DelayTimeModel::Clock m_clock;
    // Skin colours of the cells and the blink, read when the list is made and at every skin
    // switch (the row views look theirs up by name).
    QColor m_asTexColor, m_desTexColor, m_sameTexColor, m_asBgColor, m_desBgColor, m_sameBgColor, m_secondaryColor,
        m_ascendColor, m_descendColor, m_gradientColor;
};

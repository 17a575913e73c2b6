#pragma once

#include "analysis/model/ipo/QVNewStockAnalyzerColumns.h"
#include "analysis/model/ipo/QVNewStockAnalyzerListData.h"
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"
#include "data/security/QVStockItem.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"
#include "ui/grid/QVTableGrideHeaderViewDelegate.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVStockModel;
class PickerConditionParam;
class QMenu;
class QVTableGrid;
class QVTableViewColumnsManager;
class TipsWindow;

// The result grid of the new-stock analyzer: the past Hong Kong IPOs that pass the page's
// conditions, in the server's order for the sort column the user chose (the rows on screen
// re-sorted locally once their figures arrive). Figures and alert marks are asked for the rows on
// screen only: after each screening answer, at the end of each scroll and on the page's 3-second
// tick while Hong Kong trades (grey market or regular session); while the list is empty the tick
// asks for the screening again. It reports the server's match count and the stock the user
// selects. Result-set mode shows the key columns plus those of the conditions set; full-list mode
// every column in the account's saved order. Owned by the analyzer's middle view.
class QVNewStockAnalyzerListVc : public QWidget,
                                 public QVTableGridDataSource,
                                 public QVTableGridDelegate,
                                 public QVTableGrideHeaderViewDelegate,
                                 public QVTableGridScrollViewDelegate,
                                 public QVNewStockAnalyzerShareInfoDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kGrownSettleMs = 300;

    explicit QVNewStockAnalyzerListVc(QWidget* parent = nullptr);
    ~QVNewStockAnalyzerListVc() override;

    // The first load: reports a count of 0 and sends the first screening (no conditions). The
    // owner sets its callbacks before.
    void loadList();

    using FilteredFinishedBlock = std::function<void(qint64 count)>;
    using SelectStockChangedBlock = std::function<void(const QVStockItem&)>;
    void setFilteredFinishedBlock(FilteredFinishedBlock block) { m_filteredFinishedBlock = std::move(block); }
    void setSelectStockChangedBlock(SelectStockChangedBlock block) { m_selectStockChangedBlock = std::move(block); }

    // 0 result set, 1 full list.
    quint64 pickType() const { return m_pickType; }
    void setPickType(quint64 type) { m_pickType = type; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    void setStockItem(const std::optional<QVStockItem>& stock);

    void conditionsChangedWithParams(const QList<PickerConditionParam>& params, const QStringList& changedIds);
    void threeSecondRefreshEvent();
    void configGridTableView();
    void requestListData();
    void refreshVisibleDetailData();
    void refreshStockWarningSign();
    void selectWithRow(qint64 row);
    // The change mask of "KQVNotificationHqPermissionSwitch": only the Hong Kong bit (1) counts.
    void hqPermissionSwitch(int mask);
    void hqInitSuccess();

    // ---- seams (defaults: the user's permission, the watchlist, Hong Kong's trading hours)
    void setRealTimeRights(std::function<bool()> rights) { m_realTime = std::move(rights); }
    void setWatchlistCheck(std::function<bool(const QString&)> check) { m_inWatchlist = std::move(check); }
    // Whether Hong Kong trades now, in the grey market (true) or the regular session (false).
    void setTradingTimeCheck(std::function<bool(bool preIpo)> check) { m_isTrading = std::move(check); }
    QVNewStockAnalyzerShareInfo& shareInfo();

    // ---- state for the page and checks
    QVTableGrid* tableGrid() const { return m_grid; }
    const QVNewStockAnalyzerListData& data() const { return m_data; }
    const QString& sortKey() const { return m_sortKey; }
    const QString& sortAsc() const { return m_sortAsc; }
    qint64 selectRow() const { return m_selectRow; }
    QStringList columnIdentifiers() const;
    QStringList columnTitles() const;
    QVTableViewColumnsManager& columnManager();
    QMenu* headerMenu() const { return m_headerMenu; }
    QMenu* rightClickMenu() const { return m_rightClickMenu; }
    TipsWindow* tipWindow() const { return m_tipWindow; }
    bool isTipShown() const;
    // The visible rows clipped to the records.
    QVNewStockAnalyzerListData::Range currentScreenVisibleRowRange() const;
    // A cell's text and colour as drawn (colour decided as the cell is asked for).
    qv::GridText cellAt(qint64 column, qint64 row);
    QColor colorOfTone(QVNewStockAnalyzerColumns::Tone tone) const;

    // ---- row actions (public for the menu and tests)
    // Builds the row menu for a stock: 删除自选 or 添加自选, 股票预警 (not for indexes), 交易.
    QMenu* setupRightClickMenuWithFlag(bool inWatchlist, const QVStockItem& stock);
    void addOptionalStockClick();
    void deleteStockClick();
    void tradeClick();
    void warningItemClick();
    void handleClickEventsCallBackColIdxRowIdx(qint64 row);
    // The delay tip over a mark (grid coordinates); an empty text closes it.
    void popTipsWindowWithRect(const QRectF& rectInGrid, const QString& tipsMsg);
    // The name cell's hot spots for a cell frame and a record.
    static QRectF warningMarkRect(const QRectF& cellFrame);
    static QRectF delayMarkRect(const QRectF& cellFrame, bool warningShown);
    void nameCellMouseMoved(qint64 row, const QPointF& pointInGrid, const QRectF& cellFrame);
    bool nameCellClicked(qint64 row, const QPointF& pointInGrid, const QRectF& cellFrame);
    // The header menu item at a position: swaps it with the right-clicked column.
    void columnMenuItemClick(qint64 tag);
    void exchangeColumnsLocationWithStartIndex(qint64 start, qint64 to);

    // ---- answers
    void newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse* response) override;
    void newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(const NewIpoPickResultDetailResponse* response) override;
    void stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* response) override;

    // ---- grid
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    bool tableGridWriteColumnsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*) override { return true; }
    bool tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return true; }
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridWriteRowsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*) override { return true; }
    bool tableGridAcceptDrop(QVTableGrid*, const QMimeData*, qint64, qint64) override { return true; }
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& old, qint64 column) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;
    void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;
    bool gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView* header, qint64 column) override;
    void validateMenuForGridColumn(QMenu* menu, QVGridColumn* column) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A row's stock as the main window and the menus' services take it (with its security type).
    static std::shared_ptr<QVStockModel> stockModelOf(const QVStockItem& item);
    void initDefaultColumns();
    void applySkin();
    void setupMenu();
    void saveColumnsIfFullList();
    // The free width of a list wider than its columns, shared among them (see spreadColumnWidths);
    // what a column is saved with is its width before its share.
    void spreadColumns();
    double savedWidthOf(const QVGridColumn& column) const;
    QVariantList getColumnInfoesForPreference() const;
    std::shared_ptr<QVGridColumn> makeColumn(const QVNewStockAnalyzerColumns::Column& info);
    void sortVisibleData();
    bool realTime() const { return m_realTime ? m_realTime() : false; }
    bool inWatchlist(const QString& code) const { return m_inWatchlist && m_inWatchlist(code); }
    bool isHighlighted(const QVNewStockModel& record) const;
    std::optional<QVStockItem> stockOfRow(qint64 row) const;
    void popOptionalGroupWindowWithStock(const QVStockItem& stock, int type);

    quint64 m_pickType = 0;
    std::optional<QVStockItem> m_stockItem;
    FilteredFinishedBlock m_filteredFinishedBlock;
    SelectStockChangedBlock m_selectStockChangedBlock;
    QVTableGrid* m_grid = nullptr;
    std::shared_ptr<QVGridColumnArray> m_arrColumns;
    QVNewStockAnalyzerListData m_data;
    QList<PickerConditionParam> m_conditions;
    QStringList m_changedViewIds;
    std::unique_ptr<QVNewStockAnalyzerShareInfo> m_shareInfo;
    QString m_sortKey = QStringLiteral("preIpoHighLowLimited");
    QString m_sortAsc = QStringLiteral("DESC");
    qint64 m_selectRow;
    std::optional<QString> m_selctCode; // code of the row last handed on
    bool m_isScrollViewing = false;
    QSize m_currentSize;
    QHash<QString, double> m_spreadBase; // by column identifier: the width before the free width's share
    // A taller list shows rows without figures: they are asked for once the size settles.
    QTimer m_grownTimer;

    std::unique_ptr<QVTableViewColumnsManager> m_columnManager;
    QVNewStockAnalyzerColumns::Columns m_columnInfoes;
    QVNewStockAnalyzerColumns::Columns m_baseColumnInfoes;
    QHash<QString, QVNewStockAnalyzerColumns::Column> m_columnInfoMap;
    qint64 m_rightClickColumnIdx = -1;
    QMenu* m_headerMenu = nullptr;
    QMenu* m_rightClickMenu = nullptr;
    std::optional<QVStockItem> m_menuStock;
    TipsWindow* m_tipWindow = nullptr;

    std::function<bool()> m_realTime;
    std::function<bool(const QString&)> m_inWatchlist;
    std::function<bool(bool)> m_isTrading;
};

#pragma once

#include "analysis/model/ipo/QVIpoCellTexts.h"
#include "analysis/model/ipo/QVIpoListColumns.h"
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"
#include "data/security/QVStockItem.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGrideHeaderViewDelegate.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class TipsWindow;
class QVNewIPOEmptyVc;
class QVNewstockAnalyzeDelegate;
class QVTableGrid;

// The common frame of the IPO subscription tab's grid lists: a title bar, a bordered grid of
// 24-point rows with three frozen columns built from the list's column table, and the empty-state
// view over the grid. A subclass supplies its columns, row count, cell texts and request; the
// base never asks the server for anything. Owned by the subscription tab.
class QVHeaderListBaseVC : public QWidget,
                           public QVTableGridDataSource,
                           public QVTableGridDelegate,
                           public QVNewStockAnalyzerShareInfoDelegate,
                           public QVTableGrideHeaderViewDelegate {
    Q_OBJECT
public:
    // With the grid one point over its bottom edge and a 25-point header, title bar and header
    // take 47 points: the height the subscription tab adds to 24 per recent IPO.
    static constexpr int kTitleBarHeight = 23;
    static constexpr int kRowHeight = 24;
    static constexpr int kFrozenColumns = 3;

    explicit QVHeaderListBaseVC(QWidget* parent = nullptr);
    ~QVHeaderListBaseVC() override;

    using SelectBlock = std::function<void(const QVStockItem&)>;
    void setSelectBlock(SelectBlock block) { m_selectBlock = std::move(block); }

    virtual QList<QVIpoColumnInfo> defaultTableColumns() const { return QVIpoListColumns::recentColumns(); }
    virtual void refreshListData() {}
    // The security of a row, none for a row without one (every row action then does nothing).
    virtual std::optional<QVStockItem> stockItemWithRow(qint64 row) const;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QVTableGrid* tableGrid() const { return m_grid; }
    QVNewIPOEmptyVc* emptyVc() const { return m_emptyVc; }
    void hideEmptyView(bool hide);
    const std::shared_ptr<QVGridColumnArray>& columns() const { return m_columns; }
    // The skin's colours for the frame, grid and header (on creation and after a skin change).
    virtual void applySkin();

    // ---- rows: watchlist, menu and the jump into the analyzer
    // Whether the user's watchlist holds a full security code (default: the watchlist manager).
    void setWatchlistCheck(std::function<bool(const QString&)> check) { m_inWatchlist = std::move(check); }
    bool isInWatchlist(const QString& code) const { return m_inWatchlist && m_inWatchlist(code); }
    void setDelegate(QVNewstockAnalyzeDelegate* delegate) { m_delegate = delegate; }
    QVNewstockAnalyzeDelegate* delegate() const { return m_delegate; }
    // The row menu: 交易, 添加/删除自选, 查看报价, 股票预警, 新股分析 and, for a watched security,
    // 复制至其他分组; every item carries the row. Null for lists without a row menu.
    virtual QMenu* rightClickMenu(bool inWatchlist, qint64 row);
    QMenu* rowMenu() const { return m_rightMenu; }
    const std::optional<QVStockItem>& selItem() const { return m_selItem; }
    // The menu's actions on the security of a row (nothing for a row without one).
    // The fast trade window (both lists: a trade item without effect would only puzzle).
    void tradeAction(qint64 row);
    void ZXAction(qint64 row, bool remove);
    void earlyWarningAction(qint64 row);
    void copyToOtherAction(qint64 row);
    // Asks the analyzer service for the IPO's own parameters; the answer jumps into the analyzer.
    void newStockAction(qint64 row);
    QVNewStockAnalyzerShareInfo& infoHandle();
    void newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse* response) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;

    // ---- header menu: one item per column in the current order; choosing one swaps it with the
    // right-clicked column (the order is not stored)
    void setupTableHeaderMenu();
    QMenu* headerMenu() const { return m_headerMenu; }
    bool gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView* header, qint64 column) override;
    void validateMenuForGridColumn(QMenu* menu, QVGridColumn* column) override;
    void headerMenuClick(qint64 tag);

    // ---- hover tips: one tip window per list, hanging 10 points below the hot rectangle (given
    // in grid coordinates), aligned with its left edge
    void popWindowWithRect(const QRectF& rectInGrid, bool show, const QSizeF& tipSize, const QString& text);
    TipsWindow* tipWindow() const { return m_tipWindow; }
    // Where the tip window goes for a hot rectangle of the grid (screen coordinates).
    QPoint tipTopLeftForRect(const QRectF& rectInGrid) const;
    // Shows the tip under hot when there is a text and the point lies inside, else closes it;
    // answers whether it shows.
    bool updateHoverTip(const QRectF& hot, const QPointF& point, const QString& text, const QSizeF& tipSize);
    // A header tip's size: the text's one-line width + 5 by the given height.
    static QSizeF headerTipSize(const QString& text, double height);
    // The main window's selection and watchlist hot-key target become the security.
    static void sendStockToMainWindow(const QVStockItem& item);
    // Opens a page in the news web window (an empty address opens nothing).
    static void openWebInCommonWebWin(const QString& address, const QString& title);

    // The width a column needs to show a header title whole.
    static double titleWidth(const QVTableGridHeaderCell& header, const QString& title);

    // The colour of a text tone in the current skin.
    static QColor colorOfTone(QVIpoTextTone tone);

    // ---- grid data source
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;

protected:
    // Builds the grid columns from defaultTableColumns (called by subclasses once constructed).
    void configTableGrid();
    // The figures and dates of the rows are whole: a column still at the width the list gave it
    // widens to its widest one (a column the user resized keeps its width). Keeps the selection;
    // true when a column widened.
    bool fitColumnsToRows();
    // The width the name column needs for its longest name whole beside the marks its cell
    // draws (0 when it needs no more or its cell draws no marks).
    double nameColumnFit(QVGridColumn& column, int rows);
    virtual int rowCount() const = 0;
    virtual QVIpoCellText cellText(const QString& identifier, int row) const = 0;
    QString identifierOf(qint64 column) const;
    virtual bool hasRowMenu() const { return false; }
    // The grid row under a mouse event; NotFound outside the rows.
    qint64 rowOfEvent(QMouseEvent* event) const;
    virtual qint64 frozenColumns() const { return kFrozenColumns; }
    // The cells of a column (default: the grid's plain cells); the base sets their alignment.
    virtual std::unique_ptr<QVTableGridCell> makeDataCell(const QString& identifier);
    virtual std::unique_ptr<QVTableGridHeaderCell> makeHeaderCell(const QString& identifier);
    // Sets a shared column cell up for one row just before it draws that row's value.
    virtual void prepareCell(QVTableGridCell* cell, const QString& identifier, int row)
    {
        Q_UNUSED(cell);
        Q_UNUSED(identifier);
        Q_UNUSED(row);
    }
    // A click on a row (the grid has selected it); none by default.
    virtual void didClickRow(qint64 row) { Q_UNUSED(row); }
    void callSelectBlock(const QVStockItem& item) const
    {
        if (m_selectBlock)
            m_selectBlock(item);
    }
    // A row clicked: the main window follows the security (auxiliary windows, watchlist keys),
    // then the select callback hears it.
    void selectStock(const QVStockItem& item);

    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_title;
    QVTableGrid* m_grid = nullptr;
    QVNewIPOEmptyVc* m_emptyVc = nullptr;
    std::shared_ptr<QVGridColumnArray> m_columns;
    QHash<QString, double> m_givenWidths; // by identifier: the width the list last gave a column
    SelectBlock m_selectBlock;
    std::function<bool(const QString&)> m_inWatchlist;
    QVNewstockAnalyzeDelegate* m_delegate = nullptr;
    QMenu* m_rightMenu = nullptr;
    std::optional<QVStockItem> m_selItem;
    std::unique_ptr<QVNewStockAnalyzerShareInfo> m_infoHandle;
    TipsWindow* m_tipWindow = nullptr;
    QRectF m_tipHotRect;  // grid coordinates of the hot spot whose tip shows
    QMenu* m_headerMenu = nullptr;
    qint64 m_rightClickTag = -1;
};

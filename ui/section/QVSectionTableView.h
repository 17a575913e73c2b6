#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVSectionScrollView.h"
#include "ui/section/QVSectionTableColumn.h"
#include "ui/section/QVSectionTableRowView.h"
#include "ui/section/QVSectionTableViewDatasource.h"
#include "ui/section/QVSectionTableViewDelegate.h"
#include "models/section/QVSectionIndexPath.h"
#include "ui/section/model/QVSectionTableViewSection.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <set>
#include <utility>
#include <vector>

class QMimeData;
class QVSectionTableContentView;
class QVSetionTableHeaderView;

// A table whose rows are grouped in sections, all sharing one set of columns: a 25-point
// column header strip that follows the rows horizontally, and below it the row area. Each
// section may have a header view from the data source; in style 1 the header of the section at
// the top stays pinned there until the next section's header pushes it up. Only the rows in
// view exist as row views, recycled through per-identifier pools, so thousands of rows scroll
// smoothly. Columns can be resized at their header's right edge and reordered by dragging their
// header; the selected row can be dragged out with the delegate's consent. The owner feeds it
// through a data source and hears of clicks, selection and scrolling through a delegate.
// Keyboard (with selection allowed): Up/Down move the selected row across sections; Page
// Up/Down and Home/End scroll.
class QVSectionTableView : public QWidget, public QVSectionScrollViewDelegate, public QVSectionTableRowViewDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 25;
    static constexpr const char* kColumnDataType = "com.qvzq.QVTableColumnDataType";
    static constexpr const char* kRowDataType = "com.qvzq.QVTableRowDataType";
    static constexpr const char* kRowReuseIdentifier = "QVSectionTableRowView";

    explicit QVSectionTableView(int style = 0, QWidget* parent = nullptr);
    ~QVSectionTableView() override;

    int style() const { return m_style; }

    // ---- Columns ----
    const QList<QVSectionTableColumnPtr>& tableColumns() const { return m_columns; }
    const QList<QVSectionTableColumnPtr>& getTableColumns() const { return m_columns; }
    void addTableColumn(QVSectionTableColumnPtr column);
    void removeTableColumn(const QVSectionTableColumnPtr& column);
    void removeAllTableColumns();
    int numberOfColumns() const { return int(m_columns.size()); }
    // The column's title; past the columns a capital letter (0 gives A).
    QString headerStrForColumnIdx(int index) const;
    QRectF rectOfColumn(int index) const;
    QList<int> visibleColumnIndexs() const;
    QList<QVSectionTableColumnPtr> visibleColumns() const;
    // First and last visible column (last < first when none).
    std::pair<int, int> visibleColumnRange() const;
    // Changes a column's width by a distance within its bounds, then lays the strip and the
    // visible rows out again at once.
    void resizeColumnWithIndex(int index, double distance);

    // ---- Owner ----
    void setDataSource(QVSectionTableViewDatasource* dataSource);
    QVSectionTableViewDatasource* dataSource() const { return m_dataSource.get(); }
    void setDelegate(QVSectionTableViewDelegate* delegate) { m_delegate = delegate; }
    QVSectionTableViewDelegate* delegate() const { return m_delegate.get(); }

    // ---- Settings ----
    void setRowHeight(double height) { m_rowHeight = height; }
    double rowHeight() const { return m_rowHeight; }
    void setBgColor(const QColor& color);
    const QColor& bgColor() const { return m_bgColor; }
    void setGridColor(const QColor& color) { m_gridColor = color; repaintRows(); }
    const QColor& gridColor() const { return m_gridColor; }
    void setSelectedColor(const QColor& color) { m_selectedColor = color; repaintRows(); }
    const QColor& selectedColor() const { return m_selectedColor; }
    void setHoverLineColor(const QColor& color) { m_hoverLineColor = color; }
    const QColor& hoverLineColor() const { return m_hoverLineColor; }
    void setHoverStyle(unsigned style) { m_hoverStyle = style; }
    unsigned hoverStyle() const { return m_hoverStyle; }
    void setAllowSelect(bool on) { m_allowSelect = on; }
    bool allowSelect() const { return m_allowSelect; }
    void setScrollBarColor(const QColor& color);
    const QColor& scrollBarColor() const { return m_scrollBarColor; }
    void setShouldScroll(bool on) { m_shouldScroll = on; }
    bool shouldScroll() const { return m_shouldScroll; }
    void setScrollEnable(bool on);
    bool scrollEnable() const { return m_scrollEnable; }
    void setHiddenVertiScroller(bool hidden);
    bool hiddenVertiScroller() const { return m_hiddenVertiScroller; }
    void setHiddenHoriScroller(bool hidden);
    bool hiddenHoriScroller() const { return m_hiddenHoriScroller; }
    void setQvIdentifier(const QString& id) { m_qvIdentifier = id; }
    const QString& qvIdentifier() const { return m_qvIdentifier; }

    // ---- Selection ----
    // Selects a row (an invalid path unselects without telling the delegate).
    void setSelRowIndexPath(const QVSectionIndexPath& path);
    const QVSectionIndexPath& selRowIndexPath() const { return m_selRowIndexPath; }
    void cancelSelRowWithIndexPath(const QVSectionIndexPath& path);
    void setSelectedColumnIndexes(const std::set<int>& columns) { m_selectedColumnIndexes = columns; }
    const std::set<int>& selectedColumnIndexes() const { return m_selectedColumnIndexes; }

    // ---- Data ----
    // Sums the column widths, rebuilds the sections and re-places the visible rows.
    void reloadData();
    // Redraws the column header strip.
    void reloadHeaderView();
    int numberOfSections() const { return int(m_sectionInfo.size()); }
    int numberOfRowsInSection(int section) const;
    const std::vector<std::unique_ptr<QVSectionTableViewSection>>& sectionInfo() const { return m_sectionInfo; }
    QSizeF contentSize() const { return m_contentSize; }

    // ---- Geometry (content coordinates) ----
    QRectF rectForHeaderOfSection(int section) const;
    QRectF rectForSection(int section) const;
    QRectF rectForRowAtIndexPath(const QVSectionIndexPath& path) const;
    QList<int> indexesOfSectionsInRect(const QRectF& rect) const;
    QList<QVSectionIndexPath> indexPathsForRowsInRect(const QRectF& rect) const;
    QList<QVSectionIndexPath> indexPathsForVisibleRows() const { return m_visibleRows.keys(); }
    QVSectionTableRowView* rowViewForRowAtIndexPath(const QVSectionIndexPath& path) const;
    const std::set<int>& visibleSectionHeaders() const { return m_placedHeaders; }
    // The part of the content / of the header strip in view.
    QRect visibleContentRect() const;
    QRect visibleHeaderRect() const;

    // ---- Reuse ----
    // A pooled row view of that identifier (prepared for reuse), or null.
    QVSectionTableRowView* dequeueReusableRowWithIdentifier(const QString& identifier);
    // Row views the table made itself so far.
    int rowViewsCreated() const { return m_rowViewsCreated; }
    // How many numbers the visible rows cut in their last paint (see qv::fitNumber).
    int elidedNumbersInLastPaint() const;

    // ---- Scrolling ----
    bool isScrolling() const;
    QPoint contentOffset() const;
    void scrollToPoint(const QPoint& point);
    void scrollToLeft();
    void scrollToRight();
    void scrollToTop();
    void scrollToBottom();
    // Puts the row's top at the vertical middle of the table (the position does not matter).
    void scrollToIndexPath(const QVSectionIndexPath& path, int position = 0);
    // The offset scrollToIndexPath asks for.
    QPoint offsetForIndexPath(const QVSectionIndexPath& path) const;
    QVSectionScrollView* contentScrollView() const { return m_rowArea; }
    QVSectionScrollView* headerScrollView() const { return m_headerArea; }
    QVSetionTableHeaderView* columnHeaderView() const { return m_headerView; }
    QVSectionTableContentView* contentView() const { return m_contentView; }

    // ---- What row views ask ----
    QColor backgroundColorForColumn(int column, const QVSectionIndexPath& path);
    QColor borderColorForIndexPath(const QVSectionIndexPath& path);
    QVariant objectValueForColumn(int column, const QVSectionIndexPath& path);
    bool shouldSelectWithIndexPath(const QVSectionIndexPath& path);

    // ---- Dragging ----
    // The drag payloads (a versioned stream of the selected columns / the selected row).
    QMimeData* mimeDataForSelectedColumns() const;
    QMimeData* mimeDataForSelectedRow() const;
    // The dragged column indexes in a payload; empty for a payload without readable column data.
    static std::set<int> columnsFromMimeData(const QMimeData* data);
    // The column under a point of the table over the header strip; -1 elsewhere.
    int dropColumnForPoint(const QPoint& tablePoint) const;
    // Hover over the table during a drag: true when the columns may drop there.
    bool validateColumnDrop(const QMimeData* data, const QPoint& tablePoint);
    // A drop: moves the columns (putting them back when the data source refuses).
    bool performColumnDrop(const QMimeData* data, const QPoint& tablePoint);
    void cleanDraggingEnd();
    void dragColumnsWithEvent(QMouseEvent* event);
    // Starts a drag of the selected row from a press in the row area; true when one started.
    bool dragRowWithPoint(const QPoint& contentPoint);

    // ---- Row view reports ----
    void rowViewDidClick(QVSectionTableRowView* row, const QVSectionIndexPath& path) override;
    void rowViewDidDoubleClick(QVSectionTableRowView* row, const QVSectionIndexPath& path) override;
    void rowViewDidRightMouseClick(QVSectionTableRowView* row, const QVSectionIndexPath& path, QMouseEvent* event) override;
    void rowViewDidClickCellWithColumnIdx(int column, const QVSectionIndexPath& path) override;

    // ---- Scroll view reports ----
    void scrollViewBeginScroll(QVSectionScrollView* scrollView) override;
    void scrollViewDidScroll(QVSectionScrollView* scrollView) override;
    void scrollViewScrollDidEnd(QVSectionScrollView* scrollView) override;
    bool scrollViewShouldScroll(QVSectionScrollView* scrollView, QWheelEvent* event) override;

    QSize sizeHint() const override { return {600, 400}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void layoutUI();
    void layoutContentView();
    bool preLayoutContentView();
    void updateSectionInfo();
    void dropSectionInfo();
    void layoutSectionHeaders();
    void layoutRows(bool replaceAll);
    void repaintRows();
    QSize rowAreaVisibleSize() const;
    void recomputeContentWidth();
    void restoreSelectionAfterReload(const QVSectionIndexPath& former, const QString& formerName);
    bool pathExists(const QVSectionIndexPath& path) const;
    void rememberSelectedRowName();
    QVSectionIndexPath neighbourRow(const QVSectionIndexPath& from, int step) const;
    void scrollRowIntoView(const QVSectionIndexPath& path);
    void setRowAreaOffset(const QPoint& offset);

    int m_style;
    QList<QVSectionTableColumnPtr> m_columns;
    qv::WeakDelegate<QVSectionTableViewDatasource> m_dataSource;
    qv::WeakDelegate<QVSectionTableViewDelegate> m_delegate;
    double m_rowHeight = 0.0;
    QColor m_bgColor, m_gridColor, m_selectedColor, m_hoverLineColor, m_scrollBarColor;
    unsigned m_hoverStyle = 0;
    bool m_allowSelect = false;
    QVSectionIndexPath m_selRowIndexPath;
    QString m_selRowName; // the owner's name of the selected row, when it names rows
    std::set<int> m_selectedColumnIndexes{0};
    bool m_shouldScroll = true;
    bool m_scrollEnable = true;
    bool m_hiddenVertiScroller = false;
    bool m_hiddenHoriScroller = false;
    QString m_qvIdentifier;

    QVSectionScrollView* m_headerArea = nullptr;
    QVSetionTableHeaderView* m_headerView = nullptr;
    QVSectionScrollView* m_rowArea = nullptr;
    QVSectionTableContentView* m_contentView = nullptr;

    std::vector<std::unique_ptr<QVSectionTableViewSection>> m_sectionInfo;
    bool m_sectionsBuilt = false;
    QHash<QVSectionIndexPath, QVSectionTableRowView*> m_visibleRows;
    QHash<QString, QList<QVSectionTableRowView*>> m_reusePool;
    std::set<int> m_placedHeaders;
    QSizeF m_contentSize;
    double m_contentWidth = 0.0;
    double m_contentHeight = 0.0;
    QSize m_lastRowAreaSize;
    int m_lastColumnCount = -1;
    QSize m_lastSize;
    int m_rowViewsCreated = 0;
    bool m_syncingX = false;
};

#pragma once

#include <map>

#include "core/base/QVNotificationCenter.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridGeometry.h"
#include "ui/grid/QVTableGridRedrawTimer.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVScrollView.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <QPixmap>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DelayTimeModel;
class QDrag;
class QMimeData;
class QTimer;
class QVTableGridContentView;
class QVBaseView;
class QVTableGridHeaderView;

// The spreadsheet-like grid behind the program's live lists (market lists, order and account
// lists, screeners). It draws every visible cell itself from its data source at draw time, keeps
// a title strip in step with the scrolled cells, keeps the first columns frozen at the left edge
// while the others scroll beneath them, asks its owner per cell for background and blink colours,
// highlights the row under the pointer, and folds its owners' frequent redraw requests (market
// pushes) into at most one redraw per 0.4 s.
//
// The grid is the content scroll view itself (a QVScrollView with the kit's scrollers, its own
// scroll delegate); its parts: the content view (the self-painted viewport: cells, hover, drop
// marks, clicks), the header view (titles, sort arrows, column resizing) and the column cells.
// Geometry lives in one qv::TableGridGeometry that all of them answer through. The owner keeps
// the column array (shared) and acts as data source and delegate, both held weakly when they are
// QObjects. Main thread only.
class QVTableGrid : public QVScrollView, private QVScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 NotFound = qv::kGridNotFound;
    static inline const QString kDidChangeSelectionNotification = QStringLiteral("QVTableGridDidChangeSelectionNotification");
    static inline const QString kDidMoveColumnsNotification = QStringLiteral("QVTableGridDidMoveColumnsNotification");
    static inline const QString kDidMoveRowsNotification = QStringLiteral("QVTableGridDidMoveRowsNotification");
    static constexpr double kTitleRowHeight = 25.0;

    explicit QVTableGrid(QWidget* parent = nullptr, bool customedHeader = false);
    ~QVTableGrid() override;

    // ---- Owners ----
    QVTableGridDataSource* dataSource() const;
    void setDataSource(QVTableGridDataSource* dataSource);
    QVTableGridDelegate* delegate() const;
    // Moves the selection and move notifications' subscriptions to the new delegate.
    void setDelegate(QVTableGridDelegate* delegate);
    QVTableGridScrollViewDelegate* scrollViewDelegate() const;
    void setScrollViewDelegate(QVTableGridScrollViewDelegate* delegate);

    // ---- Columns and counts ----
    const std::shared_ptr<QVGridColumnArray>& gridColumns() const { return m_columns; }
    // Keeps the array itself (shared with the owner); does not reload.
    void setGridColumns(std::shared_ptr<QVGridColumnArray> columns);
    qint64 numberOfRows() const { return m_numberOfRows; }
    qint64 numberOfColumns() const { return m_numberOfColumns; }
    qint64 numberOfFreezedColumns() const { return m_numberOfFreezedColumns; }
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);

    // ---- Selection ----
    const qv::IndexSet& selectedRowIndexes() const { return m_selectedRows; }
    // Equal content changes nothing; the delegate may refuse or substitute the set.
    void setSelectedRowIndexes(const qv::IndexSet& rows);
    const qv::IndexSet& selectedColumnIndexes() const { return m_selectedColumns; }
    void setSelectedColumnIndexes(const qv::IndexSet& columns);
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allow) { m_allowsMultipleSelection = allow; }
    const QList<QVSortDescriptor>& sortDescriptors() const { return m_sortDescriptors; }
    void setSortDescriptors(const QList<QVSortDescriptor>& descriptors) { m_sortDescriptors = descriptors; }
    qint64 stickyColumnEdge() const { return m_stickyColumnEdge; }
    void setStickyColumnEdge(qint64 edge) { m_stickyColumnEdge = edge; }
    qint64 stickyRowEdge() const { return m_stickyRowEdge; }
    void setStickyRowEdge(qint64 edge) { m_stickyRowEdge = edge; }
    bool shouldOverrideModifiers() const { return m_shouldOverrideModifiers; }
    void setShouldOverrideModifiers(bool value) { m_shouldOverrideModifiers = value; }

    // ---- Look ----
    bool allowHoverState() const { return m_allowHoverState; }
    void setAllowHoverState(bool allow) { m_allowHoverState = allow; }
    // 0: the hovered row tinted at 10 %; any other value: a one-point line under it.
    qint64 hoverStateType() const { return m_hoverStateType; }
    void setHoverStateType(qint64 type) { m_hoverStateType = type; }
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor& color) { m_hoverColor = color; }
    QColor selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor& color) { m_selectedColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color) { m_gridColor = color; }
    // The colours drawn: the owner's, else the skin's grid colours (in both skins).
    QColor effectiveBackgroundColor() const;
    QColor effectiveHoverColor() const;
    QColor effectiveSelectedColor() const;
    QColor effectiveGridColor() const;

    bool isCustomedHeaderStyle() const { return m_customedHeaderStyle; }
    void setIsCustomedHeaderStyle(bool custom);
    double customHeaderHeight() const { return m_customHeaderHeight; }
    void setCustomHeaderHeight(double height);
    // The owner's strip above the titles (custom header style only; null otherwise).
    QVBaseView* customColumeHeader() const { return m_customHeader; }
    double tableGridColumeHeaderHeight() const { return m_customHeaderHeight + m_titleRowHeight; }
    // Height of the title strip (kTitleRowHeight unless an owner sets its own).
    double titleRowHeight() const { return m_titleRowHeight; }
    void setTitleRowHeight(double height);

    bool scrollEnable() const { return scrollEnabled(); }
    void setScrollEnable(bool enable) { setScrollEnabled(enable); }
    // A grid without frozen columns may let a scroll copy what stays in view and draw only what
    // comes into it (owners whose cells do not depend on the scroll position).
    bool copiesOnScroll() const { return m_copiesOnScroll; }
    void setCopiesOnScroll(bool copies) { m_copiesOnScroll = copies; }
    bool forbidLimitedReloadToDraw() const { return m_forbidLimitedReloadToDraw; }
    void setForbidLimitedReloadToDraw(bool forbid) { m_forbidLimitedReloadToDraw = forbid; }
    std::function<void()> abnormalScrollBlock() const { return m_abnormalScrollBlock; }
    void setAbnormalScrollBlock(std::function<void()> block) { m_abnormalScrollBlock = std::move(block); }

    // The delay model of the redraw throttle (created on first use); an owner may share its own.
    DelayTimeModel* delayModel();
    void setDelayModel(DelayTimeModel* model);
    // Replaces the throttle's clock and timer (tests).
    void setRedrawTimer(std::unique_ptr<qv::GridRedrawTimer> timer);

    // ---- Parts ----
    QVTableGridHeaderView* columnHeaderView() const { return m_headerView; }
    // The row header strip has no width and is not built.
    QVTableGridHeaderView* rowHeaderView() const { return nullptr; }
    QVTableGridContentView* contentView() const { return m_contentView; }
    QVScrollView* contentScrollView() { return this; }
    // The grid's own cell: the fallback for mouse tracking and the cell used for editing.
    QVTableGridCell* cell() const { return m_cell.get(); }

    // ---- Reload and redraw ----
    // Clears both selections, rereads the counts and redraws; nothing while there are no columns.
    void reloadData();
    // Rereads the row count and resizes the content.
    void noteNumberOfRowsChanged();
    // Columns were added after the existing ones, which keep their widths, rows and cells: the
    // content grows and only the new columns are drawn (a grid whose items run down its columns
    // gains one as items arrive). Anything else changed falls back to a full reread and redraw.
    void noteColumnsAppended();
    // Redraw everything at the next paint.
    void reloadVisibleGridData();
    // Redraws at once, or once at the end of the current interval (a guaranteed trailing draw).
    void reloadVisibleLimited(double interval = 0.4);
    // The same throttle for some rows only: the rows gathered until the draw are repainted (a
    // refresh pass for their cells) and nothing else, unless a full redraw is pending as well.
    void reloadRowsLimited(const qv::IndexSet& rows, double interval = 0.4);
    // The same for some columns only (grids whose items run down the columns).
    void reloadColumnsLimited(const qv::IndexSet& columns, double interval = 0.4);
    // The same for some cells only: the rows given for each column.
    void reloadCellsLimited(const std::map<qint64, qv::IndexSet>& rowsOfColumns, double interval = 0.4);
    // Run just before each limited redraw draws, so that an owner can lay out what it will show
    // (add columns, scroll) once per redraw rather than once per request.
    void setBeforeLimitedDrawBlock(std::function<void()> block) { m_beforeLimitedDraw = std::move(block); }
    bool qvIsDrawing() const;
    // How many numbers the last paint of the cells had to cut (see qv::fitNumber): 0 is the norm.
    int elidedNumbersInLastPaint() const;

    // ---- Geometry (grid coordinates: y from the top of the grid, titles included) ----
    QRectF rectOfColumn(qint64 column) const;
    QRectF rectOfRow(qint64 row) const;
    QRectF frameOfCellAtColumn(qint64 column, qint64 row) const;
    QRectF headerRectOfColumn(qint64 column) const;
    QRectF headerRectOfRow(qint64 row) const;
    QRectF headerRectOfCorner() const;
    qint64 columnAtPoint(const QPointF& point) const;
    qint64 rowAtPoint(const QPointF& point) const;
    qv::GridRowRun rowsInRect(const QRectF& rect) const;
    QRectF visibleRect() const;
    double heightForRow(qint64 row) const;
    // Content coordinates <-> grid coordinates.
    QPointF contentToGrid(const QPointF& p) const;
    QPointF gridToContent(const QPointF& p) const;

    // ---- Scrolling (contentOffset, setContentOffset, scrollToTop and scrollToBottom of the
    // scroll view) ----
    QSizeF contentSize() const { return m_geometry.viewSize(); }
    void scrollRowToVisible(qint64 row);
    void scrollColumnToVisible(qint64 column);
    void scrollRowToVisibleCenter(qint64 row);
    void scrollColumnToVisibleCenter(qint64 column);
    // rect in content coordinates.
    void scrollToArea(const QRectF& rect, bool animate);
    // The title strip's horizontal offset; moving it moves the content with it.
    double headerOffsetX() const { return m_scroll.headerX; }
    void setHeaderOffsetX(double x);

    // Interactive column width (the header view calls it while a border is dragged).
    void resizeColumnWithIndex(qint64 column, double distance);

    // ---- Services of the content and header views ----
    const qv::TableGridGeometry& gridGeometry() const { return m_geometry; }
    const qv::GridDrawRange& drawRange() const { return m_drawRange; }
    void calculateDrawRange();
    QString headerStringForColumn(qint64 column);
    QString headerStringForRow(qint64 row);
    QVTableGridCell* dataCellForColumn(qint64 column, qint64 row);
    QVariant objectValueForColumn(qint64 column, qint64 row);
    QColor backgroundColorForColumn(qint64 column, qint64 row);
    QColor blinkBgColorForColumn(qint64 column, qint64 row);
    void setObjectValueForColumn(const QVariant& value, qint64 column, qint64 row);
    bool dividedRowSelection();
    double widthForColumn(qint64 column) const;
    bool canEditCellAtColumn(qint64 column, qint64 row);
    void mouseHoverEnterRow(qint64 row, qint64 column);
    void mouseHoverExitRow(qint64 row, qint64 column);
    // The cell that tracks the mouse in a column: its data cell, else the grid's own cell.
    QVTableGridCell* trackingCellForColumn(qint64 column) const;
    // A press in the content (event position in content-view coordinates): the cell may take it,
    // else the delegate hears of a click or double click.
    void contentMouseDown(QMouseEvent* event, int clickCount);
    void contentRightMouseDown(QMouseEvent* event);
    // The pointer moved over the cells or the titles (position in grid coordinates).
    void gridMouseMoved(QMouseEvent* event, const QPointF& gridPoint);
    // A click on a title ended (mouse-up; position in grid coordinates).
    void headerMouseUp(QMouseEvent* event, const QPointF& gridPoint, int clickCount);
    // A title click: puts the column's sort descriptor first in sortDescriptors (flipping it when
    // it already was first; each column's descriptor at most once), then tells the delegate with
    // the previous list. The grid sorts nothing itself.
    void sortedTableGridForColumn(qint64 column);

    // ---- Keys (each answers whether it took the key; a move that cannot happen does not, and the
    // key then goes on to the parent widget) ----
    bool moveUp();
    bool moveDown();
    bool moveLeft();
    bool moveRight();
    bool moveUpAndModifySelection();
    bool moveDownAndModifySelection();
    bool moveLeftAndModifySelection();
    bool moveRightAndModifySelection();
    bool insertTab();
    bool insertBacktab();
    // Selects every row and column, whatever allowsMultipleSelection says.
    bool selectAll();
    bool deleteBackward();
    // Typing: starts editing the selected cell with the text when the owners allow it.
    bool insertText(const QString& text);

    // ---- Drag and drop (the MIME formats of the grid's own column and row drags) ----
    static inline const QString kColumnDataType = QStringLiteral("com.qvzq.QVTableGridColumnDataType");
    static inline const QString kRowDataType = QStringLiteral("com.qvzq.QVTableGridRowDataType");
    // The formats accepted from outside, besides the grid's own two.
    void registerForDraggedTypes(const QStringList& types);
    QStringList registeredDraggedTypes() const { return m_draggedTypes; }
    // Starts a column drag of the selected columns (the header view calls it after a 5-point move)
    // or a row drag of the selected rows (the content view); false when the owner refused.
    bool dragColumnsWithEvent(QMouseEvent* event);
    bool dragRowsWithEvent(QMouseEvent* event);
    // Runs a prepared drag; the default is QDrag::exec. Tests replace it.
    using DragRunner = std::function<Qt::DropAction(QDrag& drag)>;
    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }
    QPixmap imageForSelectedColumns();
    QPixmap imageForSelectedRows();
    // Drop places for a point in content coordinates: the index before which the drop lands
    // (the count: after the last one); not-found off the columns or rows.
    qint64 dropColumnForPoint(const QPointF& contentPoint) const;
    qint64 dropRowForPoint(const QPointF& contentPoint) const;
    // The destination side (the content view forwards Qt's drag events here; points in content
    // coordinates, source: the drag's source object, null for other applications).
    // Whether a drag carries anything the grid could take: its own valid payload, or a
    // registered format from outside.
    bool canTakeDragData(const QMimeData* data, QObject* source) const;
    Qt::DropAction draggingEntered(const QMimeData* data, const QPointF& contentPoint, QObject* source);
    Qt::DropAction draggingUpdated(const QMimeData* data, const QPointF& contentPoint, QObject* source);
    void draggingExited();
    void draggingEnded();
    bool prepareForDragOperation() { return true; }
    bool performDragOperation(const QMimeData* data, const QPointF& contentPoint, QObject* source);
    void concludeDragOperation();
    // The payload of an own drag: the index set written with QDataStream. Reading answers nothing
    // for anything malformed, empty, unordered or not below limit.
    static QByteArray encodeIndexes(const qv::IndexSet& indexes);
    static std::optional<qv::IndexSet> decodeIndexes(const QByteArray& payload, qint64 limit);
    // Logs the missing value method once per grid.
    void warnMissingObjectValueOnce();

signals:
    // Each limited redraw that drew (tests and benchmarks count them).
    void limitedRedrawDrawn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool copiesViewportUnderScrollers() const override { return copyingScroll(); }
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutUI();
    void updateHeaderFrame();
    void calculateDrawContent();
    void noteRowGeometryChanged();
    void relayoutContent();
    void updateScrollBars();
    void contentViewDidScroll(qv::GridScrollSource source);
    bool copyingScroll() const;
    void reDisplay();
    void postSelectionChanged();
    void subscribeDelegate();
    // Where a cell must be to be seen: scrolled to without animation.
    void scrollCellToVisible(qint64 column, qint64 row);
    // The own drag a payload belongs to; nothing for data that is not from this grid.
    enum class OwnDrag { None, Columns, Rows, Refused };
    OwnDrag ownDragKind(const QMimeData* data, QObject* source) const;
    Qt::DropAction validateForeignDrop(const QMimeData* data, const QPointF& contentPoint);
    bool startDrag(QMimeData* data, const QPixmap& image, const QRectF& imageRect, QMouseEvent* event);
    qv::GridRedrawTimer& redrawTimer();

    // The content scroll view's reports, passed on to the grid's scroll delegate.
    void scrollViewBeginScroll(QVScrollView* scrollView) override;
    void scrollViewDidScroll(QVScrollView* scrollView) override;
    void scrollViewScrollDidEnd(QVScrollView* scrollView) override;

    qv::WeakDelegate<QVTableGridDataSource> m_dataSource;
    qv::WeakDelegate<QVTableGridDelegate> m_delegate;
    qv::WeakDelegate<QVTableGridScrollViewDelegate> m_scrollDelegate;
    std::vector<QVNotificationCenter::Token> m_delegateTokens;

    std::shared_ptr<QVGridColumnArray> m_columns;
    qint64 m_numberOfRows = 0;
    qint64 m_numberOfColumns = 0;
    qint64 m_numberOfFreezedColumns = 0;
    double m_rowHeight = 24.0;
    bool m_variableRowHeights = false;

    qv::IndexSet m_selectedRows;
    qv::IndexSet m_selectedColumns{0};
    bool m_allowsMultipleSelection = true;
    QList<QVSortDescriptor> m_sortDescriptors;
    qint64 m_stickyColumnEdge = 0;
    qint64 m_stickyRowEdge = 3;
    bool m_shouldOverrideModifiers = false;

    bool m_allowHoverState = false;
    qint64 m_hoverStateType = 0;
    QColor m_hoverColor, m_selectedColor, m_backgroundColor, m_gridColor;
    bool m_customedHeaderStyle = false;
    double m_customHeaderHeight = 0;
    bool m_forbidLimitedReloadToDraw = false;
    std::function<void()> m_abnormalScrollBlock;

    QVTableGridContentView* m_contentView = nullptr;
    QVTableGridHeaderView* m_headerView = nullptr;
    QVBaseView* m_customHeader = nullptr;
    QWidget* m_scrollerCap = nullptr; // keeps the vertical scroller below the title strip
    std::unique_ptr<QVTableGridCell> m_cell;

    qv::TableGridGeometry m_geometry;
    qv::GridDrawRange m_drawRange;
    qv::GridScrollOffsets m_scroll;
    QSize m_currentSize;
    bool m_inScrollSync = false;

    std::unique_ptr<qv::GridRedrawTimer> m_redrawTimer;
    void scheduleLimitedDraw(double interval);
    bool m_pendingFullDraw = false;
    qv::IndexSet m_pendingRows;
    qv::IndexSet m_pendingColumns;
    std::map<qint64, qv::IndexSet> m_pendingCells;
    std::function<void()> m_beforeLimitedDraw;
    double m_titleRowHeight = kTitleRowHeight;
    bool m_copiesOnScroll = false;
    qv::DelayModelRedrawTimer* m_delayModelTimer = nullptr; // m_redrawTimer when it is the default
    bool m_warnedMissingValue = false;

    QStringList m_draggedTypes;
    DragRunner m_dragRunner;
};

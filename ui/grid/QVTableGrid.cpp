/*
 * Runs a scrolling table whose counts, values and colours come from a data source and whose
 * selection, row heights and column resizing are settled with a delegate. calculateDrawContent
 * reads the counts, m_geometry turns them and the column widths into rectangles, and the content
 * and header views are told from here what to draw again. Changed heights or widths end in
 * relayoutContent, while scrolling ends in contentViewDidScroll, which keeps titles and content at
 * matching offsets. Frequent data updates go through the limited reload methods, which gather
 * dirty rows, columns and cells until reDisplay draws them. After the owner's counts change,
 * calculateDrawContent or a matching note method has to run, because a plain redraw keeps the
 * stored counts.
 */
#include "ui/grid/QVTableGrid.h"

#include "core/base/QVLogging.h"
#include "data/push/DelayTimeModel.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/grid/QVTableGridContentView.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/grid/QVTableGridTheme.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVThemeColor.h"

#include <QHash>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

// The order matters: the content view becomes the viewport first, and the title strip and scroller
// cap must exist before layoutUI, which uses both without a null check.
QVTableGrid::QVTableGrid(QWidget* parent, bool customedHeader)
    : QVScrollView(parent), m_columns(std::make_shared<QVGridColumnArray>()), m_cell(std::make_unique<QVTableGridCell>(QString()))
{
    setFocusPolicy(Qt::StrongFocus);
    // The qualified call is needed because the grid has its own setDelegate for table delegates.
    // Registering itself here is what brings scroll events to scrollViewBeginScroll and its two
    // companions, which pass them on.
    QVScrollView::setDelegate(static_cast<QVScrollViewDelegate*>(this));
    m_contentView = new QVTableGridContentView(this);
    setViewport(m_contentView);
    // Without tracking, Qt reports mouse moves only while a button is held down, so nothing could
    // follow a hovering pointer.
    m_contentView->setMouseTracking(true);
    m_headerView = new QVTableGridHeaderView(this, 0);
    // The vertical scroller starts below the title strip; the strip covers the space above it.
    m_scrollerCap = new QWidget;
    addScrollBarWidget(m_scrollerCap, Qt::AlignTop);
    // Columns wider than the grid: the sideways scroll bar stays drawn below the rows (it shows
    // only then), so that the column under the right edge reads as scrolled out, not as a shorter
    // figure. An owner may still ask for the overlay style.
    if (QVScroller* sideways = horizontalScroller())
        sideways->setScrollerStyle(QVScroller::Legacy);

    m_customedHeaderStyle = customedHeader;
    if (customedHeader) {
        m_customHeaderHeight = 25.0;
        m_customHeader = new QVBaseView(this);
        m_customHeader->resize(100, 100);
    }

    auto defaultTimer = std::make_unique<qv::DelayModelRedrawTimer>(this);
    // m_delayModelTimer is a non-owning view of the timer that m_redrawTimer owns. It is taken
    // before the move, which leaves defaultTimer empty.
    m_delayModelTimer = defaultTimer.get();
    m_redrawTimer = std::move(defaultTimer);
    layoutUI();
    // Colours left to the skin are read at draw time: a switch only has to draw everything again.
    qv::followTheme(this, [this] { reloadVisibleGridData(); });
}

QVTableGrid::~QVTableGrid()
{
    // The observers' closures capture this, so they must be gone before the grid is.
    for (auto token : m_delegateTokens)
        QVNotificationCenter::defaultCenter().removeObserver(token);
}

// ---- Owners ----

QVTableGridDataSource* QVTableGrid::dataSource() const
{
    return m_dataSource.get();
}

void QVTableGrid::setDataSource(QVTableGridDataSource* dataSource)
{
    m_dataSource.set(dataSource);
}

QVTableGridDelegate* QVTableGrid::delegate() const
{
    return m_delegate.get();
}

// Old subscriptions are removed before new ones are made; otherwise a second delegate would hear
// of each change twice. A null delegate leaves the grid with no subscriptions.
void QVTableGrid::setDelegate(QVTableGridDelegate* delegate)
{
    auto& center = QVNotificationCenter::defaultCenter();
    for (auto token : m_delegateTokens)
        center.removeObserver(token);
    m_delegateTokens.clear();
    m_delegate.set(delegate);
    if (delegate)
        subscribeDelegate();
}

// The closures look the delegate up at delivery instead of capturing it, so a later notification
// reaches the delegate of that moment, or none.
void QVTableGrid::subscribeDelegate()
{
    auto& center = QVNotificationCenter::defaultCenter();
    m_delegateTokens.push_back(center.addObserver(this, kDidChangeSelectionNotification, [this](const QVNotification& n) {
        if (auto* d = delegate())
            d->tableGridDidChangeSelection(n);
    }, this));
    m_delegateTokens.push_back(center.addObserver(this, kDidMoveColumnsNotification, [this](const QVNotification& n) {
        if (auto* d = delegate())
            d->tableGridDidMoveColumns(n);
    }, this));
    m_delegateTokens.push_back(center.addObserver(this, kDidMoveRowsNotification, [this](const QVNotification& n) {
        if (auto* d = delegate())
            d->tableGridDidMoveRows(n);
    }, this));
}

QVTableGridScrollViewDelegate* QVTableGrid::scrollViewDelegate() const
{
    return m_scrollDelegate.get();
}

void QVTableGrid::setScrollViewDelegate(QVTableGridScrollViewDelegate* delegate)
{
    m_scrollDelegate.set(delegate);
}

void QVTableGrid::scrollViewBeginScroll(QVScrollView*)
{
    if (auto* d = scrollViewDelegate())
        d->gridTableScrollViewBeginScroll(this, this);
}

void QVTableGrid::scrollViewDidScroll(QVScrollView*)
{
    if (auto* d = scrollViewDelegate())
        d->gridTableScrollViewDidScroll(this, this);
}

void QVTableGrid::scrollViewScrollDidEnd(QVScrollView*)
{
    if (auto* d = scrollViewDelegate())
        d->gridTableScrollViewScrollDidEnd(this, this);
}

// ---- Columns, counts, selection ----

void QVTableGrid::setGridColumns(std::shared_ptr<QVGridColumnArray> columns)
{
    // A null array becomes an empty one, so the rest of the class can dereference m_columns
    // unchecked. Single entries may still be null and are tested wherever they are used. Nothing
    // is laid out here; the new widths count from the next calculateDrawRange.
    m_columns = columns ? std::move(columns) : std::make_shared<QVGridColumnArray>();
    for (const auto& column : *m_columns)
        if (column && column->headerCell())
            column->headerCell()->setMyControlView(m_headerView);
}

// The height also serves as the fallback for rows to which the delegate gives no height of their
// own, so it matters with variable heights too.
void QVTableGrid::setRowHeight(double height)
{
    m_rowHeight = height;
    noteRowGeometryChanged();
}

// The delegate may refuse the set or replace it, and what it returns is stored. The early return
// compares the requested set, not the replaced one: if the delegate cuts {1, 2} down to {1},
// asking for {1, 2} again passes the test and is announced again.
void QVTableGrid::setSelectedRowIndexes(const qv::IndexSet& rows)
{
    if (rows == m_selectedRows)
        return;
    qv::IndexSet stored = rows;
    if (auto* d = delegate()) {
        if (!d->tableGridShouldSelectRowsAtIndexPath(this, rows))
            return;
        stored = d->tableGridWillSelectRowsAtIndexPath(this, rows);
    }
    m_selectedRows = std::move(stored);
    m_contentView->update();
    postSelectionChanged();
}

// Unlike with rows, the delegate is not asked whether the change may happen, only what to store,
// and the titles are drawn again as well.
void QVTableGrid::setSelectedColumnIndexes(const qv::IndexSet& columns)
{
    // Every call is a new set: stored and announced even when equal to the current one.
    qv::IndexSet stored = columns;
    if (auto* d = delegate())
        stored = d->tableGridWillSelectColumnsAtIndexPath(this, columns);
    m_selectedColumns = std::move(stored);
    m_contentView->update();
    m_headerView->update();
    postSelectionChanged();
}

void QVTableGrid::postSelectionChanged()
{
    QVNotificationCenter::defaultCenter().postNotification(kDidChangeSelectionNotification, this);
}

// ---- Look ----

void QVTableGrid::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    m_contentView->update();
}

// An invalid m_backgroundColor stands for the skin's colour, so setting an invalid QColor returns
// the grid to the skin. The hover, selection and grid line colours below follow the same rule.
QColor QVTableGrid::effectiveBackgroundColor() const
{
    return m_backgroundColor.isValid() ? m_backgroundColor : qv::gridThemeColor(qv::GridThemeRole::GridBackground);
}

QColor QVTableGrid::effectiveHoverColor() const
{
    return m_hoverColor.isValid() ? m_hoverColor : qv::gridThemeColor(qv::GridThemeRole::Hover);
}

QColor QVTableGrid::effectiveSelectedColor() const
{
    return m_selectedColor.isValid() ? m_selectedColor : qv::gridThemeColor(qv::GridThemeRole::Selection);
}

QColor QVTableGrid::effectiveGridColor() const
{
    return m_gridColor.isValid() ? m_gridColor : qv::gridThemeColor(qv::GridThemeRole::GridLine);
}

void QVTableGrid::setIsCustomedHeaderStyle(bool custom)
{
    if (custom == m_customedHeaderStyle)
        return;
    m_customedHeaderStyle = custom;
    if (custom) {
        if (!m_customHeader) {
            m_customHeader = new QVBaseView(this);
            m_customHeader->resize(100, 100);
        }
        m_customHeader->show();
    } else {
        // The widget is hidden, not deleted, so a later switch back shows the same header again.
        // Its height drops to 0 so that the title strip moves up to the top edge.
        if (m_customHeader)
            m_customHeader->hide();
        m_customHeaderHeight = 0;
    }
    layoutUI();
}

void QVTableGrid::setTitleRowHeight(double height)
{
    m_titleRowHeight = std::max(0.0, height);
    layoutUI();
}

void QVTableGrid::setCustomHeaderHeight(double height)
{
    // A height counts only while the custom style is on; otherwise 0 is stored whatever was asked.
    // The style therefore has to be set before the height.
    m_customHeaderHeight = m_customedHeaderStyle ? std::max(0.0, height) : 0.0;
    layoutUI();
}

// Null when the installed timer is of another kind, since only a DelayModelRedrawTimer holds a
// model.
DelayTimeModel* QVTableGrid::delayModel()
{
    return m_delayModelTimer ? m_delayModelTimer->delayModel() : nullptr;
}

void QVTableGrid::setDelayModel(DelayTimeModel* model)
{
    // A timer of another kind cannot hold a model, so setting one replaces that timer.
    if (!m_delayModelTimer) {
        auto timer = std::make_unique<qv::DelayModelRedrawTimer>(this);
        m_delayModelTimer = timer.get();
        m_redrawTimer = std::move(timer);
    }
    m_delayModelTimer->setDelayModel(model);
}

void QVTableGrid::setRedrawTimer(std::unique_ptr<qv::GridRedrawTimer> timer)
{
    // Ignoring null keeps m_redrawTimer filled at all times, which redrawTimer relies on when it
    // dereferences it.
    if (!timer)
        return;
    // The old timer's waiting draw is called off. Rows, columns and cells already gathered stay
    // pending and go out with the next limited draw.
    m_redrawTimer->cancel();
    m_redrawTimer = std::move(timer);
    // The cast gives null for other kinds of timer, which is how delayModel and setDelayModel tell
    // them apart.
    m_delayModelTimer = dynamic_cast<qv::DelayModelRedrawTimer*>(m_redrawTimer.get());
}

qv::GridRedrawTimer& QVTableGrid::redrawTimer()
{
    return *m_redrawTimer;
}

// ---- Layout ----

void QVTableGrid::layoutUI()
{
    const double hh = tableGridColumeHeaderHeight();
    setViewportMargins(0, int(std::lround(hh)), 0, 0);
    // The cap gets the same rounded height as the viewport's top margin, so the rows and the
    // vertical scroller start at the same pixel.
    m_scrollerCap->setFixedHeight(int(std::lround(hh)));
    updateHeaderFrame();
}

void QVTableGrid::updateHeaderFrame()
{
    // The title strip spans the content and the vertical scroller beside it.
    const int w = width();
    m_headerView->setGeometry(0, int(std::lround(m_customHeaderHeight)), w, int(std::lround(m_titleRowHeight)));
    // Above the parts it overlaps (the vertical scroller's column). Raising repaints the whole
    // strip, and the scroll area raises its scroller strips when it lays them out (the
    // document grows with every new column): the strip is raised only when a widget stacked
    // above it overlaps it.
    const QObjectList& siblings = children();
    const QRect strip = m_headerView->geometry();
    // Qt keeps child widgets in stacking order, so only those after the strip can cover it. With
    // the strip at index 2 of 5 children, 3 and 4 are checked. If the strip is not found, indexOf
    // gives -1, i starts at 0 and the loop does not run. raise reorders this very list, which is
    // why the loop stops right after it.
    for (qsizetype i = siblings.indexOf(m_headerView) + 1; i > 0 && i < siblings.size(); ++i) {
        const auto* widget = siblings[i]->isWidgetType() ? static_cast<QWidget*>(siblings[i]) : nullptr;
        if (widget && !widget->isWindow() && widget->geometry().intersects(strip)) {
            m_headerView->raise();
            break;
        }
    }
    if (m_customHeader && m_customedHeaderStyle)
        m_customHeader->setGeometry(0, 0, w, int(std::lround(m_customHeaderHeight)));
}

// Reads all counts again and lays everything out through noteNumberOfRowsChanged. Without a data
// source the column count comes from the column array, and there are no rows.
void QVTableGrid::calculateDrawContent()
{
    QVTableGridDataSource* ds = dataSource();
    qint64 columns = ds ? ds->numberOfColumnsInTableGrid(this) : qint64(m_columns->size());
    qint64 frozen = ds ? ds->numberOfFreezedColumnsInTableGrid(this) : 0;
    // Stored before the frozen count because it is that count's upper bound: with 3 columns, a
    // request for 5 frozen ones becomes 3. Raising a negative count to 0 also keeps the bounds of
    // the clamp in order.
    m_numberOfColumns = std::max<qint64>(0, columns);
    // More frozen columns than columns would ask for columns that do not exist.
    m_numberOfFreezedColumns = std::clamp<qint64>(frozen, 0, m_numberOfColumns);
    noteNumberOfRowsChanged();
}

void QVTableGrid::noteNumberOfRowsChanged()
{
    QVTableGridDataSource* ds = dataSource();
    m_numberOfRows = ds ? std::max<qint64>(0, ds->numberOfRowsInTableGrid(this)) : 0;
    QVTableGridDelegate* d = delegate();
    // Row 0 is the probe for the whole table: a height for it means that each row may have its
    // own, none means that all rows share m_rowHeight. The delegate is asked even when there are
    // no rows, so it must cope with row 0 of an empty table.
    m_variableRowHeights = d && d->tableGridHeightOfRow(this, 0).has_value();
    noteRowGeometryChanged();
}

// A cheaper path for columns added at the right end, which draws only the new area. The caller
// vouches that the columns before kept their widths and contents, as only the counts are compared
// here.
void QVTableGrid::noteColumnsAppended()
{
    QVTableGridDataSource* ds = dataSource();
    const qint64 before = m_numberOfColumns;
    const qint64 columns = ds ? ds->numberOfColumnsInTableGrid(this) : qint64(m_columns->size());
    const qint64 frozen = ds ? ds->numberOfFreezedColumnsInTableGrid(this) : 0;
    const qint64 rows = ds ? std::max<qint64>(0, ds->numberOfRowsInTableGrid(this)) : 0;
    // Without a higher column count, or with other frozen columns or rows, cells already on screen
    // may have changed or moved, so everything is counted and drawn again.
    if (columns <= before || frozen != m_numberOfFreezedColumns || rows != m_numberOfRows) {
        calculateDrawContent();
        reloadVisibleGridData();
        return;
    }
    m_numberOfColumns = columns;
    calculateDrawRange();
    m_geometry.setViewSize(m_geometry.contentSizeFor(viewport()->size()));
    updateScrollBars();
    // Run a second time because updateScrollBars may have clamped the scroll offset, on which the
    // clip depends.
    calculateDrawRange();
    updateHeaderFrame();
    // What lay to the right of the old last column was background: only that strip changes.
    const double left = before > 0 ? m_geometry.rectOfColumn(before).left() : 0.0;
    // With the first new column at 300.5 in the content and an offset of 120, x is 180 and the
    // strip runs from there to the right edge. Rounding down includes the pixel that the border
    // shares with the old last column. If the new columns lie wholly out of view, the intersection
    // is empty and nothing is drawn.
    const int x = int(std::floor(left - contentOffset().x()));
    const QRect strip = QRect(x, 0, m_contentView->width() - x, m_contentView->height()).intersected(m_contentView->rect());
    if (!strip.isEmpty())
        m_contentView->update(strip);
    // The same for the titles: those of the columns before keep their places.
    const int hx = int(std::floor(left - headerOffsetX()));
    const QRect titles = QRect(hx, 0, m_headerView->width() - hx, m_headerView->height()).intersected(m_headerView->rect());
    if (!titles.isEmpty())
        m_headerView->update(titles);
}

void QVTableGrid::noteRowGeometryChanged()
{
    // Left empty for uniform rows, so the geometry gets the one height alone.
    qv::TableGridGeometry::HeightFn heights;
    if (m_variableRowHeights) {
        // The delegate is looked up on each call, so a row without its own height, or a delegate
        // that has gone, falls back to m_rowHeight.
        heights = [this](qint64 row) {
            if (auto* d = delegate())
                if (auto h = d->tableGridHeightOfRow(this, row))
                    return *h;
            return m_rowHeight;
        };
    }
    m_geometry.setRows(m_numberOfRows, m_rowHeight, std::move(heights));
    relayoutContent();
}

void QVTableGrid::relayoutContent()
{
    // The range is computed twice on purpose. The first pass gives the geometry its column widths,
    // from which the content size and then the scroll ranges follow. Setting those may clamp the
    // offset, so the second pass takes the clip again from the final one.
    calculateDrawRange();
    const QSizeF visible = viewport()->size();
    m_geometry.setViewSize(m_geometry.contentSizeFor(visible));
    updateScrollBars();
    calculateDrawRange();
    updateHeaderFrame();
    m_contentView->update();
    m_headerView->update();
}

void QVTableGrid::updateScrollBars()
{
    // The scroll view measures its ranges and clamps its offset against the document.
    const QSizeF content = m_geometry.viewSize();
    // Rounded up so that the last fraction of a row or column can still be scrolled into view: a
    // height of 300.4 gives a document of 301.
    setDocumentSize(QSize(int(std::ceil(content.width())), int(std::ceil(content.height()))));
    // One step moves by about a row, and by at least 1, as a step of 0 would not scroll at all.
    verticalScrollBar()->setSingleStep(std::max(1, int(std::lround(m_rowHeight))));
}

void QVTableGrid::calculateDrawRange()
{
    std::vector<double> widths;
    widths.reserve(m_columns->size());
    // A null column still gets an entry, so that index i in widths stays column i.
    for (const auto& column : *m_columns)
        widths.push_back(column ? column->currentWidth() : 60.0);
    m_geometry.setColumns(std::move(widths), m_numberOfColumns, m_numberOfFreezedColumns, [this](qint64 column) {
        auto* ds = dataSource();
        return ds ? ds->tableGridSetWidthForColumn(this, column) : 60.0;
    });
    // The clip is the visible window in content coordinates. The scroll-to-visible methods start
    // from it, so it has to be refreshed after each change of offset or viewport size.
    m_geometry.setClip(QRectF(QPointF(contentOffset()), QSizeF(viewport()->size())));
    m_drawRange = m_geometry.drawRange();
    for (size_t i = 0; i < m_columns->size(); ++i)
        if (const auto& column = (*m_columns)[i])
            column->setColFrame(m_geometry.colFrame(qint64(i)));
}

void QVTableGrid::resizeEvent(QResizeEvent* event)
{
    QVScrollView::resizeEvent(event);
    updateHeaderFrame();
    // Only a size not seen before makes the grid ask its data source for the counts again.
    if (event->size() != m_currentSize) {
        m_currentSize = event->size();
        layoutUI();
        calculateDrawContent();
        reloadVisibleGridData();
    }
}

bool QVTableGrid::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The viewport can change size while the grid does not, for instance when a scroll bar
        // appears or the top margin changes, so resizeEvent alone would miss it.
        relayoutContent();
        return false;
    // Returning false lets Qt deliver the event to the viewport widget itself. A Qt scroll area
    // would otherwise route painting and mouse events to the grid's own handlers.
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        // The content view handles these itself.
        return false;
    default:
        // Wheel events go to the scroll view, which may refuse them.
        return QVScrollView::viewportEvent(event);
    }
}

int QVTableGrid::elidedNumbersInLastPaint() const
{
    return qv::elidedNumbersInLastPaint(this);
}

void QVTableGrid::paintEvent(QPaintEvent*)
{
    // Only the corner between the scrollers is the grid's own area.
    QPainter painter(this);
    painter.fillRect(rect(), effectiveBackgroundColor());
}

// ---- Reload and redraw ----

void QVTableGrid::reloadData()
{
    if (m_columns->empty())
        return;
    // An owner that names its rows keeps the selected rows selected where they are now.
    QVTableGridDataSource* ds = dataSource();
    std::vector<QString> selectedKeys;
    bool named = ds && !m_selectedRows.empty();
    for (qint64 row : m_selectedRows) {
        // A row outside the known range ends the collecting but keeps the keys found so far,
        // whereas a row without a key gives up on names altogether.
        if (!named || row < 0 || row >= m_numberOfRows)
            break;
        if (auto key = ds->tableGridKeyForRow(this, row))
            selectedKeys.push_back(*key);
        else
            named = false;
    }
    // With no keys to go by, row numbers could point at other rows after the reload, so the
    // selection is dropped instead.
    if (!named || selectedKeys.empty()) {
        setSelectedRowIndexes({});
        setSelectedColumnIndexes({});
        calculateDrawContent();
        reloadVisibleGridData();
        return;
    }
    calculateDrawContent();
    // One pass over all rows builds the lookup, so each selected key is then found without another
    // search. With keys A and B selected and the rows now C, A, D, the new selection is row 1, and
    // B drops out.
    QHash<QString, qint64> rowOfKey;
    ds = dataSource();
    for (qint64 row = 0; ds && row < m_numberOfRows; ++row)
        if (auto key = ds->tableGridKeyForRow(this, row); key && !rowOfKey.contains(*key))
            rowOfKey.insert(*key, row); // the first row of a key wins
    qv::IndexSet rows;
    for (const QString& key : selectedKeys)
        if (const auto it = rowOfKey.constFind(key); it != rowOfKey.constEnd())
            rows.insert(*it);
    qv::IndexSet columns;
    for (qint64 column : m_selectedColumns)
        if (column >= 0 && column < m_numberOfColumns)
            columns.insert(column);
    // Set after the counts are refreshed, because the row numbers belong to the new data. The
    // delegate is asked here as for any other selection and may refuse or change it.
    setSelectedRowIndexes(rows);
    if (rows.empty())
        columns.clear();
    // Compared first because setSelectedColumnIndexes announces even an equal set.
    if (columns != m_selectedColumns)
        setSelectedColumnIndexes(columns);
    reloadVisibleGridData();
}

// Only asks for a redraw at the next paint; counts and geometry stay as they are. The last call
// covers the grid's own area beside the two views.
void QVTableGrid::reloadVisibleGridData()
{
    m_headerView->update();
    m_contentView->update();
    update();
}

void QVTableGrid::reloadVisibleLimited(double interval)
{
    // The flag outranks any gathered rows, columns or cells: the next limited draw covers the
    // whole view.
    m_pendingFullDraw = true;
    scheduleLimitedDraw(interval);
}

void QVTableGrid::reloadRowsLimited(const qv::IndexSet& rows, double interval)
{
    // An empty set must not reach the scheduler, since reDisplay takes "nothing gathered" as a
    // request for a full draw. The column and cell versions return early for the same reason.
    if (rows.empty())
        return;
    m_pendingRows.insert(rows.begin(), rows.end());
    scheduleLimitedDraw(interval);
}

void QVTableGrid::reloadColumnsLimited(const qv::IndexSet& columns, double interval)
{
    if (columns.empty())
        return;
    m_pendingColumns.insert(columns.begin(), columns.end());
    scheduleLimitedDraw(interval);
}

void QVTableGrid::reloadCellsLimited(const std::map<qint64, qv::IndexSet>& rowsOfColumns, double interval)
{
    bool any = false;
    for (const auto& [column, rows] : rowsOfColumns) {
        if (rows.empty())
            continue;
        // Calls add up until the next draw: rows {1, 3} and then {3, 4} of one column leave {1, 3,
        // 4} pending.
        m_pendingCells[column].insert(rows.begin(), rows.end());
        any = true;
    }
    if (any)
        scheduleLimitedDraw(interval);
}

void QVTableGrid::scheduleLimitedDraw(double interval)
{
    qv::GridRedrawTimer& timer = redrawTimer();
    const QDateTime now = timer.now();
    // Milliseconds become seconds, the unit of interval: 250 ms since the last draw gives 0.25.
    const double elapsed = double(timer.lastDraw().msecsTo(now)) / 1000.0;
    const qv::GridReloadDecision decision = qv::decideLimitedReload(elapsed, interval, timer.isDelaying());
    if (decision.drawNow) {
        // This draw takes everything gathered so far. A waiting one left in place would find
        // nothing pending and draw the full view for no change.
        if (timer.isDelaying())
            timer.cancel();
        reDisplay();
        timer.setLastDraw(now);
        return;
    }
    // When the decision is neither to draw nor to schedule, the request simply stays in the
    // pending sets for a later draw.
    if (decision.scheduleTrailing) {
        // The guarded pointer turns the callback into a no-op if it runs after the grid is
        // destroyed.
        QPointer<QVTableGrid> self(this);
        timer.begin(decision.delay, [self] {
            if (!self)
                return;
            self->redrawTimer().setLastDraw(self->redrawTimer().now());
            self->reDisplay();
        });
    }
}

void QVTableGrid::reDisplay()
{
    if (m_beforeLimitedDraw && !m_forbidLimitedReloadToDraw)
        m_beforeLimitedDraw();
    const bool full = m_pendingFullDraw || (m_pendingRows.empty() && m_pendingColumns.empty() && m_pendingCells.empty());
    // The sets are taken and emptied before any painting, so requests that arrive during the draw
    // gather for the next one. The explicit clear is needed because a moved-from container may
    // still hold something.
    const qv::IndexSet rows = std::move(m_pendingRows);
    const qv::IndexSet columns = std::move(m_pendingColumns);
    const std::map<qint64, qv::IndexSet> cells = std::move(m_pendingCells);
    m_pendingRows.clear();
    m_pendingColumns.clear();
    m_pendingCells.clear();
    m_pendingFullDraw = false;
    // While drawing is forbidden, the gathered requests are dropped, not kept, and
    // limitedRedrawDrawn is not emitted. An owner that lifts the ban has to ask for a reload
    // itself.
    if (m_forbidLimitedReloadToDraw)
        return;
    if (full) {
        m_contentView->qvDisplayView();
        // Drawn now, not at the next pass (unless a paint is already running).
        if (isVisible() && !m_contentView->paintingActive())
            m_contentView->repaint();
    } else {
        // The three calls give the areas of the dirty rows, columns and cells, painted as one
        // region so that overlaps are drawn once. An empty region paints nothing, but the signal
        // still goes out.
        QRegion region = m_contentView->qvDisplayRows(rows);
        region += m_contentView->qvDisplayColumns(columns);
        region += m_contentView->qvDisplayCells(cells);
        if (!region.isEmpty() && isVisible() && !m_contentView->paintingActive())
            m_contentView->repaint(region);
    }
    emit limitedRedrawDrawn();
}

bool QVTableGrid::qvIsDrawing() const
{
    return m_contentView->qvIsDrawing();
}

// ---- Geometry ----

QPointF QVTableGrid::contentToGrid(const QPointF& p) const
{
    // With an offset of 480 and a viewport that starts 50 below the grid's top, content y 500 is
    // at grid y 70.
    return p - QPointF(contentOffset()) + QPointF(viewport()->pos());
}

QPointF QVTableGrid::gridToContent(const QPointF& p) const
{
    return p - QPointF(viewport()->pos()) + QPointF(contentOffset());
}

QRectF QVTableGrid::rectOfColumn(qint64 column) const
{
    const QRectF r = m_geometry.rectOfColumn(column);
    if (r.isNull())
        return {};
    const double x = contentToGrid(r.topLeft()).x();
    // The rectangle covers the title as well as the cells. In the custom style it starts below the
    // custom header, so only the title row's own height is added.
    double h = (m_customedHeaderStyle ? m_titleRowHeight : tableGridColumeHeaderHeight()) + r.height();
    h = std::min(h, double(height()));
    return QRectF(x, m_customHeaderHeight, r.width(), h);
}

QRectF QVTableGrid::rectOfRow(qint64 row) const
{
    const QRectF r = m_geometry.rectOfRow(row);
    if (r.isNull())
        return {};
    return QRectF(0, contentToGrid(r.topLeft()).y(), r.width(), r.height());
}

QRectF QVTableGrid::frameOfCellAtColumn(qint64 column, qint64 row) const
{
    const QRectF r = m_geometry.frameOfCell(column, row);
    if (r.isNull())
        return {};
    return QRectF(contentToGrid(r.topLeft()), r.size());
}

QRectF QVTableGrid::headerRectOfColumn(qint64 column) const
{
    QRectF r = m_headerView->headerRectOfColumn(column);
    if (r.isNull())
        return {};
    // The header view answers in unscrolled coordinates: with headerX at 100, a column at 240
    // appears at 140, then moves by the strip's place in the grid.
    r.translate(-m_scroll.headerX, 0);
    return r.translated(m_headerView->pos());
}

QRectF QVTableGrid::headerRectOfRow(qint64 row) const
{
    // The row strip has no width: its rectangles sit at the left edge below the titles.
    QRectF r = m_geometry.rectOfColumn(row);
    if (r.isNull())
        return {};
    r.setHeight(m_titleRowHeight);
    r.setWidth(0);
    return r.translated(0, tableGridColumeHeaderHeight() - m_scroll.rowHeaderY);
}

QRectF QVTableGrid::headerRectOfCorner() const
{
    return QRectF(0, 0, 0, tableGridColumeHeaderHeight());
}

// Takes a point in grid coordinates. A hit on a title counts too, because rectOfColumn includes
// it. Where rectangles overlap, the lower column index wins.
qint64 QVTableGrid::columnAtPoint(const QPointF& point) const
{
    for (qint64 c = 0; c < m_numberOfColumns; ++c)
        if (qv::gridRectContains(rectOfColumn(c), point))
            return c;
    return NotFound;
}

qint64 QVTableGrid::rowAtPoint(const QPointF& point) const
{
    const QPointF p = gridToContent(point);
    // Only y is converted to content coordinates; x stays the grid's own, so sideways scrolling
    // does not affect which row is hit.
    return m_geometry.rowAtPoint(QPointF(point.x(), p.y()));
}

qv::GridRowRun QVTableGrid::rowsInRect(const QRectF& rect) const
{
    // The vertical part of gridToContent as a single shift: offset 480 and viewport top 50 give
    // 430, so grid y 70 becomes content y 500.
    const double dy = contentOffset().y() - viewport()->pos().y();
    return m_geometry.rowsInRect(rect.translated(0, dy));
}

QRectF QVTableGrid::visibleRect() const
{
    return QRectF(viewport()->geometry());
}

double QVTableGrid::heightForRow(qint64 row) const
{
    return m_geometry.heightForRow(row);
}

// ---- Scrolling ----

namespace {
// Scroll offsets are whole pixels, so computed positions are rounded to the nearest one.
QPoint whole(const QPointF& p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}
} // namespace

void QVTableGrid::scrollRowToVisible(qint64 row)
{
    if (row < 0 || row >= m_numberOfRows)
        return;
    setContentOffset(whole(qv::gridScrollToVisible(m_geometry.clip(), m_geometry.rectOfRow(row))));
}

void QVTableGrid::scrollColumnToVisible(qint64 column)
{
    if (column < 0 || column >= qint64(m_columns->size()))
        return;
    setContentOffset(whole(qv::gridScrollToVisible(m_geometry.clip(), m_geometry.rectOfColumn(column))));
}

void QVTableGrid::scrollRowToVisibleCenter(qint64 row)
{
    if (row < 0 || row >= m_numberOfRows)
        return;
    const QRectF v = m_geometry.clip();
    const QRectF r = m_geometry.rectOfRow(row);
    // Only the vertical offset changes; v.x() keeps the sideways position. The column version
    // below does the reverse.
    setContentOffset(whole(QPointF(v.x(), qv::gridCentreOffset(v.y(), v.height(), r.y(), r.height()))));
}

void QVTableGrid::scrollColumnToVisibleCenter(qint64 column)
{
    if (column < 0 || column >= qint64(m_columns->size()))
        return;
    const QRectF v = m_geometry.clip();
    const QRectF r = m_geometry.rectOfColumn(column);
    setContentOffset(whole(QPointF(qv::gridCentreOffset(v.x(), v.width(), r.x(), r.width()), v.y())));
}

void QVTableGrid::scrollToArea(const QRectF& rect, bool animate)
{
    // rect is in content coordinates, like the clip. The target is fixed here, before the
    // animation starts, and does not follow later layout changes.
    const QPointF target = qv::gridScrollToVisible(m_geometry.clip(), rect);
    if (!animate) {
        setContentOffset(whole(target));
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(200);
    animation->setStartValue(QPointF(contentOffset()));
    animation->setEndValue(target);
    // Each step is an ordinary offset change, so titles and delegates follow the animation as they
    // would a manual scroll.
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setContentOffset(whole(v.toPointF())); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void QVTableGrid::setHeaderOffsetX(double x)
{
    // The titles can move only as far as the content: a document of 900 in a viewport of 600
    // limits the offset to 300. If the content is narrower than the viewport, the upper bound
    // becomes 0 instead of going negative.
    m_scroll.headerX = std::clamp(x, 0.0, std::max(0.0, double(documentSize().width() - viewport()->width())));
    contentViewDidScroll(qv::GridScrollSource::ColumnHeader);
}

void QVTableGrid::scrollContentsBy(int dx, int dy)
{
    // Every offset change passes here: the scroll view moves its scrollers to the new offset.
    // The content view is drawn again whole after every scroll (frozen columns stay put), so the
    // scroll view's copy of its pixels would be thrown away: a content view without updates (and
    // without children) is not copied; turning updates back on asks for the full draw.
    const bool copyless = m_contentView->updatesEnabled() && m_contentView->children().isEmpty() && !copyingScroll();
    if (copyless)
        m_contentView->setUpdatesEnabled(false);
    QVScrollView::scrollContentsBy(dx, dy);
    if (copyless)
        m_contentView->setUpdatesEnabled(true);
    contentViewDidScroll(qv::GridScrollSource::Content);
}

// Copied pixels are right only if they all move by the scroll distance. Frozen columns stay in
// place, so they rule it out, and so do hover display and an open editor.
bool QVTableGrid::copyingScroll() const
{
    return m_copiesOnScroll && m_numberOfFreezedColumns == 0 && !m_allowHoverState && !m_contentView->isEditing();
}

// Brings the offsets into line after a scroll; source tells which part moved and so which one the
// others follow. The order then matters: the draw range is refreshed before the editor and content
// view are told, so that they work from the new geometry.
void QVTableGrid::contentViewDidScroll(qv::GridScrollSource source)
{
    const double headerXBefore = m_scroll.headerX;
    m_scroll.content = QPointF(contentOffset());
    const qv::GridScrollSync sync = qv::syncGridScroll(m_scroll, source);
    m_scroll = sync.offsets;
    if (sync.abnormal && m_abnormalScrollBlock)
        m_abnormalScrollBlock();
    if (sync.contentMoved && !m_inScrollSync) {
        // The content follows a strip; its own scroll pass then finds the offsets equal.
        m_inScrollSync = true;
        // This call comes back into this method through scrollContentsBy. The flag keeps that
        // nested pass from setting the offset yet again.
        setContentOffset(whole(sync.offsets.content));
        m_inScrollSync = false;
    }
    calculateDrawRange();
    m_contentView->updateEditorGeometry();
    m_contentView->contentDidScroll();
    // A copying scroll draws only what came into view (the scroll view asks for it).
    if (!(source == qv::GridScrollSource::Content && copyingScroll()))
        m_contentView->update();
    if (sync.redrawColumnHeader || sync.headerMoved) {
        // A copying scroll moves the titles' pixels with the content's (the strip draws the same
        // wherever it is scrolled to): only the part that came into view is drawn.
        const double dx = headerXBefore - m_scroll.headerX;
        // Going from headerX 100 to 130 gives dx -30, so the titles' pixels shift 30 to the left.
        // A fractional distance cannot be copied, and a jump of a full strip width or more leaves
        // no pixels to reuse.
        const bool copyTitles = source == qv::GridScrollSource::Content && copyingScroll() && sync.headerMoved
                                && dx == std::trunc(dx) && std::abs(dx) < m_headerView->width()
                                && m_headerView->children().isEmpty() && m_headerView->isVisible();
        if (copyTitles)
            m_headerView->scroll(int(dx), 0);
        else
            m_headerView->update();
    }
}

// ---- Column width ----

void QVTableGrid::resizeColumnWithIndex(qint64 index, double distance)
{
    if (index < 0 || index >= qint64(m_columns->size()) || !(*m_columns)[size_t(index)])
        return;
    QVTableGridDelegate* d = delegate();
    if (d && !d->tableGridShouldResizeColumnWithIndex(this, index))
        return;
    QVGridColumn& column = *(*m_columns)[size_t(index)];
    const double current = column.currentWidth();
    const double width = qv::gridResizedWidth(current, distance, column.minWidth(), column.maxWidth());
    // A drag that leaves the width unchanged, such as one against a limit, causes neither a layout
    // nor a message to the delegate.
    if (width == current)
        return;
    column.setCurrentWidth(width);
    relayoutContent();
    // Fetched again because the relayout may call owner code, during which the delegate can change
    // or go away.
    if ((d = delegate()))
        d->tableGridResizeColumnWithIndex(this, index);
}

// ---- Services ----

QString QVTableGrid::headerStringForColumn(qint64 column)
{
    if (auto* ds = dataSource())
        return ds->tableGridHeaderStringForColumn(this, column);
    if (column >= 0 && column < qint64(m_columns->size()) && (*m_columns)[size_t(column)])
        return (*m_columns)[size_t(column)]->title();
    // The last resort names columns by letter: 65 is the character code of A, so column 0 is A and
    // column 2 is C.
    return QString(QChar(ushort(65 + column)));
}

QString QVTableGrid::headerStringForRow(qint64 row)
{
    if (auto* ds = dataSource())
        return ds->tableGridHeaderStringForRow(this, row);
    return QString::number(row + 1);
}

// Without a data source this gives null, and the getters below give an invalid QVariant or QColor,
// so callers have to handle an empty answer.
QVTableGridCell* QVTableGrid::dataCellForColumn(qint64 column, qint64 row)
{
    auto* ds = dataSource();
    return ds ? ds->tableGridDataCellForColumn(this, column, row) : nullptr;
}

QVariant QVTableGrid::objectValueForColumn(qint64 column, qint64 row)
{
    auto* ds = dataSource();
    return ds ? ds->tableGridObjectValueForColumn(this, column, row) : QVariant();
}

QColor QVTableGrid::backgroundColorForColumn(qint64 column, qint64 row)
{
    auto* ds = dataSource();
    return ds ? ds->tableGridBackgroundColorForColumn(this, column, row) : QColor();
}

QColor QVTableGrid::blinkBgColorForColumn(qint64 column, qint64 row)
{
    auto* ds = dataSource();
    return ds ? ds->tableGridBlinkBgColorForColumn(this, column, row) : QColor();
}

// The value is dropped silently when there is no data source or it does not accept values.
void QVTableGrid::setObjectValueForColumn(const QVariant& value, qint64 column, qint64 row)
{
    auto* ds = dataSource();
    if (ds && ds->tableGridAcceptsObjectValues(this))
        ds->tableGridSetObjectValue(this, value, column, row);
}

bool QVTableGrid::dividedRowSelection()
{
    auto* d = delegate();
    return d && d->tableGridDividedRowSelection(this);
}

double QVTableGrid::widthForColumn(qint64 column) const
{
    return m_geometry.widthForColumn(column);
}

// Both owners have to agree: the data source must accept values and the delegate must allow this
// cell. A grid without a delegate is therefore read-only.
bool QVTableGrid::canEditCellAtColumn(qint64 column, qint64 row)
{
    auto* ds = dataSource();
    auto* d = delegate();
    return ds && ds->tableGridAcceptsObjectValues(this) && d && d->tableGridShouldEditColumn(this, column, row);
}

void QVTableGrid::warnMissingObjectValueOnce()
{
    // The flag is kept per grid and not reset here, so repeated requests for values do not flood
    // the log.
    if (m_warnedMissingValue)
        return;
    m_warnedMissingValue = true;
    qCWarning(lcUi) << "WARNING: QVTableGrid data source does not implement tableGrid:objectValueForColumn:row:";
}

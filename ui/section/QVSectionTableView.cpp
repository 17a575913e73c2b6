/*
 * Lays out and scrolls a table of sections and rows, keeping row views only for the rows in sight.
 * A reload, resize or scroll runs preLayoutContentView, which rebuilds the section records when
 * needed, then layoutSectionHeaders and layoutRows, which read their positions from those records.
 * The header strip and the row area are two scroll views whose horizontal offsets are kept equal.
 * Row views report clicks to the table, which checks the path against the records, updates the
 * selection and then tells its delegate. Delegate calls may destroy the table, so code that goes
 * on after one needs a QPointer guard.
 */
#include "ui/section/QVSectionTableView.h"

#include "core/base/QVLogging.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/section/QVSectionTableContentView.h"
#include "ui/section/QVSectionTableViewSectionHeader.h"
#include "ui/section/QVSetionTableHeaderView.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

QVSectionTableView::QVSectionTableView(int style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);

    m_headerArea = new QVSectionScrollView(this);
    m_headerView = new QVSetionTableHeaderView(this);
    m_headerArea->setDocumentView(m_headerView);
    m_headerArea->setHiddenHoriScroller(true);
    m_headerArea->setHiddenVertiScroller(true);
    m_headerArea->setDelegate(this);

    m_rowArea = new QVSectionScrollView(this);
    m_contentView = new QVSectionTableContentView(this);
    m_rowArea->setDocumentView(m_contentView);
    // Horizontal scrolling by wheel or gesture only, unless an owner shows the scroll bar.
    m_rowArea->setHiddenHoriScroller(true);
    m_hiddenHoriScroller = true;
    m_rowArea->setDelegate(this);
    // Comes last because it sizes both scroll areas and both document views.
    layoutUI();
}

QVSectionTableView::~QVSectionTableView()
{
    // The two areas are child widgets and outlive this destructor body until QWidget deletes them,
    // so they must stop reporting to a table that is already being torn down.
    m_headerArea->setDelegate(nullptr);
    m_rowArea->setDelegate(nullptr);
}

// ---- Columns ----

void QVSectionTableView::addTableColumn(QVSectionTableColumnPtr column)
{
    // Only the list changes here. The content width is summed again by reloadData, so call that
    // after adding or removing columns.
    if (column)
        m_columns.append(std::move(column));
}

void QVSectionTableView::removeTableColumn(const QVSectionTableColumnPtr& column)
{
    m_columns.removeOne(column);
}

void QVSectionTableView::removeAllTableColumns()
{
    m_columns.clear();
}

QString QVSectionTableView::headerStrForColumnIdx(int index) const
{
    if (index >= 0 && index < m_columns.size())
        return m_columns[index]->title();
    // An index past the last column gets a letter instead of a title: with no columns, index 2
    // gives "C". A negative index gives an empty string.
    return index >= 0 ? QString(QChar(u'A' + index)) : QString();
}

QRectF QVSectionTableView::rectOfColumn(int index) const
{
    return m_headerView->rectOfColumn(index);
}

QList<int> QVSectionTableView::visibleColumnIndexs() const
{
    return m_headerView->visibieColumnIndexs();
}

QList<QVSectionTableColumnPtr> QVSectionTableView::visibleColumns() const
{
    return m_headerView->visibieColumns();
}

// Both ends are inclusive. With no visible column the result is {0, -1}, so a loop from first to
// last does not run.
std::pair<int, int> QVSectionTableView::visibleColumnRange() const
{
    const QList<int> indexes = visibleColumnIndexs();
    if (indexes.isEmpty())
        return {0, -1};
    return {indexes.first(), indexes.last()};
}

void QVSectionTableView::resizeColumnWithIndex(int index, double distance)
{
    if (index < 0 || index >= m_columns.size())
        return;
    if (auto* d = m_delegate.get())
        if (!d->tableViewShouldResizeColumnAtIndex(this, index))
            return;
    QVSectionTableColumn& column = *m_columns[index];
    double w = column.currentWidth() + distance;
    // The limits stop the width rather than refuse the drag: width 60 moved by -50 would be 10 and
    // becomes the minimum of 25. The maximum is applied last, so it wins if the two limits cross.
    if (w < column.minWidth())
        w = column.minWidth();
    if (w > column.maxWidth())
        w = column.maxWidth();
    // Dragging on past a limit ends here without a new layout.
    if (w == column.currentWidth())
        return;
    column.setCurrentWidth(w);
    // The strip and the visible rows show the new width at once.
    recomputeContentWidth();
    layoutUI();
    // True, because the content width may have changed and rows already in sight need their new
    // frame as well.
    layoutRows(true);
    m_headerView->update();
    repaintRows();
}

// ---- Owner and settings ----

void QVSectionTableView::setDataSource(QVSectionTableViewDatasource* dataSource)
{
    m_dataSource = dataSource;
}

void QVSectionTableView::setBgColor(const QColor& color)
{
    m_bgColor = color;
    m_headerArea->setBackgroundColor(color);
    m_rowArea->setBackgroundColor(color);
    m_rowArea->setScrollerSlotBgColor(color);
    repaintRows();
}

void QVSectionTableView::setScrollBarColor(const QColor& color)
{
    m_scrollBarColor = color;
    if (auto* v = m_rowArea->verticalScroller())
        v->setBarColor(color);
    if (auto* h = m_rowArea->horizontalScroller())
        h->setBarColor(color);
}

void QVSectionTableView::setScrollEnable(bool on)
{
    m_scrollEnable = on;
    m_rowArea->setScrollEnabled(on);
}

void QVSectionTableView::setHiddenVertiScroller(bool hidden)
{
    m_hiddenVertiScroller = hidden;
    m_rowArea->setHiddenVertiScroller(hidden);
}

void QVSectionTableView::setHiddenHoriScroller(bool hidden)
{
    m_hiddenHoriScroller = hidden;
    m_rowArea->setHiddenHoriScroller(hidden);
}

// ---- Selection ----

void QVSectionTableView::setSelRowIndexPath(const QVSectionIndexPath& path)
{
    // An invalid path clears the selection and its remembered name; the delegate is not told on
    // this route.
    if (!path.isValid()) {
        if (m_selRowIndexPath.isValid()) {
            cancelSelRowWithIndexPath(m_selRowIndexPath);
            m_selRowIndexPath = {};
            m_selRowName.clear();
        }
        return;
    }
    if (!pathExists(path)) {
        qCWarning(lcUi) << "section table: no row" << path.row << "in section" << path.section;
        return;
    }
    // The delegate's veto is asked first, so it is called even when selecting is switched off or
    // the path is the current one. Selecting the same row again reports nothing.
    if (!shouldSelectWithIndexPath(path) || !m_allowSelect || path == m_selRowIndexPath)
        return;
    if (m_selRowIndexPath.isValid())
        cancelSelRowWithIndexPath(m_selRowIndexPath);
    if (QVSectionTableRowView* row = rowViewForRowAtIndexPath(path))
        row->setSelected(true);
    m_selRowIndexPath = path;
    // The path and name are stored before the delegate is called, so a reload made from inside
    // that call can already find the row again. The call comes last because it may destroy the
    // table.
    rememberSelectedRowName();
    if (auto* d = m_delegate.get())
        d->tableViewDidSelectedRowAtIndexPath(this, path);
}

void QVSectionTableView::cancelSelRowWithIndexPath(const QVSectionIndexPath& path)
{
    // A row out of sight has no view and needs no change: layoutRows sets the selected state when
    // it brings a row in.
    if (QVSectionTableRowView* row = rowViewForRowAtIndexPath(path))
        row->setSelected(false);
}

void QVSectionTableView::rememberSelectedRowName()
{
    // The name is the data source's identifier for the row. A reload uses it to follow the row to
    // a new position; without a data source it is empty and only the position counts.
    auto* ds = m_dataSource.get();
    m_selRowName = ds && m_selRowIndexPath.isValid() ? ds->tableViewIdentifierForIndexPath(this, m_selRowIndexPath) : QString();
}

bool QVSectionTableView::pathExists(const QVSectionIndexPath& path) const
{
    // Checks the records of the last layout, not the data source: a row just added to the data
    // does not exist here until reloadData.
    return path.isValid() && path.section < int(m_sectionInfo.size())
           && path.row < m_sectionInfo[size_t(path.section)]->numberOfRows();
}

// ---- Data ----

int QVSectionTableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < int(m_sectionInfo.size()) ? m_sectionInfo[size_t(section)]->numberOfRows() : 0;
}

void QVSectionTableView::recomputeContentWidth()
{
    double width = 0.0;
    for (const auto& column : m_columns)
        width += column->currentWidth();
    m_contentWidth = width;
    m_contentSize.setWidth(width);
}

void QVSectionTableView::reloadData()
{
    // Both are copied first, since the layout below calls the delegate and data source, which may
    // change the selection.
    const QVSectionIndexPath former = m_selRowIndexPath;
    const QString formerName = m_selRowName;
    // The next content layout rebuilds the sections.
    m_sectionsBuilt = false;
    recomputeContentWidth();
    // The width is current here but the height is still the former one; preLayoutContentView sizes
    // the content view again once the sections are rebuilt.
    layoutUI();
    layoutContentView();
    if (former.isValid())
        restoreSelectionAfterReload(former, formerName);
    repaintRows();
}

// Decides where the selection goes after a reload. With a name, the row bearing it is selected
// wherever it is now: if "b" was at row 1 and a row was inserted above it, row 2 is selected. If
// the name is gone the selection is cleared, even when the old position still exists. Without a
// name, the position is kept as long as it exists.
void QVSectionTableView::restoreSelectionAfterReload(const QVSectionIndexPath& former, const QString& formerName)
{
    auto* ds = m_dataSource.get();
    QVSectionIndexPath found;
    if (!formerName.isEmpty() && ds) {
        // The old position is tried first, which saves the scan in the usual case and keeps the
        // selection in place when several rows share a name.
        if (pathExists(former) && ds->tableViewIdentifierForIndexPath(this, former) == formerName) {
            found = former;
        } else {
            // The break leaves only the inner loop; the test on found ends the outer one, so the
            // first match in section order wins.
            for (int s = 0; s < int(m_sectionInfo.size()) && !found.isValid(); ++s)
                for (int r = 0; r < m_sectionInfo[size_t(s)]->numberOfRows(); ++r)
                    if (ds->tableViewIdentifierForIndexPath(this, {s, r}) == formerName) {
                        found = {s, r};
                        break;
                    }
        }
    } else if (pathExists(former)) {
        found = former;
    }
    if (found == former)
        return;
    cancelSelRowWithIndexPath(former);
    m_selRowIndexPath = found;
    if (found.isValid()) {
        // Marks the row at its new position if it is in sight. A selection that only moved is not
        // reported to the delegate.
        layoutRows(false);
        return;
    }
    m_selRowName.clear();
    if (auto* d = m_delegate.get())
        d->tableViewDidClearSelection(this, former);
}

void QVSectionTableView::reloadHeaderView()
{
    m_headerView->update();
}

void QVSectionTableView::repaintRows()
{
    for (QVSectionTableRowView* row : std::as_const(m_visibleRows))
        row->update();
}

// ---- Layout ----

QSize QVSectionTableView::rowAreaVisibleSize() const
{
    // A hidden scroll view gets no resize events: lay its viewport out on demand.
    if (!m_rowArea->isVisible()) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_rowArea, &request);
    }
    return m_rowArea->viewport()->size();
}

QRect QVSectionTableView::visibleContentRect() const
{
    const QRect visible(m_rowArea->contentOffset(), rowAreaVisibleSize());
    // Cut to the content: content 100 high in a viewport of 300 gives a height of 100. Without
    // content it is empty, and the header and row layouts return early.
    return visible.intersected(QRect(QPoint(0, 0), m_contentView->size()));
}

QRect QVSectionTableView::visibleHeaderRect() const
{
    return {m_headerArea->contentOffset().x(), 0, m_headerArea->width(), kHeaderHeight};
}

void QVSectionTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize event that brings no new size would only repeat the layout, so it ends here.
    if (size() == m_lastSize)
        return;
    m_lastSize = size();
    layoutUI();
    layoutContentView();
}

// Places the header strip above the row area and sizes both documents. Column widths are summed
// beforehand by recomputeContentWidth; the content height is the one from the last rebuild.
void QVSectionTableView::layoutUI()
{
    const int w = width();
    const int h = height();
    m_headerArea->setGeometry(0, 0, w, kHeaderHeight);
    // At least as wide as the table: columns adding up to 250 in a table of 400 give a strip of
    // 400. Rounding up keeps a fractional width from being cut off.
    m_headerView->resize(std::max(int(std::ceil(m_contentWidth)), w), kHeaderHeight);
    m_rowArea->setGeometry(0, kHeaderHeight, w, std::max(h - kHeaderHeight, 0));
    const QSize visible = rowAreaVisibleSize();
    m_contentView->setContentSize(QSize(std::max(int(std::ceil(m_contentWidth)), visible.width()), int(std::ceil(m_contentHeight))));
}

// The order matters: the records give the offsets that headers and rows are placed by. After a
// rebuild, rows already in sight are moved too.
void QVSectionTableView::layoutContentView()
{
    const bool rebuilt = preLayoutContentView();
    layoutSectionHeaders();
    layoutRows(rebuilt);
}

// Returns whether the records were rebuilt. Each scroll step comes through here, so the early
// return keeps scrolling from asking the data source for its sections and the delegate for row
// heights every time.
bool QVSectionTableView::preLayoutContentView()
{
    const QSize areaSize = m_rowArea->size();
    if (m_sectionsBuilt && areaSize == m_lastRowAreaSize && m_columns.size() == m_lastColumnCount)
        return false;
    // Sets m_contentHeight, which the sizes below use.
    updateSectionInfo();
    m_contentSize = QSizeF(m_contentWidth, m_contentHeight);
    const QSize visible = rowAreaVisibleSize();
    m_contentView->setContentSize(QSize(std::max(int(std::ceil(m_contentWidth)), visible.width()), int(std::ceil(m_contentHeight))));
    m_lastRowAreaSize = areaSize;
    m_lastColumnCount = int(m_columns.size());
    m_sectionsBuilt = true;
    return true;
}

// Headers are only hidden here; updateSectionInfo decides which are deleted. The placed set goes
// with the records, since its section numbers refer to them.
void QVSectionTableView::dropSectionInfo()
{
    for (const auto& record : m_sectionInfo)
        if (QWidget* header = record->cachedHeaderView())
            header->hide();
    m_placedHeaders.clear();
    m_sectionInfo.clear();
    m_sectionsBuilt = false;
}

void QVSectionTableView::updateSectionInfo()
{
    // Header views of the old records that the data source does not hand out again are deleted
    // once the new records exist.
    QList<QPointer<QWidget>> oldHeaders;
    for (const auto& record : m_sectionInfo)
        if (QWidget* header = record->cachedHeaderView())
            oldHeaders.append(header);
    dropSectionInfo();
    auto* ds = m_dataSource.get();
    // One section is assumed when there is no data source or it gives no number; an answer of 0
    // leaves the table without sections.
    int n = 1;
    if (ds)
        if (const std::optional<int> sections = ds->numberOfSectionsInTableView(this))
            n = *sections;
    double offset = 0.0;
    if (n > 0) {
        m_sectionInfo.reserve(size_t(n));
        QPointer<QVSectionTableView> self(this);
        for (int s = 0; s < n; ++s) {
            const int rows = ds ? ds->tableViewNumberOfRowsInSection(this, s) : 0;
            // The record keeps this function and calls it when it needs its header, so the
            // function holds a guarded pointer to the table and looks up the data source at each
            // call.
            auto record = std::make_unique<QVSectionTableViewSection>(rows, s, [self](int section) -> QWidget* {
                if (!self)
                    return nullptr;
                auto* source = self->m_dataSource.get();
                QWidget* header = source ? source->tableViewHeaderViewForSection(self, section) : nullptr;
                // A header from elsewhere is hidden before it moves in, so it does not appear at a
                // stale position; layoutSectionHeaders places it and then shows it.
                if (header && header->parentWidget() != self->m_contentView->sectionContentView()) {
                    header->hide();
                    header->setParent(self->m_contentView->sectionContentView());
                }
                return header;
            });
            QVSectionTableViewDelegate* d = m_delegate.get();
            // Stays empty without a delegate, leaving m_rowHeight as the only height passed on.
            QVSectionTableViewSection::RowHeightProvider heights;
            if (d)
                heights = [this, d, s](int row) { return d->tableViewHeightForRowAtIndexPath(this, {s, row}); };
            record->setupRowHeights(m_rowHeight, heights);
            // Each section starts where the previous one ends: heights of 120, 80 and 50 give
            // offsets 0, 120 and 200 and a content height of 250. The search in
            // indexesOfSectionsInRect depends on this rising order.
            record->setSectionOffset(offset);
            offset += record->sectionHeight();
            m_sectionInfo.push_back(std::move(record));
        }
    }
    m_contentHeight = offset;
    // The data source may hand out the same widget again for the new records, so those are
    // collected first and only the others are deleted. The guarded pointers skip headers that were
    // destroyed in the meantime.
    QSet<QWidget*> kept;
    for (const auto& record : m_sectionInfo)
        if (QWidget* header = record->headerView())
            kept.insert(header);
    for (const QPointer<QWidget>& header : oldHeaders)
        if (header && !kept.contains(header))
            header->deleteLater();
}

// The x is 0 here; layoutSectionHeaders adds the scroll offset, which keeps a header at the left
// edge of the view.
QRectF QVSectionTableView::rectForHeaderOfSection(int section) const
{
    if (section < 0 || section >= int(m_sectionInfo.size()))
        return {};
    auto& record = *m_sectionInfo[size_t(section)];
    return {0, record.sectionOffset(), double(width()), record.headerHeight()};
}

QRectF QVSectionTableView::rectForSection(int section) const
{
    if (section < 0 || section >= int(m_sectionInfo.size()))
        return {};
    const auto& record = *m_sectionInfo[size_t(section)];
    // The x follows the scroll offset, so a test against the visible rectangle depends on the
    // vertical position alone.
    return {double(contentOffset().x()), record.sectionOffset(), double(width()), record.sectionHeight()};
}

QRectF QVSectionTableView::rectForRowAtIndexPath(const QVSectionIndexPath& path) const
{
    // Only the section is checked; callers have to pass a row that exists in it.
    if (path.section < 0 || path.section >= int(m_sectionInfo.size()))
        return {};
    const auto& record = *m_sectionInfo[size_t(path.section)];
    return {0, record.tableRowOffset(path.row), double(m_contentView->width()), record.rowHeight(path.row)};
}

QList<int> QVSectionTableView::indexesOfSectionsInRect(const QRectF& rect) const
{
    QList<int> sections;
    if (rect.isEmpty())
        return sections;
    // Sections are in offset order: start at the first one reaching below the rectangle's top.
    auto it = std::upper_bound(m_sectionInfo.begin(), m_sectionInfo.end(), rect.top(),
                               [](double top, const std::unique_ptr<QVSectionTableViewSection>& s) {
                                   // With sections at 0-120, 120-200 and 200-250, a top of 150
                                   // starts at the second. A top of exactly 120 does too, because
                                   // the first one ends there.
                                   return top < s->sectionOffset() + s->sectionHeight();
                               });
    for (; it != m_sectionInfo.end(); ++it) {
        const int s = (*it)->sectionIndex();
        if ((*it)->sectionOffset() >= rect.bottom())
            break;
        // A section of zero height intersects nothing and is left out.
        if (rectForSection(s).intersects(rect))
            sections.append(s);
    }
    return sections;
}

QList<QVSectionIndexPath> QVSectionTableView::indexPathsForRowsInRect(const QRectF& rect) const
{
    QList<QVSectionIndexPath> paths;
    if (rect.isEmpty() || rect.right() <= 0 || rect.left() >= m_contentView->width())
        return paths;
    for (int s : indexesOfSectionsInRect(rect)) {
        const auto& record = *m_sectionInfo[size_t(s)];
        if (record.numberOfRows() == 0)
            continue;
        // Starts at the row under the rectangle's top and stops at the first one below it. With
        // rows 20 high from 120 on and a rectangle from 150 to 190, rows 1 to 3 are taken; row 4
        // starts at 200. Rows of zero height are skipped.
        for (int r = record.rowAtOffset(rect.top() - record.sectionOffset()); r < record.numberOfRows(); ++r) {
            const double top = record.tableRowOffset(r);
            if (top >= rect.bottom())
                break;
            const double h = record.rowHeight(r);
            if (h > 0 && top + h > rect.top())
                paths.append({s, r});
        }
    }
    return paths;
}

int QVSectionTableView::elidedNumbersInLastPaint() const
{
    int n = 0;
    for (const QVSectionTableRowView* row : m_visibleRows)
        if (row && row->isVisible())
            n += qv::elidedNumbersInLastPaint(row);
    return n;
}

// Null for a row that is out of sight or not laid out yet.
QVSectionTableRowView* QVSectionTableView::rowViewForRowAtIndexPath(const QVSectionIndexPath& path) const
{
    return m_visibleRows.value(path, nullptr);
}

// Places the headers of the sections in sight and hides those that left. In style 1 the header of
// the section crossing the top edge stays pinned there until the next header pushes it out.
// Sections are handled from top to bottom, so the pinned header is known before the one that
// pushes it.
void QVSectionTableView::layoutSectionHeaders()
{
    const QRect visible = visibleContentRect();
    if (visible.isEmpty())
        return;
    const QList<int> now = indexesOfSectionsInRect(visible);
    std::set<int> gone = m_placedHeaders;
    for (int s : now)
        gone.erase(s);
    QWidget* pinnedHeader = nullptr;
    QWidget* customHost = nullptr;
    bool askedHost = false;
    for (int s : now) {
        QWidget* header = s < int(m_sectionInfo.size()) ? m_sectionInfo[size_t(s)]->headerView() : nullptr;
        if (header) {
            QRectF r = rectForHeaderOfSection(s);
            auto* sectionHeader = qobject_cast<QVSectionTableViewSectionHeader*>(header);
            if (m_style == 1) {
                // Only the header's own position is tested: once it has scrolled above the visible
                // top, it is drawn at the top instead.
                if (visible.top() > r.top()) {
                    r.moveTop(visible.top());
                    pinnedHeader = header;
                    if (sectionHeader)
                        sectionHeader->setPinnedToViewport(true);
                } else {
                    // QRect's bottom() is one less than top plus height, hence the + 1. With the
                    // visible top at 100, headers 24 high and the next section at 110, the pinned
                    // header would end at 124, so it moves up to 86 and ends where the next
                    // begins.
                    if (pinnedHeader && pinnedHeader->geometry().bottom() + 1 > r.top()) {
                        // The incoming header pushes the pinned one up.
                        pinnedHeader->move(pinnedHeader->x(), int(r.top() - r.height()));
                    }
                    if (sectionHeader)
                        sectionHeader->setPinnedToViewport(false);
                }
            }
            r.moveLeft(r.left() + contentOffset().x());
            // Asked once per pass and only if a header is there to place; the answer holds for all
            // headers of the pass.
            if (!askedHost) {
                askedHost = true;
                if (auto* d = m_delegate.get())
                    customHost = d->tableViewNeedAddSectionToCustomView(this);
            }
            if (customHost) {
                if (header->parentWidget() != customHost)
                    header->setParent(customHost);
                // The position goes through the host's window, so the host must be in the same
                // window as the table.
                const QPoint at = m_contentView->mapTo(customHost->window(), r.topLeft().toPoint());
                const QPoint local = customHost->mapFrom(customHost->window(), at);
                header->setGeometry(local.x(), local.y(), customHost->width(), int(r.height()));
            } else {
                header->setGeometry(r.toRect());
            }
            // Done after any change of parent, because setParent hides a widget. A header without
            // height stays hidden.
            header->setVisible(r.height() > 0);
            if (pinnedHeader == header)
                header->raise();
        }
        m_placedHeaders.insert(s);
    }
    for (int s : gone) {
        if (s < int(m_sectionInfo.size()))
            if (QWidget* header = m_sectionInfo[size_t(s)]->headerView())
                header->hide();
        m_placedHeaders.erase(s);
    }
}

QVSectionTableRowView* QVSectionTableView::dequeueReusableRowWithIdentifier(const QString& identifier)
{
    // An empty identifier is never pooled: layoutRows deletes such rows when they leave.
    if (identifier.isEmpty())
        return nullptr;
    auto it = m_reusePool.find(identifier);
    if (it == m_reusePool.end() || it->isEmpty())
        return nullptr;
    // The view leaves the pool here and is tracked again only once layoutRows receives it from the
    // data source or takes it itself.
    QVSectionTableRowView* row = it->takeLast();
    row->prepareForReuse();
    return row;
}

// Brings the row views in line with the visible rectangle: rows that left go to the pool, missing
// ones are fetched, and the selection is applied to all. With replaceAll, views that stay are also
// moved to their current frames. Recycling comes before fetching, so a row that scrolls out at the
// top can serve the one coming in at the bottom in the same pass.
void QVSectionTableView::layoutRows(bool replaceAll)
{
    if (replaceAll)
        for (auto it = m_visibleRows.begin(); it != m_visibleRows.end(); ++it)
            it.value()->setGeometry(rectForRowAtIndexPath(it.key()).toRect());
    const QRect visible = visibleContentRect();
    if (visible.isEmpty())
        return;
    const QList<QVSectionIndexPath> now = indexPathsForRowsInRect(visible);
    QSet<QVSectionIndexPath> nowSet(now.begin(), now.end());
    for (auto it = m_visibleRows.begin(); it != m_visibleRows.end();) {
        if (nowSet.contains(it.key())) {
            ++it;
            continue;
        }
        QVSectionTableRowView* row = it.value();
        row->hide();
        // Only a row with an identifier can be found again, so the others are deleted.
        if (!row->reuseIdentifier().isEmpty())
            m_reusePool[row->reuseIdentifier()].append(row);
        else
            row->deleteLater();
        it = m_visibleRows.erase(it);
    }
    auto* ds = m_dataSource.get();
    for (const QVSectionIndexPath& path : now) {
        if (m_visibleRows.contains(path))
            continue;
        // The data source has first say; the default pool and then a new view are used only when
        // it gives none.
        QVSectionTableRowView* row = ds ? ds->tableViewRowViewForIndexPath(this, path) : nullptr;
        if (!row)
            row = dequeueReusableRowWithIdentifier(QString::fromLatin1(kRowReuseIdentifier));
        if (!row) {
            row = new QVSectionTableRowView(QString::fromLatin1(kRowReuseIdentifier));
            ++m_rowViewsCreated;
            if (m_hoverLineColor.isValid())
                row->setHoverLineColor(m_hoverLineColor);
        }
        row->setIndexPath(path);
        row->setDelegate(this);
        row->setTableView(this);
        if (row->parentWidget() != m_contentView->rowContentView())
            row->setParent(m_contentView->rowContentView());
        // The frame is set after the parent, whose coordinates it uses, and before show(), so the
        // row does not appear at the place of its former path.
        row->setGeometry(rectForRowAtIndexPath(path).toRect());
        row->show();
        m_visibleRows.insert(path, row);
    }
    for (auto it = m_visibleRows.begin(); it != m_visibleRows.end(); ++it) {
        // The path is compared first, so the delegate is asked about the selected row only. If it
        // refuses, the row stays the selection but is not highlighted.
        const bool selected = m_selRowIndexPath.isValid() && m_selRowIndexPath == it.key()
                              && shouldSelectWithIndexPath(it.key());
        it.value()->setSelected(selected);
        it.value()->update();
    }
}

// ---- What row views ask ----

QColor QVSectionTableView::backgroundColorForColumn(int column, const QVSectionIndexPath& path)
{
    auto* ds = m_dataSource.get();
    // An invalid colour means no choice; the row then paints the table's background.
    return ds ? ds->tableViewBackgroundColorForColumn(this, column, path) : QColor();
}

QColor QVSectionTableView::borderColorForIndexPath(const QVSectionIndexPath& path)
{
    auto* ds = m_dataSource.get();
    return ds ? ds->tableViewBorderColorForIndexPath(this, path) : QColor();
}

QVariant QVSectionTableView::objectValueForColumn(int column, const QVSectionIndexPath& path)
{
    auto* ds = m_dataSource.get();
    return ds ? ds->tableViewObjectValueForColumn(this, column, path) : QVariant();
}

bool QVSectionTableView::shouldSelectWithIndexPath(const QVSectionIndexPath& path)
{
    auto* d = m_delegate.get();
    // Without a delegate, every row may be selected.
    return d ? d->tableViewShouldSelectedRowAtIndexPath(this, path) : true;
}

// ---- Row view reports ----

void QVSectionTableView::rowViewDidClick(QVSectionTableRowView*, const QVSectionIndexPath& path)
{
    // The row view may still carry a path from before the data shrank, so it is checked again. A
    // row that may not be selected reports no click either.
    if (!pathExists(path) || !shouldSelectWithIndexPath(path))
        return;
    // Selecting calls the delegate, which may destroy the table. A click on the row already
    // selected changes nothing there but is still reported below.
    QPointer<QVSectionTableView> self(this);
    setSelRowIndexPath(path);
    if (!self)
        return;
    if (auto* d = m_delegate.get())
        d->tableViewDidClickRowAtIndexPath(this, path);
}

void QVSectionTableView::rowViewDidDoubleClick(QVSectionTableRowView*, const QVSectionIndexPath& path)
{
    if (!pathExists(path))
        return;
    QPointer<QVSectionTableView> self(this);
    // Unlike a single click, a double click is reported even when the row may not be selected.
    setSelRowIndexPath(path);
    if (!self)
        return;
    if (auto* d = m_delegate.get())
        d->tableViewDidDoubleClickRowAtIndexPath(this, path);
}

void QVSectionTableView::rowViewDidRightMouseClick(QVSectionTableRowView*, const QVSectionIndexPath& path,
                                                   QMouseEvent* event)
{
    if (!pathExists(path))
        return;
    // A right click leaves the selection as it is.
    if (auto* d = m_delegate.get())
        d->tableViewDidRightMouseClickRowAtIndexPath(this, path, event);
}

void QVSectionTableView::rowViewDidClickCellWithColumnIdx(int column, const QVSectionIndexPath& path)
{
    if (!pathExists(path) || column < 0 || column >= m_columns.size())
        return;
    if (auto* d = m_delegate.get())
        d->tableViewDidClickCellWithColumnIdx(this, column, path);
}

// ---- Scrolling ----

bool QVSectionTableView::isScrolling() const
{
    return m_rowArea->isScrolling() || m_headerArea->isScrolling();
}

QPoint QVSectionTableView::contentOffset() const
{
    return m_rowArea->contentOffset();
}

void QVSectionTableView::setRowAreaOffset(const QPoint& offset)
{
    // Only negative values are cut off here. scrollToRight and scrollToBottom pass the full
    // content size, so the other end is left to the scroll view.
    const QPoint clamped(std::max(offset.x(), 0), std::max(offset.y(), 0));
    m_rowArea->setContentOffset(clamped);
    // A disabled scroll view reports nothing: run the table's own scroll handling.
    if (!m_scrollEnable)
        scrollViewDidScroll(m_rowArea);
}

void QVSectionTableView::scrollToPoint(const QPoint& point)
{
    setRowAreaOffset(point);
}

void QVSectionTableView::scrollToLeft()
{
    setRowAreaOffset(QPoint(0, contentOffset().y()));
}

void QVSectionTableView::scrollToRight()
{
    setRowAreaOffset(QPoint(m_contentView->width(), contentOffset().y()));
}

void QVSectionTableView::scrollToTop()
{
    setRowAreaOffset(QPoint(contentOffset().x(), 0));
}

void QVSectionTableView::scrollToBottom()
{
    setRowAreaOffset(QPoint(contentOffset().x(), m_contentView->height()));
}

QPoint QVSectionTableView::offsetForIndexPath(const QVSectionIndexPath& path) const
{
    const QRectF row = rectForRowAtIndexPath(path);
    // Puts the row's top half the table's height below the offset: a row at 500 in a table 400
    // high gives 300. A row at 100 gives -100, which setRowAreaOffset turns into 0.
    return {contentOffset().x(), int(row.top() - height() / 2.0)};
}

void QVSectionTableView::scrollToIndexPath(const QVSectionIndexPath& path, int position)
{
    Q_UNUSED(position);
    if (!pathExists(path))
        return;
    setRowAreaOffset(offsetForIndexPath(path));
}

// Scrolls by the least amount that shows the row, and not at all if it is in sight. With 100 to
// 400 visible, a row from 390 to 410 moves the offset to 110. The path must exist: an unknown
// section gives an empty rectangle at 0 and would scroll to the top.
void QVSectionTableView::scrollRowIntoView(const QVSectionIndexPath& path)
{
    const QRectF row = rectForRowAtIndexPath(path);
    const QRect visible(contentOffset(), rowAreaVisibleSize());
    QPoint offset = contentOffset();
    if (row.top() < visible.top())
        offset.setY(int(row.top()));
    else if (row.bottom() > visible.top() + visible.height())
        offset.setY(int(std::ceil(row.bottom())) - visible.height());
    if (offset != contentOffset())
        setRowAreaOffset(offset);
}

void QVSectionTableView::scrollViewBeginScroll(QVSectionScrollView* scrollView)
{
    // Only the row area's scrolling is reported, so one gesture does not reach the delegate twice
    // through the header strip.
    if (scrollView != m_rowArea || !m_shouldScroll)
        return;
    if (auto* d = m_delegate.get())
        d->tableViewBeginScroll(this);
}

void QVSectionTableView::scrollViewDidScroll(QVSectionScrollView* scrollView)
{
    // Moving the other area below reports back to this method; the flag stops that echo from
    // starting a second layout.
    if (m_syncingX)
        return;
    QVSectionScrollView* other = scrollView == m_rowArea ? m_headerArea : m_rowArea;
    const int x = scrollView->contentOffset().x();
    if (x != other->contentOffset().x()) {
        // The header strip follows the rows horizontally and never moves vertically.
        m_syncingX = true;
        other->setContentOffset(QPoint(x, other->contentOffset().y()));
        m_syncingX = false;
    }
    QPointer<QVSectionTableView> self(this);
    // The result is not needed, because the rows are all placed again below either way.
    preLayoutContentView();
    layoutSectionHeaders();
    layoutRows(true);
    // The flag silences only the report; the layout above has to run for any scroll.
    if (m_shouldScroll)
        if (auto* d = m_delegate.get())
            d->tableViewDidScroll(this);
    if (self && m_style == 1)
        m_headerView->update();
}

void QVSectionTableView::scrollViewScrollDidEnd(QVSectionScrollView* scrollView)
{
    if (scrollView != m_rowArea || !m_shouldScroll)
        return;
    if (auto* d = m_delegate.get())
        d->tableViewScrollDidEnd(this);
}

bool QVSectionTableView::scrollViewShouldScroll(QVSectionScrollView* scrollView, QWheelEvent*)
{
    // The header strip may scroll without asking; the delegate decides for the row area only.
    if (scrollView != m_rowArea)
        return true;
    auto* d = m_delegate.get();
    return d ? d->tableViewShouldScroll(this) : true;
}

// ---- Keyboard ----

QVSectionIndexPath QVSectionTableView::neighbourRow(const QVSectionIndexPath& from, int step) const
{
    // step must be 1 or -1, since it moves both the row and the section. With sections of 3, 0 and
    // 2 rows, going down from {0, 2} tries row 3, passes the empty section and gives {2, 0}; going
    // up from there gives {0, 2}.
    int s = from.section;
    int r = from.row + step;
    // With nothing selected, going down starts at the first row and going up at the last.
    if (!from.isValid()) {
        s = step > 0 ? 0 : int(m_sectionInfo.size()) - 1;
        r = step > 0 ? 0 : (s >= 0 ? numberOfRowsInSection(s) - 1 : -1);
    }
    while (s >= 0 && s < int(m_sectionInfo.size())) {
        if (r >= 0 && r < numberOfRowsInSection(s))
            return {s, r};
        s += step;
        // An empty section gives row -1 going up, which fails the test above and moves on. A
        // section out of range counts 0 rows and ends the loop.
        r = step > 0 ? 0 : numberOfRowsInSection(s) - 1;
    }
    return {};
}

void QVSectionTableView::keyPressEvent(QKeyEvent* event)
{
    const int page = std::max(rowAreaVisibleSize().height(), 1);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Without selection the arrow keys go to the base class, so a parent widget can use them.
        if (!m_allowSelect) {
            QWidget::keyPressEvent(event);
            return;
        }
        const int step = event->key() == Qt::Key_Down ? 1 : -1;
        QVSectionIndexPath next = neighbourRow(m_selRowIndexPath, step);
        // Rows the delegate does not let select are skipped.
        while (next.isValid() && !shouldSelectWithIndexPath(next))
            next = neighbourRow(next, step);
        // The skipping ends because neighbourRow moves one way and returns an invalid path past
        // the last or first row; the selection then stays where it is.
        if (next.isValid()) {
            setSelRowIndexPath(next);
            scrollRowIntoView(next);
        }
        break;
    }
    case Qt::Key_PageUp:
        // Going above the top gives a negative offset, which setRowAreaOffset raises to 0.
        setRowAreaOffset(contentOffset() - QPoint(0, page));
        break;
    case Qt::Key_PageDown:
        setRowAreaOffset(contentOffset() + QPoint(0, page));
        break;
    case Qt::Key_Home:
        scrollToTop();
        break;
    case Qt::Key_End:
        scrollToBottom();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Reached even when there was no further row to go to, so an arrow key at either end does not
    // pass on to a parent.
    event->accept();
}

/*
 * Stacks header and row views in one content widget inside a scroll view. A full reload collects
 * the views from the delegate and data source into m_subviews, with their heights at the same
 * positions in m_heightMrr; a height reload refills only the heights. Both then set
 * m_reloadPending and end in relayout, which also runs on each resize and is the one place where
 * views get their geometry. The two lists must stay parallel, since relayout pairs them by index.
 */
#include "ui/section/QVSetionListView.h"

#include <QSet>

QVSetionListView::QVSetionListView(QWidget* parent)
    : QWidget(parent)
    , m_scrollView(new QVScrollView(this))
    , m_contentView(new QWidget)
{
    m_scrollView->setHorizontalScrollerHidden(true);
    m_scrollView->setDocumentView(m_contentView);
    m_scrollView->setDelegate(this);
    // Its own role: inside the scroll view it would take the viewport's.
    m_contentView->setBackgroundRole(QPalette::Window);
    qv::followTheme(this, [this] { applyBackgroundColor(); });
}

// The scroll view is a child and outlives this destructor's body; without the reset it could still
// call a list that is partly destroyed.
QVSetionListView::~QVSetionListView()
{
    m_scrollView->setDelegate(nullptr);
}

void QVSetionListView::setBackgroundColor(const qv::ThemeColor& color)
{
    m_backgroundColor = color;
    applyBackgroundColor();
}

// An invalid colour turns the content's own fill off.
void QVSetionListView::applyBackgroundColor()
{
    const QColor color = m_backgroundColor.color();
    m_scrollView->setBackgroundColor(color);
    m_contentView->setAutoFillBackground(color.isValid());
    QPalette p = m_contentView->palette();
    p.setColor(QPalette::Window, color);
    m_contentView->setPalette(p);
}

// One section even without a data source, so a delegate alone can still show a header.
int QVSetionListView::sectionCount()
{
    auto* ds = m_datasource.get();
    if (!ds)
        return 1;
    return ds->numberOfRowInSetionListView(this).value_or(1);
}

double QVSetionListView::rowHeight(const QVSectionIndexPath& path)
{
    auto* d = m_delegate.get();
    return d ? d->setionListViewHeightForRowAtIndexPath(this, path).value_or(kDefaultRowHeight) : kDefaultRowHeight;
}

double QVSetionListView::headerHeight(int section)
{
    auto* d = m_delegate.get();
    return d ? d->setionListViewHeightForHeaderInSection(this, section).value_or(0.0) : 0.0;
}

// The old views are hidden and remembered, the lists rebuilt from the answers, and only then are
// the views that were not handed back deleted. An owner may therefore return the same view again.
void QVSetionListView::reloadListView()
{
    m_reloadPending = true;
    QList<QPointer<QWidget>> old = m_subviews;
    for (const QPointer<QWidget>& view : old)
        if (view)
            view->hide();
    m_subviews.clear();
    m_heightMrr.clear();
    m_sectionViewMrr.clear();
    m_headerSections.clear();
    m_cellMap.clear();
    m_totalHeight = 0.0;
    auto* ds = m_datasource.get();
    const int sections = sectionCount();
    QSet<QWidget*> kept;
    for (int s = 0; s < sections; ++s) {
        QWidget* header = nullptr;
        if (auto* d = m_delegate.get())
            header = d->setionListViewViewForHeaderInSection(this, s);
        if (header) {
            // Reparenting hides a widget, so show must follow. A section without a header adds
            // nothing to the lists.
            header->setParent(m_contentView);
            header->show();
            const double h = headerHeight(s);
            m_subviews.append(header);
            m_heightMrr.append(h);
            m_totalHeight += h;
            m_sectionViewMrr.append(header);
            m_headerSections.append(s);
            kept.insert(header);
        }
        const int rows = ds ? ds->setionListViewNumberOfRowInSection(this, s) : 0;
        for (int r = 0; r < rows; ++r) {
            const QVSectionIndexPath path{s, r};
            const double h = rowHeight(path);
            QVSetionListCell* cell = ds->setionListViewCellForRowAtIndexPath(this, path);
            // A row without a view is left out of the lists and the total, although its height has
            // been asked.
            if (!cell)
                continue;
            cell->setIndexPath(path);
            cell->setParent(m_contentView);
            cell->show();
            m_cellMap.insert(path, cell);
            m_subviews.append(cell);
            m_heightMrr.append(h);
            m_totalHeight += h;
            kept.insert(cell);
        }
    }
    // Deletion is deferred because a reload may be triggered from within an event of one of these
    // views.
    for (const QPointer<QWidget>& view : old)
        if (view && !kept.contains(view))
            view->deleteLater();
    relayout();
}

void QVSetionListView::reloadListViewHeight()
{
    m_reloadPending = true;
    m_heightMrr.clear();
    m_totalHeight = 0.0;
    int header = 0;
    for (const QPointer<QWidget>& view : std::as_const(m_subviews)) {
        double h = 0.0;
        // The map lookup, not the cast alone, tells rows from headers: a header may itself be a
        // QVSetionListCell, but it is not the cell stored under its index path.
        if (auto* cell = qobject_cast<QVSetionListCell*>(view.data()); cell && m_cellMap.value(cell->indexPath()) == cell) {
            h = rowHeight(cell->indexPath());
        } else if (header < m_headerSections.size()) {
            h = headerHeight(m_headerSections[header++]);
        }
        m_heightMrr.append(h);
        m_totalHeight += h;
    }
    relayout();
}

QVSetionListCell* QVSetionListView::cellWithIndexPath(const QVSectionIndexPath& path) const
{
    return m_cellMap.value(path);
}

// With headers only in sections 0 and 2, n = 1 gives the header of section 2.
QWidget* QVSetionListView::sectionViewWithSection(int n) const
{
    return n >= 0 && n < m_sectionViewMrr.size() ? m_sectionViewMrr[n].data() : nullptr;
}

// Does not scroll by itself: the value waits until a relayout that has work to do.
void QVSetionListView::setOffsetY(double offset)
{
    m_offsetY = offset;
    m_offsetPending = true;
}

void QVSetionListView::scrollViewScrollDidEnd(QVScrollView* scrollView)
{
    m_offsetY = scrollView->contentOffset().y();
}

void QVSetionListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void QVSetionListView::relayout()
{
    const QSize size = this->size();
    // An unchanged size does no work unless a reload asked for it, so repeated resize events are
    // cheap.
    if (size == m_lastSize && !m_reloadPending)
        return;
    m_reloadPending = false;
    ++m_layoutPasses;
    const bool first = m_lastSize.isEmpty();
    // Read before the geometry and content size change, so that it is the position the user last
    // saw.
    const QPoint previousOffset = m_scrollView->contentOffset();
    m_scrollView->setGeometry(rect());
    const int w = size.width();
    // Stacked from the top at whole-point heights.
    float y = 0.0f;
    for (int i = 0; i < m_subviews.size(); ++i) {
        const float h = float(m_heightMrr.value(i));
        // Rounding the running sum keeps errors from adding up: three heights of 10.4 give tops 0,
        // 10 and 21. A deleted view still takes up its height.
        if (QWidget* view = m_subviews[i])
            view->setGeometry(0, int(std::round(y)), w, int(std::round(h)));
        y += h;
    }
    // Never shorter than the list: a total of 90.2 in a list 300 high gives 300, a total of 450.2
    // gives 451.
    const int content = std::max(int(std::ceil(m_totalHeight)), size.height());
    m_contentView->resize(w, content);
    int top = 0;
    if (!first)
        top = m_offsetPending ? int(m_offsetY) : previousOffset.y();
    m_offsetPending = false;
    // Comes after the resize, so the offset meets the new content height. While the last size was
    // empty, the list starts at the top even with an offset pending.
    m_scrollView->setContentOffset(QPoint(0, std::max(top, 0)));
    if (first)
        m_offsetY = 0;
    m_lastSize = size;
}

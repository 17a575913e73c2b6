/*
 * Keeps one item view per model and lays them out in a scrolling grid. reloadData counts the lines
 * that are on, matches the number of items to the models, configures each item and lays them out.
 * A click in an item comes back through itemViewSelectChangedWithModel, which reloads everything
 * before telling the delegate.
 */
#include "ui/pickers/QVIndicatorPickView.h"

#include "ui/controls/QVScrollView.h"

#include <QPointer>

#include <cmath>

QVIndicatorPickView::QVIndicatorPickView(QWidget* parent)
    : QWidget(parent)
{
    m_scrollView = new QVScrollView(this);
    m_scrollView->setNeedHiddenScroller(true);
    m_content = new QWidget;
    m_scrollView->setDocumentView(m_content);
    m_scrollView->setBackgroundColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    qv::followTheme(this, [this] { m_scrollView->setBackgroundColor(qv::skinColor(QStringLiteral("kTheme_kmain_bg"))); });
}

QVIndicatorPickView::~QVIndicatorPickView() = default;

QVIndicatorPickView* QVIndicatorPickView::indicatorPickViewWithStyle(unsigned style, QWidget* parent)
{
    auto* view = new QVIndicatorPickView(parent);
    view->setStyle(style);
    view->setFontSize(12);
    return view;
}

void QVIndicatorPickView::setHItemSpace(double space)
{
    m_hItemSpace = space;
    layoutItems();
}

void QVIndicatorPickView::setVItemSpace(double space)
{
    m_vItemSpace = space;
    layoutItems();
}

void QVIndicatorPickView::setItemSize(const QSize& size)
{
    m_itemSize = size;
    layoutItems();
}

void QVIndicatorPickView::setScrollDirection(int direction)
{
    // Values other than Horizontal fall back to Vertical.
    m_scrollDirection = direction == Horizontal ? Horizontal : Vertical;
    layoutItems();
}

void QVIndicatorPickView::saveSelectNum()
{
    qint64 on = 0;
    for (const auto& model : m_dataArr)
        if (model && model->selected() && model->canSelect())
            ++on;
    // With a least count of 1 and two lines on, 2 > 1 lets either go off; once one is off, 1 > 1
    // fails and the last one is locked.
    m_cancelSelect = on > m_leastCount;
}

void QVIndicatorPickView::reloadData()
{
    // The count comes first because configureItem reads m_cancelSelect.
    saveSelectNum();
    // Only surplus items at the end are deleted. A reload started by an item's click, with the
    // number of models unchanged, therefore keeps the item whose handler is still running.
    while (m_items.size() > size_t(m_dataArr.size())) {
        delete m_items.back();
        m_items.pop_back();
    }
    while (m_items.size() < size_t(m_dataArr.size())) {
        auto* item = new QVIndicatorItemView(m_content);
        m_items.push_back(item);
    }
    for (int i = 0; i < m_dataArr.size(); ++i)
        configureItem(m_items[size_t(i)], i);
    layoutItems();
}

void QVIndicatorPickView::configureItem(QVIndicatorItemView* item, int index)
{
    const QVIndicatorModelPtr& model = m_dataArr[index];
    if (model)
        model->setIndex(index);
    item->setFontSize(m_fontSize);
    // The style flags go in before setModel, which fills the value label only if it is already
    // wanted.
    item->setNeedValueLabel(m_style == 2);
    item->setNeedColorView(m_style != 1);
    // A line that is off can be switched on at any time; the lock concerns only lines that are on.
    item->setCancelSelect(model && model->selected() ? m_cancelSelect : true);
    item->setDelegate(this);
    item->setModel(model);
    item->show();
}

void QVIndicatorPickView::layoutItems()
{
    // Set first, since the viewport size below is read from it.
    m_scrollView->setGeometry(rect());
    // The visible part; the scrollers take no room.
    const QSize viewport = m_scrollView->contentsRect().size();
    // At least 1, so an empty item size cannot bring a zero divisor into the line count.
    const double w = std::max(m_itemSize.width(), 1);
    const double h = std::max(m_itemSize.height(), 1);
    const int count = int(m_items.size());
    QSize document;
    if (m_scrollDirection == Vertical) {
        // Rows across the width; inter-item spacing between items, line spacing between rows.
        const int perLine = std::max(1, int((viewport.width() + m_vItemSpace) / (w + m_vItemSpace)));
        // The last item of a row needs no gap after it, hence the extra space in the division: a
        // viewport of 300, items 90 wide and a gap of 10 give 310 / 100, so 3 per row. Item 4 then
        // lands in row 1 at x = 100.
        for (int i = 0; i < count; ++i) {
            const int line = i / perLine;
            const int at = i % perLine;
            m_items[size_t(i)]->setGeometry(int(at * (w + m_vItemSpace)), int(line * (h + m_hItemSpace)), int(w), int(h));
        }
        const int lines = (count + perLine - 1) / perLine;
        // Gaps count only between rows: 5 items at 3 per row make 2 rows, and height 24 with a gap
        // of 5 gives 53. No items give height 0.
        document = QSize(viewport.width(), std::max(0, int(std::ceil(lines * h + std::max(lines - 1, 0) * m_hItemSpace))));
    } else {
        // The axes swap here: a line is now a column, filled from top to bottom.
        const int perLine = std::max(1, int((viewport.height() + m_vItemSpace) / (h + m_vItemSpace)));
        for (int i = 0; i < count; ++i) {
            const int line = i / perLine;
            const int at = i % perLine;
            m_items[size_t(i)]->setGeometry(int(line * (w + m_hItemSpace)), int(at * (h + m_vItemSpace)), int(w), int(h));
        }
        const int lines = (count + perLine - 1) / perLine;
        document = QSize(std::max(0, int(std::ceil(lines * w + std::max(lines - 1, 0) * m_hItemSpace))), viewport.height());
    }
    m_content->resize(document);
}

void QVIndicatorPickView::itemViewSelectChangedWithModel(const QVIndicatorModelPtr& model)
{
    Q_UNUSED(model);
    QPointer<QVIndicatorPickView> self(this);
    // One switch changes the count for the whole legend, so the lock of the other items has to be
    // renewed too.
    reloadData();
    if (!self)
        return;
    if (auto* d = m_delegate.get())
        d->indicatorViewSelectChangeWithDataArr(this, m_dataArr);
}

QList<QVIndicatorItemView*> QVIndicatorPickView::itemViews() const
{
    return QList<QVIndicatorItemView*>(m_items.begin(), m_items.end());
}

void QVIndicatorPickView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

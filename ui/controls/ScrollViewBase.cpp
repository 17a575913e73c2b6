/*
 * Keeps one offset for a scrolled document and brings the scroll bars, the document widget or
 * painted pixels, and the scroll reports in line with it. Changes from code enter through
 * applyContentOffset, changes from the wheel, keys or bars through scrollContentsBy; both end in
 * offsetDidChange, which reports the step and restarts the end timer. updateRanges runs after a
 * size change and may itself pull the offset back. m_syncing marks bar changes made here, so that
 * they don't come back as user scrolling.
 */
#include "ui/controls/ScrollViewBase.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace qv {

namespace {
constexpr int kLineStep = 16;
}

ScrollViewBase::ScrollViewBase(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBar(new QVScroller(Qt::Vertical));
    setHorizontalScrollBar(new QVScroller(Qt::Horizontal));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
    setScrollEndTimer(RestartableTimer::create());
    applyScrollerStyle();
}

ScrollViewBase::~ScrollViewBase()
{
    // The document is a child of the viewport and is destroyed later, by the base classes, so the
    // filter comes off while this object is still whole.
    if (m_document)
        m_document->removeEventFilter(this);
}

// ---- Document ----

void ScrollViewBase::setDocumentView(QWidget* view)
{
    // Passing the current document again must stop here, or the widget would be deleted and then
    // placed.
    if (view == m_document)
        return;
    if (m_document) {
        m_document->removeEventFilter(this);
        delete m_document.data();
    }
    m_document = view;
    if (view) {
        view->setParent(viewport());
        view->installEventFilter(this);
        view->show();
    }
    // updateRanges moves the document only when the offset had to be pulled back, so a new
    // document is placed explicitly.
    updateRanges();
    placeDocument();
}

void ScrollViewBase::setDocumentSize(const QSize& size)
{
    m_documentSize = size;
    updateRanges();
}

QSize ScrollViewBase::documentSize() const
{
    return m_document ? m_document->size() : m_documentSize;
}

// ---- Offset ----

QSize ScrollViewBase::visibleSize() const
{
    // A hidden view gets no resize events; its viewport is laid out on demand so that offsets
    // set before it shows are measured against the right size.
    if (!isVisible()) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(const_cast<ScrollViewBase*>(this), &request);
    }
    return viewport()->size();
}

void ScrollViewBase::setContentOffset(const QPoint& offset)
{
    // Measured against the viewport, the part of the document that is visible, so that the
    // last page ends exactly at the document's edge.
    const QSize doc = documentSize();
    const QSize visible = visibleSize();
    int x = offset.x();
    int y = offset.y();
    if (x + visible.width() >= doc.width())
        x = std::max(doc.width() - visible.width(), 0);
    // With a document 1000 high and a viewport 300 high, y = 800 gives 1100 >= 1000 and becomes
    // 700; a document only 200 high would give -100, which is raised to 0.
    if (y + visible.height() >= doc.height())
        y = std::max(doc.height() - visible.height(), 0);
    // Nothing lies before the document's origin: a step past the top or the left edge stops there.
    applyContentOffset(QPoint(std::max(x, 0), std::max(y, 0)));
}

void ScrollViewBase::scrollToTop()
{
    applyContentOffset(QPoint(m_offset.x(), 0));
}

void ScrollViewBase::scrollToBottom()
{
    applyContentOffset(QPoint(m_offset.x(), std::max(0, documentSize().height() - visibleSize().height())));
}

void ScrollViewBase::scrollToRight()
{
    applyContentOffset(QPoint(std::max(0, documentSize().width() - visibleSize().width()), m_offset.y()));
}

// m_offset changes before the bars are synced and the document is placed, because both read it. An
// equal offset returns early, so it causes no repaint and no report.
void ScrollViewBase::applyContentOffset(const QPoint& offset)
{
    if (offset == m_offset)
        return;
    const QPoint previous = m_offset;
    m_offset = offset;
    syncScrollBars();
    if (m_document)
        placeDocument();
    else
        scrollViewport(previous.x() - offset.x(), previous.y() - offset.y());
    offsetDidChange();
}

void ScrollViewBase::scrollContentsBy(int dx, int dy)
{
    // Bar changes made by updateRanges and syncScrollBars are ignored here; otherwise a bar's
    // clamped value would replace the offset, for example 0 for an offset of -30.
    if (m_syncing)
        return;
    // A scroller moved (by the user or by the key and wheel handling): its value is the offset
    // along its axis.
    const QPoint previous = m_offset;
    if (dx != 0)
        m_offset.setX(horizontalScrollBar()->value());
    if (dy != 0)
        m_offset.setY(verticalScrollBar()->value());
    if (m_offset == previous)
        return;
    if (m_document)
        placeDocument();
    else
        scrollViewport(previous.x() - m_offset.x(), previous.y() - m_offset.y());
    offsetDidChange();
}

void ScrollViewBase::scrollViewport(int dx, int dy)
{
    QWidget* view = viewport();
    if (!copiesViewportUnderScrollers() || !view->isVisible()) {
        view->scroll(dx, dy);
        return;
    }
    // The part of the viewport under no other widget of this view is copied; a widget stacked
    // above the viewport that crosses it along one edge (an overlay scroller) gives that edge up.
    QRect copied = view->rect();
    const QObjectList& kids = children();
    // children() lists sibling widgets from bottom to top, so only those after the viewport can
    // cover it.
    bool above = false;
    for (QObject* child : kids) {
        if (child == view) {
            above = true;
            continue;
        }
        auto* widget = qobject_cast<QWidget*>(child);
        if (!above || !widget || !widget->isVisible() || widget->isWindow())
            continue;
        const QRect over = QRect(view->mapFrom(this, widget->pos()), widget->size()) & copied;
        if (over.isEmpty())
            continue;
        // In a 400 x 300 viewport, a 10 wide bar along the whole right edge covers x 390 to 399,
        // so the right side of the copied part becomes 389. QRect edges are inclusive, hence the
        // -1 and +1. A widget that doesn't span a full edge empties the rectangle.
        if (over.left() == copied.left() && over.right() == copied.right()) {
            if (over.bottom() == copied.bottom())
                copied.setBottom(over.top() - 1);
            else if (over.top() == copied.top())
                copied.setTop(over.bottom() + 1);
            else
                copied = QRect();
        } else if (over.top() == copied.top() && over.bottom() == copied.bottom()) {
            if (over.right() == copied.right())
                copied.setRight(over.left() - 1);
            else if (over.left() == copied.left())
                copied.setLeft(over.right() + 1);
            else
                copied = QRect();
        } else {
            copied = QRect();
        }
        if (copied.isEmpty())
            break;
    }
    // A copy of a rectangle leaves the viewport's children where they are: only a viewport
    // without children is copied in part.
    bool hasChildWidgets = false;
    for (QObject* child : view->children())
        hasChildWidgets = hasChildWidgets || child->isWidgetType();
    if (copied == view->rect() || copied.isEmpty() || hasChildWidgets) {
        view->scroll(dx, dy);
        return;
    }
    view->scroll(dx, dy, copied);
    view->update(QRegion(view->rect()) - copied);
}

// An inactive end timer means that no scroll is under way, so the first step reports a begin, and
// later steps only push the end back. A report may delete this view, which is why self is checked
// before members are touched again.
void ScrollViewBase::offsetDidChange()
{
    if (!m_scrollEnabled)
        return;
    QPointer<ScrollViewBase> self(this);
    if (!m_endTimer->isActive()) {
        reportBeginScroll();
        if (!self)
            return;
        m_isScrolling = true;
    }
    reportDidScroll();
    if (!self)
        return;
    m_endTimer->start(kScrollEndDelayMs);
    // Read after the report, which may have moved the offset itself; the nested call has then
    // updated m_lastOffset, and the same step isn't reported twice.
    const QPoint current = m_offset;
    if (current != m_lastOffset) {
        // A change in x decides over y: a step from (0, 0) to (5, 40) counts as Right.
        if (current.x() == m_lastOffset.x())
            m_direction = current.y() > m_lastOffset.y() ? Down : Up;
        else
            m_direction = current.x() > m_lastOffset.x() ? Right : Left;
        const QPoint previous = m_lastOffset;
        m_lastOffset = current;
        reportOffsetStep(previous, current);
    }
}

// Runs when the end timer fires. isScrolling() still answers true during reportEndScroll and is
// cleared afterwards, if the view survived the report.
void ScrollViewBase::endScrolling()
{
    QPointer<ScrollViewBase> self(this);
    reportEndScroll();
    if (self)
        m_isScrolling = false;
}

// Null is ignored, so the timer in place stays usable by offsetDidChange. The callback may capture
// this because the view owns the timer.
void ScrollViewBase::setScrollEndTimer(std::unique_ptr<RestartableTimer> timer)
{
    if (!timer)
        return;
    m_endTimer = std::move(timer);
    m_endTimer->setCallback([this] { endScrolling(); });
}

// The search starts at the parent, so a scroll view is never its own enclosing view;
// isInsideScrollingView relies on this to move outwards.
ScrollViewBase* ScrollViewBase::enclosingScrollView(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<ScrollViewBase*>(w))
            return area;
    }
    return nullptr;
}

bool ScrollViewBase::isInsideScrollingView(const QWidget* widget)
{
    for (ScrollViewBase* area = enclosingScrollView(widget); area; area = enclosingScrollView(area))
        if (area->isScrolling())
            return true;
    return false;
}

// ---- Geometry ----

void ScrollViewBase::updateRanges()
{
    const QSize doc = documentSize();
    const QSize visible = visibleSize();
    // A document 1000 wide in a viewport 300 wide gives a maximum of 700. If it shrinks to 500,
    // the maximum is 200 and an offset of 700 is pulled back to 200 through applyContentOffset, so
    // it is reported like other steps. A negative offset is left alone.
    const int maxX = std::max(0, doc.width() - visible.width());
    const int maxY = std::max(0, doc.height() - visible.height());
    m_syncing = true;
    horizontalScrollBar()->setRange(0, maxX);
    horizontalScrollBar()->setPageStep(std::max(1, visible.width()));
    verticalScrollBar()->setRange(0, maxY);
    verticalScrollBar()->setPageStep(std::max(1, visible.height()));
    m_syncing = false;
    // A document that shrank (or a viewport that grew) pulls the offset back, so no blank
    // space shows past the document's end.
    QPoint offset = m_offset;
    if (offset.x() > maxX)
        offset.setX(maxX);
    if (offset.y() > maxY)
        offset.setY(maxY);
    if (offset != m_offset)
        applyContentOffset(offset);
    else
        syncScrollBars();
}

void ScrollViewBase::placeDocument()
{
    if (m_document)
        m_document->move(-m_offset);
}

void ScrollViewBase::syncScrollBars()
{
    m_syncing = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setValue(std::clamp(m_offset.x(), h->minimum(), h->maximum()));
    v->setValue(std::clamp(m_offset.y(), v->minimum(), v->maximum()));
    m_syncing = false;
}

void ScrollViewBase::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
}

bool ScrollViewBase::eventFilter(QObject* watched, QEvent* event)
{
    // The Resize event arrives after the widget has taken its new size, so documentSize() is
    // already current. The event is only observed here and goes on to the base class.
    if (watched == m_document && event->type() == QEvent::Resize)
        updateRanges();
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- Input ----

void ScrollViewBase::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event goes on to the parent widget, so an outer scroll view can take it.
    // Otherwise the base class moves the bars, and the change comes back through scrollContentsBy.
    if (!m_scrollEnabled || !shouldScrollWheel(event)) {
        event->ignore();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ScrollViewBase::keyPressEvent(QKeyEvent* event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Home) {
        scrollToTop();
        event->accept();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_End) {
        scrollToBottom();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// ---- Switches and scrollers ----

void ScrollViewBase::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    const Qt::ScrollBarPolicy policy = enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

QVScroller* ScrollViewBase::verticalScroller() const
{
    return qobject_cast<QVScroller*>(verticalScrollBar());
}

QVScroller* ScrollViewBase::horizontalScroller() const
{
    return qobject_cast<QVScroller*>(horizontalScrollBar());
}

void ScrollViewBase::setScrollerStyle(QVScroller::ScrollerStyle style)
{
    m_scrollerStyle = style;
    applyScrollerStyle();
}

void ScrollViewBase::setAlwaysAutoHideScrollBar(bool autoHide)
{
    m_alwaysAutoHide = autoHide;
    applyScrollerStyle();
}

void ScrollViewBase::applyScrollerStyle()
{
    // m_scrollerStyle keeps the requested style while auto-hide overrides it, so that style
    // returns when auto-hide is turned off.
    const auto style = m_alwaysAutoHide ? QVScroller::Overlay : m_scrollerStyle;
    if (auto* v = verticalScroller())
        v->setScrollerStyle(style);
    if (auto* h = horizontalScroller())
        h->setScrollerStyle(style);
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

void ScrollViewBase::setScrollerSlotBgColor(const QColor& color)
{
    if (auto* v = verticalScroller())
        v->setSlotColor(color);
    if (auto* h = horizontalScroller())
        h->setSlotColor(color);
}

void ScrollViewBase::setVerticalScrollerHidden(bool hidden)
{
    m_hiddenVertical = hidden;
    if (auto* v = verticalScroller())
        v->setZeroThickness(hidden);
}

void ScrollViewBase::setHorizontalScrollerHidden(bool hidden)
{
    m_hiddenHorizontal = hidden;
    if (auto* h = horizontalScroller())
        h->setZeroThickness(hidden);
}

void ScrollViewBase::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    if (color.isValid()) {
        // Both roles get the colour, so the fill shows it whichever of the two the viewport uses
        // as its background role.
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Window, color);
        viewport()->setPalette(palette);
        viewport()->setAutoFillBackground(true);
    } else {
        viewport()->setAutoFillBackground(false);
    }
    viewport()->update();
}

} // namespace qv

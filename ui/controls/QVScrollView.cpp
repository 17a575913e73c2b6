/*
 * Turns the scroll hooks of the base class into calls on an optional delegate, which is fetched
 * anew for each report. Offset steps are filtered first, so a reload is asked for only on a
 * downward step close to the document's end.
 */
#include "ui/controls/QVScrollView.h"

#include "data/theme/QVSkinThemeManager.h"

#include <algorithm>

QVScrollView::QVScrollView(QWidget* parent) : qv::ScrollViewBase(parent) {}

QVScrollView::~QVScrollView() = default;

void QVScrollView::setNeedHiddenScroller(bool hidden)
{
    m_needHiddenScroller = hidden;
    setVerticalScrollerHidden(hidden);
    setHorizontalScrollerHidden(hidden);
}

QColor QVScrollView::scrollerSlotBgColor() const
{
    // The skin's colour is looked up at each call and not stored, so m_slotColor stays invalid
    // until an owner sets a colour.
    return m_slotColor.isValid()
               ? m_slotColor
               : QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_src_over"));
}

void QVScrollView::setScrollerSlotBgColor(const QColor& color)
{
    m_slotColor = color;
    qv::ScrollViewBase::setScrollerSlotBgColor(color);
}

bool QVScrollView::isNearEnd(double documentHeight, double offsetY)
{
    // The smaller limit wins: a document 1000 high triggers past offset 600 (under 400 left), one
    // 400 high past offset 100 (under 300 left).
    return std::min(400.0, 0.75 * documentHeight) > documentHeight - offsetY;
}

void QVScrollView::reportBeginScroll()
{
    if (auto* d = delegate())
        d->scrollViewBeginScroll(this);
}

void QVScrollView::reportDidScroll()
{
    if (auto* d = delegate())
        d->scrollViewDidScroll(this);
}

void QVScrollView::reportOffsetStep(const QPoint& previous, const QPoint& current)
{
    // Each further downward step near the end reports again, so the delegate may be called many
    // times before new rows arrive.
    if (current.y() <= previous.y())
        return;
    if (!isNearEnd(documentSize().height(), current.y()))
        return;
    if (auto* d = delegate())
        d->scrollViewDidScrollToTriggerReload(this);
}

void QVScrollView::reportEndScroll()
{
    if (auto* d = delegate())
        d->scrollViewScrollDidEnd(this);
}

bool QVScrollView::shouldScrollWheel(QWheelEvent* event)
{
    auto* d = delegate();
    return !d || d->scrollViewShouldScroll(this, event);
}

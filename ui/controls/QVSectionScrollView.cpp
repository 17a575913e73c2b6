/*
 * Passes the base class's reports of a scroll's begin, movement and end to a delegate that may be
 * absent, in which case nothing is sent.
 */
#include "ui/controls/QVSectionScrollView.h"

QVSectionScrollView::QVSectionScrollView(QWidget* parent) : qv::ScrollViewBase(parent) {}

QVSectionScrollView::~QVSectionScrollView() = default;

void QVSectionScrollView::setScrollerSlotBgColor(const QColor& color)
{
    m_slotColor = color;
    qv::ScrollViewBase::setScrollerSlotBgColor(color);
}

void QVSectionScrollView::reportBeginScroll()
{
    if (auto* d = delegate())
        d->scrollViewBeginScroll(this);
}

void QVSectionScrollView::reportDidScroll()
{
    if (auto* d = delegate())
        d->scrollViewDidScroll(this);
}

void QVSectionScrollView::reportEndScroll()
{
    if (auto* d = delegate())
        d->scrollViewScrollDidEnd(this);
}

bool QVSectionScrollView::shouldScrollWheel(QWheelEvent* event)
{
    auto* d = delegate();
    // With no delegate the wheel scrolls; a delegate refuses the event by returning false.
    return !d || d->scrollViewShouldScroll(this, event);
}

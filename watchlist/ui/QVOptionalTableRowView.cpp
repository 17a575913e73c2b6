/*
 * Turns the mouse-in and mouse-out callbacks of the base row into one hover flag, on which the
 * hover line and the buttons depend. A button's tag is its index in buttonImageNames; buttonRect,
 * buttonAt and operationFor rely on that order, so a change to the list has to reach them too.
 * btnClickEvent stores the operation code before it runs the click block, so the block can read it
 * from the row.
 */
#include "watchlist/ui/QVOptionalTableRowView.h"

QVOptionalTableRowView::QVOptionalTableRowView(double rowHeight, bool isGroupTable)
    : QVTableRowView(rowHeight)
    , m_isGroupTableView(isGroupTable)
{
    setMouseInBlock([this](QEvent*, QVTableRowView*) { enter(); });
    setMouseOutBlock([this](QEvent*, QVTableRowView*) { leave(); });
}

void QVOptionalTableRowView::enter()
{
    // Entering a row while the list scrolls changes nothing.
    if (isScrolling())
        return;
    m_hovered = true;
}

// Has no scrolling test, unlike enter, so a row left during a scroll still drops its hover parts.
void QVOptionalTableRowView::leave()
{
    m_hovered = false;
}

QStringList QVOptionalTableRowView::buttonImageNames() const
{
    if (m_isGroupTableView)
        return {QStringLiteral("QVCommon_btn_edit"), QStringLiteral("QVCommon_btn_rub")};
    return {QStringLiteral("QVCommon_top"), QStringLiteral("QVCommon_bottom"), QStringLiteral("QVCommon_btn_rub")};
}

QRect QVOptionalTableRowView::buttonRect(int tag, const QRect& rowRect) const
{
    const int count = int(buttonImageNames().size());
    if (tag < 0 || tag >= count)
        return {};
    // right() is the last pixel inside, hence the + 1. In a group row 200 wide from x = 0, right
    // is 190 and the stack 36, so the buttons start at 154 and 174.
    const int right = rowRect.right() + 1 - kRightInset - (m_isGroupTableView ? 0 : kStockRowRightMargin);
    const int stackWidth = count * kButtonSize + (count - 1) * kButtonSpacing;
    const int x = right - stackWidth + tag * (kButtonSize + kButtonSpacing);
    const int y = rowRect.top() + (rowRect.height() - kButtonSize) / 2;
    return {x, y, kButtonSize, kButtonSize};
}

int QVOptionalTableRowView::buttonAt(const QPoint& point, const QRect& rowRect) const
{
    if (!areButtonsVisible())
        return -1;
    for (int tag = 0; tag < buttonImageNames().size(); ++tag)
        if (buttonRect(tag, rowRect).contains(point))
            return tag;
    return -1;
}

quint64 QVOptionalTableRowView::operationFor(bool groupTable, int tag)
{
    if (groupTable)
        return tag == 0 ? kEditGroup : kDeleteGroup;
    if (tag == 0)
        return kMoveTop;
    if (tag == 1)
        return kMoveBottom;
    return kDeleteStock;
}

void QVOptionalTableRowView::btnClickEvent(int tag)
{
    m_currentOpeType = operationFor(m_isGroupTableView, tag);
    // The action may rebuild the list and with it this row: run a copy of the block and touch
    // nothing of this row after it.
    if (const ClickBlock block = m_clickEventBlock)
        block(this);
}

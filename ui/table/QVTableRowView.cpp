/*
 * Works out a row's background and line from three inputs: chosen, pointer inside, and list
 * scrolling. Rows that need a line show the hover in the line, the others in the background.
 * Nothing here asks for a repaint, so whoever changes the state must do that.
 */
#include "ui/table/QVTableRowView.h"

QVTableRowView::QVTableRowView(double rowHeight)
    : m_rowHeight(rowHeight)
    , m_hasLineView(true)
{
}

QVTableRowView::QVTableRowView(double rowHeight, bool isCellNoneSpace)
    : m_rowHeight(rowHeight)
    , m_needLine(true)
    , m_hasLineView(true)
    , m_isCellNoneSpace(isCellNoneSpace)
{
}

void QVTableRowView::setDefBgColor(const qv::ThemeColor& color)
{
    if (!color.isSet())
        return;
    m_defBgColor = color;
    m_background = color;
}

QColor QVTableRowView::separateLineColor()
{
    return qv::skinColor(QStringLiteral("kTheme_Notes_line"));
}

void QVTableRowView::setIsChoosed(bool choosed)
{
    m_isChoosed = choosed;
    // A row without a line only records the flag here; its background follows at the next
    // setUpMouseInState or cleanMousedInState.
    if (!m_needLine)
        return;
    if (choosed) {
        m_lineVisible = false;
        m_lineColor = {};
    } else {
        m_lineColor = m_defBgColor;
    }
}

void QVTableRowView::setUpMouseInState()
{
    // While the list scrolls, a row under the pointer is given the look of a row without it.
    if (isScrolling()) {
        cleanMousedInState();
        return;
    }
    m_lineVisible = false;
    // A chosen row without a chosen colour is treated like any other row.
    const bool chosenColour = m_isChoosed && m_selColor.isSet();
    if (m_needLine) {
        if (chosenColour) {
            m_background = m_selColor;
            m_lineColor = {};
            return;
        }
        m_lineColor = m_hoverColor;
        m_lineVisible = m_hoverColor.isSet();
        return;
    }
    m_background = chosenColour ? m_selColor : m_hoverColor;
}

void QVTableRowView::cleanMousedInState()
{
    m_lineVisible = false;
    const bool chosenColour = m_isChoosed && m_selColor.isSet();
    if (m_needLine) {
        if (chosenColour) {
            m_background = m_selColor;
            m_lineColor = {};
        } else if (m_defBgColor.isSet()) {
            m_lineColor = m_defBgColor;
        } else {
            m_background = {};
            m_lineColor = {};
        }
        return;
    }
    // With no default colour set the background becomes invalid, which the painting code takes as
    // nothing to fill.
    m_background = chosenColour ? m_selColor : m_defBgColor;
}

void QVTableRowView::mouseEntered(QEvent* event, const QPointF& windowLocation)
{
    // The look is updated before the block and the delegate run, so they see the new state. The
    // event is null when scrolling caused the change, so a block must not rely on it.
    setUpMouseInState();
    if (m_mouseInBlock)
        m_mouseInBlock(event, this);
    if (auto* d = m_moveDelegate.get())
        d->mouseMovedIntoLocation(windowLocation);
}

void QVTableRowView::mouseExited(QEvent* event, const QPointF& windowLocation)
{
    cleanMousedInState();
    if (m_mouseOutBlock)
        m_mouseOutBlock(event, this);
    if (auto* d = m_moveDelegate.get())
        d->mouseMovedOutOfViewToLoc(windowLocation);
}

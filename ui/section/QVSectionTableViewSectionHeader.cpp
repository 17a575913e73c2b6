/*
 * Paints a section header's background and tells subclasses when its pinned state changes.
 */
#include "ui/section/QVSectionTableViewSectionHeader.h"

#include <QPainter>

QVSectionTableViewSectionHeader::QVSectionTableViewSectionHeader(QWidget* parent)
    : QWidget(parent)
{
}

void QVSectionTableViewSectionHeader::setBgColor(const QColor& color)
{
    m_bgColor = color;
    update();
}

// The hook runs before the value is stored, so isPinnedToViewport still gives the old state inside
// it. Repeating the same value calls no hook.
void QVSectionTableViewSectionHeader::setPinnedToViewport(bool pinned)
{
    if (pinned != m_pinned) {
        if (pinned)
            headerWillBecomePinned();
        else
            headerWillBecomeUnpinned();
    }
    m_pinned = pinned;
}

void QVSectionTableViewSectionHeader::paintEvent(QPaintEvent*)
{
    if (!m_bgColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor);
}

/*
 * Draws the separator of the drawn menu, which listens to the same highlight notification as the
 * item rows but holds no highlight and only repaints.
 */
#include "ui/menu/QVMenuSeparator.h"

#include "core/base/QVNotificationCenter.h"
#include "ui/menu/QVMenuItemView.h"

#include <QPainter>
#include <QPalette>

QVMenuSeparator::QVMenuSeparator(qint64 tag, QWidget* parent)
    : QWidget(parent)
    , m_tag(tag)
{
    resize(parent ? parent->width() : 0, kHeight);
    QVNotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kSimulatedMenuItemHighlighted),
                                                      [this](const QVNotification& n) { redrawIfNeeded(n.object()); });
}

QVMenuSeparator::~QVMenuSeparator() = default;

QColor QVMenuSeparator::lineColor()
{
    return QPalette().color(QPalette::Inactive, QPalette::Highlight);
}

void QVMenuSeparator::redrawIfNeeded(QObject* highlighted)
{
    // The null object sent when the menu opens differs from this too, so the separator also
    // repaints then.
    if (highlighted != this)
        update();
}

void QVMenuSeparator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // At height 11 the line fills y 4 to 5, leaving 6 below it.
    painter.fillRect(QRect(0, height() - 6 - 1, width(), 1), lineColor());
}

void QVMenuSeparator::activateIfContainsPoint(const QPoint& point)
{
    (void)point;
    update();
}

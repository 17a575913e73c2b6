/*
 * Draws just the button's icon and title and shows a one-pixel line near the bottom edge while the
 * pointer is inside. The line is a child view that is created once, then shown and raised on enter
 * and hidden on leave. Its place is set on resize, so hovering needs no geometry work.
 */
#include "ui/controls/QVHoverLineButton.h"

#include "ui/controls/QVBaseView.h"

#include <QPainter>
#include <QStyleOptionButton>

QVHoverLineButton::QVHoverLineButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    m_bottomLine = new QVBaseView(this);
    m_bottomLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This red goes to the line view alone; bottomLineColor() stays at its default until
    // setBottomLineColor() is called.
    m_bottomLine->setBackgroundColor(QColor(Qt::red));
    m_bottomLine->hide();
}

void QVHoverLineButton::setBottomLineColor(const qv::ThemeColor& color)
{
    m_bottomLineColor = color;
    m_bottomLine->setBackgroundColor(color);
}

void QVHoverLineButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    // One point high, its bottom one point above the button's bottom.
    m_bottomLine->setGeometry(0, height() - 2, width(), 1);
}

void QVHoverLineButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionButton::Flat;
    // Without these states the label looks the same when pressed or hovered.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
    style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
}

void QVHoverLineButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    m_bottomLine->show();
    m_bottomLine->raise();
}

void QVHoverLineButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    m_bottomLine->hide();
}

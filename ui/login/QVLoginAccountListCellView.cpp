/*
 * Shows an account label beside a delete button, places both by hand on each resize, and paints
 * the background from the highlight flag.
 */
#include "ui/login/QVLoginAccountListCellView.h"

#include "ui/login/QVLoginPalette.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

QVLoginAccountListCellView::QVLoginAccountListCellView(QWidget* parent) : QWidget(parent)
{
    m_label = new QLabel(this);
    // Lets presses and moves over the text reach the cell itself, where the list's event filter
    // picks them up.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_deleteBtn = new QToolButton(this);
    m_deleteBtn->setAutoRaise(true);
    m_deleteBtn->setText(QStringLiteral("\u00D7"));
    // Clicking the button leaves keyboard focus where it was, so the list's keys go on working.
    m_deleteBtn->setFocusPolicy(Qt::NoFocus);
    setHighlighted(false);
}

void QVLoginAccountListCellView::setHighlighted(bool on)
{
    m_highlighted = on;
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, qv::loginPalette::text());
    m_label->setPalette(p);
    update();
}

void QVLoginAccountListCellView::resizeEvent(QResizeEvent*)
{
    // In a cell 295 wide and 26 high, the label spans 10 to 265 and the button starts at 267, 3
    // from the top.
    m_label->setGeometry(10, 0, width() - 40, height());
    m_deleteBtn->setGeometry(width() - 28, (height() - 20) / 2, 20, 20);
}

void QVLoginAccountListCellView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_highlighted)
        p.fillRect(QRectF(rect()).adjusted(0, 0.5, 0, -0.5), m_highLightBgColor.isValid() ? m_highLightBgColor : QColor(Qt::blue));
    else
        p.fillRect(rect(), m_bgColor.isValid() ? m_bgColor : QColor(Qt::white));
}

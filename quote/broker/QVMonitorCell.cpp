/*
 * Sets two labels side by side and keeps a 1-point line along the bottom edge, hidden at first.
 * The cell and its labels ignore the mouse, so the line appears only when the owner calls
 * mouseEntered, and only after setIsHover(true).
 */
#include "quote/broker/QVMonitorCell.h"

#include "ui/controls/DrawViewBgColor.h"
#include "core/theme/QVAppFont.h"

#include <QHBoxLayout>
#include <QLabel>

QVMonitorCell::QVMonitorCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMonitorCell"));
    // Clicks and moves go to the list under the cell.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("code"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("name"));
    for (QLabel* l : {m_code, m_name}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(0x18, 0x18, 0x18));
        l->setPalette(p);
        QFont f = l->font();
        qv::setFontPixels(f, 12);
        l->setFont(f);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(10);
    row->addWidget(m_code);
    row->addWidget(m_name, 1);
    // The line stays out of the layout, so resizeEvent has to place it.
    m_line = new DrawViewBgColor(QColor(0x7D, 0xC4, 0xFF), this);
    m_line->setObjectName(QStringLiteral("hoverLine"));
    m_line->hide();
}

void QVMonitorCell::setTexts(const QString& first, const QString& second)
{
    m_code->setText(first);
    m_name->setText(second);
}

void QVMonitorCell::setIsHover(bool on)
{
    m_isHover = on;
    // Turning hover on shows nothing by itself: the line waits for the next mouseEntered.
    if (!on)
        m_line->hide();
}

bool QVMonitorCell::isUnderlineShown() const
{
    // isHidden reads the line's own flag, so the answer holds even while the list around it is off
    // screen.
    return !m_line->isHidden();
}

void QVMonitorCell::mouseEntered()
{
    if (m_isHover) {
        m_line->show();
        m_line->raise();
    }
}

void QVMonitorCell::mouseExited()
{
    if (m_isHover)
        m_line->hide();
}

void QVMonitorCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_line->setGeometry(0, height() - 1, width(), 1);
}

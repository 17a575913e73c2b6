/*
 * Paints the inset panel of one row in the saved-plan list, where selection wins over hover and
 * hover over the default colour. Each state change ends in paintPanel, which stores the colour it
 * hands to the panel so that panelColor can report it.
 */
#include "strategy/centre/QVMyStrategyTableRowView.h"

#include "ui/controls/QVBaseView.h"

QVMyStrategyTableRowView::QVMyStrategyTableRowView(const QRect& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame)
{
    setGeometry(frame);
    setAttribute(Qt::WA_Hover);
    setupContentView();
}

void QVMyStrategyTableRowView::setupContentView()
{
    m_contentBgView = new QVBaseView(this);
    m_contentBgView->setGeometry(10, 5, qMax(0, m_frame.width() - 20), 70);
    m_contentBgView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    paintPanel(m_hasDefBg ? m_defBgColor : qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex")));
}

void QVMyStrategyTableRowView::paintPanel(const qv::ThemeColor& color)
{
    m_panelColor = color;
    m_contentBgView->setBackgroundColor(color);
}

QColor QVMyStrategyTableRowView::panelColor() const
{
    return m_panelColor.color();
}

// The colour setters store without painting, so the owner sets the colours first and then calls
// this. Deselecting paints the default colour even under the pointer.
void QVMyStrategyTableRowView::setIsSelected(bool selected)
{
    m_isSelected = selected;
    paintPanel(selected ? m_selColor : m_defBgColor);
}

void QVMyStrategyTableRowView::mouseEntered()
{
    paintPanel(m_isSelected ? m_selColor : m_hoverColor);
}

void QVMyStrategyTableRowView::mouseExited()
{
    paintPanel(m_isSelected ? m_selColor : m_defBgColor);
}

void QVMyStrategyTableRowView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    mouseEntered();
}

void QVMyStrategyTableRowView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    mouseExited();
}

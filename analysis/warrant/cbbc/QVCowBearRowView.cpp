/*
 * Wraps one table cell, filling the row's background behind it and passing left presses to the
 * clicked callback with the row's index. A press leaves the row's own look alone; that changes
 * only through setChosen. The cell covers the whole row, so a press arrives here only when the
 * cell leaves it unhandled.
 */
#include "analysis/warrant/cbbc/QVCowBearRowView.h"

#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>
#include <QPainter>

QVCowBearRowView::QVCowBearRowView(int row, QWidget* cell, QWidget* parent) : QWidget(parent), m_row(row), m_cell(cell)
{
    m_cell->setParent(this);
    setAttribute(Qt::WA_Hover);
}

void QVCowBearRowView::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    update();
}

void QVCowBearRowView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Chosen wins over hover, so a selected row keeps its colour under the pointer.
    const char* name = m_chosen ? "kTheme_grid_selected" : m_hover ? "kTheme_grid_bottomline" : "kTheme_kmain_bg";
    p.fillRect(rect(), qv::ThemeColor::named(QString::fromLatin1(name)).color());
}

void QVCowBearRowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_cell->setGeometry(rect());
}

void QVCowBearRowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && clicked)
        clicked(m_row);
}

void QVCowBearRowView::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void QVCowBearRowView::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

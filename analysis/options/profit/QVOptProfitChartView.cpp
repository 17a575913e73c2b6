#include "analysis/options/profit/QVOptProfitChartView.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>

QVOptProfitChartView::QVOptProfitChartView(QWidget* parent) : QWidget(parent)
{
    // The whole area is tracked, also without a button pressed.
    setMouseTracking(true);
}

void QVOptProfitChartView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_inside)
        return;
    m_inside = true;
    if (m_enter)
        m_enter(event->globalPosition());
}

void QVOptProfitChartView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (m_move)
        m_move(event->globalPosition());
}

void QVOptProfitChartView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Qt sends no leave while the pointer is only over a chart inside.
    if (!m_inside)
        return;
    m_inside = false;
    if (m_exit)
        m_exit(QCursor::pos());
}

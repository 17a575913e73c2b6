/*
 * Holds a cell background that is either a flash gradient or a resting colour. setBackGroundColor
 * switches the gradient on but starts no timer, so the caller follows it with changeBgLater to
 * have the flash end through returnToDefault.
 */
#include "ui/table/QVTableCellView.h"

#include <QLinearGradient>
#include <QPainter>

QVTableCellView::QVTableCellView()
{
    setReturnTimer(qv::RestartableTimer::create());
}

QVTableCellView::~QVTableCellView() = default;

void QVTableCellView::setReturnTimer(std::unique_ptr<qv::RestartableTimer> timer)
{
    m_timer = std::move(timer);
    // The callback captures this, which holds because the cell owns the timer. A null timer is
    // accepted, but then changeBgLater does nothing.
    if (m_timer)
        m_timer->setCallback([this] { returnToDefault(); });
}

void QVTableCellView::setBackGroundColor(const QColor& color)
{
    m_flashColor = color;
    m_hasGradient = true;
    notify();
}

void QVTableCellView::changeBgLater()
{
    if (m_timer)
        m_timer->start(kReturnDelayMs); // a running timer is pushed back
}

void QVTableCellView::returnToDefault()
{
    if (!m_defBgColor.isSet())
        return; // no colour to return to: the gradient stays
    m_hasGradient = false;
    m_resting = m_defBgColor;
    notify();
}

void QVTableCellView::paint(QPainter& painter, const QRectF& rect) const
{
    if (m_hasGradient) {
        if (!m_gradientBeginColor.isValid())
            return; // a layer without colours draws nothing
        // In a cell 100 wide the first 20 are solid, and the rest blends into the flash colour.
        QLinearGradient g(rect.left(), rect.center().y(), rect.right(), rect.center().y());
        g.setColorAt(0.0, m_gradientBeginColor);
        g.setColorAt(0.2, m_gradientBeginColor);
        g.setColorAt(1.0, m_flashColor);
        painter.fillRect(rect, g);
        return;
    }
    const QColor resting = m_resting.color();
    if (resting.isValid())
        painter.fillRect(rect, resting);
}

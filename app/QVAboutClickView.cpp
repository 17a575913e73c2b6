/*
 * Groups left clicks into quick series and calls the stored block once a series is long enough.
 * Plain presses and double clicks both feed click(), which compares each one with the click before
 * it, not with the first of the series.
 */
#include "app/QVAboutClickView.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QStyleHints>

QVAboutClickView::QVAboutClickView(QWidget* parent) : QWidget(parent)
{
    m_clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void QVAboutClickView::click(const QPoint& at)
{
    const qint64 now = m_clock();
    const int near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const bool inSeries = m_count > 0 && now - m_last <= QGuiApplication::styleHints()->mouseDoubleClickInterval()
                       && (at - m_lastPos).manhattanLength() <= near;
    // A late or distant click is itself the first of a new series, so the count restarts at 1, not
    // 0.
    m_count = inSeries ? m_count + 1 : 1;
    m_last = now;
    m_lastPos = at;
    if (m_count >= kClicksToOpen && m_clickBlock)
        m_clickBlock();
}

void QVAboutClickView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        click(event->position().toPoint());
    event->accept();
}

void QVAboutClickView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void QVAboutClickView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a pair arrives as a double click; it counts like any press.
    if (event->button() == Qt::LeftButton)
        click(event->position().toPoint());
    event->accept();
}

#include "ui/windows/QVPromptQueue.h"

#include <QEvent>
#include <QTimer>

QVPromptQueue& QVPromptQueue::shared()
{
    static QVPromptQueue* queue = new QVPromptQueue;
    return *queue;
}

void QVPromptQueue::present(QWidget* window, std::function<void()> show)
{
    if (!window || !show)
        return;
    if (m_current && m_current != window && !m_current->isVisible()) {
        // Closed without our noticing (hidden before it was watched): nothing is on screen.
        m_current->removeEventFilter(this);
        m_current = nullptr;
    }
    if (m_current && m_current != window) {
        for (Entry& e : m_waiting)
            if (e.window == window) {
                e.show = std::move(show);
                return;
            }
        m_waiting.append({window, std::move(show)});
        connect(window, &QObject::destroyed, this, &QVPromptQueue::release, Qt::UniqueConnection);
        return;
    }
    // Nothing else on screen, or this very prompt shown again with new content.
    m_waiting.removeIf([window](const Entry& e) { return e.window.data() == window; });
    m_current = window;
    window->removeEventFilter(this);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &QVPromptQueue::release, Qt::UniqueConnection);
    show();
    if (!window->isVisible())
        release(window);
}

void QVPromptQueue::clear()
{
    m_waiting.clear();
    if (m_current)
        m_current->removeEventFilter(this);
    m_current = nullptr;
}

bool QVPromptQueue::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_current.data() && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        // After the window's own handling of the event: the next prompt opens over a closed one.
        QTimer::singleShot(0, this, [this, w = QPointer<QObject>(watched)] {
            if (w && w == m_current.data() && !m_current->isVisible())
                release(w);
        });
    return QObject::eventFilter(watched, event);
}

void QVPromptQueue::release(QObject* window)
{
    m_waiting.removeIf([window](const Entry& e) { return !e.window || e.window.data() == window; });
    if (m_current && window != m_current.data())
        return; // a waiting prompt went away
    if (m_current)
        m_current->removeEventFilter(this);
    m_current = nullptr;
    showNext();
}

void QVPromptQueue::showNext()
{
    while (!m_waiting.isEmpty()) {
        Entry next = m_waiting.takeFirst();
        if (!next.window)
            continue;
        present(next.window, std::move(next.show));
        return;
    }
}

/*
 * Keeps a caret's on/off phase with a timer and repaints the target at each change; restart() does
 * nothing until start() was called.
 */
#include "ui/controls/CaretBlinker.h"

#include <QApplication>
#include <QWidget>

namespace qv {

CaretBlinker::CaretBlinker(QWidget* target) : QObject(target), m_target(target)
{
    connect(&m_timer, &QTimer::timeout, this, &CaretBlinker::toggle);
}

void CaretBlinker::start()
{
    m_active = true;
    restart();
}

void CaretBlinker::stop()
{
    m_active = false;
    m_timer.stop();
    m_target->update();
}

void CaretBlinker::restart()
{
    if (!m_active)
        return;
    m_on = true;
    // The flash time covers a full on-and-off cycle, so 1000 ms toggles every 500 ms; at 0 or less
    // the caret stays on.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
        m_timer.start(flash / 2);
    else
        m_timer.stop();
    m_target->update();
}

void CaretBlinker::toggle()
{
    m_on = !m_on;
    m_target->update();
}

} // namespace qv

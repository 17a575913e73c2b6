/*
 * Turns a burst of edits into one callback: edit() moves a deadline and restarts the single-shot
 * timer, and poll() compares the clock with that deadline, then fires or waits on.
 */
#include "trade/model/quantity/QVMaxQuantityDebounce.h"

#include "core/common/TextNumber.h"

#include <QElapsedTimer>

QVMaxQuantityDebounce::QVMaxQuantityDebounce(std::function<void()> fire, QObject* parent)
    : QObject(parent)
    , m_fire(std::move(fire))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QVMaxQuantityDebounce::poll);
    setClock({});
}

void QVMaxQuantityDebounce::setClock(std::function<qint64()> clock)
{
    if (clock) {
        m_clock = std::move(clock);
        return;
    }
    // The lambda shares ownership of the timer, which therefore lives as long as a copy of the
    // clock does.
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_clock = [steady] { return steady->elapsed(); };
}

void QVMaxQuantityDebounce::edit()
{
    m_deadline = m_clock() + kDelayMs;
    m_pending = true;
    m_timer.start(int(kDelayMs));
}

void QVMaxQuantityDebounce::cancel()
{
    m_pending = false;
    m_timer.stop();
}

void QVMaxQuantityDebounce::poll()
{
    if (!m_pending)
        return;
    const qint64 rest = m_deadline - m_clock();
    if (rest > 0) {
        // Woken 480 ms into the 500, the timer is armed again for the remaining 20.
        m_timer.start(int(rest));
        return;
    }
    // Cleared before the callback, so that an edit() made inside it keeps its new wait.
    m_pending = false;
    m_timer.stop();
    if (m_fire)
        m_fire();
}

QString QVMaxQuantityDebounce::requestPrice(const QString& priceField, const QString& lastPrice, int entrustType)
{
    if (qv::textDoubleValue(QString(priceField).remove(u',')) == 0 && entrustType == 5)
        return lastPrice;
    return priceField;
}

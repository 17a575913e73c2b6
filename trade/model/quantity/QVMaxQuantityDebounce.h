#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// The ticket's request of the maxima, debounced: every edit moves the request to 0.5 s after
// itself, so a burst of edits sends one request 0.5 s after the last. The clock is injectable;
// the timer only wakes the check, which compares the clock with the deadline.
class QVMaxQuantityDebounce : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDelayMs = 500;

    explicit QVMaxQuantityDebounce(std::function<void()> fire, QObject* parent = nullptr);

    // Milliseconds of a monotonic clock (default: the process's steady clock).
    void setClock(std::function<qint64()> clock);
    void edit();
    void cancel();
    bool isPending() const { return m_pending; }
    qint64 deadline() const { return m_deadline; }
    // Fires when the deadline has passed; otherwise waits for the rest.
    void poll();
    // The request price: the price field, or the last price for a market order without one.
    static QString requestPrice(const QString& priceField, const QString& lastPrice, int entrustType);

private:
    std::function<void()> m_fire;
    std::function<qint64()> m_clock;
    QTimer m_timer;
    qint64 m_deadline = 0;
    bool m_pending = false;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <functional>

// The real target of a weak timer: calls the owner's operation while the owner lives and stops
// the timer once it has gone. It holds neither the owner nor the timer; the timer owns it.
class HMWeakTimerTarget : public QObject {
    Q_OBJECT
public:
    using Selector = std::function<void(const QVariant& userInfo)>;

    explicit HMWeakTimerTarget(QObject* parent = nullptr);

    QObject* target() const { return m_target.data(); }
    void setTarget(QObject* target) { m_target = target; m_hasTarget = target != nullptr; }
    const Selector& selector() const { return m_selector; }
    void setSelector(Selector selector) { m_selector = std::move(selector); }
    QTimer* timer() const { return m_timer.data(); }
    void setTimer(QTimer* timer) { m_timer = timer; }

    // The timer's action. With a target: the target's operation runs on the event loop's next
    // turn (not inside the timer callback), and only if the target is still alive then; a dead
    // target stops the timer. Without a target (block timers): the operation runs at once.
    void fire(QTimer* timer);

private:
    QPointer<QObject> m_target;
    bool m_hasTarget = false;
    Selector m_selector;
    QPointer<QTimer> m_timer;
};

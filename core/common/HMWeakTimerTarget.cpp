/*
 * Passes a timeout on to the stored operation, at once for a block or queued to a living target.
 */
#include "core/common/HMWeakTimerTarget.h"

#include "core/common/HMWeakTimer.h"

HMWeakTimerTarget::HMWeakTimerTarget(QObject* parent) : QObject(parent) {}

void HMWeakTimerTarget::fire(QTimer* timer)
{
    // A null m_target alone could not tell a block timer from one whose target has died.
    if (!m_hasTarget) {
        if (m_selector)
            m_selector(timer ? timer->property("userInfo") : QVariant());
        return;
    }
    QObject* target = m_target.data();
    if (!target) {
        HMWeakTimer::stopForGood(timer);
        return;
    }
    const QVariant info = timer ? timer->property("userInfo") : QVariant();
    // Copies let the queued call outlive this object and its timer.
    Selector selector = m_selector;
    QPointer<QObject> guard(target);
    // Queued with the target as context: dropped if the target dies before the call.
    QMetaObject::invokeMethod(
        target,
        [guard, selector, info] {
            if (guard && selector)
                selector(info);
        },
        Qt::QueuedConnection);
}

/*
 * Builds QTimers that cannot outlive their owner and lets callers pause, resume and stop them.
 * Everything needed later, such as the normal interval and whether the timer repeats, is stored as
 * dynamic properties on the timer, so the functions need nothing but its pointer. Each timeout
 * goes to a trampoline object owned by the timer, which calls the selector or block. A resume runs
 * the timer once as a single shot, and the timeout handler then restores the repeating interval.
 */
#include "core/common/HMWeakTimer.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace {

constexpr char kState[] = "state";
constexpr char kIntervalMs[] = "_qv_intervalMs";
constexpr char kRepeats[] = "_qv_repeats";
constexpr char kStopped[] = "_qv_stoppedForGood";
constexpr char kRestore[] = "_qv_restoreInterval";
constexpr char kOwned[] = "_qv_owned";

int toMs(double seconds)
{
    // NaN, infinite, zero and negative intervals become 0, which fires as soon as the event loop
    // is free.
    if (!std::isfinite(seconds) || seconds <= 0)
        return 0;
    const double ms = std::round(seconds * 1000.0);
    // The limit is checked before the cast, since converting a double beyond the int range is
    // undefined.
    return ms >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(ms);
}

QTimer* makeTimer(double interval, QObject* parent, HMWeakTimerTarget* trampoline, const QVariant& userInfo,
                  bool repeats)
{
    auto* timer = new QTimer(parent);
    timer->setProperty("userInfo", userInfo);
    timer->setProperty(kIntervalMs, toMs(interval));
    timer->setProperty(kRepeats, repeats);
    timer->setProperty(kOwned, parent != nullptr);
    // As a child of the timer the trampoline is deleted with it, and being the connection's
    // context it takes the connection along.
    trampoline->setParent(timer);
    trampoline->setTimer(timer);
    timer->setSingleShot(!repeats);
    QObject::connect(timer, &QTimer::timeout, trampoline, [timer, trampoline] {
        // The interval is restored before fire(), so a block that pauses or invalidates the timer
        // is not undone by a later start. A 3 s timer resumed after 1 s fires at about 1, 4 and 7
        // s.
        if (timer->property(kRestore).toBool()) {
            // A resume made this firing early: go back to the normal interval afterwards.
            timer->setProperty(kRestore, false);
            if (timer->property(kRepeats).toBool()) {
                timer->setSingleShot(false);
                timer->start(timer->property(kIntervalMs).toInt());
            }
        }
        trampoline->fire(timer);
        // The isActive() check spares a one-shot that its own block has started again.
        if (!timer->property(kRepeats).toBool() && !timer->isActive() && !timer->property(kOwned).toBool())
            timer->deleteLater(); // a finished one-shot without an owner
    });
    timer->start(toMs(interval));
    return timer;
}

} // namespace

QTimer* HMWeakTimer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
    double interval, QObject* target, HMWeakTimerTarget::Selector selector, const QVariant& userInfo, bool repeats)
{
    if (!target)
        return nullptr;
    auto* trampoline = new HMWeakTimerTarget;
    trampoline->setTarget(target);
    trampoline->setSelector(std::move(selector));
    return makeTimer(interval, target, trampoline, userInfo, repeats);
}

QTimer* HMWeakTimer::scheduledTimerWithTimeIntervalBlockUserInfoRepeats(double interval,
                                                                       std::function<void(const QVariant&)> block,
                                                                       const QVariant& userInfo, bool repeats,
                                                                       QObject* owner)
{
    auto* trampoline = new HMWeakTimerTarget;
    // No target is set, even when there is an owner, so fire() calls the block directly; the owner
    // serves just as the timer's parent.
    trampoline->setSelector(std::move(block));
    return makeTimer(interval, owner, trampoline, userInfo, repeats);
}

void HMWeakTimer::pauseTimer(QTimer* timer)
{
    if (!timer || timerState(timer) == Paused)
        return;
    // The time left is not saved: a plain resume fires at the next chance instead of finishing the
    // interval.
    timer->stop();
    setTimerState(timer, Paused);
}

void HMWeakTimer::resumeTimer(QTimer* timer)
{
    if (!timer || timerState(timer) == Running)
        return;
    setTimerState(timer, Running);
    // This flag, not the stored state, decides whether a start is possible, because the state has
    // just been overwritten.
    if (timer->property(kStopped).toBool())
        return; // invalidated: cannot restart
    timer->setProperty(kRestore, true);
    timer->setSingleShot(true);
    timer->start(0);
}

void HMWeakTimer::resumeTimerAfterTimeIntervalAndTimer(double interval, QTimer* timer)
{
    if (!timer)
        return;
    // Unlike resumeTimer, this does not return early for a running timer, whose next firing is
    // moved to the new delay.
    setTimerState(timer, Running);
    if (timer->property(kStopped).toBool())
        return;
    timer->setProperty(kRestore, true);
    timer->setSingleShot(true);
    timer->start(toMs(interval));
}

void HMWeakTimer::invalidateTimer(QTimer* timer)
{
    if (!timer || timerState(timer) == Invalidated)
        return;
    setTimerState(timer, Invalidated);
    stopForGood(timer);
}

void HMWeakTimer::stopForGood(QTimer* timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->setProperty(kStopped, true);
    // Deletion is deferred because this can run inside the timer's own timeout handler. An owned
    // timer stays until its parent deletes it.
    if (!timer->property(kOwned).toBool())
        timer->deleteLater();
}

int HMWeakTimer::timerState(const QTimer* timer)
{
    if (!timer)
        return Running;
    return timer->property(kState).toInt();
}

void HMWeakTimer::setTimerState(QTimer* timer, int state)
{
    if (!timer)
        return;
    timer->setProperty(kState, state);
}

#pragma once

#include "core/common/HMWeakTimerTarget.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <functional>

// Timers that hold their owner weakly, with pause, resume, delayed resume and invalidation.
//
// A timer with a target is a child of that target: it never calls a dead owner and goes away
// with it. A block timer is a child of the owner it is given; without an owner it lives until it
// is invalidated (or, if it does not repeat, until it has fired) and is then deleted. Keep the
// returned timer in a QPointer.
//
// State kept on the timer: 0 running (also when nothing is stored yet), 1 paused, 2 invalidated.
class HMWeakTimer {
public:
    HMWeakTimer() = delete;

    enum State { Running = 0, Paused = 1, Invalidated = 2 };

    static QTimer* scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
        double interval, QObject* target, HMWeakTimerTarget::Selector selector, const QVariant& userInfo,
        bool repeats);

    // Member-function form: `HMWeakTimer::scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
    //     3.0, this, &Foo::tick, {}, true)` with `void Foo::tick(const QVariant&)`.
    template <class T>
    static QTimer* scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
        double interval, T* target, void (T::*selector)(const QVariant&), const QVariant& userInfo, bool repeats)
    {
        return scheduledTimerWithTimeIntervalTargetSelectorUserInfoRepeats(
            interval, static_cast<QObject*>(target),
            [target, selector](const QVariant& info) { (target->*selector)(info); }, userInfo, repeats);
    }

    // Each firing calls the block with the user info. With an owner, the block is not called
    // after the owner has gone.
    static QTimer* scheduledTimerWithTimeIntervalBlockUserInfoRepeats(double interval,
                                                                      std::function<void(const QVariant&)> block,
                                                                      const QVariant& userInfo, bool repeats,
                                                                      QObject* owner = nullptr);

    static void pauseTimer(QTimer* timer);
    static void resumeTimer(QTimer* timer);
    static void resumeTimerAfterTimeIntervalAndTimer(double interval, QTimer* timer);
    static void invalidateTimer(QTimer* timer);
    static int timerState(const QTimer* timer);
    static void setTimerState(QTimer* timer, int state);

    // Stops the timer for good without changing its stored state (what a dead owner causes).
    static void stopForGood(QTimer* timer);
};

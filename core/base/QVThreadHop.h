#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QThread;
class QThreadPool;

namespace qv {

// Hands a call to another thread's event loop so that the thread sanitizer sees the hand-over:
// everything the calling thread wrote before the call is ordered before the call runs, and (for
// the waiting form) everything the call wrote before the caller goes on. A queued functor call
// through the meta-object system orders the same accesses only inside Qt's own locks, which the
// thread sanitizer does not follow (the system's Qt is not built with it), so data passed that
// way shows up as a race on every unit of work; passed this way it does not.
//
// The call travels in an object of ours posted with a plain event: everything of ours that the
// target thread reads is written before the hand-over is released, and read only after it is
// acquired (in sanitizer builds the hand-over is marked for the thread sanitizer; elsewhere Qt's
// own event queue orders it).
class ThreadHop {
public:
    ThreadHop() = delete;

    // Runs call on thread's event loop. Nothing happens when thread is null; the call is dropped
    // unrun if that loop never runs it.
    static void post(QThread* thread, std::function<void()> call);
    // The same, unless guard's object is gone by the time the call would run (or already is).
    static void postGuarded(QThread* thread, const QPointer<QObject>& guard, std::function<void()> call);

    // Runs call on the thread of context and waits for it; inline when already on that thread
    // (or when there is no such thread). False when context was gone before the call could run.
    // The target thread's event loop must be running and must not be waiting for the caller.
    static bool runAndWait(QObject* context, const std::function<void()>& call);
    // Runs call on the application's main thread (post to the thread of the application object).
    static void postToMain(std::function<void()> call);

    // Starts work on the pool (the global pool when null), ordered after what the caller wrote
    // before; after waitForPool() the caller sees everything the pool's work of this kind wrote.
    static void startInPool(QThreadPool* pool, std::function<void()> work);
    static void waitForPool(QThreadPool& pool);
};

} // namespace qv

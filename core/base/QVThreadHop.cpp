#include "core/base/QVThreadHop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <memory>
#include <new>
#include <mutex>

#if defined(__SANITIZE_THREAD__)
#define QV_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QV_THREAD_SANITIZER 1
#endif
#endif

#ifdef QV_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace qv {

namespace {

// Marks a hand-over between threads that Qt orders where the thread sanitizer cannot see it.
void releaseHandOver([[maybe_unused]] void* token)
{
#ifdef QV_THREAD_SANITIZER
    __tsan_release(token);
#endif
}
void acquireHandOver([[maybe_unused]] void* token)
{
#ifdef QV_THREAD_SANITIZER
    __tsan_acquire(token);
#endif
}

const QEvent::Type kHopEvent = QEvent::Type(QEvent::registerEventType());

// One call on its way to its thread, deleted there once it ran (or with its thread's objects).
class HopCall : public QObject {
public:
    HopCall(std::function<void()> call, QPointer<QObject> guard, bool guarded)
        : m_call(std::move(call)), m_guard(std::move(guard)), m_guarded(guarded)
    {
    }
    ~HopCall() override { acquireHandOver(this); }

    bool event(QEvent* e) override
    {
        // First of all, before this object or the event is read.
        acquireHandOver(this);
        if (e->type() != kHopEvent)
            return QObject::event(e);
        std::function<void()> call = std::move(m_call);
        m_call = nullptr;
        if (call && (!m_guarded || m_guard))
            call();
        call = nullptr;
        deleteLater();
        return true;
    }

private:
    std::function<void()> m_call;
    QPointer<QObject> m_guard;
    bool m_guarded = false;
};

// Work for a thread pool, with the hand-over marked like HopCall's; its end is released on its
// pool so that waitForPool() can acquire it.
class PoolWork : public QRunnable {
public:
    PoolWork(std::function<void()> work, QThreadPool* pool) : m_work(std::move(work)), m_pool(pool)
    {
        setAutoDelete(true);
    }
    ~PoolWork() override { acquireHandOver(this); }

    void run() override
    {
        acquireHandOver(this);
        m_work();
        m_work = nullptr;
        releaseHandOver(m_pool);
    }

private:
    std::function<void()> m_work;
    QThreadPool* m_pool;
};

} // namespace

namespace {
void postHop(QThread* thread, std::function<void()> call, const QPointer<QObject>& guard, bool guarded)
{
    if (!thread || !call || (guarded && !guard))
        return;
    if (thread->isFinished())
        return; // nobody would run it
    // Application-wide event filters on the target thread see the hop object and its event before
    // the hop can acquire the hand-over: they read the object's and the event's Qt parts, which
    // only Qt's constructors (not followed by the sanitizer) write. The two allocations are
    // therefore not recorded as writes of this thread; the hop's own members are written after
    // its allocation as usual and read only after the hand-over.
#ifdef QV_THREAD_SANITIZER
    __tsan_ignore_thread_begin();
#endif
    void* hopMemory = ::operator new(sizeof(HopCall));
    auto* event = new QEvent(kHopEvent);
#ifdef QV_THREAD_SANITIZER
    __tsan_ignore_thread_end();
#endif
    auto* hop = new (hopMemory) HopCall(std::move(call), guard, guarded);
    hop->moveToThread(thread);
    releaseHandOver(hop);
    QCoreApplication::postEvent(hop, event);
}
} // namespace

void ThreadHop::post(QThread* thread, std::function<void()> call)
{
    postHop(thread, std::move(call), {}, false);
}

void ThreadHop::postGuarded(QThread* thread, const QPointer<QObject>& guard, std::function<void()> call)
{
    postHop(thread, std::move(call), guard, true);
}

// Never called from work on the global pool towards the main thread: the main thread waits on
// that pool while it paints (the raster engine fills large areas in pieces there), and a pool
// with every thread waiting here would stop both.
bool ThreadHop::runAndWait(QObject* context, const std::function<void()>& call)
{
    if (!context)
        return false;
    QThread* thread = context->thread();
    if (!thread || thread == QThread::currentThread()) {
        call();
        return true;
    }
    struct Wait {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool ran = false;
    };
    auto wait = std::make_shared<Wait>();
    // Released when the posted function object goes away: after the call ran, or unrun.
    struct Release {
        std::shared_ptr<Wait> wait;
        ~Release()
        {
            std::lock_guard lock(wait->mutex);
            wait->done = true;
            wait->changed.notify_all();
        }
    };
    auto release = std::shared_ptr<Release>(new Release{wait});
    postGuarded(thread, QPointer<QObject>(context), [&call, release] {
        call();
        std::lock_guard lock(release->wait->mutex);
        release->wait->ran = true;
    });
    release.reset();
    std::unique_lock lock(wait->mutex);
    wait->changed.wait(lock, [&] { return wait->done; });
    return wait->ran;
}

void ThreadHop::postToMain(std::function<void()> call)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        post(app->thread(), std::move(call));
}

void ThreadHop::startInPool(QThreadPool* pool, std::function<void()> work)
{
    if (!work)
        return;
    if (!pool)
        pool = QThreadPool::globalInstance();
    auto* runnable = new PoolWork(std::move(work), pool);
    releaseHandOver(runnable);
    pool->start(runnable);
}

void ThreadHop::waitForPool(QThreadPool& pool)
{
    pool.waitForDone();
    acquireHandOver(&pool);
}

} // namespace qv

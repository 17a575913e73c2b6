#pragma once

#include "core/base/QVThreadHop.h"
#include "data/storage/SqliteDatabase.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace qv {

// One SQLite connection owned by a dedicated worker thread. Every unit of work runs on that
// thread, one after the other and never overlapping: sync() waits for its unit (any thread may
// call it; a unit that calls sync() again runs inline instead of waiting on itself), async()
// queues a unit and hands its result to a receiver on the receiver's thread by a queued call.
// The worker takes its units from a queue of its own under a standard mutex (it runs no event
// loop), and results travel back through ThreadHop, so every hand-over is ordered where the
// thread sanitizer can see it.
class SerialDatabaseQueue {
public:
    explicit SerialDatabaseQueue(const QString& path);
    ~SerialDatabaseQueue();
    SerialDatabaseQueue(const SerialDatabaseQueue&) = delete;
    SerialDatabaseQueue& operator=(const SerialDatabaseQueue&) = delete;

    // Opens the connection on the worker (moving a damaged file aside). False when it failed.
    bool open();
    bool isOpen() const { return m_open; }
    QString movedAsidePath() const { return m_movedAside; }
    bool isWorkerThread() const { return QThread::currentThread() == m_thread.get(); }

    template <class F>
    auto sync(F&& unit) -> std::invoke_result_t<F, SqliteDatabase&>
    {
        using R = std::invoke_result_t<F, SqliteDatabase&>;
        if constexpr (std::is_void_v<R>) {
            runSync([&] { unit(*m_db); });
        } else {
            std::optional<R> result;
            runSync([&] { result.emplace(unit(*m_db)); });
            return std::move(*result);
        }
    }

    // Runs the unit inside one transaction; the unit returns false to roll back. Returns whether
    // the transaction was committed.
    bool syncInTransaction(const std::function<bool(SqliteDatabase&)>& unit);

    // Queues the unit; its result reaches done on the receiver's thread, unless the receiver
    // is gone by then. The unit itself goes back with its result and is destroyed there too:
    // what it captured from the caller (a string a widget still shares, say) is let go on the
    // thread that shares it, never on the worker beside the widget's own Qt code, whose reference
    // counts the thread sanitizer does not follow.
    template <class R>
    void async(std::function<R(SqliteDatabase&)> unit, QObject* receiver, std::function<void(R)> done)
    {
        if (!receiver)
            return;
        QPointer<QObject> guard(receiver);
        // The receiver's thread is read here, on the thread that owns it, not on the worker.
        QThread* receiverThread = receiver->thread();
        post([this, unit = std::move(unit), guard, receiverThread, done = std::move(done)]() mutable {
            auto result = std::make_shared<R>(unit(*m_db));
            ThreadHop::post(receiverThread, [unit = std::move(unit), guard, done = std::move(done), result]() mutable {
                if (guard && done)
                    done(std::move(*result));
            });
        });
    }

private:
    void runSync(const std::function<void()>& work);
    void post(std::function<void()> work);
    void workerLoop();

    std::unique_ptr<SqliteDatabase> m_db;
    // The units not yet run, in order; the worker stops once m_stopping is set and they are done.
    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<std::function<void()>> m_units;
    bool m_stopping = false;
    bool m_workerDone = false;
    std::unique_ptr<QThread> m_thread;
    bool m_open = false;
    QString m_movedAside;
};

} // namespace qv

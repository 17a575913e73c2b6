#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace qv {

// One long-lived thread that runs jobs one at a time, in the order they were handed over, for
// work a widget splits off its paint and joins before the paint ends. Keeping the same thread for
// the same owner matters for painting: text laid out on a thread keeps that thread's font engines,
// so a cache of laid-out texts stays valid only on the thread that filled it.
//
// Everything the caller wrote before run() is visible to the job; everything the job wrote is
// visible to the caller once wait() returns, and the job object (with what it captured) is gone
// by then. A job the thread has not taken up by the time the
// caller waits runs on the caller's thread instead (a busy machine may not schedule the worker in
// time; the caller then loses nothing by having handed the job over). The job is told which
// thread runs it. The thread starts with the first job and ends with the object (after the job
// in hand).
class SerialWorker {
public:
    SerialWorker() = default;
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Hands job to the thread (its argument: true on the worker thread, false on the caller's).
    // A job still running or waiting is waited for first.
    void run(std::function<void(bool onWorker)> job);
    // Returns once no job is running or waiting (at once when none was handed over); runs a job
    // not yet taken up itself.
    void wait();
    // Whether a job was handed over and wait() has not yet seen it finish.
    bool busy() const;
    // Tells the thread a job is coming soon (a paint is on its way): the thread wakes now and,
    // rather than sleeping, watches for the job until it comes or `within` has passed, so the
    // job starts without the wait for a sleeping thread to be scheduled (which can take longer
    // than the job). Starts the thread when it has not run yet.
    void expect(std::chrono::microseconds within);

private:
    void loop();
    // Watches for a job without holding the lock until one is handed over, the deadline passes
    // or the object is going.
    void watchUntil(std::chrono::steady_clock::time_point deadline);

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::function<void(bool)> m_job;
    bool m_pending = false; // a job handed over and not finished
    bool m_stop = false;
    // Set by expect(), taken by the thread (under the lock): watch for a job until then.
    std::optional<std::chrono::steady_clock::time_point> m_expectUntil;
    // What the watching thread reads without the lock: a job is waiting, or the object is going.
    std::atomic<bool> m_jobOrStop{false};
    std::thread m_thread;
};

} // namespace qv

#include "data/storage/SerialDatabaseQueue.h"

#include "core/base/QVLogging.h"

#include <condition_variable>
#include <mutex>

namespace qv {

namespace {
// The worker: runs the queue's loop and nothing else (no event loop).
class LoopThread : public QThread {
public:
    explicit LoopThread(std::function<void()> body) : m_body(std::move(body)) {}

protected:
    void run() override { m_body(); }

private:
    std::function<void()> m_body;
};
} // namespace

SerialDatabaseQueue::SerialDatabaseQueue(const QString& path)
    : m_db(std::make_unique<SqliteDatabase>(path))
{
    m_thread = std::make_unique<LoopThread>([this] { workerLoop(); });
    m_thread->setObjectName(QStringLiteral("qv.database"));
    m_thread->start();
}

SerialDatabaseQueue::~SerialDatabaseQueue()
{
    // Close on the thread that used the connection, then stop the worker (units queued after the
    // close are dropped unrun).
    runSync([this] { m_db->close(); });
    {
        std::lock_guard lock(m_queueMutex);
        m_stopping = true;
    }
    m_queueChanged.notify_all();
    // The worker's last word goes through the queue's mutex: QThread::wait() orders the thread's
    // end only inside Qt, where the thread sanitizer cannot see it.
    {
        std::unique_lock lock(m_queueMutex);
        m_queueChanged.wait(lock, [this] { return m_workerDone; });
    }
    m_thread->wait();
}

void SerialDatabaseQueue::workerLoop()
{
    for (;;) {
        std::function<void()> unit;
        std::deque<std::function<void()>> dropped;
        {
            std::unique_lock lock(m_queueMutex);
            m_queueChanged.wait(lock, [this] { return m_stopping || !m_units.empty(); });
            if (m_stopping) {
                dropped.swap(m_units);
            } else {
                unit = std::move(m_units.front());
                m_units.pop_front();
            }
        }
        if (!unit) {
            dropped.clear(); // outside the lock: a dropped sync() unit releases its caller
            std::lock_guard lock(m_queueMutex);
            m_workerDone = true;
            m_queueChanged.notify_all();
            return;
        }
        unit();
    }
}

bool SerialDatabaseQueue::open()
{
    runSync([this] {
        m_open = m_db->openOrRecover();
        m_movedAside = m_db->movedAsidePath();
    });
    return m_open;
}

namespace {
// The caller's side of one sync() unit: released when the unit's function object is destroyed,
// after the unit ran, or unrun when the queue drops it. A standard mutex and condition rather
// than a blocking queued call, whose wait the thread sanitizer cannot see: so the unit's writes
// are visibly ordered before the caller reads them.
struct SyncDone {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
};

struct SyncRelease {
    std::shared_ptr<SyncDone> state;
    explicit SyncRelease(std::shared_ptr<SyncDone> s) : state(std::move(s)) {}
    SyncRelease(const SyncRelease&) = delete;
    SyncRelease& operator=(const SyncRelease&) = delete;
    ~SyncRelease()
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
        state->changed.notify_all();
    }
};
} // namespace

void SerialDatabaseQueue::runSync(const std::function<void()>& work)
{
    if (isWorkerThread()) {
        work();
        return;
    }
    auto state = std::make_shared<SyncDone>();
    auto release = std::make_shared<SyncRelease>(state);
    post([&work, release] { work(); });
    release.reset(); // from here the queued unit alone holds it
    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait(lock, [&state] { return state->done; });
}

void SerialDatabaseQueue::post(std::function<void()> work)
{
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stopping)
            return; // dropped: its function object (and what waits on it) is released here
        m_units.push_back(std::move(work));
    }
    m_queueChanged.notify_one();
}

bool SerialDatabaseQueue::syncInTransaction(const std::function<bool(SqliteDatabase&)>& unit)
{
    return sync([&](SqliteDatabase& db) {
        SqliteDatabase::Transaction tx(db);
        if (!tx.isActive())
            return false;
        if (!unit(db)) {
            tx.rollback();
            return false;
        }
        return tx.commit();
    });
}

} // namespace qv

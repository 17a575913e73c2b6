#include "data/storage/SerialDatabaseQueue.h"

#include "core/base/QVLogging.h"

#include <condition_variable>
#include <mutex>

namespace qv {

SerialDatabaseQueue::SerialDatabaseQueue(const QString& path)
    : m_thread(std::make_unique<QThread>()), m_db(std::make_unique<SqliteDatabase>(path))
{
    m_thread->setObjectName(QStringLiteral("qv.database"));
    m_worker = new QObject;
    m_worker->moveToThread(m_thread.get());
    m_thread->start();
}

SerialDatabaseQueue::~SerialDatabaseQueue()
{
    // Close on the thread that used the connection, then stop the thread.
    runSync([this] { m_db->close(); });
    m_thread->quit();
    m_thread->wait();
    delete m_worker;   // its thread has finished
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
// The caller's side of one sync() unit: released when the unit's call object is destroyed, after
// the unit ran, or unrun when the worker's queue drops it. A standard mutex and condition rather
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
    QMetaObject::invokeMethod(
        m_worker, [&work, release] { work(); }, Qt::QueuedConnection);
    release.reset(); // from here the call object alone holds it
    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait(lock, [&state] { return state->done; });
}

void SerialDatabaseQueue::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_worker, std::move(work), Qt::QueuedConnection);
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

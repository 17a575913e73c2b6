#include "data/storage/SerialDatabaseQueue.h"

#include "core/base/QVLogging.h"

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

void SerialDatabaseQueue::runSync(const std::function<void()>& work)
{
    if (isWorkerThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_worker, [&work] { work(); }, Qt::BlockingQueuedConnection);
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

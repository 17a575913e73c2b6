/*
 * A hash starts when the pool has a free thread and its member is below kPerMember; otherwise
 * run() queues it. Each ended hash, like a changed thread count, leads to startDue(), which hands
 * out free slots. Only the work itself runs in the pool: counters and queues change on the
 * object's own thread, without a lock.
 */
#include "backend/login/PasswordHashes.h"

#include "core/base/QVThreadHop.h"

#include <QThread>

#include <algorithm>

namespace backend {

// The first call decides the object's thread, to which start() posts every result.
PasswordHashes& PasswordHashes::instance()
{
    static PasswordHashes* hashes = new PasswordHashes; // lives as long as the process
    return *hashes;
}

PasswordHashes::PasswordHashes()
{
    setThreads(QThread::idealThreadCount() / 2);
}

void PasswordHashes::setThreads(int threads)
{
    // With 4 processors this is max(3, 2) = 3 threads, with 16 it is 8.
    m_pool.setMaxThreadCount(std::max(kPerMember + 1, threads));
    startDue();
}

void PasswordHashes::run(const QString& member, QObject* context, std::function<std::function<void()>()> work)
{
    Job job{QPointer<QObject>(context), std::move(work)};
    // The m_waiting test keeps a new hash from overtaking the member's queued ones.
    if (m_running < threads() && m_runningOf.value(member) < kPerMember && !m_waiting.contains(member)) {
        start(member, std::move(job));
        return;
    }
    std::deque<Job>& queue = m_waiting[member];
    // Queued only on the first job, so a member stands in m_turns once.
    if (queue.empty())
        m_turns.push_back(member);
    queue.push_back(std::move(job));
    ++m_waitingCount;
    startDue();
}

void PasswordHashes::startDue()
{
    // One pass over the members in turn: each that may start one does, and goes to the back.
    for (std::size_t n = m_turns.size(); n > 0 && m_running < threads(); --n) {
        const QString member = m_turns.front();
        m_turns.pop_front();
        auto it = m_waiting.find(member);
        if (it == m_waiting.end() || it->empty()) {
            m_waiting.remove(member);
            continue;
        }
        if (m_runningOf.value(member) < kPerMember) {
            Job job = std::move(it->front());
            it->pop_front();
            --m_waitingCount;
            if (it->empty())
                m_waiting.erase(it);
            start(member, std::move(job));
        }
        if (m_waiting.contains(member))
            m_turns.push_back(member);
    }
}

void PasswordHashes::start(const QString& member, Job job)
{
    // Counted before the pool gets it, so the next run() already sees the slot taken.
    ++m_running;
    ++m_runningOf[member];
    QThread* home = thread();
    qv::ThreadHop::startInPool(&m_pool, [this, home, member, context = job.context, work = std::move(job.work)]() mutable {
        std::function<void()> back = work();
        qv::ThreadHop::post(home, [this, member = std::move(member), context = std::move(context), back = std::move(back)] {
            --m_running;
            if (--m_runningOf[member] <= 0)
                m_runningOf.remove(member);
            // Waiting hashes get the freed slot before finished() or the result can ask for
            // another.
            startDue();
            emit finished(member);
            if (!context || !back)
                return;
            if (context->thread() == thread())
                back();
            else
                qv::ThreadHop::postGuarded(context->thread(), context, back);
        });
    });
}

} // namespace backend

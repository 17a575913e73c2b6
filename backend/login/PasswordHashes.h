#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include "core/base/QVThreadHop.h"

#include <deque>
#include <functional>

namespace backend {

// Every password hash of the back end (member login, trade unlock, trade password check) runs
// here: on threads of its own, apart from the other heavy work, a member's at most kPerMember at
// once, and at least one thread more than that, so that whatever one member sends, another
// member's hash starts at once while a thread is free of it. Hashes that must wait are kept per
// member and the members take turns, so that one member's flood holds up only that member.
// Lives on the event loop's thread; run() and the results are there.
class PasswordHashes : public QObject {
    Q_OBJECT
public:
    static constexpr int kPerMember = 2;

    static PasswordHashes& instance();
    // The threads hashes run on: at least kPerMember + 1 (half the processors when more).
    void setThreads(int threads);
    int threads() const { return m_pool.maxThreadCount(); }

    // Runs work on a hash thread once the member has fewer than kPerMember hashes under way and a
    // thread is free; the function it returns runs on context's thread (not at all once context
    // is gone).
    void run(const QString& member, QObject* context, std::function<std::function<void()>()> work);

    // Whether the member may start a hash now (else it waits for one of its own to end).
    bool mayStart(const QString& member) const
    {
        return m_runningOf.value(member) < kPerMember && !m_waiting.contains(member);
    }
    int running() const { return m_running; }
    int runningOf(const QString& member) const { return m_runningOf.value(member); }
    int waiting() const { return m_waitingCount; }
    // Waits for every hash started to end (tests, shutdown); what the hashes wrote is then seen
    // here, for the thread sanitizer too.
    void waitForDone() { qv::ThreadHop::waitForPool(m_pool); }

signals:
    // A hash of the member ended (its result handed on just after).
    void finished(const QString& member);

private:
    PasswordHashes();
    struct Job {
        QPointer<QObject> context;
        std::function<std::function<void()>()> work;
    };
    // Starts what may start now: the members with something waiting, in turn.
    void startDue();
    void start(const QString& member, Job job);

    QThreadPool m_pool;
    int m_running = 0;
    QHash<QString, int> m_runningOf;
    QHash<QString, std::deque<Job>> m_waiting;
    std::deque<QString> m_turns; // members with hashes waiting, next first
    int m_waitingCount = 0;
};

} // namespace backend

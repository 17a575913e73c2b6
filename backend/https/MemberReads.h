#pragma once

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <vector>


namespace backend {

// The connections that speak for a member session (ConnectionBudget marks them), and whether one
// of them has bytes the event loop has not read yet: a member's request that came while the loop
// works for strangers. The strangers' work in turns (SocketService, StrangerTurns) looks here
// between its pieces and gives way: the loop turns, reads the member's bytes and answers them,
// and the strangers' turn goes on after.
//
// A connection found waiting counts as waiting until its bytes are read or the loop has turned
// once since (every queue of strangers' work in that turn gives way to it); after that, bytes the
// loop does not read (a connection that reads no more for now) hold no stranger up. A stranger's
// turn does at least one piece of work whatever waits, so the strangers go on however busy the
// members are. Used on the loop's thread alone.
class MemberReads {
public:
    MemberReads() = default;
    MemberReads(const MemberReads&) = delete;
    MemberReads& operator=(const MemberReads&) = delete;
    ~MemberReads();

    // The connection speaks for a member from now on (add) or no longer (remove; also when it is
    // deleted).
    void add(QTcpSocket* socket);
    void remove(const QObject* socket);
    qsizetype size() const { return m_members.size(); }

    // Whether a member's connection has bytes the loop has not read yet (see above).
    bool waiting();
    // Times a member's connection was found with bytes waiting (the strangers' work gave way to
    // it), since the start.
    quint64 found() const { return m_found; }

private:
    enum class State { Idle, Waiting, Passed };
    struct Member {
        QPointer<QTcpSocket> socket;
        QMetaObject::Connection read;
        int fd = -1;
        quint64 serial = 0;
        State state = State::Idle;
    };
    // Marks the connections found waiting in this turn of the loop as passed, in the next.
    void expireSoon();

    QHash<const QObject*, Member> m_members;
    // The members' descriptors in an epoll set (a look is one system call whatever their number,
    // telling only those with bytes), each with its member's serial.
    int m_epoll = -1;
    quint64 m_serials = 0;
    QHash<quint64, const QObject*> m_bySerial;
    QHash<int, quint64> m_fdOwner;       // the member a descriptor was last added for
    std::vector<const QObject*> m_marked; // members not idle (to be found idle again)
    std::vector<const QObject*> m_readable;
    QObject m_context;                    // of the queued expiry and the read watches
    bool m_expiryQueued = false;
    quint64 m_found = 0;
};

} // namespace backend

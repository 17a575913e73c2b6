#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QHostAddress>
#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace backend {

// The open connections of each peer address, over any number of listening servers: a server
// admits a new connection only while its address holds fewer than the limit, and all addresses
// together fewer than the global limit (0: no limit). A QObject so that the sockets it counts
// stop reporting to it when it goes first.
//
// At the global limit (and, when told, at the address's) a connection already open gives way to
// the newcomer rather than the newcomer being refused: one without a member session before one
// with, one with no answer owed before one with, then the one of the address (or session) holding
// the most such connections, and of those the one quiet longest. A session's connections up to its
// share (what one terminal keeps) never give way; the newcomer is refused when nothing else may.
// The connection a session names beyond its bound closes the session's quietest other one.
class ConnectionBudget : public QObject {
    Q_OBJECT
public:
    ConnectionBudget() { m_clock.start(); }
    void setLimit(int perAddress) { m_limit = perAddress; }
    int limit() const { return m_limit; }
    void setGlobalLimit(int all) { m_globalLimit = all; }
    int globalLimit() const { return m_globalLimit; }
    // Whether at the address's own limit one of its connections gives way too (else the newcomer
    // is refused there).
    void setMakeRoomPerAddress(bool on) { m_roomPerAddress = on; }
    // Connections of one session that never give way to a newcomer.
    void setSessionShare(int n) { m_sessionShare = std::max(0, n); }
    int sessionShare() const { return m_sessionShare; }
    // Whether a session id named by a connection is one a login issued (none: any id is).
    void setSessionCheck(std::function<bool(const QString&)> check) { m_sessionCheck = std::move(check); }
    // Whether an answer is owed on the connection (it gives way after those owed none).
    void setBusyCheck(std::function<bool(const QObject*)> check) { m_busyCheck = std::move(check); }
    int total() const { return m_total; }
    // Counts a connection of the address; false (nothing counted) when it is at its limit and
    // no open connection may give way.
    bool admit(const QHostAddress& address);
    void release(const QHostAddress& address);
    // The socket made for an admitted connection: its count is given back when it is deleted;
    // until then it may be closed to make room for a newer one.
    void enter(QTcpSocket* socket, const QHostAddress& address);
    // The session the connection speaks for (empty: none).
    void setSession(const QObject* socket, const QString& sid);
    // Closes the quietest connections of the session beyond `limit` (0: no bound) but `spared`;
    // how many it closed.
    int keepSessionBound(const QString& sid, int limit, const QObject* spared);
    int count(const QHostAddress& address) const { return m_open.value(key(address)); }
    // Whether the address (as key() names it) holds a connection that speaks for a member
    // session, and whether the connection does.
    bool holdsMember(const QString& addressKey) const { return m_membersOf.value(addressKey) > 0; }
    bool speaksForMember(const QObject* socket) const
    {
        const auto it = m_tenants.constFind(socket);
        return it != m_tenants.constEnd() && it->member;
    }
    // Whether the connection's TLS handshake runs on a handshake thread now (HandshakeThreads):
    // closed to make room, it is ended on that thread, and nothing else of it is read meanwhile.
    void setHandshaking(const QObject* socket, bool on)
    {
        if (const auto it = m_tenants.find(socket); it != m_tenants.end())
            it->handshaking = on;
    }
    int refused() const { return m_refused; }
    // Connections closed to make room for newer ones, since the start.
    int evicted() const { return m_evicted; }
    // The address as counted: an IPv4 peer seen through an IPv6 socket as the IPv4 address.
    static QString key(const QHostAddress& address);

private:
    struct Tenant {
        QPointer<QTcpSocket> socket;
        QString address;
        QString session;
        qint64 lastActiveMs = 0;
        bool going = false; // closed to make room, not yet deleted
        bool member = false; // its session was a member's when it named it
        bool handshaking = false; // on a handshake thread
    };
    void countMember(const QObject* id, Tenant& tenant, bool member);
    // Closes the connection that gives way first (of the address when given); false when none may.
    bool makeRoom(const QString& address);
    void close(Tenant& tenant, const char* why);
    bool validSession(const QString& sid) const { return !sid.isEmpty() && (!m_sessionCheck || m_sessionCheck(sid)); }

    int m_limit = 0;
    int m_globalLimit = 0;
    int m_total = 0;
    QHash<QString, int> m_open;
    int m_refused = 0;
    bool m_roomPerAddress = false;
    int m_sessionShare = 0;
    std::function<bool(const QString&)> m_sessionCheck;
    std::function<bool(const QObject*)> m_busyCheck;
    QHash<const QObject*, Tenant> m_tenants;
    int m_going = 0;
    QHash<QString, int> m_goingOf; // per address
    QHash<QString, int> m_membersOf; // connections speaking for a member session, per address
    int m_evicted = 0;
    int m_evictedUntold = 0;
    QElapsedTimer m_clock;
    qint64 m_toldMs = -1;
};

class GuardedSslServer;

// The pace at which one peer address may start TLS handshakes, over every TLS server of the
// process (they share the event loop): a server-side handshake costs a key exchange and a
// signature, a millisecond or two of the loop, so a client that reconnects without pause would
// hold every other client up. Each address has a bucket of kBurst handshakes that refills at the
// rate; a connection that finds it empty waits its turn (accepted and counted in its budget, its
// handshake not started). One whose client has gone meanwhile (a client that reconnects without
// pause drops its own) is closed without a handshake, spending no turn; past kMaxWaiting of an
// address waiting, a newer one is closed at once. 0 per second: no pacing.
//
// Several clients behind one address share its pace, and one of them reconnecting again and
// again must not put the others' handshakes behind all of its own. A connection of the address
// that comes within kReconnectMs of one of the address's connections ending unused (closed
// unstarted, or having sent nothing once encrypted; in either order: the new one may be seen
// first) counts as a reconnect, one for each that ended; waiting
// connections take their turns first come first served, but every connection that is no
// reconnect before every reconnect. A client that connects once waits for those like it ahead of
// it and the handshakes already under way, however many connections a reconnecting one has
// waiting.
class HandshakePace : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultPerSecond = 100;
    static constexpr double kBurst = 2;
    static constexpr qsizetype kMaxWaiting = 64;
    static constexpr qint64 kReconnectMs = 1000;

    static HandshakePace& instance();
    // The instance when it was made (nothing to do otherwise).
    static HandshakePace* made() { return slot(); }
    void setPerSecond(int perSecond) { m_perSecond = std::max(0, perSecond); }
    int perSecond() const { return m_perSecond; }
    // Starts the connection's handshake now, or queues it (start runs later, unless the server
    // went meanwhile).
    void admit(GuardedSslServer* server, qintptr descriptor, const QHostAddress& address);
    // Connections of the server still waiting: closed, their counts given back to the server's
    // budget while it has one.
    void forget(GuardedSslServer* server);
    // Handshakes that had to wait their turn, since the start.
    int delayed() const { return m_delayed; }
    // Waiting connections closed unstarted (their client gone, or too many of one address).
    int dropped() const { return m_dropped; }
    // A connection of the address ended unused (after its handshake, having sent nothing).
    void noteEnded(const QHostAddress& address);
    // Handshakes that waited as reconnects, since the start.
    int reconnects() const { return m_reconnects; }

private:
    struct Waiting {
        QPointer<GuardedSslServer> server;
        qintptr descriptor;
        QHostAddress address;
        qint64 atMs = 0;        // when it came
        bool reconnect = false; // it came within kReconnectMs of a connection of the address ending
    };
    struct Bucket {
        double tokens = kBurst;
        qint64 atMs = 0;
        std::deque<Waiting> waiting; // in order of arrival
        std::deque<qint64> ended;    // ends not yet matched with a connection that came, oldest first
        std::deque<qint64> startedAtOnce; // connections started as they came, no reconnect, not yet matched
        bool told = false; // the log said so once, until the bucket is full again
        bool toldGone = false; // the same for connections closed unstarted
    };
    HandshakePace();
    static HandshakePace*& slot()
    {
        static HandshakePace* pace = nullptr;
        return pace;
    }
    // The address's bucket, made full when it has none, refilled to nowMs.
    Bucket& bucketAt(const QString& key, qint64 nowMs);
    void refill(Bucket& bucket, qint64 nowMs) const;
    static void forgetOldEnds(Bucket& bucket, qint64 nowMs);
    // The next to start: the first that is no reconnect, else the first.
    static std::deque<Waiting>::iterator next(Bucket& bucket);
    void closeGone(Bucket& bucket, const QString& key);
    // Starts the address's next waiting connection when its bucket allows (a stranger's at the
    // cost of its share of the loop); whether one started.
    bool startOne(Bucket& bucket, const QString& key, bool stranger, qint64 now);
    void startDue();

    int m_perSecond = kDefaultPerSecond;
    QHash<QString, Bucket> m_buckets;
    QElapsedTimer m_clock;
    QTimer m_timer;
    int m_delayed = 0;
    int m_dropped = 0;
    int m_reconnects = 0;
    quint64 m_round = 0;      // of the strangers' turns
    qint64 m_shareToldMs = -1; // the log said the share holds handshakes up, once a second
};

// The threads on which the TLS servers' handshakes run, off the event loop (a server-side
// handshake is half a millisecond or more of key exchange and signature that cannot be split, and
// every client waiting on the loop would wait for it). The socket is made on the loop's thread
// (counted in its budget there), moved to a handshake thread for its handshake and moved back
// once it is encrypted, or failed, or timed out; only the loop's thread deletes it. The
// connections of addresses where a member is connected (a terminal reconnecting) have a thread of
// their own, so that they never wait behind the strangers' handshakes. Used from the loop's thread.
class HandshakeThreads : public QObject {
    Q_OBJECT
public:
    // Two for the strangers by default: the loop then takes no stranger's key exchange (ten-minute
    // floods beside twenty members at a load of 60 to 80 on 11 processors lost no answer either
    // way); --tls-handshake-threads 0 runs every handshake on the loop.
    static constexpr int kDefaultCount = 2;
    // The longest a stalled handshake (setStalled) waits to be let go.
    static constexpr int kStallMaxMs = 60000;
    // The niceness of the strangers' handshake threads (the members' and the loop's are 0).
    static constexpr int kStrangerNice = 10;

    static HandshakeThreads& instance();
    static HandshakeThreads* made() { return slot(); }
    // Threads for the strangers' handshakes, besides the members' one, for the handshakes from
    // now on; 0: every handshake on the loop, as a QSslServer does it.
    void setCount(int n) { m_count = std::max(0, n); }
    int count() const { return m_count; }
    bool offLoop() const { return m_count > 0; }
    // Runs the TLS server handshake of a socket with no parent, made on this thread with its
    // descriptor and configuration, on a handshake thread; done runs back on this thread with
    // the socket (not yet deleted) and whether it is encrypted.
    void run(QSslSocket* socket, bool member, int timeoutMs, std::function<void(bool encrypted)> done);
    // While stalled, every handshake of a client without a member session on its address from
    // now on first waits until it is let go (or kStallMaxMs), where it runs: the stand-in of a
    // handshake slow on a starved processor.
    void setStalled(bool stalled);
    // Waits while stalled; called where a stranger's handshake begins.
    void waitWhileStalled();
    // Handshakes waiting so now.
    int stalledNow()
    {
        std::lock_guard lock(m_stallLock);
        return m_stalledNow;
    }
    // Handshakes under way on the threads now, and those that failed or timed out since the
    // start (on the threads or on the loop).
    int running() const { return m_running; }
    int failed() const { return m_failed; }
    void noteFailed() { ++m_failed; }

private:
    HandshakeThreads() = default;
    ~HandshakeThreads() override;
    static HandshakeThreads*& slot()
    {
        static HandshakeThreads* threads = nullptr;
        return threads;
    }
    // The thread (and an object living on it) for the next handshake.
    QObject* workerFor(bool member);
    QObject* makeWorker(bool member);

    int m_count = kDefaultCount;
    QObject* m_memberWorker = nullptr;
    std::vector<QObject*> m_strangerWorkers;
    size_t m_next = 0;
    int m_running = 0;
    int m_failed = 0;
    // The standard library's (the system's Qt hides its own waits from the thread sanitizer).
    std::mutex m_stallLock;
    std::condition_variable m_stallChanged;
    bool m_stalled = false;
    int m_stalledNow = 0;
};

// A TLS server that holds every connection to its budget, from the moment the connection is
// accepted until its socket is deleted: a connection over the budget is closed at once, before
// any TLS work is spent on it. Handshakes start at the address's pace (HandshakePace) and run on
// the handshake threads (HandshakeThreads); a connection is handed over (pendingConnectionAvailable)
// once encrypted, its hook run just before.
class GuardedSslServer : public QSslServer {
    Q_OBJECT
public:
    explicit GuardedSslServer(QObject* parent = nullptr) : QSslServer(parent) { setHandshakeTimeout(defaultHandshakeTimeout()); }
    ~GuardedSslServer() override;
    // How long a client has to finish its TLS handshake on the servers made from now on (10 s
    // unless set: the back end's command line sets it, a test on a loaded machine gives more).
    static int defaultHandshakeTimeout() { return handshakeTimeoutSetting(); }
    static void setDefaultHandshakeTimeout(int ms) { handshakeTimeoutSetting() = ms > 0 ? ms : 10000; }
    void setBudget(ConnectionBudget* budget) { m_budget = budget; }
    // Called with every socket made for an admitted connection, before its handshake, so that a
    // watcher connected now sees its bytes before anyone who connects once it is handed over.
    void setSocketHook(std::function<void(QSslSocket*)> hook) { m_hook = std::move(hook); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    friend class HandshakePace;
    // Makes the socket of an admitted connection and starts its handshake.
    void startHandshake(qintptr descriptor, const QHostAddress& address);
    // The same on a handshake thread.
    void startHandshakeOffLoop(qintptr descriptor, const QHostAddress& address);
    // An admitted connection that will not be started: closed, its count given back.
    void dropAdmitted(qintptr descriptor, const QHostAddress& address);
    // Whether the client of a connection not yet started has closed or reset it.
    static bool peerGone(qintptr descriptor);

    static int& handshakeTimeoutSetting()
    {
        static int ms = 10000;
        return ms;
    }
    ConnectionBudget* m_budget = nullptr;
    std::function<void(QSslSocket*)> m_hook;
};

} // namespace backend

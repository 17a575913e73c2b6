#include "backend/https/ConnectionBudget.h"

#include "backend/https/LoopShare.h"
#include "core/base/QVLogging.h"
#include "core/base/QVThreadHop.h"

#include <QCoreApplication>
#include <QSslSocket>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <memory>
#include <tuple>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace backend {

QString ConnectionBudget::key(const QHostAddress& address)
{
    // An IPv4 peer seen through an IPv6 socket counts as the IPv4 address.
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : address.toString();
}

bool ConnectionBudget::admit(const QHostAddress& address)
{
    const QString k = key(address);
    const bool addressFull = m_limit > 0 && m_open.value(k) - m_goingOf.value(k) >= m_limit;
    const bool room = !addressFull || (m_roomPerAddress && makeRoom(k));
    if (!room || (m_globalLimit > 0 && m_total - m_going >= m_globalLimit && !makeRoom(QString()))) {
        ++m_refused;
        return false;
    }
    ++m_open[k];
    ++m_total;
    return true;
}

void ConnectionBudget::release(const QHostAddress& address)
{
    const QString k = key(address);
    const auto it = m_open.find(k);
    if (it == m_open.end())
        return;
    --m_total;
    if (--it.value() <= 0)
        m_open.erase(it);
}

void ConnectionBudget::enter(QTcpSocket* socket, const QHostAddress& address)
{
    const QObject* id = socket;
    Tenant& t = m_tenants[id];
    t.socket = socket;
    t.address = key(address);
    t.lastActiveMs = m_clock.elapsed();
    const auto active = [this, id] {
        const auto it = m_tenants.find(id);
        if (it != m_tenants.end())
            it->lastActiveMs = m_clock.elapsed();
    };
    connect(socket, &QIODevice::readyRead, this, active);
    connect(socket, &QIODevice::bytesWritten, this, active);
    connect(socket, &QObject::destroyed, this, [this, id, address] {
        if (const auto it = m_tenants.find(id); it != m_tenants.end()) {
            if (it->going) {
                --m_going;
                if (--m_goingOf[it->address] <= 0)
                    m_goingOf.remove(it->address);
            }
            countMember(id, *it, false);
            m_tenants.erase(it);
        }
        release(address);
    });
}

void ConnectionBudget::setSession(const QObject* socket, const QString& sid)
{
    if (const auto it = m_tenants.find(socket); it != m_tenants.end()) {
        it->session = sid;
        countMember(socket, *it, validSession(sid));
    }
}

void ConnectionBudget::countMember(const QObject* id, Tenant& tenant, bool member)
{
    if (tenant.member == member)
        return;
    tenant.member = member;
    // A member's bytes not yet read end the strangers' turns at the loop.
    if (member)
        LoopShare::instance().members().add(tenant.socket);
    else
        LoopShare::instance().members().remove(id);
    int& n = m_membersOf[tenant.address];
    n += member ? 1 : -1;
    if (n <= 0)
        m_membersOf.remove(tenant.address);
}

int ConnectionBudget::keepSessionBound(const QString& sid, int limit, const QObject* spared)
{
    if (limit <= 0 || sid.isEmpty())
        return 0;
    std::vector<Tenant*> of;
    for (Tenant& t : m_tenants)
        if (!t.going && t.session == sid && t.socket)
            of.push_back(&t);
    int closed = 0;
    if (qsizetype(of.size()) <= limit)
        return 0;
    // The quietest first, those owed an answer last; the one that just named the session stays.
    std::sort(of.begin(), of.end(), [this](const Tenant* a, const Tenant* b) {
        const bool busyA = m_busyCheck && m_busyCheck(a->socket.data());
        const bool busyB = m_busyCheck && m_busyCheck(b->socket.data());
        return busyA != busyB ? busyB : a->lastActiveMs < b->lastActiveMs;
    });
    qsizetype excess = qsizetype(of.size()) - limit;
    for (Tenant* t : of) {
        if (excess <= 0)
            break;
        if (t->socket.data() == spared)
            continue;
        close(*t, "its session holds more connections than its bound");
        --excess;
        ++closed;
    }
    return closed;
}

bool ConnectionBudget::makeRoom(const QString& address)
{
    // What each address holds without a session, and each session, now.
    QHash<QString, int> sessionless;
    QHash<QString, int> ofSession;
    for (const Tenant& t : std::as_const(m_tenants)) {
        if (t.going || !t.socket)
            continue;
        if (validSession(t.session))
            ++ofSession[t.session];
        else
            ++sessionless[t.address];
    }
    Tenant* victim = nullptr;
    // Lower gives way first: (with a session, an answer owed, minus its group's count, last active).
    std::tuple<int, int, int, qint64> best{};
    for (Tenant& t : m_tenants) {
        if (t.going || !t.socket || (!address.isEmpty() && t.address != address))
            continue;
        const bool session = validSession(t.session);
        const int group = session ? ofSession.value(t.session) : sessionless.value(t.address);
        if (session && group <= m_sessionShare)
            continue; // a terminal's own connections
        // (A connection in its handshake on a handshake thread is owed nothing, and is not read.)
        const bool busy = !t.handshaking && m_busyCheck && m_busyCheck(t.socket.data());
        const std::tuple<int, int, int, qint64> rank{session ? 1 : 0, busy ? 1 : 0, -group, t.lastActiveMs};
        if (!victim || rank < best) {
            victim = &t;
            best = rank;
        }
    }
    if (!victim)
        return false;
    close(*victim, address.isEmpty() ? "all addresses are at their cap" : "its address is at its cap");
    return true;
}

void ConnectionBudget::close(Tenant& tenant, const char* why)
{
    tenant.going = true;
    ++m_going;
    ++m_goingOf[tenant.address];
    ++m_evicted;
    ++m_evictedUntold;
    // Told at most once a second: a crowd makes room again and again.
    const qint64 now = m_clock.elapsed();
    if (m_toldMs < 0 || now - m_toldMs >= 1000) {
        qCInfo(lcBackend).noquote() << "closing a connection from" << tenant.address << "to make room for a newer one:" << why
                                    << "(" << m_evictedUntold << "closed so since last told)";
        m_toldMs = now;
        m_evictedUntold = 0;
    }
    QTcpSocket* socket = tenant.socket;
    if (tenant.handshaking) {
        // It lives on a handshake thread: ended there (or here, should it come back first), its
        // handshake fails and the loop deletes it.
        QMetaObject::invokeMethod(socket, [socket] { socket->abort(); }, Qt::QueuedConnection);
        return;
    }
    // A connection still in its handshake belongs to its server, which would keep it until the
    // handshake times out: it goes at once.
    const bool unstarted = qobject_cast<GuardedSslServer*>(socket->parent()) != nullptr;
    socket->abort();
    if (unstarted)
        socket->deleteLater();
}

HandshakePace& HandshakePace::instance()
{
    HandshakePace*& pace = slot();
    if (!pace)
        pace = new HandshakePace; // lives as long as the process
    return *pace;
}

HandshakePace::HandshakePace()
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &HandshakePace::startDue);
}

void HandshakePace::refill(Bucket& bucket, qint64 nowMs) const
{
    bucket.tokens = std::min(kBurst, bucket.tokens + double(nowMs - bucket.atMs) * m_perSecond / 1000.0);
    bucket.atMs = nowMs;
}

void HandshakePace::forgetOldEnds(Bucket& bucket, qint64 nowMs)
{
    while (!bucket.ended.empty() && nowMs - bucket.ended.front() > kReconnectMs)
        bucket.ended.pop_front();
    while (!bucket.startedAtOnce.empty() && nowMs - bucket.startedAtOnce.front() > kReconnectMs)
        bucket.startedAtOnce.pop_front();
}

std::deque<HandshakePace::Waiting>::iterator HandshakePace::next(Bucket& bucket)
{
    const auto first = std::find_if(bucket.waiting.begin(), bucket.waiting.end(), [](const Waiting& w) { return !w.reconnect; });
    return first != bucket.waiting.end() ? first : bucket.waiting.begin();
}

void HandshakePace::closeGone(Bucket& bucket, const QString& key)
{
    for (auto w = bucket.waiting.begin(); w != bucket.waiting.end();) {
        if (w->server && GuardedSslServer::peerGone(w->descriptor)) {
            if (!bucket.toldGone)
                qCInfo(lcBackend).noquote() << "closing connections from" << key << "unstarted: their clients went while they waited";
            bucket.toldGone = true;
            w->server->dropAdmitted(w->descriptor, w->address);
            w = bucket.waiting.erase(w);
            ++m_dropped;
            // A client that went: the next connection of the address is likely its reconnect.
            bucket.ended.push_back(m_clock.elapsed());
        } else {
            ++w;
        }
    }
}

HandshakePace::Bucket& HandshakePace::bucketAt(const QString& key, qint64 nowMs)
{
    auto it = m_buckets.find(key);
    if (it == m_buckets.end())
        it = m_buckets.insert(key, Bucket{kBurst, nowMs, {}, {}, {}, false, false});
    Bucket& bucket = it.value();
    refill(bucket, nowMs);
    forgetOldEnds(bucket, nowMs);
    return bucket;
}

void HandshakePace::admit(GuardedSslServer* server, qintptr descriptor, const QHostAddress& address)
{
    if (m_perSecond <= 0) {
        server->startHandshake(descriptor, address);
        return;
    }
    const QString key = ConnectionBudget::key(address);
    const qint64 now = m_clock.elapsed();
    Bucket& bucket = bucketAt(key, now);
    // One connection of the address ended lately and none came since: this is its reconnect.
    const bool reconnect = !bucket.ended.empty();
    if (reconnect)
        bucket.ended.pop_front();
    // A client without a member session on its address waits, besides, for the strangers' share
    // of the loop (LoopShare).
    LoopShare& share = LoopShare::instance();
    const bool stranger = !share.isMemberAddress(key);
    const bool shareOpen = !stranger || share.open();
    if (bucket.waiting.empty() && bucket.tokens >= 1 && shareOpen) {
        bucket.tokens -= 1;
        if (!reconnect)
            bucket.startedAtOnce.push_back(now);
        if (!m_timer.isActive()) // to forget the bucket once it is full again
            m_timer.start(int(kBurst * 1000 / m_perSecond) + 1);
        if (stranger)
            share.spend(share.handshakeMs());
        LoopShare::Charge charge(stranger); // the socket and its TLS context made
        server->startHandshake(descriptor, address);
        return;
    }
    if (!shareOpen && bucket.waiting.empty() && bucket.tokens >= 1) {
        if (m_shareToldMs < 0 || now - m_shareToldMs >= 1000)
            qCInfo(lcBackend).noquote() << "TLS handshakes of clients without a member session wait for their share of the loop ("
                                        << key << "among them)";
        m_shareToldMs = m_shareToldMs < 0 || now - m_shareToldMs >= 1000 ? now : m_shareToldMs;
    } else if (!bucket.told)
        qCInfo(lcBackend).noquote() << "TLS handshakes from" << key << "come faster than" << m_perSecond << "a second (past"
                                    << kBurst << "at once): the next wait their turn";
    bucket.told = true;
    // Those whose client went need no turn; past the bound the newest goes.
    closeGone(bucket, key);
    if (qsizetype(bucket.waiting.size()) >= kMaxWaiting) {
        if (!bucket.toldGone)
            qCInfo(lcBackend).noquote() << "closing connections from" << key << "unstarted:" << kMaxWaiting
                                        << "of its handshakes wait already";
        bucket.toldGone = true;
        server->dropAdmitted(descriptor, address);
        ++m_dropped;
        return;
    }
    bucket.waiting.push_back(Waiting{server, descriptor, address, now, reconnect});
    ++m_delayed;
    if (!m_timer.isActive() || m_timer.remainingTime() > 1000 / m_perSecond)
        m_timer.start(std::max(1, int(1000 / m_perSecond)));
}

void HandshakePace::noteEnded(const QHostAddress& address)
{
    if (m_perSecond <= 0)
        return;
    const QString key = ConnectionBudget::key(address);
    const qint64 now = m_clock.elapsed();
    Bucket& bucket = bucketAt(key, now);
    // The reconnect may have come before the end was seen (the end of a socket is seen once it
    // is deleted): the oldest waiting connection that came lately and counts as none is taken
    // for it, so that one that came after a reconnecting client's wave stays ahead of it.
    for (Waiting& w : bucket.waiting) {
        if (!w.reconnect && now - w.atMs <= kReconnectMs) {
            w.reconnect = true;
            return;
        }
    }
    if (!bucket.startedAtOnce.empty()) {
        bucket.startedAtOnce.pop_back(); // it came and started at once
        return;
    }
    if (bucket.ended.size() < size_t(kMaxWaiting))
        bucket.ended.push_back(now);
    if (!m_timer.isActive()) // to forget the bucket once nothing of it is left
        m_timer.start(int(kBurst * 1000 / std::max(1, m_perSecond)) + 1);
}

bool HandshakePace::startOne(Bucket& bucket, const QString& key, bool stranger, qint64 now)
{
    // One at a time, so that a turn of the event loop starts at most one of the address's.
    while (!bucket.waiting.empty() && bucket.tokens >= 1) {
        const auto pick = next(bucket);
        const Waiting chosen = *pick;
        bucket.waiting.erase(pick);
        if (!chosen.server) {
            ::close(int(chosen.descriptor)); // not reached: a server takes its own back when it goes
            continue;
        }
        if (GuardedSslServer::peerGone(chosen.descriptor)) {
            if (!bucket.toldGone)
                qCInfo(lcBackend).noquote() << "closing connections from" << key << "unstarted: their clients went while they waited";
            bucket.toldGone = true;
            chosen.server->dropAdmitted(chosen.descriptor, chosen.address);
            ++m_dropped;
            bucket.ended.push_back(now);
            continue;
        }
        bucket.tokens -= 1;
        if (chosen.reconnect)
            ++m_reconnects;
        if (stranger)
            LoopShare::instance().spend(LoopShare::instance().handshakeMs());
        LoopShare::Charge charge(stranger);
        chosen.server->startHandshake(chosen.descriptor, chosen.address);
        return true;
    }
    return false;
}

void HandshakePace::startDue()
{
    const qint64 now = m_clock.elapsed();
    LoopShare& share = LoopShare::instance();
    // The addresses of members first; those without one take turns at the strangers' share of
    // the loop, each round beginning one address further on, so that none is always first.
    std::vector<QString> strangers;
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        Bucket& bucket = it.value();
        refill(bucket, now);
        forgetOldEnds(bucket, now);
        if (!bucket.waiting.empty()) {
            if (share.isMemberAddress(it.key()))
                startOne(bucket, it.key(), false, now);
            else
                strangers.push_back(it.key());
        }
        // A full bucket with nobody waiting and nothing to match is what a new one would be.
        if (bucket.waiting.empty() && bucket.tokens >= kBurst && bucket.ended.empty() && bucket.startedAtOnce.empty())
            it = m_buckets.erase(it);
        else
            ++it;
    }
    bool heldByShare = false;
    if (!strangers.empty()) {
        std::rotate(strangers.begin(), strangers.begin() + qsizetype(m_round++ % strangers.size()), strangers.end());
        for (const QString& key : strangers) {
            const auto it = m_buckets.find(key);
            if (it == m_buckets.end())
                continue;
            if (!share.open()) {
                heldByShare = true;
                break;
            }
            startOne(it.value(), key, true, now);
        }
    }
    const bool waiting = std::any_of(m_buckets.cbegin(), m_buckets.cend(), [](const Bucket& b) { return !b.waiting.empty(); });
    const int perSecond = std::max(1, m_perSecond);
    if (waiting)
        m_timer.start(std::max(1, heldByShare ? std::min(share.msUntilOpen(), 1000 / perSecond) : 1000 / perSecond));
    else if (!m_buckets.isEmpty())
        m_timer.start(int(kBurst * 1000 / perSecond) + 1);
}

void HandshakePace::forget(GuardedSslServer* server)
{
    for (Bucket& bucket : m_buckets) {
        for (auto w = bucket.waiting.begin(); w != bucket.waiting.end();) {
            if (w->server == server) {
                server->dropAdmitted(w->descriptor, w->address);
                w = bucket.waiting.erase(w);
            } else {
                ++w;
            }
        }
    }
}

GuardedSslServer::~GuardedSslServer()
{
    // The budget belongs to the service that owns this server, which is ending too (as a QObject
    // child, this server goes after the service's own members, the budget among them): the
    // connections still waiting their turn are closed without counting them out of it.
    m_budget = nullptr;
    if (HandshakePace* pace = HandshakePace::made())
        pace->forget(this);
}

bool GuardedSslServer::peerGone(qintptr descriptor)
{
    pollfd p = {int(descriptor), POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL))
        return true;
    // Bytes to read: a client hello, or the end of a stream that carried one.
    char byte = 0;
    const ssize_t n = ::recv(int(descriptor), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0;
}

void GuardedSslServer::dropAdmitted(qintptr descriptor, const QHostAddress& address)
{
    ::close(int(descriptor));
    if (m_budget)
        m_budget->release(address);
}

void GuardedSslServer::incomingConnection(qintptr descriptor)
{
    sockaddr_storage peer = {};
    socklen_t length = sizeof peer;
    QHostAddress address;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&peer), &length) == 0)
        address = QHostAddress(reinterpret_cast<const sockaddr*>(&peer));
    if (m_budget && !m_budget->admit(address)) {
        qCWarning(lcBackend).noquote() << "refusing a connection from" << address.toString() << "on port" << serverPort()
                                       << ": its address has" << m_budget->count(address) << "open of" << m_budget->limit()
                                       << "and all addresses" << m_budget->total() << "of" << m_budget->globalLimit()
                                       << ", none of which may give way";
        ::close(int(descriptor));
        return;
    }
    HandshakePace::instance().admit(this, descriptor, address);
}

void GuardedSslServer::startHandshake(qintptr descriptor, const QHostAddress& address)
{
    if (HandshakeThreads::instance().offLoop()) {
        startHandshakeOffLoop(descriptor, address);
        return;
    }
    if (!LoopShare::instance().isMemberAddress(ConnectionBudget::key(address)))
        HandshakeThreads::instance().waitWhileStalled();
    QSslServer::incomingConnection(descriptor);
    // The socket just made for the descriptor is the newest child; it gives the count back when
    // it is deleted (handshake failed or timed out, or the connection ended). The connection's
    // context is the budget: the server cuts its own ties to a socket when handing it over.
    const QObjectList& kids = children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto* socket = qobject_cast<QSslSocket*>(*it);
        if (socket && socket->socketDescriptor() == descriptor) {
            if (ConnectionBudget* budget = m_budget)
                budget->enter(socket, address);
            // Its end, when it sent nothing once encrypted, makes the address's next connection
            // a reconnect. Connected before the service's reader, so the bytes are still there
            // (a client's close alert is read too, with nothing for the reader).
            HandshakePace* pace = &HandshakePace::instance();
            auto used = std::make_shared<bool>(false);
            connect(socket, &QIODevice::readyRead, pace, [used, socket] { *used = *used || socket->bytesAvailable() > 0; });
            connect(socket, &QObject::destroyed, pace, [pace, address, used] {
                if (!*used)
                    pace->noteEnded(address);
            });
            if (m_hook)
                m_hook(socket);
            return;
        }
    }
    if (m_budget)
        m_budget->release(address); // no socket came of it
}

void GuardedSslServer::startHandshakeOffLoop(qintptr descriptor, const QHostAddress& address)
{
    auto* socket = new QSslSocket; // no parent: it moves to a handshake thread and back
    socket->setSslConfiguration(sslConfiguration());
    if (!socket->setSocketDescriptor(descriptor)) {
        qCWarning(lcBackend).noquote() << "cannot take a connection from" << address.toString() << ":" << socket->errorString();
        delete socket;
        ::close(int(descriptor));
        if (m_budget)
            m_budget->release(address);
        return;
    }
    // It gives the count back when it is deleted, as on the loop.
    if (ConnectionBudget* budget = m_budget) {
        budget->enter(socket, address);
        budget->setHandshaking(socket, true);
    }
    // Its end, when it sent nothing once encrypted (a failed or timed-out handshake among them),
    // makes the address's next connection a reconnect.
    HandshakePace* pace = &HandshakePace::instance();
    auto used = std::make_shared<bool>(false);
    connect(socket, &QObject::destroyed, pace, [pace, address, used] {
        if (!*used)
            pace->noteEnded(address);
    });
    const bool member = LoopShare::instance().isMemberAddress(ConnectionBudget::key(address));
    HandshakeThreads::instance().run(socket, member, handshakeTimeout(),
                                     [server = QPointer<GuardedSslServer>(this), socket, used, pace](bool encrypted) {
        if (!server) {
            delete socket;
            return;
        }
        if (ConnectionBudget* budget = server->m_budget)
            budget->setHandshaking(socket, false);
        if (!encrypted || !socket->isEncrypted() || socket->state() != QAbstractSocket::ConnectedState) {
            HandshakeThreads::instance().noteFailed();
            emit server->errorOccurred(socket, socket->error());
            socket->deleteLater();
            return;
        }
        // Handed over as QSslServer hands a connection over on the loop: its watchers first
        // (they see every byte), then whoever takes it from the pending ones, then the end of
        // the handshake told to the watchers on this thread (the socket told it on the handshake
        // thread, to no one here); the bytes that came with the handshake's last flight are
        // announced once they all listen.
        socket->setParent(server);
        connect(socket, &QIODevice::readyRead, pace, [used, socket] { *used = *used || socket->bytesAvailable() > 0; });
        if (server->m_hook)
            server->m_hook(socket);
        const QPointer<QSslSocket> alive = socket;
        server->addPendingConnection(socket);
        if (alive)
            emit alive->encrypted();
        if (alive && alive->bytesAvailable() > 0)
            emit alive->readyRead();
    });
}

HandshakeThreads& HandshakeThreads::instance()
{
    HandshakeThreads*& threads = slot();
    if (!threads)
        threads = new HandshakeThreads; // lives as long as the process
    return *threads;
}

HandshakeThreads::~HandshakeThreads()
{
    setStalled(false);
}

QObject* HandshakeThreads::makeWorker(bool member)
{
    auto* thread = new QThread(this);
    thread->setObjectName(member ? QStringLiteral("tls-members") : QStringLiteral("tls-strangers"));
    if (!member)
        // The strangers' handshakes yield to the loop (and to the members' handshakes) on a busy
        // machine: a little behind the other threads of the process.
        connect(thread, &QThread::started, thread, [] { ::setpriority(PRIO_PROCESS, pid_t(::gettid()), kStrangerNice); }, Qt::DirectConnection);
    auto* worker = new QObject;
    worker->moveToThread(thread);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, thread, [this, thread] {
            setStalled(false);
            thread->quit();
            thread->wait();
        });
    thread->start();
    return worker;
}

QObject* HandshakeThreads::workerFor(bool member)
{
    if (member) {
        if (!m_memberWorker)
            m_memberWorker = makeWorker(true);
        return m_memberWorker;
    }
    while (m_strangerWorkers.size() < size_t(m_count))
        m_strangerWorkers.push_back(makeWorker(false));
    return m_strangerWorkers[m_next++ % m_strangerWorkers.size()];
}

namespace {
// One handshake on its thread: its socket's signals, its timeout, and the step that hands the
// socket back (once, after the signal that ended it has returned: the socket is not moved from
// under its own work).
struct HandshakeJob {
    QThread* loop = nullptr;
    QPointer<QObject> back; // lives on the loop's thread
    std::function<void(bool)> done;
    QObject* watch = nullptr; // lives on the handshake thread
    bool over = false;
};

void finishHandshake(QSslSocket* socket, const std::shared_ptr<HandshakeJob>& job, bool encrypted)
{
    if (job->over)
        return;
    job->over = true;
    socket->disconnect(job->watch);
    job->watch->deleteLater();
    qv::ThreadHop::post(QThread::currentThread(), [socket, job, encrypted] {
        // Let go of here, taken by the loop once the hop has come: no event of the socket runs
        // on the loop before the hop, which orders everything done to it here before the loop.
        socket->moveToThread(nullptr);
        qv::ThreadHop::postGuarded(job->loop, job->back, [socket, job, encrypted] {
            socket->moveToThread(QThread::currentThread());
            job->done(encrypted);
        });
    });
}
} // namespace

void HandshakeThreads::run(QSslSocket* socket, bool member, int timeoutMs, std::function<void(bool)> done)
{
    QObject* worker = workerFor(member);
    auto job = std::make_shared<HandshakeJob>();
    job->loop = thread();
    job->back = this;
    ++m_running;
    job->done = [this, done = std::move(done)](bool encrypted) {
        --m_running;
        done(encrypted);
    };
    // Taken by the handshake thread once the hop has come, as on the way back.
    socket->moveToThread(nullptr);
    qv::ThreadHop::post(
        worker->thread(),
        [this, worker, socket, job, timeoutMs, member] {
            socket->moveToThread(QThread::currentThread());
            job->watch = new QObject(worker);
            if (!member)
                waitWhileStalled();
            connect(socket, &QSslSocket::encrypted, job->watch, [socket, job] { finishHandshake(socket, job, true); });
            connect(socket, &QAbstractSocket::errorOccurred, job->watch, [socket, job] { finishHandshake(socket, job, false); });
            connect(socket, &QAbstractSocket::disconnected, job->watch, [socket, job] { finishHandshake(socket, job, false); });
            auto* timeout = new QTimer(job->watch);
            timeout->setSingleShot(true);
            connect(timeout, &QTimer::timeout, job->watch, [socket, job] {
                socket->abort();
                finishHandshake(socket, job, false);
            });
            timeout->start(timeoutMs);
            if (socket->state() != QAbstractSocket::ConnectedState) {
                finishHandshake(socket, job, false); // ended (closed to make room) before it began
                return;
            }
            socket->startServerEncryption();
        });
}

void HandshakeThreads::setStalled(bool stalled)
{
    std::lock_guard lock(m_stallLock);
    m_stalled = stalled;
    m_stallChanged.notify_all();
}

void HandshakeThreads::waitWhileStalled()
{
    std::unique_lock lock(m_stallLock);
    if (!m_stalled)
        return;
    ++m_stalledNow;
    m_stallChanged.wait_for(lock, std::chrono::milliseconds(kStallMaxMs), [this] { return !m_stalled; });
    --m_stalledNow;
}

} // namespace backend

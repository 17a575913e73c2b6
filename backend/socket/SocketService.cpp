#include "backend/socket/SocketService.h"

#include "backend/https/LoopShare.h"
#include "backend/https/ServerTls.h"
#include "backend/https/StrangerLog.h"
#include "backend/login/PasswordHashes.h"

#include "proto/QVAnyPacking.h"
#include "core/base/QVHeapTrim.h"
#include "core/base/QVLogging.h"
#include "core/base/QVThreadHop.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"

#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <vector>


#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QJsonArray>
#include <QJsonDocument>
#include <QHostAddress>
#include <QTimer>

namespace backend {

namespace {
constexpr size_t kLogLimit = 2000;
const char* channelName(int c)
{
    return c == SocketService::Platform ? "platform" : c == SocketService::Quote ? "quote" : "push";
}

// Runs work on the thread pool and the function it returns back on the thread of context (not at
// all once context is gone). Both hand-overs go through ThreadHop, which orders them where the
// thread sanitizer sees it: a QtConcurrent task and its QFuture continuation pass the work, its
// captures and its result only under Qt's own locks, which the sanitizer does not follow.
void runOffLoop(QObject* context, std::function<std::function<void()>()> work)
{
    qv::ThreadHop::startInPool(nullptr, [thread = context->thread(), guard = QPointer<QObject>(context),
                                         work = std::move(work)] {
        std::function<void()> back = work();
        qv::ThreadHop::postGuarded(thread, guard, std::move(back));
    });
}
} // namespace

SocketService::SocketService(QObject* parent) : QObject(parent)
{
    m_budget.setLimit(m_limits.maxConnectionsPerAddress);
    m_budget.setGlobalLimit(m_limits.maxConnections);
    m_budget.setSessionShare(m_limits.sessionShare);
    // At an address's cap too a connection without a session gives way to a newcomer (a
    // terminal of an office behind the address reconnecting) rather than the newcomer being
    // refused; a session's own connections never do.
    m_budget.setMakeRoomPerAddress(true);
    for (int c = 0; c < 3; ++c) {
        m_servers[c].setBudget(&m_budget);
        // Enough room for connections still in their handshake that one address (held to its
        // cap) cannot stop the port from accepting others.
        m_servers[c].setMaxPendingConnections(256);
        // A connection is handed over once its TLS handshake is done.
        connect(&m_servers[c], &QTcpServer::pendingConnectionAvailable, this, [this, c] { accept(static_cast<Channel>(c)); });
        connect(&m_servers[c], &QSslServer::errorOccurred, this, [c](QSslSocket* socket, QAbstractSocket::SocketError) {
            const LogPeer peer(ConnectionBudget::key(socket->peerAddress()), true);
            qCInfo(lcBackend) << "TLS handshake failed on channel" << channelName(c) << ":" << socket->errorString();
        });
    }
    registerHandler(SocketInitRequestMsgType, [](const Request&) { return Answer{}; });
    m_shareTimer = new QTimer(this);
    m_shareTimer->setSingleShot(true);
    m_shareTimer->setTimerType(Qt::PreciseTimer);
    connect(m_shareTimer, &QTimer::timeout, this, &SocketService::serveQueued);
}

SocketService::~SocketService()
{
    for (auto& s : m_sessions)
        if (s->socket)
            s->socket->disconnect(this);
}

bool SocketService::setupTls(const QString& tlsDir, QString* error)
{
    QSslCertificate cert;
    QSslKey key;
    if (!loadServerTls(tlsDir, &cert, &key, error))
        return false;
    const QSslConfiguration tls = serverTlsConfiguration(cert, key);
    for (auto& server : m_servers)
        server.setSslConfiguration(tls);
    m_tlsReady = true;
    return true;
}

void SocketService::setLimits(const Limits& limits)
{
    m_limits = limits;
    m_budget.setLimit(limits.maxConnectionsPerAddress);
    m_budget.setGlobalLimit(limits.maxConnections);
    m_budget.setSessionShare(limits.sessionShare);
}

bool SocketService::start(quint16 platformPort, quint16 quotePort, quint16 pushPort, QString* error)
{
    if (!m_tlsReady) {
        *error = QStringLiteral("socket service has no TLS certificate");
        return false;
    }
    const quint16 ports[3] = {platformPort, quotePort, pushPort};
    for (int c = 0; c < 3; ++c) {
        if (!m_servers[c].listen(QHostAddress::LocalHost, ports[c])) {
            *error = QStringLiteral("socket service cannot listen on port %1: %2")
                         .arg(ports[c])
                         .arg(m_servers[c].errorString());
            return false;
        }
        m_ports[c] = m_servers[c].serverPort();
    }
    return true;
}

quint16 SocketService::port(Channel channel) const
{
    return m_ports[channel];
}

bool SocketService::setListening(int channel, bool listening)
{
    if (channel < 0 || channel > 2)
        return false;
    auto& server = m_servers[channel];
    if (!listening) {
        server.close();
        dropConnections(channel);
        return true;
    }
    if (server.isListening())
        return true;
    return server.listen(QHostAddress::LocalHost, m_ports[channel]);
}

bool SocketService::isListening(int channel) const
{
    return channel >= 0 && channel <= 2 && m_servers[channel].isListening();
}

int SocketService::connectionCount(Channel channel) const
{
    int n = 0;
    for (const auto& s : m_clients[channel])
        if (s && s->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

void SocketService::dropConnections(int channel)
{
    for (int c = 0; c < 3; ++c) {
        if (channel >= 0 && channel != c)
            continue;
        for (const auto& s : std::as_const(m_clients[c]))
            if (s)
                s->abort();
        m_clients[c].clear();
    }
}

void SocketService::registerHandler(int requestType, Handler handler)
{
    m_handlers.insert(requestType, std::move(handler));
}

void SocketService::removeHandler(int requestType)
{
    if (requestType != SocketInitRequestMsgType)
        m_handlers.remove(requestType);
}

void SocketService::setNextCode(int channel, int requestType, int code, const QString& message)
{
    m_forced.append(ForcedCode{channel, requestType, code, message});
}

void SocketService::setStalled(int channel, bool stalled)
{
    for (int c = 0; c < 3; ++c)
        if (channel < 0 || channel == c)
            m_stalled[c] = stalled;
}

bool SocketService::isStalled(int channel) const
{
    return channel >= 0 && channel < 3 && m_stalled[channel];
}

std::optional<SocketService::ForcedCode> SocketService::takeForcedCode(int channel, int requestType)
{
    for (int i = 0; i < m_forced.size(); ++i) {
        const auto& f = m_forced.at(i);
        if (f.channel >= 0 && f.channel != channel)
            continue;
        if (f.requestType >= 0 ? f.requestType != requestType : requestType == SocketInitRequestMsgType)
            continue;
        return m_forced.takeAt(i);
    }
    return std::nullopt;
}

void SocketService::accept(Channel channel)
{
    while (QTcpSocket* socket = m_servers[channel].nextPendingConnection()) {
        socket->setParent(this);
        m_clients[channel].append(socket);
        auto session = std::make_shared<Session>();
        session->socket = socket;
        session->channel = channel;
        session->address = ConnectionBudget::key(socket->peerAddress());
        session->order = ++m_accepted;
        // A new connection speaks for no session yet: what it makes the log say is a stranger's.
        const LogPeer peer(session->address, true);
        session->reader.setMaxBodyLength(m_limits.maxRequestBytes > 0 ? m_limits.maxRequestBytes
                                                                      : qv::socketframe::kMaxReceiveLength);
        m_sessions.insert(socket, session);
        if (m_limits.initTimeoutMs > 0) {
            // A connection that never initialises holds a socket and its buffers for nothing. A
            // stalled channel answers no init, so its connections are left alone.
            QTimer::singleShot(m_limits.initTimeoutMs, socket, [this, socket, channel] {
                const auto s = m_sessions.value(socket);
                if (!s || s->inited || m_stalled[channel])
                    return;
                const LogPeer peer(s->address, true);
                qCWarning(lcBackend) << "closing a" << channelName(channel) << "connection not initialised within"
                                     << m_limits.initTimeoutMs << "ms";
                socket->abort();
            });
        }
        if (m_limits.idleTimeoutMs > 0) {
            // A connection that speaks for no member and sends nothing holds a place of its
            // address for nothing; a member's connection is left to its heartbeats.
            auto* idle = new QTimer(socket);
            idle->setSingleShot(true);
            idle->setInterval(m_limits.idleTimeoutMs);
            connect(socket, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
            connect(idle, &QTimer::timeout, this, [this, socket, channel] {
                const auto s = m_sessions.value(socket);
                if (!s || m_stalled[channel] || authenticated(*s))
                    return;
                const LogPeer peer(s->address, true);
                qCWarning(lcBackend) << "closing a" << channelName(channel) << "connection without a member session, idle for"
                                     << m_limits.idleTimeoutMs << "ms";
                socket->abort();
            });
            idle->start();
        }
        keepUnauthenticatedShare(session->address, socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, weak = std::weak_ptr<Session>(session)] {
            if (auto s = weak.lock())
                onReadyRead(s.get());
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (const auto s = m_sessions.value(socket)) {
                releaseBuffered(s.get());
                forgetHeld(s.get()); // what it asked goes with it
            }
            m_sessions.remove(socket);
            socket->deleteLater();
        });
        qCInfo(lcBackend) << "client connected on channel" << channelName(channel);
        emit clientConnected(channel, socket);
    }
}

void SocketService::onReadyRead(Session* session, bool turn)
{
    QTcpSocket* socket = session->socket;
    if (!socket)
        return;
    const auto keep = m_sessions.value(socket); // the session lives through this call
    const LogPeer peer(session->address, !authenticated(*session));
    if (!authenticated(*session) && LoopShare::instance().bounded()) {
        // A stranger's work waits for its turn at the strangers' share of the loop; meanwhile
        // its bytes stay with its socket, within bounds.
        // Out of its turn, a member's request waiting to be read goes first: the stranger takes
        // its turn later.
        if (!session->queued && LoopShare::instance().open() && (turn || !LoopShare::instance().members().waiting()))
            serveStranger(session);
        else
            queueStranger(session);
        if (session->socket && socket->bytesAvailable() > waitingLimit() + kStrangerReadBytes) {
            qCWarning(lcBackend).noquote() << "closing a" << channelName(session->channel) << "connection from" << session->address
                                           << ": it sent over" << waitingLimit() << "bytes while waiting for its turn";
            socket->abort();
        }
        return;
    }
    session->queued = false;
    LoopShare::instance().noteMemberWork();
    // Frames left from its turns as a stranger go first, in order.
    while (!session->inflating && !session->waiting.empty() && session->socket) {
        qv::SocketFrameReader::Frame next = std::move(session->waiting.front());
        session->waiting.pop_front();
        session->waitingBytes -= next.body.size() + qv::socketframe::kHeaderSize;
        if (!handleFrame(session, std::move(next))) {
            if (session->socket)
                session->socket->abort();
            return;
        }
    }
    if (!session->socket)
        return;
    const QByteArray chunk = socket->readAll();
    bool refused = false;
    const auto status = session->reader.append(chunk, [this, session, &refused](qv::SocketFrameReader::Frame&& frame) {
        if (refused)
            return;
        if (session->inflating || !session->waiting.empty()) {
            // A body before this one is being inflated off the loop (or frames of its turns as a
            // stranger still wait): this frame waits its turn.
            session->waitingBytes += frame.body.size() + qv::socketframe::kHeaderSize;
            session->waiting.push_back(std::move(frame));
            if (session->waitingBytes <= waitingLimit())
                return;
            qCWarning(lcBackend) << "closing a" << channelName(session->channel) << "connection: over"
                                 << waitingLimit() << "bytes of requests wait for one being inflated";
        } else if (handleFrame(session, std::move(frame))) {
            return;
        }
        refused = true;
        session->reader.reset(); // nothing after the offending frame is read
    });
    if (refused) {
        if (session->socket)
            session->socket->abort();
        return;
    }
    if (status == qv::SocketFrameReader::Status::Broken) {
        qCWarning(lcBackend) << "dropping a" << channelName(session->channel)
                             << "client with a broken stream:" << session->reader.lastError();
        if (session->socket)
            session->socket->abort();
        return;
    }
    if (!countBuffered(session)) {
        releaseBuffered(session); // the connection ends: its bytes go with it at once
        if (session->socket)
            session->socket->abort();
    }
}

void SocketService::serveStranger(Session* session)
{
    QTcpSocket* socket = session->socket;
    LoopShare::Charge charge(true);
    int served = 0;
    bool refused = false;
    // Room for one more frame this turn: a turn's worth at most, and none once a member's
    // request waits to be read (the rest waits for the next turn).
    bool gaveWay = false;
    const auto room = [&served, &gaveWay] {
        if (served >= kStrangerFramesPerTurn || gaveWay)
            return false;
        gaveWay = LoopShare::instance().givesWay(served);
        return !gaveWay;
    };
    // The frames left from its last turn first, then what it sent since, up to a turn's worth.
    while (!session->inflating && !session->waiting.empty() && room()) {
        qv::SocketFrameReader::Frame next = std::move(session->waiting.front());
        session->waiting.pop_front();
        session->waitingBytes -= next.body.size() + qv::socketframe::kHeaderSize;
        ++served;
        if (!handleFrame(session, std::move(next))) {
            refused = true;
            break;
        }
    }
    if (!refused && session->socket && !session->inflating && session->waiting.empty() && room()
        && socket->bytesAvailable() > 0) {
        const QByteArray chunk = socket->read(kStrangerReadBytes);
        const auto status = session->reader.append(chunk, [this, session, &refused, &served, &room](qv::SocketFrameReader::Frame&& frame) {
            if (refused)
                return;
            if (session->inflating || !session->waiting.empty() || !room()) {
                session->waitingBytes += frame.body.size() + qv::socketframe::kHeaderSize;
                session->waiting.push_back(std::move(frame));
                if (session->waitingBytes <= waitingLimit())
                    return;
                qCWarning(lcBackend) << "closing a" << channelName(session->channel) << "connection: over"
                                     << waitingLimit() << "bytes of requests wait for their turn";
            } else {
                ++served;
                if (handleFrame(session, std::move(frame)))
                    return;
            }
            refused = true;
            session->reader.reset(); // nothing after the offending frame is read
        });
        if (!refused && status == qv::SocketFrameReader::Status::Broken) {
            qCWarning(lcBackend) << "dropping a" << channelName(session->channel)
                                 << "client with a broken stream:" << session->reader.lastError();
            refused = true;
        }
    }
    if (refused || !session->socket) {
        if (session->socket)
            session->socket->abort();
        return;
    }
    if (!countBuffered(session)) {
        releaseBuffered(session);
        if (session->socket)
            session->socket->abort();
        return;
    }
    // (A body being inflated reads on once it is done.)
    if (!session->inflating && (!session->waiting.empty() || socket->bytesAvailable() > 0))
        queueStranger(session);
}

void SocketService::queueStranger(Session* session)
{
    if (session->queued || !session->socket)
        return;
    session->queued = true;
    std::deque<QPointer<QTcpSocket>>& queue = m_queuedOf[session->address];
    if (queue.empty())
        m_turns.push_back(session->address);
    queue.push_back(session->socket);
    if (!m_shareTimer->isActive())
        m_shareTimer->start(LoopShare::instance().msUntilOpen());
}

void SocketService::serveQueued()
{
    LoopShare& share = LoopShare::instance();
    QElapsedTimer turn;
    turn.start();
    // One connection of each address in turn, while the share holds time, for no longer than a
    // turn (LoopShare::kTurnMs) and until a member's request waits to be read: the members' work
    // that came meanwhile goes next.
    int turns = 0;
    while (!m_turns.empty() && share.open() && double(turn.nsecsElapsed()) < LoopShare::kTurnMs * 1e6
           && !share.givesWay(turns)) {
        const QString address = m_turns.front();
        m_turns.pop_front();
        const auto it = m_queuedOf.find(address);
        if (it == m_queuedOf.end())
            continue;
        QPointer<QTcpSocket> socket;
        while (!it->empty() && !socket) {
            socket = it->front();
            it->pop_front();
        }
        if (it->empty())
            m_queuedOf.erase(it);
        else
            m_turns.push_back(address);
        const auto session = socket ? m_sessions.value(socket) : nullptr;
        if (!session)
            continue;
        session->queued = false;
        ++turns;
        onReadyRead(session.get(), true); // a stranger's next turn, or all of it when it is a member's now
    }
    if (!m_turns.empty())
        m_shareTimer->start(share.msUntilOpen());
}

bool SocketService::countBuffered(Session* session)
{
    const qsizetype now = session->reader.bufferedBytes() + session->waitingBytes;
    if (now == session->counted)
        return true;
    const bool grew = now > session->counted;
    const QString address = session->address;
    qsizetype& total = m_bufferedPerAddress[address];
    total += now - session->counted;
    m_bufferedTotal += now - session->counted;
    session->counted = now;
    if (total <= 0)
        m_bufferedPerAddress.remove(address);
    if (!grew)
        return true;
    // Past its address's budget or the one of all addresses, the connection holding the most
    // goes: a client that sends one large request is not cut for another's half-sent ones. When
    // that is this connection, the caller ends it.
    for (;;) {
        const qsizetype limit = m_limits.maxBufferedBytesPerAddress;
        const qsizetype held = m_bufferedPerAddress.value(address);
        const bool overAddress = limit > 0 && held > limit;
        const bool overAll = m_limits.maxBufferedBytes > 0 && m_bufferedTotal > m_limits.maxBufferedBytes;
        if (!overAddress && !overAll)
            return true;
        Session* victim = largestHolder(overAddress ? address : QString());
        qCWarning(lcBackend).noquote() << "closing a" << channelName(victim ? victim->channel : session->channel)
                                       << "connection from" << (victim ? victim->address : address) << ":"
                                       << (overAddress ? "its address holds" : "all addresses hold")
                                       << (overAddress ? held : m_bufferedTotal) << "bytes of incomplete requests, more than"
                                       << (overAddress ? limit : m_limits.maxBufferedBytes) << "; it holds the most";
        if (!victim || victim == session)
            return false;
        const QPointer<QTcpSocket> socket = victim->socket;
        releaseBuffered(victim);
        if (socket)
            socket->abort();
    }
}

bool SocketService::authenticated(const Session& session) const
{
    return !session.sid.isEmpty() && (!m_sessionCheck || m_sessionCheck(session.sid));
}

void SocketService::keepUnauthenticatedShare(const QString& address, const QTcpSocket* spared)
{
    const int share = m_limits.maxUnauthenticatedPerAddress;
    if (share <= 0)
        return;
    std::vector<std::pair<quint64, QPointer<QTcpSocket>>> unauthenticated;
    for (const auto& s : std::as_const(m_sessions))
        if (s->address == address && s->socket && !authenticated(*s))
            unauthenticated.emplace_back(s->order, s->socket);
    if (qsizetype(unauthenticated.size()) <= share)
        return;
    std::sort(unauthenticated.begin(), unauthenticated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    qsizetype excess = qsizetype(unauthenticated.size()) - share;
    for (auto& [order, socket] : unauthenticated) {
        if (excess <= 0)
            break;
        if (!socket || socket == spared)
            continue;
        qCInfo(lcBackend).noquote() << "closing the oldest connection without a member session from" << address
                                    << ": it has more than" << share;
        --excess;
        socket->abort();
    }
}

SocketService::Session* SocketService::largestHolder(const QString& address) const
{
    Session* largest = nullptr;
    for (const auto& s : std::as_const(m_sessions))
        if ((address.isEmpty() || s->address == address) && (!largest || s->counted > largest->counted))
            largest = s.get();
    return largest;
}

void SocketService::trimSoon()
{
    if (m_trimPending)
        return;
    m_trimPending = true;
    QTimer::singleShot(0, this, [this] {
        m_trimPending = false;
        qv::returnFreedHeap();
    });
}

void SocketService::releaseBuffered(Session* session)
{
    if (session->counted >= 256 * 1024)
        trimSoon(); // the heap keeps what large buffers gave back unless told
    session->reader.reset();
    session->waiting.clear();
    session->waitingBytes = 0;
    countBuffered(session);
}

bool SocketService::handleFrame(Session* session, qv::SocketFrameReader::Frame&& frame)
{
    const int channel = session->channel;
    if (frame.header.messageType == qv::socketframe::kHeartbeat) {
        ++m_heartbeats[channel];
        if (!m_stalled[channel])
            write(session, qv::socketframe::headerBytes(qv::socketframe::kProtocolBuffers,
                                                        qv::socketframe::kHeartbeat, 1, 0));
        return true;
    }
    if (frame.header.messageType != qv::socketframe::kRequest) {
        qCWarning(lcBackend) << "ignoring a frame of type" << frame.header.messageType << "from a client";
        return true;
    }
    if (frame.header.uncompressed || frame.body.isEmpty())
        return handleBody(session, frame.body);
    // Real requests inflate to a few KB, at once. A body that inflates further (a bomb, or a
    // rare large request) is inflated again on a worker thread, up to the cap, so that the event
    // loop serves every other connection meanwhile; this connection's later frames wait for it.
    const qsizetype cap = m_limits.maxInflatedBytes > 0 ? m_limits.maxInflatedBytes : qv::socketframe::kMaxInflatedLength;
    QByteArray body;
    if (qv::socketframe::zlibInflateInto(frame.body, body, std::min(cap, kInflatedOnTheLoop)))
        return handleBody(session, body);
    if (cap <= kInflatedOnTheLoop) {
        qCWarning(lcBackend) << "closing a" << channelName(session->channel) << "connection: a request body of"
                             << frame.body.size() << "bytes does not inflate within" << cap << "bytes";
        return false;
    }
    session->inflating = true;
    const QPointer<QTcpSocket> socket = session->socket;
    const qsizetype wire = frame.body.size();
    runOffLoop(this, [this, socket, wire, cap, deflated = std::move(frame.body)]() -> std::function<void()> {
        std::optional<QByteArray> result = qv::socketframe::zlibInflate(deflated, cap);
        return [this, socket, wire, cap, inflated = std::move(result)] {
            const auto s = socket ? m_sessions.value(socket) : nullptr;
            if (!s)
                return; // the connection went meanwhile
            s->inflating = false;
            const LogPeer peer(s->address, !authenticated(*s));
            if (!inflated) {
                // Damaged, or larger inflated than any request: the client is not speaking the protocol.
                qCWarning(lcBackend) << "closing a" << channelName(s->channel) << "connection: a request body of" << wire
                                     << "bytes does not inflate within" << cap << "bytes";
                socket->abort();
                return;
            }
            if (!handleBody(s.get(), *inflated)) {
                socket->abort();
                return;
            }
            // The frames that came meanwhile, in order (one of them may go off the loop again).
            while (!s->inflating && !s->waiting.empty() && socket) {
                qv::SocketFrameReader::Frame next = std::move(s->waiting.front());
                s->waiting.pop_front();
                s->waitingBytes -= next.body.size() + qv::socketframe::kHeaderSize;
                if (!handleFrame(s.get(), std::move(next))) {
                    if (socket)
                        socket->abort();
                    return;
                }
            }
            countBuffered(s.get()); // fewer bytes than before: never past the limit
            // A stranger's bytes not read yet wait for their turn.
            if (socket && socket->bytesAvailable() > 0 && !s->queued)
                onReadyRead(s.get());
        };
    });
    return true;
}

bool SocketService::handleBody(Session* session, const QByteArray& body)
{
    PBRequest request;
    if (!request.ParseFromArray(body.constData(), int(body.size()))) {
        qCWarning(lcBackend) << "request envelope does not parse; ignored";
        return true;
    }
    handleRequest(session, request);
    return true;
}

qsizetype SocketService::waitingLimit() const
{
    return std::max<qsizetype>(m_limits.maxRequestBytes > 0 ? m_limits.maxRequestBytes : qv::socketframe::kMaxReceiveLength,
                               1024 * 1024);
}

void SocketService::handleRequest(Session* session, const PBRequest& request)
{
    const int channel = session->channel;
    const int type = static_cast<int>(request.requestmsgtype());
    QJsonObject entry{{QStringLiteral("seq"), ++m_sequence},
                      {QStringLiteral("channel"), channel},
                      {QStringLiteral("channelName"), QString::fromLatin1(channelName(channel))},
                      {QStringLiteral("requestMsgType"), type},
                      {QStringLiteral("requestId"), QString::fromStdString(request.requestid())},
                      {QStringLiteral("requestTime"), QString::number(request.requesttime())},
                      {QStringLiteral("sid"), QString::fromStdString(request.sid())},
                      {QStringLiteral("payloadType"),
                       QString::fromStdString(std::string(qv::QVAnyPacking::typeNameOf(request.payload())))},
                      {QStringLiteral("beforeInit"), !session->inited && type != SocketInitRequestMsgType},
                      {QStringLiteral("receivedAt"), QString::number(QDateTime::currentMSecsSinceEpoch())}};
    if (request.has_payload()) {
        // The payload's fields as JSON, for tests that check what the terminal sent.
        if (const auto payload = qv::QVAnyPacking::unpackAny(request.payload())) {
            std::string json;
            if (google::protobuf::util::MessageToJsonString(*payload, &json).ok())
                entry.insert(QStringLiteral("payload"), QJsonDocument::fromJson(QByteArray::fromStdString(json)).object());
        }
    }
    // The session a connection speaks for (pushed to as that session's): only an initialised
    // connection, or its init, names it.
    if (!request.sid().empty() && (session->inited || type == SocketInitRequestMsgType)) {
        const QString sid = QString::fromStdString(request.sid());
        if (sid != session->sid) {
            session->sid = sid;
            // A member session's connections are spared at the cap, up to its share; past its
            // bound, its quietest other one goes.
            if (session->socket) {
                const bool member = authenticated(*session);
                m_budget.setSession(session->socket, member ? sid : QString());
                if (member)
                    m_budget.keepSessionBound(sid, m_limits.maxConnectionsPerSession, session->socket);
            }
        }
    }
    m_log.push_back(entry);
    while (m_log.size() > kLogLimit)
        m_log.pop_front();
    // The request may have named a member's session: its lines are then a member's.
    const LogPeer peer(session->address, !authenticated(*session));
    qCInfo(lcBackend).noquote() << "request" << type << "on" << channelName(channel) << "id"
                                << QString::fromStdString(request.requestid());
    emit requestReceived(channel, type);
    if (m_observer)
        m_observer(channel, request);

    if (m_stalled[channel])
        return;
    Answer answer;
    // Until its init has been answered with success, a connection is answered nothing but a
    // refusal that asks for the init (no handler runs, nothing is read or changed).
    if (!session->inited && type != SocketInitRequestMsgType) {
        qCInfo(lcBackend) << "request" << type << "before init refused on" << channelName(channel);
        answer.code = kNotInited;
        answer.message = QStringLiteral("连接未初始化");
        respond(session, request.requestid(), type, answer);
        return;
    }
    if (m_hold && m_hold(channel, type)) {
        const qsizetype bytes = qsizetype(request.ByteSizeLong());
        if (heldPastLimit(*session, bytes)) {
            // A client that piles up requests while the market is made is told to ask again later
            // rather than kept in memory without end.
            if (!session->heldRefusalLogged) {
                session->heldRefusalLogged = true;
                qCWarning(lcBackend).noquote() << "answering busy on a" << channelName(channel) << "connection from"
                                               << session->address << ": its" << session->held.size()
                                               << "requests waiting, or the" << m_heldBytes
                                               << "bytes of all connections', are at their limit";
            }
            answer.code = kBusy;
            answer.message = QStringLiteral("系统繁忙，请稍后再试");
            respond(session, request.requestid(), type, answer);
            return;
        }
        session->held.push_back(std::make_shared<PBRequest>(request));
        session->heldBytes += bytes;
        m_heldBytes += bytes;
        return;
    }
    dispatch(session, request);
}

bool SocketService::heldPastLimit(const Session& session, qsizetype bytes) const
{
    const Limits& l = m_limits;
    return (l.maxHeldRequestsPerConnection > 0 && qsizetype(session.held.size()) >= l.maxHeldRequestsPerConnection)
           || (l.maxHeldBytesPerConnection > 0 && session.heldBytes + bytes > l.maxHeldBytesPerConnection)
           || (l.maxHeldBytes > 0 && m_heldBytes + bytes > l.maxHeldBytes);
}

void SocketService::forgetHeld(Session* session)
{
    m_heldBytes -= session->heldBytes;
    session->heldBytes = 0;
    session->held.clear();
}

qsizetype SocketService::heldRequests() const
{
    qsizetype n = 0;
    for (const auto& s : std::as_const(m_sessions))
        n += qsizetype(s->held.size());
    return n;
}

void SocketService::releaseHeld()
{
    m_hold = nullptr;
    // Connection by connection in the order they were accepted, each one's requests in theirs.
    QList<std::shared_ptr<Session>> sessions = m_sessions.values();
    std::sort(sessions.begin(), sessions.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    for (const std::shared_ptr<Session>& session : sessions) {
        std::vector<std::shared_ptr<const PBRequest>> held;
        held.swap(session->held);
        forgetHeld(session.get());
        for (const auto& request : held) {
            // The connection may have gone (or an answer ended it) meanwhile.
            if (!session->socket || m_sessions.value(session->socket) != session || m_stalled[session->channel])
                break;
            dispatch(session.get(), *request);
        }
    }
}

void SocketService::dispatch(Session* session, const PBRequest& request)
{
    const int channel = session->channel;
    const int type = static_cast<int>(request.requestmsgtype());
    Answer answer;
    const auto forced = takeForcedCode(channel, type);
    const auto it = m_handlers.constFind(type);
    const bool handled = it != m_handlers.constEnd() && it.value();
    if (forced && (forced->code != 0 || !handled)) {
        // An injected failure stands for the whole answer: the request has no effect.
        answer.code = forced->code;
        answer.message = forced->message;
    } else if (handled) {
        answer = it.value()(Request{channel, &request, session->socket});
        if (answer.noAnswer)
            return;
        // A forced code 0 lets the handler answer: its refusal stays a refusal (with its own
        // message); only a success takes the forced message.
        if (forced && answer.code == 0 && !forced->message.isEmpty())
            answer.message = forced->message;
    } else {
        // A type nobody serves must not pass for success: the terminal would take a missing
        // server part for an empty answer.
        m_unhandled[type] += 1;
        qCWarning(lcBackend).noquote() << "no handler for request type" << type << "on" << channelName(channel)
                                       << "id" << QString::fromStdString(request.requestid());
        answer.code = kNoHandler;
        answer.message = QStringLiteral("不支持的请求类型: %1").arg(type);
    }
    if (answer.offLoop) {
        answerOffLoop(session, request.requestid(), type, std::move(answer.offLoop), forced ? forced->message : QString(),
                      answer.hashOf);
        return;
    }
    if (type == SocketInitRequestMsgType) {
        session->inited = answer.code == 0;
        // The language the connection's answers are written in, for the requests that name none.
        if (session->inited)
            if (const auto init = qv::QVAnyPacking::unpackAs<SocketInitRequest>(request.payload()))
                session->lang = QString::fromStdString(init->lang()).trimmed();
    }
    respond(session, request.requestid(), type, answer);
}

QString SocketService::languageOf(const QTcpSocket* socket) const
{
    const auto session = m_sessions.value(const_cast<QTcpSocket*>(socket));
    return session ? session->lang : QString();
}

void SocketService::answerOffLoop(Session* session, const std::string& requestId, int type,
                                  std::function<std::function<Answer()>()> work, const QString& forcedMessage,
                                  const QString& hashOf)
{
    const QPointer<QTcpSocket> socket = session->socket;
    auto finishOnLoop = [this, socket, id = requestId, type, forcedMessage](std::function<Answer()> finish) {
        Answer answer = finish ? finish() : Answer{};
        const auto s = socket ? m_sessions.value(socket) : nullptr;
        if (!s || answer.noAnswer || m_stalled[s->channel])
            return; // the connection went meanwhile
        if (answer.offLoop) { // the next step of work done in steps
            answerOffLoop(s.get(), id, type, std::move(answer.offLoop), forcedMessage, answer.hashOf);
            return;
        }
        if (!forcedMessage.isEmpty() && answer.code == 0)
            answer.message = forcedMessage;
        respond(s.get(), id, type, answer);
    };
    auto job = [finishOnLoop, work = std::move(work)]() -> std::function<void()> {
        return [finishOnLoop, finish = work()] { finishOnLoop(finish); };
    };
    if (!hashOf.isEmpty())
        PasswordHashes::instance().run(hashOf, this, std::move(job));
    else
        runOffLoop(this, std::move(job));
}

void SocketService::runInSteps(std::function<std::function<Answer()>()> work)
{
    runOffLoop(this, [this, work = std::move(work)]() -> std::function<void()> {
        return [this, finish = work()] {
            Answer answer = finish ? finish() : Answer{};
            if (answer.offLoop)
                runInSteps(std::move(answer.offLoop));
        };
    });
}

void SocketService::respond(Session* session, const std::string& requestId, int type, const Answer& answer)
{
    PBResponse response;
    response.set_requestid(requestId);
    response.set_requestmsgtype(static_cast<RequestMsgType>(type));
    response.set_responsecode(answer.code);
    if (!answer.message.isEmpty())
        response.set_responsemsg(answer.message.toStdString());
    if (!answer.title.isEmpty())
        response.set_responsetitle(answer.title.toStdString());
    if (answer.payload)
        qv::QVAnyPacking::pack(*answer.payload, response.mutable_payload());
    write(session, qv::socketframe::buildFrame(qv::socketframe::kResponse,
                                               QByteArray::fromStdString(response.SerializeAsString()), m_compress));
}

void SocketService::write(Session* session, const QByteArray& frame)
{
    if (session->socket && session->socket->state() == QAbstractSocket::ConnectedState)
        session->socket->write(frame);
}

int SocketService::sendPush(int channel, int notifyMsgType, const google::protobuf::Message* payload)
{
    PBNotify notify;
    notify.set_notifymsgtype(static_cast<NotifyMsgType>(notifyMsgType));
    notify.set_notifytime(quint64(QDateTime::currentMSecsSinceEpoch()));
    if (payload)
        qv::QVAnyPacking::pack(*payload, notify.mutable_payload());
    return sendRaw(channel, qv::socketframe::buildFrame(qv::socketframe::kPush,
                                                        QByteArray::fromStdString(notify.SerializeAsString()),
                                                        m_compress));
}

QStringList SocketService::sessionIds(int channel) const
{
    QStringList out;
    for (const auto& session : m_sessions)
        if (session->channel == channel && !session->sid.isEmpty() && session->socket
            && session->socket->state() == QAbstractSocket::ConnectedState && !out.contains(session->sid))
            out << session->sid;
    return out;
}

int SocketService::sendPushToSession(const QString& sid, int notifyMsgType, const google::protobuf::Message* payload,
                                     int channel)
{
    if (sid.isEmpty())
        return 0;
    PBNotify notify;
    notify.set_notifymsgtype(static_cast<NotifyMsgType>(notifyMsgType));
    notify.set_notifytime(quint64(QDateTime::currentMSecsSinceEpoch()));
    if (payload)
        qv::QVAnyPacking::pack(*payload, notify.mutable_payload());
    const QByteArray frame = qv::socketframe::buildFrame(qv::socketframe::kPush,
                                                         QByteArray::fromStdString(notify.SerializeAsString()), m_compress);
    int n = 0;
    for (auto& session : m_sessions) {
        if (session->sid != sid || (channel >= 0 && session->channel != channel) || !session->socket
            || session->socket->state() != QAbstractSocket::ConnectedState)
            continue;
        session->socket->write(frame);
        ++n;
    }
    return n;
}

int SocketService::sendRaw(int channel, const QByteArray& bytes)
{
    int n = 0;
    for (auto& session : m_sessions) {
        if (session->channel != channel || !session->socket
            || session->socket->state() != QAbstractSocket::ConnectedState)
            continue;
        session->socket->write(bytes);
        ++n;
    }
    return n;
}

QJsonArray SocketService::recentRequests() const
{
    QJsonArray out;
    for (const auto& e : m_log)
        out.append(e);
    return out;
}

QJsonObject SocketService::heartbeatCounts() const
{
    return {{QStringLiteral("platform"), m_heartbeats[Platform]},
            {QStringLiteral("quote"), m_heartbeats[Quote]},
            {QStringLiteral("push"), m_heartbeats[Push]}};
}

QJsonObject SocketService::unhandledRequests() const
{
    QJsonArray types;
    QList<int> keys = m_unhandled.keys();
    std::sort(keys.begin(), keys.end());
    for (int t : keys)
        types.append(QJsonObject{{QStringLiteral("requestMsgType"), t}, {QStringLiteral("count"), m_unhandled.value(t)}});
    return {{QStringLiteral("unhandled"), types}};
}

void SocketService::clearLog()
{
    m_log.clear();
    m_heartbeats = {0, 0, 0};
    m_unhandled.clear();
}

} // namespace backend

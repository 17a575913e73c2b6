#include "net/socket/QVSocketManager.h"
#include "net/push/QVSocketSubscribeManager.h"

#include "proto/QVAnyPacking.h"
#include "core/base/QVLaunchSettings.h"
#include "core/base/QVLogging.h"
#include "net/socket/NetworkReachability.h"
#include "core/base/QVSingleton.h"
#include "net/socket/QVSocketInitAcceptor.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/env/SecureTransport.h"
#include "net/socket/SocketTransportGate.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QDateTime>
#include <QHostAddress>
#include <QSslSocket>

#include <typeinfo>

namespace {
constexpr qint64 kConnectTimeoutMs = 10000;
// The largest read buffer kept between reads.
constexpr qsizetype kKeptReadBuffer = 4 * 1024 * 1024;
// Ticks (seconds) a frame may take to arrive whole: one heartbeat cycle. A connection whose
// started frame has not completed by then carries nothing more (the answers queued behind it,
// heartbeats included, are swallowed), so it is rebuilt at once instead of at the fourth slot.
constexpr int kPartialFrameTicks = 30;
// Ticks a started frame waits with no frame completed before a heartbeat asks the server whether
// it is one of its own (a second or two): stray bytes that pass for a header announce a body the
// server never sends.
constexpr int kProbeFrameTicks = 2;
// The longest body each connection receives. The largest answers on the quote connection are
// some 175 KB on the wire (a chip distribution; K-lines and five-day minutes far less), those on
// the platform connection a few hundred KB at most (a note of the longest text, a panel template
// with its picture), and pushes a few KB: each cap is several times what its connection carries,
// below the protocol's own 2 MB, so that a header past it is taken for what it is at once.
constexpr quint32 kMaxBody[3] = {1024 * 1024, 1024 * 1024, 512 * 1024};

// The four bytes of a heartbeat (and of its answer).
constexpr quint32 kHeartbeatAnswer = 0x42000000;

const char* connectionName(QVSocketManager::Connection c)
{
    switch (c) {
    case QVSocketManager::Pt: return "平台socket";
    case QVSocketManager::Hq: return "行情socket";
    default: return "行情Push socket";
    }
}
} // namespace

QVSocketManager& QVSocketManager::shareSocketManager()
{
    return qv::Singleton<QVSocketManager>::instance();
}

void QVSocketManager::resetForTesting()
{
    qv::Singleton<QVSocketManager>::resetForTesting();
}

QVSocketManager::QVSocketManager() : m_services(qv::SocketServices::defaults())
{
    m_reqCompress = true;
    loadAddressesFromLaunchSettings();
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &QVSocketManager::longConnectTimerHandle);
    QVNotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(KLocalNetworkChangeNotification), [this](const QVNotification& n) {
            const QVariant v = QVSocketNotifyCenter::objectOf(n);
            localNetworkChangeHandle(v.isValid() ? v.toInt() : -1);
        });
    m_initAcceptor = new QVSocketInitAcceptor(*this, this);
    // A server sends heartbeats, answers and pushes on every connection, never requests: a
    // header of anything else means the stream can no longer be trusted, and it is rebuilt.
    using Reader = qv::SocketFrameReader;
    for (Connection c : {Pt, Hq, HqPush}) {
        m_conn[c].serialization.setAcceptedTypes(Reader::typeBit(qv::socketframe::kHeartbeat) | Reader::typeBit(qv::socketframe::kResponse)
                                                 | Reader::typeBit(qv::socketframe::kPush));
        m_conn[c].serialization.setMaxBodyLength(kMaxBody[c]);
    }
}

void QVSocketManager::dropInitAcceptor()
{
    delete m_initAcceptor.data();
}

QVSocketManager::~QVSocketManager()
{
    m_timer.stop();
    for (auto& c : m_conn) {
        if (c.socket) {
            c.socket->disconnect(this);
            c.socket->abort();
        }
    }
}

void QVSocketManager::loadAddressesFromLaunchSettings()
{
    const auto& s = QVLaunchSettings::current();
    m_conn[Pt].ipObj = QVIPItem::itemWithHost(s.host, s.platformPort);
    m_conn[Hq].ipObj = QVIPItem::itemWithHost(s.host, s.quotePort);
    m_conn[HqPush].ipObj = QVIPItem::itemWithHost(s.host, s.pushPort);
    for (auto& c : m_conn)
        c.ipObj.tls = s.tls;
}

QString QVSocketManager::label(Connection connection)
{
    switch (connection) {
    case Pt: return QStringLiteral("pt");
    case Hq: return QStringLiteral("hq");
    default: return QStringLiteral("hqPush");
    }
}

QTcpSocket* QVSocketManager::connectionSocket(Connection c)
{
    auto& state = m_conn[c];
    if (!state.socket) {
        auto* ssl = new QSslSocket(this);
        state.socket = ssl;
        state.socket->setObjectName(label(c));
        // A TLS connection is usable once its handshake is done; a plain one once it is connected.
        connect(ssl, &QSslSocket::connected, this, [this, c, ssl] {
            if (!ssl->property("qvTls").toBool())
                onConnected(c);
        });
        connect(ssl, &QSslSocket::encrypted, this, [this, c] { onConnected(c); });
        connect(ssl, &QSslSocket::sslErrors, this, [c](const QList<QSslError>& errors) {
            // Never ignored: the handshake fails and the connection is tried again later.
            for (const QSslError& e : errors)
                qCWarning(lcNet).noquote() << label(c) << "TLS:" << e.errorString();
        });
        connect(state.socket, &QTcpSocket::disconnected, this, [this, c] {
            // The disconnect work runs on a later turn of the event loop.
            QMetaObject::invokeMethod(this, [this, c] { onDisconnected(c); }, Qt::QueuedConnection);
        });
        connect(state.socket, &QTcpSocket::readyRead, this, [this, c] { onReadyRead(c); });
        connect(state.socket, &QTcpSocket::errorOccurred, this, [this, c](QAbstractSocket::SocketError) {
            qCDebug(lcNet) << label(c) << "socket error:" << m_conn[c].socket->errorString();
        });
    }
    return state.socket;
}

QVSocketManager::Connection QVSocketManager::connectionOf(const QTcpSocket* socket) const
{
    if (socket && socket == m_conn[Pt].socket)
        return Pt;
    if (socket && socket == m_conn[Hq].socket)
        return Hq;
    return HqPush;
}

// ---- connecting and cutting ----

void QVSocketManager::startReachabilityMonitoring()
{
    if (m_watchReachability && !m_reachability) {
        auto* reachability = new qv::NetworkReachability(this);
        reachability->start();
        m_reachability = reachability;
    }
}

void QVSocketManager::buildSocketConnect()
{
    startReachabilityMonitoring();
    if (m_timerRunning) {
        tryReconnect(Pt);
        tryReconnect(Hq);
        tryReconnect(HqPush);
    }
    sestUpTimer();
}

void QVSocketManager::sestUpTimer()
{
    if (m_timerRunning)
        return;
    m_timerRunning = true;
    if (m_automaticTimer)
        m_timer.start();
    longConnectTimerHandle();
}

void QVSocketManager::cutOff(Connection c)
{
    m_conn[c].beatCount = 0;
    m_conn[c].partialTicks = 0;
    m_conn[c].probeOut = false;
    m_conn[c].answerInBody = false;
    // An attempt still on its way (it connects on a later turn) belongs to before the cut.
    ++m_conn[c].attemptId;
    if (m_conn[c].socket)
        m_conn[c].socket->abort();
}

void QVSocketManager::cutOffSocket()
{
    cutOff(Pt);
    cutOff(Hq);
    cutOff(HqPush);
    m_timer.stop();
    m_timerRunning = false;
    for (int c = 0; c < 3; ++c)
        if (m_services.resetReconnectState)
            m_services.resetReconnectState(c);
}

void QVSocketManager::tryReconnect(Connection c)
{
    if (m_services.tryReconnect)
        m_services.tryReconnect(*this, c);
    else
        connectToAddress(c);
}

void QVSocketManager::connectToAddress(Connection c)
{
    QTcpSocket* s = connectionSocket(c);
    if (s->state() == QAbstractSocket::ConnectedState)
        return;
    if (s->state() != QAbstractSocket::UnconnectedState) {
        // Still looking up or connecting: give up on an attempt that hangs.
        const qint64 started = s->property("qvConnectStarted").toLongLong();
        if (nowMs() - started < kConnectTimeoutMs)
            return;
        qCInfo(lcNet) << label(c) << "connect attempt timed out";
        s->abort();
    }
    const QVIPItem& item = m_conn[c].ipObj;
    if (!item.isValid())
        return;
    m_conn[c].inited = false;
    s->setProperty("qvConnectStarted", nowMs());
    openConnection(c, s, item);
}

bool QVSocketManager::openConnection(Connection c, QTcpSocket* socket, const QVIPItem& item)
{
    QString why;
    if (!qv::socketServerAdmitted(item, &why)) {
        qCWarning(lcNet).noquote() << label(c) << why;
        return false;
    }
    socket->setProperty("qvTls", item.tls);
    if (!item.tls) {
        socket->connectToHost(item.host, item.port);
        return true;
    }
    auto* ssl = qobject_cast<QSslSocket*>(socket);
    if (!ssl)
        return false; // never plain in place of TLS
    ssl->setSslConfiguration(qv::SecureTransport::instance().sslConfiguration());
    ssl->connectToHostEncrypted(item.host, item.port);
    return true;
}

void QVSocketManager::attemptConnect(Connection c, const QVIPItem& item, int timeoutMs)
{
    m_conn[c].inited = false;
    m_conn[c].ipObj = item;
    m_conn[c].initTimes = 0;
    m_conn[c].beatCount = 0;
    connectionSocket(c)->abort();
    const quint64 attempt = ++m_conn[c].attemptId;
    QMetaObject::invokeMethod(this, [this, c, attempt, timeoutMs] {
        if (attempt != m_conn[c].attemptId)
            return;
        const QVIPItem target = m_conn[c].ipObj;
        if (!target.isValid())
            return;
        QTcpSocket* s = connectionSocket(c);
        s->setProperty("qvConnectStarted", nowMs());
        openConnection(c, s, target);
        QTimer::singleShot(timeoutMs, this, [this, c, attempt] {
            QTcpSocket* s = m_conn[c].socket;
            if (attempt != m_conn[c].attemptId || !s)
                return;
            if (s->state() == QAbstractSocket::HostLookupState || s->state() == QAbstractSocket::ConnectingState) {
                qCInfo(lcNet) << label(c) << "connect attempt timed out";
                s->abort();
            }
        });
    }, Qt::QueuedConnection);
}

int QVSocketManager::networkStatus() const
{
    if (auto* r = qobject_cast<qv::NetworkReachability*>(m_reachability); r && r->hasBackend())
        return r->currentStatus();
    return 1;
}

void QVSocketManager::onConnected(Connection c)
{
    // Reading starts at once (the socket reads by itself); the rest runs on a later turn.
    QMetaObject::invokeMethod(this, [this, c] {
        QTcpSocket* s = m_conn[c].socket;
        if (!s || s->state() != QAbstractSocket::ConnectedState)
            return;
        if (auto* ssl = qobject_cast<QSslSocket*>(s); ssl && ssl->property("qvTls").toBool() && !ssl->isEncrypted())
            return;
        qCInfo(lcNet).noquote() << QStringLiteral("%1连接成功 IP: %2")
                                       .arg(QString::fromUtf8(connectionName(c)), s->peerAddress().toString());
        setUpSoket(s);
        sestUpTimer();
        static const char* names[3] = {KSocketPtDidConnectedNotification, KSocketHqDidConnectedNotification,
                                       KSocketHqPushDidConnectedNotification};
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(names[c]));
    }, Qt::QueuedConnection);
}

void QVSocketManager::onDisconnected(Connection c)
{
    m_conn[c].inited = false;
    // What was on its way is lost with the connection: its askers ask again after the reconnect.
    m_shared[c].clear();
    m_sharedKeyById[c].clear();
    m_fresh[c].clear();
    m_conn[c].serialization.didDisConnected();
    static const char* names[3] = {KSocketPtDidDisConnectedNotification, KSocketHqDidDisConnectedNotification,
                                   KSocketHqPushDidDisConnectedNotification};
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(names[c]));
}

void QVSocketManager::onReadyRead(Connection c)
{
    QTcpSocket* s = m_conn[c].socket;
    if (!s)
        return;
    // Read into one buffer kept for the purpose instead of a new array per read: the socket keeps
    // its own buffer too, and a burst of pushes costs no fresh pages. The de-framer decodes whole
    // frames where they lie in the buffer, so a read made while a push is being handled (a nested
    // event loop) reads into a buffer of its own and leaves the outer read's bytes alone.
    thread_local QByteArray scratch;
    thread_local int depth = 0;
    QByteArray nested;
    QByteArray& buffer = depth == 0 ? scratch : nested;
    const qint64 available = s->bytesAvailable();
    if (available <= 0)
        return;
    if (buffer.size() < available)
        buffer.resize(available);
    const qint64 n = s->read(buffer.data(), available);
    if (n <= 0)
        return;
    const QByteArray chunk = QByteArray::fromRawData(buffer.constData(), n);
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    } inRead;
    auto& state = m_conn[c];
    auto& ser = state.serialization;
    ser.setIdentifier(label(c));
    if (state.probeOut)
        for (qint64 i = 0; i < n && !state.answerInBody; ++i) {
            state.lastFour = (state.lastFour << 8) | quint8(chunk[i]);
            state.answerInBody = state.lastFour == kHeartbeatAnswer;
        }
    const bool ok = ser.readData(chunk, -1, [this, c](bool ok, const std::shared_ptr<QVSocketPackage>& package) {
        if (!ok || !package)
            return;
        if (package->type == qv::socketframe::kHeartbeat)
            hearbeatTickTock(m_conn[c].socket);
        else
            recvDataDistributed(package->data, c, qv::socketframe::kProtocolBuffers, package->type);
    });
    if (depth == 1 && scratch.size() > kKeptReadBuffer)
        scratch = QByteArray(); // after an unusual burst: do not keep its memory
    if (!ok) {
        qCWarning(lcNet).noquote() << label(c) << "connection rebuilt after a broken stream:" << ser.lastError();
        cutOff(c);
        tryReconnect(c);
    } else if (state.probeOut && ser.framesCompleted() != state.framesAtProbe) {
        state.probeOut = false; // the frame was the server's; the answer comes after it
    } else if (state.probeOut && state.answerInBody) {
        // The heartbeat's answer went into the body of the frame begun: the server sent no such frame.
        qCWarning(lcNet).noquote() << label(c) << "connection rebuilt: the server answered a heartbeat inside a frame it never began ("
                                   << ser.bufferedBytes() << "bytes of it)";
        cutOff(c);
        tryReconnect(c);
    }
}

// ---- timer, heartbeat, watchdog ----

void QVSocketManager::longConnectTimerHandle()
{
    m_timerCount = m_timerCount >= 29 ? m_timerCount - 29 : m_timerCount + 1;
    const bool beatSlot = m_timerCount == 0;
    static const char* initFailed[3] = {"平台：初始化失败，断开连接：%1", "行情：初始化失败，断开连接：%1",
                                        "行情Push：初始化失败，断开连接：%1"};
    for (Connection c : {Pt, Hq, HqPush}) {
        QTcpSocket* s = connectionSocket(c);
        if (s->state() != QAbstractSocket::ConnectedState) {
            tryReconnect(c);
            continue;
        }
        auto& state = m_conn[c];
        // A frame begun and not completed within a heartbeat cycle: the stream is stuck.
        if (state.serialization.bufferedBytes() > 0) {
            // Frames completed since the last tick: the one pending began after them. Chunks of one
            // frame trickling in do not count: its body still has not arrived.
            const quint64 frames = state.serialization.framesCompleted();
            state.partialTicks = frames == state.framesAtTick ? state.partialTicks + 1 : 1;
            if (state.partialTicks == kProbeFrameTicks && !state.probeOut && state.inited) {
                state.probeOut = true;
                state.framesAtProbe = frames;
                state.lastFour = 0;
                state.answerInBody = false;
                getPbDataWithHost(s, qv::socketframe::kProtocolBuffers, qv::socketframe::kHeartbeat, 0, nullptr, {});
            }
            if (state.partialTicks >= kPartialFrameTicks) {
                qCWarning(lcNet).noquote() << QStringLiteral("%1 connection rebuilt: a frame did not arrive whole within %2 s (%3 bytes of it)")
                                                  .arg(label(c))
                                                  .arg(kPartialFrameTicks)
                                                  .arg(state.serialization.bufferedBytes());
                cutOff(c);
                tryReconnect(c);
                continue;
            }
        } else {
            state.partialTicks = 0;
        }
        state.framesAtTick = state.serialization.framesCompleted();
        if (!state.inited) {
            const qint64 before = state.initTimes++;
            if (before >= 10) {
                qCWarning(lcNet).noquote() << QString::fromUtf8(initFailed[c]).arg(s->peerAddress().toString());
                cutOff(c);
                tryReconnect(c);
                state.initTimes = 0;
                continue;
            }
        }
        if (beatSlot)
            longConnectSocket(s);
    }
}

void QVSocketManager::longConnectSocket(QTcpSocket* socket)
{
    if (!socket)
        return;
    const Connection c = connectionOf(socket);
    auto& state = m_conn[c];
    const qint64 before = state.beatCount++;
    if (before < 3) {
        getPbDataWithHost(socket, qv::socketframe::kProtocolBuffers, qv::socketframe::kHeartbeat, 0, nullptr, {});
        return;
    }
    static const char* silent[3] = {"平台：4次心跳未应答，断开连接：%1", "行情：4次心跳未应答，断开连接：%1",
                                    "行情push：4次心跳未应答，断开连接：%1"};
    qCWarning(lcNet).noquote() << QString::fromUtf8(silent[c]).arg(socket->peerAddress().toString());
    cutOff(c);
    tryReconnect(c);
}

void QVSocketManager::hearbeatTickTock(QTcpSocket* socket)
{
    if (!socket)
        return;
    auto& state = m_conn[connectionOf(socket)];
    state.beatCount = 0;
    state.probeOut = false;
    state.answerInBody = false;
}

void QVSocketManager::localNetworkChangeHandle(int status)
{
    if (status == 0) {
        cutOffSocket();
        return;
    }
    // An unknown state (no reachability back end, or one that cannot tell) changes nothing: the
    // heartbeat rule still cuts connections that really stopped working.
    if (status < 0)
        return;
    if (m_services.hasLogin && m_services.hasLogin()) {
        buildSocketConnect();
        sestUpTimer();
        if (m_services.refetchIpListAndCheckedReconnect)
            m_services.refetchIpListAndCheckedReconnect();
    }
}

// ---- send path ----

QByteArray QVSocketManager::protocBufHeaderDataForProtocol(quint32 protocol, quint32 mesageType, quint32 umCompressed,
                                                           qsizetype msgLength) const
{
    return qv::socketframe::headerBytes(protocol, mesageType, umCompressed, msgLength);
}

qint64 QVSocketManager::nowMs() const
{
    return m_services.currentMSecsSinceEpoch ? m_services.currentMSecsSinceEpoch()
                                             : QDateTime::currentMSecsSinceEpoch();
}

void QVSocketManager::sendRequest(Connection connection, quint32 requestMsgType,
                                  const google::protobuf::Message* parameters, const QString& requestID)
{
    getPbDataWithHost(connectionSocket(connection), qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest,
                      requestMsgType, parameters, requestID);
}

void QVSocketManager::getPbDataWithHost(QTcpSocket* socket, quint32 reqProType, quint32 messageType,
                                        quint32 requestMsgType, const google::protobuf::Message* parameters,
                                        const QString& requestID)
{
    if (!socket)
        return;
    const Connection c = connectionOf(socket);
    if (!m_conn[c].inited && requestMsgType != SocketInitRequestMsgType)
        return;
    if (messageType == qv::socketframe::kRequest && joinSharedRequest(c, requestMsgType, parameters, requestID))
        return;
    QByteArray frame;
    if (messageType == qv::socketframe::kRequest) {
        PBRequest request;
        request.set_requestmsgtype(static_cast<RequestMsgType>(requestMsgType));
        request.set_requestid(requestID.toStdString());
        request.set_requesttime(nowMs());
        if (parameters)
            qv::QVAnyPacking::pack(*parameters, request.mutable_payload());
        const QString sid = m_services.sessionId ? m_services.sessionId() : QString();
        if (!sid.isEmpty())
            request.set_sid(sid.toStdString());
        const std::string bytes = request.SerializeAsString();
        QByteArray body = QByteArray::fromStdString(bytes);
        bool compressed = false;
        if (m_reqCompress && !body.isEmpty()) {
            if (auto deflated = qv::socketframe::zlibDeflate(body)) {
                body = std::move(*deflated);
                compressed = true;
            }
        }
        frame = protocBufHeaderDataForProtocol(reqProType, qv::socketframe::kRequest, compressed ? 0 : 1, body.size());
        if (frame.isEmpty()) {
            // Never cut to fit: a shortened length would make the peer read the next frame's bytes.
            const QString error = qv::socketframe::overLongBodyError(body.size());
            qCWarning(lcNet).noquote() << label(c) << "request" << requestMsgType << "not sent:" << error;
            emit frameRefused(c, requestMsgType, error);
            return;
        }
        frame += body;
    } else if (messageType == qv::socketframe::kHeartbeat) {
        frame = protocBufHeaderDataForProtocol(reqProType, qv::socketframe::kHeartbeat, 1, 0);
    } else {
        qCWarning(lcNet).noquote() << QStringLiteral("请求msgType错误：%1").arg(messageType);
        return;
    }
    writeFrame(c, frame, messageType, requestMsgType);
}

void QVSocketManager::writeFrame(Connection c, const QByteArray& frame, quint32 messageType, quint32 requestMsgType)
{
    QTcpSocket* s = m_conn[c].socket;
    if (!s || !s->isOpen())
        return; // nothing to write on; the request simply gets no answer
    s->write(frame);
    emit frameWritten(c, messageType, requestMsgType);
}

void QVSocketManager::setUpSoket(QTcpSocket* socket)
{
    if (!socket)
        return;
    const Connection c = connectionOf(socket);
    const auto& sv = m_services;
    SocketInitRequest init;
    init.set_sellclient("8");
    init.set_sellchannel((sv.agentId ? sv.agentId() : QString()).toStdString());
    init.set_apptype(sv.appType ? sv.appType() : 0);
    init.set_deviceno((sv.macAddress ? sv.macAddress() : QString()).toStdString());
    init.set_clientip(socket->localAddress().toString().toStdString());
    init.set_version((sv.appVersion ? sv.appVersion() : QString()).toStdString());
    if (m_reqCompress)
        init.set_requirecompress("YES");
    init.set_lang((sv.languageString ? sv.languageString() : QString()).toStdString());
    QString code = sv.nodeCode ? sv.nodeCode(c) : QString();
    if (code.isEmpty())
        code = QStringLiteral("(null)");
    const bool picked = sv.userSelectedNode && sv.userSelectedNode();
    const QString connPoint = QStringLiteral("%1|%2|%3")
                                  .arg(code, socket->peerName().isEmpty() ? socket->peerAddress().toString()
                                                                          : socket->peerName(),
                                       picked ? QStringLiteral("1") : QStringLiteral("0"));
    init.set_connpointinfo(connPoint.toStdString());
    const int env = sv.environType ? sv.environType() : 3;
    if (env == 1 || env == 4) {
        auto* attr = init.add_extattr();
        attr->set_key("env");
        attr->set_value(env == 1 ? "daily" : "feature");
    }
    static const char* what[3] = {"平台请求初始化", "行情请求初始化", "行情Push请求初始化"};
    qCInfo(lcNet).noquote() << QStringLiteral("%1 初始化信息：%2").arg(QString::fromUtf8(what[c]), connPoint);
    const QString requestId = sv.generalRequestID ? sv.generalRequestID(QStringLiteral("QVSocketManager")) : QString();
    getPbDataWithHost(socket, qv::socketframe::kProtocolBuffers, qv::socketframe::kRequest, SocketInitRequestMsgType,
                      &init, requestId);
}

// ---- dispatch ----

void QVSocketManager::recvDataDistributed(const std::shared_ptr<google::protobuf::Message>& data, QTcpSocket* socket,
                                          quint32 protocolType, quint32 msgType)
{
    recvDataDistributed(data, connectionOf(socket), protocolType, msgType);
}

void QVSocketManager::recvDataDistributed(const std::shared_ptr<google::protobuf::Message>& data,
                                          Connection connection, quint32, quint32 msgType)
{
    if (msgType == qv::socketframe::kResponse) {
        auto response = std::dynamic_pointer_cast<PBResponse>(data);
        if (!response)
            return;
        const int t = static_cast<int>(response->requestmsgtype());
        QString name;
        if (connection == Pt)
            name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, t);
        else if (connection == HqPush && t == SocketInitRequestMsgType)
            name = QString::fromLatin1(QVHqPbPushSocketInitedNotifyName);
        else
            name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, t);
        if (t == SocketInitRequestMsgType) {
            m_conn[connection].initTimes = 0;
            m_fresh[connection].clear();
            if (m_services.resetReconnectState)
                m_services.resetReconnectState(connection);
        }
        _distributeNotifyName(name, QVariant::fromValue(QVPBResponsePtr(response)));
        answerJoinedRequests(connection, response, name);
        _checkResponseCodeState(response->responsecode(), connection, t);
        return;
    }
    if (msgType == qv::socketframe::kPush) {
        // Looked at through the package's own pointer: the payload below shares its ownership.
        // The envelope's class is told by its type (the class is final), without a cast's search.
        const auto* envelope = data.get();
        if (!envelope || typeid(*envelope) != typeid(PBNotify))
            return;
        const auto* notify = static_cast<const PBNotify*>(envelope);
        const int n = static_cast<int>(notify->notifymsgtype());
        if (n == SocketConnectionPointChangedMsgType) {
            if (m_services.refetchIpListAndCheckedReconnect)
                m_services.refetchIpListAndCheckedReconnect();
            return;
        }
        if (!notify->has_payload())
            return;
        if (n == ToQueryBasicMsgType) {
            ToQueryBasicNotify basic;
            if (qv::QVAnyPacking::unpack(notify->payload(), &basic))
                handleOpenMarketWithResponseNoty(basic);
            return;
        }
        QVPBAnyPtr payload(data, &notify->payload());
        if (n == MemberSessionKickedNotifyMsgType) {
            _distributePayload(QString::fromLatin1(QVLoginKickedNotification), std::move(payload));
            return;
        }
        // Pushes of one type come in runs: the connection keeps the name of the last one.
        auto& state = m_conn[connection];
        if (state.pushName.isNull() || state.pushType != n) {
            const char* pattern = connection == Pt ? KSocketPtPbPushNotifyNamPrefix : KSocketHqPbPushNotifyNamPrefix;
            state.pushName = QVSocketNotifyCenter::nameWithType(pattern, n);
            state.pushType = n;
        }
        _distributePayload(state.pushName, std::move(payload));
        return;
    }
    qCWarning(lcNet).noquote() << QStringLiteral("recvDataDistributed: 返回pb消息类型错误:%1").arg(msgType);
}

bool QVSocketManager::sharesIdenticalRequests(quint32 requestMsgType)
{
    return requestMsgType == HqBasicDataQueryBasicRequestMsgType
        || requestMsgType == HqPublicQueryTradeDateListRequestMsgType
        || requestMsgType == HqRealTimeQueryMinuteTimeRequestMsgTypeV2;
}

bool QVSocketManager::reusesFreshAnswers(quint32 requestMsgType)
{
    // Calendars keep their own freshness rules (QVTimestamper).
    return requestMsgType == HqBasicDataQueryBasicRequestMsgType;
}

bool QVSocketManager::joinSharedRequest(Connection c, quint32 requestMsgType,
                                        const google::protobuf::Message* parameters, const QString& requestID)
{
    if (!sharesIdenticalRequests(requestMsgType) || requestID.isEmpty())
        return false;
    QByteArray key = QByteArray::number(requestMsgType) + ':';
    if (parameters)
        key += QByteArray::fromStdString(parameters->SerializeAsString());
    const qint64 now = nowMs();
    auto it = m_shared[c].find(key);
    if (it != m_shared[c].end() && now - it->sentMs < kSharedRequestWaitMs && now >= it->sentMs) {
        if (it->sentId != requestID && !it->joinedIds.contains(requestID))
            it->joinedIds.append(requestID);
        ++m_sharedJoins;
        return true;
    }
    if (it != m_shared[c].end())
        m_sharedKeyById[c].remove(it->sentId);
    if (const auto fresh = m_fresh[c].find(key); fresh != m_fresh[c].end() && reusesFreshAnswers(requestMsgType)) {
        if (now >= fresh->answeredMs && now - fresh->answeredMs < kFreshAnswerMs) {
            auto copy = std::make_shared<PBResponse>(*fresh->response);
            copy->set_requestid(requestID.toStdString());
            const QString name = fresh->name;
            ++m_sharedJoins;
            // Answers always come after the question's call returns; so does this one.
            QMetaObject::invokeMethod(
                this, [this, name, copy] { _distributeNotifyName(name, QVariant::fromValue(QVPBResponsePtr(copy))); },
                Qt::QueuedConnection);
            return true;
        }
        m_fresh[c].erase(fresh);
    }
    m_shared[c].insert(key, SharedRequest{requestID, {}, now});
    m_sharedKeyById[c].insert(requestID, key);
    return false;
}

void QVSocketManager::answerJoinedRequests(Connection c, const std::shared_ptr<PBResponse>& response,
                                           const QString& name)
{
    if (m_sharedKeyById[c].isEmpty())
        return;
    const QString id = QString::fromStdString(response->requestid());
    const auto keyIt = m_sharedKeyById[c].find(id);
    if (keyIt == m_sharedKeyById[c].end())
        return;
    const QByteArray key = keyIt.value();
    m_sharedKeyById[c].erase(keyIt);
    const auto it = m_shared[c].find(key);
    if (it == m_shared[c].end() || it->sentId != id)
        return;
    const QStringList joined = it->joinedIds;
    m_shared[c].erase(it);
    if (response->responsecode() == 0 && reusesFreshAnswers(response->requestmsgtype())) {
        const qint64 now = nowMs();
        if (m_fresh[c].size() >= 256)
            m_fresh[c].removeIf([&](const auto& e) { return now - e.value().answeredMs >= kFreshAnswerMs; });
        m_fresh[c].insert(key, FreshAnswer{response, name, now});
    }
    for (const QString& asker : joined) {
        auto copy = std::make_shared<PBResponse>(*response);
        copy->set_requestid(asker.toStdString());
        _distributeNotifyName(name, QVariant::fromValue(QVPBResponsePtr(copy)));
    }
}

bool QVSocketManager::distributes(const QString& name) const
{
    return !name.isEmpty() && !(m_services.initialState && !m_services.initialState());
}

void QVSocketManager::_distributeNotifyName(const QString& name, QVariant object)
{
    if (distributes(name))
        QVSocketNotifyCenter::defaultCenter().postNotificationName(name, std::move(object));
}

void QVSocketManager::_distributePayload(const QString& name, QVPBAnyPtr&& payload)
{
    // The name is read before anything is delivered (a handler may replace a kept name).
    if (distributes(name))
        QVSocketNotifyCenter::defaultCenter().postPayload(name, std::move(payload));
}

void QVSocketManager::_checkResponseCodeState(qint64 code, Connection connection, int msgType)
{
    if (code == 10014) {
        m_conn[connection].inited = false;
        return;
    }
    const bool loggedIn = m_services.hasLogin && m_services.hasLogin();
    if (loggedIn && (code == 10006 || code == 10007)) {
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(QVLoginTimeOutNotification));
        return;
    }
    if (loggedIn && code == 10016) {
        QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(QVLoginKickedNotification));
        return;
    }
    if (connection == Pt && msgType != StockLogoutRequestMsgType && (code == 20003 || code == 20033 || code == 112))
        postNotificationToLockScreen(true);
}

void QVSocketManager::postNotificationToLockScreen(bool timeout)
{
    const QVariantMap dict{{QStringLiteral("QVDealLockType"), 0},
                           {QStringLiteral("IsUnlock"), false},
                           {QStringLiteral("Timeout"), timeout},
                           {QStringLiteral("needPopWC"), false}};
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(QVDealLockScreenKey), dict);
}

void QVSocketManager::handleOpenMarketWithResponseNoty(const ToQueryBasicNotify& notify)
{
    const QString text = QString::fromStdString(notify.data());
    if (text.isEmpty())
        return;
    const uint type = text.toUInt();
    auto& throttle = m_delayModelInfo[text];
    const qint64 now = nowMs();
    if (!throttle.hasLast || now - throttle.lastMs >= 1000) {
        throttle.hasLast = true;
        throttle.lastMs = now;
        postOpenTypeNotify(type);
    } else {
        // Inside the second: fold this notice into one post at the end of it.
        if (!throttle.pending) {
            throttle.pending = new QTimer(this);
            throttle.pending->setSingleShot(true);
            connect(throttle.pending, &QTimer::timeout, this, [this, text, type] {
                auto& t = m_delayModelInfo[text];
                t.hasLast = true;
                t.lastMs = nowMs();
                postOpenTypeNotify(type);
            });
        }
        throttle.pending->start(int(1000 - (now - throttle.lastMs)));
    }
    static const char* names[] = {"全市场", "港股", "美股", "A股", "股指期货", "美股期权", "环球期货"};
    const QString name = type < 7 && QString::number(type) == text ? QString::fromUtf8(names[type]) : QString();
    qCInfo(lcNet).noquote() << QStringLiteral("----- %1 开盘或清盘 -----").arg(name);
}

void QVSocketManager::forgetRecentAnswers()
{
    for (auto& fresh : m_fresh)
        fresh.clear();
}

void QVSocketManager::postOpenTypeNotify(uint type)
{
    // Screens ask again as a market opens or closes: their questions go out.
    forgetRecentAnswers();
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QString::fromLatin1(KSMarketOpenTypeNotification),
                                                               QVariant::fromValue(type));
}

QVSocketSubscribeManager& QVSocketManager::subscribeManager()
{
    return QVSocketSubscribeManager::sharedInstance();
}

void QVSocketManager::subscribePbPushWithSocketType(qint64 socketType, const QString& topicID,
                                                    const QVariant& parameters, const QString& requestID,
                                                    const QObject* handler, bool reSubscribe)
{
    if (topicID.isEmpty())
        return;
    // Asked before the connection's init answer (a list opened as the terminal connects): kept, and
    // sent with the rest once the connection is inited.
    if (!isInited(socketType == 0 ? HqPush : Pt))
        subscribeManager().rememberPbPushWithSocketType(socketType, topicID, parameters, handler);
    else
        subscribeManager().subscribePbPushWithSocketType(socketType, topicID, parameters, requestID, handler, reSubscribe);
}

void QVSocketManager::cancelPbSubscribeWithSocketType(qint64 socketType, const QString& topicID,
                                                      const QVariant& paramters, const QString& requestID,
                                                      const QObject* handler, bool keepCounterInfo)
{
    if (topicID.isEmpty())
        return;
    if (!isInited(socketType == 0 ? HqPush : Pt))
        subscribeManager().forgetPbPushWithSocketType(socketType, topicID, paramters, handler);
    else
        subscribeManager().cancelPbSubscribeWithSocketType(socketType, topicID, paramters, requestID, handler,
                                                           keepCounterInfo);
}

void QVSocketManager::resubScribedAllPush(const QString& requestID, qint64 socketType)
{
    subscribeManager().resubScribedAllPush(requestID, socketType);
}

void QVSocketManager::UnsubscribedAllPush(const QString& requestID, qint64 socketType, bool keepnInfo)
{
    subscribeManager().UnsubscribedAllPush(requestID, socketType, keepnInfo);
}

void QVSocketManager::cleanOrderCounter()
{
    subscribeManager().cleanOrderCounter();
}

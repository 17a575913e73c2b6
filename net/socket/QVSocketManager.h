#pragma once

#include "net/socket/QVIPItem.h"
#include "net/socket/QVSocketProtoBufSerialization.h"
#include "net/socket/QVSocketServices.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QVariant>

#include <array>
#include <memory>

namespace google::protobuf {
class Message;
}
class PBResponse;
class PBNotify;
class QVPBAnyPtr;
class ToQueryBasicNotify;
class QVSocketSubscribeManager;

// The owner of the three persistent connections to the servers: platform ("pt": account, trade,
// member, preference), quote ("hq": quote requests) and quote push ("hqPush": subscriptions and
// their pushes). It connects them, makes each usable with its init request, keeps them alive with
// heartbeats, cuts stalled ones, sends every request frame and turns every response and push into
// a named notification. Everything runs on the main thread.
class QVSocketManager : public QObject {
    Q_OBJECT
public:
    enum Connection { Pt = 0, Hq = 1, HqPush = 2 };

    static QVSocketManager& shareSocketManager();
    static void resetForTesting();

    QVSocketManager();
    ~QVSocketManager() override;

    qv::SocketServices& services() { return m_services; }
    void setServices(qv::SocketServices services) { m_services = std::move(services); }

    QTcpSocket* socket() { return connectionSocket(Pt); }
    QTcpSocket* hqSocket() { return connectionSocket(Hq); }
    QTcpSocket* hqPushSocket() { return connectionSocket(HqPush); }
    QTcpSocket* connectionSocket(Connection connection);
    // Which connection a socket belongs to (HqPush for any socket that is neither of the others).
    Connection connectionOf(const QTcpSocket* socket) const;
    static QString label(Connection connection); // "pt", "hq", "hqPush"

    // Connecting and cutting.
    void buildSocketConnect();
    void sestUpTimer();
    void cutOffPtSocket() { cutOff(Pt); }
    void cutOffHqSocket() { cutOff(Hq); }
    void cutOffHqPushSocket() { cutOff(HqPush); }
    void cutOff(Connection connection);
    void cutOffSocket();
    bool hasTimer() const { return m_timerRunning; }
    // Connects a connection that is down to its address item (the stand-in reconnection).
    void connectToAddress(Connection connection);
    // One connection attempt to an address item: the connection is marked not inited, its socket
    // is dropped at once and, on a later turn of the event loop, asked to connect; an attempt
    // that has not connected after timeoutMs is abandoned.
    void attemptConnect(Connection connection, const QVIPItem& item, int timeoutMs);
    // The network reachability status: -1 unknown, 0 not reachable, 1 and 2 reachable; 1 while
    // reachability is not watched or cannot be watched here.
    int networkStatus() const;

    // The send path. messageType 1 is a request (with requestMsgType, parameters and requestID),
    // 0 a heartbeat. Requests other than type 5 are dropped while the connection is not inited.
    void getPbDataWithHost(QTcpSocket* socket, quint32 reqProType, quint32 messageType, quint32 requestMsgType,
                           const google::protobuf::Message* parameters, const QString& requestID);
    void sendRequest(Connection connection, quint32 requestMsgType, const google::protobuf::Message* parameters,
                     const QString& requestID);
    void setUpSoket(QTcpSocket* socket);

    // Timer tick (every second), heartbeat slot, heartbeat answer, reachability change.
    void longConnectTimerHandle();
    void longConnectSocket(QTcpSocket* socket);
    void hearbeatTickTock(QTcpSocket* socket);
    void localNetworkChangeHandle(int status);

    bool ptInited() const { return m_conn[Pt].inited; }
    bool hqInited() const { return m_conn[Hq].inited; }
    bool hqPushInited() const { return m_conn[HqPush].inited; }
    void setPtInited(bool v) { m_conn[Pt].inited = v; }
    void setHqInited(bool v) { m_conn[Hq].inited = v; }
    void setHqPushInited(bool v) { m_conn[HqPush].inited = v; }
    bool isInited(Connection c) const { return m_conn[c].inited; }
    void setInited(Connection c, bool v) { m_conn[c].inited = v; }

    QVIPItem ptIpObj() const { return m_conn[Pt].ipObj; }
    QVIPItem hqIpObj() const { return m_conn[Hq].ipObj; }
    QVIPItem hqPushIpObj() const { return m_conn[HqPush].ipObj; }
    void setPtIpObj(const QVIPItem& item) { m_conn[Pt].ipObj = item; }
    void setHqIpObj(const QVIPItem& item) { m_conn[Hq].ipObj = item; }
    void setHqPushIpObj(const QVIPItem& item) { m_conn[HqPush].ipObj = item; }
    QVIPItem ipObj(Connection c) const { return m_conn[c].ipObj; }
    void setIpObj(Connection c, const QVIPItem& item) { m_conn[c].ipObj = item; }
    // Addresses of the three connections from the launch settings.
    void loadAddressesFromLaunchSettings();

    bool reqCompress() const { return m_reqCompress; }
    void setReqCompress(bool v) { m_reqCompress = v; }

    // The frame header; empty when the body is longer than a frame carries (such a frame is refused).
    QByteArray protocBufHeaderDataForProtocol(quint32 protocol, quint32 mesageType, quint32 umCompressed,
                                              qsizetype msgLength) const;

    // Dispatch of decoded envelopes as notifications.
    void recvDataDistributed(const std::shared_ptr<google::protobuf::Message>& data, QTcpSocket* socket,
                             quint32 protocolType, quint32 msgType);
    void recvDataDistributed(const std::shared_ptr<google::protobuf::Message>& data, Connection connection,
                             quint32 protocolType, quint32 msgType);
    void _distributeNotifyName(const QString& name, QVariant object);
    // A push's payload posted under the name.
    void _distributePayload(const QString& name, QVPBAnyPtr&& payload);
    void _checkResponseCodeState(qint64 code, Connection connection, int msgType);
    void postNotificationToLockScreen(bool timeout);
    void handleOpenMarketWithResponseNoty(const ToQueryBasicNotify& notify);
    void postOpenTypeNotify(uint type);

    // Push subscriptions. Subscribe and cancel need a topic id; before the target connection
    // (socket type 0: quote push, other: platform) is inited they change only the subscription
    // records, which the connection's init sends again; the bulk operations are forwarded as they
    // are.
    QVSocketSubscribeManager& subscribeManager();
    void subscribePbPushWithSocketType(qint64 socketType, const QString& topicID, const QVariant& parameters,
                                       const QString& requestID, const QObject* handler, bool reSubscribe = false);
    void cancelPbSubscribeWithSocketType(qint64 socketType, const QString& topicID, const QVariant& paramters,
                                         const QString& requestID, const QObject* handler, bool keepCounterInfo = true);
    void resubScribedAllPush(const QString& requestID, qint64 socketType);
    void UnsubscribedAllPush(const QString& requestID, qint64 socketType, bool keepnInfo);
    void cleanOrderCounter();
    // Counters, for the connection-state window and tests.
    qint64 timerCount() const { return m_timerCount; }
    qint64 beatCount(Connection c) const { return m_conn[c].beatCount; }
    qint64 initTimes(Connection c) const { return m_conn[c].initTimes; }
    // Frames that arrived whole on a connection (decoded or not), since creation.
    quint64 framesRead(Connection c) const { return m_conn[c].serialization.framesCompleted(); }
    QVSocketProtoBufSerialization& serialization(Connection c) { return m_conn[c].serialization; }

    // Tests drive the ticks themselves: with false, sestUpTimer only marks the timer as running
    // and the one-second ticks come from longConnectTimerHandle() calls.
    void setAutomaticTimer(bool automatic) { m_automaticTimer = automatic; }
    // Whether buildSocketConnect starts watching network reachability (on by default).
    void setReachabilityMonitoring(bool enabled) { m_watchReachability = enabled; }
    // The stand-in that marks connections inited from their init answers, until the shell takes
    // that duty over with its own init handling and drops it.
    void dropInitAcceptor();
    bool hasInitAcceptor() const { return !m_initAcceptor.isNull(); }
    // Starts watching now (the application does at launch, before any connection is built); the
    // one watcher posts "KLocalNetworkChangeNotification" for the manager and the shell alike.
    void startReachabilityMonitoring();

    // Identical questions asked while the first is on its way (the same request type and payload
    // on the same connection) are sent once: the later askers join it and each gets the answer
    // under its own request id. Only for request types whose answer depends on nothing but the
    // payload (a security's basic data, a trading calendar, a day's minutes). A question whose answer has not come
    // within kSharedRequestWaitMs is sent again, and a lost connection drops what was on its way.
    static constexpr qint64 kSharedRequestWaitMs = 10000;
    // An identical basic-data question asked within kFreshAnswerMs of the answer is answered with a copy of
    // it (after the current event, under the asker's own id) instead of going out again: the
    // chart, header, book and thumbnails of one security ask as they appear, and a user flipping
    // through chart types would otherwise ask the same snapshot several times a second. Shorter
    // than any periodic refresh of these answers; dropped with the connection, a market opening
    // or closing and a change of entitlements (forgetRecentAnswers).
    static constexpr qint64 kFreshAnswerMs = 2000;
    static bool sharesIdenticalRequests(quint32 requestMsgType);
    // The shared types whose answers are reused for kFreshAnswerMs (a security's basic data).
    static bool reusesFreshAnswers(quint32 requestMsgType);
    // Requests that joined one on its way, or were answered from a fresh answer, instead of
    // being sent (for tests and the debug panel).
    qint64 sharedRequestJoins() const { return m_sharedJoins; }
    // Forgets the answers kept for kFreshAnswerMs: the next question goes out.
    void forgetRecentAnswers();

signals:
    // A frame was written on a connection (message type 0 heartbeat, 1 request).
    void frameWritten(int connection, quint32 messageType, quint32 requestMsgType);
    // A request was not sent: its body is longer than a frame carries.
    void frameRefused(int connection, quint32 requestMsgType, const QString& error);

private:
    struct ConnectionState {
        QTcpSocket* socket = nullptr;
        QVSocketProtoBufSerialization serialization;
        QVIPItem ipObj;
        qint64 beatCount = 0;
        qint64 initTimes = 0;
        quint64 attemptId = 0;
        // The count of frames completed at the last tick, and the ticks a started frame has
        // waited for its remaining bytes.
        quint64 framesAtTick = 0;
        int partialTicks = 0;
        // A heartbeat sent to learn whether the frame begun is the server's: the server answers
        // it after every frame it began before, so its answer read as part of that frame's body
        // shows the frame to be none. The frames completed when it went, the last four bytes of
        // the frame read since, and whether they were the answer.
        bool probeOut = false;
        quint64 framesAtProbe = 0;
        quint32 lastFour = 0;
        bool answerInBody = false;
        bool inited = false;
        // The notification name of the last push type received.
        int pushType = 0;
        QString pushName;
    };

    // Starts connecting a socket to a server: over TLS with the one TLS configuration (the
    // server's certificate verified against the system's and the configured CAs), or plain when
    // the server is marked so and the build admits that. False when the server is refused.
    bool openConnection(Connection c, QTcpSocket* socket, const QVIPItem& item);
    // Whether a notification of this name is posted now (a name, and the services ready).
    bool distributes(const QString& name) const;
    void onConnected(Connection c);
    void onDisconnected(Connection c);
    void onReadyRead(Connection c);
    void tryReconnect(Connection c);
    void writeFrame(Connection c, const QByteArray& frame, quint32 messageType, quint32 requestMsgType);
    qint64 nowMs() const;

    // True when the request joined an identical one on its way (and must not be sent).
    bool joinSharedRequest(Connection c, quint32 requestMsgType, const google::protobuf::Message* parameters,
                           const QString& requestID);
    // Hands a copy of a shared request's answer to each asker that joined it.
    void answerJoinedRequests(Connection c, const std::shared_ptr<PBResponse>& response, const QString& name);

    struct SharedRequest {
        QString sentId;
        QStringList joinedIds;
        qint64 sentMs = 0;
    };
    struct FreshAnswer {
        std::shared_ptr<PBResponse> response;
        QString name;
        qint64 answeredMs = 0;
    };

    qv::SocketServices m_services;
    std::array<ConnectionState, 3> m_conn;
    // Per connection: shared requests on their way by type and payload, and their keys by sent id.
    std::array<QHash<QByteArray, SharedRequest>, 3> m_shared;
    std::array<QHash<QString, QByteArray>, 3> m_sharedKeyById;
    // Per connection: the last successful answer of each shared question, by type and payload.
    std::array<QHash<QByteArray, FreshAnswer>, 3> m_fresh;
    qint64 m_sharedJoins = 0;
    qint64 m_timerCount = 0;
    bool m_reqCompress = true;
    QTimer m_timer;
    bool m_timerRunning = false;
    bool m_automaticTimer = true;
    // Market-open notice throttle: last post time and pending timer per notice text.
    struct OpenMarketThrottle {
        qint64 lastMs = 0;
        bool hasLast = false;
        QTimer* pending = nullptr;
    };
    QHash<QString, OpenMarketThrottle> m_delayModelInfo;
    QObject* m_reachability = nullptr;
    QPointer<QObject> m_initAcceptor;
    bool m_watchReachability = true;
};

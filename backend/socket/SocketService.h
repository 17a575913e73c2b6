#pragma once

#include "backend/https/ConnectionBudget.h"
#include "core/socket/SocketFrameReader.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PBRequest;
namespace google::protobuf {
class Message;
}

namespace backend {

// The three socket services of the back end (platform, quote, quote push), loopback only, each
// over TLS with the server certificate of the build's local CA.
//
// Every connection speaks the terminal's frame protocol: heartbeats are answered with a heartbeat,
// every request with a response that echoes its requestId and requestMsgType and carries its
// payload packed as Any. Answers come from a table of handlers per request type; request 5 (init)
// is answered with code 0, and until it has been, every other request with kNotInited. A request
// type without a handler is answered with kNoHandler, logged and counted, so that a missing
// server part never passes for an empty success. Every request is logged for the tests, which
// can also inject pushes and raw bytes, force the code of the next answer, stall a channel or
// drop its connections.
class SocketService : public QObject {
    Q_OBJECT
public:
    enum Channel { Platform = 0, Quote = 1, Push = 2 };

    struct Request {
        int channel = 0;
        const PBRequest* envelope = nullptr;
        QTcpSocket* socket = nullptr;
    };
    struct Answer {
        int code = 0;
        QString message;
        std::shared_ptr<google::protobuf::Message> payload; // packed as Any when set
        bool noAnswer = false;                              // send nothing back
        QString title;                                      // responseTitle, when the refusal has one
        // Work too heavy for the event loop (a password hash): when set, the rest of this answer
        // is ignored and the answer is made off the loop. offLoop runs on a worker thread and
        // may touch only what it captured; the function it returns runs back on the event loop
        // and makes the answer, which then goes out like any other (unless the connection went
        // meanwhile), or, with offLoop set again, the next step of work done in steps.
        // Heartbeats and other requests are answered in the meantime.
        std::function<std::function<Answer()>()> offLoop;
        // The member whose password offLoop hashes: it runs among the password hashes
        // (PasswordHashes), at most two of the member's at once, rather than on the common pool.
        QString hashOf;
    };
    using Handler = std::function<Answer(const Request&)>;
    // The code of the answer to a request type that has no handler.
    static constexpr int kNoHandler = 10404;
    // The code of the answer to any request but init on a connection not yet initialised.
    static constexpr int kNotInited = 10014;
    // The code of the answer to a request the service cannot take now (more of the connection's
    // requests wait for the market than it may hold); asking again later is answered.
    static constexpr int kBusy = 10429;

    // What one client may take of the service; the back end's command line sets them. 0 turns a
    // figure off.
    struct Limits {
        // Longest request body (as sent, deflated or not): a header announcing more ends the
        // connection at once, so an incomplete frame holds at most this many bytes.
        quint32 maxRequestBytes = 1024 * 1024;
        // Longest a request body may inflate to; a body that inflates further (a zlib bomb) ends
        // the connection after at most this much work. The terminal's requests are a few KB
        // (2.5 KB the largest seen over the test suites); the largest the back end's own rules
        // take are an investment note (256K characters: its save request is 786,494 bytes with
        // three-byte characters throughout) and a panel template with its thumbnail (a half-size
        // JPEG of quality 10 in base64, about 100 KB).
        qsizetype maxInflatedBytes = 1024 * 1024;
        // Open connections per peer address over the three ports, counted from the TCP accept.
        int maxConnectionsPerAddress = 64;
        // Bytes of requests not yet whole (and of whole ones waiting their turn) that one peer
        // address may hold over all its connections; the connection that takes it past is
        // closed. Several of the largest requests at once fit; 64 connections each holding most
        // of a longest request do not.
        qsizetype maxBufferedBytesPerAddress = 8 * 1024 * 1024;
        // A connection that has not been initialised this long after its handshake is closed.
        int initTimeoutMs = 30000;
        // A connection without a member session that sends nothing (not even a heartbeat; the
        // terminal sends one every 30 s) this long is closed.
        int idleTimeoutMs = 90000;
        // Connections without a member session one address may hold: a newer one closes the
        // oldest, so that a client that logs in always finds room among its address's cap.
        int maxUnauthenticatedPerAddress = 32;
        // Over every address together: open connections on the three ports (at the cap one
        // without a member session, or of a session holding more than its share, gives way to a
        // newcomer: ConnectionBudget), and bytes of incomplete requests (past it, the connection
        // holding the most is closed).
        int maxConnections = 1024;
        // Connections one member session keeps that never give way at the cap (a terminal keeps
        // three), and that it may hold at all: a newer one closes the session's quietest.
        int sessionShare = 3;
        int maxConnectionsPerSession = 8;
        qsizetype maxBufferedBytes = 64 * 1024 * 1024;
        // Requests one connection may have waiting while a hold is set (holdRequests), and their
        // bytes; over all connections together, their bytes. A request past any of them is
        // answered kBusy at once instead of waiting. The terminal asks a few dozen things on
        // connecting, each a few hundred bytes.
        int maxHeldRequestsPerConnection = 256;
        qsizetype maxHeldBytesPerConnection = 4 * 1024 * 1024;
        qsizetype maxHeldBytes = 64 * 1024 * 1024;
    };

    explicit SocketService(QObject* parent = nullptr);
    ~SocketService() override;

    // For connections accepted from now on (the address cap counts every open one).
    void setLimits(const Limits& limits);

    // The language a connection's init asked its answers in ("zh_CN", "zh_HK", "en_US"), for the
    // requests that carry none of their own; empty before an init that named one, or for a socket
    // that is none of the service's.
    QString languageOf(const QTcpSocket* socket) const;
    const Limits& limits() const { return m_limits; }
    // Whether a session id is one a login issued (a connection that names one is a member's);
    // without it, any id counts.
    void setSessionCheck(std::function<bool(const QString&)> check)
    {
        m_sessionCheck = check;
        m_budget.setSessionCheck(std::move(check));
    }
    // Connections closed to make room for newer ones (ConnectionBudget), since the start.
    int evictedConnections() const { return m_budget.evicted(); }
    // Whether a connection of the address (ConnectionBudget::key) speaks for a member session.
    bool holdsMember(const QString& addressKey) const { return m_budget.holdsMember(addressKey); }
    // Connections refused because their address was at its cap, since the start.
    int refusedConnections() const { return m_budget.refused(); }
    // {address: bytes} of incomplete requests (and of whole ones waiting their turn) held now.
    QJsonObject bufferedBytesPerAddress() const
    {
        QJsonObject out;
        for (auto it = m_bufferedPerAddress.cbegin(); it != m_bufferedPerAddress.cend(); ++it)
            out.insert(it.key(), qint64(it.value()));
        return out;
    }

    // The server certificate and key (server.pem, server.key) of a folder, for every connection
    // from now on; false with a reason when they are missing or unreadable.
    bool setupTls(const QString& tlsDir, QString* error);
    // Listens on the three ports (0 picks a free one); false with a reason on failure, or when no
    // TLS material was set up (nothing is served in the clear).
    bool start(quint16 platformPort, quint16 quotePort, quint16 pushPort, QString* error);
    quint16 port(Channel channel) const;
    // Stops listening on a channel's port (its connections are dropped) or listens on the same
    // port again; false when the port cannot be taken back.
    bool setListening(int channel, bool listening);
    bool isListening(int channel) const;

    int connectionCount(Channel channel) const;
    // Closes every connection of a channel (all channels when channel is -1).
    void dropConnections(int channel = -1);

    // The answer to a request type (replaces an earlier handler of that type).
    void registerHandler(int requestType, Handler handler);
    void removeHandler(int requestType);
    // The handler of a request type (empty when none), so that a module can add to another's answer.
    Handler handler(int requestType) const { return m_handlers.value(requestType); }
    bool hasHandler(int requestType) const { return m_handlers.contains(requestType); }
    // Runs work done in steps (an answer's offLoop and the steps it leads to) with no client
    // waiting for it, the way a request's would run; the last step's answer goes nowhere.
    void runInSteps(std::function<std::function<Answer()>()> work);
    // The request types that have a handler, in ascending order.
    QList<int> handlerTypes() const
    {
        QList<int> types = m_handlers.keys();
        std::sort(types.begin(), types.end());
        return types;
    }

    // The next answer on a channel (-1: any channel) to the given request type (-1: any type but
    // init) carries this code instead of the handler's. A non-zero code is the whole answer: the
    // handler does not run, so the request changes nothing (an injected order failure places no
    // order). Code 0 runs the handler and keeps its answer: a success (with the given message, if
    // any) or the handler's own refusal, never a refusal turned into success.
    void setNextCode(int channel, int requestType, int code, const QString& message = {});
    // A stalled channel reads and logs but answers nothing, heartbeats included.
    void setStalled(int channel, bool stalled);
    bool isStalled(int channel) const;
    // Whether answers and pushes are deflated (default true).
    void setCompressAnswers(bool compress) { m_compress = compress; }

    // Sends a push to every client of a channel; returns the number of clients reached.
    int sendPush(int channel, int notifyMsgType, const google::protobuf::Message* payload);
    // Sends a push to every connection (of any channel, or of the one given) whose requests came
    // with this session id; returns the number of connections reached.
    int sendPushToSession(const QString& sid, int notifyMsgType, const google::protobuf::Message* payload,
                          int channel = -1);
    // The session ids the connected clients of a channel sent with their requests.
    QStringList sessionIds(int channel) const;
    // Writes raw bytes to every client of a channel; returns the number of clients reached.
    int sendRaw(int channel, const QByteArray& bytes);

    // The most recent requests (oldest first) and the heartbeat counts per channel.
    QJsonArray recentRequests() const;
    QJsonObject heartbeatCounts() const;
    // {"unhandled":[{"requestMsgType":T,"count":N}, ...]}: the request types asked for that no
    // handler serves, since the start or the last clearLog().
    QJsonObject unhandledRequests() const;
    void clearLog();
    // While a hold is set, the requests it names (by channel and request type) wait on their
    // connection until releaseHeld() answers them, each connection's in its order; the init,
    // heartbeats and the requests it does not name are answered meanwhile. The back end holds
    // what needs the market while the market is made. Past the limits of held requests
    // (Limits::maxHeldRequestsPerConnection ...) a request is answered kBusy at once.
    using HoldRule = std::function<bool(int channel, int requestType)>;
    void holdRequests(HoldRule holds) { m_hold = std::move(holds); }
    void releaseHeld();
    bool holding() const { return bool(m_hold); }
    // Requests waiting for the hold's release now (over every connection), and their bytes.
    qsizetype heldRequests() const;
    qsizetype heldBytes() const { return m_heldBytes; }
    // Called with every request decoded, before it is answered (the rate counter listens here).
    void setRequestObserver(std::function<void(int channel, const PBRequest&)> observer) { m_observer = std::move(observer); }

signals:
    void clientConnected(int channel, QTcpSocket* socket);
    void requestReceived(int channel, int requestMsgType);

private:
    struct Session {
        QPointer<QTcpSocket> socket;
        int channel = 0;
        qv::SocketFrameReader reader;
        bool inited = false;
        // The language the init asked answers in ("zh_CN", "zh_HK", "en_US"; empty: none named).
        QString lang;
        // The session id of the connection's latest request that carried one.
        QString sid;
        // A request body is being inflated off the loop; the frames read meanwhile wait here.
        bool inflating = false;
        std::deque<qv::SocketFrameReader::Frame> waiting;
        qsizetype waitingBytes = 0;
        // The peer address as its budget counts it, and the bytes of this connection counted
        // in the address's total.
        QString address;
        qsizetype counted = 0;
        quint64 order = 0; // of acceptance
        // Requests waiting for the hold's release, oldest first, and their bytes.
        std::vector<std::shared_ptr<const PBRequest>> held;
        qsizetype heldBytes = 0;
        bool heldRefusalLogged = false;
        // Waiting for its turn at the strangers' share of the loop (a connection without a
        // member session): its frames past its turn wait in `waiting`, its unread bytes in its
        // socket.
        bool queued = false;
    };
    // A connection without a member session serves at most this many frames a turn, reading at
    // most kStrangerReadBytes at once, while the strangers' share of the loop (LoopShare) holds
    // time; then the connections of the other addresses waiting for it take their turns.
    static constexpr int kStrangerFramesPerTurn = 16;
    static constexpr qsizetype kStrangerReadBytes = 16 * 1024;
    // How much a request body may inflate to on the event loop (some 50 microseconds of work,
    // however many connections send one in a turn of the loop); a body that inflates further
    // goes to a worker thread.
    static constexpr qsizetype kInflatedOnTheLoop = 64 * 1024;
    struct ForcedCode {
        int channel = -1;
        int requestType = -1;
        int code = 0;
        QString message;
    };

    void accept(Channel channel);
    // turn: the stranger's turn at the share has come (it serves at least a frame of it).
    void onReadyRead(Session* session, bool turn = false);
    // A turn of a connection without a member session; it queues itself for the next one when
    // it has more than a turn's work.
    void serveStranger(Session* session);
    void queueStranger(Session* session);
    // Gives the queued connections their turns, address by address, while the share holds time.
    void serveQueued();
    // False when the frame breaks the protocol and the connection must end.
    bool handleFrame(Session* session, qv::SocketFrameReader::Frame&& frame);
    bool handleBody(Session* session, const QByteArray& body);
    qsizetype waitingLimit() const;
    // Counts what the connection holds now in its address's total; false when that goes past
    // the limit (the caller ends the connection).
    bool countBuffered(Session* session);
    void releaseBuffered(Session* session);
    // Whether the connection speaks for a member session.
    bool authenticated(const Session& session) const;
    // Closes the oldest connections without a member session of the address past its share.
    void keepUnauthenticatedShare(const QString& address, const QTcpSocket* spared);
    // The connection holding the most bytes of incomplete requests (of the address, or of all
    // when it is empty).
    Session* largestHolder(const QString& address) const;
    // Gives freed heap back to the system once closed connections let go of large buffers.
    void trimSoon();
    void handleRequest(Session* session, const PBRequest& request);
    // Answers a request past the init check and the hold.
    void dispatch(Session* session, const PBRequest& request);
    void answerOffLoop(Session* session, const std::string& requestId, int type,
                       std::function<std::function<Answer()>()> work, const QString& forcedMessage,
                       const QString& hashOf = {});
    void respond(Session* session, const std::string& requestId, int type, const Answer& answer);
    void write(Session* session, const QByteArray& frame);
    std::optional<ForcedCode> takeForcedCode(int channel, int requestType);

    Limits m_limits;
    // Declared before the servers, which give counts back to it until they are gone.
    ConnectionBudget m_budget;
    // Connections waiting for their turn at the strangers' share, per address, and the order
    // in which the addresses take their turns.
    QHash<QString, std::deque<QPointer<QTcpSocket>>> m_queuedOf;
    std::deque<QString> m_turns;
    QTimer* m_shareTimer = nullptr;
    // A connection is handed over (newConnection) once its TLS handshake is done.
    std::array<GuardedSslServer, 3> m_servers;
    bool m_tlsReady = false;
    std::array<quint16, 3> m_ports = {0, 0, 0};
    std::array<QList<QPointer<QTcpSocket>>, 3> m_clients;
    QHash<QTcpSocket*, std::shared_ptr<Session>> m_sessions;
    QHash<QString, qsizetype> m_bufferedPerAddress;
    qsizetype m_bufferedTotal = 0;
    quint64 m_accepted = 0;
    bool m_trimPending = false;
    std::function<bool(const QString&)> m_sessionCheck;
    QHash<int, Handler> m_handlers;
    QList<ForcedCode> m_forced;
    QHash<int, int> m_unhandled; // request type -> times asked
    std::array<bool, 3> m_stalled = {false, false, false};
    std::array<int, 3> m_heartbeats = {0, 0, 0};
    std::deque<QJsonObject> m_log;
    qint64 m_sequence = 0;
    bool m_compress = true;
    std::function<void(int, const PBRequest&)> m_observer;
    HoldRule m_hold;
    qsizetype m_heldBytes = 0; // of every connection's held requests
    // Whether a held request of `bytes` would pass a limit of held requests.
    bool heldPastLimit(const Session& session, qsizetype bytes) const;
    void forgetHeld(Session* session);
};

} // namespace backend

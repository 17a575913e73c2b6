#pragma once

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

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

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
    };
    using Handler = std::function<Answer(const Request&)>;
    // The code of the answer to a request type that has no handler.
    static constexpr int kNoHandler = 10404;
    // The code of the answer to any request but init on a connection not yet initialised.
    static constexpr int kNotInited = 10014;

    explicit SocketService(QObject* parent = nullptr);
    ~SocketService() override;

    // The server certificate and key (server.pem, server.key) of a folder, for every connection
    // from now on; false with a reason when they are missing or unreadable.
    bool setupTls(const QString& tlsDir, QString* error);
    // Listens on the three ports (0 picks a free one); false with a reason on failure, or when no
    // TLS material was set up (nothing is served in the clear).
    bool start(quint16 platformPort, quint16 quotePort, quint16 pushPort, QString* error);
    // How long a client has to finish its TLS handshake before the connection is dropped (10 s by
    // default; a test on a loaded machine gives more). Takes effect at once.
    void setHandshakeTimeout(int ms);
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
    // Writes raw bytes to every client of a channel; returns the number of clients reached.
    int sendRaw(int channel, const QByteArray& bytes);

    // The most recent requests (oldest first) and the heartbeat counts per channel.
    QJsonArray recentRequests() const;
    QJsonObject heartbeatCounts() const;
    // {"unhandled":[{"requestMsgType":T,"count":N}, ...]}: the request types asked for that no
    // handler serves, since the start or the last clearLog().
    QJsonObject unhandledRequests() const;
    void clearLog();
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
    };
    struct ForcedCode {
        int channel = -1;
        int requestType = -1;
        int code = 0;
        QString message;
    };

    void accept(Channel channel);
    void onReadyRead(Session* session);
    void handleFrame(Session* session, qv::SocketFrameReader::Frame&& frame);
    void handleRequest(Session* session, const PBRequest& request);
    void write(Session* session, const QByteArray& frame);
    void writeAnswer(Session* session, const PBRequest& request, const Answer& answer);
    std::optional<ForcedCode> takeForcedCode(int channel, int requestType);

    // A connection is handed over (newConnection) once its TLS handshake is done.
    std::array<QSslServer, 3> m_servers;
    int m_handshakeTimeoutMs = 10000;
    bool m_tlsReady = false;
    std::array<quint16, 3> m_ports = {0, 0, 0};
    std::array<QList<QPointer<QTcpSocket>>, 3> m_clients;
    QHash<QTcpSocket*, std::shared_ptr<Session>> m_sessions;
    QHash<int, Handler> m_handlers;
    QList<ForcedCode> m_forced;
    QHash<int, int> m_unhandled; // request type -> times asked
    std::array<bool, 3> m_stalled = {false, false, false};
    std::array<int, 3> m_heartbeats = {0, 0, 0};
    std::deque<QJsonObject> m_log;
    qint64 m_sequence = 0;
    bool m_compress = true;
    std::function<void(int, const PBRequest&)> m_observer;
};

} // namespace backend

#pragma once

#include "backend/market/LiveMarket.h"
#include "backend/socket/SocketService.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

#include <QJsonObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace google::protobuf {
class Message;
}

namespace backend {

class BackendServer;
class PriceHistory;
class SocketService;

// Topic subscriptions of the terminal's push connections and the pushes that serve them from the
// live market. Subscribe (9) and unsubscribe (10) requests change a client's topics; pushes go
// only to the clients subscribed to a topic and security, at most once per the topic's pace.
// Also answers the snapshot and tick-page requests from the same live state.
class LivePushService : public QObject {
    Q_OBJECT
public:
    LivePushService(BackendServer& server, QObject* parent = nullptr);
    ~LivePushService() override;

    // The live market; asked on the event loop while the day is still being replayed at start,
    // it waits for the replay to end (whoever asks reads the whole market).
    LiveMarket& live()
    {
        waitUntilReady();
        return m_live;
    }
    // Whether the live market has replayed the day so far and moves.
    bool isReady() const { return m_ready; }
    // Runs fn on the event loop once the market is ready (at once when it is), unless the context
    // has gone.
    void whenReady(QObject* context, std::function<void()> fn);
    // Waits on the event loop for the replay of the day at start to end (nothing to wait for
    // before it starts or after it ended).
    void waitUntilReady();
    // Whether the replay of the day at start runs on a thread of its own while connections are
    // accepted, handshaken and answered what needs no market (their requests that do wait for
    // it, in their order): by default with the market of real size (set before the event loop's
    // first turn).
    void setStartInBackground(bool background) { m_background = background; }
    // While the day is replayed on a thread of its own: a market of the day's start on the live
    // market's universe, seed, board lots and clock, every security loaded and the trading days
    // set but nothing replayed (it trades nothing), made here on the event loop. What reads only
    // the past (days finished before today, the securities' figures) reads it meanwhile as it
    // would read the live market. None once the market is ready, or before the replay started.
    // The replay hands it over as soon as it has prepared the day, before its first minute
    // (LiveMarket::setPreparedCopy): it comes at once or within the replay's first moments.
    // Every caller shares the one kept here until the market is ready (made anew when the clock
    // was set meanwhile).
    std::shared_ptr<LiveMarket> makeStillMarket();
    // The market for what the day's trades so far leave as they are (the trading days, the clock,
    // the previous closes, the securities' figures), read on the event loop without waiting for
    // the replay of the day at start: meanwhile the still market (valid until the market is
    // ready), else the live market.
    const LiveMarket& untradedMarket();
    // Waits for a replay running on its own thread to end, nothing more (the server's end).
    void joinReplay()
    {
        endGiveWay();
        if (m_replay.joinable())
            m_replay.join();
    }
    // Work that answers while the day is replayed (the CCASS records of past days, made over the
    // still market) goes first where its threads and the replay's are more than the processors:
    // from a call of the function returned (on any thread, with the threads the work runs on)
    // until the token it returns goes, the replay waits between its minutes, its threads taking
    // no processor. No token where the processors suffice; the replay's end or the service's
    // end lets it go on.
    using AnswerFirst = std::function<std::shared_ptr<void>(int threads)>;
    AnswerFirst answerFirst() const;
    // The processors the replay and the answers share (0, the default: the machine's); set
    // before the event loop's first turn.
    void setProcessors(int processors) { m_processors = std::max(0, processors); }
    // Whether the replay waits for such work now.
    bool replayWaiting() const;
    // Milliseconds between two pushes of a topic to one client.
    int pace(const QString& topic) const;
    void setPace(const QString& topic, int ms) { m_pace.insert(topic, ms); }
    // Topics that tell one thing together (a security's book told level by level and exchange by
    // exchange) keep one pace per client: when one of them is due, so are the others, and all
    // go out in the same turn, from the same moment of the market. The group's pace is that of
    // its first topic.
    void setPaceGroup(const QString& group, const QStringList& topics);
    // {"clients":[{"channel":c,"topics":{"11":["00700.HK",...]}}]}
    QJsonObject subscriptionsJson() const;
    int pushesSent() const { return m_pushesSent; }
    // The moment of market time the pushes of the current turn show (milliseconds since 1970),
    // the same for every topic and security of the turn and later than any turn's before it: a
    // subscriber pairs what it is told of one book by it.
    qint64 turnMoment() const { return m_turnMoment; }

    // Reads --clock-speed, --clock-time and --market-seed from the command line.
    void applyCommandLine(const QStringList& arguments);

    // A topic served by another part of the back end. At the topic's pace, for every subscribed
    // security, the source is called with the security, its subscription's data type, the session
    // id the connection last subscribed with and a state it keeps per subscription (the newest
    // trade's number at the subscription, which no source state equals); it sends pushes through
    // `push` (notify type, payload) when it has something new.
    using PushFn = std::function<void(int notifyType, const google::protobuf::Message& payload)>;
    using TopicSource = std::function<void(const QString& code, const QString& dataType, const QString& sid,
                                           qint64* state, const PushFn& push)>;
    void setTopicSource(const QString& topic, TopicSource source) { m_sources.insert(topic, std::move(source)); }
    // Who may receive a served topic's pushes of a security: asked before each push with the
    // security and the session id the connection last subscribed with; unset: every subscriber.
    // A subscriber refused keeps its subscription and gets the pushes once it may.
    using TopicGate = std::function<bool(const QString& code, const QString& sid)>;
    void setTopicGate(const QString& topic, TopicGate gate) { m_gates.insert(topic, std::move(gate)); }
    // Sends a push to every connection subscribed to any topic of the security (notices that
    // follow a security rather than a topic); returns how many connections it reached.
    int pushToSubscribersOf(const QString& code, int notifyType, const google::protobuf::Message& payload);
    // A platform topic served elsewhere (topic "4"): told every subscribe and cancel with the
    // request and its relatedParam; the answer stays the service's.
    using PlatformTopicHandler = std::function<void(bool subscribe, const SocketService::Request& request,
                                                    const QString& relatedParam)>;
    void setPlatformTopicHandler(const QString& topic, PlatformTopicHandler handler)
    {
        m_platformTopics.insert(topic, std::move(handler));
    }

signals:
    // The market is ready: the requests held meanwhile have been answered.
    void ready();

private:
    // The market's start in the event loop's first turn: the replay of the day on a thread of its
    // own, or here.
    void beginStart();
    // How far the replay's threads stand below the others (Linux niceness steps).
    static constexpr int kReplayNiceness = 5;
    static void yieldToAnswers();
    // What follows the replay, on the event loop: the trades held for the listeners of the
    // event loop told them, the market stepping, the held requests answered.
    void finishStart();

    struct GiveWay;
    // The replay waits for no answer any more.
    void endGiveWay();

    struct Subscription {
        QString dataType;
        qint64 lastSeq = 0; // newest tick already pushed
    };
    struct Client {
        QPointer<QTcpSocket> socket;
        int channel = 0;
        QHash<QString, QHash<QString, Subscription>> topics; // topic -> code -> state
        QHash<QString, qint64> lastPush;                        // topic -> ms of its last push
        QString sid;                                            // of its last subscription request
    };

    void registerHandlers();
    void registerControl();
    // Pushes what each subscription has not seen yet, every topic at its pace (or all of it at
    // once when the pace is waived: before the clock jumps, which may start a new day and clear
    // the trades not pushed yet).
    void flush(bool waivePace = false);
    void pushTopic(Client& client, const QString& topic, const QString& code, Subscription& sub, const LiveQuote& q);
    void send(Client& client, int notifyType, const google::protobuf::Message& payload);
    Client& clientOf(QTcpSocket* socket, int channel);

    // The day bars behind the 52-week and all-time marks of the basic quote (made on first use).
    const PriceHistory* history();

    // Gives the heap's free memory back to the system once the members below are gone (the
    // first member goes last): the day's minutes were made on the replay's threads, whose heaps
    // keep what they free unless told (a back end started again in the same program otherwise
    // holds a few hundred MB it does not use).
    struct HeapTrim {
        HeapTrim() = default;
        HeapTrim(const HeapTrim&) = delete;
        HeapTrim& operator=(const HeapTrim&) = delete;
        ~HeapTrim();
    } m_heapTrim;
    BackendServer& m_server;
    SocketService& m_sockets;
    LiveMarket m_live;
    std::unique_ptr<PriceHistory> m_history;
    QHash<QTcpSocket*, Client> m_clients;
    QHash<QString, int> m_pace;
    QHash<QString, QString> m_paceGroup;     // topic -> group
    QHash<QString, QString> m_paceGroupLead; // group -> the topic whose pace it keeps
    QHash<QString, TopicSource> m_sources;
    QHash<QString, TopicGate> m_gates;
    QHash<QString, PlatformTopicHandler> m_platformTopics;
    QTimer m_flushTimer;
    int m_pushesSent = 0;
    qint64 m_turnMoment = 0;
    std::optional<bool> m_background;
    std::thread m_replay;
    // The still market the replay's thread hands over once it has prepared the day.
    struct PreparedStill {
        std::mutex mutex;
        std::condition_variable handed;
        bool made = false;
        std::unique_ptr<LiveMarket> market;
    };
    std::shared_ptr<PreparedStill> m_prepared;
    // The still market handed out meanwhile (makeStillMarket).
    std::shared_ptr<LiveMarket> m_still;
    bool m_ready = false;
    bool m_finishing = false;
    int m_processors = 0;
    std::shared_ptr<GiveWay> m_giveWay;
    // What the order engine reads while the market is made: a market not started, on the same
    // clock (no quotes: nothing fills before the market is ready).
    std::unique_ptr<LiveMarket> m_idle;
    // The board lots the live market was started with.
    QHash<QString, qint64> m_lots;
    // Frees the markets the start read meanwhile once the market is ready (joined first when the
    // service goes).
    std::jthread m_spent;
};

// Installs the live market and its pushes in the back end (called from the server's constructor).
void installLivePush(BackendServer& server);

} // namespace backend

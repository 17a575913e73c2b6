#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <memory>

class QVGCDSourceTimer;

// One pending subscribe or unsubscribe request.
struct QVSubscribeTask {
    bool subscribe = false;
    QString topicId;
    QString strParam;
    qint64 socketType = 0;
    QString reqId;
};

// The pending requests of one topic id, first in first out, with the time its last request left.
class QVSubscribeQueue {
public:
    QString topicId;
    QList<QVSubscribeTask> msgs;
    double postTime = 0;

    void push(const QVSubscribeTask& task) { msgs.append(task); }
    std::optional<QVSubscribeTask> pop()
    {
        if (msgs.isEmpty())
            return std::nullopt;
        return msgs.takeFirst();
    }
};

// The single place through which the terminal subscribes to and cancels server push topics.
//
// Handlers (screens or push managers) say which topic they want on which connection, for which
// securities or condition set. The manager counts the handlers per topic / security / condition
// set, turns every accepted call into a subscribe request (type 9) and, when the last interested
// handler leaves, an unsubscribe request (type 10), and paces each topic to one request per
// 1/15 s. The remembered subscriptions are resent after a reconnection and forgotten at logout.
//
// Socket type 0 is the quote-push connection; every other value the platform connection.
// Parameters: topic "21" ignores them; topic "4" takes a map with "stareType", "relatedVal" and
// "marketType"; every other topic takes a list of [securityCode, dataType] lists.
// Every operation takes effect later on the main thread, in call order.
class QVSocketSubscribeManager : public QObject {
    Q_OBJECT
public:
    static inline const QString kHqPushConnectionKey = QStringLiteral("/_server_/_hqPush_");
    static inline const QString kPushConnectionKey = QStringLiteral("/_server_/_push_");
    static inline const QString kOrderedObjsKey = QStringLiteral("OrderedObjs");
    static inline const QString kOrderRefreshTopic = QStringLiteral("21");
    static inline const QString kSmartTrackingTopic = QStringLiteral("4");

    // Sends one request: (subscribe?, socket type, topic id, relatedParam, request id).
    using Sender = std::function<void(bool, qint64, const QString&, const QString&, const QString&)>;
    using Clock = std::function<double()>; // seconds since 1970

    static QVSocketSubscribeManager& sharedInstance();
    static void resetForTesting();

    QVSocketSubscribeManager();
    ~QVSocketSubscribeManager() override;

    void subscribePbPushWithSocketType(qint64 socketType, const QString& topicID, const QVariant& parameters,
                                       const QString& requestID, const QObject* handler, bool reSubscribe = false);
    void cancelPbSubscribeWithSocketType(qint64 socketType, const QString& topicID, const QVariant& paramters,
                                         const QString& requestID, const QObject* handler, bool keepCounterInfo = true);

    // The same while the connection is not yet inited: nothing goes out, the record alone changes,
    // and the connection's init sends what is remembered (resubScribedAllPush).
    void rememberPbPushWithSocketType(qint64 socketType, const QString& topicID, const QVariant& parameters,
                                      const QObject* handler);
    void forgetPbPushWithSocketType(qint64 socketType, const QString& topicID, const QVariant& parameters,
                                    const QObject* handler);

    // Sends every remembered topic of one connection again, at once (a connection's init), in
    // place of the requests of that connection still waiting for their turn.
    void resubScribedAllPush(const QString& requestID, qint64 socketType);
    // Cancels every remembered topic of one connection, keeping or forgetting the records.
    void UnsubscribedAllPush(const QString& requestID, qint64 socketType, bool keepnInfo);
    // Forgets all records of both connections without sending anything.
    void cleanOrderCounter();

    double fMaxSendInterval() const { return m_fMaxSendInterval; }
    qint64 msgCounting() const { return m_msgCounting; }
    bool isTimerRunning() const;

    // Seams: where requests go (default: the socket manager) and the clock.
    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Read access to the records, for tests and diagnostics.
    QStringList orderedObjs(qint64 socketType) const;
    QStringList conditionHandlers(qint64 socketType, const QString& conditionKey) const;
    QStringList conditionKeys(qint64 socketType) const;
    QStringList stockHandlers(qint64 socketType, const QString& topicId, const QString& securityCode) const;
    QStringList rememberedCodes(qint64 socketType, const QString& topicId) const;
    QStringList rememberedTopics(qint64 socketType) const;

    // The key a handler is remembered under ("" for none).
    static QString handlerKey(const QObject* handler);
    static QString connectionKey(qint64 socketType);
    // The condition-set key "s:%1, r:%2, m:%3" and the relatedParam of a condition set.
    static QString conditionKey(const QVariantMap& params);
    static QString conditionParam(const QVariantMap& params);
    // {"securityCodes":[...]} of [code, dataType] items; the empty text without items.
    static QString securityListParam(const QList<QPair<QString, QString>>& items);

    // One tick of the queues (normally driven by the pacing timer).
    void timerMethod();

private:
    struct StockEntry {
        QStringList handlers;
        QString dataType;
    };
    struct TopicRecord {
        QStringList orderedObjs;
        QMap<QString, QStringList> conditions;
        QMap<QString, StockEntry> stocks;
        bool isEmpty() const { return orderedObjs.isEmpty() && conditions.isEmpty() && stocks.isEmpty(); }
    };
    using ConnectionRecord = QMap<QString, TopicRecord>;

    void doSubscribe(qint64 socketType, const QString& topicID, const QVariant& parameters, const QString& requestID,
                     const QString& handler, bool reSubscribe, bool recordOnly = false);
    void doCancel(qint64 socketType, const QString& topicID, const QVariant& parameters, const QString& requestID,
                  const QString& handler, bool keepCounterInfo, bool recordOnly = false);
    void incomingSubscribeOperationInQueue(bool subscribe, const QString& topicId, const QString& param,
                                           const QString& reqId, qint64 socketType);
    void send(bool subscribe, const QString& topicId, const QString& param, const QString& reqId, qint64 socketType);
    QList<QVariant> bulkParameters(const QString& topicId, const TopicRecord& record) const;
    double now() const;
    void post(std::function<void()> task);

    double m_fMaxSendInterval = 1.0 / 15.0;
    QHash<QString, QVSubscribeQueue> m_msgQueueDic;
    std::unique_ptr<QVGCDSourceTimer> m_sourceTimer;
    qint64 m_msgCounting = 0;
    QHash<QString, ConnectionRecord> m_orderCounter;
    Sender m_sender;
    Clock m_clock;
};

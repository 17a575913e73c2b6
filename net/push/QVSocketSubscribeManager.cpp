/*
 * Keeps, for each connection and topic, a record of which handlers want what, and derives
 * subscribe and unsubscribe requests from it. Public calls turn the handler into a text key at
 * once and post the work to the manager's thread, where doSubscribe() and doCancel() update the
 * record and build the request parameter. Ordinary requests then wait in a queue per topic that
 * timerMethod() drains at a limited rate, while resubscriptions go straight to send().
 * resubScribedAllPush() rebuilds its requests from the record alone, so the record must be kept
 * right even when nothing is sent. It is changed only in posted tasks and carries no lock.
 */
#include "net/push/QVSocketSubscribeManager.h"

#include "core/base/QVThreadHop.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVGCDSourceTimer.h"
#include "core/base/QVSingleton.h"
#include "net/socket/QVSocketManager.h"
#include "proto/envelope.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcSubscribe, "qv.push.subscribe")

namespace {

// Anything that is not a QString becomes the empty text, numbers included: a marketType passed as
// the integer 1 is read as "". Condition values therefore have to arrive as strings.
QString nonEmptyText(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return QStringLiteral("");
    return v.toString();
}

bool isList(const QVariant& v)
{
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

bool isMap(const QVariant& v)
{
    return v.typeId() == QMetaType::QVariantMap;
}

// The [code, dataType] pairs of a security-list parameter; elements with fewer than two members
// are left out.
QList<QPair<QString, QString>> pairsOf(const QVariant& parameters)
{
    QList<QPair<QString, QString>> out;
    for (const QVariant& element : parameters.toList()) {
        const QVariantList member = element.toList();
        if (member.size() < 2)
            continue;
        // Order and duplicates are kept, so a code listed twice yields two pairs. Recording it
        // twice changes nothing the second time, because its handler is already listed.
        out.append({member.at(0).toString(), member.at(1).toString()});
    }
    return out;
}

QString compact(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

QVSocketSubscribeManager& QVSocketSubscribeManager::sharedInstance()
{
    return qv::Singleton<QVSocketSubscribeManager>::instance();
}

void QVSocketSubscribeManager::resetForTesting()
{
    qv::Singleton<QVSocketSubscribeManager>::resetForTesting();
}

QVSocketSubscribeManager::QVSocketSubscribeManager()
{
    // The default sender, replaceable through setSender(). It looks the connection's socket up on
    // each call instead of holding one, and treats every socket type other than 0 as Pt, in step
    // with connectionKey().
    m_sender = [](bool subscribe, qint64 socketType, const QString& topicId, const QString& param,
                  const QString& reqId) {
        auto& sockets = QVSocketManager::shareSocketManager();
        const auto connection = socketType == 0 ? QVSocketManager::HqPush : QVSocketManager::Pt;
        if (subscribe) {
            PushsubscribeRequest request;
            request.set_topicid(topicId.toStdString());
            request.set_relatedparam(param.toStdString());
            sockets.getPbDataWithHost(sockets.connectionSocket(connection), 1, 1, PushsubscribeRequestMsgType,
                                      &request, reqId);
        } else {
            PushunsubscribeRequest request;
            request.set_topicid(topicId.toStdString());
            request.set_relatedparam(param.toStdString());
            sockets.getPbDataWithHost(sockets.connectionSocket(connection), 1, 1, PushunsubscribeRequestMsgType,
                                      &request, reqId);
        }
    };
}

QVSocketSubscribeManager::~QVSocketSubscribeManager()
{
    if (m_sourceTimer)
        m_sourceTimer->cancelSourceTimer();
    m_sourceTimer.reset();
}

QString QVSocketSubscribeManager::handlerKey(const QObject* handler)
{
    // The key is text made from the address, so the record neither owns a handler nor ever
    // dereferences it. Nothing here notices a handler's destruction: each one has to cancel before
    // it goes, or it stays counted.
    return handler ? CommonTools::addressingString(handler) : QString();
}

QString QVSocketSubscribeManager::connectionKey(qint64 socketType)
{
    return socketType == 0 ? kHqPushConnectionKey : kPushConnectionKey;
}

QString QVSocketSubscribeManager::conditionKey(const QVariantMap& params)
{
    // For the values "1", "5" and "2" the key is "s:1, r:5, m:2"; a missing value leaves its place
    // empty. bulkParameters() parses this text back, so the prefixes and the ", " separator must
    // change in both places together.
    return QStringLiteral("s:%1, r:%2, m:%3")
        .arg(nonEmptyText(params.value(QStringLiteral("stareType"))),
             nonEmptyText(params.value(QStringLiteral("relatedVal"))),
             nonEmptyText(params.value(QStringLiteral("marketType"))));
}

QString QVSocketSubscribeManager::conditionParam(const QVariantMap& params)
{
    QJsonObject o;
    // The order of this loop does not reach the text: QJsonObject keeps its keys sorted, so
    // marketType comes first in the output.
    for (const char* key : {"stareType", "relatedVal", "marketType"}) {
        const QString k = QString::fromLatin1(key);
        o.insert(k, nonEmptyText(params.value(k)));
    }
    return compact(o);
}

QString QVSocketSubscribeManager::securityListParam(const QList<QPair<QString, QString>>& items)
{
    if (items.isEmpty())
        return QStringLiteral("");
    QJsonArray codes;
    for (const auto& [code, dataType] : items)
        codes.append(QJsonObject{{QStringLiteral("securityCode"), code}, {QStringLiteral("dataType"), dataType}});
    // One item with code "X" and data type "1" gives
    // {"securityCodes":[{"dataType":"1","securityCode":"X"}]}.
    return compact(QJsonObject{{QStringLiteral("securityCodes"), codes}});
}

double QVSocketSubscribeManager::now() const
{
    // Milliseconds are divided as a double to keep the fraction, without which timerMethod() could
    // not compare intervals shorter than a second.
    return m_clock ? m_clock() : double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void QVSocketSubscribeManager::post(std::function<void()> task)
{
    // Queued even when the caller is already on the manager's thread, so tasks run in the order
    // they were posted and no public call changes the record before it returns. The manager is the
    // context object, so Qt drops tasks still pending when it is destroyed.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void QVSocketSubscribeManager::subscribePbPushWithSocketType(qint64 socketType, const QString& topicID,
                                                             const QVariant& parameters, const QString& requestID,
                                                             const QObject* handler, bool reSubscribe)
{
    // The key is made now, in the caller, because the handler may be gone when the task runs. The
    // task carries only this text and copies of the other arguments.
    const QString key = handlerKey(handler);
    post([=, this] { doSubscribe(socketType, topicID, parameters, requestID, key, reSubscribe); });
}

void QVSocketSubscribeManager::cancelPbSubscribeWithSocketType(qint64 socketType, const QString& topicID,
                                                               const QVariant& paramters, const QString& requestID,
                                                               const QObject* handler, bool keepCounterInfo)
{
    const QString key = handlerKey(handler);
    post([=, this] { doCancel(socketType, topicID, paramters, requestID, key, keepCounterInfo); });
}

void QVSocketSubscribeManager::rememberPbPushWithSocketType(qint64 socketType, const QString& topicID,
                                                            const QVariant& parameters, const QObject* handler)
{
    const QString key = handlerKey(handler);
    // reSubscribe stays false so that the handler is counted, and recordOnly ends the work before
    // anything is queued.
    post([=, this] { doSubscribe(socketType, topicID, parameters, QString(), key, false, true); });
}

void QVSocketSubscribeManager::forgetPbPushWithSocketType(qint64 socketType, const QString& topicID,
                                                          const QVariant& parameters, const QObject* handler)
{
    const QString key = handlerKey(handler);
    // keepCounterInfo must be true here: false would start from an empty record and wipe the
    // topic's other handlers along with this one.
    post([=, this] { doCancel(socketType, topicID, parameters, QString(), key, true, true); });
}

void QVSocketSubscribeManager::doSubscribe(qint64 socketType, const QString& topicID, const QVariant& parameters,
                                           const QString& requestID, const QString& handler, bool reSubscribe,
                                           bool recordOnly)
{
    if (topicID.isEmpty())
        return;
    ConnectionRecord& connection = m_orderCounter[connectionKey(socketType)];
    // A copy is edited and written back only after the parameters have been accepted, so a call
    // rejected below leaves the stored record as it was.
    TopicRecord record = connection.value(topicID);
    QString param;
    if (topicID == kOrderRefreshTopic) {
        // A resubscription carries the manager's own key as its handler. Adding that key would
        // count a subscriber that never leaves, and the last real handler's cancel would no longer
        // trigger an unsubscribe.
        if (!handler.isEmpty() && !reSubscribe && !record.orderedObjs.contains(handler))
            record.orderedObjs.append(handler);
        param = QStringLiteral("");
    } else if (topicID == kSmartTrackingTopic) {
        if (!isMap(parameters)) {
            qCWarning(lcSubscribe) << "topic 4 needs a condition set; subscribe ignored";
            return;
        }
        const QVariantMap map = parameters.toMap();
        const QString cond = conditionKey(map);
        param = conditionParam(map);
        // The entry is created even for a call without a handler. Its list is then empty, and
        // bulkParameters() passes over it, so such a subscription is not repeated after a
        // reconnection.
        QStringList& list = record.conditions[cond];
        if (!handler.isEmpty() && !reSubscribe && !list.contains(handler))
            list.append(handler);
    } else {
        if (!isList(parameters)) {
            qCWarning(lcSubscribe) << "topic" << topicID << "needs a security list; subscribe ignored";
            return;
        }
        const auto pairs = pairsOf(parameters);
        for (const auto& [code, dataType] : pairs) {
            if (!handler.isEmpty()) {
                // A code that already has handlers keeps the data type it was first recorded with;
                // a later subscriber only joins the list.
                auto it = record.stocks.find(code);
                if (it != record.stocks.end() && !it->handlers.isEmpty()) {
                    if (!reSubscribe && !it->handlers.contains(handler))
                        it->handlers.append(handler);
                } else {
                    record.stocks.insert(code, StockEntry{{handler}, dataType});
                }
            }
        }
        // The parameter names every pair of this call, including codes that other handlers already
        // hold. Only cancelling filters by who is left.
        param = securityListParam(pairs);
    }
    connection.insert(topicID, record);
    if (recordOnly)
        return;
    // resubScribedAllPush() has already removed this connection's waiting requests, so a
    // resubscription has nothing to queue behind and leaves at once. Ordinary requests take their
    // topic's turn.
    if (reSubscribe)
        send(true, topicID, param, requestID, socketType);
    else
        incomingSubscribeOperationInQueue(true, topicID, param, requestID, socketType);
}

void QVSocketSubscribeManager::doCancel(qint64 socketType, const QString& topicID, const QVariant& parameters,
                                        const QString& requestID, const QString& handler, bool keepCounterInfo,
                                        bool recordOnly)
{
    if (topicID.isEmpty())
        return;
    ConnectionRecord& connection = m_orderCounter[connectionKey(socketType)];
    // Without keepCounterInfo the work starts from an empty record, and writing that back below
    // forgets every handler of the topic.
    TopicRecord record = keepCounterInfo ? connection.value(topicID) : TopicRecord{};
    bool needed = false;
    QString param = QStringLiteral("");
    if (topicID == kOrderRefreshTopic) {
        // No handler means cancelling on behalf of everybody: the unsubscribe goes out whoever is
        // listed, and the list stays as it is.
        if (handler.isEmpty()) {
            needed = true;
        } else {
            record.orderedObjs.removeAll(handler);
            // With A and B listed, cancelling A leaves B and sends nothing; cancelling B empties
            // the list and lets the unsubscribe go.
            needed = record.orderedObjs.isEmpty();
        }
    } else if (topicID == kSmartTrackingTopic) {
        if (!isMap(parameters)) {
            qCWarning(lcSubscribe) << "topic 4 needs a condition set; cancel ignored";
            return;
        }
        const QVariantMap map = parameters.toMap();
        const QString cond = conditionKey(map);
        if (handler.isEmpty()) {
            needed = true;
        } else {
            QStringList list = record.conditions.value(cond);
            list.removeAll(handler);
            // An emptied list stays under its key instead of being removed. bulkParameters() skips
            // empty lists, so the condition set is not requested again.
            record.conditions.insert(cond, list);
            needed = list.isEmpty();
        }
        if (needed)
            param = conditionParam(map);
    } else {
        if (!isList(parameters)) {
            qCWarning(lcSubscribe) << "topic" << topicID << "needs a security list; cancel ignored";
            return;
        }
        QList<QPair<QString, QString>> leaving;
        // Each code is decided on its own. If X is held by A and B, and Y by A alone, then A
        // cancelling both leaves X with B, and the unsubscribe names only Y.
        for (const auto& [code, dataType] : pairsOf(parameters)) {
            auto it = record.stocks.find(code);
            if (it == record.stocks.end() || it->handlers.isEmpty())
                continue; // never subscribed, never unsubscribed
            QStringList remaining = it->handlers;
            if (handler.isEmpty())
                remaining.clear();
            else
                remaining.removeAll(handler);
            if (!remaining.isEmpty()) {
                it->handlers = remaining;
                continue;
            }
            leaving.append({code, dataType});
            needed = true;
            // The entry goes only when a named handler was the last to leave. A cancel without a
            // handler sends the unsubscribe but keeps the entry, so a later resubscription
            // requests the code again.
            if (!handler.isEmpty())
                record.stocks.erase(it);
        }
        param = securityListParam(leaving);
    }
    connection.insert(topicID, record);
    // The record is already written back at this point, which is all that
    // forgetPbPushWithSocketType() needs.
    if (!needed || recordOnly)
        return;
    // A cancel that keeps the record queues behind earlier requests of the same topic, so it
    // cannot overtake the subscribe it undoes. One that forgets the record is sent at once.
    if (keepCounterInfo)
        incomingSubscribeOperationInQueue(false, topicID, param, requestID, socketType);
    else
        send(false, topicID, param, requestID, socketType);
}

// Rebuilds from a record the parameters that doSubscribe() and doCancel() accept, one element per
// call to make: a single element for topic "21", one map per wanted condition set for topic "4",
// and one list holding all codes for any other topic.
QList<QVariant> QVSocketSubscribeManager::bulkParameters(const QString& topicId, const TopicRecord& record) const
{
    QList<QVariant> out;
    if (record.isEmpty())
        return out;
    if (topicId == kOrderRefreshTopic) {
        // The value itself is ignored for this topic, but the element is needed: callers loop over
        // the result, and an empty list would make no call at all.
        out.append(QStringLiteral(""));
    } else if (topicId == kSmartTrackingTopic) {
        for (auto it = record.conditions.cbegin(); it != record.conditions.cend(); ++it) {
            if (it.value().isEmpty())
                continue; // nobody wants this condition set any more
            // Reverses conditionKey(): "s:1, r:5, m:2" splits into three parts, which give 1, 5
            // and 2 once the prefixes are removed. A value that itself contains ", " produces more
            // parts and the set is skipped.
            const QStringList parts = it.key().split(QStringLiteral(", "));
            if (parts.size() != 3) {
                qCWarning(lcSubscribe) << "condition set" << it.key() << "is malformed; skipped";
                continue;
            }
            QString s = parts[0], r = parts[1], m = parts[2];
            s.remove(QStringLiteral("s:"), Qt::CaseInsensitive);
            r.remove(QStringLiteral("r:"), Qt::CaseInsensitive);
            m.remove(QStringLiteral("m:"), Qt::CaseInsensitive);
            out.append(QVariantMap{{QStringLiteral("stareType"), s},
                                   {QStringLiteral("relatedVal"), r},
                                   {QStringLiteral("marketType"), m}});
        }
    } else {
        QVariantList pairs;
        for (auto it = record.stocks.cbegin(); it != record.stocks.cend(); ++it)
            pairs.append(QVariant(QVariantList{it.key(), it->dataType}));
        // The explicit QVariant matters: appending a bare QVariantList to a list of QVariant joins
        // the two lists, which would add each row as a separate element instead of one list of
        // rows. The rows above are wrapped for the same reason.
        out.append(QVariant(pairs));
    }
    return out;
}

void QVSocketSubscribeManager::resubScribedAllPush(const QString& requestID, qint64 socketType)
{
    // Queues are keyed by topic and shared by both connections, so the clearing has to compare
    // socket types; the other connection's requests keep their places.
    post([=, this] {
        // What still waits for its topic's turn was asked of the old connection and is in the
        // record already: the record goes now, once, and the waiting requests go with the old
        // connection (sent after it, they repeated rows and brought back rows given up since).
        for (QVSubscribeQueue& queue : m_msgQueueDic)
            queue.msgs.removeIf([socketType](const QVSubscribeTask& t) { return t.socketType == socketType; });
        const QString self = handlerKey(this);
        // The loop runs over a copy because doSubscribe() writes to the stored record while the
        // iterators are in use.
        const ConnectionRecord connection = m_orderCounter.value(connectionKey(socketType));
        for (auto it = connection.cbegin(); it != connection.cend(); ++it)
            for (const QVariant& params : bulkParameters(it.key(), it.value()))
                doSubscribe(socketType, it.key(), params, requestID, self, true);
    });
}

void QVSocketSubscribeManager::UnsubscribedAllPush(const QString& requestID, qint64 socketType, bool keepnInfo)
{
    post([=, this] {
        const QString self = handlerKey(this);
        // A copy again, since doCancel() rewrites the topics being walked through.
        const ConnectionRecord connection = m_orderCounter.value(connectionKey(socketType));
        for (auto it = connection.cbegin(); it != connection.cend(); ++it)
            for (const QVariant& params : bulkParameters(it.key(), it.value()))
                doCancel(socketType, it.key(), params, requestID, self, keepnInfo);
    });
}

void QVSocketSubscribeManager::cleanOrderCounter()
{
    // Posted like the other operations, so it clears what earlier calls recorded and spares what
    // later calls will record. Requests already queued are not touched.
    post([this] { m_orderCounter.clear(); });
}

void QVSocketSubscribeManager::incomingSubscribeOperationInQueue(bool subscribe, const QString& topicId,
                                                                 const QString& param, const QString& reqId,
                                                                 qint64 socketType)
{
    // The first request of a topic creates its queue with postTime 0, so by the system clock the
    // interval has long passed and the next tick can send it.
    QVSubscribeQueue& queue = m_msgQueueDic[topicId];
    queue.topicId = topicId;
    queue.push(QVSubscribeTask{subscribe, topicId, param, socketType, reqId});
    if (!m_sourceTimer) {
        // The timer's events arrive on its own thread; the tick itself runs on the manager's
        // thread, and not at all once the manager is gone. Everything the block reads is made here.
        const QPointer<QObject> guard(this);
        QThread* const home = thread();
        QVSocketSubscribeManager* const manager = this;
        m_sourceTimer = QVGCDSourceTimer::timerWithTimeInterval(0.02, [guard, home, manager](QVGCDSourceTimer&) {
            qv::ThreadHop::postGuarded(home, guard, [manager] { manager->timerMethod(); });
        });
    }
    // timerMethod() pauses the timer when nothing waits, so each push has to make sure it is
    // running; otherwise the new request would stay in its queue.
    if (m_sourceTimer && !m_sourceTimer->isSourceTimerWorking())
        m_sourceTimer->startSourceTimer();
}

bool QVSocketSubscribeManager::isTimerRunning() const
{
    return m_sourceTimer && m_sourceTimer->isSourceTimerWorking();
}

// Sends at most one request per topic on each tick. Topics are timed separately, so a long queue
// in one does not hold up another.
void QVSocketSubscribeManager::timerMethod()
{
    m_msgCounting = 0;
    for (auto it = m_msgQueueDic.begin(); it != m_msgQueueDic.end(); ++it) {
        QVSubscribeQueue& queue = it.value();
        if (queue.msgs.isEmpty())
            continue;
        const double t = now();
        // A request that left at 10.00 holds back the next for 1/15 s: a tick at 10.06 finds 0.06,
        // below 0.0667, and leaves the queue alone, while one at 10.08 sends.
        if (t - queue.postTime >= m_fMaxSendInterval) {
            if (auto task = queue.pop()) {
                send(task->subscribe, task->topicId, task->strParam, task->reqId, task->socketType);
                queue.postTime = t;
            }
        }
        // Counted after the pop, and also for queues whose interval has not passed, so the sum is
        // zero only when no request is left anywhere.
        m_msgCounting += queue.msgs.size();
    }
    // postTime survives the pause, so a topic that gets a new request right afterwards still keeps
    // its distance from the last one.
    if (m_msgCounting == 0 && m_sourceTimer)
        m_sourceTimer->pauseSourceTimer();
}

void QVSocketSubscribeManager::send(bool subscribe, const QString& topicId, const QString& param,
                                    const QString& reqId, qint64 socketType)
{
    // Calling an empty std::function throws, so with an empty sender set, requests are dropped
    // here instead.
    if (m_sender)
        m_sender(subscribe, socketType, topicId, param, reqId);
}

QStringList QVSocketSubscribeManager::orderedObjs(qint64 socketType) const
{
    // The chained value() calls return defaults for an unknown connection or topic, where
    // operator[] would insert empty records. The readers are not posted: a subscription just asked
    // for shows up only after its task has run.
    return m_orderCounter.value(connectionKey(socketType)).value(kOrderRefreshTopic).orderedObjs;
}

QStringList QVSocketSubscribeManager::conditionHandlers(qint64 socketType, const QString& key) const
{
    return m_orderCounter.value(connectionKey(socketType)).value(kSmartTrackingTopic).conditions.value(key);
}

QStringList QVSocketSubscribeManager::conditionKeys(qint64 socketType) const
{
    // Condition sets whose last handler has left are listed as well, because doCancel() keeps
    // their keys; conditionHandlers() returns an empty list for them.
    return m_orderCounter.value(connectionKey(socketType)).value(kSmartTrackingTopic).conditions.keys();
}

QStringList QVSocketSubscribeManager::stockHandlers(qint64 socketType, const QString& topicId,
                                                    const QString& securityCode) const
{
    return m_orderCounter.value(connectionKey(socketType)).value(topicId).stocks.value(securityCode).handlers;
}

QStringList QVSocketSubscribeManager::rememberedCodes(qint64 socketType, const QString& topicId) const
{
    return m_orderCounter.value(connectionKey(socketType)).value(topicId).stocks.keys();
}

QStringList QVSocketSubscribeManager::rememberedTopics(qint64 socketType) const
{
    QStringList out;
    // doCancel() writes a record back even when it has become empty, so a topic's key alone does
    // not mean that anything is remembered; hence the isEmpty() test below.
    const ConnectionRecord c = m_orderCounter.value(connectionKey(socketType));
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        if (!it->isEmpty())
            out << it.key();
    return out;
}

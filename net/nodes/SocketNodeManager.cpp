/*
 * Keeps the server node list behind the three socket connections and decides when, and to which
 * node, a connection that is down tries again. A new list comes in through listArrived(), which
 * stores it, resets the retry counters and starts a ping round in the pool; applyRanking() then
 * reorders the list on the main thread. tryReconnect() walks that order using the per-connection
 * state in m_conn, and asks for a fresh list once a connection has been idle for long enough.
 * m_isChecking and m_lastGetIpList hold back overlapping and too frequent requests. install() has
 * to run before the socket manager consults this object.
 */
#include "net/nodes/SocketNodeManager.h"

#include "core/common/CommonTools.h"
#include "core/env/QVDebuger.h"
#include "core/base/QVLogging.h"
#include "net/nodes/QVNetWorkChecker.h"
#include "net/http/QVNetworking.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVSingleton.h"
#include "net/socket/QVSocketManager.h"
#include "core/base/QVUserDefaults.h"
#include "net/nodes/NodeListParser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QThreadPool>

#include "core/base/QVThreadHop.h"

namespace qv {

namespace {
constexpr qint64 kListThrottleMs = 15000;
// Counted from a connection's last attempt or reset, not from the last list request. It is much
// longer than the attempt spacing, so it runs out when the attempts have stopped.
constexpr qint64 kListRefreshMs = 300000;
constexpr qint64 kAttemptSpacingMs = 3000;
constexpr int kConnectTimeoutMs = 5000;
constexpr int kWatchdogMs = 5000;
constexpr int kPingTries = 3;
constexpr double kPingTimeout = 1.0;

const QString kIpListPath = QStringLiteral("/pc_all_ip_list_v2.json");
const QString kConnPointPath = QStringLiteral("/config/conn-point/query");

// Accepts true or a non-zero number: 1 enables, while 0, the text "1" and a missing value do not.
// Its caller is compiled out with QV_PRODUCTION, hence the attribute.
[[maybe_unused]] bool isEnabled(const QJsonValue& v) // not in production builds
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    return false;
}
} // namespace

SocketNodeManager::Services SocketNodeManager::Services::defaults()
{
    Services s;
    // Closed until a caller replaces it through services(), so by default the list comes from the
    // node-list file.
    s.autoSwitchApiIsOpen = [] { return false; };
    s.ipListHost = [] { return QVDebuger::shared().IPListHostUrl(); };
    s.ipListSpareHost = [] { return QVDebuger::shared().IPListBKHostUrl(); };
    s.autoSwitchHost = [] { return QVDebuger::shared().IPListAutoSwitchHostUrl(); };
    // The error details are dropped here: Failure takes no argument, so the callers treat each
    // failed request alike.
    s.httpGet = [](const QString& host, const QString& sub, JsonSuccess ok, Failure fail) {
        QVNetworking::sharedRequest().reqDataInGet(host, sub, qv::HttpParameters(), false, std::move(ok),
                                                   [fail](const qv::HttpError&) {
                                                       if (fail)
                                                           fail();
                                                   });
    };
    s.httpPost = [](const QString& host, const QString& sub, const QJsonObject& parameters, JsonSuccess ok,
                    Failure fail) {
        QVNetworking::sharedRequest().getDataWithHost(
            host, sub, parameters.isEmpty() ? qv::HttpParameters() : qv::HttpParameters(parameters), std::move(ok),
            [fail](const qv::HttpError&) {
                if (fail)
                    fail();
            });
    };
    s.overrideFilePath = [] { return CommonTools::applicationSupportPath() + u'/' + kServerProfileFile; };
    return s;
}

SocketNodeManager& SocketNodeManager::shared()
{
    return Singleton<SocketNodeManager>::instance();
}

void SocketNodeManager::resetForTesting()
{
    Singleton<SocketNodeManager>::resetForTesting();
}

SocketNodeManager::SocketNodeManager()
    : m_services(Services::defaults()), m_prober(std::make_shared<SystemNodeProber>())
{
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(kWatchdogMs);
    // The fastest node stored by an earlier ranking. applyRanking() puts it first when a ping
    // round finds no best node.
    m_cachePreFast = QVServerIPNode::fromFastNodeDictionary(QVUserDefaults::standardUserDefaults().objectForKey(kFastNodeKey));
}

// The restored services are the same five that install() replaces, so a service added there has to
// be restored here too. m_manager is a QPointer and is null if the manager was destroyed first.
SocketNodeManager::~SocketNodeManager()
{
    if (m_manager) {
        // Give the manager back its own stand-ins.
        const auto d = SocketServices::defaults();
        auto& s = m_manager->services();
        s.tryReconnect = d.tryReconnect;
        s.resetReconnectState = d.resetReconnectState;
        s.refetchIpListAndCheckedReconnect = d.refetchIpListAndCheckedReconnect;
        s.nodeCode = d.nodeCode;
        s.userSelectedNode = d.userSelectedNode;
    }
}

void SocketNodeManager::install(QVSocketManager& manager)
{
    m_manager = &manager;
    // The manager keeps these callbacks, so they hold a guarded pointer and do nothing, or give an
    // empty result, once this object is gone.
    QPointer<SocketNodeManager> self(this);
    auto& s = manager.services();
    s.tryReconnect = [self](QVSocketManager&, int c) {
        if (self)
            self->tryReconnect(c);
    };
    s.resetReconnectState = [self](int c) {
        if (self)
            self->resetReconnectState(c);
    };
    s.refetchIpListAndCheckedReconnect = [self] {
        if (self)
            self->_refetchIpListAndCheckedReconnect();
    };
    s.nodeCode = [self](int c) {
        if (!self || !self->m_manager)
            return QString();
        const QString code = self->m_manager->ipObj(QVSocketManager::Connection(c)).ipNodeCode;
        // "--" is the manager's mark for no node code; callers get an empty text instead.
        return code == u"--" ? QString() : code;
    };
    s.userSelectedNode = [self] { return self && self->m_userSelected.has_value(); };
}

qint64 SocketNodeManager::now() const
{
    // The manager's clock is preferred, so that throttle, spacing and refresh follow the same time
    // as the sockets, including a clock that has been replaced.
    if (m_manager && m_manager->services().currentMSecsSinceEpoch)
        return m_manager->services().currentMSecsSinceEpoch();
    return QDateTime::currentMSecsSinceEpoch();
}

int SocketNodeManager::slotOf(int connection)
{
    switch (connection) {
    case 0: return QVServerIPNode::PtSlot;
    case 1: return QVServerIPNode::HqSlot;
    default: return QVServerIPNode::HqPushSlot;
    }
}

bool SocketNodeManager::pollingTickDue(qint64 tick, qint64 intervalSeconds)
{
    // An interval of 30 becomes 60, which is due on each 20th tick; 100 gives 33 ticks, thus 99
    // seconds, as the division rounds down. Tick 0 is due for any interval.
    const qint64 p = intervalSeconds <= 60 ? 60 : intervalSeconds;
    const qint64 every = p / 3;
    return every > 0 && tick % every == 0;
}

// ---- node list requests ----

bool SocketNodeManager::requestServerIPList(Completion completion)
{
    const bool autoSwitch = m_services.autoSwitchApiIsOpen && m_services.autoSwitchApiIsOpen();
    return autoSwitch ? getAutoSwitchVersionOfIpServerNodeList(std::move(completion))
                      : getCheckerServerIpList(std::move(completion));
}

bool SocketNodeManager::beginListRequest()
{
    // An accepted request claims m_isChecking, and the path that ends the round has to clear it,
    // or later requests are refused here. The time is stamped on sending, so a request that fails
    // counts towards the 15 s as well.
    if (m_useLocalIpList || m_isChecking)
        return false;
    const qint64 t = now();
    if (m_lastGetIpList && t - *m_lastGetIpList < kListThrottleMs)
        return false;
    m_lastGetIpList = t;
    m_isChecking = true;
    return true;
}

bool SocketNodeManager::getCheckerServerIpList(Completion completion)
{
    if (!beginListRequest())
        return false;
    const QString host = m_ipHostIndex != 0 ? m_services.ipListSpareHost() : m_services.ipListHost();
    // Just the primary host is watched, because there is no further host to move to after the
    // spare one.
    if (m_ipHostIndex == 0)
        armWatchdog(completion);
    QPointer<SocketNodeManager> self(this);
    m_services.httpGet(
        host, kIpListPath,
        [self, host, completion](const QJsonValue& answer) {
            if (!self)
                return;
            self->cancelWatchdog();
            qCInfo(lcNet).noquote() << QStringLiteral("获取服务器ip节点列表成功：%1").arg(host);
            const auto nodes = NodeListParser::parseIPNodesListNode(answer);
            // An empty result moves the host index on and then still continues to listArrived(),
            // which keeps the list in hand, resets the retry state and ranks that list again.
            if (nodes.isEmpty()) {
                qCWarning(lcNet).noquote() << "node list from" << host << "holds no usable node";
                self->_reGetNextIpList(completion);
            }
            self->listArrived(nodes, completion);
        },
        [self, host, completion] {
            if (!self)
                return;
            self->cancelWatchdog();
            qCWarning(lcNet).noquote() << "node list request failed:" << host;
            if (self->m_ipHostIndex == 0)
                self->_reGetNextIpList(completion);
            // Restarts the 300 s wait, so connections that have used up their nodes do not ask
            // again on each call. With an empty list tryReconnect() ignores this date, and the 15
            // s throttle is what limits the requests.
            self->setAllLastConnectDatesNow();
            self->m_isChecking = false;
        });
    return true;
}

void SocketNodeManager::listArrived(const QList<QVServerIPNode>& nodes, const Completion& completion)
{
    // An empty list must not replace a usable one. The reset comes with the new list because
    // nodeIdx is a position in m_list and means nothing for another list.
    if (!nodes.isEmpty())
        setQvIpList(nodes);
    resetAllReconnectStates();
    checkServerNetWorkForIpList(completion);
}

// Moves the host index: from 0 it goes to 1 and the throttle is cleared, so the spare host can be
// asked without waiting; from 1 it reaches 2, wraps to 0 and the throttle stays. While
// m_isChecking is still set, the request at the end is refused, and the new index takes effect
// with the next request that is accepted.
void SocketNodeManager::_reGetNextIpList(Completion completion)
{
    ++m_ipHostIndex;
    if (m_ipHostIndex < 2)
        m_lastGetIpList.reset();
    else
        m_ipHostIndex = 0;
    getCheckerServerIpList(std::move(completion));
}

void SocketNodeManager::armWatchdog(const Completion& completion)
{
    m_watchdog.stop();
    // Drops the handler of the previous request; otherwise the handlers would add up, and one
    // timeout would advance the host index several times with old completions.
    m_watchdog.disconnect(this);
    connect(&m_watchdog, &QTimer::timeout, this, [this, completion] {
        qCInfo(lcNet) << "node list host silent for 5 s, switching to the spare host";
        _reGetNextIpList(completion);
    });
    m_watchdog.start();
}

void SocketNodeManager::cancelWatchdog()
{
    m_watchdog.stop();
    m_watchdog.disconnect(this);
}

bool SocketNodeManager::getAutoSwitchVersionOfIpServerNodeList(Completion completion)
{
    if (!beginListRequest())
        return false;
    const QString host = m_services.autoSwitchHost();
    QJsonObject parameters;
    const QString site = QVUserDefaults::standardUserDefaults().objectForKey(kLockedSiteCodeKey).toString();
    // Without a locked site the object stays empty, and the default httpPost then sends no
    // parameters at all.
    if (!site.isEmpty())
        parameters.insert(QStringLiteral("siteCode"), site);
    QPointer<SocketNodeManager> self(this);
    m_services.httpPost(
        host, kConnPointPath, parameters,
        [self, host, completion](const QJsonValue& answer) {
            if (!self)
                return;
            // Released on arrival, before the ranking, unlike the node-list file route, which
            // holds the flag until the ranking ends. During the ping round just the 15 s throttle
            // holds back another request.
            self->m_isChecking = false;
            const QJsonObject a = answer.toObject();
            const QJsonValue data = a.value(u"data");
            if (a.isEmpty() || !data.isObject() || data.toObject().isEmpty()) {
                // The list cannot be renewed from this answer: start the connections over on the
                // list in hand, so that exhausted connections do not wait for another 300 s.
                qCWarning(lcNet).noquote() << "connection-point answer without usable data from" << host;
                self->resetAllReconnectStates();
                return;
            }
            qCInfo(lcNet).noquote() << QStringLiteral("获取服务器ip节点列表成功：%1").arg(host);
            self->listArrived(NodeListParser::parseAutoServerIPNodeList(data), completion);
        },
        [self, host] {
            if (!self)
                return;
            qCWarning(lcNet).noquote() << "connection-point request failed:" << host;
            self->setAllLastConnectDatesNow();
            self->m_isChecking = false;
        });
    return true;
}

bool SocketNodeManager::loadLocalIPListData()
{
#ifdef QV_PRODUCTION
    return false; // production builds always take their nodes from the network
#else
    const QString path = m_services.overrideFilePath ? m_services.overrideFilePath() : QString();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error{};
    // Reads at most 4 MiB. A longer file is cut off, no longer parses as an object and is ignored.
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(4 * 1024 * 1024), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() || doc.object().isEmpty()) {
        qCWarning(lcNet).noquote() << "server profile ignored, not a JSON object:" << path;
        return false;
    }
    const QJsonObject o = doc.object();
    if (!isEnabled(o.value(u"enable")))
        return false;
    const auto nodes = NodeListParser::parseIPNodesListNode(o.value(u"nodeList"));
    if (nodes.isEmpty()) {
        qCWarning(lcNet).noquote() << "server profile ignored, no usable node:" << path;
        return false;
    }
    qCWarning(lcNet).noquote() << "server profile in use for this run, every connection goes to its"
                               << nodes.size() << "node(s):" << path;
    // From here on beginListRequest() refuses network requests, so the list stays for the run. The
    // ranking does not pass through that check and still reorders these nodes.
    m_useLocalIpList = true;
    setQvIpList(nodes);
    resetAllReconnectStates();
    checkServerNetWorkForIpList();
    return true;
#endif
}

// Ties the user's choice to the current list: the node with the same code replaces the stored
// copy, so changed addresses are taken over, and its position becomes the current index. The
// choice is dropped when the code is gone or null, or when either side does not have exactly three
// servers.
void SocketNodeManager::_resetUserSelectedIpIdx()
{
    if (!m_userSelected || m_userSelected->ipList.size() != 3) {
        m_userSelected.reset();
        m_currentIpNodeIdx = 0;
        return;
    }
    for (qsizetype i = 0; i < m_list.size(); ++i) {
        const auto& node = m_list[i];
        if (node.ipList.size() == 3 && !node.code.isNull() && node.code == m_userSelected->code) {
            m_userSelected = node;
            m_currentIpNodeIdx = i;
            return;
        }
    }
    m_userSelected.reset();
    m_currentIpNodeIdx = 0;
}

QList<QVServerIPNode> SocketNodeManager::ipNodesWithPath(const QString& host) const
{
    QList<QVServerIPNode> out;
    // Qt compares a null text equal to an empty one, so without this check a null host would match
    // nodes whose quote host is empty.
    if (host.isNull())
        return out;
    for (const auto& node : m_list)
        if (node.quoteItem() && node.quoteItem()->host == host)
            out.append(node);
    return out;
}

// ---- ranking ----

namespace {
// The pool work and the main thread share no list or text: implicitly shared data is safe across
// threads only through reference counts the thread sanitizer cannot follow inside Qt, so the
// work gets copies of its own and hands back copies of its own.
QString unshared(const QString& text)
{
    // Building from pointer and size forces a deep copy. Null is kept as null because the code
    // matching treats a null code as no match.
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

// The node is rebuilt field by field, so a field added to QVServerIPNode keeps its default in the
// copy until it is listed here.
QVServerIPNode unshared(const QVServerIPNode& node)
{
    QVServerIPNode copy;
    copy.code = unshared(node.code);
    copy.nodeId = unshared(node.nodeId);
    copy.name = unshared(node.name);
    copy.ftName = unshared(node.ftName);
    copy.weight = node.weight;
    copy.remark = unshared(node.remark);
    copy.ipList.reserve(node.ipList.size());
    for (const QVIPItem& item : node.ipList) {
        // The plain copy carries over the numbers and flags, but its texts are still shared until
        // they are replaced below. A text field added to QVIPItem needs its own line here.
        QVIPItem c = item;
        c.ipNodeCode = unshared(item.ipNodeCode);
        c.host = unshared(item.host);
        c.name = unshared(item.name);
        c.strDesc = unshared(item.strDesc);
        c.ipType = unshared(item.ipType);
        copy.ipList.append(c);
    }
    return copy;
}

QList<QVServerIPNode> unshared(const QList<QVServerIPNode>& list)
{
    QList<QVServerIPNode> copy;
    copy.reserve(list.size());
    for (const QVServerIPNode& node : list)
        copy.append(unshared(node));
    return copy;
}

NodeRanking::Result unshared(const NodeRanking::Result& result)
{
    NodeRanking::Result copy;
    copy.ranked = unshared(result.ranked);
    if (result.best)
        copy.best = unshared(*result.best);
    return copy;
}
} // namespace

// Runs in three steps: copy the list on the main thread, ping and rank in the pool, then post the
// result back to applyRanking(). With nothing to ping the round ends at once, without completion
// or notification.
void SocketNodeManager::checkServerNetWorkForIpList(Completion completion)
{
    const QList<QVServerIPNode> list = unshared(m_list);
    const auto targets = NodeRanking::targets(list);
    if (targets.isEmpty()) {
        m_isChecking = false;
        return;
    }
    QPointer<SocketNodeManager> self(this);
    std::shared_ptr<NodeProber> prober = m_prober;
    // The guarded pointer only travels through the worker and is tested on the main thread, where
    // this object lives. The prober is held by shared ownership, so it outlasts a setProber() call
    // made during the measurement.
    qv::ThreadHop::startInPool(nullptr, [self, prober, list, targets, completion] {
        const auto table = QVNetWorkChecker::pingForIpList(targets, kPingTries, kPingTimeout, *prober);
        auto result = unshared(NodeRanking::rank(list, table));
        qv::ThreadHop::postToMain([self, result = std::move(result), completion] {
            if (self)
                self->applyRanking(result, completion);
        });
    });
}

void SocketNodeManager::applyRanking(const NodeRanking::Result& result, const Completion& completion)
{
    QList<QVServerIPNode> ranked = result.ranked;
    if (result.best && !result.best->ipList.isEmpty()) {
        m_cachePreFast = result.best;
        const auto& items = result.best->ipList;
        // The cached copy in memory is updated for any best node with servers, but the stored one
        // only when all three connections have a host, so that the next run does not start from a
        // partial node.
        if (items.size() >= 3 && !items[0].host.isEmpty() && !items[1].host.isEmpty() && !items[2].host.isEmpty()) {
            auto& defaults = QVUserDefaults::standardUserDefaults();
            defaults.setObjectForKey(result.best->toFastNodeDictionary(), kFastNodeKey);
            defaults.synchronize();
        }
    } else if (m_cachePreFast && m_cachePreFast->ipList.size() >= 3) {
        // No best node this time, so the last fast one goes first. Its entry with the same code is
        // removed to avoid a duplicate: A, B, C with B cached becomes B, A, C. A cached node that
        // is not in the list is added, which makes the list one longer.
        for (qsizetype i = 0; i < ranked.size(); ++i) {
            if (ranked[i].code == m_cachePreFast->code) {
                ranked.removeAt(i);
                break;
            }
        }
        ranked.prepend(*m_cachePreFast);
    }
    setQvIpList(ranked);
    qCInfo(lcNet).noquote() << QStringLiteral("ping results(排序结果): ");
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        const auto& n = ranked[i];
        // Nodes may have fewer than three servers; a missing slot is logged as empty instead of
        // being read out of range.
        auto host = [&n](int slot) { return slot < n.ipList.size() ? n.ipList[slot].host : QString(); };
        const QVIPItem* q = n.quoteItem();
        qCInfo(lcNet).noquote() << QStringLiteral("Node:%1 %2 Hq:%3, HqPush:%4, Pt:%5, 可达:%6, resp:%7, 丢包:%8%")
                                       .arg(i)
                                       .arg(n.code, host(0), host(1), host(2),
                                            q && q->reachable ? QStringLiteral("YES") : QStringLiteral("NO"))
                                       .arg(q ? q->avgRespTime : 0, 0, 'f', 2)
                                       .arg(q ? q->percentPacketLoss : 0, 0, 'f', 2);
    }
    // The completion already sees the ranked list, but m_isChecking is still set, so a list
    // request made from it or from a notification observer called directly is refused. The user's
    // choice is matched to the new order last.
    if (completion)
        completion();
    QVNotificationCenter::defaultCenter().postNotification(kPingServersFinished);
    m_isChecking = false;
    _resetUserSelectedIpIdx();
}

// ---- reconnection ----

bool SocketNodeManager::isInited(int c) const
{
    return m_manager && m_manager->isInited(QVSocketManager::Connection(c));
}

QVIPItem SocketNodeManager::currentItem(int c) const
{
    return m_manager ? m_manager->ipObj(QVSocketManager::Connection(c)) : QVIPItem();
}

// Makes at most one attempt per call and relies on being called repeatedly. Each node gets three
// attempts at least 3 s apart: with two nodes, that is three on index 0, three on index 1, and
// then none until 300 s have passed since the last one and a new list is requested.
void SocketNodeManager::tryReconnect(int c)
{
    if (c < 0 || c > 2)
        return;
    auto& st = m_conn[c];
    const qint64 t = now();
    if (m_list.isEmpty()) {
        requestServerIPList();
        return;
    }
    if (st.last && t - *st.last >= kListRefreshMs) {
        if (m_useLocalIpList) {
            // The override list is fixed for the run and no request can renew it: start over
            // from its first node instead of staying down for good.
            qCInfo(lcNet) << "server profile list exhausted, starting over from its first node";
            resetReconnectState(c);
        } else {
            requestServerIPList();
        }
        return;
    }
    const qsizetype count = m_list.size();
    // A node chosen by the user is not left for another one: after three attempts the connection
    // waits for the 300 s refresh.
    if (m_userSelected) {
        if (st.times > 2)
            return;
    } else {
        if (st.times >= 3) {
            if (st.nodeIdx >= count)
                return;
            // Moving on also clears times, so if the spacing check below returns early, the next
            // call does not skip a further node.
            ++st.nodeIdx;
            st.times = 0;
        }
        if (st.nodeIdx >= count)
            return;
    }
    if (st.last && t - *st.last < kAttemptSpacingMs)
        return;
    const QVServerIPNode& node = m_userSelected ? *m_userSelected : m_list[st.nodeIdx];
    const int slot = slotOf(c);
    // A node without a server for this connection yields an empty item, and the attempt still
    // counts, so the fail-over moves past such a node.
    const QVIPItem item = slot < node.ipList.size() ? node.ipList[slot] : QVIPItem();
    // Date and count are recorded before attempt(), so a call that comes back into tryReconnect()
    // during the attempt is stopped by the spacing check.
    st.last = t;
    if (c == 0) {
        qCInfo(lcNet).noquote() << QStringLiteral("平台第 %1 次 尝试连接node:%2 %3-%4, ip：%5，时间 %6")
                                       .arg(st.times)
                                       .arg(st.nodeIdx)
                                       .arg(node.code, node.name, item.host,
                                            QDateTime::fromMSecsSinceEpoch(t).toString(Qt::ISODateWithMs));
    }
    ++st.times;
    attempt(c, node, item);
}

void SocketNodeManager::attempt(int c, const QVServerIPNode&, const QVIPItem& item)
{
    if (m_connector) {
        // The connector bypasses the manager's sockets, so the state is set by hand here;
        // isInited() and currentItem() then reflect the attempt.
        if (m_manager) {
            m_manager->setInited(QVSocketManager::Connection(c), false);
            m_manager->setIpObj(QVSocketManager::Connection(c), item);
        }
        m_connector(c, item);
        return;
    }
    if (m_manager)
        m_manager->attemptConnect(QVSocketManager::Connection(c), item, kConnectTimeoutMs);
}

void SocketNodeManager::resetReconnectState(int c)
{
    if (c < 0 || c > 2)
        return;
    // With a user-selected node the list position is not in use and is left as it was. Setting the
    // date to now delays the next attempt by 3 s and restarts the 300 s wait.
    if (!m_userSelected)
        m_conn[c].nodeIdx = 0;
    m_conn[c].times = 0;
    m_conn[c].last = now();
}

void SocketNodeManager::resetAllReconnectStates()
{
    for (int c = 0; c < 3; ++c)
        resetReconnectState(c);
}

void SocketNodeManager::setAllLastConnectDatesNow()
{
    const qint64 t = now();
    for (auto& st : m_conn)
        st.last = t;
}

// Returns 0 when all three connections are initialised, 1 while attempts remain, and 2 when there
// is no network or a connection has used up its attempts. Without a manager the network counts as
// present.
int SocketNodeManager::_connectedState() const
{
    const int network = m_manager ? m_manager->networkStatus() : 1;
    if (network <= 0)
        return 2;
    if (isInited(0) && isInited(1) && isInited(2))
        return 0;
    if (m_userSelected) {
        for (const auto& st : m_conn)
            if (st.times > 2)
                return 2;
        return 1;
    }
    const qint64 n = m_list.size();
    // Also true for an empty list, where index 0 is already past the end.
    for (const auto& st : m_conn)
        if (st.nodeIdx >= n)
            return 2;
    // The index moves on only at the next tryReconnect(), so the last node can be used up while
    // the index is still in range: with four nodes, that is index 3 and three attempts.
    for (int c = 0; c < 3; ++c)
        if (m_conn[c].nodeIdx == n - 1 && m_conn[c].times >= 3 && !isInited(c))
            return 2;
    return 1;
}

void SocketNodeManager::_refetchIpListAndCheckedReconnect()
{
    // Back to the primary host with the throttle cleared, so the request is not held up by the 15
    // s. It can still be refused for a local list or a running round, and then the re-check does
    // not take place.
    m_ipHostIndex = 0;
    m_lastGetIpList.reset();
    QPointer<SocketNodeManager> self(this);
    requestServerIPList([self] {
        if (self)
            self->recheckAfterRefetch();
    });
}

// Runs as the completion of a ranking, so m_list is already the new list. The three current
// servers are looked up separately and may be found in different nodes.
void SocketNodeManager::recheckAfterRefetch()
{
    const QVIPItem hq = currentItem(1);
    const QVIPItem push = currentItem(2);
    const QVIPItem pt = currentItem(0);
    bool foundHq = false, foundPush = false, foundPt = false;
    std::optional<QVServerIPNode> match;
    for (const auto& node : m_list) {
        if (node.ipList.size() < 3)
            continue;
        if (m_userSelected && !node.code.isNull() && node.code == m_userSelected->code)
            match = node;
        foundHq = foundHq || hq.isEqualToIP(node.ipList[0]);
        foundPush = foundPush || push.isEqualToIP(node.ipList[1]);
        foundPt = foundPt || pt.isEqualToIP(node.ipList[2]);
        if (match && foundHq && foundPush && foundPt)
            break;
    }
    // The chosen node has left the list, so the choice is dropped and all connections are rebuilt
    // instead of being checked one by one.
    if (m_userSelected && !match) {
        m_userSelected.reset();
        if (m_manager) {
            m_manager->cutOffSocket();
            m_manager->buildSocketConnect();
        }
        return;
    }
    // Takes over the node's fresh data; without a user choice match is empty and the selection
    // stays empty.
    m_userSelected = match;
    // Indexed by connection number (platform, quote, push), not by slot order.
    const bool found[3] = {foundPt, foundHq, foundPush};
    for (int c : {0, 1, 2}) {
        // A connection that is up on a server still in the list is left alone. The others are cut
        // off first and then go through the usual spacing and attempt limits of tryReconnect().
        if (found[c] && isInited(c))
            continue;
        if (m_manager)
            m_manager->cutOff(QVSocketManager::Connection(c));
        tryReconnect(c);
    }
}

} // namespace qv

#pragma once

#include "net/nodes/NodeProber.h"
#include "net/nodes/NodeRanking.h"
#include "net/nodes/QVServerIPNode.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QVSocketManager;

namespace qv {

// The server node list of the three socket connections and the fail-over between its nodes:
// where the list comes from (node-list file with a spare host, connection-point service, local
// override file), its ranking by latency, and the reconnection decision of each connection that
// is down. It plugs into the socket manager through the manager's reconnection services
// (install()); everything runs on the main thread except the latency measurement.
class SocketNodeManager : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void()>;
    using JsonSuccess = std::function<void(const QJsonValue& answer)>;
    using Failure = std::function<void()>;

    // What the node list needs from its neighbours; defaults() uses the program's own services.
    struct Services {
        // Remote configuration: whether the connection-point service supplies the list.
        std::function<bool()> autoSwitchApiIsOpen;
        // Hosts of the node-list file (primary, spare) and of the connection-point service.
        std::function<QString()> ipListHost;
        std::function<QString()> ipListSpareHost;
        std::function<QString()> autoSwitchHost;
        // GET without the signed common parameters; signed POST (empty parameters: none).
        std::function<void(const QString& host, const QString& subURL, JsonSuccess, Failure)> httpGet;
        std::function<void(const QString& host, const QString& subURL, const QJsonObject& parameters, JsonSuccess,
                           Failure)>
            httpPost;
        // Where the local override file is read from.
        std::function<QString()> overrideFilePath;
        static Services defaults();
    };

    static SocketNodeManager& shared();
    static void resetForTesting();

    SocketNodeManager();
    ~SocketNodeManager() override;

    Services& services() { return m_services; }
    // The latency prober (the system ping tool by default).
    void setProber(std::shared_ptr<NodeProber> prober) { m_prober = std::move(prober); }
    // Connects attempts by hand instead of through the manager's sockets (tests).
    void setConnector(std::function<void(int connection, const QVIPItem& item)> connector)
    {
        m_connector = std::move(connector);
    }

    // How long a primary-host list request may go unanswered before the spare host is chosen
    // for the next request (5 s).
    void setWatchdogInterval(int ms) { m_watchdog.setInterval(ms); }

    // Hands the socket manager's reconnection decisions, resets and re-checks to this object.
    void install(QVSocketManager& manager);
    QVSocketManager* manager() const { return m_manager; }

    // ---- node list ----
    QList<QVServerIPNode> qvIpList() const { return m_list; }
    bool hasIpList() const { return m_hasList; }
    void setQvIpList(const QList<QVServerIPNode>& list)
    {
        m_list = list;
        m_hasList = true;
    }
    std::optional<QVServerIPNode> userSelectedIpNode() const { return m_userSelected; }
    void setUserSelectedIpNode(const std::optional<QVServerIPNode>& node) { m_userSelected = node; }
    qint64 currentIpNodeIdx() const { return m_currentIpNodeIdx; }
    void setCurrentIpNodeIdx(qint64 idx) { m_currentIpNodeIdx = idx; }
    std::optional<QVServerIPNode> cachePreFastIpNode() const { return m_cachePreFast; }
    void setCachePreFastIpNode(const std::optional<QVServerIPNode>& node) { m_cachePreFast = node; }
    bool useLocalIpList() const { return m_useLocalIpList; }
    bool isCheckingIpList() const { return m_isChecking; }
    qint64 ipHostIndex() const { return m_ipHostIndex; }
    // Milliseconds since 1970 of the last list request; none when the next may go out at once.
    std::optional<qint64> lastGetIpListDate() const { return m_lastGetIpList; }

    // Asks for a new list from the source the configuration selects; false when the request was
    // not sent (local list in use, a request in progress, or within 15 s of the last one).
    bool requestServerIPList(Completion completion = {});
    bool getCheckerServerIpList(Completion completion = {});
    bool getAutoSwitchVersionOfIpServerNodeList(Completion completion = {});
    void _reGetNextIpList(Completion completion = {});
    // Reads the local override file; true when it now fixes the list for the run.
    bool loadLocalIPListData();
    void _resetUserSelectedIpIdx();
    QList<QVServerIPNode> ipNodesWithPath(const QString& host) const;

    // Measures the list's quote servers on a worker thread and ranks the list on the main thread.
    void checkServerNetWorkForIpList(Completion completion = {});
    // The main-thread half of a ranking (public for tests that rank without measuring).
    void applyRanking(const NodeRanking::Result& result, const Completion& completion);

    // ---- reconnection ----
    void tryReconnect(int connection);
    void tryPtReconnect() { tryReconnect(0); }
    void tryHqReconnect() { tryReconnect(1); }
    void tryHqPushReconnect() { tryReconnect(2); }
    void resetReconnectState(int connection);
    void resetPtReconnectState() { resetReconnectState(0); }
    void resetHqReconnectState() { resetReconnectState(1); }
    void resetHqPushReconectState() { resetReconnectState(2); }
    void resetAllReconnectStates();
    int _connectedState() const;
    void _refetchIpListAndCheckedReconnect();

    // Per-connection bookkeeping (connection 0 platform, 1 quote, 2 quote push).
    qint64 nodeIndex(int connection) const { return m_conn[connection].nodeIdx; }
    qint64 connectTimes(int connection) const { return m_conn[connection].times; }
    std::optional<qint64> lastConnectDate(int connection) const { return m_conn[connection].last; }
    // The slot of a node's ipList used by a connection: platform [2], quote [0], quote push [1].
    static int slotOf(int connection);

    // Whether the main window's 3-second tick number `tick` should poll the connection-point
    // service, for a polling interval in seconds (raised to 60 when 60 or less).
    static bool pollingTickDue(qint64 tick, qint64 intervalSeconds);

    static inline const QString kFastNodeKey = QStringLiteral("QVFastNodeKey");
    static inline const QString kLockedSiteCodeKey = QStringLiteral("QVLockedHqSiteCodeKey");
    static inline const QString kPingServersFinished = QStringLiteral("QVPingServersFinished");
    static inline const QString kServerProfileFile = QStringLiteral("QVServerProfile.json");

private:
    struct ConnState {
        qint64 nodeIdx = 0;
        std::optional<qint64> last;
        qint64 times = 0;
    };

    qint64 now() const;
    bool beginListRequest();
    void listArrived(const QList<QVServerIPNode>& nodes, const Completion& completion);
    void setAllLastConnectDatesNow();
    void armWatchdog(const Completion& completion);
    void cancelWatchdog();
    void recheckAfterRefetch();
    void attempt(int connection, const QVServerIPNode& node, const QVIPItem& item);
    bool isInited(int connection) const;
    QVIPItem currentItem(int connection) const;

    Services m_services;
    QPointer<QVSocketManager> m_manager;
    std::shared_ptr<NodeProber> m_prober;
    std::function<void(int, const QVIPItem&)> m_connector;

    QList<QVServerIPNode> m_list;
    bool m_hasList = false;
    std::optional<QVServerIPNode> m_userSelected;
    qint64 m_currentIpNodeIdx = 0;
    std::optional<QVServerIPNode> m_cachePreFast;
    bool m_useLocalIpList = false;
    bool m_isChecking = false;
    std::optional<qint64> m_lastGetIpList;
    qint64 m_ipHostIndex = 0;
    QTimer m_watchdog;
    std::array<ConnState, 3> m_conn;
};

} // namespace qv

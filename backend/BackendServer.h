#pragma once

#include "backend/accounts/AccountStore.h"
#include "backend/control/ControlService.h"
#include "backend/https/HttpsService.h"
#include "backend/login/SessionTable.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/report/ReportService.h"
#include "backend/market/ReferenceData.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"
#include "backend/socket/SocketService.h"

#include <QJsonObject>
#include <QObject>

namespace backend {

struct BackendPorts {
    quint16 platform = 0;
    quint16 quote = 0;
    quint16 push = 0;
    quint16 https = 0;
    quint16 control = 0;
};

// The whole local back end: socket services, HTTPS service, simulated market, accounts and
// order engine, and the control endpoint for tests.
class BackendServer : public QObject {
    Q_OBJECT
public:
    explicit BackendServer(QObject* parent = nullptr);
    ~BackendServer() override;

    // dataDir holds securities.json, reference.json, accounts.json and channel.ini (the channel
    // settings whose keys signed requests are checked with); tlsDir the server certificate and key.
    bool start(const BackendPorts& ports, const QString& dataDir, const QString& tlsDir, QString* error);

    BackendPorts ports() const { return m_ports; }
    // {"platform":P,"quote":Q,"push":R,"https":H,"control":C,"channel":FILE} (FILE: the channel
    // settings file whose keys signed requests must be signed with; the local terminal reads its
    // channel and environment settings from there) and "tradeKey" (the trade public key file).
    QJsonObject announcement() const;

    SocketService& sockets() { return m_sockets; }
    HttpsService& https() { return m_https; }
    ControlService& control() { return m_control; }
    SimulatedMarket& market() { return m_market; }
    const ReferenceData& reference() const { return m_reference; }
    AccountStore& accounts() { return m_accounts; }
    OrderEngine& orders() { return m_orders; }
    ReportService& reports() { return m_reports; }
    // Member sessions opened by the member login (session id -> member).
    SessionTable& sessions() { return m_sessions; }
    // Where uploaded crash reports are unpacked (before start; a temporary folder when empty).
    void setReportDir(const QString& dir) { m_reportDir = dir; }
    // Where the member services keep what members saved (their chart drawings) across restarts
    // (before start; nothing is kept when empty).
    void setStateDir(const QString& dir) { m_stateDir = dir; }
    const QString& stateDir() const { return m_stateDir; }
    // The universe start() loads (before start): the checked-in securities alone (the default,
    // what tests take) or those and the generated market of real size.
    void setUniverse(UniverseSize size) { m_universe = size; }
    UniverseSize universe() const { return m_universe; }
    // Whether a member's first watchlist also holds a stock the market has since delisted (tests of
    // the invalid-stock path: the lists mark it invalid and offer its deletion). Members' seeded
    // lists hold listed securities only otherwise.
    void setSeedDelistedWatchlistStock(bool on) { m_seedDelistedWatchlistStock = on; }
    bool seedDelistedWatchlistStock() const { return m_seedDelistedWatchlistStock; }

private:
    SimulatedMarket m_market;
    ReferenceData m_reference;
    AccountStore m_accounts;
    OrderEngine m_orders;
    SocketService m_sockets;
    HttpsService m_https;
    ControlService m_control;
    ReportService m_reports;
    QString m_reportDir;
    QString m_stateDir;
    UniverseSize m_universe = UniverseSize::Small;
    bool m_seedDelistedWatchlistStock = false;
    SessionTable m_sessions;
    BackendPorts m_ports;
    QString m_channelFile;
};

} // namespace backend

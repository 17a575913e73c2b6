/*
 * Fills a service table in which each function can be called, so a caller may replace single
 * entries and keep the rest. Most entries answer with fixed values or do nothing. The request id,
 * MAC address, version, clock and reconnect entries do real work.
 */
#include "net/socket/QVSocketServices.h"

#include "net/socket/QVSocketManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkInterface>

namespace qv {

namespace {
QString primaryEthernetMac()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    // The first match in the system's order wins; with no match the result is an empty text.
    for (const auto& i : interfaces) {
        if (i.type() == QNetworkInterface::Ethernet && !(i.flags() & QNetworkInterface::IsLoopBack)
            && !i.hardwareAddress().isEmpty())
            return i.hardwareAddress().toLower();
    }
    return {};
}
} // namespace

SocketServices SocketServices::defaults()
{
    SocketServices s;
    s.sessionId = [] { return QString(); };
    s.hasLogin = [] { return false; };
    // Until the shell reports its main window, the window counts as set up.
    s.initialState = [] { return true; };
    s.generalRequestID = [](const QString& owner) {
        // The counter tells apart ids made within one millisecond: at 1000 ms the first call for
        // owner "a" gives "a_10001".
        static quint64 counter = 0;
        const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch()) + QString::number(++counter);
        return owner.isEmpty() ? stamp : owner + u'_' + stamp;
    };
    s.macAddress = [] {
        // Looked up on the first call and kept for the process, an empty result too.
        static const QString mac = primaryEthernetMac();
        return mac;
    };
    s.agentId = [] { return QString(); };
    s.appType = [] { return 0; };
    s.languageString = [] { return QStringLiteral("zh_CN"); };
    s.appVersion = [] { return QCoreApplication::applicationVersion(); };
    s.environType = [] { return 3; };
    s.nodeCode = [](int) { return QString(); };
    s.userSelectedNode = [] { return false; };
    s.tryReconnect = [](QVSocketManager& manager, int connection) {
        manager.connectToAddress(static_cast<QVSocketManager::Connection>(connection));
    };
    s.resetReconnectState = [](int) {};
    s.refetchIpListAndCheckedReconnect = [] {};
    s.currentMSecsSinceEpoch = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return s;
}

} // namespace qv

#pragma once

#include <QString>

#include <functional>

class QVSocketManager;

namespace qv {

// What the socket manager needs from the neighbouring subsystems (user session, shell, shared
// helpers, environment settings, reconnection), each behind one function so that the real
// services plug in as they are built. defaults() gives the stand-ins used until then.
struct SocketServices {
    // User session: the session id sent with every request (empty: none) and whether a user is
    // logged in (gates the session time-out and kick-out notices).
    std::function<QString()> sessionId;
    std::function<bool()> hasLogin;
    // Shell: whether the main window is set up; responses and pushes are posted only then.
    std::function<bool()> initialState;
    // Shared helpers: a new request id for an owner token; the primary Ethernet MAC address.
    std::function<QString(const QString& ownerToken)> generalRequestID;
    std::function<QString()> macAddress;
    // Environment and channel settings.
    std::function<QString()> agentId;
    std::function<int()> appType;
    std::function<QString()> languageString;
    std::function<QString()> appVersion;
    std::function<int()> environType; // 1 Local, 2 Beta, 3 production, 4 Feature
    // Server node of a connection for the init request's connPointInfo: node code ("" for none)
    // and whether the user picked it.
    std::function<QString(int connection)> nodeCode;
    std::function<bool()> userSelectedNode;
    // Reconnection: called on every tick while a connection is down; decides whether and where to
    // connect. The default connects to the connection's address item.
    std::function<void(QVSocketManager& manager, int connection)> tryReconnect;
    std::function<void(int connection)> resetReconnectState;
    std::function<void()> refetchIpListAndCheckedReconnect;
    // Clock: milliseconds since 1970.
    std::function<qint64()> currentMSecsSinceEpoch;

    static SocketServices defaults();
};

} // namespace qv

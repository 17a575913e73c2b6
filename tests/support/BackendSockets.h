#pragma once

// The terminal's three socket connections pointed at the local back end for one session, as the
// live tests set them up: no automatic timer, no reachability watch, logged in on that session.
// Connecting is left to the caller, which may install more before it does.
#include "net/socket/QVIPItem.h"
#include "net/socket/QVSocketManager.h"
#include "tests/support/BackendProcess.h"

#include <QString>

namespace qvtest {

inline QVSocketManager& pointSocketsAt(const BackendProcess& backend, const QString& sid)
{
    QVSocketManager& m = QVSocketManager::shareSocketManager();
    m.setAutomaticTimer(false);
    m.setReachabilityMonitoring(false);
    m.services().hasLogin = [] { return true; };
    m.services().sessionId = [sid] { return sid; };
    m.setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
    m.setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
    m.setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
    return m;
}

} // namespace qvtest

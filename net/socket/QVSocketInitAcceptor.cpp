/*
 * Turns the init answers posted by the socket manager into its inited flag for each connection;
 * until that flag is set, the manager sends nothing but init requests. The constructor only
 * registers the handlers, which act as answers arrive.
 */
#include "net/socket/QVSocketInitAcceptor.h"

#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"

QVSocketInitAcceptor::QVSocketInitAcceptor(QVSocketManager& manager, QObject* parent)
    : QObject(parent), m_manager(manager)
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    const auto accept = [this](QVSocketManager::Connection c, bool clearOnFailure) {
        return [this, c, clearOnFailure](const QVNotification& n) {
            const auto response = QVSocketNotifyCenter::responseOf(n);
            if (!response)
                return;
            if (response->responsecode() == 0)
                m_manager.setInited(c, true);
            else if (clearOnFailure)
                m_manager.setInited(c, false);
        };
    };
    center.addObserver(this, accept(QVSocketManager::Pt, true),
                       QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, SocketInitRequestMsgType));
    center.addObserver(this, accept(QVSocketManager::Hq, true),
                       QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, SocketInitRequestMsgType));
    // The manager posts the push connection's init answer under this fixed name, because the
    // type-based name would be the same as the quote connection's.
    center.addObserver(this, accept(QVSocketManager::HqPush, false),
                       QString::fromLatin1(QVHqPbPushSocketInitedNotifyName));
}

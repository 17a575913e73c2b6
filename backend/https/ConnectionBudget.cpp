#include "backend/https/ConnectionBudget.h"

#include "core/base/QVLogging.h"

#include <QSslSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace backend {

QString ConnectionBudget::key(const QHostAddress& address)
{
    // An IPv4 peer seen through an IPv6 socket counts as the IPv4 address.
    bool v4 = false;
    const quint32 ip4 = address.toIPv4Address(&v4);
    return v4 ? QHostAddress(ip4).toString() : address.toString();
}

bool ConnectionBudget::admit(const QHostAddress& address)
{
    int& open = m_open[key(address)];
    if (m_limit > 0 && open >= m_limit) {
        if (open == 0)
            m_open.remove(key(address));
        ++m_refused;
        return false;
    }
    ++open;
    return true;
}

void ConnectionBudget::release(const QHostAddress& address)
{
    const QString k = key(address);
    const auto it = m_open.find(k);
    if (it == m_open.end())
        return;
    if (--it.value() <= 0)
        m_open.erase(it);
}

void GuardedSslServer::incomingConnection(qintptr descriptor)
{
    sockaddr_storage peer = {};
    socklen_t length = sizeof peer;
    QHostAddress address;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&peer), &length) == 0)
        address = QHostAddress(reinterpret_cast<const sockaddr*>(&peer));
    if (m_budget && !m_budget->admit(address)) {
        qCWarning(lcBackend).noquote() << "refusing a connection from" << address.toString() << "on port" << serverPort()
                                       << ": it already has" << m_budget->limit() << "open";
        ::close(int(descriptor));
        return;
    }
    QSslServer::incomingConnection(descriptor);
    // The socket just made for the descriptor is the newest child; it gives the count back when
    // it is deleted (handshake failed or timed out, or the connection ended). The connection's
    // context is the budget: the server cuts its own ties to a socket when handing it over.
    const QObjectList& kids = children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto* socket = qobject_cast<QSslSocket*>(*it);
        if (socket && socket->socketDescriptor() == descriptor) {
            if (ConnectionBudget* budget = m_budget)
                connect(socket, &QObject::destroyed, budget, [budget, address] { budget->release(address); });
            if (m_hook)
                m_hook(socket);
            return;
        }
    }
    if (m_budget)
        m_budget->release(address); // no socket came of it
}

} // namespace backend

#include "SocketService.h"

#include "QVLogging.h"

#include <QHostAddress>

namespace backend {

SocketService::SocketService(QObject* parent) : QObject(parent)
{
    for (int c = 0; c < 3; ++c)
        connect(&m_servers[c], &QTcpServer::newConnection, this, [this, c] { accept(static_cast<Channel>(c)); });
}

bool SocketService::start(quint16 platformPort, quint16 quotePort, quint16 pushPort, QString* error)
{
    const quint16 ports[3] = {platformPort, quotePort, pushPort};
    for (int c = 0; c < 3; ++c) {
        if (!m_servers[c].listen(QHostAddress::LocalHost, ports[c])) {
            *error = QStringLiteral("socket service cannot listen on port %1: %2")
                         .arg(ports[c])
                         .arg(m_servers[c].errorString());
            return false;
        }
    }
    return true;
}

quint16 SocketService::port(Channel channel) const
{
    return m_servers[channel].serverPort();
}

int SocketService::connectionCount(Channel channel) const
{
    int n = 0;
    for (const auto& s : m_clients[channel])
        if (s && s->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

void SocketService::dropConnections(int channel)
{
    for (int c = 0; c < 3; ++c) {
        if (channel >= 0 && channel != c)
            continue;
        for (const auto& s : std::as_const(m_clients[c]))
            if (s)
                s->abort();
        m_clients[c].clear();
    }
}

void SocketService::accept(Channel channel)
{
    while (QTcpSocket* socket = m_servers[channel].nextPendingConnection()) {
        socket->setParent(this);
        m_clients[channel].append(socket);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        qCInfo(lcBackend) << "client connected on channel" << channel;
        emit clientConnected(channel, socket);
    }
}

} // namespace backend

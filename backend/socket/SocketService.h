#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <array>

namespace backend {

// The three socket services of the back end (platform, quote, quote push), loopback only.
class SocketService : public QObject {
    Q_OBJECT
public:
    enum Channel { Platform = 0, Quote = 1, Push = 2 };

    explicit SocketService(QObject* parent = nullptr);

    // Listens on the three ports (0 picks a free one); false with a reason on failure.
    bool start(quint16 platformPort, quint16 quotePort, quint16 pushPort, QString* error);
    quint16 port(Channel channel) const;

    int connectionCount(Channel channel) const;
    // Closes every connection of a channel (all channels when channel is -1).
    void dropConnections(int channel = -1);

signals:
    void clientConnected(int channel, QTcpSocket* socket);

private:
    void accept(Channel channel);

    std::array<QTcpServer, 3> m_servers;
    std::array<QList<QPointer<QTcpSocket>>, 3> m_clients;
};

} // namespace backend

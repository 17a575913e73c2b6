#pragma once

#include <QString>

// One server address of a socket connection: host and port, whether it speaks TLS, the node it
// belongs to, the kind of server, its descriptive texts and the last latency measurement of it.
class QVIPItem {
public:
    QString ipNodeCode = QStringLiteral("--");
    QString host;
    quint16 port = 0;
    // The connection is encrypted (TLS, the server's certificate verified) unless the node list
    // marks the server plain; production builds do not connect to a plain server.
    bool tls = true;
    QString name;
    QString strDesc;
    QString ipType;
    double avgRespTime = 0;
    double percentPacketLoss = 0;
    bool reachable = false;

    // Ports are taken modulo 65,536.
    static QVIPItem itemWithHost(const QString& host, qint64 port, const QString& tips = {}, const QString& ftTips = {})
    {
        QVIPItem item;
        item.host = host;
        item.port = static_cast<quint16>(port & 0xFFFF);
        item.name = tips;
        item.strDesc = ftTips;
        return item;
    }
    bool isValid() const { return !host.isEmpty() && port != 0; }

    // Same address: equal host text, port and server kind. An absent host equals nothing.
    bool isEqualToIP(const QVIPItem* other) const
    {
        if (!other)
            return false;
        if (other == this)
            return true;
        return !host.isNull() && !other->host.isNull() && host == other->host && port == other->port
               && !ipType.isNull() && !other->ipType.isNull() && ipType == other->ipType;
    }
    bool isEqualToIP(const QVIPItem& other) const { return isEqualToIP(&other); }
};

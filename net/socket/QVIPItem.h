#pragma once

#include <QString>

// One server address of a socket connection: host and port, with the node's display tips.
class QVIPItem {
public:
    QString host;
    quint16 port = 0;
    QString tips;
    QString ftTips;

    // Ports are taken modulo 65,536.
    static QVIPItem itemWithHost(const QString& host, qint64 port, const QString& tips = {}, const QString& ftTips = {})
    {
        QVIPItem item;
        item.host = host;
        item.port = static_cast<quint16>(port & 0xFFFF);
        item.tips = tips;
        item.ftTips = ftTips;
        return item;
    }
    bool isValid() const { return !host.isEmpty() && port != 0; }
};

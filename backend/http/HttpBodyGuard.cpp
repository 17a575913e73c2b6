#include "backend/http/HttpBodyGuard.h"

#include "core/base/QVLogging.h"

#include <QTimer>

namespace backend {

HttpBodyGuard::HttpBodyGuard(QTcpSocket* socket, HttpRequestScanner::LimitOfPath limitOfPath, int idleTimeoutMs)
    : QObject(socket), m_socket(socket), m_scanner(std::move(limitOfPath))
{
    connect(socket, &QIODevice::readyRead, this, &HttpBodyGuard::onReadyRead);
    if (idleTimeoutMs > 0) {
        // Nothing either way for that long (the handshake included): the connection is closed,
        // as servers close idle keep-alive connections; clients open a new one when they need it.
        m_idle.setSingleShot(true);
        m_idle.setInterval(idleTimeoutMs);
        connect(&m_idle, &QTimer::timeout, this, [this] {
            if (!m_socket)
                return;
            qCInfo(lcBackend) << "closing an HTTPS connection idle for" << m_idle.interval() << "ms";
            m_socket->abort();
        });
        connect(socket, &QIODevice::bytesWritten, &m_idle, qOverload<>(&QTimer::start));
        m_idle.start();
    }
}

void HttpBodyGuard::onReadyRead()
{
    if (m_idle.interval() > 0)
        m_idle.start();
    if (m_scanner.stopped() || !m_socket)
        return;
    // The server reads everything each time it is told, so what is there now arrived since.
    const QByteArray bytes = m_socket->peek(m_socket->bytesAvailable());
    if (const auto refusal = m_scanner.feed(bytes)) {
        refuse(*refusal);
        return;
    }
}

void HttpBodyGuard::refuse(const HttpRequestScanner::Refusal& refusal)
{
    QTcpSocket* socket = m_socket;
    if (!socket)
        return;
    qCWarning(lcBackend).noquote() << "refusing an HTTPS request with" << refusal.status << refusal.reason
                                   << "for" << QString::fromLatin1(refusal.path) << "(Content-Length" << refusal.length
                                   << ")";
    // The server must not read on: its readers of this socket go (this one too), and the socket
    // keeps no more than a little of what still comes while the answer goes out.
    disconnect(socket, &QIODevice::readyRead, nullptr, nullptr);
    m_idle.stop();
    socket->setReadBufferSize(4096);
    const QByteArray body = "{\"error\":\"" + refusal.message + "\"}";
    socket->write("HTTP/1.1 " + QByteArray::number(refusal.status) + ' ' + refusal.reason
                  + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
    // A peer that does not take the answer is not waited for long.
    QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
}

} // namespace backend

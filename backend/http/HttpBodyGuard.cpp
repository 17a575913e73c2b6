#include "backend/http/HttpBodyGuard.h"

#include "core/base/QVLogging.h"

#include <QTimer>

namespace backend {

HttpBodyGuard::HttpBodyGuard(QTcpSocket* socket, HttpRequestScanner::LimitOfPath limitOfPath)
    : QObject(socket), m_socket(socket), m_scanner(std::move(limitOfPath))
{
    connect(socket, &QIODevice::readyRead, this, &HttpBodyGuard::onReadyRead);
}

void HttpBodyGuard::onReadyRead()
{
    if (m_scanner.stopped() || !m_socket)
        return;
    // The server reads everything each time it is told, so what is there now arrived since.
    const QByteArray bytes = m_socket->peek(m_socket->bytesAvailable());
    if (const auto refusal = m_scanner.feed(bytes)) {
        refuse(*refusal);
        return;
    }
    if (m_scanner.outOfStep())
        qCWarning(lcBackend) << "HTTPS request stream not understood; its bodies are no longer checked";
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

#include "backend/http/HttpBodyGuard.h"

#include "backend/https/ConnectionBudget.h"
#include "backend/https/StrangerLog.h"

#include "core/base/QVLogging.h"

#include <QSslSocket>
#include <QTimer>

namespace backend {

HttpBodyGuard::HttpBodyGuard(QTcpSocket* socket, HttpRequestScanner::LimitOfPath limitOfPath, int idleTimeoutMs,
                             std::function<qsizetype()> owed, qsizetype maxOwed)
    : QObject(socket), m_socket(socket), m_scanner(std::move(limitOfPath)), m_owed(std::move(owed)), m_maxOwed(maxOwed)
{
    connect(socket, &QIODevice::readyRead, this, &HttpBodyGuard::onReadyRead);
    // The server connects its reader when the handshake ends (as the socket is handed over, in the
    // server's own reaction to it, connected before this one): from then on this one runs after
    // the server's reader on each readyRead and sees what the server left.
    if (auto* ssl = qobject_cast<QSslSocket*>(socket))
        connect(ssl, &QSslSocket::encrypted, this, [this, ssl] {
            connect(ssl, &QIODevice::readyRead, this, &HttpBodyGuard::afterServerRead);
        });
    else
        connect(socket, &QIODevice::readyRead, this, &HttpBodyGuard::afterServerRead);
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
    if (!m_socket)
        return;
    const qint64 available = m_socket->bytesAvailable();
    // While holding, what is available lies past the guard's transaction: all of it came since.
    const qint64 fresh = m_holding ? available : available - m_scannedUnread;
    if (fresh > 0) {
        if (m_idle.interval() > 0)
            m_idle.start();
        if (!m_scanner.stopped()) {
            const QByteArray bytes = m_socket->peek(available);
            if (const auto refusal = m_scanner.feed(QByteArrayView(bytes).last(qsizetype(fresh)))) {
                refuse(*refusal);
                return;
            }
        }
    }
    if (m_holding) {
        // Kept from the server with the rest.
        m_socket->skip(available);
        m_scannedUnread += fresh;
        return;
    }
    m_scannedUnread = available;
    if (m_owed && m_owed() >= m_maxOwed)
        hold();
}

void HttpBodyGuard::afterServerRead()
{
    if (m_socket && !m_holding)
        m_scannedUnread = m_socket->bytesAvailable();
}

void HttpBodyGuard::hold()
{
    // The server reads between its transactions only (one covers an incomplete request): one
    // under way is let finish, and the guard holds at the next readyRead.
    if (m_socket->isTransactionStarted())
        return;
    m_socket->startTransaction();
    m_socket->skip(m_socket->bytesAvailable());
    m_holding = true;
}

void HttpBodyGuard::resume()
{
    if (!m_holding || !m_socket || (m_owed && m_owed() >= m_maxOwed))
        return;
    m_holding = false;
    m_socket->rollbackTransaction();
    // The bytes are all scanned; the server is told to read them (its reader looks for a
    // request whenever readyRead comes).
    QMetaObject::invokeMethod(m_socket, [socket = m_socket] {
        if (socket && socket->bytesAvailable() > 0)
            Q_EMIT socket->readyRead();
    }, Qt::QueuedConnection);
}

void HttpBodyGuard::refuse(const HttpRequestScanner::Refusal& refusal)
{
    QTcpSocket* socket = m_socket;
    if (!socket)
        return;
    // A refusal ends the connection: what it makes the log say is counted by the address.
    const LogPeer peer(ConnectionBudget::key(socket->peerAddress()), true);
    qCWarning(lcBackend).noquote() << "refusing an HTTPS request with" << refusal.status << refusal.reason
                                   << "for" << QString::fromLatin1(refusal.path) << "(Content-Length" << refusal.length
                                   << ")";
    // The server must not read on: its readers of this socket go (this one too), and the socket
    // keeps no more than a little of what still comes while the answer goes out.
    disconnect(socket, &QIODevice::readyRead, nullptr, nullptr);
    m_idle.stop();
    if (m_holding) {
        socket->rollbackTransaction();
        m_holding = false;
    }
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

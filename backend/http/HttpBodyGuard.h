#pragma once

#include "backend/http/HttpRequestScanner.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace backend {

// Reads along with the HTTP server on one connection (see HttpRequestScanner); a refused request
// is answered at once, the connection closes and the server never sees the request.
//
// It must be made before the server takes the socket over (before its TLS handshake ends), and
// only looks at the bytes (peek): the server still reads every byte itself. The server reads one
// request at a time, so bytes that came together wait in the socket for their turn; the guard
// looks at each byte once, however many turns the bytes wait.
//
// It also bounds the answers one connection is owed: while that many are owed (a pipelining client
// whose requests wait their turn), the server reads no further requests of the connection; it
// reads on once resume() is called with fewer owed. Nothing is refused for it.
class HttpBodyGuard : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kDefaultMaxOwed = 32;
    // idleTimeoutMs: a connection with no bytes either way for that long is closed (0: never).
    // owed: the answers the connection is owed now (none when not given).
    HttpBodyGuard(QTcpSocket* socket, HttpRequestScanner::LimitOfPath limitOfPath, int idleTimeoutMs,
                  std::function<qsizetype()> owed = {}, qsizetype maxOwed = kDefaultMaxOwed);

    static HttpBodyGuard* of(const QObject* socket) { return socket->findChild<HttpBodyGuard*>(QString(), Qt::FindDirectChildrenOnly); }
    // Whether the server is kept from reading the connection's next requests.
    bool holding() const { return m_holding; }
    // Lets the server read on when the connection is owed fewer answers than the bound.
    void resume();

private:
    void onReadyRead();
    void afterServerRead();
    void refuse(const HttpRequestScanner::Refusal& refusal);
    void hold();

    QPointer<QTcpSocket> m_socket;
    HttpRequestScanner m_scanner;
    QTimer m_idle;
    std::function<qsizetype()> m_owed;
    qsizetype m_maxOwed;
    // Bytes at the front of the socket's buffer that the scanner has seen and the server has not
    // read yet (what the server left after its last read, plus what came since and was scanned).
    qint64 m_scannedUnread = 0;
    // While holding, the guard's own read transaction covers every byte of the buffer, so that the
    // server finds nothing to read; it is rolled back on resume.
    bool m_holding = false;
};

} // namespace backend

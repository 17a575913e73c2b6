#pragma once

#include "backend/http/HttpRequestScanner.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace backend {

// Reads along with the HTTP server on one connection (see HttpRequestScanner); a refused request
// is answered at once, the connection closes and the server never sees the request.
//
// It must be connected to the socket's readyRead before the server is, and only looks at the
// bytes (peek): the server still reads every byte itself.
class HttpBodyGuard : public QObject {
    Q_OBJECT
public:
    // idleTimeoutMs: a connection with no bytes either way for that long is closed (0: never).
    HttpBodyGuard(QTcpSocket* socket, HttpRequestScanner::LimitOfPath limitOfPath, int idleTimeoutMs);

private:
    void onReadyRead();
    void refuse(const HttpRequestScanner::Refusal& refusal);

    QPointer<QTcpSocket> m_socket;
    HttpRequestScanner m_scanner;
    QTimer m_idle;
};

} // namespace backend
